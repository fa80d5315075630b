/*
 * Plays short dialogue sequences and checks what their steps leave on the stage: portrait
 * highlights, fades and covers, shakes, sub images and sound cues. Each test builds a PlayerWorld,
 * swaps in its own rows with UseRows, starts a sequence by the key of one of those rows, and moves
 * time on before it reads the members of DialogueUI. A row without a key continues the sequence of
 * the keyed row above it, and a sequence ends where the next keyed row begins. Spoken lines hold
 * the sequence until a tap, while steps with endDelayType 3 let it go on in the same frame, so the
 * order of taps and waits has to match the rows.
 */
#include <gtest/gtest.h>

#include "dialogue/PlayerFixture.h"

using namespace qmhtest;

namespace {
// Expected tint of a portrait whose character is not speaking; the speaker's portrait is expected
// in kWhite.
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const eng::Color kWhite{1, 1, 1, 1};
}  // namespace

// The first row places portraits and waits for no tap, so 0.2 s after Start the Marisol line is
// already on screen.
TEST(DialoguePortraits, HighlightPassesByTable) {
    PlayerWorld w;
    // Schmitz in slot 0 and Marisol in slot 2 appear; then speakers change.
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "None", "appearCheck": true,
         "appearCharacterName": ["Schmitz", "None", "Marisol", "None", "None"]},
        {"dialogueType": "Dialogue", "characterName": "Marisol", "MarisolEmotion": "Smile0", "textList": ["", "a", "", ""]},
        {"dialogueType": "Dialogue", "characterName": "Schmitz", "SchmitzEmotion": "Empty", "textList": ["", "b", "", ""]},
        {"dialogueType": "Dialogue", "characterName": "None", "textList": ["", "c", "", ""]},
        {"dialogueType": "None", "appearCheck": true, "exitCheck": true,
         "appearCharacterName": ["None", "None", "None", "None", "Schmitz"], "posCheck": [false, false, false, false, true]},
        {"commentText": "closing"}]})");
    w.Start("A");
    w.Seconds(0.2);
    struct Slot {
        int order;
        eng::Color colour;
        float scale;
    };
    // Compares all five slots each time, empty ones included, because a change of speaker restyles
    // the whole row and not just the two portraits involved.
    auto check = [&](const std::vector<Slot>& expect, const char* when) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(w.PortraitOrder(i), expect[i].order) << when << " slot " << i;
            EXPECT_EQ(w.ui->objProfile[i]->color, expect[i].colour) << when << " slot " << i;
            EXPECT_FLOAT_EQ(w.ui->objProfile[i]->transform().localScale.x, expect[i].scale) << when << " slot " << i;
        }
    };
    // The resting orders of slots 0 to 4 are 21, 20, 19, 22, 23. The speaker's slot is raised
    // above them all to 24, so with Marisol in slot 2 its 19 becomes 24, at full size and white,
    // while the others shrink to 0.9 and turn grey.
    const std::vector<Slot> marisolSpeaks = {{21, kGrey, 0.9f}, {20, kGrey, 0.9f}, {24, kWhite, 1}, {22, kGrey, 0.9f}, {23, kGrey, 0.9f}};
    check(marisolSpeaks, "Marisol speaks");
    EXPECT_EQ(w.PortraitSprite(2), "Smile0");
    // This row carries no emotion for Schmitz, so his portrait keeps the sprite it appeared with.
    EXPECT_EQ(w.PortraitSprite(0), "Default");
    EXPECT_TRUE(w.Shown(w.ui->objCosProfile[2]));
    EXPECT_EQ(w.ui->objCosProfile[2]->color, kWhite);
    EXPECT_EQ(w.ui->objCosProfile[0]->color, kGrey);
    // The one-letter text is fully typed after 0.2 s, so this single tap closes the line instead
    // of completing its reveal.
    w.Tap();
    w.Seconds(0.2);
    check(marisolSpeaks, "\"Empty\" leaves the stage unchanged");
    w.Tap();
    w.Seconds(0.2);
    // With the speaker "None" nobody is raised: slot 2 falls back from 24 to its resting 19 and
    // turns grey like the rest.
    check({{21, kGrey, 0.9f}, {20, kGrey, 0.9f}, {19, kGrey, 0.9f}, {22, kGrey, 0.9f}, {23, kGrey, 0.9f}}, "no speaker");
    w.Tap();
    w.Frames(2);
    // Appearing and leaving in the same line ends hidden; the slot is free.
    EXPECT_FALSE(w.Shown(w.ui->objProfile[4]));
    EXPECT_TRUE(w.ui->C_Exit[4]);
    // A portraits-only line keeps the overlay's colour (grey) over a white portrait.
    EXPECT_TRUE(w.Shown(w.ui->objProfile[0]));
}

// One row holds two faults, an emotion sprite that does not exist and a character without an
// atlas. Neither may stop the rest of the row: Schmitz is still raised to 24, Piers still occupies
// slot 1 and the text box still opens.
TEST(DialoguePortraits, UnknownSpritesAndSpeakersSkipOnlyTheirPiece) {
    PlayerWorld w;
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "Dialogue", "characterName": "Schmitz", "SchmitzEmotion": "Angry3",
         "appearCheck": true, "appearCharacterName": ["Schmitz", "Piers", "None", "None", "None"],
         "textList": ["", "x", "", ""]},
        {"commentText": "closing"}]})");
    w.Start("A");
    w.Seconds(0.2);
    EXPECT_EQ(w.PortraitSprite(0), "Default") << "a sprite the atlas lacks keeps the one shown";
    EXPECT_EQ(w.PortraitOrder(0), 24);
    EXPECT_TRUE(w.Shown(w.ui->objProfile[1])) << "a character without an atlas still takes its slot";
    EXPECT_TRUE(w.Shown(w.ui->objDialogue));
}

// Timeline of A: a 1 s fade-in starts and the step holds the sequence for 0.5 s, so the following
// steps run while that fade is only about half done. The zero-length fade-out then has to win over
// the fade-in that is still running.
TEST(DialogueEffects, FadesRunBesideTheSequenceAndAZeroFadeEndsAtOnce) {
    PlayerWorld w;
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "None"},
        {"actionType": "DisplayImage", "detailType": "Background", "value1": "Study", "fadeCheck": true,
         "value2": 1, "endDelayType": "WaitReactionEnd", "endTime": 0.5},
        {"actionType": "ScreenEffect", "detailType": "BlackOut", "value2": 0, "endDelayType": 3},
        {"actionType": "DisplayImage", "detailType": "Background", "value1": "End", "fadeCheck": true, "value2": 0,
         "endDelayType": 3},
        {"actionType": "Dialogue", "dialogueType": "Dialogue", "textList": ["", "x", "", ""]},
        {"key": "F", "dialogueType": "None"},
        {"actionType": "ScreenEffect", "detailType": "Flash", "endDelayType": 3},
        {"actionType": "Dialogue", "dialogueType": "Dialogue", "textList": ["", "after flash", "", ""]},
        {"commentText": "closing"}]})");
    w.Start("A");
    w.Seconds(0.25);
    EXPECT_TRUE(w.Shown(w.ui->objBGCutScene));
    // A quarter of the 1 s fade has passed, so alpha should be near 0.25; the wide bounds leave
    // room for frame rounding.
    EXPECT_GT(w.ui->uiBackground->color.a, 0.1f);
    EXPECT_LT(w.ui->uiBackground->color.a, 0.5f);
    EXPECT_FLOAT_EQ(w.ui->objBGCutScene->color.a, w.ui->uiBackground->color.a) << "picture and backdrop rise together";
    w.Seconds(0.3);
    // The end delay is over: a zero-length cover and a zero-length fade-out land in this frame.
    EXPECT_TRUE(w.Shown(w.ui->uiScreenEffect));
    EXPECT_FLOAT_EQ(w.ui->uiScreenEffect->color.a, 1);
    EXPECT_FALSE(w.Shown(w.ui->objBGCutScene));
    // Clears the black cover so that the flash can be seen on its own later. The sequence itself
    // survives this call and still waits on its line "x", which is why a tap has to end it before
    // F is started.
    w.ui->DialogueAllStop();
    w.Seconds(0.2);
    w.Tap();
    w.Frames(2);
    w.Start("F");
    w.Frames(1);
    EXPECT_TRUE(w.Shown(w.ui->uiScreenEffect));
    // The flash row gives no length, yet the effect must be over within this 0.15 s. The line
    // after it is up as well, since the flash does not hold the sequence.
    w.Seconds(0.15);
    EXPECT_FALSE(w.Shown(w.ui->uiScreenEffect));
    EXPECT_TRUE(w.Shown(w.ui->objDialogue));
}

// The step's value2 of 0.4 must replace the duration of each authored tween, on the three UI parts
// and on the camera alike.
TEST(DialogueEffects, ShakesReplayTheAuthoredTweensWithTheStepsDuration) {
    PlayerWorld w;
    eng::Object* camera = eng::CreateObject("Camera");
    // No reference to this camera is handed to the player; what marks the object is its tag.
    camera->tag = "MainCamera";
    auto* camShake = camera->AddComponent<eng::TweenAnimation>();
    camShake->kind = eng::ETweenKind::ShakePosition;
    // With automatic play off, a playing tween below proves that the step started it.
    camShake->autoPlay = false;
    camShake->endValue = {0.2f, 0.2f, 0};
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "None"},
        {"actionType": "Shake", "detailType": "AllShake", "value2": 0.4, "endDelayType": 3},
        {"actionType": "Dialogue", "dialogueType": "Dialogue", "textList": ["", "x", "", ""]},
        {"commentText": "closing"}]})");
    w.Frames(1);
    w.Start("A");
    w.Frames(1);
    for (eng::TweenAnimation* t : {w.ui->uiBack.get(), w.ui->uiCutFrame.get(), w.ui->uiCharacter.get(), camShake}) {
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->duration, 0.4f);
        EXPECT_TRUE(t->IsPlaying());
    }
    // 0.5 s is longer than the 0.4 s duration, so the camera's shake must have run out.
    w.Seconds(0.5);
    EXPECT_FALSE(camShake->IsPlaying());
}

TEST(DialogueEffects, EverySubImageIsDestroyedByDeleteImageAndByDialogueAllStop) {
    PlayerWorld w;
    auto prefab = std::make_shared<eng::Prefab>();
    prefab->path = "Graphic/SubImage/Note";
    prefab->spec = nlohmann::json::parse(R"({"name": "Note", "components": [{"type": "RectTransform"}, {"type": "Image"}]})");
    // Stored under the same path that the rows name, so the steps find this template in memory.
    // "Graphic/SubImage/Missing" is deliberately left unstored.
    w.b.tw.world().assets().Store(typeid(eng::Prefab), prefab->path, prefab);
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "None"},
        {"actionType": "SubImage", "detailType": "OneSubImage", "subImage1": "Graphic/SubImage/Note",
         "subPosition1": [10, 20, 0], "endDelayType": 3},
        {"actionType": "SubImage", "detailType": "TwoSubImage", "subImage1": "Graphic/SubImage/Note",
         "subImage2": "Graphic/SubImage/Note", "endDelayType": 3},
        {"actionType": "SubImage", "detailType": "DeleteImage", "endDelayType": 3},
        {"actionType": "SubImage", "detailType": "OneSubImage", "subImage1": "Graphic/SubImage/Missing", "endDelayType": 3},
        {"key": "B", "dialogueType": "None"},
        {"actionType": "SubImage", "detailType": "TwoSubImage", "subImage1": "Graphic/SubImage/Note",
         "subImage2": "Graphic/SubImage/Note", "endDelayType": 3},
        {"actionType": "SubImage", "detailType": "OneSubImage", "subImage1": "Graphic/SubImage/Note", "endDelayType": 3},
        {"commentText": "closing"}]})");
    // A makes one image, then two more, deletes all three, and then fails to make a fourth. The
    // child count of the frame is checked besides the player's own count, which would catch
    // objects that were forgotten but still hang in the scene.
    w.Start("A");
    w.Frames(2);
    EXPECT_EQ(w.ui->SubImageCount(), 0u) << "three made, all destroyed; a missing template makes none";
    EXPECT_TRUE(w.b.tw.Logged("dialogue sub image \"Graphic/SubImage/Missing\" is missing"));
    EXPECT_EQ(w.ui->uiBgSubFrame->transform().ChildCount(), 0u);
    w.Start("B");
    w.Frames(2);
    // B has no DeleteImage row, so its two images and the later single one add up to three and
    // stay until DialogueAllStop.
    ASSERT_EQ(w.ui->SubImageCount(), 3u);
    // The rows of B give no position, so the image sits at the origin and does not inherit the
    // [10, 20, 0] used in A.
    EXPECT_EQ(w.ui->subBack1->transform().localPosition, (eng::Vec3{0, 0, 0}));
    w.ui->DialogueAllStop();
    w.Frames(1);
    EXPECT_EQ(w.ui->SubImageCount(), 0u);
    EXPECT_EQ(w.ui->uiBgSubFrame->transform().ChildCount(), 0u);
}

TEST(DialogueEffects, ASoundCueWithoutAClipPlaysAndRecordsNothing) {
    PlayerWorld w;
    w.UseRows(R"({"Speech_List": [
        {"key": "A", "dialogueType": "None"},
        {"actionType": "SoundPlay", "detailType": "BSound", "soundObject": "Sound/BGM/NoSuchTune",
         "soundMixer": "NoSuchGroup", "endDelayType": 3},
        {"commentText": "closing"}]})");
    // Taken before Start, because a successful music cue could change this record; a failed one
    // has to leave it equal.
    const auto before = w.b.state().GetSavedStageData().savedBgm.audioClip;
    eng::RoutineHandle wait = w.Start("A");
    w.Frames(2);
    // A missing clip must not stall the sequence: the caller's wait is over after two frames.
    EXPECT_FALSE(wait.Running());
    EXPECT_TRUE(w.b.tw.Logged("dialogue sound \"Sound/BGM/NoSuchTune\" is missing"));
    EXPECT_EQ(w.b.state().GetSavedStageData().savedBgm.audioClip, before);
}
