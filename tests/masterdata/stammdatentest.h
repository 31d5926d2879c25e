#pragma once
// Fixture of the master-data tests: sample articles, product groups and customers in the data folder, and
// the keys and clicks a user gives the pick dialogs.

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>

#include <functional>
#include <vector>

#include "core/datensaetze.h"
#include "core/programmzustand.h"
#include "datastore/artikel.h"
#include "datastore/datenbankdateien.h"
#include "datastore/kunden.h"
#include "datastore/satzzugriff.h"
#include "support/fixture.h"
#include "support/testdaten.h"

class StammdatenTest : public ZavevozTest {
  protected:
    static void schreibeArtikel(const std::vector<ArtikelSatz>& saetze) {
        testdaten::speichereArtikel(saetze);
    }
    static void schreibeKunden(const std::vector<KundeSatz>& saetze) { testdaten::speichereKunden(saetze); }

    static ArtikelSatz artikel(const QString& nummer, const QString& name, const QString& gruppe,
                               qint16 lager = 1, double fremd = 0) {
        ArtikelSatz a;
        a.artikelnummer = nummer;
        a.bezeichnung = name;
        a.warengruppe = gruppe;
        a.lagerartikel = lager;
        a.infowert2 = fremd;
        a.vk = 10;
        a.ek = 6;
        a.hek = 8;
        a.bestand = 12.5;
        return a;
    }

    static KundeSatz kunde(const QString& nummer, const QString& firma, const QString& nachname,
                           qint16 lieferant = 0) {
        KundeSatz k;
        k.kundennummer = nummer;
        k.firma = firma;
        k.nachname = nachname;
        k.istlieferant = lieferant;
        return k;
    }

    // Keys as the user types them: press and release, with the character for printable ones.
    static void taste(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent druecken(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &druecken);
        loslassen(w, key, text);
    }
    static void loslassen(QWidget* w, int key, const QString& text = {}) {
        QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &los);
    }
    static void tippe(QWidget* w, const QString& text) {
        for (QChar c : text) taste(w, c.isLetter() ? Qt::Key_A : Qt::Key_1, QString(c));
    }

    // Mouse on a row of a shown list.
    static void klicke(QTreeView* liste, int zeile, Qt::MouseButton knopf = Qt::LeftButton) {
        const QPoint p = liste->visualRect(liste->model()->index(zeile, 1)).center();
        QMouseEvent druecken(QEvent::MouseButtonPress, p, liste->viewport()->mapToGlobal(p), knopf, knopf,
                             Qt::NoModifier);
        QApplication::sendEvent(liste->viewport(), &druecken);
        QMouseEvent los(QEvent::MouseButtonRelease, p, liste->viewport()->mapToGlobal(p), knopf, Qt::NoButton,
                        Qt::NoModifier);
        QApplication::sendEvent(liste->viewport(), &los);
    }
    static void doppelklicke(QTreeView* liste, int zeile) {
        klicke(liste, zeile);
        const QPoint p = liste->visualRect(liste->model()->index(zeile, 1)).center();
        QMouseEvent doppel(QEvent::MouseButtonDblClick, p, liste->viewport()->mapToGlobal(p), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(liste->viewport(), &doppel);
    }
    // A click on a column caption (also on a caption too narrow to be seen).
    static void klickeSpalte(QTreeView* liste, int spalte) { emit liste->header()->sectionClicked(spalte); }

    // Processes events until the condition holds or the time is up (a limit only a hung program misses).
    static bool warteBis(const std::function<bool()>& bedingung, int ms = 60000) {
        QElapsedTimer uhr;
        uhr.start();
        while (!bedingung()) {
            if (uhr.elapsed() > ms) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    // The texts of one column of a list, row by row.
    static QStringList spalte(const QAbstractItemModel* m, int s) {
        QStringList r;
        for (int z = 0; z < m->rowCount(); ++z) r << m->index(z, s).data().toString();
        return r;
    }
};
