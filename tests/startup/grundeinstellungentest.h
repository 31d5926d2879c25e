#pragma once
// Fixture of the basic settings window tests: fresh data folder and settings, the window's controls by name,
// helpers to click list rows and read the settings store.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/einstellungsspeicher.h"
#include "core/listenfeld.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "fensterhilfe.h"
#include "startup/zavevoz_grundeinstellungen.h"
#include "support/fixture.h"

class GrundeinstellungenTest : public ZavevozTest {
  protected:
    void TearDown() override {
        fenster()->hide();
        ZavevozTest::TearDown();
    }
    static Zavevoz_Grundeinstellungen* fenster() { return Zavevoz_Grundeinstellungen::instanz(); }
    // Opens the window as its opener does, without waiting for it to close.
    static void oeffne() {
        fenster()->hide();
        fenster()->show();
    }
    template <class T = QWidget>
    static T* c(const QString& name) {
        T* w = fenster()->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QLineEdit* text(const QString& name) { return c<QLineEdit>(name); }
    static QCheckBox* check(const QString& name) { return c<QCheckBox>(name); }
    static QPushButton* knopf(const QString& name) { return c<QPushButton>(name); }
    static Listenfeld* liste(const QString& name) { return c<Listenfeld>(name); }

    // Clicks row r of a list, as the mouse does.
    static void klicke(const QString& listenname, int r) {
        Listenfeld* l = liste(listenname);
        const QModelIndex i = l->model()->index(r, 1);
        l->selectionModel()->setCurrentIndex(i,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit l->clicked(i);
    }
    // The row whose text in column 1 is `name`; -1 when there is none.
    static int zeileMit(const QString& listenname, const QString& name) {
        Listenfeld* l = liste(listenname);
        for (int r = 0; r < l->zeilen(); ++r)
            if (l->text(r, 1) == name) return r;
        return -1;
    }

    static void setze(const QString& schluessel, const QString& wert) {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    }
    static QString gespeichert(const QString& schluessel) {
        return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QStringLiteral("<fehlt>"));
    }
};
