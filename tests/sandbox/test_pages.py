"""Templates over XML-RPC, and the blog pages rendered from them."""

import re
import tempfile
import unittest

from sandbox_process import KEY, Sandbox, fault_of, write_config

SMALL_TEMPLATES = {
    "users": [{"username": "demo", "password": "demo", "userid": "1", "nickname": "Dee & Co"}],
    "blogs": [{
        "blogid": "5", "blogName": "Tom & <Jerry>",
        "mainTemplate": "[<$BlogTitle$>]<Blogger>{<$BlogItemNumber$>|<$BlogItemTitle$>|"
                        "<$BlogItemBody$>|<$BlogItemAuthor$>|<$BlogItemDateTime$>}</Blogger>"
                        "<BloggerArchives>(<$BlogArchiveName$>=<$BlogArchiveURL$>)</BloggerArchives>",
        "archiveTemplate": "archive of <$BlogTitle$>:<BloggerArchives> <$BlogArchiveName$>"
                           "</BloggerArchives>",
        "posts": [
            {"dateCreated": "20241105T09:30:00", "content": "<title>Old</title><p>old body</p>"},
            {"dateCreated": "20241201T18:00:00", "content": "<title>A <b> & \"c\"</title><i>x</i>"},
            {"dateCreated": "20241202T18:00:00", "content": "<title>Draft</title>d",
             "publish": False},
        ],
    }],
}


class Templates(unittest.TestCase):
    def test_get_and_set_both_templates(self):
        with Sandbox() as sandbox:
            b = sandbox.rpc.blogger
            main = b.getTemplate(KEY, "1", "demo", "demo", "main")
            archive = b.getTemplate(KEY, "1", "demo", "demo", "archiveIndex")
            self.assertIn("<$BlogItemBody$>", main)
            self.assertIn("<BloggerArchives>", archive)
            self.assertNotEqual(main, archive)

            self.assertIs(b.setTemplate(KEY, "1", "demo", "demo", "<p>M <$BlogTitle$></p>",
                                        "main"), True)
            self.assertIs(b.setTemplate(KEY, "1", "demo", "demo", "<p>A &amp; Ü</p>",
                                        "archiveIndex"), True)
            self.assertEqual(b.getTemplate(KEY, "1", "demo", "demo", "main"),
                             "<p>M <$BlogTitle$></p>")
            self.assertEqual(b.getTemplate(KEY, "1", "demo", "demo", "archiveIndex"),
                             "<p>A &amp; Ü</p>")
            self.assertEqual(b.getTemplate(KEY, "2", "demo", "demo", "main"), main,
                             "another blog's template changed")
            self.assertEqual(sandbox.page("/blogs/1/")[2], "<p>M Sandbox Journal</p>")
            self.assertEqual(sandbox.page("/blogs/1/archive.html")[2], "<p>A &amp; Ü</p>")

    def test_template_faults(self):
        with Sandbox() as sandbox:
            b = sandbox.rpc.blogger
            self.assertEqual(fault_of(lambda: b.getTemplate(KEY, "1", "demo", "demo", "sidebar"))[0],
                             -32602)
            self.assertEqual(fault_of(lambda: b.getTemplate(KEY, "1", "demo", "demo"))[0], -32602)
            self.assertEqual(fault_of(lambda: b.setTemplate(KEY, "1", "demo", "demo", "t"))[0],
                             -32602)
            self.assertEqual(fault_of(lambda: b.getTemplate(KEY, "3", "demo", "demo", "main"))[0],
                             404)
            self.assertEqual(fault_of(lambda: b.setTemplate(KEY, "1", "demo", "x", "t",
                                                            "main"))[0], 403)


class Pages(unittest.TestCase):
    def test_front_page_renders_published_posts_newest_first(self):
        with tempfile.TemporaryDirectory() as folder, \
                Sandbox(config=write_config(folder, SMALL_TEMPLATES)) as sandbox:
            status, headers, page = sandbox.page("/blogs/5/")
            self.assertEqual(status, 200)
            self.assertEqual(headers["Content-Type"], "text/html; charset=utf-8")
            self.assertEqual(
                page,
                "[Tom &amp; &lt;Jerry&gt;]"
                "{2|A &lt;b&gt; &amp; &quot;c&quot;|<i>x</i>|Dee &amp; Co|2024-12-01 18:00}"
                "{1|Old|<p>old body</p>|Dee &amp; Co|2024-11-05 09:30}"
                f"(December 2024={sandbox.base}/blogs/5/archive/2024-12.html)"
                f"(November 2024={sandbox.base}/blogs/5/archive/2024-11.html)")

    def test_archive_month_and_post_pages(self):
        with tempfile.TemporaryDirectory() as folder, \
                Sandbox(config=write_config(folder, SMALL_TEMPLATES)) as sandbox:
            self.assertEqual(sandbox.page("/blogs/5/archive.html")[2],
                             "archive of Tom &amp; &lt;Jerry&gt;: December 2024 November 2024")
            month = sandbox.page("/blogs/5/archive/2024-11.html")
            self.assertEqual(month[0], 200)
            self.assertIn("{1|Old|", month[2])
            self.assertNotIn("{2|", month[2])
            post = sandbox.page("/blogs/5/posts/2.html")[2]
            self.assertIn("{2|A &lt;b&gt;", post)
            self.assertNotIn("{1|", post)
            for missing in ["/blogs/5/posts/3.html",  # a draft
                            "/blogs/5/posts/99.html", "/blogs/5/archive/2023-01.html",
                            "/blogs/9/", "/blogs/5/nothing", "/elsewhere"]:
                with self.subTest(missing):
                    self.assertEqual(sandbox.page(missing)[0], 404)

    def test_blog_urls_from_the_blog_list_are_served(self):
        with Sandbox() as sandbox:
            for blog in sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo"):
                path = blog["url"][len(sandbox.base):]
                status, _, page = sandbox.page(path)
                self.assertEqual(status, 200)
                self.assertIn(f"<title>{blog['blogName']}</title>", page)
            status, headers, _ = sandbox.http("GET", "/blogs/1")
            self.assertEqual((status, headers["Location"]), (301, f"{sandbox.base}/blogs/1/"))
            self.assertIn("/blogs/2/", sandbox.page("/")[2])

    def test_a_published_post_and_its_edits_show_on_the_page(self):
        with Sandbox() as sandbox:
            b = sandbox.rpc.blogger
            post_id = b.newPost(KEY, "2", "demo", "demo", "<title>Fresh</title><p>Hello</p>",
                                True)
            page = sandbox.page("/blogs/2/")[2]
            self.assertIn("Fresh</a></h2>", page)
            self.assertIn('<div class="post-body"><p>Hello</p></div>', page)
            b.editPost(KEY, str(post_id), "demo", "demo", "<title>Changed</title>", True)
            self.assertIn("Changed</a></h2>", sandbox.page("/blogs/2/")[2])
            b.setTemplate(KEY, "2", "demo", "demo", "<Blogger>*<$BlogItemTitle$>*</Blogger>",
                          "main")
            self.assertEqual(sandbox.page("/blogs/2/")[2], "*Changed*")
            b.deletePost(KEY, str(post_id), "demo", "demo", True)
            self.assertEqual(sandbox.page("/blogs/2/")[2], "")

    def test_tags_inside_posts_are_not_expanded(self):
        with Sandbox() as sandbox:
            b = sandbox.rpc.blogger
            b.setTemplate(KEY, "2", "demo", "demo",
                          "<Blogger>[<$BlogItemBody$>]</Blogger><$BlogTitle$>", "main")
            b.newPost(KEY, "2", "demo", "demo", "<title>t</title><$BlogTitle$><Blogger>", True)
            self.assertEqual(sandbox.page("/blogs/2/")[2], "[<$BlogTitle$><Blogger>]Sandbox Notes")

    def test_pages_are_read_only(self):
        with Sandbox() as sandbox:
            status, headers, _ = sandbox.http("POST", "/blogs/1/", b"x")
            self.assertEqual((status, headers["Allow"]), (405, "GET"))
            self.assertTrue(re.search("Welcome", sandbox.page("/blogs/1/")[2]))


if __name__ == "__main__":
    unittest.main()
