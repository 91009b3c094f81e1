#pragma once

#include <functional>

#include <QTableView>

// The list of the lookup window: a table of four columns under a header of clickable,
// resizable captions, one row a person (or firm), 17 pixels high. Each cell is cut to its
// column's width. Once a row has been clicked it can be dragged; the drag carries the row's
// node record.
class TLookupList : public QTableView {
    Q_OBJECT

public:
    explicit TLookupList(QWidget *Parent);

    static constexpr int RowHeight = 17;
    static constexpr int HeaderHeight = 17;

    // The longest start of Text that is no wider than Width: characters are dropped from
    // the end until it fits. A binary search, so a very long value costs no more than a few
    // measurements.
    static QString FitText(const QString &Text, int Width, const QFontMetrics &Metrics);

    // The dragging is allowed (a row was clicked); Start runs the drag.
    bool DragAllowed = false;
    std::function<void()> StartDrag;
    // The copy key: the clipboard holds the current row's node record, never one cell's text.
    std::function<void()> CopyRow;

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;

private:
    QPoint pressPoint_;
    bool pressed_ = false;
};
