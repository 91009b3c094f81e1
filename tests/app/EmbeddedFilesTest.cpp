// JPEG coding, the help picture and the form overlay files carried inside the program.

#include <QFile>
#include <QImage>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/EmbeddedFiles.h"
#include "platform/JpegCodec.h"
#include "platform/PlatformErrors.h"

namespace {

// Returns an empty array when the file cannot be opened, so a missing file fails the comparison
// instead of stopping the test.
QByteArray ReadAll(const QString &Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

TEST(JpegCodec, EncodeThenDecodeKeepsSizeAndColours) {
    // The top-left 20x12 quarter is red and the rest is white. Probes (4,4) and (16,8) fall inside
    // the red, and the other three fall in the white, each at least four pixels from the colour
    // edge at x 20 or y 12.
    QImage Image(40, 24, QImage::Format_RGB32);
    Image.fill(Qt::white);
    for (int Y = 0; Y < 12; ++Y)
        for (int X = 0; X < 20; ++X)
            Image.setPixel(X, Y, qRgb(200, 30, 40));
    const QByteArray Jpeg = EncodeJpeg(Image, 90);
    ASSERT_TRUE(Jpeg.startsWith("\xFF\xD8"));
    const QImage Back = DecodeJpeg(Jpeg);
    ASSERT_EQ(Back.size(), Image.size());
    const QPoint Probes[] = {{4, 4}, {16, 8}, {30, 4}, {8, 20}, {36, 20}};
    for (const QPoint P : Probes) {
        // Labels a failure by position, for example (16,8) shows as 1608.
        SCOPED_TRACE(P.x() * 100 + P.y());
        const QRgb Want = Image.pixel(P);
        const QRgb Got = Back.pixel(P);
        // A tolerance of 12 per channel absorbs the loss from JPEG at quality 90.
        EXPECT_NEAR(qRed(Got), qRed(Want), 12);
        EXPECT_NEAR(qGreen(Got), qGreen(Want), 12);
        EXPECT_NEAR(qBlue(Got), qBlue(Want), 12);
    }
}

TEST(JpegCodec, BadInputRaisesThePlatformError) {
    // Its first 20 bytes give a stream that starts well but breaks off.
    const QByteArray Good = EncodeJpeg(QImage(8, 8, QImage::Format_RGB32), 75);
    struct Case {
        const char *Name;
        QByteArray Bytes;
    };
    const Case Cases[] = {
        {"empty", QByteArray()},
        {"not a picture", QByteArray("Rankloom;this is no picture at all")},
        {"header only", Good.left(20)},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_THROW(DecodeJpeg(C.Bytes), EPlatformError);
    }
    // Encoding a null image fails the same way decoding bad bytes does.
    EXPECT_THROW(EncodeJpeg(QImage()), EPlatformError);
}

TEST(EmbeddedFiles, HelpPictureIsAReadablePage) {
    const QImage Page = DecodeJpeg(HelpPicture());
    EXPECT_GE(Page.width(), 480);
    EXPECT_LE(Page.width(), 532); // no side scrolling in the help window
    EXPECT_GE(Page.height(), 640);
    // Mostly white paper with dark text on it.
    int Dark = 0;
    // Every third pixel is sampled in both directions. For a 500x700 page, Samples is 166*233 =
    // 38678, so Dark must exceed 386 and stay below 9669.
    for (int Y = 0; Y < Page.height(); Y += 3)
        for (int X = 0; X < Page.width(); X += 3)
            if (qGray(Page.pixel(X, Y)) < 100) ++Dark;
    const int Samples = (Page.height() / 3) * (Page.width() / 3);
    EXPECT_GT(Dark, Samples / 100);
    EXPECT_LT(Dark, Samples / 4);
}

TEST(EmbeddedFiles, HelpPictureIsWrittenIntoTheChartFolder) {
    QTemporaryDir Dir;
    // The picture is written as "help.jpg" under the given folder. A folder that does not exist is
    // not created; the call throws instead.
    const QString Path = ExtractHelpPicture(Dir.path());
    EXPECT_EQ(Path, Dir.filePath("help.jpg"));
    EXPECT_EQ(ReadAll(Path), HelpPicture());
    EXPECT_THROW(ExtractHelpPicture(Dir.filePath("missing")), EPlatformError);
}

// The fields of one form record by the fixed columns (1-based); a short line gives short fields.
QString Columns(const QString &Line, int From, int To) {
    // Columns are 1-based and inclusive, so Columns(Line, 8, 12) is Line.mid(7, 5). Past the end
    // of the line, mid returns fewer characters or none.
    return Line.mid(From - 1, To - From + 1);
}

// Reads the five columns From..From+4 as a number, for example " 1.00" in columns 8-12. A failed
// parse is recorded against the line, and 0 is returned.
double Inches(const QString &Line, int From) {
    bool Ok = false;
    const double V = Columns(Line, From, From + 4).trimmed().toDouble(&Ok);
    EXPECT_TRUE(Ok) << Line.toStdString();
    return V;
}

TEST(EmbeddedFiles, FormFilesAreWellFormedRecords) {
    for (const bool Landscape : {false, true}) {
        SCOPED_TRACE(Landscape ? "landscape" : "portrait");
        const QByteArray Bytes = FormFile(Landscape);
        // Because the file ends with "\r\n", splitting leaves a final empty string. Its Kind is
        // empty, so it passes both branches unchecked, as any other record kind does.
        ASSERT_TRUE(Bytes.endsWith("\r\n"));
        const double Width = Landscape ? 11 : 8.5;
        const double Height = Landscape ? 8.5 : 11;
        int Lines = 0, Boxes = 0, Texts = 0;
        for (QString Line : QString::fromLatin1(Bytes).split(QStringLiteral("\r\n"))) {
            SCOPED_TRACE(Line.toStdString());
            // In " ,L     1.00  1.00  2.00  2.00 1", columns 2-3 are ",L", the four coordinates
            // sit in columns 8, 14, 20 and 26, and the pen is "1" in column 32.
            const QString Kind = Columns(Line, 2, 3);
            if (Kind == ",L" || Kind == ",B") {
                // Line and box ends must lie on the page: 8.5 by 11 inches portrait, 11 by 8.5
                // landscape.
                const double X1 = Inches(Line, 8), Y1 = Inches(Line, 14);
                const double X2 = Inches(Line, 20), Y2 = Inches(Line, 26);
                for (const double X : {X1, X2}) {
                    EXPECT_GE(X, 0);
                    EXPECT_LE(X, Width);
                }
                for (const double Y : {Y1, Y2}) {
                    EXPECT_GE(Y, 0);
                    EXPECT_LE(Y, Height);
                }
                const QString Pen = Columns(Line, 32, 32);
                if (Kind == ",L") {
                    ++Lines;
                    // The pen is compared as a one-character string, so "1" to "9" accepts exactly
                    // the digits 1 to 9. Boxes allow only pens 1 to 3.
                    EXPECT_TRUE(Pen >= "1" && Pen <= "9");
                } else {
                    ++Boxes;
                    EXPECT_TRUE(Pen == "1" || Pen == "2" || Pen == "3");
                }
            } else if (Kind == ",T") {
                ++Texts;
                // Text records give Y before X, and only upper bounds are checked for them.
                const double Y = Inches(Line, 8), X = Inches(Line, 14);
                EXPECT_LE(Y, Height);
                EXPECT_LE(X, Width);
                // Columns 32-51 hold non-blank text and 53-54 a positive integer. Columns 56, 58
                // and 60 are each "0" or "1", and from column 71 on the line is non-blank.
                EXPECT_FALSE(Columns(Line, 32, 51).trimmed().isEmpty());
                bool Ok = false;
                EXPECT_GT(Columns(Line, 53, 54).trimmed().toInt(&Ok), 0);
                EXPECT_TRUE(Ok);
                for (const int Flag : {56, 58, 60})
                    EXPECT_TRUE(QList<QString>({"0", "1"}).contains(Columns(Line, Flag, Flag)));
                EXPECT_FALSE(Line.mid(70).trimmed().isEmpty());
            }
        }
        EXPECT_GE(Lines, 4); // at least the border
        EXPECT_GE(Boxes, 1);
        EXPECT_GE(Texts, 3);
    }
}

TEST(EmbeddedFiles, FormFileIsWrittenOnlyWhenMissing) {
    QTemporaryDir Dir;
    const QString Portrait = ExtractFormFile(false, Dir.path());
    // Portrait and landscape forms go to different file names, so both can exist in the same
    // folder.
    EXPECT_EQ(Portrait, Dir.filePath("Org Chart.D.330"));
    EXPECT_EQ(ReadAll(Portrait), FormFile(false));
    const QString Landscape = ExtractFormFile(true, Dir.path());
    EXPECT_EQ(Landscape, Dir.filePath("Org Chart(L).D.330"));
    EXPECT_EQ(ReadAll(Landscape), FormFile(true));

    QFile Edited(Portrait);
    ASSERT_TRUE(Edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The portrait file is replaced by a single valid record. A second extraction must leave it as
    // written, showing that an existing form file is never overwritten.
    Edited.write(" ,L     1.00  1.00  2.00  2.00 1\r\n");
    Edited.close();
    ExtractFormFile(false, Dir.path());
    EXPECT_EQ(ReadAll(Portrait), " ,L     1.00  1.00  2.00  2.00 1\r\n");
}

} // namespace
