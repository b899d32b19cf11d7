/*
 * Runs a football match: it draws the sides, steers the nearest player to a loose ball and handles
 * goals. InitData leaves players, keepers and ball inactive, ReadyMatch assigns the slots and
 * activates them, StartMatch sets keepers and players going, and EndMatch deactivates them again.
 * A goal arrives over the listener bus as a slot and an own-goal flag; the handler frees and hides
 * the ball, updates the score and brings the ball back after a delay.
 */
#include "game/scenes/match/SceneMatch.h"

#include <algorithm>
#include <utility>

#include "engine/core/object.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ListenerManager.h"
#include "game/scenes/DelayToHandle.h"

namespace decider {

void SceneMatch::onCreate() {
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Register(ListenType::MATCH_GETSCORE,
                                              BusHandler::Make(this, &SceneMatch::OnListen_GetScore));
}

void SceneMatch::onDestroy() {
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Unregister(ListenType::MATCH_GETSCORE,
                                                BusHandler::Make(this, &SceneMatch::OnListen_GetScore));
}

// Runs before the players' own frame (the scene is made first), so their speed limit and
// anti-stall apply to the new heading.
void SceneMatch::onTick(float) {
    MatchBall* b = ball.get();
    // A hidden ball ends the chase too, so nobody is steered between a goal and the relaunch.
    if (!b || !b->object().activeInHierarchy() || b->AttachedPlayer()) return;
    const eng::Vec2 at = ballFrame.position(b->object()).xy();
    // Each player's body and position are looked up once a tick.
    eng::Rigidbody2D* nearest = nullptr;
    eng::Vec2 from{};
    float best = 0;
    eachPlayer([&](MatchPlayer& p) {
        if (!p.object().activeInHierarchy()) return;
        eng::Rigidbody2D* rb = p.Rb();
        if (!rb || !rb->simulated()) return;
        const eng::Vec2 position = playerFrame.position(p.object()).xy();
        // Squared distances sort the same way as real ones, so no root is needed. On a tie the
        // earlier player in the list wins, since only a strictly smaller distance replaces the
        // best.
        const float d = (position - at).lengthSquared();
        if (!nearest || d < best) {
            nearest = rb;
            from = position;
            best = d;
        }
    });
    if (!nearest) return;
    const eng::Vec2 to = at - from;
    const float length = to.length();
    // A player practically on top of the ball has no usable heading, and the division below would
    // blow up.
    if (length < 1e-4f) return;
    // A player already faster than the chase speed only changes heading. With the ball 3 to the
    // right and 4 up, a speed of 2 is raised to 6 and gives (3.6, 4.8), while 10 is kept and gives
    // (6, 8).
    const float speed = std::max(nearest->velocity().length(), kChaseSpeed);
    nearest->setVelocity(to * (speed / length));
}

void SceneMatch::InitData() {
    BaseScene::InitData();
    eachKeeper([](MatchKeeper& k) {
        k.Clear();
        k.object().setActive(false);
    });
    eachPlayer([](MatchPlayer& p) {
        p.Clear();
        p.object().setActive(false);
    });
    if (MatchBall* b = ball.get()) {
        b->InitData();
        b->object().setActive(false);
    }
}

void SceneMatch::ReadyMatch(const BusValue& data) {
    BaseScene::ReadyMatch(data);
    // A relaunch still waiting from earlier play would otherwise clear the ball in the middle of
    // the new match.
    stopAllRoutines();
    eachKeeper([](MatchKeeper& k) {
        k.ReadyMatch();
        k.object().setActive(true);
    });
    if (MatchBall* b = ball.get()) {
        b->InitData();
        b->object().setActive(true);
    }
    // The side draw: the first team plays for slot a, the second for 1 - a.
    int a = static_cast<int>(LevelManager::Instance()->MatchRandom().rangeInclusive(0, 1));
    firstTeamSlot = a;
    // Here i is the index of a team's first player, 0 and then 2, and j covers that pair. If a is
    // drawn as 1, players 0 and 1 get slot 1 and players 2 and 3 get slot 0; the keeper and goal
    // at i / 2 follow their team.
    for (std::size_t i = 0; i <= 2; i += 2) {
        if (i == 2) a = 1 - a;
        for (std::size_t j = i; j < i + 2 && j < players.size(); ++j)
            if (MatchPlayer* p = players[j].get()) {
                p->InitData(a);
                p->object().setActive(true);
            }
        const std::size_t team = i / 2;
        // The keeper's InitData also works out its patrol targets, so StartMatch relies on this
        // having run.
        if (team < keepers.size())
            if (MatchKeeper* k = keepers[team].get()) k->InitData(a);
        if (team < goals.size())
            if (MatchGoal* g = goals[team].get()) g->SetOwner(a);
    }
}

void SceneMatch::StartMatch(const BusValue& data) {
    BaseScene::StartMatch(data);
    eachKeeper([](MatchKeeper& k) { k.StartMatch(); });
    eachPlayer([](MatchPlayer& p) { p.StartMatch(); });
}

void SceneMatch::PauseMatch(bool paused) {
    BaseScene::PauseMatch(paused);
    eachKeeper([paused](MatchKeeper& k) { k.PauseMatch(paused); });
    eachPlayer([paused](MatchPlayer& p) { p.PauseMatch(paused); });
}

void SceneMatch::EndMatch(const BusValue& data) {
    BaseScene::EndMatch(data);
    // Keeps a relaunch pending from a last goal from showing the ball again after the end.
    stopAllRoutines();
    eachKeeper([](MatchKeeper& k) {
        k.EndMatch();
        k.object().setActive(false);
    });
    eachPlayer([](MatchPlayer& p) {
        p.EndMatch();
        p.object().setActive(false);
    });
    if (MatchBall* b = ball.get()) {
        b->EndMatch();
        b->object().setActive(false);
    }
}

void SceneMatch::Clear() {
    BaseScene::Clear();
    eachKeeper([](MatchKeeper& k) { k.Clear(); });
    eachPlayer([](MatchPlayer& p) { p.Clear(); });
    if (MatchBall* b = ball.get()) b->Clear();
    stopAllRoutines();
}

void SceneMatch::OnListen_GetScore(const BusValue& v) {
    // The pointer form of any_cast gives null for another type instead of throwing; the pair type
    // must match the goal's broadcast exactly.
    const auto* goal = std::any_cast<std::pair<int, bool>>(&v);
    if (!goal) return;
    MatchBall* b = ball.get();
    if (b) {
        b->Clear();
        b->object().setActive(false);
    }
    // The link is held at both ends, so the players must forget the ball as well; a further goal
    // contact then finds no carried ball.
    eachPlayer([](MatchPlayer& p) { p.DispatchBall(); });
    if (AudioManager::HasInstance()) {
        if (goal->second)
            AudioManager::Instance()->PlaySound(SoundGame::Sound_Own_Goal);
        else
            AudioManager::Instance()->PlayGoalSound();
    }
    if (MatchInfo* m = matchInfo.get()) m->UpdateScore(goal->first, goal->second);
    // The routine outlives this call, so it keeps a handle and looks the ball up again when the
    // delay ends.
    const eng::Handle<MatchBall> again(b);
    startRoutine(DelayToHandle(kRelaunchDelay, [again] {
        if (MatchBall* r = again.get()) {
            r->object().setActive(true);
            r->ReadyMatch();
        }
    }));
}

}  // namespace decider
