#pragma once
// The main window over a temporary data folder with stored documents, customers and articles, and the
// selection a click on a list row leaves behind.

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>
#include <vector>

#include "core/datensaetze.h"
#include "core/einstellungsspeicher.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "mainwindow/zavevoz_hauptform.h"
#include "platform/system.h"
#include "support/fixture.h"
#include "support/testdaten.h"

namespace hauptformtest {

using testdaten::fuelleWarengruppen;
using testdaten::speichereArtikel;
using testdaten::speichereBelege;
using testdaten::speichereKunden;

inline void setze(const QString& schluessel, const QString& wert) {
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
}

inline ZavevozSatz beleg(const QString& nummer, qint16 art, int tag,
                         const QString& firma = QStringLiteral("Huber")) {
    ZavevozSatz b;
    b.auftragsnummer = nummer;
    b.art = art;
    b.auftragsdatum = DatumZeit::aus(QDate(2026, 1, 1).addDays(tag), QTime(10, 0));
    b.firma = firma;
    b.vorname = QStringLiteral("Anna");
    b.nachname = QStringLiteral("Huber");
    b.postleitzahl = QStringLiteral("8010");
    b.ort = QStringLiteral("Graz");
    b.strasse = QStringLiteral("Annenstraße 5");
    b.land = QStringLiteral("Österreich");
    b.ansprechpartner = QStringLiteral("Frau Huber");
    b.bruttobetrag = 120;
    b.nettobetrag = 100;
    b.erloes = 40;
    return b;
}

inline PositionSatz position(const QString& beleg, int nr, const QString& artikel) {
    PositionSatz p;
    p.auftragsnummer = beleg;
    p.dbPosition = qint16(nr);
    p.menge = 1;
    p.preis = 100;
    p.artikelnummer = artikel;
    p.artikelbezeichnung = artikel;
    return p;
}

inline KundeSatz kunde(const QString& nummer, const QString& firma, qint16 lieferant = 0) {
    KundeSatz k;
    k.kundennummer = nummer;
    k.firma = firma;
    k.istlieferant = lieferant;
    return k;
}

inline ArtikelSatz artikel(const QString& nummer, const QString& bezeichnung, const QString& warengruppe) {
    ArtikelSatz a;
    a.artikelnummer = nummer;
    a.bezeichnung = bezeichnung;
    a.warengruppe = warengruppe;
    a.vk = 100;
    a.hek = 80;
    a.ek = 50;
    a.steuersatz = 20;
    return a;
}

// A click of a mouse button on a control as the user makes it: pressed, then released over it.
inline void loslassen(QWidget* ziel, Qt::MouseButton knopf = Qt::LeftButton) {
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(5, 5), ziel->mapToGlobal(QPointF(5, 5)), knopf, knopf,
                      Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(5, 5), ziel->mapToGlobal(QPointF(5, 5)), knopf,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &los);
}

// One mouse event on a control; the button counts as held except on its release.
inline void maus(QWidget* ziel, QEvent::Type art, QPoint stelle, Qt::MouseButton knopf,
                 Qt::KeyboardModifiers tasten = Qt::NoModifier) {
    const Qt::MouseButtons gedrueckt =
        art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(knopf);
    QMouseEvent e(art, QPointF(stelle), ziel->mapToGlobal(QPointF(stelle)), knopf, gedrueckt, tasten);
    QApplication::sendEvent(ziel, &e);
}

// A click at a point of a control: pressed, then released there.
inline void klicke(QWidget* ziel, QPoint stelle, Qt::MouseButton knopf = Qt::LeftButton,
                   Qt::KeyboardModifiers tasten = Qt::NoModifier) {
    maus(ziel, QEvent::MouseButtonPress, stelle, knopf, tasten);
    maus(ziel, QEvent::MouseButtonRelease, stelle, knopf, tasten);
}

// A key pressed and released on a control.
inline void taste(QWidget* ziel, int code, Qt::KeyboardModifiers tasten = Qt::NoModifier,
                  const QString& text = {}) {
    QKeyEvent druck(QEvent::KeyPress, code, tasten, text);
    QApplication::sendEvent(ziel, &druck);
    QKeyEvent los(QEvent::KeyRelease, code, tasten, text);
    QApplication::sendEvent(ziel, &los);
}

// Records the files the program hands to the system to open instead of opening them.
class Oeffnungen : public systemdienste::Oeffner {
  public:
    explicit Oeffnungen(QStringList& liste) : liste_(liste) {}
    bool oeffne(const QString& pfad) override {
        liste_ << pfad;
        return true;
    }

  private:
    QStringList& liste_;
};

}  // namespace hauptformtest

class HauptformFixture : public ZavevozTest {
  protected:
    void SetUp() override {
        ZavevozTest::SetUp();
        zustand().ListenSchriftart = QStringLiteral("DejaVu Sans");
        zustand().ListenSchriftgroesse = 9;
        Zavevoz_Hauptform::setzeWarten([this](double n) { wartezeiten_.push_back(n); });
    }
    void TearDown() override {
        fenster_.reset();
        Zavevoz_Hauptform::setzeWarten(nullptr);
        ZavevozTest::TearDown();
    }

    Zavevoz_Hauptform& fenster() {
        if (!fenster_) fenster_ = std::make_unique<Zavevoz_Hauptform>();
        return *fenster_;
    }
    QPushButton* knopf(const char* name) { return fenster().knopf(QString::fromLatin1(name)); }
    QWidget* element(const char* name) { return fenster().element(QString::fromLatin1(name)); }
    QAction* eintrag(const char* feld, int index) {
        return fenster().menueeintrag(QString::fromLatin1(feld), index);
    }
    Listenfeld* liste() { return fenster().ListView1(); }

    // Texts of one column of the list, in list order.
    QStringList spalte(int s) {
        QStringList r;
        for (int i = 0; i < liste()->zeilen(); ++i) r << liste()->text(i, s);
        return r;
    }

    // What a click on a row leaves behind: the row selected, its key in the shared state, the buttons and
    // menu entries that need a selection enabled.
    void waehle(int zeile) {
        auto& z = zustand();
        liste()->waehleZeile(zeile);
        const QString text = liste()->text(zeile);
        switch (z.AktuelleListenansicht) {
            case Zavevozsliste:
                z.GewaehlteZavevozsnummer = liste()->text(zeile, QStringLiteral("Belegnr."));
                break;
            case Kundenliste:
                z.GewaehlteKundennummer = text;
                z.KundennummerFuerNeuenBeleg = text;
                break;
            case Artikelliste:
                if (text == u"0") {
                    eintrag("artikelmenu", 1)->setText(QStringLiteral("Warengruppe bearbeiten ..."));
                } else {
                    z.GewaehlteArtikelnummer = liste()->text(zeile, 1);
                    z.GewaehlterArtikelindex = text;
                    eintrag("artikelmenu", 1)->setText(QStringLiteral("Artikel bearbeiten ..."));
                }
                break;
            default:
                break;
        }
        knopf("Command9")->setEnabled(true);
        knopf("Command18")->setEnabled(true);
        for (QAction* a : fenster().menue(QStringLiteral("auftragmenue"))->actions()) a->setEnabled(true);
        for (int i = 0; i < 8; ++i) eintrag("artikelmenu", i)->setEnabled(true);
    }

    // The row whose column of that caption shows the text; -1 when none.
    int zeileMit(const QString& spalte, const QString& text) {
        for (int i = 0; i < liste()->zeilen(); ++i)
            if (liste()->text(i, spalte) == text) return i;
        return -1;
    }
    // The documents view's row of that document chosen, as a click chooses it (the actions act on the row the
    // list has chosen, never on a number alone).
    void waehleBeleg(const QString& nummer) {
        const int zeile = zeileMit(QStringLiteral("Belegnr."), nummer);
        ASSERT_GE(zeile, 0) << nummer.toStdString();
        waehle(zeile);
    }
    // The rows of these documents marked (a click and Ctrl-clicks); none: nothing marked.
    void markiereBelege(const QStringList& nummern) {
        liste()->selectionModel()->clearSelection();
        for (const QString& n : nummern) {
            const int zeile = zeileMit(QStringLiteral("Belegnr."), n);
            ASSERT_GE(zeile, 0) << n.toStdString();
            liste()->selectionModel()->setCurrentIndex(
                liste()->model()->index(zeile, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    std::unique_ptr<Zavevoz_Hauptform> fenster_;
    std::vector<double> wartezeiten_;
};
