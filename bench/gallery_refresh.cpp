// The gallery's per-frame refresh: every cell's and rare cell's ownership
// test, each page's lock icon and the cover of every page after the first,
// for 8 pages of 24 cells and 8 rare cells against 200 owned codes.
#include <benchmark/benchmark.h>

#include "BootedGame.h"
#include "core/StateManager.h"
#include "meta/gallery/GalleryDataList.h"

namespace {

using nlohmann::json;

// The eight rare cells of a page are split evenly, four under each of its two rare containers.
constexpr int kPages = 8, kCells = 24, kRares = 8, kOwned = 200;

// Rare cells use cell numbers from 100 up, which keeps their codes apart from the plain cells' 0
// to 23.
std::string Code(int page, int cell) { return "gallery_p" + std::to_string(page) + "_" + std::to_string(cell); }

json Rect() { return {{"type", "RectTransform"}}; }
json Look(int id, const std::string& name) { return {{"id", id}, {"name", name}, {"components", {Rect(), {{"type", "Image"}}}}}; }

// A cell with its four looks; ids from `id`.
json Cell(const char* type, int id, const std::string& code, const json& links) {
    // The component takes the object's id plus 1 and the four looks plus 2 to 5, so cells need ids
    // at least 6 apart; Scene spaces them by 10. A cell at 100010 has its component at 100011 and
    // its looks at 100012 to 100015.
    json c = {{"type", type}, {"id", id + 1}, {"productKey", code}, {"unlockStage", "Chapter0_Stage1"},
              {"imageObj", id + 2}, {"lockObj", id + 3}, {"unknownObj", id + 4}, {"coinTObj", id + 5},
              {"cutDatas", {{{"name", "StudyLamp"}}}}};
    if (!links.is_null()) c["cutInfos"] = links;
    return {{"id", id}, {"name", code}, {"components", {Rect(), c}},
            {"children", {Look(id + 2, "Picture"), Look(id + 3, "Lock"), Look(id + 4, "Unknown"), Look(id + 5, "Coin")}}};
}

json Scene() {
    json pages = json::array();
    for (int p = 0; p < kPages; ++p) {
        // Each page owns a block of 100000 ids. Page 0 has its cells from 100000, its rare cells
        // from 150000 and its containers, lock icon and cover at 190001 to 190005.
        const int base = 100000 * (p + 1);
        json cells = json::array(), rare1 = json::array(), rare2 = json::array();
        for (int c = 0; c < kCells; ++c) cells.push_back(Cell("CutInfo", base + 10 * c, Code(p, c), nullptr));
        for (int r = 0; r < kRares; ++r) {
            json links = json::array();
            // The final + 1 names the cell's CutInfo component, not its object. Each rare cell
            // links four neighbouring cells, wrapping at the end: r = 7 links cells 21, 22, 23 and
            // 0.
            for (int k = 0; k < 4; ++k) links.push_back(base + 10 * ((r * 3 + k) % kCells) + 1);
            (r < 4 ? rare1 : rare2).push_back(Cell("RareCutInfo", base + 50000 + 10 * r, Code(p, 100 + r), links));
        }
        json page = {{"type", "GalleryDataList"}, {"cutObj", base + 90001}, {"rareObj1", base + 90002}, {"rareObj2", base + 90003},
                     {"dlcLockIcon", base + 90004}, {"lockPage", base + 90005}, {"prevPageCheck", p > 0}};
        if (p > 0) {
            // The base of the page before: for p = 1 it is 100000, so the links point at page 0's
            // containers. The first page has none and leaves these fields out.
            const int prev = 100000 * p;
            page.update({{"prevCutObj", prev + 90001}, {"prevRareObj1", prev + 90002}, {"prevRareObj2", prev + 90003}});
        }
        pages.push_back({{"name", "Page" + std::to_string(p)}, {"components", {Rect(), page}},
                         {"children", {{{"id", base + 90001}, {"name", "Cells"}, {"components", {Rect()}}, {"children", cells}},
                                       {{"id", base + 90002}, {"name", "Rare1"}, {"components", {Rect()}}, {"children", rare1}},
                                       {{"id", base + 90003}, {"name", "Rare2"}, {"components", {Rect()}}, {"children", rare2}},
                                       Look(base + 90004, "LockIcon"), Look(base + 90005, "Cover")}}});
    }
    return {{"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", pages}}}}};
}

void BM_GalleryRefresh(benchmark::State& state) {
    BootedGame game("gallery");
    UserData* user = QMCore::STATE()->GetUser();
    // 200 owned codes: most cells of the pack, some rare cells and codes of no page.
    for (int i = 0; i < kOwned; ++i) {
        // Codes go round the pages: i = 9 is page 1, cell 1. The first 192 cover all 24 cells of
        // the 8 pages. The last eight have c = 24, which is rare code 100, and 192, 195 and 198 of
        // them get the suffix that matches no cell.
        const int p = i % kPages, c = i / kPages;
        user->purchasedGalleryItems.push_back(c < kCells ? Code(p, c) : Code(p, 100 + (c - kCells)) + (i % 3 ? "" : "_elsewhere"));
    }
    // Additive, so the booted core and the user filled in above stay loaded.
    game.world.LoadSceneNow("GalleryBench", Scene(), eng::LoadMode::Additive);
    std::vector<GalleryDataList*> pages;
    for (int p = 0; p < kPages; ++p)
        pages.push_back(game.world.FindObject("Page" + std::to_string(p), eng::FindScope::LoadedScenes, true)->GetComponent<GalleryDataList>());
    for (auto _ : state) {
        ++game.world.time().frameCount;  // a new frame: the owned codes are read again
        for (GalleryDataList* page : pages) page->Refresh();
        benchmark::ClobberMemory();
    }
    // Counted on the first page and multiplied, since the pages are built with equal numbers of
    // cells.
    state.counters["cells"] = double(pages[0]->cutInfos.size() + pages[0]->rareCutInfos1.size() + pages[0]->rareCutInfos2.size()) * kPages;
}
BENCHMARK(BM_GalleryRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
