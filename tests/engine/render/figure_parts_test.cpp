/*
 * Checks how a figure's bones, placement and playing clip turn into a pose, and how that pose
 * turns into draw batches. The fixture holds one hero with a figure renderer; a test moves it,
 * gives it bone nodes or plays a clip, then reads the outcome through PoseFigure or CollectFigure.
 * Hands are indexed by side, 0 for the left and 1 for the right.
 */
#include "engine/render/figure_parts.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/animation_player.h"
#include "engine/anim/clip_table.h"
#include "engine/core/transform.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "engine/render/draw_batches.h"
#include "engine/render/scene_collector.h"
#include "engine/render/view_camera.h"
#include "engine/render_scene/figure_renderer.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

class FigureTest : public test::WorldFixture {
 protected:
  FigureTest() {
    hero_ = &CreateObject("Hero");
    figure_ = &hero_->AddComponent<FigureRenderer>();
    // An eighth of a second is exact in binary, so steps add up to fractions of the one-second
    // clip without rounding.
    SetFrameDelta(0.125f);
  }

  // A player on the hero with a one-second looping "Run".
  AnimationPlayer& Player() {
    // SetClips is handed a plain pointer, so the table lives in a fixture member that outlasts
    // this call. Call this once per test: a second call replaces the table the first player was
    // given.
    table_ = std::make_unique<ClipTable>();
    LoadContext ctx(world().data(), "clips/figure.json", "asset \"Figure\"");
    ReadFieldsFromJson(*table_, nlohmann::json::parse(R"({"clips": [
        {"name": "Run", "length": 1, "loop": true}]})"),
                       ctx);
    table_->OnLoaded(ctx);
    AnimationPlayer& player = hero_->AddComponent<AnimationPlayer>();
    player.SetClips(table_.get());
    return player;
  }

  // A hero left at the origin stands 5 m ahead of this camera, which looks along +z.
  Frustum View() {
    ViewCamera camera;
    camera.position = {0, 1, -5};
    return Frustum::FromViewProjection(camera.ProjectionMatrix(1) * camera.ViewMatrix());
  }

  GameObject* hero_ = nullptr;
  FigureRenderer* figure_ = nullptr;
  std::unique_ptr<ClipTable> table_;
};

TEST_F(FigureTest, PartsFollowTheBoneNodesTheModelHas) {
  GameObject& model = CreateObject("Model", hero_);
  // The hand hangs under an arm node, so it is found only if the search goes deeper than the
  // model's direct children.
  GameObject& hand = CreateObject("LeftHand", &CreateObject("Arm", &model));
  hand.transform().SetPosition({-0.9f, 1.6f, 0.3f});
  GameObject& head = CreateObject("Head", &model);
  head.transform().SetPosition({0.1f, 1.75f, 0});
  // The fixture added the renderer before these nodes existed, so its bones are looked up again
  // before posing.
  figure_->RefreshBones();

  const FigurePose pose = PoseFigure(*figure_);
  EXPECT_EQ(pose.hand[0], (Vec3{-0.9f, 1.6f, 0.3f}));
  EXPECT_EQ(pose.head, (Vec3{0.1f, 1.75f, 0}));
  // Without a right-hand node the right hand hangs at the figure's side.
  EXPECT_GT(pose.hand[1].x, 0);
  EXPECT_LT(pose.hand[1].y, pose.shoulder[1].y);
  EXPECT_TRUE(pose.bounds.Contains(pose.hand[0]));
}

TEST_F(FigureTest, PartsStandWithTheFigure) {
  hero_->transform().SetPosition({5, 0, 2});
  hero_->transform().SetRotation(Quat::Euler(0, 90, 0));  // facing +x: its left is +z
  const FigurePose pose = PoseFigure(*figure_);
  EXPECT_NEAR(pose.foot[0].y, 0, 1e-4f);
  // The hero is at z 2, so each hand must lie over 0.1 m to its own side: the turn has to swing
  // the parts, not just move them.
  EXPECT_GT(pose.hand[0].z, 2.1f);
  EXPECT_LT(pose.hand[1].z, 1.9f);
  EXPECT_NEAR(pose.head.y, 0.93f * 1.8f, 1e-3f);
  EXPECT_NEAR(pose.head.x, 5, 1e-4f);
}

TEST_F(FigureTest, LimbsSwingWithTheClipsPhaseAndTheLabelNamesIt) {
  AnimationPlayer& player = Player();
  // Hanging straight with nothing playing.
  FigurePose still = PoseFigure(*figure_);
  EXPECT_NEAR(still.foot[0].z, 0, 1e-4f);
  EXPECT_EQ(figure_->CurrentClip().name, "");

  ClipTransition run("Run");
  run.fadeDuration = 0;
  player.Play(run);
  // Two steps of 0.125 s make 0.25 s, which is phase 0.25 of a clip 1 s long.
  Step(2);  // a quarter of the cycle: the widest stride
  const FigureRenderer::Clip clip = figure_->CurrentClip();
  EXPECT_EQ(clip.name, "Run");
  EXPECT_NEAR(clip.phase, 0.25f, 1e-4f);
  const FigurePose stride = PoseFigure(*figure_);
  // Left leg forward and right leg back, by the full swing; arms the other way round.
  const float reach = 0.52f * 1.8f * std::sin(kLimbSwingDegrees * 3.14159265f / 180);
  EXPECT_NEAR(stride.foot[1].z, reach, 1e-3f);
  EXPECT_NEAR(stride.foot[0].z, -reach, 1e-3f);
  EXPECT_LT(stride.hand[1].z, 0);

  DrawBatches batches;
  ASSERT_TRUE(CollectFigure(*figure_, View(), batches));
  ASSERT_EQ(batches.labels().size(), 1u);
  EXPECT_EQ(batches.labels()[0].clip, "Run");
  EXPECT_GT(batches.labels()[0].position.y, stride.head.y);
  // Torso and head, and four round-ended limbs: a tube and two hemispheres each.
  EXPECT_EQ(batches.solid(DrawMesh::Box).size(), 1u);
  EXPECT_EQ(batches.solid(DrawMesh::Sphere).size(), 1u);
  EXPECT_EQ(batches.solid(DrawMesh::Tube).size(), 4u);
  EXPECT_EQ(batches.solid(DrawMesh::Hemisphere).size(), 8u);
  // One shadow serves the whole figure, although it is built from 14 shape instances (1 + 1 + 4 +
  // 8).
  EXPECT_EQ(batches.shadows().size(), 1u);
}

TEST_F(FigureTest, AFigureOutOfViewDrawsNothing) {
  hero_->transform().SetPosition({0, 0, -50});  // behind the camera
  DrawBatches batches;
  EXPECT_FALSE(CollectFigure(*figure_, View(), batches));
  EXPECT_EQ(batches.shapeInstanceCount(), 0u);
}

}  // namespace
}  // namespace eng
