/*
 * Runs the poppler command-line tools and zbarimg as child processes and turns their standard
 * output into values a test can compare: text, page count, page sizes in cm, a rendered PNG,
 * counts of image objects, font lines and decoded barcodes. Every call goes through the helper
 * `lauf`, which waits up to 30 seconds, kills a process that overruns and can report the exit code
 * through an optional pointer. The table output of pdfimages and pdffonts is read by skipping its
 * two header lines and splitting each row at spaces. Nothing is kept between calls: each starts a
 * fresh process.
 */
#include "support/pdfwerkzeuge.h"

#include <algorithm>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Only standard output is returned; standard error is never read. waitForFinished also returns
// false when the program cannot be started, so a missing tool gives empty output and rc -1, the
// same as a timeout.
QByteArray lauf(const QString& programm, const QStringList& argumente, int* rc = nullptr) {
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        if (rc) *rc = -1;
        return {};
    }
    // A crashed child gives -1, so a caller that tests rc != 0 treats a crash like any other
    // failure.
    if (rc) *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

}  // namespace

QString PdfText(const QString& pdf, int seite, bool layout) {
    QStringList a;
    if (layout) a << QStringLiteral("-layout");
    // A page number of 0 or less leaves out -f/-l and converts the whole document; otherwise the
    // first and last page are both `seite`.
    if (seite > 0)
        a << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l") << QString::number(seite);
    // The final "-" makes pdftotext write to standard output, which `lauf` captures; the exit code
    // is not asked for, so a failure only shows as an empty string.
    a << QStringLiteral("-enc") << QStringLiteral("UTF-8") << pdf << QStringLiteral("-");
    return QString::fromUtf8(lauf(QStringLiteral("pdftotext"), a));
}

int PdfSeitenzahl(const QString& pdf) {
    int rc = 0;
    // pdfinfo failing and output without a "Pages:" line both give -1.
    const QString info = QString::fromUtf8(lauf(QStringLiteral("pdfinfo"), {pdf}, &rc));
    if (rc != 0) return -1;
    static const QRegularExpression seiten(QStringLiteral("^Pages:\\s+(\\d+)"),
                                           QRegularExpression::MultilineOption);
    const auto m = seiten.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::vector<QSizeF> PdfSeitengroessen(const QString& pdf) {
    // Pages 1 to 9999 make pdfinfo print one "Page N size" line per page; pages past 9999 are not
    // listed. The exit code is not checked, so an unreadable file gives an empty vector.
    const QString info = QString::fromUtf8(
        lauf(QStringLiteral("pdfinfo"),
             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), pdf}));
    static const QRegularExpression groesse(
        QStringLiteral("^Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"),
        QRegularExpression::MultilineOption);
    std::vector<QSizeF> liste;
    auto it = groesse.globalMatch(info);
    while (it.hasNext()) {
        const auto m = it.next();
        // Points to cm as pts / 72 * 2.54: an A4 width of 595.276 pts becomes 21.0 cm.
        liste.emplace_back(m.captured(1).toDouble() / 72.0 * 2.54, m.captured(2).toDouble() / 72.0 * 2.54);
    }
    return liste;
}

int PdfBilder(const QString& pdf) {
    int rc = 0;
    const QStringList zeilen =
        QString::fromUtf8(lauf(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}, &rc))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (rc != 0) return -1;
    QStringList objekte;  // an image drawn twice is listed twice: count its object once
    // The first two lines are the column header and its rule. Index 10 is the object number
    // column, so a row with fewer than 11 words is skipped.
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        const QStringList teile = zeilen[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (teile.size() > 10 && !objekte.contains(teile[10])) objekte << teile[10];
    }
    return static_cast<int>(objekte.size());
}

QStringList PdfSchriften(const QString& pdf) {
    const QStringList zeilen = QString::fromUtf8(lauf(QStringLiteral("pdffonts"), {pdf}))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList schriften;
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        // The type column may hold several words ("Type 1C"), so "emb" is found by counting from
        // the end. "Foo Type 1C Custom yes yes no 12 0" has 9 words, and word 4 is "yes". A row of
        // fewer than 6 words counts as not embedded.
        const QStringList teile = zeilen[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // name type … encoding emb sub uni object ID: "emb" is the fourth from the end but two.
        const bool eingebettet = teile.size() >= 6 && teile[teile.size() - 5] == QLatin1String("yes");
        schriften << teile.value(0) +
                         (eingebettet ? QStringLiteral(" emb") : QStringLiteral(" nicht eingebettet"));
    }
    return schriften;
}

QString PdfAlsPng(const QString& pdf, int seite, int dpi, const QRectF& bereich) {
    const QFileInfo fi(pdf);
    // With -singlefile pdftoppm appends only ".png" to this base, so the path of the result is
    // known before the call.
    const QString basis = fi.absolutePath() + QStringLiteral("/") + fi.completeBaseName() +
                          QStringLiteral("_s") + QString::number(seite);
    QStringList a{QStringLiteral("-png"), QStringLiteral("-r"),         QString::number(dpi),
                  QStringLiteral("-f"),   QString::number(seite),       QStringLiteral("-l"),
                  QString::number(seite), QStringLiteral("-singlefile")};
    if (!bereich.isEmpty()) {
        // Converts cm to pixels at the output resolution: 2 cm at 200 dpi is 2 / 2.54 * 200 =
        // 157.48, rounded to 157.
        const auto px = [&](double cm) { return QString::number(qRound(cm / 2.54 * dpi)); };
        a << QStringLiteral("-x") << px(bereich.x()) << QStringLiteral("-y") << px(bereich.y())
          << QStringLiteral("-W") << px(bereich.width()) << QStringLiteral("-H") << px(bereich.height());
    }
    a << pdf << basis;
    int rc = 0;
    lauf(QStringLiteral("pdftoppm"), a, &rc);
    const QString png = basis + QStringLiteral(".png");
    // Both a zero exit code and an existing file are required; otherwise the empty QString reports
    // failure.
    return rc == 0 && QFileInfo::exists(png) ? png : QString();
}

QStringList LiesBarcodes(const QString& bild) {
    // One code per "TYPE:data"; data with line breaks goes on over the following lines.
    static const QRegularExpression anfang(
        QStringLiteral("^(QR-Code|CODE-128|CODE-93|CODE-39|EAN-13|EAN-8|EAN-5|"
                       "EAN-2|UPC-A|UPC-E|Codabar|I2/5|DataBar|DataBar-Exp|"
                       "PDF417|ISBN-10|ISBN-13):"));
    const QString ausgabe =
        QString::fromUtf8(lauf(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), bild}));
    QStringList codes;
    const QStringList zeilen = ausgabe.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString& zeile = zeilen[i];
        // The first line always opens an entry, even without a prefix. For the output
        // "QR-Code:abc\n" the trailing empty line is appended as "\n", which the chop below
        // removes. An empty output opens one empty entry, which the loop that follows drops.
        if (anfang.match(zeile).hasMatch() || codes.isEmpty())
            codes << zeile;
        else
            codes.last() += QLatin1Char('\n') + zeile;
    }
    while (!codes.isEmpty() && codes.last().isEmpty()) codes.removeLast();
    if (!codes.isEmpty() && codes.last().endsWith(QLatin1Char('\n'))) codes.last().chop(1);
    return codes;
}
