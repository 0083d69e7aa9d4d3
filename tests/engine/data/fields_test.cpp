// Every kind of field read from JSON into a component.
#include <gtest/gtest.h>

#include "content_folder.h"
#include "engine/data/fields.h"
#include "sample_components.h"

namespace engine::data::testing {
namespace {

class FieldsTest : public ContentFolderTest {
 protected:
  FieldsTest() { RegisterSampleComponents(); }

  // A template "S" holding one Sample with the given fields; null when it failed.
  Sample* LoadSample(const std::string& fields, const std::string& name = "S") {
    // Written on each call so that fields may refer to a template that has a Marker; the id 7 lets
    // a test recognise it.
    WriteTemplate("M", R"({"components": [{"component": "Marker", "id": 7}]})");
    WriteTemplate(name, R"({"components": [{"component": "Sample", )" + fields + "}]}");
    GameObject* t = runtime_.FindTemplate(name);
    return t ? t->GetComponent<Sample>() : nullptr;
  }
};

// Compares with a tolerance because the angles pass through a quaternion and back, which rounds
// them.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(FieldsTest, EveryKindReadsIntoItsMember) {
  Sample* s = LoadSample(R"(
    "count": -12, "small": 255, "big": 9000000000, "speed": 2.5, "precise": 0.125, "flag": true,
    "label": "Крафт", "size2": [1, 2], "size3": [1, 2, 3], "size4": [1, 2, 3, 4],
    "turn": [0, 90, 0], "tint": "#ff800040", "mode": "Auto", "modes": ["On", "Off"],
    "numbers": [1, 2, 3.0], "words": ["a", "b"], "points": [[1, 0, 0], [0, 1, 0]],
    "prefab": {"template": "M"}, "anything": {"template": "S"}, "prefabs": [{"template": "M"}, null])");
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(loader_->errors());
  EXPECT_TRUE(loader_->errors().empty()) << ::testing::PrintToString(loader_->errors());
  EXPECT_EQ(s->count, -12);
  EXPECT_EQ(s->small, 255);
  // Too large for 32 bits, so this fails if the value passes through an int on the way.
  EXPECT_EQ(s->big, 9000000000LL);
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  EXPECT_DOUBLE_EQ(s->precise, 0.125);
  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->label, "Крафт");
  EXPECT_EQ(s->size2, Vector2(1, 2));
  EXPECT_EQ(s->size3, Vector3(1, 2, 3));
  EXPECT_EQ(s->size4, Vector4(1, 2, 3, 4));
  ExpectNear(math::EulerAngles(s->turn), Vector3(0, 90, 0));
  EXPECT_FLOAT_EQ(s->tint.r, 1.0f);
  // Two hex digits make one channel, divided by 255: "80" is 128 and the alpha "40" is 64.
  EXPECT_FLOAT_EQ(s->tint.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(s->tint.b, 0.0f);
  EXPECT_FLOAT_EQ(s->tint.a, 64 / 255.0f);
  EXPECT_EQ(s->mode, Mode::Auto);
  EXPECT_EQ(s->modes, (std::vector<Mode>{Mode::On, Mode::Off}));
  // 3.0 in the JSON is accepted as a whole number, unlike 1.5, which is an error.
  EXPECT_EQ(s->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(s->words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s->points, (std::vector<Vector3>{{1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(s->prefab.name(), "M");
  ASSERT_NE(s->prefab.Get(runtime_), nullptr);
  EXPECT_EQ(s->prefab.Get(runtime_)->GetComponent<Marker>()->id, 7);
  // The template refers to itself here. That is allowed because a reference only names a template
  // and does not nest a copy of it.
  EXPECT_EQ(s->anything.Get(runtime_), runtime_.FindTemplate("S"));
  ASSERT_EQ(s->prefabs.size(), 2u);
  EXPECT_EQ(s->prefabs[0].name(), "M");
  // A null entry stays in the list as an empty reference, so the size is still 2.
  EXPECT_TRUE(s->prefabs[1].empty());
}

TEST_F(FieldsTest, UnsetFieldsKeepTheirDefaults) {
  Sample* s = LoadSample(R"("count": 3)");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, 3);
  EXPECT_EQ(s->label, "");
  EXPECT_EQ(s->tint, Color{});
  EXPECT_TRUE(s->prefab.empty());
  // An empty reference resolves to null, so a caller must check the result before using it.
  EXPECT_EQ(s->prefab.Get(runtime_), nullptr);
}

TEST_F(FieldsTest, RotationsAndColoursTakeEitherForm) {
  struct Case {
    const char* json;
    Vector3 euler;
    Color tint;
  };
  // Three numbers in "turn" are angles in degrees, four are a quaternion as x, y, z, w: 0.7071068
  // is the sine and cosine of 45, half of the 90 degrees about y. A quaternion of length 2 is
  // scaled to 1. A colour without alpha gets alpha 1, and hex digits may be in either case.
  const Case cases[] = {
      {R"("turn": [30, 0, 0], "tint": [0.5, 0.25, 1])", {30, 0, 0}, {0.5f, 0.25f, 1, 1}},
      {R"("turn": [0, 0.7071068, 0, 0.7071068], "tint": [0, 0, 0, 0.5])", {0, 90, 0}, {0, 0, 0, 0.5f}},
      {R"("turn": [0, 0, 0, 2], "tint": "#000000")", {0, 0, 0}, {0, 0, 0, 1}},
      {R"("turn": [0, 0, 45], "tint": "#FFffFF80")", {0, 0, 45}, {1, 1, 1, 128 / 255.0f}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new name each round, S0 to S3, so no round gets the template of the one before.
    Sample* s = LoadSample(c.json, "S" + std::to_string(n++));
    ASSERT_NE(s, nullptr) << ::testing::PrintToString(loader_->errors());
    ExpectNear(math::EulerAngles(s->turn), c.euler);
    EXPECT_NEAR(glm::length(s->turn), 1.0f, 1e-5f);
    EXPECT_NEAR(s->tint.r, c.tint.r, 1e-6f);
    EXPECT_NEAR(s->tint.g, c.tint.g, 1e-6f);
    EXPECT_NEAR(s->tint.b, c.tint.b, 1e-6f);
    EXPECT_NEAR(s->tint.a, c.tint.a, 1e-6f);
  }
}

TEST_F(FieldsTest, NestedRecordsFillListsOfRecords) {
  Sample* s = LoadSample(R"(
    "main": {"name": "core", "offset": [0, 1, 0]},
    "groups": [
      {"title": "front", "mode": "On", "parts": [{"name": "a", "count": 1}, {"name": "b", "count": 2}]},
      {"title": "back"}
    ])");
  ASSERT_NE(s, nullptr) << ::testing::PrintToString(loader_->errors());
  EXPECT_EQ(s->main.name, "core");
  EXPECT_EQ(s->main.offset, Vector3(0, 1, 0));
  // The record leaves "count" out, so the member keeps its default, as in a component.
  EXPECT_EQ(s->main.count, 0);
  ASSERT_EQ(s->groups.size(), 2u);
  EXPECT_EQ(s->groups[0].title, "front");
  EXPECT_EQ(s->groups[0].mode, Mode::On);
  ASSERT_EQ(s->groups[0].parts.size(), 2u);
  EXPECT_EQ(s->groups[0].parts[1].name, "b");
  EXPECT_EQ(s->groups[0].parts[1].count, 2);
  EXPECT_EQ(s->groups[1].title, "back");
  // A list left out of a record stays empty and does not take the parts of the record before it.
  EXPECT_TRUE(s->groups[1].parts.empty());
}

TEST_F(FieldsTest, DerivedClassReadsItsBaseFields) {
  WriteTemplate("D", R"({"components": [{"component": "Derived", "health": 40, "armour": 3}]})");
  GameObject* t = runtime_.FindTemplate("D");
  ASSERT_NE(t, nullptr) << ::testing::PrintToString(loader_->errors());
  Derived* d = t->GetComponent<Derived>();
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->health, 40);
  EXPECT_EQ(d->armour, 3);
  // Looking up the base type finds the derived component, and both lookups give the same object.
  EXPECT_EQ(t->GetComponent<Base>(), d);
}

TEST_F(FieldsTest, VisitorListsFieldsWithTheirKinds) {
  const FieldTable* table = FindFields("Sample");
  ASSERT_NE(table, nullptr);
  // The table found by component name and the one found by C++ type are the same object, not two
  // equal copies.
  EXPECT_EQ(FindFields(typeid(Sample)), table);
  std::vector<std::string> seen;
  table->Visit([&](const Field& f) { seen.push_back(f.name + ":" + KindName(f.type.kind)); });
  EXPECT_EQ(seen.front(), "count:int");
  EXPECT_NE(std::find(seen.begin(), seen.end(), "groups:list"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "prefab:template reference"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "marker:object reference"), seen.end());

  const Field* groups = table->Find("groups");
  ASSERT_NE(groups, nullptr);
  // A list's type describes its entries in element, and a record's type holds a table of its own.
  // The checks below follow that chain from groups through parts to anchor.
  ASSERT_EQ(groups->type.element->kind, FieldKind::Record);
  const FieldTable& group = *groups->type.element->record;
  ASSERT_NE(group.Find("parts"), nullptr);
  EXPECT_EQ(group.Find("parts")->type.element->record->Find("anchor")->type.kind, FieldKind::Object);
  EXPECT_EQ(table->Find("marker")->type.TargetName(), "Marker");
  EXPECT_EQ(table->Find("target")->type.TargetName(), "GameObject");

  // Values read through the table are the members themselves.
  Sample sample;
  sample.count = 41;
  // Get returns the address of the member inside the object it is given, so the 41 set above is
  // read directly. The cast to a const pointer fits the const result.
  EXPECT_EQ(*static_cast<const int*>(table->Find("count")->Get(static_cast<const void*>(&sample))), 41);
  EXPECT_NE(ComponentTypes::Find("Sample"), nullptr);
}

}  // namespace
}  // namespace engine::data::testing
