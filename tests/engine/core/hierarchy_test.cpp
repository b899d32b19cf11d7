/*
 * Checks the object tree: sibling order and path lookup, how transforms combine through parents,
 * and what a change of parent does to placement and activity. Each test builds a small tree in its
 * own World, changes it and reads the result back. Positions are compared through expectNear(),
 * because rotation brings rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace {

using eng::Object;
using eng::Vec3;
using eng::World;

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(CoreHierarchy, SiblingOrderAndPaths) {
    World world;
    Object* root = world.createObject("root");
    Object* a = world.createObject("a", root);
    Object* b = world.createObject("b", root);
    Object* c = world.createObject("c", b);
    EXPECT_EQ(root->find("b/c"), c);
    EXPECT_EQ(root->find("b/missing"), nullptr);
    EXPECT_EQ(world.findObject("root/b/c"), c);
    EXPECT_EQ(c->path(), "root/b/c");
    a->setAsLastSibling();
    // Moving `a` last shifts `b` down to index 0, so the order is now b, a.
    EXPECT_EQ(root->child(0), b);
    EXPECT_EQ(a->siblingIndex(), 1);
    a->setSiblingIndex(0);
    EXPECT_EQ(root->child(0), a);
}

TEST(CoreHierarchy, WorldTransformComposesThroughParents) {
    World world;
    Object* parent = world.createObject("parent");
    parent->setLocalPosition({10, 0, 1});
    parent->setLocalRotation(90);
    parent->setLocalScale({2, 2, 1});
    Object* child = world.createObject("child", parent);
    child->setLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), turns by 90
    // degrees to (0, 2) and moves by (10, 0) to (10, 2).
    expectNear(child->position(), {10, 2, 1});
    EXPECT_NEAR(child->rotation(), 90, 1e-4f);
    expectNear(child->lossyScale(), {2, 2, 1});

    child->setPosition({10, 4, 1});
    // The same steps backwards: (10, 4) minus the parent's (10, 0) is (0, 4), turned back to (4,
    // 0) and halved to (2, 0).
    expectNear(child->localPosition(), {2, 0, 0});
}

TEST(CoreHierarchy, ReparentKeepsOrMovesWorldPlacement) {
    World world;
    Object* mover = world.createObject("mover");
    mover->setLocalPosition({3, 4, 0});
    mover->setLocalRotation(30);
    Object* holder = world.createObject("holder");
    holder->setLocalPosition({1, 1, 0});
    holder->setLocalRotation(-90);

    // With true the world placement is kept and the local values are worked out anew.
    mover->setParent(holder, true);
    expectNear(mover->position(), {3, 4, 0});
    EXPECT_NEAR(mover->rotation(), 30, 1e-4f);

    mover->setParent(nullptr, true);
    Object* other = world.createObject("other");
    other->setLocalPosition({5, 0, 0});
    mover->setParent(other, false);
    // With false the local position (3, 4) is kept, so the new parent's (5, 0) moves the object to
    // (8, 4).
    expectNear(mover->position(), {8, 4, 0});
}

TEST(CoreHierarchy, ReparentUnderOwnDescendantIsRefused) {
    World world;
    Object* a = world.createObject("a");
    Object* b = world.createObject("b", a);
    // `b` has to leave `a` first, or moving `a` under it would itself be refused.
    b->setParent(nullptr);
    a->setParent(b);
    EXPECT_EQ(a->parent(), b);
    b->setParent(a);  // would make a cycle
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(CoreHierarchy, ReparentUnderInactiveParentDeactivates) {
    World world;
    Object* off = world.createObject("off");
    off->setActive(false);
    Object* o = world.createObject("o");
    o->setParent(off);
    // The object's own flag stays on; only the state that takes its parents into account is off.
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FALSE(o->activeInHierarchy());
}

}  // namespace
