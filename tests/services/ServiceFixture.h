// A test world with the service hooks recording every call into the core.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/TestWorld.h"
#include "meta/ServiceHooks.h"
#include "services/LocalAds.h"
#include "services/LocalCloud.h"
#include "services/LocalGameServices.h"
#include "services/LocalSocialSdk.h"
#include "services/ServiceHub.h"

namespace qmhtest {

// Calls are kept per hook in the order they came, with their arguments; the order between
// different hooks is not recorded.
struct HookCalls {
    std::vector<std::pair<int, int>> rewards;  // coins, coupons
    std::vector<int> counts;
    std::vector<eng::DateTime> hintRewardTimes, currencyTimes;
    std::vector<std::string> popups;
    std::vector<std::pair<std::string, bool>> rewardTexts;
    std::vector<bool> adLoads;
    int buttonAnimations = 0;
};

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        // The hooks are reached through a static Get(), so hooks set elsewhere could still be in
        // place; start from a reset set before filling in the recorders.
        ServiceHooks::Reset();
        auto& h = ServiceHooks::Get();
        h.getCoinCouponReward = [this](int coins, int coupons) { calls.rewards.push_back({coins, coupons}); };
        h.onCurrencyCount = [this](int c) { calls.counts.push_back(c); };
        h.onHintReward = [this](const eng::DateTime& t) { calls.hintRewardTimes.push_back(t); };
        h.onCurrencyTime = [this](const eng::DateTime& t) { calls.currencyTimes.push_back(t); };
        h.openMessagePopup = [this](const std::string& key) { calls.popups.push_back(key); };
        h.updateHintRewardText = [this](const std::string& text, bool charged) { calls.rewardTexts.push_back({text, charged}); };
        h.setADLoad = [this](bool loaded) { calls.adLoads.push_back(loaded); };
        h.adBtnAnimationStart = [this] { ++calls.buttonAnimations; };
    }
    // The recorders capture this. Resetting in the destructor body drops them before calls and tw
    // are destroyed, since members go only after the body has run.
    ~ServicesTest() override { ServiceHooks::Reset(); }

    // The hub belongs to this test's world, so another World has its own.
    svc::ServiceHub& hub() { return svc::ServiceHub::Of(tw.world()); }
    // This accessor and the three below dereference unchecked: they need a hub that runs on the
    // local implementations.
    svc::LocalCloud& cloud() { return *hub().localCloud(); }
    svc::LocalAds& ads() { return *hub().localAds(); }
    svc::LocalGameServices& games() { return *hub().localGameServices(); }
    svc::LocalSocialSdk& social() { return *hub().localSocial(); }
    template <class T> T* Make(const std::string& name) { return eng::CreateObject(name)->AddComponent<T>(); }

    TestWorld tw;
    // Filled by the hooks set in the constructor; members exist before its body runs, so capturing
    // them there is valid.
    HookCalls calls;
};

}  // namespace qmhtest
