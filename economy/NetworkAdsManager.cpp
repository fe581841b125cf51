/*
 * Fetches one advert description over HTTP and turns it into an advert on screen. Awake gathers
 * the collaborators, the platform number and the address that Start needs for its request. The
 * requester is given this object as receiver, so the reply comes back through OnMessageReceived,
 * is parsed into an AdJson, checked against the visited adverts by name, and handed to AdsCreator.
 */
#include "economy/NetworkAdsManager.h"

#include "core/save/UserPreferences.h"
#include "core/state/Globals.h"
#include "core/texts/GameLanguage.h"
#include "economy/FullScreenAd.h"
#include "economy/WatchedAdsSerializer.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/GameObject.h"

namespace {
// With a start position of 0, rfind can match only at the beginning, so this is a prefix test; the
// scheme must be in lower case.
bool WebAddress(const std::string& address) {
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}
const engine::Setting<std::string>& ServerAddress() {
    // The maker's service; a setting, as every address is.
    static engine::Setting<std::string> setting{NetworkAdsManager::kServerAddressSetting,
                                                "https://vellmora.example/AdsData/GetAdData.php", WebAddress};
    return setting;
}
// Runs ServerAddress() during static initialization, so the setting exists before a manager asks
// for it; the comma expression only supplies a value to store.
[[maybe_unused]] const bool declaredAtStart = (ServerAddress(), true);
}  // namespace

NetworkAdsManager* NetworkAdsManager::AddToScene() {
    return engine::GameObject::Create(kObjectName)->AddComponent<NetworkAdsManager>();
}

void NetworkAdsManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    CreateDependecies();
    platformId = engine::Platform::device().platform() == engine::RuntimePlatform::IPhone ? 2 : 1;
    adsServerAddress = ServerAddress().Get();
}

void NetworkAdsManager::CreateDependecies() {
    globals = Globals::instance();
    userPreferences = UserPreferences::FindHolder();
    watchedAdsSerializer = gameObject()->GetOrAddComponent<WatchedAdsSerializer>();
    requester_ = gameObject()->GetOrAddComponent<LittleRequester::LittleHttpNetworkRequester>();
}

void NetworkAdsManager::Start() {
    if (GameLanguage::LanguageName(GameLanguage::GetSystemLanguageForDevice()) == "Polish") DownloadOnStartGameAd();
}

void NetworkAdsManager::DownloadOnStartGameAd() {
    if (!requester_) return;
    // Without a record holder the request still goes out, with 0 as the run count.
    int runs = userPreferences ? userPreferences->playerData.gameRuns : 0;
    requester_->SendRequest({CreateDownloadAdURL(static_cast<int>(AdType::OnGameStart), runs), "", this});
}

// The values are all integers, so nothing needs URL escaping. For value 7 on an iPhone without
// Globals, the query ends in &ApplicationID=19&ValueOfRequest=7&PlatfromID=2.
std::string NetworkAdsManager::CreateDownloadAdURL(int adType, int value) const {
    int application = globals ? globals->applicationId : 19;
    return adsServerAddress + "?AdTypeRequest=" + std::to_string(adType) + "&ApplicationID=" + std::to_string(application) +
           "&ValueOfRequest=" + std::to_string(value) + "&PlatfromID=" + std::to_string(platformId);
}

void NetworkAdsManager::OnMessageReceived(const LittleRequester::LittleResponse& response) { ParseReceivedResponse(response); }

void NetworkAdsManager::ParseReceivedResponse(const LittleRequester::LittleResponse& response) {
    // A failed or empty reply ends here without a log line; the warning below is kept for text
    // that arrived but does not describe an advert.
    if (!response.result || response.data.empty()) return;
    std::optional<AdJson> ad = ParseAdJson(response.data);
    if (!ad) {
        engine::Debug::LogWarning("NetworkAdsManager: the advert reply is no advert");
        return;
    }
    if (watchedAdsSerializer && watchedAdsSerializer->WasAdVisited(ad->AdName)) return;
    AdsCreator::CreateAdFromJson(*ad);
}

std::optional<AdJson> NetworkAdsManager::ParseAdJson(const std::string& text) {
    auto tree = engine::Json::Parse(text);
    if (!tree || !tree->is_object()) return std::nullopt;
    AdJson ad;
    if (!engine::Json::FromTree(*tree, ad)) return std::nullopt;
    return ad;
}
