// The Word export from the main window: the document goes beside the chart as
// "<chart name>.org.docx" and opens with the desktop's handler.

#include "app/MainFormWord.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QPointer>
#include <QScreen>
#include <QUrl>

#include "app/AppGuard.h"
#include "app/TMainForm.h"
#include "output/WordApplication.h"
#include "output/WordExport.h"
#include "platform/AutomationRegistry.h"
#include "platform/MessagePump.h"

namespace {
// Where the chart's document goes: the chart folder, under the name the chart list shows
// (an unsaved chart's entry included).
QString DocumentPath(const TMainForm &Form) {
    QString Name = Form.ChartList()->currentText();
    if (Name.isEmpty()) Name = QStringLiteral("Untitled");
    return Form.ChartFolder + '/' + Name + QStringLiteral(".org.docx");
}

void puExportWordClick(TMainForm &Form) {
    WordExportHost Host;
    if (const QScreen *Screen = Form.screen()) Host.Screen = Screen->size();
    Host.SetStatus = [&Form](const QString &Text) { Form.SetStatusText(2, Text); };
    Host.SetBusy = [](bool Busy) {
        if (Busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    Host.ProcessMessages = ProcessMessages;
    ExportToWord(*Form.Tree, Form.Tree->palette(), Host);
}
} // namespace

void ConnectWordCommands(TMainForm &Form) {
    // The word processor outlives no window: once the main window is gone it does not start.
    const QPointer<TMainForm> Owner(&Form);
    WordApplication::Output Where;
    Where.Path = [Owner] { return Owner ? DocumentPath(*Owner) : QString(); };
    Where.Open = [Owner](const QString &Path) {
        if (Owner && Owner->OpenDocument) {
            Owner->OpenDocument(Path);
            return true;
        }
        return QDesktopServices::openUrl(QUrl::fromLocalFile(Path));
    };
    AutomationRegistry::Register(QStringLiteral("word.application"), [Owner, Where] {
        return Owner ? std::make_shared<WordApplication>(Where, Owner->Tree->palette())
                     : AutomationRef();
    });

    const TMainFormActions &A = Form.Actions();
    for (QAction *Item : {A.ExportWord, A.MainWord}) {
        Item->setEnabled(true);
        QObject::connect(Item, &QAction::triggered, &Form,
                         [&Form] { RunGuarded([&Form] { puExportWordClick(Form); }); });
    }
}
