// The company overview's monthly statistics through the panel's controls: what each lists, its sums month by
// month and year by year, the choosers, the chart switch, and the failures.
#include <QAccessible>
#include <QGraphicsView>

#include "datastore/datenbankdateien.h"
#include "uebersichttest.h"

namespace {

class Statistik : public UebersichtTest {
  protected:
    // 2022 to 2025, with what each statistic must leave out: an offer, a paid invoice (open receivables),
    // years outside the range.
    void SetUp() override {
        UebersichtTest::SetUp();
        ZavevozSatz gutschrift = beleg("GU-1", Gutschrift, QDate(2024, 3, 5), -100);
        gutschrift.auftragsdatum = DatumZeit::aus(QDate(2024, 3, 5), QTime(11, 0));
        speichere({
            beleg("RE-1", Rechnung, QDate(2024, 3, 5), 300),
            gutschrift,
            beleg("RE-2", Rechnung, QDate(2024, 1, 31), 1000, Abgeschlossen),
            beleg("AN-1", Angebot, QDate(2024, 3, 10), 999),
            beleg("RE-3", Rechnung, QDate(2023, 12, 31), 50),
            beleg("RE-4", Rechnung, QDate(2022, 1, 1), 70),
            beleg("RE-5", Rechnung, QDate(2025, 3, 1), 10),
            beleg("LI-1", Lieferschein, QDate(2024, 5, 1), 500),
        });
    }
    // Opens the panel and chooses 2024.
    void oeffne2024() {
        panel().Command11_Click();
        waehle(c<Kombinationsfeld>("Combo2"), QStringLiteral("2024"));
    }
    static double monat(int i) { return zustand().Monatssummen[std::size_t(i)]; }
    static double jahr(int i) { return zustand().Jahressummen[std::size_t(i)]; }
};

}  // namespace

TEST_F(Statistik, ZavevozseingaengeJeMonatUndListeDerOffenen) {
    int hoechsterFortschritt = 0;
    oeffne2024();
    QObject::connect(c<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged,
                     [&](int v) { hoechsterFortschritt = std::max(hoechsterFortschritt, v); });
    waehle(c<Kombinationsfeld>("Combo2"), QStringLiteral("2024"));
    auto& z = zustand();

    EXPECT_EQ(z.AktuelleStatistik, Zavevozseingaenge);
    EXPECT_EQ(label("Label4"), "Zavevozseingänge 2023 - 2024 / offene Aufträge 2024");
    // A credit note of -100 and an invoice of 300 in March give 200; paid invoices count, offers and
    // delivery notes do not.
    EXPECT_EQ(monat(1), 1000);
    EXPECT_EQ(monat(3), 200);
    EXPECT_EQ(monat(12 + 12), 50) << "December of the year before";
    EXPECT_EQ(jahr(1), 1200);
    EXPECT_EQ(jahr(2), 50);
    EXPECT_EQ(jahr(3), 0) << "two years back only";
    // The list: the open invoices and credit notes of 2024, greatest net amount first, then the totals.
    EXPECT_EQ(spalte("Belegnr."), (QStringList{"RE-1", "GU-1", ""}));
    EXPECT_EQ(liste()->text(2, "Netto"), "200,00");
    // After the list, every invoice and credit note of 2024 is loaded, the paid one too, greatest first.
    ASSERT_EQ(z.AnzahlAuftraege, 3);
    EXPECT_EQ(std::as_const(z.GeladeneAuftraege)[1].auftragsnummer, "RE-2");
    EXPECT_EQ(std::as_const(z.GeladeneAuftraege)[3].auftragsnummer, "GU-1");
    ASSERT_TRUE(z.LetzteZavevozsabfrage);
    EXPECT_FALSE(z.LetzteZavevozsabfrage->hatGleichheit(u"aktiv")) << "the last query is that load";

    // The chart: one series per year, twelve months each; the legend totals are the sums of the bars.
    EXPECT_EQ(graph()->reihenanzahl(), 2);
    EXPECT_EQ(graph()->punktanzahl(), 12);
    EXPECT_EQ(graph()->titel(), "Netto-Zavevozseingänge 2023 - 2024");
    EXPECT_EQ(graph()->reihenname(1), "2024:  € 1.200,00");
    EXPECT_EQ(graph()->reihenname(2), "2023:  € 50,00");
    EXPECT_EQ(graph()->punktwert(1, 3), 200);
    EXPECT_EQ(graph()->punktwert(2, 12), 50);
    EXPECT_EQ(graph()->punktbeschriftung(1, 1), "Jän");
    EXPECT_EQ(graph()->punktbeschriftung(2, 12), "Dez");
    EXPECT_TRUE(graph()->zeigtDaten());
    EXPECT_EQ(label("Label16"), "Zavevozseingänge");
    // 24 months: up to 25 of 62, then hidden; the panel is usable again.
    EXPECT_EQ(hoechsterFortschritt, 25);
    EXPECT_EQ(c<QProgressBar>("ProgressBar1")->maximum(), 62);
    EXPECT_TRUE(c<QProgressBar>("ProgressBar1")->isHidden());
    EXPECT_TRUE(panel().isEnabled());
    EXPECT_TRUE(knopf("Command31")->isHidden());

    // Five years back: 60 months, progress to 61, five series.
    hoechsterFortschritt = 0;
    waehle(c<Kombinationsfeld>("Combo4"), QStringLiteral("5"));
    EXPECT_EQ(z.StatistikJahreZurueck, 5);
    EXPECT_EQ(label("Label4"), "Zavevozseingänge 2020 - 2024 / offene Aufträge 2024");
    EXPECT_EQ(hoechsterFortschritt, 61);
    EXPECT_EQ(jahr(3), 70);
    EXPECT_EQ(monat(2 * 12 + 1), 70);
    EXPECT_EQ(graph()->reihenanzahl(), 5);
    EXPECT_EQ(graph()->reihenname(5), "2020:  € 0,00");
}

TEST_F(Statistik, ZavevozseingaengeListenAlleOffenenUndLadenHundertDesJahres) {
    // 130 invoices of 2024, every third one paid: the list shows all open ones; the load after it keeps the
    // 100 with the greatest net amount of all of them.
    std::vector<ZavevozSatz> belege;
    for (int i = 1; i <= 130; ++i)
        belege.push_back(beleg(QStringLiteral("RE-%1").arg(100 + i), Rechnung, QDate(2024, 6, 1 + i % 28),
                               1000 + i, i % 3 == 0 ? Abgeschlossen : Offen));
    speichere(belege);
    oeffne2024();
    auto& z = zustand();
    EXPECT_EQ(liste()->zeilen(), 87 + 2 + 1) << "87 of the 130 open, RE-1 and GU-1, the totals row";
    EXPECT_EQ(liste()->text(0, "Belegnr."), "RE-230");
    ASSERT_EQ(z.AnzahlAuftraege, 100);
    const auto& geladen = std::as_const(z.GeladeneAuftraege);
    EXPECT_EQ(geladen[1].auftragsnummer, "RE-230");
    EXPECT_EQ(geladen[2].auftragsnummer, "RE-229");
    EXPECT_EQ(geladen[100].auftragsnummer, "RE-131");
    EXPECT_EQ(geladen[101].auftragsnummer, "") << "nothing beyond the 100";
}

TEST_F(Statistik, NettoErloeseUndOffeneForderungen) {
    oeffne2024();
    auto& z = zustand();

    knopf("Command27")->click();
    EXPECT_EQ(z.AktuelleStatistik, NettoErloese);
    EXPECT_EQ(label("Label4"), "Zavevozserlöse 2023 - 2024");
    EXPECT_EQ(jahr(1), 480) << "revenue of 1000, 300 and -100";
    EXPECT_EQ(monat(3), 80);
    EXPECT_EQ(spalte("Belegnr."), (QStringList{"RE-2", "RE-1", "GU-1", ""})) << "greatest revenue first";
    EXPECT_EQ(graph()->titel(), "Netto-Erlöse 2023 - 2024");
    EXPECT_EQ(label("Label16"), "Netto Erlöse");

    waehle(c<Kombinationsfeld>("Combo4"), QStringLiteral("4"));
    knopf("Command28")->click();
    EXPECT_EQ(z.AktuelleStatistik, OffeneForderungen);
    EXPECT_EQ(label("Label4"), "Offene Forderungen 2023 - 2024");
    EXPECT_EQ(c<Kombinationsfeld>("Combo4")->text(), "2");
    EXPECT_EQ(z.StatistikJahreZurueck, 4) << "the box shows 2, the value stays";
    // Open ones only, always two years.
    EXPECT_EQ(monat(1), 0);
    EXPECT_EQ(monat(3), 200);
    EXPECT_EQ(monat(24), 50);
    EXPECT_EQ(jahr(3), 0);
    // Every open invoice and credit note of every year, oldest first; overdue ones red (RE-5 is due today).
    EXPECT_EQ(spalte("Belegnr."), (QStringList{"RE-4", "RE-3", "RE-1", "GU-1", "RE-5", ""}));
    for (int zeile = 0; zeile < 5; ++zeile)
        EXPECT_EQ(liste()->inhalt()->zelle(zeile, 3).farbe == QColor(255, 0, 0), zeile < 4) << zeile;
    EXPECT_EQ(graph()->reihenanzahl(), 2);
    EXPECT_EQ(graph()->reihenstil(1), 9);
    EXPECT_EQ(graph()->reihenstil(2), 5);
    EXPECT_EQ(graph()->titel(), "Offene Forderungen 2023 - 2024");
    EXPECT_EQ(label("Label16"), "Netto Erlöse") << "no forecast for the open receivables";
    EXPECT_TRUE(knopf("Command31")->isVisible());
    EXPECT_FALSE(knopf("Command31")->isEnabled());

    // Choosing a number of years reruns it, still over two years.
    waehle(c<Kombinationsfeld>("Combo4"), QStringLiteral("3"));
    EXPECT_EQ(z.StatistikJahreZurueck, 3);
    EXPECT_EQ(label("Label4"), "Offene Forderungen 2023 - 2024");
    EXPECT_EQ(c<Kombinationsfeld>("Combo4")->text(), "2");

    // Statistics 1 and 2 hide "Mahnen" again, and the box shows the years they sum again.
    knopf("Command26")->click();
    EXPECT_TRUE(knopf("Command31")->isHidden());
    EXPECT_EQ(c<Kombinationsfeld>("Combo4")->text(), "3");
    EXPECT_EQ(label("Label4"), "Zavevozseingänge 2022 - 2024 / offene Aufträge 2024");
}

TEST_F(Statistik, JedesEingabeelementHatEinenNamen) {
    int geprueft = 0;
    for (QWidget* w : panel().findChildren<QWidget*>()) {
        // The controls of the panel (not the parts Qt builds inside them: headers, drop-down lists).
        if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_")) continue;
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) &&
            !qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QGraphicsView*>(w))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty()) << w->objectName().toStdString();
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 13);
}

TEST_F(Statistik, OeffnenSetztJahrUndAuswahlZurueck) {
    auto& z = zustand();
    jetzt_ = QDateTime(QDate(2025, 1, 1), QTime(8, 0));
    z.AktuelleStatistik = OffeneForderungen;
    panel().Command11_Click();
    EXPECT_EQ(dienste_, (QStringList{"Mehrfachauswahl aus", "AlleButtonsEin", "Command11 aus"}));
    EXPECT_TRUE(panel().isVisible());
    auto* jahre = c<Kombinationsfeld>("Combo2");
    ASSERT_EQ(jahre->count(), 16);
    EXPECT_EQ(jahre->itemText(0), "2025");
    EXPECT_EQ(jahre->itemText(15), "2010");
    EXPECT_EQ(jahre->text(), "2025");
    EXPECT_EQ(c<Kombinationsfeld>("Combo4")->text(), "2");
    EXPECT_EQ(z.StatistikJahr, 2025);
    EXPECT_EQ(z.StatistikJahreZurueck, 2);
    EXPECT_EQ(z.AktuelleStatistik, Zavevozseingaenge);
    EXPECT_EQ(spalte("Belegnr."), (QStringList{"RE-5", ""}));
    EXPECT_EQ(graph()->reihenname(2), "2024:  € 1.200,00");

    // With an administrator password the button does nothing.
    dienste_.clear();
    panel().hide();
    z.Mitarbeitermodus = Wahr;
    panel().Command11_Click();
    EXPECT_TRUE(dienste_.isEmpty());
    EXPECT_TRUE(panel().isHidden());
}

TEST_F(Statistik, JahrVonHandEingetippt) {
    oeffne2024();
    auto* jahre = c<Kombinationsfeld>("Combo2");
    const QString vorher = label("Label4");
    for (const char* falsch : {"zwanzig", "", "70000", "-3"}) {
        jahre->setzeText(QString::fromLatin1(falsch));
        taste(jahre->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(jahre->text(), "2024") << falsch;
        EXPECT_EQ(zustand().StatistikJahr, 2024) << falsch;
        EXPECT_EQ(label("Label4"), vorher) << falsch;
    }
    // Typed but not confirmed: the next run shows its own year again.
    jahre->setzeText(QStringLiteral("2021"));
    knopf("Command27")->click();
    EXPECT_EQ(jahre->text(), "2024");
    jahre->setzeText(QStringLiteral("2023"));
    taste(jahre->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(zustand().StatistikJahr, 2023);
    EXPECT_EQ(label("Label4"), "Zavevozserlöse 2022 - 2023");
    EXPECT_EQ(jahr(1), 20);
    EXPECT_EQ(jahr(2), 28);
}

TEST_F(Statistik, GrafikNichtAnzeigen) {
    oeffne2024();
    const auto summen = zustand().Monatssummen;
    auto* schalter = c<QCheckBox>("Check2");
    schalter->click();
    EXPECT_EQ(einstellung("ShowGraph"), "1");
    EXPECT_FALSE(graph()->zeigtDaten());

    // Without the chart: the list is filled, no sums, no chart.
    speichere({beleg("RE-6", Rechnung, QDate(2024, 3, 20), 1)});
    knopf("Command26")->click();
    EXPECT_EQ(spalte("Belegnr.").size(), 4);
    EXPECT_EQ(zustand().Monatssummen, summen);
    EXPECT_FALSE(graph()->zeigtDaten());
    EXPECT_TRUE(c<QProgressBar>("ProgressBar1")->isHidden());
    EXPECT_TRUE(panel().isEnabled());

    // Unticked: the statistic runs again with its chart.
    schalter->click();
    EXPECT_EQ(einstellung("ShowGraph"), "0");
    EXPECT_EQ(zustand().Monatssummen[3], 201);
    EXPECT_TRUE(graph()->zeigtDaten());

    // The stored choice ticks the box when the panel opens; opening does not untick it.
    SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ShowGraph"), QStringLiteral("1"));
    panel().Command11_Click();
    EXPECT_TRUE(schalter->isChecked());
    EXPECT_FALSE(graph()->zeigtDaten());
}

TEST_F(Statistik, KeineBelegeUndKeineDatei) {
    QFile::remove(Datenbankpfad(Dateien::Zavevoz));
    VergissDatenbank(Dateien::Zavevoz);  // a folder that never had the file
    panel().Command11_Click();
    EXPECT_EQ(liste()->model()->columnCount(), 15);
    ASSERT_EQ(liste()->zeilen(), 1);
    for (const char* s : {"Betrag", "Netto", "Rabatt", "Abschlag", "Erlös"})
        EXPECT_EQ(liste()->text(0, QString::fromUtf8(s)), "0,00") << s;
    EXPECT_EQ(graph()->reihenanzahl(), 2);
    EXPECT_EQ(graph()->reihenname(1), "2025:  € 0,00");
    EXPECT_EQ(graph()->punktwert(1, 3), 0);
    EXPECT_TRUE(panel().Frame4()->isHidden());
    EXPECT_TRUE(panel().isEnabled());
}

TEST_F(Statistik, GesperrteDateiMeldetUndLaesstDasPanelBedienbar) {
    oeffne2024();
    datenbank::setzeWartezeit(50);
    {
        datenbank::Verbindung halter = OeffneDatenbank(Dateien::Zavevoz);
        halter.fuehreAus(u"BEGIN EXCLUSIVE");
        dlg().erwarteMeldung(dialoge::Antwort::OK, StatistikGesperrtText);
        knopf("Command28")->click();
        ASSERT_EQ(dlg().aufzeichnung().size(), 1u);
        EXPECT_EQ(dlg().aufzeichnung().back().titel, "Zugriff nicht möglich");
        EXPECT_EQ(dlg().aufzeichnung().back().knoepfe, dialoge::Knoepfe::OK);
        EXPECT_TRUE(panel().isEnabled());
        EXPECT_TRUE(c<QProgressBar>("ProgressBar1")->isHidden());
        EXPECT_FALSE(graph()->zeigtDaten());
        EXPECT_EQ(liste()->zeilen(), 1) << "nothing of the failed load";
        halter.fuehreAus(u"ROLLBACK");
    }
    datenbank::setzeWartezeit(5000);
    knopf("Command28")->click();
    EXPECT_EQ(spalte("Belegnr.").size(), 6);
    EXPECT_TRUE(graph()->zeigtDaten());
}

TEST_F(Statistik, SummenAusEinemLesen) {
    // The plain reading the rankings build on: only the years asked for, months in their slots.
    const Statistiksummen s = LeseMonatssummen(OffeneForderungen, 2022, 2024);
    EXPECT_EQ(s.jahre[1], 200);
    EXPECT_EQ(s.jahre[2], 50);
    EXPECT_EQ(s.jahre[3], 70);
    EXPECT_EQ(s.monate[3], 200);
    EXPECT_EQ(s.monate[2 * 12 + 1], 70);
    EXPECT_EQ(s.jahre[4], 0);
    const Statistiksummen leer = LeseMonatssummen(Zavevozseingaenge, 2030, 2031);
    EXPECT_EQ(leer.jahre, (std::array<double, 6>{}));
}

TEST_F(Statistik, DatenAndererProgrammeZaehlenInIhremMonat) {
    // Dates another program wrote: German text with a time, with a two-digit year, without leading zeros; ISO
    // with a blank before the time and a fraction of a second, the ISO day alone. Each document counts in the
    // month of its day, is listed in its year and sorted by its day.
    testdaten::schreibeDatumstexte({u"zavevoz"}, u"auftragsdatum",
                                   {{"RE-1", "05.03.2024 09:00:00"},
                                    {"GU-1", "2024-03-05 11:00:00.250"},
                                    {"RE-2", "31.1.2024"},
                                    {"RE-3", "31.12.23"},
                                    {"RE-4", "2022-01-01"}});
    const Statistiksummen s = LeseMonatssummen(OffeneForderungen, 2022, 2024);
    EXPECT_EQ(s.monate[3], 200);
    EXPECT_EQ(s.monate[12 + 12], 50);
    EXPECT_EQ(s.monate[2 * 12 + 1], 70);

    oeffne2024();
    EXPECT_EQ(monat(1), 1000);
    EXPECT_EQ(monat(3), 200);
    EXPECT_EQ(monat(12 + 12), 50);
    EXPECT_EQ(spalte("Belegnr."), (QStringList{"RE-1", "GU-1", ""})) << "the open ones of 2024";
    knopf("Command27")->click();
    EXPECT_EQ(spalte("Belegnr."), (QStringList{"RE-2", "RE-1", "GU-1", ""})) << "the 100 of 2024";
    knopf("Command28")->click();
    EXPECT_EQ(spalte("Belegnr."), (QStringList{"RE-4", "RE-3", "RE-1", "GU-1", "RE-5", ""})) << "by the day";
}

TEST_F(Statistik, WortStattBetragWirdGezeigtNichtGezaehltUndGenannt) {
    // A header without positions whose revenue another program stored as "vierzig" and whose net is
    // "hundert": the list shows the words, the sums of the months, the years and the list's totals row leave
    // them out and name them, and the panel tells the user.
    ZavevozSatz wort = beleg("RE-9", Rechnung, QDate(2024, 3, 20), 0);
    wort.nettobetrag = GespeicherteZahl::Wort(QStringLiteral("hundert"));
    wort.erloes = GespeicherteZahl::Wort(QStringLiteral("vierzig"));
    wort.bruttobetrag = 120;
    speichere({wort});
    // The panel opens on the incoming documents (their net), once for its year and once for the year chosen.
    for (int i = 0; i < 2; ++i)
        dlg().erwarteMeldung(dialoge::Antwort::OK,
                             QStringLiteral("Nicht gezählt, weil dort keine Zahl steht:\n„hundert“ in "
                                            "„nettobetrag“ von Beleg RE-9 ist keine Zahl"));
    oeffne2024();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    auto& z = zustand();
    dlg().erwarteMeldung(
        dialoge::Antwort::OK,
        QStringLiteral("Nicht gezählt, weil dort keine Zahl steht:\n„vierzig“ in „erloes“ von "
                       "Beleg RE-9 ist keine Zahl"));
    knopf("Command27")->click();
    EXPECT_TRUE(dlg().alleVerbraucht()) << dlg().offeneErwartungen().toStdString();
    EXPECT_EQ(jahr(1), 480) << "revenue of 1000, 300 and -100 alone";
    EXPECT_EQ(monat(3), 80);
    const int zeile = int(spalte("Belegnr.").indexOf(QStringLiteral("RE-9")));
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(liste()->text(zeile, "Erlös"), "vierzig");
    EXPECT_EQ(liste()->text(zeile, "Netto"), "hundert");
    const int summen = liste()->zeilen() - 1;
    EXPECT_EQ(liste()->text(summen, "Erlös"), "480,00");
    EXPECT_TRUE(
        liste()->text(summen, "Adresse").contains(QStringLiteral("„vierzig“ in „erloes“ von Beleg RE-9")))
        << liste()->text(summen, "Adresse").toStdString();
    EXPECT_EQ(z.AktuelleStatistik, NettoErloese);
}
