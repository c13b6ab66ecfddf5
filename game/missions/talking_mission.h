#pragma once
// The missions that begin and end with a talk: a person at the mission's place speaks through
// the UI shell's dialogue box when the hero accepts (a widget's button), then the hero has
// timeLimit seconds of game time to bring back what was asked for; bringing it stops the clock
// for the closing talk, and the success follows 1 s after its last line. Accepting makes the
// mission active and reports its start, so the scheduler's idle rule and a challenge cannot take
// it away while the hero is at it.
//
// Subclasses say what the opening talk sets going (OnAccepted) and call BeginClosingDialogue
// when the hero is back. However the mission ends or is abandoned, nothing stays attached to
// the dialogue box and the clock is put away.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/ui/off_screen_target.h"
#include "game/missions/mission.h"
#include "game/missions/mission_dialogue.h"
#include "game/missions/mission_records.h"

namespace game {

class TalkingMission : public Mission {
  SF_TYPE(TalkingMission)

  static constexpr float kSuccessDelay = 1;  // seconds after the closing talk's last line

  eng::Ref<eng::OffScreenTarget> target;  // the marker at the person who talks
  float elapsedTime = 0;                  // since the opening talk ended
  float timeLimit = 90;
  std::vector<Conversation> conversationListBegin;
  std::vector<Conversation> conversationListEnd;
  bool missionAccepted = false;  // the opening talk has ended
  int conversationIndex = 0;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("target", target);
    v("timeLimit", timeLimit, eng::FieldFlag::NonNegative);
    v("conversationListBegin", conversationListBegin);
    v("conversationListEnd", conversationListEnd);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void KillMission() override;

  // The widget's talk button: the opening talk's first line.
  void MissionAccepted();
  void OnConversationNextBegin();
  void OnConversationNextEnd();

  bool delivering() const { return delivering_; }

 protected:
  // The opening talk has ended: what the hero goes after is set going.
  virtual void OnAccepted() {}
  // The hero is back with it: the clock stops and the closing talk begins.
  void BeginClosingDialogue();
  void SetTarget(bool on);
  // The closing delay counts real time (it runs on while the game is paused), else game time.
  bool successInRealTime_ = false;

 private:
  eng::Routine FinishMissionDelay(bool success);

  MissionDialogue dialogue_;
  bool delivering_ = false;  // the closing talk: the clock stands, no time-out
};

}  // namespace game
