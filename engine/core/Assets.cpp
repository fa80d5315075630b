/*
 * Finds resource files under the root and loads text, JSON and prefabs from them. The loads are
 * layered: LoadPrefab uses LoadJson, which uses LoadText, which uses Resolve, where the path is
 * checked before the disk is touched. A failure travels back up as an empty optional, or null for
 * a prefab.
 */
#include "engine/core/Assets.h"


#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace eng {

// One table for every Assets instance, built on first use, so loaders can be registered during
// static initialisation.
std::map<std::type_index, std::any>& Assets::Loaders() {
    static std::map<std::type_index, std::any> loaders;
    return loaders;
}

bool Assets::IsSafeResourcePath(std::string_view path) {
    bool bad = path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
               path.find('\0') != std::string_view::npos || (path.size() > 1 && path[1] == ':');
    // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
    size_t start = 0;
    while (!bad && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") bad = true;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (bad) log::Warn("resource path \"{}\" refused: it leaves the asset pack", path);
    return !bad;
}

std::optional<std::filesystem::path> Assets::Resolve(std::string_view resourcePath,
                                                     std::initializer_list<std::string_view> exts) const {
    if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
    for (auto ext : exts) {
        // The path must already have passed the check above: joining an absolute path with / would
        // drop the root.
        std::filesystem::path p = root_ / "Resources" / std::string(resourcePath);
        // += appends without a separator and keeps earlier dots: "level.1" becomes "level.1.json".
        p += std::string(ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Assets::LoadText(std::string_view resourcePath) const {
    // The order decides between files of the same name: .json wins over .txt, and the empty
    // extension accepts a path that carries its own.
    auto p = Resolve(resourcePath, {".json", ".txt", ""});
    if (!p) {
        log::Warn("text asset \"{}\" not found", resourcePath);
        return std::nullopt;
    }
    return files::ReadText(*p, files::kAssetFileCap);
}

std::optional<nlohmann::json> Assets::LoadJson(std::string_view resourcePath) const {
    auto text = LoadText(resourcePath);
    if (!text) return std::nullopt;
    std::string why;
    auto j = ParseJson(*text, &why);
    if (j.is_discarded()) {
        log::Warn("text asset \"{}\" is not valid JSON ({})", resourcePath, why);
        return std::nullopt;
    }
    return j;
}

std::shared_ptr<const Prefab> Assets::LoadPrefab(std::string_view resourcePath) {
    // The type is part of the key, so a prefab and another asset can share a path. A failed load
    // is not stored, so the next call tries the file again.
    auto key = std::make_pair(std::type_index(typeid(Prefab)), std::string(resourcePath));
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const Prefab>(it->second);
    auto j = LoadJson(resourcePath);
    if (!j) return nullptr;
    auto p = std::make_shared<Prefab>();
    p->path = resourcePath;
    // A template file holds one object spec, or {"objects": [spec]}.
    if (j->is_object() && j->contains("objects") && (*j)["objects"].is_array() && !(*j)["objects"].empty())
        p->spec = (*j)["objects"][0];
    else
        p->spec = std::move(*j);
    cache_[key] = p;
    return p;
}

std::filesystem::path Assets::ScenePath(std::string_view sceneName) const {
    return root_ / "Scenes" / (std::string(sceneName) + ".scene.json");
}

}  // namespace eng
