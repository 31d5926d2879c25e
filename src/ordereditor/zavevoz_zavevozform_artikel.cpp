// The order editor's article positions: the lookup by Enter or the pick dialog, pricing by price group and
// quantity tier, the tier price list, the position kinds and the secondary services.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/eingaberegel.h"
#include "core/fenster.h"
#include "core/programmzustand.h"
#include "core/staffelmengen.h"
#include "core/steuerelemente.h"
#include "core/zahlen.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "ordereditor/artikelpositionen.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/positionsregeln.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "platform/textdokument.h"

namespace {

// The fields of an article position, hidden for secondary services and text lines, with their labels.
const char* const NurArtikel[] = {"Text38",  "Text39",  "Text40",  "Text42",  "Text43",
                                  "Text44",  "Text47",  "Label46", "Label47", "Label48",
                                  "Label50", "Label51", "Label52", "Label43"};
// Price and VAT rate: articles and secondary services.
const char* const MitPreis[] = {"Text41", "Label49", "Text36", "Label44"};

}  // namespace

void Zavevoz_Zavevozform::verbindeArtikel() {
    beiTaste(QStringLiteral("Text34"), eingaberegel::Enter, [this](int taste) { Text34_KeyUp(taste); });
    connect(el<QToolButton>(QStringLiteral("Command9")), &QToolButton::clicked, this,
            [this] { Command9_Click(); });
    beiEingabe(QStringLiteral("Text38"), [this] { Text38_KeyUp(0); });
    beiDoppelklick(QStringLiteral("Text38"), [this] { Text38_DblClick(); });
    Kombinationsfeld* combo5 = combo(QStringLiteral("Combo5"));
    connect(combo5, &Kombinationsfeld::geklickt, this, [this] {
        Combo5_Click();
        // A text position is written next: its description takes the focus.
        if (combo(QStringLiteral("Combo5"))->currentIndex() == Textposition)
            text(QStringLiteral("Text35"))->setFocus();
    });
    // Typing in the kind's box puts it back to "Stammartikel".
    connect(combo5, &Kombinationsfeld::bearbeitet, this, [this] { Combo5_KeyUp(); });
    connect(combo(QStringLiteral("Combo8")), &Kombinationsfeld::geklickt, this, [this] { Combo8_Click(); });
    // The fields of the kinds keep their places when others are hidden.
    for (const char* name : NurArtikel) {
        QWidget* w = element(QString::fromLatin1(name));
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    for (const char* name : MitPreis) {
        QWidget* w = element(QString::fromLatin1(name));
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    // A click on the tier price list closes it.
    for (const char* liste : {"List1", "List2"})
        connect(el<QListWidget>(QString::fromLatin1(liste)), &QListWidget::clicked, this,
                [this] { element(QStringLiteral("Frame4"))->hide(); });
}

void Zavevoz_Zavevozform::Text34_KeyUp(int taste) {
    if (istEnter(taste) && !text(QStringLiteral("Text34"))->text().isEmpty()) SucheArtikelposition();
}

void Zavevoz_Zavevozform::SucheArtikelposition() {
    auto& z = zustand();
    gemeldeterPreis_.clear();
    try {
        SucheArtikel(text(QStringLiteral("Text34"))->text(), z.ArtikelnummerAusAuswahl == 1);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    ArtikelSatz& a = arbeitsartikel();
    if (a.gesperrt.ja()) {
        dialoge::Meldung m;
        m.text = QStringLiteral("Dieser Artikel ist für den Verkauf gesperrt!");
        m.titel = QStringLiteral("Artikel gesperrt");
        m.symbol = dialoge::Symbol::Kritisch;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
    }
    if (a.infowert2.zahl() == 1.0) {
        dialoge::Meldung frage;
        frage.text = QStringLiteral("Achtung, dieser Artikel ist ein externer Lieferanten-Artikel!") +
                     QStringLiteral("\r\nSoll der Artikel in den internen Stamm übernommen werden?");
        frage.titel = QStringLiteral("Fremdartikel");
        frage.knoepfe = dialoge::Knoepfe::JaNein;
        frage.symbol = dialoge::Symbol::Frage;
        frage.eltern = this;
        if (dialoge::aktiv().meldung(frage) == dialoge::Antwort::Ja) {
            try {
                UebernehmeFremdartikel(a.artikelnummer);
                a.infowert2 = 0;
            } catch (const datenbank::Fehler& f) {
                MeldeDatenbankfehler(f);
            }
        }
    }
    text(QStringLiteral("Text34"))->setText(a.artikelnummer);
    text(QStringLiteral("Text35"))->setText(a.bezeichnung);
    text(QStringLiteral("Text35"))->setCursorPosition(0);

    // The position text: the article's own, or the components of a set before it.
    QString positionstext = a.zusatztext;
    if (!a.stueckliste.isEmpty()) {
        StueckListeEnCodieren()();
        positionstext = Settext(z.Stuecklistenpositionen, a.zusatztext);
    }
    if (combo(QStringLiteral("Combo1"))->text() == u"Bestellung")
        positionstext = MitLieferantenzeilen(positionstext, a, z.PreiseBeiBestellung == 1, z.WaehrungsSymbol);
    setzeFeldtext(textbox(QStringLiteral("RichTextBox4")), positionstext);

    text(QStringLiteral("Text39"))->setText(a.einheit);
    text(QStringLiteral("Text40"))->setText(a.gewicht.alsText(u"#0.000"));
    text(QStringLiteral("Text38"))->setText(QStringLiteral("1,00"));
    text(QStringLiteral("Text48"))->setText(a.ek.alsText(u"#0.000"));

    LeseStaffelmengen(Programmzustand::Arbeitsartikel);
    staffelpreisFuerMenge();
    setzeRabattfarbe(Rabattfarbe::Normal);
    // A list price that is a word gives no discount (the price found is refused and named above).
    z.Listenpreis = a.vk.zahl().value_or(0.0);  // 0: "no list price", no discount is taken off a word
    preisOhneListenpreis_.reset();
    rabattNachKundenrabatt();
    zeigeWarengruppe(a.warengruppe);
    // In gross display the price shows at the rate the product group gave.
    if (!preisKeineZahl_ && bruttosatz()) zeigePositionspreis();
    text(QStringLiteral("Text44"))->setText(a.bestand.alsText());

    SetPosCount();
    el<QPushButton>(QStringLiteral("Command15"))->setEnabled(true);

    const qint16 art = arbeitsbeleg().art;
    if (!text(QStringLiteral("Text34"))->text().isEmpty() && z.SNZwang == 1 &&
        (art == Rechnung || art == Lieferschein || art == Reparatur)) {
        dialoge::Eingabe e;
        e.aufforderung = QStringLiteral("Bitte Geräte-Seriennummer angeben:");
        e.titel = QStringLiteral("Seriennummer");
        e.vorgabe = text(QStringLiteral("Text47"))->text();
        e.eltern = this;
        text(QStringLiteral("Text47"))->setText(dialoge::aktiv().eingabe(e).value_or(QString()));
    }
}

// Tier pricing: the price of the document's price group at the tier of the quantity in Text38.
void Zavevoz_Zavevozform::staffelpreisFuerMenge() {
    auto& z = zustand();
    const double menge = Mengeneingabe(text(QStringLiteral("Text38"))->text()).value_or(0.0);
    const auto preis = PreisFuerMenge(arbeitsartikel(), arbeitsbeleg().preisgruppe, menge, z.Staffelmengen);
    gruppenpreis_.reset();
    preisKeineZahl_ = false;
    if (!preis) return;
    if (preis->keineZahl) {
        // No price from a column that is no number: the box is emptied (once: a price typed then stays while
        // the quantity is typed) and the column named.
        preisKeineZahl_ = true;
        const auto& [feld, wert] = *preis->keineZahl;
        const QString nummer = arbeitsartikel().artikelnummer;
        if (gemeldeterPreis_ != nummer + u'\n' + feld) {
            gemeldeterPreis_ = nummer + u'\n' + feld;
            z.Positionspreis = 0;
            text(QStringLiteral("Text41"))->clear();
            dialoge::Meldung m;
            m.text =
                satzzugriff::KeineZahlText(feld, wert, QStringLiteral("von Artikel ") + nummer,
                                           QStringLiteral("der Preis wurde nicht übernommen; geben Sie ihn "
                                                          "unter „Preis/Einheit“ ein."));
            m.titel = QStringLiteral("Preis");
            m.symbol = dialoge::Symbol::Ausruf;
            m.eltern = this;
            dialoge::aktiv().meldung(m);
        }
        return;
    }
    gruppenpreis_ = preis->preis;
    z.Positionspreis = preis->preis;
    zeigePositionspreis(preis->text);
}

std::optional<double> Zavevoz_Zavevozform::bruttosatz() {
    if (!ZeigtArbeitsbelegBrutto()) return std::nullopt;
    return Steuersatzeingabe(text(QStringLiteral("Text36"))->text()).value_or(0.0);
}

void Zavevoz_Zavevozform::zeigePositionspreis(const std::optional<QString>& nettotext) {
    const std::optional<double> satz = bruttosatz();
    text(QStringLiteral("Text41"))
        ->setText(!satz && nettotext ? *nettotext : Preisfeldtext(zustand().Positionspreis, satz));
}

// A customer discount other than 0 is taken off the price of the group and tier; without one the discount box
// shows what the price represents.
void Zavevoz_Zavevozform::rabattNachKundenrabatt() {
    if (ZahlfeldWert(text(QStringLiteral("Text46"))).value_or(0.0) == 0)
        BerechneRabatt();
    else
        BerechneRabatt1();
}

void Zavevoz_Zavevozform::zeigeWarengruppe(const QString& warengruppe) {
    // An article without a known product group keeps its own VAT rate (an empty group never matches the
    // empty entries after the loaded groups).
    const int i = warengruppe.trimmed().isEmpty() ? 0 : Warengruppenindex(warengruppe);
    if (i == 0) {
        text(QStringLiteral("Text36"))->setText(arbeitsartikel().steuersatz.alsText(u"#0.00"));
        text(QStringLiteral("Text43"))->clear();
        return;
    }
    const WarengruppeSatz& g = std::as_const(zustand().GeladeneWarengruppen)[i];
    text(QStringLiteral("Text36"))->setText(g.mwst.alsText(u"#0.00"));
    arbeitsartikel().steuersatz = g.mwst;
    text(QStringLiteral("Text43"))->setText(g.bezeichnung);
}

void Zavevoz_Zavevozform::Command9_Click() {
    auto& z = zustand();
    text(QStringLiteral("Text34"))->setFocus();
    // The dialog loads its list into the article array: the article of the entry area is kept when nothing
    // is picked.
    const ArtikelSatz vorher = arbeitsartikel();
    z.GewaehlteArtikelnummer.clear();
    z.ArtikelauswahlOffen = 1;
    OeffneArtikelauswahl()();
    z.ArtikelauswahlOffen = 0;
    if (z.GewaehlteArtikelnummer.isEmpty()) {
        arbeitsartikel() = vorher;
        return;
    }
    text(QStringLiteral("Text34"))->setText(z.GewaehlteArtikelnummer);
    z.ArtikelnummerAusAuswahl = 1;
    SucheArtikelposition();
    z.ArtikelnummerAusAuswahl = 0;
}

void Zavevoz_Zavevozform::Text38_KeyUp(int) {
    auto& z = zustand();
    if (!Mengeneingabe(text(QStringLiteral("Text38"))->text())) return;
    // Without an article there is no price to follow the quantity: a typed price stays.
    if (arbeitsartikel().artikelnummer.isEmpty()) return;
    LeseStaffelmengen(Programmzustand::Arbeitsartikel);
    staffelpreisFuerMenge();
    z.Listenpreis = arbeitsartikel().vk.zahl().value_or(0.0);  // 0: a word is no list price to discount
    rabattNachKundenrabatt();
}

void Zavevoz_Zavevozform::Text38_DblClick() {
    if (text(QStringLiteral("Text34"))->text().isEmpty()) return;
    QWidget* frame4 = element(QStringLiteral("Frame4"));
    if (frame4->isVisible()) {
        frame4->hide();
        return;
    }
    // The article's own thresholds and the prices charged from each.
    auto& z = zustand();
    LeseStaffelmengen(Programmzustand::Arbeitsartikel);
    auto* list2 = el<QListWidget>(QStringLiteral("List2"));
    list2->clear();
    list2->addItems(Staffelbeschriftungen(text(QStringLiteral("Text39"))->text(), z.Staffelmengen));
    auto* list1 = el<QListWidget>(QStringLiteral("List1"));
    list1->clear();
    // The prices as the price box shows them: gross in gross display.
    list1->addItems(Staffelpreise(arbeitsartikel(), arbeitsbeleg().preisgruppe, z.Staffelmengen,
                                  Prozenteingabe(text(QStringLiteral("Text46"))->text()).value_or(0.0),
                                  bruttosatz()));
    for (int i = 0; i < list1->count(); ++i)
        list1->item(i)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Beside the quantity box, over the position text: the prices of the entry stay in sight.
    QLineEdit* menge = text(QStringLiteral("Text38"));
    QWidget* rahmen = frame4->parentWidget();
    frame4->adjustSize();
    const QPoint mengeLinks = menge->mapTo(rahmen, QPoint(0, 0));
    QWidget* positionstext = element(QStringLiteral("RichTextBox4"));
    const int rechts = positionstext->mapTo(rahmen, QPoint(positionstext->width(), 0)).x();
    frame4->move(std::max(0, rechts - frame4->width() - 6), std::max(0, mengeLinks.y()));
    frame4->raise();
    frame4->show();
}

void Zavevoz_Zavevozform::Combo5_Click() {
    const int art = combo(QStringLiteral("Combo5"))->currentIndex();
    if (art < Stammartikel || art > Textposition) return;
    element(QStringLiteral("Frame4"))->hide();
    static const QString beschriftung[] = {QStringLiteral("Artikelnummer"), QStringLiteral("Nebenleistungen"),
                                           QString()};
    el<QLabel>(QStringLiteral("Label42"))->setText(beschriftung[art]);
    element(QStringLiteral("Text34"))->setVisible(art == Stammartikel);
    element(QStringLiteral("Command9"))->setVisible(art == Stammartikel);
    element(QStringLiteral("Combo8"))->setVisible(art == Nebenleistung);
    element(QStringLiteral("Command39"))->setVisible(art == Nebenleistung);
    if (art == Stammartikel) {
        element(QStringLiteral("Text37"))->show();
        element(QStringLiteral("Label45"))->show();
    }
    for (const char* name : NurArtikel) element(QString::fromLatin1(name))->setVisible(art == Stammartikel);
    for (const char* name : MitPreis) element(QString::fromLatin1(name))->setVisible(art != Textposition);
    if (art == Textposition) el<QPushButton>(QStringLiteral("Command15"))->setEnabled(true);
    if (art != Stammartikel) SetPosCount();
}

void Zavevoz_Zavevozform::Combo5_KeyUp() {
    setzePositionsart(Stammartikel);
}

void Zavevoz_Zavevozform::setzePositionsart(int art) {
    Kombinationsfeld* c = combo(QStringLiteral("Combo5"));
    {
        const QSignalBlocker sperre(c);
        c->setCurrentIndex(art >= 0 && art < c->count() ? art : -1);
    }
    Combo5_Click();
}

void Zavevoz_Zavevozform::Combo8_Click() {
    auto& z = zustand();
    const QString name = combo(QStringLiteral("Combo8"))->text();
    const auto& leistungen = std::as_const(z.GeladeneNebenleistungen);
    for (int i = 1; i < leistungen.belegt(); ++i) {
        const NebenleistungSatz& n = leistungen[i];
        if (n.bezeichnung != name) continue;
        text(QStringLiteral("Text35"))->setText(n.bezeichnung);
        // A price or rate that is no number is named, never taken as 0: its box stays empty.
        const std::optional<QString> preis = satzzugriff::KeineZahlWert(n, &NebenleistungSatz::preis);
        const std::optional<QString> steuer = satzzugriff::KeineZahlWert(n, &NebenleistungSatz::steuer);
        // 0: held only; the box stays empty for a word, and the take-over refuses an empty price box.
        z.Positionspreis = n.preis.zahl().value_or(0.0);
        text(QStringLiteral("Text36"))->setText(steuer ? QString() : n.steuer.alsText(u"#0.00"));
        if (preis)
            text(QStringLiteral("Text41"))->clear();
        else
            zeigePositionspreis(n.preis.alsText(u"#0.0000"));
        if (preis || steuer) {
            dialoge::Meldung m;
            m.text = satzzugriff::KeineZahlText(
                preis ? QStringLiteral("preis") : QStringLiteral("steuer"), preis ? *preis : *steuer,
                QStringLiteral("der Nebenleistung „%1“").arg(n.bezeichnung),
                QStringLiteral("der Wert wurde nicht übernommen; geben Sie ihn in der Position ein."));
            m.titel = QStringLiteral("Nebenleistungen");
            m.symbol = dialoge::Symbol::Ausruf;
            m.eltern = this;
            dialoge::aktiv().meldung(m);
        }
        text(QStringLiteral("Text38"))->setText(QStringLiteral("1"));
        text(QStringLiteral("Text42"))->setText(QStringLiteral("0"));
    }
    el<QPushButton>(QStringLiteral("Command15"))->setEnabled(true);
}
