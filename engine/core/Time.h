// The world's clocks. Frames run on whatever delta the backend hands in:
// a virtual 1/60 s headless, the wall clock in a window.
#pragma once
#include <cstdint>

namespace eng {

struct Time {
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;
    float deltaTime = 0;       // scaled, this frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;      // scaled time of the last physics step
    float timeScale = 1;
    std::int64_t frameCount = 0;
    std::int64_t physicsStepCount = 0;
    int targetFrameRate = 60;
    bool inPhysicsStep = false;
    // Caps the physics steps one long frame may owe.
    float maximumDeltaTime = 0.3333333f;
};

}  // namespace eng
