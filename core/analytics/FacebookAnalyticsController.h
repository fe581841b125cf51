// Sets up the social network's SDK and reports the app's activation at start and at every resume.
#pragma once
#include "engine/scene/Component.h"

class FacebookAnalyticsController : public engine::Component {
public:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    static void Activate();
};
