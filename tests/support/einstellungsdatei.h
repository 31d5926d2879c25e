#pragma once
// The settings as they lie in the settings file on disk (an INI file per application), read from the file's
// text and not through the program's settings layer.

#include <QString>

// The value of the key in the section of the application's settings file ("<fehlt>" when the file, the
// section or the key is not there). Sections and keys are matched without regard to case, as the settings
// layer matches them.
QString WertInEinstellungsdatei(const QString& anwendung, const QString& abschnitt,
                                const QString& schluessel);
