#include "output/bondruck.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <vector>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/dateiwege.h"
#include "core/einstellungsspeicher.h"
#include "core/exaktebetraege.h"
#include "core/formulardokument.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "core/zahlungsbedingung.h"
#include "output/ausgabehilfen.h"
#include "output/formularelemente.h"
#include "output/zavevozsdokument.h"
#include "platform/dialoge.h"
#include "platform/druck.h"

namespace {

constexpr double Zeile = 0.45;          // one line of the receipt
constexpr double Rollenhoehe = 6000.0;  // the endless page
constexpr double RabattRechts = 14.9;   // right edge of the discount note
constexpr double Abstand = 0.2;         // between a label and its amount
constexpr double Luft = 0.05;           // an amount's box beyond its text

class Bon {
  public:
    Bon() : doc_(FormularDokument()), z_(zustand()), d_(ausgabe::arbeitsbeleg()), y_(z_.SchreibpositionY) {}

    void zeichne() {
        // A roll no receipt printer takes gets the standard width, a margin off the roll none.
        W_ = z_.Bondruckbreite >= 4 && z_.Bondruckbreite <= 30 ? z_.Bondruckbreite : 8;
        L_ = z_.BondruckLinkerRand >= 0 && z_.BondruckLinkerRand < W_ ? z_.BondruckLinkerRand : 0;
        oeffne();
        // Every position the document counts is printed.
        const auto& positionen = std::as_const(z_.Positionen);
        const int letzte = std::min(positionen.obergrenze, positionen.belegt() - 1);
        for (int i = 1; i <= letzte; ++i) {
            const PositionSatz& p = positionen[i];
            if (IstGezaehltePosition(p)) position(p);
        }
        ZeichneFormularElemente(1);
        ueberlauf();
        if (!ausgabe::ohneSummen(d_.art)) summenblock();
        schlussblock();
        doc_.WriteDoc(Arbeitsdatei(), dateiweg::Arbeitsdatei);
    }

  private:
    void oeffne() {
        if (doc_.IsOpen()) {
            doc_.ClosePreview();
            doc_.CloseDoc();
        }
        doc_.Werkzeuge.tbMail = false;
        doc_.Werkzeuge.tbOpen = false;
        doc_.Werkzeuge.tbHelp = false;
        doc_.Werkzeuge.tbAbout = false;
        doc_.Werkzeuge.tbSave = true;
        const QString art = d_.art >= 0 && d_.art + 1 <= 100
                                ? std::as_const(z_.GeladeneNummernkreise)[d_.art + 1].bezeichnung
                                : QString();
        doc_.Caption = art;
        doc_.SaveFileName = Belegdateiname(art, d_.auftragsnummer, QStringLiteral(".pdf"));
        doc_.OpenDoc();
        doc_.DevCopies = z_.AnzahlKopien;
        doc_.Author = QStringLiteral("Tovik Software - Tovik Deduziz Rozodovuzudev");
        doc_.PictureEmbedInDoc = true;
        doc_.AutoBreakMode(2);
        doc_.PageHeight(Rollenhoehe);
        // The page keeps its width unless the roll is wider.
        if (W_ + 0.5 > doc_.PageWidth()) doc_.PageWidth(W_ + 0.5);

        z_.Bestellsumme = 0;
        z_.Seitennummer = 0;
        NimmTextueberlauf();
        BeginneSeite();
        ueberlauf();

        doc_.TextAlignment(0);
        doc_.FontSize(9);
        doc_.FontName(QStringLiteral("Arial"));
        doc_.TextBold(false);
        doc_.TextItalic(false);
        doc_.TextUnderline(false);
        doc_.TextColor(Qt::black);
        // The document's amounts: what the rows and the totals print, and what the editor stored.
        betraege_ = BetraegeDesArbeitsbelegs();
        z_.HauptleistungenJeSatz = betraege_.hauptJeSatz;
        z_.NebenleistungenJeSatz = betraege_.nebenJeSatz;
    }

    // What the template's boxes could not hold, printed where the receipt goes on, each in its element's
    // style.
    void ueberlauf() {
        for (const Textueberlauf& u : NimmTextueberlauf()) {
            const druck::Schrift schrift = doc_.AktuelleSchrift();
            const QColor farbe = doc_.TextColor();
            const int ausrichtung = doc_.TextAlignment();
            doc_.FontName(u.schrift.name);
            doc_.FontSize(u.schrift.groesse);
            doc_.TextBold(u.schrift.fett);
            doc_.TextItalic(u.schrift.kursiv);
            doc_.TextColor(u.farbe);
            doc_.TextAlignment(u.ausrichtung);
            doc_.WriteBox(u.links, y_, u.rechts, druck::VFREE, u.text);
            y_ = doc_.nBottom() + 0.25;
            doc_.FontName(schrift.name);
            doc_.FontSize(schrift.groesse);
            doc_.TextBold(schrift.fett);
            doc_.TextItalic(schrift.kursiv);
            doc_.TextColor(farbe);
            doc_.TextAlignment(ausrichtung);
        }
    }

    // The description in its line; a longer one grows downwards. Returns how far it reaches below its line.
    double beschreibung(double oben, double rechts, const QString& text) {
        const double unten = oben + Zeile;
        const double ende = doc_.RenderWriteBox(L_, oben, rechts, druck::VFREE, text);
        if (ende <= unten + 1e-6) {
            doc_.WriteBox(L_, oben, rechts, unten, text);
            return 0;
        }
        doc_.WriteBox(L_, oben, rechts, druck::VFREE, text);
        return std::max(0.0, doc_.nBottom() - (oben + doc_.Zeilenhoehe()));
    }

    void position(const PositionSatz& p) {
        doc_.PenSize(0);
        doc_.FontSize(9);
        doc_.TextBold(false);
        doc_.TextAlignment(0);

        const bool artikel = p.art == Stammartikel;
        const bool mitBetraegen = p.art != Textposition && d_.art != Bestellung;
        const bool brutto = ZeigtArbeitsbelegBrutto();
        // The numbers it prints (PruefeDruckzahlen refused a word before anything was drawn).
        const ausgabe::Druckzahlen n = ausgabe::DruckzahlenDer(p);
        // The price line of an article, "quantity unit á price (rate%)".
        QString preiszeile;
        if (artikel && mitBetraegen && d_.art != Lieferschein && d_.art != Reparatur) {
            const bool hoeher = n.preis > n.normalpreis;
            const double netto = hoeher || z_.KeineProzenteAufRechnung == 1 ? n.preis : n.normalpreis;
            const double einzel = brutto ? Bruttoeinzelpreis(netto, n.steuer) : netto;
            preiszeile = ausgabe::mengentext(n.menge) + QLatin1Char(' ') + p.einheit +
                         QString::fromUtf16(u" á ") + FormatZahl(einzel, u"#,##0.00") + QStringLiteral(" (") +
                         ZahlAlsText(Steuersatz(n.steuer)) + QStringLiteral("%)");
        }
        // The amount that counts, in bold: a secondary service its price once, whatever the quantity.
        QString summe;
        double summenbreite = 0;
        if (mitBetraegen && !ausgabe::ohneSummen(d_.art)) {
            summe =
                ausgabe::betragMitWaehrung((brutto ? Bruttopositionsbetrag(p) : Positionsbetrag(p)).value());
            doc_.TextBold(true);
            summenbreite = doc_.TextBreite(summe);
            doc_.TextBold(false);
        }

        double ueberhang = 0;
        double preiszeilen = 0;  // lines the price line takes below the article number
        if (artikel) {
            doc_.PrintBox(L_, y_, p.artikelnummer);
            if (!preiszeile.isEmpty()) {
                // On the article-number line (also for a raised price: the line total holds the description
                // line), as wide as it needs; where the number leaves no room, on lines of its own below it,
                // broken at its blanks only.
                doc_.TextAlignment(1);
                const double breite = doc_.TextBreite(preiszeile);
                if (L_ + doc_.TextBreite(p.artikelnummer) + Abstand + breite <= W_) {
                    doc_.WriteBox(std::min(W_ - 4, W_ - breite - Luft), y_, W_, y_ + Zeile, preiszeile);
                } else {
                    doc_.WriteBox(L_, y_ + Zeile, W_, druck::VFREE, preiszeile);
                    const double hoehe = doc_.nBottom() - (y_ + Zeile);
                    preiszeilen = Zeile * std::max(1.0, std::round(hoehe / doc_.Zeilenhoehe()));
                }
                doc_.TextAlignment(0);
            }
            // The description gives way to the line total beside it.
            const double rechts = summe.isEmpty() ? W_ - 2 : std::min(W_ - 2, W_ - summenbreite - Abstand);
            ueberhang = beschreibung(y_ + Zeile + preiszeilen, rechts, p.artikelbezeichnung);
        } else {
            ueberhang = beschreibung(y_, W_, p.artikelbezeichnung);
        }

        QString langtext = p.artikeltext;
        if (!p.seriennummer.isEmpty()) {
            const QString sn = QStringLiteral("SN: ") + p.seriennummer;
            langtext = langtext.isEmpty() ? sn : langtext + QStringLiteral("\r\n") + sn;
        }

        y_ += Zeile + preiszeilen;
        // Below a grown description of a service or text line; an article's amounts stay on its first line.
        if (!artikel) y_ += ueberhang;
        doc_.TextAlignment(1);

        if (mitBetraegen) {
            if (!summe.isEmpty()) {
                doc_.TextBold(true);
                doc_.WriteBox(std::min(W_ - 3, W_ - summenbreite - Luft), y_, W_, y_ + Zeile, summe);
                doc_.TextBold(false);
            }
            if (artikel) y_ += ueberhang;
            if (n.normalpreis != 0 && n.preis != n.normalpreis) {
                const double prozent = 100.0 / n.normalpreis * n.preis - 100.0;
                doc_.FontSize(7);
                doc_.TextColor(druck::OleFarbe(2));
                if (d_.art != Lieferschein && n.preis < n.normalpreis && z_.KeineProzenteAufRechnung == 0) {
                    doc_.TextAlignment(0);
                    doc_.WriteBox(L_, y_ + Zeile, RabattRechts, y_ + 2 * Zeile,
                                  QStringLiteral("Rabatt auf Einzelpreis: ") +
                                      FormatZahl(prozent, u"#,##0.00") + QStringLiteral(" %"));
                    y_ += 0.8;
                }
                doc_.TextColor(Qt::black);
                doc_.FontSize(9);
            }
        } else if (artikel) {
            y_ += ueberhang;
        }

        doc_.TextAlignment(0);
        if (!langtext.isEmpty()) {
            doc_.FontSize(7);
            doc_.WriteBox(L_, y_ + Zeile, W_, druck::VFREE, langtext);
            y_ = doc_.nBottom() + 0.25;
            doc_.FontSize(9);
        } else {
            y_ += 0.9;
        }
    }

    // Label at L (left) and amount ending at W (right) on the line y: the amount's box starts at `rechtsVon`
    // or as far left as the amount needs, on one line. A label holding an amount of its own (`labelBetrag`,
    // the base of a VAT line) that the roll cannot hold on one line breaks before it. Where label and amount
    // do not fit side by side, the amount stands on the line below; y ends on the amount's line.
    void zeile(const QString& label, double rechtsVon, const QString& wert, const QString& labelBetrag = {}) {
        const double breite = doc_.TextBreite(wert);
        doc_.TextAlignment(0);
        double ende = L_;  // where the label's last line ends
        if (labelBetrag.isEmpty() || L_ + doc_.TextBreite(label + labelBetrag) <= W_) {
            doc_.PrintBox(L_, y_, label + labelBetrag);
            ende += doc_.TextBreite(label + labelBetrag);
        } else {
            doc_.PrintBox(L_, y_, label.trimmed());
            y_ += Zeile;
            doc_.PrintBox(L_, y_, labelBetrag);
            ende += doc_.TextBreite(labelBetrag);
        }
        if (ende + Abstand > W_ - breite) y_ += Zeile;
        doc_.TextAlignment(1);
        doc_.WriteBox(std::min(rechtsVon, W_ - breite - Luft), y_, W_, druck::VFREE, wert);
    }

    void summenblock() {
        const Belegbetraege& b = betraege_;
        doc_.FontSize(9);
        doc_.FontName(QStringLiteral("Arial"));
        doc_.TextBold(false);
        doc_.PenSize(0.01);
        doc_.VpeLine(L_, y_ - 0.15, W_, y_ - 0.15);
        doc_.PenSize(0);
        y_ -= 0.1;
        zeile(QStringLiteral("Leistungen netto"), W_ - 3, ausgabe::betragMitWaehrung(b.hauptNetto));

        const double p = b.rabattProzent;
        if (b.rabatt > 0) {
            y_ += Zeile;
            zeile(QStringLiteral("- ") + FormatZahl(std::abs(p), u"0.00") + QStringLiteral(" % Rabatt "), L_,
                  QStringLiteral("- ") + ausgabe::betragMitWaehrung(b.rabatt));
        } else if (b.rabatt < 0) {
            y_ += Zeile;
            zeile(FormatZahl(p, u"0.00").remove(QLatin1Char('-')) + QStringLiteral(" % Aufschlag "), L_,
                  ausgabe::betragMitWaehrung(b.rabatt).remove(QLatin1Char('-')));
        }

        y_ += Zeile;
        if (b.nebenNetto != 0)
            zeile(QStringLiteral("Nebenleistungen netto"), W_ - 2, ausgabe::betragMitWaehrung(b.nebenNetto));
        else
            zeile(QStringLiteral(" "), W_ - 2, QStringLiteral(" "));

        y_ += Zeile;
        zeile(QStringLiteral("Rechnung netto"), W_ - 2, ausgabe::betragMitWaehrung(b.netto));

        const auto mwst = [&](double satz, double basis, double steuer) {
            if (basis == 0 || !d_.steuerbar.ja()) return;
            y_ += Zeile;
            zeile(QStringLiteral("zzgl. ") + ZahlAlsText(satz) + QStringLiteral("% MwSt. von "), W_ - 2,
                  ausgabe::betragMitWaehrung(steuer), ausgabe::betragMitWaehrung(basis));
        };
        for (const Satzbetraege& s : b.saetze) mwst(s.satz, s.hauptRabattiert, s.steuerHaupt);
        for (const Satzbetraege& s : b.saetze) mwst(s.satz, s.neben, s.steuerNeben);

        if (!d_.steuerbar.ja()) {
            QString befreiung = d_.druckvorlage;
            if (befreiung.isEmpty()) {
                LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("IGTEXT"), befreiung);
                if (befreiung.isEmpty())
                    befreiung = QStringLiteral("steuerfreie IG-Lieferung / Ausfuhrlieferung");
            }
            // On a line of its own within the roll.
            y_ += Zeile;
            doc_.TextAlignment(0);
            doc_.WriteBox(L_, y_, W_, druck::VFREE, befreiung + QLatin1Char(' ') + d_.uid);
            y_ = doc_.nBottom() - Zeile;
        }

        y_ += Zeile;
        doc_.PenSize(0.03);
        doc_.VpeLine(L_, y_, W_, y_);
        y_ += 0.05;
        doc_.PenSize(0);
        doc_.TextBold(true);
        // The net and the VAT lines above add up to it.
        zeile(QStringLiteral("GESAMTBETRAG"), W_ - 2, ausgabe::betragMitWaehrung(b.brutto));
        doc_.PenSize(0.03);
        doc_.VpeLine(L_, y_ + Zeile, W_, y_ + Zeile);
    }

    void schlussblock() {
        y_ += 0.6;
        doc_.PenSize(0);
        doc_.TextAlignment(0);
        doc_.TextBold(false);
        doc_.FontName(QStringLiteral("Arial"));
        doc_.FontSize(7);
        const auto datum = [](const QDate& t) { return t.toString(QStringLiteral("dd.MM.yyyy")); };
        const auto zeile = [&](const QString& text, double vorschub = 0.35) {
            doc_.PrintBox(L_, y_, text);
            y_ += vorschub;
        };

        if (d_.art != Lieferschein) {
            if (!d_.zahlungsbedingungen.isEmpty()) {
                // The term the document was issued with.
                const std::optional<Skontobedingung> bedingung = SkontobedingungDesBelegs(d_);
                if (bedingung) {
                    const ausgabe::Termintage tage = ausgabe::TermintageDerBedingung(d_, *bedingung);
                    zeile(QStringLiteral("innerhalb %1 Tage%2 ohne Abzug")
                              .arg(bedingung->nettotage)
                              .arg(ausgabe::bisTag(tage.faellig)));
                    // A credit note is paid out, not paid: no cash discount.
                    if (const auto sk = ausgabe::Skontobetraege(d_, bedingung->skonto))
                        zeile(QStringLiteral("innerhalb %1 Tage%2 %3% Skonto (%4) = %5")
                                  .arg(bedingung->skontotage)
                                  .arg(ausgabe::bisTag(tage.skontoBis),
                                       FormatZahl(bedingung->skonto, u"#,##0.0"),
                                       ausgabe::betragMitWaehrung(sk->abzug),
                                       ausgabe::betragMitWaehrung(sk->rest)));
                } else {
                    zeile(QStringLiteral("Zahlungsbedingungen: ") + d_.zahlungsbedingungen);
                    if (!d_.faelligkeitsdatum.istNull() && d_.faelligkeitsdatum != d_.auftragsdatum)
                        zeile(QString::fromUtf16(u"fällig bis ") + datum(d_.faelligkeitsdatum.datum()));
                }
            }
            if (!d_.zahlart.isEmpty()) zeile(QStringLiteral("Bezahlung per ") + d_.zahlart);
        } else if (!d_.lieferart.isEmpty()) {
            zeile(QStringLiteral("Lieferart: ") + d_.lieferart, 0.7);
        }

        y_ += 0.5;
        doc_.FontSize(8);
        doc_.WriteBox(L_, y_, W_, druck::VFREE, d_.footer);
    }

    druck::Dokument& doc_;
    Programmzustand& z_;
    const ZavevozSatz& d_;
    double& y_;
    double L_ = 0;
    double W_ = 0;
    Belegbetraege betraege_;
};

}  // namespace

bool ZeichneBondruck() {
    auto& z = zustand();
    QString fehler;
    try {
        Bon().zeichne();
        z.BondruckAusgabe = 0;
        return true;
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
    } catch (...) {
        fehler = QStringLiteral("Unbekannter Fehler");
    }
    // A half-drawn receipt is neither shown nor printed; the next document is drawn in A4 again.
    z.BondruckAusgabe = 0;
    FormularDokument().CloseDoc();
    dialoge::meldung(QStringLiteral("Allgemeiner Formularfehler\n") + fehler, dialoge::Knoepfe::OK,
                     dialoge::Symbol::Kritisch, QStringLiteral("Formularfehler"));
    return false;
}
