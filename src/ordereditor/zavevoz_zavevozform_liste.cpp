// The order editor's position list: "Übernehmen", "Verwerfen", "Position bearbeiten", "Pos +" / "Pos -" and
// the selection of a row with its delivery date.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QModelIndex>
#include <QPushButton>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/datumsfeld.h"
#include "core/exaktebetraege.h"
#include "core/listenfeld.h"
#include "core/listenwahl.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zahlenfeld.h"
#include "core/zugaenglichkeit.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/positionsliste.h"
#include "ordereditor/positionsregeln.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "platform/textdokument.h"

namespace {

// Set A: disabled while a booked position of an open document is in the entry area.
const char* const SatzA[] = {"Text8",        "Combo5",   "Combo7",    "Combo8",    "Text34", "Text46",
                             "Frame1",       "Frame2",   "DTPicker1", "DTPicker2", "Combo2", "Combo10",
                             "RichTextBox1", "Command5", "Text2",     "Text14",    "Text13", "Command10",
                             "Command9",     "Text35",   "Text38",    "Text44",    "Text36"};
// Set B: enabled by a take-over and by editing an unbooked position of an open document.
const char* const SatzB[] = {"Text8",        "Combo5",   "Combo7",    "Combo8",    "Text34", "Text46",
                             "Frame1",       "Frame2",   "DTPicker1", "DTPicker2", "Combo2", "Combo10",
                             "RichTextBox1", "Command5", "Text2",     "Text14",    "Text13", "Command10",
                             "Command9",     "Text35",   "Text38",    "Text41",    "Text42", "Text48",
                             "Text37",       "Text39",   "Text40",    "Text44",    "Text36"};

}  // namespace

void Zavevoz_Zavevozform::verbindePositionsliste() {
    connect(el<QPushButton>(QStringLiteral("Command15")), &QPushButton::clicked, this,
            [this] { Command15_Click(); });
    connect(el<QPushButton>(QStringLiteral("Command16")), &QPushButton::clicked, this,
            [this] { Command16_Click(); });
    connect(el<QPushButton>(QStringLiteral("Command14")), &QPushButton::clicked, this,
            [this] { Command14_Click(); });
    connect(el<QPushButton>(QStringLiteral("Command12")), &QPushButton::clicked, this,
            [this] { Command12_Click(); });
    connect(el<QPushButton>(QStringLiteral("Command13")), &QPushButton::clicked, this,
            [this] { Command13_Click(); });
    // The selected position follows the row the list shows chosen, however it got there (a click, the keys,
    // type-ahead); a rebuilt list has none. Enter and a double-click edit it.
    FolgeListenwahl(
        listView1_, this, [this](int zeile) { ListView1_ItemClick(zeile); },
        [this](int) { Command14_Click(); });
}

bool Zavevoz_Zavevozform::abgeschlossen() const {
    return std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg].aktiv != Offen;
}

void Zavevoz_Zavevozform::setzeAuswahlZurueck() {
    auto& z = zustand();
    z.MarkiertePositionsnummer = 0;
    z.MarkierteArtikelnummer.clear();
    z.MarkierterPositionsplatz = 0;
}

int Zavevoz_Zavevozform::markierterPlatz() const {
    const auto& z = zustand();
    return MarkierterPlatz(z.Positionen, z.MarkierterPositionsplatz, z.MarkiertePositionsnummer,
                           z.MarkierteArtikelnummer);
}

void Zavevoz_Zavevozform::aktiviereSatzB() {
    for (const char* name : SatzB) element(QString::fromLatin1(name))->setEnabled(true);
}

void Zavevoz_Zavevozform::sperreSatzA() {
    for (const char* name : SatzA) element(QString::fromLatin1(name))->setEnabled(false);
}

// The buttons that stay usable beside an entry: the list, "Verwerfen", saving, stepping and output.
void Zavevoz_Zavevozform::setzeEintragsknoepfe(bool bereit) {
    listView1_->setEnabled(bereit);
    for (const char* name : {"Command16", "Command1", "Command20", "Command21", "Command25"})
        el<QPushButton>(QString::fromLatin1(name))->setEnabled(bereit);
    if (bereit) {
        setzeSchrittknoepfe();
    } else {
        el<QPushButton>(QStringLiteral("Command2"))->setEnabled(false);
        el<QPushButton>(QStringLiteral("Command4"))->setEnabled(false);
    }
}

bool Zavevoz_Zavevozform::Command15_Click() {
    auto& z = zustand();
    z.BelegGeaendert = 1;
    const int art = combo(QStringLiteral("Combo5"))->currentIndex();
    if (art == Nebenleistung || art == Textposition) {
        text(QStringLiteral("Text38"))->setText(QStringLiteral("1"));
        text(QStringLiteral("Text42"))->setText(QStringLiteral("0"));
    }
    if (art == Textposition) {
        text(QStringLiteral("Text36"))->setText(QStringLiteral("0,00"));
        z.Positionspreis = 0;
        text(QStringLiteral("Text41"))->setText(QStringLiteral("0"));
    }
    if (text(QStringLiteral("Text42"))->text().isEmpty())
        text(QStringLiteral("Text42"))->setText(QStringLiteral("0,00"));

    Positionseintrag e;
    e.positionsart = qint16(std::max(art, 0));
    e.steuer = text(QStringLiteral("Text36"))->text();
    e.position = text(QStringLiteral("Text37"))->text();
    e.menge = text(QStringLiteral("Text38"))->text();
    e.preis = text(QStringLiteral("Text41"))->text();
    // The discount is checked as the user typed it; one the price box computed (a price typed above the list
    // price or below 0) is taken with the price, never refused as a discount the user did not type.
    e.rabatt = rabattGetippt_ ? text(QStringLiteral("Text42"))->text() : QStringLiteral("0");
    e.einkaufspreis = text(QStringLiteral("Text48"))->text();
    e.belegnummer = text(QStringLiteral("Text15"))->text();
    e.artikelnummer = text(QStringLiteral("Text34"))->text();
    e.bezeichnung = text(QStringLiteral("Text35"))->text();
    e.text = feldtext(textbox(QStringLiteral("RichTextBox4")));
    e.einheit = text(QStringLiteral("Text39"))->text();
    e.seriennummer = text(QStringLiteral("Text47"))->text();
    // The price the box shows, whatever way its text got there.
    e.positionspreis = AngezeigterPreis(e.preis, z.Positionspreis, bruttosatz());
    // A position without list price that got a typed discount lists the typed price as its list price, so
    // that the discount shows in the list and on the print.
    e.listenpreis =
        arbeitsartikel().vk.zahl() == std::optional<double>(0) && rabattGetippt_ && preisOhneListenpreis_
            ? GespeicherteZahl(*preisOhneListenpreis_)
            : arbeitsartikel().vk;
    e.lieferdatum = datumswert(datum(QStringLiteral("DTPicker2")));
    e.auftragsdatum = datumswert(datum(QStringLiteral("DTPicker1")));
    e.gebucht = check(QStringLiteral("Check8"))->isChecked();
    e.belegart = arbeitsbeleg().art;
    const PositionSatz vorher = std::as_const(z.Positionen)[std::max(ErsterFreierPlatz(z.Positionen), 1)];
    Positionsuebernahme u = UebernimmPosition(z.Positionen, e);
    if (u.platz != 0) {
        // A document whose totals the position would take beyond the amount bound keeps its positions; the
        // total box is named.
        if (const std::optional<Summengrenze> g =
                UeberschritteneSumme(BetraegeDerPositionen(arbeitsbeleg(), z.Positionen, z.MwStSaetze))) {
            z.Positionen[u.platz] = vorher;
            u = {0, Betragsgrenzmeldung(Bedienelementname(text(g->feld)), g->betrag), QString()};
        }
    }
    if (u.platz == 0) {
        // The field checks answer with the plain message: text, OK, the program's title; a box at fault is
        // named with what it takes (when its own text lies outside), and gets the focus.
        dialoge::Meldung m;
        m.text = u.fehler;
        QLineEdit* feld = u.feld.isEmpty() ? nullptr : text(u.feld);
        if (feld)
            if (const auto bereich = ZahlbereichVon(feld); bereich && !ZahlImBereich(feld->text(), *bereich))
                m.text +=
                    QStringLiteral("\r\n") + Bereichsmeldung(Bedienelementname(feld), feld->text(), *bereich);
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        if (feld && feld->isVisible() && feld->isEnabled()) feld->setFocus(Qt::OtherFocusReason);
        return false;
    }

    Command16_Click();
    el<QPushButton>(QStringLiteral("Command15"))->setEnabled(false);
    listView1_->setEnabled(true);
    el<QPushButton>(QStringLiteral("Command16"))->setEnabled(true);
    setzeAuswahlZurueck();
    z.Listenpreis = 0;
    preisOhneListenpreis_.reset();
    if (text(QStringLiteral("Text34"))->isEnabled()) text(QStringLiteral("Text34"))->setFocus();
    if (!abgeschlossen()) aktiviereSatzB();
    return true;
}

void Zavevoz_Zavevozform::Command16_Click() {
    auto& z = zustand();
    rabattGetippt_ = false;
    for (const char* name : {"Text35", "Text34", "Text39", "Text38", "Text37", "Text41"})
        text(QString::fromLatin1(name))->clear();
    setzeFeldtext(textbox(QStringLiteral("RichTextBox4")), QString());
    z.Positionspreis = 0;
    for (const char* name : {"Text36", "Text47", "Text44", "Text42", "Text40", "Text43"})
        text(QString::fromLatin1(name))->clear();
    setzePositionsart(Stammartikel);
    el<QPushButton>(QStringLiteral("Command15"))->setEnabled(false);
    setzeEintragsknoepfe(true);
    check(QStringLiteral("Check8"))->setChecked(false);
    setzeAuswahlZurueck();
    ZeigeArtikelPos();
    z.Listenpreis = 0;
    preisOhneListenpreis_.reset();
    if (text(QStringLiteral("Text34"))->isEnabled()) text(QStringLiteral("Text34"))->setFocus();
}

void Zavevoz_Zavevozform::Command14_Click() {
    auto& z = zustand();
    // The position of the row the list shows chosen; without one there is nothing to edit.
    if (!nimmPositionswahl()) return;
    z.BelegGeaendert = 1;
    bool gebucht = false;
    if (const int i = markierterPlatz()) {
        PositionSatz& p = z.Positionen[i];
        gebucht = p.aktiv.ja();
        if (p.art <= Stammartikel) {
            try {
                LadeArtikelNachNummer(p.artikelnummer);
            } catch (const datenbank::Fehler& f) {
                MeldeDatenbankfehler(f);
                arbeitsartikel() = ArtikelSatz{};
            }
            const ArtikelSatz& a = arbeitsartikel();
            text(QStringLiteral("Text40"))->setText(a.gewicht.alsText(u"#0.000"));
            zeigeWarengruppe(a.warengruppe);
            text(QStringLiteral("Text44"))->setText(a.bestand.alsText());
        }
        check(QStringLiteral("Check8"))->setChecked(gebucht);
        // A word another program stored shows as it stands; the take-over refuses it in its box (a number
        // must be typed), a list price that is a word stays the position's.
        z.Listenpreis = p.normalpreis.zahl().value_or(0.0);  // 0: a word is no list price to discount
        // A position without list price: its price is the base of a discount typed now.
        preisOhneListenpreis_ =
            p.normalpreis.zahl() == std::optional<double>(0) ? p.preis.zahl() : std::nullopt;
        text(QStringLiteral("Text37"))->setText(QString::number(p.dbPosition));
        // The quantity whole (at least three decimals), so that a take-over keeps it as it was.
        text(QStringLiteral("Text38"))->setText(p.menge.alsText(u"#0.000############"));
        text(QStringLiteral("Text39"))->setText(p.einheit);
        const auto eingabe = [](double w) { return ZahlAlsEingabe(w); };
        text(QStringLiteral("Text42"))
            ->setText(
                Verrechnet([](double normal, double preis) { return normal - preis; }, p.normalpreis, p.preis)
                    .zeige(eingabe));
        text(QStringLiteral("Text48"))->setText(p.einkaufspreis.zeige(eingabe));
        arbeitsartikel().vk = p.normalpreis;
        // 0: held only; the box shows the word, which the take-over refuses ("preis falsch").
        z.Positionspreis = p.preis.zahl().value_or(0.0);
        // As the row shows it: in gross display the gross unit price.
        text(QStringLiteral("Text41"))
            ->setText(
                (ZeigtArbeitsbelegBrutto()
                     ? Verrechnet([](double preis, double satz) { return Bruttoeinzelpreis(preis, satz, 4); },
                                  p.preis, p.steuer)
                     : p.preis)
                    .zeige([](double w) { return PreisText(w); }));
        text(QStringLiteral("Text35"))->setText(p.artikelbezeichnung);
        text(QStringLiteral("Text35"))->setCursorPosition(0);
        setzeFeldtext(textbox(QStringLiteral("RichTextBox4")), p.artikeltext);
        text(QStringLiteral("Text36"))->setText(p.steuer.alsText(u"#0.00"));
        text(QStringLiteral("Text47"))->setText(p.seriennummer);
        text(QStringLiteral("Text34"))->setText(p.artikelnummer);
        if (p.art < 0) p.art = Stammartikel;
        setzePositionsart(p.art);
        // The position now lives in the entry area only.
        const qint16 auftragsart = p.auftragsart;
        p = PositionSatz{};
        p.auftragsart = auftragsart;
    }
    BerechneRabatt();
    for (const char* name : {"Command14", "Command13", "Command12", "Command10"})
        el<QPushButton>(QString::fromLatin1(name))->setEnabled(false);
    setzeEintragsknoepfe(false);
    el<QPushButton>(QStringLiteral("Command15"))->setEnabled(true);
    if (!abgeschlossen()) {
        if (gebucht)
            sperreSatzA();
        else
            aktiviereSatzB();
    }
}

void Zavevoz_Zavevozform::Command12_Click() {
    auto& z = zustand();
    if (!nimmPositionswahl()) return;
    if (const int i = markierterPlatz())
        if (z.Positionen[i].dbPosition < 2000) ++z.Positionen[i].dbPosition;
    ZeigeArtikelPos();
    z.BelegGeaendert = 1;
    if (text(QStringLiteral("Text34"))->isEnabled()) text(QStringLiteral("Text34"))->setFocus();
}

void Zavevoz_Zavevozform::Command13_Click() {
    auto& z = zustand();
    if (!nimmPositionswahl()) return;
    if (const int i = markierterPlatz())
        if (z.Positionen[i].dbPosition > 1) --z.Positionen[i].dbPosition;
    ZeigeArtikelPos();
    z.BelegGeaendert = 1;
    if (text(QStringLiteral("Text34"))->isEnabled()) text(QStringLiteral("Text34"))->setFocus();
}

bool Zavevoz_Zavevozform::nimmPositionswahl() {
    const int zeile = GewaehlteZeile(listView1_);
    ListView1_ItemClick(zeile);
    return zeile >= 0;
}

void Zavevoz_Zavevozform::ListView1_ItemClick(int zeile) {
    auto& z = zustand();
    if (zeile < 0 || zeile >= listView1_->zeilen()) {
        // No row chosen (the list rebuilt, the mark taken away): no position is selected and the row buttons
        // wait for one.
        setzeAuswahlZurueck();
        for (const char* name : {"Command10", "Command12", "Command13", "Command14", "DTPicker5"})
            element(QString::fromLatin1(name))->setEnabled(false);
        return;
    }
    z.MarkiertePositionsnummer = FuehrendeZahl16(listView1_->text(zeile, QStringLiteral("Pos.")));
    z.MarkierteArtikelnummer = listView1_->text(zeile, QStringLiteral("ArtikelNr."));
    // The row is the position: two rows of one number and article are two positions.
    const auto* inhalt = dynamic_cast<const Positionsinhalt*>(listView1_->inhalt());
    z.MarkierterPositionsplatz = inhalt && zeile < inhalt->zeilen() ? inhalt->platz(zeile) : 0;
    const int i = markierterPlatz();
    setzeDatum(datum(QStringLiteral("DTPicker5")), i ? z.Positionen[i].lieferdatum : DatumZeit());
    if (abgeschlossen()) {
        el<QPushButton>(QStringLiteral("Command14"))->setEnabled(true);
        return;
    }
    for (const char* name : {"Command10", "Command12", "Command13", "Command14", "DTPicker5"})
        element(QString::fromLatin1(name))->setEnabled(true);
}
