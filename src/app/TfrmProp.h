#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include "platform/WinColor.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QSpinBox;
class TdxOcNode;
class TdxRankloom;

// The always-on-top "Node Properties" tool window: shows the selected node's text, size,
// shape, colour and alignment, and applies every edit to the node at once. Loading from a
// node never writes back. The main window sets the hooks it wants to hear about.
class TfrmProp : public QWidget {
    Q_OBJECT

public:
    static constexpr char NotAssistantText[] = "Sorry - this node can not be an Assistant!";
    static constexpr char SingleChildText[] =
        "Assistants can only be created as single children on Level 2 or 3.";
    static constexpr char CenteredParentText[] = "It's parent node MUST be centered.";

    explicit TfrmProp(TdxRankloom &Chart, QWidget *Parent = nullptr);

    // Left = the main window's width - 8, top = the main window's top + 4.
    void PlaceBeside(const QWidget &MainWindow);

    // Loads the window from Node (the chart's OnChanging, before the selection moves there, and
    // OnChange, after every change of the selection); nothing is written back while loading.
    // With Node nullptr the window is emptied and its controls disabled.
    void TreeChanging(TdxOcNode *Node);
    // Node, the one the window shows, was changed by other code: the window shows it as it is
    // now. Changes the window itself makes are not loaded back.
    void NodeEdited(TdxOcNode *Node);
    // Applies the window to the selected node, marks the chart modified; RealRefresh always.
    void NameEditChange();
    // The colour dialog; on OK the panel takes the colour and the window is applied.
    void PColorClick();
    // The alignment box changed: the assistant checks, then apply and refresh.
    void cbAlignChange();
    // "Make Assistant" / "Make Normal": toggles the alignment box between "Assistant" and
    // "Center" and runs its change handler.
    void puAssistantClick();
    // The Shift/Ctrl arrow keys: moves the width and height values by the deltas; the change
    // is applied to the selected node.
    void ChangeSize(int DeltaWidth, int DeltaHeight);

    TColor PanelColor() const { return color_; }
    bool PropSynced() const { return propSynced_; }

    // Controls, named as the user sees them.
    QLineEdit *NameEdit = nullptr;
    QSpinBox *seWidth = nullptr;
    QSpinBox *seHeight = nullptr;
    QComboBox *cbShape = nullptr;
    QFrame *PColor = nullptr;
    QComboBox *cbAlign = nullptr;
    QSpinBox *seImageIndex = nullptr;
    QComboBox *cbImageAlignment = nullptr;

    // The chart was modified by the window (enable sbSave).
    std::function<void()> OnModified;
    // The main window's RealRefresh.
    std::function<void()> RealRefresh;
    // The window was shown (true) or closed (false): sbProp and the menu check mark follow.
    std::function<void(bool Visible)> OnVisibleChanged;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void SetPanelColor(TColor Value); // clNoColor: the window's own colour, no box's
    QList<QWidget *> Controls() const;
    void CallRealRefresh();
    void RecordAlignBeforeEdit();
    bool CanBeAssistant(TdxOcNode *Node);

    TdxRankloom &chart_;
    TColor color_ = 0x00FFFFFF;
    bool propSynced_ = true;
    bool applying_ = false; // the window is writing to the node
    int alignBeforeEdit_ = 0;
};
