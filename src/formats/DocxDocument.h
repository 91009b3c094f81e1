#pragma once

#include <vector>

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

// A word-processor document made of drawing objects on one page: what the word-processor
// export builds and the .docx writer stores. Lengths are points, positions from the page's
// top left corner.
struct DocxShape {
    enum Kind { Line, Rectangle, RoundRect, Ellipse, Diamond, TextBox };
    Kind What = Rectangle;
    // Lines: from the top left to the bottom right corner of Frame, or across the other
    // diagonal when the ends say so.
    QRectF Frame;
    bool FlipX = false, FlipY = false; // a line runs from right to left, bottom to top

    bool LineVisible = true;
    double LineWeight = 0.75;
    int LineStyle = 1; // 1 single, 2 thin-thin, 3 thin-thick, 4 thick-thin, 5 thick-thin-thick
    int DashStyle = 1; // 1 solid, 2 square dots, 3 round dots, 4 dashes
    bool FillVisible = true;
    QColor Fill = Qt::white;
    bool Shadow = false;
    double ShadowX = 0, ShadowY = 0; // offset of the shadow

    // Text boxes: inner margins, the text's font, and its paragraphs.
    double MarginLeft = 7.2, MarginRight = 7.2, MarginTop = 3.6, MarginBottom = 3.6;
    QString FontName = QStringLiteral("Times New Roman");
    double FontSize = 12;
    bool Bold = false, Italic = false, Underline = false, SmallCaps = false, AllCaps = false;
    int Alignment = 0; // 0 left, 1 centre, 2 right, 3 justified
    QStringList Paragraphs;

    bool operator==(const DocxShape &) const = default;
};

struct DocxDocument {
    double PageWidth = 612, PageHeight = 792;
    double TopMargin = 72, BottomMargin = 72, LeftMargin = 90, RightMargin = 90;
    bool Landscape = false;
    std::vector<DocxShape> Shapes; // in drawing order: later ones lie on top
};
