/*
 * Tests the picture commands, which save the rendered chart as a BMP or JPEG file or copy it to
 * the clipboard. A test host and scripted prompts drive the commands. The fixture builds a small,
 * fully expanded tree whose host points at a temporary folder. Each prompt a command raises takes
 * the next scripted answer and is recorded, so the tests check both the dialog options offered and
 * the messages shown. Saved pictures are compared with RenderChart of the same chart and palette.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "ChartTestSupport.h"
#include "OutputTestSupport.h"
#include "chart/model/TdxOcNode.h"
#include "output/PictureCommands.h"
#include "output/RenderChart.h"
#include "output/TOutputHost.h"
#include "platform/ClipboardText.h"
#include "platform/JpegCodec.h"
#include "platform/PlatformErrors.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

namespace {

// Stands in for the window the commands serve: it supplies the chart, the test palette, the
// temporary folder and a fixed chart name from which proposed file names are built; status text
// and refresh do nothing.
class Host : public TOutputHost {
public:
    TdxOcChart Chart;
    QString Folder;
    TdxOcChart &OutputChart() override { return Chart; }
    QPalette OutputPalette() const override { return TestPalette(); }
    QString OutputFolder() const override { return Folder; }
    QString OutputChartName() const override { return "Budget 2006"; }
    void SetStatusText(const QString &) override {}
    void RefreshChart() override {}
};

class PictureCommands : public ::testing::Test {
protected:
    PictureCommands() {
        H.Folder = Dir.path();
        H.Chart.SetClientSize(QSize(150, 100));
        BuildTree(H.Chart, nullptr, "CEO(Sales Finance(Audit))");
        H.Chart.FullExpand();
        // A coloured, selected box means the pixel comparison with RenderChart also covers box
        // colour and selection.
        NodeNamed(H.Chart, "Audit")->SetColor(0x000000FF);
        NodeNamed(H.Chart, "Audit")->SetSelected(true);
    }
    QTemporaryDir Dir;
    Host H;
    ScriptedPrompts Script;
    // Declared after Script, so Scope, which hands prompts to Script, is destroyed first and never
    // outlives it.
    PromptsScope Scope{Script};
};

TEST_F(PictureCommands, SaveTheWholeChartWhereTheUserChoseAndSaySo) {
    struct Case {
        int Tag;
        const char *Title, *Filter, *Ext, *Proposed;
    };
    // Tag picks the format, 1 for BMP and 2 for JPEG; the proposed name is the host's chart name,
    // then ".org", then the extension.
    const Case Cases[] = {
        {1, "Save Org Chart as BMP", "Bitmap (*.bmp)|*.bmp", "*.bmp", "Budget 2006.org.bmp"},
        {2, "Save Org Chart as JPEG", "JPEG (*.jpg)|*.jpg", "*.jpg", "Budget 2006.org.jpg"},
    };
    const QImage Expected = RenderChart(H.Chart, TestPalette());
    for (const Case &C : Cases) {
        const QString Target = Dir.path() + "/" + C.Proposed;
        QFile Existing(Target);
        // A file already at the target must be overwritten with no extra prompt, which the record
        // indexes below rely on.
        ASSERT_TRUE(Existing.open(QIODevice::WriteOnly));
        Existing.write("an older picture"); // replaced without a question
        Existing.close();
        // Two answers in order: the path for the save dialog, then OK for the success message.
        Script.AnswerText(Target).Answer(mrOk);

        btnCreateBMPClick(H, C.Tag);

        // The save dialog is the second-to-last record, because the last one is the information
        // message.
        const TPromptRecord &Dialog = Script.Records().at(Script.Records().size() - 2);
        EXPECT_EQ(Dialog.Kind, pkSave);
        EXPECT_EQ(Dialog.File, (TFileDialogOptions{C.Title, C.Filter, Dir.path(), C.Ext,
                                                   Dir.path() + "/" + C.Proposed}));
        EXPECT_EQ(Script.Texts().back(), "[" + Target + "] has been created!");
        EXPECT_EQ(Script.Records().back().Type, mtInformation);
        const QImage Saved(Target);
        ASSERT_EQ(Saved.size(), Expected.size()) << C.Tag;
        // Only lossless BMP is compared pixel for pixel; JPEG compression changes pixels, so it is
        // checked by size alone.
        if (C.Tag == 1) {
            EXPECT_EQ(Saved.convertToFormat(Expected.format()), Expected);
        }
    }
}

TEST_F(PictureCommands, NothingIsWrittenWhenTheDialogIsCancelledOrTheFileCannotBeWritten) {
    // A cancelled dialog leaves exactly one record and an empty folder.
    Script.AnswerCancel();
    btnCreateBMPClick(H, 1);
    EXPECT_EQ(Script.Records().size(), 1u);
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());

    // A folder that does not exist makes the write throw EPlatformError, so the count stays at the
    // two dialogs.
    Script.AnswerText(Dir.path() + "/missing/folder/chart.bmp");
    EXPECT_THROW(btnCreateBMPClick(H, 1), EPlatformError);
    EXPECT_EQ(Script.Records().size(), 2u) << "no success message after a failure";
}

TEST_F(PictureCommands, CopyPutsThePictureOnTheClipboardAndTheJpegBytesForJpeg) {
    const QImage Expected = RenderChart(H.Chart, TestPalette());
    ClipboardText::Clear();
    // Tag 1 puts only the image on the clipboard; tag 2 also puts encoded bytes under "image/jpeg"
    // that decode to the chart's size.
    puClpBrdBMPClick(H, 1);
    EXPECT_EQ(ClipboardText::Image().convertToFormat(Expected.format()), Expected);
    EXPECT_TRUE(ClipboardText::Bytes("image/jpeg").isEmpty());

    puClpBrdBMPClick(H, 2);
    EXPECT_EQ(ClipboardText::Image().size(), Expected.size());
    EXPECT_EQ(DecodeJpeg(ClipboardText::Bytes("image/jpeg")).size(), Expected.size());
}

TEST_F(PictureCommands, AChartBeyondWhatJpegCanHoldIsRefusedBeforeTheDialogWritesAnything) {
    // Boxes 40000 pixels wide push the chart past the JPEG side limit, so the command must throw
    // before the file exists.
    for (TdxOcNode *N = H.Chart.GetFirstNode(); N; N = N->GetNext())
        N->SetWidth(40000);
    Script.AnswerText(Dir.path() + "/wide.jpg");
    try {
        btnCreateBMPClick(H, 2);
        FAIL() << "a picture wider than JPEG allows was written";
    } catch (const EPlatformError &E) {
        EXPECT_TRUE(QString(E.what()).contains("too large for a picture")) << E.what();
    }
    EXPECT_FALSE(QFile::exists(Dir.path() + "/wide.jpg"));
}

} // namespace
