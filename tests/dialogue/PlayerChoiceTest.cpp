/*
 * These tests play sequences that contain choices and interaction rows, and follow what happens
 * after an answer. The answer does not jump at once: the rest of the sequence plays, then matching
 * interactions are handed to the room one by one, and then the answer's own sequence is chained. A
 * fake room takes the place of the trigger objects, connected through the functions in
 * DialogueUI::handOff. Time moves only when a test advances seconds or frames, so the order can be
 * checked step by step.
 */
#include <gtest/gtest.h>

#include "dialogue/PlayerFixture.h"

using namespace qmhtest;

namespace {

// A stand-in for the room: trigger objects by name with their interaction
// keys; playing one records it and may run a step of the test's own.
struct FakeRoom {
    std::map<std::string, std::vector<std::string>> objects;
    std::vector<std::string> played;
    // Runs inside the hand-off; a routine it returns (a dialogue reaction) is awaited.
    std::function<eng::RoutineHandle(const std::string&)> during;
    int frames = 3;                                 // each hand-off lasts this many frames

    // Both functions capture this, so the room has to outlive every hand-off that may still call
    // them.
    void Connect() {
        // No value means there is no such object, which differs from an object with an empty list
        // of keys.
        DialogueUI::handOff.interactionKeys = [this](const std::string& name) -> std::optional<std::vector<std::string>> {
            auto it = objects.find(name);
            if (it == objects.end()) return std::nullopt;
            return it->second;
        };
        DialogueUI::handOff.play = [this](const std::string& name, size_t index) { return Play(name, index); };
    }
    // The name is taken by value because the coroutine outlives the call that starts it; a
    // reference could dangle after the first wait.
    eng::Routine Play(std::string name, size_t index) {
        std::string key = objects[name][index];
        // Recorded before the first wait, so a test sees the hand-off as soon as it begins. The
        // index tells two equal keys apart, as in "Desk/OpenDrawer#1".
        played.push_back(name + "/" + key + "#" + std::to_string(index));
        if (during) {
            eng::RoutineHandle reaction = during(key);
            // An empty handle means there is no reaction to wait for; the hand-off then lasts just
            // its own frames.
            if (reaction.Valid()) co_await reaction;
        }
        for (int i = 0; i < frames; ++i) co_await eng::NextFrame();
    }
};

// In Ask the interaction row stands before the choice, so a hand-off that comes after the last
// line shows that it was held back. Yes and No are single lines reached by chaining. The final row
// only closes the list, which keeps "after odd" a playable step.
const char* kRows = R"({"Speech_List": [
    {"key": "Ask", "dialogueType": "Dialogue", "characterName": "Marisol", "textList": ["", "Well?", "", ""]},
    {"actionType": "Interaction", "triggerKey": "Desk", "interactionKey": "OpenDrawer"},
    {"actionType": "ChoiceBtn", "detailType": "TwoButton", "characterName": "Schmitz", "SchmitzEmotion": "Serious0",
     "btn1Key": "Yes", "btn2Key": "No", "choiceText": ["", "Open it?", "", ""],
     "btn1Text": ["", "Open", "", ""], "btn2Text": ["", "Leave it", "", ""]},
    {"dialogueType": "Dialogue", "characterName": "Marisol", "textList": ["", "After the choice.", "", ""]},
    {"key": "Yes", "dialogueType": "Dialogue", "characterName": "Schmitz", "textList": ["", "Opened.", "", ""]},
    {"key": "No", "dialogueType": "Dialogue", "characterName": "Schmitz", "textList": ["", "Left alone.", "", ""]},
    {"key": "Twice", "dialogueType": "None"},
        {"actionType": "ChoiceBtn", "detailType": "TwoButton", "btn1Key": "Yes", "btn2Key": "No",
     "choiceText": ["", "first?", "", ""]},
    {"actionType": "ChoiceBtn", "detailType": "TwoButton", "btn1Key": "Yes", "btn2Key": "No",
     "choiceText": ["", "second?", "", ""]},
    {"key": "Odd", "dialogueType": "None"},
        {"actionType": "ChoiceBtn", "detailType": "Background", "choiceText": ["", "odd", "", ""]},
    {"dialogueType": "Dialogue", "characterName": "Schmitz", "textList": ["", "after odd", "", ""]},
    {"commentText": "closing"}]})";

// Lets the short line run for a second, taps to move on, and gives the player one frame to react.
void ReadLine(PlayerWorld& w) {
    w.Seconds(1);
    w.Tap();
    w.Frames(1);
}

}  // namespace

TEST(DialogueChoices, TheSecondAnswerPlaysTheRestThenHandsOffThenChainsItsSequence) {
    PlayerWorld w;
    w.UseRows(kRows);
    FakeRoom room;
    // Key 0 does not match and keys 1 and 2 both do, so the hand-offs have to carry the indices 1
    // and 2.
    room.objects["Desk"] = {"Look", "OpenDrawer", "OpenDrawer"};
    room.Connect();
    eng::RoutineHandle wait = w.Start("Ask");
    ReadLine(w);
    // The choice: prompt, speaker name, highlight, labelled buttons.
    ASSERT_TRUE(w.Shown(w.ui->ChoiceBtn2));
    EXPECT_FALSE(w.Shown(w.ui->ChoiceBtn3));
    EXPECT_EQ(w.ui->ChoiceBtn2->GetComponentInChildren<eng::Text>(true)->GetText(), "Leave it");
    EXPECT_EQ(w.Name(), "Schmitz");
    // Twenty frames without an answer must leave the buttons up.
    w.Frames(20);
    EXPECT_TRUE(w.Shown(w.ui->ChoiceBtn1)) << "a choice waits for its answer, not for a tap";
    w.ui->Choice2Check();
    w.Frames(1);
    EXPECT_FALSE(w.Shown(w.ui->ChoiceBtn1));
    ReadLine(w);  // "After the choice."
    // Every matching interaction of the object, in list order, one after the other.
    EXPECT_EQ(room.played, (std::vector<std::string>{"Desk/OpenDrawer#1"}));
    // Three frames is the length of one hand-off in the fake room, so the second starts only once
    // the first has ended.
    w.Frames(3);
    EXPECT_EQ(room.played, (std::vector<std::string>{"Desk/OpenDrawer#1", "Desk/OpenDrawer#2"}));
    w.Seconds(1);
    EXPECT_EQ(w.Line(), "Left alone.");
    EXPECT_TRUE(wait.Running()) << "the caller waits for the chained sequence too";
    ReadLine(w);
    w.Frames(3);
    EXPECT_FALSE(wait.Running());
}

TEST(DialogueChoices, TheHandOffRecordsNothingItselfAndAMissingObjectStillChains) {
    PlayerWorld w;
    w.UseRows(kRows);
    FakeRoom room;  // no "Desk"
    room.Connect();
    // Counted before the sequence starts, because the test compares growth, not a fixed number.
    const size_t before = w.b.state().GetSavedStageData().clearedInteraction.size();
    w.Start("Ask");
    ReadLine(w);
    w.ui->Choice1Check();
    w.Frames(1);
    ReadLine(w);
    w.Seconds(1);
    EXPECT_TRUE(room.played.empty());
    EXPECT_TRUE(w.b.tw.Logged("no trigger object \"Desk\""));
    EXPECT_EQ(w.Line(), "Opened.");
    // The room's interaction action records the key once its condition passes; the player never does.
    EXPECT_EQ(w.b.state().GetSavedStageData().clearedInteraction.size(), before);
}

// The two answers differ on purpose of the check: the first picks Yes, the second No. The chained
// line is "Left alone.", so the later answer decides what follows.
TEST(DialogueChoices, EachChoiceOfASequenceWaitsForItsOwnAnswer) {
    PlayerWorld w;
    w.UseRows(kRows);
    w.Start("Twice");
    w.Frames(2);
    w.ui->Choice1Check();
    w.Seconds(0.5);
    EXPECT_EQ(w.Line(), "second?");
    w.Frames(10);
    EXPECT_TRUE(w.Shown(w.ui->ChoiceBtn1)) << "the earlier answer does not answer it";
    w.ui->Choice2Check();
    w.Seconds(1);
    EXPECT_EQ(w.Line(), "Left alone.");
}

// The Background kind has no buttons to answer, so one frame is enough for the player to be past
// it and on the next line, whose text is still empty.
TEST(DialogueChoices, AChoiceOfAnotherKindHidesItsBoxAtOnceAndWaitsForNothing) {
    PlayerWorld w;
    w.UseRows(kRows);
    w.Start("Odd");
    w.Frames(1);
    EXPECT_FALSE(w.Shown(w.ui->ChoiceBtn1));
    EXPECT_TRUE(w.Shown(w.ui->objDialogue));
    EXPECT_EQ(w.Line(), "") << "the box belongs to the next line already";
}

TEST(DialogueChoices, AStageClearInsideTheHandOffEndsTheSequenceWithoutChaining) {
    PlayerWorld w;
    w.UseRows(kRows);
    FakeRoom room;
    room.objects["Desk"] = {"OpenDrawer", "OpenDrawer"};
    // Stops the dialogue from within the running hand-off and returns an empty handle, so the fake
    // room itself carries on for its frames.
    room.during = [&](const std::string&) {
        w.ui->DialogueAllStop();
        return eng::RoutineHandle{};
    };
    room.Connect();
    eng::RoutineHandle wait = w.Start("Ask");
    ReadLine(w);
    w.ui->Choice1Check();
    w.Frames(1);
    ReadLine(w);
    // Ten frames are more than the three of one hand-off, so a second "OpenDrawer" would have been
    // recorded by now.
    w.Frames(10);
    EXPECT_FALSE(wait.Running());
    EXPECT_EQ(room.played.size(), 1u) << "nothing more is handed off after the clear";
    EXPECT_FALSE(w.Shown(w.ui->objDialogue)) << "no box is left over the next screen";
}

TEST(DialogueChoices, ANestedSequenceInsideTheHandOffResetsTheKeysForTheOuterOne) {
    PlayerWorld w;
    w.UseRows(kRows);
    FakeRoom room;
    room.objects["Desk"] = {"OpenDrawer", "OpenDrawer"};
    // Returns the handle of the nested sequence, so the hand-off stays open until that dialogue
    // has been read to its end.
    room.during = [&](const std::string&) { return w.Start("Yes"); };  // a dialogue reaction of the interaction
    room.Connect();
    eng::RoutineHandle wait = w.Start("Ask");
    ReadLine(w);
    // The outer answer is No while the nested sequence is Yes, so the line on screen tells which
    // of the two is playing.
    w.ui->Choice2Check();
    w.Frames(1);
    ReadLine(w);
    w.Seconds(1);
    EXPECT_EQ(w.Line(), "Opened.") << "the interaction's own dialogue";
    ReadLine(w);
    // Eight frames cover the rest of the hand-off and leave time for a second one, which must not
    // come.
    w.Frames(8);
    // The nested sequence cleared the keys: no second hand-off and no chaining of "No".
    EXPECT_EQ(room.played.size(), 1u);
    EXPECT_FALSE(wait.Running());
    EXPECT_NE(w.Line(), "Left alone.");
}
