#pragma once
// Fixture of the company overview tests: the clock on a fixed day (Saturday 15 March 2025, not a leap year),
// "€", the list font, stored documents, and the panel Frame1 with the main window's services recorded.

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "core/aufzaehlungen.h"
#include "core/datensaetze.h"
#include "core/einstellungsspeicher.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "datastore/belege.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "overview/diagramm.h"
#include "overview/firmenuebersicht.h"
#include "overview/monatsstatistik.h"
#include "support/fixture.h"
#include "support/testdaten.h"

class UebersichtTest : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        auto& z = zustand();
        z.WaehrungsSymbol = QStringLiteral("€");
        z.ListenSchriftart = QStringLiteral("DejaVu Sans");
        z.ListenSchriftgroesse = 9;
        jetzt_ = QDateTime(QDate(2025, 3, 15), QTime(10, 0));
        vorigeUhr_ = SetzeUhr([this] { return jetzt_; });
    }
    void TearDown() override {
        panel_.reset();
        SetzeUhr(vorigeUhr_);
        ZavevozTest::TearDown();
    }

    // An open document of a kind on a day; gross 1.2 × net, revenue 0.4 × net, due 14 days later.
    static ZavevozSatz beleg(const QString& nummer, qint16 art, const QDate& tag, double netto,
                             qint16 aktiv = Offen) {
        ZavevozSatz b;
        b.auftragsnummer = nummer;
        b.art = art;
        b.auftragsdatum = DatumZeit::aus(tag, QTime(9, 0));
        b.faelligkeitsdatum = DatumZeit::aus(tag.addDays(14));
        b.nettobetrag = netto;
        b.bruttobetrag = netto * 1.2;
        b.erloes = netto * 0.4;
        b.aktiv = aktiv;
        b.firma = QStringLiteral("Gasthof Post");
        b.nachname = QStringLiteral("Huber");
        b.vorname = QStringLiteral("Anna");
        b.postleitzahl = QStringLiteral("8010");
        b.ort = QStringLiteral("Graz");
        b.strasse = QStringLiteral("Annenstraße 5");
        return b;
    }
    static void speichere(const std::vector<ZavevozSatz>& belege) { testdaten::speichereBelege(belege); }
    static ZavevozSatz gespeichert(const QString& nummer) {
        LadeAuftraege(Belegfilter{}, nummer);
        return std::as_const(zustand().GeladeneAuftraege)[Programmzustand::Arbeitsbeleg];
    }

    // The panel as the main window builds it; what it asks of the main window is written to dienste_.
    Firmenuebersicht& panel() {
        if (!panel_) {
            Hauptformdienste d;
            d.alleButtonsEin = [this] { dienste_ << QStringLiteral("AlleButtonsEin"); };
            d.aktiviereKnopf = [this](const QString& k, bool an) {
                dienste_ << k + (an ? QStringLiteral(" an") : QStringLiteral(" aus"));
            };
            d.leereSortierbox = [this] { dienste_ << QStringLiteral("Combo3 leer"); };
            d.setzeMehrfachauswahl = [this](bool m) {
                dienste_ << (m ? QStringLiteral("Mehrfachauswahl an")
                               : QStringLiteral("Mehrfachauswahl aus"));
            };
            d.aktiviereBelegmenue = [this](bool an) {
                dienste_ << (an ? QStringLiteral("Belegmenü an") : QStringLiteral("Belegmenü aus"));
            };
            d.zeigeBelegmenue = [this](const QPoint&) { dienste_ << QStringLiteral("Belegmenü gezeigt"); };
            panel_ = std::make_unique<Firmenuebersicht>(nullptr, d);
            panel_->resize(1280, 660);
        }
        return *panel_;
    }
    template <class T>
    T* c(const char* name) {
        T* w = panel().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* knopf(const char* name) { return c<QPushButton>(name); }
    QString label(const char* name) { return c<QLabel>(name)->text(); }
    Listenfeld* liste() { return panel().ListView2(); }
    Diagramm* graph() { return panel().Graph1(); }
    // A column of the list by its caption, in list order (the totals row included).
    QStringList spalte(const QString& beschriftung) {
        QStringList r;
        for (int i = 0; i < liste()->zeilen(); ++i) r << liste()->text(i, beschriftung);
        return r;
    }
    // Chooses an entry of a box as a click on it does.
    static void waehle(Kombinationsfeld* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // A click on a row of the list (the first click selects, as the user's does).
    void klickeZeile(int zeile) {
        liste()->waehleZeile(zeile);
        emit liste()->clicked(liste()->model()->index(zeile, 0));
    }
    static void taste(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &druck);
        QApplication::sendEvent(w, &los);
    }
    static QString einstellung(const char* schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QString::fromLatin1(schluessel),
                               QString());
    }

    QDateTime jetzt_;
    QStringList dienste_;

  private:
    Uhr vorigeUhr_;
    std::unique_ptr<Firmenuebersicht> panel_;
};
