// The print command, the printer set-up and the PDF export of the main window.

#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>

#include "app/EmbeddedFiles.h"
#include "app/TMainForm.h"
#include "output/PdfExport.h"
#include "output/PrintChart.h"
#include "output/PrinterSetUp.h"
#include "platform/PlatformErrors.h"
#include "platform/SettingsIni.h"

QPrinter &TMainForm::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TMainForm::btnPrintClick() {
    PrintSettings Settings;
    Settings.Title = cbRankloom->currentText();
    Settings.Sf330Border = cbStyle->currentText() == QStringLiteral("SF330 Border");
    Settings.FormFile = [this](bool Landscape) {
        return ExtractFormFile(Landscape,
                               Ini ? Ini->ReadString(SettingsIni::General, SettingsIni::FormPath)
                                   : QString());
    };
    Settings.SetStatus = [this](const QString &Text) { Panels[2]->setText(Text); };
    Settings.Refresh = [this] { RealRefresh(); };
    try {
        PrintChart(*Tree, Tree->palette(), Printer(), Settings);
    } catch (const EPlatformError &) {
        // A job that could not start leaves Qt's printer active, deaf to the set-up from then
        // on: the set-up goes on in an untouched copy.
        if (printer_ && printer_->printerState() == QPrinter::Active)
            printer_ = CopyPrinterSetUp(*printer_);
        throw;
    }
}

// The set-up only: choosing a printer, its paper and orientation prints nothing.
void TMainForm::PrinterSetupClick() {
    if (PrinterSetupDialog) {
        PrinterSetupDialog(Printer());
        return;
    }
    QPrintDialog Dialog(&Printer(), this);
    Dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    Dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    Dialog.exec();
}

void TMainForm::puExportPDFClick() {
    PdfExportHost Host;
    Host.PdfAvailable = PdfAvailable;
    Host.ChartFolder = ChartFolder;
    Host.ChartName = cbRankloom->currentText();
    Host.ScreenDpi = Tree->ScreenDpi();
    Host.OpenDocument = OpenDocument; // the desktop's handler unless a test replaced it
    ExportToPdf(*Tree, Tree->palette(), Host);
}
