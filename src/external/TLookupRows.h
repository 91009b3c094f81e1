#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// The rows of the lookup list as a table of four columns under their captions, so that views,
// and through them assistive technology, read every caption and every cell. Each row is kept
// as its whole row text (see LookupRow), value 5 included; a cell is one value of it.
class TLookupRows : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int Columns = 4;

    explicit TLookupRows(QObject *Parent = nullptr);

    void SetRows(const QStringList &Rows);
    void SetCaptions(const QStringList &Captions);
    // The whole text of a row; empty outside the list.
    QString Row(int Index) const;
    QStringList Captions() const { return captions_; }

    int rowCount(const QModelIndex &Parent = {}) const override;
    int columnCount(const QModelIndex &Parent = {}) const override;
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &Index) const override;

private:
    QStringList rows_;
    QStringList captions_;
};
