// "&" in box texts: stored doubled (a lone "&" marks a letter when a box is drawn, and files
// and the sample charts rely on that), read and typed by a person as the box shows it.

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "MainFormFixture.h"
#include "app/TfrmProp.h"
#include "chart/model/NodeDisplayText.h"
#include "chart/widget/TdxOcInplaceEdit.h"
#include "formats/ChartFiles.h"
#include "output/ChartDocuments.h"
#include "platform/AutomationRegistry.h"
#include "support/PdfTools.h"
#include "support/RecordingAutomation.h"

namespace {

struct AmpersandCase {
    const char *Shown;
    const char *Stored;
};
// Names are the shown texts.
const AmpersandCase kCases[] = {{"&", "&&"},
                                {"&&", "&&&&"},
                                {"&&&", "&&&&&&"},
                                {"R&D", "R&&D"},
                                {"end&", "end&&"},
                                {"Drivers & Staff", "Drivers && Staff"},
                                {"no ampersand", "no ampersand"}};

struct AmpersandText : MainFormFixture {
    void SetUp() override {
        MainFormFixture::SetUp();
        Form->resize(814, 564);
        Form->show();
    }
    TdxOcNode *OnlyBox(const QByteArray &Stored) {
        Tree().Clear();
        TdxOcNode *N = Tree().Add(nullptr);
        N->AssignText(Stored);
        Tree().SetSelected(N);
        return N;
    }
};

} // namespace

TEST(NodeDisplayText, ConvertsBothWaysAndKeepsALinkAsItIs) {
    for (const AmpersandCase &C : kCases) {
        SCOPED_TRACE(C.Shown);
        EXPECT_EQ(NodeTextAsStored(QString(C.Shown)), C.Stored);
        EXPECT_EQ(NodeTextAsStored(QByteArrayView(C.Shown)), QByteArray(C.Stored));
        EXPECT_EQ(NodeTextAsShown(QString(C.Stored)), C.Shown);
    }
    // What older files hold: a lone "&" shows nothing, as the box draws it.
    EXPECT_EQ(NodeTextAsShown(u"R&D &"), "RD ");
    // The link part names a file and is not converted; the visible part is.
    EXPECT_EQ(EditableNodeText("A && B{R&D.org}"), "A & B{R&D.org}");
    EXPECT_EQ(StoredNodeText("A & B{R&D.org}"), "A && B{R&D.org}");
    EXPECT_EQ(StoredNodeText("only { a brace &"), "only { a brace &&");
}

// The same text through every surface: what the person typed is what the box shows, what the
// file keeps is the stored form, and the Word document holds the text as shown.
TEST_F(AmpersandText, EveryWayInAndOutKeepsWhatThePersonTyped) {
    auto Word = std::make_shared<RecordingAutomation>();
    AutomationRegistration Fake("word.application", [Word] { return Word; });
    for (const AmpersandCase &C : kCases) {
        SCOPED_TRACE(C.Shown);
        const QString Shown = QString::fromUtf8(C.Shown);

        // Editing in place: the editor shows the text as shown and stores what was typed.
        TdxOcNode *N = OnlyBox(C.Stored);
        Tree().ShowEditor();
        ASSERT_TRUE(Tree().IsEditing());
        EXPECT_EQ(Tree().Editor()->EditText(), Shown);
        Tree().Editor()->SetEditText(Shown);
        Tree().Editor()->document()->setModified(true);
        Tree().HideEditor(true);
        EXPECT_EQ(N->GetText(), C.Stored) << "editor";

        // Node Properties: the same both ways.
        N = OnlyBox("x");
        Form->ShowProperties(true);
        Form->frmProp->NameEdit->setText(Shown);
        EXPECT_EQ(N->GetText(), C.Stored) << "properties";
        Tree().SetSelected(nullptr);
        Tree().SetSelected(N);
        EXPECT_EQ(Form->frmProp->NameEdit->text(), Shown);
        Form->ShowProperties(false);

        // HR import: every "&", spaces around it or not.
        const QString Staff = Xdg.Root() + "/orghr.txt";
        QFile File(Staff);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("\"\",\"1\",\"" + QByteArray(C.Shown) + "\",\"" + QByteArray(C.Shown) +
                   "\",\"\"\r\n");
        File.close();
        Form->OrgHRCreate(Staff);
        ASSERT_EQ(Tree().Count(), 1);
        EXPECT_EQ(Tree().Items(0)->GetText(), QByteArray(C.Stored) + "\r\n" + C.Stored) << "import";

        // Save and reload keep the stored form.
        const QString Path = Xdg.Root() + "/amp.org";
        SaveChartFile(Tree(), Path);
        TdxRankloom Reloaded;
        LoadChartFile(Reloaded, Path);
        EXPECT_EQ(Reloaded.Items(0)->GetText(), Tree().Items(0)->GetText()) << "reload";

        // Word: the document shows what the box shows.
        OnlyBox(C.Stored);
        Word->ClearRecords();
        Form->Actions().ExportWord->setEnabled(true);
        Form->Actions().ExportWord->trigger();
        EXPECT_TRUE(Word->Lines().contains("Call Selection.TypeText(\"" + Shown + "\")"))
            << Word->Lines().filter("TypeText").join('\n').toStdString();

        // PDF and SVG are drawn by the painting walk: their text is what the box shows.
        const QString Pdf = Xdg.Root() + "/amp.pdf";
        QFile PdfFile(Pdf);
        ASSERT_TRUE(PdfFile.open(QIODevice::WriteOnly));
        PdfFile.write(ChartPdf(Tree(), Tree().palette()));
        PdfFile.close();
        QStringList Words;
        for (const PdfWord &W : PdfWords(Pdf))
            Words << W.Text;
        // (The reader gives "ff" as its ligature: compared in compatibility form.)
        EXPECT_EQ(Words.join(' ').normalized(QString::NormalizationForm_KC), Shown) << "PDF";
        EXPECT_TRUE(
            ChartSvg(Tree(), Tree().palette()).contains(">" + Shown.toHtmlEscaped().toUtf8() + "<"))
            << "SVG";
    }
    Form->SetModified(false);
}
