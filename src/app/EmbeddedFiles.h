#pragma once

#include <QByteArray>
#include <QString>

// The help picture and the form overlay files carried inside the program, and where they are
// written for use.

// The bytes of a file carried inside the program (a ":/..." resource path); a missing one
// raises EPlatformError.
QByteArray EmbeddedResource(const QString &Path);

// The help page as a JPEG picture.
QByteArray HelpPicture();
// Writes the help picture to ChartFolder + "/help.jpg" (replacing it) and returns the path.
// A folder that cannot be written raises EPlatformError.
QString ExtractHelpPicture(const QString &ChartFolder);

// The form overlay of the "SF330 Border" chart style for the page orientation.
QByteArray FormFile(bool Landscape);
// "Org Chart.D.330" or "Org Chart(L).D.330".
QString FormFileName(bool Landscape);
// Writes the form overlay into FormFolder when no file of its name is there yet (an existing
// file, possibly edited by the forms product, is kept) and returns its path.
QString ExtractFormFile(bool Landscape, const QString &FormFolder);
