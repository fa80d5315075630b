/*
 * Turns authored dialogue rows into sequences found by dialogue key, once as playable steps and
 * once as log lines in one language. Both paths build a flat list from the rows and pass it to
 * Group, which cuts it at keyed items and files the pieces through Store. The lookups by key
 * rebuild their tables at every call and return copies, so edited rows show up at the next lookup.
 * Steps keep one table per list, with Speech_List's searched first, while the log merges both
 * lists into one.
 */
#include "dialogue/DialogueAsset.h"

#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "core/StateManager.h"

namespace {

// Authored text and slot arrays may be short; missing entries read as empty or None.
template <class T> std::vector<T> CopyArray(const std::vector<T>& from, int size, T fallback = T{}) {
    // The result has exactly size entries: a short array is padded with the fallback and a long
    // one is cut. With size 4, {"a", "b"} becomes {"a", "b", "", ""}.
    std::vector<T> out(static_cast<size_t>(size), fallback);
    for (int i = 0; i < size; ++i) out[static_cast<size_t>(i)] = EntryOr(from, i, fallback);
    return out;
}

// A step keeps either its dialogue or its effect part and resets the other. ConvertSteps relies on
// this, since a null dialogue there marks a step that cannot open a sequence. A new
// DialogueDataSet must already hold both parts, because they are filled here without being
// created.
DialogueDataSet MakeStep(const Speech& row) {
    DialogueDataSet step;
    step.actionType = row.actionType;
    if (row.IsLine()) {
        step.effectList.reset();
        Dialogue& d = *step.dialogue;
        d.key = row.key;
        d.dialougeType = row.dialogueType;
        d.name = row.characterName;
        d.appearCheck = row.appearCheck;
        d.exitCheck = row.exitCheck;
        d.narrationSpeed = row.narrationSpeed;
        d.emotion = row.EmotionName();
        d.appearCharacterName = CopyArray(row.appearCharacterName, kSlotCount, ECharacterName::None);
        d.posCheck = CopyArray(row.posCheck, kSlotCount, false);
        d.textList = CopyArray(row.textList, kLanguageCount);
        d.startFadeTime = row.startFadeTime;
        d.endFadeTime = row.endFadeTime;
        return step;
    }
    step.dialogue.reset();
    EffectDialogue& e = *step.effectList;
    e.detailType = row.detailType;
    e.startDelayCheck = row.startDelayCheck;
    e.startDelayType = row.startDelayType;
    e.endDelayType = row.endDelayType;
    e.startTime = row.startTime;
    e.endTime = row.endTime;
    e.value1 = row.value1;
    e.value2 = row.value2;
    e.fadeCheck = row.fadeCheck;
    e.subImage1 = row.subImage1;
    e.subImage2 = row.subImage2;
    e.subPosition1 = row.subPosition1;
    e.subPosition2 = row.subPosition2;
    e.soundObject = row.soundObject;
    e.soundMixer = row.soundMixer;
    e.soundVolume = row.soundVolume;
    e.loopType = row.loopType;
    e.btn1Key = row.btn1Key;
    e.btn2Key = row.btn2Key;
    e.btn3Key = row.btn3Key;
    e.triggerKey = row.triggerKey;
    e.interactionKey = row.interactionKey;
    e.name = row.characterName;
    e.emotion = row.EmotionName();
    e.choiceText = CopyArray(row.choiceText, kLanguageCount);
    e.btn1Text = CopyArray(row.btn1Text, kLanguageCount);
    e.btn2Text = CopyArray(row.btn2Text, kLanguageCount);
    e.btn3Text = CopyArray(row.btn3Text, kLanguageCount);
    e.pageText = CopyArray(row.pageText, kLanguageCount);
    return step;
}

template <class Item>
void Store(std::map<std::string, std::vector<Item>>& table, const std::string& key, std::vector<Item>&& group,
           std::string_view where) {
    // When the key is taken, try_emplace leaves the existing entry alone, so the later group is
    // dropped whole and not appended.
    auto [it, added] = table.try_emplace(key, std::move(group));
    if (!added) eng::log::Warn("{}: dialogue key \"{}\" appears twice; the first is kept", where, key);
}

// Groups items into sequences: an item whose opener key is non-empty starts a
// new sequence under that key, items before the first opener go under "".
// The last item closes the list and belongs to no sequence, so grouping
// stops after the second-to-last one.
template <class Item, class OpenerKey, class Keep>
void Group(std::vector<Item>&& flat, std::map<std::string, std::vector<Item>>& table, OpenerKey openerKey, Keep keep,
           std::string_view where) {
    // Five items keyed "a", "", "b", "", "" give "a" items 0 and 1 and "b" items 2 and 3, and item
    // 4 is dropped. A list of zero or one item stores nothing, because i + 2 == n is not reached.
    const size_t n = flat.size();
    std::string currentKey;
    std::vector<Item> group;
    for (size_t i = 0; i < n; ++i) {
        const std::string& key = openerKey(flat[i]);
        if (!key.empty()) {
            // At i == 0 no sequence is open yet, and storing would add an empty group under "".
            // The exchange leaves group empty for the new sequence.
            if (i > 0) Store(table, currentKey, std::exchange(group, {}), where);
            // Copied before the item is moved below, since key refers into flat[i].
            currentKey = key;
        }
        // A rejected item still counts by position: it can be the second-to-last one that ends the
        // list.
        if (keep(flat[i])) group.push_back(std::move(flat[i]));
        if (i + 2 == n) {
            Store(table, currentKey, std::move(group), where);
            return;
        }
    }
}

const std::string kNoKey;

void ConvertSteps(const std::vector<Speech>& rows, bool commentsAreSteps, StepTable& table, std::string_view where) {
    table.clear();
    std::vector<DialogueDataSet> flat;
    flat.reserve(rows.size());
    for (const Speech& row : rows) {
        // Comments are removed before grouping, so one that follows the closing row does not
        // become the last item in its place.
        if (row.actionType == EActionType::Comment && !commentsAreSteps) continue;
        flat.push_back(MakeStep(row));
    }
    Group(
        std::move(flat), table,
        [](const DialogueDataSet& s) -> const std::string& { return s.dialogue ? s.dialogue->key : kNoKey; },
        [](const DialogueDataSet&) { return true; }, where);
}

void ConvertLog(const std::vector<Speech>& rows, const NameTable& names, EGameLanuage language, LogTable& table,
                std::string_view where) {
    const int lang = static_cast<int>(language);
    std::vector<DialogueList> lines;
    for (const Speech& row : rows) {
        // Effect rows go before grouping, so the item Group leaves out is the last line row, even
        // when effect rows follow it.
        if (!row.IsLine()) continue;
        DialogueList line;
        line.key = row.key;
        line.dialougeType = row.dialogueType;
        if (row.characterName != ECharacterName::None) {
            auto it = names.find(std::string(eng::EnumName(row.characterName)));
            line.name = it == names.end() ? std::string() : EntryOr(it->second.cName, lang);
        }
        line.text = EntryOr(row.textList, lang);
        lines.push_back(std::move(line));
    }
    // The table is not cleared here because ViewDataConversion fills it from both lists in turn; a
    // key stored by the first list wins. An unkeyed line without text is left out, while a keyed
    // one stays even if its text is empty.
    Group(
        std::move(lines), table, [](const DialogueList& l) -> const std::string& { return l.key; },
        [](const DialogueList& l) { return !l.key.empty() || !l.text.empty(); }, where);
}

}  // namespace

std::optional<std::vector<DialogueDataSet>> DialogueAsset::GetDiaologueData(const std::string& key) {
    SpeechDataConversion();
    if (auto it = stageData.find(key); it != stageData.end()) return it->second;
    if (auto it = selectGameData.find(key); it != selectGameData.end()) return it->second;
    eng::log::Warn("Dialogue 키가 없거나 잘못 입력되었습니다. ({}: \"{}\")", name, key);
    return std::nullopt;
}

void DialogueAsset::SpeechDataConversion() {
    ConvertSteps(Speech_List, false, stageData, name + " Speech_List");
    ConvertSteps(SelectSpeech_List, true, selectGameData, name + " SelectSpeech_List");
}

std::vector<DialogueList> DialogueAsset::GetDialogueList(const std::string& key) {
    ViewDataConversion();
    auto it = dialogueList.find(key);
    return it == dialogueList.end() ? std::vector<DialogueList>{} : it->second;
}

std::vector<DialogueList> DialogueAsset::GetDialogueList(const std::string& key, const NameTable& names,
                                                         EGameLanuage language) {
    ViewDataConversion(names, language);
    auto it = dialogueList.find(key);
    return it == dialogueList.end() ? std::vector<DialogueList>{} : it->second;
}

void DialogueAsset::ViewDataConversion() {
    NameTable names;
    if (auto* resource = QMCore::RESOURCE()) names = resource->GetNameText();
    else eng::log::Warn("{}: no resource manager; review-log lines carry no names", name);
    StateManager* state = QMCore::STATE();
    ViewDataConversion(names, state ? state->GetGameLanuage() : EGameLanuage::Korean);
}

// Names and text are resolved to one language while converting, so a language change needs a new
// conversion. The table is cleared once, before both lists are added.
void DialogueAsset::ViewDataConversion(const NameTable& names, EGameLanuage language) {
    eGameLanuage = language;
    dialogueList.clear();
    ConvertLog(Speech_List, names, language, dialogueList, name + " log");
    ConvertLog(SelectSpeech_List, names, language, dialogueList, name + " log");
}

// The reference is to a member that is refilled at every call, replacing what was loaded from the
// asset.
const std::vector<std::string>& DialogueAsset::GetStageCharacterData() {
    CharacterNameList();
    return stageCharacterList;
}

void DialogueAsset::CharacterNameList() {
    stageCharacterList.clear();
    for (ECharacterName c : c_EList)
        if (c != ECharacterName::None) stageCharacterList.emplace_back(eng::EnumName(c));
}

void DialogueAsset::AssetKeyList() {
    stageKeyList.clear();
    for (const Speech& row : Speech_List)
        if (!row.key.empty()) stageKeyList.push_back(row.key);
    languageName = {"Korean", "English", "Japanese", "Chinese"};
}
