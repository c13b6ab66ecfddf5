/*
 * Builds the attribution page of the debug console from the live wrapper and the event list
 * provider. Fields takes a fresh snapshot on each call, and EventListText renders the results as
 * one rich text block. The button goes the other way: it calls the wrapper's static switch, which
 * needs no wrapper instance.
 */
#include "sdk/adjust/adjust_debugger.h"

#include "platform/services/token_mask.h"
#include "sdk/adjust/json_utility.h"
#include "sdk/adjust/quarlo_adjust.h"
#include "sdk/core/console/declaration_order.h"

SF_REGISTER(quarlo::adjust::AdjustDebugger, "QuarloAdjust.AdjustDebugger", SF_BASES(),
            SF_INTERFACES(quarlo::IDebuggerCategory));
QUARLO_DECLARATION_ORDER(quarlo::adjust::AdjustDebugger);

namespace quarlo::adjust {
namespace {

std::string OrEmpty(const std::optional<std::string>& text) { return text.value_or(""); }

}  // namespace

std::optional<std::vector<DebuggerButton>> AdjustDebugger::Buttons(eng::World& world) {
  // The button keeps a pointer to the world, so the world must outlive it.
  return std::vector<DebuggerButton>{
      {"Switch Sandbox Mode", [shown = &world] { QuarloAdjust::SwitchSandboxMode(*shown); }}};
}

std::optional<std::vector<DebuggerField>> AdjustDebugger::Fields(eng::World& world) {
  // There may be no wrapper yet. The page is still built then: the token, environment, id and
  // campaign name are empty, and the type reads Organic, which is also the wrapper's own answer
  // while no campaign is known.
  const QuarloAdjust* wrapper = QuarloAdjust::instance(world);
  const std::string token = wrapper ? platform::MaskToken(wrapper->AppToken()) : "";
  const std::string environment =
      wrapper ? std::string(platform::AttributionEnvironmentName(wrapper->Environment())) : "";
  const ECampaignType type = wrapper ? wrapper->GetCampaignType() : ECampaignType::Organic;
  return std::vector<DebuggerField>{
      {"AppToken:", token},
      {"Environment", environment},
      {"Adjust Id", wrapper ? OrEmpty(wrapper->GetAdid()) : ""},
      {"Campaign Name", wrapper ? OrEmpty(wrapper->GetCampaign()) : ""},
      {"Campaign Type", std::string(CampaignTypeName(type))},
      {"Cheat Sandbox Mode", QuarloAdjust::IsForceSandboxMode(world) ? "True" : "False"},
      {"Event List (Success & Failure)", EventListText(world)},
  };
}

std::string AdjustDebugger::EventListText(eng::World& world) {
  if (!IAdjustEventCallbackListProvider::Exist(world)) return "NULL";
  const IAdjustEventCallbackListProvider* provider =
      IAdjustEventCallbackListProvider::Global(world);
  if (!provider) return "NULL";
  const std::vector<EventWithStatus>& events = provider->CallbackEventList();
  if (events.empty()) return "No events found";
  std::string text = "<size=14><b>Event Summary</b></size>\n";
  text += "<color=#FFFFFF>Total Events: <b>" + std::to_string(events.size()) + "</b></color>\n";
  text += "<color=#CCCCCC>" + std::string(60, '=') + "</color>\n";
  int number = 1;
  // The list is oldest first, so walking it backwards gives number 1 to the newest. With three
  // events, [1] is the third one added.
  for (auto it = events.rbegin(); it != events.rend(); ++it, ++number) {
    // The rule is written before each entry but the first, so it stands only between entries.
    if (number > 1) text += "<color=#666666>" + std::string(40, '-') + "</color>\n";
    text += "<color=#FFFF00><b>[" + std::to_string(number) + "]</b></color> " + it->Status() + "\n";
    text += "  \u2022 " + it->TokenFormatted() + "\n";
    text += "  \u2022 " + it->TimeFormatted() + "\n";
    text += "  \u2022 " + it->MessageFormatted() + "\n";
    text += "  \u2022 <color=#FFFFFF>Json: " + JsonUtility::PrettyFormatJson(it->JsonResponse) +
            "</color>\n";
  }
  text.pop_back();  // no line break after the last line
  return text;
}

}  // namespace quarlo::adjust
