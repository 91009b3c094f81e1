// Node links in the main window: the Link To window, following links by double click, and
// the hint and status text while the mouse is over a linked node.

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QProcess>
#include <QUrl>

#include "app/CommandLine.h"
#include "app/TMainForm.h"
#include "app/TfrmWeb.h"
#include "chart/model/NodeLink.h"
#include "platform/NodeTextCodec.h"

// A document target may be an address ("https://...", "mailto:...") or a file path; either
// way it goes to the desktop's default handler, never run directly.
static void OpenWithDesktop(const QString &Target) {
    const QUrl Url(Target);
    const bool Address = Url.isValid() && Url.scheme().size() > 1;
    QDesktopServices::openUrl(Address ? Url : QUrl::fromLocalFile(Target));
}

void TMainForm::SetShellProperties() {
    TdxOcNode *Node = Tree->Selected();
    if (!Node) return;
    TfrmWeb Web(Node, this);
    Web.exec();
}

void TMainForm::TreeDblClick() {
    TdxOcNode *Node = Tree->Selected();
    if (Tree->Count() == 0 || !Node) return;
    const QByteArray Text = Node->GetText();
    const QString Target = DecodeNodeText(NodeLink::Target(Text));
    if (NodeLink::IsChartLink(Text))
        OpenChart(Target);
    else if (NodeLink::IsLinked(Text))
        OpenLink(Target);
}

void TMainForm::OpenLink(const QString &Target) {
    if (OpenDocument)
        OpenDocument(Target);
    else
        OpenWithDesktop(Target);
}

// A chart link: with Shift held a second copy of the program opens the chart; otherwise the
// chart is loaded here, after the unsaved-changes question.
void TMainForm::OpenChart(const QString &Target) {
    if (ShiftHeld) {
        const QStringList Arguments = CommandLine::ForChart(Target);
        if (StartSecondCopy)
            StartSecondCopy(Arguments);
        else
            QProcess::startDetached(QCoreApplication::applicationFilePath(), Arguments);
        return;
    }
    if (AskToSave() == mrCancel) return;
    LoadChart(Target);
    // A chart from outside the chart folder has no entry: Save then asks for a name.
    cbRankloom->setCurrentIndex(EntryOfFile(Target));
}

void TMainForm::TreeMouseMove(int X, int Y) {
    TdxOcNode *Node = Tree->GetNodeAt(X, Y);
    Panels[2]->clear();
    Tree->setToolTip(QString());
    if (!Node) return;
    const QByteArray Text = Node->GetText();
    if (!NodeLink::IsLinked(Text)) return;
    const TRect Box = Tree->NodeRect(Node);
    const int Gap = Tree->Rotated() ? 0 : Tree->IndentY();
    if (X > Box.Left && X < Box.Right - 1 && Y > Box.Top + Gap && Y < Box.Bottom - 1) {
        Panels[2]->setText("Linked Node");
        Tree->setToolTip(NodeLink::Hint(Text));
    }
}
