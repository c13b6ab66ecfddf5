/*
 * Builds a playable world without a window and steps it at a fixed delta. The constructor opens
 * the save, installs it, loads data and settings, boots the game and loads scene 0, in that order.
 * The session owns the store while the world is only handed a pointer to it, so the store is
 * uninstalled both when construction fails and in the destructor.
 */
#include "app/city_session.h"

#include <cmath>
#include <stdexcept>

#include "app/report_hero.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/data/data_setup.h"
#include "engine/data/templates.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/city/city_paths.h"
#include "game/foundation/loading/boot.h"

namespace app {

CitySession::CitySession(const std::filesystem::path& dataDir, const std::filesystem::path& saveDir,
                         bool firstTime)
    : store_(eng::PrefStore::Open(saveDir)) {
  if (!store_) throw std::runtime_error("cannot open the save in " + saveDir.string());
  eng::Prefs::Install(world_, store_.get());
  try {
    // Written through the store installed just above, and before the boot code runs.
    if (!firstTime) eng::Prefs::SetInt(world_, "FirstTime", 1);
    // A fixed seed starts the world's random sequence at the same point in each session.
    world_.random().Seed(1);
    eng::InstallData(world_, dataDir);
    world_.Service<eng::PhysicsSystem>().LoadSettings(dataDir);
    game::CityPaths::SetDataDir(world_, dataDir);
    game::CityPaths::SetCacheDir(world_, saveDir / "cache");
    game::BootBeforeFirstScene(world_);
    world_.LoadScene(0);
  } catch (...) {
    eng::Prefs::Install(world_, nullptr);  // the store goes with this half-made session
    throw;
  }
}

// Runs before the members go: world_ is destroyed first and store_ after it, being declared
// earlier.
CitySession::~CitySession() { eng::Prefs::Install(world_, nullptr); }

// The limit is tested before each step, so a time already past it returns null without stepping.
game::PlayerManager* CitySession::StepUntilHero(float maxSeconds) {
  while (eng::Time::time(world_) < maxSeconds) {
    Step();
    if (game::PlayerManager* hero = HeroTrack::LiveHero(world_)) return hero;
  }
  return nullptr;
}

// With count 4 the angles are 0, 90, 180 and 270; the second stands at +x with a yaw of 270.
// Failed instantiations are skipped, so placed may grow by fewer than count.
void CitySession::PlaceRing(const char* templateName, const eng::Vec3& centre, float radius,
                            int count, std::vector<eng::Ref<eng::GameObject>>& placed) {
  for (int i = 0; i < count; ++i) {
    const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(count);
    const float rad = angle * 3.14159265f / 180;
    const eng::Vec3 at = centre + eng::Vec3{std::sin(rad), 0, std::cos(rad)} * radius;
    // Facing the centre: the yaw of the way back in.
    eng::GameObject* made =
        eng::Templates::Instantiate(world_, templateName, at, eng::Quat::Euler(0, angle + 180, 0));
    if (made) placed.emplace_back(made);
  }
}

}  // namespace app
