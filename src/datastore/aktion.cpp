#include "datastore/aktion.h"

#include <QScopeGuard>

#include <optional>

#include "core/datumzeit.h"
#include "datastore/datenbankdateien.h"
#include "datastore/globaldaten.h"
#include "datastore/schema.h"
#include "platform/datenbank.h"

namespace {

struct Schemaname {
    const QString& datei;
    const char* schema;
};

// Creates a missing file of the catalogue as its first use does: the global settings with their default
// content, the articles with the product groups in memory, any other with its tables.
void stelleBereit(const Aktion::Datei& d) {
    if (IstDatenbankVorhanden(d.name)) return;
    if (!d.anlegen) {
        OeffneDatenbank(d.name);  // throws the failure naming the file
        return;
    }
    if (d.name.compare(Dateien::Global, Qt::CaseInsensitive) == 0)
        ErstelleGlobalDatenbank();
    else
        OeffneOderErstelleDatenbank(d.name);
}

Aktionsbeginn& beginnhaken() {
    static Aktionsbeginn haken;
    return haken;
}

// The seam runs the other workstation's actions without calling itself again.
void meldeBeginn(const QString& name) {
    static bool laeuft = false;
    if (laeuft || !beginnhaken()) return;
    laeuft = true;
    const auto ende = qScopeGuard([] { laeuft = false; });
    beginnhaken()(name);
}

}  // namespace

void setzeAktionsbeginn(Aktionsbeginn beginn) {
    beginnhaken() = std::move(beginn);
}

QString Aktionsschema(QStringView datei) {
    static const Schemaname namen[] = {
        {Dateien::Zavevoz, "belegdatei"},         {Dateien::Artikel, "artikeldatei"},
        {Dateien::Kunden, "kundendatei"},         {Dateien::Global, "globaldatei"},
        {Dateien::Lagerbewegungen, "journal"},    {Dateien::Fiscal, "fiscaldatei"},
        {Dateien::Kassenbuch, "kassenbuchdatei"}, {Dateien::Bestellung, "bestelldatei"},
        {Dateien::EmailLog, "emaillogdatei"},     {Dateien::Onlineshop, "onlineshopdatei"},
    };
    for (const Schemaname& n : namen)
        if (n.datei.compare(datei, Qt::CaseInsensitive) == 0) return QString::fromLatin1(n.schema);
    return QStringLiteral("datei");
}

struct Aktion::Innen {
    // The action reads the clock once: every row it writes carries one time (or the time of the user's action
    // it runs in).
    Handlung handlung;
    QString name;
    std::vector<QString> dateien;
    std::optional<datenbank::Verbindung> v;
    std::optional<datenbank::Transaktion> t;
};

Aktion::Aktion(const QString& name, std::initializer_list<Datei> dateien)
    : Aktion(name, std::vector<Datei>(dateien)) {}

Aktion::Aktion(const QString& name, const std::vector<Datei>& dateien) : d_(std::make_unique<Innen>()) {
    d_->name = name;
    meldeBeginn(name);
    for (const Datei& d : dateien) stelleBereit(d);
    bool erste = true;
    for (const Datei& d : dateien) {
        if (erste) {
            d_->v.emplace(OeffneDatenbank(d.name));
            d_->v->setzeVorgang(name);
            erste = false;
        } else {
            d_->v->haengeAn(Datenbankpfad(d.name), Aktionsschema(d.name), Datenbankschluessel(d.name));
        }
        d_->dateien.push_back(Katalogdatei(d.name).name);
    }
    // BEGIN IMMEDIATE takes the write lock of every attached file at once.
    d_->t.emplace(*d_->v);
}

Aktion::Aktion(const QString& name, const QString& pfad, const QString& schluessel)
    : d_(std::make_unique<Innen>()) {
    d_->name = name;
    meldeBeginn(name);
    d_->v.emplace(pfad, schluessel);
    d_->v->setzeVorgang(name);
    d_->t.emplace(*d_->v);
}

Aktion::~Aktion() = default;

const QString& Aktion::name() const {
    return d_->name;
}

datenbank::Verbindung& Aktion::verbindung() {
    return *d_->v;
}

QString Aktion::schema(QStringView datei) const {
    if (!d_->dateien.empty() && d_->dateien.front().compare(datei, Qt::CaseInsensitive) == 0)
        return QStringLiteral("main");
    return Aktionsschema(datei);
}

QString Aktion::tabelle(QStringView datei, QStringView tabelle) const {
    return schema(datei) + u'.' + tabelle.toString();
}

bool Aktion::hat(QStringView datei) const {
    for (const QString& d : d_->dateien)
        if (d.compare(datei, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Aktion::bestaetige() {
    d_->t->bestaetige();
}
