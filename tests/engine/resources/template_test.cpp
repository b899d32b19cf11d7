#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <typeinfo>

#include "game/support/TestFolder.h"
#include "tests/engine/resources/test_components.h"

namespace {

using eng::Object;
using eng::World;
using restest::HookLog;
using restest::Mover;
using restest::Recorder;

TEST(Template, BuildsTheTreeWithFieldsReferencesAndHooksParentFirst) {
    World world;
    auto& log = world.addSystem<HookLog>(world);
    const auto registry = restest::makeRegistry();
    auto resources = restest::makeResources();
    Object* scene = world.createObject("Scene");

    auto built = eng::instantiate(world, registry, *resources, "Prefabs/Good/Player", scene);
    ASSERT_TRUE(built.ok()) << built.error().message;
    Object* player = built.value();
    ASSERT_EQ(player->parent(), scene);
    EXPECT_EQ(player->name(), "Player");
    EXPECT_EQ(player->layer(), 3);
    EXPECT_EQ(player->localPosition(), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(player->localEulerAngles(), (eng::Vec3{0, 0, 45}));
    EXPECT_EQ(player->localScale(), (eng::Vec3{2, 2, 1}));

    Object* body = player->find("Body");
    Object* hand = player->find("Body/Hand");
    Object* badge = player->find("Badge1");
    ASSERT_TRUE(body && hand && badge);
    EXPECT_EQ(body->localEulerAngles(), (eng::Vec3{0, 0, 10}));
    EXPECT_EQ(badge->localPosition(), (eng::Vec3{5, 0, 0}));  // the instance overrides the nested root
    EXPECT_FALSE(player->find("Hidden")->activeSelf());

    const Mover* m = player->getComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->tag, "root");  // registered on the base, taken over by inherits()
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->count, 7);
    EXPECT_TRUE(m->flag);
    EXPECT_DOUBLE_EQ(m->ratio, 0.25);
    EXPECT_EQ(m->label, "hero");
    EXPECT_EQ(m->side, restest::Side::Right);
    EXPECT_EQ(m->mood, restest::Mood::Angry);
    EXPECT_EQ(m->offset, (eng::Vec2{1, -1}));
    EXPECT_EQ(m->point, (eng::Vec3{4, 5, 0}));
    EXPECT_EQ(m->tint, eng::Color::rgba8(255, 0, 0, 128));
    EXPECT_EQ(m->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m->sides,
              (std::vector<restest::Side>{restest::Side::Left, restest::Side::Right, restest::Side::Left}));
    EXPECT_EQ(m->moods, (std::vector<restest::Mood>{restest::Mood::Calm, restest::Mood::Angry}));
    EXPECT_EQ(m->palette, (std::vector<eng::Color>{{0, 0, 1, 1}, eng::Color::rgba8(0, 255, 0)}));
    EXPECT_EQ(m->pair, (std::array<float, 2>{0.5f, 1.5f}));
    EXPECT_EQ(m->target.get(), hand);
    EXPECT_EQ(m->peer.get(), body->getComponent<Mover>());
    ASSERT_EQ(m->waypoints.size(), 3u);
    EXPECT_EQ(m->waypoints[0].get(), player);
    EXPECT_EQ(m->waypoints[1].get(), hand);
    EXPECT_FALSE(m->waypoints[2]);
    ASSERT_TRUE(m->text);
    EXPECT_EQ(m->text->text, "hello from the fixtures\n");
    EXPECT_EQ(body->getComponent<Mover>()->target.get(), player);  // "" is the template root
    // A nested template resolves its paths against its own root.
    EXPECT_EQ(badge->getComponent<Mover>()->target.get(), badge->find("Icon"));

    // References were already in place when the hooks ran; the inactive object got none, the
    // disabled component its creation only.
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"create:root->Hand", "enable:root", "create:body->Player",
                                        "enable:body", "create:hand", "enable:hand", "create:badge->Icon",
                                        "enable:badge", "create:icon", "enable:icon", "create:quiet"}));

    // A second instance is a tree of its own that shares the cached resource.
    auto again = eng::instantiate(world, registry, *resources, "Prefabs/Good/Player");
    ASSERT_TRUE(again.ok());
    const Mover* m2 = again.value()->getComponent<Mover>();
    EXPECT_EQ(m2->target.get(), again.value()->find("Body/Hand"));
    EXPECT_EQ(m2->text.resource, m->text.resource);
}

TEST(Template, BuildsFromJsonInMemory) {
    World world;
    const auto registry = restest::makeRegistry();
    auto resources = restest::makeResources();
    const auto doc = nlohmann::json::parse(R"({
        "name": "Made",
        "components": [{"type": "Mover", "fields": {"count": 2.0, "tint": [1, 0.5, 0], "peer": {"ref": "."}}}],
        "children": [{"template": "Prefabs/Good/Badge"}]
    })");
    auto built = eng::instantiateFromJson(world, registry, *resources, doc);
    ASSERT_TRUE(built.ok()) << built.error().message;
    const Mover* m = built.value()->getComponent<Mover>();
    EXPECT_EQ(m->count, 2);
    EXPECT_EQ(m->tint, (eng::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(m->peer.get(), m);
    EXPECT_NE(built.value()->find("Badge/Icon"), nullptr);
}

// Every object, property, component and field value of a tree, references by the path they
// reach, in one text two trees can be compared by.
std::string describeTree(const Object& o, const Object& root) {
    auto v3 = [](eng::Vec3 v) {
        return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
    };
    auto list = [](const auto& values, auto text) {
        std::string out = "[";
        for (const auto& v : values) out += text(v) + ";";
        return out + "]";
    };
    auto number = [](auto v) { return std::to_string(v); };
    auto enumName = [](auto v) { return std::to_string(static_cast<int>(v)); };
    auto colour = [](eng::Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
               std::to_string(c.a);
    };
    auto path = [&](const Object* target) {
        std::string p;
        for (; target && target != &root; target = target->parent()) p = "/" + target->name() + p;
        return target ? "root" + p : std::string("none");
    };
    std::string out = o.name() + " layer " + std::to_string(o.layer()) + (o.activeSelf() ? "" : " off") +
                      " at " + v3(o.localPosition()) + " turned " + v3(o.localEulerAngles()) + " scaled " +
                      v3(o.localScale()) + "\n";
    for (const auto& c : o.components()) {
        out += std::string("  ") + typeid(*c).name() + (c->enabled() ? "" : " disabled");
        if (const auto* r = dynamic_cast<const Recorder*>(c.get())) out += " tag " + r->tag;
        if (const auto* m = dynamic_cast<const Mover*>(c.get())) {
            out += " " + std::to_string(m->speed) + " " + std::to_string(m->count) + " " +
                   std::to_string(m->flag) + " " + std::to_string(m->ratio) + " " + m->label + " " +
                   std::to_string(static_cast<int>(m->side)) + std::to_string(static_cast<int>(m->mood)) +
                   " " + v3({m->offset.x, m->offset.y, 0}) + " " + v3(m->point) + " " + colour(m->tint) +
                   " " + list(m->numbers, number) + list(m->sides, enumName) + list(m->moods, enumName) +
                   list(m->palette, colour) + list(m->pair, number) + " " + path(m->target.get()) + " " +
                   path(m->peer ? &m->peer->object() : nullptr) + " " +
                   list(m->waypoints, [&](const auto& h) { return path(h.get()); }) + " " +
                   (m->text ? m->text.path + ":" + m->text->text : "-");
        }
        if (const auto* s = dynamic_cast<const restest::Spender*>(c.get()))
            out += " " + s->note + " " + list(s->stock, number) + list(s->shades, colour) + " " + v3(s->spot);
        out += "\n";
    }
    for (int i = 0; i < o.childCount(); ++i) out += describeTree(*o.child(i), root);
    return out;
}

// Later builds of a file come from what earlier ones kept of it; each must give the tree that
// the parsed file itself gives, hooks in the same order, and none sees what a component of an
// earlier one did to the values it was given. A type registered again under a name a kept file
// uses is looked up afresh.
TEST(Template, AKeptFileBuildsTheTreeItsJsonBuilds) {
    auto registry = restest::makeRegistry();
    auto resources = restest::makeResources();
    auto build = [&](bool fromJson) {
        World world;
        auto& log = world.addSystem<HookLog>(world);
        std::ifstream in(restest::fixtureRoot() / "Prefabs/Good/Player.json");
        auto built = fromJson
                         ? eng::instantiateFromJson(world, registry, *resources, nlohmann::json::parse(in))
                         : eng::instantiate(world, registry, *resources, "Prefabs/Good/Player");
        if (!built.ok()) return "error: " + built.error().message;
        std::string calls;
        for (const std::string& call : log.calls) calls += call + " ";
        return describeTree(*built.value(), *built.value()) + calls;
    };
    const std::string fromJson = build(true);
    EXPECT_NE(fromJson.find("Hand"), std::string::npos) << fromJson;
    EXPECT_NE(
        fromJson.find("kept+ [4;5;2;][0.500000,0.500000,0.250000,1.000000;] 1.000000,2.000000,1.000000"),
        std::string::npos)
        << fromJson;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(build(false), fromJson) << "build " << i;

    restest::QuietLog quiet;
    registry.add<Recorder>("Mover");  // the old type is gone, and with it the fields
    World world;
    auto built = eng::instantiate(world, registry, *resources, "Prefabs/Good/Player");
    ASSERT_FALSE(built.ok());
    EXPECT_NE(built.error().message.find("unknown field"), std::string::npos) << built.error().message;
}

// A template is read once and kept while its file stands unchanged; an edit takes effect on the
// next build, even one that keeps the size (told by the file's time) or the time (by its size).
TEST(Template, AnEditedFileIsReadAgain) {
    namespace fs = std::filesystem;
    const fs::path root = decider::testing::freshFolder("template-edit");
    World world;
    const auto registry = restest::makeRegistry();
    eng::Resources resources;
    resources.roots().add(root);
    const fs::path file = root / "T.json";
    auto write = [&](const char* name) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << R"({"name": ")" << name << R"("})";
    };
    auto builtName = [&] {
        auto built = eng::instantiate(world, registry, resources, "T");
        return built.ok() ? built.value()->name() : "error: " + built.error().message;
    };
    write("One");
    const auto first = fs::last_write_time(file);
    EXPECT_EQ(builtName(), "One");
    EXPECT_EQ(builtName(), "One");

    write("Two");  // same size: a later time
    fs::last_write_time(file, first + std::chrono::seconds(5));
    EXPECT_EQ(builtName(), "Two");

    write("Three");  // same time: another size
    fs::last_write_time(file, first + std::chrono::seconds(5));
    EXPECT_EQ(builtName(), "Three");

    std::ofstream(file, std::ios::binary | std::ios::trunc) << "{";  // broken, then mended
    EXPECT_TRUE(builtName().starts_with("error: "));
    write("Four");
    EXPECT_EQ(builtName(), "Four");
}

// The layout of a file means nothing to what it builds, strings keep theirs, and a value the
// layout splits in two is still refused with the line where the file has it.
TEST(Template, LayoutBetweenValuesIsInsignificant) {
    struct Case {
        const char* text;
        const char* result;  // the root's name, or a part of the error
        int layer;           // of the root when built
    };
    const Case cases[] = {
        {"{\n \"name\":\t\"A  b\\\" \\\\\",\r\n \"layer\" : 3\n}", "A  b\" \\", 3},
        {"{\"name\": \"[1 2]\", \"layer\": 1}", "[1 2]", 1},
        {"{\n \"name\": \"X\",\n \"layer\": 1 2\n}", "line 3", 0},
        {"{\n \"name\": \"X\",\n \"active\": tr ue\n}", "line 3", 0},
        {"{\"name\": \"X\\\"}", "parse error", 0},
    };
    namespace fs = std::filesystem;
    const fs::path root = decider::testing::freshFolder("template-layout");
    const auto registry = restest::makeRegistry();
    eng::Resources resources;
    resources.roots().add(root);
    restest::QuietLog quiet;
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "T" + std::to_string(n++);
        std::ofstream(root / (name + ".json"), std::ios::binary) << c.text;
        World world;
        auto built = eng::instantiate(world, registry, resources, name);
        const std::string got = built.ok() ? built.value()->name() : built.error().message;
        EXPECT_NE(got.find(c.result), std::string::npos) << c.text << " -> " << got;
        EXPECT_EQ(built.ok() ? built.value()->layer() : 0, c.layer) << c.text;
    }
}

// Values at the edges of each kind: accepted where the meaning is plain, refused where a
// silent conversion would give a wrong or undefined result.
TEST(Template, FieldValuesAtTheirEdges) {
    struct Case {
        const char* fields;
        const char* error;  // "" when the value is accepted
    };
    const Case cases[] = {
        {R"({"count": -2147483648})", ""},
        {R"({"count": 2147483648})", "integer out of range"},
        {R"({"count": 2.5})", "expected an integer"},
        {R"({"count": true})", "expected an integer"},
        {R"({"speed": 1e39})", "number out of range"},
        {R"({"flag": 1})", "expected true or false"},
        {R"({"label": 3})", "expected a string"},
        {R"({"offset": [1]})", "expected [x, y]"},
        {R"({"point": [1, 2, 3, 4]})", "expected [x, y, z]"},
        {R"({"tint": "#12345"})", "expected a colour"},
        {R"({"tint": "#GG0000"})", "expected a colour"},
        {R"({"tint": [0, 0, 255]})", "/fields/tint/2: colour channel outside 0..1"},
        {R"({"pair": [1, 2, 3]})", "expected an array of 2"},
        {R"({"sides": "Left"})", "expected an array"},
        {R"({"mood": "Sad"})", "unknown name 'Sad' (expected one of Calm, Angry)"},
        {R"({"moods": ["Calm", 0]})", "/fields/moods/1: expected the name of a value"},
        {R"({"target": "Body"})", "expected {\"ref\""},
        {R"({"target": {"ref": "Body", "extra": 1}})", "expected {\"ref\""},
        {R"({"target": null, "peer": null, "text": null})", ""},
        {R"({"text": 4})", "expected a resource path or null"},
        {R"({"text": "../templates/Texts/greeting"})", "refused"},
    };
    const auto registry = restest::makeRegistry();
    auto resources = restest::makeResources();
    restest::QuietLog quiet;
    for (const Case& c : cases) {
        World world;
        const auto doc = nlohmann::json::parse(
            std::string(R"({"components": [{"type": "Mover", "fields": )") + c.fields + "}]}");
        auto built = eng::instantiateFromJson(world, registry, *resources, doc, nullptr, "case.json");
        if (*c.error == '\0') {
            EXPECT_TRUE(built.ok()) << c.fields << ": " << built.error().message;
        } else {
            ASSERT_FALSE(built.ok()) << c.fields;
            EXPECT_NE(built.error().message.find(c.error), std::string::npos) << built.error().message;
            EXPECT_EQ(built.error().message.rfind("case.json: /components/0/fields/", 0), 0u)
                << built.error().message;
            EXPECT_TRUE(world.roots().empty());
        }
    }
}

}  // namespace
