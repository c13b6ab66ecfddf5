/*
 * Loads the attribution tokens, checks them once and then answers which token belongs to a count.
 * Each token list runs parallel to a fixed array of counts in the header, so a position in one is
 * the position in the other. OnLoaded enforces equal lengths and the token format, and the three
 * lookups share TokenAt. Changing a count array means changing the data's list in the same order.
 */
#include "game/liveops/attribution_event_tokens.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"

SF_REGISTER(game::AttributionEventTokens, "Game.AttributionEventTokens", SF_BASES(eng::Asset));

namespace game {
namespace {

constexpr std::size_t kTokenLength = 6;

// The ranges are compared directly, so the result does not depend on the locale, and upper-case
// letters fail.
bool IsToken(const std::string& token) {
  return token.size() == kTokenLength && std::all_of(token.begin(), token.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
         });
}

template <std::size_t N>
const std::string* TokenAt(const std::array<int, N>& counts, const std::vector<std::string>& tokens,
                           int count) {
  // For interstitial view 15 the match is at index 2 of 5, 10, 15, so the third token is returned;
  // view 16 has no match and gives nullptr.
  const auto it = std::find(counts.begin(), counts.end(), count);
  if (it == counts.end()) return nullptr;
  const auto index = static_cast<std::size_t>(it - counts.begin());
  // The bound covers an asset whose lists were not filled by loading. The pointer refers into the
  // asset's own list and lasts no longer than that.
  return index < tokens.size() ? &tokens[index] : nullptr;
}

}  // namespace

const AttributionEventTokens* AttributionEventTokens::Find(const eng::World& world) {
  const eng::TypeInfo& type = eng::TypeRegistry::Of<AttributionEventTokens>();
  // Existence is tested first, so a missing asset becomes a log line and nullptr for the caller to
  // handle.
  if (!eng::Assets::Exists(world, kAssetName, type)) {
    eng::Log::Error(std::string("The game's data has no ") + kAssetName +
                    " asset; the attribution events cannot be sent");
    return nullptr;
  }
  return eng::Assets::Load<AttributionEventTokens>(world, kAssetName);
}

void AttributionEventTokens::OnLoaded(const eng::LoadContext&) {
  const auto check = [this](const char* field, const std::vector<std::string>& tokens,
                            std::size_t expected) {
    if (tokens.size() != expected) {
      throw eng::DataError("attribution event tokens " + name() + ": field \"" + field +
                           "\" lists " + std::to_string(tokens.size()) + " tokens, " +
                           std::to_string(expected) + " are needed");
    }
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (!IsToken(tokens[i])) {
        // The message gives the token's index and not its text, which keeps the value out of logs.
        throw eng::DataError("attribution event tokens " + name() + ": field \"" + field + "\"[" +
                             std::to_string(i) + "] is not six lower-case letters and digits");
      }
    }
  };
  // The expected lengths come from the count arrays, now 9, 8 and 8.
  check("sessionTokens", sessionTokens, kSessionMilestones.size());
  check("interstitialViewTokens", interstitialViewTokens, kInterstitialViews.size());
  check("rewardedViewTokens", rewardedViewTokens, kRewardedViews.size());
  if (!IsToken(engagementToken)) {
    throw eng::DataError("attribution event tokens " + name() +
                         ": field \"engagementToken\" is not six lower-case letters and digits");
  }
}

const std::string* AttributionEventTokens::SessionToken(int todaySession) const {
  return TokenAt(kSessionMilestones, sessionTokens, todaySession);
}

const std::string* AttributionEventTokens::InterstitialViewToken(int view) const {
  return TokenAt(kInterstitialViews, interstitialViewTokens, view);
}

const std::string* AttributionEventTokens::RewardedViewToken(int view) const {
  return TokenAt(kRewardedViews, rewardedViewTokens, view);
}

}  // namespace game
