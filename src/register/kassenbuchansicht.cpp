/*
 * Turns the view mode and a reference date into the label and the filter text that LadeKassenbuch
 * takes. It also steps the date, builds the print title and reasons, and parses and checks a typed
 * amount. KassenbuchListe copies the entries that LadeKassenbuch left in the shared state into a
 * Kassenbuchinhalt for the list window. When a measuring function is given, the three amount
 * columns are widened to their widest formatted text. A manual entry is booked in a
 * Kassenbuchbuchung of its own and confirmed at once.
 */
#include "register/kassenbuchansicht.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/datumzeit.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
#include "datastore/satzzugriff.h"
#include "register/kassenbuch.h"

namespace {

Listenzelle kassenzelle(const QString& text) {
    Listenzelle z;
    z.text = text;
    return z;
}

// The entries of the last load as the list shows them.
class Kassenbuchinhalt : public Listeninhalt {
  public:
    // The widths are in twips. Width 0 hides the Id column. The amount widths come from
    // KassenbuchListe.
    Kassenbuchinhalt(std::vector<KassenbuchSatz> eintraege, const std::array<int, 3>& betragsbreite)
        : eintraege_(std::move(eintraege)),
          spalten_{
              {QStringLiteral("Id"), 0},
              {QStringLiteral("BelegNr."), 800},
              {QStringLiteral("Belegdatum"), 1300, Qt::AlignHCenter},
              {QStringLiteral("Buchungstext"), 3500, Qt::AlignLeft, true},
              {QStringLiteral("Zusatztext"), 3000, Qt::AlignLeft, true},
              {QStringLiteral("ZavevozsNr."), 1700},
              {QStringLiteral("Zugang"), betragsbreite[0], Qt::AlignRight},
              {QStringLiteral("Abgang"), betragsbreite[1], Qt::AlignRight},
              {QStringLiteral("Saldo"), betragsbreite[2], Qt::AlignRight},
          } {}

    const std::vector<Listenspalte>& spalten() const override { return spalten_; }
    int zeilen() const override { return int(eintraege_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override {
        // zeile is not checked; the caller keeps it below zeilen().
        const KassenbuchSatz& e = eintraege_[std::size_t(zeile)];
        switch (spalte) {
            // Id and BelegNr. both show the number padded to six digits, so 42 shows as "000042".
            case 0:
            case 1:
                return kassenzelle(FormatZahl(e.Belegnummer, u"000000"));
            case 2:
                return kassenzelle(e.Belegdatum);
            case 3:
                return kassenzelle(e.Buchungstext);
            case 4:
                return kassenzelle(e.Buchungstext_Zusatz);
            case 5:
                return kassenzelle(e.Zavevozsnummer);
            case 6:
                // Uses the same pattern that KassenbuchListe measures, so the measured text is the
                // text shown.
                return kassenzelle(satzzugriff::ZahlOderText(e, &KassenbuchSatz::Zugang, u"#,##0.00"));
            case 7:
                return kassenzelle(satzzugriff::ZahlOderText(e, &KassenbuchSatz::Abgang, u"#,##0.00"));
            case 8:
                return kassenzelle(satzzugriff::ZahlOderText(e, &KassenbuchSatz::Saldo, u"#,##0.00"));
            default:
                return {};
        }
    }

  private:
    std::vector<KassenbuchSatz> eintraege_;
    std::vector<Listenspalte> spalten_;
};

}  // namespace

Kassenbuchzeitraum KassenbuchZeitraum(Kassenbuchansicht ansicht, const QDate& datum) {
    switch (ansicht) {
        case Kassenbuchansicht::Tag:
            // "dd.MM.yyyy" matches the stored Belegdatum text, so the substring filter finds the
            // day.
            return {DatumLang(datum), datum.toString(QStringLiteral("dd.MM.yyyy"))};
        case Kassenbuchansicht::Monat:
            return {MonatLang(datum), datum.toString(QStringLiteral("MM.yyyy"))};
        case Kassenbuchansicht::Jahr:
            break;
    }
    // Reached for Jahr and for any value outside the enum.
    const QString jahr = datum.toString(QStringLiteral("yyyy"));
    return {jahr, jahr};
}

QDate KassenbuchBlaettern(Kassenbuchansicht ansicht, const QDate& datum, int schritte) {
    switch (ansicht) {
        case Kassenbuchansicht::Tag:
            return datum.addDays(schritte);
        case Kassenbuchansicht::Monat:
            // QDate::addMonths clamps to the end of the month: 31 March 2024 back one month gives
            // 29 February 2024.
            return datum.addMonths(schritte);
        case Kassenbuchansicht::Jahr:
            break;
    }
    return datum.addYears(schritte);
}

QString KassenbuchDrucktitel(Kassenbuchansicht ansicht, const QString& zeitraumtext) {
    switch (ansicht) {
        case Kassenbuchansicht::Tag:
            return QStringLiteral("Kassenbuch Tagesansicht für ") + zeitraumtext;
        case Kassenbuchansicht::Monat:
            return QStringLiteral("Kassenbuch Monatsansicht für ") + zeitraumtext;
        case Kassenbuchansicht::Jahr:
            break;
    }
    return QStringLiteral("Kassenbuch Jahresansicht für ") + zeitraumtext;
}

QString FirmierungEinzeilig(const QString& firmierung) {
    QString s = firmierung;
    // "\r\n" is replaced first, so a Windows line break becomes one ", " and not two. For example,
    // "A\r\nB" becomes "A, B".
    s.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    s.replace(u'\n', QStringLiteral(", "));
    s.replace(u'\r', QStringLiteral(", "));
    return s;
}

QStringList KassenbuchGruende(Kassenrichtung richtung) {
    if (richtung == Kassenrichtung::Eingang)
        return {QStringLiteral("Bareinlage"), QStringLiteral("Privateinlage"),
                QStringLiteral("Ausgangsrechnung "), QStringLiteral("Bank > Kassa")};
    return {QStringLiteral("Barentnahmen"), QStringLiteral("Privatentnahme"),
            QStringLiteral("Eingangsrechnung "), QStringLiteral("Kassa > Bank")};
}

std::optional<double> KassenbetragAusText(QString& text) {
    text = MitDezimalkomma(text);
    return DeutscheZahl(text);
}

bool IstCentbetrag(double betrag) {
    // An exact comparison: 0,005 rounds to 0,01, which differs from 0,005, so the result is false.
    return RundeKaufmaennisch(betrag, 2) == betrag;
}

KassenbuchSatz BucheKasseneintrag(Kassenrichtung richtung, double betrag, const QString& grund,
                                  const QString& zusatz, const QString& benutzer) {
    Kassenbuchbuchung b;
    const bool eingang = richtung == Kassenrichtung::Eingang;
    // An income goes in as zugang, an outgoing as abgang, and the other amount is 0.
    KassenbuchSatz s =
        b.buche(QString(), eingang ? betrag : 0, eingang ? 0 : betrag, grund, zusatz, benutzer);
    b.bestaetige();
    return s;
}

std::shared_ptr<Listeninhalt> KassenbuchListe(const std::function<int(const QString&)>& twipsFuer) {
    const auto& liste = zustand().GeladeneKassenbuchEintraege;
    std::vector<KassenbuchSatz> eintraege;
    // Stops at obergrenze or at the first element with Belegnummer 0, whichever comes first.
    for (int i = 1; i <= liste.obergrenze && liste[i].Belegnummer != 0; ++i) eintraege.push_back(liste[i]);
    // Each amount column is at least 1000 twips wide and never narrower.
    std::array<int, 3> betragsbreite = {1000, 1000, 1000};
    if (twipsFuer) {
        // Each amount column as wide as its widest text: the longest (digits are equally wide), of two as
        // long the one with a digit in place of the minus sign.
        auto breiter = [](const QString& a, const QString& b) {
            // For example, "12,00" beats "-2,00": both have five characters, and only the second
            // starts with a minus.
            if (a.size() != b.size()) return a.size() > b.size();
            return !a.startsWith(u'-') && b.startsWith(u'-');
        };
        std::array<QString, 3> laengster;
        for (const KassenbuchSatz& e : eintraege) {
            const std::array<GespeicherteZahl KassenbuchSatz::*, 3> betraege = {
                &KassenbuchSatz::Zugang, &KassenbuchSatz::Abgang, &KassenbuchSatz::Saldo};
            for (std::size_t s = 0; s < 3; ++s) {
                const QString t = satzzugriff::ZahlOderText(e, betraege[s], u"#,##0.00");
                if (breiter(t, laengster[s])) laengster[s] = t;
            }
        }
        for (std::size_t s = 0; s < 3; ++s)
            if (!laengster[s].isEmpty())
                betragsbreite[s] = std::max(betragsbreite[s], twipsFuer(laengster[s]));
    }
    return std::make_shared<Kassenbuchinhalt>(std::move(eintraege), betragsbreite);
}

bool KassenbuchSchalterGesperrt(double saldo) {
    // For example, 0,004 rounds to 0 and the switch is free; 0,005 rounds to 0,01 and it is
    // locked.
    return RundeKaufmaennisch(saldo, 2) != 0;
}
