#pragma once
// Turns the mediation reports of every ad unit into the event-bus records the game listens to:
// loaded, impression (with the placement current at display), paid revenue and click.
namespace eng {
class World;
}

namespace quarlo::advertisement::max {

class AdEventBusRaiser {
 public:
  // Registers on world's dispatcher for the rest of the run; the records go to world's buses.
  static void Create(eng::World& world);
};

}  // namespace quarlo::advertisement::max
