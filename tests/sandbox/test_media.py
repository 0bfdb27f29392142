"""The method list and the media upload of the sandbox, with Python's xmlrpc.client."""

import tempfile
import unittest
import xmlrpc.client

from sandbox_process import KEY, Sandbox, fault_of

PNG = bytes.fromhex("89504e470d0a1a0a0000000d49484452") + bytes(range(256))
JPEG = bytes.fromhex("ffd8ffe000104a46494600") + bytes(range(255, -1, -1))


def media(name, data, kind="image/png"):
    return {"name": name, "type": kind, "bits": xmlrpc.client.Binary(data)}


class MethodList(unittest.TestCase):
    def test_lists_the_blogger_methods_and_the_media_upload(self):
        with Sandbox() as sandbox:
            names = sandbox.rpc.system.listMethods()
            self.assertIn("metaWeblog.newMediaObject", names)
            self.assertIn("blogger.newPost", names)
            self.assertEqual(names, sorted(names))


class Upload(unittest.TestCase):
    def check_round_trip(self, data_folder):
        with Sandbox(data=data_folder) as sandbox:
            answers = [sandbox.rpc.metaWeblog.newMediaObject("1", "demo", "demo",
                                                             media(name, data, kind))
                       for name, data, kind in [("a.png", PNG, "image/png"),
                                                ("b.png", JPEG, "image/jpeg"),
                                                ("a.png", JPEG, "image/jpeg")]]
            urls = [answer["url"] for answer in answers]
            self.assertEqual(urls, [f"{sandbox.base}/media/1/a.png",
                                    f"{sandbox.base}/media/1/b.png",
                                    f"{sandbox.base}/media/1/a-1.png"])
            for url, data, kind in zip(urls, [PNG, JPEG, JPEG],
                                       ["image/png", "image/jpeg", "image/jpeg"]):
                status, headers, body = sandbox.http("GET", url[len(sandbox.base):])
                self.assertEqual((status, body), (200, data))
                self.assertEqual(headers["Content-Type"], kind)
            self.assertEqual(sandbox.http("GET", "/media/2/a.png")[0], 404)

    def test_files_come_back_unchanged_in_memory_and_on_disk(self):
        self.check_round_trip(None)
        with tempfile.TemporaryDirectory() as folder:
            self.check_round_trip(folder)

    def test_refusals(self):
        with Sandbox() as sandbox:
            upload = sandbox.rpc.metaWeblog.newMediaObject
            cases = [
                (lambda: upload("1", "demo", "wrong", media("a.png", PNG)), 403),
                (lambda: upload("9", "demo", "demo", media("a.png", PNG)), 404),
                (lambda: upload("1", "demo", "demo", {"name": "a.png"}), -32602),
                (lambda: upload("1", "demo", "demo", media("../a.png", PNG)), 500),
                (lambda: upload("1", "demo", "demo", media("..", PNG)), 500),
                (lambda: upload("1", "demo", "demo", media("x\\a.png", PNG)), 500),
                (lambda: upload("1", "demo", "demo", media("", PNG)), 500),
            ]
            for call, code in cases:
                self.assertEqual(fault_of(call)[0], code)
            self.assertEqual(sandbox.http("GET", "/media/1/a.png")[0], 404)

    def test_a_large_picture_passes(self):
        picture = PNG + bytes(20 * 1024 * 1024)
        with Sandbox() as sandbox:
            url = sandbox.rpc.metaWeblog.newMediaObject("1", "demo", "demo",
                                                        media("big.png", picture))["url"]
            status, _, body = sandbox.http("GET", url[len(sandbox.base):], timeout=60)
            self.assertEqual((status, body == picture), (200, True))


if __name__ == "__main__":
    unittest.main()
