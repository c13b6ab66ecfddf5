/*
 * Turns the provider's enum value into snake-case text and passes it on as a user property;
 * nothing is kept between calls.
 */
#include "sdk/core/tracking/ad_provider_property_tracking.h"

#include "sdk/core/reflection/string_extension.h"
#include "sdk/core/tracking/firebase_tracking_utility.h"

namespace quarlo {

void AdProviderPropertyTracking::TrackAdProvider(eng::World& world, EAdProvider provider) {
  FirebaseTrackingUtility::SetUserProperty(world, AD_PROVIDER_PROPERTY,
                                           StringExtension::EnumToSnakeCase(provider));
}

}  // namespace quarlo
