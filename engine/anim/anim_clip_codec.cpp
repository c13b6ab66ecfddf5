/*
 * Reads clips, their events and whole clip tables from JSON, checking them on the way, and writes
 * them back as text. A table is read clip by clip and a clip through its Fields list, and each
 * reader clears its target before filling it. Bad input ends in ctx.Fail, and the code after such
 * a call relies on it not returning. A FieldScope is opened before the check it belongs to, so
 * that the error is tied to that field or index.
 */
#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "engine/anim/anim_clip.h"
#include "engine/data/field_dumper.h"

namespace eng {
namespace {

OpArg ReadArgument(const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) return std::monostate{};
  if (j.is_boolean()) return j.get<bool>();
  // Must come before the general number test, which is also true of integers: 3 becomes an int,
  // 3.0 a float. An integer too large for an int goes to ReadSigned with int's limits and never on
  // to the float branch.
  if (j.is_number_integer()) {
    return static_cast<int>(codec::ReadSigned(j, ctx, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
  }
  if (j.is_number()) {
    return static_cast<float>(codec::ReadDouble(j, ctx, std::numeric_limits<float>::max()));
  }
  if (j.is_string()) return j.get<std::string>();
  ctx.Fail("expected null, a number, true, false or a string, got " + DescribeJson(j));
}

// Mirrors ReadArgument; an argument that holds no value falls through to the last branch and is
// written as null.
void WriteArgument(const OpArg& arg, std::string& out) {
  if (const int* i = std::get_if<int>(&arg)) {
    codec::WriteSigned(*i, out);
  } else if (const float* f = std::get_if<float>(&arg)) {
    codec::WriteFloat(*f, out);
  } else if (const bool* b = std::get_if<bool>(&arg)) {
    out += *b ? "true" : "false";
  } else if (const std::string* s = std::get_if<std::string>(&arg)) {
    codec::WriteQuoted(*s, out);
  } else {
    out += "null";
  }
}

}  // namespace

void FieldCodec<ClipEvent>::Read(const nlohmann::json& j, ClipEvent& v, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected an event object, got " + DescribeJson(j));
  // Unknown keys are refused before v is touched, so a misspelt "normalizedTime" fails instead of
  // quietly leaving the event at its default time.
  for (const auto& [key, value] : j.items()) {
    if (key != "normalizedTime" && key != "name" && key != "argument") {
      LoadContext::FieldScope scope(ctx, key);
      ctx.Fail("no such field");
    }
  }
  // An omitted time or argument takes the default of a new ClipEvent, not whatever v held before.
  v = ClipEvent{};
  if (const auto it = j.find("normalizedTime"); it != j.end()) {
    LoadContext::FieldScope scope(ctx, "normalizedTime");
    const double t = codec::ReadDouble(*it, ctx, 1.0);
    if (t < 0) ctx.Fail("must lie between 0 and 1, got " + DescribeJson(*it));
    v.normalizedTime = static_cast<float>(t);
  }
  {
    // Opened before the look-up, so that a missing name is reported under "name" just as an empty
    // one is.
    LoadContext::FieldScope scope(ctx, "name");
    const auto it = j.find("name");
    if (it == j.end()) ctx.Fail("an event needs a name");
    v.name = codec::ReadString(*it, ctx);
    if (v.name.empty()) ctx.Fail("an event needs a name");
  }
  if (const auto it = j.find("argument"); it != j.end()) {
    LoadContext::FieldScope scope(ctx, "argument");
    v.argument = ReadArgument(*it, ctx);
  }
}

void FieldCodec<ClipEvent>::Write(const ClipEvent& v, std::string& out) {
  out += "{normalizedTime: ";
  codec::WriteFloat(v.normalizedTime, out);
  out += ", name: ";
  codec::WriteQuoted(v.name, out);
  out += ", argument: ";
  WriteArgument(v.argument, out);
  out += '}';
}

void FieldCodec<AnimClip>::Read(const nlohmann::json& j, AnimClip& v, LoadContext& ctx) {
  v = AnimClip{};
  ReadFieldsFromJson(v, j, ctx);
  if (v.name.empty()) {
    LoadContext::FieldScope scope(ctx, "name");
    ctx.Fail("a clip needs a name");
  }
  // Written as a negated comparison so that NaN is refused too.
  if (!(v.length > 0)) {
    LoadContext::FieldScope scope(ctx, "length");
    ctx.Fail("a clip's length must be above 0 seconds");
  }
  // Stable, so events at the same time keep their listed order: times 0.5, 0.2, 0.5 end up as
  // second, first, third.
  std::stable_sort(v.events.begin(), v.events.end(), [](const ClipEvent& a, const ClipEvent& b) {
    return a.normalizedTime < b.normalizedTime;
  });
}

void FieldCodec<AnimClip>::Write(const AnimClip& v, std::string& out) {
  out += '{';
  InlineFieldWriter writer(out);
  // Fields takes no const object because readers fill the clip through it as well; the cast is
  // sound only while the writer leaves the fields alone.
  const_cast<AnimClip&>(v).Fields(writer);
  out += '}';
}

void FieldCodec<std::vector<AnimClip>>::Read(const nlohmann::json& j, std::vector<AnimClip>& v,
                                             LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected an array of clips, got " + DescribeJson(j));
  v.clear();
  // Sized once, before the loop: the map below keeps views into the names in v, and growing v
  // later could move the strings and leave those views dangling.
  v.resize(j.size());
  // Where each name was first listed: one look-up per clip, however long the table.
  std::unordered_map<std::string_view, std::size_t> first;
  first.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    LoadContext::FieldScope scope(ctx, i);
    FieldCodec<AnimClip>::Read(j[i], v[i], ctx);
    // emplace leaves an existing entry as it is, so the index stays that of the first listing: for
    // idle, run, idle the failure is raised at [2] and points back to [0].
    const auto [at, fresh] = first.emplace(v[i].name, i);
    if (!fresh) {
      ctx.Fail("clip \"" + v[i].name + "\" is already listed at [" + std::to_string(at->second) +
               "]");
    }
  }
}

void FieldCodec<std::vector<AnimClip>>::Write(const std::vector<AnimClip>& v, std::string& out) {
  out += '[';
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i != 0) out += ", ";
    FieldCodec<AnimClip>::Write(v[i], out);
  }
  out += ']';
}

}  // namespace eng
