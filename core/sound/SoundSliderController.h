// The sound on/off switch of the options screen, on the save record's `sound`.
#pragma once
#include "core/ui/SliderController.h"
#include "engine/ui/Image.h"

class SoundSliderController : public SliderController {
public:
    // The switch's "on" picture.
    engine::Ref<engine::Image> soundOn;

    void SetInitialState() override;
    void OnValueChange() override;
};
