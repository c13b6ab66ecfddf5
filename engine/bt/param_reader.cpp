/*
 * Checks one task node's JSON parameters and writes them into the task's fields. Each field goes
 * through Take, which finds the value and records the name, then through BindIndex for a binding
 * or the ReadGiven overload for its type. Finish compares the recorded names with the keys
 * present, so it must run after the task has asked for all its parameters. Faults leave as a
 * DataError, which may leave earlier fields already written.
 */
#include "engine/bt/param_reader.h"

#include <cmath>

namespace eng::bt {

const nlohmann::json* ParamReader::Take(const char* name) {
  // Recorded even when the key is absent, since Finish needs the names the task knows, not those
  // it found. A null result leaves an optional field at its default.
  used_.insert(name);
  if (!params_.is_object()) return nullptr;
  const auto it = params_.find(name);
  return it == params_.end() ? nullptr : &*it;
}

void ParamReader::Finish() const {
  // A node without parameters has null here, which is allowed. Another non-object looks empty to
  // Take and is reported just below.
  if (params_.is_null()) return;
  if (!params_.is_object()) {
    throw DataError(where_ + ": \"params\" must be an object, not " + JsonKind(params_));
  }
  for (const auto& [key, value] : params_.items()) {
    if (!used_.count(key)) throw DataError(where_ + ": the task has no parameter \"" + key + "\"");
  }
}

int ParamReader::BindIndex(const char* name, const nlohmann::json& value, const VarType& wanted) {
  const nlohmann::json& var = value["bind"];
  if (!var.is_string()) Fail(name, "\"bind\" names a variable, not " + DescribeJson(var));
  const std::string varName = var.get<std::string>();
  const int index = board_.Find(varName);
  if (index < 0) Fail(name, "bound to \"" + varName + "\", which the graph does not declare");
  const VarType& have = board_.variable(index).type;
  // The variable's type must fit the parameter's, not the reverse: a variable of a derived
  // component type suits a parameter that takes its base.
  if (!have.Fits(wanted)) {
    Fail(name, "takes " + wanted.name + " but \"" + varName + "\" is " + have.name);
  }
  return index;
}

void ParamReader::ReadGiven(const char* name, const nlohmann::json& v, bool& out) {
  if (!v.is_boolean()) Fail(name, "takes true or false, not " + DescribeJson(v));
  out = v.get<bool>();
}

void ParamReader::ReadGiven(const char* name, const nlohmann::json& v, float& out) {
  if (!v.is_number()) Fail(name, "takes a number, not " + DescribeJson(v));
  const double d = v.get<double>();
  // Checked after narrowing, because a number such as 1e39 is finite as a double but not as a
  // float.
  if (!std::isfinite(static_cast<float>(d))) Fail(name, "is out of range: " + DescribeJson(v));
  out = static_cast<float>(d);
}

void ParamReader::ReadGiven(const char* name, const nlohmann::json& v, int& out) {
  // The JSON library stores 3.0 as a floating-point number, so it is refused here while 3 is
  // accepted.
  if (!v.is_number_integer()) Fail(name, "takes a whole number, not " + DescribeJson(v));
  const std::int64_t i = v.get<std::int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) Fail(name, "is out of range: " + DescribeJson(v));
  out = static_cast<int>(i);
}

void ParamReader::ReadGiven(const char* name, const nlohmann::json& v, Vec3& out) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
      !v[2].is_number()) {
    Fail(name, "takes [x, y, z], not " + DescribeJson(v));
  }
  out = Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

void ParamReader::ReadGiven(const char* name, const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) Fail(name, "takes a text, not " + DescribeJson(v));
  out = v.get<std::string>();
}

void ParamReader::ReadGiven(const char* name, const nlohmann::json& v, ClipSet& out) {
  if (!v.is_array()) Fail(name, "takes a list of clip names, not " + DescribeJson(v));
  if (v.empty()) Fail(name, "the clip set is empty: give at least one clip");
  // The graph's list replaces the default clips instead of adding to them.
  out.clips.clear();
  for (const nlohmann::json& clip : v) {
    if (!clip.is_string() || clip.get<std::string>().empty()) {
      Fail(name, "a clip name must be a text, not " + DescribeJson(clip));
    }
    out.clips.push_back(clip.get<std::string>());
    NoteClip(name, out.clips.back());
  }
}

void ParamReader::NoteClip(const char* name, const std::string& clip) {
  // The list is optional, so without one nothing is noted. The location stored with the clip lets
  // a later check name the node and parameter at fault.
  if (clips_ && !clip.empty()) clips_->push_back({clip, where_ + ": parameter \"" + name + "\""});
}

void ParamReader::ReadGiven(const char* name, const nlohmann::json& v, std::vector<float>& out) {
  if (!v.is_array()) Fail(name, "takes a list of numbers, not " + DescribeJson(v));
  out.clear();
  for (const nlohmann::json& x : v) {
    float f = 0;
    // Uses the float overload, so each element gets the same type and range checks. An empty list
    // is accepted and clears the default.
    ReadGiven(name, x, f);
    out.push_back(f);
  }
}

std::int64_t ParamReader::ReadEnum(const char* name, const nlohmann::json& v,
                                   const EnumInfo* info) {
  // Fail throws, so the lines below can rely on info being set.
  if (!info) Fail(name, "has an enumeration nobody registered");
  if (!v.is_string()) Fail(name, "takes one of " + info->NameList() + ", not " + DescribeJson(v));
  const auto value = info->ValueOf(v.get<std::string>());
  if (!value) Fail(name, "takes one of " + info->NameList() + ", not " + DescribeJson(v));
  return *value;
}

}  // namespace eng::bt
