// Sweep over every amount, quantity and date box the walk (rundgang.h) meets, at its last value and one step
// beyond it. The one bound for amounts (core/wertgrenzen.h: HoechsterBetrag, 999.999.999,99 either way) and
// the one for quantities (HoechsteMenge) end every amount and quantity box; the one bound for dates
// (01.01.1900 to 31.12.9999) ends every date box. Every number box the walk meets is named in the table with
// its kind: an amount or quantity box with its last value and the text one step beyond it, which its reader
// takes and refuses naming the box (through the box itself, with the message a user sees), and the tests that
// reach its bound through the window (a line total, a document's total, a booking); the other number boxes
// (percent, rates, counts, days, sizes) declare their own ranges (zahlen_rundgang_test.cpp). Every date box
// of the program (core/datumsfeld: typed text, the Up and Down keys, its calendar) is given its last and
// first day and one step beyond either, and the zero date typed; the date boxes that are text boxes and the
// dates the program computes (the due date) are named with their tests. A box the table does not name fails
// the sweep, and so does a named box the walk no longer meets.
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <map>
#include <set>

#include "core/datumsfeld.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "core/zugaenglichkeit.h"
#include "rundgang.h"

using namespace programmtest;

namespace grenzwerte {

enum class Art {
    Betrag,  // an amount: ends within HoechsterBetrag
    Menge,   // a quantity (or a weight per unit): ends within HoechsteMenge
    Datum,   // a date box (core/datumsfeld), or a text box read by the one date reader
    Andere,  // percent, rates, counts, days, sizes, coordinates: a range of its own
};

struct Grenzfeld {
    const char* fenster;
    const char* box;
    Art art;
    // The last value the box takes and the text one step beyond it (amounts and quantities); nullptr where
    // the end follows the document (the order discount ends at the net of the main services).
    const char* letzter;
    const char* darueber;
    const char* beweis;
};

const char* const Umsatz = "Grenzwerte.PositionUndBelegBisZurBetragsgrenze (ordereditor)";
const char* const Datumsbeweis =
    "the sweep types its last and first day, one step beyond with Up and Down, 01.01.10000 and 30.12.1899; "
    "Grenzwerte.DatenBisZum31Dezember9999 (ordereditor) stores 31.12.9999 and 01.01.1900";

const Grenzfeld Grenzfeldtabelle[] = {
    // --- Order editor ---
    {"Zavevoz_Zavevozform", "Text38", Art::Menge, "9.999.999,999", "9.999.999,9991", Umsatz},
    {"Zavevoz_Zavevozform", "Text41", Art::Betrag, "999.999.999,99", "999.999.999,9901", Umsatz},
    {"Zavevoz_Zavevozform", "Text48", Art::Betrag, "999.999.999,99", "999.999.999,9901",
     "the purchase price of a position: Zahlenfelder.PositionsfelderLesenJedenTextGleich"},
    {"Zavevoz_Zavevozform", "Text29", Art::Betrag, nullptr, nullptr,
     "the order discount ends at the net of the main services: "
     "Zahlenfelder.RabattfelderLesenJedenTextGleich"},
    {"Zavevoz_Zavevozform", "Text37", Art::Andere, nullptr, nullptr, "Positionsnummern 1 to 32767"},
    {"Zavevoz_Zavevozform", "Text42", Art::Andere, nullptr, nullptr, "Prozent"},
    {"Zavevoz_Zavevozform", "Text36", Art::Andere, nullptr, nullptr, "Steuersätze"},
    {"Zavevoz_Zavevozform", "Text27", Art::Andere, nullptr, nullptr, "Prozent"},
    {"Zavevoz_Zavevozform", "Text46", Art::Andere, nullptr, nullptr, "Prozent"},
    {"Zavevoz_Zavevozform", "DTPicker1", Art::Datum, nullptr, nullptr, Datumsbeweis},
    {"Zavevoz_Zavevozform", "DTPicker2", Art::Datum, nullptr, nullptr, Datumsbeweis},
    {"Zavevoz_Zavevozform", "DTPicker3", Art::Datum, nullptr, nullptr,
     "the due date computed from the payment term beyond 31.12.9999 is refused naming the box: "
     "Grenzwerte.DatenBisZum31Dezember9999 (ordereditor)"},
    {"Zavevoz_Zavevozform", "DTPicker4", Art::Datum, nullptr, nullptr, Datumsbeweis},
    {"Zavevoz_Zavevozform", "DTPicker5", Art::Datum, nullptr, nullptr, Datumsbeweis},
    {"Zavevoz_Zavevozform", "Text19", Art::Datum, nullptr, nullptr,
     "a reminder date typed as 30.12.1899 is refused: Grenzwerte.DatenBisZum31Dezember9999 (ordereditor)"},
    {"Zavevoz_Zavevozform", "Text24", Art::Datum, nullptr, nullptr,
     "read by the same reader as Text19 (LeseMahndatum)"},
    {"Zavevoz_Zavevozform", "Text25", Art::Datum, nullptr, nullptr,
     "read by the same reader as Text19 (LeseMahndatum)"},
    // --- Register, cash receipt, cash book ---
    {"Zavevoz_Kasse", "Text1", Art::Menge, "32767", "32768",
     "the quantity of a quick key; a line and the sale's total within the amount bound: "
     "Kassenverkauf.ZeilenUndSummeBleibenInDerBetragsgrenze (register)"},
    {"frm_Barbeleg", "Textbox_betrag", Art::Betrag, "999.999.999,99", "1.000.000.000,00",
     "Barbelegdialog.BetragLiestJedenTextWieJedesZahlenfeld (register)"},
    {"frm_Barbeleg", "Combo_Belegkopie", Art::Andere, nullptr, nullptr, "copies 1 to 10"},
    {"Zavevoz_Kassenbuch", "txt_summe", Art::Betrag, "999.999.999,99", "1.000.000.000,00",
     "Kassenbuchfenster.SummeLiestJedenTextWieJedesZahlenfeld (register)"},
    {"Zavevoz_Kassenbuch", "DTPicker1", Art::Datum, nullptr, nullptr,
     "a step of the view beyond 31.12.9999 is refused naming the box: the sweep and "
     "Kassenbuchfenster.BlaetternBisZurDatumsgrenze (register)"},
    // --- Goods receipt ---
    {"Zavevoz_Lagerzugang", "DTPicker1", Art::Datum, nullptr, nullptr, Datumsbeweis},
    // --- Basic settings ---
    {"Zavevoz_Grundeinstellungen", "Text7", Art::Betrag, "999.999.999,99", "999.999.999,9901",
     "GrundeinstellungenZahlen.PreisUndSkontoLesenJedenTextWieJedesZahlenfeld (startup)"},
    {"Zavevoz_Grundeinstellungen", "Combo1", Art::Andere, nullptr, nullptr, "Steuersätze"},
    {"Zavevoz_Grundeinstellungen", "Text14", Art::Andere, nullptr, nullptr, "Prozent"},
    {"Zavevoz_Grundeinstellungen", "Text12", Art::Andere, nullptr, nullptr, "days"},
    {"Zavevoz_Grundeinstellungen", "Text13", Art::Andere, nullptr, nullptr, "days"},
    {"Zavevoz_Grundeinstellungen", "Combo3", Art::Andere, nullptr, nullptr, "Steuersätze"},
    {"Zavevoz_Grundeinstellungen", "Combo4", Art::Andere, nullptr, nullptr, "Steuersätze"},
    {"Zavevoz_Grundeinstellungen", "Combo5", Art::Andere, nullptr, nullptr, "Steuersätze"},
    {"Zavevoz_Grundeinstellungen", "Text21", Art::Andere, nullptr, nullptr, "Prozent"},
    {"Zavevoz_Grundeinstellungen", "Combo_maxlist", Art::Andere, nullptr, nullptr, "a row count"},
    {"Zavevoz_Grundeinstellungen", "Text2", Art::Andere, nullptr, nullptr, "a counter"},
    {"Zavevoz_Grundeinstellungen", "Text5", Art::Andere, nullptr, nullptr, "a counter"},
    {"Zavevoz_Grundeinstellungen", "Text4", Art::Andere, nullptr, nullptr, "a counter"},
    {"Zavevoz_Grundeinstellungen", "Text_portnummer", Art::Andere, nullptr, nullptr, "a port"},
    // --- Customer and article editors, product groups ---
    {"Zavevoz_Kundenform", "Text28", Art::Betrag, "999.999.999,99", "999.999.999,991",
     "Kundenform.ZahlenfelderLesenJedenTextGleich (masterdata)"},
    {"Zavevoz_Kundenform", "Text26", Art::Andere, nullptr, nullptr, "Prozent"},
    {"Zavevoz_Kundenform", "Text29", Art::Andere, nullptr, nullptr, "days"},
    {"Zavevoz_Kundenform", "Text30", Art::Andere, nullptr, nullptr, "days"},
    {"Zavevoz_Kundenform", "Text31", Art::Andere, nullptr, nullptr, "Prozent"},
    {"Zavevoz_Warengruppen", "Text3", Art::Andere, nullptr, nullptr, "Steuersätze"},
};

// The article editor's prices (every group and tier read by one loop), its tiers and stock boxes.
const char* const Artikelbeweis = "Artikelform.ZahlenfelderLesenJedenTextGleich (masterdata)";
std::vector<Grenzfeld> artikelfelder() {
    static std::vector<QByteArray> namen;
    std::vector<Grenzfeld> r;
    auto nimm = [&](const QString& name, Art art, const char* letzter, const char* darueber,
                    const char* beweis) {
        namen.push_back(name.toLatin1());
        r.push_back({"Zavevoz_Artikelform", nullptr, art, letzter, darueber, beweis});
    };
    namen.clear();
    namen.reserve(40);
    for (int stufe = 0; stufe <= 3; ++stufe)
        for (int gruppe = 0; gruppe <= 3; ++gruppe)
            nimm(QStringLiteral("Text%1(%2)").arg(14 + stufe).arg(gruppe), Art::Betrag, "999.999.999,99",
                 "999.999.999,991", Artikelbeweis);
    for (const char* name : {"Text11", "Text23"})
        nimm(QString::fromLatin1(name), Art::Betrag, "999.999.999,99", "999.999.999,991", Artikelbeweis);
    for (const char* name : {"Text15(4)", "Text16(4)", "Text17(4)"})
        nimm(QString::fromLatin1(name), Art::Menge, "32767", "32768",
             "Artikelform.BruttoStaffelmengenUndNachsichtigeFelderLesenJedenTextGleich (masterdata)");
    for (const char* name : {"Text3", "Text13", "Text1"})
        nimm(QString::fromLatin1(name), Art::Menge, "9.999.999,999", "9.999.999,9991", Artikelbeweis);
    nimm(QStringLiteral("Text12"), Art::Menge, "9.999.999", "10.000.000", Artikelbeweis);
    for (const char* name : {"Text10", "Text19", "Text6"})
        nimm(QString::fromLatin1(name), Art::Andere, nullptr, nullptr, "days, months, a web order");
    for (std::size_t i = 0; i < r.size(); ++i) r[i].box = namen[i].constData();
    return r;
}

// Boxes of designers, labels, copies and groups: sizes and counts of their own.
const char* const Andere[][2] = {
    {"Zavevoz_Formular", "Text2 Text3 Text4 Text5 Text6 Text7 Combo4 Text9 Text10 Text11"},
    {"Zavevoz_Artikeletiketten",
     "Combo3(0) Text2(0) Combo3(1) Text2(1) Combo3(2) Text2(2) Combo3(3) Text2(3) Combo3(4) Text2(4) "
     "Combo3(5) Text2(5) Combo3(6) Text2(6)"},
    {"Zavevoz_Druckform", "Text8"},
    {"Zavevoz_Newsletter", "Text1"},
};

std::vector<Grenzfeld> alleFelder() {
    std::vector<Grenzfeld> r(std::begin(Grenzfeldtabelle), std::end(Grenzfeldtabelle));
    for (const Grenzfeld& f : artikelfelder()) r.push_back(f);
    static std::vector<QByteArray> namen;
    namen.clear();
    namen.reserve(64);
    std::vector<Grenzfeld> andere;
    for (const auto& [fenster, boxen] : Andere)
        for (const QString& b : QString::fromLatin1(boxen).split(u' ')) {
            namen.push_back(b.toLatin1());
            andere.push_back({fenster, nullptr, Art::Andere, nullptr, nullptr, "sizes and counts"});
        }
    for (std::size_t i = 0; i < andere.size(); ++i) andere[i].box = namen[i].constData();
    r.insert(r.end(), andere.begin(), andere.end());
    return r;
}

// The number boxes of a window: line edits and editable combo boxes that declare a range.
QStringList Zahlenboxen(QWidget* fenster) {
    QStringList r;
    for (QWidget* c : fenster->findChildren<QWidget*>()) {
        if (c->window() != fenster || c->objectName().isEmpty() || qobject_cast<Datumsfeld*>(c)) continue;
        if ((qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c)) && ZahlbereichVon(c))
            r << c->objectName();
    }
    return r;
}

QString textVon(const QWidget* box) {
    if (const auto* t = qobject_cast<const QLineEdit*>(box)) return t->text();
    if (const auto* c = qobject_cast<const QComboBox*>(box)) return c->currentText();
    return {};
}

void setzeText(QWidget* box, const QString& text) {
    const QSignalBlocker sperre(box);
    if (auto* t = qobject_cast<QLineEdit*>(box)) t->setText(text);
    if (auto* c = qobject_cast<QComboBox*>(box)) c->setEditText(text);
}

void drueckeTaste(QWidget* w, int code) {
    QKeyEvent druck(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, code, Qt::NoModifier);
    QApplication::sendEvent(w, &los);
}

}  // namespace grenzwerte

using namespace grenzwerte;

TEST_F(Rundgang, JedesBetragsMengenUndDatumsfeldAnSeinerGrenze) {
    const std::vector<Grenzfeld> felder = alleFelder();
    std::map<QString, const Grenzfeld*> tabelle;
    for (const Grenzfeld& f : felder)
        tabelle[QString::fromLatin1(f.fenster) + u' ' + QString::fromLatin1(f.box)] = &f;
    std::set<QString> getroffen, geprueft;
    QStringList fehler;
    const QString bis = QStringLiteral("Das Feld nimmt ") + Datumsgrenzentext() + u'.';
    // Whether the walk's dialogs showed a message holding the text since `seit`.
    auto gemeldet = [&](qsizetype seit, const QString& text) {
        for (qsizetype i = seit; i < weg().log.size(); ++i)
            if (weg().log[i].contains(text)) return true;
        return false;
    };

    auto pruefeZahl = [&](QWidget* box, const QString& ort, const Grenzfeld& f) {
        const std::optional<Zahlbereich> b = ZahlbereichVon(box);
        if (!b) return;
        const double grenze = f.art == Art::Betrag ? HoechsterBetrag : HoechsteMenge;
        if (b->bis > grenze || b->von < -grenze)
            fehler << QStringLiteral("%1: nimmt %2, über der Grenze").arg(ort, Bereichstext(*b));
        if (!f.letzter) return;
        const QString letzter = QString::fromUtf8(f.letzter), darueber = QString::fromUtf8(f.darueber);
        if (b->bis != DeutscheZahl(letzter))
            fehler << QStringLiteral("%1: endet bei %2, nicht bei %3").arg(ort, Bereichstext(*b), letzter);
        // Through the box: the last value is taken, the step beyond refused with the message naming it.
        const QString vorher = textVon(box);
        setzeText(box, letzter);
        if (ZahlfeldWert(box) != DeutscheZahl(letzter))
            fehler << QStringLiteral("%1: nimmt „%2“ nicht").arg(ort, letzter);
        setzeText(box, darueber);
        const qsizetype seit = weg().log.size();
        if (LiesZahlfeld(box))
            fehler << QStringLiteral("%1: nimmt „%2“").arg(ort, darueber);
        else if (!gemeldet(seit, Bereichsmeldung(Bedienelementname(box), darueber, *b)))
            fehler << QStringLiteral("%1: „%2“ ohne Meldung, die das Feld nennt").arg(ort, darueber);
        setzeText(box, vorher);
        geprueft.insert(ort);
    };

    auto pruefeDatum = [&](Datumsfeld* d, const QString& ort) {
        if (d->calendarWidget()->maximumDate() > SpaetestesDatum() ||
            d->calendarWidget()->minimumDate() < FruehestesDatum())
            fehler << QStringLiteral("%1: der Kalender geht über die Datumsgrenze").arg(ort);
        if (d->isReadOnly()) return;
        // A box the window enables only for a chosen row (the position's delivery date) is the same box:
        // enabled for the check, as the window enables it.
        const bool gesperrt = !d->isEnabled();
        d->setEnabled(true);
        const QDateTime vorher = d->dateTime();
        const QString name = Bedienelementname(d);
        // The last and the first day, and one step beyond either by the keys.
        for (const auto& [tag, code, daneben] :
             {std::tuple{SpaetestesDatum(), int(Qt::Key_Up), QDate(10000, 1, 1)},
              std::tuple{FruehestesDatum(), int(Qt::Key_Down), QDate(1899, 12, 31)}}) {
            d->setDate(tag);
            const qsizetype seit = weg().log.size();
            drueckeTaste(d, code);
            if (d->text() != Grenzdatumstext(tag))
                fehler << QStringLiteral("%1: zeigt nach %2 „%3“").arg(ort, Grenzdatumstext(tag), d->text());
            if (!gemeldet(seit, Datumsgrenzmeldung(name, daneben)))
                fehler << QStringLiteral("%1: %2 ohne Meldung, die das Feld nennt")
                              .arg(ort, Grenzdatumstext(daneben));
        }
        // Typed: the day after the last and the zero date are refused, the box shows its day again.
        for (const char* getippt : {"01.01.10000", "30.12.1899"}) {
            d->setDate(SpaetestesDatum());
            d->setText(QString::fromLatin1(getippt));
            const qsizetype seit = weg().log.size();
            if (d->pruefe())
                fehler << QStringLiteral("%1: nimmt „%2“").arg(ort, QString::fromLatin1(getippt));
            if (!gemeldet(
                    seit,
                    QStringLiteral("Im Feld „%1“ steht „%2“. ").arg(name, QString::fromLatin1(getippt)) +
                        bis))
                fehler << QStringLiteral("%1: „%2“ ohne Meldung, die das Feld nennt")
                              .arg(ort, QString::fromLatin1(getippt));
            if (d->text() != Grenzdatumstext(SpaetestesDatum()))
                fehler << QStringLiteral("%1: zeigt nach „%2“ „%3“")
                              .arg(ort, QString::fromLatin1(getippt), d->text());
        }
        d->setDateTime(vorher);
        d->setEnabled(!gesperrt);
        geprueft.insert(ort);
    };

    besucher = [&](QWidget* w, const QString& schritt) {
        const QString fenster = fensterName(w);
        for (QCalendarWidget* k : w->findChildren<QCalendarWidget*>())
            if (k->maximumDate() > SpaetestesDatum() || k->minimumDate() < FruehestesDatum())
                fehler << QStringLiteral("%1 (%2): Kalender %3 geht über die Datumsgrenze")
                              .arg(fenster, schritt, k->objectName());
        QStringList boxen = Zahlenboxen(w);
        std::vector<Datumsfeld*> daten;
        for (Datumsfeld* d : w->findChildren<Datumsfeld*>())
            if (d->window() == w) {
                boxen << d->objectName();
                daten.push_back(d);
            }
        for (const QString& box : boxen) {
            const QString ort = fenster + u' ' + box;
            getroffen.insert(ort);
            const auto f = tabelle.find(ort);
            if (f == tabelle.end()) {
                fehler << QStringLiteral("%1 (%2): Feld fehlt in der Grenzfeldtabelle").arg(ort, schritt);
                continue;
            }
            QWidget* b = w->findChild<QWidget*>(box);
            if (auto* d = qobject_cast<Datumsfeld*>(b)) {
                if (f->second->art != Art::Datum)
                    fehler << QStringLiteral("%1: ein Datumsfeld, nicht als Datum genannt").arg(ort);
                pruefeDatum(d, ort);
            } else if (f->second->art == Art::Betrag || f->second->art == Art::Menge) {
                pruefeZahl(b, ort, *f->second);
            }
        }
        // The date boxes that are text boxes are met as text boxes; named all the same.
        for (const Grenzfeld& g : felder)
            if (g.art == Art::Datum && QString::fromLatin1(g.fenster) == fenster)
                if (QWidget* b = w->findChild<QWidget*>(QString::fromLatin1(g.box));
                    b && !qobject_cast<Datumsfeld*>(b)) {
                    getroffen.insert(fenster + u' ' + QString::fromLatin1(g.box));
                    geprueft.insert(fenster + u' ' + QString::fromLatin1(g.box));
                }
    };
    geheRundgang(Verlust::Keiner);

    for (const Grenzfeld& f : felder) {
        const QString ort = QString::fromLatin1(f.fenster) + u' ' + QString::fromLatin1(f.box);
        if (!getroffen.count(ort))
            fehler << QStringLiteral("%1 der Grenzfeldtabelle kommt im Rundgang nicht vor").arg(ort);
        else if ((f.art == Art::Datum || (f.letzter && f.art != Art::Andere)) && !geprueft.count(ort))
            fehler << QStringLiteral("%1 war im Rundgang nie bedienbar").arg(ort);
        if (QString::fromUtf8(f.beweis).trimmed().isEmpty())
            fehler << QStringLiteral("%1 ohne Beweis").arg(ort);
    }
    EXPECT_GT(geprueft.size(), 20u);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
