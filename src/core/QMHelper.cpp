/*
 * Stateless helpers that other code calls for settings, code lookups, day counts and screen
 * projection. The lookups search for a fixed fragment anywhere in the text, are case-sensitive,
 * and return a neutral value (None or 0) when nothing matches. The settings helpers act on the
 * current world's platform or on the resource manager, so they need a running world. The
 * projection at the end handles world canvases itself and leaves other cases to the rectangle.
 */
#include "core/QMHelper.h"

#include <cmath>

#include "core/LocalizedText.h"
#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace QMHelper {

void ChangeGraphicSetting(EGraphicSet set) {
    eng::World::Current().platform().qualityLevel = set == EGraphicSet::High ? 3 : 0;
}

void ChangeLanguageSetting(EGameLanuage language) {
    // A value outside these four leaves the current language as it is, though the texts below are
    // still refreshed.
    if (language == EGameLanuage::Korean || language == EGameLanuage::English || language == EGameLanuage::Japanese ||
        language == EGameLanuage::Chinese) {
        if (auto* res = QMCore::RESOURCE()) res->SetCurrentLanguage(language);
    }
    // Every loaded scene: the HUD, its pop-ups and the dialogue layer live in
    // additive scenes beside the active one, and their texts switch too.
    for (LocalizedText* t : eng::World::Current().FindComponents<LocalizedText>(eng::FindScope::LoadedScenes, true))
        t->UpdateLanuageSetting();
}

ECoinItemType GetItemType(std::string_view code) {
    struct Rule { const char* part; ECoinItemType type; };
    // Rules are tried from first to last and the first match wins, so a code holding two fragments
    // takes the earlier row. Codes with "easter" count as chapters.
    static constexpr Rule kRules[] = {{"hintkey", ECoinItemType::HintKey}, {"bgm", ECoinItemType::BGM},
                                      {"costume", ECoinItemType::Costume}, {"chapter", ECoinItemType::Chapter},
                                      {"gallery", ECoinItemType::Gallery}, {"easter", ECoinItemType::Chapter}};
    for (auto& r : kRules)
        if (code.find(r.part) != std::string_view::npos) return r.type;
    return ECoinItemType::None;
}

int GetChapterIndex(std::string_view key) {
    // "Chapter3" gives 3 and "EasterEgg" gives 9. The result 0 stands for "Chapter0" and also for
    // a key that names no chapter, so a caller cannot tell the two apart.
    for (int c = 0; c <= 8; ++c)
        if (key.find("Chapter" + std::to_string(c)) != std::string_view::npos) return c;
    if (key.find("EasterEgg") != std::string_view::npos) return 9;
    return 0;
}

int GetHintKeyCount(std::string_view code) {
    struct Pack { const char* part; int coupons; };
    // The digits are not parsed: a new pack needs its own row here, or its code yields 0 coupons.
    static constexpr Pack kPacks[] = {{"hintkey0001", 1},  {"hintkey0002", 2},  {"hintkey0006", 6},
                                      {"hintkey0013", 13}, {"hintkey0025", 25}, {"hintkey0060", 60}};
    for (auto& p : kPacks)
        if (code.find(p.part) != std::string_view::npos) return p.coupons;
    return 0;
}

int GetTotalDaysFromYear(const eng::DateTime& date, int fromYear) {
    // True calendar days, so the day after 31 December of a leap year is a new day too.
    eng::DateTime start = eng::DateTime::FromCivil(fromYear, 1, 1, 0, 0, 0, date.kind);
    // The time of day is dropped so that two midnights are subtracted and the division is exact.
    // Counting from 2024, 1 January 2024 gives 1, 31 December 2024 gives 366 and 1 January 2025
    // gives 367; 31 December 2023 gives 0.
    int y, m, d;
    date.ToCivil(y, m, d);
    eng::DateTime day = eng::DateTime::FromCivil(y, m, d, 0, 0, 0, date.kind);
    return static_cast<int>((day.ticks - start.ticks) / eng::DateTime::kTicksPerDay) + 1;
}

bool IsInternetAccess() { return eng::World::Current().platform().internetReachable; }

}  // namespace QMHelper

eng::Vec2 QMHelper::ConvertScreenToAnchoredPos(const eng::RectTransform& rect, eng::Vec3 screen, const eng::Camera* camera) {
    eng::Canvas* canvas = rect.GetCanvas();
    if (camera && canvas && canvas->IsWorldSpace()) {
        const eng::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        const eng::Transform& t = rect.transform();
        const eng::Vec3 n = t.Forward();
        // Ray against the rectangle's plane: a ray starting 10 units in front and pointing
        // straight along the normal has denom 1 and d 10. A denom near 0 means the ray runs
        // parallel to the plane and would divide by almost nothing; a negative d means the plane
        // lies behind the ray's origin.
        const float denom = eng::Vec3::Dot(ray.direction, n);
        if (std::fabs(denom) < 1e-6f) return {};
        const float d = eng::Vec3::Dot(t.Position() - ray.origin, n) / denom;
        if (d < 0) return {};
        return t.InverseTransformPoint(ray.origin + ray.direction * d).xy();
    }
    eng::Vec2 local;
    return rect.ScreenPointToLocalPoint({screen.x, screen.y}, local) ? local : eng::Vec2{};
}
