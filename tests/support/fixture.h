#pragma once
// Base of every test: fresh shared state, a temporary data folder (zustand().Datenpfad, ending in the
// separator) holding an empty stand-in of the program file (so that it counts as reachable), a temporary
// settings folder and scripted dialogs. A test fails when queued dialog answers are
// left unused.

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "support/gespeichertezahl_ausgabe.h"
#include "support/skriptdialoge.h"

class ZavevozTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    SkriptDialoge& dlg() { return *dlg_; }
    // Data folder + name.
    QString datei(const QString& name) const;
    // The data folder, ending in the separator.
    QString datenordner() const;
    QString einstellungsordner() const;

  private:
    std::unique_ptr<QTemporaryDir> daten_;
    std::unique_ptr<QTemporaryDir> einstellungen_;
    QString vorigeWurzel_;
    SkriptDialoge* dlg_ = nullptr;  // owned by the dialog layer
};
