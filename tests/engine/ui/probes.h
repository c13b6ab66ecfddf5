#pragma once
// Test components: a Probe logs every pointer event its object takes; a Recorder offers named
// operations for calls bound in data and logs what they received.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/ui/pointer_handlers.h"

namespace eng::test {

class Probe : public Component,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public BeginDragHandler,
              public DragHandler,
              public EndDragHandler {
 public:
  void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
  void OnBeginDrag(const PointerEventData& d) override { Note("begin", d); }
  void OnDrag(const PointerEventData& d) override { Note("drag", d); }
  void OnEndDrag(const PointerEventData& d) override { Note("end", d); }

  int Count(const std::string& event) const;

  std::vector<std::string> events;
  std::vector<int> pointerIds;
  Vec2 lastPosition;
  Vec2 lastPressPosition;

 private:
  void Note(const char* event, const PointerEventData& d) {
    events.emplace_back(event);
    pointerIds.push_back(d.pointerId);
    lastPosition = d.position;
    lastPressPosition = d.pressPosition;
  }
};

// Pointer events only on press and release, so drags reach whatever lies behind.
class PressProbe : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { events.emplace_back("down"); }
  void OnPointerUp(const PointerEventData&) override { events.emplace_back("up"); }
  std::vector<std::string> events;
};

class Recorder : public Component {
  SF_TYPE(Recorder)
  void Note(std::string text) { log.push_back(text); }
  void Count(int n) { log.push_back("count " + std::to_string(n)); }
  void Flag(bool on) { log.push_back(on ? "flag on" : "flag off"); }
  void Level(float v) { log.push_back("level " + std::to_string(v)); }
  void Pressed(const PointerEventData* d);
  void Bare() { log.push_back("bare"); }

  std::vector<std::string> log;
  Vec2 pressedAt;
};

}  // namespace eng::test
