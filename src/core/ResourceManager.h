// The one entry point for authored data: the UI texts, the stage's item and
// information texts, dialogue and hint assets, the coin-shop catalogue; it
// also keeps the current text language.
#pragma once
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/LocalizedData.h"
#include "core/ManagerBase.h"
#include "core/SpriteData.h"
#include "dialogue/DialogueData.h"
#include "dialogue/HintData.h"
#include "meta/CoinItemListData.h"

namespace Halv::Resource {

// Forwards requests for authored data to five holders, so that callers depend on this component
// and not on the holders. UI texts, sprites and the shop catalogue are loaded when the component
// is created. Stage texts, dialogue and hints have load calls of their own, which must come before
// the matching getters are of use. Apart from the language switch and the stage reload, the
// methods are plain pass-throughs, so rules about missing keys belong to the holders.
class ResourceManager : public ManagerBase {
    ENG_COMPONENT(ResourceManager)
public:
    LocalizedData localData;
    SpriteData spriteData;
    DialogueData dialoguData;
    CoinItemListData coinItemListData;
    HintData hintData;

    void Init() override;
    // Loading happens at creation, so IsReady is already true when OnCreate returns.
    void OnCreate() override { Init(); }
    void SetCurrentLanguage(EGameLanuage language);
    // Replaces the previous stage's data; two stages are not held side by side.
    void LoadStageData(const std::string& stageKey);
    std::string GetLocalUIText(const std::string& key) const { return localData.GetUITextData(key); }
    std::string GetStageInfoText(const std::string& key) const { return localData.GetStageTextData(key); }
    const InvenItem* GetInvenItemData(const std::string& key) const { return localData.GetInvenItemData(key); }
    // Runs the same catalogue load that Init has already done once.
    void LoadCoinItemList() { coinItemListData.LoadCoinItemListAsset(); }
    // The result can be tested for null before use, as SoundManager does when it looks up a tune's
    // name.
    const CoinItem* GetCoinItemInfo(const std::string& code) const { return coinItemListData.GetCoinItemInfo(code); }
    // The stage's dialogue assets, character names and atlases.
    void LoadDialouge(const std::string& assetName, const std::vector<std::string>& extra) {
        dialoguData.LoadDialouge(assetName, extra);
    }
    void LoadCharacterAtlas() { dialoguData.LoadCharacterAtlas(); }
    DialogueAsset& GetDialogue() { return dialoguData.GetDialogue(); }
    DialogueAsset* GetOtherDialogue(const std::string& name) { return dialoguData.GetOtherDialogue(name); }
    // Returns a list of the caller's own, whereas the neighbouring list and table getters hand on
    // references.
    std::vector<DialogueList> GetDialogueList(const std::string& key, const std::string& name) {
        return dialoguData.GetDialList(key, name);
    }
    const NameTable& GetNameText() { return dialoguData.GetNameData(); }
    const std::vector<std::string>& GetCharacterList() const { return dialoguData.GetCharacterList(); }
    const std::vector<std::string>& GetOtherCharacterList(const std::string& name) const {
        return dialoguData.GetOtherCharacterList(name);
    }
    const AtlasTable& GetDialogueAtlas() const { return dialoguData.GetDialogueAtlas(); }
    const AtlasTable& GetOtherDialogueAtlas(const std::string& name) const { return dialoguData.GetOtherDialogueAtlas(name); }
    const AtlasTable& GetCostumeAtlas() const { return dialoguData.GetCostumeAtlas(); }
    const AtlasTable& GetOtherCostumeAtlas(const std::string& name) const { return dialoguData.GetOtherCostumeAtlas(name); }
    void LoadHint(const std::string& stageKey) { hintData.LoadHint(stageKey); }
    HintAsset* GetHint() { return hintData.GetHint(); }
    const std::string& GetHintKey() const { return hintData.GetHintKey(); }
    // The caller shares ownership, so the sprite stays alive for as long as the returned pointer
    // is kept.
    std::shared_ptr<eng::Sprite> GetAtlasSprite(const std::string& key) const { return spriteData.GetAtlasSprite(key); }
    std::shared_ptr<eng::Sprite> GetSprite(const std::string& stageKey, const std::string& key) const {
        return spriteData.GetSprite(stageKey, key);
    }
};

}  // namespace Halv::Resource
