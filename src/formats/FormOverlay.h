#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

// A form overlay file of the forms suite: a text file of fixed-column records, one per line
// (columns are 1-based character positions). Column 1 is not read; columns 2-3 give the kind:
// ",L" a line, ",B" a box, ",T" a text; any other line is a comment. Numbers are inches in
// columns 8-12, 14-18, 20-24 and 26-30. A line's pen width is the digit in column 32 and a box's
// kind ("1" filled, "2" or "3" framed) stands there too; a text has its font name in 32-51, its
// size in points in 53-54, "1" for bold, underline and italic in 56, 58 and 60 and the text
// from column 71 on. Lines marked "3D0" in columns 4-6 are skipped; a line record containing
// "NONE" anywhere sets its pen but draws nothing.
struct FormRecord {
    enum TKind { fkLine, fkBox, fkText };
    TKind Kind = fkLine;
    int LineNumber = 0; // 1-based, for messages
    // Line and box: X1, Y1, X2, Y2. Text: Y in N[0], X in N[1].
    double N[4] = {0, 0, 0, 0};
    int PenWidth = 1;          // line
    bool DrawsNothing = false; // line containing "NONE"
    QChar BoxKind;             // box
    QString FontName;          // text
    int FontSize = 0;
    bool Bold = false, Underline = false, Italic = false;
    QString Text;
};

// Reads every record of a form file. A line shorter than a field gives a shorter (possibly
// empty) field; a field that must be a number and is not raises EConvertError naming the file
// (Name) and the line, so a damaged form ends the print before anything reaches the printer.
// The whole file is read in one pass.
std::vector<FormRecord> ReadFormOverlay(const QByteArray &Bytes, const QString &Name);
