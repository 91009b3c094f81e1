#pragma once

#include <QString>
#include <QStringList>

class TLookupHost;

// The suite's own lists of people and firms ("resumes.dat", "consults.dat" in the data
// folder) and which of its two sources, the database or these files, suite mode reads.
bool SuiteUsesDataFiles(TLookupHost &Host);
// Appends one lookup row per line of the file; raises EPlatformError when it cannot be read.
void ReadSuiteDataFile(const QString &Path, QStringList &Rows);
