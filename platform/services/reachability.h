#pragma once
// Whether the phone reaches the internet: one GET of a web page, answered as reached or not as
// the scenario's network says.
#include <functional>
#include <string_view>

namespace platform {

class ServiceHub;

class Reachability {
 public:
  explicit Reachability(ServiceHub& hub) : hub_(hub) {}

  void Get(std::string_view url, std::function<void(bool reached)> onMain);
  // What the phone reports of its network right now, without asking anything.
  bool reachable() const;

 private:
  ServiceHub& hub_;
};

}  // namespace platform
