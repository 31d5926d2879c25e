"""Local stand-in for the EU VAT-number check page (http.server under Debian's /usr/bin/python3).

Binds 127.0.0.1 on a free port and writes the port as the first line of its output. Ends by itself when its
standard input closes (the test process is gone) or after --lebensdauer seconds; the test stops it by its PID.

Every request line (path and query) is appended to --protokoll. The answer to
/taxation_customs/vies/vatResponse.html depends on the number asked for:
  U12345678, 123456789  valid (the result block as the service's page holds it)
  U00000000             invalid
  U99999999             service busy (status 503, the service's message in the result block)
  U11111111             malformed: an opened block that is never closed, and one in small letters
  U22222222             no answer: the connection stays open and silent
  anything else         a page without the result block
/taxation_customs/vies answers with the start page.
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
    + "<SCRIPT>document.title='geaendert'</SCRIPT><IMG src=\"http://127.0.0.1:9/spur.png\">"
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


def handler(protokoll):
    sperre = threading.Lock()

    class Seiten(BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def antworte(self, status, seite):
            daten = seite.encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(daten)))
            self.end_headers()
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
                self.antworte(200, GUELTIG.format(land=land, nummer=nummer))
            elif nummer == "U00000000":
                self.antworte(200, UNGUELTIG.format(land=land, nummer=nummer))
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
    args = parser.parse_args()
    beende_mit_eingabe(args.lebensdauer)
    server = ThreadingHTTPServer(("127.0.0.1", 0), handler(args.protokoll))
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
