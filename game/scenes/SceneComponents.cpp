/*
 * Binds the class and member names that scene templates use to C++ component types, so that a
 * template can be turned into live objects. RegisterSceneComponents adds the building parts first,
 * then the scoreboard, the countdown and the classes of the seven scenes. Three small helper
 * templates add the fields that several types have in common and hand the same entry back, so a
 * type's own fields can be chained on. The strings are the template side of the link: a renamed
 * member may keep its string, while a changed string needs the templates changed as well.
 */
#include "game/scenes/SceneComponents.h"

#include "engine/resources/resources.h"
#include "game/scenes/CommonCounterStart.h"
#include "game/scenes/MatchInfo.h"
#include "game/scenes/SceneClasses.h"
#include "game/scenes/circle/CircleGoal.h"
#include "game/scenes/circle_night/CircleNightGoal.h"
#include "game/scenes/fall/FallGoal.h"
#include "game/scenes/keeper/KeeperGoal.h"
#include "game/scenes/parts/ArtParts.h"
#include "game/scenes/parts/PhysicsParts.h"

namespace decider {
namespace {

// Adds the three settings the four collider parts share. It goes by member name, so a Part without
// offset, friction or bounciness does not compile, and returning `t` lets the caller go on with
// the fields of its own shape.
template <class Part>
eng::ComponentType<Part>& colliderFields(eng::ComponentType<Part>& t) {
    return t.field("offset", &Part::offset)
        .field("friction", &Part::friction)
        .field("bounciness", &Part::bounciness);
}

void registerParts(eng::ComponentRegistry& r) {
    // One entry covers all four shapes, so every field stays open to a template whatever `shape`
    // says. The pairs tie a template's word to its enum value; a further eng::Shape needs a pair
    // here before a template can name it.
    r.add<ShapeArt>("ShapeArt")
        .field("shape", &ShapeArt::shape,
               {{"Circle", eng::Shape::Circle},
                {"Ring", eng::Shape::Ring},
                {"RoundedRect", eng::Shape::RoundedRect},
                {"Line", eng::Shape::Line}})
        .field("radius", &ShapeArt::radius)
        .field("thickness", &ShapeArt::thickness)
        .field("size", &ShapeArt::size)
        .field("cornerRadius", &ShapeArt::cornerRadius)
        .field("from", &ShapeArt::from)
        .field("to", &ShapeArt::to)
        .field("width", &ShapeArt::width)
        .field("roundCaps", &ShapeArt::roundCaps)
        .field("color", &ShapeArt::color)
        .field("order", &ShapeArt::order);
    r.add<SpriteArt>("SpriteArt")
        .field("sprite", &SpriteArt::sprite)
        .field("color", &SpriteArt::color)
        .field("order", &SpriteArt::order);
    r.add<TextArt>("TextArt")
        .field("text", &TextArt::text)
        .field("bold", &TextArt::bold)
        .field("fontSize", &TextArt::fontSize)
        .field("align", &TextArt::align,
               {{"Left", eng::TextAlign::Left},
                {"Center", eng::TextAlign::Center},
                {"Right", eng::TextAlign::Right}})
        .field("pixelsPerUnit", &TextArt::pixelsPerUnit)
        .field("color", &TextArt::color)
        .field("order", &TextArt::order);
    r.add<TrailArt>("TrailArt")
        .field("time", &TrailArt::time)
        .field("startWidth", &TrailArt::startWidth)
        .field("endWidth", &TrailArt::endWidth)
        .field("startColor", &TrailArt::startColor)
        .field("endColor", &TrailArt::endColor)
        .field("minVertexDistance", &TrailArt::minVertexDistance)
        .field("order", &TrailArt::order);
    r.add<CameraArt>("CameraArt")
        .field("orthographicSize", &CameraArt::orthographicSize)
        .field("background", &CameraArt::background);
    r.add<ArcArt>("ArcArt")
        .field("radius", &ArcArt::radius)
        .field("thickness", &ArcArt::thickness)
        .field("fromDegrees", &ArcArt::fromDegrees)
        .field("toDegrees", &ArcArt::toDegrees)
        .field("roundCaps", &ArcArt::roundCaps)
        .field("color", &ArcArt::color)
        .field("order", &ArcArt::order);
    r.add<GlowArt>("GlowArt")
        .field("radius", &GlowArt::radius)
        .field("innerRadius", &GlowArt::innerRadius)
        .field("inner", &GlowArt::inner)
        .field("outer", &GlowArt::outer)
        .field("fillOutside", &GlowArt::fillOutside)
        .field("order", &GlowArt::order);
    r.add<NetArt>("NetArt")
        .field("size", &NetArt::size)
        .field("spacing", &NetArt::spacing)
        .field("lineWidth", &NetArt::lineWidth)
        .field("color", &NetArt::color)
        .field("order", &NetArt::order);

    // Body and collider parts only carry settings. BuildSceneObject instantiates the whole tree
    // first and then calls MaterialiseParts, which makes the engine's bodies and colliders from
    // them, so the values must be in the parts by then.
    r.add<BodyPart>("BodyPart")
        .field("type", &BodyPart::type,
               {{"Dynamic", eng::BodyType::Dynamic},
                {"Kinematic", eng::BodyType::Kinematic},
                {"Static", eng::BodyType::Static}})
        .field("mass", &BodyPart::mass)
        .field("gravityScale", &BodyPart::gravityScale)
        .field("linearDamping", &BodyPart::linearDamping)
        .field("angularDamping", &BodyPart::angularDamping)
        .field("bullet", &BodyPart::bullet);
    // The calls all work on one entry: `add` returns it, colliderFields puts in the shared three,
    // and `radius` makes the fourth field of CirclePart.
    colliderFields(r.add<CirclePart>("CirclePart")).field("radius", &CirclePart::radius);
    colliderFields(r.add<BoxPart>("BoxPart")).field("size", &BoxPart::size);
    colliderFields(r.add<EdgePart>("EdgePart"))
        .field("points", &EdgePart::points)
        .field("closed", &EdgePart::closed);
    colliderFields(r.add<RingPart>("RingPart"))
        .field("radius", &RingPart::radius)
        .field("segments", &RingPart::segments)
        .field("gapSegments", &RingPart::gapSegments)
        .field("gapCenterDegrees", &RingPart::gapCenterDegrees)
        .field("outside", &RingPart::outside);
}

// For types that have both members under these names. MatchPlayer goes through here too, though it
// is registered as a player.
template <class Ball>
eng::ComponentType<Ball>& ballFields(eng::ComponentType<Ball>& t) {
    return t.field("sprIcon", &Ball::sprIcon).field("maxSpeed", &Ball::maxSpeed);
}

// For the two arenas built on CircleArena, which declares yardInside and balls; matchInfo comes
// from BaseScene above it. Naming the members through Scene lets one helper serve both, although
// their yard and ball handles differ in type.
template <class Scene>
eng::ComponentType<Scene>& arenaFields(eng::ComponentType<Scene>& t) {
    return t.field("matchInfo", &Scene::matchInfo)
        .field("yardInside", &Scene::yardInside)
        .field("balls", &Scene::balls);
}

}  // namespace

// Has to run on a registry before that registry is given to BuildSceneObject, since the templates
// refer to components by the names added here.
void RegisterSceneComponents(eng::ComponentRegistry& r) {
    registerParts(r);
    // One registration serves all seven scenes: each has a matchInfo field through which its
    // template points at the scoreboard.
    r.add<MatchInfo>("MatchInfo")
        .field("sprIcon_1", &MatchInfo::sprIcon_1)
        .field("sprIcon_2", &MatchInfo::sprIcon_2)
        .field("tmpScore_1", &MatchInfo::tmpScore_1)
        .field("tmpScore_2", &MatchInfo::tmpScore_2)
        .field("tmpTimer", &MatchInfo::tmpTimer)
        .field("tmpGoal", &MatchInfo::tmpGoal)
        .field("tmpOwnGoal", &MatchInfo::tmpOwnGoal)
        .field("tmpPlayer_1", &MatchInfo::tmpPlayer_1)
        .field("tmpPlayer_2", &MatchInfo::tmpPlayer_2);
    r.add<CommonCounterStart>("CommonCounterStart")
        .field("tmpCount", &CommonCounterStart::tmpCount)
        .field("tmpEffect", &CommonCounterStart::tmpEffect);

    // The order of `balls` in the template matters: ReadyMatch hands each ball its position as its
    // slot. An empty handle is skipped without closing the gap, so with entry 0 unset, entry 1
    // still plays for slot 1.
    arenaFields(r.add<SceneCircle>("SceneCircle"));
    ballFields(r.add<CircleBall>("CircleBall"));
    // SpeedRot is declared in TurningYard, so this is a pointer to a member of the base class,
    // which `field` has to accept. The yard's direction has no field because ReadyMatch draws it
    // for each match.
    r.add<CircleYardInside>("CircleYardInside").field("SpeedRot", &CircleYardInside::SpeedRot);
    // No fields: the ball class and the event are template arguments of BallGoal, fixed at compile
    // time. The entry is still needed for a template to name the component.
    r.add<CircleGoal>("CircleGoal");

    arenaFields(r.add<SceneCircleNight>("SceneCircleNight"))
        .field("border", &SceneCircleNight::border)
        .field("spCircleBorder", &SceneCircleNight::spCircleBorder)
        .field("clCircleBorder", &SceneCircleNight::clCircleBorder);
    // `trail` may stay unset, as CircleNightBall::Clear tests the handle before it erases
    // anything.
    ballFields(r.add<CircleNightBall>("CircleNightBall")).field("trail", &CircleNightBall::trail);
    r.add<CircleNightYardInside>("CircleNightYardInside").field("SpeedRot", &CircleNightYardInside::SpeedRot);
    r.add<CircleNightGoal>("CircleNightGoal");
    // With gCircle unset a hit shows no pulse: DoAnimation returns before it builds the sequence.
    r.add<CircleNightBorder>("CircleNightBorder").field("gCircle", &CircleNightBorder::gCircle);

    r.add<SceneKeeper>("SceneKeeper")
        .field("matchInfo", &SceneKeeper::matchInfo)
        .field("keeper", &SceneKeeper::keeper)
        .field("shoe", &SceneKeeper::shoe)
        .field("balls", &SceneKeeper::balls);
    // Alone among the types that go through ballFields, this one also takes a minSpeed.
    ballFields(r.add<KeeperBall>("KeeperBall")).field("minSpeed", &KeeperBall::minSpeed);
    r.add<KeeperGoal>("KeeperGoal");
    // The key is DistanceY here but DistanceX for MatchKeeper and StadiumGoal, so settings cannot
    // be carried over between them by name.
    r.add<KeeperKeeper>("KeeperKeeper")
        .field("DistanceY", &KeeperKeeper::DistanceY)
        .field("SpeedMove", &KeeperKeeper::SpeedMove)
        .field("SpeedRot", &KeeperKeeper::SpeedRot)
        .field("gHand", &KeeperKeeper::gHand);
    r.add<KeeperShoe>("KeeperShoe").field("SpeedRot", &KeeperShoe::SpeedRot);

    r.add<SceneFall>("SceneFall").field("matchInfo", &SceneFall::matchInfo).field("balls", &SceneFall::balls);
    ballFields(r.add<FallBall>("FallBall"));
    r.add<FallGoal>("FallGoal");
    r.add<FallCover>("FallCover");

    // The key is `ball` in the singular; the circle, keeper, fall and stadium scenes use `balls`,
    // and the grandstand scene `gbBall`.
    r.add<SceneMatch>("SceneMatch")
        .field("matchInfo", &SceneMatch::matchInfo)
        .field("players", &SceneMatch::players)
        .field("keepers", &SceneMatch::keepers)
        .field("goals", &SceneMatch::goals)
        .field("ball", &SceneMatch::ball);
    // The two rim slots are separate fields, not a list, so a third slot would need a new member
    // and a new line here.
    ballFields(r.add<MatchPlayer>("MatchPlayer"))
        .field("sprRim", &MatchPlayer::sprRim)
        .field("clRimSlot0", &MatchPlayer::clRimSlot0)
        .field("clRimSlot1", &MatchPlayer::clRimSlot1);
    r.add<MatchBall>("MatchBall");
    r.add<MatchKeeper>("MatchKeeper")
        .field("Speed", &MatchKeeper::Speed)
        .field("DistanceX", &MatchKeeper::DistanceX)
        .field("sprIcon", &MatchKeeper::sprIcon);
    r.add<MatchGoal>("MatchGoal")
        .field("Index", &MatchGoal::Index)
        .field("sprIcon", &MatchGoal::sprIcon)
        .field("sprLine", &MatchGoal::sprLine)
        .field("clSlot0", &MatchGoal::clSlot0)
        .field("clSlot1", &MatchGoal::clSlot1);

    r.add<SceneGrandstand>("SceneGrandstand")
        .field("matchInfo", &SceneGrandstand::matchInfo)
        .field("gbBall", &SceneGrandstand::gbBall)
        .field("grandstandScores", &SceneGrandstand::grandstandScores);
    // Registers maxSpeed alone, so it does not go through ballFields, which would ask for sprIcon
    // too.
    r.add<GrandstandBall>("GrandstandBall").field("maxSpeed", &GrandstandBall::maxSpeed);
    r.add<GrandstandGoal>("GrandstandGoal")
        .field("Index", &GrandstandGoal::Index)
        .field("sprIcon", &GrandstandGoal::sprIcon)
        .field("gLight", &GrandstandGoal::gLight);

    r.add<SceneStadium>("SceneStadium")
        .field("matchInfo", &SceneStadium::matchInfo)
        .field("goal", &SceneStadium::goal)
        .field("balls", &SceneStadium::balls);
    ballFields(r.add<StadiumBall>("StadiumBall"));
    r.add<StadiumGoal>("StadiumGoal")
        .field("Speed", &StadiumGoal::Speed)
        .field("DistanceX", &StadiumGoal::DistanceX);
}

}  // namespace decider
