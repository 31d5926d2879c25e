// The order editor's position fields and discounts, and the totals with the position list.
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "core/belegbetraege.h"
#include "core/datumsfeld.h"
#include "core/eingaberegel.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "ordereditor/belegabgleich.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/positionsregeln.h"
#include "ordereditor/zavevoz_zavevozform.h"

void Zavevoz_Zavevozform::verbindePositionsfelder() {
    beiVerlassen(QStringLiteral("Text37"), [this] { Text37_LostFocus(); });
    // A price or discount typed, pasted, dropped or undone; Enter in the price takes the position over.
    beiEingabe(QStringLiteral("Text41"), [this] { Text41_KeyUp(0); });
    beiTaste(QStringLiteral("Text41"), eingaberegel::Enter, [this](int taste) { Text41_KeyUp(taste); });
    beiEingabe(QStringLiteral("Text42"), [this] { Text42_KeyUp(0); });
    beiTaste(QStringLiteral("Text47"), eingaberegel::Enter, [this](int taste) { Text47_KeyUp(taste); });
    beiVerlassen(QStringLiteral("Text47"), [this] { Text47_LostFocus(); });
    connect(text(QStringLiteral("Text49")), &QLineEdit::textChanged, this, [this] { Text49_Change(); });
    connect(combo(QStringLiteral("Combo7")), &Kombinationsfeld::geklickt, this, [this] { Combo7_Click(); });
}

void Zavevoz_Zavevozform::BerechneRabatt() {
    const ArtikelSatz& a = arbeitsartikel();
    if (a.keinrabatt.ja()) {
        setzeRabattfarbe(Rabattfarbe::KeinRabatt);
        return;
    }
    // No discount against a list price that is a word.
    if (const auto vk = a.vk.zahl())
        if (const auto r = RabattFuerPreis(zustand().Positionspreis, *vk))
            text(QStringLiteral("Text42"))->setText(RabattText(*r));
}

void Zavevoz_Zavevozform::BerechneRabatt1() {
    if (arbeitsartikel().keinrabatt.ja()) {
        setzeRabattfarbe(Rabattfarbe::KeinRabatt);
        return;
    }
    // No price to take a discount off: the price found is no number.
    if (preisKeineZahl_) return;
    auto& z = zustand();
    QLineEdit* rabatt = text(QStringLiteral("Text42"));
    const QString kundenrabatt = text(QStringLiteral("Text46"))->text();
    // A customer discount the box does not take (no number, outside 0 to 100) counts as none.
    const double r = ZahlfeldWert(text(QStringLiteral("Text46"))).value_or(0.0);
    // Taken off the price of the group and tier the quantity found, never off a higher list price; the box
    // shows the discount the price represents against the list price, as a typed discount is read.
    z.Positionspreis = PreisFuerRabatt(gruppenpreis_.value_or(z.Listenpreis), r);
    zeigePositionspreis();
    const auto gegenListe = RabattFuerPreis(z.Positionspreis, z.Listenpreis);
    rabatt->setText(gegenListe ? RabattText(*gegenListe) : kundenrabatt);
    setzeRabattfarbe(r != 0 ? Rabattfarbe::Rabatt : Rabattfarbe::Normal);
}

void Zavevoz_Zavevozform::SetPosCount() {
    QLineEdit* pos = text(QStringLiteral("Text37"));
    if (!PositionsnummerFehlt(pos->text())) return;
    pos->setText(QString::number(VorgeschlagenePositionsnummer(zustand().Positionen)));
}

void Zavevoz_Zavevozform::Text37_LostFocus() {
    QLineEdit* pos = text(QStringLiteral("Text37"));
    const QString neu = PositionsnummerBeimVerlassen(pos->text());
    if (neu != pos->text()) pos->setText(neu);
}

void Zavevoz_Zavevozform::Text41_KeyUp(int taste) {
    if (taste == 0) rabattGetippt_ = false;
    // The net price of what the box shows (in gross display a gross price, converted once).
    const auto preis = PreisAusPreisfeld(text(QStringLiteral("Text41"))->text(), bruttosatz());
    if (!preis) return;
    zustand().Positionspreis = *preis;
    // Without a list price the typed price is the base of the discount: it holds none of its own.
    if (zustand().Listenpreis == 0 && taste == 0) {
        preisOhneListenpreis_ = *preis;
        if (!arbeitsartikel().keinrabatt.ja()) {
            text(QStringLiteral("Text42"))->setText(RabattText(0));
            setzeRabattfarbe(Rabattfarbe::Normal);
        }
    }
    BerechneRabatt();
    if (istEnter(taste)) Command15_Click();
}

void Zavevoz_Zavevozform::Text42_KeyUp(int) {
    rabattGetippt_ = true;
    // A discount the box does not take (over 100 %) prices nothing; the take-over names the box.
    const auto r = Prozenteingabe(text(QStringLiteral("Text42"))->text());
    if (!r) return;
    auto& z = zustand();
    // Taken off the list price; a position without one (no article found) off the price typed for it.
    const double basis = z.Listenpreis != 0 ? z.Listenpreis : preisOhneListenpreis_.value_or(0.0);
    const double preis = PreisFuerRabatt(basis, *r);
    if (std::abs(preis) > HoechsterBetrag) return;
    z.Positionspreis = preis;
    zeigePositionspreis();
    setzeRabattfarbe(*r != 0 ? Rabattfarbe::Rabatt : Rabattfarbe::Normal);
}

void Zavevoz_Zavevozform::Text47_KeyUp(int taste) {
    if (!istEnter(taste)) return;
    QLineEdit* sn = text(QStringLiteral("Text47"));
    sn->setText(SeriennummernNachEnter(sn->text()));
    sn->end(false);
}

void Zavevoz_Zavevozform::Text47_LostFocus() {
    QLineEdit* sn = text(QStringLiteral("Text47"));
    const QString neu = SeriennummernBeimVerlassen(sn->text());
    if (neu != sn->text()) sn->setText(neu);
}

void Zavevoz_Zavevozform::Text49_Change() {
    QLineEdit* abschlag = text(QStringLiteral("Text49"));
    // The word another program stored as the payment stays shown.
    if (arbeitsbeleg().abschlag.istWort() && abschlag->text() == arbeitsbeleg().abschlag.wort()) return;
    const QString neu = AbschlagBereinigt(abschlag->text());
    if (neu != abschlag->text()) abschlag->clear();
}

void Zavevoz_Zavevozform::Combo7_Click() {
    auto& z = zustand();
    const int gruppe = combo(QStringLiteral("Combo7"))->currentIndex();
    arbeitsbeleg().preisgruppe = qint16(std::max(gruppe, 0));
    text(QStringLiteral("Text46"))->setEnabled(gruppe <= Kundenpreis);
    z.BelegGeaendert = 1;
}

void Zavevoz_Zavevozform::ZeigeArtikelPos() {
    auto& z = zustand();
    const ZavevozSatz& b = arbeitsbeleg();
    // The document's own display mode: a stored document shows what it was stored with. Rows and total
    // boxes are one reckoning in it.
    const bool brutto = ZeigtArbeitsbelegBrutto();
    summen_ = BetraegeDerPositionen(b, z.Positionen, z.MwStSaetze);
    // A stored document shows the amounts it was issued with while its positions, discount and tax status
    // are as stored (a header without positions its stored totals, another program's total that differs by a
    // cent from its positions that total): only what the user changes applies today's reckoning.
    const bool wieGespeichert =
        eroeffnung_.gespeichert && b.rabatt == eroeffnung_.gespeichert->rabatt &&
        b.steuerbar.ja() == eroeffnung_.gespeichert->steuerbar.ja() &&
        (summen_.gelistet == 0
             ? eroeffnung_.gespeichertePositionen.empty()
             : GleichePositionen(GefuelltePositionen(z.Positionen), eroeffnung_.gespeichertePositionen));
    if (wieGespeichert) summen_ = BetraegeDesBelegs(*eroeffnung_.gespeichert, z.Positionen, z.MwStSaetze);
    summenWieGespeichert_ = wieGespeichert;
    // Positions or a discount holding a word: the stored totals stand while they are numbers and as loaded;
    // otherwise no amount is known.
    summeOhneZahl_.reset();
    if (summen_.keineZahl && !(wieGespeichert && eroeffnung_.gespeichert->nettobetrag.zahl() &&
                               eroeffnung_.gespeichert->bruttobetrag.zahl()))
        summeOhneZahl_ = summen_.keineZahl;
    z.HauptleistungenJeSatz = summen_.hauptJeSatz;
    z.NebenleistungenJeSatz = summen_.nebenJeSatz;
    z.EinkaufswertPositionen = summen_.einkaufswert;

    listView1_->setzeInhalt(std::make_shared<Positionsinhalt>(z.Positionen, brutto));

    const Summentexte t = FormatiereSummen(summen_);
    const std::pair<const char*, QString> summenfelder[] = {
        {"Text45", t.gesamtbetrag},   {"Text28", t.nettoHaupt}, {"Text27", t.rabattProzent},
        {"Text33", t.zwischensumme},  {"Text30", t.nettoNeben}, {"Text31", t.umsatzsteuer},
        {"Text32", t.rechnungsbetrag}};
    for (const auto& [name, wert] : summenfelder) {
        // Amounts not known show the word that stands in the way, named in the tooltip.
        QLineEdit* box = text(QString::fromLatin1(name));
        const bool prozent = box->objectName() == u"Text27";  // typed over: no word in it
        box->setText(!summeOhneZahl_ ? wert : prozent ? QString() : summeOhneZahl_->wert);
        box->setToolTip(summeOhneZahl_ ? summeOhneZahl_->hinweis() : QString());
    }
    // The discount amount shows what is taken off, to the cent (so that is what is stored and printed):
    // nothing while there are no main services; the document's discount again once there are.
    QLineEdit* rabatt = text(QStringLiteral("Text29"));
    const double gezeigt = DeutscheZahl(rabatt->text()).value_or(0.0);
    if (wieGespeichert) {
        // The document's own discount stays as it was issued.
    } else if (summen_.rabatt == 0 && gezeigt != 0)
        rabatt->setText(QStringLiteral("0,0000"));
    else if (summen_.rabatt != 0 && gezeigt != summen_.rabatt) {
        rabatt->setText(FormatZahl(summen_.rabatt, u"#,##0.0000"));
        arbeitsbeleg().rabatt = summen_.rabatt;
    }

    // After a rebuild no row is selected.
    for (const char* name : {"Command10", "Command12", "Command13", "Command14"})
        el<QPushButton>(QString::fromLatin1(name))->setEnabled(false);
    datum(QStringLiteral("DTPicker5"))->setEnabled(false);
    setzeDatum(datum(QStringLiteral("DTPicker5")), DatumZeit());
}
