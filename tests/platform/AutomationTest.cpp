/*
 * Tests the automation registry and its recording fake. An unknown ProgID must raise EOleError
 * naming it, and a registration lasts only as long as its scope object while matching names in any
 * case. The recorder logs each Get, Call and Put under its dotted path, with arguments formatted
 * by type. Scripted failures are logged before they are raised.
 */
#include <gtest/gtest.h>

#include "platform/AutomationRegistry.h"
#include "support/RecordingAutomation.h"

TEST(Automation, UnknownProgIdFailsWithItsName) {
    try {
        AutomationRegistry::CreateOleObject("nobody.application");
        FAIL() << "no exception";
    } catch (const EOleError &E) {
        // The message must contain the ProgID that was asked for, so callers can tell which server
        // was missing.
        EXPECT_NE(std::string(E.what()).find("nobody.application"), std::string::npos);
    }
}

TEST(Automation, RegistrationIsScopedAndCaseInsensitive) {
    auto Fake = std::make_shared<RecordingAutomation>();
    {
        AutomationRegistration Scope("Word.Application", [Fake] { return Fake; });
        // The lower-case lookup finds the mixed-case registration, and it returns the very object
        // the factory made.
        EXPECT_EQ(AutomationRegistry::CreateOleObject("word.application"), Fake);
    }
    // Destroying Scope removes the name again, so a fake never leaks into later tests.
    EXPECT_FALSE(AutomationRegistry::IsRegistered("word.application"));
}

TEST(Automation, RecorderFollowsChainsAndKeepsArgumentTypes) {
    auto Word = std::make_shared<RecordingAutomation>();
    // Answer only sets the value a Get on that full path returns; it is not recorded as a line.
    Word->Answer("Selection.Font.Size", 8);
    AutomationRef Shapes = Word->Object("ActiveDocument")->Object("Shapes");
    // The object CallObject returns extends the chain, so Select is logged as AddLine.Select().
    // The int, double and string arguments print as 1, 3.5 and "x".
    Shapes->CallObject("AddLine", {1, 2, 3.5, QString("x")})->Call("Select");
    Word->Put("Visible", true);
    // Each step of the walk is logged as its own Get, and the final Get yields the 8 set by
    // Answer.
    EXPECT_EQ(Word->Object("Selection")->Object("Font")->Get("Size").toInt(), 8);
    EXPECT_EQ(Word->Lines(),
              QStringList({"Get ActiveDocument", "Get ActiveDocument.Shapes",
                           "Call ActiveDocument.Shapes.AddLine(1, 2, 3.5, \"x\")",
                           "Call ActiveDocument.Shapes.AddLine.Select()", "Put Visible = true",
                           "Get Selection", "Get Selection.Font", "Get Selection.Font.Size"}));
}

TEST(Automation, ScriptedFailureIsRecordedThenRaised) {
    auto Word = std::make_shared<RecordingAutomation>();
    Word->Fail("Documents.Add", "The document cannot be made.");
    EXPECT_THROW(Word->Object("Documents")->Call("Add"), EOleError);
    // The failing call is still the last line recorded, even though it threw.
    EXPECT_EQ(Word->Lines().last(), "Call Documents.Add()");
    // ToObject on a plain integer variant throws instead of producing an object.
    EXPECT_THROW(ToObject(QVariant(3), "Count"), EOleError);
}
