#pragma once
// Reads one task node's parameters from its graph: given values and bindings, each checked
// against the declared variable's type. Every fault is a DataError naming file, graph and node.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/bt/bt_param.h"
#include "engine/data/data_error.h"
#include "engine/data/field_codec.h"
#include "engine/data/json_file.h"
#include "engine/data/load_context.h"

namespace eng::bt {

class ParamReader {
 public:
  // where: "data/graphs/x.json: graph \"X\", node \"root/0\""; data: the data set the given
  // values are read against. outClips, when given, receives every clip name the values hold.
  ParamReader(DataSet& data, const nlohmann::json& params, Blackboard& board, std::string where,
              std::vector<GraphClip>* outClips = nullptr)
      : data_(data), params_(params), board_(board), where_(std::move(where)), clips_(outClips) {}

  template <class T>
  void operator()(const char* name, Param<T>& param) {
    const nlohmann::json* value = Take(name);
    if (!value) return;
    if (value->is_object() && value->contains("bind")) {
      if constexpr (ValueTraits<T>::kBindable) {
        param.Bind(board_, BindIndex(name, *value, ValueTraits<T>::Type()));
      } else {
        Fail(name, "cannot be bound to a variable");
      }
      return;
    }
    ReadGiven(name, *value, param.given());
  }

  // A parameter that must name a variable (the one a set or check task works on).
  template <class T>
  void Bound(const char* name, Param<T>& param) {
    (*this)(name, param);
    if (!param.bound()) Fail(name, "must be bound to a variable: {\"bind\": \"name\"}");
  }

  // A given value the task cannot do without (its clip sets).
  template <class T>
  void Required(const char* name, T& field) {
    const nlohmann::json* value = Take(name);
    if (!value) Fail(name, "is required");
    ReadGiven(name, *value, field);
  }

  template <class T>
  void operator()(const char* name, T& field) {
    if (const nlohmann::json* value = Take(name)) ReadGiven(name, *value, field);
  }

  // After the task has read its parameters: a key it does not have is a fault (a misspelt
  // parameter would otherwise keep its default without a word).
  void Finish() const;
  const std::string& where() const { return where_; }

  [[noreturn]] void Fail(const std::string& name, const std::string& message) const {
    throw DataError(where_ + ": parameter \"" + name + "\": " + message);
  }

 private:
  const nlohmann::json* Take(const char* name);
  int BindIndex(const char* name, const nlohmann::json& value, const VarType& wanted);

  void ReadGiven(const char* name, const nlohmann::json& v, bool& out);
  void ReadGiven(const char* name, const nlohmann::json& v, float& out);
  void ReadGiven(const char* name, const nlohmann::json& v, int& out);
  void ReadGiven(const char* name, const nlohmann::json& v, Vec3& out);
  void ReadGiven(const char* name, const nlohmann::json& v, std::string& out);
  void ReadGiven(const char* name, const nlohmann::json& v, ClipSet& out);
  void ReadGiven(const char* name, const nlohmann::json& v, std::vector<float>& out);
  template <class E>
  requires std::is_enum_v<E>
  void ReadGiven(const char* name, const nlohmann::json& v, E& out) {
    out = static_cast<E>(ReadEnum(name, v, EnumRegistry::Of<E>()));
  }
  template <class C>
  void ReadGiven(const char* name, const nlohmann::json&, Ref<C>&) {
    Fail(name, "takes an object: bind it to a variable");
  }
  template <class R>
  void ReadGiven(const char* name, const nlohmann::json&, std::shared_ptr<R>&) {
    Fail(name, "takes a record: bind it to a variable");
  }
  // Any other given value that data files can hold (a mixer transition), read and checked as
  // those files read it.
  template <class T>
  void ReadGiven(const char* name, const nlohmann::json& v, T& out) {
    LoadContext ctx(data_, where_, std::string("parameter \"") + name + "\"");
    FieldCodec<T>::Read(v, out, ctx);
    if constexpr (requires(T & t, ClipNameWalker & w) { t.Fields(w); }) {
      if (!clips_) return;
      ClipNameWalker walker{*this, name};
      out.Fields(walker);
    }
  }
  // The clip names of a value read whole (a transition, a mixer and its children): every text
  // field called "clip", at any depth.
  struct ClipNameWalker {
    ParamReader& reader;
    const char* param;
    template <class T>
    void operator()(const char* field, T& value) {
      if constexpr (std::is_same_v<T, std::string>) {
        if (std::string_view(field) == "clip") reader.NoteClip(param, value);
      } else if constexpr (requires(T & t, ClipNameWalker & w) { t.Fields(w); }) {
        value.Fields(*this);
      }
    }
    template <class T>
    void operator()(const char* field, std::vector<T>& list) {
      for (T& item : list) (*this)(field, item);
    }
  };
  void NoteClip(const char* name, const std::string& clip);
  std::int64_t ReadEnum(const char* name, const nlohmann::json& v, const EnumInfo* info);

  DataSet& data_;
  const nlohmann::json& params_;
  Blackboard& board_;
  std::string where_;
  std::set<std::string> used_;
  std::vector<GraphClip>* clips_;
};

}  // namespace eng::bt
