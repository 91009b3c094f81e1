// The Word export as the main window offers it: the Export button's "Export to Word" and the
// File menu's "Word".

#include <QAction>
#include <QComboBox>
#include <QDir>

#include <gtest/gtest.h>

#include "MainFormFixture.h"
#include "TempXdgFolders.h"
#include "app/TMainForm.h"
#include "chart/model/NodeDisplayText.h"
#include "formats/DocxReader.h"
#include "output/WordExport.h"
#include "platform/AutomationRegistry.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "support/RecordingAutomation.h"

namespace {

// Replaces OpenDocument with a recorder, so the written document's path is captured instead of
// being opened. Sample 0 is loaded so there is a chart to export.
struct MainFormWord : MainFormFixture {
    QStringList Opened;
    void SetUp() override {
        MainFormFixture::SetUp();
        Form->OpenDocument = [this](const QString &Path) { Opened << Path; };
        Form->resize(814, 564);
        Form->show();
        Form->OpenSample(0);
    }
    // The texts the document must hold: each box in GetNext order, cut before any '{' link and
    // shown as NodeTextAsShown renders it.
    QStringList NodeTexts() {
        QStringList Out;
        for (TdxOcNode *N = Form->Tree->GetFirstNode(); N; N = N->GetNext())
            Out << NodeTextAsShown(QString::fromUtf8(N->GetText()).section('{', 0, 0));
        return Out;
    }
};

TEST_F(MainFormWord, TheFileMenuWritesTheDocumentBesideTheChartAndOpensIt) {
    const QString Name = Form->ChartList()->currentText();
    ASSERT_FALSE(Name.isEmpty());
    ASSERT_TRUE(Form->Actions().MainWord->isEnabled());
    Form->Actions().MainWord->trigger();
    const QString Path = Form->ChartFolder + "/" + Name + ".org.docx";
    EXPECT_EQ(Opened, QStringList({Path}));
    EXPECT_TRUE(Script.Records().empty()) << Script.Texts().join('\n').toStdString();
    EXPECT_EQ(Form->StatusText(2), "");

    // One text box for every box of the chart, and the title.
    QStringList Texts;
    // Only text-box shapes count. Paragraphs are joined with CR LF to match the box texts, and
    // both lists are sorted because the order of shapes is not checked.
    for (const DocxShape &S : DocxReader::Read(Path).Document.Shapes)
        if (S.What == DocxShape::TextBox) Texts << S.Paragraphs.join("\r\n");
    QStringList Expected = NodeTexts();
    Expected << "<Enter Chart Title Here>";
    Texts.sort();
    Expected.sort();
    EXPECT_EQ(Texts, Expected);
}

TEST_F(MainFormWord, TheExportMenuDrivesTheWordProcessor) {
    auto Word = std::make_shared<RecordingAutomation>();
    // A recording object registered under "word.application" stands in for the word processor.
    // Each box gives one AddShape call, the last call is Activate, and the chart's tag is back to
    // tagScreen afterwards.
    AutomationRegistration Fake("word.application", [Word] { return Word; });
    ASSERT_TRUE(Form->Actions().ExportWord->isEnabled());
    Form->Actions().ExportWord->trigger();
    const QStringList Calls = Word->Lines();
    EXPECT_EQ(Calls.filter("Call ActiveDocument.Shapes.AddShape(").size(), NodeTexts().size());
    EXPECT_EQ(Calls.last(), "Call Activate()");
    EXPECT_EQ(Form->StatusText(2), "");
    EXPECT_EQ(Form->Tree->Tag(), tagScreen);
}

TEST_F(MainFormWord, AWordProcessorThatDoesNotStartIsReported) {
    // A registration with no factory stands for a word processor that cannot start. It must
    // produce exactly one error box, showing WordStartFailure.
    AutomationRegistration Missing("word.application", nullptr);
    Script.Answer(mrOk);
    Form->Actions().ExportWord->trigger();
    ASSERT_EQ(Script.Records().size(), 1u);
    EXPECT_EQ(Script.Texts().front(), WordStartFailure);
    EXPECT_EQ(Script.Records().front().Type, mtError);
}

} // namespace
