#include "output/zavevoz_formulare.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <exception>

#include "core/aufzaehlungen.h"
#include "core/belegbetraege.h"
#include "core/datumzeit.h"
#include "core/einstellungsspeicher.h"
#include "core/formulardokument.h"
#include "core/module1.h"
#include "core/ordnergroesse.h"
#include "core/programmzustand.h"
#include "core/webadresse.h"
#include "core/zahlen.h"
#include "datastore/belegvermerke.h"
#include "datastore/datenbankdateien.h"
#include "output/ausgabehilfen.h"
#include "output/belegmail.h"
#include "output/formulardatei.h"
#include "output/zavevozsdokument.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "platform/textdokument.h"

namespace {

// Removes the working file of the last output. False (and the message shown) while a viewer keeps it.
bool entferneArbeitsdatei(const QString& datei) {
    if (!QFileInfo::exists(datei)) return true;
    const QString titel = QString::fromUtf16(u"Druckvorschau schließen");
    const QString text = QString::fromUtf16(
        u"Eine Druckvorschau ist bereits geöffnet. Schließen Sie diese, bevor Sie ein neues Dokument "
        u"erstellen!");
    QFile f(datei);
    if (!f.remove()) {
        ausgabe::meldeKritisch(text + QStringLiteral("\n(") + f.errorString() + QLatin1Char(')'), titel);
        return false;
    }
    if (QFileInfo::exists(datei)) {
        WarteOhneEingaben(0.5);
        if (QFileInfo::exists(datei)) {
            WarteOhneEingaben(2);
            if (QFileInfo::exists(datei)) {
                ausgabe::meldeKritisch(text, titel);
                return false;
            }
        }
    }
    return true;
}

// The working file is needed from here on: false (with a message) when the drawing could not write it.
bool arbeitsdateiDa(const QString& datei) {
    if (QFileInfo::exists(datei)) return true;
    if (MeldeUnerreichbarenDatenordner(QStringLiteral("Dokument erstellen"))) return false;
    QString grund = FormularDokument().letzterFehler();
    if (grund.isEmpty()) grund = QDir::toNativeSeparators(datei);
    ausgabe::meldeKritisch(
        QStringLiteral("Das Dokument konnte nicht als PDF-Datei geschrieben werden.\n") + grund,
        QStringLiteral("Dokument erstellen"));
    return false;
}

// The mail body (Qt rich text; older plain text is taken as it stands) as HTML; its links keep only http,
// https and mailto (a body with none of another kind stays as it was written).
QString alsHtml(const QString& inhalt) {
    if (inhalt.isEmpty()) return inhalt;
    htmltext::Textdokument t;
    t.setzeText(inhalt);
    if (!t.reich()) return t.toHtml();
    // A body bounded (or shown as its text) is sent as it was read, so that no link is left unchecked.
    return EntferneUnerlaubteLinks(t) || t.gekuerzt() ? t.toHtml() : inhalt;
}

QString urlKodiert(const QString& wert) {
    return QString::fromLatin1(QUrl::toPercentEncoding(wert));
}

// Delivery by the output mode: 1 delivered, 0 not, 2 a mail that may have arrived (its server's answer was
// lost).
qint16 liefereAus(const NummernkreisSatz& nummernkreis, const QString& nummer, const QString& datei) {
    auto& z = zustand();
    auto& doc = FormularDokument();
    bool geliefert = false;
    bool ungewiss = false;
    const auto zugestellt = [&](Mailzustellung z) {
        ungewiss = z == Mailzustellung::Ungewiss;
        return z == Mailzustellung::Gesendet;
    };

    if (z.AktuellerAusgabemodus == Vorschau) {
        if (z.VorschauAdobe == 1) {
            geliefert = arbeitsdateiDa(datei);
            if (geliefert && z.NurPdfErzeugen == 0)
                OeffneDatei(datei, systemdienste::Oeffnungsziel::Dokument);
        } else {
            doc.Refresh();
            doc.Preview();
            geliefert = true;
        }
    }

    if (z.AktuellerAusgabemodus == Drucker) {
        QString drucker;
        LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, z.GewaehltesFormular, drucker);
        bool drucken = true;
        if (!drucker.isEmpty()) {
            doc.Device = drucker;
            doc.DevCopies = z.AnzahlKopien;
        } else {
            drucken = doc.SetupPrinter(Druckereinrichtungsdatei(), 1) != 1;
        }
        if (drucken) {
            if (doc.PrintDoc(false)) {
                geliefert = true;
                // An instant delivery note is not a printout of the document it was made from.
                if (z.SofortLieferschein != 1) VermerkeDruckUndEmail(1, 0, QString());
            } else {
                ausgabe::meldeKritisch(
                    QStringLiteral("Der Druck ist fehlgeschlagen.\n") + doc.letzterFehler(),
                    QStringLiteral("Drucken"));
            }
        }
    }

    if (z.AktuellerAusgabemodus == PdfDatei) {
        doc.DocExportType = 2;
        doc.SaveFileName = Belegdateiname(nummernkreis.bezeichnung, nummer, QStringLiteral(".pdf"));
        geliefert = doc.SaveFileDialog();
    }

    if (z.AktuellerAusgabemodus == VpeDokument) {
        doc.DocExportType = 1;
        doc.SaveFileName = Belegdateiname(nummernkreis.bezeichnung, nummer, QStringLiteral(".vpe"));
        geliefert = doc.SaveFileDialog();
    }

    QString extern_;
    LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, QStringLiteral("ExternEmail"), extern_);
    if (ZahlAusText(extern_) == 1 && z.AktuellerAusgabemodus == EmailSmtp)
        z.AktuellerAusgabemodus = EmailMapi;

    const auto mail = [&](qint16 modus) {
        Belegmail m;
        m.modus = modus;
        m.arbeitsdatei = datei;
        m.dateiname = Belegdateiname(nummernkreis.bezeichnung, nummer, QStringLiteral(".pdf"));
        // The copies folder the start creates ("PDF"; an older folder of another letter case is the same).
        m.kopie = QDir::toNativeSeparators(Unterordner(z.Datenpfad, QStringLiteral("PDF"))) +
                  QDir::separator() + m.dateiname;
        m.html = alsHtml(z.AusgehendeEmail.inhalt);
        return m;
    };

    if (z.AktuellerAusgabemodus == EmailMapi) {
        if (arbeitsdateiDa(datei)) geliefert = zugestellt(SendeBelegmail()(mail(EmailMapi)));
    }

    if (z.AktuellerAusgabemodus == EmailSmtp &&
        (z.Emailkonto.Bee_ativiert == 0 || z.Emailkonto.Bee_ativiert == 1)) {
        if (arbeitsdateiDa(datei)) {
            ausgabe::Wartezeiger zeiger;
            Belegmail m = mail(EmailSmtp);
            const QString link = ErstellePayPalZahlungslink();
            const qsizetype stelle = m.html.indexOf(QStringLiteral("PayPalLink"), 0, Qt::CaseInsensitive);
            if (stelle >= 0) m.html.replace(stelle, 10, link);
            geliefert = zugestellt(SendeBelegmail()(m));
        }
    } else if (z.AktuellerAusgabemodus == EmailSmtp) {
        // Neither account road is chosen: say so instead of sending nothing in silence.
        ausgabe::meldeKritisch(
            QStringLiteral("Im E-Mail-Konto der Grundeinstellungen ist kein Versandweg gewählt.\n"
                           "Die Nachricht wurde nicht gesendet."),
            QStringLiteral("Email versenden"));
    }
    return geliefert ? 1 : ungewiss ? 2 : 0;
}

}  // namespace

namespace Zavevoz_Formulare {

void GibZavevozAus(NummernkreisSatz& nummernkreis, QString& nummer, qint16& /*modus*/, qint16& /*kopien*/) {
    // One output is one action: every page, its interest and payment code and the history note are of one
    // clock reading.
    const Handlung handlung;
    auto& z = zustand();
    z.AusgabeErfolgreich = 0;
    // Every output renders into the working file of the data folder: without the folder, that is the cause.
    if (MeldeUnerreichbarenDatenordner(QStringLiteral("Dokumentausgabe"))) {
        z.AktuellerAusgabemodus = KeineAusgabe;
        z.GewaehltesFormular.clear();
        return;
    }
    const QString datei = Arbeitsdatei();
    if (!entferneArbeitsdatei(datei)) return;

    try {
        if (z.GewaehltesFormular.isEmpty()) z.GewaehltesFormular = nummernkreis.bezeichnung;
        if (z.GewaehltesFormular.isEmpty()) z.GewaehltesFormular = Belegartname(ausgabe::arbeitsbeleg().art);
        if (z.NurBondruck == 1 && z.GewaehltesFormular.contains(QStringLiteral("Rech"), Qt::CaseInsensitive))
            z.GewaehltesFormular = QStringLiteral("RechnungBondruck");
        if (z.NurBondruck == 1 && z.GewaehltesFormular.contains(QStringLiteral("Gut"), Qt::CaseInsensitive))
            z.GewaehltesFormular = QStringLiteral("GutschriftBondruck");
        if (z.SchnellbelegBondruck == 1)
            z.BondruckAusgabe =
                z.GewaehltesFormular.contains(QStringLiteral("Bondruck"), Qt::CaseInsensitive) ? 1 : 0;

        LadeFormular(Formularpfad(z.GewaehltesFormular));
        if (ZeichneZavevozsdokument()) z.AusgabeErfolgreich = liefereAus(nummernkreis, nummer, datei);
    } catch (const std::exception& e) {
        ausgabe::meldeKritisch(
            QStringLiteral("Die Ausgabe des Dokuments ist fehlgeschlagen.\n") + QString::fromUtf8(e.what()),
            QStringLiteral("Dokumentausgabe"));
    }

    z.AktuellerAusgabemodus = KeineAusgabe;
    z.GewaehltesFormular.clear();
}

}  // namespace Zavevoz_Formulare

bool ArbeitsdateiGeschrieben(const QString& datei) {
    return arbeitsdateiDa(datei);
}

QString PayPalZahlungsadresse() {
    const auto& z = zustand();
    const ZavevozSatz& d = ausgabe::arbeitsbeleg();
    // The payment asks for what is open.
    QString summe = FormatZahl(OffenerBetrag(d), u"#.00");
    summe.replace(QLatin1Char(','), QLatin1Char('.'));
    return QStringLiteral("https://www.paypal.com/cgi-bin/webscr?cmd=_xclick&business=") +
           urlKodiert(z.PayPalEmail) + QStringLiteral("&amount=") + urlKodiert(summe) +
           QStringLiteral("&item_name=") + urlKodiert(d.auftragsnummer) +
           QStringLiteral("&currency_code=EUR&return=") + urlKodiert(z.PayPalBackLink) +
           QStringLiteral("&cancel_return=") + urlKodiert(z.PayPalBackLink);
}

QString ErstellePayPalZahlungslink() {
    // Where nothing is to be paid (a credit note, a paid invoice) there is no link.
    zustand().PayPalZahlungslink = OffenerBetrag(ausgabe::arbeitsbeleg()) <= 0
                                       ? QString()
                                       : QStringLiteral("<a href=\"") + PayPalZahlungsadresse() +
                                             QStringLiteral("\">Jetzt mit PayPal bezahlen</a>");
    return zustand().PayPalZahlungslink;
}

QString Druckereinrichtungsdatei() {
    return zustand().Datenpfad + zustand().ArbeitsplatzKennung + QStringLiteral("xyz");
}
