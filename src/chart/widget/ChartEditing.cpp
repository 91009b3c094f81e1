// In-place editing of the selected node's text.

#include "chart/model/NodeDisplayText.h"
#include "chart/model/NodeLink.h"
#include "chart/widget/TdxCustomRankloom.h"
#include "chart/widget/TdxOcInplaceEdit.h"

TdxOcInplaceEdit *TdxCustomRankloom::CreateEditor() {
    return new TdxOcInplaceEdit(this);
}

// The editor is created on first use and only hidden afterwards, so being visible is what marks
// editing.
bool TdxCustomRankloom::IsEditing() const {
    return editor_ && editor_->isVisible();
}

void TdxCustomRankloom::ShowEditor() {
    // Editing needs the ocEdit option, no editor already shown, no zoom-in effect and a selection.
    // OnEditing may still refuse.
    if (!(Options() & ocEdit) || IsEditing() || ZoomInEffect() || !Selected()) return;
    bool Allow = true;
    if (OnEditing) OnEditing(this, Selected(), Allow);
    if (!Allow) return;
    TdxOcNode *Node = Selected();
    MakeVisible(Node);
    if (!editor_) editor_ = CreateEditor();
    TRect R = NodeRect(Node);
    GetTextRect(Node, R);
    QPoint ImagePos;
    GetImagePos(Node, R, ImagePos);
    editor_->setGeometry(R.ToQRect());
    editor_->ApplyEditMode();
    QPalette Colours = editor_->palette();
    Colours.setColor(QPalette::Base, ToQColor(EffectiveColor(Node), palette()));
    editor_->setPalette(Colours);
    editor_->setFont(NodeFont(Node));
    editor_->SetLimits();

    // The link part is kept aside while the text is edited and put back afterwards.
    const QByteArray Text = Node->GetText();
    // linkMemory_ holds the link until HideEditor puts it back.
    linkMemory_ = NodeLink::Target(Text);
    editor_->SetEditText(EditableNodeText(NodeLink::ShownText(Text)));
    editor_->moveCursor(QTextCursor::Start);
    // Clearing the modified flag lets HideEditor write back only text the user actually changed.
    editor_->document()->setModified(false);
    editor_->SizeToText();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

void TdxCustomRankloom::HideEditor(bool Accept) {
    // hidingEditor_ ignores a nested call made while the editor is being hidden.
    if (!IsEditing() || hidingEditor_) return;
    hidingEditor_ = true;
    const bool HadFocus = editor_->hasFocus();
    if (Accept && editor_->document()->isModified() && Selected()) {
        QByteArray Text = StoredNodeText(editor_->EditText());
        // OnEdited sees the stored form of the text before the node receives it.
        if (OnEdited) OnEdited(this, Selected(), Text);
        Selected()->AssignText(Text);
        if (!linkMemory_.isEmpty())
            Selected()->AssignText(NodeLink::WithTarget(Selected()->GetText(), linkMemory_));
    }
    editor_->hide();
    // Focus returns to the chart only when the editor had it.
    if (HadFocus) setFocus(Qt::OtherFocusReason);
    hidingEditor_ = false;
}

void TdxCustomRankloom::MarkChartModified() {
    if (MarkModified) MarkModified();
}
