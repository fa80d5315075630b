/*
 * Resolves sprite references to Sprite records, which hold a picture's path, pixel size and rect
 * but no pixels. LoadSprite splits a reference at '#' and asks Assets for a whole picture or an
 * atlas, using the loaders that kLoaders registers. Failures are logged and come back as null, but
 * an atlas survives a missing picture or an entry without a usable rect.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Picture.h"

namespace eng {

// Rect {10, 20, 30, 40} on a 100 by 200 picture becomes {0.1, 0.1, 0.3, 0.2}. An unknown size
// yields the whole texture instead of dividing by zero.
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
    // Pivot and pixelsPerUnit keep their defaults, so a 200 by 100 picture spans 2 by 1 world
    // units.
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
    // Without a texture entry the atlas's own path names the picture, so both can share one base
    // name.
    std::string texture = j->contains("texture") && (*j)["texture"].is_string() ? (*j)["texture"].get<std::string>() : std::string(path);
    float ppu = j->contains("pixelsPerUnit") ? CheckedFloat((*j)["pixelsPerUnit"]).value_or(100.0f) : 100.0f;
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
            // An entry may be an object with a rect or simply the four numbers as an array; only
            // the object form can carry a pivot.
            const auto* r = v.is_object() && v.contains("rect") ? &v["rect"] : (v.is_array() ? &v : nullptr);
            // Values are written as they are checked, so a failure can leave out half filled; use
            // it only after true.
            auto floats = [](const nlohmann::json* a, size_t n, float* out) {
                if (!a || !a->is_array() || a->size() != n) return false;
                for (size_t i = 0; i < n; ++i)
                    if (auto f = CheckedFloat((*a)[i])) out[i] = *f;
                    else return false;
                return true;
            };
            float xs[4];
            if (floats(r, 4, xs)) s->rect = {xs[0], xs[1], xs[2], xs[3]};
            else log::Warn("atlas \"{}\": sprite \"{}\" has no rect [x, y, w, h]", path, it.key());
            if (v.is_object() && floats(v.contains("pivot") ? &v["pivot"] : nullptr, 2, xs)) s->pivot = {xs[0], xs[1]};
            // Stored even when its rect was unreadable, so a lookup by name still succeeds.
            atlas->sprites[it.key()] = s;
        }
    }
    return atlas;
}

// Initialised for its side effect: both loaders are registered during static initialisation.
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
