/*
 * Tests the prompt layer. ScriptedPrompts answers each dialog from a queue filled in advance and
 * records every prompt with its kind, caption and inputs. PromptsScope swaps what CurrentPrompts
 * returns and restores the previous object when it ends; without a scope, CurrentPrompts is a
 * QtPrompts.
 */
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/PromptsScope.h"
#include "platform/QtPrompts.h"
#include "platform/ScriptedPrompts.h"

namespace {
// Shared save-dialog options. The record must hold an equal copy, and FileName is what Texts lists
// for this prompt.
const TFileDialogOptions SaveAsOrg{.Title = "Save Org Chart As...",
                                   .Filter = "Org Charts (*.org)|*.org",
                                   .InitialDir = "/charts",
                                   .DefaultExt = "*.org",
                                   .FileName = "/charts/Plan"};
} // namespace

TEST(ScriptedPrompts, RecordsEveryPromptAndAnswersInOrder) {
    ScriptedPrompts Script;
    const QFont Bold("Liberation Sans", 12, QFont::Bold);
    // Answers are used one per prompt in the order queued, and each must suit the prompt it meets.
    Script.Answer(mrNo)
        .AnswerText("Budget 2006")
        .AnswerText("/charts/Plan.org")
        .AnswerCancel()
        .AnswerColor(0x00FF8000)
        .AnswerFont(Bold)
        .AnswerText("/charts/new")
        .Answer(mrOk);

    EXPECT_EQ(Script.MessageDlg("Do you want to save this chart?", mtConfirmation, mbYesNo), mrNo);
    EXPECT_EQ(Script.InputBox("Chart Name", "Enter a name for this chart", ""), "Budget 2006");
    EXPECT_EQ(Script.SaveDialog(SaveAsOrg), "/charts/Plan.org");
    // AnswerCancel makes a file dialog return std::nullopt rather than a path.
    EXPECT_EQ(Script.OpenDialog({.Title = "Open Org Chart"}), std::nullopt);
    EXPECT_EQ(Script.ColorDialog(clWhite), TColor(0x00FF8000));
    EXPECT_EQ(Script.FontDialog(QFont("Liberation Serif", 8)), Bold);
    EXPECT_EQ(Script.FolderDialog("/charts"), "/charts/new");
    EXPECT_EQ(Script.MessageDlg("<New Chart> & \"x\"", mtError, mbOK), mrOk);
    // Zero pending answers shows that every queued answer was taken.
    EXPECT_EQ(Script.PendingAnswers(), 0);

    const std::vector<TPromptRecord> &R = Script.Records();
    ASSERT_EQ(R.size(), 8u);
    EXPECT_EQ(R[0].Kind, pkMessage);
    // A message box's caption comes from its type, so mtConfirmation gives "Confirm".
    EXPECT_EQ(R[0].Caption, "Confirm");
    EXPECT_EQ(R[0].Type, mtConfirmation);
    EXPECT_EQ(R[0].Buttons, mbYesNo);
    EXPECT_EQ(R[1].Kind, pkInput);
    EXPECT_EQ(R[1].Caption, "Chart Name");
    EXPECT_EQ(R[1].Default, "");
    EXPECT_EQ(R[2].Kind, pkSave);
    EXPECT_EQ(R[2].Caption, "Save Org Chart As...");
    EXPECT_EQ(R[2].File, SaveAsOrg);
    EXPECT_EQ(R[3].Kind, pkOpen);
    EXPECT_EQ(R[4].Kind, pkColor);
    // Colour and font records keep the starting values passed in, not the answers given.
    EXPECT_EQ(R[4].Color, clWhite);
    EXPECT_EQ(R[5].Kind, pkFont);
    EXPECT_EQ(R[5].Font, QFont("Liberation Serif", 8));
    EXPECT_EQ(R[6].Kind, pkFolder);
    // FolderDialog takes no caption, so its record carries "Select Folder".
    EXPECT_EQ(R[6].Caption, "Select Folder");
    EXPECT_EQ(R[7].Caption, "Error");
    // Texts holds one entry per prompt: a message's text, an input box's prompt, a file dialog's
    // FileName and a folder dialog's start folder. It holds an empty string where there is none,
    // as for the open, colour and font dialogs here.
    EXPECT_EQ(Script.Texts(),
              QStringList({"Do you want to save this chart?", "Enter a name for this chart",
                           "/charts/Plan", "", "", "", "/charts", "<New Chart> & \"x\""}));
}

// With nothing queued, the prompt is recorded first and then a std::logic_error quoting its text
// is thrown. Later prompts of other kinds fail the same way.
TEST(ScriptedPrompts, PromptWithoutAnswerThrowsAfterRecordingIt) {
    ScriptedPrompts Script;
    try {
        Script.MessageDlg("Are you sure you want to delete this chart?", mtWarning, mbYesNo);
        FAIL() << "no answer was queued";
    } catch (const std::logic_error &E) {
        EXPECT_NE(std::string(E.what()).find("Are you sure you want to delete this chart?"),
                  std::string::npos)
            << E.what();
    }
    ASSERT_EQ(Script.Records().size(), 1u);
    // The recorded caption for mtWarning is "Warning".
    EXPECT_EQ(Script.Records()[0].Caption, "Warning");
    EXPECT_THROW(Script.InputBox("Chart Name", "Enter a name for this chart", "x"),
                 std::logic_error);
    EXPECT_THROW(Script.FolderDialog("/"), std::logic_error);
}

// An answer that doesn't fit the prompt's kind or buttons throws std::logic_error. Examples are
// mrNo on an OK box, mrCancel on a Yes/No box, or text on a message box.
TEST(ScriptedPrompts, AnswerOfTheWrongKindThrows) {
    struct Case {
        const char *Name;
        std::function<void(ScriptedPrompts &)> Queue;
        std::function<void(ScriptedPrompts &)> Ask;
    };
    const auto YesNo = [](ScriptedPrompts &S) { S.MessageDlg("Q", mtConfirmation, mbYesNo); };
    const Case Cases[] = {
        {"No on an OK box", [](ScriptedPrompts &S) { S.Answer(mrNo); },
         [](ScriptedPrompts &S) { S.MessageDlg("Note", mtInformation, mbOK); }},
        {"Cancel on a Yes/No box", [](ScriptedPrompts &S) { S.Answer(mrCancel); }, YesNo},
        {"text on a message box", [](ScriptedPrompts &S) { S.AnswerText("Yes"); }, YesNo},
        {"cancel on a message box", [](ScriptedPrompts &S) { S.AnswerCancel(); }, YesNo},
        {"button on an input box", [](ScriptedPrompts &S) { S.Answer(mrOk); },
         [](ScriptedPrompts &S) { S.InputBox("C", "P", "D"); }},
        {"colour on a save dialog", [](ScriptedPrompts &S) { S.AnswerColor(clBlack); },
         [](ScriptedPrompts &S) { S.SaveDialog(SaveAsOrg); }},
        {"text on a colour dialog", [](ScriptedPrompts &S) { S.AnswerText("red"); },
         [](ScriptedPrompts &S) { S.ColorDialog(clWhite); }},
        {"colour on a font dialog", [](ScriptedPrompts &S) { S.AnswerColor(clBlack); },
         [](ScriptedPrompts &S) { S.FontDialog(QFont()); }},
    };
    for (const Case &C : Cases) {
        // A fresh script for each case, so one case's leftovers can't feed the next.
        ScriptedPrompts Script;
        C.Queue(Script);
        EXPECT_THROW(C.Ask(Script), std::logic_error) << C.Name;
        // The prompt is recorded exactly once even though its answer was rejected.
        EXPECT_EQ(Script.Records().size(), 1u) << C.Name;
    }
}

TEST(ScriptedPrompts, YesNoCancelTakesEachOfItsButtons) {
    ScriptedPrompts Script;
    Script.Answer(mrYes).Answer(mrNo).Answer(mrCancel);
    // mbYesNoCancel accepts each of its three buttons, taken in queue order.
    for (const TModalResult Expected : {mrYes, mrNo, mrCancel})
        EXPECT_EQ(Script.MessageDlg("Save?", mtConfirmation, mbYesNoCancel), Expected);
}

TEST(Prompts, MessageCaptions) {
    EXPECT_EQ(MessageCaption(mtWarning), "Warning");
    EXPECT_EQ(MessageCaption(mtError), "Error");
    EXPECT_EQ(MessageCaption(mtInformation), "Information");
    // mtConfirmation is the one type whose caption is not the type's own word.
    EXPECT_EQ(MessageCaption(mtConfirmation), "Confirm");
}

TEST(Prompts, ScopesInstallAndRestoreInNestedOrder) {
    // Without a scope the program's prompts are Qt dialogs.
    EXPECT_NE(dynamic_cast<QtPrompts *>(&CurrentPrompts()), nullptr);
    ScriptedPrompts Outer;
    {
        PromptsScope UseOuter(Outer);
        EXPECT_EQ(&CurrentPrompts(), &Outer);
        ScriptedPrompts Inner;
        {
            PromptsScope UseInner(Inner);
            Inner.Answer(mrOk);
            // Inside the nested scope, CurrentPrompts reaches Inner, so Outer records nothing.
            CurrentPrompts().MessageDlg("inner", mtInformation, mbOK);
        }
        // Ending the inner scope brings back Outer, not the default prompts.
        EXPECT_EQ(&CurrentPrompts(), &Outer);
        EXPECT_EQ(Inner.Texts(), QStringList{"inner"});
        EXPECT_TRUE(Outer.Records().empty());
    }
    // Once the last scope ends, the prompts are Qt dialogs again.
    EXPECT_NE(dynamic_cast<QtPrompts *>(&CurrentPrompts()), nullptr);
}
