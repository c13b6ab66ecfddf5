#include "bench/hero/city_run.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/key_bindings.h"
#include "app/window_runner.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "game/city/pedestrians/npc_pool.h"
#include "game/city/traffic/traffic_controller.h"
#include "game/foundation/components/assign_player.h"
#include "game/player/player/player_manager.h"

namespace bench_hero {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The cores the calling thread may use (taskset chooses which).
std::vector<int> AllowedCores() {
  std::vector<int> cores;
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return cores;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) cores.push_back(cpu);
  }
  return cores;
}

void RunOn(const std::vector<int>& cores) {
  if (cores.empty()) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : cores) CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof(set), &set);
}

fs::path FreshSaveDir() {
  char pattern[] = "/tmp/sf-bench-city-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? fs::path(made) : fs::temp_directory_path();
}

double CpuMs(clockid_t clock) {
  timespec t{};
  if (clock_gettime(clock, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> ms, double p) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1))];
}

}  // namespace

CityRun::CityRun(benchmark::State& state, float cityDensity, int frames)
    : state_(state), save_(FreshSaveDir()), allowedCores_(AllowedCores()) {
  // The game's frame is one thread: it runs on the first allowed core.
  if (!allowedCores_.empty()) RunOn({allowedCores_.front()});
  frameMs_.reserve(static_cast<std::size_t>(frames));
  city_ = std::make_unique<app::CitySession>(SF_BENCH_DATA_DIR, save_, true);
  // The settings screen may have stored a density of its own; the run asks for its own, before
  // the game scene reads it.
  eng::Prefs::SetFloat("CityDensity", cityDensity);
  hero_ = city_->StepUntilHero(30);
  if (hero_) {
    arrival_ = hero_->transform().position();
    WaitOutSwingLesson();
  }
  heroHealth_ = hero_ ? hero_->health.Get() : nullptr;
  if (!heroHealth_) {
    state.SkipWithError("no hero in the city");
    hero_ = nullptr;
    return;
  }
  traffic_ = world().FindFirstOfType<game::TrafficController>();
  pedestrians_ = world().FindFirstOfType<game::NPCPool>();
  if (traffic_) traffic_->SetVehicleCount(game::AssignPlayer::VehicleCount(cityDensity));
}

void CityRun::WaitOutSwingLesson() {
  // The lesson comes a few seconds after the landing and moves on alone after half a minute of
  // real time; a session with no lesson waits only for the first of those.
  constexpr int kLessonComes = 10 * 60;
  constexpr int kLessonLasts = 40 * 60;
  int frame = 0;
  while (frame < kLessonComes && eng::Time::timeScale(world()) >= 1) {
    city_->Step();
    ++frame;
  }
  while (frame < kLessonComes + kLessonLasts && eng::Time::timeScale(world()) < 1) {
    city_->Step();
    ++frame;
  }
}

CityRun::~CityRun() {
  if (window_) world().pollEvents = nullptr;
  window_.reset();
  city_.reset();
  fs::remove_all(save_);
}

int CityRun::PedestriansOut() const {
  if (!pedestrians_) return 0;
  return pedestrians_->npcsCount - static_cast<int>(pedestrians_->npcsAvailable.size());
}

void CityRun::EmptyStreets() {
  if (traffic_) traffic_->gameObject().SetActive(false);
  if (pedestrians_) pedestrians_->gameObject().SetActive(false);  // the spawners sit below it
  traffic_ = nullptr;
  pedestrians_ = nullptr;
}

bool CityRun::OpenWindow(int width, int height, std::string& error) {
  const fs::path data = SF_BENCH_DATA_DIR;
  app::WindowOptions options;
  options.width = width;
  options.height = height;
  options.realTime = false;
  // The software renderer draws on threads of its own, made with the context: they get every
  // allowed core, as they would in the game; the frame's own thread stays on its one.
  RunOn(allowedCores_);
  window_ = app::WindowRunner::Open(
      world(), options, app::KeyBindings::LoadForScenes(data / "config" / "bindings.json", data),
      error);
  if (!allowedCores_.empty()) RunOn({allowedCores_.front()});
  if (!window_) return false;
  world().pollEvents = [this](eng::World& w) { window_->PollEvents(w); };
  return true;
}

void CityRun::TimedStep() {
  const double processCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  const double threadCpu = CpuMs(CLOCK_THREAD_CPUTIME_ID);
  const auto start = Clock::now();
  if (window_) window_->FrameDelta(app::CitySession::kFrame);
  city_->Step();
  if (window_) window_->EndFrame(world());
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  processCpuMs_ += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processCpu;
  threadCpuMs_ += CpuMs(CLOCK_THREAD_CPUTIME_ID) - threadCpu;
  if (window_) {
    const eng::RenderStats& drawn = window_->renderer().stats();
    triangles_ += static_cast<double>(drawn.triangles);
    drawCalls_ += static_cast<double>(drawn.drawCalls);
    overlayTriangles_ += static_cast<double>(drawn.overlayTriangles);
    overlayDrawCalls_ += static_cast<double>(drawn.overlayDrawCalls);
  }
  state_.SetIterationTime(seconds);
  frameMs_.push_back(seconds * 1000);
}

void CityRun::ReportFrameTimes() {
  state_.counters["p50_ms"] = Percentile(frameMs_, 0.5);
  state_.counters["p99_ms"] = Percentile(frameMs_, 0.99);
  state_.counters["max_ms"] = Percentile(frameMs_, 1.0);
  double totalMs = 0;
  for (double ms : frameMs_) totalMs += ms;
  state_.counters["fps"] =
      totalMs > 0 ? 1000.0 * static_cast<double>(frameMs_.size()) / totalMs : 0;
  if (!frameMs_.empty()) {
    const auto frames = static_cast<double>(frameMs_.size());
    state_.counters["cpu_ms_per_frame"] = processCpuMs_ / frames;
    state_.counters["frame_thread_cpu_ms"] = threadCpuMs_ / frames;
  }
  if (window_ && !frameMs_.empty()) {
    const auto frames = static_cast<double>(frameMs_.size());
    state_.counters["triangles_per_frame"] = triangles_ / frames;
    state_.counters["draw_calls_per_frame"] = drawCalls_ / frames;
    state_.counters["overlay_triangles_per_frame"] = overlayTriangles_ / frames;
    state_.counters["overlay_draw_calls_per_frame"] = overlayDrawCalls_ / frames;
  }
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) == 0) {
    state_.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
  }
}

}  // namespace bench_hero
