#pragma once
// One action on stored records: a payment, a stock booking, a dunning step, an archive mark, a save, an
// import. It opens one connection to its first file, attaches every other file it writes, takes the write
// lock of all of them at once (BEGIN IMMEDIATE), reads what it depends on inside that transaction, writes,
// and commits once: a failure anywhere (a file another workstation holds, a full disk, a program killed in
// the middle) stores none of it. An action that finds the record changed meanwhile (paid, archived, booked,
// dunned, deleted) writes nothing and throws Inzwischengeaendert, whose text tells the user what changed.
//
// An action is one action of the clock too (core/datumzeit.h Handlung): it reads the clock once, so every row
// it writes carries one time; inside a user's action that began earlier it takes that action's time.
//
// Every road that changes stored records runs as an Aktion under a name of its own. The connection carries
// that name (datenbank::Verbindung::setzeVorgang), so every commit can be traced to its action.

#include <QString>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace datenbank {
class Verbindung;
}

// The record an action depends on was changed by another window or workstation since it was loaded; nothing
// was written. The German text names the record and what happened to it.
class Inzwischengeaendert : public std::runtime_error {
  public:
    explicit Inzwischengeaendert(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

  private:
    QString text_;
};

// The record an action or a save works on was deleted by another window or workstation since it was loaded;
// nothing was written. Storing it anew is the user's choice, never a silent new record.
class Inzwischengeloescht : public Inzwischengeaendert {
  public:
    using Inzwischengeaendert::Inzwischengeaendert;
};

class Aktion {
  public:
    // A file of the catalogue the action writes or reads. A missing file is reported (datenbank::Fehler
    // naming it) unless `anlegen`: then it is made on its first use as its creator makes it (only while the
    // data folder is reachable, and never a data file this process has seen before: IstDatenbankVorhanden).
    struct Datei {
        Datei(const QString& n, bool a = false) : name(n), anlegen(a) {}
        QString name;
        bool anlegen = false;
    };

    // The first file is the connection's own ("main"); the others are attached. Throws datenbank::Fehler
    // (a file missing or held by another workstation longer than the database wait) before anything is
    // written.
    Aktion(const QString& name, std::initializer_list<Datei> dateien);
    Aktion(const QString& name, const std::vector<Datei>& dateien);
    // A file outside the catalogue (the crematorium jobs of the companion program), which must exist.
    Aktion(const QString& name, const QString& pfad, const QString& schluessel);
    ~Aktion();
    Aktion(const Aktion&) = delete;
    Aktion& operator=(const Aktion&) = delete;

    const QString& name() const;
    datenbank::Verbindung& verbindung();
    // The schema name of a file of this action: "main" for the first, a name of its own for the others.
    QString schema(QStringView datei) const;
    // A table of a file of this action, qualified by its schema ("belegdatei.artikel"): tables of the same
    // name in two files (positions and articles are both `artikel`) are never mixed up.
    QString tabelle(QStringView datei, QStringView tabelle) const;
    bool hat(QStringView datei) const;

    // Commits everything at once. Without it (an exception, a refusal) nothing of the action is stored.
    void bestaetige();

  private:
    struct Innen;
    std::unique_ptr<Innen> d_;
};

// The schema name a file of the catalogue is attached under (the same in every action).
QString Aktionsschema(QStringView datei);

// Test seam: called with the action's name at the start of every action, before its files are opened and
// locked, so that another workstation can commit right before the action's first read. The call is not
// repeated for the actions the seam itself runs. Nothing (the default) calls nothing.
using Aktionsbeginn = std::function<void(const QString& name)>;
void setzeAktionsbeginn(Aktionsbeginn beginn);
