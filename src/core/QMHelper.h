// Small shared operations: finding objects, switching quality and
// language, classifying item codes, stage chapters, hint-key pack sizes,
// the day count of the daily rewarded videos, list equality.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/GameTypes.h"
#include "engine/Engine.h"

namespace QMHelper {

// Every T on the active scene's roots and below, inactive included, root by root.
template <class T> std::vector<T*> FindObjectInScene() {
    return eng::World::Current().FindComponents<T>(eng::FindScope::ActiveScene, true);
}
template <class T> std::vector<T*> FindObjectInParent(eng::Object& parent) {
    return parent.GetComponentsInChildren<T>(true);
}
// Every T in every loaded scene, inactive included.
template <class T> std::vector<T*> FindObjectInProject() {
    return eng::World::Current().FindComponents<T>(eng::FindScope::LoadedScenes, true);
}
// The first T on an object of that exact name in any loaded scene, inactive included.
template <class T> T* FindObjectByName(std::string_view name) {
    T* found = nullptr;
    eng::World::Current().Walk(eng::FindScope::LoadedScenes, true, [&](const eng::Object& o) {
        if (o.name == name) found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

void ChangeGraphicSetting(EGraphicSet set);
void ChangeLanguageSetting(EGameLanuage language);
ECoinItemType GetItemType(std::string_view code);
int GetChapterIndex(std::string_view stageKey);
int GetHintKeyCount(std::string_view code);
// Days since 1 January of `fromYear`, that day being 1.
int GetTotalDaysFromYear(const eng::DateTime& date, int fromYear);
bool IsInternetAccess();

// Order-independent equality; counts may go below zero.
template <class T> bool ScrambledEquals(const std::vector<T>& a, const std::vector<T>& b) {
    std::unordered_map<T, int> counts;
    for (const T& x : a) ++counts[x];
    for (const T& x : b) {
        auto it = counts.find(x);
        if (it == counts.end()) return false;
        --it->second;
    }
    for (auto& [k, n] : counts)
        if (n != 0) return false;
    return true;
}

}  // namespace QMHelper

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

namespace QMHelper {
// A screen point in the rectangle's own space, seen through `camera` when the
// rectangle lies on a world canvas; (0, 0) when it cannot be projected.
eng::Vec2 ConvertScreenToAnchoredPos(const eng::RectTransform& rect, eng::Vec3 screen, const eng::Camera* camera);
}  // namespace QMHelper
