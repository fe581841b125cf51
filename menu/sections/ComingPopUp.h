// A small pop-up telling that a part of the game is still to come, on the back-key stack while shown.
#pragma once
#include <string>

#include "core/ui/IBackAction.h"
#include "engine/scene/Component.h"

class ComingPopUp : public engine::Component, public IBackAction {
public:
    static constexpr const char* kTemplate = "UI/UI_ComingSoon";
    static constexpr const char* kObjectName = "UI_ComingSoon(Clone)";

    // Opens the pop-up naming the part (a text id); a second one replaces nothing and opens none.
    static ComingPopUp* Show(const std::string& partTextId);

    void Start() override;
    void OnBackAction() override { Close(); }
    void Close();
    void OnDestroy() override;
};
