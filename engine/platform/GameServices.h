// The platform's game services: signs the local player in and gives the player's id and name.
#pragma once
#include <functional>
#include <string>

namespace engine {

struct SignInResult {
    bool success = false;
    std::string playerId;  // empty unless signed in
    std::string userName;
};

class GameServices {
public:
    virtual ~GameServices() = default;
    // The answer comes later, on the main thread.
    virtual void Authenticate(std::function<void(const SignInResult&)> done) = 0;
    virtual bool isAuthenticated() const = 0;
    // The id as the player's save keeps it (digits), for a platform whose own copy can be damaged.
    virtual void SetSavedPlayerId(const std::string& /*id*/) {}
};

}  // namespace engine
