// The data-protection consent gate: European Union devices are asked before the adverts start.
#pragma once
#include <array>
#include <string>

class RODO {
public:
    static constexpr const char* kInfoTemplate = "RODO_Info";
    static constexpr const char* kPrivacyMenuTemplate = "RODO_Privacy_Menu";
    static constexpr const char* kCancelConsentTemplate = "RODO_CancelConsent_Sucessfully";

    static constexpr std::array<const char*, 27> europeanUnionRegionCodes = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "GR", "ES", "NL", "IE",
        "LT", "LU", "LV", "MT", "DE", "PL", "PT", "RO", "SK", "SI", "SE", "HU", "IT"};

    // Asks the device's region afresh (logged) and matches it exactly.
    static bool IsInEuropeanUnion();
    // Starts the adverts when consent is given or not needed; otherwise opens the consent panel.
    static void TryOpenRODOPanel();
};
