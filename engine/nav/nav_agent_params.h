#pragma once
// How one crowd agent moves. Defaults suit a person on foot.
namespace eng {

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;          // top speed, m/s
  float acceleration = 8.0f;   // m/s^2, also how hard it brakes
  float stoppingDistance = 0;  // it holds still this close to its destination
};

}  // namespace eng
