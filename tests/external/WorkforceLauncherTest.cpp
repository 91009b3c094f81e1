// The workforce application's automation object: a real command started with separate
// arguments, whatever the texts hold, and registered only when the settings name one.

#include <gtest/gtest.h>

#include "TempXdgFolders.h"
#include "external/WorkforceLauncher.h"
#include "platform/AutomationRegistry.h"
#include "platform/UserSettings.h"
#include "support/ArgumentRecorder.h"

// Quotes, shell characters and a line break must each reach the program unchanged as one argument.
TEST(WorkforceLauncher, TextsReachTheCommandAsTheyStand) {
    ArgumentRecorder Recorder;
    WorkforceLauncher Launcher(Recorder.Program());
    const QStringList Params{"O'Brien \"Pat\" & Co", "7",
                             "Boss; rm -rf ~, $(touch pwned) `id` | * > x, Zoë\r\nNights"};
    // The method name is written in lower case here and in mixed case below; both are expected to
    // work.
    Launcher.Call("launchmanager", {Params[0], Params[1], Params[2]});
    EXPECT_EQ(Recorder.Wait(), Params);
}

TEST(WorkforceLauncher, TheCommandMayCarryArgumentsOfItsOwn) {
    ArgumentRecorder Recorder;
    // The command setting is split like a command line: the quoted program path, then its own
    // arguments, which come before the three passed ones.
    WorkforceLauncher Launcher("\"" + Recorder.Program() + "\" --view \"manager view\"");
    Launcher.Call("LaunchManager", {"Ann", "7", "Ann, Bo"});
    EXPECT_EQ(Recorder.Wait(), QStringList({"--view", "manager view", "Ann", "7", "Ann, Bo"}));
}

TEST(WorkforceLauncher, FailuresAreAutomationErrors) {
    QTemporaryDir Dir;
    WorkforceLauncher Missing(Dir.filePath("no such program"));
    // Each failure, whether a missing program, a short argument list or another method, surfaces
    // as EOleError.
    EXPECT_THROW(Missing.Call("LaunchManager", {"a", "7", "a"}), EOleError);
    EXPECT_THROW(Missing.Call("LaunchManager", {"a", "7"}), EOleError);
    EXPECT_THROW(Missing.Call("Quit"), EOleError);
}

TEST(WorkforceLauncher, RegisteredOnlyWhenTheSettingsNameACommand) {
    TempXdgFolders Xdg;
    AutomationRegistration Keep(WorkforceLauncher::ProgId, nullptr); // put back afterwards
    EXPECT_FALSE(WorkforceLauncher::RegisterFromSettings());
    EXPECT_FALSE(AutomationRegistry::IsRegistered("workforce.clsworkforce"));
    // A setting of only blanks counts as no command.
    UserSettings().WriteString(WorkforceLauncher::CommandSetting, "   ");
    EXPECT_FALSE(WorkforceLauncher::RegisterFromSettings());
    EXPECT_FALSE(AutomationRegistry::IsRegistered(WorkforceLauncher::ProgId));

    ArgumentRecorder Recorder;
    UserSettings().WriteString(WorkforceLauncher::CommandSetting, Recorder.Program());
    EXPECT_TRUE(WorkforceLauncher::RegisterFromSettings());
    // The registered name is found although it is written in another case than the one checked
    // above.
    AutomationRegistry::CreateOleObject("WorkForce.clsWorkForce")
        ->Call("LaunchManager", {"Ann", "7", "Ann"});
    EXPECT_EQ(Recorder.Wait(), QStringList({"Ann", "7", "Ann"}));
}
