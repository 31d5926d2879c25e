// Zavevoz_Zavevozform: the output actions "Druck / Email", "Vorschau" and "Instant Lieferschein", each after
// a short save (number of a new document, history lines, document and positions in one transaction, no
// checks, no stock), and the small buttons beside the free fields.
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

#include "core/fenster.h"
#include "core/module1.h"
#include "core/programmzustand.h"
#include "core/steuerelemente.h"
#include "ordereditor/editorhilfen.h"
#include "ordereditor/zavevoz_zavevozform.h"

QString OeffenbareAdresse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.contains(u' ')) return {};
    QUrl url(t, QUrl::StrictMode);
    if (t.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        url = QUrl(QStringLiteral("https://") + t, QUrl::StrictMode);
    if (!url.isValid()) return {};
    const QString schema = url.scheme().toLower();
    if ((schema == u"http" || schema == u"https") && !url.host().isEmpty()) return url.toString();
    if (schema == u"mailto" && url.path().contains(u'@')) return url.toString();
    return {};
}

void Zavevoz_Zavevozform::verbindeAusgabe() {
    connect(el<QPushButton>(QStringLiteral("Command20")), &QPushButton::clicked, this,
            [this] { Command20_Click(); });
    connect(el<QPushButton>(QStringLiteral("Command21")), &QPushButton::clicked, this,
            [this] { Command21_Click(); });
    connect(el<QPushButton>(QStringLiteral("Command25")), &QPushButton::clicked, this,
            [this] { Command25_Click(); });
    connect(el<QToolButton>(QStringLiteral("Command22")), &QToolButton::clicked, this,
            [this] { Command22_Click(); });
    connect(el<QToolButton>(QStringLiteral("Command24")), &QToolButton::clicked, this,
            [this] { Command24_Click(); });
    connect(el<QToolButton>(QStringLiteral("Command23")), &QToolButton::clicked, this,
            [this] { Command23_Click(); });
}

bool Zavevoz_Zavevozform::hatLieferanschrift() const {
    // The country alone is no address.
    for (const char* name : {"Text23", "Text22", "Text21", "Text20", "Text18", "Text17", "Text3"})
        if (!text(QString::fromLatin1(name))->text().trimmed().isEmpty()) return true;
    return false;
}

bool Zavevoz_Zavevozform::speichereVorAusgabe(Ausgabeweg weg) {
    auto& z = zustand();
    if (weg != Ausgabeweg::SofortLieferschein) frageLieferadresse();
    if (weg == Ausgabeweg::Vorschau) {
        // The editor stays open on the stored document: a later "Speichern" keeps its number.
        z.WeiterfuehrenVon.clear();
        z.BelegKopieren = 0;
    }
    z.DatumsdialogAntwort = 1;
    // The delivery address shown is the one delivered to; only an empty one gets the invoice address.
    if (weg == Ausgabeweg::SofortLieferschein && !hatLieferanschrift()) Command6_Click();
    if (!pruefeEingaben()) return false;

    Schreibauftrag a;
    a.nummerZiehen = z.DatensatzBearbeiten == 0;
    a.erstellt = a.nummerZiehen;
    a.gedruckt = true;
    if (!schreibe(a)) return false;
    z.DatensatzBearbeiten = 1;
    z.GewaehlteZavevozsnummer = text(QStringLiteral("Text15"))->text();

    if (weg == Ausgabeweg::SofortLieferschein) {
        // Reopened as the stored document it now is (a copy or conversion is done).
        z.BelegKopieren = 0;
        z.WeiterfuehrenVon.clear();
        if (!Form_Load()) return false;
    }
    // The numbered document keeps its kind.
    combo(QStringLiteral("Combo1"))->setEnabled(false);
    return true;
}

void Zavevoz_Zavevozform::Command20_Click() {
    if (!speichereVorAusgabe(Ausgabeweg::DruckEmail)) return;
    zustand().AktuellerAusgabemodus = KeineAusgabe;
    OeffneDruckform()();
    schliesseFenster();
}

void Zavevoz_Zavevozform::Command21_Click() {
    if (!speichereVorAusgabe(Ausgabeweg::Vorschau)) return;
    auto& z = zustand();
    z.AktuellerAusgabemodus = Vorschau;
    NummernkreisSatz& kreis = z.GeladeneNummernkreise[z.NeueBelegart + 1];
    QString nummer = text(QStringLiteral("Text15"))->text();
    qint16 kopien = 1;
    GibZavevozAus()(kreis, nummer, z.AktuellerAusgabemodus, kopien);
}

void Zavevoz_Zavevozform::Command25_Click() {
    if (!speichereVorAusgabe(Ausgabeweg::SofortLieferschein)) return;
    auto& z = zustand();
    z.SofortLieferschein = 1;
    z.AktuellerAusgabemodus = KeineAusgabe;
    OeffneDruckform()();
    z.SofortLieferschein = 0;
    schliesseFenster();
}

void Zavevoz_Zavevozform::Command22_Click() {
    text(QStringLiteral("Text2"))->setText(QStringLiteral(" "));
}

void Zavevoz_Zavevozform::Command24_Click() {
    text(QStringLiteral("Text13"))->setText(QStringLiteral(" "));
}

void Zavevoz_Zavevozform::Command23_Click() {
    // Only web and mail addresses are opened: a path or a program in the field is never started.
    const QString adresse = OeffenbareAdresse(text(QStringLiteral("Text14"))->text());
    if (!adresse.isEmpty()) OeffneDatei(adresse, systemdienste::Oeffnungsziel::Webseite);
}
