/*
 * Keeps the gears turning and the two planets swinging, each by an endless routine that does one
 * step a frame. The start methods stop a running routine before they start another, so a repeated
 * start does not double the speed. Each planet adds up the distance it has gone, turns round at
 * its offset and changes its drawing order there, with the moon's order derived from the earth's.
 */
#include "minigames/action/montages/shared/Background.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(RoopGearSet, eng::Component)
    .Method("GearStart", &RoopGearSet::GearStart)
    .Method("GearEnd", &RoopGearSet::GearEnd)
    .Method("RenewalGearSpeed", &RoopGearSet::RenewalGearSpeed);
ENG_REGISTER_COMPONENT(RoopPlanet, eng::Component)
    .Method("PlanetStart", &RoopPlanet::PlanetStart)
    .Method("PlanetEnd", &RoopPlanet::PlanetEnd);

void RoopGearSet::GearStart() {
    // Gathered afresh at each start, inactive gears included; without the clear, a second start
    // would list each gear twice and turn it twice a frame.
    gears.clear();
    if (gearObj)
        for (Gear* g : gearObj->GetComponentsInChildren<Gear>(true)) gears.emplace_back(g);
    RenewalGearSpeed(gearSpeed);
    GearEnd();
    rotate_ = StartRoutine(GearRotate());
}

void RoopGearSet::RenewalGearSpeed(float num) {
    for (auto& g : gears)
        if (g) g->SetGear(num);
}

void RoopGearSet::GearEnd() {
    if (rotate_.Running()) StopRoutine(rotate_);
}

eng::Routine RoopGearSet::GearRotate() {
    for (;;) {
        for (auto& g : gears)
            if (g) g->RotateGear(1);
        co_await eng::NextFrame();
    }
}

void RoopPlanet::PlanetStart() {
    earthReverse = moonReverse = false;
    PlanetEnd();
    rotate_ = StartRoutine(PlanetRotate());
}

void RoopPlanet::PlanetEnd() {
    if (rotate_.Running()) StopRoutine(rotate_);
}

eng::Routine RoopPlanet::PlanetRotate() {
    earthCount_ = moonCount_ = 0;
    for (;;) {
        Step();
        co_await eng::NextFrame();
    }
}

// The directions are distances per step. With the defaults the earth turns after about 200 steps
// (2 / 0.01) and the moon after about 50 (1 / 0.02).
void RoopPlanet::Step() {
    if (!earth || !moon) return;
    eng::Transform& et = earth->transform();
    eng::Transform& mt = moon->transform();
    et.localPosition.x += earthDirection;
    // The moon takes its height from the earth and moves by itself only along x.
    mt.localPosition = {mt.localPosition.x + moonDirection, et.localPosition.y, mt.localPosition.z};
    earthCount_ += std::fabs(earthDirection);
    moonCount_ += std::fabs(moonDirection);
    auto* es = earth->GetComponent<eng::SpriteRenderer>();
    auto* ms = moon->GetComponent<eng::SpriteRenderer>();
    if (earthCount_ >= earthOffset) {
        earthCount_ = 0;
        earthDirection = -earthDirection;
        // The first turn gives 3, the next 7, and so on in alternation.
        if (es) es->sortingOrder = earthReverse ? 7 : 3;
        earthReverse = !earthReverse;
    }
    if (moonCount_ >= moonOffset) {
        moonCount_ = 0;
        moonDirection = -moonDirection;
        // Read after the earth's own turn above, so a change made in this same step counts. The
        // moon goes one layer above or below the earth: 8 or 6 around 7, 4 or 2 around 3. With
        // other earth orders its layer is left alone.
        const int earthOrder = es ? es->sortingOrder : 0;
        if (ms && (earthOrder == 7 || earthOrder == 3)) {
            if (moonReverse) ms->sortingOrder = earthOrder == 7 ? 8 : 4;
            else ms->sortingOrder = earthOrder == 7 ? 6 : 2;
        }
        moonReverse = !moonReverse;
    }
}
