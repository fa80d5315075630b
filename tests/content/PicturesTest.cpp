// Every picture the pack names exists: a walk over every scene, template,
// atlas and table, resolving each sprite path the way the engine does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gathers picture references from the pack's JSON and tries to load each one through the engine's
// own functions. PackPictures chooses a walker by the kind of file, and the walkers append a path
// and the place it was found to one shared list. Resolves then tests a reference, and the test
// groups the failures by path so that a single run reports them together. A picture named in a new
// way, by another field or action, is checked only once a walker knows of it.
const fs::path kPack = fs::path(QMH_SOURCE_DIR) / "assets";

// Fields whose text is a picture's resource path.
const std::set<std::string> kPictureFields = {"sprite", "originSprite", "targetSprite", "itemImage", "image", "texture"};

// Left out of the pack on purpose: the engine demo shows the box that a
// missing picture draws as.
const std::set<std::string> kMissingOnPurpose = {"Demo/Door"};

struct PictureRef {
    std::string path;   // resource path, maybe "atlas#sprite"
    std::string where;  // file and object path
};

// A file that can't be opened gives empty text, which is not valid JSON either, so it is reported
// by the same check.
json Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) ADD_FAILURE() << "not valid JSON: " << file;
    return doc;
}

// Collects picture fields, naming each by its object path ("/Hall/Door").
void Walk(const json& j, const std::string& file, const std::string& objectPath, std::vector<PictureRef>& out) {
    if (j.is_object()) {
        std::string here = objectPath;
        // Only scene objects lengthen the path, recognised by having components or children
        // besides a name. Other named data is reported under the object that holds it.
        if (j.contains("name") && j["name"].is_string() && (j.contains("components") || j.contains("children")))
            here += "/" + j["name"].get<std::string>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (kPictureFields.count(it.key()) && it.value().is_string()) {
                std::string p = it.value();
                // An empty string means no picture is set, so it isn't looked up.
                if (!p.empty()) out.push_back({p, file + " " + here});
            } else {
                Walk(it.value(), file, here, out);
            }
        }
    } else if (j.is_array()) {
        for (const json& e : j) Walk(e, file, objectPath, out);
    }
}

// The dialogue tables' pictures: backgrounds and cut-scenes by name.
void WalkDialogue(const json& j, const std::string& file, std::vector<PictureRef>& out) {
    if (j.is_object()) {
        // A value1 of "End" is not taken as a file name. Otherwise the folder depends on
        // detailType: a Background named "Hall" becomes Graphic/Image_Background/Hall.
        if (j.value("actionType", "") == "DisplayImage" && j.value("value1", "") != "End" && !j.value("value1", "").empty()) {
            std::string kind = j.value("detailType", "");
            if (kind == "Background") out.push_back({"Graphic/Image_Background/" + j.value("value1", ""), file});
            if (kind == "CutScene") out.push_back({"Graphic/Image_Cutscene/" + j.value("value1", ""), file});
        }
        // The row doesn't name this picture, so its path is written out here and has to match the
        // file in the pack.
        if (j.value("actionType", "") == "ScreenEffect" && j.value("detailType", "") == "Blood")
            out.push_back({"Graphic/Image_Background/BloodEffect", file});
        for (const auto& v : j) WalkDialogue(v, file, out);
    } else if (j.is_array()) {
        for (const json& e : j) WalkDialogue(e, file, out);
    }
}

// The hint table's pictures, by name under Graphic/Image_Hint.
void WalkHints(const json& j, const std::string& file, std::vector<PictureRef>& out) {
    if (j.is_object() && j.contains("imageName") && j["imageName"].is_string() && !j["imageName"].get<std::string>().empty())
        out.push_back({"Graphic/Image_Hint/" + j["imageName"].get<std::string>(), file});
    // Iterating an object with a range-for visits its values, so one loop serves both objects and
    // arrays.
    if (j.is_object() || j.is_array())
        for (const auto& v : j) WalkHints(v, file, out);
}

std::vector<PictureRef> PackPictures() {
    std::vector<PictureRef> refs;
    for (const auto& e : fs::directory_iterator(kPack / "Scenes")) {
        std::string name = e.path().filename().string();
        // ".scene.json" has 11 characters. The length test comes first because size() is unsigned,
        // and subtracting 11 from a shorter name would wrap round to a huge position.
        if (name.size() > 11 && name.substr(name.size() - 11) == ".scene.json")
            Walk(Read(e.path()), name, "", refs);
    }
    for (const auto& e : fs::recursive_directory_iterator(kPack / "Resources")) {
        if (e.path().extension() != ".json") continue;
        std::string rel = fs::relative(e.path(), kPack / "Resources").string();
        json doc = Read(e.path());
        if (rel.rfind("Dialogue/", 0) == 0) {
            WalkDialogue(doc, rel, refs);
        } else if (doc.is_object() && doc.contains("sprites") && doc.contains("texture")) {
            // An atlas: its picture, and each sprite's name through it.
            std::string atlas = rel.substr(0, rel.size() - 5);
            // The atlas path is the file's path without the 5 characters of ".json", so a sprite
            // "key" in "UI/Icons.json" is looked up as "UI/Icons#key". If "sprites" isn't an
            // object, the condition ends the loop at once.
            for (auto it = doc["sprites"].begin(); doc["sprites"].is_object() && it != doc["sprites"].end(); ++it)
                refs.push_back({atlas + "#" + it.key(), rel});
        } else {
            Walk(doc, rel, "", refs);
        }
        // This runs in addition to the branch taken above, because imageName is not one of the
        // fields that Walk collects.
        if (rel.find("HintAsset") != std::string::npos) WalkHints(doc, rel, refs);
    }
    return refs;
}

// A reference must pass three steps: the sprite loads, its texture resolves to a file, and a size
// can be read from that file. A picture that exists but can't be read therefore counts as missing;
// the size itself is not used.
bool Resolves(eng::Assets& assets, const std::string& ref) {
    auto sprite = eng::LoadSprite(assets, ref);
    if (!sprite) return false;
    int w = 0, h = 0;
    auto file = eng::ResolvePicture(assets, sprite->texture);
    return file && eng::PictureSize(*file, w, h);
}

}  // namespace

TEST(PackPictures, EveryPictureThePackNamesExists) {
    eng::Assets assets(kPack);
    std::vector<PictureRef> refs = PackPictures();
    // Without this floor, a walk that found nothing would leave the list of missing pictures empty
    // and pass.
    ASSERT_GT(refs.size(), 100u) << "the walk found too few pictures to be looking in the right place";
    // Keyed by path, so a picture missing from ten scenes takes one line, showing the first place
    // in sorted order and ", ..." for the others.
    std::map<std::string, std::set<std::string>> missing;
    for (const PictureRef& r : refs)
        if (!kMissingOnPurpose.count(r.path) && !Resolves(assets, r.path)) missing[r.path].insert(r.where);
    std::ostringstream list;
    for (auto& [path, where] : missing) list << "  " << path << "  (" << *where.begin() << (where.size() > 1 ? ", ..." : "") << ")\n";
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures resolve to nothing:\n" << list.str();
}
