/*
 * Numbers the sound effects and offers a printable name for each.
 */
#pragma once

namespace decider {

// Sound effect ids.
enum class SoundGame : int {
    Sound_Button = 0,
    Sound_Unbox_Reward = 1,
    Sound_GetReward = 2,
    Sound_Noti = 3,
    Sound_Error = 4,
    Sound_Count = 6,
    Sound_Go = 7,
    Sound_Ball_Hit = 8,
    Sound_Ball_Hit_Ball = 9,
    Sound_TimeOut = 10,
    Sound_Own_Goal = 11,
    // PlayGoalSound adds an offset to this value, so the five goal ids must stay consecutive.
    Sound_Goal = 40,
    Sound_Goal_2 = 41,
    Sound_Goal_3 = 42,
    Sound_Goal_4 = 43,
    Sound_Goal_5 = 44,
};

const char* SoundGameName(SoundGame s);

}  // namespace decider
