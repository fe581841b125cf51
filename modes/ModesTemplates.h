// The result screens' object templates (series summary with its result bar, waiting screen) and the
// stand-in prize scene.
#pragma once

struct ModesTemplates {
    static constexpr const char* kBarTemplate = "UI/SummaryBar";
    // Registers the templates; the prize scene only when no other subsystem has registered it.
    static void Register();
};
