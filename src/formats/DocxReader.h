#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "formats/DocxDocument.h"

// Reads back what DocxWriter stores: the package's part names, the page and the drawing
// objects with their kind, frame, outline, fill and text. Not a general reader of
// word-processing documents: everything else in a document is passed over.
namespace DocxReader {

struct Contents {
    QStringList Parts;
    DocxDocument Document;
};

// EPlatformError naming the file and the reason when it is no readable package.
Contents Read(const QString &Path);

// The drawing objects and page of a main part (word/document.xml); EPlatformError when it is
// not well-formed.
DocxDocument ParseDocumentXml(const QByteArray &Xml);

} // namespace DocxReader
