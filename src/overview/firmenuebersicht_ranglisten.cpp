// Firmenuebersicht: the article and the customer turnover ranking ("Artikelumsätze", "Kundenumsätze") with
// their lists and TOP-10 charts. The rules live in umsatzrangliste.
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/aufzaehlungen.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "overview/diagramm.h"
#include "overview/firmenuebersicht.h"
#include "overview/umsatzrangliste.h"

// Puts the window into a ranking run and returns the year it ranks (StatistikJahr). The years back
// are fixed at 2 in both the combo box and the shared state, and the forecast box and dunning
// button are hidden. The bar starts at 1 of 0..100. The wait cursor is pushed onto Qt's override
// stack and the window is disabled, so every call must be paired with endeRangliste, including on
// the error paths.
int Firmenuebersicht::beginneRangliste(qint16 statistik, const QString& beschriftung) {
    auto& z = zustand();
    const int jahr = z.StatistikJahr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    combo2_->setzeText(QString::number(jahr));
    combo4_->setzeText(QStringLiteral("2"));
    z.StatistikJahreZurueck = 2;
    command31_->hide();
    z.AktuelleStatistik = statistik;
    graph1_->leeren();
    graph1_->setzeAnzeige(0);
    frame4_->hide();
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(1);
    progressBar1_->show();
    // Restarting the counter makes the bar's first move come on the 64th call of this run.
    lebenszeichen_ = 0;
    label4_->setText(beschriftung + QString::number(jahr));
    passeSchriftEin({"Label4"});
    return jahr;
}

void Firmenuebersicht::endeRangliste() {
    progressBar1_->hide();
    setEnabled(true);
    legeAus();
    QApplication::restoreOverrideCursor();
}

// Each call counts one unit of work, and only every 64th call moves the bar. The bar goes up by
// one to 99, then jumps back to 1, so one full cycle is 99 moves, or 6336 calls.
void Firmenuebersicht::lebenszeichen() {
    // The bar cycles as a sign of life, not as a share of the work; it is drawn every 64 steps.
    if (++lebenszeichen_ % 64 == 0)
        progressBar1_->setValue(progressBar1_->value() >= 99 ? 1 : progressBar1_->value() + 1);
}

void Firmenuebersicht::Command29_Click() {
    const int jahr = beginneRangliste(Artikelumsaetze, QStringLiteral("Artikelumsätze "));
    // If the sum throws, the assignment never happens and the list stays empty.
    artikelumsatzliste_.clear();
    QStringList keineZahl;
    try {
        artikelumsatzliste_ = SummiereArtikelumsaetze(
            jahr, [this] { lebenszeichen(); }, &keineZahl);
    } catch (const datenbank::Fehler& f) {
        // On a database error the list is emptied and the window restored before the message is
        // shown, so the message does not appear over a disabled, busy window.
        ZeigeArtikelListView2(0);
        endeRangliste();
        meldeFehler(f);
        return;
    }
    progressBar1_->hide();
    // The sum comes back unsorted. The list and the TOP-10 both depend on this sort.
    SortiereArtikelumsaetze(artikelumsatzliste_);
    ZeigeArtikelListView2(int(artikelumsatzliste_.size()));
    if (!check2_->isChecked())
        ZeigeTop10Grafik(*graph1_, QStringLiteral("TOP 10 - Artikelstatistik für ") + QString::number(jahr),
                         Top10Artikel(artikelumsatzliste_));
    endeRangliste();
    // Amounts stored as words are named only after endeRangliste, once the window is usable again.
    if (!keineZahl.isEmpty()) meldeNichtGezaehlt(keineZahl);
}

void Firmenuebersicht::Command30_Click() {
    auto& z = zustand();
    const int jahr = beginneRangliste(Kundenumsaetze, QStringLiteral("Kundenumsätze "));
    bool gefaltet = false;
    QStringList keineZahl;
    try {
        // The return value tells whether the load already folded the documents per customer.
        gefaltet = LadeKundenumsatzbelege(
            jahr, [this] { lebenszeichen(); }, &keineZahl);
    } catch (const datenbank::Fehler& f) {
        // The loaded-document count is reset to 0 before the list is rebuilt after a failed load.
        z.AnzahlAuftraege = 0;
        ZeigeKundenListView();
        endeRangliste();
        meldeFehler(f);
        return;
    }
    // A fixed step between loading and folding, shown as 5 on the bar.
    progressBar1_->setValue(5);
    // Folding is done here only when the load did not already do it.
    if (!gefaltet) FalteKundenumsaetze([this] { lebenszeichen(); }, &keineZahl);
    SortiereKundenumsaetze();
    ZeigeKundenListView();
    if (!check2_->isChecked())
        ZeigeTop10Grafik(*graph1_, QStringLiteral("TOP 10 - Kunden für ") + QString::number(jahr),
                         Top10Kunden());
    endeRangliste();
    if (!keineZahl.isEmpty()) meldeNichtGezaehlt(keineZahl);
}

void Firmenuebersicht::ZeigeArtikelListView2(int anzahl) {
    listView2_->setzeInhalt(std::make_shared<Artikelumsatzliste>(artikelumsatzliste_, anzahl));
}

void Firmenuebersicht::ZeigeKundenListView() {
    const auto& z = zustand();
    // The font is set before the new content arrives.
    listView2_->setzeSchrift(z.ListenSchriftart, z.ListenSchriftgroesse);
    listView2_->setzeInhalt(std::make_shared<Kundenumsatzliste>());
}
