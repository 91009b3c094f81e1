#include "external/TLookupList.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "external/LookupRow.h"

namespace {

// Paints a row as the four columns of the header.
class RowPainter : public QStyledItemDelegate {
public:
    RowPainter(QHeaderView &Header, QListView &List)
        : QStyledItemDelegate(&List), header_(Header), list_(List) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override {
        return {header_.length(), TLookupList::RowHeight};
    }

    void paint(QPainter *Canvas, const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override {
        const bool Selected = Option.state & QStyle::State_Selected;
        const bool Focused = list_.hasFocus();
        const QPalette &Colors = list_.palette();
        QColor Back = Colors.color(QPalette::Base);
        QColor Ink = Colors.color(QPalette::Text);
        if (Selected) {
            // Without the focus the selection shows grey, as it shows while the window is
            // in the background.
            Back = Focused ? Colors.color(QPalette::Highlight) : QColor(0x80, 0x80, 0x80);
            Ink = Focused ? Colors.color(QPalette::HighlightedText) : QColor(Qt::white);
        }
        Canvas->fillRect(Option.rect, Back);
        Canvas->setPen(Ink);
        QFont Plain = list_.font();
        Plain.setBold(false);
        Plain.setItalic(false);
        Canvas->setFont(Plain);
        const QFontMetrics Metrics(Plain);
        const LookupRow::Values V = LookupRow::Split(Index.data().toString());
        int X = 2;
        for (int Column = 0; Column < 4; ++Column) {
            const int Width = header_.sectionSize(Column);
            const QString Text =
                TLookupList::FitText(V[static_cast<size_t>(Column)], Width, Metrics);
            Canvas->drawText(
                QPoint(Option.rect.left() + X, Option.rect.top() + 2 + Metrics.ascent()), Text);
            X = (Column == 0 ? 0 : X) + Width;
        }
    }

private:
    QHeaderView &header_;
    QListView &list_;
};

} // namespace

TLookupList::TLookupList(QHeaderView &Header, QWidget *Parent) : QListView(Parent) {
    setObjectName("ListBox");
    setItemDelegate(new RowPainter(Header, *this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

QString TLookupList::FitText(const QString &Text, int Width, const QFontMetrics &Metrics) {
    if (Metrics.horizontalAdvance(Text) <= Width) return Text;
    qsizetype Low = 0, High = Text.size() - 1; // the answer lies in [Low, High]
    while (Low < High) {
        const qsizetype Mid = (Low + High + 1) / 2;
        if (Metrics.horizontalAdvance(Text.left(Mid)) <= Width)
            Low = Mid;
        else
            High = Mid - 1;
    }
    return Text.left(Low);
}

void TLookupList::mousePressEvent(QMouseEvent *Event) {
    QListView::mousePressEvent(Event);
    pressed_ = Event->button() == Qt::LeftButton;
    pressPoint_ = Event->position().toPoint();
}

void TLookupList::mouseMoveEvent(QMouseEvent *Event) {
    if (pressed_ && DragAllowed && (Event->buttons() & Qt::LeftButton) &&
        (Event->position().toPoint() - pressPoint_).manhattanLength() >=
            QApplication::startDragDistance()) {
        pressed_ = false;
        if (StartDrag) StartDrag();
        return;
    }
    QListView::mouseMoveEvent(Event);
}
