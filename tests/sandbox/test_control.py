"""The test control, and requests a careless or hostile client might send."""

import base64
import json
import socket
import time
import unittest
import xmlrpc.client

from sandbox_process import KEY, Sandbox, fault_of

USERS_BLOGS = xmlrpc.client.dumps((KEY, "demo", "demo"), "blogger.getUsersBlogs").encode()


def fault_code(body):
    try:
        xmlrpc.client.loads(body)
    except xmlrpc.client.Fault as fault:
        return fault.faultCode
    raise AssertionError(f"not a fault: {body[:200]!r}")


class ScriptedAnswers(unittest.TestCase):
    def test_scripted_bodies_statuses_and_types_go_out_in_order(self):
        with Sandbox() as sandbox:
            sandbox.script(body="", status=200)
            sandbox.script(body="<html><body>Service down</body></html>", status=500,
                           contentType="text/html")
            sandbox.script(bodyBase64=base64.b64encode(b"\xef\xbb\xbf<x/>\xff").decode())
            sandbox.script(body="<?xml version='1.0'?><methodResponse><params><param><value>"
                                "<int>4</int></value></param></params></methodResponse>")
            self.assertEqual(sandbox.post_rpc(USERS_BLOGS), (200, b""))
            status, headers, body = sandbox.http("POST", "/RPC2", USERS_BLOGS)
            self.assertEqual((status, headers["Content-Type"], body),
                             (500, "text/html", b"<html><body>Service down</body></html>"))
            self.assertEqual(sandbox.post_rpc(USERS_BLOGS), (200, b"\xef\xbb\xbf<x/>\xff"))
            self.assertEqual(sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo"), 4)
            self.assertEqual(len(sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo")), 2,
                             "a used script was applied again")

    def test_status_without_body_keeps_the_real_answer_and_its_effect(self):
        with Sandbox() as sandbox:
            sandbox.script(status=503)
            call = xmlrpc.client.dumps((KEY, "2", "demo", "demo", "<title>Kept</title>", True),
                                       "blogger.newPost").encode()
            status, body = sandbox.post_rpc(call)
            self.assertEqual(status, 503)
            self.assertEqual(xmlrpc.client.loads(body)[0][0], 2)
            recent = sandbox.rpc.blogger.getRecentPosts(KEY, "2", "demo", "demo", 5)
            self.assertEqual([p["postid"] for p in recent], ["2"])

    def test_delay_holds_the_answer_back_and_a_client_may_give_up(self):
        with Sandbox() as sandbox:
            sandbox.script(delayMs=700)
            started = time.monotonic()
            self.assertEqual(len(sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo")), 2)
            self.assertGreaterEqual(time.monotonic() - started, 0.7)

            sandbox.script(delayMs=1500, body="late")
            with self.assertRaises(socket.timeout):
                sandbox.post_rpc(USERS_BLOGS, timeout=0.3)
            time.sleep(1.5)  # the held-back answer falls due after its client left
            self.assertTrue(sandbox.alive())
            self.assertEqual(len(sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo")), 2)

    def test_scripts_wait_for_their_path(self):
        with Sandbox() as sandbox:
            sandbox.script(path="/blogs/1/", status=404, body="gone", contentType="text/plain")
            self.assertEqual(len(sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo")), 2)
            self.assertEqual(sandbox.http("GET", "/blogs/1/")[0::2], (404, b"gone"))
            self.assertEqual(sandbox.page("/blogs/1/")[0], 200)

    def test_clearing_scripts(self):
        with Sandbox() as sandbox:
            sandbox.script(body="never")
            self.assertEqual(sandbox.http("DELETE", "/control/next-answer")[0], 200)
            self.assertEqual(len(sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo")), 2)

    def test_bad_scripts_are_refused(self):
        with Sandbox() as sandbox:
            self.assertEqual(sandbox.http("POST", "/control/next-answer", b"not json")[0], 400)
            self.assertEqual(sandbox.http("POST", "/control/next-answer",
                                          json.dumps({"status": 42}))[0], 400)
            self.assertEqual(sandbox.http("GET", "/control/unknown")[0], 404)


class RequestLog(unittest.TestCase):
    def test_lists_method_path_headers_and_body(self):
        with Sandbox() as sandbox:
            sandbox.rpc.blogger.newPost(KEY, "2", "demo", "demo", "ünï", True)
            sandbox.page("/blogs/2/?x=1")
            entries = sandbox.requests()
            self.assertEqual([(e["method"], e["path"]) for e in entries],
                             [("POST", "/RPC2"), ("GET", "/blogs/2/")])
            rpc = entries[0]
            headers = {name.lower(): value for name, value in rpc["headers"]}
            self.assertEqual(headers["content-type"], "text/xml")
            self.assertEqual(int(headers["content-length"]), len(rpc["raw"]))
            self.assertEqual(xmlrpc.client.loads(rpc["raw"]),
                             ((KEY, "2", "demo", "demo", "ünï", True), "blogger.newPost"))
            self.assertEqual(rpc["body"], rpc["raw"].decode("utf-8"))
            self.assertEqual(entries[1]["query"], "x=1")

            sandbox.clear_requests()
            self.assertEqual(sandbox.requests(), [])

    def test_control_is_off_unless_asked_for(self):
        with Sandbox(control=False) as sandbox:
            self.assertEqual(sandbox.http("GET", "/control/requests")[0], 404)
            self.assertEqual(sandbox.http("POST", "/control/next-answer",
                                          json.dumps({"body": "x"}))[0], 404)
            self.assertEqual(len(sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo")), 2)


class MalformedInput(unittest.TestCase):
    """Broken requests get a fault or an HTTP error, and the server lives on."""

    def test_broken_documents_get_faults(self):
        nested = b"<value><array><data>" * 2000 + b"</data></array></value>" * 2000
        cases = {
            "empty": (b"", -32700),
            "not xml": (b"hello there", -32700),
            "truncated": (USERS_BLOGS[:-20], -32700),
            "tags crossed": (b"<methodCall><methodName>a</params></methodCall>", -32700),
            "trailing garbage": (USERS_BLOGS + b"<more/>", -32700),
            "not utf-8": (b"<?xml version='1.0'?><methodCall><methodName>blogger.getUsersBlogs"
                          b"</methodName><params><param><value>\xe9t\xe9</value></param>"
                          b"</params></methodCall>", -32700),
            "control character": (b"<methodCall><methodName>a\x01</methodName></methodCall>",
                                  -32700),
            "entity expansion": (b'<?xml version="1.0"?><!DOCTYPE m [<!ENTITY a "aaaaaaaaaa">'
                                 b'<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>'
                                 b"<methodCall><methodName>&b;</methodName></methodCall>",
                                 -32600),
            "html page": (b"<html><body>hi</body></html>", -32600),
            "no method name": (b"<methodCall><params/></methodCall>", -32600),
            "deeply nested": (b"<methodCall><methodName>m</methodName><params><param>"
                              + nested + b"</param></params></methodCall>", -32600),
            "int overflow": (b"<methodCall><methodName>m</methodName><params><param><value>"
                             b"<int>99999999999</int></value></param></params></methodCall>",
                             -32600),
            "boolean 2": (b"<methodCall><methodName>m</methodName><params><param><value>"
                          b"<boolean>2</boolean></value></param></params></methodCall>", -32600),
            "bad date": (b"<methodCall><methodName>m</methodName><params><param><value>"
                         b"<dateTime.iso8601>soon</dateTime.iso8601></value></param></params>"
                         b"</methodCall>", -32600),
            "unknown type": (b"<methodCall><methodName>m</methodName><params><param><value>"
                             b"<nil/></value></param></params></methodCall>", -32600),
            "member without name": (b"<methodCall><methodName>m</methodName><params><param>"
                                    b"<value><struct><member><value>1</value></member></struct>"
                                    b"</value></param></params></methodCall>", -32600),
        }
        with Sandbox() as sandbox:
            for name, (document, code) in cases.items():
                with self.subTest(name):
                    status, body = sandbox.post_rpc(document)
                    self.assertEqual(status, 200)
                    self.assertEqual(fault_code(body), code)
            self.assertTrue(sandbox.alive())
            self.assertEqual(len(sandbox.rpc.blogger.getUsersBlogs(KEY, "demo", "demo")), 2)

    def test_conforming_variants_are_read(self):
        documents = [
            # no prolog, a value without a type, i4, white space everywhere
            b"<methodCall>\n <methodName> blogger.getRecentPosts </methodName>\n <params>\n"
            b"  <param><value>k</value></param>\n  <param><value><i4>1</i4></value></param>\n"
            b"  <param><value>demo</value></param><param><value>demo</value></param>\n"
            b"  <param><value><int> 1 </int></value></param>\n </params>\n</methodCall>",
            # a byte-order mark, CDATA and character references
            b"\xef\xbb\xbf<?xml version='1.0' encoding='UTF-8'?><methodCall><methodName>"
            b"blogger.getRecentPosts</methodName><params><param><value>k</value></param><param>"
            b"<value><string><![CDATA[1]]></string></value></param><param><value>&#100;emo"
            b"</value></param><param><value>demo</value></param><param><value><int>1</int>"
            b"</value></param></params></methodCall>",
            # another declared encoding
            "<?xml version='1.0' encoding='ISO-8859-1'?><methodCall><methodName>"
            "blogger.getRecentPosts</methodName><params><param><value>\xe9</value></param>"
            "<param><value>1</value></param><param><value>demo</value></param><param><value>"
            "demo</value></param><param><value><int>1</int></value></param></params>"
            "</methodCall>".encode("latin-1"),
        ]
        with Sandbox() as sandbox:
            for document in documents:
                with self.subTest(document[:40]):
                    status, body = sandbox.post_rpc(document)
                    self.assertEqual(status, 200)
                    posts = xmlrpc.client.loads(body)[0][0]
                    self.assertEqual([p["postid"] for p in posts], ["1"])

    def test_http_misuse(self):
        with Sandbox() as sandbox:
            status, headers, _ = sandbox.http("GET", "/RPC2")
            self.assertEqual((status, headers["Allow"]), (405, "POST"))
            huge = b"<methodCall>" + b" " * (41 * 1024 * 1024) + b"</methodCall>"
            self.assertEqual(sandbox.post_rpc(huge, timeout=30)[0], 413)
            self.assertEqual(sandbox.requests()[-1]["bodySize"], len(huge))
            with socket.create_connection(("127.0.0.1", sandbox.port)) as raw:
                raw.sendall(b"THIS IS NOT HTTP\r\n\r\n")
                raw.settimeout(5)
                try:
                    raw.recv(100)
                except (ConnectionError, socket.timeout):
                    pass
            self.assertTrue(sandbox.alive())
            self.assertEqual(fault_of(lambda: sandbox.rpc.blogger.getUsersBlogs(KEY, "demo",
                                                                                "x"))[0], 403)


if __name__ == "__main__":
    unittest.main()
