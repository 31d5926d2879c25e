#pragma once
// Scripted dialogs for tests: the test queues the answers it expects, in order; every call is recorded and
// answered from the front of the queue. A call the queue does not expect (other kind, expected text not
// contained, or nothing queued) fails the test and is answered like Cancel.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dialoge.h"

class SkriptDialoge : public dialoge::Dialoge {
  public:
    enum class Art { Meldung, Eingabe, DateiOeffnen, DateiSpeichern, Ordner, Schrift, Drucker, Farbe };

    // One recorded call. text: the message or prompt; titel as shown (empty: the program's name).
    struct Aufruf {
        Art art = Art::Meldung;
        QString text;
        QString titel;
        dialoge::Knoepfe knoepfe = dialoge::Knoepfe::OK;
        dialoge::Symbol symbol = dialoge::Symbol::Keins;
        int standardKnopf = 0;
        bool verborgen = false;
        QString vorgabe;  // preset text, preset file name or start folder
        QString ordner;   // start folder of a file dialog
        QString filter;
        QFont schrift;                     // preset font
        QColor farbe;                      // preset colour
        dialoge::Druckerwahl druckerwahl;  // preset of the printer dialog
    };

    // Expected calls. enthaltenerText: when not empty, the message or prompt must contain it.
    void erwarteMeldung(dialoge::Antwort antwort, const QString& enthaltenerText = {});
    void erwarteEingabe(std::optional<QString> antwort, const QString& enthaltenerText = {});
    void erwarteDateiOeffnen(const QString& pfad);
    void erwarteDateiSpeichern(const QString& pfad);
    void erwarteOrdner(const QString& ordner);
    void erwarteSchrift(std::optional<QFont> schrift);
    // The colour dialog: the chosen colour, or nothing for a cancel.
    void erwarteFarbe(std::optional<QColor> farbe);
    // The printer dialog: the choice, or nothing for a cancel.
    void erwarteDruckerwahl(std::optional<dialoge::Druckerwahl> wahl);
    void setzeDrucker(const QStringList& namen, const QString& standard);
    // Runs `schritt` once, while the next message containing the text is shown (before it is answered): what
    // another workstation does while the user reads a message.
    void waehrendMeldung(const QString& enthaltenerText, std::function<void()> schritt);

    const std::vector<Aufruf>& aufzeichnung() const { return aufzeichnung_; }
    // Recorded calls of one kind.
    std::vector<Aufruf> aufrufe(Art art) const;
    bool alleVerbraucht() const { return erwartet_.empty() && waehrend_.empty(); }
    // The answers still queued, one line each (for failure messages).
    QString offeneErwartungen() const;

    static QString artName(Art art);

    dialoge::Antwort meldung(const dialoge::Meldung& m) override;
    std::optional<QString> eingabe(const dialoge::Eingabe& e) override;
    QString dateiOeffnen(const dialoge::Dateiwahl& w) override;
    QString dateiSpeichern(const dialoge::Dateiwahl& w) override;
    QString ordnerWaehlen(const QString& titel, const QString& startordner) override;
    std::optional<QFont> schriftWaehlen(const QFont& vorgabe, const QString& titel) override;
    std::optional<QColor> farbeWaehlen(const QColor& vorgabe, const QString& titel) override;
    QStringList drucker() override { return drucker_; }
    QString standardDrucker() override { return standardDrucker_; }
    std::optional<dialoge::Druckerwahl> druckerWaehlen(const dialoge::Druckerwahl& vorgabe) override;

  private:
    struct Erwartung {
        Art art;
        QString enthaltenerText;
        dialoge::Antwort antwort = dialoge::Antwort::OK;
        std::optional<QString> text;  // input text, path or folder
        std::optional<QFont> schrift;
        std::optional<QColor> farbe;
    };

    // Records the call and takes the matching expectation off the queue; nothing when the call was not
    // expected.
    std::optional<Erwartung> nimm(Aufruf aufruf);
    // A file open or save dialog.
    QString datei(Art art, const dialoge::Dateiwahl& w);

    std::deque<Erwartung> erwartet_;
    std::vector<std::pair<QString, std::function<void()>>> waehrend_;
    std::deque<std::optional<dialoge::Druckerwahl>> druckerwahlen_;  // answers of the queued printer dialogs
    std::vector<Aufruf> aufzeichnung_;
    QStringList drucker_;
    QString standardDrucker_;
};
