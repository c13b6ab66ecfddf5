/*
 * Turns requested graphics settings into ones the renderer accepts, working on a copy and joining
 * a note on each correction into one text.
 */
#include "engine/render_scene/render_quality.h"

#include <cmath>

namespace eng {

namespace {

void Note(std::string& problems, const std::string& text) {
  if (!problems.empty()) problems += "; ";
  problems += text;
}

}  // namespace

RenderQuality SanitizedQuality(const RenderQuality& quality, std::string& problems) {
  RenderQuality out = quality;
  // Tested first because NaN compares false with both limits and would pass the range check;
  // infinity also becomes 1, not the maximum.
  if (!std::isfinite(out.renderScale)) {
    Note(problems, "render scale is not a number; using 1");
    out.renderScale = 1;
  } else if (out.renderScale < RenderQuality::kMinRenderScale ||
             out.renderScale > RenderQuality::kMaxRenderScale) {
    out.renderScale = std::fmin(std::fmax(out.renderScale, RenderQuality::kMinRenderScale),
                                RenderQuality::kMaxRenderScale);
    // The note takes the old value from quality, since out already holds the new one: 3 is
    // reported as clamped to 2.
    Note(problems, "render scale " + std::to_string(quality.renderScale) + " clamped to " +
                       std::to_string(out.renderScale));
  }
  if (out.msaaSamples != 0 && out.msaaSamples != 4) {
    // Any positive count turns it on: 2 and 8 both become 4, while -1 becomes 0.
    out.msaaSamples = out.msaaSamples > 0 ? 4 : 0;
    Note(problems, std::to_string(quality.msaaSamples) + " MSAA samples: only 0 or 4; using " +
                       std::to_string(out.msaaSamples));
  }
  if (out.textureDetailDrop < 0 || out.textureDetailDrop > RenderQuality::kMaxTextureDetailDrop) {
    out.textureDetailDrop = out.textureDetailDrop < 0 ? 0 : RenderQuality::kMaxTextureDetailDrop;
    Note(problems, "texture detail drop " + std::to_string(quality.textureDetailDrop) +
                       " clamped to " + std::to_string(out.textureDetailDrop));
  }
  return out;
}

}  // namespace eng
