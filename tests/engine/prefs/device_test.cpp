/*
 * Checks the device id kept in the preference store and the memory size reported for the device.
 * The id tests install a store into a world, ask for the id and look at what was stored. The
 * memory tests show the order of sources: an override held by the world, then an environment
 * variable, then the real value. The last test feeds text straight to the parser of the memory
 * total.
 */
#include "engine/prefs/device.h"

#include <stdlib.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace eng::test {
namespace {

bool IsLowerHex32(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class DeviceIdTest : public PrefsDirTest {
 protected:
  void TearDown() override { Prefs::Install(world_, nullptr); }

  // Takes the store out again before returning, because the tests' stores are locals that are gone
  // before world_ is.
  std::string IdOf(PrefStore& store) {
    Prefs::Install(world_, &store);
    std::string id = Device::DeviceId(world_);
    Prefs::Install(world_, nullptr);
    return id;
  }

  World world_;  // the store is installed into it
};

TEST_F(DeviceIdTest, IsMadeOnceAndKeptAcrossReopenAndDeleteAll) {
  std::string first;
  {
    // The block closes this store before the next one opens, so the id has to come back from the
    // saved file.
    auto store = Open();
    first = IdOf(*store);
    EXPECT_TRUE(IsLowerHex32(first)) << first;
    EXPECT_EQ(IdOf(*store), first);
    EXPECT_FALSE(store->HasUnsavedChanges()) << "a new id is saved at once";
  }
  auto reopened = Open();
  EXPECT_EQ(IdOf(*reopened), first);
  reopened->DeleteAll();
  EXPECT_EQ(IdOf(*reopened), first);

  auto other = PrefStore::InMemory();
  const std::string second = IdOf(*other);
  EXPECT_TRUE(IsLowerHex32(second));
  EXPECT_NE(second, first) << "each install has its own id";
}

TEST_F(DeviceIdTest, StoredValueThatIsNotAnIdIsReplaced) {
  // In turn: not hexadecimal, upper case, 31 digits instead of 32, and a number instead of a
  // string.
  const std::vector<std::function<void(PrefStore&)>> bad = {
      [](PrefStore& s) { s.SetString(Device::kDeviceIdKey, "not-an-id"); },
      [](PrefStore& s) { s.SetString(Device::kDeviceIdKey, "0123456789ABCDEF0123456789ABCDEF"); },
      [](PrefStore& s) { s.SetString(Device::kDeviceIdKey, "0123456789abcdef0123456789abcde"); },
      [](PrefStore& s) { s.SetInt(Device::kDeviceIdKey, 5); },
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    auto store = PrefStore::InMemory();
    bad[i](*store);
    // Capturing starts after the bad value is stored, so the one warning expected comes from
    // reading the id.
    LogCapture log;
    const std::string id = IdOf(*store);
    EXPECT_TRUE(IsLowerHex32(id)) << id;
    // The new id is written back over the bad value, not just returned.
    EXPECT_EQ(store->GetString(Device::kDeviceIdKey), id);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  }
}

class DeviceMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before the variable is removed, since the pointer from getenv may not
    // outlive that.
    if (const char* value = std::getenv(kVariable)) saved_ = value;
    ::unsetenv(kVariable);
    // Read with the variable unset; otherwise a value from the caller's environment would pass for
    // the real one.
    real_ = Device::SystemMemoryMb(world_);
  }
  void TearDown() override {
    if (saved_) {
      ::setenv(kVariable, saved_->c_str(), 1);
    } else {
      ::unsetenv(kVariable);
    }
  }

  static constexpr const char* kVariable = "SF_DEVICE_MEMORY_MB";
  World world_;  // a fresh world: no override
  int real_ = 0;

 private:
  // Empty means the variable was not set, which differs from set to an empty text; TearDown
  // restores either state.
  std::optional<std::string> saved_;
};

TEST_F(DeviceMemoryTest, RealValueComesFromMeminfo) { EXPECT_GT(real_, 0); }

TEST_F(DeviceMemoryTest, EnvironmentStandsInWhenItIsAPositiveWholeNumber) {
  struct Case {
    const char* text;
    int expected;  // 0: not accepted, the real value is used with a warning
  };
  const Case cases[] = {
      {"4096", 4096},
      {"1", 1},
      {"2147483647", 2147483647},
      {"", 0},
      {"0", 0},
      {"-5", 0},
      {"+5", 0},
      {"abc", 0},
      {"12abc", 0},
      {" 12", 0},
      {"12 ", 0},
      {"4.5", 0},
      {"1e3", 0},
      {"0x10", 0},
      {"2147483648", 0},
      {"99999999999999999999999", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    ::setenv(kVariable, c.text, 1);
    LogCapture log;
    // Asked anew in the same world for each text, so a value remembered from an earlier case would
    // fail here.
    const int mb = Device::SystemMemoryMb(world_);
    if (c.expected > 0) {
      EXPECT_EQ(mb, c.expected);
      EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    } else {
      EXPECT_EQ(mb, real_);
      EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
      EXPECT_TRUE(log.Contains(kVariable));
    }
  }
}

TEST_F(DeviceMemoryTest, TestOverrideComesBeforeTheEnvironmentInItsOwnWorldOnly) {
  ::setenv(kVariable, "8000", 1);
  World overridden;
  Device::OverrideSystemMemoryMb(overridden, 3000);
  EXPECT_EQ(Device::SystemMemoryMb(overridden), 3000);
  {
    World other;
    EXPECT_EQ(Device::SystemMemoryMb(other), 8000);
  }
  // Asked again after another world has come and gone, which must leave this override in place.
  EXPECT_EQ(Device::SystemMemoryMb(overridden), 3000);
  EXPECT_EQ(Device::SystemMemoryMb(world_), 8000) << "the fixture's world has no override";
  // An empty optional lifts the override, and the environment counts again.
  Device::OverrideSystemMemoryMb(overridden, std::nullopt);
  EXPECT_EQ(Device::SystemMemoryMb(overridden), 8000);
}

TEST(MemTotalMbFromMeminfo, ReadsOnlyAWellFormedMemTotalLine) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  // Kilobytes are divided by 1024 and rounded down: 16318480 gives 15936 and 1023 gives 0. The
  // name must match in full, so HugeMemTotal is passed over, and the last line may lack its
  // newline. Another unit, a sign or a number too large gives no value.
  const Case cases[] = {
      {"MemTotal:       16318480 kB\nMemFree:         1000 kB\n", 15936},
      {"MemFree:  1 kB\nMemTotal: 2048 kB", 2},
      {"HugeMemTotal: 4096 kB\nMemTotal: 1023 kB\n", 0},
      {"MemFree: 1 kB\n", std::nullopt},
      {"MemTotal: abc kB\n", std::nullopt},
      {"MemTotal: 2048 MB\n", std::nullopt},
      {"MemTotal: 2048\n", std::nullopt},
      {"MemTotal: -2048 kB\n", std::nullopt},
      {"MemTotal: 99999999999999999999 kB\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MemTotalMbFromMeminfo(c.text), c.expected);
  }
}

}  // namespace
}  // namespace eng::test
