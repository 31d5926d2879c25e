#include "core/eingabeabschluss.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVariant>

#include <algorithm>

#include "core/eingaberegel.h"
#include "platform/dialoge.h"
#include "platform/textdokument.h"

namespace {

// The box a control belongs to: an editable combo box or a spin box for the text field inside it.
QWidget* boxVon(QWidget* w) {
    if (w && qobject_cast<QLineEdit*>(w) &&
        (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
        return w->parentWidget();
    return w;
}

void fokussiere(QWidget* box) {
    if (box && box->isVisible() && box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
}

// A box whose edits are watched, and one whose last edit may have left a decomposed letter (letters below
// U+0300, ASCII and the Latin letters, are composed).
constexpr const char* BeobachtetMarke = "zeichenBeobachtet";
constexpr const char* ZerlegtMarke = "vielleichtZerlegt";

// The rules of the application object: drops, button presses, Escape and closes.
class Eingabeabschluss : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (!objekt->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(objekt);
        switch (ereignis->type()) {
            case QEvent::Drop:
                nimmAblage(w);
                return false;
            case QEvent::Polish:
                if (auto* feld = qobject_cast<QLineEdit*>(w)) beobachteZeichen(feld);
                return false;
            default:
                return false;
        }
    }

  private:
    // A box's edits that may leave a decomposed letter in it are marked for NachEreignis.
    static void beobachteZeichen(QLineEdit* feld) {
        if (feld->property(BeobachtetMarke).toBool()) return;
        feld->setProperty(BeobachtetMarke, true);
        QObject::connect(feld, &QLineEdit::textEdited, feld, [feld](const QString& text) {
            if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x300; }))
                feld->setProperty(ZerlegtMarke, true);
        });
    }

    // A drop into a box that has not the focus: the box takes it first.
    static void nimmAblage(QWidget* w) {
        QWidget* box = w;
        while (box && !box->isWindow() && !IstEingabefeld(box)) box = box->parentWidget();
        box = boxVon(box);
        if (!box || !IstEingabefeld(box) || box->hasFocus()) return;
        box->window()->activateWindow();
        box->setFocus(Qt::OtherFocusReason);
    }
};

// The button whose press a refusing box stopped: its release and double-click act neither.
QPointer<QWidget>& gesperrt() {
    static QPointer<QWidget> knopf;
    return knopf;
}

// A button pressed: the box being edited in its window is left first, before the press (and the focus the
// window system gives with it) reaches the button. A button that takes the focus on a click takes it now, as
// the window system gives it; one that does not, while a box is being edited.
bool knopfdruck(QAbstractButton* knopf) {
    QWidget* fenster = knopf->window();
    QWidget* box = BearbeiteteEingabe(fenster);
    const bool nimmtFokus = knopf->focusPolicy() & Qt::ClickFocus;
    if (!box || box == knopf || box->isAncestorOf(knopf)) {
        if (nimmtFokus && !knopf->hasFocus() && knopf->isVisible()) knopf->setFocus(Qt::MouseFocusReason);
        return false;
    }
    if (VerlasseEingabe(fenster, knopf)) return false;
    gesperrt() = knopf;
    return true;
}

}  // namespace

bool VorEreignis(QObject* empfaenger, QEvent* ereignis) {
    const QEvent::Type art = ereignis->type();
    if (art != QEvent::MouseButtonPress && art != QEvent::MouseButtonDblClick &&
        art != QEvent::MouseButtonRelease)
        return false;
    if (!empfaenger->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(empfaenger);
    if (gesperrt() && w == gesperrt()) {
        if (art == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(ereignis)->buttons() == Qt::NoButton)
            gesperrt() = nullptr;
        return true;
    }
    if (art == QEvent::MouseButtonRelease) return false;
    auto* knopf = qobject_cast<QAbstractButton*>(w);
    if (!knopf || !knopf->isEnabled()) return false;
    return knopfdruck(knopf);
}

bool IstEingabeereignis(const QEvent* ereignis) {
    switch (ereignis->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return false;
    }
}

void NachEreignis(QObject* empfaenger, QEvent* ereignis) {
    if (!IstEingabeereignis(ereignis) || !empfaenger->isWidgetType()) return;
    // The box the edit went to: the receiver, the text field of a combo box, or the box with the focus (a
    // paste from a context menu).
    auto* feld = qobject_cast<QLineEdit*>(empfaenger);
    if (auto* box = qobject_cast<QComboBox*>(empfaenger); !feld && box) feld = box->lineEdit();
    if (!feld) feld = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Only a box the user edited in this event: a text the program set is left as it is.
    if (!feld || !feld->property(ZerlegtMarke).toBool()) return;
    feld->setProperty(ZerlegtMarke, false);
    const QString text = feld->text();
    const QString neu = text.normalized(QString::NormalizationForm_C);
    if (neu == text) return;
    const qsizetype stelle =
        text.left(feld->cursorPosition()).normalized(QString::NormalizationForm_C).size();
    feld->setText(neu);
    feld->setCursorPosition(int(stelle));
    emit feld->textEdited(neu);
}

bool IstEingabefeld(const QWidget* feld) {
    if (!feld) return false;
    if (const auto* t = qobject_cast<const QLineEdit*>(feld)) return !t->isReadOnly();
    if (const auto* c = qobject_cast<const QComboBox*>(feld))
        return c->isEditable() && c->lineEdit() && !c->lineEdit()->isReadOnly();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(feld)) return !s->isReadOnly();
    if (const auto* t = qobject_cast<const htmltext::Reichtextfeld*>(feld)) return !t->isReadOnly();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(feld)) return !t->isReadOnly();
    return false;
}

QWidget* BearbeiteteEingabe(const QWidget* fenster) {
    QWidget* f = boxVon(QApplication::focusWidget());
    if (!f || !fenster || f->window() != fenster || !IstEingabefeld(f)) return nullptr;
    return f;
}

bool VerlasseEingabe(QWidget* fenster, QWidget* ziel) {
    QPointer<QWidget> box = BearbeiteteEingabe(fenster);
    if (!box) return true;
    const QString vorher = eingaberegel::Wert(box);
    const quint64 meldungen = dialoge::meldungszaehler();
    if (ziel)
        ziel->setFocus(Qt::MouseFocusReason);
    else
        box->clearFocus();
    // Refused: the box said why and shows another text than it was left with.
    if (!box || dialoge::meldungszaehler() == meldungen || eingaberegel::Wert(box) == vorher) return true;
    fokussiere(box);
    return false;
}

// ---------------------------------------------------------------------------------------- Schliessregel

Schliessregel::Schliessregel(QWidget* fenster) : QObject(fenster), fenster_(fenster) {
    setObjectName(QStringLiteral("Schliessregel"));
    fenster_->installEventFilter(this);
}

Schliessregel::Schliessregel(QWidget* fenster, Speichern speichere, const QStringList& ohne)
    : Schliessregel(fenster) {
    speichere_ = std::move(speichere);
    beobachte(ohne);
}

Schliessregel::Schliessregel(QWidget* fenster, Speichern speichere, std::function<bool()> ungespeichert)
    : Schliessregel(fenster) {
    speichere_ = std::move(speichere);
    ungespeichert_ = std::move(ungespeichert);
}

Schliessregel* Schliessregel::von(const QWidget* fenster) {
    return fenster ? fenster->findChild<Schliessregel*>(QStringLiteral("Schliessregel"),
                                                        Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void Schliessregel::beobachte(const QStringList& ohne) {
    auto genannt = [&](const QWidget* w) {
        for (; w && w != fenster_; w = w->parentWidget())
            if (ohne.contains(w->objectName())) return true;
        return false;
    };
    auto aendert = [this] { geaendert_ = true; };
    for (QWidget* w : fenster_->findChildren<QWidget*>()) {
        if (w->window() != fenster_ || w->objectName().isEmpty() || w->objectName().startsWith(u"qt_") ||
            genannt(w))
            continue;
        if (qobject_cast<QLineEdit*>(w) && boxVon(w) != w) continue;
        const auto* knopf = qobject_cast<QAbstractButton*>(w);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || (knopf && knopf->isCheckable()) ||
            qobject_cast<htmltext::Reichtextfeld*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QSpinBox*>(w) || qobject_cast<QDoubleSpinBox*>(w))
            BeiEingabe(w, aendert);
    }
}

bool Schliessregel::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt != fenster_) return false;
    switch (ereignis->type()) {
        case QEvent::Show:
            // Each showing starts from what the window loaded.
            if (!ereignis->spontaneous()) geaendert_ = false;
            return false;
        case QEvent::KeyPress: {
            // Escape that reaches the window (no box took it) closes it.
            auto* e = static_cast<QKeyEvent*>(ereignis);
            if (e->key() != Qt::Key_Escape || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
                !fenster_->isVisible() || (escapeBleibt_ && escapeBleibt_()))
                return false;
            return !darfSchliessen();
        }
        case QEvent::Close:
            // The close box, Alt+F4, a close() of the program's (a "Schließen"). The close that a dialog's
            // own accept() or reject() makes never reaches here: the dialog takes it first.
            if (!fenster_->isVisible() || darfSchliessen()) return false;
            // Its save closed it: the close goes on as any close of a hidden window (the window system's
            // window is let go, the result of the save kept).
            if (!fenster_->isVisible()) return false;
            ereignis->ignore();
            return true;
        default:
            return false;
    }
}

bool Schliessregel::ungespeichert() const {
    return ungespeichert_ ? ungespeichert_() : geaendert_;
}

QString Schliessregel::Fragetext() {
    return QStringLiteral(
        "Ihre Änderungen sind noch nicht gespeichert. Möchten Sie sie speichern?\r\n\r\n"
        "„Ja“ speichert sie, „Nein“ verwirft sie, „Abbrechen“ lässt das Fenster offen.");
}

void Schliessregel::schliesstMit(QAbstractButton* knopf) {
    knopf->setProperty("schliesstNachRegel", true);
    QObject::connect(knopf, &QAbstractButton::clicked, fenster_, [fenster = QPointer<QWidget>(fenster_)] {
        if (fenster && fenster->isVisible()) fenster->close();
    });
}

bool Schliessregel::schliesstNachRegel(const QAbstractButton* knopf) {
    return knopf && knopf->property("schliesstNachRegel").toBool();
}

bool Schliessregel::darfSchliessen() {
    return frage({});
}

bool Schliessregel::darfHandeln(const std::function<void()>& verwerfen) {
    return frage(verwerfen ? verwerfen : [] {});
}

bool Schliessregel::frage(const std::function<void()>& verwerfen) {
    if (schliesst_) return true;  // a close that the save or the question itself starts
    QPointer<QWidget> box = BearbeiteteEingabe(fenster_);
    if (!VerlasseEingabe(fenster_)) return false;
    if (!ungespeichert()) return true;
    schliesst_ = true;
    const auto ende = qScopeGuard([this] { schliesst_ = false; });
    QPointer<QWidget> fenster = fenster_;
    dialoge::Meldung m;
    m.text = Fragetext();
    m.titel = fenster_->windowTitle();
    m.knoepfe = dialoge::Knoepfe::JaNeinAbbrechen;
    m.symbol = dialoge::Symbol::Frage;
    m.eltern = fenster_;
    switch (dialoge::aktiv().meldung(m)) {
        case dialoge::Antwort::Ja:
            if (!speichere_ || !speichere_()) {
                if (fenster) fokussiere(box);
                return false;
            }
            return fenster && fenster->isVisible();
        case dialoge::Antwort::Nein:
            if (verwerfen) {
                verwerfen();
                geaendert_ = false;
            }
            return true;
        default:
            fokussiere(box);
            return false;
    }
}

void InstalliereEingabeabschluss() {
    static bool installiert = false;
    if (installiert || !qApp) return;
    installiert = true;
    qApp->installEventFilter(new Eingabeabschluss(qApp));
}
