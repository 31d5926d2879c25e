#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include "core/datumzeit.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "platform/dialoge.h"
#include "platform/einstellungen.h"

void ZavevozTest::SetUp() {
    SetzeZustandZurueck();
    daten_ = std::make_unique<QTemporaryDir>();
    einstellungen_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(daten_->isValid() && einstellungen_->isValid()) << "Temporäre Ordner nicht anlegbar";
    zustand().Datenpfad = datenordner();
    // A data folder is reachable while the program file lies in it: files are created only then.
    QFile programm(datei(Programmdateiname()));
    ASSERT_TRUE(programm.open(QIODevice::WriteOnly)) << "Programmdatei nicht anlegbar";
    programm.close();
    vorigeWurzel_ = einstellungen::wurzel();
    einstellungen::setzeWurzel(einstellungen_->path());
    auto skript = std::make_unique<SkriptDialoge>();
    dlg_ = skript.get();
    dialoge::setzeDialoge(std::move(skript));
}

void ZavevozTest::TearDown() {
    // After a fatal failure the test stopped early: its remaining answers say nothing new.
    if (dlg_ && !dlg_->alleVerbraucht() && !HasFatalFailure())
        ADD_FAILURE() << "Nicht verwendete Dialogantworten:\n" << dlg_->offeneErwartungen().toStdString();
    dialoge::setzeDialoge(nullptr);
    dlg_ = nullptr;
    einstellungen::setzeWurzel(vorigeWurzel_);
    SetzeUhr({});  // the system's clock again for the next test
    SetzeZustandZurueck();
    daten_.reset();
    einstellungen_.reset();
}

QString ZavevozTest::datenordner() const {
    return QDir::toNativeSeparators(daten_->path()) + QDir::separator();
}

QString ZavevozTest::datei(const QString& name) const {
    return datenordner() + name;
}

QString ZavevozTest::einstellungsordner() const {
    return einstellungen_->path();
}
