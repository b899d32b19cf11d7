#pragma once

#include "tools/audio/synth/signal.h"

namespace audiogen {

// One maker per effect clip. Each returns the raw clip; the sound set trims, normalises and
// fades it. Seeds are fixed inside, so every call gives the same samples.

// Interface
synth::Samples makeButtonClick();
synth::Samples makeUnboxReward();
synth::Samples makeGetReward();
synth::Samples makeNoticeChime();
synth::Samples makeErrorBuzz();

// Match flow and play
synth::Samples makeCountdownBeep();
synth::Samples makeGoWhistle();
synth::Samples makeTimeOutWhistle();
synth::Samples makeBallHit();
synth::Samples makeBallHitBall();

// Goals; variant 1..5 picks one of five different cheers
synth::Samples makeGoalCheer(int variant);
synth::Samples makeOwnGoalGroan();

}  // namespace audiogen
