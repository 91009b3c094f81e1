#include "external/TLookupList.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Paints a cell as the list always looked: its text from the left, cut to the column's width,
// the first column 2 pixels in; a selected row grey while the list has no focus.
class CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(QTableView &List) : QStyledItemDelegate(&List), list_(List) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &Index) const override {
        return {list_.horizontalHeader()->sectionSize(Index.column()), TLookupList::RowHeight};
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
        Canvas->save();
        Canvas->fillRect(Option.rect, Back);
        Canvas->setClipRect(Option.rect);
        Canvas->setPen(Ink);
        QFont Plain = list_.font();
        Plain.setBold(false);
        Plain.setItalic(false);
        Canvas->setFont(Plain);
        const QFontMetrics Metrics(Plain);
        const int X = Index.column() == 0 ? 2 : 0;
        const QString Text =
            TLookupList::FitText(Index.data().toString(), Option.rect.width(), Metrics);
        Canvas->drawText(QPoint(Option.rect.left() + X, Option.rect.top() + 2 + Metrics.ascent()),
                         Text);
        Canvas->restore();
    }

private:
    QTableView &list_;
};

} // namespace

TLookupList::TLookupList(QWidget *Parent) : QTableView(Parent) {
    setObjectName("ListBox");
    setItemDelegate(new CellPainter(*this));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Rows are lines of one fixed height, without numbers beside them.
    QHeaderView *Lines = verticalHeader();
    Lines->hide();
    Lines->setSectionResizeMode(QHeaderView::Fixed);
    Lines->setMinimumSectionSize(RowHeight);
    Lines->setDefaultSectionSize(RowHeight);
    // The captions sort by a click (the source sorts, not the view) and keep their places.
    QHeaderView *Hdr = horizontalHeader();
    Hdr->setFixedHeight(HeaderHeight);
    Hdr->setSectionsClickable(true);
    Hdr->setSectionsMovable(false);
    Hdr->setSortIndicatorShown(false);
    Hdr->setStretchLastSection(false);
    Hdr->setSectionResizeMode(QHeaderView::Interactive);
    Hdr->setHighlightSections(false);
    Hdr->setMinimumSectionSize(8);
    Hdr->setDefaultSectionSize(100);
    Hdr->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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
    QTableView::mousePressEvent(Event);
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
    QTableView::mouseMoveEvent(Event);
}

void TLookupList::keyPressEvent(QKeyEvent *Event) {
    if (Event->matches(QKeySequence::Copy)) {
        Event->accept();
        if (CopyRow) CopyRow();
        return;
    }
    QTableView::keyPressEvent(Event);
}
