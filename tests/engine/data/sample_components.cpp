/*
 * Describes the sample components field by field, tying each name used in content files to a
 * member pointer. Nested structs get field lists of their own, handed to Record for a single value
 * and to Records for a list. Base is described with RegisterFields rather than Register, and
 * Derived takes over its health field through Inherit.
 */
#include "sample_components.h"

namespace engine::data::testing {

void RegisterSampleComponents() {
  Register<Marker>("Marker", [](Fields<Marker>& f) { f.Add("id", &Marker::id); });
  // One description serves both the parts of a group and the single main record, so a field added
  // here can be used in both places.
  auto part = [](Fields<Part>& p) {
    p.Add("name", &Part::name);
    p.Add("count", &Part::count);
    p.Add("offset", &Part::offset);
    p.Add("anchor", &Part::anchor);
  };
  Register<Sample>("Sample", [&](Fields<Sample>& f) {
    f.Add("count", &Sample::count);
    f.Add("small", &Sample::small);
    f.Add("big", &Sample::big);
    f.Add("speed", &Sample::speed);
    f.Add("precise", &Sample::precise);
    f.Add("flag", &Sample::flag);
    f.Add("label", &Sample::label);
    f.Add("size2", &Sample::size2);
    f.Add("size3", &Sample::size3);
    f.Add("size4", &Sample::size4);
    f.Add("turn", &Sample::turn);
    f.Add("tint", &Sample::tint);
    f.Enum("mode", &Sample::mode, {{"Off", Mode::Off}, {"On", Mode::On}, {"Auto", Mode::Auto}});
    f.Enum("modes", &Sample::modes, {{"Off", Mode::Off}, {"On", Mode::On}, {"Auto", Mode::Auto}});
    f.Add("numbers", &Sample::numbers);
    f.Add("words", &Sample::words);
    f.Add("points", &Sample::points);
    f.Records("groups", &Sample::groups, [&](Fields<Group>& g) {
      g.Add("title", &Group::title);
      g.Records("parts", &Group::parts, part);
      // A group's mode accepts only Off and On by name; Auto is listed for the two Sample fields
      // but not here.
      g.Enum("mode", &Group::mode, {{"Off", Mode::Off}, {"On", Mode::On}});
    });
    f.Record("main", &Sample::main, part);
    f.Add("prefab", &Sample::prefab);
    f.Add("anything", &Sample::anything);
    f.Add("prefabs", &Sample::prefabs);
    f.Add("target", &Sample::target);
    f.Add("marker", &Sample::marker);
    f.Add("markers", &Sample::markers);
  });
  RegisterFields<Base>("Base", [](Fields<Base>& f) { f.Add("health", &Base::health); });
  Register<Derived>("Derived", [](Fields<Derived>& f) {
    f.Inherit<Base>();
    f.Add("armour", &Derived::armour);
  });
}

}  // namespace engine::data::testing
