/*
 * Builds and runs the sales page of the article editor: a grid of net and tier prices per price
 * group, the tier thresholds, the purchase price, a gross box and a markup bar. Each price box is
 * made by preisfeld, which routes its input to Preis_KeyUp; that method dispatches by box to the
 * gross, markup or threshold update. All values are read from and written to the working article
 * in zustand().GeladeneArtikel at Programmzustand::Arbeitsartikel. A gross price typed into Text23
 * is turned into a net price only once: on a key or on focus-out, guarded by bruttoGetippt_.
 * SetzeGenau keeps the unrounded value behind a box for as long as the box still shows the text it
 * was given.
 */
#include "masterdata/artikelpreisseite.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "core/eingaberegel.h"
#include "core/programmzustand.h"
#include "core/staffelmengen.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "masterdata/staffelpreise.h"
#include "platform/dialoge.h"

namespace {

constexpr int BalkenMaxTwips = 6015;  // 300 %
constexpr int BalkenHoehe = 14;
const char* const StaffelFehler = "color: #c00000; font-weight: bold;";

QString staffelName(int k) {
    return QStringLiteral("Staffel %1").arg(k);
}

}  // namespace

Artikelpreisseite::Artikelpreisseite(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("Artikelpreisseite"));

    auto* label29 = new QLabel(
        QStringLiteral("Legen Sie hier für jede Ihrer Kunden eine Preisstruktur fest (Preisgruppe). Die "
                       "Staffelmengen-Einstellung ist Global für alle Artikel gültig und sollte nachträglich "
                       "nicht verändert werden."),
        this);
    label29->setObjectName(QStringLiteral("Label29"));
    label29->setWordWrap(true);

    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(8);
    raster->setVerticalSpacing(6);
    auto* label26 = new QLabel(QStringLiteral("ab Stück"), this);
    label26->setObjectName(QStringLiteral("Label26"));
    raster->addWidget(label26, 0, 0);
    // Column 0 of rows 1..4 holds the price group captions; their text comes later from
    // ZeigePreisgruppen.
    for (int i = 0; i < 4; ++i) {
        auto* beschriftung = new QLabel(this);
        beschriftung->setObjectName(QStringLiteral("Label%1").arg(21 + i));
        zeilenbeschriftung_[std::size_t(i)] = beschriftung;
        raster->addWidget(beschriftung, i + 1, 0);
    }
    for (int i = 0; i < 5; ++i) {
        // Index 4 is the threshold row and sits in row 0 beside "ab Stück"; price groups 0..3 take
        // rows 1..4. Text14 has no threshold, so its row-0 cell stays empty.
        const int zeile = i == 4 ? 0 : i + 1;
        if (i < 4) {
            text14_[std::size_t(i)] = preisfeld(QStringLiteral("Text14(%1)").arg(i));
            zeilenbeschriftung_[std::size_t(i)]->setBuddy(text14_[std::size_t(i)]);
            raster->addWidget(text14_[std::size_t(i)], zeile, 1);
        }
        text15_[std::size_t(i)] = preisfeld(QStringLiteral("Text15(%1)").arg(i));
        text16_[std::size_t(i)] = preisfeld(QStringLiteral("Text16(%1)").arg(i));
        text17_[std::size_t(i)] = preisfeld(QStringLiteral("Text17(%1)").arg(i));
        raster->addWidget(text15_[std::size_t(i)], zeile, 2);
        raster->addWidget(text16_[std::size_t(i)], zeile, 3);
        raster->addWidget(text17_[std::size_t(i)], zeile, 4);
    }
    // The braced array holds copies of the three pointer arrays, so [k-1][4] picks the threshold
    // box of tier k. For k = 2 this is Text16(4), named "ab Stück, Staffel 2".
    for (int k = 1; k <= 3; ++k)
        std::array{text15_, text16_, text17_}[std::size_t(k - 1)][4]->setAccessibleName(
            QStringLiteral("ab Stück, ") + staffelName(k));
    raster->setColumnStretch(5, 1);

    text11_ = preisfeld(QStringLiteral("Text11"));
    auto* einkauf = new QLabel(QStringLiteral("Einkaufspreis"), this);
    einkauf->setObjectName(QStringLiteral("Label13"));
    einkauf->setBuddy(text11_);

    frame5_ = new QGroupBox(QStringLiteral("Brutto Preis"), this);
    frame5_->setObjectName(QStringLiteral("Frame5"));
    text23_ = preisfeld(QStringLiteral("Text23"));
    text23_->setAccessibleName(QStringLiteral("Brutto Preis"));
    // textEdited fires only on user edits and not on setText, so a gross written by ZeigeBrutto
    // never sets the flag.
    connect(text23_, &QLineEdit::textEdited, this, [this] { bruttoGetippt_ = true; });
    auto* brutto = new QHBoxLayout(frame5_);
    brutto->addWidget(text23_);
    brutto->addStretch(1);

    auto* rechts = new QGridLayout;
    rechts->addWidget(einkauf, 0, 0);
    rechts->addWidget(text11_, 0, 1);
    rechts->addWidget(frame5_, 1, 0, 1, 2);
    rechts->setRowStretch(2, 1);

    frame4_ = new QGroupBox(QStringLiteral("Roherträge"), this);
    frame4_->setObjectName(QStringLiteral("Frame4"));
    label14_ = new QLabel(frame4_);
    label14_->setObjectName(QStringLiteral("Label14"));
    auto* balkenflaeche = new QWidget(frame4_);
    balkenflaeche->setFixedSize(TwipsZuPixel(BalkenMaxTwips) + 40, BalkenHoehe + 18);
    shape2_ = new QFrame(balkenflaeche);
    shape2_->setObjectName(QStringLiteral("Shape2"));
    shape2_->setGeometry(0, 0, TwipsZuPixel(BalkenMaxTwips), BalkenHoehe);
    shape2_->setStyleSheet(QStringLiteral("background-color: #e4e7eb; border: 1px solid #b8bec6;"));
    shape3_ = new QFrame(balkenflaeche);
    shape3_->setObjectName(QStringLiteral("Shape3"));
    shape3_->setGeometry(0, 0, 0, BalkenHoehe);
    for (int k = 1; k <= 3; ++k) {
        auto* skala = new QLabel(QStringLiteral("%1 %").arg(k * 100), balkenflaeche);
        skala->setObjectName(QStringLiteral("Label%1").arg(38 + k));
        skala->adjustSize();
        const int x = TwipsZuPixel(BalkenMaxTwips * k / 3);
        skala->move(std::max(0, x - skala->width() / 2), BalkenHoehe + 2);
    }
    auto* ertrag = new QVBoxLayout(frame4_);
    ertrag->addWidget(label14_);
    ertrag->addWidget(balkenflaeche);

    label42_ = new QLabel(
        QStringLiteral(
            "Artikel hat einen Steuersatz von 0% hinterlegt! Bitte Warengruppe (erneut) auswählen."),
        this);
    label42_->setObjectName(QStringLiteral("Label42"));
    label42_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    label42_->setWordWrap(true);
    label42_->hide();

    check5_ = new QCheckBox(
        QStringLiteral("Auf diesen Arikel ist kein extra % - Rabatt oder Staffelrabatt mehr möglich"), this);
    check5_->setObjectName(QStringLiteral("Check5"));

    auto* oben = new QHBoxLayout;
    oben->addLayout(raster, 3);
    oben->addSpacing(20);
    oben->addLayout(rechts, 1);

    auto* l = new QVBoxLayout(this);
    l->addWidget(label29);
    l->addSpacing(6);
    l->addLayout(oben);
    l->addWidget(check5_);
    l->addWidget(frame4_);
    l->addWidget(label42_);
    l->addStretch(1);

    // Fills the captions, then the markup line. BerechneAufschlag also puts "0,00" into an empty
    // Text14(0) and Text23.
    ZeigePreisgruppen();
    BerechneAufschlag();
}

QLineEdit* Artikelpreisseite::preisfeld(const QString& name) {
    auto* f = new QLineEdit(this);
    f->setObjectName(name);
    f->setAlignment(Qt::AlignRight);
    f->setFixedWidth(96);
    // Every price box passes through eventFilter, but only Text23's focus events are acted on.
    f->installEventFilter(this);
    // BeiEingabe is given a callback that runs Preis_KeyUp with this very box, so one handler
    // serves every price field.
    BeiEingabe(f, [this, f] { Preis_KeyUp(f); });
    return f;
}

void Artikelpreisseite::ZeigePreisgruppen() {
    const Programmzustand& z = zustand();
    for (int i = 0; i < 4; ++i) {
        // Price group names are read from elements 1..4, so caption i shows PreisgruppenNamen[i +
        // 1].
        const QString name = z.PreisgruppenNamen[std::size_t(i + 1)];
        zeilenbeschriftung_[std::size_t(i)]->setText(name);
        for (int k = 1; k <= 3; ++k)
            std::array{text15_, text16_, text17_}[std::size_t(k - 1)][std::size_t(i)]->setAccessibleName(
                name + QStringLiteral(", ") + staffelName(k));
    }
}

std::optional<double> Artikelpreisseite::steuersatz() const {
    return std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel].steuersatz.zahl();
}

bool Artikelpreisseite::meldeSteuersatzOhneZahl() const {
    const ArtikelSatz& a = std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel];
    // A rate that is not stored as a word returns false without any message. The callers rely on
    // this before they dereference steuersatz().
    if (!a.steuersatz.istWort()) return false;
    dialoge::meldung(
        KeineZahlText(QStringLiteral("steuersatz"), a.steuersatz.wort(),
                      QStringLiteral("von Artikel ") + a.artikelnummer,
                      QStringLiteral("der Nettopreis wird nicht aus dem Bruttopreis gerechnet.")),
        dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Artikel bearbeiten"));
    return true;
}

bool Artikelpreisseite::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (auto* feld = qobject_cast<QLineEdit*>(objekt)) {
        if (ereignis->type() == QEvent::FocusIn && feld == text23_) {
            // Focus-in clears the flag, so tabbing through Text23 without typing does not derive a
            // net price on focus-out.
            bruttoGetippt_ = false;
        } else if (ereignis->type() == QEvent::FocusOut && feld == text23_) {
            Text23_LostFocus();
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void Artikelpreisseite::Preis_KeyUp(QLineEdit* feld) {
    // An emptied box falls back to "0"; a text that is no number stays as typed (the save names its box) and
    // nothing is computed with it.
    const auto wert = staffel::Preis(feld->text());
    if (!wert) {
        if (feld->text().trimmed().isEmpty()) feld->setText(QStringLiteral("0"));
        return;
    }
    // A generic lambda, because text14_ has 4 elements and the other arrays have 5.
    const auto in = [feld](const auto& a) { return std::find(a.begin(), a.end(), feld) != a.end(); };
    if (in(text14_)) {
        // The gross first, so that the 0 % warning compares the prices as they now stand.
        ZeigeBrutto();
        BerechneAufschlag();
    } else if (in(text15_) || in(text16_) || in(text17_)) {
        CalcInfoText();
    } else if (feld == text11_) {
        BerechneAufschlag();
    } else if (feld == text23_) {
        // The net is derived right here, so the flag is cleared and Text23_LostFocus does not
        // derive it a second time.
        bruttoGetippt_ = false;
        if (meldeSteuersatzOhneZahl()) return;
        SetzeGenau(text14_[0], staffel::Nettowert(*wert, *steuersatz()),
                   staffel::Netto(*wert, *steuersatz()));
        BerechneAufschlag();
    }
}

void Artikelpreisseite::SetzeGenau(QLineEdit* feld, double wert, const QString& text) {
    // Drops any older entry for this box, so at most one entry per box exists and GenauerWert
    // cannot find a stale one.
    std::erase_if(genau_, [feld](const Genau& g) { return g.feld == feld; });
    feld->setText(text);
    genau_.push_back({feld, text, wert});
}

std::optional<double> Artikelpreisseite::GenauerWert(const QLineEdit* feld) const {
    for (const Genau& g : genau_)
        if (g.feld == feld && g.text == feld->text()) return g.wert;
    return std::nullopt;
}

void Artikelpreisseite::Text23_LostFocus() {
    // std::exchange reads the flag and clears it in one step. Without typing since the focus came
    // in, leaving the box changes no price.
    if (!std::exchange(bruttoGetippt_, false)) return;
    const QString getippt = text23_->text();
    const std::optional<double> brutto =
        getippt.trimmed().isEmpty() ? std::optional<double>(0) : staffel::Preis(getippt);
    if (!brutto) {
        // A gross price that is no number leaves the net price; the box is named and shows the gross again.
        ZeigeBrutto();
        dialoge::meldung(KeineGueltigeZahl(text23_->accessibleName(), getippt), dialoge::Knoepfe::OK,
                         dialoge::Symbol::Ausruf, QStringLiteral("Artikel bearbeiten"));
        return;
    }
    if (meldeSteuersatzOhneZahl()) return;
    SetzeGenau(text14_[0], staffel::Nettowert(*brutto, *steuersatz()),
               staffel::Netto(*brutto, *steuersatz()));
    BerechneAufschlag();
}

void Artikelpreisseite::ZeigeBrutto() {
    bruttoGetippt_ = false;
    // A net price or rate stored as a word: the gross shows that word, no price made up. A rate that is a
    // word shows nowhere else on the page: the gross box's tooltip names it.
    const ArtikelSatz& a = std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel];
    const QString netto = text14_[0]->text();
    const std::optional<double> preis =
        netto.trimmed().isEmpty() ? std::optional<double>(0) : staffel::Preis(netto);
    const std::optional<double> satz = steuersatz();
    // A net price that is not a number is shown as typed. Otherwise a rate stored as a word is
    // shown as that word. Only when both are numbers is a computed gross shown.
    text23_->setText(!preis ? netto : !satz ? a.steuersatz.wort() : staffel::Brutto(*preis, *satz));
    text23_->setToolTip(satz ? QString()
                             : KeineZahlHinweis(QStringLiteral("steuersatz"), a.steuersatz.wort(),
                                                QStringLiteral("von Artikel ") + a.artikelnummer));
}

void Artikelpreisseite::SteuersatzGeaendert() {
    ZeigeBrutto();
    BerechneAufschlag();
}

std::optional<artikelmaske::Eingabefehler> Artikelpreisseite::UebernimmStaffelmengen() {
    // Runs first so that valid thresholds are already in infotext1 when the boxes are compared
    // with it below.
    CalcInfoText();
    // Reading from a copy leaves infotext1 itself unchanged by the read.
    QString gespeichert = std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel].infotext1;
    const std::array<qint16, 3> mengen = staffel::LiesStaffelmengen(gespeichert);
    const std::array<QLineEdit*, 3> felder{text15_[4], text16_[4], text17_[4]};
    bool abweichend = false;
    for (std::size_t k = 0; k < 3; ++k)
        abweichend = abweichend || staffel::Preis(felder[k]->text()) != std::optional<double>(mengen[k]);
    if (!abweichend) return std::nullopt;
    for (QLineEdit* f : felder) {
        // Returns the first box, in tier order, whose text is not a valid threshold; its object
        // name and accessible name identify it to the caller.
        if (staffel::Staffelmenge(f->text())) continue;
        return artikelmaske::Eingabefehler{
            f->objectName(), f->accessibleName(),
            QStringLiteral(
                "Im Feld „%1“ steht keine gültige Staffelmenge: „%2“. Erlaubt sind %3 bis %4 Stück; "
                "die Staffelmengen werden so nicht gespeichert.")
                .arg(f->accessibleName(), f->text())
                .arg(staffel::MindestStaffelmenge)
                .arg(staffel::HoechsteStaffelmenge)};
    }
    // Reached when the boxes differ from infotext1 but every box holds a valid threshold.
    return std::nullopt;
}

void Artikelpreisseite::CalcInfoText() {
    markiereStaffelmengen();
    const auto text = staffel::Staffelmengentext(text15_[4]->text(), text16_[4]->text(), text17_[4]->text());
    // The stored text stays while it reads as the quantities the boxes show (a text another program wrote in
    // its own form is not rewritten by a save with nothing typed).
    QString& infotext = zustand().GeladeneArtikel[Programmzustand::Arbeitsartikel].infotext1;
    // A copy is used because LiesStaffelmengen reads from a QString variable. With no valid text,
    // neu stays empty and is not used.
    QString neu = text.value_or(QString()), bisher = infotext;
    // Writes only when all three boxes are valid and the parsed quantities change. A stored text
    // in another form that parses to the same three numbers stays as it was.
    if (text && staffel::LiesStaffelmengen(neu) != staffel::LiesStaffelmengen(bisher)) infotext = *text;
}

void Artikelpreisseite::markiereStaffelmengen() {
    for (QLineEdit* f : {text15_[4], text16_[4], text17_[4]}) {
        // Each invalid box gets red bold text and a tooltip with the allowed range; a valid box
        // has both reset to empty.
        const bool gueltig = staffel::Staffelmenge(f->text()).has_value();
        f->setStyleSheet(gueltig ? QString() : QString::fromLatin1(StaffelFehler));
        f->setToolTip(gueltig ? QString()
                              : QStringLiteral("Staffelmengen von %1 bis %2 Stück")
                                    .arg(staffel::MindestStaffelmenge)
                                    .arg(staffel::HoechsteStaffelmenge));
    }
}

void Artikelpreisseite::GetCalcInfoText() {
    // Read from a copy: a text the boxes show as the default stays as stored until the user types tiers.
    QString infotext = std::as_const(zustand().GeladeneArtikel)[Programmzustand::Arbeitsartikel].infotext1;
    const auto mengen = staffel::LiesStaffelmengen(infotext);
    text15_[4]->setText(QString::number(mengen[0]));
    text16_[4]->setText(QString::number(mengen[1]));
    text17_[4]->setText(QString::number(mengen[2]));
    markiereStaffelmengen();
}

void Artikelpreisseite::BerechneAufschlag() {
    // A purchase or net price that is no number counts as 0 for the markup.
    const double ek = staffel::Preis(text11_->text()).value_or(0);
    const double vk = staffel::Preis(text14_[0]->text()).value_or(0);
    const staffel::Aufschlag a = staffel::BerechneAufschlag(ek, vk);
    label14_->setText(a.text);
    // Kept for the balkenTwips and balkenFarbe getters; the bar's pixel width is derived from the
    // same twips value.
    balkenTwips_ = a.balkenTwips;
    balkenFarbe_ = a.farbe;
    shape3_->setGeometry(0, 0, TwipsZuPixel(a.balkenTwips), BalkenHoehe);
    shape3_->setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(a.farbe.name()));

    if (text14_[0]->text().isEmpty()) text14_[0]->setText(QStringLiteral("0,00"));
    if (text23_->text().isEmpty()) text23_->setText(QStringLiteral("0,00"));
    const auto netto = staffel::Preis(text14_[0]->text());
    const auto brutto = staffel::Preis(text23_->text());
    // The warning changes only when both prices are nonzero numbers. For example, net 10,00 and
    // gross 10,00 show it; if either price is 0, its visibility stays as it was.
    if (netto && brutto && *netto != 0 && *brutto != 0) label42_->setVisible(*netto == *brutto);
}
