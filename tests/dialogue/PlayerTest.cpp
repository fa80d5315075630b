/*
 * Plays whole dialogue sequences by taps, skips, choices and stops, and compares what is on screen
 * with the state of the wait that Start returns. A spoken line takes two taps while it is still
 * typing, one to complete the text and one to close it, but a single tap once the text is
 * complete, so the pauses before each Tap decide what that tap means. Skip mode is a state of the
 * player that outlasts a single step: it passes lines and effects, stops at a choice, and is ended
 * by a tap. The sequence runs on the player and the wait on the caller, so either can end without
 * the other.
 */
#include <gtest/gtest.h>

#include "dialogue/PlayerFixture.h"

using namespace qmhtest;

namespace {

// Belongs to the asset that the PlayerWorld constructor loads. A test that plays this key must not
// call UseRows, which replaces that asset's rows.
const char* kOpening = "Chapter0_Stage1_Opening";

// What a dialogue reaction copies into the review log after the sequence.
std::vector<std::string> ReviewRows(PlayerWorld& w, const std::string& key) {
    // Built from the asset's list for the key and not from the screen, so it does not depend on
    // which lines were really shown. An entry without a name is narration and gets the
    // "(narration)" prefix.
    std::vector<std::string> rows;
    for (const DialogueList& l : w.resource().GetDialogueList(key, ""))
        rows.push_back(l.name ? *l.name + ": " + l.text : "(narration) " + l.text);
    return rows;
}

}  // namespace

TEST(DialoguePlayer, FirstRoomOpeningPlaysByTapsWithNamesPortraitsAndReviewRows) {
    PlayerWorld w;
    eng::RoutineHandle wait = w.Start(kOpening);
    // The narration fades in, takes one tap, fades out.
    ASSERT_TRUE(w.Shown(w.ui->objNarration));
    // The sequence is long enough for the skip button, which appears with the first spoken line,
    // but the button stays hidden during narration.
    EXPECT_FALSE(w.Shown(w.ui->skipBtn));
    // Long enough for the fade-in to reach full alpha; the equally long pause after the tap covers
    // the fade-out.
    w.Seconds(1.1);
    EXPECT_FLOAT_EQ(w.ui->fadeNarration->color.a, 1);
    // White text on the backdrop authored black, and the mark asks for the tap.
    EXPECT_EQ(w.ui->fadeNarration->color, (eng::Color{0, 0, 0, 1}));
    EXPECT_EQ(w.ui->uiNarration->color, (eng::Color{1, 1, 1, 1}));
    EXPECT_TRUE(w.Shown(w.ui->continueMark));
    w.Tap();
    EXPECT_FALSE(w.Shown(w.ui->continueMark));
    w.Seconds(1.1);
    EXPECT_FALSE(w.Shown(w.ui->objNarration));

    struct Expect {
        const char* name;
        const char* text;
        int slot;
        const char* sprite;
    };
    // The two speakers alternate between slots 1 and 3, so each pass of the loop also proves that
    // the highlight left the previous speaker.
    const Expect lines[] = {
        {"Schmitz", "Locked in...? Who would do this?", 1, "Surprise0"},
        {"Marisol", "Stay calm. Whoever locked us in left the lamp burning.", 3, "Panic0"},
        {"Schmitz", "Then they want us to look around. Let's search the room.", 1, "Serious0"},
        {"Marisol", "Start with the painting. I'll check the cabinet.", 3, "Smile0"},
    };
    for (const Expect& e : lines) {
        ASSERT_TRUE(w.Shown(w.ui->objDialogue)) << e.text;
        EXPECT_TRUE(w.Shown(w.ui->skipBtn)) << "six steps show the skip button";
        EXPECT_EQ(w.Name(), e.name);
        // The listener has to return to the resting order of its slot, 20 for slot 1 and 22 for
        // slot 3, with the grey tint and the 0.9 scale.
        const int other = e.slot == 1 ? 3 : 1;
        EXPECT_EQ(w.PortraitSprite(e.slot), e.sprite);
        EXPECT_EQ(w.PortraitOrder(e.slot), 24);
        EXPECT_EQ(w.ui->objProfile[e.slot]->color, (eng::Color{1, 1, 1, 1}));
        EXPECT_EQ(w.PortraitOrder(other), other == 1 ? 20 : 22);
        EXPECT_EQ(w.ui->objProfile[other]->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
        EXPECT_FLOAT_EQ(w.ui->objProfile[other]->transform().localScale.x, 0.9f);
        EXPECT_TRUE(w.Shown(w.ui->objCosProfile[e.slot]));
        w.Seconds(2);  // the whole line is revealed: one tap closes it
        EXPECT_EQ(w.Line(), e.text);
        EXPECT_TRUE(w.Shown(w.ui->continueMark));
        w.Tap();
        w.Frames(1);
    }
    // The closing portraits-only line takes both characters off.
    w.Frames(2);
    // The last step shows no text and so needs no tap; the wait ends by itself.
    EXPECT_FALSE(wait.Running());
    EXPECT_FALSE(w.Shown(w.ui->objProfile[1]));
    EXPECT_FALSE(w.Shown(w.ui->objProfile[3]));
    EXPECT_FALSE(w.Shown(w.ui->objDialogue));
    EXPECT_FALSE(w.Shown(w.ui->continueMark));
    // Five entries for six steps: the narration and the four spoken lines count, while the closing
    // step that only moves portraits adds nothing.
    EXPECT_EQ(ReviewRows(w, kOpening),
              (std::vector<std::string>{
                  "(narration) A cold draught woke me. The study door had been locked from the outside.",
                  "Schmitz: Locked in...? Who would do this?",
                  "Marisol: Stay calm. Whoever locked us in left the lamp burning.",
                  "Schmitz: Then they want us to look around. Let's search the room.",
                  "Marisol: Start with the painting. I'll check the cabinet."}));
}

TEST(DialoguePlayer, ATapDuringTheRevealShowsTheWholeLineAndTheNextTapCloses) {
    PlayerWorld w;
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "Dialogue", "characterName": "Schmitz",
         "textList": ["", "<b>A rather long line</b> that takes a while to type out", "", ""]},
        {"dialogueType": "Dialogue", "characterName": "None", "textList": ["", "next", "", ""]},
        {"commentText": "closing"}]})");
    w.Start("A");
    w.Frames(3);
    // Three frames are too few to type the line, so the tap that follows falls inside the reveal.
    EXPECT_NE(w.Line(), "<b>A rather long line</b> that takes a while to type out");
    w.Tap();
    w.Frames(1);
    EXPECT_EQ(w.Line(), "<b>A rather long line</b> that takes a while to type out");
    EXPECT_TRUE(w.Shown(w.ui->objDialogue)) << "the first tap only completes the reveal";
    // The box is shown for the next line as well, so its visibility could not prove that this tap
    // closed the first one. The second row has no speaker, and the missing name plate tells the
    // two apart.
    w.Tap();
    w.Frames(1);
    // The next line: no speaker hides the plate and empties the name.
    EXPECT_FALSE(w.Shown(w.ui->uiDialogueName));
    EXPECT_EQ(w.Name(), "");
}

TEST(DialoguePlayer, DialogueTextsAreShownWithoutNewlineConversionAndEnglishUsesBestFit) {
    PlayerWorld w;
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "Dialogue", "characterName": "Schmitz", "textList": ["", "one\\ntwo", "", ""]},
        {"commentText": "closing"}]})");
    w.Start("A");
    w.Seconds(1);
    // The raw string holds two backslash characters, which JSON reads as one, so the text is the
    // eight characters one, backslash, ntwo. They must reach the screen as they are, without
    // becoming a line break.
    EXPECT_EQ(w.Line(), "one\\ntwo");
    EXPECT_TRUE(w.ui->uiDialogue->bestFit);
}

// The row has no textList at all. The outer dialogue object and the name plate stay visible and
// just the text window is hidden; with nothing to type, one tap ends the sequence.
TEST(DialoguePlayer, AnEmptyLineHidesTheWindowButWaitsForATap) {
    PlayerWorld w;
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "Dialogue", "characterName": "Marisol"},
        {"commentText": "closing"}]})");
    eng::RoutineHandle wait = w.Start("A");
    // Several frames pass so that a sequence that ran on without waiting would be caught by the
    // Running check below.
    w.Frames(5);
    EXPECT_TRUE(w.Shown(w.ui->objDialogue));
    EXPECT_FALSE(w.Shown(w.ui->uiDialogueWindow));
    EXPECT_TRUE(w.Shown(w.ui->uiDialogueName));
    EXPECT_TRUE(wait.Running());
    w.Tap();
    w.Frames(3);
    EXPECT_FALSE(wait.Running());
}

// The rows before the choice cover the kinds of step that skipping has to deal with. Some are
// dropped (shakes, the page text), while others jump to their final state (covers, the background,
// portraits), so the stage looks right when play resumes at the choice.
TEST(DialoguePlayer, ASkippedSequencePassesInOneFrameApplyingOnlyTheSkipForms) {
    PlayerWorld w;
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "Dialogue", "characterName": "Schmitz", "textList": ["", "first", "", ""],
         "appearCheck": true, "appearCharacterName": ["Schmitz", "None", "None", "None", "None"]},
        {"actionType": "Shake", "detailType": "UIShake", "value2": 1},
        {"actionType": "ScreenEffect", "detailType": "WhiteOut", "value2": 1},
        {"actionType": "ScreenEffect", "detailType": "BlackOut", "value2": 1},
        {"actionType": "DisplayImage", "detailType": "Background", "value1": "Study", "fadeCheck": true, "value2": 2},
        {"actionType": "PageText", "pageText": ["", "a page", "", ""]},
        {"actionType": "Comment"},
        {"dialogueType": "Dialogue", "characterName": "Marisol", "textList": ["", "second", "", ""],
         "appearCheck": true, "appearCharacterName": ["None", "None", "Marisol", "None", "None"]},
        {"actionType": "ChoiceBtn", "detailType": "TwoButton", "btn1Key": "B", "btn2Key": "C",
         "characterName": "Marisol", "MarisolEmotion": "Smile0", "choiceText": ["", "which?", "", ""]},
        {"dialogueType": "Dialogue", "characterName": "Schmitz", "textList": ["", "after", "", ""]},
        {"commentText": "closing"}]})");
    eng::RoutineHandle wait = w.Start("A");
    w.Frames(2);
    // Called while the first line is on screen, so that line has to end without any tap.
    w.ui->SkipCheck();
    w.Frames(1);
    // Everything up to the choice passed in that one frame.
    EXPECT_TRUE(w.Shown(w.ui->ChoiceBtn1));
    EXPECT_TRUE(w.Shown(w.ui->uiScreenEffect));
    // The white cover and the black one were both applied, in row order, so the later black one is
    // what remains.
    EXPECT_EQ(w.ui->uiScreenEffect->color, (eng::Color{0, 0, 0, 1}));
    EXPECT_TRUE(w.Shown(w.ui->objBGCutScene));
    EXPECT_FLOAT_EQ(w.ui->uiBackground->color.a, 1) << "no fade in skip mode";
    EXPECT_FALSE(w.Shown(w.ui->objPageText));
    EXPECT_TRUE(w.Shown(w.ui->objProfile[2])) << "the skipped line still places its portraits";
    EXPECT_EQ(w.PortraitSprite(2), "Smile0") << "the choice highlights its speaker";
    EXPECT_EQ(w.PortraitOrder(2), 24);
    EXPECT_FALSE(w.ui->uiBack->IsPlaying()) << "shakes pass";
    // The choice waits for its answer, then skipping goes on to the end.
    w.Frames(10);
    EXPECT_EQ(w.Line(), "which?") << "a choice still plays";
    EXPECT_TRUE(wait.Running());
    // Answers with the first button, whose btn1Key "B" becomes DialogueKey. Skip mode is still on,
    // so the line "after" passes without opening the box.
    w.ui->Choice1Check();
    w.Frames(1);
    EXPECT_FALSE(w.Shown(w.ui->objDialogue));
    EXPECT_EQ(w.ui->DialogueKey, "B");
}

// The counterpart of the previous test: there the line after the choice is skipped, here a tap
// during the choice makes it play.
TEST(DialoguePlayer, ATapDuringAChoiceAfterASkipEndsSkipMode) {
    PlayerWorld w;
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "Dialogue", "characterName": "Schmitz", "textList": ["", "first", "", ""]},
        {"actionType": "ChoiceBtn", "detailType": "TwoButton", "choiceText": ["", "which?", "", ""]},
        {"dialogueType": "Dialogue", "characterName": "Schmitz", "textList": ["", "after", "", ""]},
        {"commentText": "closing"}]})");
    w.Start("A");
    w.Frames(1);
    w.ui->SkipCheck();
    w.Frames(2);
    ASSERT_TRUE(w.ui->skipCheck);
    // The tap lands away from the buttons, so it ends skip mode but does not answer the choice;
    // Choice2Check does that. The flag is read with no frame in between, so the tap has to take
    // effect at once.
    w.Tap();
    EXPECT_FALSE(w.ui->skipCheck);
    w.ui->Choice2Check();
    w.Frames(2);
    EXPECT_TRUE(w.Shown(w.ui->objDialogue)) << "the line after the choice plays normally";
}

// Skipping ends line A while its wait for a second tap is still open. If that wait lived on, it
// could take B's first tap as the closing one and B would vanish before it was read.
TEST(DialoguePlayer, ATapWaitLeftOverFromASkippedLineNeverClosesALaterLineUnread) {
    PlayerWorld w;
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "Dialogue", "characterName": "Schmitz",
         "textList": ["", "a line long enough to be still typing", "", ""]},
        {"key": "B", "dialogueType": "Dialogue", "characterName": "Marisol",
         "textList": ["", "another line long enough to be still typing", "", ""]},
        {"commentText": "closing"}]})");
    eng::RoutineHandle a = w.Start("A");
    w.Frames(2);
    w.Tap();  // completes the reveal; the second-tap wait starts
    w.ui->SkipCheck();
    w.Frames(3);
    // B may start only when A is over, otherwise the taps below could belong to either line.
    ASSERT_FALSE(a.Running());
    eng::RoutineHandle b = w.Start("B");
    w.Frames(2);
    // This tap must do no more than complete B's text; the next one closes it.
    w.Tap();  // B's first tap, during its reveal
    w.Frames(2);
    EXPECT_TRUE(w.Shown(w.ui->objDialogue)) << "B waits for its own second tap";
    EXPECT_EQ(w.Line(), "another line long enough to be still typing");
    w.Tap();
    w.Frames(3);
    EXPECT_FALSE(b.Running());
}

// Hiding the layers is not the same as ending the sequence. The first spoken line goes on waiting
// unseen for its tap, and the line after it makes the box visible again.
TEST(DialoguePlayer, DialogueAllStopHidesEveryLayerButTheSequenceGoesOn) {
    PlayerWorld w;
    eng::RoutineHandle wait = w.Start(kOpening);
    w.Seconds(1.1);
    w.Tap();
    w.Seconds(1.1);
    ASSERT_TRUE(w.Shown(w.ui->objDialogue));
    w.ui->DialogueAllStop();
    EXPECT_FALSE(w.Shown(w.ui->objDialogue));
    EXPECT_FALSE(w.Shown(w.ui->skipBtn));
    EXPECT_FALSE(w.Shown(w.ui->objProfile[1]));
    // The slot's character is forgotten too, not just hidden.
    EXPECT_EQ(w.ui->C_Appear[1], "");
    w.Frames(5);
    EXPECT_TRUE(wait.Running());
    // Gives the hidden line time to finish typing, so that one tap closes it.
    w.Seconds(2);
    w.Tap();
    w.Frames(1);
    EXPECT_TRUE(w.Shown(w.ui->objDialogue)) << "the next line shows the box again";
    EXPECT_EQ(w.Name(), "Marisol");
}

TEST(DialoguePlayer, StoppingTheCallerEndsItsWaitButNotTheSequence) {
    PlayerWorld w;
    eng::RoutineHandle wait = w.Start(kOpening);
    w.Frames(2);
    // Ends the routine that waits on the caller. Its result is Stopped, unlike the Finished of a
    // sequence that ran to its end, so a caller can tell the two apart.
    w.caller->StopAllRoutines();
    w.Frames(1);
    EXPECT_FALSE(wait.Running());
    EXPECT_EQ(wait.Result(), eng::Ended::Stopped);
    // The narration still has to fade in, take its tap and fade out; reaching the first spoken
    // line proves that the player carried on alone.
    w.Seconds(1.1);
    w.Tap();
    w.Seconds(1.1);
    EXPECT_TRUE(w.Shown(w.ui->objDialogue)) << "the sequence belongs to the player";
    EXPECT_EQ(w.Name(), "Schmitz");
}

// A wrong key must not leave the caller waiting for ever: the wait ends as Finished, just as for a
// real sequence, and no box opens.
TEST(DialoguePlayer, AnUnknownKeyPlaysAnEmptySequenceThatEnds) {
    PlayerWorld w;
    eng::RoutineHandle wait = w.Start("NoSuchKey");
    w.Frames(2);
    EXPECT_FALSE(wait.Running());
    EXPECT_EQ(wait.Result(), eng::Ended::Finished);
    EXPECT_FALSE(w.Shown(w.ui->objDialogue));
}

TEST(DialoguePlayer, TheSkipButtonShowsOnlyInSequencesOfSixStepsOrMore) {
    PlayerWorld w;
    // One spoken line plus steps - 1 shakes, so 5 gives four shakes and 6 gives five. The closing
    // comment row is not counted: with it the first case has six rows and still shows no button.
    for (int steps : {5, 6}) {
        std::string rows = R"({"Speech_List": [{"key": "A", "dialogueType": "Dialogue", "textList": ["", "x", "", ""]})";
        // These shakes do not hold the sequence, so after the single tap three frames are enough
        // to reach the end.
        for (int i = 1; i < steps; ++i) rows += R"(, {"actionType": "Shake", "detailType": "Background", "endDelayType": 3})";
        rows += R"(, {"commentText": "closing"}]})";
        w.UseRows(rows);
        eng::RoutineHandle wait = w.Start("A");
        w.Seconds(0.2);
        EXPECT_EQ(w.Shown(w.ui->skipBtn), steps >= 6) << steps;
        // The text "x" is complete by now, so one tap closes the line, and the button has to go
        // with the end of the sequence.
        w.Tap();
        w.Frames(3);
        EXPECT_FALSE(w.Shown(w.ui->skipBtn)) << steps;
        EXPECT_FALSE(wait.Running()) << steps;
    }
}

TEST(DialoguePlayer, TheSkipButtonOfTheLayerCatchesItsTapAndEndsTheLine) {
    PlayerWorld w;
    w.Start(kOpening);
    w.Seconds(1.1);
    w.Tap();
    w.Seconds(1.1);
    ASSERT_TRUE(w.Shown(w.ui->skipBtn));
    // Screen centre plus the button's anchored position, in the 1280x720 reference.
    w.b.tw.Tap(640 + 530, 360 - 130);
    w.Frames(2);
    EXPECT_TRUE(w.b.tw.Logged("Skip"));
    // The sequence has three more spoken lines, so a hidden box after two frames means that they
    // were passed as well.
    EXPECT_FALSE(w.Shown(w.ui->objDialogue));
}
