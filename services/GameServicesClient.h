// The game-services SDK as the game uses it: sign-in of the platform's
// local user and saved-game slots opened by name, written and read as bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/ReplyQueue.h"

namespace svc {

// An opened saved-game slot: its name and the metadata of its last commit.
struct SlotMetadata {
    std::string name;
    double playedSeconds = 0;
    std::string description;
};

class GameServicesClient {
public:
    using Bytes = std::vector<std::uint8_t>;
    using SlotCallback = std::function<void(const Result<SlotMetadata>&)>;
    virtual ~GameServicesClient() = default;

    virtual void Activate(bool enableSavedGames) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    // Empty while nobody is signed in.
    virtual std::string UserId() const = 0;

    virtual void SignOut() = 0;

    // Opens a slot by name (a new one is empty); conflicting versions resolve
    // to the longest played time.
    virtual void OpenSlot(const std::string& name, SlotCallback done) = 0;
    // Commits the bytes of an opened slot with its new metadata.
    virtual void CommitSlot(const SlotMetadata& slot, Bytes data, SlotCallback done) = 0;
    virtual void WriteSlot(const std::string& name, Bytes data, std::function<void(const Status&)> done) = 0;
    // An empty slot reads as no bytes.
    virtual void ReadSlot(const std::string& name, std::function<void(const Result<Bytes>&)> done) = 0;
};

}  // namespace svc
