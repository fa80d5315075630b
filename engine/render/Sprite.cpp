#include "engine/render/Sprite.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Picture.h"

namespace eng {

Rect Sprite::UVRect() const {
    if (textureWidth <= 0 || textureHeight <= 0) return {0, 0, 1, 1};
    return {rect.x / textureWidth, rect.y / textureHeight, rect.width / textureWidth, rect.height / textureHeight};
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = sprites.find(name);
    if (it == sprites.end()) {
        log::Warn("atlas \"{}\" has no sprite \"{}\"", path, name);
        return nullptr;
    }
    return it->second;
}

namespace {

std::shared_ptr<Sprite> LoadPicture(Assets& assets, std::string_view path) {
    auto file = ResolvePicture(assets, path);
    if (!file) {
        log::Warn("picture \"{}\" not found", path);
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    if (!PictureSize(*file, s->textureWidth, s->textureHeight)) {
        log::Warn("picture \"{}\" is neither an SVG with a size nor a PNG", path);
        return nullptr;
    }
    auto slash = path.rfind('/');
    s->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    s->texture = std::string(path);
    s->rect = {0, 0, float(s->textureWidth), float(s->textureHeight)};
    return s;
}

std::shared_ptr<SpriteAtlas> LoadAtlas(Assets& assets, std::string_view path) {
    auto j = assets.LoadJson(path);
    if (!j || !j->is_object()) {
        log::Warn("atlas \"{}\" not found or not an object", path);
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->path = std::string(path);
    std::string texture = j->value("texture", std::string(path));
    float ppu = j->value("pixelsPerUnit", 100.0f);
    int tw = 0, th = 0;
    if (auto file = ResolvePicture(assets, texture); !file || !PictureSize(*file, tw, th))
        log::Warn("atlas \"{}\": picture \"{}\" missing; its sprites draw as boxes", path, texture);
    if (auto sp = j->find("sprites"); sp != j->end() && sp->is_object()) {
        for (auto it = sp->begin(); it != sp->end(); ++it) {
            auto s = std::make_shared<Sprite>();
            s->name = it.key();
            s->texture = texture;
            s->pixelsPerUnit = ppu;
            s->textureWidth = tw;
            s->textureHeight = th;
            const auto& v = it.value();
            const auto* r = v.is_object() && v.contains("rect") ? &v["rect"] : (v.is_array() ? &v : nullptr);
            if (r && r->is_array() && r->size() == 4 && (*r)[0].is_number())
                s->rect = {(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(), (*r)[3].get<float>()};
            else
                log::Warn("atlas \"{}\": sprite \"{}\" has no rect [x, y, w, h]", path, it.key());
            if (v.is_object() && v.contains("pivot") && v["pivot"].is_array() && v["pivot"].size() == 2)
                s->pivot = {v["pivot"][0].get<float>(), v["pivot"][1].get<float>()};
            atlas->sprites[it.key()] = s;
        }
    }
    return atlas;
}

[[maybe_unused]] const bool kLoaders = [] {
    Assets::SetLoader<Sprite>(LoadPicture);
    Assets::SetLoader<SpriteAtlas>(LoadAtlas);
    return true;
}();

}  // namespace

std::shared_ptr<Sprite> LoadSprite(Assets& assets, std::string_view ref) {
    if (ref.empty()) return nullptr;
    auto hash = ref.find('#');
    if (hash == std::string_view::npos) return assets.Load<Sprite>(ref);
    auto atlas = assets.Load<SpriteAtlas>(ref.substr(0, hash));
    if (!atlas) return nullptr;
    return atlas->GetSprite(ref.substr(hash + 1));
}

}  // namespace eng
