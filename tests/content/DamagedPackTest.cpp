// Real scenes of the pack with one kind of field at a time given the wrong
// type or a number out of range: each loads, logs, keeps defaults and plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "harness/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Damages scene data in memory or writes broken files to a temporary folder, then loads the result
// in a TestWorld and looks for the expected log text. Kinds builds the list of damages, most of
// them through Mutate, which swaps values by type, and one through EachEntry, which breaks the
// entries themselves. The first test applies each damage to a new copy of a real scene and runs a
// few frames. The second covers input that is refused outright, and shows that one bad template
// does not take the rest of its scene with it.
const fs::path kScenes = fs::path(QMH_SOURCE_DIR) / "assets" / "Scenes";

// An unreadable scene records a failure and goes on as an empty object, so the text is never read
// from an empty result.
json ReadScene(const std::string& name) {
    auto text = eng::files::ReadText(kScenes / (name + ".scene.json"));
    EXPECT_TRUE(text) << name;
    return eng::ParseJson(text.value_or("{}"));
}

// Keys that hold the scene's shape; left alone so every field below them is reached.
bool Structural(const std::string& key) {
    return key == "objects" || key == "children" || key == "components" || key == "type";
}

// Replaces every value that `pick` chooses, at any depth, by what `make` gives;
// object entries in lists stay objects, so every field below them is reached.
void Mutate(json& j, const std::function<bool(const json&)>& pick, const std::function<json(const json&)>& make,
            bool keepShape) {
    // With keepShape, a structural key is entered but its own value is kept. Turning strings into
    // numbers therefore leaves a component's "type" alone, so the component is still recognised,
    // and changes the other strings around it.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (keepShape && Structural(it.key())) {
                Mutate(it.value(), pick, make, keepShape);
                continue;
            }
            // A replaced value is not entered again. Otherwise the {"x", 1} object put in place of
            // an array could itself be changed.
            if (pick(it.value())) it.value() = make(it.value());
            else Mutate(it.value(), pick, make, keepShape);
        }
    } else if (j.is_array()) {
        for (auto& e : j) {
            if (pick(e) && !e.is_object()) e = make(e);
            else Mutate(e, pick, make, keepShape);
        }
    }
}

struct Kind {
    const char* name;
    std::function<void(json&)> apply;
};

// Every object entry of a scene, children included.
void EachEntry(json& list, const std::function<void(json&)>& f) {
    if (!list.is_array()) return;
    for (auto& e : list) {
        if (!e.is_object()) continue;
        // The entry is handed over before its children are looked up. If f replaces the children
        // with something that isn't an array, the call below returns at once.
        f(e);
        if (e.contains("children")) EachEntry(e["children"], f);
    }
}

std::vector<Kind> Kinds() {
    // Both functions are captured by copy, because the returned closure outlives this call.
    auto swap = [](std::function<bool(const json&)> pick, std::function<json(const json&)> make) {
        return [pick, make](json& j) { Mutate(j, pick, make, true); };
    };
    // The counter lives in the lambda, so successive numbers in a scene get the four values in
    // turn and the fifth gets 1e300 again. The last two lie just outside the 32-bit signed range,
    // which ends at 2147483647 and -2147483648.
    auto extremes = [n = 0](const json&) mutable {
        const double values[] = {1e300, -1e300, 2147483648.0, -2147483649.0};
        return json(values[n++ % 4]);
    };
    return {
        {"strings as numbers", swap([](const json& v) { return v.is_string(); }, [](const json&) { return json(1e300); })},
        {"numbers as strings", swap([](const json& v) { return v.is_number(); }, [](const json&) { return json("seven"); })},
        {"bools as arrays", swap([](const json& v) { return v.is_boolean(); }, [](const json&) { return json::array({1}); })},
        {"arrays as objects", swap([](const json& v) { return v.is_array(); }, [](const json&) { return json{{"x", 1}}; })},
        {"numbers out of range", swap([](const json& v) { return v.is_number(); }, extremes)},
        {"the scene's shape", [](json& j) {
             // n counts components over the whole scene, so the damage is spread by position and
             // is the same on each run. Odd components get a number as type and even ones an empty
             // array.
             int n = 0;
             EachEntry(j["objects"], [&](json& e) {
                 if (e.contains("components") && e["components"].is_array()) {
                     for (auto& c : e["components"])
                         if (c.is_object()) c["type"] = ++n % 2 ? json(7) : json::array();
                     // Added after the loop, since growing the array during it would invalidate
                     // the iteration. An entry that ends with n at 3 gets this stray number among
                     // its components.
                     if (n % 3 == 0) e["components"].push_back(5);
                 }
                 // The test also holds while n is still 0, so an entry met before the first
                 // component loses its children too. At n = 35 both this line and the next apply.
                 if (n % 5 == 0) e["children"] = "none";
                 if (n % 7 == 0) e["template"] = 12;
             });
             j["objects"].push_back("not an entry");
         }},
    };
}

TEST(DamagedPack, EveryFieldOfTheWrongTypeLoadsWithDefaultsAndPlays) {
    for (const char* scene : {"Chapter0_Stage1", "StageSelect", "Mini_Gravity"}) {
        json real = ReadScene(scene);
        for (auto& kind : Kinds()) {
            SCOPED_TRACE(std::string(scene) + ": " + kind.name);
            // Each damage starts from the undamaged scene, so effects don't pile up and a failure
            // points to a single kind.
            json spec = real;
            kind.apply(spec);
            qmhtest::TestWorld tw;
            tw.world().LoadSceneNow(scene, spec);
            tw.Frames(3);
            EXPECT_TRUE(tw.Logged("scene " + std::string(scene))) << "nothing logged";
        }
    }
}

TEST(DamagedPack, DeepOrCutScenesAndTemplatesAreRefused) {
    fs::path pack = qmhtest::MakeTempFolder("qmh_deep_pack");
    fs::create_directories(pack / "Scenes");
    fs::create_directories(pack / "Resources");
    // The text is well-formed JSON, with 100,000 nested arrays inside the list, so depth is the
    // only reason to refuse it.
    std::string deep = "{\"objects\":[" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    std::ofstream(pack / "Scenes" / "Deep.scene.json") << deep;
    // Fifty characters keep the 12 of the opening and 38 open brackets. That is nowhere near the
    // depth limit, so this scene fails for being unfinished.
    std::ofstream(pack / "Scenes" / "Cut.scene.json") << deep.substr(0, 50);
    // A folder with a scene's file name exists on disk but has no text to read.
    fs::create_directory(pack / "Scenes" / "Folder.scene.json");
    std::ofstream(pack / "Resources" / "DeepTemplate.json") << deep;
    std::ofstream(pack / "Scenes" / "UsesTemplate.scene.json") << R"({"objects":[{"template":"DeepTemplate"},{"name":"Kept"}]})";
    {
        // The block ends the world's life before remove_all deletes the folder it reads from.
        qmhtest::TestWorld tw;
        tw.world().assets().SetRoot(pack);
        for (const char* name : {"Deep", "Cut", "Folder"}) {
            tw.world().LoadScene(name);
            tw.Frames(1);
            EXPECT_TRUE(tw.Logged(std::string("scene \"") + name + "\" not found")) << name;
        }
        EXPECT_TRUE(tw.Logged("nested deeper than 256"));
        tw.world().LoadScene("UsesTemplate");
        tw.Frames(1);
        // The entry after the one with the refused template must still be built.
        EXPECT_TRUE(tw.Find("Kept"));
        EXPECT_TRUE(tw.Logged("template \"DeepTemplate\" not found"));
    }
    fs::remove_all(pack);
}

}  // namespace
