// The two rules every window keeps, on plain controls: a key release counts only where its press went and
// when it typed (or is a key the window names), and a window's cancel stand puts back values, array elements
// and files on every way out but the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <array>
#include <functional>

#include "core/abbruchstand.h"
#include "core/satzliste.h"
#include "core/steuerelemente.h"
#include "core/tastenregel.h"

namespace {

void druecke(QWidget* w, int taste, const QString& text = {},
             Qt::KeyboardModifiers umschalt = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, taste, umschalt, text);
    QApplication::sendEvent(w, &e);
}
void loslassen(QWidget* w, int taste, Qt::KeyboardModifiers umschalt = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyRelease, taste, umschalt);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(Tastenregel, NurGetippteOderGenannteTastenMitDruckImFeldZaehlen) {
    QLineEdit feld;
    QStringList gemeldet;
    BeiTasteLos(
        &feld, [&](int taste) { gemeldet << QString::number(taste); }, tastenregel::Enter);

    // A release whose press went elsewhere: the Tab that brought the focus, the Enter that closed a message.
    loslassen(&feld, Qt::Key_Tab);
    loslassen(&feld, Qt::Key_Return);
    loslassen(&feld, Qt::Key_Backtab, Qt::ShiftModifier);
    // Keys pressed here that type nothing: arrows, a modifier alone, Backspace in an empty box.
    for (int t : {int(Qt::Key_Left), int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Backspace)}) {
        druecke(&feld, t);
        loslassen(&feld, t);
    }
    EXPECT_TRUE(gemeldet.isEmpty()) << gemeldet.join(u' ').toStdString();

    // A character typed here, then Enter pressed here (named by the window).
    druecke(&feld, Qt::Key_A, QStringLiteral("a"));
    loslassen(&feld, Qt::Key_A);
    druecke(&feld, Qt::Key_Return);
    loslassen(&feld, Qt::Key_Return);
    EXPECT_EQ(gemeldet, (QStringList{QString::number(Qt::Key_A), QString::number(Qt::Key_Return)}));

    // A press, then the focus goes: its release belongs to no press any more. Repeats count once.
    gemeldet.clear();
    druecke(&feld, Qt::Key_B, QStringLiteral("b"));
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&feld, &weg);
    loslassen(&feld, Qt::Key_B);
    druecke(&feld, Qt::Key_C, QStringLiteral("c"));
    QKeyEvent wiederholt(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"), true);
    QApplication::sendEvent(&feld, &wiederholt);
    loslassen(&feld, Qt::Key_C);
    EXPECT_EQ(gemeldet, QStringList{QString::number(Qt::Key_C)});
    EXPECT_EQ(feld.text(), "abcc");
}

TEST(Tastenregel, TextfeldUndKombinationsfeld) {
    // In a text box Enter types a line: it counts once.
    QPlainTextEdit text;
    int gemeldet = 0;
    BeiTasteLos(
        &text, [&](int) { ++gemeldet; }, tastenregel::EnterEscape);
    druecke(&text, Qt::Key_Return, QStringLiteral("\r"));
    loslassen(&text, Qt::Key_Return);
    EXPECT_EQ(gemeldet, 1);

    // The combo box reports a release by the same rule: Tab, F4, Shift alone and a foreign Enter do not
    // count.
    Kombinationsfeld box;
    box.addItems({QStringLiteral("Angebot"), QStringLiteral("Rechnung")});
    QList<int> tasten;
    QObject::connect(&box, &Kombinationsfeld::tasteLosgelassen, [&](int t) { tasten << t; });
    loslassen(box.lineEdit(), Qt::Key_Return);
    for (int t : {int(Qt::Key_Shift), int(Qt::Key_F4), int(Qt::Key_Tab)}) {
        druecke(box.lineEdit(), t);
        loslassen(box.lineEdit(), t);
    }
    EXPECT_TRUE(tasten.isEmpty());
    druecke(box.lineEdit(), Qt::Key_X, QStringLiteral("x"));
    loslassen(box.lineEdit(), Qt::Key_X);
    EXPECT_EQ(tasten, QList<int>{Qt::Key_X});
}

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
        stand.merkeDatei(datei);
        stand.merkeDatei(neu);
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
