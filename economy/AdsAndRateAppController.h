// After a completed game: counts it and decides whether the rate-the-game prompt is due.
#pragma once

class AdsAndRateAppController {
public:
    static void WhatNext();
};
