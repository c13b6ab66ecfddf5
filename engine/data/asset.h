#pragma once
// A settings asset: authored data loaded once per run by name from data/assets, which keeps its
// run-time state (levels, cooldowns, counters) across scene loads. Kinds derive from Asset,
// register with SF_TYPE / SF_REGISTER(..., SF_BASES(eng::Asset)) and list their fields.
#include <string>

#include "engine/core/object.h"

namespace eng {

class LoadContext;

class Asset : public Object {
 public:
  static const TypeInfo& StaticType();
  using SfSelf = Asset;
  const TypeInfo* Type() const override { return &StaticType(); }

  // The asset's own name, as data files and code look it up.
  const std::string& name() const { return name_; }

  // Called once, after the fields are filled, with the context they were read in (its data set
  // is the one the asset loaded into). Assets that this one references are loaded before it,
  // except within a cycle of references.
  virtual void OnLoaded(const LoadContext& ctx) { (void)ctx; }

 protected:
  Asset() = default;

 private:
  friend struct AssetAccess;
  std::string name_;
};

}  // namespace eng
