// The take-off banner: the verdict on the take-off's strength and timing, with its sound.
#pragma once
#include "jump/room/QualityBanner.h"

class JumpQualityController : public QualityBanner {
public:
    void Awake() override;
    void PlayQualityAnimation(float quality, float sign);

protected:
    void Show() override;
    void Hide() override;
};
