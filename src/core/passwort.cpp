/*
 * Hashes passwords with PBKDF2 over SHA-256 into a text of prefix, round count, base64 salt and
 * base64 hash, and checks typed input against such texts. PasswortHash draws a 16-byte salt from
 * the system generator and derives a 32-byte key with the standard round count. PasswortPasst
 * splits a stored text, bounds its round count and decodes both base64 parts. It then derives
 * again with the stored salt and rounds and compares with gleich.
 */
#include "core/passwort.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString praefix = QStringLiteral("pbkdf2-sha256$");
constexpr int standardDurchlaeufe = 100000;
constexpr int saltLaenge = 16;
constexpr int hashLaenge = 32;
// Round counts read from a stored text above this are refused, so a stored value cannot make one
// check run for an unbounded time.
constexpr int hoechsteDurchlaeufe = 10000000;

QByteArray leite(const QString& passwort, const QByteArray& salt, int durchlaeufe) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, passwort.toUtf8(), salt,
                                              durchlaeufe, hashLaenge);
}

// Compares in time independent of where the texts differ.
bool gleich(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char unterschied = 0;
    // OR-ing every byte's XOR keeps any differing bit with no early exit, so the time depends only
    // on the length.
    for (qsizetype i = 0; i < a.size(); ++i) unterschied |= static_cast<unsigned char>(a[i] ^ b[i]);
    return unterschied == 0;
}

}  // namespace

QString PasswortHash(const QString& passwort) {
    QByteArray salt(saltLaenge, Qt::Uninitialized);
    // Fills 16 / 4 = 4 words of 32 bits, covering all 16 bytes; this relies on saltLaenge being a
    // multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), saltLaenge / 4);
    const QByteArray hash = leite(passwort, salt, standardDurchlaeufe);
    return praefix + QString::number(standardDurchlaeufe) + u'$' + QString::fromLatin1(salt.toBase64()) +
           u'$' + QString::fromLatin1(hash.toBase64());
}

bool IstPasswortHash(const QString& gespeichert) {
    return gespeichert.startsWith(praefix);
}

bool PasswortPasst(const QString& eingabe, const QString& gespeichert) {
    if (gespeichert.isEmpty()) return false;
    if (!IstPasswortHash(gespeichert)) return eingabe == gespeichert;
    // "pbkdf2-sha256$100000$<salt>$<hash>" leaves "100000$<salt>$<hash>", three parts, since
    // base64 never contains '$'.
    const QStringList teile = gespeichert.mid(praefix.size()).split(u'$');
    if (teile.size() != 3) return false;
    bool ok = false;
    const int durchlaeufe = teile[0].toInt(&ok);
    if (!ok || durchlaeufe < 1 || durchlaeufe > hoechsteDurchlaeufe) return false;
    const auto salt =
        QByteArray::fromBase64Encoding(teile[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash =
        QByteArray::fromBase64Encoding(teile[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // With AbortOnBase64DecodingErrors a malformed part makes the result false; a hash of another
    // length could never match.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != hashLaenge) return false;
    return gleich(leite(eingabe, salt.decoded, durchlaeufe), hash.decoded);
}
