// Easing curves: progress 0..1 in, eased progress out. The default ease of
// a tween is OutQuad (fast start, gentle stop); text reveals, shakes and
// sequences default to Linear.
#pragma once
#include "engine/core/Enum.h"

namespace eng::tween {

ENG_ENUM(EEase, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
         InQuart, OutQuart, InOutQuart, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic,
         InBounce, OutBounce, InOutBounce);

constexpr EEase kDefaultEase = EEase::OutQuad;

float Evaluate(EEase ease, float t);

}  // namespace eng::tween
