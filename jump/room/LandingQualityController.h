// The landing banner: the verdict on the landing's timing, early to late.
#pragma once
#include <vector>

#include "jump/room/QualityBanner.h"

namespace engine {
class Graphic;
}

class LandingQualityController : public QualityBanner {
public:
    std::vector<engine::Graphic*> graphics;

    void Awake() override;
    void PlayQualityAnimation(float landingQuality);

protected:
    void Show() override;
    void Hide() override;
};
