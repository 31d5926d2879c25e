#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>

#include <cmath>
#include <memory>

#include "core/listenfeld.h"
#include "core/zugaenglichkeit.h"

namespace {

// A list of documents as the main window has it: date, kind, number, a customer (name column), an address,
// two amounts read all day and two seldom read ones to the right.
std::shared_ptr<Tabelleninhalt> belege() {
    std::vector<Listenspalte> s = {
        {QStringLiteral("Datum"), 1100, Qt::AlignLeft, false, 0, {QStringLiteral("00.00.0000")}},
        {QStringLiteral("Art"), 1100, Qt::AlignLeft, false, 2},
        {QStringLiteral("Kunde"), 3000, Qt::AlignLeft, true, 1},
        {QStringLiteral("Adresse"), 3000, Qt::AlignLeft, true, 1},
        {QStringLiteral("Betrag"), 1200, Qt::AlignRight},
        {QStringLiteral("Netto"), 1200, Qt::AlignRight},
        {QStringLiteral("Rabatt"), 1200, Qt::AlignRight},
        {QStringLiteral("Erlös"), 1200, Qt::AlignRight},
    };
    s[2].zeichen = 18;
    s[6].selten = s[7].selten = true;
    auto inhalt = std::make_shared<Tabelleninhalt>(s);
    for (int i = 0; i < 5; ++i) {
        std::vector<Listenzelle> zeile;
        for (const char* text : {"05.03.2026", "Rechnung", "Tischlerei Johann Oberhuber-Steinwender GmbH",
                                 "8010 Graz-St. Leonhard Obere Hauptstraße 142", "1.946.107,15",
                                 "1.621.755,96", "12.345,00", "648.702,38"}) {
            Listenzelle c;
            c.text = QString::fromUtf8(text);
            zeile.push_back(c);
        }
        inhalt->fuegeHinzu(std::move(zeile));
    }
    inhalt->nimmMusterAus({4, 5, 6, 7});
    return inhalt;
}

int ende(const Listenfeld& l, int spalte) {
    return l.header()->sectionPosition(spalte) + l.header()->sectionSize(spalte);
}

}  // namespace

// Where the list is too narrow, the name keeps room for its characters and the seldom read amounts to the
// right go out of view (the list scrolls sideways) before the kind gives way to its caption; with a little
// less room still, every other column stays in view. With room enough, every column shows.
TEST(Listenfeld, NameBehaeltSeinenRaumSelteneBetraegeGehenAusDerSicht) {
    QWidget fenster;
    auto* l = new Listenfeld(&fenster);
    l->setzeInhalt(belege());
    fenster.show();
    const int name = l->namensraumPixel(18);
    ASSERT_GT(name, 60);

    struct Fall {
        int breite;
        bool alleSichtbar;
    };
    for (const Fall& f : {Fall{1400, true}, Fall{620, false}, Fall{520, false}}) {
        SCOPED_TRACE(f.breite);
        l->resize(f.breite, 200);
        QApplication::processEvents();
        const int sicht = l->viewport()->width();
        EXPECT_GE(l->header()->sectionSize(2), std::min(name, l->spaltenbreitePixel(3000)));
        EXPECT_EQ(l->header()->length() <= sicht, f.alleSichtbar) << l->header()->length() << " in " << sicht;
        if (!f.alleSichtbar) {
            EXPECT_GT(ende(*l, 7), sicht) << "the revenue goes out of view";
        }
        // Nothing but the seldom read amounts lies beyond the view while the text columns can still give way.
        if (f.breite == 620) {
            EXPECT_LE(ende(*l, 5), sicht);
        }
    }
    // The kind keeps its width while only the seldom read amounts are out of view.
    l->resize(620, 200);
    QApplication::processEvents();
    EXPECT_EQ(l->header()->sectionSize(1), l->spaltenbreitePixel(1100));
}

// A seldom read column standing between others is shown right of them (print and export keep its place), so
// that it goes out of view first; a name keeps room for its characters beyond the width it was designed with,
// and gives way below that room (to three quarters of it) only where a value read often would go out of view.
TEST(Listenfeld, SelteneSpalteRechtsUndNameUeberSeineBreiteHinaus) {
    std::vector<Listenspalte> s = {
        {QStringLiteral("Datum"), 1100, Qt::AlignLeft, false, 0, {QStringLiteral("00.00.0000")}},
        {QStringLiteral("Kunde"), 1500, Qt::AlignLeft, true, 1},
        {QStringLiteral("Rabatt"), 1200, Qt::AlignRight},
        {QStringLiteral("fällig am"), 1100, Qt::AlignLeft, false, 0, {QStringLiteral("00.00.0000")}},
    };
    s[1].zeichen = 24;
    s[2].selten = true;
    auto inhalt = std::make_shared<Tabelleninhalt>(s);
    for (int i = 0; i < 3; ++i) {
        std::vector<Listenzelle> zeile(4);
        zeile[0].text = QStringLiteral("05.03.2026");
        zeile[1].text = QStringLiteral("Tischlerei Johann Oberhuber-Steinwender GmbH");
        zeile[2].text = QStringLiteral("12.345,00");
        zeile[3].text = QStringLiteral("19.03.2026");
        inhalt->fuegeHinzu(std::move(zeile));
    }
    QWidget fenster;
    auto* l = new Listenfeld(&fenster);
    l->setzeInhalt(inhalt);
    fenster.show();
    l->resize(1400, 200);
    QApplication::processEvents();
    QHeaderView* kopf = l->header();
    EXPECT_EQ(kopf->visualIndex(3), 2);
    EXPECT_EQ(kopf->visualIndex(2), 3) << "the discount stands right of the due date";
    EXPECT_EQ(l->text(0, 3), "19.03.2026") << "the columns of the content keep their places";
    ASSERT_GT(l->namensraumPixel(24), l->spaltenbreitePixel(1500));
    EXPECT_GE(kopf->sectionSize(1), l->namensraumPixel(24)) << "wider than designed";

    // Room for date, due date and 21 characters of the name: the name gives way, the due date stays in view.
    const int rand = l->width() - l->viewport()->width();
    const int datum = kopf->sectionSize(0), faellig = kopf->sectionSize(3);
    l->resize(rand + datum + faellig + l->namensraumPixel(21), 200);
    QApplication::processEvents();
    EXPECT_LE(kopf->sectionPosition(3) + kopf->sectionSize(3), l->viewport()->width());
    EXPECT_GE(kopf->sectionSize(1), l->namensraumPixel(18));
    EXPECT_LT(kopf->sectionSize(1), l->namensraumPixel(24));
    EXPECT_GT(kopf->sectionPosition(2), l->viewport()->width() - 1) << "the discount out of view";
}

// A cell's own colour (red for a dunned document, yellow-green for an offer, grey for a closed one) is drawn
// darker where it would not stand out from the rows by 4.5:1; it keeps its hue, and a colour that stands out
// already stays as it is. On a dark background a colour gets lighter.
TEST(Listenfeld, EigeneFarbeEinerZelleBleibtLesbar) {
    const QColor weiss(Qt::white), hell(0xf7, 0xf7, 0xf7);
    for (const QColor& farbe : {QColor(255, 0, 0), QColor(150, 192, 13), QColor(128, 128, 128),
                                QColor(192, 192, 192), QColor(0, 0, 255)}) {
        const QColor lesbar = LesbareFarbe(farbe, {weiss, hell});
        SCOPED_TRACE(farbe.name().toStdString() + " -> " + lesbar.name().toStdString());
        auto kontrast = [](const QColor& a, const QColor& b) {
            auto l = [](const QColor& c) {
                auto k = [](double s) {
                    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
                };
                return 0.2126 * k(c.redF()) + 0.7152 * k(c.greenF()) + 0.0722 * k(c.blueF());
            };
            return (std::max(l(a), l(b)) + 0.05) / (std::min(l(a), l(b)) + 0.05);
        };
        EXPECT_GE(kontrast(lesbar, hell), 4.5);
        if (farbe.hslSaturation() > 0) {
            EXPECT_NEAR(lesbar.hslHue(), farbe.hslHue(), 2);
        }
        if (kontrast(farbe, hell) >= 5.5) {
            EXPECT_EQ(lesbar, farbe);
        }
    }
    const QColor dunkel(0x20, 0x20, 0x30);
    EXPECT_GT(LesbareFarbe(QColor(0x60, 0x60, 0x60), {dunkel}).lightness(), 0x60);
}

// A plain list of names shows each entry within its width, the name before the key kept beyond the blanks,
// a long one ending in "…": the entry is laid out as wide as the list, which does not scroll sideways.
TEST(Listenfeld, EintraegeEinerNamenslisteEndenImListenrand) {
    QListWidget liste;
    KuerzeEintraege(&liste);
    liste.addItem(QStringLiteral("Heizungs-, Lüftungs- und Klimatechnik Zubehörteile") + QString(60, u' ') +
                  QStringLiteral("HLK"));
    liste.addItem(QStringLiteral("Sanitär") + QString(60, u' ') + QStringLiteral("SAN"));
    liste.resize(150, 120);
    liste.show();
    QApplication::processEvents();
    for (int i = 0; i < liste.count(); ++i)
        EXPECT_LE(liste.visualItemRect(liste.item(i)).right(), liste.viewport()->width()) << i;
    EXPECT_EQ(liste.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(liste.item(1)->text().left(7), QStringLiteral("Sanitär")) << "the entry keeps its key";
}
