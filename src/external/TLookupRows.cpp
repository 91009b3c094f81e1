/*
 * Holds the lookup rows as whole row texts and serves them to a view as a four-column table. Each
 * cell is split out of its row text on request, and the captions come from a separate list. Only
 * the display and accessible-text roles answer.
 */
#include "external/TLookupRows.h"

#include "external/LookupRow.h"

TLookupRows::TLookupRows(QObject *Parent) : QAbstractTableModel(Parent) {}

void TLookupRows::SetRows(const QStringList &Rows) {
    beginResetModel();
    rows_ = Rows;
    endResetModel();
}

void TLookupRows::SetCaptions(const QStringList &Captions) {
    captions_ = Captions;
    // Captions change no rows, so the header is told to repaint all four sections instead of the
    // whole model being reset.
    emit headerDataChanged(Qt::Horizontal, 0, Columns - 1);
}

QString TLookupRows::Row(int Index) const {
    return rows_.value(Index);
}

int TLookupRows::rowCount(const QModelIndex &Parent) const {
    return Parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TLookupRows::columnCount(const QModelIndex &Parent) const {
    return Parent.isValid() ? 0 : Columns;
}

QVariant TLookupRows::data(const QModelIndex &Index, int Role) const {
    if (!Index.isValid() || Index.row() >= rows_.size() || Index.column() >= Columns) return {};
    if (Role != Qt::DisplayRole && Role != Qt::AccessibleTextRole) return {};
    // The row text is split again for every cell read, since nothing is cached between calls.
    return LookupRow::Split(rows_[Index.row()])[static_cast<size_t>(Index.column())];
}

QVariant TLookupRows::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= Columns) return {};
    if (Role != Qt::DisplayRole && Role != Qt::AccessibleTextRole) return {};
    return captions_.value(Section);
}

Qt::ItemFlags TLookupRows::flags(const QModelIndex &Index) const {
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
