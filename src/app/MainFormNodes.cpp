// The node commands of the main window: adding, editing, deleting, shapes, assistants,
// copying and pasting subtrees, and the enabling of the menus that offer them.

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

#include "app/TMainForm.h"
#include "app/TfrmProp.h"
#include "formats/NodeRecordText.h"
#include "platform/ClipboardText.h"
#include "platform/MessagePump.h"
#include "platform/Prompts.h"
#include "platform/ScopeGuard.h"

namespace {
// Adding beside or below a node whose first child is an assistant would break its layout.
bool FirstChildIsAssistant(const TdxOcNode *N) {
    return N && N->Count() && N->GetFirstChild()->Align() == naAssistant;
}

TdxOcNode *MakeTopic(TdxOcNode *N) {
    N->AssignText("New topic");
    N->SetColor(clWhite);
    N->SetShape(nsRectangle);
    return N;
}
} // namespace

void TMainForm::AddNodeClick() {
    TdxOcNode *Selected = Tree->Selected();
    if (FirstChildIsAssistant(Selected)) return;
    if (Tree->Count() && Selected && Selected->Align() == naAssistant) Selected->SetAlign(naCenter);
    TdxOcNode *N = Selected ? Tree->Insert(Selected) : Tree->Add(nullptr);
    if (!N) return;
    MakeTopic(N);
    Tree->SetSelected(N);
    SetModified(true);
    if (Tree->Count() == 1) {
        N->SetWidth(110);
        N->AssignText("Enter Name Here\r\nCEO/President");
    }
    RealRefresh();
}

void TMainForm::AddChildNodeClick() {
    TdxOcNode *Selected = Tree->Selected();
    if (FirstChildIsAssistant(Selected)) return;
    TdxOcNode *N = Selected ? Tree->AddChild(Selected) : Tree->Add(nullptr);
    if (!N) return;
    MakeTopic(N);
    if (Selected) Selected->SetExpanded(true);
    Tree->SetSelected(N);
    SetModified(true);
    RealRefresh();
}

void TMainForm::RenameNodeClick() {
    if (!Tree->Selected()) return;
    Tree->ShowEditor();
    SetModified(true);
}

void TMainForm::DeleteNodeClick() {
    TdxOcNode *N = Tree->Selected();
    if (!N) return;
    const TModalResult Keep =
        N->Count()
            ? CurrentPrompts().MessageDlg("This node has children.  Would you like to keep them?",
                                          mtConfirmation, mbYesNoCancel)
            : mrNo;
    if (Keep == mrCancel) return;
    if (Keep == mrYes) {
        Tree->BeginUpdate();
        // The last child moves first, so the kept children end up in reverse order.
        while (N->Count())
            N->GetLastChild()->MoveTo(N->Parent(), namAddChild);
        Tree->Delete(N);
        Tree->EndUpdate();
    } else {
        Tree->Delete(N);
    }
    SetModified(true);
    if (Tree->Count() == 0 && cbRankloom->currentIndex() == 0) SetModified(false);
    ProcessMessages();
    RealRefresh();
}

void TMainForm::ShapeClick(int Shape) {
    TdxOcNode *N = Tree->Selected();
    if (!N) return;
    N->SetShape(static_cast<TdxOcNodeShape>(Shape));
    if (N->Align() == naAssistant) N->SetShape(nsRectangle); // an assistant is a rectangle
    SetModified(true);
}

// "Make Assistant" / "Make Normal" goes through the properties window, which checks the
// assistant rules.
void TMainForm::AssistantClick() {
    frmProp->puAssistantClick();
    RealRefresh();
}

void TMainForm::CopyNodeClick() {
    // The text is built once and handed to the clipboard in one piece.
    ClipboardText::SetText(NodeRecordText::Write(*Tree, Tree->Selected()));
}

void TMainForm::PasteNodeClick() {
    const QString Text = ClipboardText::AsText();
    if (!NodeRecordText::HasHeader(Text)) return;
    SetModified(true);
    Tree->BeginUpdate();
    const ScopeGuard Ending([this] { Tree->EndUpdate(); });
    NodeRecordText::Paste(*Tree, Tree->Selected(), Text);
    ClipboardText::Clear();
    sbPaste->setAutoRaise(true);
    RealRefresh();
}

TdxOcNode *TMainForm::FindNodeWithText(TdxOcNode *Node, const QByteArray &Text) {
    // Node, then its later siblings and their subtrees, then Node's own children: the order
    // of the search the HR import relies on. Iterative, so deep charts cannot overflow.
    std::vector<TdxOcNode *> Pending{Node};
    while (!Pending.empty()) {
        TdxOcNode *N = Pending.back();
        Pending.pop_back();
        if (!N) continue;
        if (N->GetText().contains(Text)) return N;
        // Searched later: N's children (after the siblings), so push them first.
        Pending.push_back(N->GetFirstChild());
        Pending.push_back(N->GetNextSibling());
    }
    return nullptr;
}

void TMainForm::ContextMenuPopup() {
    const TMainFormActions &A = Acts;
    const bool Nodes = Tree->Count() > 0;
    TdxOcNode *Selected = Tree->Selected();
    A.CopyNode->setEnabled(Nodes && !(Selected && Selected->Align() == naAssistant));
    A.PasteNode->setEnabled(ClipboardText::AsText().contains("Rankloom"));
    A.NodeProperties->setEnabled(Nodes);
    for (QAction *Item :
         {PopupShape->menuAction(), A.CopyChartBMP, A.CopyChartJPEG, A.FullExpand, A.FullCollapse})
        Item->setEnabled(Selected != nullptr);
    A.Zoom->setChecked(Tree->Zoom());
    A.Rotated->setChecked(Tree->Rotated());
    A.Compact->setChecked(Tree->Compact());
    const bool Offered = Selected && (Selected->Level() == 1 || Selected->Level() == 2);
    A.MakeAssistant->setVisible(Offered);
    A.MakeAssistant->setEnabled(Selected != nullptr);
    AssistantSeparator->setVisible(Offered);
    if (Selected)
        A.MakeAssistant->setText(Selected->Align() == naAssistant ? "Make Normal"
                                                                  : "Make Assistant");
    // The firm lookup is offered only next to the forms suite, without a key of its own.
    LookupSeparator->setEnabled(false);
    const bool Suite = windowTitle().contains("Vemdo");
    A.ExternalLookup->setEnabled(Suite);
    if (Suite) {
        A.ExternalLookup->setVisible(true);
        A.ExternalLookup->setText("Firms Lookup");
        A.ExternalLookup->setShortcut(QKeySequence());
    }
}

void TMainForm::NodesMenuPopup() {
    const bool Selected = Tree->Selected() != nullptr;
    for (QAction *A :
         {Acts.EditNode, Acts.CopyNode, Acts.DeleteNode, NodesShape->menuAction(), Acts.Properties})
        A->setEnabled(Selected);
}

void TMainForm::OptionsMenuPopup() {
    const bool Selected = Tree->Selected() != nullptr;
    Acts.FullExpand->setEnabled(Selected);
    Acts.FullCollapse->setEnabled(Selected);
    Acts.Zoom->setChecked(Tree->Zoom());
    Acts.Rotated->setChecked(Tree->Rotated());
    Acts.Compact->setChecked(Tree->Compact());
    Acts.Animated->setChecked(Tree->Options() & ocAnimate);
    Acts.ThreeD->setChecked(Tree->Options() & ocRect3D);
}
