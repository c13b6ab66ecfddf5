/*
 * Describes analytics events as plain value structs that a visitor can walk without knowing their
 * fields. A caller creates a record, sets the members that apply and hands it on; Properties then
 * passes each name and value to the visitor in a fixed order. The defaults matter: an untouched
 * NONE or absent text drops out of the event, so a record need not be filled completely. The first
 * property has to stay first, since its value is taken as the event's name.
 */
#pragma once
// The game's analytics events as typed records. Each record lists its properties in declaration
// order through Properties(v): the first property's value names the event, the others become its
// text parameters, named after the properties. A property is an enumeration (sent by member
// name) or an optional text (an absent text is left out; an empty one is sent). A value whose
// text is "NONE" is left out too.
#include <optional>
#include <string>

namespace game::Analytics {

using Text = std::optional<std::string>;

// One struct serves both ends of a level. With action_name _start, level "3" and mode
// _main_mission, the event level_status carries those three parameters, while mission_type,
// duration and result are left out.
struct Feature_LEVEL_STATUS {
  enum class EVENT_NAME { level_status = 0 };
  // NONE is the zero value and the default of the field, so an action that was not set is dropped
  // instead of being sent as a wrong one.
  enum class ACTION_NAME { NONE = 0, _finish = 1, _start = 2 };
  enum class MODE { NONE = 0, _side_mission = 1, _force_mission = 2, _main_mission = 3 };
  enum class RESULT { NONE = 0, _lose = 1, _win = 2 };

  EVENT_NAME eventName = EVENT_NAME::level_status;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  // Numbers such as the level and the duration travel as text, so the caller formats them.
  Text level;
  MODE mode = MODE::NONE;
  Text mission_type;
  Text duration;
  RESULT result = RESULT::NONE;

  // The method is const and takes its visitor as a template parameter, so each visitor needs a
  // call operator accepting a name with either an enumeration or a Text.
  template <class V>
  void Properties(V& v) const {
    // The quoted names are what the parameters are called when sent; renaming a member leaves the
    // event as it was, while editing the string changes it.
    v("eventName", eventName);
    v("action_name", action_name);
    v("level", level);
    v("mode", mode);
    v("mission_type", mission_type);
    v("duration", duration);
    v("result", result);
  }
};

// Both kinds of detail share one record: skill_name goes with _unlock_skill and tab_name with
// _select_tab. Nothing here enforces the pairing, so the caller leaves the other text absent.
struct Feature_HERO_MENU {
  enum class EVENT_NAME { hero_menu = 0 };
  enum class ACTION_TYPE { NONE = 0, _start = 1, _action = 2, _end = 3 };
  enum class ACTION_NAME { NONE = 0, _unlock_skill = 1, _select_tab = 2 };

  EVENT_NAME eventName = EVENT_NAME::hero_menu;
  ACTION_TYPE action_type = ACTION_TYPE::NONE;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  Text skill_name;
  Text tab_name;

  template <class V>
  void Properties(V& v) const {
    v("eventName", eventName);
    v("action_type", action_type);
    v("action_name", action_name);
    v("skill_name", skill_name);
    v("tab_name", tab_name);
  }
};

// Separate from the hero menu's own _unlock_skill action: this event is named unlock_skill and can
// also say where the unlock came from.
struct Feature_UNLOCK_SKILL {
  enum class EVENT_NAME { unlock_skill = 0 };
  enum class ACTION_NAME { NONE = 0, _unlock_skill = 1 };
  enum class FROM { NONE = 0, _end_mission_popup = 1 };

  EVENT_NAME eventName = EVENT_NAME::unlock_skill;
  ACTION_NAME action_name = ACTION_NAME::NONE;
  Text skill_name;
  // Left at NONE, the origin is omitted; _end_mission_popup is the one origin that can be named.
  FROM from = FROM::NONE;

  template <class V>
  void Properties(V& v) const {
    v("eventName", eventName);
    v("action_name", action_name);
    v("skill_name", skill_name);
    v("from", from);
  }
};

struct Feature_COMBAT_SYSTEM {
  enum class EVENT_NAME { combat_system = 0 };
  enum class ACTION_NAME { NONE = 0, _swing = 1 };

  EVENT_NAME eventName = EVENT_NAME::combat_system;
  ACTION_NAME action_name = ACTION_NAME::NONE;

  template <class V>
  void Properties(V& v) const {
    v("eventName", eventName);
    v("action_name", action_name);
  }
};

struct Feature_UNLOCK_SKIN {
  enum class EVENT_NAME { unlock_skin = 0 };
  enum class ACTION_NAME { NONE = 0, _unlock = 1 };

  EVENT_NAME eventName = EVENT_NAME::unlock_skin;
  ACTION_NAME action_name = ACTION_NAME::NONE;

  template <class V>
  void Properties(V& v) const {
    v("eventName", eventName);
    v("action_name", action_name);
  }
};

struct Feature_RATING {
  enum class EVENT_NAME { rating = 0 };

  EVENT_NAME eventName = EVENT_NAME::rating;
  // An empty string counts as present and is sent, so a missing review has to stay an absent
  // value.
  Text review_text;
  Text action_name;
  Text star;

  template <class V>
  void Properties(V& v) const {
    v("eventName", eventName);
    v("review_text", review_text);
    v("action_name", action_name);
    v("star", star);
  }
};

// Follows one ad through its request, load, show and click, with the same set of texts for each
// stage.
struct Feature_Ads_Track {
  enum class Event_Name { ad_track = 0 };
  enum class ACTION_NAME {
    _request = 0,
    _load = 1,
    _load_fail = 2,
    _show = 3,
    _show_fail = 4,
    _click = 5
  };

  Event_Name eventName = Event_Name::ad_track;
  // With no NONE to fall back on, a record whose action was not set reports a _request.
  ACTION_NAME action_name = ACTION_NAME::_request;
  Text ad_format;
  Text ad_platform;
  Text ad_source;
  Text placement;
  Text status_internet;
  Text ad_unit_name;
  // The two error texts are meant to stay absent unless there is an error to report, which keeps
  // them out of the event.
  Text mediation_error_info;
  Text network_error_info;

  template <class V>
  void Properties(V& v) const {
    v("eventName", eventName);
    v("action_name", action_name);
    v("ad_format", ad_format);
    v("ad_platform", ad_platform);
    v("ad_source", ad_source);
    v("placement", placement);
    v("status_internet", status_internet);
    v("ad_unit_name", ad_unit_name);
    v("mediation_error_info", mediation_error_info);
    v("network_error_info", network_error_info);
  }
};

struct Feature_USER_ENGAGEMENT {
  enum class EVENT_NAME { user_engagement = 0 };

  EVENT_NAME eventName = EVENT_NAME::user_engagement;
  Text engagement_time;

  template <class V>
  void Properties(V& v) const {
    v("eventName", eventName);
    v("engagement_time", engagement_time);
  }
};

// The records that are their name alone.
template <class Name, Name kOnly>
struct NameOnlyRecord {
  using EVENT_NAME = Name;
  // The template argument supplies the name, so a default-constructed record is already complete.
  EVENT_NAME eventName = kOnly;

  template <class V>
  void Properties(V& v) const {
    v("eventName", eventName);
  }
};

// These are declared outside their records because NameOnlyRecord needs the enumeration and its
// member as template arguments.
enum class SettingEventName { setting = 0 };
enum class ForceMissionPopupEventName { force_mission_popup = 0 };
enum class AppRemoveEventName { app_remove = 0 };
enum class SessionStartEventName { session_start = 0 };
using Feature_SETTING = NameOnlyRecord<SettingEventName, SettingEventName::setting>;
using Feature_FORCE_MISSION_POPUP =
    NameOnlyRecord<ForceMissionPopupEventName, ForceMissionPopupEventName::force_mission_popup>;
using Feature_APP_REMOVE = NameOnlyRecord<AppRemoveEventName, AppRemoveEventName::app_remove>;
using Feature_SESSION_START =
    NameOnlyRecord<SessionStartEventName, SessionStartEventName::session_start>;

enum class USER_PROPERTIES_TYPE {
  unlock_level = 0,
  time_play = 1,
  status_remove_ads = 2,
  monet_ads = 3
};

struct USER_PROPERTIES {
  // Unlike the event records, whose first enumeration has a single member, the first property here
  // varies and selects which user property the value belongs to.
  USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::unlock_level;
  Text value;

  template <class V>
  void Properties(V& v) const {
    v("user_properties", user_properties);
    v("value", value);
  }
};

}  // namespace game::Analytics
