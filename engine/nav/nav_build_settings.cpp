#include "engine/nav/nav_build_settings.h"

#include <cmath>

namespace eng {
namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool NonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

}  // namespace

std::string NavBuildSettings::Validate() const {
  if (!Positive(cellSize) || !Positive(cellHeight)) return "cell sizes must be positive";
  if (!Positive(agentRadius) || !Positive(agentHeight)) {
    return "agent radius and height must be positive";
  }
  if (!NonNegative(agentMaxClimb)) return "agent climb must not be negative";
  if (!std::isfinite(agentMaxSlope) || agentMaxSlope <= 0.0f || agentMaxSlope >= 90.0f) {
    return "agent slope must be between 0 and 90 degrees";
  }
  // Recast counts these in voxels; keep them where its integer fields and span heights hold them.
  if (agentHeight / cellHeight < 3.0f || agentHeight / cellHeight > 1000.0f) {
    return "agent height must span 3 to 1000 cell heights";
  }
  if (agentMaxClimb / cellHeight > 1000.0f || agentRadius / cellSize > 1000.0f) {
    return "agent climb and radius must span at most 1000 cells";
  }
  if (!Positive(tileSize)) return "tile size must be positive";
  // Detour packs a tile's vertices in 16 bits and Recast wants room for the border cells.
  const float cells = tileSize / cellSize;
  if (cells < 16.0f || cells > 4096.0f) return "tile size must span 16 to 4096 cells";
  if (!NonNegative(regionMinSize) || !NonNegative(regionMergeSize) || !Positive(edgeMaxLength) ||
      !NonNegative(edgeMaxError) || !NonNegative(detailSampleDistance) ||
      !NonNegative(detailSampleMaxError)) {
    return "region, edge and detail settings must be finite and not negative";
  }
  if (regionMinSize > 1000.0f || regionMergeSize > 1000.0f || edgeMaxLength / cellSize > 1e5f) {
    return "region sizes must be at most 1000 cells and edges at most 100000 cells";
  }
  return {};
}

}  // namespace eng
