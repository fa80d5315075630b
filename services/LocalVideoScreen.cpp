/*
 * Builds a countdown screen from a JSON prefab and keeps its label up to date. Open creates the
 * object, sets the end time and the close callback, and OnFrame then rewrites the label from
 * SecondsLeft. The button reaches CloseClick through the component's registered method name.
 */
#include "services/LocalVideoScreen.h"

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/ui/Text.h"

// The method name must match the one in the button's onClick entry in ScreenSpec.
ENG_REGISTER_COMPONENT(svc::LocalVideoScreen, eng::Component).Method("CloseClick", &svc::LocalVideoScreen::CloseClick);

namespace svc {

namespace {
// Drawn over every canvas of the game, the pop-up layer included.
constexpr int kSortingOrder = 1000;

nlohmann::json ScreenSpec() {
    using nlohmann::json;
    // Anchors at opposite corners with no extra size make the element fill its parent.
    json stretch = {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    json text = {{"type", "Text"}, {"fontSize", 120}, {"alignment", "MiddleCenter"}, {"color", {1, 1, 1, 1}}};
    json closeLabel = {{"type", "Text"}, {"text", "X"}, {"fontSize", 56}, {"alignment", "MiddleCenter"},
                       {"color", {0.1, 0.1, 0.12, 1}}};
    // The onClick target 2 below refers to the id given to the LocalVideoScreen component here.
    return {{"id", 1},
            {"name", "LocalVideoScreen"},
            {"components",
             {{{"type", "Canvas"}, {"sortingOrder", kSortingOrder}},
              {{"type", "CanvasScaler"}, {"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 1}},
              {{"type", "LocalVideoScreen"}, {"id", 2}}}},
            {"children",
             {{{"name", "Backdrop"},
               {"components", {stretch, {{"type", "Image"}, {"color", {0.06, 0.06, 0.09, 1}}, {"catchTouches", true}}}}},
              {{"name", "SecondsLeft"},
               {"components", {{{"type", "RectTransform"}, {"sizeDelta", {480, 200}}}, text}}},
              {{"name", "Close"},
               {"components",
                {{{"type", "RectTransform"}, {"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}, {"pivot", {1, 1}},
                  {"anchoredPosition", {-24, -24}}, {"sizeDelta", {96, 96}}},
                 {{"type", "Image"}, {"color", {0.86, 0.86, 0.88, 1}}},
                 {{"type", "Button"}, {"onClick", {{{"target", 2}, {"method", "CloseClick"}}}}}}},
               {"children", {{{"name", "Label"}, {"components", {stretch, closeLabel}}}}}}}}};
}
}  // namespace

LocalVideoScreen* LocalVideoScreen::Open(double seconds, std::function<void()> onClose) {
    eng::World* w = eng::World::TryCurrent();
    if (!w || !w->ActiveScene()) return nullptr;
    eng::Object* o = eng::Instantiate(eng::Prefab{"local video screen", ScreenSpec()});
    auto* screen = o ? o->GetComponent<LocalVideoScreen>() : nullptr;
    if (!screen) return nullptr;
    eng::DontDestroyOnLoad(o);
    // Unscaled time lets the countdown go on when the game's time scale is zero.
    screen->endsAt = w->time().unscaledTime + seconds;
    screen->onClose = std::move(onClose);
    // The prefab's label has no text, so it is filled here rather than on the first frame.
    screen->OnFrame();
    return screen;
}

int LocalVideoScreen::SecondsLeft() const {
    // With 4.2 seconds left this shows 5, with 0.3 it shows 1, and from the end time on it stays
    // at 0.
    double left = endsAt - world().time().unscaledTime;
    return left > 0 ? int(std::ceil(left)) : 0;
}

void LocalVideoScreen::OnFrame() {
    if (eng::Object* label = transform().Find("SecondsLeft"))
        if (auto* t = label->GetComponent<eng::Text>()) t->text = std::to_string(SecondsLeft());
}

void LocalVideoScreen::CloseClick() {
    // The click only reports; taking the screen down is left to the callback.
    if (onClose) onClose();
}

}  // namespace svc
