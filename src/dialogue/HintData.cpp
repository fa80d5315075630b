/*
 * Finds the hints of a stage in two moves: the stage key is turned into a short group key, then
 * the asset's groups with that key are collected. HintData::LoadHint must run first, since it
 * reads the asset and remembers the stage key. HintAsset::GetHintData then does the lookup and
 * keeps its result in KeyHintList, which the returned pointer refers to.
 */
#include "dialogue/HintData.h"

#include <array>
#include <charconv>

#include "engine/Engine.h"

namespace {
// Time-line stages borrow the groups of chapter stages; numbers absent here have none.
struct TimeLineGroup { const char* group; std::initializer_list<int> stages; };
// The first group that lists a stage wins, so a number should stand in one group only. Stage 52 is
// listed under "13" and so shares the hints of chapter 1 stage 3.
const TimeLineGroup kTimeLine[] = {
    {"01", {1, 2}}, {"02", {3, 4}}, {"03", {5, 7}}, {"04", {8, 9, 10}},
    {"11", {46}}, {"12", {28, 29}}, {"13", {32, 50, 52}}, {"14", {33, 34, 35, 36, 37}},
    {"21", {58, 59, 63, 65, 67, 68}}, {"22", {69, 70}}, {"23", {72, 73, 77}}, {"24", {74, 79}},
    {"31", {41}}, {"32", {42, 43}}, {"33", {44}}, {"34", {45, 47}},
    {"41", {18, 22, 27, 30, 48}}, {"42", {49}}, {"43", {51}}, {"44", {54}},
    {"51", {55, 56, 57, 60, 62}}, {"52", {31, 64, 66}}, {"53", {71, 75, 76, 78}}, {"54", {80, 82, 83, 84}},
    {"61", {53, 61, 85, 87}}, {"62", {88, 89, 90}}, {"63", {92}},
    {"71", {13, 14, 93, 94}}, {"72", {95, 96, 98}}, {"73", {99}}, {"74", {100, 101, 102}},
    {"81", {11, 16, 19, 20}}, {"82", {21, 23, 24, 25, 26, 38, 39, 40}}, {"83", {103, 104, 105}},
};

// The number after `prefix`, written plainly (no sign, no leading zero); -1 otherwise.
int NumberAfter(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) return -1;
    std::string_view digits = key.substr(prefix.size());
    // Three digits at most keep the value far inside int. "07" is refused, while a lone "0" passes
    // and is turned away by the callers' n >= 1.
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return -1;
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Parsing stops at the first character that is no digit, so the end must be reached too: "12a"
    // gives -1.
    return ec == std::errc() && end == digits.data() + digits.size() ? n : -1;
}

// Stages per chapter 0..8.
constexpr std::array<int, 9> kChapterStages = {4, 4, 4, 4, 4, 4, 3, 4, 3};
}  // namespace

std::optional<std::string> HintGroupKey(std::string_view key) {
    // The length test comes first because it makes the fixed positions valid: the chapter digit at
    // 7, the stage digit at 14. "Chapter1_Stage3" gives "13".
    if (key.size() == 15 && key.starts_with("Chapter") && key.substr(8, 6) == "_Stage") {
        const char c = key[7], s = key[14];
        if (c < '0' || c > '8' || s < '1') return std::nullopt;
        // The chapter was limited to 0..8 above, so the index fits. "Chapter6_Stage4" has no
        // group, as chapter 6 has three stages.
        if (s - '0' > kChapterStages[size_t(c - '0')]) return std::nullopt;
        return std::string{c, s};
    }
    if (int n = NumberAfter(key, "Gallery_Stage"); n >= 1 && n <= 8) return "gs" + std::to_string(n);
    if (int n = NumberAfter(key, "TimeLine_Stage"); n >= 1)
        for (const TimeLineGroup& g : kTimeLine)
            for (int stage : g.stages)
                if (stage == n) return std::string(g.group);
    return std::nullopt;
}

const std::vector<Hint>* HintAsset::GetHintData(const std::string& stageKey) {
    // Drops the previous result, so a pointer from an earlier call must not be used after this
    // one.
    KeyHintList.clear();
    std::optional<std::string> group = HintGroupKey(stageKey);
    if (!group) return nullptr;
    // Creates the entry before searching, so a known group without hints gives an empty list, not
    // null.
    std::vector<Hint>& list = KeyHintList[stageKey];
    for (const Hint& h : Hint_List)
        if (h.key == *group) list.push_back(h);
    return &list;
}

void HintData::LoadHint(const std::string& key) {
    nowKey = key;
    const char* path = "ScriptObject/TextAssets/HintAsset";
    // A fresh, empty asset goes in before loading, so GetHint returns non-null even when the text
    // is missing.
    hintAsset.emplace();
    auto text = eng::World::Current().assets().LoadText(path);
    if (!text) {
        eng::log::Warn("hint asset \"{}\" is missing; no stage has hints", path);
        return;
    }
    if (!eng::FromJsonText(*text, *hintAsset, path)) {
        eng::log::Warn("hint asset \"{}\" cannot be read; no stage has hints", path);
        // A failed read may have filled some fields already; start again from an empty asset.
        hintAsset.emplace();
    }
}

const std::string& HintData::GetHintKey() const {
    // Static, because the function returns a reference and needs a string that outlives the call
    // when no key is set.
    static const std::string none;
    return nowKey ? *nowKey : none;
}
