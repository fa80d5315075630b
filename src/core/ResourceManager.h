// The one entry point for authored data: the UI texts, the stage's item and
// information texts, dialogue and hint assets, the coin-shop catalogue; it
// also keeps the current text language.
#pragma once
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/LocalizedData.h"
#include "core/ManagerBase.h"
#include "meta/CoinItemListData.h"

namespace Halv::Resource {

class ResourceManager : public ManagerBase {
    ENG_COMPONENT(ResourceManager)
public:
    LocalizedData localData;
    CoinItemListData coinItemListData;

    void Init() override;
    void OnCreate() override { Init(); }
    void SetCurrentLanguage(EGameLanuage language);
    void LoadStageData(const std::string& stageKey);
    std::string GetLocalUIText(const std::string& key) const { return localData.GetUITextData(key); }
    std::string GetStageInfoText(const std::string& key) const { return localData.GetStageTextData(key); }
    const InvenItem* GetInvenItemData(const std::string& key) const { return localData.GetInvenItemData(key); }
    void LoadCoinItemList() { coinItemListData.LoadCoinItemListAsset(); }
    const CoinItem* GetCoinItemInfo(const std::string& code) const { return coinItemListData.GetCoinItemInfo(code); }
    // Dialogue and hint assets arrive with the dialogue player; until then these only log.
    void LoadDialouge(const std::string& assetName, const std::vector<std::string>& extra);
    void LoadCharacterAtlas();
    void LoadHint(const std::string& stageKey);
};

}  // namespace Halv::Resource
