/*
 * Registers the component types used by the tween tests and tells the tween code how to read and
 * write their alpha, colour and fill. The channels are added while the program starts, so a test
 * needs no call of its own.
 */
#include "tests/engine/tween/test_widgets.h"

#include "engine/tween/tween_channels.h"

namespace eng::test {

SF_REGISTER(eng::test::Panel, "Test.Panel", SF_BASES(eng::Component));
SF_REGISTER(eng::test::Bar, "Test.Bar", SF_BASES(eng::test::Panel));
SF_REGISTER(eng::test::Group, "Test.Group", SF_BASES(eng::Component));
SF_REGISTER(eng::test::Plain, "Test.Plain", SF_BASES(eng::Component));

namespace {

// The lambda runs once to initialise this constant; its value has no use. Each channel is a getter
// and a setter on the base Component, and their casts hold only for the type registered or one
// derived from it. Panel's alpha is part of its colour, so its two channels write to the same
// field.
const bool kChannels = [] {
  TweenChannels::AddFloat(Panel::StaticType(), TweenChannel::Alpha,
                          {[](const Component& c) { return static_cast<const Panel&>(c).color.a; },
                           [](Component& c, float a) { static_cast<Panel&>(c).color.a = a; }});
  TweenChannels::AddColor(Panel::StaticType(),
                          {[](const Component& c) { return static_cast<const Panel&>(c).color; },
                           [](Component& c, const Color& v) { static_cast<Panel&>(c).color = v; }});
  TweenChannels::AddFloat(Bar::StaticType(), TweenChannel::Fill,
                          {[](const Component& c) { return static_cast<const Bar&>(c).fill; },
                           [](Component& c, float f) { static_cast<Bar&>(c).fill = f; }});
  TweenChannels::AddFloat(Group::StaticType(), TweenChannel::Alpha,
                          {[](const Component& c) { return static_cast<const Group&>(c).alpha; },
                           [](Component& c, float a) { static_cast<Group&>(c).alpha = a; }});
  return true;
}();

}  // namespace
}  // namespace eng::test
