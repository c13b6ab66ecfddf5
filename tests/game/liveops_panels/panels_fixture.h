#pragma once
// The game scene as the live-ops panels see it: the registry with the time manager, the shell on
// a root canvas, the shipped assets and templates, the phone's services with their journal, and
// the analytics controller ready to send.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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
#include "platform/services/service_hub.h"
#include "sdk/core/runner/local_services.h"
#include "sdk/core/services/service_locator.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace game::test {

class PanelsFixture : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll();
    quarlo::ServiceLocator::ResetStatics();
    // The shipped files of the panels, beside none of the game's other data.
    for (const char* file : {"assets/liveops/connectivity.json", "templates/ui/RateUsPanel.json",
                             "templates/ui/NoConnectionPanel.json"}) {
      std::ifstream in(std::filesystem::path(SF_TEST_DATA_DIR) / file);
      std::stringstream text;
      text << in.rdbuf();
      data_.Write(file, text.str());
    }
    eng::Assets::SetDataDir(data_.path());
    eng::Templates::SetDataDir(data_.path());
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
  void TearDown() override {
    WorldFixture::TearDown();
    eng::Templates::Reset();
    eng::Assets::Reset();
  }

  platform::ServiceHub& hub() { return quarlo::LocalServices(); }
  void UseScenario(const nlohmann::json& doc) {
    hub().SetScenario(platform::ParseServiceScenario(doc, "test scenario"));
  }

  // A copy of a shipped panel under the shell's canvas.
  eng::GameObject& Panel(const std::string& templateName) {
    eng::GameObject* made = eng::Templates::Instantiate(templateName, eng::Vec3{},
                                                        eng::Quat::identity, &canvas->transform());
    if (!made) throw std::runtime_error("no shipped template " + templateName);
    return *made;
  }

  static eng::GameObject& Child(eng::GameObject& root, std::string_view path) {
    eng::Transform* found = root.transform().Find(path);
    if (!found) throw std::runtime_error("no child " + std::string(path));
    return found->gameObject();
  }

  // The journal's lines of service (and call, when given), oldest first.
  std::vector<nlohmann::json> Calls(std::string_view service, std::string_view call = "") {
    std::vector<nlohmann::json> out;
    for (const std::string& line : hub().journal().lines()) {
      nlohmann::json j = nlohmann::json::parse(line);
      if (j["service"] == service && (call.empty() || j["call"] == call)) out.push_back(j);
    }
    return out;
  }

  // Steps until the services have had nothing to answer for a few frames (a routine asks its
  // next question a frame after an answer), or about 20 s of frames.
  void Settle() {
    int quiet = 0;
    for (int frame = 0; frame < 1200 && quiet < 5; ++frame) {
      Step();
      quiet = hub().idle() ? quiet + 1 : 0;
    }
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
