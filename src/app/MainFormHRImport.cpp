// The HR staff import of the main window: a chart built from the export an HR application
// names on the command line.

#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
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
    // A large organisation is far wider than the window: it opens with its head in the middle
    // of the view, once the window has its size.
    QTimer::singleShot(0, this, [this] {
        TdxOcNode *Head = Tree->GetFirstNode();
        if (!Head) return;
        Tree->MakeVisible(Head);
        const TRect Box = Tree->NodeRect(Head);
        Tree->ScrollTo(Tree->LeftEdge() + (Box.Left + Box.Right - Tree->ClientSize().width()) / 2,
                       Tree->TopEdge());
    });
    const QString Notice =
        QStringList{OrgHRDroppedText(Result.DroppedLines), OrgHRPlacedAtTopText(Result.PlacedAtTop)}
            .join(' ')
            .trimmed();
    if (!Notice.isEmpty()) statusBar()->showMessage(Notice, kImportNoticeMs);
    RealRefresh();
    const QString Skipped = OrgHRSkippedMessage(Result.SkippedLines);
    if (!Skipped.isEmpty()) CurrentPrompts().MessageDlg(Skipped, mtWarning, mbOK);
    // The chart stays: it can be printed and exported, only not saved.
    if (!Result.TooManyChildren.isEmpty())
        CurrentPrompts().MessageDlg(Result.TooManyChildren.join("\n\n"), mtWarning, mbOK);
}
