/*
 * Resolves sprites for the resource manager in two ways: straight from a path under "Graphic/", or
 * by name in one of two atlases chosen by the current game flow. Both ways give null instead of
 * failing when the world, or the chosen atlas, is absent.
 */
#include "core/SpriteData.h"

#include "core/QMCore.h"
#include "core/StateManager.h"

void SpriteData::Init() {
    characterAtlasList.clear();
    stageAtlas.reset();
    lobbyAtlas.reset();
}

std::shared_ptr<eng::Sprite> SpriteData::GetSprite(const std::string& stageKey, const std::string& key) const {
    // TryCurrent gives null outside a running world, and the look-up then returns null without
    // touching the assets.
    eng::World* w = eng::World::TryCurrent();
    // A key reaching outside the stage's folder is refused by the asset paths.
    return w ? eng::LoadSprite(w->assets(), "Graphic/" + stageKey + "/" + key) : nullptr;
}

std::shared_ptr<eng::Sprite> SpriteData::GetAtlasSprite(const std::string& key) const {
    // With no core the state is null, which counts as not in a stage and picks the lobby atlas.
    // MiniGame flow picks the lobby atlas too, since only Stage is tested.
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    const bool inStage = s && s->GetCurrentGameFlow() == EGameFlow::Stage;
    const auto& atlas = inStage ? stageAtlas : lobbyAtlas;
    if (!atlas) {
        eng::log::Debug("sprite \"{}\": no {} atlas is loaded", key, inStage ? "stage" : "lobby");
        return nullptr;
    }
    return atlas->GetSprite(key);
}
