/*
 * Decides from the device's region and the stored consent whether the adverts may start at once or
 * the player must be asked first.
 */
#include "core/consent/RODO.h"

#include "core/state/Globals.h"
#include "core/save/UserPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"

bool RODO::IsInEuropeanUnion() {
    std::string region = engine::Platform::device().region();
    engine::Debug::Log("[Locale] Device region: " + region);
    for (const char* code : europeanUnionRegionCodes)
        if (region == code) return true;
    return false;
}

void RODO::TryOpenRODOPanel() {
    bool inUnion = IsInEuropeanUnion();
    UserPreferences* holder = UserPreferences::FindHolder();
    // A missing preferences holder counts as no consent, so a European Union device is then asked.
    bool accepted = holder && holder->playerData.RODOAccepted;
    if (accepted || !inUnion) {
        if (Globals* globals = Globals::instance()) globals->OnRodoAccepted();
        return;
    }
    engine::Instantiate(kInfoTemplate);
}
