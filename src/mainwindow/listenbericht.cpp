#include "mainwindow/listenbericht.h"

#include <QCursor>
#include <QDate>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

#include "core/fenster.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "platform/dialoge.h"
#include "platform/druck.h"

namespace {

constexpr int RandLinks = 10;           // mm
constexpr double Tabellenbreite = 280;  // mm
constexpr double Seitenende = 190;      // mm: below it the next row starts a new page
constexpr double Druckbereich = 200;    // mm: the signature must end above it

double cm(double mm) {
    return mm / 10.0;
}

// Writes one line at x and moves y below it (the printer object's "print and end the line").
void zeile(druck::Dokument& doc, double& y, double x, const QString& text) {
    doc.PrintBox(cm(x), cm(y), text);
    y += doc.Zeilenhoehe() * 10.0;
}

void schrift(druck::Dokument& doc, double punkte, bool fett) {
    doc.FontSize(punkte);
    doc.TextBold(fett);
}

// Title, extra text, date and page number.
void seitenkopf(druck::Dokument& doc, double& y, const QString& titel, const QString& zusatztext, int seite) {
    y = 10;
    schrift(doc, 12, true);
    zeile(doc, y, RandLinks, titel);
    if (!zusatztext.isEmpty()) {
        schrift(doc, 7, false);
        zeile(doc, y, RandLinks, zusatztext);
        y += 5;
    }
    schrift(doc, 7, true);
    zeile(doc, y, RandLinks, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    schrift(doc, 7, false);
    zeile(doc, y, RandLinks, QStringLiteral("Seite %1").arg(seite));
    y += 6;
}

void tabellenkopf(druck::Dokument& doc, double& y, const std::vector<int>& breiten,
                  const QStringList& titel) {
    schrift(doc, 7, true);
    DruckeTabellenZeile(doc, y, RandLinks, breiten, titel);
    y += 1;
    doc.PenSize(0.01);
    doc.VpeLine(cm(RandLinks), cm(y), cm(RandLinks + Tabellenbreite), cm(y));
    doc.PenSize(0);
    schrift(doc, 7, false);
    y += 1;
}

// The texts of columns 2..n.
QStringList ohneErsteSpalte(const QStringList& texte) {
    return texte.mid(1);
}

void signatur(druck::Dokument& doc, double& y, int& seite, const QString& titel, const QString& zusatztext) {
    const bool signiert = NullbelegRegistrieren()(titel);
    const auto& z = zustand();
    // Unregistered (no answer, or another registration was running): the report is printed unsigned and
    // shows none of the values another registration may have left.
    const bool ausgefallen =
        !signiert || z.FiskalLabel == QLatin1String("Sicherheitseinrichtung ausgefallen");
    const QString link = signiert ? z.FiskalLink : QString();
    const QString qrtext = signiert ? z.FiskalQRText : QString();
    schrift(doc, 7, false);
    const double zeilenhoehe = doc.Zeilenhoehe() * 10.0;
    double bedarf = 0;
    if (ausgefallen) bedarf += 2 * zeilenhoehe;
    bedarf += z.EFSTAQRCode != 0 ? 40 + 2 * zeilenhoehe : 2 * zeilenhoehe;
    // A signature that would run off the paper goes on a page of its own.
    if (y + bedarf > Druckbereich) {
        doc.PageBreak();
        ++seite;
        seitenkopf(doc, y, titel, zusatztext, seite);
        schrift(doc, 7, false);
    }
    if (ausgefallen) {
        zeile(doc, y, RandLinks, QStringLiteral("Sicherheitseinrichtung"));
        zeile(doc, y, RandLinks, QStringLiteral("ausgefallen"));
    }
    if (z.EFSTAQRCode == 0) {
        zeile(doc, y, RandLinks, QString());
        zeile(doc, y, RandLinks, link);
        return;
    }
    const QString qr = qrtext.isEmpty() ? QStringLiteral("keine Daten") : qrtext;
    doc.QRCode(cm(RandLinks), cm(y), cm(RandLinks + 35), cm(y + 35), qr);
    y += 40;
    zeile(doc, y, RandLinks, link + QStringLiteral(" | Kasse:") + z.EFSTAKassennummer);
    QString firmierung = z.EFSTAFirmierung;
    firmierung.replace(QLatin1Char('\r'), QStringLiteral(", "));
    firmierung.remove(QLatin1Char('\n'));
    zeile(doc, y, RandLinks, firmierung);
}

}  // namespace

std::vector<int> Spaltenbreiten(const std::vector<Tabellenspalte>& spalten) {
    double summe = 0;
    for (const Tabellenspalte& s : spalten) summe += std::max(0.0, s.breite);
    std::vector<int> breiten;
    for (std::size_t i = 1; i < spalten.size(); ++i) {
        const double anteil = summe > 0 ? std::max(0.0, spalten[i].breite) * Tabellenbreite / summe
                                        : Tabellenbreite / static_cast<double>(spalten.size());
        breiten.push_back(static_cast<int>(std::nearbyint(anteil)));  // ties to even
    }
    return breiten;
}

QString FormatiereTabellenZelle(const druck::Dokument& doc, const QString& text, int breiteMm) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const double raum = (breiteMm > 1 ? breiteMm - 1 : breiteMm) / 10.0;  // cm
    const druck::Schrift& s = doc.AktuelleSchrift();
    if (druck::Textbreite(s, t) > raum) {
        // The longest start that fits (widths grow with the length).
        qsizetype gut = 0, schlecht = t.size();
        while (schlecht - gut > 1) {
            const qsizetype mitte = (gut + schlecht) / 2;
            if (druck::Textbreite(s, t.left(mitte)) > raum)
                schlecht = mitte;
            else
                gut = mitte;
        }
        t.truncate(gut);
    }
    while (!t.isEmpty() && t.back() == QLatin1Char(' ')) t.chop(1);
    return t;
}

void DruckeTabellenZeile(druck::Dokument& doc, double& y, int x0, const std::vector<int>& breiten,
                         const QStringList& zellen) {
    // A text that reaches the right margin (1 cm) would wrap onto a second line: a cell ends there at the
    // latest.
    const double rechterRand = doc.PageWidth() * 10.0 - 10.0;  // mm
    double x = x0;
    for (std::size_t i = 0; i < breiten.size(); ++i) {
        const QString zelle =
            static_cast<qsizetype>(i) < zellen.size() ? zellen[static_cast<qsizetype>(i)] : QString();
        const int platz = std::min(breiten[i], static_cast<int>(std::floor(rechterRand - x)) + 1);
        const QString text = FormatiereTabellenZelle(doc, zelle, platz);
        if (!text.isEmpty()) doc.PrintBox(cm(x), cm(y), text);
        x += breiten[i];
    }
    y += doc.Zeilenhoehe() * 10.0;
}

void ErstelleListenbericht(druck::Dokument& doc, const Listentabelle& liste, const QString& titel,
                           bool signieren, const QString& zusatztext) {
    doc.OpenDoc();
    doc.PageWidth(29.7);
    doc.PageHeight(21.0);
    doc.AutoBreakMode(2);
    doc.Caption = titel;
    doc.FontName(QStringLiteral("Verdana"));

    const std::vector<int> breiten = Spaltenbreiten(liste.spalten);
    QStringList titelzeile;
    for (std::size_t i = 1; i < liste.spalten.size(); ++i) titelzeile << liste.spalten[i].titel;

    int seite = 1;
    double y = 10;
    seitenkopf(doc, y, titel, zusatztext, seite);
    tabellenkopf(doc, y, breiten, titelzeile);
    for (const QStringList& zeile : liste.zeilen) {
        // The row that crossed the end of the page was printed on it; this one starts the next page.
        if (y > Seitenende) {
            doc.PageBreak();
            ++seite;
            seitenkopf(doc, y, titel, zusatztext, seite);
            tabellenkopf(doc, y, breiten, titelzeile);
        }
        DruckeTabellenZeile(doc, y, RandLinks, breiten, ohneErsteSpalte(zeile));
    }
    if (signieren && zustand().EFSTAAktiv != 0) signatur(doc, y, seite, titel, zusatztext);
}

bool DruckeListView(const Listentabelle& liste, const QString& titel, bool signieren,
                    const QString& zusatztext) {
    dialoge::Druckerwahl vorgabe;
    vorgabe.titel = QStringLiteral("Drucken");
    vorgabe.drucker = HoleStandarddrucker();
    const auto wahl = dialoge::aktiv().druckerWaehlen(vorgabe);
    if (!wahl) return false;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    druck::Dokument doc;
    ErstelleListenbericht(doc, liste, titel, signieren, zusatztext);
    druck::Druckauftrag auftrag;
    auftrag.drucker = wahl->drucker;
    auftrag.kopien = wahl->kopien;
    auftrag.ausgabedatei = wahl->ausgabedatei;
    auftrag.dokumentname = titel;
    QString fehler;
    const bool gedruckt = druck::druckdienst().drucke(doc.Seiten(), auftrag, fehler);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    if (!gedruckt)
        dialoge::meldung(QStringLiteral("Die Liste konnte nicht gedruckt werden.\n%1").arg(fehler),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, QStringLiteral("Drucken"));
    return gedruckt;
}
