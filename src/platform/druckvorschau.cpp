/*
 * Shows a list of print pages as an on-screen preview, with a toolbar for printing, saving,
 * opening a print document, paging and zooming. Vorschau keeps the shared page list, a 0-based
 * page index, a zoom mode and a stored percent. Every change runs through aktualisiere, which
 * brings the toolbar up to date and then calls passeZoomAn. passeZoomAn hands the current page and
 * its pixels per centimetre to Seitenflaeche, which renders the page into a cached picture at the
 * next paint. Resizes re-wrap the toolbar into up to three rows and refit the "Ganze Seite" and
 * "Seitenbreite" zooms. Vorschaufenster wraps the preview in a top-level window that is deleted
 * when closed.
 */
#include "platform/druckvorschau.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/dateischreiber.h"
#include "platform/dialoge.h"
#include "platform/druckintern.h"

namespace druck {

// Sizes the picture as the page's breite and ausgabehoehe times pixelProCm, rounded and at least 1
// pixel each way. For example, 21 cm at 10 px/cm gives 210 pixels wide.
QImage SeitenBild(const Seite& seite, double pixelProCm) {
    const int b = std::max(1, static_cast<int>(std::lround(seite.breite * pixelProCm)));
    const int h = std::max(1, static_cast<int>(std::lround(intern::ausgabehoehe(seite) * pixelProCm)));
    QImage bild(b, h, QImage::Format_ARGB32_Premultiplied);
    // The page background is white; the page's own drawing goes on top of it.
    bild.fill(Qt::white);
    QPainter p(&bild);
    intern::zeichneSeite(p, seite, QRectF(0, 0, seite.breite * pixelProCm, seite.hoehe * pixelProCm));
    return bild;
}

// The page on a grey desk, drawn from a picture rendered once per page and zoom.
class Seitenflaeche : public QWidget {
  public:
    // Auto-fill is off because paintEvent fills the whole widget with grey itself.
    explicit Seitenflaeche(QWidget* eltern) : QWidget(eltern) {
        setAutoFillBackground(false);
        setAccessibleName(QStringLiteral("Seite"));
    }

    // Stores the page pointer without owning it, so the caller must keep the page alive or call
    // again. Clearing bild_ makes the next paint render again. Without a page the widget keeps A4
    // size (21 × 29.7 cm). For example, 21 cm at 10 px/cm gives 210 + 2 × 12 = 234 pixels wide.
    void setze(const Seite* seite, double pixelProCm) {
        seite_ = seite;
        pixelProCm_ = pixelProCm;
        bild_ = QImage();
        const double hoehe = seite ? intern::ausgabehoehe(*seite) : 29.7;
        const double breite = seite ? seite->breite : 21.0;
        setFixedSize(static_cast<int>(std::lround(breite * pixelProCm)) + 2 * Rand,
                     static_cast<int>(std::lround(hoehe * pixelProCm)) + 2 * Rand);
        update();
    }

    // Grey margin around the page on each side; Vorschau::zoomProzent subtracts it twice from the
    // room it fits the page into.
    static constexpr int Rand = 12;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        if (!seite_) return;
        // The picture is rendered at pixelProCm times the device pixel ratio and tagged with that
        // ratio. On a 2× screen it therefore has twice the pixels but the same logical size. It is
        // kept until setze drops it.
        const qreal dpr = devicePixelRatioF();
        if (bild_.isNull()) {
            bild_ = SeitenBild(*seite_, pixelProCm_ * dpr);
            bild_.setDevicePixelRatio(dpr);
        }
        // The page rectangle is the widget less Rand on every side, which setze sized to the page.
        const QRect seite(Rand, Rand, width() - 2 * Rand, height() - 2 * Rand);
        // A darker copy offset by 3 pixels is drawn before the picture, so only its right and
        // bottom strips show as a shadow.
        p.fillRect(seite.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.drawImage(seite.topLeft(), bild_);
        p.setPen(QColor(0x30, 0x30, 0x30));
        // The outline is shrunk by one pixel so it lies inside the page rectangle.
        p.drawRect(seite.adjusted(0, 0, -1, -1));
    }

  private:
    const Seite* seite_ = nullptr;
    double pixelProCm_ = 10;
    QImage bild_;
};

namespace {

// The default symbol SP_CustomBase means "no icon": the button then shows its text. With a symbol
// it shows only the icon, and the text remains on the button.
QToolButton* knopf(QWidget* eltern, const QString& text, const QString& tipp, const QString& name,
                   QStyle::StandardPixmap symbol = QStyle::SP_CustomBase) {
    auto* k = new QToolButton(eltern);
    k->setObjectName(name);
    k->setText(text);
    k->setToolTip(tipp);
    k->setAccessibleName(tipp);
    k->setAutoRaise(true);
    if (symbol != QStyle::SP_CustomBase) {
        k->setIcon(eltern->style()->standardIcon(symbol));
        k->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        k->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return k;
}

// The steps must stay ascending, because vergroessern and verkleinern search them in order. Step k
// is entry k + 2 of the zoom box.
const double ZoomStufen[] = {25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};
// Range a typed zoom must fall in; setzeZoom additionally clamps percents to 10 to 800.
constexpr int ZoomVon = 10, ZoomBis = 800;

// A zoom typed into the box: whole percent, with or without "%"; nothing for any other text.
std::optional<int> getippterZoom(const QString& text) {
    // Takes one to six digits with optional spaces and "%". For example, "150%" gives 150 and " 75
    // % " gives 75, while "12.5" or "-5" gives nothing. The caller checks the range.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,6})\\s*%?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt();
}

}  // namespace

Vorschau::Vorschau(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("Vorschau"));
    // Strong focus lets the preview receive the keys handled in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);  // page and zoom keys
    auto* leiste = new QWidget(this);
    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(4, 2, 4, 2);
    zeile->setSpacing(2);

    drucken_ = knopf(leiste, QStringLiteral("Drucken"), QStringLiteral("Drucken (Strg+P)"),
                     QStringLiteral("Drucken"));
    speichern_ = knopf(leiste, QStringLiteral("Speichern"),
                       QStringLiteral("Als PDF- oder VPE-Datei speichern"), QStringLiteral("Speichern"));
    oeffnen_ = knopf(leiste, QStringLiteral("Öffnen"), QStringLiteral("Druckdokument öffnen"),
                     QStringLiteral("Oeffnen"));
    erste_ = knopf(leiste, QStringLiteral("|<"), QStringLiteral("Erste Seite"), QStringLiteral("ErsteSeite"),
                   QStyle::SP_MediaSkipBackward);
    vorige_ = knopf(leiste, QStringLiteral("<"), QStringLiteral("Vorherige Seite"),
                    QStringLiteral("VorherigeSeite"), QStyle::SP_MediaSeekBackward);
    seitenfeld_ = new QSpinBox(leiste);
    seitenfeld_->setObjectName(QStringLiteral("Seitennummer"));
    seitenfeld_->setAccessibleName(QStringLiteral("Seite"));
    seitenfeld_->setMinimum(1);
    // With the arrows hidden, stepping is left to the navigation buttons and keys.
    seitenfeld_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    seitenfeld_->setAlignment(Qt::AlignRight);
    seitenfeld_->setMinimumWidth(48);
    auto* seiteText = new QLabel(QStringLiteral("Seite"), leiste);
    seiteText->setBuddy(seitenfeld_);
    seitenzahlText_ = new QLabel(leiste);
    seitenzahlText_->setObjectName(QStringLiteral("Seitenzahl"));
    naechste_ = knopf(leiste, QStringLiteral(">"), QStringLiteral("Nächste Seite"),
                      QStringLiteral("NaechsteSeite"), QStyle::SP_MediaSeekForward);
    letzte_ = knopf(leiste, QStringLiteral(">|"), QStringLiteral("Letzte Seite"),
                    QStringLiteral("LetzteSeite"), QStyle::SP_MediaSkipForward);
    kleiner_ = knopf(leiste, QStringLiteral("−"), QStringLiteral("Verkleinern (Strg+Minus)"),
                     QStringLiteral("Verkleinern"));
    zoomfeld_ = new QComboBox(leiste);
    zoomfeld_->setObjectName(QStringLiteral("Zoom"));
    zoomfeld_->setAccessibleName(QStringLiteral("Zoom"));
    zoomfeld_->view()->setAccessibleName(zoomfeld_->accessibleName());
    // What the box takes when a zoom is typed into it (it is editable while it shows a zoom of no step).
    zoomfeld_->setProperty("minimum", ZoomVon);
    zoomfeld_->setProperty("maximum", ZoomBis);
    // NoInsert keeps typed text out of the list, so the indices stay 0, 1 and then the steps.
    zoomfeld_->setInsertPolicy(QComboBox::NoInsert);
    zoomfeld_->addItem(QStringLiteral("Ganze Seite"));
    zoomfeld_->addItem(QStringLiteral("Seitenbreite"));
    // Each step becomes text such as "25 %", the same form aktualisiere builds with lround, so
    // findText finds it.
    for (double z : ZoomStufen) zoomfeld_->addItem(QStringLiteral("%1 %").arg(z));
    groesser_ = knopf(leiste, QStringLiteral("+"), QStringLiteral("Vergrößern (Strg+Plus)"),
                      QStringLiteral("Vergroessern"));
    schliessen_ = knopf(leiste, QStringLiteral("Schließen"), QStringLiteral("Vorschau schließen"),
                        QStringLiteral("Schliessen"));

    // Three groups: file buttons (with "Schließen" at the end of the first row), page navigation, zoom. A
    // preview narrower than one row puts the navigation, then also the zoom, on a row of its own.
    const auto gruppe = [&](std::initializer_list<QWidget*> teile) {
        // Moves each part into one container, so ordneLeisteAn can move the whole group between
        // rows.
        auto* g = new QWidget(leiste);
        auto* l = new QHBoxLayout(g);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        for (QWidget* t : teile) {
            t->setParent(g);
            l->addWidget(t);
        }
        return g;
    };
    navigation_ = gruppe({erste_, vorige_, seiteText, seitenfeld_, seitenzahlText_, naechste_, letzte_});
    zoomteil_ = gruppe({kleiner_, zoomfeld_, groesser_});
    zeile->addWidget(drucken_);
    zeile->addWidget(speichern_);
    zeile->addWidget(oeffnen_);
    zeile->addSpacing(12);
    zeile->addWidget(navigation_);
    zeile->addSpacing(12);
    zeile->addWidget(zoomteil_);
    zeile->addStretch(1);
    zeile->addWidget(schliessen_);
    reihe1_ = zeile;
    // Rows 2 and 3 start with only a stretch; a group inserted at index 0 sits before it and so
    // aligns left.
    const auto reihe = [] {
        auto* r = new QHBoxLayout;
        r->setContentsMargins(4, 0, 4, 0);
        r->addStretch(1);
        return r;
    };
    reihe2_ = reihe();
    reihe3_ = reihe();
    auto* reihen = new QVBoxLayout;
    reihen->setContentsMargins(0, 0, 0, 0);
    reihen->setSpacing(0);
    reihen->addLayout(zeile);
    reihen->addLayout(reihe2_);
    reihen->addLayout(reihe3_);
    auto* leistenlayout = new QVBoxLayout(leiste);
    leistenlayout->setContentsMargins(0, 0, 0, 0);
    leistenlayout->addLayout(reihen);

    bereich_ = new QScrollArea(this);
    bereich_->setAlignment(Qt::AlignCenter);
    bereich_->setBackgroundRole(QPalette::Dark);
    bereich_->setFrameShape(QFrame::NoFrame);
    bereich_->setStyleSheet(QStringLiteral("QScrollArea { background: #808080; }"));
    flaeche_ = new Seitenflaeche(bereich_);
    bereich_->setWidget(flaeche_);
    // The page widget keeps its fixed size. A page larger than the view scrolls, and a smaller one
    // is centred by the alignment above.
    bereich_->setWidgetResizable(false);
    // "Ganze Seite" and "Seitenbreite" follow the room the page has.
    bereich_->installEventFilter(this);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(leiste);
    spalte->addWidget(bereich_, 1);

    connect(drucken_, &QToolButton::clicked, this, [this] { drucken(); });
    connect(speichern_, &QToolButton::clicked, this, [this] { speichern(); });
    connect(oeffnen_, &QToolButton::clicked, this, [this] { oeffnen(); });
    connect(erste_, &QToolButton::clicked, this, [this] { zeigeSeite(1); });
    connect(vorige_, &QToolButton::clicked, this, [this] { zeigeSeite(seite() - 1); });
    connect(naechste_, &QToolButton::clicked, this, [this] { zeigeSeite(seite() + 1); });
    connect(letzte_, &QToolButton::clicked, this, [this] { zeigeSeite(seitenzahl()); });
    // aktualisiere blocks this box's signals while it sets the value, so only user input arrives
    // here. The comparison skips a change to the page already shown.
    connect(seitenfeld_, &QSpinBox::valueChanged, this, [this](int n) {
        if (n != seite()) zeigeSeite(n);
    });
    connect(kleiner_, &QToolButton::clicked, this, [this] { verkleinern(); });
    connect(groesser_, &QToolButton::clicked, this, [this] { vergroessern(); });
    // activated fires only on a user's choice, not on setCurrentIndex. Index 0 is the whole page,
    // 1 the page width, and 2 onward the steps; index -1 and anything past the steps is ignored.
    connect(zoomfeld_, &QComboBox::activated, this, [this](int i) {
        if (i == 0)
            setzeZoom(Zoomart::GanzeSeite);
        else if (i == 1)
            setzeZoom(Zoomart::Seitenbreite);
        else if (i >= 2 && i - 2 < int(std::size(ZoomStufen)))
            setzeZoom(Zoomart::Prozent, ZoomStufen[i - 2]);
    });
    connect(schliessen_, &QToolButton::clicked, this, &Vorschau::schliessenAngefordert);
    // Applies the default settings, so button visibility and toolbar rows are set before the first
    // update.
    setzeAngaben(Vorschauangaben{});
    aktualisiere();
}

Vorschau::~Vorschau() = default;

void Vorschau::setzeAngaben(const Vorschauangaben& angaben) {
    // Hiding buttons changes the width of the first row, so the toolbar is arranged again. A zoom
    // of 0 or less leaves the current zoom mode.
    angaben_ = angaben;
    drucken_->setVisible(angaben.werkzeuge.tbPrint);
    speichern_->setVisible(angaben.werkzeuge.tbSave);
    oeffnen_->setVisible(angaben.werkzeuge.tbOpen);
    schliessen_->setVisible(angaben.werkzeuge.tbClose);
    ordneLeisteAn();
    if (angaben.zoom > 0) setzeZoom(Zoomart::Prozent, angaben.zoom);
}

void Vorschau::setzeSeiten(std::shared_ptr<const Seitenliste> seiten) {
    seiten_ = std::move(seiten);
    // Keeps the 0-based index inside the new list. For example, index 7 with a new list of 3 pages
    // becomes 2, and an empty list gives 0.
    seite_ = std::clamp(seite_, 0, std::max(0, seitenzahl() - 1));
    aktualisiere();
}

void Vorschau::zeigeSeite(int seite) {
    if (seitenzahl() == 0) return;
    // Takes a 1-based number and clamps it. For example, 0 shows page 1, and 99 of 5 pages shows
    // page 5.
    seite_ = std::clamp(seite, 1, seitenzahl()) - 1;
    aktualisiere();
}

double Vorschau::zoomProzent() const {
    // For the two fitting modes the percent is worked out from the room and the current page.
    // Without pages the stored percent is returned.
    if (zoomart_ == Zoomart::Prozent || !hatSeiten()) return prozent_;
    const Seite& s = seiten_->seiten[static_cast<std::size_t>(seite_)];
    // Pixels per centimetre at 100 %. For example, 96 dpi / 2.54 ≈ 37.8.
    const double pxProCmBei100 = logicalDpiX() / 2.54;
    // The room of the scroll area without scroll bars (its viewport follows only later, after a resize).
    QSize platz = bereich_->maximumViewportSize() - QSize(2 * Seitenflaeche::Rand, 2 * Seitenflaeche::Rand);
    // The page's width: a page taller than the window scrolls, so the vertical scroll bar takes its room.
    if (zoomart_ == Zoomart::Seitenbreite)
        platz.rwidth() -= bereich_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bereich_);
    // For example, room 760 pixels wide for a 21 cm page gives 760 / (21 × 37.8) ≈ 0.957, so 95.7
    // %. Either fitting result is kept at 5 % or more.
    const double breite = std::max(1, platz.width()) / (s.breite * pxProCmBei100);
    if (zoomart_ == Zoomart::Seitenbreite) return std::max(5.0, breite * 100);
    const double hoehe = std::max(1, platz.height()) / (intern::ausgabehoehe(s) * pxProCmBei100);
    return std::max(5.0, std::min(breite, hoehe) * 100);
}

void Vorschau::setzeZoom(Zoomart art, double prozent) {
    zoomart_ = art;
    // Only a percent is clamped and stored. The fitting modes leave prozent_ as the last fixed
    // percent.
    if (art == Zoomart::Prozent) prozent_ = std::clamp(prozent, 10.0, 800.0);
    aktualisiere();
}

void Vorschau::nimmGetipptenZoom() {
    // The call is queued, so a step chosen in the meantime may already have made the box a plain
    // list; then there is nothing to take.
    if (!zoomfeld_->isEditable() || !zoomfeld_->lineEdit()) return;
    const QString text = zoomfeld_->lineEdit()->text();
    // editingFinished also fires when focus merely leaves the box. Unchanged text, such as "87 %"
    // for a stored 87.4, must not re-set the zoom to a rounded 87.
    if (text == zoomfeld_->itemText(zoomfeld_->currentIndex()) ||
        text == QStringLiteral("%1 %").arg(std::lround(prozent_)))
        return;
    // Typed item text, such as "Seitenbreite" or "150 %", is chosen as if picked. activated is
    // emitted by hand because setCurrentIndex does not emit it, so the same mapping applies.
    if (const int i = zoomfeld_->findText(text.trimmed()); i >= 0) {
        zoomfeld_->setCurrentIndex(i);
        emit zoomfeld_->activated(i);
        return;
    }
    const std::optional<int> zoom = getippterZoom(text);
    if (zoom && *zoom >= ZoomVon && *zoom <= ZoomBis) {
        setzeZoom(Zoomart::Prozent, *zoom);
        return;
    }
    // Refused: the box shows the zoom in use again and names what it takes.
    aktualisiere();
    dialoge::meldung(QStringLiteral("Im Feld „Zoom“ steht „%1“. Das Feld nimmt Prozent von %2 bis %3 ohne "
                                    "Nachkommastellen.")
                         .arg(text)
                         .arg(ZoomVon)
                         .arg(ZoomBis),
                     dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, window()->windowTitle());
}

// Goes to the first step more than half a percent above the current zoom. For example, 95.7 gives
// 100 and 100 gives 125. Above 400 the zoom grows by 1.25 up to 800, so 400 becomes 500.
void Vorschau::vergroessern() {
    const double jetzt = zoomProzent();
    for (double z : ZoomStufen)
        if (z > jetzt + 0.5) return setzeZoom(Zoomart::Prozent, z);
    setzeZoom(Zoomart::Prozent, std::min(800.0, jetzt * 1.25));
}

// Mirrors vergroessern downward. For example, 33 gives 25. Below 25 the zoom shrinks by 1.25 down
// to 10, so 25 gives 20 and 12 gives 10.
void Vorschau::verkleinern() {
    const double jetzt = zoomProzent();
    for (auto it = std::rbegin(ZoomStufen); it != std::rend(ZoomStufen); ++it)
        if (*it < jetzt - 0.5) return setzeZoom(Zoomart::Prozent, *it);
    setzeZoom(Zoomart::Prozent, std::max(10.0, jetzt / 1.25));
}

void Vorschau::aktualisiere() {
    const int n = seitenzahl();
    const bool hat = n > 0;
    // Without blocking, setValue would emit valueChanged and call zeigeSeite again. The maximum
    // stays at least 1 because the box's minimum is 1, so an empty list shows page 1 "von 0" with
    // the box disabled.
    seitenfeld_->blockSignals(true);
    seitenfeld_->setMaximum(std::max(1, n));
    seitenfeld_->setValue(seite_ + 1);
    seitenfeld_->blockSignals(false);
    seitenfeld_->setEnabled(hat);
    seitenzahlText_->setText(QStringLiteral("von %1").arg(n));
    erste_->setEnabled(hat && seite_ > 0);
    vorige_->setEnabled(hat && seite_ > 0);
    naechste_->setEnabled(hat && seite_ < n - 1);
    letzte_->setEnabled(hat && seite_ < n - 1);
    drucken_->setEnabled(hat);
    speichern_->setEnabled(hat);
    // A percent first clears the selection (-1). Below, the box is made non-editable so that
    // findText searches only the list.
    zoomfeld_->setCurrentIndex(zoomart_ == Zoomart::GanzeSeite     ? 0
                               : zoomart_ == Zoomart::Seitenbreite ? 1
                                                                   : -1);
    if (zoomart_ == Zoomart::Prozent) {
        zoomfeld_->setEditable(false);
        const QString text = QStringLiteral("%1 %").arg(std::lround(prozent_));
        const int i = zoomfeld_->findText(text);
        if (i >= 0) {
            zoomfeld_->setCurrentIndex(i);
        } else {
            // A percent that is not a step is shown as editable text. UniqueConnection keeps
            // repeated updates from connecting the same line edit more than once.
            zoomfeld_->setEditable(true);
            zoomfeld_->setInsertPolicy(QComboBox::NoInsert);
            zoomfeld_->lineEdit()->setAccessibleName(zoomfeld_->accessibleName());
            // A zoom typed and confirmed (Enter, leaving the box) is taken or refused, once the line edit's
            // own handling has ended (a step taken makes the box a plain list again, which removes it).
            connect(zoomfeld_->lineEdit(), &QLineEdit::editingFinished, this, &Vorschau::nimmGetipptenZoom,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
            zoomfeld_->setEditText(text);
        }
    }
    // Runs last, so the page picture matches the page and zoom just set.
    passeZoomAn();
}

void Vorschau::passeZoomAn() {
    const Seite* s = hatSeiten() ? &seiten_->seiten[static_cast<std::size_t>(seite_)] : nullptr;
    // Pixels per centimetre are percent / 100 × dpi / 2.54. For example, 100 % at 96 dpi gives
    // 37.8 px/cm, so a 21 cm page is about 794 pixels wide.
    flaeche_->setze(s, zoomProzent() / 100.0 * logicalDpiX() / 2.54);
}

void Vorschau::ordneLeisteAn() {
    // Back into the first row, then out again, each group onto a row of its own, while the first row is
    // wider than the preview.
    if (reihe2_->indexOf(navigation_) >= 0) {
        reihe2_->removeWidget(navigation_);
        // The +2 skips the 12-pixel spacing that follows each button or group, so a group returns
        // to its place behind that spacing.
        reihe1_->insertWidget(reihe1_->indexOf(oeffnen_) + 2, navigation_);
    }
    if (reihe3_->indexOf(zoomteil_) >= 0) {
        reihe3_->removeWidget(zoomteil_);
        reihe1_->insertWidget(reihe1_->indexOf(navigation_) + 2, zoomteil_);
    }
    // Navigation moves out first and zoom second, each only while the first row is still wider
    // than the preview. invalidate makes sizeHint measure the row without a group already moved
    // out.
    for (auto [g, reihe] : {std::pair{navigation_, reihe2_}, std::pair{zoomteil_, reihe3_}}) {
        reihe1_->invalidate();
        if (reihe1_->sizeHint().width() <= width()) break;
        reihe1_->removeWidget(g);
        reihe->insertWidget(0, g);
    }
    // The bar takes its new height at once, not with the next layout pass.
    navigation_->parentWidget()->layout()->activate();
    if (layout()) layout()->activate();
}

bool Vorschau::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Resizes of the scroll area refit only the fitting modes. The event is passed on and never
    // consumed.
    if (objekt == bereich_ && ereignis->type() == QEvent::Resize && zoomart_ != Zoomart::Prozent)
        passeZoomAn();
    return QWidget::eventFilter(objekt, ereignis);
}

void Vorschau::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The toolbar may wrap or unwrap on any width change, which also changes the scroll area's
    // height.
    ordneLeisteAn();
    if (zoomart_ != Zoomart::Prozent) passeZoomAn();
}

// Paging goes through zeigeSeite, so PageUp on page 1 and PageDown on the last page change
// nothing. Ctrl+= counts as Ctrl+Plus, the key without Shift on layouts where plus needs Shift.
// Print and Escape react only when their buttons are enabled in the settings. Other keys go to the
// base class.
void Vorschau::keyPressEvent(QKeyEvent* e) {
    const bool strg = e->modifiers() & Qt::ControlModifier;
    if (e->key() == Qt::Key_PageDown)
        zeigeSeite(seite() + 1);
    else if (e->key() == Qt::Key_PageUp)
        zeigeSeite(seite() - 1);
    else if (e->key() == Qt::Key_Home && strg)
        zeigeSeite(1);
    else if (e->key() == Qt::Key_End && strg)
        zeigeSeite(seitenzahl());
    else if (strg && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal))
        vergroessern();
    else if (strg && e->key() == Qt::Key_Minus)
        verkleinern();
    else if (strg && e->key() == Qt::Key_P && angaben_.werkzeuge.tbPrint)
        drucken();
    else if (e->key() == Qt::Key_Escape && angaben_.werkzeuge.tbClose)
        emit schliessenAngefordert();
    else
        return QWidget::keyPressEvent(e);
}

bool Vorschau::drucken() {
    // Without pages nothing is printed and false is returned. Otherwise the job takes printer,
    // copies and title from the settings.
    if (!hatSeiten()) return false;
    Druckauftrag a;
    a.drucker = angaben_.drucker;
    a.kopien = angaben_.kopien;
    a.dokumentname = angaben_.titel;
    return intern::druckeMitDialog(*seiten_, a, this);
}

bool Vorschau::speichern() {
    if (!hatSeiten()) return false;
    return intern::speichereMitDialog(*seiten_, angaben_.dateiname, angaben_.exporttyp, this);
}

bool Vorschau::oeffnen() {
    // An empty path means the dialog was cancelled.
    dialoge::Dateiwahl w;
    w.titel = QStringLiteral("Druckdokument öffnen");
    w.weg = &dateiweg::DruckdokumentOeffnen;
    w.filter = QStringLiteral("Druckdokument (*.vpe)");
    w.eltern = this;
    const QString pfad = dialoge::aktiv().dateiOeffnen(w);
    if (pfad.isEmpty()) return false;
    auto liste = std::make_shared<Seitenliste>();
    QString fehler;
    // On a load error the message shows the reason, and the pages shown so far stay.
    if (!LadeVpe(pfad, *liste, fehler)) {
        dialoge::Meldung m;
        m.text = QStringLiteral("Das Druckdokument kann nicht geöffnet werden.\n%1").arg(fehler);
        m.symbol = dialoge::Symbol::Kritisch;
        m.titel = w.titel;
        m.eltern = this;
        dialoge::aktiv().meldung(m);
        return false;
    }
    // The default save name is the opened file's name before its last dot. For example, "a.b.vpe"
    // gives "a.b.pdf".
    angaben_.dateiname = QFileInfo(pfad).completeBaseName() + QStringLiteral(".pdf");
    // Resetting the index before setzeSeiten makes a newly opened document start on page 1.
    seite_ = 0;
    setzeSeiten(std::move(liste));
    return true;
}

Vorschaufenster::Vorschaufenster(QWidget* eltern) : QWidget(eltern, Qt::Window) {
    setObjectName(QStringLiteral("Vorschaufenster"));
    // Closing deletes the window and with it the preview it owns.
    setAttribute(Qt::WA_DeleteOnClose);
    vorschau_ = new Vorschau(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(vorschau_);
    connect(vorschau_, &Vorschau::schliessenAngefordert, this, &QWidget::close);
    // The window is 900 × 1000, but no more than nine tenths of the screen's free area. For
    // example, 1920 × 1080 gives 900 × 972.
    QSize groesse(900, 1000);
    if (const QScreen* s = screen()) {
        const QSize verfuegbar = s->availableSize();
        groesse =
            QSize(std::min(900, verfuegbar.width() * 9 / 10), std::min(1000, verfuegbar.height() * 9 / 10));
    }
    resize(groesse);
}

}  // namespace druck
