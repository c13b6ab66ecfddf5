#pragma once
// The settings of a particle system that data files spell by name.
namespace eng {

// Local: particles move with the object. World: once emitted they stay where they are put.
enum class ParticleSimulationSpace { Local, World };

// What the system does to its object once it has stopped and its last particle has died.
enum class ParticleStopAction { None, Disable, Destroy };

// Where new particles head: anywhere, or within shapeAngle degrees of the object's forward.
enum class ParticleShape { Sphere, Cone };

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

}  // namespace eng
