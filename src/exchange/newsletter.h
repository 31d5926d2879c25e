#pragma once
// Newsletter address lists: the e-mail addresses of all customers (optionally those with a positive turnover)
// or of the customers whose invoices hold an article (optionally of one year, optionally only invoices of
// the first price group), collected into Adressliste or, grouped, into Adressgruppen; duplicates removed; one
// mail draft per list with the addresses in blind copy, opened in the mail program. Nothing is sent.

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace newsletter {

// Normalises a list ("," and line breaks separate like ";", quotes and apostrophes removed) and keeps the
// last of equal entries (exact comparison) at its place, each followed by "; "; empty entries disappear.
// fortschritt gets "Verarbeite Datensatz n" now and then and "Anzahl Datensätze: n" at the end.
QString EntferneDubletten(const QString& liste, const std::function<void(const QString&)>& fortschritt = {});

// Empties Adressliste, Adressgruppen and AnzahlAdressen.
void LeereAdresslisten();

// Collects addresses into the shared lists, which it empties first (AnzahlAdressen too). Grouped, an address
// goes into the first group that gets it only (duplicates are removed before the list is split).
class Sammlung {
  public:
    // gruppengroesse: a group is full when its count reaches it (0 or less: never, all go into group 0).
    Sammlung(bool gruppieren, qint32 gruppengroesse);
    // Takes one address (duplicates too); false when grouping would need more than the 101 groups 0..100
    // (nothing is taken then).
    bool nimm(const QString& email, const QString& vorname, const QString& nachname, const QString& firma);

    // The text of the address box: each address and "; ", an empty line after each full group.
    const QString& anzeige() const { return anzeige_; }
    // One line per address without "@" or ".": the address and the name in brackets.
    const QString& fehlerliste() const { return fehler_; }

  private:
    bool gruppieren_;
    qint32 groesse_;
    int gruppe_ = 0;
    qint32 inGruppe_ = 0;
    QString anzeige_;
    QString fehler_;
    QSet<QString> genommen_;  // the addresses grouped so far
};

// The customers with an e-mail address ("kunden" of the customer file, created when missing), in table order.
// False when the groups ran out. Throws datenbank::Fehler.
bool SammleKunden(bool nurMitUmsatz, Sammlung& sammlung);
// The e-mail of every invoice whose number is among the invoice positions of the article (of the year when
// jahr is not "alle": the year's text within the date), optionally only invoices of the first price group;
// one address per invoice. False when the groups ran out. Throws datenbank::Fehler.
bool SammleKaeufer(const QString& artikelnummer, const QString& jahr, bool nurPreisgruppe1,
                   Sammlung& sammlung);

// "Newsletter " + the date as "MM-dd-yyyy".
QString Betreff(const QDate& datum);
// The body of every newsletter draft.
QString Mailtext();
// The folder of the drafts: "Deduziz-Newsletter" in this user's own temporary area
// (systemdienste::eigenerTemporaererOrdner).
QString Entwurfsordner();
// Writes the draft with the addresses (a list as EntferneDubletten gives it) in blind copy and opens it in
// the mail program. dateiname: the name without ".eml". "" on success, else the German reason.
QString OeffneEntwurf(const QString& adressen, const QString& dateiname);

}  // namespace newsletter
