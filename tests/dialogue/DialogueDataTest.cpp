/*
 * These tests cover the store that loads a stage's main dialogue asset, its extra assets, the name
 * table and the character atlases. The order is LoadDialouge first, then LoadCharacterAtlas, which
 * works from the characters of the loaded assets; the getters then read what both left in the
 * store. The tests look at which folder an asset comes from, how a name finds its extra asset,
 * what a second load clears and how a missing or damaged asset is survived. The last one goes
 * through the booted core and its resource manager.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/ResourceManager.h"
#include "dialogue/DialogueData.h"
#include "dialogue/DialogueFixture.h"

using namespace qmhtest;

namespace {
using Named = std::map<std::string, std::string>;
// Character -> the resource path of its atlas.
Named Paths(const AtlasTable& table) {
    // A null atlas becomes "(null)", so a bad entry shows up as a readable mismatch instead of a
    // crash.
    Named out;
    for (auto& [name, atlas] : table) out[name] = atlas ? atlas->path : "(null)";
    return out;
}
}  // namespace

// The TimeLine prefix changes the folder for the main asset only; an extra asset with the same
// prefix still comes from the main folder. The Key field inside each asset tells which copy was
// read.
TEST(DialogueStore, TimeLineMainAssetsLoadFromTheirFolderAndExtraAssetsNever) {
    DialogueWorld w;
    // extraKey is null where the case loads no extra asset, and the loop then skips that check.
    struct Case {
        const char* main;
        std::vector<std::string> extras;
        const char* mainKey;
        const char* extraKey;
    };
    const Case cases[] = {
        {"TimeLine_Stage45", {}, "timeline-folder", nullptr},
        {"Chapter1_Stage2", {"TimeLine_Extra"}, "main-folder", "extra-main-folder"},
    };
    for (const Case& c : cases) {
        DialogueData store;
        store.LoadDialouge(c.main, c.extras);
        EXPECT_EQ(store.GetDialogue().Key, c.mainKey) << c.main;
        if (c.extraKey) EXPECT_EQ(store.GetOtherDialogue(c.extras[0])->Key, c.extraKey) << c.main;
    }
}

TEST(DialogueStore, ExtraAssetsAreFoundByNameFallingBackToTheFirst) {
    DialogueWorld w;  // without the core the log is in Korean
    DialogueData store;
    store.LoadDialouge("Chapter1_Stage2", {"Extra_One", "Extra_Two"});
    struct Case {
        const char* key;
        const char* asset;
        const char* text;
    };
    // An empty asset name means the main asset, a known name its own extra, and an unknown name
    // the first extra. That is why "NoSuchAsset" finds One_A, which belongs to Extra_One.
    const Case cases[] = {
        {"Main_A", "", "Main_A ko"},
        {"Two_A", "Extra_Two", "Two_A ko"},
        {"One_A", "NoSuchAsset", "One_A ko"},
    };
    for (const Case& c : cases) {
        auto lines = store.GetDialList(c.key, c.asset);
        ASSERT_EQ(lines.size(), 1u) << c.asset;
        EXPECT_EQ(lines[0].text, c.text) << c.asset;
        // dialogueList holds the result of the latest call; a list that grew would have two
        // entries in the second case.
        EXPECT_EQ(store.dialogueList.size(), 1u);
    }
    EXPECT_EQ(store.GetOtherDialogue("Extra_Two")->Key, "extra-two");
}

// With no extra asset there is no first one to fall back to, so the pointer is null and the lists
// and tables are empty.
TEST(DialogueStore, WithoutExtraAssetsANamedLookupGivesNothing) {
    DialogueWorld w;
    DialogueData store;
    store.LoadDialouge("Chapter1_Stage2", {});
    store.LoadCharacterAtlas();
    EXPECT_EQ(store.GetOtherDialogue("Extra_One"), nullptr);
    EXPECT_TRUE(store.GetDialList("One_A", "Extra_One").empty());
    EXPECT_TRUE(store.GetOtherCharacterList("Extra_One").empty());
    EXPECT_TRUE(store.GetOtherDialogueAtlas("Extra_One").empty());
    EXPECT_TRUE(store.GetOtherCostumeAtlas("Extra_One").empty());
}

// Each listed character gets a dialogue atlas, but Fisher has no costume entry. The character list
// keeps the asset's order, Piers before Fisher, while the atlas paths are compared in sorted
// order.
TEST(DialogueStore, AtlasesLoadPerCharacterAndCostumesOnlyForCostumeCharacters) {
    DialogueWorld w;
    DialogueData store;
    store.LoadDialouge("Chapter1_Stage2", {"Extra_One", "Extra_Two"});
    store.LoadCharacterAtlas();
    EXPECT_EQ(store.GetCharacterList(), (std::vector<std::string>{"Piers", "Fisher"}));
    EXPECT_EQ(Paths(store.GetDialogueAtlas()), (Named{{"Fisher", "Graphic/CharacterAtlas/Fisher"},
                                                      {"Piers", "Graphic/CharacterAtlas/Piers"}}));
    EXPECT_EQ(Paths(store.GetCostumeAtlas()), (Named{{"Piers", "Graphic/CostumeAtlas/Piers"}}));
    // Fetching a sprite shows that the atlas has content and not just a path.
    EXPECT_NE(store.GetDialogueAtlas().at("Piers")->GetSprite("Default"), nullptr);
    // One entry per extra asset, in the order given.
    ASSERT_EQ(store.characterLists.size(), 2u);
    // The three vectors run parallel to the extra assets, so one index has to mean the same asset
    // in each.
    ASSERT_EQ(store.dialogueCharacters.size(), 2u);
    ASSERT_EQ(store.costumeCharacters.size(), 2u);
    EXPECT_EQ(store.GetOtherCharacterList("Extra_Two"), (std::vector<std::string>{"Erich", "Fisher"}));
    EXPECT_EQ(Paths(store.GetOtherCostumeAtlas("Extra_One")), (Named{{"Marisol", "Graphic/CostumeAtlas/Marisol"}}));
    // Erich's costume atlas is not in the pack: no entry, and a line saying so.
    EXPECT_EQ(store.GetOtherDialogueAtlas("Extra_Two").size(), 2u);
    EXPECT_TRUE(store.GetOtherCostumeAtlas("Extra_Two").empty());
    EXPECT_TRUE(w.tw.Logged("atlas \"Graphic/CostumeAtlas/Erich\" is missing"));
}

TEST(DialogueStore, ANewStageLeavesNothingOfThePreviousOne) {
    DialogueWorld w;
    DialogueData store;
    store.LoadDialouge("Chapter1_Stage2", {"Extra_One"});
    store.LoadCharacterAtlas();
    // Fills dialogueList, so that finding it empty after the next load means something.
    store.GetDialList("Main_A", "");
    store.LoadDialouge("TimeLine_Stage45", {});
    EXPECT_TRUE(store.GetDialogueAtlas().empty());
    EXPECT_TRUE(store.GetCostumeAtlas().empty());
    EXPECT_TRUE(store.dialogueCharacters.empty());
    EXPECT_TRUE(store.dialogueList.empty());
    EXPECT_TRUE(store.dialogueAssets.empty());
    // Atlases stay empty after a load until this call. The list then holds Piers alone, not the
    // new character added to the two of the earlier stage.
    store.LoadCharacterAtlas();
    EXPECT_EQ(store.GetCharacterList(), (std::vector<std::string>{"Piers"}));
}

TEST(DialogueStore, NameTableUsesTheShorterListAndKeepsTheFirstOfATwiceNamedCharacter) {
    TestWorld tw;
    DialogueData store;
    // Three keys meet two names, so Erich is left without an entry.
    store.nameAsset.nameDataKey = {"Piers", "Fisher", "Erich"};
    store.nameAsset.nameData.resize(2);
    store.nameAsset.nameData[0].cName[1] = "Piers";
    EXPECT_EQ(store.GetNameData().size(), 2u);
    EXPECT_TRUE(tw.Logged("2 names for 3 keys; the shorter list is used"));
    // Now the names are the longer side: two keys, three names. Both keys are Piers, and only
    // nameData[0] has its English name filled in, so reading "Piers" back shows that the first
    // entry was kept.
    store.nameAsset.nameDataKey = {"Piers", "Piers"};
    store.nameAsset.nameData.resize(3);
    ASSERT_EQ(store.GetNameData().size(), 1u);
    EXPECT_EQ(store.dialogueName["Piers"].cName[1], "Piers");
    EXPECT_TRUE(tw.Logged("character Piers is named twice; the first is kept"));
}

TEST(DialogueStore, AMissingOrBrokenMainAssetLogsAndLeavesAnEmptyPlayableAsset) {
    DialogueWorld w;
    w.tw.Load("Chapter9_Stage9", R"({"objects": []})");
    struct Case {
        const char* name;
        const char* logged;
    };
    const Case cases[] = {
        {"Chapter9_Stage9", "그런 대화 에셋이 없습니다.: Chapter9_Stage9/Chapter9_Stage9"},
        {"Broken", "\"Dialogue/Broken\" is damaged; it is read as empty"},
    };
    for (const Case& c : cases) {
        // Clears the log, so that a line written by the case before cannot satisfy this one.
        eng::log::Clear();
        DialogueData store;
        // One extra asset exists and one does not, so each case also shows that a failed main
        // asset does not stop the extras from loading.
        store.LoadDialouge(c.name, {"Extra_One", "Missing_Extra"});
        store.LoadCharacterAtlas();
        EXPECT_TRUE(w.tw.Logged(c.logged)) << c.name;
        EXPECT_TRUE(store.GetDialogue().Speech_List.empty()) << c.name;
        EXPECT_FALSE(store.GetDialogue().GetDiaologueData("Main_A")) << c.name;
        EXPECT_TRUE(store.GetDialList("Main_A", "").empty()) << c.name;
        // The rest of the load went on.
        EXPECT_EQ(store.GetNameData().size(), 4u) << c.name;
        // The missing extra still takes its place in the list, which keeps the positions in line
        // with the names given.
        ASSERT_EQ(store.dialogueAssets.size(), 2u) << c.name;
        EXPECT_EQ(store.GetDialList("One_A", "Extra_One").size(), 1u) << c.name;
        EXPECT_TRUE(w.tw.Logged("extra dialogue asset \"Dialogue/Missing_Extra\" is missing")) << c.name;
        // The lookup finds the empty asset under its own name. Had it fallen back to the first
        // extra, One_A would have been found there.
        EXPECT_FALSE(store.GetOtherDialogue("Missing_Extra")->GetDiaologueData("One_A")) << c.name;
    }
}

TEST(DialogueStore, TheResourceManagerForwardsAndTheLogFollowsTheGameLanguage) {
    Booted b;
    auto* resource = QMCore::RESOURCE();
    ASSERT_NE(resource, nullptr);
    resource->LoadDialouge("Chapter0_Stage1", {});
    resource->LoadCharacterAtlas();
    EXPECT_EQ(resource->GetCharacterList(), (std::vector<std::string>{"Schmitz", "Marisol"}));
    // Comparing addresses shows that the manager hands out the stored asset itself, not a copy.
    EXPECT_EQ(&resource->GetDialogue(), &resource->dialoguData.dialogueAsset);
    EXPECT_EQ(resource->GetNameText().at("Marisol").cName[2], "マリソル");
    for (auto [lang, name] : {std::pair{EGameLanuage::English, "Schmitz"}, std::pair{EGameLanuage::Korean, "슈미츠"}}) {
        // The language changes between two calls with no reload in between, so the log has to take
        // it from the user options at each call.
        b.state().userOption().currentLanguage = lang;
        auto lines = resource->GetDialogueList("Chapter0_Stage1_Opening", "");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_FALSE(lines[0].name.has_value());  // the narration
        EXPECT_EQ(lines[1].name, std::optional<std::string>(name));
        // The asset's own look-up reaches the same table through the core.
        EXPECT_EQ(resource->GetDialogue().GetDialogueList("Chapter0_Stage1_Opening")[1].name, lines[1].name);
    }
}
