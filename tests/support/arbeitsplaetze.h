#pragma once
// Several workstations at the same instant: real processes of the running test program, each running one
// disabled child test on the data folder (and, where asked, the settings folder) of the parent. Every child
// waits at a start line (`AmStart`) until all are there; `los` releases them together. The parent can wait
// for a mark a child sets (`SetzeMarke`) and kill it there (SIGKILL), as a power cut or the task manager
// would.
//
//   Arbeitsplaetze ap(datenordner());
//   ap.starte("Zwei.DISABLED_Nummern");
//   ap.starte("Zwei.DISABLED_Nummern");
//   ap.los();
//   for (const Kindlauf& k : ap.alleEnden()) EXPECT_EQ(k.code, 0) << k.ausgabe.toStdString();
//
// In the child test (a ZavevozTest): `if (!IstArbeitsplatz()) GTEST_SKIP();` then `UebernimmArbeitsplatz()`
// (data folder and settings of the parent), then `AmStart()`, then the steps; `Treffpunkt` holds the children
// at the start of each round until all are there.

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "support/kindprozess.h"

class QProcess;

class Arbeitsplaetze {
  public:
    // The children work on `datenordner`; with `einstellungsordner` they share that settings root too (two
    // logins of one user); without it each keeps a settings folder of its own, as two computers do.
    explicit Arbeitsplaetze(const QString& datenordner, const QString& einstellungsordner = {});
    ~Arbeitsplaetze();
    Arbeitsplaetze(const Arbeitsplaetze&) = delete;
    Arbeitsplaetze& operator=(const Arbeitsplaetze&) = delete;

    // Starts one child running `test` (with --gtest_also_run_disabled_tests); `umgebung` is added to its
    // environment. Returns its number (0, 1, …), which the child reads with `ArbeitsplatzNummer`.
    int starte(const QString& test, const QMap<QString, QString>& umgebung = {});
    // Waits until every child stands at the start line, then releases them together. False when a child ended
    // or did not arrive within the limit.
    bool los(int zeitlimitMs = 180000);
    // Waits until child `i` set `marke`; false when it ended first or the limit passed.
    bool warteAufMarke(int i, const QString& marke, int zeitlimitMs = 180000);
    // SIGKILL to child `i` (it gets no chance to tidy up) and waits for its end.
    void toete(int i);
    // Waits for child `i` to end: its exit code (-1 when killed, crashed, past the limit or its test did not
    // run to its end) and what it printed.
    Kindlauf ende(int i, int zeitlimitMs = 600000);
    std::vector<Kindlauf> alleEnden(int zeitlimitMs = 600000);
    int anzahl() const { return int(kinder_.size()); }

  private:
    struct Kind;
    QString datenordner_;
    QString einstellungsordner_;
    QTemporaryDir signale_;
    std::vector<std::unique_ptr<Kind>> kinder_;
};

// In a child: true when it runs as a workstation of `Arbeitsplaetze`.
bool IstArbeitsplatz();
// In a child: takes over the parent's data folder (zustand().Datenpfad) and, when shared, its settings root.
void UebernimmArbeitsplatz();
// In a child: its number, 0 for the first started.
int ArbeitsplatzNummer();
// In a child: stands at the start line until the parent's `los`.
void AmStart();
// In a child: sets a mark the parent waits for (`warteAufMarke`). Flushed to the disk at once.
void SetzeMarke(const QString& marke);
// In a child, after `AmStart`: how many workstations the parent released together.
int ArbeitsplatzAnzahl();
// In a child: waits until every workstation of the run has reached the meeting point `name` (the start of a
// round that all begin at the same instant); false when one did not come within the limit (it ended).
bool Treffpunkt(const QString& name, int zeitlimitMs = 120000);
