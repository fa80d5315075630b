#include "ui/UiAdapters.h"

namespace UiAdapters {

void SetLayerAlpha(eng::Object&, float) {}

void PunchScale(eng::Object&, eng::Vec3, float, int, float) {}

void SetSliderValue(eng::Object&, float) {}

void SetText(eng::Object&, const std::string&) {}

void ScaleTo(eng::Object& o, eng::Vec3 to, float, std::function<void()> done) {
    o.transform().localScale = to;
    if (done) done();
}

}  // namespace UiAdapters
