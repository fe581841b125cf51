// The prize scene "PrizeScene" with its templates, and the development view "PrizeScenePreview"
// that shows it for a sample record.
#pragma once

struct PrizeScene {
    static void Register();
    static void Build();
};
