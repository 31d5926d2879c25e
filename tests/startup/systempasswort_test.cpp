/*
 * Tests SetzeSystempasswort through the scripted dialogs of dlg(). Each test first queues the
 * answers and messages it expects, in the order they are asked, then runs SetzeSystempasswort,
 * then checks the stored value and the recorded dialog calls. The password lives in the
 * "Systempasswort" key, under AnwendungTovik with the company abbreviation appended. The stored
 * value may be a hash, an empty string after removal, or absent.
 */
#include "core/systempasswort.h"

#include "core/einstellungsspeicher.h"
#include "core/passwort.h"
#include "core/programmzustand.h"
#include "platform/einstellungen.h"
#include "support/fixture.h"

namespace {

class SystempasswortTest : public ZavevozTest {
  protected:
    // The abbreviation is appended to the application name, so each company reads its own key;
    // "<fehlt>" marks an absent key, which tests must tell apart from a stored empty string.
    static QString gespeichert(const QString& kuerzel = {}) {
        return einstellungen::lies(AnwendungTovik + kuerzel, AbschnittDeduziz, "Systempasswort")
            .value_or("<fehlt>");
    }
};

TEST_F(SystempasswortTest, NeuesPasswortWirdAlsHashGespeichert) {
    zustand().MandantKuerzel = "M2";  // each company has a password of its own
    dlg().erwarteEingabe(QString("Geheim"), "Bitte geben Sie ein neues Systempasswort ein!");
    dlg().erwarteEingabe(QString("Geheim"), "Bitte wiederholen Sie das neue Systempasswort!");
    // It is asked for at a start: the message says from when on.
    dlg().erwarteMeldung(dialoge::Antwort::OK, "ab dem nächsten Start des Programms abgefragt");
    SetzeSystempasswort();
    const QString wert = gespeichert("M2");
    EXPECT_TRUE(IstPasswortHash(wert));
    EXPECT_FALSE(wert.contains("Geheim"));
    EXPECT_TRUE(PasswortPasst("Geheim", wert));
    EXPECT_FALSE(PasswortPasst("geheim", wert));
    // The hash went to AnwendungTovik + "M2", so the key without an abbreviation was never
    // written.
    EXPECT_EQ(gespeichert(), "<fehlt>");
    for (const auto& a : dlg().aufrufe(SkriptDialoge::Art::Eingabe)) {
        EXPECT_TRUE(a.verborgen) << "what is typed is not shown";
        EXPECT_EQ(a.vorgabe, "") << "the stored password is never a preset";
        EXPECT_EQ(a.titel, "Systempasswort");
    }
}

// Three runs that all end without writing: the first entry cancelled, the repeat cancelled, and a
// repeat that differs ("neu" against "nue"), which is also reported. The old hash stays.
TEST_F(SystempasswortTest, AbbruchUndAbweichendeWiederholungAendernNichts) {
    const QString alt = PasswortHash("alt");
    SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, "Systempasswort", alt);
    dlg().erwarteEingabe(std::nullopt);
    SetzeSystempasswort();
    dlg().erwarteEingabe(QString("neu"));
    dlg().erwarteEingabe(std::nullopt);
    SetzeSystempasswort();
    dlg().erwarteEingabe(QString("neu"));
    dlg().erwarteEingabe(QString("nue"));
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Die beiden Eingaben stimmen nicht überein.");
    SetzeSystempasswort();
    EXPECT_EQ(gespeichert(), alt);
}

TEST_F(SystempasswortTest, LeereEingabeAendertNichtsEntfernenIstEigeneFrage) {
    const QString alt = PasswortHash("alt");
    SchreibeEinstellung(AnwendungTovik, AbschnittDeduziz, "Systempasswort", alt);
    // Enter on the empty box, then Enter on the question: "Nein" is the first choice, nothing changes.
    dlg().erwarteEingabe(QString(""));
    dlg().erwarteMeldung(dialoge::Antwort::Nein, "Möchten Sie das Systempasswort entfernen?");
    SetzeSystempasswort();
    EXPECT_EQ(gespeichert(), alt);
    const auto frage = dlg().aufzeichnung().back();
    EXPECT_EQ(frage.knoepfe, dialoge::Knoepfe::JaNein);
    EXPECT_EQ(frage.standardKnopf, 1);
    EXPECT_EQ(frage.titel, "Systempasswort");

    // Removing is chosen: "Ja".
    dlg().erwarteEingabe(QString(""));
    dlg().erwarteMeldung(dialoge::Antwort::Ja, "Möchten Sie das Systempasswort entfernen?");
    dlg().erwarteMeldung(dialoge::Antwort::OK, "Systempasswort wurde entfernt!");
    SetzeSystempasswort();
    // Removing stores an empty string rather than deleting the key, so gespeichert gives "" and
    // not "<fehlt>".
    EXPECT_EQ(gespeichert(), "");
    EXPECT_EQ(dlg().aufzeichnung().back().titel, "Passwortschutz entfernt!");
    EXPECT_EQ(dlg().aufzeichnung().back().symbol, dialoge::Symbol::Information);

    // Without a password an empty entry asks nothing and stores nothing.
    dlg().erwarteEingabe(QString(""));
    SetzeSystempasswort();
    EXPECT_EQ(gespeichert(), "");
    // The last recorded call is the input itself: with no password stored, no removal question and
    // no message follow the empty entry.
    EXPECT_TRUE(dlg().alleVerbraucht());
    EXPECT_EQ(dlg().aufzeichnung().back().art, SkriptDialoge::Art::Eingabe);
}

}  // namespace
