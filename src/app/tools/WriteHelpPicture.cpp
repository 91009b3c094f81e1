// Build step: lays the help page out from its text source and writes it as a JPEG picture,
// which the help window shows at 100 %.
// Usage: write_help_picture HELP.txt OUTPUT.jpg

#include <cstdio>
#include <exception>
#include <vector>

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>

#include "platform/JpegCodec.h"

namespace {

constexpr int PageWidth = 512; // fits the help window's 532 pixel client without a side bar
constexpr int Margin = 16;
// The left text of a Row wraps 8 pixels short of this column, which leaves a gap before the right
// text.
constexpr int KeyColumn = 150;

// Title comes from "= ", Heading from "== ", Row from a line with a tab, and Paragraph from any
// other line.
enum class Kind { Title, Heading, Row, Paragraph };

// Left holds the text; Right is used only for the part after a Row's tab.
struct Item {
    Kind K;
    QString Left;
    QString Right;
};

std::vector<Item> Parse(const QString &Source) {
    std::vector<Item> Items;
    // Splits on \n only; trimming also removes any trailing \r.
    for (const QString &Raw : Source.split(u'\n')) {
        const QString Line = Raw.trimmed();
        if (Line.isEmpty() || Line.startsWith(u'#')) continue;
        // Example: "== Keys" becomes a Heading "Keys", and "= Help" becomes a Title "Help".
        if (Line.startsWith(QStringLiteral("== ")))
            Items.push_back({Kind::Heading, Line.mid(3), {}});
        else if (Line.startsWith(QStringLiteral("= ")))
            Items.push_back({Kind::Title, Line.mid(2), {}});
        else if (const qsizetype Tab = Raw.indexOf(u'\t'); Tab > 0)
            Items.push_back({Kind::Row, Raw.left(Tab).trimmed(), Raw.mid(Tab + 1).trimmed()});
        else
            Items.push_back({Kind::Paragraph, Line, {}});
    }
    return Items;
}

// Lays the page out; paints only when Painter is set. Returns the height used.
int Layout(const std::vector<Item> &Items, QPainter *Painter) {
    QFont Title(QStringLiteral("Liberation Sans"));
    Title.setPixelSize(22);
    Title.setBold(true);
    QFont Heading(Title);
    Heading.setPixelSize(16);
    QFont Body(QStringLiteral("Liberation Sans"));
    Body.setPixelSize(13);
    QFont Key(Body);
    Key.setBold(true);
    const QColor Navy(0x00, 0x00, 0x80);
    // The usable width is 512 - 2 * 16 = 480 pixels.
    const int Text = PageWidth - 2 * Margin;
    int Y = Margin;
    // Measures with the same rectangle and flags that it draws with, so the measuring pass without
    // a painter gives the same heights as the painted pass.
    auto Draw = [&](const QFont &F, const QColor &C, QRect R, int Flags, const QString &S) {
        const QRect Need = QFontMetrics(F).boundingRect(R, Flags, S);
        if (Painter) {
            Painter->setFont(F);
            Painter->setPen(C);
            Painter->drawText(R, Flags, S);
        }
        return Need.height();
    };
    for (const Item &I : Items) {
        switch (I.K) {
        case Kind::Title:
            Y += Draw(Title, Navy, QRect(Margin, Y, Text, 1000), Qt::AlignLeft, I.Left);
            // The rule sits 2 pixels below the title, and the 12 pixels added after it leave room
            // for the rule and a gap.
            if (Painter) Painter->fillRect(Margin, Y + 2, Text, 2, Navy);
            Y += 12;
            break;
        case Kind::Heading:
            Y += 10;
            Y += Draw(Heading, Navy, QRect(Margin, Y, Text, 1000), Qt::AlignLeft, I.Left);
            if (Painter) Painter->fillRect(Margin, Y + 1, Text, 1, QColor(0xA0, 0xA0, 0xC0));
            Y += 6;
            break;
        case Kind::Row: {
            const int Flags = Qt::AlignLeft | Qt::TextWordWrap;
            const int L =
                Draw(Key, Qt::black, QRect(Margin, Y, KeyColumn - 8, 1000), Flags, I.Left);
            const int R =
                Draw(Body, Qt::black, QRect(Margin + KeyColumn, Y, Text - KeyColumn, 1000), Flags,
                     I.Right);
            // A row moves down by its taller side plus 4, so a wrapped key or value never overlaps
            // the next row.
            Y += std::max(L, R) + 4;
            break;
        }
        case Kind::Paragraph:
            Y += Draw(Body, Qt::black, QRect(Margin, Y, Text, 1000),
                      Qt::AlignLeft | Qt::TextWordWrap, I.Left) +
                 6;
            break;
        }
    }
    // The bottom margin matches the top margin.
    return Y + Margin;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication App(argc, argv);
    // Exits with 2 for wrong usage and 1 for a read, write or thrown failure.
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_help_picture HELP.txt OUTPUT.jpg\n");
        return 2;
    }
    try {
        QFile In(QString::fromLocal8Bit(argv[1]));
        if (!In.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        const std::vector<Item> Items = Parse(QString::fromUtf8(In.readAll()));
        // Two passes: the first, with no painter, only measures the page height so that the image
        // is made exactly tall enough; the second paints it.
        QImage Page(PageWidth, Layout(Items, nullptr), QImage::Format_RGB32);
        // A new QImage's pixels are not initialised, so the page is filled white before painting.
        Page.fill(Qt::white);
        {
            // The painter is scoped so that it has finished with the image before the image is
            // encoded.
            QPainter Painter(&Page);
            Painter.setRenderHint(QPainter::TextAntialiasing);
            Layout(Items, &Painter);
        }
        const QByteArray Bytes = EncodeJpeg(Page, 90);
        QSaveFile Out(QString::fromLocal8Bit(argv[2]));
        // QSaveFile replaces OUTPUT only on commit, so a failed or short write leaves any earlier
        // picture in place.
        if (!Out.open(QIODevice::WriteOnly) || Out.write(Bytes) != Bytes.size() || !Out.commit()) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception &E) {
        std::fprintf(stderr, "%s: %s\n", argv[1], E.what());
        return 1;
    }
    return 0;
}
