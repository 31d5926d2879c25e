#include "mainwindow/listenbericht.h"

#include <QCursor>
#include <QDate>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

#include "core/datumzeit.h"
#include "core/fenster.h"
#include "core/fiskalantwort.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "platform/textschnitt.h"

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
    zeile(doc, y, RandLinks, DatumZeit::heute().deutschDatum());
    schrift(doc, 7, false);
    zeile(doc, y, RandLinks, QStringLiteral("Seite %1").arg(seite));
    y += 6;
}

void tabellenkopf(druck::Dokument& doc, double& y, const std::vector<int>& breiten,
                  const std::vector<Tabellenspalte>& spalten, const QStringList& titel) {
    schrift(doc, 7, true);
    DruckeBerichtszeile(doc, y, RandLinks, breiten, spalten, titel);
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

// The lines a row takes: the most of its wrapping cells.
int zeilenFuer(const druck::Dokument& doc, const std::vector<int>& breiten,
               const std::vector<Tabellenspalte>& spalten, const QStringList& zellen) {
    int zeilen = 1;
    for (std::size_t i = 0; i < breiten.size() && i < spalten.size(); ++i)
        if (spalten[i].umbrechen && qsizetype(i) < zellen.size())
            zeilen =
                std::max(zeilen, int(UmbrocheneTabellenZelle(doc, zellen[qsizetype(i)], breiten[i]).size()));
    return zeilen;
}

// In a list with wrapping columns every other column is widened to its widest text (its bold caption or a
// row's text), a millimetre apart from its neighbour, taking the room from the widest wrapping column in
// turn, each keeping at least 10 mm; without wrapping columns the widths stay.
void passeBreitenAn(druck::Dokument& doc, std::vector<int>& breiten,
                    const std::vector<Tabellenspalte>& spalten, const std::vector<QStringList>& zeilen) {
    const std::size_t n = std::min(breiten.size(), spalten.size());
    auto breitesteUmbrechende = [&] {
        std::size_t beste = n;
        for (std::size_t k = 0; k < n; ++k)
            if (spalten[k].umbrechen && breiten[k] > 10 && (beste == n || breiten[k] > breiten[beste]))
                beste = k;
        return beste;
    };
    if (breitesteUmbrechende() == n) return;
    for (std::size_t i = 0; i < n; ++i) {
        if (spalten[i].umbrechen) continue;
        schrift(doc, 7, true);
        double breitester = druck::Textbreite(doc.AktuelleSchrift(), spalten[i].titel);
        schrift(doc, 7, false);
        for (const QStringList& z : zeilen)
            if (qsizetype(i + 1) < z.size())
                breitester = std::max(
                    breitester, druck::Textbreite(doc.AktuelleSchrift(), z[qsizetype(i + 1)].simplified()));
        int fehlt = static_cast<int>(std::ceil(breitester * 10.0 + 2)) - breiten[i];
        for (std::size_t k = breitesteUmbrechende(); fehlt > 0 && k < n; k = breitesteUmbrechende()) {
            --breiten[k];
            ++breiten[i];
            --fehlt;
        }
    }
    // Wrapping columns with short texts leave their spare room to those with long ones, millimetre by
    // millimetre to the one that lacks the most.
    std::vector<int> bedarf(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        if (!spalten[k].umbrechen) continue;
        schrift(doc, 7, true);
        double breitester = druck::Textbreite(doc.AktuelleSchrift(), spalten[k].titel);
        schrift(doc, 7, false);
        for (const QStringList& z : zeilen)
            if (qsizetype(k + 1) < z.size())
                breitester =
                    std::max(breitester, druck::Textbreite(doc.AktuelleSchrift(), z[qsizetype(k + 1)]));
        bedarf[k] = std::max(10, static_cast<int>(std::ceil(breitester * 10.0 + 2)));
    }
    for (;;) {
        std::size_t geber = n, nehmer = n;
        for (std::size_t k = 0; k < n; ++k) {
            if (!spalten[k].umbrechen) continue;
            if (breiten[k] > bedarf[k] &&
                (geber == n || breiten[k] - bedarf[k] > breiten[geber] - bedarf[geber]))
                geber = k;
            if (breiten[k] < bedarf[k] &&
                (nehmer == n || bedarf[k] - breiten[k] > bedarf[nehmer] - breiten[nehmer]))
                nehmer = k;
        }
        if (geber == n || nehmer == n) break;
        --breiten[geber];
        ++breiten[nehmer];
    }
}

void signatur(druck::Dokument& doc, double& y, int& seite, const QString& titel, const QString& zusatztext) {
    const bool beantwortet = NullbelegRegistrieren()(titel);
    const auto& z = zustand();
    // Unregistered (no answer, or another registration was running) or answered without a signature (an
    // error page, a body that is no XML, RC="ERR" without a code, busy): the report is printed unsigned with
    // the failure note, as a cash receipt is, and shows none of the values another registration may have
    // left.
    const bool ausgefallen = !beantwortet || !IstSigniert(z.FiskalLink, z.FiskalLabel);
    // What the reply gave is printed as it gave it (a failed device may still send its link).
    const QString link = beantwortet ? z.FiskalLink : QString();
    const QString qrtext = beantwortet ? z.FiskalQRText : QString();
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

// A cell's text on one line: its line breaks become blanks.
QString einzeilig(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The room for a cell's text in cm: its column less a millimetre.
double zellenraumCm(int breiteMm) {
    return (breiteMm > 1 ? breiteMm - 1 : breiteMm) / 10.0;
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
    QString t = einzeilig(text);
    const double raum = zellenraumCm(breiteMm);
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
        t.truncate(Zeichengrenze(t, gut));
    }
    while (!t.isEmpty() && t.back() == QLatin1Char(' ')) t.chop(1);
    return t;
}

QStringList UmbrocheneTabellenZelle(const druck::Dokument& doc, const QString& text, int breiteMm) {
    QString rest = einzeilig(text);
    const double raum = zellenraumCm(breiteMm);
    const druck::Schrift& s = doc.AktuelleSchrift();
    static const QString trenner = QStringLiteral(" _/&?=.-,");
    QStringList zeilen;
    while (!rest.isEmpty()) {
        if (druck::Textbreite(s, rest) <= raum) {
            zeilen << rest;
            break;
        }
        // The longest start that fits, at least one character.
        qsizetype gut = 1, schlecht = rest.size();
        while (schlecht - gut > 1) {
            const qsizetype mitte = (gut + schlecht) / 2;
            if (druck::Textbreite(s, rest.left(mitte)) > raum)
                schlecht = mitte;
            else
                gut = mitte;
        }
        // Whole characters, at least one.
        qsizetype ende = std::max(Zeichengrenze(rest, gut), NaechsteZeichengrenze(rest, 1));
        for (qsizetype i = gut; i > gut / 2; --i)
            if (trenner.contains(rest[i - 1])) {
                ende = i;
                break;
            }
        QString zeile = rest.left(ende);
        rest.remove(0, ende);
        if (zeile.endsWith(QLatin1Char(' '))) zeile.chop(1);
        zeilen << zeile;
    }
    return zeilen;
}

int DruckeBerichtszeile(druck::Dokument& doc, double& y, int x0, const std::vector<int>& breiten,
                        const std::vector<Tabellenspalte>& spalten, const QStringList& zellen) {
    // A text that reaches the right margin (1 cm) would wrap onto a second line: a cell ends there at the
    // latest.
    const double rechterRand = doc.PageWidth() * 10.0 - 10.0;  // mm
    const double zeilenhoehe = doc.Zeilenhoehe() * 10.0;       // mm
    double x = x0;
    int zeilen = 1;
    for (std::size_t i = 0; i < breiten.size(); ++i) {
        const QString zelle =
            static_cast<qsizetype>(i) < zellen.size() ? zellen[static_cast<qsizetype>(i)] : QString();
        const int platz = std::min(breiten[i], static_cast<int>(std::floor(rechterRand - x)) + 1);
        const Tabellenspalte art = i < spalten.size() ? spalten[i] : Tabellenspalte{};
        if (art.umbrechen) {
            const QStringList teile = UmbrocheneTabellenZelle(doc, zelle, platz);
            for (qsizetype k = 0; k < teile.size(); ++k)
                if (!teile[k].isEmpty()) doc.PrintBox(cm(x), cm(y + double(k) * zeilenhoehe), teile[k]);
            zeilen = std::max(zeilen, int(teile.size()));
        } else if (art.rechtsbuendig) {
            QString text = zelle.simplified();
            const double breite = druck::Textbreite(doc.AktuelleSchrift(), text) * 10.0;  // mm
            if (!text.isEmpty()) doc.PrintBox(cm(std::max(x, x + platz - 2 - breite)), cm(y), text);
        } else {
            const QString text = FormatiereTabellenZelle(doc, zelle, platz);
            if (!text.isEmpty()) doc.PrintBox(cm(x), cm(y), text);
        }
        x += breiten[i];
    }
    y += zeilen * zeilenhoehe;
    return zeilen;
}

void DruckeTabellenZeile(druck::Dokument& doc, double& y, int x0, const std::vector<int>& breiten,
                         const QStringList& zellen) {
    DruckeBerichtszeile(doc, y, x0, breiten, {}, zellen);
}

void ErstelleListenbericht(druck::Dokument& doc, const Listentabelle& liste, const QString& titel,
                           bool signieren, const QString& zusatztext) {
    // One report is one action: every page head and the signature's registration are of one clock reading.
    const Handlung handlung;
    doc.OpenDoc();
    doc.PageWidth(29.7);
    doc.PageHeight(21.0);
    doc.AutoBreakMode(2);
    doc.Caption = titel;
    doc.FontName(QStringLiteral("Verdana"));

    std::vector<int> breiten = Spaltenbreiten(liste.spalten);
    QStringList titelzeile;
    const std::vector<Tabellenspalte> spalten(liste.spalten.begin() + (liste.spalten.empty() ? 0 : 1),
                                              liste.spalten.end());
    for (const Tabellenspalte& s : spalten) titelzeile << s.titel;
    passeBreitenAn(doc, breiten, spalten, liste.zeilen);

    int seite = 1;
    double y = 10;
    seitenkopf(doc, y, titel, zusatztext, seite);
    tabellenkopf(doc, y, breiten, spalten, titelzeile);
    const double zeilenhoehe = doc.Zeilenhoehe() * 10.0;
    const bool umbrechend =
        std::any_of(spalten.begin(), spalten.end(), [](const Tabellenspalte& s) { return s.umbrechen; });
    for (const QStringList& zeile : liste.zeilen) {
        // The row that crossed the end of the page was printed on it; this one starts the next page, as does
        // a row of several lines that would reach beyond the printable area.
        const QStringList zellen = ohneErsteSpalte(zeile);
        const int noetig = zeilenFuer(doc, breiten, spalten, zellen);
        if (y > Seitenende || (noetig > 1 && y + noetig * zeilenhoehe > Druckbereich)) {
            doc.PageBreak();
            ++seite;
            seitenkopf(doc, y, titel, zusatztext, seite);
            tabellenkopf(doc, y, breiten, spalten, titelzeile);
        }
        DruckeBerichtszeile(doc, y, RandLinks, breiten, spalten, zellen);
        if (umbrechend) y += 1;  // rows of several lines stand apart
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
