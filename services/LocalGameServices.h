// The game-services stand-in: the local user signs in (remembered in the
// data folder once granted) and each saved-game slot is a file.
#pragma once
#include <filesystem>

#include "services/GameServicesClient.h"

namespace svc {

class LocalGameServices final : public GameServicesClient {
public:
    struct Script {
        Reply signIn;            // Faulted or Cancelled: the player refused
        Reply open, write, read;
    };
    Script script;
    // The "gameServicesStandIn..." settings: the sign-in answers this late, or is refused.
    double signInDelaySeconds = 0;
    bool refuseSignIn = false;

    LocalGameServices(ReplyQueue& queue, std::filesystem::path folder, std::string localUser);

    void Activate(bool enableSavedGames) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void Authenticate(std::function<void(bool success)> done) override;
    std::string UserId() const override { return signedIn_ ? userId_ : std::string(); }
    void SignOut() override;
    void OpenSlot(const std::string& name, SlotCallback done) override;
    void CommitSlot(const SlotMetadata& slot, Bytes data, SlotCallback done) override;
    void WriteSlot(const std::string& name, Bytes data, std::function<void(const Status&)> done) override;
    void ReadSlot(const std::string& name, std::function<void(const Result<Bytes>&)> done) override;

    bool savedGamesEnabled() const { return savedGames_; }
    // The file of a slot; empty for a name that is not a plain file name.
    std::filesystem::path SlotFile(const std::string& name) const;
    // The slot's side file of metadata (played time, description).
    std::filesystem::path MetaFile(const std::string& name) const;

private:
    ReplyQueue& queue_;
    std::filesystem::path folder_;
    std::string userId_;
    bool activated_ = false;
    bool savedGames_ = false;
    bool signedIn_ = false;
};

}  // namespace svc
