/*
 * Registers the text form of each enumeration used by the analytics records, under the name of the
 * record it belongs to. The records hold enumerators, and the registered member names are what
 * turns them into event names and parameter values. Changing a member name therefore changes the
 * data sent, not just the code.
 */
#include "game/liveops/analytics_records.h"

#include "engine/data/enum_registry.h"

// The member names are the texts the events carry.
namespace A = game::Analytics;
SF_REGISTER_ENUM(A::Feature_LEVEL_STATUS::EVENT_NAME, "Analytics.Feature_LEVEL_STATUS.EVENT_NAME",
                 level_status);
// The members are listed by hand, so one added to the enumeration in the header has to be added
// here too.
SF_REGISTER_ENUM(A::Feature_LEVEL_STATUS::ACTION_NAME, "Analytics.Feature_LEVEL_STATUS.ACTION_NAME",
                 NONE, _finish, _start);
// The leading underscore is part of the value: a main mission is sent as "_main_mission".
SF_REGISTER_ENUM(A::Feature_LEVEL_STATUS::MODE, "Analytics.Feature_LEVEL_STATUS.MODE", NONE,
                 _side_mission, _force_mission, _main_mission);
SF_REGISTER_ENUM(A::Feature_LEVEL_STATUS::RESULT, "Analytics.Feature_LEVEL_STATUS.RESULT", NONE,
                 _lose, _win);
SF_REGISTER_ENUM(A::Feature_HERO_MENU::EVENT_NAME, "Analytics.Feature_HERO_MENU.EVENT_NAME",
                 hero_menu);
SF_REGISTER_ENUM(A::Feature_HERO_MENU::ACTION_TYPE, "Analytics.Feature_HERO_MENU.ACTION_TYPE", NONE,
                 _start, _action, _end);
SF_REGISTER_ENUM(A::Feature_HERO_MENU::ACTION_NAME, "Analytics.Feature_HERO_MENU.ACTION_NAME", NONE,
                 _unlock_skill, _select_tab);
SF_REGISTER_ENUM(A::Feature_UNLOCK_SKILL::EVENT_NAME, "Analytics.Feature_UNLOCK_SKILL.EVENT_NAME",
                 unlock_skill);
SF_REGISTER_ENUM(A::Feature_UNLOCK_SKILL::ACTION_NAME, "Analytics.Feature_UNLOCK_SKILL.ACTION_NAME",
                 NONE, _unlock_skill);
SF_REGISTER_ENUM(A::Feature_UNLOCK_SKILL::FROM, "Analytics.Feature_UNLOCK_SKILL.FROM", NONE,
                 _end_mission_popup);
SF_REGISTER_ENUM(A::Feature_COMBAT_SYSTEM::EVENT_NAME, "Analytics.Feature_COMBAT_SYSTEM.EVENT_NAME",
                 combat_system);
SF_REGISTER_ENUM(A::Feature_COMBAT_SYSTEM::ACTION_NAME,
                 "Analytics.Feature_COMBAT_SYSTEM.ACTION_NAME", NONE, _swing);
SF_REGISTER_ENUM(A::Feature_UNLOCK_SKIN::EVENT_NAME, "Analytics.Feature_UNLOCK_SKIN.EVENT_NAME",
                 unlock_skin);
SF_REGISTER_ENUM(A::Feature_UNLOCK_SKIN::ACTION_NAME, "Analytics.Feature_UNLOCK_SKIN.ACTION_NAME",
                 NONE, _unlock);
// The rating record has no action enumeration to register, because its action_name is free text.
SF_REGISTER_ENUM(A::Feature_RATING::EVENT_NAME, "Analytics.Feature_RATING.EVENT_NAME", rating);
SF_REGISTER_ENUM(A::Feature_Ads_Track::Event_Name, "Analytics.Feature_Ads_Track.Event_Name",
                 ad_track);
// There is no NONE here, so an ad event carries an action every time.
SF_REGISTER_ENUM(A::Feature_Ads_Track::ACTION_NAME, "Analytics.Feature_Ads_Track.ACTION_NAME",
                 _request, _load, _load_fail, _show, _show_fail, _click);
SF_REGISTER_ENUM(A::Feature_USER_ENGAGEMENT::EVENT_NAME,
                 "Analytics.Feature_USER_ENGAGEMENT.EVENT_NAME", user_engagement);
// The enumerations of the name-only records stand at namespace scope in C++, yet they are
// registered under their record's name, in the same pattern as the nested ones.
SF_REGISTER_ENUM(A::SettingEventName, "Analytics.Feature_SETTING.EVENT_NAME", setting);
SF_REGISTER_ENUM(A::ForceMissionPopupEventName, "Analytics.Feature_FORCE_MISSION_POPUP.EVENT_NAME",
                 force_mission_popup);
SF_REGISTER_ENUM(A::AppRemoveEventName, "Analytics.Feature_APP_REMOVE.EVENT_NAME", app_remove);
SF_REGISTER_ENUM(A::SessionStartEventName, "Analytics.Feature_SESSION_START.EVENT_NAME",
                 session_start);
// These members name user properties rather than events, and again none of them is NONE.
SF_REGISTER_ENUM(A::USER_PROPERTIES_TYPE, "Analytics.USER_PROPERTIES_TYPE", unlock_level, time_play,
                 status_remove_ads, monet_ads);
