// The main window: its layout, menus, start-up steps, idle refresh, style box and closing.

#include "app/TMainForm.h"

#include <algorithm>

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AppGuard.h"
#include "app/EmbeddedFiles.h"
#include "app/SampleCharts.h"
#include "app/TOptionsForm.h"
#include "app/TfrmHelp.h"
#include "app/TfrmProp.h"
#include "formats/NodeRecordText.h"
#include "platform/ClipboardText.h"
#include "platform/FileAssociation.h"
#include "platform/JpegCodec.h"
#include "platform/MessagePump.h"
#include "platform/SettingsIni.h"
#include "platform/UserSettings.h"

namespace {

// A small tool-bar glyph: one or two characters drawn in a 16 x 16 picture.
QIcon Glyph(const QString &Text) {
    QPixmap P(16, 16);
    P.fill(Qt::transparent);
    QPainter G(&P);
    QFont F = G.font();
    F.setPixelSize(Text.size() > 1 ? 9 : 13);
    F.setBold(true);
    G.setFont(F);
    G.drawText(P.rect(), Qt::AlignCenter, Text);
    return QIcon(P);
}

// The chart list: opening it first offers to save the current chart.
class ChartListBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> BeforePopup;
    void showPopup() override {
        if (BeforePopup) BeforePopup();
        QComboBox::showPopup();
    }
};

// Status bar panel 2: white bold text on navy while it says something ("Linked Node").
class LinkPanel : public QLabel {
public:
    using QLabel::QLabel;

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

QToolButton *ToolButton(QWidget *Bar, int Left, const QString &Glyphs, const QString &Hint) {
    auto *B = new QToolButton(Bar);
    B->setGeometry(Left, 4, 23, 23);
    B->setAutoRaise(true);
    B->setIcon(Glyph(Glyphs));
    B->setToolTip(Hint);
    return B;
}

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
        Panels[I] = I == 2 ? new LinkPanel(this) : new QLabel(this);
        Panels[I]->setFixedWidth(I < 3 ? 125 : 50);
        statusBar()->addWidget(Panels[I]);
    }
    Panels[0]->setText(" Node:");
    Panels[1]->setText(" Chart:");
    statusBar()->setFixedHeight(21);

    // The chart as the application uses it.
    Tree->SetDefaultNodeWidth(90);
    Tree->SetDefaultNodeHeight(70);
    Tree->SetEditMode(emCenter | emVCenter | emWrap);
    Tree->SetDefaultImageAlign(iaLT);
    Tree->SetOptions(ocSelect | ocFocus | ocButtons | ocEdit | ocCanDrag | ocShowDrag);
    Tree->SetColor(clWhite);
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
    frmProp->OnVisibleChanged = [this](bool Visible) { sbProp->setChecked(Visible); };
    Tree->OnChanging = [this](TdxOcChart *, TdxOcNode *Node, bool &) {
        frmProp->TreeChanging(Node);
    };

    BuildMenus();
    connect(Tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &At) {
        ContextMenuPopup();
        PopupMenu1->popup(Tree->mapToGlobal(At));
    });
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { PasteTimerTick(); });
    // Idle time: the status bar and the paste state follow the chart.
    IdleTimer.setInterval(250);
    connect(&IdleTimer, &QTimer::timeout, this, [this] { AppIdle(); });
    IdleTimer.start();

    RunGuarded([&] { FormCreate(Arguments); });
}

TMainForm::~TMainForm() {
    // The chart outlives this object's members while Qt deletes the child widgets: it must
    // not call back into a half-destroyed window.
    Tree->RealRefresh = nullptr;
    Tree->MarkModified = nullptr;
    Tree->OnKeyDown = nullptr;
    Tree->OnKeyUp = nullptr;
}

void TMainForm::BuildToolBar(QWidget *Bar) {
    sbAdd = ToolButton(Bar, 8, "+", "Add Node");
    sbAddChild = ToolButton(Bar, 34, "+v", "Add Child Node");
    sbEdit = ToolButton(Bar, 60, "E", "Edit Node");
    sbCopy = ToolButton(Bar, 86, "C", "Copy Node");
    sbPaste = ToolButton(Bar, 112, "P", "Paste Node");
    sbDelNode = ToolButton(Bar, 138, "x", "Delete Node");
    sbExpand = ToolButton(Bar, 173, "++", "Full Expand");
    sbCollapse = ToolButton(Bar, 199, "--", "Full Collapse");
    sbZoom = ToolButton(Bar, 225, "Z", "Zoom");
    sbRotate = ToolButton(Bar, 251, "R", "Rotated");
    sbNew = ToolButton(Bar, 289, "N", "New Chart (Right-click for Open Dialog)");
    auto *List = new ChartListBox(Bar);
    List->BeforePopup = [this] { RunGuarded([&] { ListDropDown(); }); };
    cbRankloom = List;
    cbRankloom->setGeometry(318, 5, 169, 21);
    sbSave = Button(Bar, 492, 72, "Save", "Save Chart (Right-click for Save As...)");
    sbSave->setEnabled(false);
    sbDelete = Button(Bar, 568, 72, "Delete");
    sbDelete->setEnabled(false);
    sbProp = ToolButton(Bar, 645, "i", "Node Properties");
    sbProp->setCheckable(true);
    connect(sbProp, &QToolButton::clicked, this, [this](bool Down) { ShowProperties(Down); });

    auto Guard = [this](void (TMainForm::*Command)()) {
        return [this, Command] { RunGuarded([&] { (this->*Command)(); }); };
    };
    connect(sbAdd, &QToolButton::clicked, this, Guard(&TMainForm::AddNodeClick));
    connect(sbAddChild, &QToolButton::clicked, this, Guard(&TMainForm::AddChildNodeClick));
    connect(sbEdit, &QToolButton::clicked, this, Guard(&TMainForm::RenameNodeClick));
    connect(sbCopy, &QToolButton::clicked, this, Guard(&TMainForm::CopyNodeClick));
    connect(sbPaste, &QToolButton::clicked, this, Guard(&TMainForm::PasteNodeClick));
    connect(sbDelNode, &QToolButton::clicked, this, Guard(&TMainForm::DeleteNodeClick));
    connect(sbExpand, &QToolButton::clicked, this,
            [this] { RunGuarded([&] { Tree->FullExpand(); }); });
    connect(sbCollapse, &QToolButton::clicked, this,
            [this] { RunGuarded([&] { Tree->FullCollapse(); }); });
    connect(sbZoom, &QToolButton::clicked, this, [this] {
        Tree->SetZoom(!Tree->Zoom());
        RealRefresh();
    });
    connect(sbRotate, &QToolButton::clicked, this, [this] {
        Tree->SetRotated(!Tree->Rotated());
        RealRefresh();
    });
    connect(sbNew, &QToolButton::clicked, this, Guard(&TMainForm::sbNewClick));
    sbNew->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sbNew, &QWidget::customContextMenuRequested, this, Guard(&TMainForm::OpenClick));
    connect(sbSave, &QPushButton::clicked, this, Guard(&TMainForm::sbSaveClick));
    sbSave->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sbSave, &QWidget::customContextMenuRequested, this, Guard(&TMainForm::SaveAsClick));
    connect(sbDelete, &QPushButton::clicked, this, Guard(&TMainForm::sbDeleteClick));
    connect(cbRankloom, &QComboBox::activated, this,
            [this](int Index) { RunGuarded([&] { ChooseChart(Index); }); });
}

void TMainForm::BuildBottomBar(QWidget *Bar) {
    btnPrint = Button(Bar, 5, 90, "Print", "Print chart (right-click for setup)");
    btnPrint->setEnabled(false);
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
    connect(sbSample, &QPushButton::clicked, this, [this] { sbSampleClick(); });
    connect(sbOptions, &QPushButton::clicked, this,
            [this] { RunGuarded([&] { OptionsClick(); }); });
    sbHelp->setCheckable(true);
    connect(sbHelp, &QPushButton::clicked, this,
            [this](bool Down) { RunGuarded([&] { ShowHelp(Down); }); });
    connect(sbClose, &QPushButton::clicked, this, &QWidget::close);
}

void TMainForm::BuildMenus() {
    auto Guarded = [this](auto Command) {
        return [this, Command] { RunGuarded([&] { Command(); }); };
    };
    FileMenu = menuBar()->addMenu("&File");
    FileMenu->addAction("New Chart", this, Guarded([this] { sbNewClick(); }));
    FileMenu->addAction("Open Chart...", this, Guarded([this] { OpenClick(); }));
    FileMenu->addAction("Save Chart");
    FileMenu->addAction("Save Chart As...", this, Guarded([this] { SaveAsClick(); }));
    FileMenu->addSeparator();
    FileMenu->addAction("Print")->setEnabled(false);
    FileMenu->addAction("Printer Setup");
    FileMenu->addAction("Options", this, Guarded([this] { OptionsClick(); }));
    QMenu *Export = FileMenu->addMenu("Export");
    Export->addAction("Word");
    Export->addAction("BMP");
    Export->addAction("JPEG");
    FileMenu->addSeparator();
    FileMenu->addAction("E&xit", this, &QWidget::close);
    connect(FileMenu, &QMenu::aboutToShow, this, [this] { FileMenuPopup(); });

    NodesMenu = menuBar()->addMenu("&Nodes");
    NodesMenu->addAction("Add Node", this, Guarded([this] { AddNodeClick(); }));
    NodesMenu->addAction("Add Child Node", this, Guarded([this] { AddChildNodeClick(); }));
    NodesMenu->addSeparator();
    NodesMenu->addAction("Edit Node", this, Guarded([this] { RenameNodeClick(); }));
    NodesMenu->addAction("Copy Node", this, Guarded([this] { CopyNodeClick(); }));
    NodesMenu->addAction("Paste Node", this, Guarded([this] { PasteNodeClick(); }));
    NodesMenu->addAction("Delete Node", this, Guarded([this] { DeleteNodeClick(); }));
    NodesMenu->addSeparator();
    const char *Shapes[] = {"Rectangle", "Round Rect", "Ellipse", "Diamond"};
    QMenu *Shape = NodesMenu->addMenu("Shape");
    for (int I = 0; I < 4; ++I)
        Shape->addAction(Shapes[I], this, Guarded([this, I] { ShapeClick(I); }));
    NodesMenu->addAction("Properties", this, [this] { ShowProperties(true); });
    connect(NodesMenu, &QMenu::aboutToShow, this, [this] { NodesMenuPopup(); });

    OptionsMenu = menuBar()->addMenu("Options");
    OptionsMenu->addAction("Full Expand", this, Guarded([this] { Tree->FullExpand(); }));
    OptionsMenu->addAction("Full Collapse", this, Guarded([this] { Tree->FullCollapse(); }));
    OptionsMenu->addSeparator();
    for (const char *Name : {"Zoom", "Rotated", "Animated", "3D"})
        OptionsMenu->addAction(Name)->setCheckable(true);
    connect(OptionsMenu, &QMenu::aboutToShow, this, [this] { OptionsMenuPopup(); });
    QAction *HelpMenu = menuBar()->addAction("Help");
    connect(HelpMenu, &QAction::triggered, this, [this] {
        if (!sbHelp->isChecked()) RunGuarded([&] { ShowHelp(true); });
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction("Copy Node", this, Guarded([this] { CopyNodeClick(); }));
    PopupMenu1->addAction("Paste Node", this, Guarded([this] { PasteNodeClick(); }));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction("Copy Chart (BMP)")->setToolTip("Copy the entire chart to the clipboard");
    PopupMenu1->addAction("Copy Chart (JPEG)");
    PopupMenu1->addSeparator();
    PopupMenu1->addAction("Make Assistant", this, Guarded([this] { AssistantClick(); }));
    PopupMenu1->addSeparator()->setObjectName("AssistantSeparator");
    PopupMenu1->addAction("Full Expand", this, Guarded([this] { Tree->FullExpand(); }));
    PopupMenu1->addAction("Full Collapse", this, Guarded([this] { Tree->FullCollapse(); }));
    PopupMenu1->addSeparator();
    QMenu *PopupShape = PopupMenu1->addMenu("Shape");
    for (int I = 0; I < 4; ++I)
        PopupShape->addAction(Shapes[I], this, Guarded([this, I] { ShapeClick(I); }));
    auto Check = [this](const char *Name, auto Apply) {
        QAction *A = PopupMenu1->addAction(Name);
        A->setCheckable(true);
        connect(A, &QAction::toggled, this, [this, Apply](bool On) {
            Apply(On);
            RealRefresh();
        });
        return A;
    };
    Check("Zoom", [this](bool On) { Tree->SetZoom(On); });
    Check("Rotated", [this](bool On) { Tree->SetRotated(On); });
    auto Option = [this](TdxOcOption O, bool On) {
        Tree->SetOptions(On ? Tree->Options() | O : Tree->Options() & ~TdxOcOptions(O));
    };
    Check("Animated", [Option](bool On) { Option(ocAnimate, On); });
    Check("3D", [Option](bool On) { Option(ocRect3D, On); });
    PopupMenu1->addSeparator();
    PopupMenu1->addAction("Node Properties", this, [this] { ShowProperties(true); });
    PopupMenu1->addAction("Options...", this, Guarded([this] { OptionsClick(); }));
    QAction *LinkTo =
        PopupMenu1->addAction("Link To...", this, Guarded([this] { SetShellProperties(); }));
    LinkTo->setShortcut(Qt::Key_F5);
    addAction(LinkTo); // the shortcut works while the menu is closed
}

QAction *TMainForm::Action(const QString &Text) const {
    for (QMenu *Menu : {PopupMenu1, FileMenu, NodesMenu, OptionsMenu})
        for (QAction *A : Menu->actions())
            if (A->text() == Text) return A;
    return nullptr;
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
    for (const char *Name : {"Animated", "3D"}) {
        QAction *A = Action(Name); // the context menu's check item
        const QSignalBlocker Quiet(A);
        A->setChecked(true);
    }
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
    if (One && First.toLower().contains(".org") && !First.toLower().contains("splash")) {
        LoadChart(First);
    }
    Tree->OnDragDrop = nullptr;
    Tree->OnDragOver = nullptr;
    for (int I = 0; I < cbRankloom->count(); ++I)
        if (!First.isEmpty() && First.toLower().contains(cbRankloom->itemText(I).toLower()))
            cbRankloom->setCurrentIndex(I);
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
    return sbSave->isEnabled();
}

void TMainForm::SetModified(bool Value) {
    sbSave->setEnabled(Value);
}

QString TMainForm::StatusText(int Panel) const {
    return Panels[Panel]->text();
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
    sbProp->setEnabled(Tree->Count() > 0);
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
    if (QAction *Paste = Action("Paste Node")) Paste->setEnabled(Records);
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
    Tree->Assistant.ChildrenRight = 0;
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
    sbProp->setChecked(Visible);
}

// The Samples button opens its menu upwards over itself.
void TMainForm::sbSampleClick() {
    RealRefresh();
    sbSample->setDown(true);
    QMenu Menu(this);
    const auto &Samples = SampleCharts();
    for (size_t I = 0; I < Samples.size(); ++I)
        Menu.addAction(Samples[I].Caption, this,
                       [this, I] { RunGuarded([&] { OpenSample(static_cast<int>(I)); }); });
    const QSize Size = Menu.sizeHint();
    Menu.exec(sbSample->mapToGlobal(QPoint(0, -Size.height())));
    sbSample->setDown(false);
}

// Opening a sample asks about unsaved changes first, as the chart list does; the modified
// flag is otherwise left as it was.
void TMainForm::OpenSample(int Index) {
    const auto &Samples = SampleCharts();
    if (Index < 0 || Index >= static_cast<int>(Samples.size())) return;
    AskToSave();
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
    if (TOptionsForm::Execute(*Tree, ChartFolder, this)) {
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
    QMainWindow::keyPressEvent(Event);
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
