// Every product button and music row of every shipped scene names a code
// the coin-shop catalogue sells; the list of those that do not must be empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Parses with exceptions switched off, so malformed text, or the empty text left by a file that
// would not open, comes back as a discarded value for the caller to test.
json Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Goes depth first through an object and its children, appending to out without clearing it, so
// one vector gathers all scenes. A component that lacks its code is recorded with an empty one
// rather than skipped.
void Walk(const json& o, const std::string& scene, std::vector<std::pair<std::string, std::string>>& out) {
    if (!o.is_object()) return;
    if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
        for (const json& c : *cs)
            if (c.value("type", "") == "ProductInfo") out.push_back({scene + ": " + o.value("name", "?"), c.value("itemCode", "")});
            else if (c.value("type", "") == "CutInfo" || c.value("type", "") == "RareCutInfo")  // a gallery cell
                out.push_back({scene + ": " + o.value("name", "?") + " (cell)", c.value("productKey", "")});
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (const json& k : *ch) Walk(k, scene, out);
}
}  // namespace

TEST(Content, EveryProductButtonNamesACatalogueCode) {
    const fs::path assets = fs::path(QMH_SOURCE_DIR) / "assets";
    std::set<std::string> codes;
    const json catalogue = Read(assets / "Resources/ScriptObject/TextAssets/CoinItemList.json");
    for (const json& item : catalogue["itemList"]) codes.insert(item.value("key", ""));
    ASSERT_FALSE(codes.empty());
    std::vector<std::pair<std::string, std::string>> buttons;
    for (const auto& e : fs::directory_iterator(assets / "Scenes")) {
        json scene = Read(e.path());
        ASSERT_FALSE(scene.is_discarded()) << e.path();
        for (const json& o : scene["objects"]) Walk(o, e.path().filename().string(), buttons);
    }
    EXPECT_GE(buttons.size(), 6u) << "the hint pop-up's store sells the six hint-key packs";
    size_t rows = 0;
    // With position 0, rfind can match at the very start and nowhere else, so this is a prefix
    // test whose true or false adds 1 or 0. The prefix relies on the label Walk builds from file
    // name, colon and object name.
    for (const auto& b : buttons) rows += b.first.rfind("Shop.scene.json: Row_", 0) == 0;
    EXPECT_EQ(rows, 7u) << "the shop's music rows carry their codes too";
    std::string missing;
    // Collects the unknown codes first, so one failing run lists them all.
    for (const auto& [where, code] : buttons)
        if (!codes.count(code)) missing += "  " + where + " names \"" + code + "\"\n";
    EXPECT_TRUE(missing.empty()) << "product buttons without a catalogue entry:\n" << missing;
}
