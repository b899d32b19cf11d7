#pragma once

namespace decider {

// Game events; each row's value is what handlers receive.
enum class ListenType : int {
    ANALYTICS_INITED = 0,      // none
    CIRCLE_GETSCORE = 1,       // CircleBall*
    GRANDSTAND_GETSCORE = 2,   // int: the goal's participant slot
    STADIUM_GETSCORE = 3,      // StadiumBall*
    FALL_GETSCORE = 4,         // FallBall*
    FALL_OUTSIDE = 5,          // FallBall*
    KEEPER_GETSCORE = 6,       // KeeperBall*
    MATCH_GETSCORE = 7,        // std::pair<int, bool>: scoring slot, own goal
    CIRCLENIGHT_GETSCORE = 8,  // CircleNightBall*
};

// In-house events.
enum class SListenType : int {
    ADS_CLICKED_ADS = 2,
    ADS_BANNER_LOADED = 3,
    ADS_INTERSITITIAL_SHOW = 4,
    ADS_INTERSITITIAL_CLOSE = 5,
    ADS_VIDEO_SHOWING = 6,
    ADS_VIDEO_FAILED = 7,
    ADS_VIDEO_FINISHED = 8,
    ADS_VIDEO_SKIPED = 9,
    ADS_VIDEO_CLOSED = 10,
    ADS_VIDEO_REWARDED = 11,  // bool: the reward was earned
    ADS_OPEN_SHOW = 12,
    ADS_OPEN_CLOSE = 13,
    ADS_OPEN_FAILED = 14,
    ADS_ATT_FINISH = 16,
    ANALYTIS_RECORD = 17,  // std::string: the analytics event name
    ANY_ACTION = 18,
    CLICKED_BUTTON = 19,
    FINISHED_DAILY_REWARD = 20,
    GAMECENTER_AUTHENTICATED = 21,
    SUGGEST_APP_SHOW = 22,  // bool: shown
};

}  // namespace decider
