/*
 * Keeps a tool window of edit controls in step with the chart's selected node, in both directions.
 * TreeChanging loads a node with propSynced_ cleared, so NameEditChange and cbAlignChange ignore
 * the change signals that the controls fire during loading. After that, each user edit runs
 * NameEditChange, which writes every control back to the selected node. It does this with
 * applying_ set, so that NodeEdited does not reload the window in the middle of the write.
 * Alignment changes pass the assistant checks first; alignBeforeEdit_ holds the entry to go back
 * to when Assistant is refused.
 */
#include "app/TfrmProp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/DialogFont.h"
#include "chart/model/NodeDisplayText.h"
#include "chart/widget/TdxRankloom.h"
#include "platform/Prompts.h"
#include "platform/ScopeGuard.h"

namespace {

// Width and height edits run from 0 to 1000 in steps of 1; the event filter raises the step to 5
// while Ctrl is held.
QSpinBox *MakeSizeEdit(QWidget *Parent) {
    auto *Edit = new QSpinBox(Parent);
    Edit->setRange(0, 1000);
    Edit->setSingleStep(1);
    return Edit;
}

// Puts Index into Box when the box has such an entry; otherwise the box keeps its entry.
void LoadIndex(QComboBox *Box, int Index) {
    if (Index >= 0 && Index < Box->count()) Box->setCurrentIndex(Index);
}

} // namespace

TfrmProp::TfrmProp(TdxRankloom &Chart, QWidget *Parent)
    : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      chart_(Chart) {
    setWindowTitle(QStringLiteral("Node Properties"));
    // Laid out for the main window's small font: the window keeps its designed 149 x 150.
    setFont(DialogFont(Parent));

    NameEdit = new QLineEdit(this);
    seWidth = MakeSizeEdit(this);
    seHeight = MakeSizeEdit(this);
    cbShape = new QComboBox(this);
    cbShape->addItems({"Rectangle", "Round Rect", "Ellipse", "Diamond"});
    PColor = new QFrame(this);
    PColor->setFrameShape(QFrame::Panel);
    PColor->setFrameShadow(QFrame::Sunken);
    PColor->setAutoFillBackground(true);
    PColor->setMinimumHeight(18);
    PColor->setCursor(Qt::PointingHandCursor);
    cbAlign = new QComboBox(this);
    cbAlign->addItems({"Left", "Center", "Right", "Assistant"});
    seImageIndex = new QSpinBox(this);
    // -1 must be inside the range so that a node's -1 loads without being clamped. This box and
    // the image alignment box stay hidden but still carry the node's values through
    // NameEditChange.
    seImageIndex->setRange(-1, 32767);
    seImageIndex->hide();
    cbImageAlignment = new QComboBox(this);
    cbImageAlignment->addItems({"None", "Left-Top", "Left-Center", "Left-Bottom", "Right-Top",
                                "Right-Center", "Right-Bottom", "Top-Left", "Top-Center",
                                "Top-Right", "Bottom-Left", "Bottom-Center", "Bottom-Right"});
    cbImageAlignment->hide();
    // Paints the panel with the starting color_ (0x00FFFFFF) before any node is loaded.
    SetPanelColor(color_);

    auto *Form = new QFormLayout(this);
    Form->setContentsMargins(4, 4, 4, 4);
    Form->setVerticalSpacing(2);
    Form->addRow(QStringLiteral("Caption"), NameEdit);
    Form->addRow(QStringLiteral("Width"), seWidth);
    Form->addRow(QStringLiteral("Height"), seHeight);
    Form->addRow(QStringLiteral("Shape"), cbShape);
    Form->addRow(QStringLiteral("Color"), PColor);
    Form->addRow(QStringLiteral("Align"), cbAlign);
    resize(149, 150);

    // Every control except the alignment box applies at once through NameEditChange; alignment
    // goes through cbAlignChange so that the assistant rules run first.
    connect(NameEdit, &QLineEdit::textChanged, this, [this] { NameEditChange(); });
    connect(seWidth, &QSpinBox::valueChanged, this, [this] { NameEditChange(); });
    connect(seHeight, &QSpinBox::valueChanged, this, [this] { NameEditChange(); });
    connect(cbShape, &QComboBox::currentIndexChanged, this, [this] { NameEditChange(); });
    connect(cbAlign, &QComboBox::currentIndexChanged, this, [this] { cbAlignChange(); });
    // The filters give the size boxes their Ctrl step, make the colour panel clickable and record
    // the alignment when its box takes focus.
    seWidth->installEventFilter(this);
    seHeight->installEventFilter(this);
    cbAlign->installEventFilter(this);
    PColor->installEventFilter(this);
}

void TfrmProp::PlaceBeside(const QWidget &MainWindow) {
    // Example: a main window 800 wide at y 100 puts this window at (792, 104).
    move(MainWindow.width() - 8, MainWindow.y() + 4);
}

void TfrmProp::TreeChanging(TdxOcNode *Node) {
    // Stays cleared for the whole load, so the signals fired by setText, setValue and
    // setCurrentIndex below are not written back to the node.
    propSynced_ = false;
    // With no box to show, nothing stale may stay in the window for a key to write over
    // the next box.
    for (QWidget *Control : Controls())
        Control->setEnabled(Node != nullptr);
    // A spin box shows its special text when it sits at its minimum. With no node, the blank text
    // shows the empty boxes' 0 as nothing; with a node, the empty text lets 0 show normally.
    seWidth->setSpecialValueText(Node ? QString() : QStringLiteral(" "));
    seHeight->setSpecialValueText(seWidth->specialValueText());
    if (!Node) {
        NameEdit->clear();
        seWidth->setValue(seWidth->minimum());
        seHeight->setValue(seHeight->minimum());
        // Index -1 leaves the combo boxes with no entry; NameEditChange skips -1, so it is never
        // cast to a shape or alignment.
        cbShape->setCurrentIndex(-1);
        cbAlign->setCurrentIndex(-1);
        SetPanelColor(clNoColor);
    } else {
        NameEdit->setText(EditableNodeText(Node->StoredText()));
        // A stored width or height of 0 loads as the chart's default size, passed through
        // chart_.Scale.
        seWidth->setValue(chart_.Scale(Node->Width() ? Node->Width() : chart_.DefaultNodeWidth()));
        seHeight->setValue(
            chart_.Scale(Node->Height() ? Node->Height() : chart_.DefaultNodeHeight()));
        LoadIndex(cbShape, Node->Shape());
        LoadIndex(cbImageAlignment, Node->ImageAlign());
        LoadIndex(cbAlign, Node->Align());
        seImageIndex->setValue(Node->ImageIndex());
        // EffectiveColor, not the stored colour, so the panel shows what the box is actually drawn
        // with.
        SetPanelColor(chart_.EffectiveColor(Node));
    }
    // A later refusal of "Assistant" puts back what the node has, not a stale entry.
    RecordAlignBeforeEdit();
    propSynced_ = true;
}

void TfrmProp::NodeEdited(TdxOcNode *Node) {
    // Skips notifications caused by this window's own write (applying_) and those arriving while a
    // load is already running (propSynced_ false).
    if (!applying_ && propSynced_) TreeChanging(Node);
}

void TfrmProp::NameEditChange() {
    TdxOcNode *Node = chart_.Selected();
    if (Node && propSynced_) {
        // applying_ stays true while the node is written, so NodeEdited ignores notifications
        // caused by these writes.
        const ValueScope<bool> Applying(applying_, true);
        // Compared before writing: only a shape or alignment change forces a full chart
        // Invalidate; text, size and colour rely on RealRefresh.
        const bool ShapeChanged = Node->Shape() != cbShape->currentIndex();
        const bool AlignChanged = Node->Align() != cbAlign->currentIndex();
        Node->AssignText(StoredNodeText(NameEdit->text()));
        // The casts cannot overflow because both spin boxes are limited to 0..1000.
        Node->SetWidth(static_cast<uint16_t>(seWidth->value()));
        Node->SetHeight(static_cast<uint16_t>(seHeight->value()));
        // An empty box (-1) leaves the node's shape as it is; the same holds for image alignment
        // and alignment below.
        if (cbShape->currentIndex() >= 0)
            Node->SetShape(static_cast<TdxOcNodeShape>(cbShape->currentIndex()));
        Node->SetImageIndex(static_cast<int16_t>(seImageIndex->value()));
        if (cbImageAlignment->currentIndex() >= 0)
            Node->SetImageAlign(static_cast<TdxOcImageAlign>(cbImageAlignment->currentIndex()));
        if (cbAlign->currentIndex() >= 0)
            Node->SetAlign(static_cast<TdxOcNodeAlign>(cbAlign->currentIndex()));
        Node->SetColor(color_);
        if (OnModified) OnModified();
        if (ShapeChanged || AlignChanged) chart_.Invalidate();
    }
    // Runs even when no node is selected or a load is in progress.
    CallRealRefresh();
}

void TfrmProp::PColorClick() {
    // A cancelled dialog returns no colour: nothing is applied, but the view is still refreshed.
    if (const auto Chosen = CurrentPrompts().ColorDialog(color_)) {
        SetPanelColor(*Chosen);
        NameEditChange();
    }
    CallRealRefresh();
}

bool TfrmProp::CanBeAssistant(TdxOcNode *Node) {
    // Both refusals open with the same apology and a blank line, then give the rule that failed.
    const QString Sorry = QString::fromLatin1(NotAssistantText) + QStringLiteral("\n\n");
    const int Level = Node->Level();
    // Only a node on Level 1 or 2 with no siblings passes this check; for example, a Level 2 node
    // with one sibling is refused.
    if ((Level != 1 && Level != 2) || Node->GetNextSibling() || Node->GetPrevSibling()) {
        CurrentPrompts().MessageDlg(Sorry + QString::fromLatin1(SingleChildText), mtError, mbOK);
        return false;
    }
    // A Level 1 node needs a centred parent; a Level 2 node may also hang from a parent that is
    // itself an assistant.
    const TdxOcNodeAlign ParentAlign = Node->Parent()->Align();
    if ((Level == 1 && ParentAlign != naCenter) ||
        (Level == 2 && ParentAlign != naCenter && ParentAlign != naAssistant)) {
        CurrentPrompts().MessageDlg(Sorry + QString::fromLatin1(CenteredParentText), mtError, mbOK);
        return false;
    }
    return true;
}

void TfrmProp::cbAlignChange() {
    if (!propSynced_) return;
    TdxOcNode *Node = chart_.Selected();
    // Only a move to Assistant is checked; every other alignment is applied at once.
    if (Node && cbAlign->currentIndex() == naAssistant) {
        if (!CanBeAssistant(Node)) {
            const QSignalBlocker Quiet(cbAlign);
            // Signals are blocked so that restoring the earlier entry does not re-enter this
            // handler; the node keeps its alignment because NameEditChange is never reached.
            cbAlign->setCurrentIndex(alignBeforeEdit_);
            return;
        }
        const QSignalBlocker Quiet(cbShape);
        // An assistant is set to a rectangle. The signal is blocked so that the shape is written
        // only once, by NameEditChange below.
        cbShape->setCurrentIndex(nsRectangle);
    }
    NameEditChange();
    chart_.Invalidate();
}

void TfrmProp::puAssistantClick() {
    // Kept so that the forced Rectangle can be taken back out of the shape box if the switch to
    // Assistant is refused.
    const int ShapeBefore = cbShape->currentIndex();
    {
        // Both boxes are set quietly; the single cbAlignChange call below then checks and applies
        // them together.
        const QSignalBlocker QuietAlign(cbAlign);
        const QSignalBlocker QuietShape(cbShape);
        if (cbAlign->currentIndex() == naAssistant) {
            cbAlign->setCurrentIndex(naCenter);
        } else {
            cbAlign->setCurrentIndex(naAssistant);
            cbShape->setCurrentIndex(nsRectangle);
        }
    }
    cbAlignChange();
    // A refused "Assistant" leaves the node as it was; the shape box shows it again, so that
    // the next edit does not write a rectangle the node never had.
    if (cbAlign->currentIndex() != naAssistant && ShapeBefore != cbShape->currentIndex()) {
        TdxOcNode *Node = chart_.Selected();
        // Restored only when the node still has the old shape, meaning nothing was written.
        if (Node && Node->Shape() == ShapeBefore) {
            const QSignalBlocker QuietShape(cbShape);
            cbShape->setCurrentIndex(ShapeBefore);
        }
    }
    CallRealRefresh();
}

void TfrmProp::ChangeSize(int DeltaWidth, int DeltaHeight) {
    // setValue emits valueChanged, which applies the change through NameEditChange; a zero delta
    // sends nothing, and the spin box clamps results to 0..1000.
    if (DeltaWidth) seWidth->setValue(seWidth->value() + DeltaWidth);
    if (DeltaHeight) seHeight->setValue(seHeight->value() + DeltaHeight);
}

bool TfrmProp::eventFilter(QObject *Watched, QEvent *Event) {
    // A disabled panel (no node) ignores clicks; the release is consumed so it goes no further.
    if (Watched == PColor && Event->type() == QEvent::MouseButtonRelease && PColor->isEnabled()) {
        PColorClick();
        return true;
    }
    // Recording on focus gives cbAlignChange the entry to restore if the user's next choice is
    // refused.
    if (Watched == cbAlign && Event->type() == QEvent::FocusIn) RecordAlignBeforeEdit();
    if (Watched == seWidth || Watched == seHeight) {
        auto *Edit = static_cast<QSpinBox *>(Watched);
        // Holding Ctrl raises the step to 5; releasing any key brings it back to 1.
        if (Event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(Event)->key() == Qt::Key_Control) {
            Edit->setSingleStep(5);
            NameEditChange();
        } else if (Event->type() == QEvent::KeyRelease) {
            Edit->setSingleStep(1);
            if (Edit == seWidth) NameEditChange();
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TfrmProp::showEvent(QShowEvent *Event) {
    QWidget::showEvent(Event);
    // Focus goes to the caption so that typing edits the node's text straight away.
    NameEdit->setFocus();
    if (OnVisibleChanged) OnVisibleChanged(true);
}

void TfrmProp::closeEvent(QCloseEvent *Event) {
    QWidget::closeEvent(Event);
    if (OnVisibleChanged) OnVisibleChanged(false);
}

void TfrmProp::changeEvent(QEvent *Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The box may have changed under the window (an edit in place, a lookup's Replace):
        // what the window shows, and writes back at the next key, is the box as it is now.
        TreeChanging(chart_.Selected());
        chart_.Invalidate();
        RecordAlignBeforeEdit();
    }
}

void TfrmProp::SetPanelColor(TColor Value) {
    color_ = Value;
    QPalette Palette = PColor->palette();
    // clNoColor shows the window's own background, while color_ keeps clNoColor itself.
    Palette.setColor(QPalette::Window, Value == clNoColor ? palette().color(QPalette::Window)
                                                          : ToQColor(Value, Palette));
    PColor->setPalette(Palette);
}

QList<QWidget *> TfrmProp::Controls() const {
    // Every control that TreeChanging enables or disables, including the two hidden image boxes.
    return {NameEdit, seWidth, seHeight, cbShape, PColor, cbAlign, seImageIndex, cbImageAlignment};
}

void TfrmProp::CallRealRefresh() {
    // The hook is optional; when it is unset, nothing is refreshed.
    if (RealRefresh) RealRefresh();
}

void TfrmProp::RecordAlignBeforeEdit() {
    // Holds -1 while the box is empty, which setCurrentIndex in cbAlignChange takes as no entry.
    alignBeforeEdit_ = cbAlign->currentIndex();
}
