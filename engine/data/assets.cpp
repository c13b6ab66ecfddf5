/*
 * Indexes the settings assets of a data set by name and fills each one on demand. Indexing checks
 * only the outer shape of an entry and keeps its raw fields; Load, LoadAll and Resolve then all go
 * through Fill, which creates the instance, reads its fields and calls OnLoaded. A field that
 * references another asset comes back through codec::ResolveAsset into Fill, so loading is
 * recursive. The state is a part of the DataSet, so SetDataDir has to run before any lookup can
 * succeed.
 */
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
  // Borrows from entries. Each Entry is its own heap object, so these pointers stay valid while
  // the vector grows. std::less<> allows a lookup by string_view without building a string.
  std::map<std::string, Entry*, std::less<>> byName;
  int fillDepth = 0;  // assets being filled, one inside another
};

State& AssetsOf(DataSet& data) { return data.Part<State>(); }
State& AssetsOf(const World& world) { return AssetsOf(world.data()); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string AssetOwner(std::string_view name) { return "asset " + Quoted(name); }

// One entry of a file; throws DataError in the entry's words.
std::unique_ptr<Entry> ParseEntry(DataSet& data, const nlohmann::json& j,
                                  const std::string& display, std::size_t position) {
  // Until the name is known, errors identify the entry by its zero-based position: the second
  // element of an array is "asset 1".
  LoadContext ctx(data, display, "asset " + std::to_string(position));
  if (!j.is_object()) ctx.Fail("expected an object, got " + DescribeJson(j));
  // Unknown keys are refused so that a misspelt "field" is reported instead of leaving the asset
  // with its default values.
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
  // Fill calls create without testing it, so an abstract type has to be turned away while
  // indexing.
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
  // The name and address are taken before the move on the next line, which leaves entry null.
  s.byName.emplace(entry->name, entry.get());
  s.entries.push_back(std::move(entry));
}

void IndexFile(DataSet& data, State& s, const DataFile& file) {
  const nlohmann::json j = ReadJsonFile(file.path, file.display);
  if (!j.is_array()) {
    AddEntry(s, ParseEntry(data, j, file.display, 0));
    return;
  }
  for (std::size_t i = 0; i < j.size(); ++i) AddEntry(s, ParseEntry(data, j[i], file.display, i));
}

// Assets referenced while an asset loads are loaded inside it; a runaway chain of references
// must fail rather than overflow the stack.
constexpr int kMaxReferenceDepth = 512;

// Lowers the depth again on every way out of Fill, exceptions included, so a failed load does not
// use up part of the limit for later ones.
struct DepthGuard {
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

// e belongs to data's assets.
Asset& Fill(DataSet& data, Entry& e) {
  State& s = AssetsOf(data);
  if (e.instance) {
    if (!e.error.empty()) throw DataError(e.error);
    return *e.instance;  // loaded, or being loaded further up a cycle of references
  }
  // With 512 fills already open, the 513th is refused. This happens before anything is created, so
  // the refused entry can still be loaded later through a shorter chain.
  if (s.fillDepth >= kMaxReferenceDepth) {
    throw DataError(e.display + ": " + AssetOwner(e.name) + ": more than " +
                    std::to_string(kMaxReferenceDepth) + " assets reference each other in a chain");
  }
  const DepthGuard depth(s.fillDepth);
  std::unique_ptr<Object> made = e.type->create();
  // made keeps ownership until release() below, so an object that is not an Asset is still
  // destroyed when the cast gives null.
  e.instance.reset(dynamic_cast<Asset*>(made.get()));
  if (!e.instance) throw DataError(e.display + ": type " + e.type->fullName + " made no asset");
  made.release();
  // Set before the fields are read, so that an asset reached through a cycle already has its name.
  AssetAccess::SetName(*e.instance, e.name);
  LoadContext ctx(data, e.display, AssetOwner(e.name));
  try {
    if (e.type->readFields) {
      JsonFieldReader reader(e.fields, ctx);
      e.type->readFields(*e.instance, reader);
      reader.RejectUnknown();
    } else if (!e.fields.empty()) {
      // The type lists no fields, so any key is wrong; the scope puts the first one into the error
      // message.
      LoadContext::FieldScope scope(ctx, e.fields.begin().key());
      ctx.Fail("no such field");
    }
  } catch (const DataError& error) {
    // Kept rather than deleted: assets loaded meanwhile may already point at it.
    e.error = error.what();
    throw;
  }
  e.instance->OnLoaded(ctx);
  return *e.instance;
}

Entry* FindEntry(const State& s, std::string_view name) {
  const auto it = s.byName.find(name);
  return it == s.byName.end() ? nullptr : it->second;
}

}  // namespace

void Assets::SetDataDir(World& world, const std::filesystem::path& dataDir,
                        std::vector<std::string>* errors) {
  DataSet& data = world.data();
  State& s = AssetsOf(data);
  // byName goes first because it points into entries. Clearing entries destroys the instances too,
  // so Asset pointers obtained earlier must not be used after this call or after Reset.
  s.byName.clear();
  s.entries.clear();
  for (const DataFile& file : ListDataFiles(dataDir, "assets")) {
    try {
      IndexFile(data, s, file);
    } catch (const DataError& error) {
      if (!errors) throw;
      errors->push_back(error.what());
    }
  }
}

void Assets::Reset(World& world) {
  State& s = AssetsOf(world);
  s.byName.clear();
  s.entries.clear();
}

Asset* Assets::Load(const World& world, std::string_view name, const TypeInfo& type) {
  Entry* e = FindEntry(AssetsOf(world), name);
  if (!e) {
    Log::Warning("settings asset " + Quoted(name) + " not found");
    return nullptr;
  }
  // The type is tested before Fill, so a request for the wrong type creates nothing and leaves the
  // entry as it was.
  if (!e->type->IsA(type)) {
    Log::Warning("settings asset " + Quoted(name) + " is a " + e->type->fullName + ", not a " +
                 type.fullName);
    return nullptr;
  }
  return &Fill(world.data(), *e);
}

std::vector<Asset*> Assets::LoadAll(const World& world, const TypeInfo& type) {
  std::vector<Asset*> out;
  const State& s = AssetsOf(world);
  for (const auto& e : s.entries) {
    // A DataError from one asset ends the whole call; the assets filled before it stay loaded.
    if (e->type->IsA(type)) out.push_back(&Fill(world.data(), *e));
  }
  return out;
}

bool Assets::Exists(const World& world, std::string_view name, const TypeInfo& type) {
  const Entry* e = FindEntry(AssetsOf(world), name);
  return e && e->type->IsA(type);
}

Asset& Assets::Resolve(std::string_view name, const TypeInfo& type, const LoadContext& ctx) {
  Entry* e = FindEntry(AssetsOf(ctx.Data()), name);
  // Load only warns about a missing name, but here a data field asked for it, so it is an error.
  // Fail has to throw, since e is dereferenced right after.
  if (!e) ctx.Fail("no settings asset named " + Quoted(name));
  if (!e->type->IsA(type)) {
    ctx.Fail("asset " + Quoted(name) + " is a " + e->type->fullName + ", not a " + type.fullName);
  }
  return Fill(ctx.Data(), *e);
}

std::vector<std::string> Assets::Names(const World& world) {
  std::vector<std::string> out;
  for (const auto& e : AssetsOf(world).entries) out.push_back(e->name);
  return out;
}

std::size_t Assets::IndexedCount(const World& world) { return AssetsOf(world).entries.size(); }

std::size_t Assets::LoadedCount(const World& world) {
  std::size_t n = 0;
  // An asset still being filled, or one whose fill failed, counts as well, because its instance
  // exists.
  for (const auto& e : AssetsOf(world).entries) n += e->instance ? 1 : 0;
  return n;
}

namespace codec {

Asset& ResolveAsset(const nlohmann::json& j, const TypeInfo& want, LoadContext& ctx) {
  // Only an object with exactly one key is searched. {"asset": "WebBomb", "x": 1} has two, so it
  // becomes end() and the value is refused below.
  const auto it = j.is_object() && j.size() == 1 ? j.find("asset") : j.end();
  if (!j.is_object() || it == j.end() || !it->is_string()) {
    ctx.Fail("expected {\"asset\": \"Name\"} or null, got " + DescribeJson(j));
  }
  return Assets::Resolve(it->get<std::string>(), want, ctx);
}

// Produces null or the word asset followed by the quoted name, which is not the object form that
// ResolveAsset reads.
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
