#pragma once
// What a bus holds for one listener of the records of T: a handler list taking the record and one
// taking nothing. Both run at every raise.
#include "sdk/core/handler_list.h"

namespace quarlo {

template <class T>
class IEventBinding {
 public:
  virtual ~IEventBinding() = default;
  virtual HandlerList<const T&>& OnEvent() = 0;
  virtual HandlerList<>& OnEventNoArgs() = 0;
};

}  // namespace quarlo
