/*
 * Builds a set by looking up its part ids in the catalogue and copying the parts found, so those
 * parts must be stored there before any set is read. An unknown part, a missing picture or an
 * unusable price drops the set. A finished set is then compared with those LoadAll has accepted so
 * far, so of two sets sharing a part the earlier section wins.
 */
#include "character/SkinsLoaderSets.h"

#include <cmath>
#include <cstdint>

#include "character/SkinsManager.h"
#include "core/texts/LanguageController.h"

namespace {
// A normal set costs its parts less a fifth, rounded up.
std::optional<int> NormalSetPrice(const SetSkin& set) {
    // Summed in 64 bits, since several int prices together can exceed an int.
    int64_t sum = int64_t(set.helmetSkin.shopPrice) + set.footSkin.shopPrice + set.torsoSkin.shopPrice;
    if (set.trailSkin) sum += set.trailSkin->shopPrice;
    // Parts at 100, 50 and 33 sum to 183, and 146.4 rounds up to 147.
    float price = std::ceil(static_cast<float>(sum) * 0.8f);
    // As a float kNoPrice becomes 2147483648, so whatever passes this test fits the cast to int.
    if (price >= float(SkinsLoaderCommon::kNoPrice)) return std::nullopt;
    return static_cast<int>(price);
}
}  // namespace

bool SkinsLoaderSets::IsSetUnique(const SetSkin& setSkin) const {
    for (const SetSkin& other : skins) {
        if (other.helmetSkin.id == setSkin.helmetSkin.id || other.footSkin.id == setSkin.footSkin.id ||
            other.torsoSkin.id == setSkin.torsoSkin.id)
            return false;
        // Two sets without a trail do not clash; trails count only when both sets have one.
        if (other.trailSkin && setSkin.trailSkin && other.trailSkin->id == setSkin.trailSkin->id)
            return false;
    }
    return true;
}

std::optional<SetSkin> SkinsLoaderSets::LoadItem(const engine::IniFile& ini, const std::string& section) {
    namespace common = SkinsLoaderCommon;
    // The price key is required even of a normal set, whose price is then worked out from its
    // parts.
    if (!common::HasKeys(ini, section, {kIdSet, kIdHelmet, kIdFoot, kIdTorso, kImage, kPrice}))
        return std::nullopt;
    std::optional<int> id = ConvertStringIdToIntId(ini.GetString(section, kIdSet, "0"));
    if (!id) return std::nullopt;
    std::optional<int> helmetId = ConvertStringIdToIntId(ini.GetString(section, kIdHelmet, "0"));
    const HelmetSkin* helmet = helmetId ? skinsManager.GetHelmetSkin(*helmetId) : nullptr;
    if (!helmet) return std::nullopt;
    std::optional<int> footId = ConvertStringIdToIntId(ini.GetString(section, kIdFoot, "0"));
    const FootSkin* foot = footId ? skinsManager.GetFootSkin(*footId) : nullptr;
    if (!foot) return std::nullopt;
    std::optional<int> torsoId = ConvertStringIdToIntId(ini.GetString(section, kIdTorso, "0"));
    const TorsoSkin* torso = torsoId ? skinsManager.GetTorsoSkin(*torsoId) : nullptr;
    if (!torso) return std::nullopt;
    std::string image = pathToShopImages + ini.GetString(section, kImage);
    if (!CanLoadSprite(image)) return std::nullopt;

    SetSkin set;
    set.id = *id;
    set.skinId = *id;
    set.shopImage = image;
    set.helmetSkin = *helmet;
    set.footSkin = *foot;
    set.torsoSkin = *torso;
    // An absent key reads as "-1", which converts to none and leaves the set without a trail. A
    // valid id that the catalogue does not know rejects the set instead.
    if (std::optional<int> trailId = ConvertStringIdToIntId(ini.GetString(section, kIdTrail, "-1"))) {
        const TrailSkin* trail = skinsManager.GetTrailSkin(*trailId);
        if (!trail) return std::nullopt;
        set.trailSkin = *trail;
    }
    set.setNameTag = ini.GetString(section, kNameTag);
    if (!set.setNameTag.empty() && languageController)
        set.setNameTranslated = languageController->GetLocalizedStringWithNewLineCharacters(set.setNameTag);
    set.isElite = common::ReadElite(ini, section, kIsElite);
    // Needs the parts, the trail and the elite flag filled in above, because a normal price is
    // computed from them.
    std::optional<int> price = set.isElite ? common::ReadPrice(ini, section, kPrice) : NormalSetPrice(set);
    if (!price) return std::nullopt;
    set.shopPrice = *price;
    if (!IsSetUnique(set)) {
        engine::Debug::Log("Duplicate item/items in set for " + pathToIniFile + " section=" + section);
        return std::nullopt;
    }
    return set;
}
