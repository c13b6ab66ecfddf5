#pragma once
// The game scene as the live-ops panels see it: the registry with the time manager, the shell on
// a root canvas, the shipped files of the panels, the phone's services with their journal (as
// the live-ops tests see them), and the analytics controller ready to send.
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/liveops/tracker_controller.h"
#include "tests/game/liveops/liveops_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace game::test {

class PanelsFixture : public LiveOpsFixture {
 protected:
  void SetUp() override {
    LiveOpsFixture::SetUp();
    // The shipped files of the panels, beside none of the game's other data.
    for (const char* file : {"assets/liveops/connectivity.json", "templates/ui/RateUsPanel.json",
                             "templates/ui/NoConnectionPanel.json"}) {
      CopyShipped(data_, file);
    }
    eng::Assets::SetDataDir(world(), data_.path());
    eng::Templates::SetDataDir(world(), data_.path());
    eng::GameObject& root = CreateObject("SceneReferences");
    refs = &root.AddComponent<SceneReferences>();
    time = &root.AddComponent<TimeManager>();
    analytics = &root.AddComponent<Analytics::TrackerController>();
    canvas = &CreateObject("UIShell");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasRaycaster>();
    shell = &canvas->AddComponent<SceneUIManager>();
    refs->sceneUIManager = shell;
    Settle();
  }
  void TearDown() override { LiveOpsFixture::TearDown(); }

  // A copy of a shipped panel under the shell's canvas.
  eng::GameObject& Panel(const std::string& templateName) {
    eng::GameObject* made = eng::Templates::Instantiate(world(), templateName, eng::Vec3{},
                                                        eng::Quat::identity, &canvas->transform());
    if (!made) throw std::runtime_error("no shipped template " + templateName);
    return *made;
  }

  static eng::GameObject& Child(eng::GameObject& root, std::string_view path) {
    eng::Transform* found = root.transform().Find(path);
    if (!found) throw std::runtime_error("no child " + std::string(path));
    return found->gameObject();
  }

  // Steps frames in step with the wall clock, for workers that wait on it: each frame's real
  // delta also passes on the wall.
  void StepWall(float seconds) {
    const int frames = static_cast<int>(seconds / frameDelta() + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::duration<float>(frameDelta()));
    }
  }
  // Steps in step with the wall clock until the predicate holds; false after maxSeconds of wall
  // time (a generous bound for a busy machine).
  bool RunUntilWall(const std::function<bool()>& predicate, float maxSeconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<float>(maxSeconds));
    while (!predicate()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::duration<float>(frameDelta()));
    }
    return true;
  }

  eng::test::TempDataDir data_;
  SceneReferences* refs = nullptr;
  TimeManager* time = nullptr;
  Analytics::TrackerController* analytics = nullptr;
  eng::GameObject* canvas = nullptr;
  SceneUIManager* shell = nullptr;
};

}  // namespace game::test
