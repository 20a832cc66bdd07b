#pragma once
// The print options every report applies, kept in "set/Printinfo.ini" (nine lines) and
// shared by all projects. The print settings dialog edits them; the print dialog reads
// them on every opening and never writes them.
#include <QString>
#include <QStringList>

namespace tv {

struct PrintOptions {
    bool WithProjectName = false;  // the project name heads the page label
    bool TitleLeft = false;        // the page label is left-aligned ...
    bool TitleCentre = false;      // ... or centred (also when neither is set)
    bool WithCompanyName = false;  // the company name is printed below the frame
    bool CompanyLeft = false;      // its position; right-aligned when neither left nor
    bool CompanyCentre = false;    // centre is set
    bool CompanyRight = false;
    QString CompanyText;
    bool WithElementNumbers = false;  // never stored: always off when a report runs
};

// The settings file: RootDir/Tollvane/set/Printinfo.ini.
QString PrintInfoPath();

// The options as the nine lines of the file hold them. Of each position group the last
// line saying "True" wins; missing lines read as unset (an empty company name).
PrintOptions ParsePrintInfo(const QStringList& lines);
// The nine lines written for options: "1"/"0", "1"/"0", "0", five "True"/"False", the
// company name unchanged.
QStringList PrintInfoLines(const PrintOptions& options);

// Reads the file; a missing file gives the unset options. False (and the read-failure
// message) only when the file exists but cannot be read.
bool LoadPrintInfo(PrintOptions& options);
// Writes the file through the safe write; false after the write-failure message.
bool SavePrintInfo(const PrintOptions& options);

} // namespace tv
