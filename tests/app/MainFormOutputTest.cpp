// The picture commands as the main window offers them: the Export button's menu, the File
// menu and the chart's context menu.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include "MainFormFixture.h"
#include "TempXdgFolders.h"
#include "app/TMainForm.h"
#include "output/RenderChart.h"
#include "platform/ClipboardText.h"
#include "platform/JpegCodec.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

namespace {

struct MainFormOutput : MainFormFixture {
    void SetUp() override {
        MainFormFixture::SetUp();
        Form->resize(814, 564);
        Form->show();
        Form->OpenSample(0);
    }
    QImage Expected() { return RenderChart(*Form->Tree, Form->Tree->palette()); }
};

TEST_F(MainFormOutput, ExportMenusSaveTheWholeChartBesideTheCharts) {
    const TMainFormActions &A = Form->Actions();
    const QString Name = Form->ChartList()->currentText();
    ASSERT_FALSE(Name.isEmpty());
    struct Case {
        QAction *Item;
        const char *Ext;
    };
    for (const Case &C : {Case{A.ExportBMP, ".org.bmp"}, Case{A.MainBMP, ".org.bmp"},
                          Case{A.ExportJPEG, ".org.jpg"}, Case{A.MainJPEG, ".org.jpg"}}) {
        const QString Proposed = Form->ChartFolder + "/" + Name + C.Ext;
        Script.AnswerText(Proposed).Answer(mrOk);
        ASSERT_TRUE(C.Item->isEnabled()) << C.Item->text().toStdString();
        C.Item->trigger();
        EXPECT_EQ(Script.Records().at(Script.Records().size() - 2).File.FileName, Proposed);
        EXPECT_EQ(Script.Texts().back(), "[" + Proposed + "] has been created!");
        EXPECT_EQ(QImage(Proposed).size(), Expected().size()) << C.Ext;
    }
    EXPECT_EQ(
        QImage(Form->ChartFolder + "/" + Name + ".org.bmp").convertToFormat(QImage::Format_RGB32),
        Expected());
}

TEST_F(MainFormOutput, AFailedWriteShowsItsErrorAndNoSuccess) {
    Script.AnswerText(Xdg.Root() + "/no/such/folder/chart.bmp").Answer(mrOk);
    Form->Actions().ExportBMP->trigger();
    ASSERT_EQ(Script.Records().size(), 2u);
    EXPECT_EQ(Script.Records().back().Type, mtError);
    EXPECT_TRUE(Script.Texts().back().startsWith("Cannot create file"))
        << Script.Texts().back().toStdString();
}

TEST_F(MainFormOutput, ContextMenuCopiesThePictureAndForJpegItsBytes) {
    ClipboardText::Clear();
    Form->Actions().CopyChartBMP->trigger();
    EXPECT_EQ(ClipboardText::Image().convertToFormat(QImage::Format_RGB32), Expected());
    Form->Actions().CopyChartJPEG->trigger();
    EXPECT_EQ(DecodeJpeg(ClipboardText::Bytes("image/jpeg")).size(), Expected().size());
    EXPECT_TRUE(Script.Records().empty());
}

// The renderer and the window paint through the same walk with the same look: the chart the
// window copies is, pixel for pixel, the picture the command-line renderer writes.
TEST_F(MainFormOutput, TheRendererDrawsTheChartExactlyAsTheWindowDoes) {
    const QString Chart = Form->ChartFolder + "/" + Form->ChartList()->currentText() + ".org";
    ASSERT_TRUE(QFile::exists(Chart));
    const QString Png = Xdg.Root() + "/tool.png";
    QProcess Tool;
    Tool.start(RANKLOOM_RENDER_TOOL, {Chart, "-o", Png});
    ASSERT_TRUE(Tool.waitForFinished(60000));
    ASSERT_EQ(Tool.exitCode(), 0) << Tool.readAllStandardError().toStdString();
    const QImage FromTool = QImage(Png).convertToFormat(QImage::Format_RGB32);

    Form->Tree->SetSelected(nullptr); // a selected box is highlighted in the window's copy
    Form->Actions().CopyChartBMP->trigger();
    const QImage FromWindow = ClipboardText::Image().convertToFormat(QImage::Format_RGB32);

    // The window's copy is at least its client size; beyond the chart it is background.
    ASSERT_EQ(FromTool.size(), QSize(Form->Tree->ChartWidth(), Form->Tree->ChartHeight()));
    ASSERT_GE(FromWindow.width(), FromTool.width());
    ASSERT_GE(FromWindow.height(), FromTool.height());
    EXPECT_EQ(FromWindow.copy(QRect(QPoint(0, 0), FromTool.size())), FromTool);
}

} // namespace
