/*
 * Simulates particles and hands each one to the draw list as a quad. Play resets the cycle and
 * fires a burst; OnFrame then moves and expires the living particles, emits what the rate owes and
 * wraps or ends the cycle. Emitted particles hold world positions, so they don't follow the object
 * once launched.
 */
#include "engine/fx/ParticleSystem.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

ENG_REGISTER_COMPONENT(ParticleSystem, Component).Method("Play", &ParticleSystem::Play);

void ParticleSystem::OnCreate() {
    rng_.seed(static_cast<std::mt19937::result_type>(seed));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // A call while already playing does nothing, so it neither restarts the cycle nor repeats the
    // burst.
    if (playing_) return;
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0, 1);
    Vec3 origin = transform().Position();
    Vec3 up = transform().Up();
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = unit(rng_) * 2 * kPi;
        Vec3 dir{std::cos(angle), std::sin(angle), 0};
        // The square root spreads starts evenly over the disc; a plain draw would crowd the
        // centre. With radius 2, a draw of 0.25 starts 1 unit out.
        p.position = origin + dir * (shapeRadius * std::sqrt(unit(rng_)));
        // From a point they go up the object's y axis; from a circle, outwards.
        p.velocity = (shapeRadius > 0 ? dir : up) * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::OnFrame() {
    float dt = world().time().deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_) {
        elapsed_ += dt;
        // Counts just the part of the frame inside the cycle: with duration 5, a 0.2 s step ending
        // at 5.1 emits for 0.1 s.
        float emitting = std::min(elapsed_, duration) - (elapsed_ - dt);
        owed_ += std::max(emitting, 0.0f) * emissionRate;
        // The fraction carries over: at 10 a second and 0.04 s frames, 0.4, 0.8, then 1.2 is owed,
        // so the third frame emits one and keeps 0.2.
        int n = static_cast<int>(owed_);
        owed_ -= static_cast<float>(n);
        Emit(n);
        if (elapsed_ >= duration) {
            if (loop) {
                elapsed_ -= duration;
                Emit(burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    bool alive = IsAlive();
    // Acts on the change from alive to finished, so a system that has not yet played is left
    // alone.
    if (wasAlive_ && !alive) {
        if (stopAction == EParticleStopAction::Disable) object().SetActive(false);
        else if (stopAction == EParticleStopAction::Destroy) Destroy(&object());
    }
    wasAlive_ = alive;
}

void ParticleSystem::CollectDraw(DrawList& list) {
    for (const Particle& p : particles_) {
        float h = p.size / 2;
        Vec3 c[4] = {p.position + Vec3{-h, -h, 0}, p.position + Vec3{-h, h, 0}, p.position + Vec3{h, h, 0},
                     p.position + Vec3{h, -h, 0}};
        DrawItem& item = list.Quad(c, p.color, material);
        item.objectLayer = object().layer;
        item.sortingLayer = sortingLayer;
        item.order = sortingOrder;
    }
}

}  // namespace eng
