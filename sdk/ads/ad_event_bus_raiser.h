#pragma once
// Turns the mediation reports of every ad unit into the event-bus records the game listens to:
// loaded, impression (with the placement current at display), paid revenue and click.
namespace quarlo::advertisement::max {

class AdEventBusRaiser {
 public:
  // Registers on the dispatcher for the rest of the run.
  static void Create();
};

}  // namespace quarlo::advertisement::max
