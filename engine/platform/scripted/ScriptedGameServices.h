// A sign-in played from a script: answers on the next frame with the scripted outcome.
#pragma once
#include "engine/platform/CallbackQueue.h"
#include "engine/platform/GameServices.h"

namespace engine {

class ScriptedGameServices : public GameServices {
public:
    void Authenticate(std::function<void(const SignInResult&)> done) override {
        ++authenticateCalls;
        CallbackQueue::Post(guard_, [this, done = std::move(done)] {
            authenticated_ = result.success;
            if (done) done(result);
        });
    }
    bool isAuthenticated() const override { return authenticated_; }

    SignInResult result{true, "g0000000001", "Player"};
    int authenticateCalls = 0;

private:
    CallbackGuard guard_ = MakeCallbackGuard();
    bool authenticated_ = false;
};

}  // namespace engine
