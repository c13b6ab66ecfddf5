/*
 * Holds the out-of-line parts of the test probes, and registers Recorder with its named operations
 * so that calls bound in data can reach it by name.
 */
#include "tests/engine/ui/probes.h"

#include <algorithm>

#include "engine/core/named_ops.h"

namespace eng::test {

int Probe::Count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void Recorder::Pressed(const PointerEventData* d) {
  // Null data is accepted and logged differently, and pressedAt then keeps its earlier value.
  log.push_back(d ? "pressed" : "pressed without data");
  if (d) pressedAt = d->position;
}

}  // namespace eng::test

SF_REGISTER(eng::test::Recorder, "Test.UiRecorder", SF_BASES(eng::Component));
SF_OPERATIONS(eng::test::Recorder, eng::Component, eng::op("Note", &eng::test::Recorder::Note),
              eng::op("Count", &eng::test::Recorder::Count),
              eng::op("Flag", &eng::test::Recorder::Flag),
              eng::op("Level", &eng::test::Recorder::Level),
              eng::op("Pressed", &eng::test::Recorder::Pressed),
              eng::op("Bare", &eng::test::Recorder::Bare))
