// Keyboard and mouse: selection by arrows and clicks, scrolling keys, inserting and deleting
// with Insert and Delete, expanding with buttons, "+", "-" and double clicks, and the start of
// a drag.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "chart/widget/TdxCustomRankloom.h"

namespace {
// Keypad keys count as plain keys; only Ctrl alone, or no modifier, act.
Qt::KeyboardModifiers Significant(Qt::KeyboardModifiers M) {
    return M & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}
} // namespace

void TdxCustomRankloom::keyPressEvent(QKeyEvent *Event) {
    // OnKeyDown runs first. A Key of zero afterwards skips HandleKey, while a single printable
    // character still reaches HandleCharacter.
    int Key = Event->key();
    const Qt::KeyboardModifiers Shift = Event->modifiers();
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    if (Key) HandleKey(Key, Significant(Shift));
    const QString Text = Event->text();
    if (Text.size() == 1 && Text[0].isPrint()) HandleCharacter(Text[0]);
}

void TdxCustomRankloom::keyReleaseEvent(QKeyEvent *Event) {
    int Key = Event->key();
    if (OnKeyUp) OnKeyUp(this, Key, Event->modifiers());
}

void TdxCustomRankloom::HandleCharacter(QChar Char) {
    if (OnKeyPress) OnKeyPress(this, Char);
    if (IsEditing() || !Selected()) return;
    // Plus and minus expand or collapse the selected box, but not while its text is being edited.
    if (Char == u'+')
        Selected()->Expand(false);
    else if (Char == u'-')
        Selected()->Collapse(false);
}

void TdxCustomRankloom::HandleKey(int Key, Qt::KeyboardModifiers Shift) {
    const int ClientW = viewport()->width(), ClientH = viewport()->height();
    // Ctrl with PageUp or PageDown jumps to the top or bottom, Ctrl with Home or End jumps to a
    // corner, and Ctrl with Left or Right pages sideways. Every other combination with Ctrl is
    // ignored.
    if (Shift == Qt::ControlModifier) {
        switch (Key) {
        case Qt::Key_PageUp:
            SetTopEdge(0);
            break;
        case Qt::Key_PageDown:
            SetTopEdge(ChartHeight());
            break;
        case Qt::Key_End:
            ScrollTo(ChartWidth(), ChartHeight());
            break;
        case Qt::Key_Home:
            ScrollTo(0, 0);
            break;
        case Qt::Key_Left:
            // A page keeps 16 pixels of overlap. With a 400-pixel view at edge 1000, Ctrl+Right
            // goes to 1384.
            SetLeftEdge(LeftEdge() - ClientW + 16);
            break;
        case Qt::Key_Right:
            SetLeftEdge(LeftEdge() + ClientW - 16);
            break;
        case Qt::Key_Insert:
            if (Options() & ocInsDel) InsertByKey(true);
            break;
        default:
            break;
        }
        return;
    }
    // Shift, Alt or Meta, alone or combined, disable every key below.
    if (Shift != Qt::NoModifier) return;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        ShowEditor();
        break;
    case Qt::Key_Escape:
        CancelDrag();
        break;
    case Qt::Key_PageUp:
        SetTopEdge(TopEdge() - ClientH + 16);
        break;
    case Qt::Key_PageDown:
        SetTopEdge(TopEdge() + ClientH - 16);
        break;
    case Qt::Key_End:
        SetLeftEdge(ChartWidth());
        break;
    case Qt::Key_Home:
        SetLeftEdge(0);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        Navigate(Key);
        break;
    case Qt::Key_Insert:
        if (Options() & ocInsDel) InsertByKey(false);
        break;
    case Qt::Key_Delete:
        if (Options() & ocInsDel) Delete(Selected());
        break;
    default:
        break;
    }
}

// Moves the selection with an arrow key. A candidate the owner refuses is skipped and the
// same step is taken from it; Left and Right fall back to the visible order.
void TdxCustomRankloom::Navigate(int Key) {
    if (!Selected()) return;
    using Step = TdxOcNode *(TdxOcNode::*)() const;
    // Search repeats the same step from each refused candidate until CanChange allows one or the
    // step runs out.
    auto Search = [this](Step Next) -> TdxOcNode * {
        for (TdxOcNode *N = (Selected()->*Next)(); N; N = (N->*Next)())
            if (CanChange(N)) return N;
        return nullptr;
    };
    TdxOcNode *Found = nullptr;
    switch (Key) {
    case Qt::Key_Left:
        Found = Search(&TdxOcNode::GetPrevSibling);
        if (!Found) Found = Search(&TdxOcNode::GetPrevVisible);
        break;
    case Qt::Key_Up:
        Found = Search(&TdxOcNode::GetPrevVisible);
        break;
    case Qt::Key_Right:
        Found = Search(&TdxOcNode::GetNextSibling);
        if (!Found) Found = Search(&TdxOcNode::GetNextVisible);
        break;
    // Only Down reaches here, since HandleKey passes nothing but the four arrows.
    default:
        Found = Search(&TdxOcNode::GetNextVisible);
        break;
    }
    if (!Found) return;
    SetSelected(Found);
    MakeVisible(Found);
}

void TdxCustomRankloom::InsertByKey(bool AsChild) {
    TdxOcNode *Made = nullptr;
    if (!Selected()) {
        // Without a selection, a node is created only in an empty chart, as a top-level node.
        if (Count()) return;
        Made = AddChild(nullptr, 0);
    } else if (AsChild) {
        Made = AddChild(Selected(), 0);
    } else if (TdxOcNode *Next = Selected()->GetNextSibling()) {
        Made = Insert(Next, 0);
    } else {
        Made = AddChild(Selected()->Parent(), 0);
    }
    if (!Made) return;
    SetSelected(Made);
    MakeVisible(Made);
}

void TdxCustomRankloom::SelectHitNode(TdxOcNode *Node) {
    // The owner may refuse the new selection. Either way, dragging is then allowed unless the
    // selected box is an assistant, and a chart with no selection keeps its options.
    if (CanChange(Node)) SetSelected(Node);
    if (Selected() && Selected()->align_ == naAssistant)
        SetOptions(Options() & ~TdxOcOptions(ocCanDrag));
    else if (Selected())
        SetOptions(Options() | ocCanDrag);
    CallRealRefresh();
}

void TdxCustomRankloom::mousePressEvent(QMouseEvent *Event) {
    const QPoint At = Event->position().toPoint();
    if (Event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        mouseDown_ = true;
        pressPoint_ = At;
        const TdxOcHitTest Hit = GetHitTestInfoAt(At.x(), At.y());
        TdxOcNode *Node = GetNodeAt(At.x(), At.y());
        // A click in a shape selects it, unless the click is on the expand button.
        if ((Hit & hitInShape) && !(Hit & hitOnButton)) SelectHitNode(Node);
        if (Hit & hitOnButton) {
            // Before a node collapses, a selection inside its branch moves to the node itself, so
            // the selection does not stay in a hidden box.
            if (Node->expanded_ && Selected() && Selected()->HasAsParent(Node)) SelectHitNode(Node);
            Node->SetExpanded(!Node->expanded_);
        }
    }
    // OnMouseDown fires for every button, also when nothing was hit.
    if (OnMouseDown) OnMouseDown(this, Event->button(), Event->modifiers(), At.x(), At.y());
}

void TdxCustomRankloom::mouseDoubleClickEvent(QMouseEvent *Event) {
    const QPoint At = Event->position().toPoint();
    if (Event->button() == Qt::LeftButton) {
        if (Options() & ocDblClick) {
            const TdxOcHitTest Hit = GetHitTestInfoAt(At.x(), At.y());
            if ((Hit & hitInShape) && !(Hit & hitOnButton)) {
                TdxOcNode *Node = GetNodeAt(At.x(), At.y());
                // A double click in a shape toggles expansion only with the ocDblClick option.
                // OnDblClick fires either way.
                Node->SetExpanded(!Node->expanded_);
            }
        }
        if (OnDblClick) OnDblClick(this);
    }
    if (OnMouseDown) OnMouseDown(this, Event->button(), Event->modifiers(), At.x(), At.y());
}

void TdxCustomRankloom::mouseMoveEvent(QMouseEvent *Event) {
    const QPoint At = Event->position().toPoint();
    const Qt::KeyboardModifiers Keys = Significant(Event->modifiers());
    // A drag starts only with the left button held alone, no modifier or only Ctrl, and movement
    // of at least the system drag distance. It also needs the press to have been in the shape of
    // the selected box.
    if (mouseDown_ && (Options() & ocCanDrag) && !dragging_ && Event->buttons() == Qt::LeftButton &&
        (Keys == Qt::NoModifier || Keys == Qt::ControlModifier) &&
        (At - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        const TdxOcHitTest Hit = GetHitTestInfoAt(pressPoint_.x(), pressPoint_.y());
        TdxOcNode *Node = GetNodeAt(pressPoint_.x(), pressPoint_.y());
        if ((Hit & hitInShape) && Node && Node == Selected()) {
            StartDrag();
            return;
        }
    }
    // Moves are not passed on while a drag runs.
    if (!dragging_ && OnMouseMove) OnMouseMove(this, Event->modifiers(), At.x(), At.y());
}

void TdxCustomRankloom::mouseReleaseEvent(QMouseEvent *Event) {
    const QPoint At = Event->position().toPoint();
    if (Event->button() == Qt::LeftButton) mouseDown_ = false;
    if (OnMouseUp) OnMouseUp(this, Event->button(), Event->modifiers(), At.x(), At.y());
    // OnClick fires on every left release, wherever the press began.
    if (Event->button() == Qt::LeftButton && OnClick) OnClick(this);
}
