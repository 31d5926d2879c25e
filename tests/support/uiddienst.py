"""Local stand-in for the EU VAT-number check page (http.server under Debian's /usr/bin/python3).

Binds 127.0.0.1 on a free port and writes the port as the first line of its output. Ends by itself when its
standard input closes (the test process is gone) or after --lebensdauer seconds; the test stops it by its PID.

Every request line (path and query) is appended to --protokoll. The answer to
/taxation_customs/vies/vatResponse.html depends on the number asked for:
  U12345678, 123456789  valid (the result block as the service's page holds it, with a script, and a
                        picture, frame and style sheet from this server)
  U00000000             invalid
  U99999999             service busy (status 503, the service's message in the result block)
  U11111111             malformed: an opened block that is never closed, and one in small letters
  U22222222             no answer: the connection stays open and silent
  anything else         a page without the result block
/taxation_customs/vies answers with the start page.

--steuerdatei FILE: read at each connection; a line "MOMENT N" breaks the line of the next N connections (0: every
one) at that moment: "vor" closes it before the request is read, "nach" after the request before any answer,
"mitten" after the head and half the page. Each line written anew counts afresh; an empty file ends it.
A line "fehlform ART SCHRITT N" makes the next N answers (0: every one) misbehave: SCHRITT "ANTWORT" (the whole
answer) or "KOPF" (the page after its head); ART "stumm" (it never comes, the line stays open), "spaet:MS" (it
comes MS milliseconds late), "doppelt" (it comes twice) or "ablehnen" (status 500 with a page whose reason holds
"Testgrund").
"""

import argparse
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

KOPF = "<HTML><HEAD><TITLE>VIES VAT number validation</TITLE></HEAD><BODY><H1>VIES VAT number validation</H1>"
FUSS = "<FIELDSET><LEGEND>Disclaimer</LEGEND>Zweiter Block</FIELDSET></BODY></HTML>"

GUELTIG = (
    KOPF
    + "<FIELDSET><LEGEND>Result</LEGEND><TABLE>"
    + "<TR><TD class=validStyle colSpan=2><B>Yes, valid VAT number</B></TD></TR>"
    + "<TR><TD class=labelStyle>Member State</TD><TD>{land}</TD></TR>"
    + "<TR><TD class=labelStyle>VAT Number</TD><TD>{land} {nummer}</TD></TR>"
    + "<TR><TD class=labelStyle>Name</TD><TD>Muster Handels GmbH</TD></TR>"
    + "<TR><TD class=labelLeft>Address</TD><TD>Hauptstraße 1<BR>1010 Wien</TD></TR>"
    + "</TABLE><A href=\"javascript:history.go(-1)\">Back</A>"
    + "<SCRIPT>document.title='geaendert'</SCRIPT><IMG src=\"http://127.0.0.1:{port}/spur.png\">"
    + "<IFRAME src=\"http://127.0.0.1:{port}/rahmen.html\"></IFRAME>"
    + "<LINK rel=stylesheet href=\"http://127.0.0.1:{port}/stil.css\">"
    + "</FIELDSET>"
    + FUSS
)
UNGUELTIG = (
    KOPF
    + "<FIELDSET><LEGEND>Result</LEGEND><TABLE>"
    + "<TR><TD class=errorFormStyle colSpan=2><B>No, invalid VAT number</B></TD></TR>"
    + "<TR><TD class=labelStyle>Member State</TD><TD>{land}</TD></TR>"
    + "<TR><TD class=labelStyle>VAT Number</TD><TD>{land} {nummer}</TD></TR>"
    + "</TABLE><A href=\"javascript:history.go(-1)\">Back</A></FIELDSET>"
    + FUSS
)
BESCHAEFTIGT = (
    KOPF
    + "<FIELDSET><LEGEND>Result</LEGEND><SPAN class=errorFormStyle>Service unavailable. "
    + "Please re-submit your request later.</SPAN></FIELDSET></BODY></HTML>"
)
KAPUTT = KOPF + "<fieldset><legend>Result</legend>klein</fieldset><FIELDSET><LEGEND>Result</LEGEND>offen</BODY>"
OHNE_BLOCK = KOPF + "<P>Please enter a VAT number.</P></BODY></HTML>"
STARTSEITE = KOPF + "<FORM>Member State <SELECT></SELECT></FORM></BODY></HTML>"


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


class Stoerplan:
    def __init__(self, datei):
        self.datei = datei
        self.zeile = None
        self.moment = ""
        self.rest = 0
        self.sperre = threading.Lock()

    def fehlform(self, moment):
        """("art", "schritt") of a misbehaviour line's moment, or None."""
        if moment.startswith("fehlform:"):
            teile = moment.split(":", 2)
            return teile[1], teile[2]
        return None

    def naechste(self):
        """The moment at which this connection breaks ("" for none), counted."""
        with self.sperre:
            try:
                with open(self.datei, encoding="utf-8") as f:
                    zeile = f.read().strip()
            except OSError:
                return ""
            if zeile != self.zeile:
                self.zeile = zeile
                teile = zeile.split()
                if len(teile) >= 3 and teile[0] == "fehlform":
                    # "fehlform:ART:SCHRITT" as one moment
                    art = teile[1]
                    self.moment = "fehlform:" + art.replace("spaet:", "spaet=") + ":" + teile[2]
                    teile = [self.moment] + teile[3:]
                else:
                    self.moment = teile[0] if teile else ""
                self.rest = int(teile[1]) if len(teile) > 1 and int(teile[1]) > 0 else -1
            if not self.moment or self.rest == 0:
                return ""
            if self.rest > 0:
                self.rest -= 1
            return self.moment


def handler(protokoll, plan):
    sperre = threading.Lock()

    class Seiten(BaseHTTPRequestHandler):
        moment = ""

        def log_message(self, *args):
            pass

        def handle(self):
            self.moment = plan.naechste() if plan else ""
            if self.moment == "vor":
                self.close_connection = True
                return
            super().handle()

        def antworte(self, status, seite):
            daten = seite.encode("utf-8")
            if self.moment == "nach":
                self.close_connection = True
                return
            fehl = plan.fehlform(self.moment) if plan else None
            if fehl:
                art, schritt = fehl
                if art == "ablehnen":
                    status, daten = 500, ("<HTML><BODY><H1>Interner Fehler</H1>Wartungsarbeiten "
                                          "(Testgrund)</BODY></HTML>").encode("utf-8")
                if art == "stumm" and schritt == "ANTWORT":
                    time.sleep(3600)
                    return
                if art.startswith("spaet=") and schritt == "ANTWORT":
                    time.sleep(int(art[6:]) / 1000.0)
                kopf = ("HTTP/1.1 %d %s\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: %d\r\n\r\n"
                        % (status, "OK" if status == 200 else "Fehler", len(daten))).encode("ascii")
                self.wfile.write(kopf)
                self.wfile.flush()
                if art == "stumm":
                    time.sleep(3600)
                    return
                if art.startswith("spaet="):
                    time.sleep(int(art[6:]) / 1000.0)
                self.wfile.write(daten)
                if art == "doppelt":
                    self.wfile.write(kopf + daten)
                self.close_connection = True
                return
            self.send_response(status)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(daten)))
            self.end_headers()
            if self.moment == "mitten":
                self.wfile.write(daten[: len(daten) // 2])
                self.close_connection = True
                return
            self.wfile.write(daten)

        def do_GET(self):
            with sperre, open(protokoll, "a", encoding="utf-8") as p:
                p.write(self.path + "\n")
            teile = urllib.parse.urlsplit(self.path)
            if teile.path.rstrip("/") == "/taxation_customs/vies":
                self.antworte(200, STARTSEITE)
                return
            if teile.path != "/taxation_customs/vies/vatResponse.html":
                self.antworte(404, "<HTML><BODY>Not found</BODY></HTML>")
                return
            abfrage = urllib.parse.parse_qs(teile.query)
            land = abfrage.get("memberStateCode", [""])[0]
            nummer = abfrage.get("number", [""])[0]
            if nummer == "U22222222":
                time.sleep(3600)
                return
            if nummer in ("U12345678", "123456789"):
                self.antworte(200, GUELTIG.format(land=land, nummer=nummer, port=self.server.server_address[1]))
            elif nummer == "U00000000":
                self.antworte(200, UNGUELTIG.format(land=land, nummer=nummer, port=self.server.server_address[1]))
            elif nummer == "U99999999":
                self.antworte(503, BESCHAEFTIGT)
            elif nummer == "U11111111":
                self.antworte(200, KAPUTT)
            else:
                self.antworte(200, OHNE_BLOCK)

    return Seiten


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--protokoll", required=True)
    parser.add_argument("--lebensdauer", type=float, default=300)
    parser.add_argument("--steuerdatei", default="")
    args = parser.parse_args()
    beende_mit_eingabe(args.lebensdauer)
    plan = Stoerplan(args.steuerdatei) if args.steuerdatei else None
    server = ThreadingHTTPServer(("127.0.0.1", 0), handler(args.protokoll, plan))
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
