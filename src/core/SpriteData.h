// The sprite holder of the resource manager: stage pictures by path, and
// the lobby, stage and character atlases, which nothing loads yet (so the
// atlas look-ups give null).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

class SpriteData {
public:
    std::map<std::string, std::shared_ptr<eng::SpriteAtlas>> characterAtlasList;
    std::shared_ptr<eng::SpriteAtlas> stageAtlas, lobbyAtlas;

    void Init();
    // The picture at "Graphic/<stage key>/<key>"; null when it is missing.
    std::shared_ptr<eng::Sprite> GetSprite(const std::string& stageKey, const std::string& key) const;
    // The sprite named key in the stage atlas during room play, else in the lobby atlas.
    std::shared_ptr<eng::Sprite> GetAtlasSprite(const std::string& key) const;
    void LoadLobbyAtlas() {}
    void LoadStageAtlas() {}
    void LoadCharacterAtals() {}
};
