#include "engine/fx/floating_numbers/floating_number_style.h"

#include "engine/fx/floating_numbers/floating_numbers.h"

namespace eng {

SF_REGISTER(eng::FloatingNumberStyle, "Eng.FloatingNumberStyle", SF_BASES(eng::Asset));

void FloatingNumberStyle::PrewarmPool() const {
  if (FloatingNumbers* numbers = FloatingNumbers::Current()) numbers->Prewarm(*this);
}

FloatingNumberHandle FloatingNumberStyle::Spawn(const Vec3& position) const {
  FloatingNumbers* numbers = FloatingNumbers::Current();
  return numbers ? numbers->Spawn(*this, position, nullptr, nullptr, nullptr)
                 : FloatingNumberHandle{};
}

FloatingNumberHandle FloatingNumberStyle::Spawn(const Vec3& position, int number) const {
  FloatingNumbers* numbers = FloatingNumbers::Current();
  return numbers ? numbers->Spawn(*this, position, &number, nullptr, nullptr)
                 : FloatingNumberHandle{};
}

FloatingNumberHandle FloatingNumberStyle::Spawn(const Vec3& position, std::string_view text) const {
  FloatingNumbers* numbers = FloatingNumbers::Current();
  return numbers ? numbers->Spawn(*this, position, nullptr, &text, nullptr)
                 : FloatingNumberHandle{};
}

FloatingNumberHandle FloatingNumberStyle::Spawn(const Vec3& position, Transform& follow) const {
  FloatingNumbers* numbers = FloatingNumbers::Current();
  return numbers ? numbers->Spawn(*this, position, nullptr, nullptr, &follow)
                 : FloatingNumberHandle{};
}

}  // namespace eng
