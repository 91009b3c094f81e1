#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QTimer>

#include "chart/model/TdxOcChart.h"
#include "chart/widget/ControlEvents.h"

class TdxOcInplaceEdit;

// The chart control: the chart (TdxOcChart) in a scrollable window. The window adds
// scrolling, keyboard and mouse, the in-place editor, drag and drop and the expand and
// collapse animation; what the chart holds, how it is laid out and how it is painted belong
// to the chart and its painting walk, which serve output without a window as well.
class TdxCustomRankloom : public QAbstractScrollArea, public TdxOcChart {
    Q_OBJECT

public:
    explicit TdxCustomRankloom(QWidget *Parent = nullptr);
    ~TdxCustomRankloom() override;

    enum TBorderStyle { bsNone, bsSingle };
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);

    // ---- Painting ----
    // Paints the whole chart from its top left corner (the copy that exports render).
    void PaintCopy(QPainter &Canvas);
    // Paints the part of the chart inside Clip (client coordinates).
    void Paint(QPainter &Canvas, const TRect &Clip, bool WholeChart);
    virtual void DrawNode(TdxOcNode *Node, QPainter &Canvas, const TRect &Rect);
    void DefaultDrawNode(TdxOcNode *Node, QPainter &Canvas, const TRect &Rect);

    // ---- In-place editing ----
    void ShowEditor() override;
    void HideEditor(bool Accept) override;
    bool IsEditing() const override;
    // The link part of the text being edited ("{...}" is not shown in the editor).
    const QByteArray &LinkMemory() const { return linkMemory_; }
    TdxOcInplaceEdit *Editor() const { return editor_; }

    // ---- Animation ----
    bool StartAnimation(TdxOcNode *Node) override;

    // ---- The view ----
    QSize ClientSize() const override { return viewport()->size(); }
    bool HasFocus() const override { return hasFocus(); }

    // ---- Keyboard and dragging (the window events end here; tests call them directly) ----
    void HandleKey(int Key, Qt::KeyboardModifiers Shift);
    void HandleCharacter(QChar Char);
    // A drag passing over the chart; returns whether a drop would be accepted.
    bool DragOver(QObject *Source, int X, int Y, TDragState State);
    void DragDrop(QObject *Source, int X, int Y);
    void CancelDrag();
    TdxOcNode *FeedbackTarget() const { return feedbackTarget_; }
    QPoint FeedbackAnchor() const { return feedbackAnchor_; }
    bool AutoScrolling() const { return scrollTimer_.isActive(); }
    void AutoScrollTick();
    void MarkChartModified();

    // ---- Events of the window ----
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnStartDrag;
    TEndDragEvent OnEndDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;

    // The owner's modified mark, set by key presses in the editor and by drops.
    std::function<void()> MarkModified;

protected:
    virtual TdxOcInplaceEdit *CreateEditor();

    // The view hooks of the chart.
    bool HasWindow() const override;
    void UpdateView() override;
    void UpdateViewRect(const QRect &Area) override;
    void RepaintViewNow() override;
    void SetViewUpdatesEnabled(bool Enabled) override;
    void ViewScrolled(int DX, int DY) override;
    void ViewRangeChanged() override;
    void EditModeChanged() override;
    void PlayAnimation() override;
    // The clock that times the animation's frames; a test may give the control its own.
    virtual std::chrono::steady_clock::time_point AnimationClock() const {
        return std::chrono::steady_clock::now();
    }

    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void changeEvent(QEvent *Event) override;
    void scrollContentsBy(int DX, int DY) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dragLeaveEvent(QDragLeaveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    // Keyboard, mouse and dragging (ChartInput.cpp, ChartDragDrop.cpp).
    void Navigate(int Key);
    void InsertByKey(bool AsChild);
    void SelectHitNode(TdxOcNode *Node);
    void StartDrag();
    void SetFeedback(TdxOcNode *Target, QPoint Point);
    void PaintFeedback(QPainter &Canvas);
    void AutoScroll(int X, int Y, TDragState State);
    void StopAutoScroll();
    void ShowAnimationFrame(int Step);

    TBorderStyle borderStyle_ = bsSingle;
    int scrollGuard_ = 0;
    bool animationFrame_ = false; // the next paint only shows the finished frame
    int animationStep_ = 0;
    QImage animationBitmap_;

    TdxOcInplaceEdit *editor_ = nullptr; // made on the first edit, a child of the viewport
    QByteArray linkMemory_;
    bool hidingEditor_ = false;
    bool mouseDown_ = false;
    bool dragging_ = false;
    QPoint pressPoint_;
    TdxOcNode *feedbackTarget_ = nullptr;
    QPoint feedbackPoint_;
    QPoint feedbackAnchor_;
    QTimer scrollTimer_;
    QPoint scrollStep_;
    bool scrollStalled_ = false;
};
