// Continuing a saved stage in a test: the room as one comparable text, and a
// fresh world restarted on a kept copy of the data folder.
#pragma once
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/render/SpriteRenderer.h"
#include "room/RoomFixture.h"

namespace qmhtest {

inline Stage* StageOf(Booted& g) { return g.tw.world().FindComponent<Stage>(eng::FindScope::ActiveScene, true); }

// Everything a player could see or use of the room, as one comparable text.
inline std::string Snapshot(Booted& g) {
    std::ostringstream out;
    Stage* s = StageOf(g);
    for (TriggerObject* t : g.tw.world().FindComponents<TriggerObject>(eng::FindScope::ActiveScene, true)) {
        eng::Object& o = t->object();
        eng::Vec3 p = o.transform().localPosition;
        eng::Vec3 r = o.transform().LocalEulerAngles();
        auto* sr = o.GetComponent<eng::SpriteRenderer>();
        out << o.name << " a" << o.ActiveSelf() << " s" << eng::EnumName(t->objectState) << " p" << p.x << "," << p.y
            << "," << p.z << " r" << r.x << "," << r.y << "," << r.z << " " << (sr ? sr->sprite : "") << "\n";
    }
    out << "inv";
    for (auto& item : g.state().userInven().invenItemList) out << " " << item.key;
    out << "\nview " << (s->currentStageScene ? s->currentStageScene->key : "-") << " stack";
    for (auto& v : s->StageScenesStack) out << " " << (v ? v->key : "?");
    out << "\nmini";
    for (auto& [k, on] : s->miniGameChecker) out << " " << k << "=" << on;
    out << "\nhint " << s->hintStep << " flow " << eng::EnumName(g.state().GetCurrentGameFlow()) << "\nlog";
    for (auto& row : s->stageDialogueList) out << " [" << row.name << ":" << row.text << "]";
    return out.str();
}

// What an audio source plays: playing or stopped, its clip, its loop flag.
inline std::string SoundOf(eng::AudioSource* src) {
    if (!src) return "none";
    return (src->IsPlaying() ? "playing " : "stopped ") + (src->clip ? src->clip->name : std::string("-")) + " loop" +
           std::to_string(src->loop);
}

inline std::filesystem::path KeepData(Booted& g) {
    namespace fs = std::filesystem;
    fs::path keep = fs::temp_directory_path() / ("qmh-replay-" + std::to_string(::getpid()));
    fs::remove_all(keep);
    fs::copy(g.tw.dataDir(), keep, fs::copy_options::recursive);
    return keep;
}

// Boots a fresh world on a copy of `kept`, as a player who continues the stage.
struct Resume : Booted {
    explicit Resume(const std::filesystem::path& kept) : Booted("en", false) {
        namespace fs = std::filesystem;
        fs::copy(kept, tw.dataDir(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove_all(kept);
        Boot();
        ToTitle();
        state().SetStageLoad();
    }
};

}  // namespace qmhtest
