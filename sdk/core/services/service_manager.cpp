/*
 * Keeps services in a vector in registration order, with a map from full type name to position.
 * Both ways of registering end in Add, which only appends, so a stored position stays right.
 */
#include "sdk/core/services/service_manager.h"

#include "engine/core/log.h"
#include "engine/core/slot_table.h"
#include "engine/data/type_info.h"

namespace quarlo {

eng::Object* ServiceEntry::Resolve() const {
  // Generation 0 means there is no handle to check, as for a null service, so the pointer is
  // returned as stored.
  if (handle.generation == 0) return object;
  return eng::SlotTable::Resolve(handle);
}

ServiceManager& ServiceManager::Register(std::string_view typeFullName, eng::Object* service) {
  const eng::TypeInfo* type = service ? service->Type() : nullptr;
  if (!type || !type->IsA(typeFullName)) {
    throw ArgumentError("Type of service does not match type of service interface", "service");
  }
  return Add(std::string(typeFullName), service);
}

ServiceManager& ServiceManager::Add(const std::string& typeFullName, eng::Object* service) {
  if (index_.contains(typeFullName)) {
    eng::Log::Error("ServiceManager.Register: Service of type " + typeFullName +
                    " already registered");
    return *this;
  }
  // The size before the push is the new entry's position: the third service gets 2.
  index_.emplace(typeFullName, entries_.size());
  entries_.push_back({typeFullName, service, service ? service->handle() : eng::ObjectHandle{}});
  return *this;
}

std::vector<eng::Object*> ServiceManager::RegisteredServices() const {
  std::vector<eng::Object*> out;
  out.reserve(entries_.size());
  for (const ServiceEntry& entry : entries_) out.push_back(entry.Resolve());
  return out;
}

// The result points into entries_, so a later Add that grows the vector invalidates it.
const ServiceEntry* ServiceManager::Find(std::string_view typeFullName) const {
  const auto it = index_.find(typeFullName);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

}  // namespace quarlo
