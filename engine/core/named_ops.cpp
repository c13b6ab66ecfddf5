/*
 * Finds named operations on an object by its dynamic type and calls them. RegisterTable files one
 * table per type in a process-wide registry. Find goes through the tables that ChainOf selects for
 * the target, most derived first, so a derived type's operation hides a base operation of the same
 * name. The selection is cached per dynamic type until the next registration.
 */
#include "engine/core/named_ops.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "engine/core/log.h"

namespace eng {
namespace {

struct Table {
  std::type_index type;
  std::type_index base;
  Operations::IsA isA;
  std::vector<Operation> operations;
};

struct Registry {
  // Held by pointer so that tables keep their addresses as the vector grows; chains and the
  // results of Find point into them.
  std::vector<std::unique_ptr<Table>> tables;
  // Per dynamic type: the tables it offers, most derived first. Built on first use.
  std::unordered_map<std::type_index, std::vector<const Table*>> chains;
};

Registry& Reg() {
  static Registry registry;
  return registry;
}

const Table* TableOf(std::type_index type) {
  for (const auto& t : Reg().tables) {
    if (t->type == type) return t.get();
  }
  return nullptr;
}

// Counts the registered tables from this one up to its root. If A's base has no table, B derives
// from A and C from B, they give 1, 2 and 3. The limit of 64 ends a loop of bases.
int Depth(const Table& table) {
  int depth = 0;
  for (const Table* t = &table; t && depth < 64; ++depth) {
    const Table* base = TableOf(t->base);
    if (base == t) break;
    t = base;
  }
  return depth;
}

const std::vector<const Table*>& ChainOf(const Object& target) {
  Registry& reg = Reg();
  const std::type_index type = typeid(target);
  auto found = reg.chains.find(type);
  if (found != reg.chains.end()) return found->second;
  std::vector<std::pair<int, const Table*>> matching;
  for (const auto& t : reg.tables) {
    if (t->isA(target)) matching.emplace_back(Depth(*t), t.get());
  }
  // Deepest first; tables of equal depth stay in registration order.
  std::stable_sort(matching.begin(), matching.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<const Table*> chain;
  for (const auto& m : matching) chain.push_back(m.second);
  return reg.chains.emplace(type, std::move(chain)).first->second;
}

std::string Demangle(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

const char* KindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::Bool:
      return "a bool";
    case ArgKind::String:
      return "a string";
    case ArgKind::Object:
      return "an object";
  }
  return "?";
}

}  // namespace

bool Operations::RegisterTable(std::type_index type, std::type_index base, IsA isA,
                               std::vector<Operation> operations) {
  if (TableOf(type)) {
    Log::Error("operations of " + Demangle(type.name()) + " are listed twice");
    return false;
  }
  Reg().tables.push_back(std::make_unique<Table>(Table{type, base, isA, std::move(operations)}));
  // A cached chain could lack the new table, so all are rebuilt on demand.
  Reg().chains.clear();
  return true;
}

const Operation* Operations::Find(const Object& target, std::string_view name) {
  for (const Table* table : ChainOf(target)) {
    for (const Operation& op : table->operations) {
      if (op.name == name) return &op;
    }
  }
  return nullptr;
}

bool Operations::Call(Object& target, const Operation& op, const OpArg& arg) {
  // A false result means the argument did not fit, which is logged and passed on to the caller.
  if (op.call(target, arg)) return true;
  Log::Warning("operation " + TypeName(typeid(target)) + "." + op.name + " takes " +
               KindName(op.arg) + "; the argument given does not fit");
  return false;
}

std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }

}  // namespace eng
