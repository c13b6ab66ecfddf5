/*
 * Builds a tracking record from four strings and tracks it through the base class. The static
 * method fills the fields of a local record, and Parameters pairs their current values with the
 * reported names.
 */
#include "sdk/adjust/adjust_callback_tracking.h"

namespace quarlo::adjust {

std::vector<TrackingParameter> AdjustCallbackTracking::Parameters() const {
  // The keys are separate strings, so renaming a field does not rename its parameter.
  return {{"traffic_source_name", traffic_source_name},
          {"adid", adid},
          {"trafic_source_medium", trafic_source_medium},
          {"ad_group", ad_group}};
}

void AdjustCallbackTracking::TrackEventAdjustCallback(eng::World& world,
                                                      std::string traffic_source_name,
                                                      std::string adid,
                                                      std::string trafic_source_medium,
                                                      std::string ad_group) {
  // The record lives only for this call, and its fields must be set before Track.
  AdjustCallbackTracking record(world);
  record.traffic_source_name = std::move(traffic_source_name);
  record.adid = std::move(adid);
  record.trafic_source_medium = std::move(trafic_source_medium);
  record.ad_group = std::move(ad_group);
  record.Track();
}

}  // namespace quarlo::adjust
