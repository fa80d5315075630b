// Behaviour of the progress and costume records themselves.
#include <gtest/gtest.h>

#include "save/CostumeSetData.h"
#include "save/PlayingData.h"

namespace {

// Records what the progress sends to the cloud while the object is alive. The callback is a static
// member shared by all records and holds a pointer to this object, so it must stay in place, and
// only one may be active at a time.
struct CloudCalls {
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
    CloudCalls() {
        PlayingData::cloudSaveUserData = [this](std::string_view k, const std::vector<std::string>& l) {
            // Key and list are copied, so later changes to the progress do not alter what was
            // recorded.
            calls.emplace_back(std::string(k), l);
        };
    }
    // Without this, a later test that clears a stage would call into a destroyed object.
    ~CloudCalls() { PlayingData::cloudSaveUserData = nullptr; }
};

TEST(SaveRecords, NewClearedStageGoesToTheCloudOnce) {
    CloudCalls cloud;
    PlayingData p;
    p.SaveGameData("Chapter1_Stage2");
    p.SaveGameData("Chapter1_Stage2");
    p.SaveGameData("TimeLine_Stage3");
    EXPECT_EQ(p.savedGameData.clearedStageData, (std::vector<std::string>{"Chapter1_Stage2", "TimeLine_Stage3"}));
    // Three saves but two calls, as the repeated stage sends nothing. This is an assertion because
    // the lines below index the second call.
    ASSERT_EQ(cloud.calls.size(), 2u);
    EXPECT_EQ(cloud.calls[1].first, "clearedstage");
    // Each call carries the whole list of cleared stages, not just the new one.
    EXPECT_EQ(cloud.calls[1].second, p.savedGameData.clearedStageData);
}

TEST(SaveRecords, InteractionsKeepRepeatsAndMiniGamesDoNot) {
    // No cloud callback is set in this test, and recording interactions and mini games works
    // without one.
    PlayingData p;
    p.SaveStageInteraction("Door");
    p.SaveStageInteraction("Door");
    p.SaveStageMiniGame("Lock01");
    p.SaveStageMiniGame("Lock01");
    EXPECT_EQ(p.savedStageData.clearedInteraction, (std::vector<std::string>{"Door", "Door"}));
    EXPECT_EQ(p.savedStageData.clearedMiniGames, std::vector<std::string>{"Lock01"});
}

TEST(SaveRecords, ClearingTheStageSaveKeepsTheStageAndItsSounds) {
    PlayingData p;
    p.SaveStageName("Chapter3_Stage1");
    // The flag and the three lists get values other than their defaults, so the checks after
    // clearing cannot pass by accident.
    p.savedStageData.IsClear = true;
    p.SaveStageInteraction("Door");
    p.savedStageData.clickedObject = {"Box"};
    p.SaveStageMiniGame("Lock01");
    p.savedStageData.savedBgm = {true, std::nullopt, "bgm0004", "BGM", 0.7f};
    p.savedStageData.savedLoopEffect = {{true, "Clock", "tick", "SFX", 1.0f}};
    p.ClearStageData();
    EXPECT_FALSE(p.savedStageData.IsClear);
    EXPECT_TRUE(p.savedStageData.clearedInteraction.empty());
    EXPECT_TRUE(p.savedStageData.clickedObject.empty());
    EXPECT_TRUE(p.savedStageData.clearedMiniGames.empty());
    // The stage name and both kinds of sound must outlast the clearing.
    EXPECT_EQ(p.savedStageData.currentStage, "Chapter3_Stage1");
    EXPECT_EQ(p.savedStageData.savedBgm.audioClip, "bgm0004");
    EXPECT_EQ(p.savedStageData.savedLoopEffect.size(), 1u);
}

TEST(SaveRecords, CostumeKeysAreExact) {
    CostumeSetData c;
    // Fills the costume table from the fields. Setting a known key then updates the table and the
    // field together, as the next two checks show.
    c.MakeCostumeData();
    // The key begins with a capital letter, while the field it changes does not.
    c.SetCoustumeData("Marisol", "Winter");
    EXPECT_EQ(c.marisol, "Winter");
    EXPECT_EQ(c.GetCoustumeName("Marisol"), "Winter");
    c.SetCoustumeData("marisol", "Summer");  // not a key: only the empty-key entry changes
    EXPECT_EQ(c.marisol, "Winter");
    EXPECT_EQ(c.GetCoustumeName(""), "Summer");
    // The unknown name still gives no result, so setting it did not add an entry of its own.
    EXPECT_EQ(c.GetCoustumeName("marisol"), std::nullopt);
    c.ClearVirtualData();
    EXPECT_EQ(c.marisol, "Default");
    EXPECT_EQ(c.costumeName.size(), 8u);
    // This also covers "Summer", which the unknown key had left behind: no entry keeps it after
    // the clearing.
    for (auto& [key, costume] : c.costumeName) EXPECT_EQ(costume, "Default") << key;
}

}  // namespace
