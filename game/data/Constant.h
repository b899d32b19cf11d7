#pragma once

namespace decider {

// Fixed values of the game: preferences and save-file keys, the custom picture size.
struct Constant {
    static constexpr const char* PLAY_PREF_TUTORIAL = "PLAY_PREF_TUTORIAL";
    static constexpr const char* PLAY_PREF_VIBRATE = "PLAY_PREF_VIBRATE";
    static constexpr const char* PLAY_PREF_USER_ID = "PLAY_PREF_USER_ID";
    static constexpr const char* PLAY_PREF_MUSIC_INDEX = "PLAY_PREF_MUSIC_INDEX";
    static constexpr const char* ES3_UDM_APP = "ES3_UDM_APP";
    static constexpr const char* ES3_USER_LIST_DEFAULT = "ES3_USER_LIST_DEFAULT";
    static constexpr int SIZE_TEXTURE_CUSTOM = 1024;
};

}  // namespace decider
