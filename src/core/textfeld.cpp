/*
 * Keeps a box's field width as a dynamic property on the widget, apart from Qt's own maximum
 * length, which is lifted to the int maximum wherever it is touched here. SetzeTextlaenge records
 * the width. PasstInTextfeld and NimmTextfeldEingabe check the text against it, and MeldeTextfeld
 * reports a refusal. An application-wide event filter lifts the limit of each line edit from its
 * creation on.
 */
#include "core/textfeld.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

#include <limits>

#include "core/zahlen.h"
#include "core/zugaenglichkeit.h"
#include "platform/dialoge.h"

namespace {

// Name of the property that holds the width; TextlaengeVon reads only this key, so a box without
// it has no width.
const char* const Laengenmerkmal = "zavevozTextlaenge";

// Text of a line edit, or a combo box's current entry; any other widget gives an empty text, which
// fits every width.
QString boxtext(const QWidget* feld) {
    if (const auto* t = qobject_cast<const QLineEdit*>(feld)) return t->text();
    if (const auto* c = qobject_cast<const QComboBox*>(feld)) return c->currentText();
    return {};
}

QString zeichenzahl(qsizetype n) {
    return FormatZahl(double(n), u"#,##0");
}

}  // namespace

void SetzeTextlaenge(QWidget* feld, int zeichen) {
    feld->setProperty(Laengenmerkmal, zeichen);
    OhneLaengengrenze(feld);
}

void OhneLaengengrenze(QWidget* feld) {
    QLineEdit* zeile = qobject_cast<QLineEdit*>(feld);
    if (!zeile)
        if (auto* c = qobject_cast<QComboBox*>(feld)) zeile = c->lineEdit();
    // A combo box that is not editable has no line edit, so nothing is changed for it.
    if (zeile) zeile->setMaxLength(std::numeric_limits<int>::max());
}

namespace {

// A line edit sets its pointer shape while it is being made (QLineEdit's constructor, the text control made
// already): the first moment its type is known, before any text is set. The polish before its first showing
// is the rule's second chance.
class OhneGrenze : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        // Returning false passes each event on; a maximum set elsewhere with setMaxLength is
        // lifted again at the box's next cursor change or polish.
        if (ereignis->type() == QEvent::CursorChange || ereignis->type() == QEvent::Polish)
            if (auto* zeile = qobject_cast<QLineEdit*>(objekt);
                zeile && zeile->maxLength() < std::numeric_limits<int>::max())
                zeile->setMaxLength(std::numeric_limits<int>::max());
        return false;
    }
};

}  // namespace

void InstalliereOhneLaengengrenze() {
    static bool installiert = false;
    // Without an application object the flag stays unset, so a call made once the object exists
    // still installs the filter, which the application owns as its child.
    if (installiert || !qApp) return;
    installiert = true;
    qApp->installEventFilter(new OhneGrenze(qApp));
}

std::optional<int> TextlaengeVon(const QWidget* feld) {
    const QVariant v = feld ? feld->property(Laengenmerkmal) : QVariant();
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

bool PasstInTextfeld(const QWidget* feld) {
    const std::optional<int> n = TextlaengeVon(feld);
    return !n || boxtext(feld).size() <= *n;
}

QString Laengenmeldung(const QString& feld, const QString& text, int zeichen) {
    return QStringLiteral("Im Feld „%1“ stehen %2 Zeichen. Das Feld nimmt höchstens %3 Zeichen.")
        .arg(feld, zeichenzahl(text.size()), zeichenzahl(zeichen));
}

bool NimmTextfeldEingabe(QWidget* feld, const QString& gespeichert) {
    if (PasstInTextfeld(feld)) return true;
    const QString getippt = boxtext(feld);
    if (auto* t = qobject_cast<QLineEdit*>(feld)) {
        // Signals are blocked so the box's edit handlers do not take the restored text for a new
        // edit.
        const QSignalBlocker sperre(t);
        t->setText(gespeichert);
    } else if (auto* c = qobject_cast<QComboBox*>(feld)) {
        const QSignalBlocker sperre(c);
        c->setEditText(gespeichert);
    }
    MeldeTextfeld(feld, getippt);
    return false;
}

void MeldeTextfeld(QWidget* feld, const QString& text) {
    dialoge::Meldung m;
    m.text = Laengenmeldung(Bedienelementname(feld), text, TextlaengeVon(feld).value_or(0));
    m.symbol = dialoge::Symbol::Ausruf;
    m.titel = feld->window() ? feld->window()->windowTitle() : QString();
    m.eltern = feld->window();
    dialoge::aktiv().meldung(m);
}
