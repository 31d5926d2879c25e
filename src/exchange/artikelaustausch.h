#pragma once
// What the article import window does with files: the run of an import template (foreign articles of a
// supplier), the deletion of foreign articles, the import of a Lexware Deduziz article export and the article
// CSV export. Each import reads the whole file first and then changes the article file (articles and product
// groups) in one transaction: it lands whole or changes nothing. Database failures throw datenbank::Fehler.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <optional>

#include "core/datensaetze.h"
#include "exchange/importdatei.h"
#include "exchange/kundenaustausch.h"

// The fourteen internal article fields of a template: the names of the editor's lists and the captions of its
// assignment menu, element k for field k (element 0 empty).
const std::array<QString, 15>& Artikelimportfelder();
const std::array<QString, 15>& Artikelimportmenue();

// The markup key: the factor for a purchase price (x 4.0 below 6 … x 1.6 from 1001 on) and the sales price it
// gives, rounded to whole currency units (half away from zero).
double Aufschlagsfaktor(double ek);
double VerkaufspreisNachSchluessel(double ek);
// The key as the window shows it: the introduction, then one label per bracket.
const std::array<QString, 8>& Aufschlagstexte();

// A price cell of a supplier file as a number, rounded to four decimals: "12.50" and "12,50" are 12.5,
// "1.234,50" and "1,234.50" are 1234.5. Nothing when it is no number (an empty text included).
std::optional<double> Preiswert(QStringView zelle);

// The outcome of a template run.
struct Vorlagenlauf {
    // KeineDaten: the file holds no line that yields a field; the template's articles stay.
    enum class Ergebnis { Importiert, DateiFehlt, Unlesbar, KeineDaten };
    Ergebnis ergebnis = Ergebnis::Importiert;
    int anzahl = 0;  // articles imported
};

// Runs template `vorlage` (1..20) of GeladeneImportvorlagen: replaces the template's foreign articles by the
// lines of its file (the header line is skipped; a line that yields no field is no article). New product
// groups ("FREMD " + the group text) go into GeladeneWarengruppen and the table; the template's count and
// date of its last import are recorded. A missing or unreadable file, or one without an article, changes
// nothing.
Vorlagenlauf ImportiereFremdartikel(qint16 vorlage, const Zeilenmeldung& meldung = {});

// A template renamed from `alt` to `neu`: the articles of its earlier runs (its mark and `alt` as supplier,
// compared without regard to case) take the new name, so that its next run and the deletions still find them
// as its own. Nothing when `alt` is empty or equals `neu`, or when there is no article file yet.
void BenenneVorlagenartikelUm(qint16 vorlage, const QString& alt, const QString& neu);

// Deletes the foreign articles of one template, or of every named template. Articles marked by hand as
// supplier articles (infowert2 1, but another supplier than template 1's name) stay.
void LoescheFremdartikel(qint16 vorlage);
void LoescheAlleFremdartikel();

// Replaces every article (own and foreign) by the articles of a Lexware Deduziz article export (first line
// with "Artik" at its second character); a repeated number updates the article of its first line, a line
// without number gives no article. New product groups go into GeladeneWarengruppen and the table. A file
// without an article (KeineDaten) changes nothing.
Fremdimport ImportiereLexwareArtikel(const QString& pfad, const Zeilenmeldung& meldung = {});

// The article CSV export: the own articles ordered by product group, or every article in table order.
// Returns the number written, or nothing when the file could not be written (after a message). `verluste`
// (when given) gets the fields whose characters the file cannot hold.
std::optional<int> ExportiereArtikel(const QString& pfad, bool fremdartikel,
                                     const Zeilenmeldung& meldung = {}, Zeichenverluste* verluste = nullptr);
// Its header line and the line of one article (without CR LF).
QStringList ArtikelexportKopf();
// A price, stock, rate or weight stored as a word is written as that text and named in `keineZahl`.
QStringList ArtikelexportFelder(const ArtikelSatz& a, QStringList* keineZahl = nullptr);
