/*
 * Walks the rows of both speech lists and the character list of an asset and collects one message
 * for each broken authoring rule. Run calls List for each speech list, which checks array sizes
 * and characters row by row and gathers the opened keys; Run then compares the two key sets and
 * looks for repeated characters. The messages gather in out, which CheckDialogueAsset hands to its
 * caller. The row rules mirror the conversions in DialogueAsset, so a change to grouping or
 * comment handling there must be repeated here.
 */
#include "dialogue/DialogueCheck.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace {

struct Checker {
    const DialogueAsset& asset;
    const NameTable& names;
    std::vector<std::string> out;

    template <class... A> void Say(fmt::format_string<A...> f, A&&... a) {
        // The asset name is formatted as an argument and not joined into f, so braces in a file
        // name cannot be read as placeholders.
        out.push_back(fmt::format("{}: ", asset.name) + fmt::format(f, std::forward<A>(a)...));
    }

    bool InCharacterList(ECharacterName c) const {
        return std::find(asset.c_EList.begin(), asset.c_EList.end(), c) != asset.c_EList.end();
    }

    void Arrays(const std::string& where, const Speech& row) {
        auto text = [&](const char* field, const TextArray& a) {
            if (a.size() != kLanguageCount) Say("{} {} has {} entries, not {}", where, field, a.size(), kLanguageCount);
        };
        auto slots = [&](const char* field, size_t size) {
            if (size != kSlotCount) Say("{} {} has {} entries, not {}", where, field, size, kSlotCount);
        };
        text("textList", row.textList);
        text("btn1Text", row.btn1Text);
        text("btn2Text", row.btn2Text);
        text("btn3Text", row.btn3Text);
        text("choiceText", row.choiceText);
        text("pageText", row.pageText);
        slots("appearCharacterName", row.appearCharacterName.size());
        slots("posCheck", row.posCheck.size());
    }

    void Characters(const std::string& where, const Speech& row) {
        if (row.characterName != ECharacterName::None) {
            std::string speaker(eng::EnumName(row.characterName));
            if (speaker.empty()) return Say("{} speaker {} is no character", where, static_cast<int>(row.characterName));
            if (row.IsLine() && !names.count(speaker)) Say("{} speaker {} has no entry in the character-name table", where, speaker);
            if (!InCharacterList(row.characterName)) Say("{} speaker {} is not in c_EList, so it has no portrait atlas", where, speaker);
        }
        // Placed characters are checked only on line rows that have appearCheck set; slots holding
        // None count as empty.
        if (!row.IsLine() || !row.appearCheck) return;
        for (ECharacterName c : row.appearCharacterName)
            if (c != ECharacterName::None && !InCharacterList(c))
                Say("{} places {} but it is not in c_EList", where, eng::EnumName(c));
    }

    // Returns the sequence keys the list opens, for the check across lists.
    std::set<std::string> List(const char* listName, const std::vector<Speech>& rows, bool commentsAreSteps) {
        std::set<std::string> keys;
        const Speech* lastStep = nullptr;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Speech& row = rows[i];
            const std::string where = fmt::format("{} row {}", listName, i);
            Arrays(where, row);
            Characters(where, row);
            // Comment rows have had their arrays and characters checked by now, but where they are
            // not steps they neither open keys nor count as the last row, as in ConvertSteps.
            if (row.actionType == EActionType::Comment && !commentsAreSteps) continue;
            lastStep = &row;
            if (row.IsLine() && !row.key.empty() && !keys.insert(row.key).second)
                Say("{} opens key \"{}\" a second time; the first sequence is kept", where, row.key);
        }
        // Grouping drops the last step, so that row has to be a line without a key. A list with no
        // steps leaves lastStep null and gets no message.
        if (lastStep && (!lastStep->IsLine() || !lastStep->key.empty()))
            Say("{} does not end with an unkeyed closing line row; its last row never plays", listName);
        return keys;
    }

    void Run() {
        auto first = List("Speech_List", asset.Speech_List, false);
        // The comment flags must match those SpeechDataConversion passes for the same lists.
        auto second = List("SelectSpeech_List", asset.SelectSpeech_List, true);
        for (const std::string& key : second)
            if (first.count(key)) Say("key \"{}\" is in both lists; the review log keeps Speech_List's lines", key);
        std::set<ECharacterName> seen;
        for (ECharacterName c : asset.c_EList)
            if (c != ECharacterName::None && !seen.insert(c).second) Say("c_EList names {} twice", eng::EnumName(c));
    }
};

}  // namespace

std::vector<std::string> CheckDialogueAsset(const DialogueAsset& asset, const NameTable& names) {
    Checker c{asset, names, {}};
    c.Run();
    // A member of a local is not moved implicitly on return, so without std::move the vector would
    // be copied.
    return std::move(c.out);
}

size_t LogDialogueAssetProblems(const DialogueAsset& asset, const NameTable& names) {
    auto problems = CheckDialogueAsset(asset, names);
    for (const std::string& p : problems) eng::log::Warn("dialogue asset {}", p);
    return problems.size();
}
