// The portrait stage of the dialogue player: five slots that lines fill,
// empty and highlight. Missing atlases, sprites and slot entries skip only
// the piece they concern.
#include "core/QMCore.h"
#include "core/StateManager.h"
#include "dialogue/DialogueLayerUtil.h"
#include "dialogue/DialogueUI.h"

using namespace dialogue_layer;

namespace {

// Sorting order of the speaker's portrait; the other slots take theirs from orderSet.
constexpr int kSpeakerOrder = 24;
constexpr float kIdleScale = 0.9f;

// Gives null for an unknown character or an empty atlas entry. Callers then leave the image's
// current sprite in place.
std::shared_ptr<eng::Sprite> SpriteOf(const AtlasTable& table, const std::string& character, const std::string& sprite) {
    auto it = table.find(character);
    if (it == table.end() || !it->second) return nullptr;
    return it->second->GetSprite(sprite);
}

void SetOrder(eng::Image& portrait, int order) {
    if (auto* canvas = portrait.GetComponent<eng::Canvas>()) canvas->sortingOrder = order;
}

// Falls back to "Default" when there is no state manager to ask.
std::string CostumeName(const std::string& character) {
    StateManager* state = QMCore::STATE();
    return state ? state->GetCoustumeName(character) : "Default";
}

}  // namespace

void DialogueUI::AppearPass(DialogueRun& run, const Dialogue& line, bool whiteOverlay) {
    if (!line.appearCheck) return;
    for (int i = 0; i < kSlotCount; ++i) {
        ECharacterName who = EntryOr(line.appearCharacterName, i, ECharacterName::None);
        if (who == ECharacterName::None) continue;
        const std::string n(eng::EnumName(who));
        run.sequenceList[n] = i;
        C_Appear[i] = n;
        C_Exit[i] = false;
        if (eng::Image* p = objProfile[i].get()) {
            // The slot may still be grey and shrunk to 0.9 from an earlier HighlightPass, so
            // colour and scale are both reset.
            p->color = kWhite;
            p->transform().localScale = {1, 1, 1};
            if (auto sprite = SpriteOf(run.tempImage, n, "Default")) p->SetSprite(sprite);
            p->object().SetActive(true);
        }
        // Only characters in the run's costume table get an overlay on top of the portrait.
        if (!run.tempCostume.count(n)) continue;
        if (eng::Image* c = objCosProfile[i].get()) {
            c->object().SetActive(true);
            if (auto sprite = SpriteOf(run.tempCostume, n, CostumeName(n))) c->SetSprite(sprite);
            // Without whiteOverlay the overlay keeps its last colour, which may be the grey of an
            // idle slot.
            if (whiteOverlay) c->color = kWhite;
        }
    }
}

// Empties the slots marked in posCheck; a missing entry counts as unmarked. C_Exit and C_Appear
// change together here, as they do in AppearPass.
void DialogueUI::ExitPass(const Dialogue& line) {
    if (!line.exitCheck) return;
    for (int i = 0; i < kSlotCount; ++i) {
        if (!EntryOr(line.posCheck, i, false)) continue;
        Show(objProfile[i], false);
        Show(objCosProfile[i], false);
        C_Exit[i] = true;
        C_Appear[i].clear();
    }
}

// Brings the speaker's slot forward in white at full size and greys the rest. With no speaker, or
// one that has no slot in this run, speakerSlot is -1, which matches no index, so all slots turn
// idle.
void DialogueUI::HighlightPass(DialogueRun& run, ECharacterName speaker, const std::string& emotion) {
    const bool someone = speaker != ECharacterName::None;
    // "Empty" keeps the whole stage as the previous line left it.
    if (someone && emotion == "Empty") return;
    const std::string s = someone ? std::string(eng::EnumName(speaker)) : std::string();
    auto slot = run.sequenceList.find(s);
    const int speakerSlot = someone && slot != run.sequenceList.end() ? slot->second : -1;
    for (int idx = 0; idx < kSlotCount; ++idx) {
        eng::Image* p = objProfile[idx].get();
        eng::Image* c = objCosProfile[idx].get();
        if (idx == speakerSlot) {
            if (p) {
                SetOrder(*p, kSpeakerOrder);
                p->color = kWhite;
                p->transform().localScale = {1, 1, 1};
                if (auto sprite = SpriteOf(run.tempImage, s, emotion)) p->SetSprite(sprite);
            }
            if (c) c->color = kWhite;
        } else {
            if (p) {
                // Also undoes the speaker order from an earlier line. A slot beyond the end of
                // orderSet keeps the order it has.
                if (idx < int(orderSet.size())) SetOrder(*p, orderSet[idx]);
                p->color = kGrey;
                p->transform().localScale = {kIdleScale, kIdleScale, kIdleScale};
            }
            if (c) c->color = kGrey;
        }
    }
}
