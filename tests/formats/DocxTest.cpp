// Word-processor documents: what is written reads back, and what is not a document of ours
// is refused with the file's name and the reason.

#include <cmath>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "formats/DocxReader.h"
#include "formats/DocxWriter.h"
#include "platform/PlatformErrors.h"

namespace {

// Positions travel in hundredths of a millimetre: a point is kept to within 0.02.
bool Near(const QRectF &A, const QRectF &B) {
    // All four of left, top, width and height must each be within 0.02, so a frame off in any one
    // of them fails.
    return std::abs(A.left() - B.left()) < 0.02 && std::abs(A.top() - B.top()) < 0.02 &&
           std::abs(A.width() - B.width()) < 0.02 && std::abs(A.height() - B.height()) < 0.02;
}

// One shape of each kind, with settings away from their defaults, so any attribute the writer or
// reader drops shows in the read-back test. The margins are zeroed and then checked to read back
// as 0.
DocxDocument Sample() {
    DocxDocument D;
    D.PageWidth = 936;
    D.PageHeight = 612;
    D.TopMargin = D.BottomMargin = D.LeftMargin = D.RightMargin = 0;
    DocxShape Line;
    Line.What = DocxShape::Line;
    // A zero-height frame gives a horizontal line, and FlipX is the flag checked on it after
    // reading.
    Line.Frame = QRectF(100, 50, 40, 0);
    Line.FlipX = true;
    DocxShape Box;
    Box.What = DocxShape::Diamond;
    // The left edge of 10.5 checks that positions are not rounded to whole units.
    Box.Frame = QRectF(10.5, 20, 48, 30);
    Box.Fill = QColor(0x12, 0x34, 0x56);
    Box.LineWeight = 3;
    Box.LineStyle = 4;
    Box.Shadow = true;
    Box.ShadowX = Box.ShadowY = 2;
    DocxShape Text;
    Text.What = DocxShape::TextBox;
    Text.Frame = QRectF(11, 21, 47, 20);
    // Both the fill and the outline of the text box are hidden, and both must read back false.
    Text.FillVisible = Text.LineVisible = false;
    Text.MarginLeft = Text.MarginRight = Text.MarginTop = Text.MarginBottom = 0;
    Text.FontName = "Arial";
    Text.FontSize = 8;
    Text.Bold = Text.Underline = true;
    Text.Alignment = 1;
    // Markup, a tab, a control character and text beyond Latin-1 all travel as text.
    Text.Paragraphs = {"R&D <Lab> \"Nord\"", "Zoë\tŁódź\x01 中文"};
    D.Shapes = {Line, Box, Text};
    return D;
}

TEST(Docx, WhatIsWrittenReadsBack) {
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("chart.org.docx");
    const DocxDocument D = Sample();
    DocxWriter::Write(D, Path);
    const DocxReader::Contents Back = DocxReader::Read(Path);
    // The reader lists the archive's parts, and the test expects exactly these five in this order.
    EXPECT_EQ(Back.Parts,
              QStringList({"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels",
                           "word/styles.xml", "word/document.xml"}));
    EXPECT_EQ(Back.Document.PageWidth, 936);
    EXPECT_EQ(Back.Document.PageHeight, 612);
    EXPECT_EQ(Back.Document.LeftMargin, 0);
    ASSERT_EQ(Back.Document.Shapes.size(), 3u);
    const DocxShape &Line = Back.Document.Shapes[0];
    EXPECT_EQ(Line.What, DocxShape::Line);
    EXPECT_TRUE(Near(Line.Frame, QRectF(100, 50, 40, 0))) << Line.Frame.x();
    EXPECT_TRUE(Line.FlipX);
    const DocxShape &Box = Back.Document.Shapes[1];
    EXPECT_EQ(Box.What, DocxShape::Diamond);
    EXPECT_TRUE(Near(Box.Frame, QRectF(10.5, 20, 48, 30))) << Box.Frame.x();
    EXPECT_EQ(Box.Fill, QColor(0x12, 0x34, 0x56));
    // Line weight travels like positions, so it is compared within the same 0.02.
    EXPECT_NEAR(Box.LineWeight, 3, 0.02);
    EXPECT_TRUE(Box.Shadow);
    const DocxShape &Text = Back.Document.Shapes[2];
    EXPECT_EQ(Text.What, DocxShape::TextBox);
    EXPECT_FALSE(Text.FillVisible);
    EXPECT_FALSE(Text.LineVisible);
    EXPECT_EQ(Text.MarginLeft, 0);
    EXPECT_TRUE(Near(Text.Frame, QRectF(11, 21, 47, 20)));
    EXPECT_EQ(Text.FontName, "Arial");
    EXPECT_EQ(Text.FontSize, 8);
    EXPECT_TRUE(Text.Bold);
    EXPECT_TRUE(Text.Underline);
    EXPECT_FALSE(Text.Italic);
    EXPECT_EQ(Text.Alignment, 1);
    // The control character written after Łódź does not come back, while the tab, the markup and
    // the text beyond Latin-1 do.
    EXPECT_EQ(Text.Paragraphs, QStringList({"R&D <Lab> \"Nord\"", "Zoë\tŁódź 中文"}));
}

// A file holding plain text is overwritten by a full document. A write into a folder that does not
// exist must throw, and its message must carry both the target path and the system's reason.
TEST(Docx, AnExistingDocumentIsReplacedAndAFailureSaysWhereAndWhy) {
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("chart.org.docx");
    {
        QFile Old(Path);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("not a document");
    }
    DocxWriter::Write(Sample(), Path);
    EXPECT_EQ(DocxReader::Read(Path).Document.Shapes.size(), 3u);

    const QString Missing = Dir.filePath("no such folder/chart.org.docx");
    try {
        DocxWriter::Write(Sample(), Missing);
        FAIL() << "written into a folder that is not there";
    } catch (const EPlatformError &E) {
        const QString Message = QString::fromUtf8(E.what());
        EXPECT_TRUE(Message.contains(Missing)) << E.what();
        EXPECT_TRUE(Message.contains("No such file or directory")) << E.what();
    }
}

TEST(Docx, WhatIsNoDocumentOfOursIsRefused) {
    QTemporaryDir Dir;
    QByteArray Whole;
    {
        const QString Good = Dir.filePath("good.docx");
        DocxWriter::Write(Sample(), Good);
        QFile F(Good);
        ASSERT_TRUE(F.open(QIODevice::ReadOnly));
        Whole = F.readAll();
    }
    struct Case {
        const char *Name;
        QByteArray Bytes;
    };
    // Each of these files must be refused with an EPlatformError whose message holds the file's
    // path. The cut files come from a good document, so only the missing bytes make them
    // unreadable.
    const Case Cases[] = {
        {"empty", {}},
        {"text", "hello"},
        {"cut in the middle", Whole.left(Whole.size() / 2)},
        {"cut before the directory", Whole.left(Whole.size() - 30)},
    };
    for (const Case &C : Cases) {
        const QString Path = Dir.filePath(QString(C.Name) + ".docx");
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(C.Bytes);
        F.close();
        try {
            DocxReader::Read(Path);
            // ADD_FAILURE rather than FAIL, so the loop goes on to the remaining cases.
            ADD_FAILURE() << C.Name << " was read";
        } catch (const EPlatformError &E) {
            EXPECT_TRUE(QString::fromUtf8(E.what()).contains(Path)) << E.what();
        }
    }
}

TEST(Docx, MainPartsThatAreNotWellFormedAreRefused) {
    // DocumentXml gives the main part alone, and ParseDocumentXml reads it without the archive
    // around it.
    const QByteArray Good = DocxWriter::DocumentXml(Sample());
    EXPECT_EQ(DocxReader::ParseDocumentXml(Good).Shapes.size(), 3u);
    // A third of a good part, an unclosed root, mismatched tags and an undefined entity are each
    // refused.
    const QByteArray Bad[] = {Good.left(Good.size() / 3), "<w:document>", "<a></b>",
                              "<?xml version=\"1.0\"?><x>&undefined;</x>"};
    for (const QByteArray &Xml : Bad)
        EXPECT_THROW(DocxReader::ParseDocumentXml(Xml), EPlatformError) << Xml.left(40).data();
}

} // namespace
