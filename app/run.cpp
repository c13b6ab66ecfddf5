#include "app/run.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/desktop_input.h"
#include "app/frame_host.h"
#include "app/frame_stats.h"
#include "app/input_script.h"
#include "app/key_bindings.h"
#include "app/options.h"
#include "app/report_combat.h"
#include "app/report_hero.h"
#include "app/report_missions.h"
#include "app/report_moves.h"
#include "app/report_poses.h"
#include "app/window_runner.h"
#include "engine/camera/camera_system.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/data_setup.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/gl_window.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"
#include "game/city/city_paths.h"
#include "game/foundation/devtools/developer_run.h"
#include "game/foundation/loading/boot.h"
#include "platform/services/notifications.h"
#include "platform/services/service_hub.h"

namespace app {
namespace {

// Set by the Ctrl-C and termination signal handler. A signal handler can reach nothing but a
// static, so this one flag stays process-wide; the run loop reads it each frame.
std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct RunSummary {
  std::int64_t frames = 0;
  double realSeconds = 0;
  FrameStats stats;
  HeroTrack hero;
  CombatTrack combat;
  MovesTrack moves;
};

// log: the run's own warnings and errors.
bool WriteReport(const std::filesystem::path& file, const RunSummary& run, eng::World& world,
                 const eng::LogTally& log) {
  const FrameFigures f = run.stats.Figures();
  const PoseDigest poses = DigestPoses(world);
  nlohmann::json report = {
      {"frames", run.frames},
      {"gameSeconds", eng::Time::time(world)},
      {"realSeconds", run.realSeconds},
      {"unscaledSeconds", eng::Time::unscaledTime(world)},
      {"activeScene", world.activeScene().name()},
      {"frameMs", {{"mean", f.meanMs}, {"p50", f.p50Ms}, {"p99", f.p99Ms}, {"max", f.maxMs}}},
      {"warnings", log.warnings()},
      {"errors", log.errors()},
      {"poses", {{"hash", PoseHashText(poses.hash)}, {"objects", poses.objects}}},
  };
  if (const platform::ServiceHub* services = world.FindService<platform::ServiceHub>()) {
    nlohmann::json calls = nlohmann::json::object();
    for (const auto& [call, count] : services->journal().callCounts()) calls[call] = count;
    nlohmann::json events = nlohmann::json::object();
    for (const auto& [name, count] : services->journal().eventCounts()) events[name] = count;
    report["services"] = {{"calls", std::move(calls)}, {"events", std::move(events)}};
  }
  if (nlohmann::json player; run.hero.Describe(world, player)) report["player"] = std::move(player);
  if (nlohmann::json fight; run.combat.Describe(world, fight)) report["combat"] = std::move(fight);
  if (nlohmann::json missions; DescribeMissions(world, missions)) {
    report["missions"] = std::move(missions);
  }
  if (nlohmann::json entered; run.moves.Describe(entered)) {
    report["statesEntered"] = std::move(entered);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << report.dump(2) << '\n';
  out.close();
  if (!out) {
    eng::Log::Error("cannot write the report to " + file.string());
    return false;
  }
  return true;
}

// host: the window, when there is one.
// keys: the desktop controls of a run without a window.
void RunLoop(eng::World& world, const Options& opt, ScriptPlayer& script, RunSummary& run,
             FrameHost* host, DesktopInput* keys) {
  const bool bounded = opt.frames || opt.seconds;
  FrameInputFeed feed(world, script, host, keys);
  while (!world.QuitRequested()) {
    if (g_interrupted) eng::Application::Quit(world);
    if (opt.frames && run.frames >= *opt.frames) break;
    // A run's length is real time (a headless frame is a fixed 1 / frame rate of it): game time
    // stands still while the game is paused behind a panel or a menu, and a run timed by it would
    // wait there for good.
    if (opt.seconds && eng::Time::realtimeSinceStartup(world) >= *opt.seconds) break;

    const int fps = eng::Time::targetFrameRate(world) > 0 ? eng::Time::targetFrameRate(world) : 60;
    const float dt = 1.0f / static_cast<float>(fps);
    // The script's clock runs on while the game is paused, so that a pause can be resumed.
    feed.Prepare(eng::Time::frameCount(world), eng::Time::realtimeSinceStartup(world));

    const float realDelta = host ? host->FrameDelta(dt) : dt;
    const auto frameStart = Clock::now();
    world.Step(realDelta);
    run.stats.Add(Ms(Clock::now() - frameStart));
    ++run.frames;
    run.hero.Sample(world);
    run.combat.Sample(world);
    run.moves.Sample(world);

    if (host) {
      host->EndFrame(world);
    } else if (!bounded) {
      // Nothing to stop us: keep real time, so the game plays at its own pace.
      std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(dt)));
    }
  }
}

int SceneIndex(const eng::World& world, const std::string& name) {
  const auto& names = world.buildScenes();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  std::string known;
  for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
  throw eng::DataError("--scene: no scene \"" + name + "\" in the build list (" + known + ")");
}

}  // namespace

int Run(const std::vector<std::string>& args) {
  const eng::LogTally tally;  // the report counts this run's lines only
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "skitterfall: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("skitterfall %.*s\n", static_cast<int>(eng::Application::version().size()),
                eng::Application::version().data());
    return 0;
  }

  std::vector<ScriptEvent> scriptEvents;
  if (opt.script) {
    ScriptParseResult script = LoadScript(*opt.script);
    if (!script.error.empty()) {
      std::fprintf(stderr, "skitterfall: %s\n", script.error.c_str());
      return 2;
    }
    scriptEvents = std::move(script.events);
  }

  // A window needs a display; a headless run draws offscreen only to take a screenshot.
  const bool wantWindow =
      opt.headless ? opt.screenshot.has_value() || opt.record.has_value() : eng::DisplayAvailable();
  if (!opt.headless && !wantWindow) {
    const bool bounded = opt.frames || opt.seconds;
    std::fprintf(stderr, "skitterfall: no display: running headless%s\n",
                 bounded ? "" : " until interrupted (Ctrl-C)");
  }
  // A headless run needs them too: scripted keys reach the game through the same controls.
  std::optional<KeyBindings> bindings;
  {
    try {
      bindings = KeyBindings::LoadForScenes(opt.dataDir / "config" / "bindings.json", opt.dataDir);
    } catch (const eng::DataError& e) {
      std::fprintf(stderr, "skitterfall: %s\n", e.what());
      return 3;
    }
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // A save that cannot be opened may still be sound (another user's, read-only, locked by
  // another copy): playing on would lose this run's progress, so stop and leave it alone.
  std::string saveFault;
  std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(opt.saveDir, &saveFault);
  if (!store->IsPersistent()) {
    std::fprintf(stderr, "skitterfall: save: %s\n", saveFault.c_str());
    return 5;
  }
  eng::World world;
  eng::Prefs::Install(world, store.get());
  world.random().Seed(opt.seed);
  game::DeveloperRun::Set(world, opt.dev);
  {
    // The phone's services write what they are asked beside the save.
    platform::ServiceHub& services = platform::ServiceHub::Of(world);
    if (opt.services) {
      try {
        services.SetScenario(platform::LoadServiceScenario(*opt.services));
      } catch (const eng::DataError& e) {
        std::fprintf(stderr, "skitterfall: %s\n", e.what());
        eng::Prefs::Install(world, nullptr);
        return 2;
      }
    }
    services.journal().Open(opt.saveDir / platform::ServiceJournal::kFileName);
    services.notifications().SetStateFile(opt.saveDir / "notifications.json");
  }
  int firstScene = 0;
  try {
    eng::InstallData(world, opt.dataDir);
    // Headless runs measure text with the typeface the window draws, so layouts match.
    eng::UiSystem::Of(world).SetFonts(eng::LoadUiFonts(eng::SystemFontFolders()));
    // Headless or not, the game lays out for the screen that was asked for, so that a script's
    // touches land on the same controls in a window and without one.
    const eng::Vec2 screen{static_cast<float>(opt.width), static_cast<float>(opt.height)};
    eng::UiSystem::Of(world).SetScreenSize(screen);
    world.Service<eng::CameraSystem>().SetScreenSize(screen);
    world.Service<eng::PhysicsSystem>().LoadSettings(opt.dataDir);
    game::CityPaths::SetDataDir(world, opt.dataDir);
    game::CityPaths::SetCacheDir(world, opt.saveDir / "cache");
    if (opt.scene) firstScene = SceneIndex(world, *opt.scene);
  } catch (const eng::DataError& e) {
    std::fprintf(stderr, "skitterfall: %s\n", e.what());
    eng::Prefs::Install(world, nullptr);
    return 3;
  }

  DesktopInput* keySink = nullptr;  // set once we know whether a window takes the keys
  std::unique_ptr<WindowRunner> window;
  ScriptPlayer script(
      std::move(scriptEvents),
      {[&world](bool paused) { eng::Application::Pause(world, paused); },
       [&world] { eng::Application::Quit(world); },
       [&keySink](eng::InputState& input, eng::Key key, bool down) {
         keySink->Key(input, key, down, false);
       },
       [&world](const std::string& text) {
         if (eng::UiSystem* ui = eng::UiSystem::Find(world)) ui->TypeText(text);
       },
       [&window](eng::Vec2 point) { return window ? window->ScriptPoint(point) : point; }});

  if (wantWindow) {
    std::string error;
    window = WindowRunner::Open(world, WindowOptionsFor(opt), *bindings, error);
    if (!window && opt.headless) {
      std::fprintf(stderr, "skitterfall: cannot draw offscreen for the screenshot: %s\n",
                   error.c_str());
      eng::Prefs::Install(world, nullptr);
      return 6;
    }
    if (!window) std::fprintf(stderr, "skitterfall: %s: running headless\n", error.c_str());
  }
  if (!window && (opt.screenshot || opt.record)) {
    std::fprintf(stderr,
                 "skitterfall: no display for the screenshot (--headless draws it offscreen)\n");
    eng::Prefs::Install(world, nullptr);
    return 6;
  }

  std::optional<DesktopInput> headlessKeys;
  if (window) {
    keySink = &window->desktopInput();
  } else {
    headlessKeys.emplace(*bindings, opt.dev);
    keySink = &*headlessKeys;
  }

  RunSummary run;
  const auto start = Clock::now();
  game::BootBeforeFirstScene(world);
  try {
    world.LoadScene(firstScene);
    RunLoop(world, opt, script, run, window.get(), headlessKeys ? &*headlessKeys : nullptr);
  } catch (const eng::DataError& e) {
    // Scene files are read when their load applies, inside a frame.
    std::fprintf(stderr, "skitterfall: %s\n", e.what());
    eng::Prefs::Install(world, nullptr);
    return 3;
  }
  run.realSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  eng::Application::Quit(world);  // raises the quit hooks once; the store saves on quit
  world.Step(0);

  int status = 0;
  if (window) {
    window->Finish();
    if (!window->ok()) status = 6;
  }
  if (opt.report && !WriteReport(*opt.report, run, world, tally)) status = 4;
  if (!store->Save()) status = 5;
  eng::Prefs::Install(world, nullptr);
  return status;
}

}  // namespace app
