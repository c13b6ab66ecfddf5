#include "engine/render/ui_fill.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

struct QuadFrame {
  Vec2 origin, across, up;  // lower left, lower left to lower right, lower left to upper left
  // u and v from -1 to 1 over the quad.
  Vec2 At(float u, float v) const {
    const float a = (u + 1) * 0.5f;
    const float b = (v + 1) * 0.5f;
    return {origin.x + across.x * a + up.x * b, origin.y + across.y * a + up.y * b};
  }
};

void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, std::vector<Vec2>& out) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from the centre at this angle leaves the square -1..1.
Vec2 OnSquare(float radians) {
  const float x = std::cos(radians);
  const float y = std::sin(radians);
  const float reach = std::max(std::fabs(x), std::fabs(y));
  return {x / reach, y / reach};
}

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0;
    case FillOrigin::Top:
      return kPi * 0.5f;
    case FillOrigin::Left:
      return kPi;
    case FillOrigin::Bottom:
      break;
  }
  return -kPi * 0.5f;
}

void Radial(const QuadFrame& f, FillOrigin origin, bool clockwise, float amount,
            std::vector<Vec2>& out) {
  const float start = StartAngle(origin);
  const float sweep = 2 * kPi * amount * (clockwise ? -1.0f : 1.0f);
  const Vec2 centre = f.At(0, 0);
  // The square's edge is straight between its corners (odd multiples of 45 degrees): one
  // triangle per stretch between consecutive corners (and the sweep's ends) is exact.
  float from = start;
  const float end = start + sweep;
  const float step = kPi * 0.5f;
  while (clockwise ? from > end + 1e-6f : from < end - 1e-6f) {
    const float k = (from - kPi * 0.25f) / step;
    const float corner = clockwise ? (std::ceil(k - 1e-4f) - 1) : (std::floor(k + 1e-4f) + 1);
    float to = kPi * 0.25f + corner * step;
    to = clockwise ? std::max(to, end) : std::min(to, end);
    const Vec2 a = OnSquare(from);
    const Vec2 b = OnSquare(to);
    out.insert(out.end(), {centre, f.At(a.x, a.y), f.At(b.x, b.y)});
    from = to;
  }
}

}  // namespace

void AppendFillTriangles(const std::array<Vec2, 4>& c, FillMethod method, FillOrigin origin,
                         bool clockwise, float amount, std::vector<Vec2>& out) {
  amount = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
  if (amount <= 0) return;
  const Vec2 ll = c[0], ul = c[1], ur = c[2], lr = c[3];
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == FillOrigin::Right) {
        Quad(Lerp(lr, ll, amount), Lerp(ur, ul, amount), ur, lr, out);
      } else {
        Quad(ll, ul, Lerp(ul, ur, amount), Lerp(ll, lr, amount), out);
      }
      return;
    case FillMethod::Vertical:
      if (origin == FillOrigin::Top) {
        Quad(Lerp(ul, ll, amount), ul, ur, Lerp(ur, lr, amount), out);
      } else {
        Quad(ll, Lerp(ll, ul, amount), Lerp(lr, ur, amount), lr, out);
      }
      return;
    case FillMethod::Radial360:
      Radial({ll, {lr.x - ll.x, lr.y - ll.y}, {ul.x - ll.x, ul.y - ll.y}}, origin, clockwise,
             amount, out);
      return;
  }
}

}  // namespace eng
