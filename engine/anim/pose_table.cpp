/*
 * Finds a clip's poses by exact name in a linear scan, where the first of any duplicates wins.
 */
#include "engine/anim/pose_table.h"

SF_REGISTER(eng::PoseTable, "Eng.PoseTable", SF_BASES(eng::Asset));

namespace eng {

// The result points into poses_, so it must not outlive the table.
const ClipPose* PoseTable::Find(std::string_view clip) const {
  for (const ClipPose& pose : poses_) {
    if (pose.clip == clip) return &pose;
  }
  return nullptr;
}

}  // namespace eng
