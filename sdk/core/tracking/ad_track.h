#pragma once
// The ad opportunities of the run, one open per format (per world), and the "ad_track" reports
// that open them, report a show that found nothing ready, and mark one as loaded.
#include <map>
#include <string>
#include <string_view>

#include "sdk/core/ads/e_ad_format.h"

namespace eng {
class World;
}

namespace quarlo {

enum class EOptStatus { Loading = 0, LoadSuccess = 1, ShowSuccess = 2, ShowFail = 3 };

struct OptData {
  std::string ID;
  EOptStatus Status = EOptStatus::Loading;
};

class AdTrack {
 public:
  // The open opportunity of each format.
  static std::map<EAdFormat, OptData>& OptMap(eng::World& world);

  // Replaces the format's opportunity with a new one (a fresh GUID) and reports it.
  static void StartOpportunity(eng::World& world, EAdFormat format);
  // Reports the format's open opportunity as failed to show, not ready; nothing without one.
  static void TrackAdShowFailNotReadyEvent(eng::World& world, std::string_view position,
                                           EAdFormat format);
  static void OpportunitySuccess(eng::World& world, EAdFormat format);

  // A random GUID in its 36-character text form, from the world's own id draws.
  static std::string NewGuid(eng::World& world);
};

}  // namespace quarlo
