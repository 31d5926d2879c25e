#pragma once
// The rules of the cash book window and its configuration, apart from the windows: the period a view shows,
// the steps back and forward, the amount typed, a manual entry, the list of the loaded entries, the print
// title, and the lock of the cash book switch.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "core/datensaetze.h"
#include "core/listenfeld.h"

enum class Kassenbuchansicht { Tag, Monat, Jahr };
enum class Kassenrichtung { Eingang, Ausgang };

struct Kassenbuchzeitraum {
    QString beschriftung;  // lbl_Zeitraum: "05. März 2024", "März 2024", "2024"
    QString zeitraum;      // for LadeKassenbuch: "05.03.2024", "03.2024", "2024"
};
Kassenbuchzeitraum KassenbuchZeitraum(Kassenbuchansicht ansicht, const QDate& datum);

// The reference date one step back (schritte −1) or forward (+1): a day, a calendar month or a calendar year
// (31 March back by a month is 29 February).
QDate KassenbuchBlaettern(Kassenbuchansicht ansicht, const QDate& datum, int schritte);

// "Kassenbuch Monatsansicht für " + the period shown.
QString KassenbuchDrucktitel(Kassenbuchansicht ansicht, const QString& zeitraumtext);
// The company text as one line for the print: each line break becomes ", ".
QString FirmierungEinzeilig(const QString& firmierung);

// The reasons proposed for a direction, in order.
QStringList KassenbuchGruende(Kassenrichtung richtung);

// The amount box: every "." becomes "," (text is changed in place), then the German number it holds; nothing
// when it is none ("abc", "1,2,3", "").
std::optional<double> KassenbetragAusText(QString& text);
// Cash is counted in cents: false for an amount with a fraction of a cent (0,005; 12,555).
bool IstCentbetrag(double betrag);

// A manual entry on the newest balance: an income takes in the amount, an outgoing pays it out and lowers
// the balance by it. The direction is the entry's, so the amount is not negative (the window refuses a
// negative one; the store would read a negative Abgang as a refund). No document number; benutzer is the
// clerk. Throws datenbank::Fehler.
KassenbuchSatz BucheKasseneintrag(Kassenrichtung richtung, double betrag, const QString& grund,
                                  const QString& zusatz, const QString& benutzer);

// The list Listview1: the entries of GeladeneKassenbuchEintraege from element 1 to the first Belegnummer 0,
// nine columns (the first, "Id", hidden). twipsFuer, when given, tells how many twips an amount text needs in
// the list: "Zugang", "Abgang" and "Saldo" each widen from 1000 twips to their widest text (amounts in the
// millions).
std::shared_ptr<Listeninhalt> KassenbuchListe(const std::function<int(const QString&)>& twipsFuer = {});

// The switch of the cash book cannot be turned off while the balance, to the cent, is not 0.
bool KassenbuchSchalterGesperrt(double saldo);
