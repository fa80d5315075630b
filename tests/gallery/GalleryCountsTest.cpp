// A gallery page whose authored counts are wrong never reads out of range:
// a rare group of other than four cells, a rare cell with three links and
// an unset one, a page covered for the previous page with a parent unset.
// Each is said once at creation; a missing link counts as not owned; the
// cover follows the previous page's cells whose parents are set.
#include <gtest/gtest.h>

#include "meta/gallery/GalleryDataList.h"
#include "shell/ShellFixture.h"

using namespace qmhtest;

namespace {

std::string Cell(const char* type, int id, const std::string& code, const std::string& links = "") {
    auto look = [](int i, const char* n) {
        return R"({"id": )" + std::to_string(i) + R"(, "name": ")" + n + R"(", "components": [{"type": "RectTransform"}]})";
    };
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + code + R"(", "components": [{"type": "RectTransform"}, {"type": ")" +
           type + R"(", "id": )" + std::to_string(id + 1) + R"(, "productKey": ")" + code + R"(", "imageObj": )" +
           std::to_string(id + 2) + R"(, "lockObj": )" + std::to_string(id + 3) + R"(, "unknownObj": )" + std::to_string(id + 4) +
           R"(, "coinTObj": )" + std::to_string(id + 5) + links + R"(}], "children": [)" + look(id + 2, "Picture") + ", " +
           look(id + 3, "Lock") + ", " + look(id + 4, "Unknown") + ", " + look(id + 5, "Coin") + "]}";
}

// Page A: two cells and a rare group of three, one of whose rare cells links
// three cells and leaves its fourth slot unset; the second group is empty.
// Page B is covered for A but names only A's cells, not A's rare groups.
const std::string kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "PageA", "components": [{"type": "RectTransform"}, {"type": "GalleryDataList", "cutObj": 10, "rareObj1": 20, "rareObj2": 30,
     "dlcLockIcon": 40}], "children": [
    {"id": 10, "name": "Cells", "components": [{"type": "RectTransform"}], "children": [)" +
                           Cell("CutInfo", 100, "gallery_bg_study") + ", " + Cell("CutInfo", 110, "gallery_bg_hall") + R"(]},
    {"id": 20, "name": "Rare1", "components": [{"type": "RectTransform"}], "children": [)" +
                           Cell("RareCutInfo", 200, "gallery_bg_rare01", R"(, "cutInfos": [101, 111, 101, null])") + ", " +
                           Cell("RareCutInfo", 210, "gallery_bg_rare02", R"(, "cutInfos": [101, 111, 101])") + ", " +
                           Cell("RareCutInfo", 220, "gallery_bg_rare03", R"(, "cutInfos": [101, 111, 101, 111])") + R"(]},
    {"id": 30, "name": "Rare2", "components": [{"type": "RectTransform"}]},
    {"id": 40, "name": "Lock", "components": [{"type": "RectTransform"}]}]},
  {"name": "PageB", "components": [{"type": "RectTransform"}, {"type": "GalleryDataList", "prevPageCheck": true, "prevCutObj": 10,
     "lockPage": 50}], "children": [{"id": 50, "name": "Cover", "components": [{"type": "RectTransform"}]}]}]}]})";

int Count(const std::string& text) {
    int n = 0;
    for (const std::string& l : eng::log::Lines()) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST(GalleryCounts, WrongCountsAreSaidAtCreationAndAMissingLinkCountsAsNotOwned) {
    Shell g;
    g.ToMainMenu();
    g.state().GetUser()->purchasedGalleryItems = {"gallery_bg_study"};
    g.tw.Load("Counts", kScene, eng::LoadMode::Additive);
    g.tw.Frames(2);
    EXPECT_EQ(Count("page \"PageA\" has a rare group of 3 cells, not 4"), 1);
    EXPECT_EQ(Count("page \"PageA\" has a rare group of 0 cells, not 4"), 1);
    EXPECT_EQ(Count("\"gallery_bg_rare01\" has 3 linked cells set of 4 slots"), 1);
    EXPECT_EQ(Count("\"gallery_bg_rare02\" has 3 linked cells set of 3 slots"), 1);
    EXPECT_EQ(Count("\"gallery_bg_rare03\" has"), 0);
    EXPECT_EQ(Count("page \"PageB\" covers itself for the previous page but prevRareObj1 is not set"), 1);
    EXPECT_EQ(Count("but prevRareObj2 is not set"), 1);
    EXPECT_EQ(Count("prevCutObj is not set"), 0);

    auto rare = [&](const char* code) { return g.tw.Find(code)->GetComponent<RareCutInfo>(); };
    auto* pageB = g.tw.Find("PageB")->GetComponent<GalleryDataList>();
    EXPECT_TRUE(pageB->lockPage->ActiveSelf()) << "the hall's cell of page A is not owned";
    // Every set link owned: only the fully linked rare cell is revealed.
    g.state().GetUser()->PurchaseGalleryItem("gallery_bg_hall");
    g.tw.Frames(1);
    EXPECT_FALSE(rare("gallery_bg_rare01")->cell.lockCheck) << "an unset link is not owned";
    EXPECT_TRUE(rare("gallery_bg_rare01")->cell.unknownCheck);
    EXPECT_TRUE(rare("gallery_bg_rare02")->cell.unknownCheck) << "three links are not four";
    EXPECT_TRUE(rare("gallery_bg_rare03")->cell.lockCheck);
    EXPECT_FALSE(rare("gallery_bg_rare03")->cell.unknownCheck);
    // The cover tests the set parent's cells: both owned, it lifts, though A's rare cells are not owned.
    EXPECT_FALSE(pageB->lockPage->ActiveSelf());
    EXPECT_TRUE(g.tw.Find("PageA")->GetComponent<GalleryDataList>()->DlcLockCheck());
    // Nothing is said again on later frames.
    g.tw.Frames(3);
    EXPECT_EQ(Count("has a rare group of 3 cells"), 1);
}
