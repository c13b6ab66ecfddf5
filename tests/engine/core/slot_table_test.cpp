/*
 * Exercises the table that gives objects their handles, mainly at its limits. Adding an object
 * writes a handle into it, and resolving that handle leads back to the object until its slot or
 * its whole table is given up. Slots and table numbers are both reused, so the tests keep old
 * handles and check that they find nothing afterwards.
 */
#include "engine/core/slot_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {
namespace {

class Probe : public Object {};

// The message of the length_error that f throws, or "" when it throws none.
template <class F>
std::string LengthErrorOf(F&& f) {
  // Only length_error is caught; another exception type leaves the helper and fails the test.
  try {
    f();
  } catch (const std::length_error& e) {
    return e.what();
  }
  return "";
}

TEST(SlotTableTest, HandleFieldsKeepTheirValuesAtTheLimits) {
  struct Case {
    std::uint32_t index, table, generation;
  };
  // Index and table are taken to their highest values singly and then together, so a field too
  // narrow for its limit would read back differently.
  const Case cases[] = {
      {0, 1, 1},
      {ObjectHandle::kIndexLimit - 1, 1, 1},
      {0, ObjectHandle::kTableLimit - 1, 1},
      {ObjectHandle::kIndexLimit - 1, ObjectHandle::kTableLimit - 1, 0xffffffffu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.table));
    const ObjectHandle h{c.index, c.table, c.generation};
    EXPECT_EQ(h.index, c.index);
    EXPECT_EQ(h.table, c.table);
    EXPECT_EQ(h.generation, c.generation);
  }
}

TEST(SlotTableTest, ObjectsPastTheLimitAreRefusedAndAFreedSlotIsTakenAgain) {
  SlotTable table(3);
  Probe probes[4];
  for (int i = 0; i < 3; ++i) table.Add(probes[i]);
  const std::string error = LengthErrorOf([&] { table.Add(probes[3]); });
  EXPECT_NE(error.find("at most 3"), std::string::npos) << error;
  EXPECT_EQ(probes[3].handle().generation, 0u) << "a refused object takes no handle";
  EXPECT_EQ(table.liveCount(), 3u);

  const ObjectHandle gone = probes[1].handle();
  table.Remove(probes[1]);
  EXPECT_EQ(LengthErrorOf([&] { table.Add(probes[3]); }), "");
  // The newcomer gets the same index as the removed object, so the index alone can't tell the two
  // handles apart.
  EXPECT_EQ(probes[3].handle().index, gone.index);
  EXPECT_EQ(table.Get(gone), nullptr) << "the old handle does not find the slot's new object";
  EXPECT_EQ(SlotTable::Resolve(probes[3].handle()), &probes[3]);
}

TEST(SlotTableTest, EveryTableNumberAHandleCanHoldServesAndOneMoreIsRefused) {
  std::vector<std::unique_ptr<SlotTable>> tables;
  std::string error;
  // The size check ends the loop if no refusal comes; the error is then empty and the expectation
  // below fails.
  while (error.empty() && tables.size() < SlotTable::kMaxTables) {
    error = LengthErrorOf([&] { tables.push_back(std::make_unique<SlotTable>(4)); });
  }
  EXPECT_NE(error.find("at most " + std::to_string(SlotTable::kMaxTables - 1)), std::string::npos)
      << error;

  // One object in each table, the last number included: each handle finds its own object.
  std::vector<Probe> probes(tables.size());
  for (std::size_t i = 0; i < tables.size(); ++i) tables[i]->Add(probes[i]);
  for (std::size_t i = 0; i < tables.size(); ++i) {
    ASSERT_EQ(SlotTable::Resolve(probes[i].handle()), &probes[i]) << "table " << i;
  }

  // A number given back is taken again, and handles of the table that had it read empty.
  const ObjectHandle old = probes.back().handle();
  // Must come before the assignment below. make_unique builds the new table before the old pointer
  // is replaced, and with every number in use that construction would be refused.
  tables.back().reset();
  EXPECT_EQ(SlotTable::Resolve(old), nullptr);
  tables.back() = std::make_unique<SlotTable>(4);
  Probe later;
  tables.back()->Add(later);
  EXPECT_EQ(later.handle().table, old.table);
  EXPECT_EQ(SlotTable::Resolve(old), nullptr);
  EXPECT_EQ(SlotTable::Resolve(later.handle()), &later);
}

}  // namespace
}  // namespace eng
