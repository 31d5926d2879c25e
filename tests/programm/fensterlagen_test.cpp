// Sweep over every place where a window of the program places itself on the screen: each stands there by its
// frame, within the available area of a screen (core/fensterlage.h, PlatziereFenster), or is named here with
// why it needs no place of its own. The census reads src/ for every reading of a screen (QScreen, its
// geometry or available area, the screen of a widget) and every point turned into screen coordinates
// (mapToGlobal, the pointer's place): a line outside core/fensterlage the table does not name fails, and so
// does a named one the sources no longer have or a test it names that does not exist.
#include <QRegularExpression>

#include "quelltext.h"
#include "support/fixture.h"
#include "testnamen.h"

using namespace programmtest;

namespace fensterlagen {

struct Lagestelle {
    const char* ort;     // the source under src/
    const char* muster;  // what its line holds
    const char* beweis;  // what the line is, with the test that shows the window whole on the screen
};

const Lagestelle Lagestellen[] = {
    {"register/efstaeinstellungen.cpp", "VerfuegbareFlaeche(fenster)",
     "the fiscal status window in the bottom right corner of the available screen, by its frame: "
     "EFSTAEinstellungen.EingeschalteteFiskalfunktion"},
    {"overview/werkzeugrahmen.cpp", "ort = b->mapToGlobal(ort);",
     "a progress frame at its place over its window, placed by PlatziereFenster: "
     "Fortschrittsrahmen.StehtGanzAufDemBildschirm"},
    {"overview/werkzeugrahmen.cpp", "ort = b->mapToGlobal(QPoint((b->width() - width()) / 2",
     "a progress frame in the middle of its window, placed by PlatziereFenster: "
     "Fortschrittsrahmen.StehtGanzAufDemBildschirm"},
    {"core/datumsfeld.cpp", "QPoint ort = mapToGlobal(QPoint(0, height()));",
     "the date box's calendar below the box, placed by PlatziereFenster: "
     "Kalender.KalenderStehtGanzAufDemBildschirm"},
    {"core/datumsfeld.cpp", "VerfuegbareFlaeche(this, ort)",
     "the calendar above the box where the screen ends below it: Kalender.KalenderStehtGanzAufDemBildschirm"},
    {"core/datumsfeld.cpp", "ort.setY(mapToGlobal(QPoint(0, 0)).y()",
     "the calendar above the box: Kalender.KalenderStehtGanzAufDemBildschirm"},
    {"mainwindow/zavevoz_hauptform.cpp", "const QList<QRect> flaechen = VerfuegbareFlaechen();",
     "the main window's stored place and size, brought onto the available area of a screen there is with the "
     "larger of the stored and the drawn frame (SichtbareFensterlage): "
     "HauptformTest.FensterlageAufDenBildschirmenDieEsGibt, Fensterlage.AufEinemBildschirmDenEsGibt"},
    {"platform/druckvorschau.cpp", "if (const QScreen* s = screen())",
     "the preview window takes its size within the available screen (9/10 of it at most); the window system "
     "places it: Fenstergroesse.JedesFensterPasstAufDenBildschirmUndZeigtSeineTexteGanz"},
    {"platform/druckvorschau.cpp", "s->availableSize()", "the preview's size, as above"},
    // Points for menus, tooltips and events: Qt keeps a menu and a tooltip on the screen itself.
    {"overview/firmenuebersicht.cpp", "listView2_->viewport()->mapToGlobal(",
     "the point of the dunning list's context menu for the menu key (a menu, kept on the screen by Qt)"},
    {"overview/diagramm.cpp", "QToolTip::showText(QCursor::pos()",
     "a bar's tooltip at the pointer (kept on the screen by Qt)"},
    {"exchange/importfenster.cpp", "ZeigePopup(menue, l->viewport()->mapToGlobal(",
     "the point of an import list's context menu (a menu)"},
    {"masterdata/zavevoz_artikels.cpp", "artikelMen_->popup(listView1_->viewport()->mapToGlobal(",
     "the point of the article pick's context menu (a menu)"},
    {"masterdata/zavevoz_kundens.cpp", "kundenMen_->popup(listView1_->viewport()->mapToGlobal(",
     "the point of the customer pick's context menu (a menu)"},
    {"stock/zavevoz_lagerzugang.cpp", "ZeigeMenueAngesagt(&menue, listView2_->viewport()->mapToGlobal(",
     "the point of the goods receipt's context menu (a menu)"},
    {"core/steuerelemente.cpp", "QMouseEvent druck(QEvent::MouseButtonPress, pfeil, mapToGlobal(pfeil)",
     "the global point of a press the combo box hands to itself: no window is placed"},
};

std::vector<Quellstelle> fundstellen() {
    static const QRegularExpression muster(QStringLiteral(
        R"(\bQScreen\b|primaryScreen|screenAt\(|QGuiApplication::screens|availableGeometry|availableSize|)"
        R"(VerfuegbareFlaeche|(?<![\w.>])screen\(\)|->screen\(\)|mapToGlobal|QCursor::pos)"));
    std::vector<Quellstelle> r;
    for (const Quellstelle& s : Quellstellen(muster))
        if (!s.ort.startsWith(QLatin1String("core/fensterlage.")) && !s.zeile.startsWith(u'#') &&
            !s.zeile.startsWith(QLatin1String("class ")))
            r.push_back(s);
    return r;
}

}  // namespace fensterlagen

TEST(Fensterlagen, JedeStelleDieEinFensterPlatziertIstGenannt) {
    const std::vector<Quellstelle> alle = fensterlagen::fundstellen();
    ASSERT_GT(alle.size(), 5u) << "the sources are read from " << Quellordner().toStdString();
    QStringList fehler = PruefeStellentabelle(alle, fensterlagen::Lagestellen);
    for (const auto& s : fensterlagen::Lagestellen) fehler << UnbekannteTests(QString::fromUtf8(s.beweis));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}
