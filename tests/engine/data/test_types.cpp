/*
 * Registers the data tests' enum, assets and components under the names that the JSON texts use,
 * each class with its bases and, where it has them, its interfaces.
 */
#include "tests/engine/data/test_types.h"

SF_REGISTER_ENUM(eng::test::Mood, "Test.Mood", Calm, Angry, Sleepy);

SF_REGISTER(eng::test::Gadget, "Test.Gadget", SF_BASES(eng::Asset));
SF_REGISTER(eng::test::Skin, "Test.Skin", SF_BASES(eng::Asset));
SF_REGISTER(eng::test::Beacon, "Test.Beacon", SF_BASES(eng::Component),
            SF_INTERFACES(eng::test::ILoudSignal));
SF_REGISTER(eng::test::LoudBeacon, "Test.Sub.LoudBeacon", SF_BASES(eng::test::Beacon));
SF_REGISTER(eng::test::Marker, "Test.Marker", SF_BASES(eng::Component));
SF_REGISTER(eng::test::Relay, "Test.Relay", SF_BASES(eng::Component));
SF_REGISTER(eng::test::Listener, "Test.Listener", SF_BASES(eng::Component));
SF_REGISTER(eng::test::LoudRelay, "Test.Sub.LoudRelay", SF_BASES(eng::test::Relay));
// SignalBase leaves Strength() pure, so a template that names it is refused as abstract.
SF_REGISTER(eng::test::SignalBase, "Test.SignalBase", SF_BASES(eng::Component),
            SF_INTERFACES(eng::test::ISignal));
