// A rule every window keeps, on plain controls: a window's cancel stand puts back values, array elements and
// files on every way out but the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <functional>

#include "core/abbruchstand.h"
#include "core/dateiwege.h"
#include "core/satzliste.h"

TEST(Abbruchstand, JederWegAusserDemSpeichernStelltWiederHer) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("bild.jpg"));
    const QString neu = ordner.filePath(QStringLiteral("neu.jpg"));
    auto schreibe = [](const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    auto lies = [](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    };
    schreibe(datei, "gespeichert");

    QString wert = QStringLiteral("Werkzeug");
    Satzliste<QString, 20> liste;
    liste[3] = QStringLiteral("drei");
    QDialog fenster;
    Abbruchstand stand;
    new Abbruchwaechter(&fenster, stand);
    auto lade = [&] {
        stand.vergiss();
        stand.merke(wert);
        stand.merkeElement(liste, 3);
        stand.merkeDatei(datei, dateiweg::Formular);
        stand.merkeDatei(neu, dateiweg::Formular);
    };
    auto aendere = [&] {
        wert = QStringLiteral("geändert");
        liste[3] = QStringLiteral("x");
        schreibe(datei, "ersetzt");
        schreibe(neu, "neu");
    };
    // Escape (reject), the close box, hiding in any other way: each puts back.
    for (const auto& verlasse : std::array<std::function<void()>, 3>{
             [&] { fenster.reject(); }, [&] { fenster.close(); }, [&] { fenster.hide(); }}) {
        fenster.show();
        lade();
        aendere();
        verlasse();
        EXPECT_FALSE(fenster.isVisible());
        EXPECT_EQ(wert, "Werkzeug");
        EXPECT_EQ(std::as_const(liste)[3], "drei");
        EXPECT_EQ(lies(datei), "gespeichert");
        EXPECT_FALSE(QFile::exists(neu)) << "a file made meanwhile goes";
        EXPECT_TRUE(stand.leer());
    }
    // The save: what memory and the files hold stays.
    fenster.show();
    lade();
    aendere();
    stand.vergiss();
    fenster.accept();
    EXPECT_EQ(wert, "geändert");
    EXPECT_EQ(lies(datei), "ersetzt");
}
