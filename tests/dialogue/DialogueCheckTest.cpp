/*
 * These tests run the authoring checker over a deliberately faulty inline asset and over a real
 * one from the game's data. The first must give exactly the expected list of problems, the second
 * an empty list. The real asset is then also followed through its steps and its log in four
 * languages, so that its content is held to more than the checker's rules.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogue/DialogueCheck.h"
#include "dialogue/DialogueData.h"
#include "dialogue/DialogueFixture.h"

using namespace qmhtest;

namespace {
// Matches a part of a message, so expected texts can leave out the asset name in front; an empty
// list matches nothing.
bool Has(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
}
}  // namespace

TEST(DialogueCheck, NamesEveryAuthoringViolation) {
    NameTable names;
    names["Piers"] = {};
    // Faulty content still has to parse, since AssetFromJson expects success. The first list ends
    // with an effect row and so lacks its closing line. The second list is well formed by itself
    // and adds only the clash over key A.
    auto a = AssetFromJson(R"({"c_EList": ["Piers", "Marisol", "Piers"],
      "Speech_List": [
        {"key": "A", "actionType": "Dialogue", "characterName": "Piers", "textList": ["only one"]},
        {"actionType": "Dialogue", "characterName": "Marisol", "appearCheck": true,
         "appearCharacterName": ["Fisher", "None", "None", "None"]},
        {"key": "A", "actionType": "Dialogue", "posCheck": [true, false]},
        {"actionType": "ChoiceBtn", "btn2Text": ["x", "y", "z"], "characterName": "Sylvia"}],
      "SelectSpeech_List": [
        {"key": "A", "actionType": "Dialogue"},
        {"actionType": "Dialogue"}]})",
                           "bad");
    auto p = CheckDialogueAsset(a, names);
    const char* expected[] = {
        "bad: Speech_List row 0 textList has 1 entries, not 4",
        "Speech_List row 1 speaker Marisol has no entry in the character-name table",
        "Speech_List row 1 appearCharacterName has 4 entries, not 5",
        "Speech_List row 1 places Fisher but it is not in c_EList",
        "Speech_List row 2 opens key \"A\" a second time",
        "Speech_List row 2 posCheck has 2 entries, not 5",
        "Speech_List row 3 btn2Text has 3 entries, not 4",
        "Speech_List row 3 speaker Sylvia is not in c_EList",
        "Speech_List does not end with an unkeyed closing line row",
        "key \"A\" is in both lists",
        "c_EList names Piers twice",
    };
    for (const char* e : expected) EXPECT_TRUE(Has(p, e)) << e;
    // The exact count rules out extra reports. Sylvia, for example, is also absent from the name
    // table, but as the speaker of an effect row she is reported only for c_EList.
    EXPECT_EQ(p.size(), std::size(expected));
}

// The first room's real asset: all four languages on every played line, no
// violation, and the opening scene as authored.
TEST(DialogueContent, FirstRoomOpeningIsSoundInEveryLanguage) {
    TestWorld tw;
    DialogueData store;
    store.LoadDialouge("Chapter0_Stage1", {});
    // A missing asset is logged and leaves an empty one behind, so this check names the cause
    // before the later ones fail.
    EXPECT_FALSE(tw.Logged("그런 대화 에셋이 없습니다."));
    EXPECT_EQ(CheckDialogueAsset(store.dialogueAsset, store.GetNameData()), std::vector<std::string>{});
    auto steps = store.dialogueAsset.GetDiaologueData("Chapter0_Stage1_Opening");
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 6u);
    std::vector<ECharacterName> speakers;
    for (const DialogueDataSet& s : *steps) {
        ASSERT_TRUE(s.dialogue);
        // A step of type None shows no text, so it is exempt from the rule that all four texts are
        // filled.
        if (s.dialogue->dialougeType == EDialogueType::None) continue;
        speakers.push_back(s.dialogue->name);
        for (const std::string& t : s.dialogue->textList) EXPECT_FALSE(t.empty());
    }
    EXPECT_EQ(steps->at(0).dialogue->dialougeType, EDialogueType::Narration);
    EXPECT_EQ(std::count(speakers.begin(), speakers.end(), ECharacterName::Schmitz), 2);
    EXPECT_EQ(std::count(speakers.begin(), speakers.end(), ECharacterName::Marisol), 2);
    for (EGameLanuage lang : {EGameLanuage::Korean, EGameLanuage::English, EGameLanuage::Japanese, EGameLanuage::Chinese}) {
        auto lines = store.dialogueAsset.GetDialogueList("Chapter0_Stage1_Opening", store.GetNameData(), lang);
        ASSERT_EQ(lines.size(), 5u);  // the portrait-only exit line has no text
        for (size_t i = 1; i < lines.size(); ++i) EXPECT_FALSE(lines[i].name.value_or("").empty());
    }
}
