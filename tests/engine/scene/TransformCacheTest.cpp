// World transforms are cached: what moves recomputes, what stands still does not, and
// whatever reads them (sprite corners, the drawn quads) follows a moved parent.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderStage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Keeps the corners of every quad of the last frame.
class QuadRecorder : public Renderer {
 public:
  std::vector<QuadCorners> quads;
  void BeginFrame(const Color&) override { quads.clear(); }
  void DrawQuad(const Texture*, const Rect&, const QuadCorners& corners, const Color&) override {
    quads.push_back(corners);
  }
  void DrawFan(const Texture*, std::span<const GeometryVertex>, const Color&) override {}
  void PushClip(const RectInt&) override {}
  void PopClip() override {}
  void EndFrame() override {}
  int outputWidth() const override { return 200; }
  int outputHeight() const override { return 400; }
  bool ReadPixels(Image&) override { return false; }
};

// A camera showing 4 units of height on 200 x 400 pixels (100 px a unit), and a
// parent with a child sprite one unit to its right.
class TransformCacheTest : public ::testing::Test {
 protected:
  TransformCacheTest() : stage(&recorder) {
    engine.SetStage(StageSlot::Render, &stage);
    CreateGameObject("Camera").AddComponent<Camera>().SetOrthographicSize(2);
    parent = &CreateGameObject("parent");
    child = &parent->AddChild(GameObject::CreateDetached("child"));
    child->transform().SetLocalPosition({1, 0, 0});
    auto texture = std::make_shared<Texture>(10, 10, std::vector<uint32_t>(100, 0xFFFFFFFFu));
    sprite = &child->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::FullImage(texture, 100));  // 0.1 units square
  }
  ~TransformCacheTest() override { engine.SetStage(StageSlot::Render, nullptr); }

  // The drawn quad's centre, in screen pixels.
  Vec2 DrawnCentre() {
    engine.Step(1.0f / 60);
    EXPECT_EQ(recorder.quads.size(), 1u);
    if (recorder.quads.empty()) return {};
    const QuadCorners& q = recorder.quads.front();
    return (q[0] + q[2]) * 0.5f;
  }

  Engine engine;
  QuadRecorder recorder;
  RenderStage stage;
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(TransformCacheTest, MovedParentMovesItsChildsCornersAndDrawnQuad) {
  EXPECT_EQ(DrawnCentre(), (Vec2{200, 200}));  // one unit right of the centre
  parent->transform().SetLocalPosition({0, 1, 0});
  EXPECT_EQ(DrawnCentre(), (Vec2{200, 100}));
  EXPECT_EQ(child->transform().position(), (Vec3{1, 1, 0}));

  parent->transform().SetLocalRotation(90);  // the child swings round to above the parent
  const Vec2 turned = DrawnCentre();
  EXPECT_NEAR(turned.x, 100, 1e-3);
  EXPECT_NEAR(turned.y, 0, 1e-3);
  parent->transform().SetLocalScale({2, 2, 1});  // and twice as far, twice as large
  const QuadCorners c = sprite->WorldCorners();
  EXPECT_NEAR(std::fabs(c[0].x - c[2].x), 0.2f, 1e-5);
  EXPECT_NEAR((c[0].y + c[2].y) / 2, 3.0f, 1e-5);
}

TEST_F(TransformCacheTest, UnchangedSceneRecomputesNothing) {
  DrawnCentre();
  const uint64_t settled = Transform::worldRecomputations();
  for (int i = 0; i < 3; ++i) DrawnCentre();
  EXPECT_EQ(Transform::worldRecomputations(), settled);

  // Writing back the values a transform has is no change either.
  parent->transform().SetLocalPosition(parent->transform().localPosition());
  child->transform().SetPosition(child->transform().position());
  DrawnCentre();
  EXPECT_EQ(Transform::worldRecomputations(), settled);

  // A moved child recomputes itself; a moved parent its whole subtree, once.
  child->transform().SetLocalRotation(10);
  DrawnCentre();
  EXPECT_EQ(Transform::worldRecomputations(), settled + 1);
  parent->transform().SetLocalPosition({0, 0.5f, 0});
  parent->transform().SetLocalRotation(5);
  DrawnCentre();
  EXPECT_EQ(Transform::worldRecomputations(), settled + 3);
}

TEST_F(TransformCacheTest, ReparentedObjectFollowsItsNewParent) {
  GameObject& other = CreateGameObject("other");
  other.transform().SetLocalPosition({-1, -1, 0});
  EXPECT_EQ(child->transform().position(), (Vec3{1, 0, 0}));  // read (and cached) first
  child->SetParent(&other, false);  // keeps its local position under the new parent
  EXPECT_EQ(child->transform().position(), (Vec3{0, -1, 0}));
  EXPECT_EQ(DrawnCentre(), (Vec2{100, 300}));

  child->SetParent(parent, true);  // keeps its world position: the local one changes
  EXPECT_EQ(child->transform().localPosition(), (Vec3{0, -1, 0}));
  parent->transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(child->transform().position(), (Vec3{1, -1, 0}));
}

TEST_F(TransformCacheTest, ReparentingThatKeepsTheWorldPoseMovesNothingBelow) {
  parent->transform().SetLocalRotation(30);
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject& below = child->AddChild(GameObject::CreateDetached("below"));
  below.transform().SetLocalPosition({0, 1, 0});
  struct Holder {
    Vec3 position;
    float rotation;
    Vec3 scale;
  };
  for (const Holder& h : {Holder{{3, -2, 0}, 0, {1, 1, 1}}, Holder{{-1, 4, 0}, -75, {0.5f, 3, 1}}}) {
    GameObject& holder = CreateGameObject("holder");
    holder.transform().SetLocalPosition(h.position);
    holder.transform().SetLocalRotation(h.rotation);
    holder.transform().SetLocalScale(h.scale);
    const Transform& t = child->transform();
    const Vec3 position = t.position(), scale = t.lossyScale(), belowPosition = below.transform().position();
    const float rotation = t.rotation();
    holder.transform().position();  // read: the move itself has nothing to recompute
    const uint64_t settled = Transform::worldRecomputations();

    child->SetParent(&holder, true);
    EXPECT_EQ(Transform::worldRecomputations(), settled);
    EXPECT_EQ(t.position(), position);
    EXPECT_EQ(t.rotation(), rotation);
    EXPECT_EQ(t.lossyScale(), scale);
    EXPECT_EQ(below.transform().position(), belowPosition);
    // The local values were worked out from the kept pose: the new parent carries it.
    holder.transform().SetLocalPosition(h.position + Vec3{1, 0, 0});
    EXPECT_NEAR(t.position().x, position.x + 1, 1e-4f);
    EXPECT_NEAR(t.position().y, position.y, 1e-4f);
    EXPECT_NEAR(t.rotation(), rotation, 1e-4f);
    EXPECT_NEAR(t.lossyScale().y, scale.y, 1e-5f);
    child->SetParent(parent, true);
  }
  // Under a parent flattened to nothing the kept scale cannot be had: it is what the
  // local values give.
  GameObject& flat = CreateGameObject("flat");
  flat.transform().SetLocalScale({0, 1, 1});
  child->SetParent(&flat, true);
  EXPECT_EQ(child->transform().localScale().x, 0);
  EXPECT_EQ(child->transform().lossyScale().x, 0);
}

}  // namespace
