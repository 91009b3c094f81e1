// The "Employees" command of the chart menu: the selected box and every box below it handed
// to the workforce application, which opens its manager view for that group.

#include <QAction>
#include <QMenu>

#include "app/AppGuard.h"
#include "app/TMainForm.h"
#include "chart/model/SubtreeWalk.h"
#include "external/WorkforceLauncher.h"
#include "platform/AutomationRegistry.h"
#include "platform/NodeTextCodec.h"
#include "platform/Prompts.h"

// The command is offered only where a workforce application is known: the settings name its
// command, or (in tests) an object stands registered under its name.
void TMainForm::ConnectWorkforce() {
    WorkforceLauncher::RegisterFromSettings();
    QAction *Employees = Acts.Employees;
    connect(Employees, &QAction::triggered, this,
            [this, Employees] { RunGuarded([&] { CallWorkforce(Employees); }); });
    connect(PopupMenu1, &QMenu::aboutToShow, this, [Employees] {
        const bool Known = AutomationRegistry::IsRegistered(WorkforceLauncher::ProgId);
        Employees->setVisible(Known);
        Employees->setEnabled(Known);
    });
}

void TMainForm::CallWorkforce(QAction *Sender) {
    AutomationRef Workforce;
    try {
        Workforce = AutomationRegistry::CreateOleObject(WorkforceLauncher::ProgId);
    } catch (const EOleError &) {
        CurrentPrompts().MessageDlg("Workforce is not registered properly on this machine.",
                                    mtError, mbOK);
        return;
    }
    TdxOcNode *Selected = Tree->Selected();
    // Without a box to start from there is no group to hand over.
    if (Tree->Count() == 0 || !Selected) return;
    QString Group = DecodeNodeText(Selected->Text());
    WalkSubtree(
        Selected,
        [&Group](TdxOcNode *Node) {
            Group += ", " + DecodeNodeText(Node->Text());
            return true;
        },
        [](TdxOcNode *) {});
    const int Tag = Sender ? Sender->data().toInt() : 0;
    try {
        Workforce->Call("LaunchManager",
                        {DecodeNodeText(Selected->Text()), QString::number(Tag), Group});
    } catch (const std::exception &E) {
        // Once started, the workforce application reports its own troubles; a command that
        // never started is said here, once, with its reason. The chart carries on.
        CurrentPrompts().MessageDlg(QString::fromUtf8(E.what()), mtError, mbOK);
    }
    if (Tag == 8)
        close(); // the way every end of the program goes: unsaved changes are asked about
    else
        RealRefresh();
}
