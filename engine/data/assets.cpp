#include "engine/data/assets.h"

#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/asset_codec.h"
#include "engine/data/data_error.h"
#include "engine/data/data_files.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/json_file.h"
#include "engine/data/load_context.h"
#include "engine/data/register_type.h"

SF_REGISTER(eng::Asset, "Eng.Asset");

namespace eng {

struct AssetAccess {
  static void SetName(Asset& asset, const std::string& name) { asset.name_ = name; }
};

namespace {

struct Entry {
  std::string name;
  const TypeInfo* type = nullptr;
  std::string display;  // the file, for error lines
  nlohmann::json fields = nlohmann::json::object();
  std::unique_ptr<Asset> instance;  // set at the first load, before the fields are read
  std::string error;                // a failed fill; every later load fails the same way
};

// The assets of one data set.
struct State {
  std::vector<std::unique_ptr<Entry>> entries;  // file path order, then order within the file
  std::map<std::string, Entry*, std::less<>> byName;
  int fillDepth = 0;  // assets being filled, one inside another
};

// The current world's assets; nullptr outside any world, where no asset is known.
State* Current() {
  DataSet* data = World::CurrentDataOrNull();
  return data ? &data->Part<State>() : nullptr;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string AssetOwner(std::string_view name) { return "asset " + Quoted(name); }

// One entry of a file; throws DataError in the entry's words.
std::unique_ptr<Entry> ParseEntry(const nlohmann::json& j, const std::string& display,
                                  std::size_t position) {
  LoadContext ctx(display, "asset " + std::to_string(position));
  if (!j.is_object()) ctx.Fail("expected an object, got " + DescribeJson(j));
  for (const auto& [key, value] : j.items()) {
    if (key != "type" && key != "name" && key != "fields") ctx.Fail("unknown key " + Quoted(key));
  }
  const auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
    ctx.Fail("needs a \"name\" that is a non-empty string");
  }
  auto entry = std::make_unique<Entry>();
  entry->name = name->get<std::string>();
  entry->display = display;
  ctx.SetOwner(AssetOwner(entry->name));
  const auto type = j.find("type");
  if (type == j.end() || !type->is_string()) ctx.Fail("needs a \"type\" that is a string");
  entry->type = TypeRegistry::Find(type->get<std::string>());
  if (!entry->type) ctx.Fail("unknown type " + Quoted(type->get<std::string>()));
  if (!entry->type->IsA(Asset::StaticType())) {
    ctx.Fail("type " + entry->type->fullName + " is not a settings asset");
  }
  if (entry->type->IsAbstract()) ctx.Fail("type " + entry->type->fullName + " is abstract");
  const auto fields = j.find("fields");
  if (fields != j.end()) {
    if (!fields->is_object())
      ctx.Fail("\"fields\" must be an object, got " + DescribeJson(*fields));
    entry->fields = *fields;
  }
  return entry;
}

void AddEntry(State& s, std::unique_ptr<Entry> entry) {
  const auto taken = s.byName.find(entry->name);
  if (taken != s.byName.end()) {
    throw DataError(entry->display + ": " + AssetOwner(entry->name) +
                    ": the name is already used in " + taken->second->display);
  }
  s.byName.emplace(entry->name, entry.get());
  s.entries.push_back(std::move(entry));
}

void IndexFile(State& s, const DataFile& file) {
  const nlohmann::json j = ReadJsonFile(file.path, file.display);
  if (!j.is_array()) {
    AddEntry(s, ParseEntry(j, file.display, 0));
    return;
  }
  for (std::size_t i = 0; i < j.size(); ++i) AddEntry(s, ParseEntry(j[i], file.display, i));
}

// Assets referenced while an asset loads are loaded inside it; a runaway chain of references
// must fail rather than overflow the stack.
constexpr int kMaxReferenceDepth = 512;

struct DepthGuard {
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

Asset& Fill(State& s, Entry& e) {
  if (e.instance) {
    if (!e.error.empty()) throw DataError(e.error);
    return *e.instance;  // loaded, or being loaded further up a cycle of references
  }
  if (s.fillDepth >= kMaxReferenceDepth) {
    throw DataError(e.display + ": " + AssetOwner(e.name) + ": more than " +
                    std::to_string(kMaxReferenceDepth) + " assets reference each other in a chain");
  }
  const DepthGuard depth(s.fillDepth);
  std::unique_ptr<Object> made = e.type->create();
  e.instance.reset(dynamic_cast<Asset*>(made.get()));
  if (!e.instance) throw DataError(e.display + ": type " + e.type->fullName + " made no asset");
  made.release();
  AssetAccess::SetName(*e.instance, e.name);
  try {
    LoadContext ctx(e.display, AssetOwner(e.name));
    if (e.type->readFields) {
      JsonFieldReader reader(e.fields, ctx);
      e.type->readFields(*e.instance, reader);
      reader.RejectUnknown();
    } else if (!e.fields.empty()) {
      LoadContext::FieldScope scope(ctx, e.fields.begin().key());
      ctx.Fail("no such field");
    }
  } catch (const DataError& error) {
    // Kept rather than deleted: assets loaded meanwhile may already point at it.
    e.error = error.what();
    throw;
  }
  e.instance->OnLoaded();
  return *e.instance;
}

Entry* FindEntry(const State* s, std::string_view name) {
  if (!s) return nullptr;
  const auto it = s->byName.find(name);
  return it == s->byName.end() ? nullptr : it->second;
}

}  // namespace

void Assets::SetDataDir(const std::filesystem::path& dataDir, std::vector<std::string>* errors) {
  State& s = World::Current().data().Part<State>();
  s.byName.clear();
  s.entries.clear();
  for (const DataFile& file : ListDataFiles(dataDir, "assets")) {
    try {
      IndexFile(s, file);
    } catch (const DataError& error) {
      if (!errors) throw;
      errors->push_back(error.what());
    }
  }
}

void Assets::Reset() {
  if (State* s = Current()) {
    s->byName.clear();
    s->entries.clear();
  }
}

Asset* Assets::Load(std::string_view name, const TypeInfo& type) {
  State* s = Current();
  Entry* e = FindEntry(s, name);
  if (!e) {
    Log::Warning("settings asset " + Quoted(name) + " not found");
    return nullptr;
  }
  if (!e->type->IsA(type)) {
    Log::Warning("settings asset " + Quoted(name) + " is a " + e->type->fullName + ", not a " +
                 type.fullName);
    return nullptr;
  }
  return &Fill(*s, *e);
}

std::vector<Asset*> Assets::LoadAll(const TypeInfo& type) {
  std::vector<Asset*> out;
  State* s = Current();
  if (!s) return out;
  for (const auto& e : s->entries) {
    if (e->type->IsA(type)) out.push_back(&Fill(*s, *e));
  }
  return out;
}

bool Assets::Exists(std::string_view name, const TypeInfo& type) {
  const Entry* e = FindEntry(Current(), name);
  return e && e->type->IsA(type);
}

Asset& Assets::Resolve(std::string_view name, const TypeInfo& type, const LoadContext& ctx) {
  State* s = Current();
  Entry* e = FindEntry(s, name);
  if (!e) ctx.Fail("no settings asset named " + Quoted(name));
  if (!e->type->IsA(type)) {
    ctx.Fail("asset " + Quoted(name) + " is a " + e->type->fullName + ", not a " + type.fullName);
  }
  return Fill(*s, *e);
}

std::vector<std::string> Assets::Names() {
  std::vector<std::string> out;
  if (const State* s = Current()) {
    for (const auto& e : s->entries) out.push_back(e->name);
  }
  return out;
}

std::size_t Assets::IndexedCount() {
  const State* s = Current();
  return s ? s->entries.size() : 0;
}

std::size_t Assets::LoadedCount() {
  std::size_t n = 0;
  if (const State* s = Current()) {
    for (const auto& e : s->entries) n += e->instance ? 1 : 0;
  }
  return n;
}

namespace codec {

Asset& ResolveAsset(const nlohmann::json& j, const TypeInfo& want, LoadContext& ctx) {
  const auto it = j.is_object() && j.size() == 1 ? j.find("asset") : j.end();
  if (!j.is_object() || it == j.end() || !it->is_string()) {
    ctx.Fail("expected {\"asset\": \"Name\"} or null, got " + DescribeJson(j));
  }
  return Assets::Resolve(it->get<std::string>(), want, ctx);
}

void WriteAssetReference(const Asset* asset, std::string& out) {
  if (!asset) {
    out += "null";
    return;
  }
  out += "asset ";
  WriteQuoted(asset->name(), out);
}

}  // namespace codec
}  // namespace eng
