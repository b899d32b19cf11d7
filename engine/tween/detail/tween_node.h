// Private to engine/tween: the record behind every tween and sequence handle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/alpha_target.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_ref.h"

namespace eng {

namespace tween_detail {

inline constexpr std::uint32_t kNoNode = ~0u;

enum class Kind : std::uint8_t { Tween, Sequence };

// What a tween drives.
// clang-format off
enum class Property : std::uint8_t {
    Float, Double, Int, Long,
    Position, PositionX, PositionY,
    LocalPosition, LocalX, LocalY,
    LocalScale, Rotation, LocalRotation,
    Alpha,
};
// clang-format on

enum class State : std::uint8_t {
    Free,     // slot unused
    Waiting,  // made; takes its first step at the manager's next update
    Running,  // top-level and stepping, or owned by a sequence
    Dead,     // killed or finished; the slot is freed at the end of the manager's update
};

using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(double)>,
                            std::function<void(int)>, std::function<void(std::int64_t)>>;

// What a top-level record does on the updates until something it shows can change: nothing
// it shows moves (Quiet: its time runs on below quietUntil), or it waits out its delay.
enum class Sleep : std::uint8_t { None, Quiet, Delay };

inline constexpr std::uint64_t kNoEpoch = ~std::uint64_t{0};

// One step of a sequence: a child tween or sequence, or a callback, at a time in the sequence.
struct Entry {
    double start = 0;
    double length = 0;              // the child's delay plus all its loops; 0 for callbacks
    std::uint32_t child = kNoNode;  // kNoNode: a callback entry
    std::function<void()> callback;
    double last = 0;       // child time last shown
    bool touched = false;  // reached in the current pass
};

// Laid out hot first: what every update of a running tween reads sits in the first cache lines.
struct Node {
    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Tween;
    Property property = Property::Float;
    Ease curve = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    bool paused = false;
    bool unscaled = false;
    bool begun = false;     // past its delay; start values captured
    bool locked = false;    // started or owned by a sequence: its timing is fixed
    bool backward = false;  // sequences: the current pass runs from the end to the start
    Sleep sleep = Sleep::None;
    bool mayRest = false;        // top-level: a delay, a sequence or a whole number
    std::uint8_t ownerSeen = 0;  // TweenPool::Owner as of ownerEpoch
    int loops = 1;               // -1: forever
    int loop = 0;                // loops finished
    double delayLeft = 0;
    double pos = 0;                       // time into the current loop
    double duration = 0;                  // one loop, seconds
    double quietUntil = 0;                // Sleep::Quiet: below this pos a show changes nothing
    double busyUntil = 0;                 // below this pos a child moves on every update: no use looking
    std::uint64_t ownerEpoch = kNoEpoch;  // the world's activity epoch ownerSeen was read in

    // Tweens.
    double fromValue = 0, toValue = 0;
    std::int64_t fromInt = 0, toInt = 0;
    // Whole numbers: the value last handed to the setter, which is not called again until the
    // rounded value moves (a counter changes a few times a second but updates every frame).
    std::int64_t shownWhole = 0;
    bool wholeShown = false;
    // Inside a sequence, a linear whole-number tween knows the stretch of its own time over
    // which the rounded value cannot move; seeks inside it are skipped.
    double holdFrom = 1, holdTo = 0;
    Vec3 from{}, to{};
    Setter setter;
    Handle<Object> object;
    Handle<Component> component;
    // The owner: an object (active in the hierarchy) or a component (active and enabled).
    bool owned = false;
    Handle<Object> ownerObject;
    Handle<Component> ownerComponent;
    AlphaTarget* alphaTarget = nullptr;  // the same instance as `component`; valid while it lives

    float delay = 0;
    std::uint32_t parent = kNoNode;
    std::string id;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Sequences.
    std::vector<Entry> entries;  // sorted by start, stable
    double lastInsert = 0;       // where join places the next child
    double seqTime = 0;          // sequence time last shown
    // Forward passes: how many leading entries are done for this pass (callbacks fired,
    // children shown at their end), so a long sequence does not walk them every update.
    std::size_t settled = 0;

    double totalLength() const {
        return delay + (loops < 0 ? duration : duration * static_cast<double>(loops));
    }
};

}  // namespace tween_detail
}  // namespace eng
