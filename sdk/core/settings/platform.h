#pragma once
// The platform the build's per-platform values (app ids, tokens, ad units) are chosen for.
#include <cstdint>

namespace quarlo {

enum class EPlatform : std::int32_t { Ios = 0, Android = 1, Windows = 2 };

class Utility {
 public:
  // The desktop build ships the Android configuration, so it reports Android.
  static constexpr EPlatform Platform() { return EPlatform::Android; }
};

}  // namespace quarlo
