// What the angle locks share: the looping sound on an authored source and
// the comparison of a rotation with a target angle about z.
#pragma once
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"

// Starts `pack` looping on `source`: through the sound manager with the core
// (never saved with the stage), else on the source itself.
void PlayLoopSound(const SoundPack& pack, eng::AudioSource* source);
void StopLoopSound(eng::AudioSource* source);

// The smallest angle (0 to 180) between `rotation` and the turn of `degrees` about z.
float AngleToTarget(eng::Quat rotation, float degrees);
// A target is met strictly inside its tolerance.
inline bool WithinAngle(eng::Quat rotation, float degrees, float tolerance) {
    return AngleToTarget(rotation, degrees) < tolerance;
}

inline void ShowObject(const eng::Ref<eng::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
inline bool IsShown(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }

// Target lists of records with `correct` and `objLight`, lit in list order.
template <class List> auto* FirstUnlit(List& targets) {
    for (auto& t : targets)
        if (!t.correct) return &t;
    return static_cast<typename List::value_type*>(nullptr);
}
template <class List> bool AllLit(const List& targets) {
    for (auto& t : targets)
        if (!IsShown(t.objLight)) return false;
    return true;
}
template <class Target> void SetLit(Target& t, bool lit) {
    t.correct = lit;
    ShowObject(t.objLight, lit);
}
