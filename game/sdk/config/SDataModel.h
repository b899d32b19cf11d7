// The in-house configuration record, read from JSON by its exact key names. An absent key
// keeps the default below; an absent record or list is an empty one, never none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/sdk/config/SConstant.h"

namespace decider {

struct SBaseModel {
    int IsOn = 0;
};

struct ForceUpdateModel : SBaseModel {
    std::string AppUrl;
};

struct AdsAdmobModel : SBaseModel {
    std::string TypeID, AppID, BannerID, InterstitialID, RewardedID, OpenID;
};

struct AdsVireoModel : SBaseModel {
    std::string TypeID, GameId, BannerID, IntersitialID, RewardedID;
};

struct AdsModel : SBaseModel {
    AdsAdmobModel Admob;
    AdsVireoModel Vireo;
    std::vector<std::string> BannerOrder, InterstitialOrder, RewardVideoOrder;
    int InterstitialFrequency = 90;
    int BannerPosition = 0;
    int OpenTime = -1;
};

struct SocialModel : SBaseModel {
    std::string TitleShareVN, TitleShareEN, ContentShareVN, ContentShareEN, FanpageUrl;
};

struct GameCenterModel : SBaseModel {
    std::string LeaderboardID;
};

struct PushNotiItemModel {
    std::string Content, Title;
    int IconNumber = 0;
};

struct PushNotiModel : SBaseModel {
    std::vector<PushNotiItemModel> Packpages;
};

struct DeveloperModel : SBaseModel {
    std::string AppID, DeveloperID, AccID;
};

struct AppModel : SBaseModel {
    std::string GameID;
    int IsVertical = 1;
    std::string GameName;
    int ApplyLang = 1;
    int IsClearRate = 0;
    int IsClearData = 0;
};

struct SuggestItemModel {
    std::string GameID, GameName, AppID, Type;
    int ApplyLang = -1;
    std::string ResUrl, LocalPath;
    int ResH = -1;
    int ResW = -1;
};

struct SuggestModel : SBaseModel {
    std::string ForceID;
    int ShowFrequency = -1;
    std::string GlobalURL;
    int OpenAppCount = -1;
    std::vector<SuggestItemModel> Packages;
};

struct SuggestGlobalModel : SBaseModel {
    std::vector<SuggestItemModel> Packages;
};

struct SDataModel {
    int ID = -1;
    int IsDownload = 0;
    std::string ConfigURL;
    // The address the internet check asks (a GET that must answer with success).
    std::string InternetCheckUrl = SConstant::INTERNET_CHECK_URL;
    ForceUpdateModel ForceUpdate;
    ::decider::AdsModel AdsModel;
    SocialModel Social;
    GameCenterModel GameCenter;
    PushNotiModel PushNoti;
    DeveloperModel Developer;
    AppModel App;
    SuggestModel Suggest;
};

// A record from JSON text: none when the text does not parse or its top level is not an
// object. A value of the wrong type is read as absent and logged once per key.
std::optional<SDataModel> ParseSDataModel(std::string_view text);
std::optional<SuggestGlobalModel> ParseSuggestGlobalModel(std::string_view text);
// Whether `text` is JSON at all (any top level), as a download is checked before it is kept.
bool IsJsonText(std::string_view text);

}  // namespace decider
