// The main window: its layout, menus, start-up steps, idle refresh, style box and closing.

#include "app/TMainForm.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/AppGuard.h"
#include "app/EmbeddedFiles.h"
#include "app/MainFormLookup.h"
#include "app/MainFormOutput.h"
#include "app/MainFormWord.h"
#include "app/ProjectIcon.h"
#include "app/SampleCharts.h"
#include "app/TOptionsForm.h"
#include "app/TfrmHelp.h"
#include "app/TfrmProp.h"
#include "external/OrgHRCreate.h"
#include "formats/NodeRecordText.h"
#include "output/ApplicationLook.h"
#include "output/PdfExport.h"
#include "platform/ClipboardText.h"
#include "platform/FileAssociation.h"
#include "platform/JpegCodec.h"
#include "platform/MessagePump.h"
#include "platform/SettingsIni.h"
#include "platform/UserSettings.h"

namespace {

// The chart list: opening it first offers to save the current chart, and a Cancel there
// keeps it shut. It notes the entry chosen before the user picks another (by the list, a key
// or the wheel), so that a chart that fails to load, or a pick the user cancels, can leave
// the list as it was; and whether the question was already put for this pick.
class ChartListBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<bool()> BeforePopup;
    int EntryBeforePick = -1;
    bool Asked = false;
    void showPopup() override {
        if (BeforePopup && !BeforePopup()) return;
        Asked = true;
        EntryBeforePick = currentIndex();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        // A pick from the list is reported after this; a later key or wheel pick asks anew.
        QTimer::singleShot(0, this, [this] { Asked = false; });
    }

protected:
    void keyPressEvent(QKeyEvent *Event) override {
        EntryBeforePick = currentIndex();
        QComboBox::keyPressEvent(Event);
    }
    void wheelEvent(QWheelEvent *Event) override {
        EntryBeforePick = currentIndex();
        QComboBox::wheelEvent(Event);
    }
};

// A status bar panel: at least its designed width, wider when its text needs it, so that a
// big chart's size (' Chart: 1950.52" x 4.5"') is never cut.
class StatusPanel : public QLabel {
public:
    StatusPanel(int Width, QWidget *Parent) : QLabel(Parent), width_(Width) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return Fit(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return Fit(QLabel::minimumSizeHint()); }

protected:
    // The widest form of the text: bold as the link panel draws it, plus a margin either side.
    virtual QFont TextFont() const { return font(); }

private:
    QSize Fit(QSize Size) const {
        const int Needed = QFontMetrics(TextFont()).horizontalAdvance(text()) + 8;
        return {std::max(width_, Needed), Size.height()};
    }
    int width_;
};

// Status bar panel 2: white bold text on navy while it says something ("Linked Node").
class LinkPanel : public StatusPanel {
public:
    using StatusPanel::StatusPanel;

protected:
    QFont TextFont() const override {
        QFont Bold = font();
        Bold.setBold(true);
        return Bold;
    }

protected:
    void paintEvent(QPaintEvent *Event) override {
        if (text().isEmpty()) {
            QLabel::paintEvent(Event);
            return;
        }
        QPainter P(this);
        P.fillRect(rect(), QColor(0x00, 0x00, 0x80));
        QFont Bold = font();
        Bold.setBold(true);
        P.setFont(Bold);
        P.setPen(Qt::white);
        const int TextWidth = QFontMetrics(Bold).horizontalAdvance(text().trimmed());
        P.drawText(QPoint(width() / 2 - TextWidth / 2, 2 + QFontMetrics(Bold).ascent()), text());
    }
};

// A flat 23 x 23 tool-bar button that shows an action: its picture, hint, enabled and checked
// state.
QToolButton *ToolButton(QWidget *Bar, int Left, QAction *Action) {
    auto *B = new QToolButton(Bar);
    B->setGeometry(Left, 4, 23, 23);
    B->setAutoRaise(true);
    B->setIconSize(QSize(16, 16));
    B->setDefaultAction(Action);
    return B;
}

// A captioned push button that runs an action. The two keep one enabled state whichever side
// is set, so code that enables the button enables the command in the menus too.
class ButtonBinding : public QObject {
public:
    ButtonBinding(QPushButton *Button, QAction *Action) : QObject(Button), B(Button), A(Action) {
        B->setEnabled(A->isEnabled());
        connect(B, &QPushButton::clicked, A, [this] { A->trigger(); });
        connect(A, &QAction::changed, this, [this] { B->setEnabled(A->isEnabled()); });
        B->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::EnabledChange) A->setEnabled(B->isEnabled());
        return false;
    }

private:
    QPushButton *B;
    QAction *A;
};

QPushButton *Button(QWidget *Bar, int Left, int Width, const QString &Caption,
                    const QString &Hint = {}) {
    auto *B = new QPushButton(Caption, Bar);
    B->setGeometry(Left, 5, Width, 21);
    if (!Hint.isEmpty()) B->setToolTip(Hint);
    return B;
}

} // namespace

TMainForm::TMainForm(const QStringList &Arguments, QWidget *Parent) : QMainWindow(Parent) {
    setWindowTitle("Rankloom");
    resize(814, 564);
    setMinimumSize(700, 400);
    QFont WindowFont("MS Sans Serif");
    WindowFont.setPointSize(8); // 11 pixels high on a 96 dpi screen
    setFont(WindowFont);

    auto *Central = new QWidget(this);
    auto *Column = new QVBoxLayout(Central);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    auto *Top = new QWidget(Central);
    Top->setFixedHeight(31);
    Tree = new TdxRankloom(Central);
    auto *Bottom = new QWidget(Central);
    Bottom->setFixedHeight(30);
    Column->addWidget(Top);
    Column->addWidget(Tree, 1);
    Column->addWidget(Bottom);
    setCentralWidget(Central);
    BuildToolBar(Top);
    BuildBottomBar(Bottom);

    for (int I = 0; I < 4; ++I) {
        const int Width = I < 3 ? 125 : 50;
        Panels[I] = I == 2 ? new LinkPanel(Width, this) : new StatusPanel(Width, this);
        statusBar()->addWidget(Panels[I]);
    }
    Panels[0]->setText(" Node:");
    Panels[1]->setText(" Chart:");
    statusBar()->setFixedHeight(21);

    // The chart as the application uses it.
    UseApplicationLook(*Tree);
    Tree->SetOptions(ocSelect | ocFocus | ocButtons | ocEdit | ocCanDrag | ocShowDrag);
    Tree->setFont(WindowFont);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    Tree->OnCreateNode = [](TdxOcChart *, TdxOcNode *N) {
        N->SetShape(nsRectangle);
        N->SetColor(clWhite);
        N->SetAlign(naCenter);
        N->SetImageAlign(iaLT);
    };
    Tree->OnExpansion = Tree->OnCollapsing = [](TdxOcChart *C, TdxOcNode *, bool &) {
        C->Assistant.LinesSuspended = true;
    };
    Tree->OnExpanded =
        Tree->OnCollapsed = [](TdxOcChart *C, TdxOcNode *) { C->Assistant.LinesSuspended = false; };
    Tree->RealRefresh = [this] { RealRefresh(); };
    Tree->OnKeyDown = [this](TdxCustomRankloom *, int &Key, Qt::KeyboardModifiers Shift) {
        if (F2Pressed(Key, Shift)) Key = 0;
        TreeKeyDown(Key, Shift);
    };
    Tree->OnKeyUp = [this](TdxCustomRankloom *, int &, Qt::KeyboardModifiers) {
        ShiftHeld = false;
    };
    Tree->OnDblClick = [this](TdxCustomRankloom *) { RunGuarded([&] { TreeDblClick(); }); };
    Tree->OnMouseMove = [this](TdxCustomRankloom *, Qt::KeyboardModifiers, int X, int Y) {
        TreeMouseMove(X, Y);
    };
    Tree->MarkModified = [this] { SetModified(true); };

    frmProp = new TfrmProp(*Tree, this);
    frmProp->hide();
    frmProp->OnModified = [this] { SetModified(true); };
    frmProp->RealRefresh = [this] { RealRefresh(); };
    frmProp->OnVisibleChanged = [this](bool Visible) {
        Acts.PropertiesWindow->setChecked(Visible);
    };
    Tree->OnChanging = [this](TdxOcChart *, TdxOcNode *Node, bool &) {
        frmProp->TreeChanging(Node);
    };
    // The selection also moves without asking (deleting, pasting, dropping, importing,
    // generating, clearing): the window follows every move, so it never shows, and writes
    // back, a box that is no longer the selected one.
    Tree->OnChange = [this](TdxOcChart *, TdxOcNode *Node) { frmProp->TreeChanging(Node); };
    // ... and the selected box changes under it (an import names the box it selected first,
    // an edit in place, a lookup's Replace).
    Tree->NodeEdited = [this](TdxOcChart *, TdxOcNode *Node) {
        if (Node == Tree->Selected()) frmProp->NodeEdited(Node);
    };

    BuildMenus();
    ConnectPictureCommands(*this);
    ConnectWordCommands(*this);
    connect(Tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &At) {
        ContextMenuPopup();
        PopupMenu1->popup(Tree->mapToGlobal(At));
    });
    ConnectWorkforce();
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { PasteTimerTick(); });
    // Idle time: the status bar and the paste state follow the chart.
    IdleTimer.setInterval(250);
    connect(&IdleTimer, &QTimer::timeout, this, [this] { AppIdle(); });
    IdleTimer.start();

    RunGuarded([&] { FormCreate(Arguments); });
    lookup_ = std::make_unique<MainFormLookup>(*this);
    ConnectLookupActions();
}

TMainForm::~TMainForm() {
    // The chart outlives this object's members while Qt deletes the child widgets: it must
    // not call back into a half-destroyed window.
    Tree->RealRefresh = nullptr;
    Tree->MarkModified = nullptr;
    Tree->OnKeyDown = nullptr;
    Tree->OnKeyUp = nullptr;
    Tree->OnChanging = nullptr;
    Tree->OnChange = nullptr;
    Tree->NodeEdited = nullptr;
}

void TMainForm::BuildToolBar(QWidget *Bar) {
    const TMainFormActions &A = Acts;
    sbAdd = ToolButton(Bar, 8, A.AddNode);
    sbAddChild = ToolButton(Bar, 34, A.AddChildNode);
    sbEdit = ToolButton(Bar, 60, A.EditNode);
    sbCopy = ToolButton(Bar, 86, A.CopyNode);
    sbPaste = ToolButton(Bar, 112, A.PasteNode);
    sbDelNode = ToolButton(Bar, 138, A.DeleteNode);
    sbExpand = ToolButton(Bar, 173, A.FullExpand);
    sbCollapse = ToolButton(Bar, 199, A.FullCollapse);
    sbZoom = ToolButton(Bar, 225, A.Zoom);
    sbRotate = ToolButton(Bar, 251, A.Rotated);
    sbNew = ToolButton(Bar, 289, A.NewChart);
    for (int Left : {166, 280}) { // between the node, view and chart groups
        auto *Line = new QFrame(Bar);
        Line->setFrameShape(QFrame::VLine);
        Line->setFrameShadow(QFrame::Sunken);
        Line->setGeometry(Left, 5, 2, 21);
    }
    auto *List = new ChartListBox(Bar);
    List->BeforePopup = [this] {
        bool Open = false;
        RunGuarded([&] { Open = ListDropDown(); });
        return Open;
    };
    cbRankloom = List;
    cbRankloom->setGeometry(318, 5, 169, 21);
    sbSave = Button(Bar, 492, 72, "Save", A.SaveChart->toolTip());
    new ButtonBinding(sbSave, A.SaveChart);
    sbDelete = Button(Bar, 568, 72, "Delete");
    new ButtonBinding(sbDelete, A.DeleteChart);
    sbProp = ToolButton(Bar, 645, A.PropertiesWindow);
    sbCompact = ToolButton(Bar, 671, A.Compact);

    // Right clicks: New opens the Open dialog, Save saves under another name.
    auto Guard = [this](void (TMainForm::*Command)()) {
        return [this, Command] { RunGuarded([&] { (this->*Command)(); }); };
    };
    sbNew->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sbNew, &QWidget::customContextMenuRequested, this, Guard(&TMainForm::OpenClick));
    sbSave->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sbSave, &QWidget::customContextMenuRequested, this, Guard(&TMainForm::SaveAsClick));
    connect(cbRankloom, &QComboBox::activated, this, [this, List](int Index) {
        RunGuarded([&] {
            // A key or the wheel picks without opening the list: the question comes now, and
            // a Cancel puts the list back. "<New Chart>" asks for itself.
            const bool Asked = std::exchange(List->Asked, false);
            if (!Asked && Index > 0 && AskToSave() == mrCancel) {
                cbRankloom->setCurrentIndex(List->EntryBeforePick);
                return;
            }
            ChooseChart(Index, List->EntryBeforePick);
        });
    });
}

void TMainForm::BuildBottomBar(QWidget *Bar) {
    btnPrint = Button(Bar, 5, 90, "Print", Acts.Print->toolTip());
    new ButtonBinding(btnPrint, Acts.Print);
    btnPrint->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnPrint, &QWidget::customContextMenuRequested, Acts.PrinterSetup, &QAction::trigger);
    sbExport = Button(Bar, 103, 90, "Export", "Export chart");
    sbExport->setEnabled(false);
    cbStyle = new QComboBox(Bar);
    cbStyle->setGeometry(200, 5, 82, 21);
    cbStyle->setToolTip("Chart Type");
    cbStyle->addItems({"Plain", "Enhanced"});
    sbSample = Button(Bar, 395, 72, "Samples");
    sbOptions = Button(Bar, 472, 72, "Options");
    sbHelp = Button(Bar, 548, 72, "Help");
    sbClose = Button(Bar, 625, 72, "Close");
    connect(cbStyle, &QComboBox::activated, this, [this](int Index) { StyleChange(Index); });
    connect(sbExport, &QPushButton::clicked, this,
            [this] { RunGuarded([&] { sbExportClick(); }); });
    connect(sbSample, &QPushButton::clicked, this, [this] { sbSampleClick(); });
    connect(sbOptions, &QPushButton::clicked, this,
            [this] { RunGuarded([&] { OptionsClick(); }); });
    sbHelp->setCheckable(true);
    connect(sbHelp, &QPushButton::clicked, this,
            [this](bool Down) { RunGuarded([&] { ShowHelp(Down); }); });
    connect(sbClose, &QPushButton::clicked, this, &QWidget::close);
}

// Places the actions in the menus and connects the commands this window owns.
void TMainForm::BuildMenus() {
    const TMainFormActions &A = Acts;
    auto On = [this](QAction *Action, auto Command) {
        connect(Action, &QAction::triggered, this, [Command] { RunGuarded(Command); });
    };
    On(A.NewChart, [this] { sbNewClick(); });
    On(A.OpenChart, [this] { OpenClick(); });
    On(A.SaveChart, [this] { sbSaveClick(); });
    On(A.SaveChartAs, [this] { SaveAsClick(); });
    On(A.Options, [this] { OptionsClick(); });
    On(A.Print, [this] { btnPrintClick(); });
    On(A.PrinterSetup, [this] { PrinterSetupClick(); });
    On(A.ExportPDF, [this] { puExportPDFClick(); });
    A.ExportPDF->setEnabled(true); // without the engine the command does nothing
    On(A.ContextOptions, [this] { OptionsClick(); });
    connect(A.Exit, &QAction::triggered, this, &QWidget::close);
    On(A.DeleteChart, [this] { sbDeleteClick(); });
    On(A.AddNode, [this] { AddNodeClick(); });
    On(A.AddChildNode, [this] { AddChildNodeClick(); });
    On(A.EditNode, [this] { RenameNodeClick(); });
    On(A.CopyNode, [this] { CopyNodeClick(); });
    On(A.PasteNode, [this] { PasteNodeClick(); });
    On(A.DeleteNode, [this] { DeleteNodeClick(); });
    for (QAction *Shape : {A.ShapeRectangle, A.ShapeRoundRect, A.ShapeEllipse, A.ShapeDiamond})
        On(Shape, [this, Shape] { ShapeClick(Shape->data().toInt()); });
    connect(A.Properties, &QAction::triggered, this, [this] { ShowProperties(true); });
    connect(A.NodeProperties, &QAction::triggered, this, [this] { ShowProperties(true); });
    connect(A.PropertiesWindow, &QAction::triggered, this,
            [this](bool Down) { ShowProperties(Down); });
    On(A.FullExpand, [this] { Tree->FullExpand(); });
    On(A.FullCollapse, [this] { Tree->FullCollapse(); });
    // The switches invert the chart's own state, so a check mark that fell behind the chart
    // cannot make a click do nothing.
    auto Switch = [this](QAction *Action, auto Get, auto Set) {
        connect(Action, &QAction::triggered, this, [this, Action, Get, Set] {
            Set(!Get());
            Action->setChecked(Get());
            RealRefresh();
        });
    };
    Switch(
        A.Zoom, [this] { return Tree->Zoom(); }, [this](bool V) { Tree->SetZoom(V); });
    Switch(
        A.Rotated, [this] { return Tree->Rotated(); }, [this](bool V) { Tree->SetRotated(V); });
    // The compact layout is kept with the chart: switching it is a change to save.
    Switch(
        A.Compact, [this] { return Tree->Compact(); },
        [this](bool V) {
            Tree->SetCompact(V);
            SetModified(true);
        });
    auto Option = [this](TdxOcOption O) {
        return [this, O](bool V) {
            Tree->SetOptions(V ? Tree->Options() | O : Tree->Options() & ~TdxOcOptions(O));
        };
    };
    Switch(
        A.Animated, [this] { return bool(Tree->Options() & ocAnimate); }, Option(ocAnimate));
    Switch(
        A.ThreeD, [this] { return bool(Tree->Options() & ocRect3D); }, Option(ocRect3D));
    connect(A.Help, &QAction::triggered, this, [this] {
        if (!sbHelp->isChecked()) RunGuarded([&] { ShowHelp(true); });
    });
    On(A.MakeAssistant, [this] { AssistantClick(); });
    On(A.LinkTo, [this] { SetShellProperties(); });
    const std::pair<QAction *, int> Samples[] = {
        {A.SampleCompany, 0}, {A.SampleUSGovernment, 1}, {A.SampleKorvan, 2}};
    for (const auto &[Sample, Index] : Samples)
        On(Sample, [this, Index = Index] { OpenSample(Index); });

    FileMenu = menuBar()->addMenu("&File");
    FileMenu->addActions({A.NewChart, A.OpenChart, A.SaveChart, A.SaveChartAs});
    FileMenu->addSeparator();
    FileMenu->addActions({A.Print, A.PrinterSetup, A.Options});
    FileExport = FileMenu->addMenu(ProjectIcon("export"), "Export");
    FileExport->addActions({A.MainWord, A.MainBMP, A.MainJPEG});
    FileMenu->addSeparator();
    FileMenu->addAction(A.Exit);
    connect(FileMenu, &QMenu::aboutToShow, this, [this] { FileMenuPopup(); });

    const QList<QAction *> Shapes{A.ShapeRectangle, A.ShapeRoundRect, A.ShapeEllipse,
                                  A.ShapeDiamond};
    NodesMenu = menuBar()->addMenu("&Nodes");
    NodesMenu->addActions({A.AddNode, A.AddChildNode});
    NodesMenu->addSeparator();
    NodesMenu->addActions({A.EditNode, A.CopyNode, A.PasteNode, A.DeleteNode});
    NodesMenu->addSeparator();
    NodesShape = NodesMenu->addMenu(ProjectIcon("shapes"), "Shape");
    NodesShape->addActions(Shapes);
    NodesMenu->addAction(A.Properties);
    connect(NodesMenu, &QMenu::aboutToShow, this, [this] { NodesMenuPopup(); });

    OptionsMenu = menuBar()->addMenu("Options");
    OptionsMenu->addActions({A.FullExpand, A.FullCollapse});
    OptionsMenu->addSeparator();
    OptionsMenu->addActions({A.Zoom, A.Rotated, A.Compact, A.Animated, A.ThreeD});
    connect(OptionsMenu, &QMenu::aboutToShow, this, [this] { OptionsMenuPopup(); });
    menuBar()->addAction(A.Help);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({A.CopyNode, A.PasteNode});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({A.CopyChartBMP, A.CopyChartJPEG});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(A.MakeAssistant);
    AssistantSeparator = PopupMenu1->addSeparator();
    PopupMenu1->addActions({A.FullExpand, A.FullCollapse});
    PopupMenu1->addSeparator();
    PopupShape = PopupMenu1->addMenu(ProjectIcon("shapes"), "Shape");
    PopupShape->addActions(Shapes);
    PopupMenu1->addActions({A.Zoom, A.Rotated, A.Compact, A.Animated, A.ThreeD});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({A.NodeProperties, A.ContextOptions});
    LookupSeparator = PopupMenu1->addSeparator();
    LookupSeparator->setVisible(false);
    PopupMenu1->addActions(
        {A.ResumesLookup, A.ExternalLookup, A.ExternalSetup, A.LinkTo, A.Employees});
    // The keys work while the menu is closed.
    addActions({A.ResumesLookup, A.ExternalLookup, A.ExternalSetup, A.LinkTo});

    // A menu sets the enabled state of the actions it shows by its own rules; once it closes,
    // the tool bar's buttons go back to theirs.
    for (QMenu *Menu : {NodesMenu, OptionsMenu, PopupMenu1})
        connect(Menu, &QMenu::aboutToHide, this, [this] { ToolBarActionStates(); });

    puExport = new QMenu(this);
    puExport->addActions({A.ExportWord, A.ExportPDF, A.ExportBMP, A.ExportJPEG});
    puSample = new QMenu(this);
    puSample->addActions({A.SampleCompany, A.SampleUSGovernment, A.SampleKorvan});
}

// Tool-bar buttons are always enabled, except Paste, which follows the clipboard.
void TMainForm::ToolBarActionStates() {
    for (QAction *A :
         {Acts.EditNode, Acts.CopyNode, Acts.DeleteNode, Acts.FullExpand, Acts.FullCollapse})
        A->setEnabled(true);
    Acts.PasteNode->setEnabled(NodeRecordText::HasHeader(ClipboardText::AsText()));
}

// The start-up steps that read the settings, prepare the chart folder and act on the
// command line.
void TMainForm::FormCreate(const QStringList &Arguments) {
    const QString First = Arguments.value(0);
    if (Arguments.size() == 2) {
        UserName = Arguments[0];
        Password = Arguments[1];
    }
    cbStyle->setCurrentIndex(0);
    Tree->EnhancedStyle = false;

    ChartFolder = QDir::currentPath() + "/Rankloom";
    {
        UserSettings Key;
        const QString Path = Key.ReadString(UserSettings::Path);
        if (!Path.isEmpty()) ChartFolder = Path;
    }
    QDir().mkpath(ChartFolder);

    Tree->SetOptions(Tree->Options() | ocAnimate | ocRect3D);
    Acts.Animated->setChecked(true);
    Acts.ThreeD->setChecked(true);
    FillOrgList();
    cbRankloom->setCurrentIndex(0);

    Ini = std::make_unique<SettingsIni>();
    SuiteMode = Ini->SuiteMode();
    if (SuiteMode) {
        setWindowTitle("Vemdo " + windowTitle());
        cbStyle->addItem("SF330 Border");
        cbStyle->resize(cbStyle->width() + 20, cbStyle->height());
    }
    FileAssociation::Register(QCoreApplication::applicationFilePath());
    ReadSettings();
    QFont WindowFont = font(); // the window follows the chart font's name and size
    WindowFont.setFamily(Tree->font().family());
    if (Tree->font().pointSize() > 0) WindowFont.setPointSize(Tree->font().pointSize());
    setFont(WindowFont);
    Tree->EnhancedStyle = cbStyle->currentIndex() == 1;

    const bool One = Arguments.size() == 1 && First != "N";
    const bool Loaded =
        One && First.toLower().contains(".org") && !First.toLower().contains("splash");
    if (Loaded) LoadChart(First);
    // The file is opened under its name as given: only the test ignores case.
    const bool HRImport = IsOrgHRArgument(Arguments);
    if (HRImport) RunGuarded([&] { OrgHRCreate(First); });
    Tree->OnDragDrop = nullptr;
    Tree->OnDragOver = nullptr;
    PdfAvailable = PdfEngineInstalled();
    // A list entry is chosen only for the chart file it stands for; an imported chart, or one
    // from another folder, stays unnamed, so that saving it cannot overwrite another chart.
    if (Loaded && !HRImport) cbRankloom->setCurrentIndex(EntryOfFile(First));
}

void TMainForm::ReadSettings() {
    UserSettings Key;
    if (!Key.Exists()) return;
    const int Style = Key.ReadInteger(UserSettings::Style, cbStyle->currentIndex());
    cbStyle->setCurrentIndex(Style < cbStyle->count() ? Style : -1);
    QFont Font = Tree->font();
    const QString Name = Key.ReadString(UserSettings::FontName);
    if (!Name.isEmpty()) Font.setFamily(Name);
    const int Size = Key.ReadInteger(UserSettings::FontSize, 0);
    if (Size > 0) Font.setPointSize(Size);
    const QString Style2 = Key.ReadString(UserSettings::FontStyle);
    if (!Style2.isEmpty()) {
        Font.setBold(Style2.contains("Bold"));
        Font.setItalic(Style2.contains("Italic"));
        Font.setUnderline(Style2.contains("Underline"));
        Font.setStrikeOut(Style2.contains("Strikeout"));
    }
    Tree->setFont(Font);
}

void TMainForm::StyleChange(int Index) {
    Tree->EnhancedStyle = Index == 1;
    RealRefresh();
    UserSettings().WriteInteger(UserSettings::Style, Index);
}

bool TMainForm::Modified() const {
    return Acts.SaveChart->isEnabled();
}

void TMainForm::SetModified(bool Value) {
    Acts.SaveChart->setEnabled(Value);
}

QString TMainForm::StatusText(int Panel) const {
    return Panels[Panel]->text();
}

void TMainForm::SetStatusText(int Panel, const QString &Text) {
    Panels[Panel]->setText(Text);
}

// Refreshes the chart at once; called after every expand, collapse, scroll and command. While
// a long operation calls it again and again, it repaints and handles events no more often than
// a screen shows pictures.
void TMainForm::RealRefresh() {
    const qint64 Now = TickCount();
    if (Now - lastRefresh_ < 16) return;
    lastRefresh_ = Now;
    Tree->viewport()->update();
    ProcessMessages();
    lastRefresh_ = TickCount();
}

void TMainForm::AppIdle() {
    Acts.PropertiesWindow->setEnabled(Tree->Count() > 0);
    if (Tree->Count() > 0) {
        const double Dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
        auto Inches = [Dpi](int Pixels) { return QString::number(Pixels / Dpi, 'f', 2); };
        Panels[0]->setText(" Chart: " + Inches(Tree->ChartWidth()) + "\" x " +
                           Inches(Tree->ChartHeight()) + "\"");
        if (TdxOcNode *N = Tree->Selected()) {
            const int W = Tree->Scale(N->Width() ? N->Width() : Tree->DefaultNodeWidth());
            const int H = Tree->Scale(N->Height() ? N->Height() : Tree->DefaultNodeHeight());
            Panels[1]->setText(" Node: " + Inches(W) + "\" x " + Inches(H) + "\"");
        }
    }
    const bool Records = NodeRecordText::HasHeader(ClipboardText::AsText());
    // An open menu has set the actions by its own rules; they are left alone until it closes.
    if (!QApplication::activePopupWidget()) {
        Acts.PasteNode->setEnabled(Records);
        Acts.Zoom->setChecked(Tree->Zoom());
        Acts.Rotated->setChecked(Tree->Rotated());
        Acts.Compact->setChecked(Tree->Compact());
        Acts.Animated->setChecked(Tree->Options() & ocAnimate);
        Acts.ThreeD->setChecked(Tree->Options() & ocRect3D);
    }
    if (Records && !Timer1.isActive()) Timer1.start();
    if (!Records && Timer1.isActive()) {
        Timer1.stop();
        sbPaste->setAutoRaise(true);
    }
}

// Shift with an arrow key resizes the selected box by one pixel, Ctrl by five; the key then
// goes on to the chart.
void TMainForm::TreeKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    Shift &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (Key == Qt::Key_F4) {
        RunGuarded([&] { SetShellProperties(); });
        return;
    }
    // Next to the forms suite F3 opens the lookup window as it was last (F2: F2Pressed).
    if (SuiteMode && Key == Qt::Key_F3) {
        RunGuarded([&] { OpenLookup(); });
        return;
    }
    if (Shift != Qt::ShiftModifier && Shift != Qt::ControlModifier) return;
    const int Step = Shift == Qt::ShiftModifier ? 1 : 5;
    switch (Key) {
    case Qt::Key_Left:
        frmProp->ChangeSize(-Step, 0);
        break;
    case Qt::Key_Right:
        frmProp->ChangeSize(Step, 0);
        break;
    case Qt::Key_Up:
        frmProp->ChangeSize(0, -Step);
        break;
    case Qt::Key_Down:
        frmProp->ChangeSize(0, Step);
        break;
    default:
        break;
    }
    if (Shift == Qt::ShiftModifier) ShiftHeld = true;
}

void TMainForm::ShowProperties(bool Visible) {
    if (Visible) {
        frmProp->PlaceBeside(*this);
        frmProp->TreeChanging(Tree->Selected());
        frmProp->show();
    } else {
        frmProp->hide();
    }
    Acts.PropertiesWindow->setChecked(Visible);
}

// The Samples button opens its menu upwards over itself.
void TMainForm::sbSampleClick() {
    RealRefresh();
    sbSample->setDown(true);
    puSample->exec(sbSample->mapToGlobal(QPoint(0, -puSample->sizeHint().height())));
    sbSample->setDown(false);
}

// The Export button opens its menu upwards, 57 pixels above itself.
void TMainForm::sbExportClick() {
    RealRefresh();
    sbExport->setDown(true);
    puExport->exec(sbExport->mapToGlobal(QPoint(0, -57)));
    sbExport->setDown(false);
    RealRefresh();
}

// Opening a sample asks about unsaved changes first, as the chart list does; the modified
// flag is otherwise left as it was.
void TMainForm::OpenSample(int Index) {
    const auto &Samples = SampleCharts();
    if (Index < 0 || Index >= static_cast<int>(Samples.size())) return;
    if (AskToSave() == mrCancel) return;
    OpenSampleChart(Samples[static_cast<size_t>(Index)], ChartFolder, *Tree);
    FillOrgList();
    cbRankloom->setCurrentIndex(
        std::max(0, cbRankloom->findText(Samples[static_cast<size_t>(Index)].ChartName)));
    sbExport->setEnabled(true);
    btnPrint->setEnabled(true);
    RealRefresh();
}

void TMainForm::OptionsClick() {
    RealRefresh();
    sbOptions->setDown(true);
    const bool Compact = Tree->Compact();
    if (TOptionsForm::Execute(*Tree, ChartFolder, this)) {
        if (Tree->Compact() != Compact) SetModified(true); // kept with the chart
        FillOrgList();
        cbRankloom->setCurrentIndex(0);
    }
    sbOptions->setDown(false);
    RealRefresh();
}

// The help window shows the help page, written to the chart folder as "help.jpg" and read
// back from there.
void TMainForm::ShowHelp(bool Visible) {
    RealRefresh();
    if (Visible) {
        if (!frmHelp) {
            frmHelp = new TfrmHelp(this);
            connect(frmHelp, &TfrmHelp::Closed, this, [this] { sbHelp->setChecked(false); });
        }
        QFile Page(ExtractHelpPicture(ChartFolder));
        if (Page.open(QIODevice::ReadOnly)) frmHelp->SetPicture(DecodeJpeg(Page.readAll()));
        frmHelp->show();
        frmHelp->raise();
    } else if (frmHelp) {
        frmHelp->close();
    }
    sbHelp->setChecked(Visible);
    RealRefresh();
}

void TMainForm::PasteTimerTick() {
    sbPaste->setAutoRaise(!sbPaste->autoRaise());
}

void TMainForm::keyPressEvent(QKeyEvent *Event) {
    if (Event->key() == Qt::Key_F10) {
        RealRefresh();
        return;
    }
    if (Event->key() == Qt::Key_F1 && !sbHelp->isChecked()) {
        RunGuarded([&] { ShowHelp(true); });
        return;
    }
    // F2 where the chart does not have the focus: what it does in the chart.
    if (Event->key() == Qt::Key_F2) {
        if (!F2Pressed(Qt::Key_F2, Event->modifiers()) && Event->modifiers() == Qt::NoModifier) {
            Tree->setFocus(Qt::ShortcutFocusReason);
            Tree->ShowEditor();
        }
        return;
    }
    QMainWindow::keyPressEvent(Event);
}

bool TMainForm::F2OpensLookup(Qt::KeyboardModifiers Shift) const {
    Shift &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (SuiteMode) return true;
    return Shift == Qt::NoModifier && !Tree->Selected();
}

bool TMainForm::F2Pressed(int Key, Qt::KeyboardModifiers Shift) {
    if (Key != Qt::Key_F2 || !F2OpensLookup(Shift)) return false;
    // Next to the forms suite Shift+F2 looks up firms, F2 people.
    lookup_->Firms = SuiteMode && (Shift & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    RunGuarded([&] { OpenLookup(); });
    return true;
}

void TMainForm::resizeEvent(QResizeEvent *Event) {
    QMainWindow::resizeEvent(Event);
    // The right-hand buttons of the bottom bar stay at the right edge.
    sbClose->move(width() - sbClose->width() - 12, sbClose->y());
    sbHelp->move(sbClose->x() - sbHelp->width() - 4, sbHelp->y());
    sbOptions->move(sbHelp->x() - sbOptions->width() - 4, sbOptions->y());
    sbSample->move(sbOptions->x() - sbSample->width() - 4, sbSample->y());
}

void TMainForm::closeEvent(QCloseEvent *Event) {
    RealRefresh();
    if (Modified() &&
        CurrentPrompts().MessageDlg("This chart has unsaved changes.\n\nDo you still want to exit?",
                                    mtWarning, mbYesNo) != mrYes) {
        Event->ignore();
        return;
    }
    Event->accept();
}
