#pragma once
// Where the values being read come from (file, object, field), the data set they load into
// (where references to settings assets are looked up) and where object references go. Every error
// raised while reading data goes through Fail, so that all of them read alike:
//   data/scenes/game.json: object "City/Tower 3" component "Game.SignalTower" field "radius": ...
// A context is made for one read and must not outlive its data set.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class DataSet;
class ReferenceSink;

class LoadContext {
 public:
  LoadContext(DataSet& data, std::string file, std::string owner, ReferenceSink* refs = nullptr)
      : data_(&data), file_(std::move(file)), owner_(std::move(owner)), refs_(refs) {}

  // The data set being loaded into: settings assets that fields name are found here.
  DataSet& Data() const { return *data_; }

  const std::string& File() const { return file_; }
  // 'asset "Cash100"' or 'object "City/Tower 3" component "Game.SignalTower"'.
  void SetOwner(std::string owner) { owner_ = std::move(owner); }
  const std::string& Owner() const { return owner_; }
  const std::string& FieldPath() const { return field_; }
  // Null where object references cannot be resolved (settings assets).
  ReferenceSink* References() const { return refs_; }

  // The one-line message Fail would throw, for callers that collect rather than throw.
  std::string Message(std::string_view problem) const;
  [[noreturn]] void Fail(std::string_view problem) const;

  // Scopes a field name ("levelConfigList", then "[2]", then "cooldown") for the error lines.
  class FieldScope {
   public:
    FieldScope(LoadContext& ctx, std::string_view name);
    FieldScope(LoadContext& ctx, std::size_t index);
    ~FieldScope() { ctx_.field_.resize(previous_); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    LoadContext& ctx_;
    std::size_t previous_;
  };

 private:
  DataSet* data_;  // never null: a pointer so that a context can be copied into a list
  std::string file_;
  std::string owner_;
  std::string field_;
  ReferenceSink* refs_;
};

}  // namespace eng
