// The authored text table, coin-shop catalogue, sound clips and the boards'
// start dialogues: they parse, carry every language, and hold the keys and
// codes the game asks for.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads JSON straight from the source tree, without starting the engine, and checks it against
// rules written here as literals. ReadJson parses a file; TextTable and Catalogue each keep one
// parsed document that the tests share read-only, so the tests can run in any order. Small helpers
// turn the data or a numbering scheme into maps, families and key lists for the tests to compare.
// ASSERT guards places where later lines would read missing data or loop over nothing, while
// EXPECT lets a loop go on and report further bad entries.
const fs::path kResources = fs::path(QMH_SOURCE_DIR) / "assets" / "Resources";
// The order is part of the rule: the text table must list its languages in this sequence, and
// failures in lists without language names are labelled by position from here.
const std::vector<std::string> kLanguages = {"Korean", "English", "Japanese", "Chinese"};

// A missing file gives a null document and a recorded failure. The false passed to parse turns a
// syntax error into a discarded value instead of an exception, so the failure can name the file.
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        ADD_FAILURE() << "missing " << file;
        return json();
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) ADD_FAILURE() << "not valid JSON: " << file;
    return doc;
}

// The function-local static is filled on the first call and reused after that, so the file is
// parsed once however many tests ask for it.
const json& TextTable() {
    static const json doc = ReadJson(kResources / "ScriptObject/TextAssets/LocalizedText.json");
    return doc;
}
const json& Catalogue() {
    static const json doc = ReadJson(kResources / "ScriptObject/TextAssets/CoinItemList.json");
    return doc;
}

// mainKey -> (language -> text), as the game builds it.
std::map<std::string, std::map<std::string, std::string>> TextsByKey() {
    // Writing through operator[] means a repeated key or language silently overwrites the earlier
    // text. Duplicates therefore can't be seen in this map, and KeysAreUnique walks the raw list
    // instead.
    std::map<std::string, std::map<std::string, std::string>> out;
    for (const auto& e : TextTable().value("dataList", json::array()))
        for (const auto& kv : e.value("valueList", json::array()))
            out[e.value("mainKey", "")][kv.value("key", "")] = kv.value("value", "");
    return out;
}

// The family a code belongs to: case-sensitive substrings, first match wins.
std::string FamilyOf(const std::string& code) {
    // The order decides when a code contains two parts: one holding both "bgm" and "chapter" is
    // BGM, because that rule comes first. "costume_erich_01" reaches the third rule and gives
    // Costume, while a code with "easter" shares the Chapter family.
    static const std::vector<std::pair<std::string, std::string>> rules = {
        {"hintkey", "HintKey"}, {"bgm", "BGM"}, {"costume", "Costume"},
        {"chapter", "Chapter"}, {"gallery", "Gallery"}, {"easter", "Chapter"}};
    for (const auto& [part, family] : rules)
        if (code.find(part) != std::string::npos) return family;
    return "None";
}

std::vector<std::string> StoryStageKeys() {
    std::vector<std::string> keys;
    for (int c = 0; c <= 8; ++c) {
        // Chapters 6 and 8 have three stages and the other seven have four, so the list holds 7 *
        // 4 + 2 * 3 = 34 keys, from Chapter0_Stage1 to Chapter8_Stage3.
        int stages = (c == 6 || c == 8) ? 3 : 4;
        for (int s = 1; s <= stages; ++s) keys.push_back("Chapter" + std::to_string(c) + "_Stage" + std::to_string(s));
    }
    return keys;
}

TEST(TextTable, EveryEntryHasTheFourLanguagesOnceWithText) {
    // value() returns a copy, and binding it to a const reference keeps that copy alive for the
    // whole test.
    const auto& list = TextTable().value("dataList", json::array());
    // An empty or absent list would make the loop below pass without checking anything.
    ASSERT_FALSE(list.empty());
    for (const auto& e : list) {
        const std::string key = e.value("mainKey", "");
        EXPECT_FALSE(key.empty());
        std::vector<std::string> langs;
        for (const auto& kv : e.value("valueList", json::array())) {
            langs.push_back(kv.value("key", ""));
            const std::string value = kv.value("value", "");
            EXPECT_FALSE(value.empty()) << key << " / " << langs.back();
            // Line breaks are written as the two characters backslash and n.
            EXPECT_EQ(value.find('\n'), std::string::npos) << key << " / " << langs.back();
        }
        // Comparing whole vectors catches a missing, repeated, extra or reordered language in one
        // check.
        EXPECT_EQ(langs, kLanguages) << key;
    }
}

TEST(TextTable, KeysAreUnique) {
    std::set<std::string> seen;
    // insert() reports false in its second member when the key is already in the set, so the
    // second of two equal keys is the one that fails.
    for (const auto& e : TextTable().value("dataList", json::array()))
        EXPECT_TRUE(seen.insert(e.value("mainKey", "")).second) << "duplicate " << e.value("mainKey", "");
}

TEST(TextTable, HoldsEveryKeyTheScreensLookUp) {
    std::vector<std::string> wanted = {"InternetCheck", "AdsProblem", "NoHintCoupon", "GalleryNotPlaying",
                                       "Ads_CountText", "InfoBar", "InfoBar2", "EasterEgg_Stage",
                                       "GameExitMessage", "DataInitMessage", "LoadSavedStageMessage",
                                       "LoadNewStageMessage", "AccountMessage", "AccountSignUpText",
                                       "AccountSignUpNotice"};
    // Titles run from 0 to 9, one chapter further than the stage keys, which stop at chapter 8.
    for (int c = 0; c <= 9; ++c) wanted.push_back("ChapterTitle" + std::to_string(c));
    for (const auto& k : StoryStageKeys()) wanted.push_back(k);
    for (int n = 1; n <= 8; ++n) wanted.push_back("Gallery_Stage" + std::to_string(n));
    // Only a sample of the numbers is looked up here; the next test settles the full range from 1
    // to 105.
    for (int n : {1, 10, 11, 46, 99, 105}) wanted.push_back("TimeLine_Stage" + std::to_string(n));
    const auto texts = TextsByKey();
    for (const auto& k : wanted) EXPECT_TRUE(texts.count(k)) << k;
}

TEST(TextTable, TimeLineStagesAreTheNinetySevenWithHints) {
    // 105 numbers less these 8 leave the 97 of the test's name. A change to the set of stages has
    // to be made here too.
    const std::set<int> absent = {6, 12, 15, 17, 81, 86, 91, 97};
    const auto texts = TextsByKey();
    // The check works both ways: stage 12 fails if it has a text, and stage 11 fails if it has
    // none.
    for (int n = 1; n <= 105; ++n)
        EXPECT_EQ(texts.count("TimeLine_Stage" + std::to_string(n)) == 1, absent.count(n) == 0) << n;
}

TEST(TextTable, StageTitlesStayOnOneLine) {
    // The stage-clear panel shows these without turning backslash-n into a break.
    const auto texts = TextsByKey();
    for (const auto& k : StoryStageKeys()) {
        auto it = texts.find(k);
        // A missing key is already reported by HoldsEveryKeyTheScreensLookUp, so it is passed over
        // here.
        if (it == texts.end()) continue;
        // "\\n" is the two-character sequence backslash and n, unlike the real line break '\n'
        // that the first test searches for.
        for (const auto& [lang, value] : it->second) EXPECT_EQ(value.find("\\n"), std::string::npos) << k << " / " << lang;
    }
}

TEST(Catalogue, EntriesAreCompleteAndCodesUnique) {
    const auto& list = Catalogue().value("itemList", json::array());
    ASSERT_FALSE(list.empty());
    std::set<std::string> seen;
    for (const auto& item : list) {
        const std::string code = item.value("key", "");
        EXPECT_TRUE(seen.insert(code).second) << "duplicate " << code;
        EXPECT_FALSE(item.value("productID", "").empty()) << code;
        EXPECT_FALSE(item.value("imageName", "").empty()) << code;
        // The type is settled before get<int>() is used below, and contains() runs first because
        // operator[] on a const object needs the key to exist. A price written as 5.0 fails, since
        // it parses as a floating-point number.
        ASSERT_TRUE(item.contains("coinPrice") && item["coinPrice"].is_number_integer()) << code;
        EXPECT_GE(item["coinPrice"].get<int>(), 0) << code;
        for (const char* field : {"name", "desc"}) {
            // Names and descriptions are plain arrays with no language label, so the number of
            // texts is what can be checked, not which language each one is in.
            const auto& texts = item.value(field, json::array());
            ASSERT_EQ(texts.size(), kLanguages.size()) << code << " " << field;
            for (const auto& t : texts) EXPECT_TRUE(t.is_string() && !t.get<std::string>().empty()) << code << " " << field;
        }
    }
}

TEST(Catalogue, EveryCodeClassifiesAsItsItemType) {
    // The family worked out from the code must equal the itemType written beside it: "hintkey6"
    // needs HintKey. A code that matches no rule gives "None" and fails unless its itemType says
    // the same.
    for (const auto& item : Catalogue().value("itemList", json::array()))
        EXPECT_EQ(FamilyOf(item.value("key", "")), item.value("itemType", "")) << item.value("key", "");
}

TEST(Catalogue, HintKeyPacksHaveTheSixSizesAtRisingPrices) {
    // The map sorts by pack size, so the price comparison below runs from the smallest pack up,
    // whatever order the catalogue uses.
    std::map<int, int> priceBySize;
    for (const auto& item : Catalogue().value("itemList", json::array())) {
        if (item.value("itemType", "") != "HintKey") continue;
        const std::string code = item.value("key", "");
        // rfind with position 0 tests only the start of the code. The prefix is 7 characters long,
        // so substr(7) then begins at the number: "hintkey13" gives 13.
        ASSERT_EQ(code.rfind("hintkey", 0), 0u) << code;
        priceBySize[std::stoi(code.substr(7))] = item.value("coinPrice", 0);
    }
    std::vector<int> sizes;
    for (const auto& [size, price] : priceBySize) sizes.push_back(size);
    EXPECT_EQ(sizes, (std::vector<int>{1, 2, 6, 13, 25, 60}));
    // Starting from 0 with a strict comparison means the smallest pack can't be free. An item
    // without a coinPrice was stored as 0 and fails as well.
    int previous = 0;
    for (const auto& [size, price] : priceBySize) {
        EXPECT_GT(price, previous) << size;
        previous = price;
    }
}

TEST(Catalogue, FreeMusicAndCostumesForTheWardrobeAreListed) {
    std::map<std::string, json> byCode;
    for (const auto& item : Catalogue().value("itemList", json::array())) byCode[item.value("key", "")] = item;
    for (const char* code : {"bgm0001", "bgm0052"}) {
        // The test must stop here on a missing code, because byCode[code] would insert a null
        // entry and value() throws on null.
        ASSERT_TRUE(byCode.count(code)) << code;
        // The default of -1 keeps an absent price from passing as a free item.
        EXPECT_EQ(byCode[code].value("coinPrice", -1), 0) << code;
    }
    for (const char* who : {"schmitz", "marisol", "erich", "creature", "piers"})
        EXPECT_TRUE(byCode.count(std::string("costume_") + who + "_01")) << who;
}

TEST(Sounds, EveryMusicProductHasAClipAndTheEffectsExist) {
    for (const auto& item : Catalogue().value("itemList", json::array())) {
        if (item.value("itemType", "") != "BGM") continue;
        // The clip's file name is the item's code, so "bgm0001" needs Sound/BGM/bgm0001.ogg.
        // Renaming a code means renaming its clip.
        fs::path clip = kResources / "Sound/BGM" / (item.value("key", "") + ".ogg");
        EXPECT_TRUE(fs::exists(clip)) << clip;
    }
    std::uintmax_t total = 0;
    for (const char* name : {"click", "item_get", "door_open", "success", "fail", "coin"}) {
        fs::path clip = kResources / "Sound/SFX" / (std::string(name) + ".wav");
        // file_size() throws for a file that isn't there, so a missing effect ends the test before
        // its size is read.
        ASSERT_TRUE(fs::exists(clip)) << clip;
        total += fs::file_size(clip);
    }
    // Music is summed over what lies in the folder, including clips that no catalogue item uses,
    // while effects count only the six names above. Together they must stay under 2 MiB, which is
    // 2,097,152 bytes.
    for (const auto& f : fs::directory_iterator(kResources / "Sound/BGM")) total += fs::file_size(f.path());
    EXPECT_LT(total, 2u * 1024 * 1024);
}

// The hint steps a room reaches: one, and one more for each step-up in it.
int StepsOfRoom(const json& node) {
    // The result counts only the step-ups, at any depth. The first step, which needs no step-up,
    // is added by the caller.
    int n = 0;
    if (node.is_object()) {
        if (node.value("reactionType", "") == "HintStepUp") ++n;
        for (const auto& [k, v] : node.items()) n += StepsOfRoom(v);
    } else if (node.is_array()) {
        for (const auto& v : node) n += StepsOfRoom(v);
    }
    return n;
}

TEST(Hints, EveryRoomBuiltHasItsStepsEachWithHintsInTheFourLanguages) {
    const json hints = ReadJson(kResources / "ScriptObject/TextAssets/HintAsset.json");
    // Each room is paired with the key its entries carry in the hint table. A newly built room
    // needs its own pair here to be checked.
    for (const auto& [stage, group] : {std::pair{"Chapter0_Stage1", "01"}, std::pair{"Chapter0_Stage2", "02"}}) {
        SCOPED_TRACE(stage);
        const json scene = ReadJson(fs::path(QMH_SOURCE_DIR) / "assets" / "Scenes" / (std::string(stage) + ".scene.json"));
        const int steps = StepsOfRoom(scene) + 1;
        std::set<int> seen;
        for (const auto& h : hints.value("Hint_List", json::array())) {
            if (h.value("key", "") != group) continue;
            // An entry without a step is recorded as 0, which is never in the wanted set, so the
            // comparison at the end fails.
            seen.insert(h.value("step", 0));
            EXPECT_GE(h.value("hintDatas", json::array()).size(), 2u) << "step " << h.value("step", 0);
            for (const auto& d : h.value("hintDatas", json::array())) {
                // An entry without a type counts as text and so must have its four translations.
                if (d.value("type", 1) == 0) continue;  // a picture
                const auto texts = d.value("hintText", json::array());
                ASSERT_EQ(texts.size(), 4u) << d.value("productKey", "");
                for (const auto& t : texts) EXPECT_FALSE(t.get<std::string>().empty()) << d.value("productKey", "");
            }
        }
        std::set<int> want;
        for (int i = 1; i <= steps; ++i) want.insert(i);
        // Equal sets mean no gap and no step beyond the room's reach: a scene with two step-ups
        // must have exactly the steps 1, 2 and 3.
        EXPECT_EQ(seen, want);
    }
}

// A sequence that speaks before it seats its speakers reseeds the portrait
// slots, so the wrong portrait speaks: each seats them first.
TEST(Dialogues, EverySequenceSeatsItsSpeakersBeforeTheyTalk) {
    for (const auto& f : fs::directory_iterator(kResources / "Dialogue")) {
        if (f.path().extension() != ".json") continue;
        SCOPED_TRACE(f.path().filename().string());
        const json doc = ReadJson(f.path());
        std::string sequence;
        bool seated = false;
        for (const auto& row : doc.value("Speech_List", json::array())) {
            // Only the first row of a sequence carries a key. Rows without one belong to the
            // sequence above them, so seating is forgotten only when a new key appears.
            if (row.contains("key")) {
                sequence = row.value("key", "");
                seated = false;
            }
            // This comes before the speaking check, so a row that seats a speaker and talks at
            // once is accepted.
            if (row.value("appearCheck", false)) seated = true;
            // The defaults matter: a row without an actionType still counts as dialogue, but one
            // without a characterName is narration and needs nobody seated.
            const bool speaks = row.value("actionType", "Dialogue") == "Dialogue" &&
                                row.value("dialogueType", "") == "Dialogue" && row.value("characterName", "None") != "None";
            if (speaks) EXPECT_TRUE(seated) << sequence << " speaks before it seats its speakers";
        }
    }
}

// Every board tells the player what to do when it opens: its start dialogue is
// a line or two of narration in the shared table, in all four languages.
TEST(BoardDialogue, EveryBoardSceneHasAStartLineInEveryLanguage) {
    const json table = ReadJson(kResources / "Dialogue/MiniGames.json");
    std::map<std::string, json> rows;
    for (const auto& row : table.value("Speech_List", json::array()))
        if (row.contains("key")) rows[row.value("key", "")] = row;
    int boards = 0;
    for (const auto& f : fs::directory_iterator(kResources.parent_path() / "Scenes")) {
        std::string name = f.path().filename().string();
        if (name.rfind("Mini_", 0) != 0) continue;
        ++boards;
        const json scene = ReadJson(f.path());
        // Cutting at the first dot turns "Mini_Gravity.scene.json" into "Mini_Gravity", the name
        // the root object must have.
        std::string board = name.substr(0, name.find('.'));
        json game;
        // Only top-level objects are searched. The underscore added to the type makes the prefix
        // end at a whole name part, so "Mini_Gr" would not match "Mini_Gravity". If nothing
        // matches, game stays null and the assertion below stops the test.
        for (const auto& o : scene.value("objects", json::array()))
            if (o.value("name", "") == board)
                for (const auto& c : o.value("components", json::array()))
                    // A class that serves several boards names their common prefix ("Mini_X" for "Mini_X_Ice").
                    if (const std::string type = c.value("type", ""); type == board || board.rfind(type + "_", 0) == 0) game = c;
        ASSERT_TRUE(game.is_object()) << name << ": no board component on its root";
        EXPECT_EQ(game.value("startAssetName", ""), "MiniGames") << name;
        const std::string key = game.value("startDialogueKey", "");
        ASSERT_TRUE(rows.count(key)) << name << ": start dialogue \"" << key << "\" is not in the table";
        const json texts = rows[key].value("textList", json::array());
        ASSERT_EQ(texts.size(), kLanguages.size()) << key;
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string text = texts[i].get<std::string>();
            EXPECT_FALSE(text.empty()) << key << " in " << kLanguages[i];
            // size() counts bytes, not characters. A Korean syllable takes three bytes in UTF-8,
            // so 79 of them (237 bytes) fit and 80 (240 bytes) do not.
            EXPECT_LT(text.size(), 240u) << key << " in " << kLanguages[i] << " is longer than two lines";
        }
    }
    // This is a lower bound, so new boards can be added freely, but a wrong folder or a lost scene
    // fails the test.
    EXPECT_GE(boards, 29);
}

}  // namespace
