// Particle systems: particles emitted at a rate and in bursts from a point
// or a circle, moving in straight lines under an optional gravity, drawn as
// square pictures of the system's material (which code may swap at run
// time). When done, a system can disable or destroy its object.
#pragma once
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Draw.h"
#include "engine/core/Enum.h"

namespace eng {

ENG_ENUM(EParticleStopAction, None, Disable, Destroy)

class ParticleSystem : public Component, public Drawable {
    ENG_COMPONENT(ParticleSystem)
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.2f;
    Color startColor = Color::White();
    float emissionRate = 10;  // particles a second while playing
    int burstCount = 0;       // particles at the start of each cycle
    float shapeRadius = 0;    // 0: from the object's position
    float gravity = 0;        // units per second squared, downwards
    std::string material;     // the picture each particle draws
    EParticleStopAction stopAction = EParticleStopAction::None;
    int seed = 1;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Fields(FieldVisitor& v) override {
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("emissionRate", emissionRate);
        v("burstCount", burstCount);
        v("shapeRadius", shapeRadius);
        v("gravity", gravity);
        v("material", material);
        v("stopAction", stopAction);
        v("seed", seed);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
    }

    void Play();
    // Stops emitting; live particles run out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void OnCreate() override;
    void OnFrame() override;
    void CollectDraw(DrawList& list) override;

private:
    struct Particle {
        Vec3 position, velocity;
        float age = 0, lifetime = 1, size = 0.2f;
        Color color;
    };
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool playing_ = false;
    bool wasAlive_ = false;
    float elapsed_ = 0;  // in the current cycle
    float owed_ = 0;     // fractional particles from the rate
};

}  // namespace eng
