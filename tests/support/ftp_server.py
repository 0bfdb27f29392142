#!/usr/bin/python3
"""A real FTP server for one test, on 127.0.0.1 and a free port.

Prints "Listening on 127.0.0.1:<port>" once it accepts connections and
writes every command it receives (without the password) to --log, one a
line. With --certfile and --keyfile it offers explicit TLS (AUTH TLS), and
with --require-tls it refuses clients that do not take it. --stall makes it
stop answering at the greeting or at the first STOR, like a server that hangs.
"""

import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


class DataHandler(TLS_DTPHandler):
    # Clients may start the data connection's TLS handshake before they send
    # the transfer command; the library would take that early data for a
    # closed connection.
    def readable(self):
        return self._ssl_accepting or super().readable()


def handler_class(options):
    base = TLS_FTPHandler if options.certfile else FTPHandler

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            with open(options.log, "a", encoding="utf-8") as log:
                log.write((cmd if cmd == "PASS" else line) + "\n")
            super().pre_process_command(line, cmd, arg)

        def handle(self):
            if options.stall != "greeting":
                super().handle()

        def ftp_STOR(self, file, mode="w"):
            if options.stall != "store":
                return super().ftp_STOR(file, mode)
            return None

    if options.certfile:
        Handler.dtp_handler = DataHandler
        Handler.certfile = options.certfile
        Handler.keyfile = options.keyfile
        Handler.tls_control_required = options.require_tls
        Handler.tls_data_required = options.require_tls
    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--certfile")
    parser.add_argument("--keyfile")
    parser.add_argument("--require-tls", action="store_true")
    parser.add_argument("--stall", choices=["never", "greeting", "store"], default="never")
    options = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(options.user, options.password, options.root, perm="elradfmwMT")
    handler = handler_class(options)
    handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), handler)
    print("Listening on 127.0.0.1:%d" % server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
