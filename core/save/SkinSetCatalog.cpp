/*
 * Asks the provider held by CoreServices anew at each call.
 */
#include "core/save/SkinSetCatalog.h"

#include "core/state/CoreServices.h"

ISkinSetCatalog* ISkinSetCatalog::Current() {
    auto& catalog = CoreServices::Get().skinSetCatalog;
    return catalog ? catalog() : nullptr;
}
