/*
 * Checks the data of both mixer kinds and returns the first problem as text, or an empty string
 * when there is none. The checks on children come first, then those on thresholds or points that
 * the weight functions divide by, then the default parameter and the timing.
 */
#include <string>

#include "engine/anim/linear_mixer_transition.h"
#include "engine/anim/mixer_transition_2d.h"

namespace eng {
namespace {

template <class Child>
std::string ChildrenProblem(const std::vector<Child>& children) {
  if (children.empty()) return "a mixer needs at least one child";
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i].clip.empty()) return "child [" + std::to_string(i) + "] names no clip";
  }
  return {};
}

}  // namespace

std::string LinearMixerTransition::Problem() const {
  std::string problem = ChildrenProblem(children);
  if (!problem.empty()) return problem;
  for (std::size_t i = 1; i < children.size(); ++i) {
    // Written as a negated "greater" so that a NaN on either side fails too. Equal neighbours
    // would make LinearMixerWeights divide by 0: thresholds 0, 0 are reported at child [1].
    if (!(children[i].threshold > children[i - 1].threshold)) {
      return "child [" + std::to_string(i) + "]: thresholds must rise from child to child";
    }
  }
  if (!std::isfinite(defaultParameter)) return "defaultParameter must be finite";
  return TimingProblem();
}

std::string MixerTransition2D::Problem() const {
  std::string problem = ChildrenProblem(children);
  if (!problem.empty()) return problem;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vec2& p = children[i].position;
    // Must come before the distance test below, where a NaN distance would compare false and pass.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      return "child [" + std::to_string(i) + "]: the position must be finite";
    }
    // Looking only at earlier children tests each pair once, against points already known to be
    // finite.
    for (std::size_t k = 0; k < i; ++k) {
      // Points so close that their squared distance rounds to 0 would divide by zero when
      // the weights are computed.
      if ((p - children[k].position).SqrMagnitude() <= 0) {
        return "child [" + std::to_string(i) + "] sits on the point of child [" +
               std::to_string(k) + "]";
      }
    }
  }
  if (!std::isfinite(defaultParameter.x) || !std::isfinite(defaultParameter.y)) {
    return "defaultParameter must be finite";
  }
  return TimingProblem();
}

}  // namespace eng
