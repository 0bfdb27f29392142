"""The Blogger methods of the sandbox, called with Python's xmlrpc.client."""

import re
import tempfile
import unittest
import xmlrpc.client

from sandbox_process import KEY, Sandbox, fault_of, fixture, write_config

TWO_USERS = {
    "users": [
        {"username": "ann", "password": "a-secret", "userid": "11", "nickname": "Ann"},
        {"username": "bob", "password": "b-secret", "userid": "12"},
    ],
    "blogs": [
        {"blogid": "7", "blogName": "Ann's", "users": ["ann"], "posts": [
            {"author": "ann", "dateCreated": "20240301T08:00:00", "content": "<title>March</title>m"},
            {"author": "ann", "dateCreated": "20240501T08:00:00", "content": "<title>May</title>y"},
            {"author": "ann", "dateCreated": "20240101T08:00:00", "content": "<title>Jan</title>j"},
        ]},
        {"blogid": "8", "blogName": "Bob's", "users": ["bob"]},
    ],
}


def shape(value):
    """The types of an answer, member by member, without the values."""
    if isinstance(value, dict):
        return {name: shape(member) for name, member in value.items()}
    if isinstance(value, list):
        return [shape(value[0])] if value else []
    return type(value).__name__


def fixture_answer(name):
    params, _ = xmlrpc.client.loads(fixture("wordpress-answers", name))
    return params[0]


class BlogsAndUser(unittest.TestCase):
    def test_default_user_sees_two_blogs_at_their_own_urls(self):
        with Sandbox() as sandbox:
            blogs = sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo")
            self.assertEqual([(b["blogid"], b["blogName"]) for b in blogs],
                             [("1", "Sandbox Journal"), ("2", "Sandbox Notes")])
            self.assertEqual(blogs[0]["url"], f"{sandbox.base}/blogs/1/")
            self.assertEqual(blogs[0]["xmlrpc"], f"{sandbox.base}/RPC2")
            info = sandbox.rpc.blogger.getUserInfo(KEY, "demo", "demo")
            self.assertEqual((info["userid"], info["nickname"]), ("1", "demo"))
            self.assertEqual(set(info), {"nickname", "userid", "url", "lastname", "firstname",
                                         "email"})

    def test_each_user_sees_only_their_blogs(self):
        with tempfile.TemporaryDirectory() as folder, \
                Sandbox(config=write_config(folder, TWO_USERS)) as sandbox:
            ann = sandbox.rpc.blogger.getUsersBlogs(KEY, "ann", "a-secret")
            bob = sandbox.rpc.blogger.getUsersBlogs(KEY, "bob", "b-secret")
            self.assertEqual([b["blogid"] for b in ann], ["7"])
            self.assertEqual([b["blogid"] for b in bob], ["8"])


class AnswerTypes(unittest.TestCase):
    """Answers have the shapes and types the real server's answers have."""

    def test_shapes_match_the_real_server(self):
        with Sandbox() as sandbox:
            blogs = sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo")
            self.assertEqual(shape(blogs), shape(fixture_answer("getUsersBlogs.xml")))
            post_id = sandbox.rpc.blogger.newPost(KEY, "1", "demo", "demo", "<title>T</title>b",
                                                  True)
            self.assertEqual(shape(post_id), shape(fixture_answer("newPost.xml")))
            post = sandbox.rpc.blogger.getPost(KEY, str(post_id), "demo", "demo")
            self.assertEqual(shape(post), shape(fixture_answer("getPost-unicode.xml")))
            recent = sandbox.rpc.blogger.getRecentPosts(KEY, "1", "demo", "demo", 3)
            self.assertEqual(shape(recent), shape(fixture_answer("getRecentPosts-3.xml")))
            edited = sandbox.rpc.blogger.editPost(KEY, str(post_id), "demo", "demo", "x", True)
            self.assertEqual(shape(edited), shape(fixture_answer("editPost.xml")))
            self.assertEqual(shape(sandbox.rpc.blogger.deletePost(KEY, str(post_id), "demo",
                                                                  "demo", True)), "bool")

    def test_dates_have_no_time_zone_and_text_is_escaped_utf8(self):
        with Sandbox() as sandbox:
            post_id = sandbox.rpc.blogger.newPost(KEY, "1", "demo", "demo",
                                                  "<title>Café</title>a < b & c", True)
            raw = sandbox.call_raw("blogger.getPost", KEY, str(post_id), "demo", "demo")
            self.assertTrue(raw.startswith('<?xml version="1.0" encoding="UTF-8"?>'))
            self.assertRegex(raw, r"<dateTime\.iso8601>\d{8}T\d\d:\d\d:\d\d</dateTime\.iso8601>")
            self.assertIn("<string>&lt;title&gt;Café&lt;/title&gt;a &lt; b &amp; c</string>", raw)
            self.assertIn(f"<name>postid</name><value><string>{post_id}</string>", raw)

    def test_wrong_password_fault_matches_the_real_server(self):
        with Sandbox() as sandbox:
            status, body = sandbox.post_rpc(
                xmlrpc.client.dumps((KEY, "demo", "wrong"), "blogger.getUsersBlogs").encode())
            self.assertEqual(status, 200)
            with self.assertRaises(xmlrpc.client.Fault) as real:
                xmlrpc.client.loads(fixture("wordpress-answers", "fault-wrong-password.xml"))
            with self.assertRaises(xmlrpc.client.Fault) as ours:
                xmlrpc.client.loads(body)
            self.assertEqual((ours.exception.faultCode, ours.exception.faultString),
                             (real.exception.faultCode, real.exception.faultString))
            self.assertIn("<value><int>403</int></value>", body.decode())


class PostRoundTrip(unittest.TestCase):
    def test_new_get_edit_delete(self):
        content = '<title>Grüße & <b>"bold"</b></title><p>It\'s 5 > 3 \U0001F600</p>\nsecond line'
        with Sandbox() as sandbox:
            blogger = sandbox.rpc.blogger
            post_id = blogger.newPost(KEY, "2", "demo", "demo", content, True)
            self.assertIsInstance(post_id, int)
            post = blogger.getPost(KEY, str(post_id), "demo", "demo")
            self.assertEqual(post["content"], content)
            self.assertEqual((post["postid"], post["userid"]), (str(post_id), "1"))
            recent = blogger.getRecentPosts(KEY, "2", "demo", "demo", 10)
            self.assertEqual([p["postid"] for p in recent], [str(post_id)])

            self.assertIs(blogger.editPost(KEY, str(post_id), "demo", "demo",
                                           "<title>Edited</title>new body", True), True)
            edited = blogger.getPost(KEY, post_id, "demo", "demo")  # an int id works too
            self.assertEqual(edited["content"], "<title>Edited</title>new body")
            self.assertEqual(edited["dateCreated"].value, post["dateCreated"].value)

            self.assertIs(blogger.deletePost(KEY, str(post_id), "demo", "demo", True), True)
            self.assertEqual(blogger.getRecentPosts(KEY, "2", "demo", "demo", 10), [])
            self.assertEqual(fault_of(lambda: blogger.getPost(KEY, str(post_id), "demo", "demo")),
                             (404, "Invalid post ID."))
            self.assertEqual(
                fault_of(lambda: blogger.deletePost(KEY, str(post_id), "demo", "demo", True))[0],
                404)

    def test_title_comes_from_the_first_title_element(self):
        cases = [
            ("<p>a</p><TITLE>First</TITLE><title>Second</title>",
             "<title>First</title><p>a</p><title>Second</title>"),
            ("no title here", "<title></title>no title here"),
            ("<title></title>kept", "<title></title><title></title>kept"),
            ("<title>Two\nlines</title>", "<title>Two\nlines</title>"),
        ]
        with Sandbox() as sandbox:
            for sent, served in cases:
                with self.subTest(sent=sent):
                    post_id = sandbox.rpc.blogger.newPost(KEY, "1", "demo", "demo", sent, True)
                    post = sandbox.rpc.blogger.getPost(KEY, str(post_id), "demo", "demo")
                    self.assertEqual(post["content"], served)

    def test_recent_posts_are_newest_first_and_at_most_count(self):
        with tempfile.TemporaryDirectory() as folder, \
                Sandbox(config=write_config(folder, TWO_USERS)) as sandbox:
            blogger = sandbox.rpc.blogger

            def titles(count):
                posts = blogger.getRecentPosts(KEY, "7", "ann", "a-secret", count)
                return [re.match(r"<title>(.*?)</title>", p["content"]).group(1) for p in posts]

            self.assertEqual(titles(100), ["May", "March", "Jan"])
            self.assertEqual(titles(2), ["May", "March"])
            self.assertEqual(titles(0), [])
            blogger.newPost(KEY, "7", "ann", "a-secret", "<title>Now</title>", True)
            blogger.newPost(KEY, "7", "ann", "a-secret", "<title>Later</title>", False)
            self.assertEqual(titles(3), ["Later", "Now", "May"])
            dated = blogger.getRecentPosts(KEY, "7", "ann", "a-secret", 5)[-1]["dateCreated"]
            self.assertEqual(dated.value, "20240101T08:00:00")


class Faults(unittest.TestCase):
    def test_refused_calls(self):
        with tempfile.TemporaryDirectory() as folder, \
                Sandbox(config=write_config(folder, TWO_USERS)) as sandbox:
            b = sandbox.rpc.blogger
            ann_post = b.getRecentPosts(KEY, "7", "ann", "a-secret", 1)[0]["postid"]
            cases = {
                "wrong password": (lambda: b.getUsersBlogs(KEY, "ann", "nope"), 403),
                "unknown user": (lambda: b.getUserInfo(KEY, "zed", "a-secret"), 403),
                "wrong password on a post": (lambda: b.getPost(KEY, ann_post, "ann", "x"), 403),
                "unknown blog": (lambda: b.newPost(KEY, "99", "ann", "a-secret", "x", True), 404),
                "unknown blog, recent": (lambda: b.getRecentPosts(KEY, "99", "ann", "a-secret",
                                                                  5), 404),
                "unknown post": (lambda: b.editPost(KEY, "4242", "ann", "a-secret", "x", True),
                                 404),
                "post id not a number": (lambda: b.getPost(KEY, "abc", "ann", "a-secret"), 404),
                "someone else's blog": (lambda: b.newPost(KEY, "7", "bob", "b-secret", "x", True),
                                        401),
                "someone else's post": (lambda: b.deletePost(KEY, ann_post, "bob", "b-secret",
                                                             True), 401),
                "missing parameter": (lambda: b.newPost(KEY, "7", "ann", "a-secret"), -32602),
                "no parameters": (lambda: b.getUsersBlogs(), -32602),
                "count as string": (lambda: b.getRecentPosts(KEY, "7", "ann", "a-secret", "5"),
                                    -32602),
                "publish as string": (lambda: b.newPost(KEY, "7", "ann", "a-secret", "x", "1"),
                                      -32602),
                "content as int": (lambda: b.newPost(KEY, "7", "ann", "a-secret", 5, True),
                                   -32602),
                "password as struct": (lambda: b.getUsersBlogs(KEY, "ann", {"a": 1}), -32602),
                "unknown method": (lambda: b.getCategories(KEY, "7", "ann", "a-secret"), -32601),
                "not a blogger method": (lambda: sandbox.rpc.system.methodHelp("x"), -32601),
            }
            for name, (call, code) in cases.items():
                with self.subTest(name):
                    self.assertEqual(fault_of(call)[0], code)
            self.assertEqual(len(b.getRecentPosts(KEY, "7", "ann", "a-secret", 10)), 3,
                             "a refused call changed the blog")

    def test_fault_texts_name_the_problem(self):
        with Sandbox() as sandbox:
            b = sandbox.rpc.blogger
            self.assertEqual(fault_of(lambda: b.getCategories(KEY))[1],
                             "server error. requested method blogger.getCategories does not exist.")
            self.assertIn("content", fault_of(lambda: b.newPost(KEY, "1", "demo", "demo"))[1])
            self.assertIn("numberOfPosts",
                          fault_of(lambda: b.getRecentPosts(KEY, "1", "demo", "demo", "x"))[1])
            self.assertEqual(fault_of(lambda: b.newPost(KEY, "9", "demo", "demo", "x", True)),
                             (404, "Invalid blog ID."))


if __name__ == "__main__":
    unittest.main()
