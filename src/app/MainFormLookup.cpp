// The lookup window seen from the main window: opening it, the chart's drag handlers while
// rows can be dropped, generation's new chart, and the external link set-up.

#include "app/MainFormLookup.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "app/AppGuard.h"
#include "app/TMainForm.h"
#include "app/TMainFormActions.h"
#include "external/TfrmDatabaseLogin.h"
#include "external/TfrmExternalLink.h"
#include "external/TfrmLookup.h"
#include "platform/ClipboardText.h"
#include "platform/SettingsIni.h"

MainFormLookup::MainFormLookup(TMainForm &Form) : form_(Form) {
    link_.Load();
    link_.UserName = Form.UserName;
    link_.Password = Form.Password;
}

MainFormLookup::~MainFormLookup() {
    delete window_.data();
}

void MainFormLookup::Open() {
    const bool Made = !window_;
    if (Made) window_ = new TfrmLookup(*this, &form_);
    window_->show();
    window_->raise();
    window_->activateWindow();
    // A source that fails half way leaves the rows read so far in the window, which is
    // then open to show them; the failure goes on to the error handler.
    if (Made) window_->FillList(window_->SortColumn());
}

TfrmLookup *MainFormLookup::Window() const {
    return window_.data();
}

TdxRankloom &MainFormLookup::Chart() {
    return *form_.Tree;
}

QFont MainFormLookup::MeasureFont() const {
    return form_.font();
}

bool MainFormLookup::SuiteMode() const {
    return form_.windowTitle().contains("Vemdo");
}

QString MainFormLookup::SuiteSetting(const QString &Section, const QString &Key) const {
    return form_.Ini ? form_.Ini->ReadString(Section, Key) : QString();
}

void MainFormLookup::SetStatusText(int Panel, const QString &Text) {
    if (Panel >= 0 && Panel < 4) form_.Panels[Panel]->setText(Text);
}

void MainFormLookup::PasteFromClipboard() {
    form_.PasteNodeClick();
}

void MainFormLookup::ArmLookupDrop(bool Arm) {
    TdxRankloom &Tree = *form_.Tree;
    if (!Arm) {
        Tree.OnDragOver = nullptr;
        Tree.OnDragDrop = nullptr;
        return;
    }
    Tree.OnDragOver = [this](TdxCustomRankloom *, QObject *Source, int X, int Y, TDragState,
                             bool &Accept) { TreeDragOver(Source, X, Y, Accept); };
    Tree.OnDragDrop = [this](TdxCustomRankloom *, QObject *, int, int) {
        RunGuarded([this] { SpecialDragDrop(); });
    };
}

// Only rows of the lookup list are taken; over a chart with boxes the box under the mouse
// becomes the one the row will land under.
void MainFormLookup::TreeDragOver(QObject *Source, int X, int Y, bool &Accept) {
    TdxRankloom &Tree = *form_.Tree;
    Accept = false;
    if (!Source || Source->objectName() != "ListBox") return;
    if (Tree.Count() == 0) {
        Accept = true;
        return;
    }
    Accept = Tree.LeftEdge() < X && X < Tree.ChartWidth() && Tree.TopEdge() < Y &&
             Y < Tree.ChartHeight();
    if (!Accept) return;
    if (TdxOcNode *Hit = Tree.GetNodeAt(X, Y); Hit && Hit != Tree.Selected()) {
        if (Tree.CanChange(Hit)) Tree.SetSelected(Hit);
    }
}

void MainFormLookup::SpecialDragDrop() {
    if (!window_) return;
    TdxRankloom &Tree = *form_.Tree;
    form_.PasteNodeClick();
    if (TdxOcNode *Target = Tree.Selected()) Target->Expand(true);
    ClipboardText::Clear();
    form_.sbPaste->setAutoRaise(true);
    window_->RowDropped();
    form_.RealRefresh();
}

void MainFormLookup::StartNewChart() {
    form_.ChooseChart(0);
}

void MainFormLookup::ChartGenerated() {
    form_.SetModified(true);
    ClipboardText::Clear();
    form_.sbPaste->setAutoRaise(true);
    form_.RealRefresh();
}

void MainFormLookup::ChartEdited() {
    form_.SetModified(true);
    form_.RealRefresh();
}

void MainFormLookup::RunCommand(const std::function<void()> &Command) {
    RunGuarded(Command);
}

bool MainFormLookup::AskLogin(const QString &DataSource, QString &UserName, QString &Password) {
    if (Login) return Login(DataSource, UserName, Password);
    return TfrmDatabaseLogin::Execute(DataSource, UserName, Password, &form_);
}

// ---- The main window's commands ----

void TMainForm::ConnectLookupActions() {
    const TMainFormActions &A = Acts;
    auto On = [this](QAction *Action, auto Command) {
        Action->setEnabled(true);
        connect(Action, &QAction::triggered, this, [Command] { RunGuarded(Command); });
    };
    On(A.ResumesLookup, [this] { LookupClick(false); });
    On(A.ExternalLookup, [this] { LookupClick(true); });
    // The link set-up is the way to point the lookup at a database of one's own: shown. Its
    // key F4 works in the open context menu; in the chart F4 stays the key of the Link To
    // window.
    On(A.ExternalSetup, [this] { ExternalSetupClick(); });
    A.ExternalSetup->setVisible(true);
    removeAction(A.ExternalSetup);
    // F2 belongs to the chart, which edits the selected box with it and opens the lookup
    // window only without one (F2Pressed); the menu shows the key when it does that.
    removeAction(A.ResumesLookup);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        Acts.ResumesLookup->setShortcut(F2OpensLookup(Qt::NoModifier) ? QKeySequence(Qt::Key_F2)
                                                                      : QKeySequence());
    });
    // Outside the suite the firm lookup stays hidden and its key does nothing.
    A.ExternalLookup->setEnabled(SuiteMode);
}

void TMainForm::LookupClick(bool Firms) {
    lookup_->Firms = Firms;
    OpenLookup();
}

void TMainForm::OpenLookup() {
    lookup_->Open();
}

void TMainForm::ExternalSetupClick() {
    TExternalLink &Link = lookup_->Link();
    if (TfrmExternalLink::Execute(Link, *lookup_, this) && lookup_->Window())
        lookup_->Window()->FillList(lookup_->Window()->SortColumn());
}

TfrmLookup *TMainForm::LookupWindow() const {
    return lookup_->Window();
}

bool TMainForm::FirmsMode() const {
    return lookup_->Firms;
}
