/*
 * Looks up the component on an object that can carry out a request and forwards the value to it,
 * so callers need to hold only the object. A request that finds no matching component is silently
 * dropped. The scale effects go through the object's transform to the tween library.
 */
#include "ui/UiAdapters.h"

#include "engine/fx/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace UiAdapters {

void SetLayerAlpha(eng::Object& o, float alpha) {
    // A Graphic takes precedence: with both components present, the group's alpha stays as it was.
    if (auto* g = o.GetComponent<eng::Graphic>()) g->SetAlpha(alpha);
    else if (auto* c = o.GetComponent<eng::CanvasGroup>()) c->alpha = alpha;
}

void PunchScale(eng::Object& o, eng::Vec3 punch, float duration, int vibrato, float elasticity) {
    eng::tween::PunchScale(o.transform(), punch, duration, vibrato, elasticity);
}

void SetSliderValue(eng::Object& o, float value) {
    if (auto* s = o.GetComponent<eng::Slider>()) s->SetValue(value);
}

void SetText(eng::Object& o, const std::string& text) {
    if (auto* t = o.GetComponent<eng::Text>()) t->SetText(text);
    else if (auto* m = o.GetComponent<eng::TextMesh>()) m->text = text;
}

void ScaleTo(eng::Object& o, eng::Vec3 to, float duration, std::function<void()> done) {
    eng::tween::Scale(o.transform(), to, duration).OnComplete(std::move(done));
}

}  // namespace UiAdapters
