// The game-services SDK as the game uses it: sign-in of the platform's
// local user and saved-game slots opened by name, written and read as bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/ReplyQueue.h"

namespace svc {

class GameServicesClient {
public:
    using Bytes = std::vector<std::uint8_t>;
    virtual ~GameServicesClient() = default;

    virtual void Activate(bool enableSavedGames) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    // Empty while nobody is signed in.
    virtual std::string UserId() const = 0;

    virtual void WriteSlot(const std::string& name, Bytes data, std::function<void(const Status&)> done) = 0;
    // An empty slot reads as no bytes.
    virtual void ReadSlot(const std::string& name, std::function<void(const Result<Bytes>&)> done) = 0;
};

}  // namespace svc
