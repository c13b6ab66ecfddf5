/*
 * Registers the campaign kinds with the engine's enum registry and turns a kind into its name.
 */
#include "sdk/adjust/e_campaign_type.h"

#include "engine/data/enum_registry.h"

SF_REGISTER_ENUM(quarlo::ECampaignType, "Quarlo.ECampaignType", None, Ads, Blended, Iap, Google,
                 Organic, Tapjoy);

namespace quarlo {

std::string_view CampaignTypeName(ECampaignType type) {
  switch (type) {
    case ECampaignType::None:
      return "None";
    case ECampaignType::Ads:
      return "Ads";
    case ECampaignType::Blended:
      return "Blended";
    case ECampaignType::Iap:
      return "Iap";
    case ECampaignType::Google:
      return "Google";
    case ECampaignType::Organic:
      return "Organic";
    case ECampaignType::Tapjoy:
      return "Tapjoy";
  }
  // Each enumerator has a case above, so only a number cast to the enum from outside its values
  // gets here.
  return "None";
}

}  // namespace quarlo
