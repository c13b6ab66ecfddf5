#pragma once
// Keyboard keys by name, as bindings files and scripts spell them.
#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

// The parameter is not called X: the key X would then expand as the macro. The formatter does
// not settle on one layout for this list, so it is left as written.
// clang-format off
#define SF_KEYS(KEY) \
  KEY(None) KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) \
  KEY(M) KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) \
  KEY(Z) KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) \
  KEY(Alpha7) KEY(Alpha8) KEY(Alpha9) KEY(Space) KEY(Return) KEY(Escape) KEY(Tab) \
  KEY(Backspace) KEY(LeftShift) KEY(RightShift) KEY(LeftControl) KEY(RightControl) KEY(LeftAlt) \
  KEY(RightAlt) KEY(UpArrow) KEY(DownArrow) KEY(LeftArrow) KEY(RightArrow) KEY(F1) KEY(F2) \
  KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12) \
  KEY(BackQuote) KEY(Minus) KEY(Equals) KEY(Comma) KEY(Period) KEY(Slash)
// clang-format on

enum class Key : unsigned short {
#define SF_KEY_ENUM(name) name,
  SF_KEYS(SF_KEY_ENUM)
#undef SF_KEY_ENUM
};

inline constexpr std::size_t kKeyCount = 0
#define SF_KEY_COUNT(name) +1
    SF_KEYS(SF_KEY_COUNT)
#undef SF_KEY_COUNT
    ;

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);  // exact, case-sensitive

}  // namespace eng
