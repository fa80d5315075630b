/*
 * Finds the fitting UI element on an object and changes it, so that HUD and pop-up code need not
 * know which element the object carries. The setters keep no state of their own. OpenSettingPage
 * is apart from them: it looks up an address in the settings and hands it to the platform.
 */
#include "ui/GameUIArt.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace GameUIArt {

void SetPicture(eng::Object* o, const std::string& path) {
    if (!o) return;
    // An image wins over a sprite renderer when the object has both.
    if (auto* img = o->GetComponent<eng::Image>()) img->SetSprite(path);
    else if (auto* r = o->GetComponent<eng::SpriteRenderer>()) r->sprite = path;
}

void SetText(eng::Object* o, const std::string& text) {
    if (auto* t = o ? o->GetComponent<eng::Text>() : nullptr) t->SetText(text);
}

void SetAlpha(eng::Object* o, float alpha) {
    if (!o) return;
    // A canvas group comes first because it fades the children too; a graphic fades only itself.
    if (auto* g = o->GetComponent<eng::CanvasGroup>()) g->alpha = alpha;
    else if (auto* gr = o->GetComponent<eng::Graphic>()) gr->SetAlpha(alpha);
}

void SetInteractable(eng::Object* o, bool on) {
    if (auto* s = o ? o->GetComponent<eng::Selectable>() : nullptr) s->SetInteractable(on);
}

bool Interactable(eng::Object* o) {
    auto* s = o ? o->GetComponent<eng::Selectable>() : nullptr;
    // A missing object or element counts as not interactable.
    return s && s->interactable;
}

void SetScrollVertical(eng::Object* o, float v) {
    if (auto* s = o ? o->GetComponent<eng::ScrollRect>() : nullptr) s->SetVerticalNormalizedPosition(v);
}

void SetBestFitMin(eng::Object* o, int size) {
    if (auto* t = o ? o->GetComponent<eng::Text>() : nullptr) t->minSize = size;
}

bool OpenSettingPage(const std::string& key, const char* who) {
    eng::World& world = eng::World::Current();
    const std::string url = world.settings().GetString(key);
    if (url.empty()) {
        eng::log::Warn("{}: no address in the setting \"{}\"", who, key);
        return false;
    }
    return world.platform().OpenURL(url, world.settings());
}

}  // namespace GameUIArt
