/*
 * Uploads article pictures over one FTP session and builds the log lines and report texts from the
 * results. LadeHoch first connects and changes into Zielordner; if that fails, the result holds no
 * file entries. Each name is then turned into a local path, and its file is replaced on the server
 * through austausch::tausche. Once a connection is lost, each later name is recorded as not sent,
 * with the reason of the lost transfer. Ergebnis sums up the per-file results, and each callback
 * of Rueckmeldungen is called only when it is set.
 */
#include "masterdata/bildupload.h"

#include <QDir>

#include "core/dienstwege.h"
#include "masterdata/artikelbilder.h"
#include "platform/austausch.h"

namespace bildupload {

bool IstVollstaendig(const FtpZugangSatz& zugang) {
    return !zugang.FTP_Server.isEmpty() && !zugang.FTP_login.isEmpty() && !zugang.FTP_password.isEmpty();
}

QString Zielordner(const FtpZugangSatz& zugang) {
    return zugang.FTP_HostOrdner + QStringLiteral("/produktfotos");
}

QStringList Protokollkopf(const FtpZugangSatz& zugang) {
    // The password is passed empty, so the address shown in the log holds none.
    return {netz::anzeigeadresse({zugang.FTP_Server, zugang.FTP_login, QString()}),
            QStringLiteral("cd ") + Zielordner(zugang)};
}

QString Serverstand(const netz::FtpErgebnis& e, const QString& name) {
    if (e.ok()) return {};
    // A result that is not ok and whose stand is Ungewiss may or may not have replaced the
    // picture; any other stand counts as unchanged.
    if (e.stand == austausch::Sendestand::Ungewiss)
        return QStringLiteral(
                   "(%1 auf dem Server wurde möglicherweise nicht ersetzt: ob das neue Bild das alte schon "
                   "ersetzt hat, ist nicht bekannt; ganz ist es dort in jedem Fall)")
            .arg(name);
    return QStringLiteral("(das Bild auf dem Server ist unverändert)");
}

QString PutZeile(const QString& name) {
    return QStringLiteral("PUT ") + QDir::toNativeSeparators(artikelbild::Webordner() + name) + u' ' + name;
}

netz::FtpOptionen& Optionen() {
    // A single static object serves every session, so a change to it holds for all later uploads.
    static netz::FtpOptionen o;
    return o;
}

bool Ergebnis::ok() const {
    if (!verbindung.ok()) return false;
    for (const Datei& d : dateien)
        if (!d.ergebnis.ok()) return false;
    return true;
}

QString Ergebnis::fehlgeschlagene() const {
    QStringList zeilen;
    for (const Datei& d : dateien)
        if (!d.ergebnis.ok())
            zeilen << d.name + QStringLiteral(": ") + d.ergebnis.fehlertext + u' ' +
                          Serverstand(d.ergebnis, d.name);
    return zeilen.join(u'\n');
}

QString Ergebnis::kopien() const {
    QStringList zeilen;
    for (const Datei& d : dateien)
        if (const QString k = netz::ZurueckgelasseneKopien(d.ergebnis); !k.isEmpty()) zeilen << k;
    // Several files can report the same copies, so each line is kept only once.
    zeilen.removeDuplicates();
    return zeilen.join(u'\n');
}

Ergebnis LadeHoch(const FtpZugangSatz& zugang, const QStringList& namen,
                  const Rueckmeldungen& rueckmeldungen) {
    Ergebnis e;
    netz::FtpSitzung sitzung({zugang.FTP_Server, zugang.FTP_login, zugang.FTP_password}, Optionen());
    e.verbindung = sitzung.wechsleOrdner(Zielordner(zugang));
    if (!e.verbindung.ok()) return e;
    if (rueckmeldungen.verbunden) rueckmeldungen.verbunden();
    // Holds the result that lost the connection; until one is stored, each file is tried.
    netz::FtpErgebnis verloren;
    for (const QString& name : namen) {
        Datei d;
        d.name = name;
        if (!verloren.ok()) {
            // Never sent: the server's picture is as it was, whatever became of the one before.
            d.ergebnis = verloren;
            // Marked as not sent, with its copies cleared, so that Serverstand reports the picture
            // as unchanged and kopien does not repeat the copies of the lost transfer.
            d.ergebnis.stand = austausch::Sendestand::NichtGesendet;
            d.ergebnis.zurueckgelassen.clear();
            d.ergebnis.fehlertext = QStringLiteral("nicht übertragen (") + verloren.fehlertext + u')';
        } else {
            if (rueckmeldungen.starte) rueckmeldungen.starte(name);
            const QString pfad = artikelbild::Bildpfad(name);
            // An empty path marks the name as invalid; the file fails without a transfer, and the
            // loop goes on with the next name.
            if (pfad.isEmpty()) {
                d.ergebnis.fehler = netz::FtpFehlerart::UngueltigerName;
                d.ergebnis.fehlertext = QStringLiteral("Ungültiger Dateiname");
            } else {
                austausch::tausche(dienstweg::Artikelbilder, {}, [&](int) -> austausch::Versuch {
                    d.ergebnis = sitzung.ersetze(pfad, name);
                    return {d.ergebnis.stand, false};
                });
                // Only a lost connection stops the later files; other failures affect only their
                // own file.
                if (d.ergebnis.verbindungVerloren()) verloren = d.ergebnis;
            }
        }
        if (rueckmeldungen.fertig) rueckmeldungen.fertig(d);
        e.dateien.push_back(d);
    }
    // The session is closed after all names, even when files failed.
    sitzung.schliesse();
    return e;
}

}  // namespace bildupload
