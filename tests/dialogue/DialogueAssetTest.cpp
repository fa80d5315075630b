/*
 * These tests check how an asset's flat row lists become keyed sequences of steps, how a key is
 * looked up over both lists, and how the same rows give the text lines of the dialogue log. Rows
 * come from a compact spec or from inline JSON. The conversion is run directly or by a lookup that
 * needs it, and the results are compared by row id or by field. Since an id holds the row's index
 * in the source list, a lost, shifted or merged row shows by its number.
 */
#include <gtest/gtest.h>

#include "dialogue/DialogueFixture.h"

using namespace qmhtest;
using Groups = std::map<std::string, std::vector<std::string>>;

// The last row that is not a comment only marks the end of the list and is dropped from the steps.
// With "L:A", "L" row r1 closes and A holds r0. With "L:A" alone the keyed row is itself the
// closing row, so no sequence appears at all.
TEST(DialogueSteps, RowsGroupIntoSequencesAndTheClosingRowNeverPlays) {
    // A sequence without steps would still show up in the result, because Ids adds an entry for
    // it; an empty want therefore also demands that no key was created.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Groups want;
    };
    // Ids keep the index in the source list, so a skipped comment leaves a gap: "L:A", "C", "L",
    // "L" gives r0 and r2, with r3 closing. In the case with three keys, "L:C" is row r4 and
    // closes the list, so C never becomes a key and B ends with r3.
    const Case cases[] = {
        {"keyed line and closing row", {"L:A", "L"}, {{"A", {"r0"}}}},
        {"keyed line without closing row", {"L:A"}, {}},
        {"empty list", {}, {}},
        {"rows before the first key play under the empty key", {"E", "L", "L:A", "L", "L"},
         {{"", {"r0", "r1"}}, {"A", {"r2", "r3"}}}},
        {"each keyed line opens the next sequence", {"L:A", "E", "L:B", "L", "L:C"},
         {{"A", {"r0", "r1"}}, {"B", {"r2", "r3"}}}},
        {"a keyed effect opens nothing", {"L:A", "E:X", "L", "L"}, {{"A", {"r0", "r1", "r2"}}}},
        {"a comment is no step: the last other row closes", {"L:A", "L", "C"}, {{"A", {"r0"}}}},
        {"a comment inside a sequence is left out", {"L:A", "C", "L", "L"}, {{"A", {"r0", "r2"}}}},
    };
    // Each case gets its own asset, so that rows and tables of one case cannot reach the next.
    for (const Case& c : cases) {
        DialogueAsset a;
        a.Speech_List = Rows(c.rows);
        a.SpeechDataConversion();
        EXPECT_EQ(Ids(a.stageData), c.want) << c.what;
    }
}

// The second list follows another rule for comments. Here the comment r3 is the closing row, so r2
// still plays, and the comment r1 stays in as a step. Under the first list's rule r2 would close
// and only r0 would be left.
TEST(DialogueSteps, InTheSecondListACommentIsAStepAndCountsTowardsTheClosingRow) {
    DialogueAsset a;
    a.SelectSpeech_List = Rows({"L:A", "C", "L", "C"});
    a.SpeechDataConversion();
    EXPECT_EQ(Ids(a.selectGameData), (Groups{{"A", {"r0", "r1", "r2"}}}));
    // A comment step carries its data in effectList, the part StepId reads when a step has no
    // dialogue.
    EXPECT_EQ(a.selectGameData["A"][1].actionType, EActionType::Comment);
    EXPECT_TRUE(a.selectGameData["A"][1].effectList.has_value());
}

// Rows r0 and r1 form the first A, r2 and r3 the second, and r4 closes. Two steps rule out a
// merge, which would give four; since both sequences have two steps, only the id r0 tells which
// one was kept.
TEST(DialogueSteps, ADuplicateKeyKeepsTheFirstSequenceAndLogs) {
    TestWorld tw;
    DialogueAsset a;
    a.name = "dup";
    a.Speech_List = Rows({"L:A", "L", "L:A", "L", "L"});
    // No conversion was called before this, so the lookup has to build the tables itself.
    auto steps = a.GetDiaologueData("A");
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ(StepId((*steps)[0]), "r0");
    EXPECT_TRUE(tw.Logged("dialogue key \"A\" appears twice; the first is kept"));
}

TEST(DialogueSteps, LookupPrefersTheFirstListAndAnUnknownKeyGivesNothing) {
    TestWorld tw;
    DialogueAsset a;
    a.Speech_List = Rows({"L:A", "L"});
    a.SelectSpeech_List = Rows({"L:A", "L:B", "L"});
    EXPECT_EQ(StepId(a.GetDiaologueData("A")->at(0)), "r0");
    // B is opened only in the second list, so the lookup has to go on to that one. Its single step
    // is r1, because r2 closes the list.
    EXPECT_EQ(a.GetDiaologueData("B")->size(), 1u);
    EXPECT_FALSE(a.GetDiaologueData("Nope"));
    EXPECT_TRUE(tw.Logged("Dialogue 키가 없거나 잘못 입력되었습니다."));
}

// The speaker chooses which emotion field is read, for line rows and effect rows alike. A speaker
// with no field of its own falls back to commonEmotion, while the speaker None gives "None" even
// though commonEmotion is set.
TEST(DialogueSteps, EmotionFollowsTheSpeakersOwnFieldElseTheCommonOne) {
    // The row text is a JSON fragment without braces; the loop joins it with the shared emotion
    // fields into one object.
    struct Case {
        const char* row;
        const char* want;
    };
    // Every emotion field is set, so a wrong field shows as a wrong name.
    const std::string all = R"("commonEmotion": "Complaint", "SylviaEmotion": "Panic0", "Stoneboy2Emotion": "Trouble1",
        "StoneboyEmotion": "Smile2", "SchmitzEmotion": "Serious2", "CreatureEmotion": "Sad2", "YoungPiersEmotion": "Default1",
        "ShadowEmotion": "Default", "PiersEmotion": "Mockery0")";
    // CreatureP and CreatureA expect "Complaint" although CreatureEmotion is set to "Sad2": the
    // field is not shared by names that merely begin alike. Stoneboy and Stoneboy2 likewise have
    // to read separate fields.
    const Case cases[] = {
        {R"("actionType": "ChoiceBtn", "characterName": "Sylvia")", "Panic0"},
        {R"("actionType": "Dialogue", "characterName": "Stoneboy2")", "Trouble1"},
        {R"("actionType": "Dialogue", "characterName": "Stoneboy")", "Smile2"},
        {R"("actionType": "Dialogue", "characterName": "Schmitz")", "Serious2"},
        {R"("actionType": "Dialogue", "characterName": "YoungPiers")", "Default1"},
        {R"("actionType": "Dialogue", "characterName": "Shadow")", "Default"},
        {R"("actionType": "Dialogue", "characterName": "CreatureP")", "Complaint"},
        {R"("actionType": "Dialogue", "characterName": "CreatureA")", "Complaint"},
        {R"("actionType": "Dialogue", "characterName": "Claire")", "Complaint"},
        {R"("actionType": "Dialogue", "characterName": "None")", "None"},
    };
    for (const Case& c : cases) {
        // The row under test sits between a keyed row that opens K and a closing row, so it is
        // step 1 of exactly two. Without the closing row it would be dropped itself.
        auto a = AssetFromJson(std::string(R"({"Speech_List": [{"key": "K", "actionType": "Dialogue"}, {)") + c.row +
                               ", " + all + R"(}, {"actionType": "Dialogue"}]})");
        auto steps = a.GetDiaologueData("K");
        ASSERT_TRUE(steps && steps->size() == 2) << c.row;
        const DialogueDataSet& s = steps->at(1);
        // A line row keeps its emotion in dialogue, the ChoiceBtn row in effectList, so the check
        // reads whichever part is set.
        EXPECT_EQ(s.dialogue ? s.dialogue->emotion : s.effectList->emotion, c.want) << c.row;
    }
}

// Arrays shorter than their fixed length are filled up with the default: an empty text, None or
// false.
TEST(DialogueSteps, ALineStepCopiesItsFieldsAndReadsShortArraysAsEmpty) {
    // Inside the raw string, JSON turns the doubled backslash into one, so the loaded text holds a
    // backslash followed by the letter n, not a line break.
    auto a = AssetFromJson(R"({"Speech_List": [
        {"key": "K", "actionType": "Dialogue", "dialogueType": "Narration", "characterName": "Piers",
         "narrationSpeed": 0.1, "startFadeTime": 0.5, "endFadeTime": 2, "appearCheck": true, "exitCheck": true,
         "textList": ["가\\n나", "one"], "appearCharacterName": ["Piers", "None", "Marisol"], "posCheck": [true]},
        {"actionType": "Dialogue"}]})");
    // Taken by value, so the checks below do not depend on how long the lookup's result lives.
    const DialogueDataSet s = a.GetDiaologueData("K")->at(0);
    ASSERT_TRUE(s.dialogue);
    EXPECT_FALSE(s.effectList);
    const Dialogue& d = *s.dialogue;
    EXPECT_EQ(d.key, "K");
    EXPECT_EQ(d.dialougeType, EDialogueType::Narration);
    EXPECT_EQ(d.name, ECharacterName::Piers);
    EXPECT_FLOAT_EQ(d.narrationSpeed, 0.1f);
    EXPECT_FLOAT_EQ(d.startFadeTime, 0.5f);
    EXPECT_FLOAT_EQ(d.endFadeTime, 2);
    EXPECT_TRUE(d.appearCheck && d.exitCheck);
    // Dialogue texts keep a literal backslash-n.
    EXPECT_EQ(d.textList, (TextArray{"가\\n나", "one", "", ""}));
    // Three names are given and two places are filled with None; posCheck has one value given and
    // four filled in.
    EXPECT_EQ(d.appearCharacterName, (std::vector<ECharacterName>{ECharacterName::Piers, ECharacterName::None,
                                                                   ECharacterName::Marisol, ECharacterName::None,
                                                                   ECharacterName::None}));
    EXPECT_EQ(d.posCheck, (std::vector<bool>{true, false, false, false, false}));
}

// Fields of the same type that are easily swapped get different values, such as 0.25 and 1.5 for
// the times or Prefab/A and Prefab/B for the images, so a mix-up in the copying fails here.
TEST(DialogueSteps, AnEffectStepCopiesItsFields) {
    auto a = AssetFromJson(R"({"Speech_List": [
        {"key": "K", "actionType": "Dialogue"},
        {"actionType": "ChoiceBtn", "detailType": "TwoButton", "startDelayCheck": true, "startDelayType": "WaitDelayTime",
         "endDelayType": "WaitInput", "startTime": 0.25, "endTime": 1.5, "value1": "Pic", "value2": 0.75, "fadeCheck": true,
         "soundObject": "Sound/SFX/Door", "soundMixer": "SFX", "soundVolume": 0.5, "loopType": "Loop",
         "subImage1": "Prefab/A", "subImage2": "Prefab/B", "subPosition1": [1, 2, 3], "subPosition2": [4, 5, 6],
         "btn1Key": "Yes", "btn2Key": "No", "btn3Key": "Maybe", "triggerKey": "Door", "interactionKey": "Open",
         "characterName": "Marisol", "MarisolEmotion": "Poor",
         "btn1Text": ["a", "b", "c", "d"], "btn2Text": ["e"], "choiceText": ["q", "r", "s", "t"], "pageText": ["p1", "p2", "p3", "p4"]},
        {"actionType": "Dialogue"}]})");
    const DialogueDataSet s = a.GetDiaologueData("K")->at(1);
    EXPECT_EQ(s.actionType, EActionType::ChoiceBtn);
    ASSERT_TRUE(s.effectList);
    // A step holds either a line or an effect, not both; StepId relies on this when it picks the
    // part to read.
    EXPECT_FALSE(s.dialogue);
    const EffectDialogue& e = *s.effectList;
    EXPECT_EQ(e.detailType, EDetailType::TwoButton);
    EXPECT_TRUE(e.startDelayCheck && e.fadeCheck);
    EXPECT_EQ(e.startDelayType, EStartDelayType::WaitDelayTime);
    EXPECT_EQ(e.endDelayType, EEndDelayType::WaitInput);
    EXPECT_FLOAT_EQ(e.startTime, 0.25f);
    EXPECT_FLOAT_EQ(e.endTime, 1.5f);
    EXPECT_EQ(e.value1, "Pic");
    EXPECT_FLOAT_EQ(e.value2, 0.75f);
    EXPECT_EQ(e.soundObject, "Sound/SFX/Door");
    EXPECT_EQ(e.soundMixer, "SFX");
    EXPECT_FLOAT_EQ(e.soundVolume, 0.5f);
    EXPECT_EQ(e.loopType, ESoundPlayType::Loop);
    EXPECT_EQ(e.subImage1, "Prefab/A");
    EXPECT_EQ(e.subImage2, "Prefab/B");
    // One component of each position is enough to show the order x, y, z: the third number of the
    // first array and the first number of the second.
    EXPECT_FLOAT_EQ(e.subPosition1.z, 3);
    EXPECT_FLOAT_EQ(e.subPosition2.x, 4);
    // Joining the three keys checks their values and their order in one comparison.
    EXPECT_EQ(e.btn1Key + e.btn2Key + e.btn3Key, "YesNoMaybe");
    EXPECT_EQ(e.triggerKey, "Door");
    EXPECT_EQ(e.interactionKey, "Open");
    EXPECT_EQ(e.name, ECharacterName::Marisol);
    EXPECT_EQ(e.emotion, "Poor");
    EXPECT_EQ(e.btn1Text, (TextArray{"a", "b", "c", "d"}));
    // One text was given, so three empty ones follow; btn3Text is absent from the JSON and still
    // has four entries.
    EXPECT_EQ(e.btn2Text, (TextArray{"e", "", "", ""}));
    EXPECT_EQ(e.btn3Text, (TextArray{"", "", "", ""}));
    EXPECT_EQ(e.choiceText[3], "t");
    EXPECT_EQ(e.pageText[2], "p3");
}

// The rows "never" and "closing" end their lists and must not show up as log lines, just as they
// would not play as steps.
TEST(DialogueLog, LinesOfBothListsFillOneTableInTheChosenLanguage) {
    NameTable names;
    // Names use the same language order as textList: Korean, English, Japanese, Chinese.
    names["Piers"].cName = {"피어스", "Piers", "ピアース", "皮尔斯"};
    auto a = AssetFromJson(R"({
      "Speech_List": [
        {"key": "A", "actionType": "Dialogue", "dialogueType": "Dialogue", "characterName": "Piers", "textList": ["ko1", "en1", "ja1", "zh1"]},
        {"actionType": "Dialogue", "textList": ["", "", "", ""]},
        {"actionType": "DisplayImage", "value1": "Pic"},
        {"actionType": "Dialogue", "dialogueType": "Narration", "textList": ["ko2", "en2", "ja2", "zh2"]},
        {"key": "B", "actionType": "Dialogue", "characterName": "Fisher", "textList": ["", "", "", ""]},
        {"actionType": "Dialogue", "textList": ["never", "never", "never", "never"]}],
      "SelectSpeech_List": [
        {"key": "C", "actionType": "Dialogue", "characterName": "Piers", "textList": ["ko3", "en3", "ja3", "zh3"]},
        {"actionType": "Dialogue", "textList": ["closing", "closing", "closing", "closing"]}]})");
    auto lines = a.GetDialogueList("A", names, EGameLanuage::Japanese);
    // The language passed to the call is also stored in the asset.
    EXPECT_EQ(a.eGameLanuage, EGameLanuage::Japanese);
    ASSERT_EQ(lines.size(), 2u);  // the unkeyed empty line and the effect row are left out
    EXPECT_EQ(lines[0].name, std::optional<std::string>("ピアース"));
    EXPECT_EQ(lines[0].text, "ja1");
    EXPECT_EQ(lines[1].dialougeType, EDialogueType::Narration);
    // Narration has no name value at all, which differs from the empty name expected for Fisher
    // below.
    EXPECT_FALSE(lines[1].name.has_value());
    EXPECT_EQ(lines[1].text, "ja2");
    // A keyed line with an empty text stays; a speaker missing from the table gets an empty name.
    auto b = a.GetDialogueList("B", names, EGameLanuage::English);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].name, std::optional<std::string>(""));
    // C stands only in the second list, and the language changes again on the same asset, so the
    // texts must follow each call.
    auto c = a.GetDialogueList("C", names, EGameLanuage::Chinese);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].text, "zh3");
    EXPECT_TRUE(a.GetDialogueList("Missing", names, EGameLanuage::English).empty());
}

// The first list gives one line for A, the second would give two (r0 and r1, with r2 closing). A
// size of one therefore shows that the second was neither used nor appended.
TEST(DialogueLog, AKeyInBothListsKeepsTheFirstListsLinesAndLogs) {
    TestWorld tw;
    DialogueAsset a;
    a.name = "both";
    a.Speech_List = Rows({"L:A", "L"});
    a.SelectSpeech_List = Rows({"L:A", "L", "L"});
    // English is the language to ask for here, because Rows writes the id of a line at index 1 of
    // textList.
    auto lines = a.GetDialogueList("A", {}, EGameLanuage::English);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "r0");
    EXPECT_TRUE(tw.Logged("both log: dialogue key \"A\" appears twice; the first is kept"));
}

// None entries are skipped wherever they stand, and the remaining names keep their order.
TEST(DialogueAssetCharacters, CharacterListLeavesOutNone) {
    auto a = AssetFromJson(R"({"c_EList": ["None", "Piers", "None", "Marisol"]})");
    EXPECT_EQ(a.GetStageCharacterData(), (std::vector<std::string>{"Piers", "Marisol"}));
}
