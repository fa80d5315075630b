// Pieces that keep what they touch forget it when hidden: shown again in
// place they count each overlap once, and shown after what they touched
// went away they count nothing.
#include <gtest/gtest.h>

#include <functional>

#include "minigames/placement/shared/ColliderMarkers.h"
#include "minigames/placement/tokens/BoxFrame.h"
#include "minigames/placement/tokens/CookieGame.h"
#include "minigames/placement/tokens/DyingMessage.h"
#include "tokenboards/TokenFixture.h"

using namespace qmhtest;

TEST(ContactKeepers, AKeeperHiddenAndShownCountsEachOverlapOnceAndForgetsWhatLeftMeanwhile) {
    struct Case {
        const char* what;
        json keeper;   // the object named "Keeper"
        json partner;  // the object named "Partner", overlapping it
        // Reads the number of contacts from whichever object keeps them. For the cookie slot that
        // is the partner, since the cookie does the counting while the slot is the one hidden.
        std::function<int(TestWorld&)> count;
    };
    auto get = [](TestWorld& tw, const char* name) { return tw.Find(name); };
    const Case cases[] = {
        {"arrow counter", Obj(10, "Keeper", 0, 0, {Box(1, 1, true), {{"type", "MedicineColCheck"}, {"eColType", "Arrow"}}}),
         Obj(20, "Partner", 0, 0, json::array({Box(0.5f, 0.5f)})),
         [&](TestWorld& tw) { return get(tw, "Keeper")->GetComponent<MedicineColCheck>()->colCount; }},
        {"box frame cell", Obj(10, "Keeper", 0, 0, {Box(1, 1, true, 0.2f), {{"type", "BoxColCheck"}}}),
         Obj(20, "Partner", 0, 0, {Box(0.5f, 0.5f, false, 0.2f), {{"type", "MedicineColCheck"}, {"eColType", "Wall"}}}),
         [&](TestWorld& tw) { return get(tw, "Keeper")->GetComponent<BoxColCheck>()->colCount; }},
        {"message sensor", Obj(10, "Keeper", 0, 0, {Box(1, 1, true, 0.2f), {{"type", "SnapSensor"}, {"correctNumber", 1}}}),
         Obj(20, "Partner", 0, 0, json::array({{{"type", "MsgStone"}, {"number", 1}}}),
             json::array({Obj(21, "Feel", 0, 0, {Box(0.3f, 0.3f, true, 0.2f), {{"type", "SensorTarget"}}})})),
         [&](TestWorld& tw) { return static_cast<int>(get(tw, "Keeper")->GetComponent<SnapSensor>()->objSensorTarget.size()); }},
        {"cookie slot", Obj(10, "Keeper", 0, 0, {Box(1, 1, true, 0.2f), {{"type", "CookieCollisionCheck"}}}),
         Obj(20, "Partner", 0, 0, {Box(0.8f, 0.8f), {{"type", "CookieClickCheck"}}}),
         [&](TestWorld& tw) { return get(tw, "Partner")->GetComponent<CookieClickCheck>()->collisionCount; }},
    };
    // Each pair runs twice in a fresh world: once with the partner left in place and once with it
    // moved away while the keeper is hidden.
    for (const Case& c : cases)
        for (bool partnerLeaves : {false, true}) {
            TestWorld tw;
            tw.Load("Keepers", json{{"objects", json::array({c.keeper, c.partner})}}.dump());
            // Gives the physics time to report the overlap. The same wait follows each later
            // change.
            tw.Seconds(0.1);
            // A pair that never touched would pass the partner-gone run with 0, so the first
            // contact is required before going on.
            ASSERT_EQ(c.count(tw), 1) << c.what;
            tw.Find("Keeper")->SetActive(false);
            tw.Seconds(0.1);
            // The move happens while the keeper is inactive and cannot notice the parting. An
            // entry kept from before would still read 1 at the end.
            if (partnerLeaves) tw.Find("Partner")->transform().SetPosition({5, 0, 0});
            tw.Seconds(0.1);
            tw.Find("Keeper")->SetActive(true);
            tw.Seconds(0.1);
            // In place the count must be 1: an old entry kept beside the newly reported overlap
            // would make 2.
            EXPECT_EQ(c.count(tw), partnerLeaves ? 0 : 1) << c.what << (partnerLeaves ? ", partner gone" : ", in place");
        }
}
