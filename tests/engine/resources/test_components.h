// Components, a resource type and the registry shared by the resources tests.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/resources/resources.h"

namespace restest {

enum class Side { Left, Right };
enum class Mood { Calm, Angry };  // named at registration, not by trait

}  // namespace restest

template <>
struct eng::EnumNames<restest::Side> {
    static constexpr std::array<eng::EnumName<restest::Side>, 2> kNames{
        {{"Left", restest::Side::Left}, {"Right", restest::Side::Right}}};
};

namespace restest {

struct TextAsset {
    std::string text;
};

// Collects life-cycle calls in the world, so a test can see which hooks ran and in what order.
class HookLog : public eng::WorldSystem {
public:
    explicit HookLog(eng::World&) {}
    std::vector<std::string> calls;
};

class Recorder : public eng::Component {
public:
    std::string tag;

protected:
    virtual std::string describe() const { return tag; }
    void onCreate() override { record("create:" + describe()); }
    void onEnable() override { record("enable:" + tag); }
    void onDisable() override { record("disable:" + tag); }
    void onDestroy() override { record("destroy:" + tag); }

private:
    void record(std::string call) {
        if (auto* log = world().system<HookLog>()) log->calls.push_back(std::move(call));
    }
};

class Mover : public Recorder {
public:
    float speed = 0;
    int count = 0;
    bool flag = false;
    double ratio = 0;
    std::string label;
    Side side = Side::Left;
    Mood mood = Mood::Calm;
    eng::Vec2 offset;
    eng::Vec3 point;
    eng::Color tint;
    std::vector<int> numbers;
    std::vector<Side> sides;
    std::vector<Mood> moods;
    std::vector<eng::Color> palette;
    std::array<float, 2> pair{};
    eng::Handle<eng::Object> target;
    eng::Handle<Mover> peer;
    std::vector<eng::Handle<eng::Object>> waypoints;
    eng::ResourceRef<TextAsset> text;

protected:
    // References are resolved before any creation hook runs: show what `target` names then.
    std::string describe() const override { return tag + (target ? "->" + target->name() : ""); }
};

// Changes what it was given when created: a later build of the same file must not see it.
class Spender : public eng::Component {
public:
    std::string note;
    std::vector<int> stock;
    std::vector<eng::Color> shades;
    eng::Vec3 spot;

protected:
    void onCreate() override {
        note += "+";
        stock.push_back(static_cast<int>(stock.size()));
        if (!shades.empty()) shades.front().r *= 0.5f;
        spot.z += 1;
    }
};

inline eng::ComponentRegistry makeRegistry() {
    eng::ComponentRegistry registry;
    auto& recorder = registry.add<Recorder>("Recorder").field("tag", &Recorder::tag);
    registry.add<Mover>("Mover")
        .inherits(recorder)
        .field("speed", &Mover::speed)
        .field("count", &Mover::count)
        .field("flag", &Mover::flag)
        .field("ratio", &Mover::ratio)
        .field("label", &Mover::label)
        .field("side", &Mover::side)
        .field("mood", &Mover::mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
        .field("offset", &Mover::offset)
        .field("point", &Mover::point)
        .field("tint", &Mover::tint)
        .field("numbers", &Mover::numbers)
        .field("sides", &Mover::sides)
        .field("moods", &Mover::moods, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
        .field("palette", &Mover::palette)
        .field("pair", &Mover::pair)
        .field("target", &Mover::target)
        .field("peer", &Mover::peer)
        .field("waypoints", &Mover::waypoints)
        .field("text", &Mover::text);
    registry.add<Spender>("Spender")
        .field("note", &Spender::note)
        .field("stock", &Spender::stock)
        .field("shades", &Spender::shades)
        .field("spot", &Spender::spot);
    return registry;
}

inline std::filesystem::path fixtureRoot() {
    return std::filesystem::path(DECIDER_TEST_FIXTURES) / "templates";
}

// The installed roots plus the fixtures, with a loader for .txt resources.
inline std::unique_ptr<eng::Resources> makeResources() {
    auto resources = std::make_unique<eng::Resources>();
    resources->roots().add(fixtureRoot());
    resources->registerLoader<TextAsset>(
        [](const std::filesystem::path& file) {
            std::ifstream in(file, std::ios::binary);
            return std::make_shared<TextAsset>(
                TextAsset{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        },
        {".txt"});
    return resources;
}

// Keeps expected template errors out of the test output while counting them.
class QuietLog {
public:
    QuietLog() {
        previous_ = eng::setLogSink([this](eng::LogLevel level, std::string_view) {
            if (level == eng::LogLevel::Error) ++errors;
        });
    }
    ~QuietLog() { eng::setLogSink(std::move(previous_)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    int errors = 0;

private:
    eng::LogSink previous_;
};

}  // namespace restest
