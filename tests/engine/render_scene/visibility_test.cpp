// Became visible and became invisible, from the main camera's view volume: only the objects that
// listen are watched, each change is told once, and a scene without a main camera sees nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/render_scene/figure_renderer.h"
#include "engine/render_scene/mesh_renderer.h"
#include "engine/render_scene/visibility_system.h"
#include "tests/support/world_fixture.h"

namespace eng::test {

// Writes each visibility callback as a line of text into a list owned by the test. The order of
// the lines is the order in which the objects were told.
class VisibilityLog : public Component {
  SF_TYPE(VisibilityLog)
 public:
  void OnBecameVisible() override { events->push_back(gameObject().name() + " visible"); }
  void OnBecameInvisible() override { events->push_back(gameObject().name() + " invisible"); }
  // Must be set before the first callback, which uses it without a check. Box sets it as soon as
  // the component is added, before a frame runs.
  std::vector<std::string>* events = nullptr;
};

}  // namespace eng::test

SF_REGISTER(eng::test::VisibilityLog, "Test.VisibilityLog", SF_BASES(eng::Component));

namespace eng::test {
namespace {

class VisibilityTest : public WorldFixture {
 protected:
  void SetUp() override {
    GameObject& eye = CreateObject("Main Camera");
    // The tag is what makes this the main camera. It is left at its default place and rotation,
    // looking along +z, so a box at z = 10 is ahead of it.
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<Camera>();
  }
  // A listening box at position; the listener comes first, as a scene file would list it.
  GameObject& Box(const std::string& name, const Vec3& position) {
    GameObject& object = CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<VisibilityLog>().events = &events;
    object.AddComponent<MeshRenderer>();
    return object;
  }
  // Uses FindService, so the result may be null: the system does not exist until something
  // listens.
  VisibilitySystem* Visibility() { return world().FindService<VisibilitySystem>(); }

  Camera* camera = nullptr;
  std::vector<std::string> events;
};

TEST_F(VisibilityTest, TellsEachChangeOnceAsTheCameraTurns) {
  Box("ahead", {0, 0, 10});
  Box("behind", {0, 0, -10});
  Step(1);
  // The box behind sends nothing. An object that was never visible is not told that it is
  // invisible.
  EXPECT_EQ(events, (std::vector<std::string>{"ahead visible"}));
  events.clear();
  Step(5);
  EXPECT_TRUE(events.empty()) << "nothing changed";
  // Turns the camera half round to face -z, which swaps the two boxes in one frame.
  camera->transform().SetRotation(Quat::LookRotation({0, 0, -1}));
  Step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"ahead invisible", "behind visible"}));
}

TEST_F(VisibilityTest, TheEdgesOfTheViewCountByTheRenderersBox) {
  // The two far rows bracket the far plane between 900 and 1100. The two near the left edge tell a
  // box that still reaches into the view from one that has left it, so testing the centre alone
  // would not do.
  const struct {
    const char* what;
    Vec3 at;
    bool visible;
  } cases[] = {
      {"far inside", {0, 0, 900}, true},
      {"beyond the far plane", {0, 0, 1100}, false},
      {"behind the near plane", {0, 0, -0.8f}, false},
      {"half over the left edge", {-10.6f, 0, 10}, true},
      {"wholly left of it", {-20, 0, 10}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    GameObject& box = Box(c.what, c.at);
    Step(1);
    EXPECT_EQ(Visibility()->IsVisible(*box.GetComponent<MeshRenderer>()), c.visible);
    // A box that starts outside the view causes no event at all, so the list stays empty rather
    // than holding an "invisible" line.
    EXPECT_EQ(events.size(), c.visible ? 1u : 0u);
    // Destroying takes effect as a frame runs, so the step clears this box away before the next
    // case. Anything it reports on the way out is dropped by the clear at the top of the loop.
    world().Destroy(box);
    Step(1);
  }
}

TEST_F(VisibilityTest, OnlyListeningObjectsAreWatched) {
  CreateObject("plain").AddComponent<MeshRenderer>();
  Step(1);
  // A renderer without a listener does not even bring the system into being.
  EXPECT_EQ(Visibility(), nullptr);
  Box("listening", {0, 0, 10});
  GameObject& figure = CreateObject("figure");
  figure.transform().SetPosition({0, 0, 12});
  figure.AddComponent<VisibilityLog>().events = &events;
  figure.AddComponent<FigureRenderer>();
  Step(1);
  ASSERT_NE(Visibility(), nullptr);
  // Three objects have renderers by now, but the plain one is not counted.
  EXPECT_EQ(Visibility()->watchedCount(), 2u);
  EXPECT_EQ(events, (std::vector<std::string>{"listening visible", "figure visible"}));
}

TEST_F(VisibilityTest, WithoutAMainCameraNothingIsVisible) {
  GameObject& box = Box("ahead", {0, 0, 10});
  Step(1);
  events.clear();
  // Switching off the camera's object leaves the scene without a main camera. The box must then be
  // told that it went out of view, not keep its last answer.
  camera->gameObject().SetActive(false);
  Step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"ahead invisible"}));
  EXPECT_FALSE(Visibility()->IsVisible(*box.GetComponent<MeshRenderer>()));
}

TEST_F(VisibilityTest, ASwitchedOffRendererIsNoLongerWatched) {
  GameObject& box = Box("ahead", {0, 0, 10});
  Step(1);
  box.GetComponent<MeshRenderer>()->SetEnabled(false);
  Step(1);
  EXPECT_EQ(Visibility()->watchedCount(), 0u);
  box.GetComponent<MeshRenderer>()->SetEnabled(true);
  // Drops whatever switching off reported, so the list shows only what follows. The box has not
  // moved, yet it is told again that it is visible, because watching starts afresh.
  events.clear();
  Step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"ahead visible"}));
}

}  // namespace
}  // namespace eng::test
