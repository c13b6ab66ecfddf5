#pragma once
// Object references inside a template or scene file name objects by their "id". They can only be
// bound once the whole file is built, so readers hand them here and the tree builder binds them
// at the end.
#include <functional>
#include <string>

#include "engine/data/load_context.h"

namespace eng {

class GameObject;

class ReferenceSink {
 public:
  virtual ~ReferenceSink() = default;
  // bind receives the object with that id and returns an error text when it cannot serve (it
  // lacks the wanted component), empty on success. where is the field's context for errors.
  virtual void Defer(std::string id, const LoadContext& where,
                     std::function<std::string(GameObject&)> bind) = 0;
};

}  // namespace eng
