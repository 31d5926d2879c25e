#include "register/kassenbuchansicht.h"

#include <vector>

#include "core/datumzeit.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/zahlen.h"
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
    explicit Kassenbuchinhalt(std::vector<KassenbuchSatz> eintraege) : eintraege_(std::move(eintraege)) {}

    const std::vector<Listenspalte>& spalten() const override {
        static const std::vector<Listenspalte> s = {
            {QStringLiteral("Id"), 0},
            {QStringLiteral("BelegNr."), 800},
            {QStringLiteral("Belegdatum"), 1300, Qt::AlignHCenter},
            {QStringLiteral("Buchungstext"), 3500, Qt::AlignLeft, true},
            {QStringLiteral("Zusatztext"), 3000, Qt::AlignLeft, true},
            {QStringLiteral("ZavevozsNr."), 1700},
            {QStringLiteral("Zugang"), 1000, Qt::AlignRight},
            {QStringLiteral("Abgang"), 1000, Qt::AlignRight},
            {QStringLiteral("Saldo"), 1000, Qt::AlignRight},
        };
        return s;
    }
    int zeilen() const override { return int(eintraege_.size()); }
    Listenzelle zelle(int zeile, int spalte) const override {
        const KassenbuchSatz& e = eintraege_[std::size_t(zeile)];
        switch (spalte) {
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
                return kassenzelle(FormatZahl(e.Zugang, u"#,##0.00"));
            case 7:
                return kassenzelle(FormatZahl(e.Abgang, u"#,##0.00"));
            case 8:
                return kassenzelle(FormatZahl(e.Saldo, u"#,##0.00"));
            default:
                return {};
        }
    }

  private:
    std::vector<KassenbuchSatz> eintraege_;
};

}  // namespace

Kassenbuchzeitraum KassenbuchZeitraum(Kassenbuchansicht ansicht, const QDate& datum) {
    switch (ansicht) {
        case Kassenbuchansicht::Tag:
            return {DatumLang(datum), datum.toString(QStringLiteral("dd.MM.yyyy"))};
        case Kassenbuchansicht::Monat:
            return {MonatLang(datum), datum.toString(QStringLiteral("MM.yyyy"))};
        case Kassenbuchansicht::Jahr:
            break;
    }
    const QString jahr = datum.toString(QStringLiteral("yyyy"));
    return {jahr, jahr};
}

QDate KassenbuchBlaettern(Kassenbuchansicht ansicht, const QDate& datum, int schritte) {
    switch (ansicht) {
        case Kassenbuchansicht::Tag:
            return datum.addDays(schritte);
        case Kassenbuchansicht::Monat:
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
    text.replace(u'.', u',');
    return DeutscheZahl(text);
}

bool IstCentbetrag(double betrag) {
    return RundeKaufmaennisch(betrag, 2) == betrag;
}

KassenbuchSatz BucheKasseneintrag(Kassenrichtung richtung, double betrag, const QString& grund,
                                  const QString& zusatz, const QString& benutzer) {
    Kassenbuchbuchung b;
    const bool eingang = richtung == Kassenrichtung::Eingang;
    KassenbuchSatz s = b.bucheMitAenderung(eingang ? betrag : -betrag, QString(), eingang ? betrag : 0,
                                           eingang ? 0 : betrag, grund, zusatz, benutzer);
    b.bestaetige();
    return s;
}

std::shared_ptr<Listeninhalt> KassenbuchListe() {
    const auto& liste = zustand().GeladeneKassenbuchEintraege;
    std::vector<KassenbuchSatz> eintraege;
    for (int i = 1; i <= liste.obergrenze && liste[i].Belegnummer != 0; ++i) eintraege.push_back(liste[i]);
    return std::make_shared<Kassenbuchinhalt>(std::move(eintraege));
}

bool KassenbuchSchalterGesperrt(double saldo) {
    return RundeKaufmaennisch(saldo, 2) != 0;
}
