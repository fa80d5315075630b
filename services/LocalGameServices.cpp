#include "services/LocalGameServices.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace svc {

namespace {
constexpr const char* kStateFile = "gameservices.json";
constexpr const char* kSlotFolder = "saved_games";
}  // namespace

LocalGameServices::LocalGameServices(ReplyQueue& queue, std::filesystem::path folder, std::string localUser)
    : queue_(queue), folder_(std::move(folder)), userId_(localUser.empty() ? "local-player" : std::move(localUser)) {}

void LocalGameServices::Activate(bool enableSavedGames) {
    savedGames_ = enableSavedGames;
    if (activated_) return;
    activated_ = true;
    // A grant from an earlier run keeps the player signed in.
    if (auto text = eng::files::ReadText(folder_ / kStateFile)) {
        auto state = eng::ParseJson(*text);
        if (state.is_object() && state.value("signedIn", nlohmann::json()).is_boolean())
            signedIn_ = state["signedIn"].get<bool>();
        else
            eng::log::Warn("game services: {} unreadable, signed out", kStateFile);
    }
}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
    const Reply r = script.signIn;
    if (r.outcome == Outcome::Never) return;
    queue_.Post(
        [this, r, done = std::move(done)] {
            bool ok = r.outcome == Outcome::Done;
            if (ok && !signedIn_) {
                signedIn_ = true;
                eng::files::WriteAtomic(folder_ / kStateFile, nlohmann::json{{"signedIn", true}}.dump());
                eng::log::Info("game services: signed in {}", Mask(userId_));
            }
            if (done) done(ok);
        },
        r.frames);
}

std::filesystem::path LocalGameServices::SlotFile(const std::string& name) const {
    if (name.empty() || name.size() > 100) return {};
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return {};
    return folder_ / kSlotFolder / (name + ".slot");
}

void LocalGameServices::WriteSlot(const std::string& name, Bytes data, std::function<void(const Status&)> done) {
    const Reply r = script.write;
    if (r.outcome == Outcome::Never) return;
    queue_.Post(
        [this, r, name, data = std::move(data), done = std::move(done)] {
            Status s;
            s.outcome = r.outcome;
            auto file = SlotFile(name);
            if (r.outcome == Outcome::Done) {
                if (!signedIn_ || !savedGames_) {
                    s = {Outcome::Faulted, {}, "saved games unavailable"};
                } else if (file.empty()) {
                    s = {Outcome::Faulted, {}, "bad slot name"};
                } else {
                    std::error_code ec;
                    std::filesystem::create_directories(file.parent_path(), ec);
                    if (!eng::files::WriteAtomic(file, data)) s = {Outcome::Faulted, {}, "could not write the slot"};
                }
            } else {
                s.error = r.outcome == Outcome::Cancelled ? "cancelled" : "scripted failure";
            }
            if (done) done(s);
        },
        r.frames);
}

void LocalGameServices::ReadSlot(const std::string& name, std::function<void(const Result<Bytes>&)> done) {
    const Reply r = script.read;
    if (r.outcome == Outcome::Never) return;
    queue_.Post(
        [this, r, name, done = std::move(done)] {
            Result<Bytes> res;
            res.outcome = r.outcome;
            auto file = SlotFile(name);
            if (r.outcome == Outcome::Done) {
                if (!signedIn_ || !savedGames_) {
                    res = {Outcome::Faulted, {}, "saved games unavailable"};
                } else if (file.empty()) {
                    res = {Outcome::Faulted, {}, "bad slot name"};
                } else if (auto bytes = eng::files::ReadBytes(file)) {
                    res.value = std::move(*bytes);
                }
            } else {
                res.error = r.outcome == Outcome::Cancelled ? "cancelled" : "scripted failure";
            }
            if (done) done(res);
        },
        r.frames);
}

}  // namespace svc
