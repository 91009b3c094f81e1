#pragma once

#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include "external/LookupRow.h"

class QHeaderView;
class TLookupHost;
class TLookupList;
class TLookupRows;

// The "Lookup List" window: people (or firms) from an outside source in four columns, kept on
// top of the other windows. A clicked row is put on the clipboard as a node record; "Add"
// pastes it under the selected box, dragging it onto the chart drops it there, "Replace"
// rewrites the selected box and "AutoGen" builds a chart below the person.
//
// Its bounds, column widths and sort column are kept in the user's settings. "Close" hides
// the window; its close box frees it.
class TfrmLookup : public QWidget {
    Q_OBJECT

public:
    // Creates the window from the settings (not shown, the list empty: FillList(SortColumn())
    // reads it).
    explicit TfrmLookup(TLookupHost &Host, QWidget *Parent = nullptr);
    ~TfrmLookup() override;

    // Clears the list and reads it again from the source, sorted by the given column where
    // the source can sort.
    void FillList(int SortColumn);

    // Commands, as the buttons, a row click and the header run them.
    void ListBoxClick(int Row);
    void sb1Click(); // "Add"
    void sb2Click(); // "Replace"
    void AutoCreate();
    void sb4Click(); // "Close"
    void HeaderClick(int Section);
    // The drop of a row on the chart happened: a row must be clicked again to be added.
    void RowDropped();

    int RowCount() const;
    QString Row(int Index) const;
    int CurrentRow() const;
    int SortColumn() const { return sortColumn_; }
    QStringList Captions() const;
    bool DragArmed() const { return dragArmed_; }

    // The parts, as tests and the main window reach them.
    TLookupList *ListBox = nullptr;
    QHeaderView *Hdr = nullptr;  // the list's own header
    TLookupRows *Rows = nullptr; // what the list shows
    QPushButton *sb1 = nullptr, *sb2 = nullptr, *sb3 = nullptr, *sb4 = nullptr;

    // The record a row click puts on the clipboard, and its box's text (stored form), width
    // and height.
    struct TBox {
        QString Text;
        int Width = 0;
        int Height = 0;
    };
    static TBox MeasureBox(const LookupRow::Values &V, bool Firm, const QFont &Font);
    static QString NodeRecord(const TBox &Box);

protected:
    void changeEvent(QEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void ReadLayout();
    void WriteBounds();
    void WriteColumns();
    void LayOutButtons();
    void StartRowDrag();

    TLookupHost &host_;
    QWidget *panel_ = nullptr;
    bool creating_ = false; // the stored layout is being applied: nothing is written
    bool filling_ = false;  // the list is being refilled: selection changes are no clicks
    bool dragArmed_ = false;
    int sortColumn_ = 0;

    friend class TLookupList;
};
