// The cloud SDK as the game uses it: e-mail and password accounts with a
// remembered current user, a realtime database addressed by key paths
// ("users/<uid>/data/coin"), and an analytics event log.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/ReplyQueue.h"

namespace svc {

// The SDK's readiness, as its dependency check reports it.
enum class Readiness { Available, Unavailable };

struct CloudUser {
    std::string uid;
    std::string email;
};

class CloudService {
public:
    using UserCallback = std::function<void(const Result<CloudUser>&)>;
    using StatusCallback = std::function<void(const Status&)>;
    // A read's value is null when nothing is stored at the path.
    using ValueCallback = std::function<void(const Result<nlohmann::json>&)>;

    virtual ~CloudService() = default;

    // Answers once, on a later frame; only Available makes the SDK usable.
    virtual void CheckDependencies(std::function<void(Readiness)> done) = 0;

    // Auth. The current user is remembered across runs until signed out.
    virtual std::optional<CloudUser> CurrentUser() = 0;
    virtual void SignIn(const std::string& email, const std::string& password, UserCallback done) = 0;
    virtual void CreateAccount(const std::string& email, const std::string& password, UserCallback done) = 0;
    virtual void SendPasswordReset(const std::string& email, StatusCallback done) = 0;
    virtual void SignOut() = 0;

    // Database. Paths are '/'-separated keys; a callback may be empty.
    virtual void SetValue(const std::string& path, nlohmann::json value, StatusCallback done) = 0;
    virtual void GetValue(const std::string& path, ValueCallback done) = 0;

    virtual void SetAnalyticsCollection(bool on) = 0;
    virtual void LogEvent(const std::string& name) = 0;
};

}  // namespace svc
