/*
 * Answers which ids a remote configuration value lists. Ids and ContainsId both call Refresh
 * first, which replaces the kept list with what ParseIds makes of the current value, and then
 * answer from that list.
 */
#include "sdk/ads/ad_unit/admob_bidding_ids_provider.h"

#include <algorithm>
#include <cctype>

#include "sdk/core/console/i_remote_config.h"

SF_REGISTER(quarlo::advertisement::max::AdmobBiddingIdsProvider,
            "Quarlo.Advertisement.Max.AdmobBiddingIdsProvider", SF_BASES(),
            SF_INTERFACES(quarlo::IAdmobBiddingIdsProvider));

namespace quarlo::advertisement::max {
namespace {

// Texts of different length compare as unequal. The casts are needed because std::tolower is
// undefined for negative char values.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// For "a1 | b2||" the spaces go first, leaving "a1|b2||"; the loop then yields a1 and b2 and skips
// the empty parts. Only the space character is removed, not tabs or line breaks.
std::vector<std::string> AdmobBiddingIdsProvider::ParseIds(const std::string& value) {
  std::string compact = value;
  std::erase(compact, ' ');
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start <= compact.size()) {
    std::size_t bar = compact.find('|', start);
    if (bar == std::string::npos) bar = compact.size();
    if (bar > start) ids.push_back(compact.substr(start, bar - start));
    start = bar + 1;
  }
  return ids;
}

void AdmobBiddingIdsProvider::Refresh(eng::World& world) {
  if (!IRemoteConfig::Exist(world)) return;
  IRemoteConfig* remote = IRemoteConfig::Global(world);
  if (!remote) return;
  // A value without ids replaces the earlier list with an empty one; only the early returns above
  // keep the old list.
  _admobBiddingIds = ParseIds(remote->GetRemoteConfigData(KEY_ADMOB_BIDDING_IDS, ""));
}

std::vector<std::string> AdmobBiddingIdsProvider::Ids(eng::World& world) {
  Refresh(world);
  return _admobBiddingIds.value_or(std::vector<std::string>{});
}

bool AdmobBiddingIdsProvider::ContainsId(eng::World& world, const std::string& id) {
  Refresh(world);
  if (!_admobBiddingIds) return false;
  return std::any_of(_admobBiddingIds->begin(), _admobBiddingIds->end(),
                     [&id](const std::string& known) { return SameIgnoringCase(known, id); });
}

}  // namespace quarlo::advertisement::max
