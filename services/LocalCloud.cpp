/*
 * Runs accounts, a key-path database and password-reset mails on three JSON files in one folder.
 * The files are read once into `auth_`, `database_` and `outbox_`; later calls work on those
 * copies and write the touched one back whole. Most requests go through Answer, which waits for
 * the scripted reply and only then runs the work, so a request sees the state at delivery, not at
 * the call. CurrentUser, Peek and SignOut act at once and load the files themselves.
 */
#include "services/LocalCloud.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace svc {

namespace {

constexpr const char* kAuthFile = "cloud_auth.json";
constexpr const char* kDatabaseFile = "cloud_db.json";
constexpr const char* kOutboxFile = "cloud_outbox.json";
// Largest count accepted from the accounts file. It bounds how long one sign-in can hash and keeps
// the number within an int.
constexpr int kMaxHashIterations = 10'000'000;

// Two lowercase digits per byte, high half first: the byte 0x3f becomes "3f".
std::string Hex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> b(bytes);
    if (RAND_bytes(b.data(), int(b.size())) != 1) eng::log::Error("cloud: no random bytes");
    return Hex(b.data(), b.size());
}

// Passwords are kept only as salted PBKDF2 hashes.
std::string HashPassword(const std::string& password, const std::string& salt, int iterations) {
    // The salt goes in as its hex text, not as decoded bytes. Changing that, the digest or the
    // output size would make every stored hash fail to match.
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                      int(salt.size()), iterations, EVP_sha256(), sizeof out, out);
    std::string hex = Hex(out, sizeof out);
    // Wipes the raw digest with a call that is not optimised away, as a plain memset on a dying
    // buffer may be.
    OPENSSL_cleanse(out, sizeof out);
    return hex;
}

// Compares in time that does not depend on where the hashes differ.
bool SameHash(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must be compared
    // first. An account with no stored hash gives "" against 64 digits and fails here.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The rounds an account was hashed with; accounts from before counts were kept used the default.
int IterationsOf(const nlohmann::json& account) {
    if (!account.contains("iterations")) return LocalCloud::kDefaultHashIterations;
    // The int conversion relies on SoundIterations having dropped out-of-range accounts at load.
    return account["iterations"].get<int>();
}

bool SoundIterations(const nlohmann::json& account) {
    if (!account.contains("iterations")) return true;
    const auto& n = account["iterations"];
    // An unsigned value too big for int64 wraps to a negative one and fails the lower bound; 2^64
    // - 1, for example, reads as -1.
    return n.is_number_integer() && n.get<std::int64_t>() >= 1 && n.get<std::int64_t>() <= kMaxHashIterations;
}

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        // Empty keys are kept so that IsValidPath can refuse them: "a//b" gives "a", "", "b", and
        // "" gives one empty key. At the last key `slash` is npos, and substr cuts the oversized
        // length at the end of the text.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// An object whose `keys` are all strings when present.
bool HasStrings(const nlohmann::json& o, std::initializer_list<const char*> keys) {
    // A missing key passes, so later reads still need a default, as in `value("email", "")`.
    if (!o.is_object()) return false;
    for (const char* k : keys)
        if (o.contains(k) && !o[k].is_string()) return false;
    return true;
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, nlohmann::json fallback) {
    auto text = eng::files::ReadText(file);
    if (!text) return fallback;
    auto value = eng::ParseJson(*text);
    // The fallback also sets the expected top-level type: a database file holding a list counts as
    // damaged, since its fallback is an object. Callers can therefore rely on the type they passed
    // in.
    if (value.is_discarded() || value.type() != fallback.type()) {
        auto aside = eng::files::SetAside(file);
        eng::log::Warn("cloud: {} is damaged; kept aside as {}, starting empty", file.filename().string(),
                       aside.filename().string());
        return fallback;
    }
    return value;
}

template <class T> Result<T> Fail(std::string error) {
    Result<T> r;
    r.outcome = Outcome::Faulted;
    r.error = std::move(error);
    return r;
}

}  // namespace

LocalCloud::LocalCloud(ReplyQueue& queue, std::filesystem::path folder, std::string databaseUrl)
    : queue_(queue), folder_(std::move(folder)), databaseUrl_(std::move(databaseUrl)) {}

void LocalCloud::LoadOnce() {
    if (loaded_) return;
    // From here on memory is the authority: an edit made to a file while the program runs is not
    // seen, and the next save overwrites it.
    loaded_ = true;
    auth_ = ReadJsonFile(folder_ / kAuthFile, nlohmann::json::object());
    // Entries whose fields are of the wrong type are dropped (the file is copied aside first),
    // so every later read of a field finds the type it expects.
    bool authDropped = false;
    if (auth_.contains("currentUser") && !auth_["currentUser"].is_string()) auth_.erase("currentUser"), authDropped = true;
    // A file without accounts (none yet, or no file at all) is not damaged.
    if (!auth_.contains("accounts")) auth_["accounts"] = nlohmann::json::object();
    else if (!auth_["accounts"].is_object()) auth_["accounts"] = nlohmann::json::object(), authDropped = true;
    // `erase` returns the next entry, so the iterator advances by hand only when an entry is kept.
    for (auto it = auth_["accounts"].begin(); it != auth_["accounts"].end();) {
        if (HasStrings(*it, {"email", "hash", "salt"}) && SoundIterations(*it)) ++it;
        else it = auth_["accounts"].erase(it), authDropped = true;
    }
    if (authDropped) {
        eng::log::Warn("cloud: {} holds entries of the wrong shape; they are left out", kAuthFile);
        // The copy must be made before any SaveAuth, which would write the file without the
        // dropped entries.
        eng::files::KeepCopy(folder_ / kAuthFile);
    }
    database_ = ReadJsonFile(folder_ / kDatabaseFile, nlohmann::json::object());
    outbox_ = ReadJsonFile(folder_ / kOutboxFile, nlohmann::json::array());
    auto before = outbox_.size();
    // `get_ref` throws on any other type; the array fallback above guarantees that the outbox is a
    // list.
    std::erase_if(outbox_.get_ref<nlohmann::json::array_t&>(), [](const nlohmann::json& m) { return !HasStrings(m, {"to", "code"}); });
    if (outbox_.size() != before) eng::log::Warn("cloud: {} holds messages of the wrong shape; they are left out", kOutboxFile);
    eng::log::Info("cloud: local database for {} in {}", databaseUrl_.empty() ? "<unset>" : databaseUrl_, kDatabaseFile);
}

bool LocalCloud::IsWellFormedEmail(const std::string& email) {
    // Asks for exactly one '@' with something on both sides, and no spaces or control characters.
    // "a@b" passes; "@b", "a@" and "a@b@c" do not. Bytes from 0x80 up are accepted.
    size_t at = email.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == email.size() || email.find('@', at + 1) != std::string::npos)
        return false;
    for (unsigned char c : email)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

void LocalCloud::CheckDependencies(std::function<void(Readiness)> done) {
    queue_.Post([this, done = std::move(done)] {
        // Evaluated when the answer is delivered, so a change to `unavailable` after the call
        // still counts.
        bool ok = !unavailable && (!reachable || reachable());
        eng::log::Info("cloud: dependency check: {}", ok ? "available" : "unavailable");
        if (done) done(ok ? Readiness::Available : Readiness::Unavailable);
    });
}

void LocalCloud::SaveAuth() {
    // A failed write is only logged: the change stays in memory and the next save tries to write
    // it again.
    if (!eng::files::WriteAtomic(folder_ / kAuthFile, auth_.dump(2))) eng::log::Warn("cloud: could not write {}", kAuthFile);
}

void LocalCloud::SaveDatabase() {
    if (!eng::files::WriteAtomic(folder_ / kDatabaseFile, database_.dump(2)))
        eng::log::Warn("cloud: could not write {}", kDatabaseFile);
}

template <class T, class Apply>
void LocalCloud::Answer(const Reply& r, std::function<void(const Result<T>&)> done, Apply apply) {
    // `done` is never called and the work never runs, so the request leaves no trace in the data.
    if (r.outcome == Outcome::Never) return;
    queue_.Post(
        [this, r, done = std::move(done), apply = std::move(apply)]() mutable {
            Result<T> res;
            if (r.outcome == Outcome::Done) {
                // Work that reads or changes the data runs only for Done; a scripted failure or
                // cancellation reaches the callback with nothing altered. The lambda holds `this`,
                // so the cloud must still exist when the queue delivers.
                LoadOnce();
                res = apply();
            } else {
                res.outcome = r.outcome;
                res.error = r.outcome == Outcome::Cancelled ? "cancelled" : "scripted failure";
            }
            if (done) done(res);
        },
        r.frames);
}

nlohmann::json* LocalCloud::FindAccountByEmail(const std::string& email, std::string* uid) {
    for (auto& [id, account] : auth_["accounts"].items()) {
        // The match is exact, upper and lower case included. The returned pointer leads into
        // `auth_`, so writing through it changes the account itself, and SaveAuth has to follow.
        if (account.value("email", "") == email) {
            if (uid) *uid = id;
            return &account;
        }
    }
    return nullptr;
}

std::optional<CloudUser> LocalCloud::CurrentUser() {
    LoadOnce();
    std::string uid = auth_.value("currentUser", "");
    // An empty id is the signed-out state that SignOut leaves. The second test covers a remembered
    // user whose account was dropped at load.
    if (uid.empty() || !auth_["accounts"].contains(uid)) return std::nullopt;
    return CloudUser{uid, auth_["accounts"][uid].value("email", "")};
}

void LocalCloud::SignIn(const std::string& email, const std::string& password, UserCallback done) {
    Answer<CloudUser>(script.signIn, std::move(done), [this, email, password]() -> Result<CloudUser> {
        // One answer for an unknown e-mail and a wrong password, so sign-in does not tell which addresses exist.
        std::string uid;
        // The password is hashed with the account's own salt and round count, so changing
        // `hashIterations` does not shut out accounts made earlier.
        auto* account = FindAccountByEmail(email, &uid);
        if (!account ||
            !SameHash(HashPassword(password, account->value("salt", ""), IterationsOf(*account)), account->value("hash", "")))
            return Fail<CloudUser>("wrong e-mail or password");
        auth_["currentUser"] = uid;
        SaveAuth();
        eng::log::Info("cloud: signed in {}", Mask(uid));
        return {Outcome::Done, CloudUser{uid, email}, {}};
    });
}

void LocalCloud::CreateAccount(const std::string& email, const std::string& password, UserCallback done) {
    Answer<CloudUser>(script.createAccount, std::move(done), [this, email, password]() -> Result<CloudUser> {
        if (!IsWellFormedEmail(email)) return Fail<CloudUser>("badly formatted e-mail");
        // Counts bytes, not characters: five ASCII letters are refused, six are accepted.
        if (password.size() < 6) return Fail<CloudUser>("password shorter than 6 characters");
        if (FindAccountByEmail(email)) return Fail<CloudUser>("e-mail already in use");
        // 14 bytes give 28 hex digits, none of which IsValidPath refuses, so the id can serve as a
        // key in a database path.
        std::string uid = RandomHex(14);
        std::string salt = RandomHex(16);
        // The round count is stored beside the hash because SignIn must repeat the same
        // computation later.
        auth_["accounts"][uid] = {{"email", email}, {"salt", salt}, {"iterations", hashIterations},
                                  {"hash", HashPassword(password, salt, hashIterations)}};
        // Like the real service, a new account is signed in at once.
        auth_["currentUser"] = uid;
        SaveAuth();
        eng::log::Info("cloud: account {} created", Mask(uid));
        return {Outcome::Done, CloudUser{uid, email}, {}};
    });
}

void LocalCloud::SendPasswordReset(const std::string& email, StatusCallback done) {
    Answer<Nothing>(script.passwordReset, std::move(done), [this, email]() -> Status {
        if (!IsWellFormedEmail(email)) return Fail<Nothing>("badly formatted e-mail");
        // "Done" whether or not the address is registered, so the answer does not tell;
        // only a registered one gets its mail.
        if (FindAccountByEmail(email)) {
            // Since the outbox is a list, the braces add one object with both fields. Adding at
            // the end keeps the mails oldest first, the order ConfirmPasswordReset depends on.
            outbox_.push_back({{"to", email}, {"code", RandomHex(16)}});
            if (!eng::files::WriteAtomic(folder_ / kOutboxFile, outbox_.dump(2)))
                eng::log::Warn("cloud: could not write {}", kOutboxFile);
        }
        eng::log::Info("cloud: password-reset request answered");
        return {};
    });
}

void LocalCloud::ConfirmPasswordReset(const std::string& code, const std::string& newPassword, StatusCallback done) {
    // Shares the scripted reply of SendPasswordReset, so a script that fails one fails the other.
    // A successful reset leaves the current user as it was.
    Answer<Nothing>(script.passwordReset, std::move(done), [this, code, newPassword]() -> Status {
        if (newPassword.size() < 6) return Fail<Nothing>("password shorter than 6 characters");
        // Walks from the newest mail back. With mails A:c1, B:c2, A:c3 in that order, c1 is found
        // last, and the inner loop then meets c3 for the same address and reports it expired; c2
        // still works, as the later mail is for A.
        for (auto it = outbox_.rbegin(); it != outbox_.rend(); ++it) {
            std::string to = it->value("to", "");
            if (it->value("code", "") != code) continue;
            // Only the newest mail to an address is valid.
            for (auto later = outbox_.rbegin(); later != it; ++later)
                if (later->value("to", "") == to) return Fail<Nothing>("reset link expired");
            auto* account = FindAccountByEmail(to);
            if (!account) return Fail<Nothing>("no account for this e-mail");
            std::string salt = RandomHex(16);
            (*account)["salt"] = salt;
            (*account)["iterations"] = hashIterations;
            (*account)["hash"] = HashPassword(newPassword, salt, hashIterations);
            (*it)["code"] = "";
            SaveAuth();
            eng::files::WriteAtomic(folder_ / kOutboxFile, outbox_.dump(2));
            return {};
        }
        return Fail<Nothing>("invalid reset link");
    });
}

void LocalCloud::SignOut() {
    LoadOnce();
    // With nobody signed in there is nothing to change, so the file is not rewritten.
    if (auth_.value("currentUser", "").empty()) return;
    auth_["currentUser"] = "";
    SaveAuth();
    eng::log::Info("cloud: signed out");
}

bool LocalCloud::IsValidPath(const std::string& path) {
    for (const auto& key : Split(path)) {
        // Catches an empty path as well as leading, doubled and trailing slashes;
        // "users/u1/data/coin" passes.
        if (key.empty()) return false;
        for (unsigned char c : key)
            if (c < 0x20 || c == 0x7f || c == '.' || c == '$' || c == '#' || c == '[' || c == ']') return false;
    }
    return true;
}

void LocalCloud::SetValue(const std::string& path, nlohmann::json value, StatusCallback done) {
    if (!IsValidPath(path)) {
        eng::log::Warn("cloud: write refused, bad key path");
        // The refusal bypasses the script, so it arrives even when writes are set to Never, yet
        // still through the queue and not inside the call.
        queue_.Post([done] { if (done) done(Fail<Nothing>("invalid key path")); });
        return;
    }
    Answer<Nothing>(script.write, std::move(done), [this, path, value = std::move(value)]() -> Status {
        nlohmann::json* node = &database_;
        auto keys = Split(path);
        // Stops before the last key, leaving `node` at the parent object. A plain value in the way
        // is replaced: with "a" holding 5, writing 1 to "a/b" leaves {"a": {"b": 1}} and the 5 is
        // gone.
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            if (!(*node)[keys[i]].is_object()) (*node)[keys[i]] = nlohmann::json::object();
            node = &(*node)[keys[i]];
        }
        // Writing null removes the key, and a later read answers null for it, the same as for a
        // path never written.
        if (value.is_null())
            node->erase(keys.back());
        else
            (*node)[keys.back()] = value;
        SaveDatabase();
        // The last key only (the path holds the account's id); a number or a list's
        // length, never a text, which may be an e-mail.
        if (value.is_number_integer())
            eng::log::Info("cloud: wrote {}: {}", keys.back(), value.dump());
        else if (value.is_array())
            eng::log::Info("cloud: wrote {}: {} items", keys.back(), value.size());
        else
            eng::log::Info("cloud: wrote {}", keys.back());
        return {};
    });
}

nlohmann::json LocalCloud::Peek(const std::string& path) {
    LoadOnce();
    if (!IsValidPath(path)) return nullptr;
    const nlohmann::json* node = &database_;
    for (const auto& key : Split(path)) {
        // The test must come before the lookup: indexing a const object with a missing key is
        // undefined. Unlike SetValue, this walk creates nothing, and a path running through a
        // number, text or list answers null.
        if (!node->is_object() || !node->contains(key)) return nullptr;
        node = &(*node)[key];
    }
    return *node;
}

void LocalCloud::GetValue(const std::string& path, ValueCallback done) {
    if (!IsValidPath(path)) {
        eng::log::Warn("cloud: read refused, bad key path");
        queue_.Post([done] { if (done) done(Fail<nlohmann::json>("invalid key path")); });
        return;
    }
    // Peek runs at delivery, so the read includes writes applied while it was waiting.
    Answer<nlohmann::json>(script.read, std::move(done),
                           [this, path]() -> Result<nlohmann::json> { return {Outcome::Done, Peek(path), {}}; });
}

void LocalCloud::SetAnalyticsCollection(bool on) {
    // Only records the switch; LogEvent does not consult it.
    analyticsOn = on;
    eng::log::Info("analytics: collection {}", on ? "on" : "off");
}

void LocalCloud::LogEvent(const std::string& name) {
    events.push_back(name);
    eng::log::Info("analytics: event {}", name);
}

}  // namespace svc
