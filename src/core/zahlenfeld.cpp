#include "core/zahlenfeld.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <cmath>

#include "core/wertgrenzen.h"
#include "core/zahlen.h"
#include "core/zugaenglichkeit.h"
#include "platform/dialoge.h"

namespace {

const char* const Merkmal = "zavevozZahlbereich";
// A box watched when it is left; the text stored by a box that stores each edit (watched by the reader).
const char* const Wachmerkmal = "zavevozGespeichertWache";
const char* const Gespeichertmerkmal = "zavevozGespeichert";

QString text(const QWidget* feld) {
    if (const auto* t = qobject_cast<const QLineEdit*>(feld)) return t->text();
    if (const auto* c = qobject_cast<const QComboBox*>(feld)) return c->currentText();
    return {};
}

// The number as the message shows it: German decimal comma, thousands grouped.
QString grenze(double wert) {
    if (std::abs(wert) >= 1e15) return wert < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    QString t = FormatZahl(wert, u"#,##0.##########");
    if (t.endsWith(u',')) t.chop(1);
    return t;
}

}  // namespace

Q_DECLARE_METATYPE(Zahlbereich)

Zahlbereich Prozentbereich() {
    return {0.0, 100.0, 15, QStringLiteral("Prozent")};
}

Zahlbereich Steuersatzbereich() {
    return {0.0, 100.0, 2, QStringLiteral("Steuersätze")};
}

Zahlbereich Betragsbereich(double von) {
    return {von, HoechsterBetrag, 2, QStringLiteral("Beträge")};
}

Zahlbereich Ganzzahlbereich(double von, double bis) {
    return {von, bis, 0, QStringLiteral("ganze Zahlen")};
}

void SetzeZahlbereich(QWidget* feld, const Zahlbereich& bereich) {
    feld->setProperty(Merkmal, QVariant::fromValue(bereich));
}

std::optional<Zahlbereich> ZahlbereichVon(const QWidget* feld) {
    const QVariant v = feld ? feld->property(Merkmal) : QVariant();
    if (!v.canConvert<Zahlbereich>()) return std::nullopt;
    return v.value<Zahlbereich>();
}

std::optional<double> ZahlImBereich(QStringView text, const Zahlbereich& b) {
    const std::optional<double> z = DeutscheZahl(text);
    if (!z || *z < b.von || *z > b.bis) return std::nullopt;
    // Decimals beyond those kept (a sub-cent amount, half a piece of a whole count), counted in the number
    // written to the fifteen digits a double holds: a large amount has no more room for them than a small
    // one.
    if (b.stellen < 15) {
        const double betrag = std::abs(*z);
        const int vorkomma = betrag >= 1.0 ? int(std::floor(std::log10(betrag))) + 1 : 1;
        QString ziffern = QString::number(betrag, 'f', std::max(0, 15 - vorkomma));
        if (ziffern.contains(u'.')) {
            while (ziffern.endsWith(u'0')) ziffern.chop(1);
            if (ziffern.size() - ziffern.indexOf(u'.') - 1 > b.stellen) return std::nullopt;
        }
    }
    return *z == 0.0 ? 0.0 : *z;  // no "-0"
}

QString Bereichstext(const Zahlbereich& b) {
    QString t = b.was.isEmpty() ? QStringLiteral("Zahlen") : b.was;
    const bool unten = b.von > -1e15, oben = b.bis < 1e15;
    if (unten && oben)
        t += QStringLiteral(" von %1 bis %2").arg(grenze(b.von), grenze(b.bis));
    else if (unten)
        t += QStringLiteral(" ab %1").arg(grenze(b.von));
    else if (oben)
        t += QStringLiteral(" bis %1").arg(grenze(b.bis));
    if (b.stellen == 0 && b.was.isEmpty())
        t += QStringLiteral(" ohne Nachkommastellen");
    else if (b.stellen > 0 && b.stellen < 15)
        t += QStringLiteral(" mit höchstens %1 Nachkommastellen").arg(b.stellen);
    return t;
}

QString Bereichsmeldung(const QString& feld, const QString& text, const Zahlbereich& b) {
    const QString erster = DeutscheZahl(text) ? QStringLiteral("Im Feld „%1“ steht „%2“.").arg(feld, text)
                                              : KeineGueltigeZahl(feld, text);
    return erster + QStringLiteral(" Das Feld nimmt ") + Bereichstext(b) + u'.';
}

std::optional<double> ZahlfeldWert(const QWidget* feld) {
    const std::optional<Zahlbereich> b = ZahlbereichVon(feld);
    Q_ASSERT_X(b, "ZahlfeldWert", "a number box without a range");
    return ZahlImBereich(text(feld), b.value_or(Zahlbereich{}));
}

void MeldeZahlfeld(QWidget* feld, const QString& text) {
    dialoge::Meldung m;
    m.text = Bereichsmeldung(Bedienelementname(feld), text, ZahlbereichVon(feld).value_or(Zahlbereich{}));
    m.symbol = dialoge::Symbol::Ausruf;
    m.titel = feld->window() ? feld->window()->windowTitle() : QString();
    m.eltern = feld->window();
    dialoge::aktiv().meldung(m);
}

namespace {

// The box shows the text without a signal of an edit.
void zeigeStill(QWidget* feld, const QString& wert) {
    if (auto* t = qobject_cast<QLineEdit*>(feld)) {
        const QSignalBlocker sperre(t);
        t->setText(wert);
    } else if (auto* c = qobject_cast<QComboBox*>(feld)) {
        const QSignalBlocker sperre(c);
        c->setEditText(wert);
    }
}

}  // namespace

std::optional<double> NimmZahlfeldEingabe(QWidget* feld, const QString& gespeichert) {
    // A box that stores each edit is watched when it is left, from its first edit on (unless the window
    // named what it stores, ZeigeGespeichertBeimVerlassen): it never goes on showing a text that is not
    // stored.
    if (!feld->property(Wachmerkmal).toBool()) {
        feld->setProperty(Gespeichertmerkmal, gespeichert);
        ZeigeGespeichertBeimVerlassen(feld, [feld] { return feld->property(Gespeichertmerkmal).toString(); });
    }
    if (const std::optional<double> z = ZahlfeldWert(feld)) {
        if (feld->property(Gespeichertmerkmal).isValid()) feld->setProperty(Gespeichertmerkmal, text(feld));
        return z;
    }
    if (feld->property(Gespeichertmerkmal).isValid()) feld->setProperty(Gespeichertmerkmal, gespeichert);
    const QString getippt = text(feld);
    if (!DeutscheZahl(getippt) && KannZahlWerden(getippt)) return std::nullopt;
    zeigeStill(feld, gespeichert);
    MeldeZahlfeld(feld, getippt);
    return std::nullopt;
}

bool ZeigeGespeichertesZahlfeld(QWidget* feld, const QString& gespeichert) {
    const QString getippt = text(feld);
    if (ZahlfeldWert(feld) || getippt == gespeichert) return true;
    zeigeStill(feld, gespeichert);
    if (!getippt.trimmed().isEmpty()) MeldeZahlfeld(feld, getippt);
    return false;
}

namespace {

// Watches the box for the focus leaving it (a popup of its own, the context menu, is no leaving).
class Verlassenswache : public QObject {
  public:
    Verlassenswache(QWidget* feld, std::function<QString()> gespeichert)
        : QObject(feld), feld_(feld), gespeichert_(std::move(gespeichert)) {
        // An editable combo box has the focus itself and hands its focus events to its text field.
        feld->installEventFilter(this);
        if (auto* c = qobject_cast<QComboBox*>(feld); c && c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
            feld_->isEnabled())
            ZeigeGespeichertesZahlfeld(feld_, gespeichert_());
        return false;
    }

  private:
    QWidget* feld_;
    std::function<QString()> gespeichert_;
};

}  // namespace

void ZeigeGespeichertBeimVerlassen(QWidget* feld, std::function<QString()> gespeichert) {
    feld->setProperty(Wachmerkmal, true);
    new Verlassenswache(feld, std::move(gespeichert));
}

bool ZeigtGespeichertBeimVerlassen(const QWidget* feld) {
    return feld && feld->property(Wachmerkmal).toBool();
}

std::optional<double> LiesZahlfeld(QWidget* feld) {
    if (const std::optional<double> z = ZahlfeldWert(feld)) return z;
    MeldeZahlfeld(feld, text(feld));
    return std::nullopt;
}
