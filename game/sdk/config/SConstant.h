// The in-house layer's constant names and numbers.
#pragma once

namespace decider::SConstant {

// Preference keys (whole numbers).
inline constexpr const char* PLAY_PREF_RATE_APP = "PLAY_PREF_RATE_APP";
inline constexpr const char* PLAY_PREF_SUGGEST_ = "PLAY_PREF_SUGGEST_";  // + GameID
inline constexpr const char* PLAY_PREF_CLEAR_DATA = "PLAY_PREF_CLEAR_DATA";
inline constexpr const char* PLAY_PREF_CLEAR_RATE = "PLAY_PREF_CLEAR_RATE";
inline constexpr const char* PLAY_PREF_OPEN_APP_COUNT = "PLAY_PREF_OPEN_APP_COUNT";
inline constexpr const char* PLAY_PREF_FIRST_PLAY = "PLAY_PREF_FIRST_PLAY";
inline constexpr const char* PLAY_PREF_SOUND = "PLAY_PREF_SOUND";
inline constexpr const char* PLAY_PREF_MUSIC = "PLAY_PREF_MUSIC";

// The packaged configuration (a text resource) and the two downloaded files under the data
// folder.
inline constexpr const char* LOCAL_CONFIG_PATH = "Tessarin/Files/config_app_local-android";
inline constexpr const char* REMOTE_CONFIG_FILE = "data/config/config_app_remote-android.json";
inline constexpr const char* GLOBAL_SUGGEST_FILE = "data/config/config_suggest_remote-android.json";

inline constexpr const char* SDK_CONTAINER = "SDK_CONTAINER";

// Where the internet check asks when the configuration names no address: a public page that
// answers a GET with success and an empty body.
inline constexpr const char* INTERNET_CHECK_URL = "https://www.gstatic.com/generate_204";

inline constexpr float TIME_DELTA_TOAST = 1.5f;
inline constexpr float MOVE_DELTA_TOAST = 30.0f;
inline constexpr int SUGGEST_LIMIT_DOWNLOAD_RES = 2;

}  // namespace decider::SConstant
