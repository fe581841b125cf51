#include "core/save/SkinSetCatalog.h"

namespace {
std::function<ISkinSetCatalog*()>& provider() {
    static std::function<ISkinSetCatalog*()> p;
    return p;
}
}  // namespace

ISkinSetCatalog* ISkinSetCatalog::Current() { return provider() ? provider()() : nullptr; }

void ISkinSetCatalog::SetProvider(std::function<ISkinSetCatalog*()> p) { provider() = std::move(p); }
