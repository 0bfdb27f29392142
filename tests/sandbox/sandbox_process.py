"""Starts quillora-sandbox on a free port of 127.0.0.1 for a test.

The binary comes from the QUILLORA_SANDBOX environment variable (CTest sets
it). Calls go through Python's own xmlrpc.client, an XML-RPC implementation
independent of the sandbox's.
"""

import base64
import http.client
import json
import os
import re
import subprocess
import tempfile
import xmlrpc.client

BINARY = os.environ.get("QUILLORA_SANDBOX", "")
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")
PORT_LINE = re.compile(r"^Listening on http://127\.0\.0\.1:(\d+)/RPC2$")
KEY = "8A4C0E92B7D1F36A5C08E4B29D7F1A63C5E0B84D"


class SandboxFailed(Exception):
    pass


def run_sandbox(*arguments, timeout=10):
    """Runs the sandbox to its end (for starts that must fail)."""
    return subprocess.run([BINARY, *arguments], capture_output=True, text=True, timeout=timeout)


def fixture(*parts):
    with open(os.path.join(FIXTURES, *parts), "rb") as handle:
        return handle.read()


class Sandbox:
    """One running sandbox; use it as a context manager."""

    def __init__(self, *, config=None, data=None, port=0, control=True):
        if not BINARY:
            raise SandboxFailed("QUILLORA_SANDBOX is not set")
        arguments = [BINARY, "--port", str(port)]
        if control:
            arguments.append("--test-control")
        if config is not None:
            arguments += ["--config", config]
        if data is not None:
            arguments += ["--data", data]
        # stderr goes to a file: a pipe nobody reads could fill and stall the server.
        self._stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(arguments, stdout=subprocess.PIPE, stderr=self._stderr,
                                        text=True)
        line = self.process.stdout.readline().strip()
        match = PORT_LINE.match(line)
        if not match:
            self.process.wait(timeout=10)
            problem = f"no port line: {line!r}; stderr: {self.stderr()!r}"
            self.stop()
            raise SandboxFailed(problem)
        self.port = int(match.group(1))
        self.base = f"http://127.0.0.1:{self.port}"
        self.rpc = xmlrpc.client.ServerProxy(self.base + "/RPC2")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        if hasattr(self, "rpc"):
            self.rpc("close")()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self._stderr.close()

    def stderr(self):
        self._stderr.seek(0)
        return self._stderr.read().decode("utf-8", "replace")

    def alive(self):
        return self.process.poll() is None

    def http(self, method, path, body=None, headers=None, timeout=10):
        """One plain HTTP request: (status, headers, body bytes)."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        finally:
            connection.close()

    def post_rpc(self, document, timeout=10):
        """POSTs a raw document to /RPC2: (status, body bytes)."""
        status, _, body = self.http("POST", "/RPC2", document,
                                    {"Content-Type": "text/xml"}, timeout)
        return status, body

    def call_raw(self, method, *params):
        """The raw answer document of a well-formed call."""
        status, body = self.post_rpc(xmlrpc.client.dumps(params, method).encode("utf-8"))
        assert status == 200, status
        return body.decode("utf-8")

    def page(self, path):
        status, headers, body = self.http("GET", path)
        return status, headers, body.decode("utf-8")

    def script(self, **answer):
        status, _, body = self.http("POST", "/control/next-answer", json.dumps(answer))
        if status != 200:
            raise SandboxFailed(f"script refused: {status} {body!r}")

    def requests(self):
        status, _, body = self.http("GET", "/control/requests")
        assert status == 200, status
        entries = json.loads(body)
        for entry in entries:
            entry["raw"] = base64.b64decode(entry["bodyBase64"])
        return entries

    def clear_requests(self):
        self.http("DELETE", "/control/requests")


def write_config(folder, config):
    path = os.path.join(folder, "sandbox.json")
    with open(path, "w", encoding="utf-8") as handle:
        json.dump(config, handle)
    return path


def fault_of(call):
    """Runs call, which must end in a fault: (faultCode, faultString)."""
    try:
        call()
    except xmlrpc.client.Fault as fault:
        return fault.faultCode, fault.faultString
    raise AssertionError("the call did not fault")
