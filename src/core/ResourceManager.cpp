/*
 * Loads the data needed from the start, switches and stores the text language, and swaps one
 * stage's texts for another's.
 */
#include "core/ResourceManager.h"

ENG_REGISTER_COMPONENT(Halv::Resource::ResourceManager, ManagerBase);

namespace Halv::Resource {

void ResourceManager::Init() {
    localData.LoadUIData();
    spriteData.Init();
    coinItemListData.LoadCoinItemListAsset();
    // Set last, once the three loads above have returned.
    IsReady = true;
}

void ResourceManager::SetCurrentLanguage(EGameLanuage language) {
    std::string name(eng::EnumName(language));
    localData.SetCurrentLanguage(name);
    // Stored as the enumerator's name, so renaming an enumerator changes what is written under
    // this key.
    world().platform().SetString("Language", name);
    eng::log::Debug("SetCurrentLanguage {}", name);
}

void ResourceManager::LoadStageData(const std::string& stageKey) {
    // Cleared first, so nothing of the previous stage is left among the new one's texts.
    localData.StageDataClear();
    localData.LoadStageData(stageKey);
}

}  // namespace Halv::Resource
