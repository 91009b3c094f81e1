// The "Employees" command: the selected box and its subtree handed to the workforce
// application, through a recording fake and through a real command.

#include <QAction>
#include <QDir>
#include <QMenu>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "MainFormFixture.h"
#include "TempXdgFolders.h"
#include "app/TMainForm.h"
#include "external/WorkforceLauncher.h"
#include "platform/AutomationRegistry.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"
#include "platform/UserSettings.h"
#include "support/ArgumentRecorder.h"
#include "support/RecordingAutomation.h"

namespace {

// Employees returns the form's action for the command, which each test passes to CallWorkforce or
// triggers directly.
struct Workforce : MainFormFixture {
    // Whatever a test registers is gone afterwards.
    AutomationRegistration Keep{WorkforceLauncher::ProgId, nullptr};

    QAction *Employees() { return Form->Actions().Employees; }
};

struct FakeWorkforce : Workforce {
    // Every call of the factory returns this same fake, so its records build up across calls until
    // ClearRecords.
    std::shared_ptr<RecordingAutomation> Fake = std::make_shared<RecordingAutomation>();
    int Made = 0;
    // Fake and Made are declared before Use, so both are initialised by the time this factory can
    // run. Each call of the factory adds one to Made.
    AutomationRegistration Use{WorkforceLauncher::ProgId, [this] {
                                   ++Made;
                                   return Fake;
                               }};
};

} // namespace

TEST_F(Workforce, WithoutTheApplicationTheUserIsToldSo) {
    BuildTree(Tree(), nullptr, "A(B)");
    Tree().SetSelected(NodeNamed(Tree(), "A"));
    // The queued answer closes the single error message the test expects.
    Script.Answer(mrOk);
    Form->CallWorkforce(Employees());
    ASSERT_EQ(Script.Records().size(), 1u);
    EXPECT_EQ(Script.Texts()[0], "Workforce is not registered properly on this machine.");
    EXPECT_EQ(Script.Records()[0].Type, mtError);
}

TEST_F(FakeWorkforce, TheGroupIsTheSelectedBoxAndEveryBoxBelowItInPreOrder) {
    BuildTree(Tree(), nullptr, "A(B(C) D) E(F)");
    struct Case {
        const char *Selected;
        const char *Call;
    };
    // Each group lists the selected box and all boxes below it in pre-order; a sibling tree such
    // as E(F) is never included. The second argument is "7" for the Employees action, as these
    // calls show.
    for (const Case &C : {Case{"A", R"(Call LaunchManager("A", "7", "A, B, C, D"))"},
                          Case{"B", R"(Call LaunchManager("B", "7", "B, C"))"},
                          Case{"C", R"(Call LaunchManager("C", "7", "C"))"},
                          Case{"E", R"(Call LaunchManager("E", "7", "E, F"))"}}) {
        Tree().SetSelected(NodeNamed(Tree(), C.Selected));
        Fake->ClearRecords();
        Form->CallWorkforce(Employees());
        EXPECT_EQ(Fake->Lines(), QStringList{C.Call}) << C.Selected;
    }
    EXPECT_TRUE(Script.Records().empty());
}

TEST_F(FakeWorkforce, NothingToHandOverWithoutAChartOrASelection) {
    Form->CallWorkforce(Employees());
    // With no chart, the automation object is still created once, but no call is made on it.
    EXPECT_EQ(Made, 1); // made and let go
    BuildTree(Tree(), nullptr, "A(B)");
    Tree().SetSelected(nullptr);
    Form->CallWorkforce(Employees());
    EXPECT_EQ(Made, 2);
    EXPECT_TRUE(Fake->Records().empty());
    EXPECT_TRUE(Script.Records().empty());
}

TEST_F(FakeWorkforce, AFailingLaunchIsSaidOnceAndTagEightClosesTheWindow) {
    BuildTree(Tree(), nullptr, "A(B)");
    Tree().SetSelected(NodeNamed(Tree(), "A"));
    Fake->Fail("LaunchManager", "The manager view is busy.");
    Form->show();
    Script.Answer(mrOk);
    Form->CallWorkforce(Employees());
    EXPECT_EQ(Script.Texts(), QStringList{"The manager view is busy."});
    EXPECT_EQ(Script.Records().front().Type, mtError);
    EXPECT_TRUE(Form->isVisible());

    QAction Quit;
    Quit.setData(8);
    Form->SetModified(true);
    // Two answers are queued: mrOk for the launch failure and mrNo for the unsaved-changes
    // question. With mrNo, the form stays visible.
    Script.Answer(mrOk).Answer(mrNo); // the failure; unsaved changes: the user keeps the window
    Form->CallWorkforce(&Quit);
    EXPECT_TRUE(Form->isVisible());
    // Even with an action whose data is 8, the call goes out, with "8" as the second argument.
    EXPECT_EQ(Fake->Lines().last(), R"(Call LaunchManager("A", "8", "A, B"))");
    Form->SetModified(false);
    Script.Answer(mrOk);
    Form->CallWorkforce(&Quit);
    EXPECT_FALSE(Form->isVisible());
    // Zero pending answers shows that every queued answer was used, so no prompt was skipped.
    EXPECT_EQ(Script.PendingAnswers(), 0);
}

TEST_F(Workforce, TheMenuOffersEmployeesOnlyWhenACommandIsSet) {
    emit Form->ContextMenu()->aboutToShow();
    EXPECT_FALSE(Employees()->isVisible());

    // The settings name a real command: the program starts with it registered.
    ArgumentRecorder Recorder;
    UserSettings().WriteString(WorkforceLauncher::CommandSetting, Recorder.Program());
    // The form is rebuilt so that it starts with the command setting already in place.
    Form = std::make_unique<TMainForm>(QStringList{});
    BuildTree(Tree(), nullptr, "Boss(X Y(Z)) Other");
    NodeNamed(Tree(), "X")->AssignText("O'Brien \"Pat\" & Co; $(touch pwned)");
    // Items(0) is Boss, so the group is Boss, X, Y, Z, and Other is left out.
    Tree().SetSelected(Tree().Items(0));
    emit Form->ContextMenu()->aboutToShow();
    ASSERT_TRUE(Employees()->isVisible());
    ASSERT_TRUE(Employees()->isEnabled());
    Employees()->trigger();
    EXPECT_EQ(Recorder.Wait(),
              QStringList({"Boss", "7", "Boss, O'Brien \"Pat\" & Co; $(touch pwned), Y, Z"}));
    EXPECT_FALSE(QFile::exists(Xdg.Root() + "/pwned"));
    EXPECT_TRUE(Script.Records().empty());
}

// A command that cannot start is said once, naming the command as the user set it and why.
TEST_F(Workforce, ACommandThatDoesNotStartIsNamedWithTheReason) {
    // The command carries an argument. The message must quote the whole command as the user set
    // it.
    const QString Command = Xdg.Root() + "/no-such-workforce --manager";
    UserSettings().WriteString(WorkforceLauncher::CommandSetting, Command);
    Form = std::make_unique<TMainForm>(QStringList{});
    BuildTree(Tree(), nullptr, "Boss(X)");
    Tree().SetSelected(Tree().Items(0));
    emit Form->ContextMenu()->aboutToShow();
    ASSERT_TRUE(Employees()->isEnabled());
    Script.Answer(mrOk);
    Employees()->trigger();
    ASSERT_EQ(Script.Records().size(), 1u);
    const QString Prefix = "The workforce command \"" + Command + "\" could not be started: ";
    EXPECT_TRUE(Script.Texts()[0].startsWith(Prefix)) << Script.Texts()[0].toStdString();
    // Requiring more than three characters after the prefix shows that some reason text follows
    // it.
    EXPECT_GT(Script.Texts()[0].size(), Prefix.size() + 3) << "a reason follows";
    EXPECT_EQ(Script.Records()[0].Type, mtError);
}
