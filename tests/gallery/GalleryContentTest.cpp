// The shipped gallery holds together: every cell's code is a gallery code
// of the catalogue named by its own product button, its unlock stage is a
// stage of the pack, its pictures and overlays exist; every rare cell links
// four cells of its page; every page has two groups of four rare cells and
// a play button bound to a bonus stage of the pack; and the cell the first
// clear reveals costs no more than what that clear leaves after the
// cheapest track.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kPack = fs::path(QMH_SOURCE_DIR) / "assets";

// Does not throw on bad text: a missing, empty or malformed file comes back as a discarded value,
// which the caller can test for.
json Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Returns the first component of that type, or null when there is none. The pointer leads into o,
// so it is valid only as long as o is.
const json* Component(const json& o, const std::string& type) {
    auto cs = o.find("components");
    if (cs == o.end() || !cs->is_array()) return nullptr;
    for (const json& c : *cs)
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Calls f on the object itself before its children, depth first, and passes over values that are
// not objects.
template <class F> void Each(const json& o, F&& f) {
    if (!o.is_object()) return;
    f(o);
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (const json& k : *ch) Each(k, f);
}

}  // namespace

TEST(GalleryContent, EveryCellPageAndLinkOfTheShippedGalleryHoldsTogether) {
    std::map<std::string, json> catalogue;
    const json list = Read(kPack / "Resources/ScriptObject/TextAssets/CoinItemList.json");
    for (const json& item : list["itemList"])
        catalogue[item.value("key", "")] = item;
    const json scene = Read(kPack / "Scenes/Gallery.scene.json");
    ASSERT_FALSE(scene.is_discarded());
    std::map<int, std::string> cutIds;  // CutInfo component id -> page
    // Collected during the walk and checked after it, because a rare cell may link a cell that the
    // walk has not reached yet.
    std::vector<std::pair<std::string, json>> rares, pages;
    std::set<std::string> codes;
    // The start value is above any real price. If no priced track were found, the limit below
    // would turn negative and the price check would fail.
    int cheapestTrack = 1 << 30, cells = 0;
    // Free tracks are left out, since a price of 0 would make the cheapest track meaningless.
    for (const auto& [code, item] : catalogue)
        if (item.value("itemType", "") == "BGM" && item.value("coinPrice", 0) > 0) cheapestTrack = std::min(cheapestTrack, item.value("coinPrice", 0));
    for (const json& root : scene["objects"])
        Each(root, [&](const json& o) {
            if (const json* p = Component(o, "GalleryDataList")) pages.push_back({o.value("name", ""), o});
            const json* cut = Component(o, "CutInfo");
            const json* rare = Component(o, "RareCutInfo");
            const json* cell = cut ? cut : rare;
            // Objects that are not cells end here; a page has already been collected above.
            if (!cell) return;
            ++cells;
            const std::string code = cell->value("productKey", "");
            SCOPED_TRACE(code);
            EXPECT_TRUE(codes.insert(code).second) << "one cell per code";
            // A failed ASSERT returns from this lambda only, so the rest of this cell is skipped
            // while the walk goes on to the next object.
            ASSERT_TRUE(catalogue.count(code)) << "a catalogue entry";
            EXPECT_EQ(catalogue[code].value("itemType", ""), "Gallery");
            const json* info = Component(o, "ProductInfo");
            ASSERT_TRUE(info);
            EXPECT_EQ(info->value("itemType", ""), "Gallery");
            EXPECT_EQ(info->value("itemCode", ""), code);
            const json& datas = cell->value("cutDatas", json::array());
            EXPECT_GE(datas.size(), 1u);
            EXPECT_LE(datas.size(), 5u);
            // The gallery type picks the picture folder, and a cell without one counts as a
            // background.
            const std::string folder = cell->value("galleryType", "BG") == "CUT" ? "Image_Cutscene" : "Image_Background";
            for (const json& d : datas) {
                EXPECT_TRUE(fs::exists(kPack / "Resources/Graphic" / folder / (d.value("name", "") + ".svg"))) << d.value("name", "");
                // An overlay is optional, so an empty name is not looked up.
                const std::string sub = d.value("subName", "");
                if (!sub.empty()) EXPECT_TRUE(fs::exists(kPack / "Resources/Graphic" / (sub + ".json"))) << sub;
            }
            if (cut) {
                const std::string stage = cut->value("unlockStage", "");
                EXPECT_TRUE(fs::exists(kPack / "Scenes" / (stage + ".scene.json"))) << stage;
                // Keyed by the id of the component, not of its object, because that is what a rare
                // cell's cutInfos list holds.
                cutIds[cut->value("id", 0)] = code;
                // With a cheapest track of 300 coins, for example, this cell may cost at most 400
                // - 300 = 100.
                if (stage == "Chapter0_Stage1")
                    EXPECT_LE(catalogue[code].value("coinPrice", 0), 400 - cheapestTrack) << "the first clear leaves 400 coins";
            } else {
                rares.push_back({code, *rare});
            }
        });
    EXPECT_GE(pages.size(), 2u);
    EXPECT_GE(cells, 24);
    for (const auto& [code, rare] : rares) {
        const json& links = rare.value("cutInfos", json::array());
        ASSERT_EQ(links.size(), 4u) << code;
        // The type is tested first, so a null link fails the check instead of throwing in get.
        for (const json& l : links) EXPECT_TRUE(l.is_number_integer() && cutIds.count(l.get<int>())) << code;
    }
    for (const auto& [name, page] : pages) {
        SCOPED_TRACE(name);
        // Not null: a page was collected only after this component was found on it.
        const json& list = *Component(page, "GalleryDataList");
        // Rare cells counted under the id of their direct parent. A page that lacks rareObj1 or
        // rareObj2 looks up -1, finds 0 and fails.
        std::map<int, int> rareCount;
        std::string stage;
        Each(page, [&](const json& o) {
            if (const json* b = Component(o, "Button"))
                for (const json& h : b->value("onClick", json::array()))
                    if (h.value("method", "") == "PlayStageScene") stage = h.value("arg", "");
            if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
                for (const json& k : *ch)
                    if (Component(k, "RareCutInfo")) ++rareCount[o.value("id", 0)];
        });
        EXPECT_EQ(rareCount[list.value("rareObj1", -1)], 4);
        EXPECT_EQ(rareCount[list.value("rareObj2", -1)], 4);
        // rfind with position 0 matches at the start only, so this tests for the prefix.
        EXPECT_TRUE(stage.rfind("Gallery_Stage", 0) == 0 && fs::exists(kPack / "Scenes" / (stage + ".scene.json"))) << stage;
        if (list.value("prevPageCheck", false))
            for (const char* parent : {"prevCutObj", "prevRareObj1", "prevRareObj2", "lockPage"}) EXPECT_TRUE(list.contains(parent)) << parent;
    }
}
