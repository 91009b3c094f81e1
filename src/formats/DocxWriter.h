#pragma once

#include <QByteArray>
#include <QString>

#include "formats/DocxDocument.h"

// Office Open XML word-processing documents (.docx): every shape a drawing object anchored to
// the page at its position, text boxes with their text, the page size and margins. Lines of no
// length are left out.
namespace DocxWriter {

// The main part (word/document.xml).
QByteArray DocumentXml(const DocxDocument &Document);

// Writes the whole package to Path, replacing a file that is there. EPlatformError naming the
// file and the reason when it cannot be written; a file that was there is then left as it was.
void Write(const DocxDocument &Document, const QString &Path);

} // namespace DocxWriter
