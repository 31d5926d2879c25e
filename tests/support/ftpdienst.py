"""Local FTP server of the tests (pyftpdlib under Debian's /usr/bin/python3).

Binds 127.0.0.1 on a free port and writes the port as the first line of its output. Ends by itself when its
standard input closes (the test process is gone) or after --lebensdauer seconds; the test stops it by its PID.

--art normal      an FTP server with one user (--benutzer, --kennwort) whose home is --wurzel
--art schliessen  accepts a connection and closes it at once
--art stumm       accepts a connection and never answers
--stoerung MOMENT with --stoerdatei NAME (and --stoermal N: only the first N times; 0: every time): the FTP server
                  breaks the line at that moment of storing a file of that name (under the name itself or the
                  temporary name the program stores it under first, NAME + "." + an identifier of the upload + ".hochladen"):
                    abbrechen        closes the connection as the store begins (before the file's data)
                    schweigen        stays silent as the store begins
                    mitten           closes both connections after half of the file's data arrived (at least one
                                     byte, at most 64 KiB)
                    nach-daten       takes the whole file, then closes the connection instead of confirming it
                    nach-umbenennen  renames the stored file onto NAME, then closes instead of confirming that
                    kein-ueberschreiben  refuses to rename onto a file that exists (as some servers do)
                    ordner           closes the connection when the folder NAME is changed into
--steuerdatei FILE  read before each store and rename: one line "MOMENT NAME N" replaces the options above (a
                  new line starts its count afresh); an empty file ends the disturbance.
                  A line "fehlform ART SCHRITT N" makes the server misbehave at one step of the protocol (the
                  first N times; 0: every time), for any file: SCHRITT is the command whose reply it is
                  ("BEGRUESSUNG" for the greeting, "STOR+" for the preliminary reply of a store, "STOR" for its
                  final one); ART is "stumm" (that reply and every later one never comes), "spaet:MS" (the
                  reply comes MS milliseconds late), "doppelt" (the reply comes twice) or "ablehnen" (the
                  command is refused with 4xx/5xx and a reason holding "Testgrund"; the final reply of a store
                  becomes "452" after the data was taken) or "lang" (the reply's line is filled up to 100,000
                  bytes). The disturbance of the options holds beside it.
--protokoll FILE  every command line received is appended (the password masked).
--loeschsperre FILE  while FILE exists, every DELE is refused with 550 (beside any disturbance).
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


class Stoerplan:
    """Which moment of which store is disturbed, and how many times more."""

    def __init__(self, args):
        self.args = args
        self.zeile = None
        self.moment, self.datei, self.rest = args.stoerung, args.stoerdatei, args.stoermal or -1
        self.fehlform, self.schritt, self.fehlrest = "", "", 0

    def lies(self):
        if not self.args.steuerdatei:
            return
        try:
            with open(self.args.steuerdatei, encoding="utf-8") as f:
                zeile = f.read().strip()
        except OSError:
            return  # not written yet: the options hold
        if zeile == self.zeile:
            return
        self.zeile = zeile
        teile = zeile.split()
        self.fehlform, self.schritt, self.fehlrest = "", "", 0
        if len(teile) >= 3 and teile[0] == "fehlform":
            # The disturbance of the options holds beside it (a server that renames onto no existing file).
            self.moment, self.datei, self.rest = self.args.stoerung, self.args.stoerdatei, self.args.stoermal or -1
            self.fehlform, self.schritt = teile[1], teile[2]
            self.fehlrest = int(teile[3]) if len(teile) > 3 and int(teile[3]) > 0 else -1
        elif len(teile) >= 2:
            self.moment, self.datei = teile[0], teile[1]
            self.rest = int(teile[2]) if len(teile) > 2 and int(teile[2]) > 0 else -1
        else:
            self.moment, self.datei, self.rest = "", "", 0

    def trifft(self, moment, name):
        """True (and counted) when this moment of this file is to be disturbed now."""
        self.lies()

        if self.moment != moment or not self.datei or self.rest == 0:
            return False
        if name != self.datei and not (name.startswith(self.datei + ".") and name.endswith(".hochladen")):
            return False
        if self.rest > 0:
            self.rest -= 1
        return True

    def fehlt(self, schritt):
        """The misbehaviour at this step ("" for none), counted."""
        self.lies()
        if not self.fehlform or self.schritt != schritt or self.fehlrest == 0:
            return ""
        if self.fehlrest > 0:
            self.fehlrest -= 1
        return self.fehlform

    def gilt(self, moment, name):
        """Like trifft, without counting (a state of the server, not one event)."""
        self.lies()
        return self.moment == moment and self.datei and self.rest != 0 and name == self.datei


def ftp_dienst(args):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import DTPHandler, FTPHandler
    from pyftpdlib.servers import FTPServer

    autorisierung = DummyAuthorizer()
    autorisierung.add_user(args.benutzer, args.kennwort, args.wurzel, perm="elradfmw")
    plan = Stoerplan(args)

    class Daten(DTPHandler):
        """Data connection that breaks off in the middle of a file when the plan says so."""
        grenze = None

        def handle_read(self):
            super().handle_read()
            if self.grenze is not None and self.tot_bytes_received >= self.grenze:
                steuerung = self.cmd_channel
                self.grenze = None
                self.close()
                steuerung.close()

        handle_read_event = handle_read  # the base binds its own handle_read under this name

    class Handler(FTPHandler):
        authorizer = autorisierung
        auth_failed_timeout = 0
        passive_ports = None
        dtp_handler = Daten
        befehl = ""
        stumm_nach = None  # a reply beginning with this code closes the connection instead

        fehl_stumm = False
        # Refusals by command: the reason holds "Testgrund".
        ABLEHNUNG = {
            "USER": "530 Anmeldung gesperrt (Testgrund)",
            "PASS": "530 Anmeldung gesperrt (Testgrund)",
            "CWD": "550 Ordner gesperrt (Testgrund)",
            "STOR+": "553 Dateiname nicht erlaubt (Testgrund)",
            "RNFR": "550 Datei gesperrt (Testgrund)",
            "RNTO": "553 Umbenennen nicht erlaubt (Testgrund)",
            "DELE": "550 Loeschen nicht erlaubt (Testgrund)",
        }

        def pre_process_command(self, line, cmd, arg):
            self.befehl = cmd
            if args.protokoll:
                zeile = "PASS ****" if cmd == "PASS" else line
                with open(args.protokoll, "a", encoding="utf-8") as f:
                    f.write(zeile + "\n")
            schritt = "STOR+" if cmd == "STOR" else cmd
            if cmd == "DELE" and args.loeschsperre and os.path.exists(args.loeschsperre):
                FTPHandler.respond(self, self.ABLEHNUNG["DELE"])
                return None
            if self._abgelehnt(schritt):
                FTPHandler.respond(self, self.ABLEHNUNG.get(schritt, "500 Befehl abgelehnt (Testgrund)"))
                return None
            return super().pre_process_command(line, cmd, arg)

        def _abgelehnt(self, schritt):
            """The plan refuses this command before it is carried out (counted when it does)."""
            plan.lies()
            if plan.fehlform == "ablehnen" and plan.schritt == schritt and plan.fehlrest != 0:
                plan.fehlt(schritt)
                return True
            return False

        def respond(self, resp, logfun=None):
            if self.fehl_stumm:
                return
            schritt = (self.befehl or "BEGRUESSUNG") + ("+" if resp[:1] == "1" else "")
            plan.lies()
            art = ""
            # A refusal of a command comes before it is carried out (pre_process_command); only the greeting
            # and the end of a store are refused here.
            if plan.schritt == schritt and (plan.fehlform != "ablehnen" or schritt in ("STOR", "BEGRUESSUNG")):
                art = plan.fehlt(schritt)
            if art == "stumm":
                self.fehl_stumm = True
                return
            if art.startswith("spaet:"):
                self.ioloop.call_later(int(art[6:]) / 1000.0, lambda: self._spaet(resp))
                return
            if art == "doppelt":
                FTPHandler.respond(self, resp)
                FTPHandler.respond(self, resp)
                return
            if art == "lang":
                FTPHandler.respond(self, resp + " " + "x" * max(0, 100000 - len(resp) - 1))
                return
            if art == "ablehnen":
                if schritt == "BEGRUESSUNG":
                    FTPHandler.respond(self, "421 Dienst nicht verfuegbar (Testgrund)")
                    self.ioloop.call_later(0, self.close)
                    return
                FTPHandler.respond(self, "452 Kein Platz auf dem Datentraeger (Testgrund)")
                return
            self._antworte(resp, logfun)

        def _spaet(self, resp):
            try:
                FTPHandler.respond(self, resp)
            except Exception:
                pass  # the client is gone

        def _antworte(self, resp, logfun=None):
            if self.stumm_nach and resp.startswith(self.stumm_nach):
                # The line drops at once (the client sees its end), the handler goes a moment later.
                self.stumm_nach = None
                try:
                    self.socket.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                self.ioloop.call_later(0, self.close)
                return
            if logfun is None:
                return super().respond(resp)
            return super().respond(resp, logfun=logfun)

        def ftp_STOR(self, file, mode="w"):
            name = os.path.basename(file)
            if plan.trifft("abbrechen", name):
                self.close()
                return None
            if plan.trifft("schweigen", name):
                return None
            if plan.trifft("nach-daten", name):
                self.stumm_nach = "226"
            self.mitten = plan.trifft("mitten", name)
            ergebnis = super().ftp_STOR(file, mode)
            self._pruefe_mitten()
            return ergebnis

        mitten = False

        def _pruefe_mitten(self):
            # The data connection breaks off after the first piece of the file arrived.
            kanal = self.data_channel
            if self.mitten and kanal is not None and kanal.receive and kanal.file_obj is not None:
                self.mitten = False
                kanal.grenze = 1

        def _on_dtp_connection(self):
            ergebnis = super()._on_dtp_connection()
            self._pruefe_mitten()
            return ergebnis

        def ftp_CWD(self, path):
            if plan.trifft("ordner", os.path.basename(path.rstrip("/"))):
                self.close()
                return None
            return super().ftp_CWD(path)

        def ftp_RNTO(self, path):
            name = os.path.basename(path)
            if plan.gilt("kein-ueberschreiben", name) and os.path.exists(path):
                self._rnfr = None
                self.respond("550 Die Datei ist schon vorhanden.")
                return None
            if plan.trifft("nach-umbenennen", name):
                self.stumm_nach = "250"
            return super().ftp_RNTO(path)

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
    p.add_argument("--stoerung", default="",
                   choices=["", "abbrechen", "schweigen", "mitten", "nach-daten", "nach-umbenennen",
                            "kein-ueberschreiben", "ordner"])
    p.add_argument("--stoerdatei", default="")
    p.add_argument("--stoermal", type=int, default=0)
    p.add_argument("--steuerdatei", default="")
    p.add_argument("--protokoll", default="")
    p.add_argument("--loeschsperre", default="")
    p.add_argument("--lebensdauer", type=float, default=300)
    args = p.parse_args()
    beende_mit_eingabe(args.lebensdauer)
    if args.art == "normal":
        ftp_dienst(args)
    else:
        roher_dienst(args.art)


if __name__ == "__main__":
    main()
