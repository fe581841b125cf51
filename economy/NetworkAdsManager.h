// Asks the maker's advert-data service, once per launch and only on Polish devices, for a house
// advert, and builds it unless the player has clicked it before. Sits on the loading scene of the
// start-up road, kept across scenes so a late reply still arrives.
#pragma once
#include <optional>
#include <string>

#include "core/server/LittleHttpNetworkRequester.h"
#include "economy/AdJson.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Globals;
class UserPreferences;
class WatchedAdsSerializer;

class NetworkAdsManager : public engine::Component, public LittleRequester::ILittleReceiver {
public:
    static constexpr const char* kObjectName = "NetworkAdsManager";
    static constexpr const char* kServerAddressSetting = "ads.serverAddress";

    std::string adsServerAddress;
    engine::Ref<Globals> globals;
    engine::Ref<UserPreferences> userPreferences;
    engine::Ref<WatchedAdsSerializer> watchedAdsSerializer;
    int platformId = -1;

    // Puts one on a new object of the present scene.
    static NetworkAdsManager* AddToScene();

    void Awake() override;
    void Start() override;
    void CreateDependecies();
    void DownloadOnStartGameAd();
    std::string CreateDownloadAdURL(int adType, int value) const;
    void OnMessageReceived(const LittleRequester::LittleResponse& response) override;
    void ParseReceivedResponse(const LittleRequester::LittleResponse& response);
    static std::optional<AdJson> ParseAdJson(const std::string& text);

private:
    engine::Ref<LittleRequester::LittleHttpNetworkRequester> requester_;
};
