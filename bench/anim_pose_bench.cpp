// The cost of posing a crowd: 100 rigged figures playing the hero's shipped clips, each mixing a
// run and a sprint by speed and fading between moves on a second, masked layer, as figures in a
// fight do. The animation phase of the frame is what is timed; the budget is 0.3 ms on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/avatar_mask.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Crowd {
  eng::World world;
  std::vector<eng::LinearMixerState> mixers;
  std::vector<eng::AnimationPlayer*> players;
  eng::LinearMixerTransition run;
  eng::AvatarMask arms{{eng::AvatarPart::LeftArm, eng::AvatarPart::RightArm,
                        eng::AvatarPart::LeftHand, eng::AvatarPart::RightHand}};
};

std::unique_ptr<Crowd> MakeCrowd(int count) {
  // The game's own asset kinds are not linked in here; only the clip and pose tables are read.
  auto crowd = std::make_unique<Crowd>();
  std::vector<std::string> skipped;
  eng::Assets::SetDataDir(crowd->world, SF_BENCH_DATA_DIR, &skipped);
  crowd->run.fadeDuration = 0;
  crowd->run.children = {{"RunForward", 0}, {"SprintForward", 1}};
  std::vector<eng::ClipTable*> more;
  for (const char* name : {"AirClips", "CombatClips", "ReactionClips"}) {
    more.push_back(eng::Assets::Load<eng::ClipTable>(crowd->world, name));
  }
  eng::PoseTable* poses = eng::Assets::Load<eng::PoseTable>(crowd->world, "HeroPoses");
  for (int i = 0; i < count; ++i) {
    eng::GameObject& figure = crowd->world.CreateGameObject("Figure");
    figure.transform().SetPosition(
        {static_cast<float>(i % 10) * 2, 0, static_cast<float>(i / 10) * 2});
    eng::Animator& animator = figure.AddComponent<eng::Animator>();
    animator.SetRigHeight(1.8f);
    eng::AnimationPlayer& player = figure.AddComponent<eng::AnimationPlayer>();
    player.SetAnimator(&animator);
    player.SetClipTables(eng::Assets::Load<eng::ClipTable>(crowd->world, "GroundClips"), more);
    player.SetPoseTables({poses});
    eng::LinearMixerState mixer = player.Play(crowd->run);
    mixer.SetParameter(static_cast<float>(i % 5) / 4);
    player.Layer(1).SetMask(&crowd->arms);
    crowd->mixers.push_back(mixer);
    crowd->players.push_back(&player);
  }
  crowd->world.Step(kFrame);
  return crowd;
}

void PoseCrowd(benchmark::State& state) {
  std::unique_ptr<Crowd> crowd = MakeCrowd(static_cast<int>(state.range(0)));
  eng::AnimationSystem& system = *eng::AnimationSystem::For(crowd->world);
  eng::ClipTransition punch("Punch1");
  punch.fadeDuration = 0.1f;
  eng::ClipTransition kick("Kick1");
  kick.fadeDuration = 0.1f;
  int frame = 0;
  for (auto _ : state) {
    // Every tenth of a second a tenth of the crowd starts a new blow, so fades are always
    // under way somewhere.
    if (frame % 6 == 0) {
      for (std::size_t i = static_cast<std::size_t>(frame / 6 % 10); i < crowd->players.size();
           i += 10) {
        crowd->players[i]->Layer(1).Play(frame % 12 == 0 ? punch : kick);
      }
    }
    ++frame;
    system.Animate();
  }
  state.counters["figures"] = static_cast<double>(state.range(0));
  eng::Assets::Reset(crowd->world);
}
BENCHMARK(PoseCrowd)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
