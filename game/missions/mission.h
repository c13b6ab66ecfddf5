#pragma once
// The base of every mission of the game scene. A mission stands at one of the city's mission
// sites, named by site ("Fighting_0": the site's kind and number); it moves there when it wakes,
// so the city (built when the scene wakes, ahead of the missions) decides where missions are.
#include <string>

#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class Mission : public eng::Component {
  SF_TYPE(Mission)

  // Where the city puts its site markers.
  static constexpr const char* kSitesPath = "City/MissionSites/";

  std::string site;
  // Seconds of game time since the mission's start report, sent with its finish report.
  float duration = 0;

  template <class V>
  void Fields(V& v) {
    v("site", site);
  }

  void Awake() override;

  // Moves onto the named site; false, with an error naming the mission and the site, when the
  // city has no such site. A mission without a site stays where the scene put it.
  bool PlaceAtSite();
};

}  // namespace game
