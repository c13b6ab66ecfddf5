#pragma once
// Keyboard keys by name, as bindings files and scripts spell them.
#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

#define SF_KEYS(X)                                                                               \
  X(None) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q)   \
  X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) \
  X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) X(Space) X(Return) X(Escape) X(Tab)          \
  X(Backspace) X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)  \
  X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7)   \
  X(F8) X(F9) X(F10) X(F11) X(F12) X(BackQuote) X(Minus) X(Equals) X(Comma) X(Period) X(Slash)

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
