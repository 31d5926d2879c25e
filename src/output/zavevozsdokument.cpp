#include "output/zavevozsdokument.h"

#include <QColor>
#include <QDate>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/dateinamen.h"
#include "core/dateiwege.h"
#include "core/datumzeit.h"
#include "core/einstellungsspeicher.h"
#include "core/exaktebetraege.h"
#include "core/formulardokument.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "core/zahlungsbedingung.h"
#include "output/ausgabehilfen.h"
#include "output/formulardesigner.h"
#include "output/formularelemente.h"
#include "platform/dialoge.h"
#include "platform/druck.h"

namespace {

constexpr double Tabellenanfang = 11.7;    // first row of every page
constexpr double Tabellenende = 22.0;      // a row that ends below it is followed by a new page
constexpr double Seitenunterkante = 27.7;  // flowing texts and the closing block stay above it

std::vector<WeitererSteuersatz>& weitere() {
    static std::vector<WeitererSteuersatz> w;
    return w;
}

QString text(const char16_t* deutsch, const char16_t* englisch) {
    return QString::fromUtf16(zustand().EnglischerBeleg != 0 ? englisch : deutsch);
}

// The table's style: Arial 9, upright, not bold, black, left, no pen.
void tabellenstil(druck::Dokument& doc) {
    doc.FontName(QStringLiteral("Arial"));
    doc.FontSize(9);
    doc.TextBold(false);
    doc.TextItalic(false);
    doc.TextUnderline(false);
    doc.TextColor(Qt::black);
    doc.TextAlignment(0);
    doc.PenSize(0);
    doc.PenColor(Qt::black);
}

// The drawing style of a document, kept across a page start inside a flowing text.
struct Stil {
    druck::Schrift schrift;
    QColor farbe;
    int ausrichtung = 0;
    double stift = 0;
    QColor stiftfarbe;

    static Stil von(const druck::Dokument& d) {
        return Stil{d.AktuelleSchrift(), d.TextColor(), d.TextAlignment(), d.PenSize(), d.PenColor()};
    }
    void setze(druck::Dokument& d) const {
        d.FontName(schrift.name);
        d.FontSize(schrift.groesse);
        d.TextBold(schrift.fett);
        d.TextItalic(schrift.kursiv);
        d.TextUnderline(schrift.unterstrichen);
        d.TextColor(farbe);
        d.TextAlignment(ausrichtung);
        d.PenSize(stift);
        d.PenColor(stiftfarbe);
    }
};

// The main-service line totals printed so far (net, or gross where the rows show gross amounts): the
// subtotal at a page break.
double& zwischensumme() {
    static double summe = 0;
    return summe;
}

void seitenstart(bool mitZwischenzeile);

// A growing text box that continues on a new page (page start with or without the subtotal line) where it
// reaches the page bottom.
void fliessend(druck::Dokument& doc, double links, double oben, double rechts, const QString& inhalt,
               bool mitZwischenzeile) {
    druck::Dokument::Raender r;
    r.unten = doc.PageHeight() - Seitenunterkante;
    const auto vorher = doc.Seitenraender();
    doc.Seitenraender(r);
    doc.AutoBreakMode(0);
    doc.Umbruchbehandlung = [mitZwischenzeile](druck::Dokument& d) {
        const Stil stil = Stil::von(d);
        zustand().SchreibpositionY = d.nBottom();
        seitenstart(mitZwischenzeile);
        stil.setze(d);
        return zustand().SchreibpositionY;
    };
    doc.WriteBox(links, oben, rechts, druck::VFREE, inhalt);
    doc.Umbruchbehandlung = nullptr;
    doc.AutoBreakMode(2);
    doc.Seitenraender(vorher);
}

// A description in its line; a longer text grows the box downwards. Returns how far the box reaches below
// its line, or nothing when it would run past the page bottom: such a text is drawn by `fliessend` after the
// row's other boxes (it continues on new pages).
std::optional<double> beschreibung(druck::Dokument& doc, double oben, double rechts, double unten,
                                   const QString& inhalt) {
    const double ende = doc.RenderWriteBox(5.5, oben, rechts, druck::VFREE, inhalt);
    if (ende <= unten + 1e-6) {
        doc.WriteBox(5.5, oben, rechts, unten, inhalt);
        return 0.0;
    }
    if (ende > Seitenunterkante) return std::nullopt;
    doc.WriteBox(5.5, oben, rechts, ende, inhalt);
    // The row grows by the lines beyond the first, which the caller adds once: the row's own bottom stays
    // the edge the next lines are measured from.
    doc.nBottom(unten);
    return std::max(0.0, ende - (oben + doc.Zeilenhoehe()));
}

// What the template's boxes of the first or the last page could not hold, printed where the document goes on
// (continuing on new pages), each in its element's style and width.
void druckeUeberlauf(druck::Dokument& doc) {
    double& y = zustand().SchreibpositionY;
    for (const Textueberlauf& u : NimmTextueberlauf()) {
        const Stil stil = Stil::von(doc);
        Stil{u.schrift, u.farbe, u.ausrichtung, 0, Qt::black}.setze(doc);
        fliessend(doc, u.links, y, u.rechts, u.text, true);
        stil.setze(doc);
        y = doc.nBottom() + 0.25;
    }
}

void zeichnePosition(druck::Dokument& doc, const PositionSatz& p) {
    auto& z = zustand();
    const ZavevozSatz& d = ausgabe::arbeitsbeleg();
    double& y = z.SchreibpositionY;
    const bool artikel = p.art != Nebenleistung && p.art != Textposition;
    const bool preiseBestellung = d.art == Bestellung && z.PreiseBeiBestellung == 1;
    const bool preiseLieferschein = d.art == Lieferschein && z.PreiseAufLieferschein == 1;
    // The numbers it prints (PruefeDruckzahlen refused a word before anything was drawn).
    const ausgabe::Druckzahlen n = ausgabe::DruckzahlenDer(p);
    const bool rabattNotiz = n.normalpreis != 0 && n.preis < n.normalpreis && d.art != Lieferschein &&
                             z.KeineProzenteAufRechnung == 0 && p.art != Textposition && d.art != Bestellung;

    doc.PenSize(0);
    doc.FontSize(9);
    doc.TextBold(false);
    doc.PrintBox(2.3, y, QString::number(p.dbPosition));

    // The description keeps clear of the amounts drawn in its line.
    double rechts = 19.0;
    const double oben = artikel ? y + 0.45 : y;
    if (artikel) {
        doc.PrintBox(5.5, y, p.artikelnummer);
        if (rabattNotiz) rechts = 17.9;
    } else if (preiseBestellung || preiseLieferschein) {
        rechts = 11.8;
    } else if (p.art == Nebenleistung && !ausgabe::ohneSummen(d.art)) {
        rechts = 15.5;
    }
    const std::optional<double> gezeichnet =
        beschreibung(doc, oben, rechts, oben + 0.45, p.artikelbezeichnung);
    double ueberhang = gezeichnet.value_or(0);

    QString langtext = p.artikeltext;
    if (!p.seriennummer.isEmpty()) {
        const QString sn = QStringLiteral("SN: ") + p.seriennummer;
        langtext = langtext.isEmpty() ? sn : langtext + QStringLiteral("\r\n") + sn;
    }
    if (p.art != Textposition) doc.PrintBox(4.4, y, p.einheit);

    doc.TextAlignment(1);
    double prozent = 0;
    if (p.art != Textposition) doc.WriteBox(2.0, y, 4.0, y + 0.45, ausgabe::mengentext(n.menge));
    const auto preisbox = [&](double wert) {
        doc.WriteBox(12.0, y, 14.9, y + 0.45, ausgabe::betragMitWaehrung(wert));
    };
    const auto summenbox = [&](double wert) {
        doc.WriteBox(16.0, y, 19.4, y + 0.45, ausgabe::betragMitWaehrung(wert));
    };
    const auto steuerbox = [&] {
        doc.WriteBox(14.0, y, 16.9, y + 0.45,
                     FormatZahl(Steuersatz(n.steuer), u"#,##0.00") + QStringLiteral(" %"));
    };
    // A line total is printed to the cent and summed as printed.
    if (preiseBestellung) {
        const double zeile = Einkaufsbetrag(p).value();
        preisbox(n.einkaufspreis);
        summenbox(zeile);
        steuerbox();
        z.Bestellsumme = AufDenCent(z.Bestellsumme + zeile);
    }
    if (preiseLieferschein) {
        const double zeile = Positionsbetrag(p).value();
        preisbox(n.preis);
        summenbox(zeile);
        steuerbox();
        z.Bestellsumme = AufDenCent(z.Bestellsumme + zeile);
    }

    bool datumszeile = false;
    if (p.art != Textposition && d.art != Bestellung) {
        const bool brutto = ZeigtArbeitsbelegBrutto();
        if (p.art == Stammartikel && d.art != Lieferschein && d.art != Reparatur) {
            const double gezeigt =
                n.preis <= n.normalpreis && z.KeineProzenteAufRechnung == 0 ? n.normalpreis : n.preis;
            // In gross display the gross unit price the lines are reckoned from.
            preisbox(brutto ? Bruttoeinzelpreis(gezeigt, n.steuer) : gezeigt);
        }
        if (!ausgabe::ohneSummen(d.art) && d.steuerbar.ja()) steuerbox();
        if (!ausgabe::ohneSummen(d.art)) {
            // The amount that counts: a secondary service its price once, whatever the quantity.
            const double zeile = (brutto ? Bruttopositionsbetrag(p) : Positionsbetrag(p)).value();
            summenbox(zeile);
            if (p.art != Nebenleistung) zwischensumme() += zeile;
        }
        if (n.normalpreis != 0 && n.preis != n.normalpreis) {
            prozent = 100.0 / n.normalpreis * n.preis - 100.0;
            doc.FontSize(7);
            doc.TextColor(druck::OleFarbe(2));
            if (d.art != Lieferschein && n.preis < n.normalpreis && z.KeineProzenteAufRechnung == 0)
                doc.WriteBox(11.0, y + 0.45, 19.4, y + 0.9,
                             FormatZahl(prozent, u"#,##0.00") + QStringLiteral(" % *"));
            else
                doc.WriteBox(d.art == Lieferschein ? 12.0 : 11.0, y + 0.45, 19.4, y + 0.9,
                             QStringLiteral(" "));
            doc.TextColor(Qt::black);
            doc.FontSize(9);
        }
        doc.TextAlignment(0);
    }
    // A description longer than the rest of the page continues on new pages; the row goes on below it.
    if (!gezeichnet) {
        const Stil stil = Stil::von(doc);
        doc.FontSize(9);
        doc.TextAlignment(0);
        fliessend(doc, 5.5, oben, rechts, p.artikelbezeichnung, true);
        stil.setze(doc);
        y = doc.nBottom() - (artikel ? 0.9 : 0.45);
    }
    if (p.art != Textposition && d.art != Bestellung) {
        // Delivered on a later day than the document's date.
        if (p.lieferdatum.datum() > d.auftragsdatum.datum()) {
            doc.FontSize(7);
            doc.PrintBox(5.5, y + 0.9 + ueberhang,
                         text(u"Lieferdatum: ", u"Date of delivery: ") + DatumLang(p.lieferdatum.datum()));
            y += 0.45;
            datumszeile = true;
        }
    }

    if (p.art == Nebenleistung) y -= 0.45;
    doc.TextAlignment(0);
    if (!langtext.trimmed().isEmpty()) {
        y += 0.9 + ueberhang;
        if (y > Tabellenende && p.art != Nebenleistung) {
            BeginneSeite();
            y += 0.4;
        }
        doc.FontSize(7);
        if (p.art == Textposition) y -= 0.45;
        fliessend(doc, 5.5, y, 19.3, langtext, true);
        y = doc.nBottom() + 0.25;
    } else {
        y = doc.nBottom() + (prozent != 0 ? 0.25 : 0.7);
        if (p.art == Textposition) y += 0.45;
        if (p.art == Nebenleistung) y -= 0.45;
        if (!datumszeile) y += ueberhang;
    }
    if (y > Tabellenende) BeginneSeite();
}

// The closing block from y on: totals, taxes, payment terms, footer, with the document's amounts `b`.
// `echt`: the footer continues on new pages; otherwise (measuring) it just grows. Returns the bottom of the
// footer.
double zeichneSchlussblock(druck::Dokument& doc, double y, const Belegbetraege& b, bool echt) {
    const auto& z = zustand();
    const ZavevozSatz& d = ausgabe::arbeitsbeleg();
    const auto label = [&](const QString& t) {
        doc.TextAlignment(0);
        doc.PrintBox(2.1, y, t);
    };
    const auto wert = [&](const QString& t) {
        doc.TextAlignment(1);
        doc.WriteBox(16.0, y, 19.4, druck::VFREE, t);
    };
    const auto linie = [&](double staerke, double hoehe) {
        doc.PenSize(staerke);
        doc.VpeLine(2.0, hoehe, 19.5, hoehe);
    };

    if (d.art == Bestellung && z.PreiseBeiBestellung == 1) {
        linie(0.01, y - 0.15);
        doc.PenSize(0);
        y += 0.5;
        doc.FontSize(9);
        doc.FontName(QStringLiteral("Arial"));
        doc.TextBold(true);
        y -= 0.1;
        label(text(u"Summe Bestellung netto", u"Total net"));
        doc.PenSize(0.01);
        wert(ausgabe::betragMitWaehrung(z.Bestellsumme));
        doc.TextBold(false);
    }

    if (!ausgabe::ohneSummen(d.art)) {
        doc.FontSize(9);
        doc.FontName(QStringLiteral("Arial"));
        doc.TextBold(false);
        linie(0.01, y - 0.15);
        doc.PenSize(0);
        y -= 0.1;
        label(text(u"Summe Leistungen netto", u"Total amount net - items"));
        wert(ausgabe::betragMitWaehrung(b.hauptNetto));

        if (z.GewaehrterPositionsrabatt > 0 && z.KeineProzenteAufRechnung == 0) {
            doc.FontSize(7);
            doc.TextAlignment(0);
            doc.PrintBox(9.0, y + 0.2,
                         text(u"(* Gesamtrabatt der Positionen ohne MwSt.: ",
                              u"(* Total discount of positions (net): "));
            doc.PrintBox(14.0, y + 0.2,
                         ausgabe::betragMitWaehrung(z.GewaehrterPositionsrabatt) + QLatin1Char(')'));
            doc.FontSize(9);
        }
        if (b.rabatt > 0) {
            y += 0.45;
            // One sign: the percentage of a negative net is told by the "- " as well.
            label(QStringLiteral("- ") + FormatZahl(std::abs(b.rabattProzent), u"0.00") +
                  text(u" % Rabatt ", u" % discount "));
            wert(QStringLiteral("- ") + ausgabe::betragMitWaehrung(b.rabatt));
        }
        if (b.rabatt < 0) {
            y += 0.45;
            label(FormatZahl(b.rabattProzent, u"0.00").remove(QLatin1Char('-')) +
                  text(u" % Aufschlag ", u" % surcharge "));
            wert(FormatZahl(b.rabatt, u"#,##0.00").remove(QLatin1Char('-')) + QLatin1Char(' ') +
                 z.WaehrungsSymbol);
        }
        y += 0.45;
        if (b.nebenNetto != 0) {
            label(text(u"Summe Nebenleistungen netto", u"Total amount net - shipping costs"));
            wert(ausgabe::betragMitWaehrung(b.nebenNetto));
        } else {
            label(QStringLiteral(" "));
            wert(QStringLiteral(" "));
        }
        y += 0.45;
        label(text(u"Rechnungssumme netto", u"Grand total net"));
        wert(ausgabe::betragMitWaehrung(b.netto));

        const QString zzgl = text(u"zzgl. ", u"+ ");
        const auto mwst = [&](double satz, double basis, double steuer, const QString& art) {
            if (basis == 0 || !d.steuerbar.ja()) return;
            y += 0.45;
            label(zzgl + ZahlAlsText(satz) + art + ausgabe::betragMitWaehrung(basis));
            wert(ausgabe::betragMitWaehrung(steuer));
        };
        const QString haupt = text(u"% MwSt. auf Hauptleistungen ", u"% VAT items ");
        const QString neben = text(u"% MwSt. auf Nebenleistungen ", u"% VAT shipping costs ");
        for (const Satzbetraege& s : b.saetze) mwst(s.satz, s.hauptRabattiert, s.steuerHaupt, haupt);
        for (const Satzbetraege& s : b.saetze) mwst(s.satz, s.neben, s.steuerNeben, neben);

        if (!d.steuerbar.ja()) {
            doc.TextAlignment(0);
            QString befreiung = d.druckvorlage;
            if (befreiung.isEmpty()) {
                LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("IGTEXT"), befreiung);
                if (befreiung.isEmpty())
                    befreiung = QStringLiteral("steuerfreie IG-Lieferung / Ausfuhrlieferung");
            }
            doc.PrintBox(7.0, y - 0.23, befreiung + QLatin1Char(' ') + d.uid);
        }

        // The net and the VAT lines above add up to it.
        y += 0.45;
        linie(0.03, y);
        y += 0.05;
        doc.TextAlignment(0);
        doc.PenSize(0);
        doc.TextBold(true);
        label(text(u"GESAMTBETRAG", u"TOTAL AMOUNT DUE"));
        wert(ausgabe::betragMitWaehrung(b.brutto));
        linie(0.03, y + 0.45);
    }

    y += 0.6;
    doc.PenSize(0);
    doc.TextAlignment(0);
    doc.TextBold(false);
    doc.FontName(QStringLiteral("Arial"));
    doc.FontSize(7);
    const auto datum = [](const QDate& t) { return t.toString(QStringLiteral("dd.MM.yyyy")); };
    if (d.art != Lieferschein) {
        if (!d.zahlungsbedingungen.isEmpty()) {
            // The term the document was issued with.
            const std::optional<Skontobedingung> bedingung = SkontobedingungDesBelegs(d);
            if (bedingung) {
                // A document without due date is due after the term's net days.
                const ausgabe::Termintage tage = ausgabe::TermintageDerBedingung(d, *bedingung);
                doc.PrintBox(6.0, y,
                             QStringLiteral("innerhalb %1 Tage%2 ohne Abzug")
                                 .arg(bedingung->nettotage)
                                 .arg(ausgabe::bisTag(tage.faellig)));
                y += 0.35;
                // A credit note is paid out, not paid: no cash discount.
                if (const auto sk = ausgabe::Skontobetraege(d, bedingung->skonto)) {
                    doc.PrintBox(
                        6.0, y,
                        QStringLiteral("innerhalb %1 Tage%2 %3% Skonto (%4) = %5")
                            .arg(bedingung->skontotage)
                            .arg(ausgabe::bisTag(tage.skontoBis), FormatZahl(bedingung->skonto, u"#,##0.0"),
                                 ausgabe::betragMitWaehrung(sk->abzug),
                                 ausgabe::betragMitWaehrung(sk->rest)));
                    y += 0.35;
                }
            } else {
                doc.PrintBox(2.0, y, QStringLiteral("Zahlungsbedingungen:"));
                doc.PrintBox(6.0, y, d.zahlungsbedingungen);
                y = std::max(y, doc.nBottom() - 0.35) + 0.35;
                if (!d.faelligkeitsdatum.istNull() && d.faelligkeitsdatum != d.auftragsdatum) {
                    doc.PrintBox(6.0, y,
                                 QString::fromUtf16(u"fällig bis ") + datum(d.faelligkeitsdatum.datum()));
                    y += 0.35;
                }
            }
        }
        if (!d.zahlart.isEmpty()) {
            doc.PrintBox(6.0, y, QStringLiteral("Bezahlung per ") + d.zahlart);
            y += 0.35;
        }
    } else if (!d.lieferart.isEmpty()) {
        doc.PrintBox(2.0, y, QStringLiteral("Lieferart:"));
        doc.PrintBox(6.0, y, d.lieferart);
        y += 0.7;
    }

    y += 0.5;
    doc.FontSize(8);
    if (echt)
        fliessend(doc, 2.0, y, 19.4, d.footer, false);
    else
        doc.WriteBox(2.0, y, 19.4, druck::VFREE, d.footer);
    return doc.nBottom();
}

void seitenstart(bool mitZwischenzeile) {
    auto& z = zustand();
    auto& doc = FormularDokument();
    double& y = z.SchreibpositionY;
    if (z.Seitennummer == std::numeric_limits<qint16>::max())
        throw std::overflow_error("Zu viele Seiten (Seitennummer)");
    ++z.Seitennummer;

    if (z.BondruckAusgabe == 1) {
        ZeichneFormularElemente(0);
        y = BondruckAbstandOben();
        doc.nBottom(y);
        return;
    }

    const qint16 art = ausgabe::arbeitsbeleg().art;
    if (z.Seitennummer > 1) {
        if (mitZwischenzeile) {
            doc.PenColor(Qt::black);
            y += 0.2;
            doc.PenSize(0.01);
            doc.VpeLine(2.0, y - 0.15, 19.5, y - 0.15);
            doc.PenSize(0);
            doc.FontSize(9);
            if (!ausgabe::ohneSummen(art)) {
                // The main-service line totals printed so far (secondary services are not part of it).
                const QString beschriftung = ZeigtArbeitsbelegBrutto()
                                                 ? text(u"Zwischensumme brutto", u"Subtotal gross")
                                                 : text(u"Zwischensumme netto", u"Subtotal net");
                doc.PrintBox(2.1, y - 0.1, beschriftung);
                doc.TextAlignment(1);
                doc.WriteBox(16.0, y - 0.1, 19.4, druck::VFREE, ausgabe::betragMitWaehrung(zwischensumme()));
            } else {
                doc.TextBold(false);
                doc.PrintBox(2.1, y - 0.1,
                             text(u"Fortsetzung auf der nächsten Seite", u"Continued on next page"));
            }
            doc.PenSize(0.03);
            doc.VpeLine(2.0, y + 0.35, 19.5, y + 0.35);
        }
        doc.PageBreak();
    }

    doc.PenSize(0.01);
    doc.PenColor(Qt::black);
    doc.VpeLine(0.3, 10.5, 0.7, 10.5);
    doc.VpeLine(0.3, 15.0, 0.6, 15.0);
    doc.VpeLine(0.3, 21.0, 0.7, 21.0);
    doc.PenSize(0.03);
    doc.VpeLine(2.0, 11.0, 19.5, 11.0);
    doc.VpeLine(2.0, 11.5, 19.5, 11.5);
    doc.FontSize(7);
    doc.FontName(QStringLiteral("Arial"));
    doc.TextBold(true);
    doc.PenSize(0);
    // A heading that would run into the next one (English "Quantity") moves left.
    const struct {
        double x;
        const char16_t* de;
        const char16_t* en;
    } koepfe[] = {{2.15, u"Pos", u"Pos"},
                  {3.3, u"Menge", u"Quantity"},
                  {4.4, u"Einheit", u"Unit"},
                  {5.6, u"Artikel-Nr. / Beschreibung", u"Item Number / Description"},
                  {13.4, u"Stückpreis", u"Unit Price"},
                  {15.9, u"MwSt.", u"VAT"},
                  {18.01, u"Gesamt", u"Total"}};
    const std::size_t anzahl = std::size(koepfe);
    for (std::size_t i = 0; i < anzahl; ++i) {
        const QString kopf = text(koepfe[i].de, koepfe[i].en);
        double x = koepfe[i].x;
        if (i + 1 < anzahl) x = std::min(x, koepfe[i + 1].x - 0.15 - doc.TextBreite(kopf));
        doc.PrintBox(x, 11.1, kopf);
    }
    doc.TextBold(false);
    ZeichneFormularElemente(0);
    tabellenstil(doc);
    y = Tabellenanfang;
    doc.nBottom(Tabellenanfang);
}

void zeichneA4() {
    auto& z = zustand();
    auto& doc = FormularDokument();
    const ZavevozSatz& d = ausgabe::arbeitsbeleg();

    if (doc.IsOpen()) {
        doc.ClosePreview();
        doc.CloseDoc();
    }
    doc.Werkzeuge.tbMail = false;
    doc.Werkzeuge.tbOpen = false;
    doc.Werkzeuge.tbHelp = false;
    doc.Werkzeuge.tbAbout = false;
    doc.Werkzeuge.tbSave = true;
    doc.OpenDoc();
    doc.DevCopies = z.AnzahlKopien;
    const QString kind = d.art >= 0 && d.art + 1 <= 100
                             ? std::as_const(z.GeladeneNummernkreise)[d.art + 1].bezeichnung
                             : QString();
    doc.SaveFileName = Belegdateiname(kind, d.auftragsnummer, QStringLiteral(".pdf"));
    doc.Caption = kind;
    doc.Author = QStringLiteral("Tovik Software - Tovik Deduziz Rozodovuzudev");
    doc.PictureEmbedInDoc = true;
    doc.AutoBreakMode(2);

    // The document's amounts: what the rows and the totals print, and what the editor stored.
    const Belegbetraege betraege = BetraegeDesArbeitsbelegs();
    z.HauptleistungenJeSatz = betraege.hauptJeSatz;
    z.NebenleistungenJeSatz = betraege.nebenJeSatz;
    weitere().clear();
    for (const Satzbetraege& s : betraege.saetze)
        if (s.konfiguriert == 0) weitere().push_back({s.satz, s.hauptRabattiert, s.neben});
    z.Bestellsumme = 0;
    zwischensumme() = 0;
    NimmTextueberlauf();
    z.Seitennummer = 0;
    BeginneSeite();
    tabellenstil(doc);
    druckeUeberlauf(doc);
    if (z.SchreibpositionY > Tabellenende) BeginneSeite();

    // Every position the document counts is printed.
    const auto& positionen = std::as_const(z.Positionen);
    const int letzte = std::min(positionen.obergrenze, positionen.belegt() - 1);
    for (int i = 1; i <= letzte; ++i) {
        const PositionSatz& p = positionen[i];
        if (IstGezaehltePosition(p)) zeichnePosition(doc, p);
    }

    // The closing block starts a new page when it would run past the page bottom.
    const auto schlussblockPasst = [&] {
        druck::Dokument probe;
        probe.OpenDoc();
        probe.AutoBreakMode(2);
        tabellenstil(probe);
        return zeichneSchlussblock(probe, z.SchreibpositionY, betraege, false) <= Seitenunterkante ||
               z.SchreibpositionY <= Tabellenanfang + 1e-6;
    };
    if (!schlussblockPasst()) BeginneSeite();
    ZeichneFormularElemente(1);
    tabellenstil(doc);
    const double vorUeberlauf = z.SchreibpositionY;
    druckeUeberlauf(doc);
    if (z.SchreibpositionY != vorUeberlauf && !schlussblockPasst()) BeginneSeite();
    tabellenstil(doc);
    zeichneSchlussblock(doc, z.SchreibpositionY, betraege, true);
    doc.WriteDoc(Arbeitsdatei(), dateiweg::Arbeitsdatei);
}

}  // namespace

QString Arbeitsdatei() {
    return zustand().Datenpfad + zustand().ArbeitsplatzKennung + QStringLiteral("tmp.pdf");
}

QString Belegdateiname(const QString& bezeichnung, const QString& nummer, const QString& endung) {
    return Dateinamensteil(bezeichnung + QLatin1Char('_') + nummer) + endung;
}

Oeffner<bool()>& BondruckZeichner() {
    static Oeffner<bool()> o("ZeichneBondruck");
    return o;
}

const std::vector<WeitererSteuersatz>& WeitereSteuersaetze() {
    return weitere();
}

void BeginneSeite() {
    seitenstart(true);
}

bool ZeichneZavevozsdokument() {
    // Every page of one drawing shows one day (the print date, interest and payment code of each page).
    const Handlung handlung;
    auto& z = zustand();
    // Cash discount, template variables and payment codes take the amounts the document prints.
    SetzeBetraegeDesArbeitsbelegs();
    // A number another program stored as a word that the print needs: named, nothing is drawn.
    try {
        ausgabe::PruefeDruckzahlen();
    } catch (const KeineZahlGespeichert& k) {
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Keine Zahl"));
        return false;
    }
    if (z.NurBondruck == 1) z.BondruckAusgabe = 1;
    if (z.BondruckAusgabe == 1) {
        if (!BondruckZeichner().installiert()) {
            dialoge::meldung(
                QStringLiteral("Der Bondruck ist in dieser Programmversion noch nicht verfügbar."),
                dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Bondruck"));
            return false;
        }
        return BondruckZeichner()();
    }

    QString fehler;
    try {
        zeichneA4();
        return true;
    } catch (const KeineZahlGespeichert& k) {
        // A word met while drawing (a payment code, interest): named; the half-drawn document is dropped.
        auto& doc = FormularDokument();
        doc.Umbruchbehandlung = nullptr;
        doc.CloseDoc();
        dialoge::meldung(k.text(), dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf,
                         QStringLiteral("Keine Zahl"));
        return false;
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    } catch (...) {
        fehler = QStringLiteral("Unbekannter Fehler");
    }
    // A half-drawn document is neither shown nor printed.
    auto& doc = FormularDokument();
    doc.Umbruchbehandlung = nullptr;
    doc.CloseDoc();
    dialoge::meldung(QStringLiteral("Allgemeiner Formularfehler\n") + fehler, dialoge::Knoepfe::OK,
                     dialoge::Symbol::Kritisch, QStringLiteral("Formularfehler"));
    return false;
}

double BondruckAbstandOben() {
    return LeseZahleinstellung(QStringLiteral("AbstandOben"), 3, Bondruckbereich(Bondruckfeld::Oben));
}
