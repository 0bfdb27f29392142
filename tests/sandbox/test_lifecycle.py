"""Starting and stopping the sandbox: ports, configuration, and blogs kept in --data."""

import json
import os
import tempfile
import unittest

from sandbox_process import KEY, Sandbox, fault_of, run_sandbox, write_config


def listening_addresses(port):
    """Local addresses of the listening TCP sockets on that port, from the kernel's table."""
    addresses = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        if not os.path.exists(table):
            continue
        with open(table) as handle:
            for line in handle.readlines()[1:]:
                local, state = line.split()[1], line.split()[3]
                address, hex_port = local.split(":")
                if int(hex_port, 16) == port and state == "0A":
                    addresses.append(address)
    return addresses


class Persistence(unittest.TestCase):
    def test_posts_and_templates_survive_a_restart(self):
        with tempfile.TemporaryDirectory() as data:
            with Sandbox(data=data) as first:
                b = first.rpc.blogger
                kept = b.newPost(KEY, "2", "demo", "demo", "<title>Kept</title>ü body", True)
                gone = b.newPost(KEY, "2", "demo", "demo", "<title>Gone</title>", True)
                b.editPost(KEY, str(kept), "demo", "demo", "<title>Kept</title>edited", False)
                b.deletePost(KEY, str(gone), "demo", "demo", True)
                b.setTemplate(KEY, "2", "demo", "demo", "<$BlogTitle$>!", "main")
                before = b.getRecentPosts(KEY, "2", "demo", "demo", 10)
            self.assertTrue(os.path.exists(os.path.join(data, "blogs.json")))

            with Sandbox(data=data) as second:
                b = second.rpc.blogger
                self.assertEqual(b.getRecentPosts(KEY, "2", "demo", "demo", 10), before)
                self.assertEqual(b.getTemplate(KEY, "2", "demo", "demo", "main"),
                                 "<$BlogTitle$>!")
                self.assertEqual(fault_of(lambda: b.getPost(KEY, str(gone), "demo", "demo"))[0],
                                 404)
                newer = b.newPost(KEY, "1", "demo", "demo", "x", True)
                self.assertGreater(newer, gone, "a post id was handed out twice")
                self.assertEqual(second.page("/blogs/2/")[2], "Sandbox Notes!")
                # the edit made the post a draft, and it still is one
                self.assertEqual(second.page(f"/blogs/2/posts/{kept}.html")[0], 404)

    def test_without_data_folder_nothing_is_kept(self):
        with Sandbox() as first:
            first.rpc.blogger.newPost(KEY, "2", "demo", "demo", "x", True)
        with Sandbox() as second:
            self.assertEqual(second.rpc.blogger.getRecentPosts(KEY, "2", "demo", "demo", 5), [])

    def test_a_damaged_data_file_is_left_alone(self):
        with tempfile.TemporaryDirectory() as data:
            path = os.path.join(data, "blogs.json")
            with open(path, "w") as handle:
                handle.write('{"blogs": [')
            result = run_sandbox("--port", "0", "--data", data)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("blogs.json", result.stderr)
            with open(path) as handle:
                self.assertEqual(handle.read(), '{"blogs": [')

    def test_blogs_dropped_from_the_configuration_keep_their_posts(self):
        config = {"users": [{"username": "u", "password": "p"}],
                  "blogs": [{"blogid": "a", "blogName": "A"}, {"blogid": "b", "blogName": "B"}]}
        with tempfile.TemporaryDirectory() as folder:
            data = os.path.join(folder, "data")
            with Sandbox(config=write_config(folder, config), data=data) as sandbox:
                sandbox.rpc.blogger.newPost(KEY, "b", "u", "p", "<title>In B</title>", True)
            config["blogs"].pop()
            with Sandbox(config=write_config(folder, config), data=data) as sandbox:
                self.assertEqual([b["blogid"] for b in
                                  sandbox.rpc.blogger.getUsersBlogs(KEY, "u", "p")], ["a"])
                sandbox.rpc.blogger.newPost(KEY, "a", "u", "p", "<title>In A</title>", True)
            config["blogs"].append({"blogid": "b", "blogName": "B"})
            with Sandbox(config=write_config(folder, config), data=data) as sandbox:
                posts = sandbox.rpc.blogger.getRecentPosts(KEY, "b", "u", "p", 5)
                self.assertEqual([p["content"] for p in posts], ["<title>In B</title>"])


class Configuration(unittest.TestCase):
    def test_bad_configurations_stop_the_start(self):
        cases = {
            "not json": "{",
            "user without password": json.dumps({"users": [{"username": "x"}]}),
            "duplicate blog": json.dumps({"blogs": [{"blogid": "1", "blogName": "a"},
                                                    {"blogid": "1", "blogName": "b"}]}),
            "id unfit for an address": json.dumps({"blogs": [{"blogid": "../x",
                                                              "blogName": "a"}]}),
            "unknown member": json.dumps({"blogs": [{"blogid": "1", "blogName": "a",
                                                     "users": ["nobody"]}]}),
            "post without date": json.dumps({"users": [{"username": "u", "password": "p"}],
                                             "blogs": [{"blogid": "1", "blogName": "a",
                                                        "posts": [{"content": "x"}]}]}),
        }
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "config.json")
            for name, text in cases.items():
                with self.subTest(name):
                    with open(path, "w") as handle:
                        handle.write(text)
                    result = run_sandbox("--port", "0", "--config", path)
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(path, result.stderr)
            self.assertEqual(run_sandbox("--port", "0", "--config",
                                         os.path.join(folder, "missing.json")).returncode, 1)


class Listening(unittest.TestCase):
    def test_listens_on_loopback_only(self):
        with Sandbox() as sandbox:
            self.assertEqual(listening_addresses(sandbox.port), ["0100007F"])

    def test_a_taken_port_or_a_bad_one_is_reported(self):
        with Sandbox() as sandbox:
            result = run_sandbox("--port", str(sandbox.port))
            self.assertEqual(result.returncode, 1)
            self.assertIn(f"port {sandbox.port}", result.stderr)
            self.assertTrue(sandbox.alive())
        self.assertEqual(run_sandbox("--port", "70000").returncode, 1)
        self.assertEqual(run_sandbox("--port", "http").returncode, 1)


if __name__ == "__main__":
    unittest.main()
