#include "overview/finanzexport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

#include "core/csvdatei.h"
#include "core/datumzeit.h"
#include "core/fenster.h"
#include "core/module1.h"
#include "core/ordnerauswahl.h"
#include "core/programmzustand.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "datastore/satzzugriff.h"
#include "datastore/zeilenfilter.h"
#include "overview/monatsstatistik.h"
#include "platform/dateischreiber.h"
#include "platform/dialoge.h"
#include "platform/eingabesperre.h"
#include "platform/isozeit.h"

namespace {

QPointer<Finanzexportrahmen>& laufenderExport() {
    static QPointer<Finanzexportrahmen> r;
    return r;
}

// A date value as the platform's default conversion writes it: the date, the time of day when there is one,
// the time alone on the zero day.
QString exportDatum(const QString& gespeichert) {
    // Every written form of a date ("1.3.26", ISO with a zone) as the one reading reads it.
    const QByteArray utf8 = gespeichert.toUtf8();
    const std::optional<isozeit::Zeitpunkt> z = isozeit::LiesGespeichert(utf8.constData(), utf8.size());
    if (!z) return gespeichert;
    const DatumZeit d =
        DatumZeit::aus(QDate(z->jahr, z->monat, z->tag), QTime(z->stunde, z->minute, z->sekunde));
    const bool ohneZeit = d.zeit() == QTime(0, 0);
    const bool nulltag = d.datum() == QDate(1899, 12, 30);
    if (nulltag) return d.zeit().toString(QStringLiteral("HH:mm:ss"));
    return ohneZeit ? d.deutschDatum() : d.deutschLang();
}

// A value as the export writes it; a number column that holds a text that is no number writes the stored
// text and sets `keineZahl` (never "0").
QString exportWert(const datenbank::Abfrage& a, int i, const ::Spalte* s, bool& keineZahl) {
    keineZahl = false;
    if (a.istNull(i)) return {};
    const Spaltentyp typ = s ? s->typ : Spaltentyp::Text;
    switch (typ) {
        case Spaltentyp::Datum:
            return exportDatum(a.text(i));
        case Spaltentyp::Double:
        case Spaltentyp::Integer:
        case Spaltentyp::Long:
        case Spaltentyp::AutoNummer: {
            // The number as stored: a whole number as such, one with decimals with them. A number beyond the
            // bound of its field (infinity, 40 digits in a price, 70000 in a 16-bit field) is none.
            std::optional<double> z = typ == Spaltentyp::Double ? satzzugriff::Zahl(a, i) : a.zahlwert(i);
            if (z && (typ == Spaltentyp::Integer ? !satzzugriff::ganzzahlAls<qint16>(a, i)
                      : typ == Spaltentyp::Long  ? !satzzugriff::ganzzahlAls<qint32>(a, i)
                                                 : false))
                z.reset();
            // Beyond the bound but a number: written to the digit and named.
            const std::optional<double> gelesen = a.zahlwert(i);
            if (!z && gelesen && !IstSchalterspalte(*s)) {
                keineZahl = true;
                return csv::GenaueZahl(*gelesen);
            }
            if (!z) {
                // A yes/no flag's word is its writer's yes or no (read as such): written as it is.
                keineZahl = !IstSchalterspalte(*s);
                return a.text(i);
            }
            if (typ != Spaltentyp::Double && *z == std::nearbyint(*z)) return QString::number(a.ganz(i));
            return csv::GenaueZahl(*z);
        }
        case Spaltentyp::JaNein:
            // Yes when it is not 0, whatever number or word its writer stored for yes.
            return a.ja(i) ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
        case Spaltentyp::Text:
        case Spaltentyp::Memo:
            break;
    }
    // A column the schema does not know keeps the kind of its stored value.
    const datenbank::Wert w = a.wert(i);
    if (const double* d = std::get_if<double>(&w)) {
        keineZahl = !std::isfinite(*d);
        return keineZahl ? a.text(i) : csv::GenaueZahl(*d);
    }
    if (const qint64* g = std::get_if<qint64>(&w)) return QString::number(*g);
    return a.text(i);
}

}  // namespace

const std::vector<Finanzexporttabelle>& Finanzexporttabellen() {
    static const std::vector<Finanzexporttabelle> t = {
        {Dateien::Zavevoz, QStringLiteral("artikel"), QStringLiteral("Zavevoz_Artikelumsätze"),
         QStringLiteral("auftragsdatum")},
        {Dateien::Zavevoz, QStringLiteral("zavevoz"), QStringLiteral("Zavevoz_Rechnungen"),
         QStringLiteral("auftragsdatum")},
        {Dateien::Artikel, QStringLiteral("artikel"), QStringLiteral("Zavevoz_AlleArtikeldaten"),
         QStringLiteral("artikelnummer")},
        {Dateien::Bestellung, QStringLiteral("bestellung"), QStringLiteral("Zavevoz_Bestellung"), QString()},
        {Dateien::EmailLog, QStringLiteral("Email"), QStringLiteral("Zavevoz_Emaillog"), QString()},
        {Dateien::Fiscal, QStringLiteral("Kommunikation"), QStringLiteral("Zavevoz_Fiscal"),
         QStringLiteral("barbelegnummer")},
        {Dateien::Kunden, QStringLiteral("kunden"), QStringLiteral("Zavevoz_Kunden"),
         QStringLiteral("kundennummer")},
        {Dateien::Lagerbewegungen, QStringLiteral("Buchungen"), QStringLiteral("Zavevoz_Lagerbewegungen"),
         QStringLiteral("ID")},
    };
    return t;
}

QString Finanzexportordnername(const QDate& tag) {
    return QStringLiteral("Zavevoz_Finanzexport_") + tag.toString(QStringLiteral("dd.MM.yyyy"));
}

// The values as fields: every ";" out of a value and every line break (CR LF, LF or CR: the editors store LF,
// older data CR LF), so that the text parts join directly and a row stays one record for the adviser's
// program; a value that starts with a double quote is quoted, so that no reader takes its quote for the start
// of a quoted field.
QStringList Finanzexportfelder(const QStringList& werte) {
    QStringList felder;
    felder.reserve(werte.size());
    for (const QString& w : werte)
        felder << csv::Fremdfeld(QString(w).remove(u';').remove(u'\r').remove(u'\n'));
    return felder;
}

QString Finanzexportzeile(const QStringList& werte) {
    return Finanzexportfelder(werte).join(u';');
}

QString ExportXLS(const Finanzexporttabelle& t, const QString& zielOhneEndung, const Exportmelder& melder,
                  QStringList* verluste, QStringList* keineZahl) {
    const QString ziel = zielOhneEndung + QStringLiteral(".csv");
    const Tabelle* schema = Katalogdatei(t.datei).tabelle(t.tabelle);
    if (!schema) return QStringLiteral("Die Tabelle %1 ist unbekannt.").arg(t.tabelle);
    dateischreiber::Ganzdatei datei(dateiweg::Finanzexport, ziel);
    if (!datei.oeffne()) return datei.fehler();
    csv::Schreiber schreiber(dateiweg::Finanzexport);
    auto schreibe = [&] {
        const QByteArray bytes = schreiber.nimm();
        return datei.write(bytes) == bytes.size();
    };
    const QString name = QFileInfo(ziel).fileName();
    qint64 zeilen = 0;
    try {
        if (!IstDatenbankVorhanden(t.datei)) {
            // No file (in a folder that is there: else it throws): nothing was ever stored there, the header
            // line alone says which columns it would have.
            QStringList kopf;
            for (const ::Spalte& s : schema->spalten) kopf << s.name.toUpper();
            schreiber.zeile(Finanzexportfelder(kopf));
            if (melder.anzahl) melder.anzahl(0);
        } else {
            Zeilenfilter f(t.datei, t.tabelle);
            if (!t.sortierung.isEmpty()) f.sortiere(t.sortierung);
            datenbank::Verbindung v = OeffneDatenbank(t.datei);
            datenbank::Transaktion lesen(v, datenbank::Transaktion::Art::Lesend);
            if (melder.anzahl) {
                const auto anzahl =
                    v.einzelwert(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(schema->name));
                melder.anzahl(anzahl ? std::get<qint64>(*anzahl) : 0);
            }
            Zeilenfolge folge(v, f);
            const int n = folge.zeile().spaltenanzahl();
            std::vector<const ::Spalte*> spalten;
            QStringList kopf;
            for (int i = 0; i < n; ++i) {
                kopf << folge.zeile().spaltenname(i).toUpper();
                spalten.push_back(schema->spalte(folge.zeile().spaltenname(i)));
            }
            schreiber.spalten(kopf);
            schreiber.zeile(Finanzexportfelder(kopf));
            QStringList werte;
            while (folge.schritt()) {
                const datenbank::Abfrage& a = folge.zeile();
                werte.clear();
                ++zeilen;
                for (int i = 0; i < n; ++i) {
                    bool ohneZahl = false;
                    werte << exportWert(a, i, spalten[std::size_t(i)], ohneZahl);
                    if (ohneZahl && keineZahl)
                        *keineZahl << satzzugriff::KeineZahlHinweis(
                            a.spaltenname(i), a.text(i),
                            QStringLiteral("von Datensatz %1 in %2").arg(zeilen).arg(name));
                }
                // The line of the file the row starts on is named when it loses characters.
                schreiber.zeile(Finanzexportfelder(werte),
                                QStringLiteral("%1, Datensatz %2").arg(name).arg(zeilen));
                if (zeilen % 100 == 0) {
                    if (melder.zaehler) melder.zaehler(zeilen);
                    if (melder.abgebrochen && melder.abgebrochen()) return ExportAbgebrochen;
                }
                if (zeilen % 500 == 0 && !schreibe()) return datei.fehler();
            }
        }
    } catch (const datenbank::Fehler& f) {
        return f.meldung();
    }
    if (!schreibe() || !datei.fertig()) return datei.fehler();
    if (verluste) *verluste += schreiber.verluste();
    return {};
}

// ---------------------------------------------------------------- Frame_Export

Finanzexportrahmen::Finanzexportrahmen(QWidget* besitzer) : Fortschrittsrahmen(besitzer) {
    setObjectName(QStringLiteral("Frame_Export"));
    setAccessibleName(QStringLiteral("Finanzexport"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(14, 10, 14, 12);
    auto* hinweis = new QLabel(
        QStringLiteral("Alle Datenbanken werden in CSV Dateien exportiert. Das kann einige Minuten dauern."),
        this);
    hinweis->setObjectName(QStringLiteral("Label20"));
    hinweis->setWordWrap(true);
    QFont fett = hinweis->font();
    fett.setBold(true);
    hinweis->setFont(fett);
    spalte->addWidget(hinweis);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("text_Export"));
    text_->setAccessibleName(QStringLiteral("Exportschritte"));
    text_->setReadOnly(true);
    text_->setPlainText(QStringLiteral("Finanzexport wird gestartet ..."));
    spalte->addWidget(text_, 1);
    auto* zeile = new QHBoxLayout;
    zaehler_ = new QLabel(QStringLiteral("0"), this);
    zaehler_->setObjectName(QStringLiteral("lbl_exportzaehler"));
    von_ = new QLabel(QStringLiteral("von 0"), this);
    von_->setObjectName(QStringLiteral("lbl_vonexport"));
    zeile->addWidget(zaehler_);
    zeile->addWidget(von_);
    zeile->addStretch();
    spalte->addLayout(zeile);
    resize(TwipsZuPixel(7800), TwipsZuPixel(4200));
}

void Finanzexportrahmen::beginne(const QString& zeile) {
    text_->setPlainText(zeile);
}

void Finanzexportrahmen::fuegeHinzu(const QString& zeile) {
    text_->appendPlainText(zeile);
}

void Finanzexportrahmen::setzeAnzahl(qint64 zeilen) {
    von_->setText(QStringLiteral("von ") + QString::number(zeilen));
}

void Finanzexportrahmen::setzeZaehler(qint64 zeilen) {
    zaehler_->setText(QString::number(zeilen));
}

QString Finanzexportrahmen::protokoll() const {
    return text_->toPlainText();
}

Finanzexportrahmen* LaufenderFinanzexport() {
    return laufenderExport().data();
}

// ---------------------------------------------------------------- Ablauf

void FinanzCSVEport() {
    QWidget* fenster = Hauptfenster();
    // A data folder out of reach is told at once: no folder chosen, nothing written.
    try {
        PruefeDatenordner();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    // The run owns its frame: the frame's close request asks the run to stop, which it does between two
    // hundred rows (the table being written keeps its earlier file) or two tables.
    Sanduhrlauf lauf;
    struct Rahmenhalter {
        QPointer<Finanzexportrahmen> r;
        // Hidden at the end; it goes when the event loop next runs (the caller may still read it).
        ~Rahmenhalter() {
            if (!r) return;
            r->hide();
            r->deleteLater();
        }
    } halter{new Finanzexportrahmen(fenster)};
    Finanzexportrahmen* rahmen = halter.r;
    laufenderExport() = rahmen;

    // 1.-3.
    lauf.sanduhr(true);
    rahmen->beginne(QStringLiteral("Finanzexport wird gestartet ..."));
    rahmen->zeigeBei(20, 20);
    eingabesperre::verarbeite();
    rahmen->fuegeHinzu(QStringLiteral("Zielordner für den Datenexport auswählen ..."));
    eingabesperre::verarbeite();
    if (rahmen->abbruchGewuenscht()) {
        lauf.sanduhr(false);
        dialoge::meldung(QStringLiteral("Der Finanzexport wurde abgebrochen. Es wurde nichts exportiert."),
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Finanzexport"));
        return;
    }

    // 4.-7.
    const QString gewaehlt =
        BrowseForFolder(fenster, QStringLiteral("Bitte wählen Sie ein Verzeichnis für den Finanzexport"));
    if (gewaehlt.trimmed().isEmpty()) return;
    const QString ordner = QDir(gewaehlt).filePath(Finanzexportordnername(uebersicht::jetzt().date()));
    rahmen->fuegeHinzu(QStringLiteral("Erstelle Zielordner für Sicherung ..."));
    eingabesperre::verarbeite();
    QDir().mkpath(ordner);

    // 8. The tables; one that fails does not stop the others.
    QStringList fehler;
    QStringList verluste;
    QStringList keineZahl;
    QStringList geschrieben, offen;
    for (const Finanzexporttabelle& t : Finanzexporttabellen()) {
        const QString ziel = QDir(ordner).filePath(t.ziel);
        const QString datei = QDir::toNativeSeparators(ziel) + QStringLiteral(".csv");
        if (rahmen->abbruchGewuenscht()) {
            offen << datei;
            continue;
        }
        rahmen->fuegeHinzu(QStringLiteral("Exportiere ") + datei + QStringLiteral(" ..."));
        eingabesperre::verarbeite();
        Exportmelder melder;
        melder.anzahl = [rahmen](qint64 n) { rahmen->setzeAnzahl(n); };
        melder.zaehler = [rahmen](qint64 n) {
            rahmen->setzeZaehler(n);
            eingabesperre::verarbeite();
        };
        melder.abgebrochen = [rahmen] { return rahmen->abbruchGewuenscht(); };
        const QString f = ExportXLS(t, ziel, melder, &verluste, &keineZahl);
        if (rahmen->abbruchGewuenscht() && f == ExportAbgebrochen) {
            offen << datei;
        } else if (!f.isEmpty()) {
            rahmen->fuegeHinzu(QStringLiteral("  Fehler: ") + f);
            fehler << f;
        } else {
            geschrieben << datei;
        }
    }
    if (rahmen->abbruchGewuenscht()) {
        // Told as it stands: which files were written whole, which not (an earlier one of that name stays).
        lauf.sanduhr(false);
        QString text = QStringLiteral("Der Finanzexport wurde abgebrochen.");
        if (!geschrieben.isEmpty()) text += QStringLiteral("\n\nGeschrieben:\n") + geschrieben.join(u'\n');
        text += QStringLiteral("\n\nNicht geschrieben:\n") + offen.join(u'\n');
        if (!fehler.isEmpty()) text += QStringLiteral("\n\nFehler:\n") + fehler.join(u'\n');
        dialoge::meldung(text, dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Finanzexport"));
        return;
    }

    // 9. The data collection protocol of the fiscal register.
    if (zustand().EFSTAAktiv != Falsch) {
        rahmen->fuegeHinzu(QStringLiteral("Exportiere Datenerfassungsprotokoll (DEP) ..."));
        eingabesperre::verarbeite();
        if (!DEPExportieren().installiert())
            fehler << QStringLiteral(
                "Der Export des Datenerfassungsprotokolls (DEP) ist in dieser Programmversion "
                "noch nicht verfügbar.");
        else if (!DEPExportieren()(ordner))
            fehler << QStringLiteral("Das Datenerfassungsprotokoll (DEP.txt) wurde nicht geschrieben.");
    }

    // 10.-12. An export that is not whole is not opened: the message says which files are missing.
    if (fehler.isEmpty()) OeffneDatei(ordner, systemdienste::Oeffnungsziel::Ordner);
    lauf.sanduhr(false);
    // The records that lost characters, and the numbers that are none (written as stored), are named in the
    // closing message.
    QString verlust = verluste.isEmpty() ? QString() : QStringLiteral("\n\n") + csv::Verlusttext(verluste);
    if (!keineZahl.isEmpty()) {
        QStringList zeilen = keineZahl.mid(0, 20);
        if (keineZahl.size() > 20) zeilen << QStringLiteral("… und %1 weitere").arg(keineZahl.size() - 20);
        verlust += QStringLiteral("\n\nWie gespeichert exportiert, weil dort keine Zahl steht:\n") +
                   zeilen.join(u'\n');
    }
    if (fehler.isEmpty())
        dialoge::meldung(QStringLiteral("Finanzexport abgeschlossen!") + verlust, dialoge::Knoepfe::OK,
                         dialoge::Symbol::Information, QStringLiteral("Finanzexport"));
    else
        dialoge::meldung(QStringLiteral("Der Finanzexport wurde mit Fehlern abgeschlossen:\n\n") +
                             fehler.join(u'\n') + verlust,
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, QStringLiteral("Finanzexport"));
}
