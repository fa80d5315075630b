// The stage-to-group table and the hint asset's lookup.
#include <gtest/gtest.h>
#include <set>

#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "dialogue/HintData.h"
#include "harness/TestWorld.h"

using namespace qmhtest;

// Sweeps 100 chapter keys, 13 gallery keys and 121 timeline keys, so a stage added to or dropped
// from the table within those ranges shifts a total even when no single case below names it.
TEST(HintTable, ExactlyTheListedStagesMapAndTheyUseFortyTwoGroups) {
    std::vector<std::string> keys;
    for (int c = 0; c <= 9; ++c)
        for (int s = 0; s <= 9; ++s) keys.push_back("Chapter" + std::to_string(c) + "_Stage" + std::to_string(s));
    for (int n = 0; n <= 12; ++n) keys.push_back("Gallery_Stage" + std::to_string(n));
    for (int n = 0; n <= 120; ++n) keys.push_back("TimeLine_Stage" + std::to_string(n));
    int mapped = 0, chapters = 0, timeLines = 0;
    std::set<std::string> groups;
    for (const auto& k : keys)
        if (auto g = HintGroupKey(k)) {
            ++mapped;
            groups.insert(*g);
            // The bool adds 0 or 1. Gallery keys have no counter: 139 - 34 - 97 leaves 8 of them.
            chapters += k.starts_with("Chapter");
            timeLines += k.starts_with("TimeLine");
        }
    EXPECT_EQ(mapped, 139);
    EXPECT_EQ(chapters, 34);
    EXPECT_EQ(timeLines, 97);
    EXPECT_EQ(groups.size(), 42u);

    struct Case { const char* stage; const char* group; };
    // Pins single entries, since the totals would still hold if two stages swapped groups. Chapter
    // and timeline stages may share a group, as Chapter8_Stage3 and TimeLine_Stage105 do with 83.
    // The first element names Case so that the list's type can be deduced.
    for (Case c : {Case{"Chapter0_Stage1", "01"}, {"Chapter1_Stage3", "13"}, {"Chapter6_Stage3", "63"},
                   {"Chapter8_Stage3", "83"}, {"Chapter7_Stage4", "74"}, {"Gallery_Stage3", "gs3"},
                   {"Gallery_Stage8", "gs8"}, {"TimeLine_Stage46", "11"}, {"TimeLine_Stage7", "03"},
                   {"TimeLine_Stage31", "52"}, {"TimeLine_Stage40", "82"}, {"TimeLine_Stage105", "83"},
                   {"TimeLine_Stage11", "81"}, {"TimeLine_Stage53", "61"}})
        EXPECT_EQ(HintGroupKey(c.stage).value_or("none"), c.group) << c.stage;
    // Keys must match exactly: a leading zero, a lower-case first letter or a trailing space finds
    // no group, just like a stage number that the table leaves out.
    for (const char* none : {"Chapter6_Stage4", "Chapter8_Stage4", "Chapter9_Stage1", "Chapter1_Stage0",
                             "Gallery_Stage9", "Gallery_Stage0", "TimeLine_Stage6", "TimeLine_Stage12",
                             "TimeLine_Stage15", "TimeLine_Stage17", "TimeLine_Stage81", "TimeLine_Stage86",
                             "TimeLine_Stage91", "TimeLine_Stage97", "TimeLine_Stage106", "TimeLine_Stage046",
                             "Gallery_Stage03", "chapter1_Stage3", "Chapter1_Stage3 ", "EasterEgg_Stage", ""})
        EXPECT_FALSE(HintGroupKey(none).has_value()) << none;
}

namespace {
// Puts a "12" group between the two "13" groups, so a lookup has to filter by key and still keep
// the asset's order. Only name[1] is filled, the slot that Names reads.
HintAsset Asset() {
    HintAsset a;
    auto group = [](std::string key, int step, std::string name) {
        Hint h;
        h.key = std::move(key);
        h.step = step;
        h.name[1] = std::move(name);
        return h;
    };
    a.Hint_List = {group("13", 1, "A"), group("12", 1, "B"), group("13", 2, "C"), group("gs8", 1, "D")};
    return a;
}
// The list must not be null, so use it only for keys that map to a group.
std::vector<std::string> Names(const std::vector<Hint>* list) {
    std::vector<std::string> out;
    for (const Hint& h : *list) out.push_back(h.name[1]);
    return out;
}
}  // namespace

TEST(HintAsset, ALookupGivesTheGroupsOfItsKeyInAssetOrderAndKeepsOnlyTheLastKey) {
    HintAsset a = Asset();
    const auto* ch13 = a.GetHintData("Chapter1_Stage3");
    ASSERT_NE(ch13, nullptr);
    EXPECT_EQ(Names(ch13), (std::vector<std::string>{"A", "C"}));
    // This stage shares group 13 with Chapter1_Stage3 and so gives the same titles. ch13 is not
    // read from here on, because the asset keeps the list of one key at a time.
    EXPECT_EQ(Names(a.GetHintData("TimeLine_Stage32")), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Names(a.GetHintData("Gallery_Stage8")), (std::vector<std::string>{"D"}));
    ASSERT_EQ(a.KeyHintList.size(), 1u);
    EXPECT_EQ(a.KeyHintList.begin()->first, "Gallery_Stage8");
    // Tells two results apart: a mapped key without authored groups gives an empty list, while an
    // unmapped key gives null.
    const auto* unauthored = a.GetHintData("Chapter5_Stage2");
    ASSERT_NE(unauthored, nullptr) << "a mapped key finds a list, empty when no group is authored";
    EXPECT_TRUE(unauthored->empty());
    EXPECT_EQ(a.GetHintData("TimeLine_Stage6"), nullptr);
    EXPECT_EQ(a.GetHintData("EasterEgg_Stage"), nullptr);
    // A lookup that finds no group also drops the list kept from the lookup before it.
    EXPECT_TRUE(a.KeyHintList.empty());
}

TEST(HintAsset, TheStoreLoadsTheAuthoredAssetWithItsStageKeyAndAMissingAssetGivesNoHints) {
    TestWorld tw;
    HintData store;
    // Before the first LoadHint there is neither an asset nor a key, so callers have to expect
    // null here.
    EXPECT_EQ(store.GetHint(), nullptr);
    EXPECT_EQ(store.GetHintKey(), "");
    store.LoadHint("Chapter0_Stage1");
    EXPECT_EQ(store.GetHintKey(), "Chapter0_Stage1");
    ASSERT_NE(store.GetHint(), nullptr);
    const auto* first = store.GetHint()->GetHintData("Chapter0_Stage1");
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->empty());
    for (const Hint& g : *first) {
        for (const auto& n : g.name) EXPECT_FALSE(n.empty()) << "every group is titled in four languages";
        for (size_t i = 0; i < g.hintDatas.size(); ++i) {
            const EachHint& h = g.hintDatas[i];
            // Orders count from 1 without gaps, so the hint at index 0 carries order 1.
            EXPECT_EQ(h.order, int(i) + 1);
            EXPECT_FALSE(h.productKey.empty());
            // Type 1 is shown as text and needs it in every language; the other hints need an
            // image name instead.
            if (h.type == 1)
                for (const auto& t : h.hintText) EXPECT_FALSE(t.empty()) << h.productKey;
            else EXPECT_FALSE(h.imageName.empty()) << h.productKey;
        }
    }

    // A pack without the asset: the stage's groups are an empty list, never a crash.
    tw.world().assets().SetRoot(tw.dataDir());
    // The root is now the test's own data folder, which has no hint asset. Loading still leaves an
    // asset object behind, so the lookup gives an empty list instead of null and the log carries
    // the message. The pointers taken from the first load are not used after this.
    store.LoadHint("Chapter0_Stage1");
    ASSERT_NE(store.GetHint(), nullptr);
    const auto* none = store.GetHint()->GetHintData("Chapter0_Stage1");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(tw.Logged("hint asset"));
}
