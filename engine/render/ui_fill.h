#pragma once
// The part of an image's quad that a filled image shows, as triangles on the screen: a strip for
// horizontal and vertical fills, a fan from the centre for a radial sweep. The quad may be turned
// (its corners come from the rect's transform), so all of it works in the quad's own frame.
#include <array>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/ui/image.h"

namespace eng {

// corners: lower left, upper left, upper right, lower right, as the UI hands them out. Appends
// three points a triangle to out; nothing for an empty fill.
void AppendFillTriangles(const std::array<Vec2, 4>& corners, FillMethod method, FillOrigin origin,
                         bool clockwise, float amount, std::vector<Vec2>& out);

}  // namespace eng
