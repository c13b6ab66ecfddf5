#include "app/city_session.h"

#include <stdexcept>

#include "app/report_hero.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/data/data_setup.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/city/city_paths.h"
#include "game/foundation/loading/boot.h"

namespace app {

CitySession::CitySession(const std::filesystem::path& dataDir,
                         const std::filesystem::path& saveDir, bool firstTime)
    : store_(eng::PrefStore::Open(saveDir)) {
  if (!store_) throw std::runtime_error("cannot open the save in " + saveDir.string());
  eng::Prefs::Install(store_.get());
  try {
    if (!firstTime) eng::Prefs::SetInt("FirstTime", 1);
    world_.random().Seed(1);
    eng::InstallData(world_, dataDir);
    world_.Service<eng::PhysicsSystem>().LoadSettings(dataDir);
    game::CityPaths::SetDataDir(dataDir);
    game::CityPaths::SetCacheDir(saveDir / "cache");
    game::BootBeforeFirstScene();
    world_.LoadScene(0);
  } catch (...) {
    eng::Prefs::Install(nullptr);  // the store goes with this half-made session
    throw;
  }
}

CitySession::~CitySession() { eng::Prefs::Install(nullptr); }

game::PlayerManager* CitySession::StepUntilHero(float maxSeconds) {
  while (eng::Time::time() < maxSeconds) {
    Step();
    if (game::PlayerManager* hero = HeroTrack::LiveHero()) return hero;
  }
  return nullptr;
}

}  // namespace app
