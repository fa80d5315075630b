/*
 * Signs a local user in and keeps saved games as files, with each asynchronous answer scripted and
 * delivered through the reply queue. Activate sets the saved-games flag that the slot operations
 * need and restores an earlier sign-in. A slot operation copies its scripted reply when called,
 * but checks the sign-in, the flag and the slot name only when its answer runs, so a sign-out in
 * between makes it fail. CommitSlot builds on WriteSlot and adds the metadata that OpenSlot reads
 * back. Queued answers hold a pointer to this object, so it must live until they have run or been
 * cleared.
 */
#include "services/LocalGameServices.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace svc {

namespace {
constexpr const char* kStateFile = "gameservices.json";
constexpr const char* kSlotFolder = "saved_games";
}  // namespace

// An empty localUser is replaced, so UserId is non-empty whenever the player is signed in.
LocalGameServices::LocalGameServices(ReplyQueue& queue, std::filesystem::path folder, std::string localUser)
    : queue_(queue), folder_(std::move(folder)), userId_(localUser.empty() ? "local-player" : std::move(localUser)) {}

void LocalGameServices::Activate(bool enableSavedGames) {
    // Taken from every call, while the stored sign-in below is read on the first one only.
    savedGames_ = enableSavedGames;
    if (activated_) return;
    activated_ = true;
    // A grant from an earlier run keeps the player signed in.
    if (auto text = eng::files::ReadText(folder_ / kStateFile)) {
        auto state = eng::ParseJson(*text);
        // The object test comes first because value() throws on other JSON types. A missing key
        // yields null and ends in the warning, like a value of the wrong type.
        if (state.is_object() && state.value("signedIn", nlohmann::json()).is_boolean())
            signedIn_ = state["signedIn"].get<bool>();
        else
            eng::log::Warn("game services: {} unreadable, signed out", kStateFile);
    }
}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
    // Copied now, so a script changed before the answer runs does not affect this request;
    // refuseSignIn is read only when it runs.
    const Reply r = script.signIn;
    if (r.outcome == Outcome::Never) return;
    queue_.Post(
        [this, r, done = std::move(done)] {
            bool ok = r.outcome == Outcome::Done && !refuseSignIn;
            // A player already signed in gets true without another write of the state file.
            if (ok && !signedIn_) {
                signedIn_ = true;
                eng::files::WriteAtomic(folder_ / kStateFile, nlohmann::json{{"signedIn", true}}.dump());
                eng::log::Info("game services: signed in {}", Mask(userId_));
            }
            if (done) done(ok);
        },
        r.frames, signInDelaySeconds);
}

// Takes effect at once, without the queue, and is stored so that the next run starts signed out.
void LocalGameServices::SignOut() {
    if (!signedIn_) return;
    signedIn_ = false;
    eng::files::WriteAtomic(folder_ / kStateFile, nlohmann::json{{"signedIn", false}}.dump());
    eng::log::Info("game services: signed out");
}

std::filesystem::path LocalGameServices::MetaFile(const std::string& name) const {
    // SlotFile does the name check for both files. Slot "a1" gives "a1.slot" and "a1.meta.json";
    // as names hold no dot, no slot can clash with another's side file.
    auto slot = SlotFile(name);
    return slot.empty() ? slot : folder_ / kSlotFolder / (name + ".meta.json");
}

namespace {
// The side file's metadata; a slot without one (or with a damaged one) has none.
SlotMetadata ReadMeta(const std::string& name, const std::filesystem::path& file) {
    SlotMetadata m{name, 0, {}};
    auto text = eng::files::ReadText(file);
    if (!text) return m;
    auto j = eng::ParseJson(*text);
    if (!j.is_object()) {
        eng::log::Warn("game services: slot metadata unreadable; none used");
        return m;
    }
    // Each field is checked by itself: a bad one keeps its default while the other is still used.
    if (auto t = j.find("playedSeconds"); t != j.end() && t->is_number() && std::isfinite(t->get<double>()))
        m.playedSeconds = t->get<double>();
    if (auto d = j.find("description"); d != j.end() && d->is_string()) m.description = d->get<std::string>();
    return m;
}
}  // namespace

// Opening creates nothing on disk: a valid name never saved before succeeds with zero played
// seconds and an empty description.
void LocalGameServices::OpenSlot(const std::string& name, SlotCallback done) {
    const Reply r = script.open;
    if (r.outcome == Outcome::Never) return;
    queue_.Post(
        [this, r, name, done = std::move(done)] {
            Result<SlotMetadata> res;
            res.outcome = r.outcome;
            if (r.outcome != Outcome::Done) {
                res.error = r.outcome == Outcome::Cancelled ? "cancelled" : "scripted failure";
            } else if (!signedIn_ || !savedGames_) {
                res = {Outcome::Faulted, {}, "saved games unavailable"};
            } else if (SlotFile(name).empty()) {
                eng::log::Warn("game services: slot name refused");
                res = {Outcome::Faulted, {}, "bad slot name"};
            } else {
                res.value = ReadMeta(name, MetaFile(name));
            }
            if (done) done(res);
        },
        r.frames);
}

void LocalGameServices::CommitSlot(const SlotMetadata& slot, Bytes data, SlotCallback done) {
    // The caller's slot may be gone by the time the write is answered, so the answer works on this
    // copy.
    SlotMetadata meta = slot;
    WriteSlot(slot.name, std::move(data), [this, meta, done = std::move(done)](const Status& s) {
        Result<SlotMetadata> res{s.outcome, meta, s.error};
        // The side file follows only a successful data write, so a failed commit leaves the old
        // metadata in place. If just the side file fails, the commit still reports success, since
        // the data is stored.
        if (s.ok()) {
            nlohmann::json side = {{"playedSeconds", meta.playedSeconds}, {"description", meta.description}};
            if (!eng::files::WriteAtomic(MetaFile(meta.name), side.dump(2)))
                eng::log::Warn("game services: slot metadata not written");
        }
        if (done) done(res);
    });
}

std::filesystem::path LocalGameServices::SlotFile(const std::string& name) const {
    // The empty path means "refused" to the callers. A name of 100 characters passes, one of 101
    // does not.
    if (name.empty() || name.size() > 100) return {};
    // Path separators and dots are refused, so "../x" cannot lead out of the slot folder. The
    // unsigned type matters because isalnum is undefined for negative values.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return {};
    return folder_ / kSlotFolder / (name + ".slot");
}

// Stores the data alone; a side file from an earlier commit stays as it was.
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
                    // The error code keeps this from throwing; the result of the write below
                    // decides the answer.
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

// When the slot's file cannot be read, the answer is still Done, with a default value, so ok()
// alone does not tell that a save exists.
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
