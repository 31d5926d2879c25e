// The order editor's status boxes: the paid or archived mark Check1 (with taking a closed document back),
// the printed mark Check2 (with the direct reopening), the e-mailed mark Check3, and the reminder dates of
// the dunning block.
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "core/aufzaehlungen.h"
#include "core/datumseingabe.h"
#include "core/datumsfeld.h"
#include "core/programmzustand.h"
#include "core/zugaenglichkeit.h"
#include "datastore/belegvermerke.h"
#include "datastore/datenbankdateien.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/statusmarken.h"
#include "ordereditor/zavevoz_zavevozform.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"

namespace {

const char* const Mahnfelder[] = {"Text19", "Text24", "Text25"};

}  // namespace

void Zavevoz_Zavevozform::verbindeMarkierungen() {
    QCheckBox* check1 = check(QStringLiteral("Check1"));
    // The mouse: after the box has taken the click (a right click changes nothing and runs the handler on
    // the box as it is).
    beiMausLos(QStringLiteral("Check1"), [this](Qt::MouseButton, Qt::KeyboardModifiers) {
        check1Maus_ = true;
        QTimer::singleShot(0, this, [this] {
            check1Maus_ = false;
            Check1_MouseUp();
        });
    });
    connect(check1, &QCheckBox::clicked, this, [this] {
        if (!check1Maus_) Check1_Tastatur();
    });
    connect(check(QStringLiteral("Check2")), &QCheckBox::clicked, this, [this] { Check2_Click(); });
    beiMausLos(QStringLiteral("Check2"), [this](Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt) {
        Check2_MouseUp(knopf, umschalt);
    });
    // Also when the editor sets the box while opening.
    connect(check(QStringLiteral("Check3")), &QCheckBox::toggled, this, [this] { Check3_Click(); });

    for (int stufe = 1; stufe <= 3; ++stufe) {
        connect(el<QToolButton>(QStringLiteral("Command%1").arg(32 + stufe)), &QToolButton::clicked, this,
                [this, stufe] { MahndatumHeute(stufe); });
        connect(el<QToolButton>(QStringLiteral("Command%1").arg(35 + stufe)), &QToolButton::clicked, this,
                [this, stufe] { MahndatumLeeren(stufe); });
        const QString feld = QString::fromLatin1(Mahnfelder[stufe - 1]);
        text(feld)->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
        beiFokus(feld, [this, feld] { mahndatumVorher_.insert(feld, text(feld)->text()); });
        // Read by the one date reader when the field is left: it shows the date it will store; a text that
        // is no date is refused naming the field, which gets its text back.
        beiVerlassen(feld, [this, feld] {
            QLineEdit* t = text(feld);
            const std::optional<DatumZeit> d = LeseMahndatum(t->text());
            if (d) {
                if (!d->istNull()) t->setText(d->deutsch());
                return;
            }
            const QString getippt = t->text();
            const QString vorher = mahndatumVorher_.value(feld);
            t->setText(LeseMahndatum(vorher) ? vorher : QString());
            meldeMahndatum(t, getippt);
        });
    }
}

void Zavevoz_Zavevozform::meldeMahndatum(QLineEdit* box, const QString& getippt) {
    dialoge::Meldung m;
    m.text = KeinGueltigesDatum(Bedienelementname(box), getippt);
    m.symbol = dialoge::Symbol::Ausruf;
    m.eltern = this;
    dialoge::aktiv().meldung(m);
}

// ------------------------------------------------------------------------------------------ Check1

void Zavevoz_Zavevozform::Check1_MouseUp() {
    // One action: the paid date, the history line and the save's rows (the final stock booking) carry one
    // reading of the clock.
    const Handlung handlung;
    auto& z = zustand();
    z.DatumsdialogAntwort = 1;
    QCheckBox* check1 = check(QStringLiteral("Check1"));
    if (!check1->isEnabled()) return;
    Datumsfeld* dt4 = datum(QStringLiteral("DTPicker4"));
    if (!check1->isChecked()) {
        dialoge::Meldung frage;
        frage.text = QStringLiteral(
            "Möchten Sie den bereits abgeschlossenen und archivierten Deduziz zur "
            "weiteren Bearbeiten zurückholen?");
        frage.titel = QStringLiteral("Archiv zurückholen");
        frage.knoepfe = dialoge::Knoepfe::JaNein;
        frage.eltern = this;
        if (dialoge::aktiv().meldung(frage) != dialoge::Antwort::Ja) {
            const QSignalBlocker sperre(check1);
            check1->setChecked(true);
            return;
        }
        dt4->hide();
        kassenbuchBeimSpeichern_ = false;  // no paid mark, no cash payment to enter
        endgueltigeLagerbuchung_ = false;
        haengeHistorieAn(BezahltRueckgaengigZeile(heute()));
        setzeZahlknoepfe(true);
        dialoge::Meldung hinweis;
        hinweis.text = QStringLiteral(
            "Rufen Sie den Deduziz zum Bearbeiten nun über die Zavevozsübersicht "
            "erneut auf.");
        hinweis.titel = QStringLiteral("Archiv zurückholen");
        hinweis.eltern = this;
        dialoge::aktiv().meldung(hinweis);
        speichereWieKlick();
        return;
    }
    // Ticked: an invoice or credit note with obliged receipts only when they cover it.
    if (z.Belegerteilungspflicht != Falsch &&
        (arbeitsbeleg().art == Rechnung || arbeitsbeleg().art == Gutschrift) &&
        !pruefeBarbelegpflicht(QString(), false, false)) {
        const QSignalBlocker sperre(check1);
        check1->setChecked(false);
        return;
    }
    // The final stock booking comes with the save, so a save that stops books nothing.
    endgueltigeLagerbuchung_ = true;
    setzeDatum(dt4, DatumZeit::heute());
    dt4->show();
    haengeHistorieAn(BezahltZeile(heute(), QString()));
    setzeZahlknoepfe(false);
    speichereWieKlick();
}

void Zavevoz_Zavevozform::Check1_Tastatur() {
    QCheckBox* check1 = check(QStringLiteral("Check1"));
    Datumsfeld* dt4 = datum(QStringLiteral("DTPicker4"));
    if (!check1->isChecked()) {
        dt4->hide();
        kassenbuchBeimSpeichern_ = false;  // no paid mark, no cash payment to enter
        return;
    }
    const qint16 art = arbeitsbeleg().art;
    if (zustand().Belegerteilungspflicht != Falsch && (art == Rechnung || art == Gutschrift) &&
        !pruefeBarbelegpflicht(QString(), false, false)) {
        const QSignalBlocker sperre(check1);
        check1->setChecked(false);
        return;
    }
    // The paid date the save stores is the one shown beside the box.
    if (dt4->isHidden()) setzeDatum(dt4, DatumZeit::heute());
    dt4->show();
}

// ------------------------------------------------------------------------------------------ Check2, Check3

void Zavevoz_Zavevozform::Check2_Click() {
    zustand().DatumsdialogAntwort = 1;
}

void Zavevoz_Zavevozform::Check2_MouseUp(Qt::MouseButton knopf, Qt::KeyboardModifiers umschalt) {
    if (knopf != Qt::RightButton ||
        (umschalt & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) != Qt::ControlModifier)
        return;
    // Only the stored document this editor works on is reopened: a new one shows the number it will most
    // likely get, which may be another document's.
    const QString nummer = gespeicherteNummer();
    if (nummer.isEmpty()) return;
    dialoge::Meldung m;
    m.text = QStringLiteral("Die Rechnung wird wieder als offen eingestellt!");
    m.eltern = this;
    dialoge::aktiv().meldung(m);
    try {
        SetzeZavevozAktiv(nummer);
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    zustand().DatumsdialogAntwort = 1;
    schliesseFenster();
}

void Zavevoz_Zavevozform::Check3_Click() {
    zustand().DatumsdialogAntwort = 1;
    QLineEdit* text26 = text(QStringLiteral("Text26"));
    if (check(QStringLiteral("Check3"))->isChecked()) {
        text26->setText(arbeitsbeleg().email);
        text26->setCursorPosition(0);
        text26->show();
    } else {
        text26->hide();
    }
}

// ------------------------------------------------------------------------------------------ reminders

void Zavevoz_Zavevozform::MahndatumHeute(int stufe) {
    text(QString::fromLatin1(Mahnfelder[stufe - 1]))->setText(DatumZeit::heute().deutschDatum());
}

void Zavevoz_Zavevozform::MahndatumLeeren(int stufe) {
    text(QString::fromLatin1(Mahnfelder[stufe - 1]))->clear();
}
