/*
 * Turns an ad format into text in two ways: fixed analytics strings from a switch, and the
 * enumerator's own name through the enum registry filled by the registration below.
 */
#include "sdk/core/ads/e_ad_format.h"

#include "engine/data/enum_registry.h"
#include "sdk/core/reflection/string_extension.h"

SF_REGISTER_ENUM(quarlo::EAdFormat, "Quarlo.EAdFormat", None, Interstitial, RewardedVideo, Banner,
                 AppOpen);

namespace quarlo {

std::string_view EAdFormatExtension::ToTrackingString(EAdFormat format) {
  switch (format) {
    case EAdFormat::Interstitial:
      return "interstitial";
    case EAdFormat::RewardedVideo:
      return "rewarded_video";
    case EAdFormat::Banner:
      return "banner";
    case EAdFormat::AppOpen:
      return "open_ad";
    // None (-1) and numbers outside the enumeration both land here.
    default:
      return "unknown";
  }
}

// AppOpen gives "AppOpen" here but "open_ad" in ToTrackingString.
std::string EAdFormatName(EAdFormat format) {
  return StringExtension::EnumName(eng::EnumRegistry::Of<EAdFormat>(),
                                   static_cast<std::int64_t>(format));
}

}  // namespace quarlo
