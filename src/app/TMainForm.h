#pragma once

#include <functional>
#include <memory>

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include "app/TMainFormActions.h"
#include "chart/widget/TdxRankloom.h"
#include "platform/Prompts.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QPrinter;
class QPushButton;
class SettingsIni;
class MainFormLookup;
class TfrmHelp;
class TfrmLookup;
class TfrmProp;

// The main window: tool bar, the chart, bottom bar, status bar and menus, the chart library
// (the list of chart files in the chart folder, loading, saving, Save As, Open, delete) and the
// node commands. The modified flag of the whole program is the enabled state of sbSave.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Arguments are the command line without the program name.
    explicit TMainForm(const QStringList &Arguments, QWidget *Parent = nullptr);
    ~TMainForm() override;

    TdxRankloom *Tree = nullptr;
    TfrmProp *frmProp = nullptr; // the node properties window, made hidden at start
    QString ChartFolder;
    QString LastOpenFolder;
    QString UserName, Password;
    bool ShiftHeld = false; // the last key pressed in the chart had exactly Shift held

    // Commands (each runs inside the default error handler).
    void AddNodeClick();
    void AddChildNodeClick();
    void RenameNodeClick();
    void DeleteNodeClick();
    void ShapeClick(int Shape);
    void AssistantClick();
    void CopyNodeClick();
    void PasteNodeClick();
    void sbSaveClick();
    void SaveAsClick();
    void OpenClick();
    void sbNewClick();
    void sbDeleteClick();
    void ChooseChart(int Index); // the user picks a list entry
    // The same, when the list already shows Index and Before was chosen until then: a chart
    // that fails to load (or to be saved first) puts the list back to Before.
    void ChooseChart(int Index, int Before);
    // The list is opened: offers to save; false when the user cancelled (the list stays shut).
    bool ListDropDown();
    void StyleChange(int Index);
    void sbSampleClick();
    void sbExportClick();       // opens the export menu above the Export button
    void OpenSample(int Index); // one of SampleCharts()
    void ShowProperties(bool Visible);
    void OptionsClick();
    void ShowHelp(bool Visible);
    TfrmHelp *Help() const { return frmHelp; }
    void RealRefresh();
    void AppIdle();

    // Printing (MainFormPrint.cpp): the chart on one page of the current printer, and the
    // printer set-up (a right click on Print, or "Printer Setup").
    void btnPrintClick();
    void PrinterSetupClick();
    QPrinter &Printer(); // the current printer, made on first use
    // The printer set-up dialog (Qt's print dialog when not set); tests replace it.
    std::function<void(QPrinter &Printer)> PrinterSetupDialog;
    // "Export to PDF" (MainFormPrint.cpp); does nothing without the PDF engine.
    void puExportPDFClick();
    bool PdfAvailable = false; // the PDF engine was found at start

    // Links (a node text "visible{target}"): editing, following, hover hint.
    void SetShellProperties();
    void TreeDblClick();
    void OpenLink(const QString &Target);
    void OpenChart(const QString &Target);
    void TreeMouseMove(int X, int Y);
    // How a document is opened (the desktop's handler) and how a second copy of the program
    // starts; tests replace them.
    std::function<void(const QString &Target)> OpenDocument;
    std::function<void(const QStringList &Arguments)> StartSecondCopy;

    // Replaces the chart with one built from an HR staff export (a new, unnamed, changed
    // chart); people placed at the top for want of a manager are counted in the status bar
    // and skipped lines are reported afterwards.
    void OrgHRCreate(const QString &FileName);
    static constexpr int kImportNoticeMs = 30000;

    // Hands the selected box and the boxes below it (pre-order, ", " between texts) to the
    // workforce application with Sender's tag; tag 8 then closes the window.
    void CallWorkforce(QAction *Sender);

    // The lookup window, chart generation and the external link (MainFormLookup.cpp).
    // Opening shows the window, creating it (and filling its list) when there is none.
    void LookupClick(bool Firms);
    void OpenLookup();
    void ExternalSetupClick();
    TfrmLookup *LookupWindow() const;
    bool FirmsMode() const;
    MainFormLookup &LookupSide() { return *lookup_; }

    // Offers to save unsaved changes: mrYes when it was saved, mrNo when the user answered No
    // or there was nothing to ask, mrCancel when the user cancelled or a wanted save did not
    // happen (nothing that replaces the chart may go on then).
    TModalResult AskToSave();

    // Fills the chart list from the chart folder.
    void FillOrgList();
    // The list entry that stands for the chart file Path (the file of that name in the chart
    // folder), or -1 when none does.
    int EntryOfFile(const QString &Path) const;
    QComboBox *ChartList() const { return cbRankloom; }
    QComboBox *StyleBox() const { return cbStyle; }
    bool Modified() const;
    void SetModified(bool Value);
    QString StatusText(int Panel) const;
    void SetStatusText(int Panel, const QString &Text);
    QMenu *ContextMenu() const { return PopupMenu1; }
    QMenu *ExportMenu() const { return puExport; }
    // Every command of the window; connect to these rather than to buttons or menu items.
    const TMainFormActions &Actions() const { return Acts; }

    // Depth-first search for the first node whose text contains Text, siblings before a
    // node's own children.
    static TdxOcNode *FindNodeWithText(TdxOcNode *Node, const QByteArray &Text);

protected:
    void closeEvent(QCloseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void BuildToolBar(QWidget *Bar);
    void BuildBottomBar(QWidget *Bar);
    void BuildMenus();
    void ConnectLookupActions(); // MainFormLookup.cpp
    void FormCreate(const QStringList &Arguments);
    void ReadSettings();
    void LoadChart(const QString &FileName);
    void ContextMenuPopup();
    void ConnectWorkforce();
    void NodesMenuPopup();
    void FileMenuPopup();
    void OptionsMenuPopup();
    void PasteTimerTick();
    void ToolBarActionStates();
    void TreeKeyDown(int Key, Qt::KeyboardModifiers Shift);
    // F2 edits the selected box in place (the chart's own key); it opens the lookup window
    // when no box is selected, and always next to the forms suite (Shift: firms). True when
    // the key opened the lookup window.
    bool F2OpensLookup(Qt::KeyboardModifiers Shift) const;
    bool F2Pressed(int Key, Qt::KeyboardModifiers Shift);

    TMainFormActions Acts{this};
    QToolButton *sbAdd, *sbAddChild, *sbEdit, *sbCopy, *sbPaste, *sbDelNode, *sbExpand, *sbCollapse,
        *sbZoom, *sbRotate, *sbNew, *sbProp, *sbCompact;
    QPushButton *sbSave, *sbDelete, *btnPrint, *sbExport, *sbSample, *sbOptions, *sbHelp, *sbClose;
    QComboBox *cbRankloom, *cbStyle;
    QLabel *Panels[4];
    QMenu *PopupMenu1, *FileMenu, *NodesMenu, *OptionsMenu, *puExport, *puSample;
    QMenu *FileExport, *NodesShape, *PopupShape;
    QAction *AssistantSeparator, *LookupSeparator;
    QTimer Timer1, IdleTimer;
    std::unique_ptr<SettingsIni> Ini;
    TfrmHelp *frmHelp = nullptr;
    std::unique_ptr<QPrinter> printer_;
    bool SuiteMode = false;
    qint64 lastRefresh_ = 0;
    friend class MainFormLookup;
    std::unique_ptr<MainFormLookup> lookup_;
};
