// The cloud stand-in on this machine: accounts, the remembered user and the
// realtime database are JSON files in the data folder; answers come through
// the reply queue as the script says.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "services/CloudService.h"

namespace svc {

class LocalCloud final : public CloudService {
public:
    struct Script {
        Reply signIn, createAccount, passwordReset, write, read;
    };
    Script script;
    std::vector<std::string> events;  // analytics events logged, in order
    bool analyticsOn = false;
    // Readiness: unavailable while `reachable` says no or `unavailable` is set.
    std::function<bool()> reachable;
    bool unavailable = false;
    // PBKDF2 rounds for new passwords (a setting; tests lower it). An account
    // keeps the count it was hashed with; one without a count used 20000.
    int hashIterations = kDefaultHashIterations;
    static constexpr int kDefaultHashIterations = 20000;

    LocalCloud(ReplyQueue& queue, std::filesystem::path folder, std::string databaseUrl);

    void CheckDependencies(std::function<void(Readiness)> done) override;
    std::optional<CloudUser> CurrentUser() override;
    void SignIn(const std::string& email, const std::string& password, UserCallback done) override;
    void CreateAccount(const std::string& email, const std::string& password, UserCallback done) override;
    void SendPasswordReset(const std::string& email, StatusCallback done) override;
    void SignOut() override;
    void SetValue(const std::string& path, nlohmann::json value, StatusCallback done) override;
    void GetValue(const std::string& path, ValueCallback done) override;
    void SetAnalyticsCollection(bool on) override;
    void LogEvent(const std::string& name) override;

    // The link of a reset mail: sets the new password when the code is the
    // latest one sent to that account. The mails wait in "cloud_outbox.json".
    void ConfirmPasswordReset(const std::string& code, const std::string& newPassword, StatusCallback done);

    // The stored value at a path (null when none), as the server holds it now.
    nlohmann::json Peek(const std::string& path);
    static bool IsValidPath(const std::string& path);
    // One "@" with text on both sides and no blanks.
    static bool IsWellFormedEmail(const std::string& email);

private:
    template <class T, class Apply> void Answer(const Reply& r, std::function<void(const Result<T>&)> done, Apply apply);
    void LoadOnce();
    void SaveAuth();
    void SaveDatabase();
    nlohmann::json* FindAccountByEmail(const std::string& email, std::string* uid = nullptr);

    ReplyQueue& queue_;
    std::filesystem::path folder_;
    std::string databaseUrl_;
    bool loaded_ = false;
    nlohmann::json auth_;      // {"accounts": {uid: {...}}, "currentUser": uid}
    nlohmann::json database_;  // the tree under the root
    nlohmann::json outbox_;    // reset mails: [{"to", "code"}]
};

}  // namespace svc
