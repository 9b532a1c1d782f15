/*
 * Pins down the engine's conventions for rectangles and coordinates. Edges count as inside, a
 * node's bounding box lies in its parent's space and follows anchor, scale and rotation, and a
 * point taken to world space and back is unchanged. Rotation is in degrees, clockwise, with y
 * pointing up.
 */
#include "EngineTestSupport.h"

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

using namespace eng;

TEST(Geometry, RectanglesIncludeTheirEdges) {
    Rect r(10, 20, 30, 40);
    struct Case { Vec2 p; bool inside; } cases[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{40, 20}, true}, {{25, 40}, true},
        {{9.99f, 30}, false}, {{40.01f, 30}, false}, {{20, 60.01f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5))) << "touching corners intersect";
    EXPECT_FALSE(r.intersectsRect(Rect(40.5f, 60, 5, 5)));
}

TEST_F(EngineTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.0f});
    n->setPosition(200, 100);
    // The anchor is at the middle of the bottom edge: 200 - 0.5 × 100 = 150, while y stays 100.
    EXPECT_EQ(n->boundingBox(), Rect(150, 100, 100, 50));
    n->setScale(-2, 1);  // mirrored: the box is the same width either way
    EXPECT_EQ(n->boundingBox(), Rect(100, 100, 200, 50));
    n->setScale(1);
    n->setRotation(90);  // clockwise: the node's up now points right
    // The height of 50 now runs from x 200 to 250, and the width of 100, halved by the anchor,
    // from y 50 to 150.
    Rect r = n->boundingBox();
    EXPECT_NEAR(r.minX(), 200, 1e-3);
    EXPECT_NEAR(r.maxX(), 250, 1e-3);
    EXPECT_NEAR(r.minY(), 50, 1e-3);
    EXPECT_NEAR(r.maxY(), 150, 1e-3);
}

TEST_F(EngineTest, NodeAndWorldSpaceRoundTrip) {
    Node* parent = Node::create();
    parent->setPosition(-300, 0);
    parent->setScale(0.5f);
    Node* child = Node::create();
    child->setPosition(100, 40);
    child->setRotation(30);
    parent->addChild(child);
    scene->addChild(parent);
    Vec2 world = child->convertToWorldSpace({10, 5});
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    // The child's origin is its pivot, so its rotation drops out: -300 + 100 × 0.5 = -250 and 40 ×
    // 0.5 = 20.
    Vec2 origin = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(origin.x, -250, 1e-3);
    EXPECT_NEAR(origin.y, 20, 1e-3);
}
