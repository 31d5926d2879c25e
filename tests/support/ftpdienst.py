"""Local FTP server of the tests (pyftpdlib under Debian's /usr/bin/python3).

Binds 127.0.0.1 on a free port and writes the port as the first line of its output. Ends by itself when its
standard input closes (the test process is gone) or after --lebensdauer seconds; the test stops it by its PID.

--art normal      an FTP server with one user (--benutzer, --kennwort) whose home is --wurzel
--art schliessen  accepts a connection and closes it at once
--art stumm       accepts a connection and never answers
--stoerung abbrechen|schweigen with --stoerdatei NAME: the FTP server closes the connection, or stays silent,
                  when a file of that name is to be stored.
--protokoll FILE  every command line received is appended (the password masked).
"""

import argparse
import os
import socket
import sys
import threading
import time


def beende_mit_eingabe(lebensdauer):
    def wache():
        try:
            sys.stdin.read()
        finally:
            os._exit(0)

    threading.Thread(target=wache, daemon=True).start()

    def frist():
        time.sleep(lebensdauer)
        os._exit(0)

    threading.Thread(target=frist, daemon=True).start()


def roher_dienst(art):
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(8)
    print(server.getsockname()[1], flush=True)
    offen = []
    while True:
        verbindung, _ = server.accept()
        if art == "schliessen":
            verbindung.close()
        else:
            offen.append(verbindung)


def ftp_dienst(args):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    autorisierung = DummyAuthorizer()
    autorisierung.add_user(args.benutzer, args.kennwort, args.wurzel, perm="elradfmw")

    class Handler(FTPHandler):
        authorizer = autorisierung
        auth_failed_timeout = 0
        passive_ports = None

        def pre_process_command(self, line, cmd, arg):
            if args.protokoll:
                zeile = "PASS ****" if cmd == "PASS" else line
                with open(args.protokoll, "a", encoding="utf-8") as f:
                    f.write(zeile + "\n")
            return super().pre_process_command(line, cmd, arg)

        def ftp_STOR(self, file, mode="w"):
            if args.stoerdatei and os.path.basename(file) == args.stoerdatei:
                if args.stoerung == "abbrechen":
                    self.close()
                    return None
                if args.stoerung == "schweigen":
                    return None
            return super().ftp_STOR(file, mode)

    import logging

    logging.getLogger("pyftpdlib").setLevel(logging.CRITICAL)
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)
    server.serve_forever()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--art", default="normal", choices=["normal", "schliessen", "stumm"])
    p.add_argument("--benutzer", default="")
    p.add_argument("--kennwort", default="")
    p.add_argument("--wurzel", default=".")
    p.add_argument("--stoerung", default="", choices=["", "abbrechen", "schweigen"])
    p.add_argument("--stoerdatei", default="")
    p.add_argument("--protokoll", default="")
    p.add_argument("--lebensdauer", type=float, default=300)
    args = p.parse_args()
    beende_mit_eingabe(args.lebensdauer)
    if args.art == "normal":
        ftp_dienst(args)
    else:
        roher_dienst(args.art)


if __name__ == "__main__":
    main()
