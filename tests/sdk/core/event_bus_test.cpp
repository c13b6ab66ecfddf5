/*
 * Checks which handlers an event bus calls when an event is raised, above all when handlers
 * register, deregister, raise or throw in the middle of a raise, and how the set-up lists and
 * clears the buses. Registrations belong to a world, and the fixture gives each of its tests a new
 * one with a log capture. The Bindings helper puts handlers on the bus and takes them off when the
 * test ends. The event types are registered at file scope, so the set-up's type scan finds them
 * before any test runs.
 */
#include "sdk/core/events/event_bus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "sdk/core/ads/ad_events.h"
#include "sdk/core/events/event_binding.h"
#include "sdk/core/events/event_bus_util.h"
#include "sdk/core/events/register_event.h"
#include "sdk/core/reflection/module_types.h"
#include "sdk/core/reflection/predefined_assembly_util.h"
#include "tests/sdk/core/test_support.h"

namespace quarlo::test {

// Records of the game's own modules, as the bus set-up sees them.
struct PingEvent {
  QUARLO_EVENT_TYPE(PingEvent)
  int value = 0;
};
struct AlphaEvent {
  QUARLO_EVENT_TYPE(AlphaEvent)
};
struct EditorEvent {
  QUARLO_EVENT_TYPE(EditorEvent)
};

}  // namespace quarlo::test

// The module decides whether the set-up lists a record. Game and first-pass records are listed, in
// that module order and not by name, and editor records are left out.
QUARLO_REGISTER_EVENT(quarlo::test::PingEvent, "Tests.PingEvent", quarlo::kGameModule);
QUARLO_REGISTER_EVENT(quarlo::test::AlphaEvent, "Tests.AlphaEvent", quarlo::kFirstPassModule);
QUARLO_REGISTER_EVENT(quarlo::test::EditorEvent, "Tests.EditorEvent", quarlo::kGameEditorModule);

namespace quarlo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// An abstract kind of record in the game's module: listed by the type scan, but without a bus.
const ModuleType kAbstractRecord{"Tests.IPlayerRecord",
                                 "IPlayerRecord",
                                 std::string(kGameModule),
                                 {"Quarlo.IEvent"},
                                 true,
                                 true};
// The comma expression turns the call into an initializer, so the record is added during static
// initialization. kAbstractRecord is defined above in the same file and is therefore ready by
// then.
[[maybe_unused]] const bool kAbstractRecordAdded = (ModuleTypes::Add(kAbstractRecord), true);

template <class T>
using BindingPtr = std::shared_ptr<EventBinding<T>>;

// Registers bindings for one test and takes them off the bus again afterwards.
template <class T>
class Bindings {
 public:
  // Only a reference is kept, so the world must outlive this object. The fixture's world does, as
  // the helpers are locals of the test body.
  explicit Bindings(eng::World& world) : world_(world) {}
  ~Bindings() {
    // This also runs for bindings that a test has already taken off or cleared, so Deregister has
    // to accept a binding that is not on the bus. Handlers capture test locals by reference and
    // must not stay registered after the test.
    for (const auto& b : made_) EventBus<T>::Deregister(world_, b);
  }
  template <class Handler>
  BindingPtr<T> Add(Handler handler) {
    auto binding = std::make_shared<EventBinding<T>>(std::move(handler));
    made_.push_back(binding);
    EventBus<T>::Register(world_, binding);
    return binding;
  }

 private:
  eng::World& world_;
  std::vector<BindingPtr<T>> made_;
};

class EventBusTest : public ::testing::Test {
 protected:
  std::vector<std::string> Errors() const { return LinesAt(log_, eng::LogLevel::Error); }
  // Declared before the world, so it is built first and destroyed last: lines logged while the
  // world is set up or torn down would be captured too.
  eng::LogCapture log_;
  eng::World world_;
};

TEST_F(EventBusTest, BindingRegisteredTwiceRunsOnce) {
  Bindings<PingEvent> bindings{world_};
  int calls = 0;
  auto binding = bindings.Add([&](const PingEvent&) { ++calls; });
  // Add has already registered this same binding, so the bus must recognise it and keep it once.
  EventBus<PingEvent>::Register(world_, binding);

  EventBus<PingEvent>::Raise(world_, {.value = 1});
  EXPECT_EQ(calls, 1);
}

TEST_F(EventBusTest, BindingDeregisteredDuringARaiseIsSkipped) {
  Bindings<PingEvent> bindings{world_};
  int calls = 0;
  // Both pointers are declared before the handlers, which capture them by reference: second is
  // still empty when the first handler is made and is filled in before the raise.
  BindingPtr<PingEvent> first;
  BindingPtr<PingEvent> second;
  // Whichever runs first takes the other off, so exactly one runs.
  first = bindings.Add([&](const PingEvent&) {
    ++calls;
    EventBus<PingEvent>::Deregister(world_, second);
  });
  second = bindings.Add([&](const PingEvent&) {
    ++calls;
    EventBus<PingEvent>::Deregister(world_, first);
  });

  EventBus<PingEvent>::Raise(world_, {});
  // A count of 2 would mean that the raise ran a binding from its snapshot without checking that
  // it was still registered.
  EXPECT_EQ(calls, 1);
}

TEST_F(EventBusTest, BindingThatDeregistersItselfStillRunsItsNoArgsHandler) {
  Bindings<PingEvent> bindings{world_};
  std::vector<std::string> calls;
  BindingPtr<PingEvent> self;
  self = bindings.Add([&](const PingEvent&) {
    calls.push_back("event");
    EventBus<PingEvent>::Deregister(world_, self);
  });
  // Wrapping the lambda in std::function<void()> selects the overload for handlers that take no
  // event.
  self->Add(std::function<void()>([&] { calls.push_back("no-args"); }));

  EventBus<PingEvent>::Raise(world_, {});
  // The second raise adds nothing to the list, which shows that the binding finished its first run
  // and was then really gone.
  EventBus<PingEvent>::Raise(world_, {});
  EXPECT_THAT(calls, ElementsAre("event", "no-args"));
}

TEST_F(EventBusTest, BindingRegisteredDuringARaiseWaitsForTheNext) {
  Bindings<PingEvent> bindings{world_};
  std::vector<int> late;
  bool added = false;
  bindings.Add([&](const PingEvent&) {
    // Without this guard the second raise would register yet another binding.
    if (added) return;
    added = true;
    bindings.Add([&](const PingEvent& e) { late.push_back(e.value); });
  });

  EventBus<PingEvent>::Raise(world_, {.value = 1});
  // The raise works on the bindings present when it began, so the new one misses value 1 and first
  // sees value 2.
  EXPECT_THAT(late, IsEmpty());
  EventBus<PingEvent>::Raise(world_, {.value = 2});
  EXPECT_THAT(late, ElementsAre(2));
}

TEST_F(EventBusTest, RaiseFromAHandlerRunsOnItsOwnSnapshotAndTheOuterGoesOn) {
  Bindings<PingEvent> bindings{world_};
  std::vector<int> seenByRaiser;
  std::vector<int> seenByOther;
  bindings.Add([&](const PingEvent& e) {
    seenByRaiser.push_back(e.value);
    // Only value 1 raises again, so the nesting stops after one level.
    if (e.value == 1) EventBus<PingEvent>::Raise(world_, {.value = 2});
  });
  bindings.Add([&](const PingEvent& e) { seenByOther.push_back(e.value); });

  EventBus<PingEvent>::Raise(world_, {.value = 1});
  EXPECT_THAT(seenByRaiser, ElementsAre(1, 2));
  // If the raiser runs first, the other binding sees 2 from the inner raise before 1 from the
  // outer one. The order of bindings is not fixed, so both orders pass.
  EXPECT_THAT(seenByOther, UnorderedElementsAre(1, 2));
}

TEST_F(EventBusTest, FailingHandlerIsLoggedAndEverythingElseStillRuns) {
  Bindings<AdPaidEvent> bindings{world_};
  std::vector<std::string> calls;
  auto failing = bindings.Add([&](const AdPaidEvent&) {
    calls.push_back("failing");
    throw std::runtime_error("revenue went missing");
  });
  // Joins the same list behind the throwing handler. It must not run, because a throw ends that
  // list.
  failing->Add([&](const AdPaidEvent&) { calls.push_back("after failing, same list"); });
  failing->Add(std::function<void()>([&] { calls.push_back("no-args of failing"); }));
  bindings.Add(
      [&](const AdPaidEvent& e) { calls.push_back("other " + std::to_string(e.Revenue)); });

  EventBus<AdPaidEvent>::Raise(world_, {.Format = EAdFormat::Banner, .Revenue = 0.5});
  // The throw costs only the rest of its own list: the binding's no-args handlers and the other
  // bindings still run. std::to_string writes six decimals, so 0.5 becomes 0.500000.
  EXPECT_THAT(calls, UnorderedElementsAre("failing", "no-args of failing", "other 0.500000"));
  EXPECT_THAT(Errors(), ElementsAre("Error in event handler for AdPaidEvent: revenue went "
                                    "missing\nexception type: std::runtime_error"));
}

TEST_F(EventBusTest, FailingNoArgsHandlerHasItsOwnLine) {
  Bindings<AdPaidEvent> bindings{world_};
  int calls = 0;
  // Throws an int, so there is no exception message to log. The check below therefore compares
  // only the start of the line.
  bindings.Add(std::function<void()>([] { throw 7; }));
  bindings.Add([&](const AdPaidEvent&) { ++calls; });

  EventBus<AdPaidEvent>::Raise(world_, {});
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], StartsWith("Error in no-args event handler for AdPaidEvent: "));
}

TEST_F(EventBusTest, RaiseWithoutBindingsDoesNothing) {
  EventBus<AdClickEvent>::Raise(world_, {.Format = EAdFormat::Interstitial});
  EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(EventBusTest, HandlerTokensTakeOutOnlyTheirOwnHandler) {
  Bindings<PingEvent> bindings{world_};
  std::vector<std::string> calls;
  auto binding = bindings.Add([&](const PingEvent&) { calls.push_back("first"); });
  // Each Add returns a token for the handler it added. The first handler went in through the
  // constructor, so it has no token here and stays throughout.
  const HandlerToken second = binding->Add([&](const PingEvent&) { calls.push_back("second"); });
  const HandlerToken noArgs = binding->Add(std::function<void()>([&] { calls.push_back("none"); }));

  EXPECT_TRUE(binding->Remove(second));
  // A token works once; using it again reports false and removes nothing.
  EXPECT_FALSE(binding->Remove(second));
  EventBus<PingEvent>::Raise(world_, {});
  EXPECT_THAT(calls, ElementsAre("first", "none"));

  calls.clear();
  EXPECT_TRUE(binding->Remove(noArgs));
  EventBus<PingEvent>::Raise(world_, {});
  EXPECT_THAT(calls, ElementsAre("first"));
}

// Keeps the order of the list, so a test can check the order of the modules as well.
std::vector<std::string> Names(const std::vector<const ModuleType*>& types) {
  std::vector<std::string> names;
  for (const ModuleType* t : types) names.push_back(t->fullName);
  return names;
}

TEST_F(EventBusTest, SetUpListsTheGameModulesRecordsOnly) {
  EventBusUtil::Initialize(world_);

  // Main module first, then first-pass; the editor module and the core package are not read.
  EXPECT_THAT(Names(EventBusUtil::EventTypes(world_)),
              ElementsAre("Tests.IPlayerRecord", "Tests.PingEvent", "Tests.AlphaEvent"));
  // One fewer than the types above: the abstract record is listed as a type but gets no bus.
  ASSERT_EQ(EventBusUtil::EventBusTypes(world_).size(), 2u);
  EXPECT_THAT(LinesAt(log_, eng::LogLevel::Info),
              ElementsAre("Initialized EventBus<PingEvent>", "Initialized EventBus<AlphaEvent>"));
}

TEST_F(EventBusTest, ClearAllBusesEmptiesTheListedBuses) {
  EventBusUtil::Initialize(world_);
  Bindings<PingEvent> bindings{world_};
  int calls = 0;
  bindings.Add([&](const PingEvent&) { ++calls; });
  // Drops the lines written by Initialize, so that only those from clearing are compared below.
  log_.Clear();

  EventBusUtil::ClearAllBuses(world_);
  EventBus<PingEvent>::Raise(world_, {});
  EXPECT_EQ(calls, 0);
  EXPECT_THAT(LinesAt(log_, eng::LogLevel::Info),
              ElementsAre("Clearing all buses...", "Clearing PingEvent bindings",
                          "Clearing AlphaEvent bindings"));
}

struct AssemblyNameCase {
  const char* name;
  std::optional<PredefinedAssemblyUtil::AssemblyType> kind;
};

TEST(PredefinedAssemblyUtilTest, ModulesAreKnownByTheirExactNames) {
  using Kind = PredefinedAssemblyUtil::AssemblyType;
  // Names are compared whole and with case: the lower-case spelling finds nothing, and an editor
  // name is not taken for the runtime module it begins with.
  const AssemblyNameCase cases[] = {
      {"Skitterfall.Game", Kind::MainGame},
      {"Skitterfall.Game.Editor", Kind::MainEditor},
      {"Skitterfall.FirstPass.Editor", Kind::FirstPassEditor},
      {"Skitterfall.FirstPass", Kind::FirstPass},
      {"skitterfall.game", std::nullopt},
      {"Quarlo.Core", std::nullopt},
      {"", std::nullopt},
  };
  for (const AssemblyNameCase& c : cases) {
    EXPECT_EQ(PredefinedAssemblyUtil::GetAssemblyType(c.name), c.kind) << c.name;
  }
}

TEST_F(EventBusTest, EachWorldRaisesToItsOwnBindings) {
  int calls = 0;
  // Made by hand instead of through Bindings, because this one binding goes on the buses of two
  // worlds.
  auto binding = std::make_shared<EventBinding<PingEvent>>([&](const PingEvent&) { ++calls; });
  EventBus<PingEvent>::Register(world_, binding);
  {
    // This world ends with the binding still registered in it, which must leave the registration
    // in the fixture's world intact.
    eng::World other;
    EventBus<PingEvent>::Raise(other, {.value = 1});
    EXPECT_EQ(calls, 0) << "the binding is registered in the other world";
    EventBus<PingEvent>::Register(other, binding);
    EventBus<PingEvent>::Raise(other, {.value = 2});
    EXPECT_EQ(calls, 1);
  }
  EventBus<PingEvent>::Raise(world_, {.value = 3});
  // One call came from the other world's second raise and one from this raise, so 1 + 1 = 2.
  EXPECT_EQ(calls, 2);
  // Taken off before calls goes out of scope, since the handler refers to it.
  EventBus<PingEvent>::Deregister(world_, binding);
}

}  // namespace
}  // namespace quarlo::test
