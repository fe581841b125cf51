// The preview jumper's cheer: every enabled preview plays its purchase animation when a skin is
// bought, an elite one (paid with cards) its bigger cheer, then idles again.
#pragma once
#include <functional>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"

class PlayerDevelopementAnimationsController : public engine::Component {
public:
    using Handler = std::function<void(bool)>;
    std::string idleAnimation = "stand_idle";
    std::string epicPartPurchedAnimation = "happy_elite";
    std::string normalPartPurchedAnimation = "happy";

    // The purchase event of this run: the handlers of every enabled preview, in subscription order.
    static engine::Event<bool>& OnEquipementPartPurched();
    static void Rise(bool isEpic);
    static engine::Event<bool>::Id Register(Handler onEquipementAction);
    static void Unregister(engine::Event<bool>::Id subscription);

    void OnEquipementPurchedAnimation(bool isEpic);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Event<bool>::Id subscription_ = 0;
};
