// The print command and the printer set-up from the main window, printing to a PDF file.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "TempXdgFolders.h"
#include "app/TMainForm.h"
#include "app/TMainFormActions.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "support/PdfTools.h"

namespace {

// Fixture for the print tests. Each test gets a fresh temporary XDG tree with its root as the
// current directory, prompts answered from a script, and a main form whose printer writes a
// Letter-size PDF at 600 dpi into that root. The printer set-up dialog is replaced by a counter,
// so a test can tell a set-up from a print.
struct PrintCommand : ::testing::Test {
    TempXdgFolders Xdg;
    // Read when the fixture is built, before SetUp changes the current directory, so TearDown can
    // put it back for later tests.
    QString OldCurrent = QDir::currentPath();
    ScriptedPrompts Script;
    // Built from Script, which is declared just above, so by member order Script is constructed
    // first and destroyed last.
    PromptsScope Use{Script};
    std::unique_ptr<TMainForm> Form;
    QString Pdf, Forms;
    int SetupRuns = 0;

    void SetUp() override {
        QDir::setCurrent(Xdg.Root());
        // Suite mode: the forms folder named in the suite's ini.
        Forms = Xdg.Root() + "/forms";
        QDir().mkpath(Forms);
        // The ini is written before TMainForm is constructed below. The SF330 test expects its
        // form file in the folder named here.
        QFile Ini(Xdg.ConfigHome() + "/vemdo.ini");
        ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
        Ini.write(("[General]\nFormPath=" + Forms + "\n").toUtf8());
        Ini.close();
        Form = std::make_unique<TMainForm>(QStringList{});
        Pdf = Xdg.Root() + "/printed.pdf";
        // This is the form's own printer object, so it can only be set once the form exists.
        QPrinter &P = Form->Printer();
        P.setOutputFormat(QPrinter::PdfFormat);
        P.setOutputFileName(Pdf);
        // The failed-start test checks that this resolution is still there after a job could not
        // start.
        P.setResolution(600);
        // Letter is 8.5 x 11 inches, which at 72 points per inch is the 612 x 792 pts the export
        // test reads back from the PDF.
        P.setPageSize(QPageSize(QPageSize::Letter));
        // No dialog opens. Each set-up request only adds one to SetupRuns, so a test can count
        // set-ups exactly.
        Form->PrinterSetupDialog = [this](QPrinter &) { ++SetupRuns; };
        // Chief with one child, Deputy. It is expanded so both boxes are shown, and the tests look
        // for both words in the output.
        BuildTree(*Form->Tree, nullptr, "Chief(Deputy)");
        Form->Tree->FullExpand();
    }
    void TearDown() override {
        // The form is destroyed before the old working directory is restored.
        Form.reset();
        QDir::setCurrent(OldCurrent);
    }
    // Finds the button by its caption and returns the first match, or nullptr when no button has
    // that text.
    QPushButton *PrintButton() {
        for (QPushButton *B : Form->findChildren<QPushButton *>())
            if (B->text() == "Print") return B;
        return nullptr;
    }
};

} // namespace

// Printer Setup only runs the dialog and writes no file. Print, enabled by hand here, then writes
// the PDF with the child box in it.
TEST_F(PrintCommand, TheMenuItemsPrintAndSetUp) {
    Form->Actions().PrinterSetup->trigger();
    EXPECT_EQ(SetupRuns, 1);
    EXPECT_FALSE(QFile::exists(Pdf));
    Form->Actions().Print->setEnabled(true);
    Form->Actions().Print->trigger();
    EXPECT_NO_THROW(PdfWordNamed(Pdf, "Deputy"));
}

TEST_F(PrintCommand, ExportToPdfWritesTheChartAndOpensIt) {
    ASSERT_TRUE(Form->PdfAvailable) << "the engine is where the program looks for it";
    std::vector<QString> Opened;
    // Records the file instead of handing it to the desktop, so the test can check exactly one
    // open of the written file.
    Form->OpenDocument = [&](const QString &File) { Opened.push_back(File); };
    const QString File = Form->ChartFolder + "/chart.org.pdf";
    // The scripted answer is the file name the user would type into the save prompt.
    Script.AnswerText(File);
    ASSERT_TRUE(Form->Actions().ExportPDF->isEnabled());
    Form->Actions().ExportPDF->trigger();
    // Only one prompt is expected. The name it suggests is built from the chart folder, the chart
    // name in the list and ".org.pdf".
    ASSERT_EQ(Script.Records().size(), 1u);
    EXPECT_EQ(Script.Records()[0].File.FileName,
              Form->ChartFolder + "/" + Form->ChartList()->currentText() + ".org.pdf");
    EXPECT_EQ(Opened, std::vector<QString>{File});
    EXPECT_NO_THROW(QpdfCheck(File));
    EXPECT_NO_THROW(PdfWordNamed(File, "Chief"));
    EXPECT_EQ(PdfInfo(File, "Page size"), "612 x 792 pts (letter)");
}

TEST_F(PrintCommand, ARightClickOnPrintOnlySetsUpThePrinterAClickPrints) {
    QPushButton *Button = PrintButton();
    ASSERT_NE(Button, nullptr);
    Button->setEnabled(true);
    // The signal is emitted directly, as a right-click would. It runs set-up once and prints
    // nothing.
    emit Button->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(SetupRuns, 1);
    EXPECT_FALSE(QFile::exists(Pdf));

    Button->click();
    // A plain click prints without asking for set-up again, so the count stays at 1.
    EXPECT_EQ(SetupRuns, 1);
    ASSERT_TRUE(QFile::exists(Pdf));
    EXPECT_EQ(PdfInfo(Pdf, "Title"), Form->ChartList()->currentText());
    EXPECT_NO_THROW(PdfWordNamed(Pdf, "Chief"));
    // The plain style prints no form. The SF330 style in the next test does put "STANDARD" on the
    // page.
    EXPECT_THROW(PdfWordNamed(Pdf, "STANDARD"), std::runtime_error) << "no form when plain";
    EXPECT_EQ(Form->StatusText(2), "");
}

TEST_F(PrintCommand, TheSf330BorderStyleWritesTheFormIntoTheFormsFolderAndPrintsIt) {
    ASSERT_EQ(Form->StyleBox()->itemText(2), "SF330 Border");
    Form->StyleBox()->setCurrentIndex(2);
    Form->btnPrintClick();
    // The third style writes its form file into the folder named by FormPath in the ini, then
    // prints the chart on it.
    EXPECT_TRUE(QFile::exists(Forms + "/Org Chart.D.330"));
    EXPECT_NO_THROW(PdfWordNamed(Pdf, "STANDARD"));
    EXPECT_NO_THROW(PdfWordNamed(Pdf, "Deputy"));
}

// With no printer to start, the job fails; the set-up chosen afterwards (here: print to a PDF
// file) must be the one the next job uses, not a printer Qt still thinks is busy.
TEST_F(PrintCommand, TheSetUpChosenAfterAFailedStartIsUsed) {
    QPrinter &Before = Form->Printer();
    // With no output file the PDF printer has nowhere to write, so starting the job fails.
    Before.setOutputFileName(QString());
    // Taken before the failure so the test can show the printer afterwards still has the same
    // format and name.
    const QPrinter::OutputFormat Format = Before.outputFormat();
    const QString Name = Before.printerName();
    // One OK is queued for the error message the failed start shows.
    Script.Answer(mrOk);
    Form->Actions().Print->setEnabled(true);
    Form->Actions().Print->trigger();
    ASSERT_EQ(Script.Texts().size(), 1);
    EXPECT_TRUE(Script.Texts()[0].startsWith("The printer could not be started."))
        << Script.Texts()[0].toStdString();

    QPrinter &After = Form->Printer();
    // After the failed start the printer is not left active. The rest of these checks show its
    // settings were kept.
    EXPECT_NE(After.printerState(), QPrinter::Active);
    EXPECT_EQ(After.outputFormat(), Format);
    EXPECT_EQ(After.printerName(), Name);
    EXPECT_EQ(After.resolution(), 600);
    EXPECT_EQ(After.pageLayout().pageSize().id(), QPageSize::Letter);
    // Set on the object Printer() returns now, as the user's new set-up would be.
    After.setOutputFileName(Pdf);
    EXPECT_EQ(After.outputFileName(), Pdf);
    Form->Actions().Print->trigger();
    // Still one message: the second job raised no error.
    EXPECT_EQ(Script.Texts().size(), 1) << Script.Texts().join('\n').toStdString();
    EXPECT_NO_THROW(PdfWordNamed(Pdf, "Deputy"));
}
