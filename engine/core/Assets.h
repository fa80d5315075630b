// Authored assets by resource path: "assets/Resources/<path>" plus the
// file's extension. Paths are confined to the pack.
#pragma once
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace eng {

// An object template under Resources, instantiated by reference.
struct Prefab {
    std::string path;
    nlohmann::json spec;  // one object spec, as in a scene's "objects"
};

class Assets {
public:
    explicit Assets(std::filesystem::path root = "assets") : root_(std::move(root)) {}
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); cache_.clear(); }
    const std::filesystem::path& Root() const { return root_; }

    // Refuses (and logs) "..", absolute paths, drives and backslashes.
    static bool IsSafeResourcePath(std::string_view path);
    // The file for a resource path with one of the extensions, if it exists.
    std::optional<std::filesystem::path> Resolve(std::string_view resourcePath, std::initializer_list<std::string_view> exts) const;
    std::optional<std::string> LoadText(std::string_view resourcePath) const;
    std::optional<nlohmann::json> LoadJson(std::string_view resourcePath) const;
    std::shared_ptr<const Prefab> LoadPrefab(std::string_view resourcePath);
    std::filesystem::path ScenePath(std::string_view sceneName) const;

    // A typed cache: loaders registered per type, lookup by path or by name.
    template <class T> using Loader = std::function<std::shared_ptr<T>(Assets&, std::string_view path)>;
    template <class T> static void SetLoader(Loader<T> loader) {
        Loaders()[std::type_index(typeid(T))] = std::any(std::move(loader));
    }
    template <class T> std::shared_ptr<T> Load(std::string_view resourcePath) {
        auto key = std::make_pair(std::type_index(typeid(T)), std::string(resourcePath));
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        auto l = Loaders().find(std::type_index(typeid(T)));
        if (l == Loaders().end()) return nullptr;
        auto value = std::any_cast<Loader<T>&>(l->second)(*this, resourcePath);
        if (value) cache_[key] = value;
        return value;
    }
    // A loaded asset by its file name (the last path segment).
    template <class T> std::shared_ptr<T> FindLoaded(std::string_view name) const {
        for (auto& [key, value] : cache_) {
            if (key.first != std::type_index(typeid(T))) continue;
            std::string_view p = key.second;
            auto slash = p.rfind('/');
            if ((slash == std::string_view::npos ? p : p.substr(slash + 1)) == name) return std::static_pointer_cast<T>(value);
        }
        return nullptr;
    }
    void Store(std::type_index type, std::string path, std::shared_ptr<void> value) { cache_[{type, std::move(path)}] = std::move(value); }
    void ClearCache() { cache_.clear(); }

private:
    static std::map<std::type_index, std::any>& Loaders();
    std::filesystem::path root_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace eng
