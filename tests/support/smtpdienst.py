"""Local SMTP server for the tests (Debian's aiosmtpd under /usr/bin/python3).

Started by tests/support/smtpdienst.cpp: binds 127.0.0.1 on a free port, prints "BEREIT <port>" and serves until
its standard input closes (or after --lebensdauer seconds). Every accepted message is written to the folder as
<n>.eml (the bytes received) and <n>.json (envelope and the message as Python's email parser reads it).
Logins are appended to anmeldungen.txt as "<mechanism> <user> <ok|abgelehnt>" (never the password).

--steuerdatei FILE: read at each message; a line "MOMENT N" breaks the line of the next N messages (0: every one)
at that moment: "vor" closes the connection at MAIL, before the message; "mitten" after the server asked for the
message and read its first bytes (the message is not taken); "nach" takes the whole message (it is stored, as a
server that delivers it) and closes instead of answering its end; "schweigen-nach" takes it and stays silent.
Each line written anew counts afresh; an empty file ends it.
A line "fehlform ART SCHRITT N" makes the server misbehave at one step (the first N times; 0: every time): SCHRITT
is "BEGRUESSUNG", the command whose reply it is ("EHLO", "MAIL", "RCPT", "DATA": the 354) or "ENDE" (the reply to
the message's end); ART is "stumm" (that reply and every later one never comes), "spaet:MS" (it comes MS
milliseconds late), "doppelt" (it comes twice) or "ablehnen" (the step is refused with a reason holding
"Testgrund"; a refused message is not stored) or "lang" (the reply's line is filled up to 100,000 bytes).
SCHRITT "JEDER" with "spaet:MS" makes every reply of every step MS milliseconds late (the greeting, each EHLO,
STARTTLS, each reply of a login, MAIL, RCPT, DATA, the end and QUIT; a reply of several lines once).
"""

import argparse
import asyncio
import email
import email.policy
import hashlib
import json
import os
import socket
import ssl
import sys
import threading
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def freier_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def zusammenfassung(envelope, session, implizit_tls):
    msg = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
    kopf = lambda n: str(msg[n]) if msg[n] is not None else None
    text = msg.get_body(preferencelist=("plain",))
    html = msg.get_body(preferencelist=("html",))
    anhaenge = []
    for teil in msg.iter_attachments():
        daten = teil.get_payload(decode=True) or b""
        anhaenge.append({
            "name": teil.get_filename(),
            "typ": teil.get_content_type(),
            "groesse": len(daten),
            "sha256": hashlib.sha256(daten).hexdigest(),
        })
    return {
    "absender" : envelope.mail_from, "empfaenger" : list(envelope.rcpt_tos),
                                                    "tls" : session.ssl is not None or implizit_tls,
                                                    "angemeldet"
        : (session.auth_data.login.decode("utf-8", "replace") if isinstance (session.auth_data,
                                                                             LoginPassword) else None),
          "von" : kopf("From"),
                  "an" : kopf("To"),
                         "cc" : kopf("Cc"),
                                "bcc" : kopf("Bcc"),
                                        "antwortAn" : kopf("Reply-To"),
                                                      "betreff" : kopf("Subject"),
                                                                  "entwurf" : kopf("X-Unsent"),
                                                                              "kopfnamen"
        : list(msg.keys()),
          "text" : text.get_content() if text is not None else None,
          "html" : html.get_content() if html is not None else None,
          "anhaenge" : anhaenge,
    }


class Stoerplan:
    def __init__(self, datei):
        self.datei = datei
        self.zeile = None
        self.moment = ""
        self.rest = 0
        self.fehlform, self.schritt = "", ""

    def lies(self):
        try:
            with open(self.datei, encoding="utf-8") as f:
                zeile = f.read().strip()
        except OSError:
            return
        if zeile != self.zeile:
            self.zeile = zeile
            teile = zeile.split()
            self.fehlform, self.schritt = "", ""
            if len(teile) >= 3 and teile[0] == "fehlform":
                self.fehlform, self.schritt = teile[1], teile[2]
                self.moment = ""
                self.rest = int(teile[3]) if len(teile) > 3 and int(teile[3]) > 0 else -1
            else:
                self.moment = teile[0] if teile else ""
                self.rest = int(teile[1]) if len(teile) > 1 and int(teile[1]) > 0 else -1

    def fehlt(self, schritt, nur=None):
        """The misbehaviour at this step ("" for none), counted; `nur`: only this kind counts here."""
        if not self.datei:
            return ""
        self.lies()
        if not self.fehlform or self.schritt != schritt or self.rest == 0:
            return ""
        art = self.fehlform
        if nur is not None and (art == "ablehnen") != nur:
            return ""
        if self.rest > 0:
            self.rest -= 1
        return art

    def jeder_spaet(self):
        """The delay of every reply in seconds (0 for none): "fehlform spaet:MS JEDER"."""
        if not self.datei:
            return 0
        self.lies()
        if self.schritt != "JEDER" or not self.fehlform.startswith("spaet:") or self.rest == 0:
            return 0
        return int(self.fehlform[6:]) / 1000.0

    def trifft(self, moment):
        """True (and counted) when this message breaks at this moment."""
        if not self.datei:
            return False
        self.lies()
        if self.fehlform or self.moment != moment or self.rest == 0:
            return False
        if self.rest > 0:
            self.rest -= 1
        return True


class Ablage:
    def __init__(self, args):
        self.args = args
        self.nummer = 0
        self.abgelehnt = 0
        self.plan = Stoerplan(args.steuerdatei)

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.plan.fehlt("MAIL", nur=True):
            return "550 5.7.1 Absender gesperrt (Testgrund)"
        if self.plan.trifft("vor"):
            server.transport.close()
            return "421 4.3.0 Ende"
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.plan.fehlt("RCPT", nur=True):
            return "550 5.1.1 Empfaenger gesperrt (Testgrund)"
        if self.args.abbruch_bei_empfaenger:
            server.transport.close()
            return "421 4.3.0 Ende"
        if self.args.ablehnen_empfaenger and self.args.ablehnen_empfaenger in address:
            return "550 5.1.1 Empfaenger unbekannt"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.plan.fehlt("ENDE", nur=True):
            return "554 5.6.0 Nachricht abgelehnt (Testgrund)"
        if self.abgelehnt < self.args.ablehnen_daten:
            self.abgelehnt += 1
            return "554 5.6.0 Nachricht abgelehnt"
        self.nummer += 1
        basis = os.path.join(self.args.ordner, str(self.nummer))
        with open(basis + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(basis + ".tmp", "w", encoding="utf-8") as f:
            json.dump(zusammenfassung(envelope, session, self.args.art == "ssl"), f)
        os.replace(basis + ".tmp", basis + ".json")
# The message is the server's now; only the answer to its end is lost.
        if self.plan.trifft("nach"):
            server.transport.close()
            return "250 OK angenommen"
        if self.plan.trifft("schweigen-nach"):
            await asyncio.sleep(3600)
        return "250 OK angenommen"


def anmelder(args):
    def pruefe(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login.decode() == args.benutzer
              and auth_data.password.decode() == args.kennwort)
        with open(os.path.join(args.ordner, "anmeldungen.txt"), "a", encoding="utf-8") as f:
            benutzer = auth_data.login.decode("utf-8", "replace") if isinstance(auth_data, LoginPassword) else "?"
            f.write(f"{mechanism} {benutzer} {'ok' if ok else 'abgelehnt'}\n")
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)
    return pruefe


class Trennend(SMTP):
    """Breaks the line in the middle of the message when the plan says so, and misbehaves at a step."""

    _schritt = "BEGRUESSUNG"
    _stumm = False

    _im_ehlo = False

    async def push(self, status):
        if self._stumm:
            return
        if not self._im_ehlo:
            spaet = self.event_handler.plan.jeder_spaet()
            if spaet:
                await asyncio.sleep(spaet)
        schritt = self._schritt
        if schritt == "DATA" and not status.startswith("354"):
            schritt = "ENDE"
        if schritt == "EHLO":
            # A reply of several lines: its misbehaviour is smtp_EHLO's.
            await super().push(status)
            return
        plan = self.event_handler.plan
# Refusals of MAIL, RCPT, DATA and the end come from the handlers (nothing is taken).
        art = plan.fehlt(schritt, nur=None if schritt in ("BEGRUESSUNG", "EHLO") else False)
        if art == "stumm":
            self._stumm = True
            return
        if art.startswith("spaet:"):
            await asyncio.sleep(int(art[6:]) / 1000.0)
        elif art == "doppelt":
            await super().push(status)
        elif art == "lang":
            status = status + " " + "x" * max(0, 100000 - len(status) - 1)
        elif art == "ablehnen":
            if schritt == "BEGRUESSUNG":
                await super().push("554 5.3.2 Dienst nicht verfuegbar (Testgrund)")
                self.transport.close()
                return
            status = "502 5.5.1 Befehl gesperrt (Testgrund)"
        await super().push(status)

    async def smtp_EHLO(self, arg):
        self._schritt = "EHLO"
        art = self.event_handler.plan.fehlt("EHLO")
        if art == "stumm":
            self._stumm = True
            return
        if art == "ablehnen":
            await super().push("502 5.5.1 EHLO gesperrt (Testgrund)")
            return
        if art.startswith("spaet:"):
            await asyncio.sleep(int(art[6:]) / 1000.0)
        # A reply of several lines is late once.
        spaet = self.event_handler.plan.jeder_spaet()
        if spaet:
            await asyncio.sleep(spaet)
        self._im_ehlo = True
        try:
            if art == "doppelt":
                await super().smtp_EHLO(arg)
            return await super().smtp_EHLO(arg)
        finally:
            self._im_ehlo = False

    async def smtp_STARTTLS(self, arg):
        self._schritt = "STARTTLS"
        return await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        self._schritt = "AUTH"
        return await super().smtp_AUTH(arg)

    async def smtp_HELO(self, arg):
        self._schritt = "HELO"
        return await super().smtp_HELO(arg)

    async def smtp_MAIL(self, arg):
        self._schritt = "MAIL"
        return await super().smtp_MAIL(arg)

    async def smtp_RCPT(self, arg):
        self._schritt = "RCPT"
        return await super().smtp_RCPT(arg)

    async def smtp_QUIT(self, arg):
        self._schritt = "QUIT"
        return await super().smtp_QUIT(arg)

    async def smtp_DATA(self, arg):
        self._schritt = "DATA"
        if self.envelope.rcpt_tos and not arg and self.event_handler.plan.fehlt("DATA", nur=True):
            self._schritt = "QUIT"
            await super().push("554 5.3.0 Annahme gesperrt (Testgrund)")
            return
        if self.envelope.rcpt_tos and not arg and self.event_handler.plan.trifft("mitten"):
            await self.push("354 End data with <CR><LF>.<CR><LF>")
            await self._reader.read(64)
            self.transport.close()
            return
        return await super().smtp_DATA(arg)


class Steuerung(Controller):
    def factory(self):
        return Trennend(self.handler, **self.SMTP_kwargs)


def dienst(args, port, tls):
    """The controller with the settings of one test."""
    kw = dict(server_hostname="localhost", timeout=30)
    if args.benutzer is not None:
        kw.update(authenticator=anmelder(args), auth_required=True)
    if args.art in ("angebot", "starttls"):
        kw.update(tls_context=tls, require_starttls=(args.art == "starttls"), auth_require_tls=True)
    else:
#Implicit TLS(and plain tests) offer AUTH without STARTTLS.
        kw.update(auth_require_tls=False)
    if args.art == "ssl":
        kw["ssl_context"] = tls
    return Steuerung(Ablage(args), hostname="127.0.0.1", port=port, **kw)


def stumm(port):
    """Accepts connections and never answers."""
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", port))
    s.listen(8)
    offen = []

    def annehmen():
        while True:
            try:
                c, _ = s.accept()
                offen.append(c)
            except OSError:
                return

    threading.Thread(target=annehmen, daemon=True).start()
    return s


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--ordner", required=True)
    p.add_argument("--art", default="plain", choices=["plain", "angebot", "starttls", "ssl", "stumm"])
    p.add_argument("--zertifikat")
    p.add_argument("--schluessel")
    p.add_argument("--benutzer")
    p.add_argument("--kennwort", default="")
    p.add_argument("--ablehnen-daten", type=int, default=0)
    p.add_argument("--ablehnen-empfaenger")
    p.add_argument("--abbruch-bei-empfaenger", action="store_true")
    p.add_argument("--lebensdauer", type=float, default=300)
    p.add_argument("--steuerdatei", default="")
    args = p.parse_args()

    port = freier_port()
    if args.art == "stumm":
        d = stumm(port)
    else:
        tls = None
        if args.zertifikat:
            tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            tls.load_cert_chain(args.zertifikat, args.schluessel)
        d = dienst(args, port, tls)
        d.start()
    print(f"BEREIT {port}", flush=True)

    ende = time.monotonic() + args.lebensdauer
    fertig = threading.Event()
    threading.Thread(target=lambda: (sys.stdin.read(), fertig.set()), daemon=True).start()
    while not fertig.is_set() and time.monotonic() < ende:
        fertig.wait(0.2)
    if args.art == "stumm":
        d.close()
    else:
        d.stop()


if __name__ == "__main__":
    main()
