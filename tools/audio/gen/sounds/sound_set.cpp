/*
 * Pairs sound ids with the functions that synthesise them and the peaks they are levelled to, and
 * turns one entry into finished samples. The table holds callables only, so no audio is made until
 * renderSoundClip calls an entry's make.
 */
#include "tools/audio/gen/sounds/sound_set.h"

#include "tools/audio/gen/sounds/clips.h"
#include "tools/audio/synth/mix.h"

namespace audiogen {

// Built once, on the first call. Ids have gaps, so an index is not a soundValue: Sound_Count sits
// at index 5 with value 6.
const std::vector<SoundClip>& soundClips() {
    // Peaks balance perceived loudness: dense crowd noise can sit at -1 dBFS, while pure tones
    // (whistle, beep) sound far louder at the same peak and sit lower.
    static const std::vector<SoundClip> kClips = {
        {"Sound_Button", 0, "button_click", -4.0f, makeButtonClick},
        {"Sound_Unbox_Reward", 1, "reward_unbox", -3.0f, makeUnboxReward},
        {"Sound_GetReward", 2, "reward_get", -4.0f, makeGetReward},
        {"Sound_Noti", 3, "notice_chime", -3.0f, makeNoticeChime},
        {"Sound_Error", 4, "error_buzz", -8.0f, makeErrorBuzz},
        {"Sound_Count", 6, "countdown_beep", -9.0f, makeCountdownBeep},
        {"Sound_Go", 7, "go_whistle", -8.0f, makeGoWhistle},
        {"Sound_Ball_Hit", 8, "ball_hit", -3.0f, makeBallHit},
        {"Sound_Ball_Hit_Ball", 9, "ball_hit_ball", -4.0f, makeBallHitBall},
        {"Sound_TimeOut", 10, "timeout_whistle", -8.0f, makeTimeOutWhistle},
        {"Sound_Own_Goal", 11, "own_goal_groan", -1.0f, makeOwnGoalGroan},
        {"Sound_Goal", 40, "goal_cheer_1", -1.0f, [] { return makeGoalCheer(1); }},
        {"Sound_Goal_2", 41, "goal_cheer_2", -1.0f, [] { return makeGoalCheer(2); }},
        {"Sound_Goal_3", 42, "goal_cheer_3", -1.0f, [] { return makeGoalCheer(3); }},
        {"Sound_Goal_4", 43, "goal_cheer_4", -1.0f, [] { return makeGoalCheer(4); }},
        {"Sound_Goal_5", 44, "goal_cheer_5", -1.0f, [] { return makeGoalCheer(5); }},
    };
    return kClips;
}

synth::Samples renderSoundClip(const SoundClip& clip) {
    synth::Samples samples = clip.make();
    // Trimming must come before the fades: it may cut where the signal is still slightly above
    // zero, and the 5 ms fade-out then brings that new end down to zero.
    synth::trimSilence(samples, -70.0f);
    synth::normalizePeak(samples, clip.peakDb);
    synth::fadeEdges(samples, 0.0005, 0.005);
    return samples;
}

}  // namespace audiogen
