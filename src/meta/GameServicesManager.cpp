/*
 * Keeps the sign-in state of the platform user and moves the saved-game slot to and from the
 * cloud. A save or load routine first awaits SignInLoop, then opens the slot; from there each
 * client answer starts the next step: gather bytes and commit for a save, or read, check and apply
 * for a load. The callbacks given to the client hold a reference that reads empty once the
 * component is gone, so a late answer is dropped. ServiceHooks supplies the bytes to save and
 * takes the bytes that were loaded.
 */
#include "meta/GameServicesManager.h"

#include "core/QMCore.h"
#include "meta/ServiceHooks.h"
#include "services/ServiceHub.h"

GameServicesManager* GameServicesManager::instance = nullptr;

ENG_REGISTER_COMPONENT(GameServicesManager, eng::Component)
    .Method("InitializeGameServices", &GameServicesManager::InitializeGameServices)
    .Method("LoginGameServices", &GameServicesManager::LoginGameServices);

namespace {
void Trail(const char* word) { QMCore::errMsg += word; }

// The local time of day in seconds, and "Saved at " with the local date and time.
std::pair<double, std::string> LocalStamp(eng::World& w) {
    eng::DateTime now = w.platform().LocalNow();
    // The remainder drops the whole days and leaves the ticks since midnight; at 01:30:00 the
    // division gives 5400.
    double seconds = double(now.ticks % eng::DateTime::kTicksPerDay) / eng::DateTime::kTicksPerSecond;
    return {seconds, "Saved at " + now.ToString()};
}
}  // namespace

void GameServicesManager::OnCreate() {
    // A second instance leaves the pointer alone and is not marked to persist; an object with a
    // parent is not marked either.
    if (!instance) {
        instance = this;
        // The service outlives the start scene, as the core does.
        if (!transform().Parent()) eng::DontDestroyOnLoad(&object());
    }
}

void GameServicesManager::OnDestroy() {
    // A duplicate going away must not clear the pointer to the one still in use.
    if (instance == this) instance = nullptr;
}

void GameServicesManager::InitializeGameServices() {
    bLogin_ = false;
    auto& client = svc::ServiceHub::Of(world()).gameServices();
    client.Activate(true);
    // Read after Activate: a session the client already has counts as signed in, without a call to
    // LoginGameServices.
    if (client.IsAuthenticated()) bLogin_ = true;
}

void GameServicesManager::LoginGameServices() {
    if (bLogin_ || signingIn_) return;
    // Set before the request, because an answer given inside Authenticate clears it; set
    // afterwards, it would stay true and block later sign-ins.
    signingIn_ = true;
    eng::Ref<GameServicesManager> self(this);
    svc::ServiceHub::Of(world()).gameServices().Authenticate([self](bool success) {
        if (auto* m = self.get()) m->LoginCallBackGameServices(success);
    });
}

void GameServicesManager::LoginCallBackGameServices(bool result) {
    signingIn_ = false;
    bLogin_ = result;
    eng::log::Info("game services: sign-in {}", result ? "granted" : "refused");
}

void GameServicesManager::LogoutGameServices() {
    auto& client = svc::ServiceHub::Of(world()).gameServices();
    if (!client.IsAuthenticated()) return;
    client.SignOut();
    bLogin_ = false;
}

void GameServicesManager::SaveBestScore(int) {
    if (svc::ServiceHub::Of(world()).gameServices().IsAuthenticated()) bSuccess = false;
}

void GameServicesManager::SaveAchievementLevel3(float) {
    if (svc::ServiceHub::Of(world()).gameServices().IsAuthenticated()) bSuccess = false;
}

std::string GameServicesManager::SlotName() {
    return svc::ServiceHub::Of(world()).gameServices().UserId() + kSlotSuffix;
}

// The result goes through a pointer into the awaiting routine's frame, which stays in place while
// that routine is suspended here. With no sign-in, the tries start at about 0, 2, 4, 6 and 8
// seconds and the loop gives up near 10. A try made while an earlier request is unanswered does
// nothing, and a user already signed in passes without a wait.
eng::Routine GameServicesManager::SignInLoop(bool* signedIn) {
    eng::Ref<GameServicesManager> self(this);
    // Nothing in play starts the slot routines; a bounded wait keeps one from living forever.
    for (int attempt = 0; attempt < kSignInTries && self && !self->bLogin_; ++attempt) {
        self->LoginGameServices();
        co_await eng::Seconds(kSignInRetrySeconds);
    }
    *signedIn = self && self->bLogin_;
}

eng::Routine GameServicesManager::AndroidCloudSave() {
    eng::Ref<GameServicesManager> self(this);
    bool signedIn = false;
    co_await SignInLoop(&signedIn);
    // The component may have been destroyed during the wait, so no member is touched before this
    // test.
    if (!self) co_return;
    if (!signedIn) {
        eng::log::Info("game services: not signed in after {} tries; nothing saved", kSignInTries);
        Trail("SFail ");
        co_return;
    }
    // Raised before the request, so that an answer given at once can lower it again; it stays up
    // until the slot fails to open or the write is answered.
    onCloudSaved = true;
    OpenSaveLoadGame(SlotName(), true);
}

eng::Routine GameServicesManager::AndroidCloudLoad() {
    eng::Ref<GameServicesManager> self(this);
    bool signedIn = false;
    co_await SignInLoop(&signedIn);
    if (!self) co_return;
    if (!signedIn) {
        eng::log::Info("game services: not signed in after {} tries; nothing loaded", kSignInTries);
        Trail("LFail ");
        co_return;
    }
    onCloudLoaded = true;
    OpenSaveLoadGame(SlotName(), false);
}

void GameServicesManager::OpenSaveLoadGame(const std::string& fileName, bool saved) {
    eng::Ref<GameServicesManager> self(this);
    svc::ServiceHub::Of(world()).gameServices().OpenSlot(fileName, [self, saved](const svc::Result<svc::SlotMetadata>& r) {
        GameServicesManager* m = self.get();
        if (!m) return;
        if (saved)
            m->OnSavedGameOpenedToSave(r);
        else
            m->OnSavedGameOpenedToRead(r);
    });
}

void GameServicesManager::OnSavedGameOpenedToSave(const svc::Result<svc::SlotMetadata>& opened) {
    if (!opened.ok()) {
        eng::log::Warn("game services: slot not opened for a save");
        onCloudSaved = false;
        Trail("SFail ");
        return;
    }
    auto bytes = CallHook<std::vector<std::uint8_t>>(ServiceHooks::Get().cloudSavedData, "cloudSavedData");
    SaveGame(opened.value, std::move(bytes), LocalStamp(world()).first);
}

void GameServicesManager::SaveGame(const svc::SlotMetadata& slot, std::vector<std::uint8_t> bytes, double playedSeconds) {
    // Starts from the opened slot's metadata, so everything but the played time and the
    // description goes back to the client unchanged.
    svc::SlotMetadata update = slot;
    update.playedSeconds = playedSeconds;
    update.description = LocalStamp(world()).second;
    eng::Ref<GameServicesManager> self(this);
    svc::ServiceHub::Of(world()).gameServices().CommitSlot(update, std::move(bytes), [self](const svc::Result<svc::SlotMetadata>& r) {
        if (auto* m = self.get()) m->OnSavedGameWritten(r);
    });
}

void GameServicesManager::OnSavedGameWritten(const svc::Result<svc::SlotMetadata>& written) {
    onCloudSaved = false;
    if (written.ok()) {
        eng::log::Info("game services: saved game written");
        Trail("SComplete ");
    } else {
        eng::log::Warn("game services: saved game not written");
        Trail("SFail2 ");
    }
}

void GameServicesManager::OnSavedGameOpenedToRead(const svc::Result<svc::SlotMetadata>& opened) {
    if (!opened.ok()) {
        eng::log::Warn("game services: slot not opened for a load");
        Trail("LFail ");
        return;
    }
    LoadGameData(opened.value);
}

void GameServicesManager::LoadGameData(const svc::SlotMetadata& slot) {
    eng::Ref<GameServicesManager> self(this);
    svc::ServiceHub::Of(world()).gameServices().ReadSlot(slot.name, [self](const svc::Result<std::vector<std::uint8_t>>& r) {
        if (auto* m = self.get()) m->OnSavedGameDataRead(r);
    });
}

void GameServicesManager::OnSavedGameDataRead(const svc::Result<std::vector<std::uint8_t>>& read) {
    // The progress record is replaced only by a record that parsed whole.
    auto& hook = ServiceHooks::Get().loadCloudSavedData;
    // The order matters: a failed read never reaches the hook, and this first call, with apply
    // false, only tests the record. An unconnected hook gives false and so ends here too.
    if (!read.ok() || !CallHook<bool>(hook, "loadCloudSavedData", read.value, false)) {
        eng::log::Warn("game services: saved game not loaded; progress kept");
        Trail("LFail2 ");
        return;
    }
    Trail("SComplete ");
    CallHook<bool>(hook, "loadCloudSavedData", read.value, true);
    eng::log::Info("game services: saved game loaded");
}
