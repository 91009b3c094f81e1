#pragma once

#include <QDateTime>
#include <QString>

// The document information a PDF export writes: author, creation and modification times,
// producer, title, subject and keywords. Both times are the moment the object is made.
class TPDFExportInfo {
public:
    TPDFExportInfo() : Date(QDateTime::currentDateTime()), ModDate(Date) {}

    QString Author;
    QDateTime Date;    // creation
    QDateTime ModDate; // modification
    QString Producer;
    QString Title;
    QString Subject;
    QString Keywords;

    // Copies all seven values.
    void Assign(const TPDFExportInfo &Source) { *this = Source; }
};
