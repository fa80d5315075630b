#include "meta/GameServicesManager.h"

#include <memory>

#include "meta/ServiceHooks.h"
#include "services/ServiceHub.h"

GameServicesManager* GameServicesManager::instance = nullptr;

ENG_REGISTER_COMPONENT(GameServicesManager, eng::Component)
    .Method("InitializeGameServices", &GameServicesManager::InitializeGameServices)
    .Method("LoginGameServices", &GameServicesManager::LoginGameServices);

void GameServicesManager::OnCreate() {
    if (!instance) {
        instance = this;
        // The service outlives the start scene, as the core does.
        if (!transform().Parent()) eng::DontDestroyOnLoad(&object());
    }
}

void GameServicesManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameServicesManager::InitializeGameServices() {
    bLogin_ = false;
    auto& client = svc::ServiceHub::Of(world()).gameServices();
    client.Activate(true);
    if (client.IsAuthenticated()) bLogin_ = true;
}

void GameServicesManager::LoginGameServices() {
    if (bLogin_ || signingIn_) return;
    signingIn_ = true;
    eng::Ref<GameServicesManager> self(this);
    svc::ServiceHub::Of(world()).gameServices().Authenticate([self](bool success) {
        auto* m = self.get();
        if (!m) return;
        m->signingIn_ = false;
        m->bLogin_ = success;
        eng::log::Info("game services: sign-in {}", success ? "granted" : "refused");
    });
}

namespace {
// One answer awaited by a routine; shared so a late answer after the routine ended is harmless.
template <class T> struct Awaited {
    bool arrived = false;
    T value;
};
}  // namespace

eng::Routine GameServicesManager::AndroidCloudSave() {
    auto& client = svc::ServiceHub::Of(world()).gameServices();
    if (!bLogin_ || client.UserId().empty()) {
        eng::log::Info("game services: not signed in; nothing saved");
        co_return;
    }
    auto bytes = CallHook<std::vector<std::uint8_t>>(ServiceHooks::Get().cloudSavedData, "cloudSavedData");
    auto answer = std::make_shared<Awaited<svc::Status>>();
    client.WriteSlot(client.UserId() + kSlotSuffix, std::move(bytes), [answer](const svc::Status& s) {
        answer->value = s;
        answer->arrived = true;
    });
    eng::Until arrived([answer] { return answer->arrived; });
    co_await arrived;
    if (answer->value.ok())
        eng::log::Info("game services: saved game written");
    else
        eng::log::Warn("game services: saved game not written: {}", answer->value.error);
}

eng::Routine GameServicesManager::AndroidCloudLoad() {
    auto& client = svc::ServiceHub::Of(world()).gameServices();
    if (!bLogin_ || client.UserId().empty()) {
        eng::log::Info("game services: not signed in; nothing loaded");
        co_return;
    }
    auto answer = std::make_shared<Awaited<svc::Result<std::vector<std::uint8_t>>>>();
    client.ReadSlot(client.UserId() + kSlotSuffix, [answer](const svc::Result<std::vector<std::uint8_t>>& r) {
        answer->value = r;
        answer->arrived = true;
    });
    eng::Until arrived([answer] { return answer->arrived; });
    co_await arrived;
    if (!answer->value.ok()) {
        eng::log::Warn("game services: saved game not read: {}", answer->value.error);
    } else if (answer->value.value.empty()) {
        eng::log::Info("game services: saved-game slot is empty");
    } else {
        CallHook(ServiceHooks::Get().loadCloudSavedData, "loadCloudSavedData", answer->value.value);
    }
}
