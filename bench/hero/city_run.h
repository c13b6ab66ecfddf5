#pragma once
// What every whole-game frame benchmark does around the frames it times: one core, a fresh save,
// the game stepped until the hero stands in the city at a chosen city density, the timed frames,
// and their percentiles as counters (p50_ms, p99_ms, max_ms, fps), with the process's peak
// resident memory (peak_rss_mb). With a window open, a timed frame is the whole frame a player
// waits for: the game's step, its drawing and the swap; and the counters say what it drew
// (triangles_per_frame, draw_calls_per_frame, and the same of the UI over the scene,
// overlay_triangles_per_frame, overlay_draw_calls_per_frame) and the processor time it took:
// cpu_ms_per_frame of every thread of the process, the software renderer's included, and
// frame_thread_cpu_ms of the game's own thread. They leave out the waits for a core that a loaded
// machine adds to the wall time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/city_session.h"
#include "engine/core/log.h"

namespace game {
class Health;
class NPCPool;
class PlayerManager;
class TrafficController;
}  // namespace game

namespace app {
class WindowRunner;
}

namespace bench_hero {

constexpr float kFullCity = 1;  // 30 cars and a pool of 60 pedestrians

class CityRun {
 public:
  // The game's thread runs on its first allowed core from here on. Fails the benchmark (hero() is
  // null) when no hero comes.
  CityRun(benchmark::State& state, float cityDensity, int frames);
  ~CityRun();
  CityRun(const CityRun&) = delete;
  CityRun& operator=(const CityRun&) = delete;

  app::CitySession& city() { return *city_; }
  eng::World& world() { return city_->world(); }
  game::PlayerManager* hero() const { return hero_; }
  game::Health* heroHealth() const { return heroHealth_; }
  // Where the hero came into the city (the spawner's spot, before his leap carries him on): the
  // street the fights are set in.
  const eng::Vec3& arrival() const { return arrival_; }
  game::TrafficController* traffic() const { return traffic_; }
  game::NPCPool* pedestrians() const { return pedestrians_; }
  // Pedestrians borrowed from the pool, walking the sidewalks.
  int PedestriansOut() const;

  // Switches the traffic and the pedestrians off, so that a run measures the city without them.
  void EmptyStreets();
  // Opens a window of that size on the display and draws every frame from here on, on the fixed
  // frame delta (never waiting for the clock); false with the reason in error.
  bool OpenWindow(int width, int height, std::string& error);

  // One frame, timed as the benchmark's iteration.
  void TimedStep();
  // The counters of the frames timed so far.
  void ReportFrameTimes();
  const std::vector<double>& frameMs() const { return frameMs_; }

 private:
  // A first launch slows the world to a crawl for its swing lesson until the hero swings; the
  // benchmarks' hero never does, so the run steps through the lesson before it measures.
  void WaitOutSwingLesson();

  benchmark::State& state_;
  std::filesystem::path save_;
  std::vector<int> allowedCores_;  // as the process started
  eng::LogCapture quiet_;          // the game's own start-up lines are not what is measured
  std::unique_ptr<app::CitySession> city_;
  std::unique_ptr<app::WindowRunner> window_;
  game::PlayerManager* hero_ = nullptr;
  eng::Vec3 arrival_{};
  game::Health* heroHealth_ = nullptr;
  game::TrafficController* traffic_ = nullptr;
  game::NPCPool* pedestrians_ = nullptr;
  std::vector<double> frameMs_;
  double triangles_ = 0;  // drawn in the timed frames, with a window
  double drawCalls_ = 0;
  double overlayTriangles_ = 0;  // of the UI and the labels over the scene
  double overlayDrawCalls_ = 0;
  double processCpuMs_ = 0;  // processor time of the timed frames, every thread
  double threadCpuMs_ = 0;   // of the frame's own thread
};

}  // namespace bench_hero
