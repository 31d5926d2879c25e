/*
 * Converts between an ArtikelSatz and the texts and switches of the article editor in both
 * directions. MaskeAus formats each stored value for its box. ArtikelAusMaske builds the row again
 * by comparing each box now with its text at load: an unchanged box gives back the stored value,
 * and a changed box is parsed. A single Leser carries the first input error through all reads, so
 * that error alone becomes the result. Feldbereich gives each number box its allowed range by
 * control name, and both the reading and the message take that range from it.
 */
#include "masterdata/artikelmaske.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

#include "core/programmzustand.h"
#include "core/staffelmengen.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "platform/deutschertext.h"
#include "platform/textschnitt.h"

namespace artikelmaske {

namespace {

// A stored number in its box: a word another program stored shows as it stands (and stays while the box
// shows it).
QString dreiStellen(const GespeicherteZahl& wert) {
    // Shows three decimals. A value with more digits still survives a save, because an unchanged
    // box gives back the stored value and not this text.
    return wert.alsText(u"#0.000");
}
// Writes the number the way a typed number is written, through ZahlAlsEingabe.
QString eingabe(const GespeicherteZahl& wert) {
    return wert.zeige([](double w) { return ZahlAlsEingabe(w); });
}

// Group names are read one place up, so group 0 reads PreisgruppenNamen[1]. An empty name falls
// back to "Preisgruppe 0". Tier 0 is the base price, and tier 2 gives "<name>, Staffel 2".
QString preisbeschriftung(int gruppe, int stufe) {
    QString name = zustand().PreisgruppenNamen[std::size_t(gruppe + 1)];
    if (name.isEmpty()) name = QStringLiteral("Preisgruppe %1").arg(gruppe);
    return stufe == 0 ? name : name + QStringLiteral(", Staffel %1").arg(stufe);
}

// Reads the changed boxes; the first box that cannot be stored ends the reading with its message.
class Leser {
  public:
    // Empty until the first failure. After that, every read returns its stored value, and melde
    // never replaces the first error.
    std::optional<Eingabefehler> fehler;

    // A German number text within the box's range; empty counts 0; a box as loaded keeps what is stored (a
    // word too).
    template <class Z>
    Z zahl(const QString& jetzt, const QString& geladen, const Z& gespeichert, const char* steuerelement,
           const QString& beschriftung) {
        // An unchanged box gives back the stored value, even a stored word. After an error,
        // reading goes on but adds no new message.
        if (jetzt == geladen || fehler) return gespeichert;
        // A blank or whitespace-only box is stored as 0 without a range check.
        if (jetzt.trimmed().isEmpty()) return Z(0.0);
        // A control that Feldbereich does not know is checked against a default-constructed
        // Zahlbereich.
        const Zahlbereich bereich = Feldbereich(QString::fromLatin1(steuerelement)).value_or(Zahlbereich{});
        if (const std::optional<double> z = ZahlImBereich(jetzt, bereich)) return Z(*z);
        melde(steuerelement, beschriftung, Bereichsmeldung(beschriftung, jetzt, bereich));
        return gespeichert;
    }
    // The number at the start of the text, by the rules of a typed number ("24 Monate" 24, "ca. 5" 0), into a
    // whole-number column: a number with decimals or outside the range is refused, never rounded.
    qint64 nachsichtig(const QString& jetzt, const QString& geladen, qint64 gespeichert,
                       const char* steuerelement, const QString& beschriftung) {
        if (jetzt == geladen || fehler) return gespeichert;
        const Zahlbereich bereich = Feldbereich(QString::fromLatin1(steuerelement)).value_or(Zahlbereich{});
        const double z = FuehrendeDeutscheZahl(jetzt);
        // The number goes through ZahlAlsEingabe again so it meets the same range rules as a typed
        // box. For Text19, "24 Monate" gives 24 and is stored, while "2,5" gives 2.5, which the
        // whole-number range refuses.
        if (!std::isfinite(z) || !ZahlImBereich(ZahlAlsEingabe(z), bereich)) {
            melde(steuerelement, beschriftung, Bereichsmeldung(beschriftung, jetzt, bereich));
            return gespeichert;
        }
        // z has passed the range check, so for the whole-number ranges of Text10 and Text19 the
        // cast drops no decimals.
        return qint64(z);
    }
    // An unchanged box keeps the stored text, so characters or lengths the box cannot hold are
    // saved untouched.
    QString text(const QString& jetzt, const QString& geladen, const QString& gespeichert) const {
        return jetzt == geladen ? gespeichert : jetzt;
    }

  private:
    void melde(const char* steuerelement, const QString& beschriftung, const QString& meldung) {
        if (!fehler) fehler = Eingabefehler{QString::fromLatin1(steuerelement), beschriftung, meldung};
    }
};

}  // namespace

// The pattern matches the price boxes Text14(0) to Text17(3). Text16(2) matches it, while
// Text16(4) does not and falls through to the tier-quantity branch below.
std::optional<Zahlbereich> Feldbereich(QStringView steuerelement) {
    static const QRegularExpression preis(QStringLiteral("^Text1[4-7]\\([0-3]\\)$"));
    const QString name = steuerelement.toString();
    if (preis.match(name).hasMatch() || name == u"Text11" || name == u"Text23")
        return Zahlbereich{-HoechsterBetrag, HoechsterBetrag, 15, QStringLiteral("Beträge")};
    if (name == u"Text15(4)" || name == u"Text16(4)" || name == u"Text17(4)")
        return Zahlbereich{staffel::MindestStaffelmenge, staffel::HoechsteStaffelmenge, 0,
                           QStringLiteral("ganze Stück")};
    if (name == u"Text3") return Zahlbereich{-HoechsteMenge, HoechsteMenge, 15, QStringLiteral("Gewichte")};
    if (name == u"Text13" || name == u"Text1")
        return Zahlbereich{-HoechsteMenge, HoechsteMenge, 15, QStringLiteral("Mengen")};
    // The order quantity: whole pieces within the quantity bound.
    if (name == u"Text12") return Ganzzahlbereich(-std::floor(HoechsteMenge), std::floor(HoechsteMenge));
    if (name == u"Text6")
        return Ganzzahlbereich(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    // Starts at 0, so a negative delivery time or warranty is refused.
    if (name == u"Text10" || name == u"Text19") return Ganzzahlbereich(0, std::numeric_limits<qint16>::max());
    return std::nullopt;
}

// The code is cut after four characters and padded to four. For example, "AB" becomes "AB   | "
// followed by the name, and "ABCDEF" keeps only "ABCD".
QString Warengruppeneintrag(const WarengruppeSatz& g) {
    return SchneideText(g.kuerzel, 4).leftJustified(4, u' ') + QStringLiteral(" | ") + g.bezeichnung;
}

// Reverses Warengruppeneintrag: "AB   | Name" gives "AB".
QString WarengruppeAusEintrag(const QString& eintrag) {
    return eintrag.left(4).trimmed();
}

const WarengruppeSatz* FindeWarengruppe(const QString& kuerzel) {
    const auto& gruppen = std::as_const(zustand().GeladeneWarengruppen);
    // The search starts at index 1, so the entry at index 0 is never returned. Entries with an
    // empty code are skipped.
    for (int i = 1; i < gruppen.belegt(); ++i) {
        const WarengruppeSatz& g = gruppen[i];
        if (!g.kuerzel.isEmpty() && deutschertext::gleich(g.kuerzel, kuerzel)) return &g;
    }
    return nullptr;
}

QString Steuersatztext(double mwst) {
    return QStringLiteral("Steuersatz ") + FormatZahl(mwst, u"#0.00") + QStringLiteral(" %");
}

// Without a matching group Combo6 stays empty. Check6 is set only when infowert2 is exactly 1.
Maske MaskeAus(const ArtikelSatz& a) {
    Maske m;
    m.Text2 = a.artikelnummer;
    m.Text4 = a.bezeichnung;
    m.RichTextBox2 = a.zusatztext;
    m.Text8 = a.herstellerbezeichnung;
    m.Combo1 = a.einheit;
    m.Text3 = dreiStellen(a.gewicht);
    m.Text9 = a.ean;
    m.Text19 = ZahlAlsEingabe(a.garantiemonate);
    if (const WarengruppeSatz* g = FindeWarengruppe(a.warengruppe)) m.Combo6 = Warengruppeneintrag(*g);
    m.Check3 = a.lagerartikel.ja();
    m.Text13 = eingabe(a.bestand);
    m.Text1 = eingabe(a.mindestbestand);
    m.Check2 = a.gesperrt.ja();
    m.Text25 = a.sperrgrund;
    m.Check6 = a.infowert2.zahl() == 1.0;
    m.Text22 = a.infotext2;
    // Rows are the price groups (vk, hek, ghek, sek) and columns are tiers 0 to 3, in the same
    // order ArtikelAusMaske reads them back.
    const std::array<std::array<const GespeicherteZahl*, 4>, 4> preise{{
        {&a.vk, &a.vk1, &a.vk2, &a.vk3},
        {&a.hek, &a.hek1, &a.hek2, &a.hek3},
        {&a.ghek, &a.ghek1, &a.ghek2, &a.ghek3},
        {&a.sek, &a.sek1, &a.sek2, &a.sek3},
    }};
    for (std::size_t g = 0; g < 4; ++g)
        for (std::size_t s = 0; s < 4; ++s) m.preise[g][s] = dreiStellen(*preise[g][s]);
    m.Text11 = dreiStellen(a.ek);
    m.Combo3 = a.lieferant;
    m.Combo2 = a.lieferantenname;
    m.Text7 = a.lieferantartikelnummer;
    m.Text10 = ZahlAlsEingabe(a.lieferzeit);
    m.Text12 = eingabe(a.lieferantbestellmenge);
    m.Check5 = a.keinrabatt.ja();
    m.Check1 = a.web.ja();
    m.RichTextBox1 = a.webtext;
    m.Text5 = {a.bild1, a.bild2, a.bild3, a.bild4};
    m.Text6 = ZahlAlsEingabe(a.webwert);
    return m;
}

void FuelleKundenstaffeln(std::array<QString, 4>& kundenpreise) {
    for (std::size_t s = 1; s < 4; ++s)
        // Only an empty tier or one of 0 takes the price before it: a text that is no number stays, so that
        // the save names its box.
        if (kundenpreise[s].trimmed().isEmpty() || DeutscheZahl(kundenpreise[s]) == std::optional<double>(0))
            kundenpreise[s] = kundenpreise[s - 1];
}

std::variant<ArtikelSatz, Eingabefehler> ArtikelAusMaske(const Maske& jetzt, const Maske& geladen,
                                                         const ArtikelSatz& gespeichert,
                                                         const ArtikelSatz& arbeitssatz,
                                                         const DatumZeit& zeit) {
    Leser l;
    const ArtikelSatz& g = gespeichert;
    ArtikelSatz a;
    a.artikelnummer = l.text(jetzt.Text2, geladen.Text2, g.artikelnummer);
    a.bezeichnung = l.text(jetzt.Text4, geladen.Text4, g.bezeichnung);
    a.zusatztext = l.text(jetzt.RichTextBox2, geladen.RichTextBox2, g.zusatztext);

    // These tables and namen share one layout, so each price box's error names its own control and
    // caption.
    const std::array<std::array<GespeicherteZahl*, 4>, 4> preise{{
        {&a.vk, &a.vk1, &a.vk2, &a.vk3},
        {&a.hek, &a.hek1, &a.hek2, &a.hek3},
        {&a.ghek, &a.ghek1, &a.ghek2, &a.ghek3},
        {&a.sek, &a.sek1, &a.sek2, &a.sek3},
    }};
    const std::array<std::array<const GespeicherteZahl*, 4>, 4> alt{{
        {&g.vk, &g.vk1, &g.vk2, &g.vk3},
        {&g.hek, &g.hek1, &g.hek2, &g.hek3},
        {&g.ghek, &g.ghek1, &g.ghek2, &g.ghek3},
        {&g.sek, &g.sek1, &g.sek2, &g.sek3},
    }};
    static const char* const namen[4][4] = {{"Text14(0)", "Text15(0)", "Text16(0)", "Text17(0)"},
                                            {"Text14(1)", "Text15(1)", "Text16(1)", "Text17(1)"},
                                            {"Text14(2)", "Text15(2)", "Text16(2)", "Text17(2)"},
                                            {"Text14(3)", "Text15(3)", "Text16(3)", "Text17(3)"}};
    for (std::size_t gr = 0; gr < 4; ++gr)
        for (std::size_t s = 0; s < 4; ++s)
            *preise[gr][s] = l.zahl(jetzt.preise[gr][s], geladen.preise[gr][s], *alt[gr][s], namen[gr][s],
                                    preisbeschriftung(int(gr), int(s)));
    a.ek = l.zahl(jetzt.Text11, geladen.Text11, g.ek, "Text11", QStringLiteral("Einkaufspreis"));
    // An unchanged group box keeps the stored code, even when the load found no matching group and
    // left the box empty.
    a.warengruppe = jetzt.Combo6 == geladen.Combo6 ? g.warengruppe : WarengruppeAusEintrag(jetzt.Combo6);
    // These fields have no box; they come from the working record as it stands.
    a.steuersatz = arbeitssatz.steuersatz;
    a.einheit = l.text(jetzt.Combo1, geladen.Combo1, g.einheit);
    a.gewicht = l.zahl(jetzt.Text3, geladen.Text3, g.gewicht, "Text3", QStringLiteral("Gewicht in kg"));
    a.lagerartikel = SchalterAusKaestchen(jetzt.Check3, geladen.Check3, g.lagerartikel);
    a.bestand = l.zahl(jetzt.Text13, geladen.Text13, g.bestand, "Text13", QStringLiteral("Bestand"));
    a.mindestbestand = l.zahl(jetzt.Text1, geladen.Text1, g.mindestbestand, "Text1",
                              QStringLiteral("Mindestbestand oder Zulauf"));
    // The web stock always follows the minimum stock read just above.
    a.webbestand = a.mindestbestand;
    a.webtext = l.text(jetzt.RichTextBox1, geladen.RichTextBox1, g.webtext);
    // Read as a number within the qint16 range that Feldbereich gives Text6, then narrowed to
    // qint16.
    a.webwert = qint16(l.zahl(jetzt.Text6, geladen.Text6, double(g.webwert), "Text6",
                              QStringLiteral("Web-Reihung (1-999)")));
    a.bild1 = l.text(jetzt.Text5[0], geladen.Text5[0], g.bild1);
    a.bild2 = l.text(jetzt.Text5[1], geladen.Text5[1], g.bild2);
    a.bild3 = l.text(jetzt.Text5[2], geladen.Text5[2], g.bild3);
    a.bild4 = l.text(jetzt.Text5[3], geladen.Text5[3], g.bild4);
    // A stored aktiv that is set is kept, and any other value is replaced by true, so every saved
    // row is active.
    a.aktiv = g.aktiv.ja() ? g.aktiv : Schalter(true);
    a.web = SchalterAusKaestchen(jetzt.Check1, geladen.Check1, g.web);
    a.lieferant = l.text(jetzt.Combo3, geladen.Combo3, g.lieferant);
    a.lieferantenname = l.text(jetzt.Combo2, geladen.Combo2, g.lieferantenname);
    a.lieferantartikelnummer = l.text(jetzt.Text7, geladen.Text7, g.lieferantartikelnummer);
    a.ean = l.text(jetzt.Text9, geladen.Text9, g.ean);
    a.stueckliste = arbeitssatz.stueckliste;
    // A quantity: read as every typed quantity is, whole in its column.
    a.lieferantbestellmenge =
        l.zahl(jetzt.Text12, geladen.Text12,
               Verrechnet([](double menge) { return std::nearbyint(menge); }, g.lieferantbestellmenge),
               "Text12", QStringLiteral("Bestellmenge"));
    a.lieferzeit = qint16(
        l.nachsichtig(jetzt.Text10, geladen.Text10, g.lieferzeit, "Text10", QStringLiteral("Lieferzeit")));
    a.infotext1 = arbeitssatz.infotext1;
    a.infotext2 = l.text(jetzt.Text22, geladen.Text22, g.infotext2);
    a.infowert1 = arbeitssatz.infowert1;
    a.letzteaenderung = zeit;
    a.gesperrt = SchalterAusKaestchen(jetzt.Check2, geladen.Check2, g.gesperrt);
    a.sperrgrund = l.text(jetzt.Text25, geladen.Text25, g.sperrgrund);
    a.herstellerbezeichnung = l.text(jetzt.Text8, geladen.Text8, g.herstellerbezeichnung);
    a.keinrabatt = SchalterAusKaestchen(jetzt.Check5, geladen.Check5, g.keinrabatt);
    a.garantiemonate = qint16(l.nachsichtig(jetzt.Text19, geladen.Text19, g.garantiemonate, "Text19",
                                            QStringLiteral("Garantie in Monaten")));
    // This value comes from the box alone: a stored value other than 1 loads unchecked and is
    // saved as 0.
    a.infowert2 = jetzt.Check6 ? 1 : 0;
    // The first error replaces the whole row, and the partly built a is discarded.
    if (l.fehler) return *l.fehler;
    return a;
}

}  // namespace artikelmaske
