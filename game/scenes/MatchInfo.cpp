/*
 * Keeps one match's scores and goal list, writes them to the world texts, and runs the clock whose
 * end calls LevelManager::EndMatch. ReadyMatch fills in names, icons and zeros, StartMatch builds
 * the clock sequence, and UpdateScore stamps each goal with the minute the clock last showed.
 * Clock tweens are filed under this object's id and banner tweens under the goal banner's, so one
 * kind can be ended while the other runs on.
 */
#include "game/scenes/MatchInfo.h"

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/TweenTextExtension.h"
#include "game/ui/participants/ParticipantNames.h"

namespace decider {
namespace {

// Null without a data manager, without app data or for an index outside the list; callers then
// show "--" or the no-icon sprite. The pointer leads into the Participants vector, so it must not
// be kept across a change to that list.
ParticipantItemModel* participant(int idx) {
    UDModelApp* app = DataManager::HasInstance() ? DataManager::Instance()->UdmApp() : nullptr;
    if (!app || idx < 0 || idx >= static_cast<int>(app->Participants.size())) return nullptr;
    return &app->Participants[static_cast<std::size_t>(idx)];
}

void playSound(SoundGame sound) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(sound);
}

void setActive(const eng::Handle<eng::Object>& o, bool active) {
    if (eng::Object* obj = o.get()) obj->setActive(active);
}

}  // namespace

// Pads to two digits and lets longer numbers through: 0 gives 00', 12 gives 12' and 105 gives
// 105'.
std::string MatchInfo::ClockText(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value) + "'";
}

void MatchInfo::setText(const eng::Handle<eng::WorldText>& text, const std::string& value) {
    if (eng::WorldText* t = text.get()) t->setText(value);
}

void MatchInfo::killTweens() {
    world().systemOrAdd<eng::TweenManager>().killById(eng::tweenIdOf(object()));
}

void MatchInfo::killBannerTweens() {
    if (eng::Object* banner = tmpGoal.get())
        world().systemOrAdd<eng::TweenManager>().killById(eng::tweenIdOf(*banner));
}

// Null only when there is no configuration to take a fallback from, or when the icon found is
// itself null.
SpriteRef MatchInfo::GetIcon(int idx) const {
    const AppConfigSO* config = DataManager::HasInstance() ? &DataManager::Instance()->AppConfigSO : nullptr;
    ParticipantItemModel* p = participant(idx);
    if (!config) return nullptr;
    return p ? p->Icon(*config) : config->sprNoneIcon;
}

void MatchInfo::Clear() {
    // Tweens go first, so that a clock still running cannot write over the texts blanked below.
    killTweens();
    killBannerTweens();
    score_1 = score_2 = 0;
    shownMinute = 0;
    goals.clear();
    setText(tmpScore_1, "");
    setText(tmpScore_2, "");
    setText(tmpTimer, "");
    setActive(tmpGoal, false);
    setText(tmpPlayer_1, "--");
    setText(tmpPlayer_2, "--");
    setActive(tmpOwnGoal, false);
}

void MatchInfo::ReadyMatch() {
    setText(tmpTimer, ClockText(0));
    shownMinute = 0;
    const eng::Handle<eng::SpriteRenderer> icons[] = {sprIcon_1, sprIcon_2};
    for (int i = 0; i < 2; ++i)
        if (eng::SpriteRenderer* r = icons[i].get()) {
            r->setSprite(WorldIconSprite(GetIcon(i)));
        }
    score_1 = score_2 = 0;
    goals.clear();
    setText(tmpScore_1, "0");
    setText(tmpScore_2, "0");
    const ParticipantItemModel* p0 = participant(0);
    const ParticipantItemModel* p1 = participant(1);
    setText(tmpPlayer_1, p0 ? FitName(p0->Name, kNameShownCodePoints) : "--");
    setText(tmpPlayer_2, p1 ? FitName(p1->Name, kNameShownCodePoints) : "--");
    setActive(tmpOwnGoal, false);
}

void MatchInfo::StartMatch() {
    killTweens();
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    // T is both the last number shown and the length in seconds, so the clock advances by one per
    // second; it is 0 without a LevelManager.
    const int T = LevelManager::HasInstance() ? LevelManager::Instance()->MatchTime() : 0;
    // A golden-goal period says so on its clock.
    const bool golden = LevelManager::HasInstance() && LevelManager::Instance()->GoldenGoal();
    auto clock =
        TweenTextExtension::DOTextMeshInt(tmpTimer.get(), 0, T, static_cast<float>(T), [this, golden](int v) {
            // Recorded without the "GG " prefix, as the number UpdateScore stores with a goal.
            shownMinute = v;
            return golden ? "GG " + ClockText(v) : ClockText(v);
        });
    eng::Sequence seq = tweens.sequence(eng::tweenIdOf(object())).setOwner(this);
    // Without a clock text the sequence still has to last the match.
    if (clock.isActive())
        seq.append(clock);
    else
        seq.appendInterval(static_cast<float>(T));
    // The warning sound is placed by absolute time inside the sequence: for T = 30 it plays at
    // 27.5 seconds.
    seq.insertCallback(static_cast<float>(T) - 2.5f, [] { playSound(SoundGame::Sound_TimeOut); })
        .onComplete([] {
            if (LevelManager::HasInstance()) LevelManager::Instance()->EndMatch();
        });
}

void MatchInfo::UpdateScore(int index, bool isOwnGoal) {
    // An own goal flips the side: index 0 scores for slot 0 normally and for slot 1 on an own
    // goal, while index 1 with an own goal scores for slot 0.
    const int slot = (index == 0) != isOwnGoal ? 0 : 1;
    if (slot == 0) {
        setText(tmpScore_1, std::to_string(++score_1));
    } else {
        setText(tmpScore_2, std::to_string(++score_2));
    }
    goals.push_back({shownMinute, slot, isOwnGoal});
    DoAnimationGoal(isOwnGoal);
    // A golden goal stops the clock and ends the match at the next tween update, outside the
    // goal's own handler.
    if (goals.size() == 1 && LevelManager::HasInstance() && LevelManager::Instance()->GoldenGoal()) {
        // The running clock must go, or it would reach its end and call EndMatch as well. The
        // replacement sequence takes the same id, so killTweens can still cancel it.
        killTweens();
        world()
            .systemOrAdd<eng::TweenManager>()
            .sequence(eng::tweenIdOf(object()))
            .setOwner(this)
            .appendInterval(0)
            .onComplete([] {
                if (LevelManager::HasInstance()) LevelManager::Instance()->EndMatch();
            });
    }
}

void MatchInfo::DoAnimationGoal(bool isOwnGoal) {
    // The previous banner's sequence is ended before both banners are hidden; otherwise its last
    // step could hide the banner about to be shown.
    killBannerTweens();
    setActive(tmpGoal, false);
    setActive(tmpOwnGoal, false);
    const eng::Handle<eng::Object> banner = isOwnGoal ? tmpOwnGoal : tmpGoal;
    eng::Object* b = banner.get();
    if (!b) return;
    b->setActive(true);
    b->setLocalScale({0.3f, 0.3f, 1});
    auto& tweens = world().systemOrAdd<eng::TweenManager>();
    // Looks the banner up through its handle at each call, because these steps run after this
    // method has returned.
    auto scaleTo = [banner](float s) {
        if (eng::Object* o = banner.get()) o->setLocalScale({s, s, 1});
    };
    // Filed under tmpGoal's key even for the own-goal banner, so any new goal cuts it short.
    const std::string id = tmpGoal ? eng::tweenIdOf(*tmpGoal.get()) : eng::tweenIdOf(*b);
    // The banner grows from 0.3 to 1 in 0.4 s, overshooting on the way, then snaps to 0.9 and back
    // to 1 at intervals of 0.2 s, and is hidden 1 second after it appeared.
    tweens.sequence(id)
        .setOwner(this)
        .append(tweens.scale(b, 1.0f, 0.4f).setEase(eng::Ease::OutBack))
        .appendCallback([] {
            if (LevelManager::HasInstance()) LevelManager::Instance()->ActiveVibrate(VibrateType::Click);
        })
        .appendInterval(0.2f)
        .appendCallback([scaleTo] { scaleTo(0.9f); })
        .appendInterval(0.2f)
        .appendCallback([scaleTo] { scaleTo(1.0f); })
        .appendInterval(0.2f)
        .onComplete([banner] {
            if (eng::Object* o = banner.get()) o->setActive(false);
        });
}

// Leaves the scores and goals in place for whoever shows the result; Clear and ReadyMatch reset
// them.
void MatchInfo::EndMatch() {
    killTweens();
    killBannerTweens();
    setActive(tmpGoal, false);
    setActive(tmpOwnGoal, false);
}

}  // namespace decider
