// Sweep over every window the walk opens (rundgang.h), for the rule of typed numbers: a box that takes a
// typed amount or quantity reads it with the one reader (DeutscheZahl) and names itself when it cannot. Every
// box a user can type into is named below, by window and objectName, either as a number box (each covered by
// a table test that types the shared inputs of tests/support/zahleneingaben.h into it through the window and
// reads back what is stored, named beside it) or as a box that takes no amount or quantity (names,
// addresses, numbers that are keys: customer and document numbers, years, ports, page numbers). The sweep
// fails on a window or a box the table does not name, and on a named number box the walk no longer meets.
// It is also the census of the number boxes: every box named as one (and every spin box) declares the range
// it takes, where it is built (core/zahlenfeld's SetzeZahlbereich, or a box's own minimum and maximum), so
// that what it refuses and the message that names it come from one place; a number box without one fails.
// And of the boxes with a width: a box never cuts a text at a maximum length of its own below the line edit's
// usual one (Qt cuts a pasted or loaded text there in silence), and a text box without a width has no limit
// at all (core/textfeld's OhneLaengengrenzen: a stored text of any length shows and saves whole, never cut at
// Qt's usual 32767); a box whose text goes into a field of a width
// names it (core/textfeld's SetzeTextlaenge, lifting its own limit) and is named in Laengenboxen with its
// width (feldgrenzen_rundgang_test.cpp gives each its width + 1 through the box).
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

#include <algorithm>
#include <map>
#include <set>

#include "core/datumsfeld.h"
#include "core/textfeld.h"
#include "core/zahlenfeld.h"
#include "rundgang.h"

using namespace programmtest;

namespace zahlenrundgang {

struct Zahlenfensterboxen {
    const char* fenster;
    // Boxes of typed amounts and quantities (space-separated objectNames).
    const char* zahlen;
    // Boxes that take no amount or quantity.
    const char* texte;
};

const Zahlenfensterboxen Zahlenfeldtabelle[] = {
    // Combo2 is the year of the company overview.
    {"Zavevoz_Hauptform", "", "Text1 Combo5 Combo2 Combo6"},
    {"Zavevoz_Artikelimport", "", "Text2"},
    {"Zavevoz_Kundenimport", "", "Text2"},
    // Text5 carries the progress figure of the backup; it is never seen or typed into.
    {"Frame2", "", "Text5"},
    // Warengruppen.SteuersatzLiestJedenTextGleich.
    {"Zavevoz_Warengruppen", "Text3", "Text1 Text2"},
    {"Zavevoz_Optionen", "", ""},
    {"Zavevoz_Settings", "", "Text1"},
    // GrundeinstellungenZahlen: PreisUndSkontoLesenJedenTextWieJedesZahlenfeld (price of a secondary
    // service, cash discount), TageZinssatzUndAnzahlLesenJedenTextGleich (its days, the net days, the
    // interest rate, the number of documents in the overview), SteuersaetzeLesenJedenTextGleich (the VAT of
    // a secondary service; the normal rate, the reduced and the special rate are checked by the same loop),
    // ZaehlerUndPortLesenJedenTextGleich (the counter of a number range, where customer and article numbers
    // start, the mail port).
    {"Zavevoz_Grundeinstellungen",
     "Text7 Combo1 Text14 Text12 Text13 Combo3 Combo4 Combo5 Text21 Combo_maxlist Text2 Text5 Text4 "
     "Text_portnummer",
     "Text23 Text24 Text25 Text26 Text27 Text28 Text29 Text30 Text31 Text18(0) "
     "Text18(1) Text18(2) Text18(3) Text18(4) Text20 Combo2 textbox_Waehrungssymbol Text34 "
     "textbox_empfaenger textbox_iban textbox_bic Text19 Text6 Text11 Text32 Text33 Text10 Text9 Text8 "
     "Text1 Text3 Text17(0) Text17(1) Text17(2) Text17(3) Text17(4) Text17(5) Text22(0) "
     "Text22(1) Text22(2) Text22(3) txt_freifeld1 txt_freifeld2 txt_freifeld3 "
     "txt_freifeld4 txt_freifeld5 txt_freifeld6 txt_freifeld7 txt_freifeld8"},
    // FormulardesignerTest.NumberBoxesReadTypedNumbersAndNeverAnUnusableValue and
    // FormularTest.SavingTakesTheBoxesByTheNumberRulesAndWritesTheFile (coordinates, sizes, font size);
    // FormulardesignerTest.ReceiptBoxesKeepTheirDefaultsAndLimits (the receipt boxes Text9-Text11).
    {"Zavevoz_Formular", "Text2 Text3 Text4 Text5 Text6 Text7 Combo4 Text9 Text10 Text11",
     "Combo1 Combo_drucker Combo2 Combo6 Combo7 Text8 Combo5 Combo3 Zoom Seitennummer"},
    // Etikettenfenster.ZahlenfelderLesenJedenTextGleich: size and height of a row (every row by the same
    // code).
    {"Zavevoz_Artikeletiketten",
     "Combo3(0) Text2(0) Combo3(1) Text2(1) Combo3(2) Text2(2) Combo3(3) Text2(3) Combo3(4) Text2(4) "
     "Combo3(5) Text2(5) Combo3(6) Text2(6)",
     "Combo4 Combo2(0) Combo2(1) Combo2(2) Combo2(3) Combo2(4) Combo2(5) Combo2(6) Combo1 Combo5 "
     "Text34 Zoom Seitennummer"},
    // Kassentasten.MengeAusDerBoxLiestJedenTextGleich: the search box is the quantity of a quick key.
    {"Zavevoz_Kasse", "Text1", "Text2"},
    // Kundenform.ZahlenfelderLesenJedenTextGleich: discount, cash discount, credit limit, the two terms in
    // days.
    {"Zavevoz_Kundenform", "Text26 Text28 Text29 Text30 Text31",
     "Text37 Text38 Text39 Text40 Text41 Text42 Text43 Text44 Text27 Combo3 Combo4 Text32 Text33 "
     "Text34 Text35 Text36 Text2 Text4 Text5 Text6 Text7 Text8 Text9 Text10 Text11 Text12 Text13 "
     "Text14 Text15 Text16 Text25 Text23 Text22 Text21 Text20 Text19 Text18 Text17 Text3 Text1 Text24 "
     "Combo1"},
    // Artikelform.ZahlenfelderLesenJedenTextGleich (prices of the groups and tiers, all read by one loop of
    // the save; purchase price, weight, stock, minimum stock, order quantity, web order) and
    // Artikelform.BruttoStaffelmengenUndNachsichtigeFelderLesenJedenTextGleich (gross price, tier quantities,
    // delivery time and warranty). Combo4 sets the size of the marked web text (formatting, read by the one
    // reader; no number is stored).
    {"Zavevoz_Artikelform",
     "Text14(0) Text15(0) Text16(0) Text17(0) Text14(1) Text15(1) Text16(1) Text17(1) Text14(2) "
     "Text15(2) Text16(2) Text17(2) Text14(3) Text15(3) Text16(3) Text17(3) Text15(4) Text16(4) "
     "Text17(4) Text23 Text11 Text3 Text13 Text1 Text12 Text10 Text19 Text6",
     "Combo4 Combo5 Text21 Text5(0) Text5(1) Text5(2) Text5(3) Combo3 Combo2 Text7 Text2 Text4 Text8 "
     "Combo1 Text9 Text22 Combo6 Text25"},
    // Zahlenfelder.PositionsfelderLesenJedenTextGleich (position, quantity, price, discount, VAT, purchase
    // price), Zahlenfelder.RabattfelderLesenJedenTextGleich (order discount as an amount, the customer's
    // discount), Kopffelder.RabattInProzentLiestJedenTextGleich (order discount in %). Text40 (weight) and
    // Text44 (stock) show the article's values; nothing reads them.
    {"Zavevoz_Zavevozform", "Text37 Text38 Text41 Text42 Text36 Text48 Text27 Text29 Text46",
     "Text26 Text19 Text24 Text25 Text50 Combo9 Combo3 Combo4 Combo5 Combo6 Text34 Combo8 Text35 "
     "Text39 Text40 Text44 Text47 Combo1 Combo2 Combo10 Text8 Combo7 Text2 Text14 Text13 Text4 Text5 "
     "Text6 Text7 Text9 Text10 Text11 Text12 Text23 Text22 Text21 Text20 Text18 Text17 Text3 Text1"},
    // Druckform.KopienLesenJedenTextGleich: the copies. Combo4 sets the size of the marked mail text
    // (formatting, read by the one reader; no number is stored).
    {"Zavevoz_Druckform", "Text8", "Combo4 Text4 Text1 Text2 Text3 Combo2 Combo5 Text5 Text6 Text7 Combo1"},
    {"Vorschaufenster", "", "Zoom Seitennummer"},
    // Barbelegdialog.BetragLiestJedenTextWieJedesZahlenfeld (the amount),
    // Barbelegdialog.KopienSindGanzVonEinsBisZehn (the copies, refused outside 1 to 10 before anything is
    // stored; Barbelegdruck.KopienDruckerUndNachdruck reads the setting where the receipt prints).
    {"frm_Barbeleg", "Textbox_betrag Combo_Belegkopie", "Combobox_Zahlart txt_referenz Combobox_druckername"},
    {"Zavevoz_Lagerbestand", "", "Combo1"},
    // Order and delivery note numbers, the supplier; the delivered quantity and the purchase price are typed
    // into input boxes (LagerzugangBuchung.LiefermengeLiestJedenTextWieJedesZahlenfeld).
    {"Zavevoz_Lagerzugang", "", "Text1 Text2 Combo1"},
    {"Zavevoz_SN", "", "Text2"},
    {"Zavevoz_Lagerwert", "", ""},
    {"Zavevoz_Inventur", "", ""},
    // NewsletterTest.GruppengroesseLiestJedenTextGleich.
    {"Zavevoz_Newsletter", "Text1", "txt_artikel Combo_Jahr"},
    {"Zavevoz_Twain", "", "Text1 Combo1"},
    {"Zavevoz_Emaillogfile", "", "Text49 Text1 Text2"},
    {"Zavevoz_Tagesbericht", "", ""},
    {"Zavevoz_EFSTA", "", "Textbox_ip txt_portnummer textbox_Kassennummer"},
    {"Zavevoz_Belegnachdruck", "", "txt_Belegnummer Combobox_druckername"},
    {"Frame_Export", "", ""},
    {"Zavevoz_BMD", "", "Text1"},
    {"Zavevoz_Mandant", "", "Text2 Text3 Text4 Text1"},
    {"Zavevoz_KassenbuchKonfigurieren", "", ""},
    // Kassenbuchfenster.SummeLiestJedenTextWieJedesZahlenfeld: the amount.
    {"Zavevoz_Kassenbuch", "txt_summe", "Combo_Grund txt_Zusatzinfos"},
    {"Zavevoz_Email_Anhang", "", "Text1 Text2"},
    {"Zavevoz_Webshop", "", "Text2 Text1 Text28 Text29 Text3"},
};

// The boxes that name a width (core/textfeld.h): window, box, width.
struct Laengenbox {
    const char* fenster;
    const char* box;
    int zeichen;
};
const Laengenbox Laengenboxen[] = {
    {"Zavevoz_Warengruppen", "Text1", 4},
    {"Zavevoz_Warengruppen", "Text2", 254},
    {"Zavevoz_Formular", "Text8", 65535},
};

// A line edit's usual maximum length: a box below it cuts in silence.
constexpr int UeblicheLaenge = 32767;

QSet<QString> namen(const char* liste) {
    const QStringList l = QString::fromLatin1(liste).split(u' ', Qt::SkipEmptyParts);
    return QSet<QString>(l.begin(), l.end());
}

// The boxes of a window a user can type into: line edits, editable combo boxes and spin boxes that are not
// read-only; date boxes take dates only.
QStringList Tippboxen(QWidget* fenster) {
    QStringList r;
    for (QWidget* c : fenster->findChildren<QWidget*>()) {
        if (c->window() != fenster || c->objectName().startsWith(u"qt_")) continue;
        if (qobject_cast<Datumsfeld*>(c)) continue;  // dates go through the date reader
        if (auto* t = qobject_cast<QLineEdit*>(c)) {
            if (qobject_cast<QComboBox*>(t->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(t->parentWidget()))
                continue;
            if (!t->isReadOnly()) r << c->objectName();
        } else if (auto* k = qobject_cast<QComboBox*>(c)) {
            if (k->isEditable() && k->lineEdit() && !k->lineEdit()->isReadOnly()) r << c->objectName();
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) {
            if (!qobject_cast<QDateTimeEdit*>(s) && !s->isReadOnly()) r << c->objectName();
        }
    }
    return r;
}

// The range a number box declares: by core/zahlenfeld, or its own minimum and maximum (a spin box, the
// preview's zoom); "" when it declares none.
QString Bereich(const QWidget* box) {
    if (const std::optional<Zahlbereich> b = ZahlbereichVon(box)) return Bereichstext(*b);
    const QVariant von = box->property("minimum"), bis = box->property("maximum");
    if (von.isValid() && bis.isValid()) return von.toString() + QStringLiteral(" bis ") + bis.toString();
    return {};
}

}  // namespace zahlenrundgang

using namespace zahlenrundgang;

TEST_F(Rundgang, JedesZahlenfeldIstGenannt) {
    std::map<QString, const Zahlenfensterboxen*> tabelle;
    for (const Zahlenfensterboxen& f : Zahlenfeldtabelle) tabelle[QString::fromLatin1(f.fenster)] = &f;
    std::map<QString, QSet<QString>> getroffen;  // window → boxes met
    QSet<QString> laengen;                       // "window box" of the boxes met that name a width
    QStringList fehler;
    auto pruefe = [&](QWidget* w, const QString& schritt) {
        const QString name = fensterName(w);
        const bool neu = !getroffen.count(name);
        QSet<QString>& boxen = getroffen[name];
        const auto eintrag = tabelle.find(name);
        if (eintrag == tabelle.end()) {
            if (neu)
                fehler << QStringLiteral("Fenster %1 (%2) fehlt in der Zahlenfeldtabelle: %3")
                              .arg(name, schritt, Tippboxen(w).join(u' '));
            return;
        }
        const QSet<QString> zahlen = namen(eintrag->second->zahlen);
        const QSet<QString> texte = namen(eintrag->second->texte);
        for (const QString& box : Tippboxen(w)) {
            if (boxen.contains(box)) continue;
            boxen.insert(box);
            if (!zahlen.contains(box) && !texte.contains(box))
                fehler << QStringLiteral("%1 (%2): Eingabefeld %3 ist weder als Zahl noch als Text genannt")
                              .arg(name, schritt, box);
            // The census: a number box declares its range.
            const QWidget* b = w->findChild<QWidget*>(box);
            if (b && (zahlen.contains(box) || qobject_cast<const QAbstractSpinBox*>(b)) &&
                Bereich(b).isEmpty())
                fehler
                    << QStringLiteral("%1 (%2): Zahlenfeld %3 nennt keinen Bereich").arg(name, schritt, box);
            // The census of the widths: no box cuts below the usual length; a width is named.
            const QLineEdit* zeile = qobject_cast<const QLineEdit*>(b);
            if (!zeile)
                if (const auto* c = qobject_cast<const QComboBox*>(b)) zeile = c->lineEdit();
            // A text box without a named width holds a text of any length (a stored one shows and saves
            // whole): Qt's usual 32767 cuts it.
            const bool textOhneBreite = texte.contains(box) && b && !TextlaengeVon(b);
            if (zeile && (zeile->maxLength() < UeblicheLaenge ||
                          (textOhneBreite && zeile->maxLength() <= UeblicheLaenge)))
                fehler << QStringLiteral("%1 (%2): Eingabefeld %3 kürzt still auf %4 Zeichen")
                              .arg(name, schritt, box)
                              .arg(zeile->maxLength());
            if (const std::optional<int> breite = b ? TextlaengeVon(b) : std::nullopt) {
                laengen.insert(name + u' ' + box);
                const auto genannt =
                    std::find_if(std::begin(Laengenboxen), std::end(Laengenboxen), [&](const Laengenbox& l) {
                        return name == QString::fromLatin1(l.fenster) && box == QString::fromLatin1(l.box);
                    });
                if (genannt == std::end(Laengenboxen) || genannt->zeichen != *breite)
                    fehler << QStringLiteral(
                                  "%1 (%2): Eingabefeld %3 nimmt %4 Zeichen und fehlt in Laengenboxen")
                                  .arg(name, schritt, box)
                                  .arg(*breite);
            }
            // A box named as text that declares a range is a number box.
            if (b && texte.contains(box) && ZahlbereichVon(b))
                fehler << QStringLiteral(
                              "%1 (%2): Eingabefeld %3 nennt einen Bereich (%4) und steht bei den Texten")
                              .arg(name, schritt, box, Bereich(b));
        }
    };
    bool hauptfenster = false;
    besucher = [&](QWidget* w, const QString& schritt) {
        if (!hauptfenster) {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (qobject_cast<Zavevoz_Hauptform*>(t)) pruefe(t, QStringLiteral("Start"));
            hauptfenster = true;
        }
        pruefe(w, schritt);
    };
    geheRundgang(Verlust::Keiner);
    EXPECT_TRUE(hauptfenster);
    for (const Zahlenfensterboxen& f : Zahlenfeldtabelle) {
        const QString name = QString::fromLatin1(f.fenster);
        if (!getroffen.count(name)) {
            fehler
                << QStringLiteral("Fenster %1 der Zahlenfeldtabelle kommt im Rundgang nicht vor").arg(name);
            continue;
        }
        for (const QString& box : namen(f.zahlen))
            if (!getroffen[name].contains(box))
                fehler << QStringLiteral("%1: Zahlenfeld %2 kommt im Rundgang nicht vor").arg(name, box);
    }
    for (const Laengenbox& l : Laengenboxen)
        if (!laengen.contains(QString::fromLatin1(l.fenster) + u' ' + QString::fromLatin1(l.box)))
            fehler << QStringLiteral("%1: Eingabefeld %2 der Laengenboxen kommt im Rundgang nicht vor")
                          .arg(QString::fromLatin1(l.fenster), QString::fromLatin1(l.box));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
