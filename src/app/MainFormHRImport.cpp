// The HR staff import of the main window: a chart built from the export an HR application
// names on the command line.

#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include "app/TMainForm.h"
#include "external/OrgHRCreate.h"
#include "platform/Prompts.h"

// The imported chart is new and unnamed, and counts as changed: nothing of it is on disk yet.
void TMainForm::OrgHRCreate(const QString &FileName) {
    const OrgHRResult Result = ::OrgHRCreate(*Tree, FileName);
    cbRankloom->setCurrentIndex(0);
    sbDelete->setEnabled(false);
    SetModified(true);
    sbPaste->setAutoRaise(true);
    const QString PlacedAtTop = OrgHRPlacedAtTopText(Result.PlacedAtTop);
    if (!PlacedAtTop.isEmpty()) statusBar()->showMessage(PlacedAtTop, kImportNoticeMs);
    RealRefresh();
    const QString Skipped = OrgHRSkippedMessage(Result.SkippedLines);
    if (!Skipped.isEmpty()) CurrentPrompts().MessageDlg(Skipped, mtWarning, mbOK);
}
