/*
 * Runs the data backup. Datensicherung checks that the databases can be read, picks the target
 * folder, remembers it and makes sure it lies outside the data folder. It then shows the
 * Sicherungsfortschritt frame with the folder sizes and copies the databases into a temporary
 * folder. Next it packs the data folder on a worker thread into one zip per computer, company and
 * day, putting the copies in place of the live files and leaving out their companion files. If the
 * setting asks for it, the .pdf and .bmp entries are removed afterwards, and a closing message
 * reports the result. The frame is registered so LaufendeDatensicherung can reach it. Progress
 * figures go into the hidden Text5, whose change handler sets the bar width through
 * Sicherungsbalkenbreite. A requested stop is checked between the steps and passed to the packer
 * through a shared atomic flag.
 */
#include "overview/datensicherung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "core/dateinamen.h"
#include "core/dateiwege.h"
#include "core/einstellungsexport.h"
#include "core/einstellungsspeicher.h"
#include "core/module1.h"
#include "core/ordnerauswahl.h"
#include "core/ordnergroesse.h"
#include "core/programmzustand.h"
#include "core/systemmodule.h"
#include "core/twips.h"
#include "core/zahlen.h"
#include "datastore/datenbankdateien.h"
#include "overview/monatsstatistik.h"
#include "platform/dialoge.h"
#include "platform/eingabesperre.h"
#include "platform/zip.h"

namespace {

const QString SicherungTitel = QStringLiteral("Datensicherung");
// The settings export in the data folder, and so in the archive.
const QString SicherungEinstellungsdatei = QStringLiteral("tovikzavevoz.reg");
// Sizes in twips, converted with TwipsZuPixel: the bar height and the outline width.
constexpr int SicherungBalkenHoehe = 375, SicherungUmriss = 4935;

// A function-local static QPointer. It turns null by itself once the frame is deleted, so
// LaufendeDatensicherung then answers null.
QPointer<Sicherungsfortschritt>& laufenderRahmen() {
    static QPointer<Sicherungsfortschritt> r;
    return r;
}

QString sicherungseinstellung(const QString& schluessel) {
    // A missing setting reads as an empty string.
    return LeseEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, QString());
}

// A setting the store refuses to write is not worth ending the backup for; the next backup asks again.
void schreibeSicherungseinstellung(const QString& schluessel, const QString& wert) {
    // Only std::exception and its subclasses are swallowed here.
    try {
        SchreibeEinstellung(AnwendungZavevoz, AbschnittDeduziz, schluessel, wert);
    } catch (const std::exception&) {
    }
}

QString ohneTrenner(QString pfad) {
    // Separators become forward slashes and the path is cleaned: "C:\Daten\" becomes "C:/Daten".
    // LiegtImDatenordner uses this form as its fallback.
    pfad = QDir::cleanPath(QDir::fromNativeSeparators(pfad));
    return pfad;
}

}  // namespace

QString Sicherungsdateiname(const QString& computer, const QString& mandant, const QDate& tag) {
    // Computer and company are trimmed together, so an empty company name leaves no trailing blank
    // before " Deduziz Sicherung". The date is written in month-day-year order.
    const QString name = Dateinamensteil((computer + u' ' + mandant).trimmed());
    return name + QStringLiteral(" Deduziz Sicherung ") + tag.toString(QStringLiteral("MM-dd-yyyy")) +
           QStringLiteral(".zip");
}

std::optional<int> Sicherungsbalkenbreite(const QString& text) {
    // Examples: "100" gives 95 × 49.3 = 4683.5, which rounds to the even neighbour 4684. "105"
    // gives 4930. "5" or less gives 0 or less, so the result is nullopt and the bar stays as it
    // is. A NaN also fails the test below.
    const double breite = std::nearbyint((ZahlAusText(text) - 5) * 49.3);  // halves to the even neighbour
    if (!(breite > 0)) return std::nullopt;
    return int(std::min(breite, double(SicherungUmriss * 100)));
}

bool LiegtImDatenordner(const QString& ordner, const QString& datenpfad) {
    auto kanonisch = [](const QString& p) {
        // canonicalFilePath is empty for a path that does not exist, so such paths are compared in
        // their absolute, cleaned form instead.
        const QString k = QFileInfo(p).canonicalFilePath();
        return k.isEmpty() ? ohneTrenner(QFileInfo(p).absoluteFilePath()) : k;
    };
    const QString o = kanonisch(ordner), d = kanonisch(datenpfad);
    if (o.isEmpty() || d.isEmpty()) return false;
    const Qt::CaseSensitivity g =
#ifdef Q_OS_WIN
        Qt::CaseInsensitive;
#else
        Qt::CaseSensitive;
#endif
    // The prefix test uses the data folder with a trailing slash, so "/daten2" does not count as
    // lying inside "/daten". The data folder itself counts as inside. On Windows the comparison
    // ignores case.
    return o.compare(d, g) == 0 || o.startsWith(d.endsWith(u'/') ? d : d + u'/', g);
}

// ---------------------------------------------------------------- Frame2

Sicherungsfortschritt::Sicherungsfortschritt(QWidget* besitzer) : Fortschrittsrahmen(besitzer) {
    setObjectName(QStringLiteral("Frame2"));
    setAccessibleName(QStringLiteral("Sicherungsfortschritt"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(14, 10, 14, 12);
    spalte->setSpacing(6);
    auto neuesLabel = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto linie = [this](int i) {
        auto* l = new QFrame(this);
        l->setObjectName(QStringLiteral("Line1(%1)").arg(i));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };

    auto* titel = neuesLabel("Frame2Titel", QStringLiteral("Sicherungsfortschritt"));
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    spalte->addWidget(titel);
    label11_ = neuesLabel("Label11", QStringLiteral("Sicherungsfortschritt"));
    spalte->addWidget(label11_);

    // The bar: outline Shape8 and the filled Shape9 on the same left edge, "0%" and "100%" at its ends.
    auto* balkenzeile = new QHBoxLayout;
    balkenzeile->addWidget(neuesLabel("Label13", QStringLiteral("0%")));
    auto* shape8 = new QFrame(this);
    shape8->setObjectName(QStringLiteral("Shape8"));
    shape8->setFrameShape(QFrame::Box);
    shape8->setFixedSize(TwipsZuPixel(SicherungUmriss), TwipsZuPixel(SicherungBalkenHoehe));
    // Shape9 is a child of the outline and sits at its top-left corner, so a growing width fills
    // the bar from the left edge.
    shape9_ = new QWidget(shape8);
    shape9_->setObjectName(QStringLiteral("Shape9"));
    shape9_->setAutoFillBackground(true);
    QPalette p = shape9_->palette();
    p.setColor(QPalette::Window, QColor(47, 109, 181));
    shape9_->setPalette(p);
    shape9_->setGeometry(0, 0, TwipsZuPixel(balken_), TwipsZuPixel(SicherungBalkenHoehe));
    balkenzeile->addWidget(shape8);
    balkenzeile->addWidget(neuesLabel("Label12", QStringLiteral("100%")));
    balkenzeile->addStretch();
    spalte->addLayout(balkenzeile);

    spalte->addWidget(linie(0));
    auto* raster = new QGridLayout;
    raster->setHorizontalSpacing(16);
    const QString beschriftungen[] = {QStringLiteral("Kompletter Datenbestand:"),
                                      QStringLiteral("Onlineshop Bilderordner (Ordner WEB):"),
                                      QStringLiteral("PDF-Kopien aller Aufträge (Ordner PDF):"),
                                      QStringLiteral("Lieferscheine und Dokumente (Ordner SCANS):")};
    const char* groessen[] = {"Label25", "Label26", "Label27", "Label28"};
    // The size labels are looked up by their object names (Label25 to Label28) in setzeGroessen,
    // so those names must stay the same.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QLabel(beschriftungen[i], this);
        b->setObjectName(QStringLiteral("Label21(%1)").arg(i));
        auto* g = neuesLabel(groessen[i], QString());
        g->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setMinimumWidth(TwipsZuPixel(1200));
        if (i == 0) {
            b->setFont(fett);
            g->setFont(fett);
        }
        raster->addWidget(b, i, 0);
        raster->addWidget(g, i, 1);
    }
    raster->setColumnStretch(2, 1);
    spalte->addLayout(raster);
    spalte->addWidget(linie(1));
    auto* hinweis =
        neuesLabel("Label17", QStringLiteral("Sollte die Datensicherung zu groß werden, dann können die "
                                             "beiden Ordner \"PDF\" und \"SCANS\" manuell archiviert "
                                             "werden. "));
    hinweis->setWordWrap(true);
    spalte->addWidget(hinweis);

    // The carrier of the progress figure is never seen.
    text5_ = new QLineEdit(this);
    text5_->setObjectName(QStringLiteral("Text5"));
    text5_->setAccessibleName(QStringLiteral("Sicherungsfortschritt in Prozent"));
    text5_->hide();
    // Every setText on Text5, including the one in setzeFortschritt, runs Text5_Change.
    connect(text5_, &QLineEdit::textChanged, this, &Sicherungsfortschritt::Text5_Change);

    // The frame is the outline width plus 140 pixels, which leaves room for the "0%" and "100%"
    // labels and the margins.
    setFixedWidth(TwipsZuPixel(SicherungUmriss) + 140);
    adjustSize();
}

void Sicherungsfortschritt::setzeStatus(const QString& text) {
    label11_->setText(text);
}

void Sicherungsfortschritt::abbruchBeginnt() {
    setzeStatus(QStringLiteral("Die Datensicherung wird abgebrochen ..."));
}

void Sicherungsfortschritt::setzeGroessen(qint64 gesamt, qint64 web, qint64 pdf, qint64 scans) {
    const qint64 werte[] = {gesamt, web, pdf, scans};
    const char* namen[] = {"Label25", "Label26", "Label27", "Label28"};
    for (int i = 0; i < 4; ++i)
        findChild<QLabel*>(QString::fromLatin1(namen[i]))->setText(Groessentext(werte[i]));
}

void Sicherungsfortschritt::setzeFortschritt(const QString& figur) {
    text5_->setText(figur);
}

void Sicherungsfortschritt::Text5_Change() {
    // A figure that gives no width leaves both balken_ and the bar unchanged.
    const std::optional<int> breite = Sicherungsbalkenbreite(text5_->text());
    if (!breite) return;
    balken_ = *breite;
    shape9_->setGeometry(0, 0, TwipsZuPixel(balken_), TwipsZuPixel(SicherungBalkenHoehe));
    // repaint draws at once instead of waiting for the next paint event.
    shape9_->repaint();
}

Sicherungsfortschritt* LaufendeDatensicherung() {
    return laufenderRahmen().data();
}

// ---------------------------------------------------------------- Ablauf

void Datensicherung() {
    auto& z = zustand();
    QWidget* fenster = Hauptfenster();

    // A data folder out of reach is told before anything is asked; damaged files would go into the archive
    // as they are, perhaps over the day's good one: the user decides.
    QStringList unlesbar;
    // If the data folder cannot be reached, the error is reported and the backup ends before any
    // question is asked.
    try {
        unlesbar = UnlesbareDatenbanken();
    } catch (const datenbank::Fehler& f) {
        MeldeDatenbankfehler(f);
        return;
    }
    // Any answer other than Ja ends the backup, and nothing has been written yet.
    if (!unlesbar.isEmpty() &&
        dialoge::meldung(
            QStringLiteral("Folgende Datenbanken können nicht gelesen werden:\n\n") +
                unlesbar.join(QStringLiteral("\n")) +
                QStringLiteral("\n\nSoll die Datensicherung trotzdem erstellt werden? Die Dateien "
                               "werden so gesichert, wie sie sind."),
            dialoge::Knoepfe::JaNein, dialoge::Symbol::Ausruf, SicherungTitel) != dialoge::Antwort::Ja)
        return;

    // 1.-4. The folder: the last one when the user keeps it, else a new choice.
    QString ordner = sicherungseinstellung(QStringLiteral("Sicherungspfad"));
    // Declining the remembered folder clears it, so the folder chooser opens. Cancelling the
    // chooser gives an empty path and ends the backup.
    if (!ordner.isEmpty() && dialoge::meldung(QStringLiteral("Soll der letzte Sicherungsordner\n") + ordner +
                                                  QStringLiteral("\nverwendet werden?"),
                                              dialoge::Knoepfe::JaNein, dialoge::Symbol::Keins,
                                              QStringLiteral("Backup")) != dialoge::Antwort::Ja)
        ordner.clear();
    if (ordner.isEmpty())
        ordner = BrowseForFolder(fenster,
                                 QStringLiteral("Bitte wählen Sie ein Verzeichnis für die Datensicherung"));
    if (ordner.isEmpty()) return;
    // This check runs after both branches, so a remembered folder is tested as well.
    if (LiegtImDatenordner(ordner, z.Datenpfad)) {
        dialoge::meldung(
            QStringLiteral("Die Datensicherung kann nicht im Datenverzeichnis selbst abgelegt werden:\n") +
                QDir::toNativeSeparators(ordner) +
                QStringLiteral("\n\nBitte wählen Sie einen Ordner außerhalb des Datenverzeichnisses, am "
                               "besten auf einem anderen Datenträger."),
            dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, SicherungTitel);
        return;
    }
    // The folder is stored only after it has passed the check, so a folder inside the data folder
    // is never remembered.
    schreibeSicherungseinstellung(QStringLiteral("Sicherungspfad"), ordner);

    // 5.-6. The frame with the sizes; they are counted on a worker thread while the window repaints. The run
    // owns the frame: its close request only asks the run to stop, which it does where that leaves every file
    // as it was or the archive whole.
    Sanduhrlauf lauf;
    // The destructor runs on every return below, including those that go through abbrechen. The
    // QPointer makes it do nothing if the frame is already gone.
    struct Rahmenhalter {
        QPointer<Sicherungsfortschritt> r;
        // Hidden at the end; it goes when the event loop next runs (the caller may still read it).
        ~Rahmenhalter() {
            if (!r) return;
            r->hide();
            r->deleteLater();
        }
    } halter{new Sicherungsfortschritt(fenster)};
    Sicherungsfortschritt* rahmen = halter.r;
    // The registration is never cleared here. It turns null only when deleteLater has destroyed
    // the frame.
    laufenderRahmen() = rahmen;
    // The hourglass is switched off before the message so the dialog can be used. Both this and
    // the caller return void, which allows "return abbrechen(...)".
    const auto abbrechen = [&](const QString& stand) {
        lauf.sanduhr(false);
        dialoge::meldung(QStringLiteral("Die Datensicherung wurde abgebrochen.\n\n") + stand,
                         dialoge::Knoepfe::OK, dialoge::Symbol::Ausruf, SicherungTitel);
    };
    const QString nichtsGesichert =
        QStringLiteral("Es wurde keine Sicherung geschrieben; eine vorhandene Sicherung bleibt unverändert.");
    rahmen->setzeStatus(QStringLiteral("Datenbestand wird ermittelt ..."));
    rahmen->zeigeMittig();
    // The pending events are processed so the frame paints before the size counting blocks on the
    // worker.
    eingabesperre::verarbeite();
    lauf.sanduhr(true);
    const QString daten = z.Datenpfad;
    struct Groessen {
        qint64 gesamt, web, pdf, scans;
    };
    // The data path is captured by value, so the worker thread does not read zustand().
    const Groessen g = eingabesperre::imHintergrund([daten] {
        return Groessen{Ordnergroesse(daten), Ordnergroesse(Unterordner(daten, QStringLiteral("web"))),
                        Ordnergroesse(Unterordner(daten, QStringLiteral("pdf"))),
                        Ordnergroesse(Unterordner(daten, QStringLiteral("scans")))};
    });
    rahmen->setzeGroessen(g.gesamt, g.web, g.pdf, g.scans);
    eingabesperre::verarbeite();
    if (rahmen->abbruchGewuenscht()) return abbrechen(nichtsGesichert);

    // 8.-9. The archive; one per computer, company and day.
    const QString archiv = QDir(ordner).filePath(
        Sicherungsdateiname(HoleComputername(), z.MandantBezeichnung, uebersicht::jetzt().date()));
    rahmen->setzeStatus(QStringLiteral("Prüfe Sicherungsoptionen ..."));
    // An archive counts as existing only if it is a file and passes pruefeArchiv. A damaged
    // archive takes the "all files" branch.
    const bool vorhanden =
        QFileInfo(archiv).isFile() &&
        bool(eingabesperre::imHintergrund([archiv] { return ziparchiv::pruefeArchiv(archiv); }));
    if (rahmen->abbruchGewuenscht()) return abbrechen(nichtsGesichert);
    if (vorhanden) {
        lauf.sanduhr(false);
        // Declining ends the backup silently; halter hides the frame.
        if (dialoge::meldung(
                QStringLiteral("Sicherungsdatei '") + QDir::toNativeSeparators(archiv) +
                    QStringLiteral("' existiert bereits!\n\nSoll die Datei aktualisiert werden?"),
                dialoge::Knoepfe::JaNein, dialoge::Symbol::Information,
                QStringLiteral("Hinweis")) != dialoge::Antwort::Ja)
            return;
        lauf.sanduhr(true);
        rahmen->setzeStatus(QStringLiteral("Geänderte Dateien werden gesichert ..."));
    } else {
        rahmen->setzeStatus(QStringLiteral("Alle Dateien werden gesichert ..."));
    }
    eingabesperre::verarbeite();
    if (rahmen->abbruchGewuenscht()) return abbrechen(nichtsGesichert);

    // 10. The settings export, written before the zip takes it. The data matter most: without the export
    // they are backed up all the same, and the closing message says what is missing.
    QString einstellungsfehler =
        ExportiereEinstellungen(daten + SicherungEinstellungsdatei, Exportart::Vollstaendig);
    if (!einstellungsfehler.isEmpty())
        einstellungsfehler = QStringLiteral(
                                 "\n\nDie Programmeinstellungen konnten nicht exportiert werden; das "
                                 "Archiv enthält die Daten, aber nicht die aktuellen Einstellungen "
                                 "(%1).\n")
                                 .arg(SicherungEinstellungsdatei) +
                             einstellungsfehler;

    // The database files as one state of all of them: each copied through the database inside one read
    // transaction over the files, never the raw bytes of a file another workstation writes meanwhile. The
    // archive takes the copies in their place, and none of the files the database keeps beside a file in use
    // ("-journal", "-wal", "-shm", the "-mj…" of a commit over several files), which come and go meanwhile.
    QTemporaryDir kopien;
    QHash<QString, QString> ersatz;
    QStringList beiKopien;  // each copied file
    // The loop repeats only after a Gesperrt error answered with Wiederholen. Every other outcome
    // leaves the loop or returns.
    for (bool kopiert = false; !kopiert;) {
        try {
            if (!kopien.isValid())
                throw datenbank::Fehler(
                    datenbank::Fehlerart::Schreibgeschuetzt, kopien.path(),
                    QStringLiteral("Für die Kopien der Datenbanken ist kein temporärer Ordner "
                                   "verfügbar: ") +
                        kopien.errorString());
            // The copying runs on the worker; SichereDatenbanken throws datenbank::Fehler into the
            // catch below.
            const std::vector<datenbank::Sicherungsdatei> dateien = Sicherungsdateien(kopien.path());
            eingabesperre::imHintergrund([dateien] { datenbank::SichereDatenbanken(dateien); });
            for (const datenbank::Sicherungsdatei& d : dateien) {
                // ersatz maps each name, relative to the data folder, to its copy
                // ("/daten/kunden.db" becomes "kunden.db"). beiKopien keeps the same names for
                // auslassen. Both are filled only after a successful copy.
                const QString name = QDir(daten).relativeFilePath(d.quelle);
                ersatz.insert(name, d.ziel);
                beiKopien << name;
            }
            kopiert = true;
        } catch (const datenbank::Fehler& f) {
            lauf.sanduhr(false);
            // A file another workstation holds longer than the database wait is copied once it is free,
            // never packed as its raw bytes; the user tries again or has no backup made.
            if (f.art() == datenbank::Fehlerart::Gesperrt) {
                // Partial copies are deleted so that a retry starts with an empty temporary
                // folder.
                for (const QString& kopie : QDir(kopien.path()).entryList(QDir::Files | QDir::Hidden))
                    QFile::remove(QDir(kopien.path()).filePath(kopie));
                if (dialoge::meldung(
                        f.meldung() +
                            QStringLiteral(
                                "\n\nDie Datensicherung kopiert die Datenbank, sobald sie frei ist. "
                                "\"Wiederholen\" versucht es noch einmal; \"Abbrechen\" "
                                "erstellt keine Datensicherung."),
                        dialoge::Knoepfe::WiederholenAbbrechen, dialoge::Symbol::Ausruf,
                        SicherungTitel) == dialoge::Antwort::Wiederholen) {
                    lauf.sanduhr(true);
                    continue;
                }
                return;
            }
            // Any other database error is critical. No archive has been touched.
            dialoge::meldung(
                QStringLiteral("Die Datenbanken konnten nicht für die Sicherung kopiert werden (ist der "
                               "Datenträger des temporären Ordners voll?).\n\n") +
                    f.meldung() +
                    QStringLiteral(
                        "\n\nDie Datensicherung \"%1\" wurde nicht erstellt; eine vorhandene Sicherung "
                        "bleibt unverändert.")
                        .arg(QDir::toNativeSeparators(archiv)) +
                    einstellungsfehler,
                dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch, SicherungTitel);
            return;
        }
    }
    if (rahmen->abbruchGewuenscht()) return abbrechen(nichtsGesichert + einstellungsfehler);

    // 11. The zip; its progress figures (5 to 100) reach Text5 on this thread.
    MerkeDateiweg(dateiweg::Datensicherung);
    const QPointer<Sicherungsfortschritt> ziel = rahmen;
    // letzte is shared by the progress callbacks. exchange lets the same figure through only once,
    // so one queued call is made per change.
    auto letzte = std::make_shared<std::atomic<int>>(-1);
    // Only the database's own companions of a copied file: a file a user keeps beside it under its name and a
    // "-" ("…mdb-Kopie") is one of the data folder like any other.
    static const QRegularExpression beiwerk(QStringLiteral("^-(journal|wal|shm|mj[0-9A-Fa-f]+)$"));
    const auto auslassen = [beiKopien](const QString& name) {
        return std::any_of(beiKopien.cbegin(), beiKopien.cend(), [&](const QString& datei) {
            // The size test keeps the suffix non-empty. The prefix test is case-sensitive.
            return name.size() > datei.size() && name.startsWith(datei) &&
                   beiwerk.match(QStringView(name).mid(datei.size())).hasMatch();
        });
    };
    // The packer polls this shared flag through the last lambda, so a stop reaches the worker
    // while it runs.
    const std::shared_ptr<const std::atomic<bool>> halt = rahmen->abbruchsignal();
    const ziparchiv::Ergebnis gepackt =
        eingabesperre::imHintergrund([daten, archiv, ziel, letzte, ersatz, auslassen, halt] {
            return ziparchiv::packeOrdner(
                daten, archiv,
                [ziel, letzte](double anteil) {
                    // The share 0 to 1 maps to the figures 5 to 100: 0.5 gives 5 + lround(47.5) =
                    // 53.
                    const int figur = 5 + int(std::lround(anteil * 95));
                    if (letzte->exchange(figur) == figur) return;
                    QMetaObject::invokeMethod(
                        ziel.data(),
                        [ziel, figur] {
                            // The frame may be gone by the time the queued call runs; the QPointer
                            // check skips it then.
                            if (ziel) ziel->setzeFortschritt(QString::number(figur));
                        },
                        Qt::QueuedConnection);
                },
                6, dateiweg::Datensicherung, ersatz, auslassen, [halt] { return halt->load(); });
        });
    // A stop is checked before a failure, so a stopped run shows the stop message and not the zip
    // error.
    if (gepackt.abgebrochen) return abbrechen(nichtsGesichert + einstellungsfehler);
    if (!gepackt) {
        lauf.sanduhr(false);
        dialoge::meldung(ZipFehlermeldung() + QStringLiteral("\n\n") + gepackt.fehler + einstellungsfehler,
                         dialoge::Knoepfe::OK, dialoge::Symbol::Kritisch);
        return;
    }

    // 12. PDF and BMP files out of the archive when the settings ask for it. The archive is written: a stop
    // asked for now leaves it whole, with them.
    QString nachtrag;
    // The option is on only when the setting reads as the number 1.
    if (ZahlAusText(sicherungseinstellung(QStringLiteral("BMPPDFnichtsichern"))) == 1) {
        const QString abbruchNachtrag = QStringLiteral(
            "\n\nDie Sicherung war geschrieben, als sie abgebrochen wurde: die PDF- und BMP-Dateien wurden "
            "nicht mehr aus dem Archiv entfernt, sie sind mitgesichert.");
        rahmen->setzeStatus(QStringLiteral("Zip-Archiv wird überprüft ..."));
        std::optional<ziparchiv::Ergebnis> pdf, bmp;
        // Each removal is skipped if a stop was asked for by then. An entry that was not removed
        // keeps its optional empty.
        if (!rahmen->abbruchGewuenscht())
            pdf = eingabesperre::imHintergrund([archiv] {
                return ziparchiv::loescheEintraege(archiv, {QStringLiteral(".pdf")},
                                                   dateiweg::Datensicherung);
            });
        // 100 fills 95 × 49.3 = 4683.5, so 4684 twips of the outline. 105 then gives 4930, almost
        // the full 4935.
        rahmen->setzeFortschritt(QStringLiteral("100"));
        eingabesperre::verarbeite();
        if (!rahmen->abbruchGewuenscht())
            bmp = eingabesperre::imHintergrund([archiv] {
                return ziparchiv::loescheEintraege(archiv, {QStringLiteral(".bmp")},
                                                   dateiweg::Datensicherung);
            });
        rahmen->setzeFortschritt(QStringLiteral("105"));
        // Only the first failed removal's error text is kept.
        for (const std::optional<ziparchiv::Ergebnis>* e : {&pdf, &bmp})
            if (*e && !**e && nachtrag.isEmpty())
                nachtrag = QStringLiteral(
                               "\n\nDie PDF- und BMP-Dateien konnten nicht aus dem Archiv entfernt "
                               "werden; sie sind mitgesichert.\n") +
                           (*e)->fehler;
        // A removal skipped because of a stop, with no failure, gets the note that the files
        // stayed in the archive.
        if ((!pdf || !bmp) && nachtrag.isEmpty()) nachtrag = abbruchNachtrag;
    } else {
        rahmen->setzeFortschritt(QStringLiteral("105"));
    }

    // 13.-15. A link to a folder that leads nowhere leaves its files out: the backup is not called complete.
    QString verweise;
    if (!gepackt.fehlend.isEmpty())
        verweise += QStringLiteral(
                        "\n\nDiese Verweise führen ins Leere; was sie enthalten sollten, ist nicht "
                        "gesichert:\n") +
                    gepackt.fehlend.join(u'\n');
    if (!gepackt.nichtVerfolgt.isEmpty())
        verweise += QStringLiteral(
                        "\n\nDiese Verweise führen zu einem Ordner, der schon gesichert ist, "
                        "und wurden nicht noch einmal verfolgt:\n") +
                    gepackt.nichtVerfolgt.join(u'\n');
    if (!gepackt.ausgelassen.isEmpty())
        verweise += QStringLiteral(
                        "\n\nDer Ordner, in den gesichert wird, ist nicht mitgesichert (die älteren "
                        "Sicherungen darin kämen sonst in jede neue):\n") +
                    gepackt.ausgelassen.join(u'\n');
    // Only links that lead nowhere make the backup incomplete. Any link note, or a settings error,
    // switches the icon to the exclamation mark.
    const bool vollstaendig = gepackt.fehlend.isEmpty();
    lauf.sanduhr(false);
    dialoge::meldung((vollstaendig ? QStringLiteral("Datensicherung abgeschlossen!")
                                   : QStringLiteral("Die Datensicherung wurde erstellt, ist aber nicht "
                                                    "vollständig!")) +
                         verweise + einstellungsfehler + nachtrag,
                     dialoge::Knoepfe::OK,
                     einstellungsfehler.isEmpty() && verweise.isEmpty() ? dialoge::Symbol::Information
                                                                        : dialoge::Symbol::Ausruf,
                     SicherungTitel);
    // The counter is reset only after a run that reached its closing message; every earlier return
    // leaves it as it was.
    schreibeSicherungseinstellung(QStringLiteral("Backup_Zaehler"), QStringLiteral("0"));
}
