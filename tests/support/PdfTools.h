#pragma once

#include <vector>

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// Reads PDF files back with the real tools a user would have (poppler's pdftotext, pdfinfo and
// pdftoppm, and qpdf). A tool that cannot be started or fails throws std::runtime_error, so
// the test fails rather than passing without having looked.

struct PdfWord {
    QString Text;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0; // points from the page's top left corner
};

// Every word on every page, with its box (pdftotext -bbox).
std::vector<PdfWord> PdfWords(const QString &File);
// The first word whose text is Text; throws when there is none.
PdfWord PdfWordNamed(const QString &File, const QString &Text);
// One field of pdfinfo's report ("Pages", "Page size", "Title" ...), trimmed.
QString PdfInfo(const QString &File, const QString &Field);
// The first page as a picture at Dpi (pdftoppm), cut to Area (in the picture's pixels) when
// given.
QImage PdfPicture(const QString &File, int Dpi, const QRect &Area = {});
// qpdf --check; returns its report, throws when the check fails.
QString QpdfCheck(const QString &File);
// Runs a program and returns what it wrote; throws when it cannot run or fails.
QByteArray RunPdfTool(const QString &Program, const QStringList &Arguments);
