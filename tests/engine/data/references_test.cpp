// Template and object references, instances of templates, and templates changed at run time.
#include <gtest/gtest.h>

#include "content_folder.h"
#include "sample_components.h"

namespace engine::data::testing {
namespace {

// Registration runs in the constructor, so the names Marker and Sample are known before a test
// body loads any content. gtest builds a new fixture for each test, so the registration is
// repeated for each one.
class ReferencesTest : public ContentFolderTest {
 protected:
  ReferencesTest() { RegisterSampleComponents(); }
};

// User stands first in the file and Rig last, so none of User's paths has an object to point at
// while User itself is being read. References are covered at three depths: a plain field, list
// elements and a field inside a nested record.
TEST_F(ReferencesTest, ObjectReferencesInASceneResolveAfterTheWholeFile) {
  // The sample refers to objects that come later in the file.
  WriteScene("s", R"({"format": 1, "objects": [
    {"name": "User", "components": [{"component": "Sample",
      "target": {"object": "Rig/Arm/Hand"}, "marker": {"object": "Rig"},
      "markers": [{"object": "Rig/Arm"}, {"object": "Rig"}],
      "main": {"anchor": {"object": "Rig/Arm"}}}]},
    {"name": "Rig", "components": [{"component": "Marker", "id": 1}], "children": [
      {"name": "Arm", "components": [{"component": "Marker", "id": 2}], "children": [{"name": "Hand"}]}]}
  ]})");
  ASSERT_TRUE(Load("s").empty()) << ::testing::PrintToString(loader_->errors());
  GameObject* user = runtime_.Find("User");
  GameObject* rig = runtime_.Find("Rig");
  ASSERT_TRUE(user && rig);
  Sample* s = user->GetComponent<Sample>();
  ASSERT_NE(s, nullptr);
  // Paths in the scene file begin with a root object's name, while Find on a transform starts
  // below that transform. Rig/Arm/Hand in the file is therefore Arm/Hand here.
  EXPECT_EQ(s->target.get(), &rig->transform().Find("Arm/Hand")->gameObject());
  // A field typed as a component is still written as an object path. The reference ends at the
  // Marker on that object.
  EXPECT_EQ(s->marker.get(), rig->GetComponent<Marker>());
  ASSERT_EQ(s->markers.size(), 2u);
  // The list keeps the order of the file, not that of the hierarchy: Rig/Arm with id 2 comes
  // first, then Rig with id 1.
  EXPECT_EQ(s->markers[0]->id, 2);
  EXPECT_EQ(s->markers[1]->id, 1);
  EXPECT_EQ(s->main.anchor.get(), &rig->transform().Find("Arm")->gameObject());
}

TEST_F(ReferencesTest, ReferencesInsideAnInstantiatedTemplatePointAtTheCopy) {
  // In a template, paths start below its root, so Barrel/Muzzle does not mention Gun. A single dot
  // names the root object itself.
  WriteTemplate("Gun", R"({"components": [{"component": "Marker", "id": 9},
      {"component": "Sample", "target": {"object": "Barrel/Muzzle"}, "marker": {"object": "."},
       "groups": [{"parts": [{"anchor": {"object": "Barrel"}}]}]}],
    "children": [{"name": "Barrel", "children": [{"name": "Muzzle"}]}]})");
  GameObject* gun = runtime_.FindTemplate("Gun");
  ASSERT_NE(gun, nullptr) << ::testing::PrintToString(loader_->errors());
  Sample* original = gun->GetComponent<Sample>();
  EXPECT_EQ(original->target.get(), &gun->transform().Find("Barrel/Muzzle")->gameObject());

  runtime_.CreateScene("play");
  GameObject* copy = runtime_.Instantiate(*gun, Vector3(1, 2, 3), math::kIdentity);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Gun(Clone)");
  Sample* s = copy->GetComponent<Sample>();
  // The checks compare addresses. A reference copied over unchanged would still point at the
  // Muzzle of the template and fail here, even though the names are the same.
  EXPECT_EQ(s->target.get(), &copy->transform().Find("Barrel/Muzzle")->gameObject());
  EXPECT_EQ(s->marker.get(), copy->GetComponent<Marker>());
  EXPECT_EQ(s->groups[0].parts[0].anchor.get(), &copy->transform().Find("Barrel")->gameObject());
  // The template keeps pointing at itself.
  EXPECT_EQ(original->marker.get(), gun->GetComponent<Marker>());
}

TEST_F(ReferencesTest, SceneInstancesAreCopiesWithOverridesAndExtraChildren) {
  WriteTemplate("Crate", R"({"tag": "Loot", "layer": 3, "scale": [2, 2, 2],
    "components": [{"component": "Marker", "id": 1}, {"component": "Marker", "id": 2}],
    "children": [{"name": "Lid"}]})");
  // Component entries of an instance are matched with the template's by type and order: the first
  // Marker entry changes id 1 to 10, the second changes 2 to 20. Sample has no counterpart in the
  // template, so it is added.
  WriteScene("s", R"({"objects": [
    {"instance": "Crate", "position": [5, 0, 0]},
    {"instance": "Crate", "name": "Big Crate", "layer": 4, "rotation": [0, 90, 0],
     "components": [{"component": "Marker", "id": 10}, {"component": "Marker", "id": 20}, {"component": "Sample", "count": 1}],
     "children": [{"name": "Label"}]},
    {"name": "Shelf", "children": [{"instance": "Crate", "name": "Small"}]},
    {"name": "Pointer", "components": [{"component": "Sample", "target": {"object": "Big Crate/Lid"}}]}
  ]})");
  ASSERT_TRUE(Load("s").empty()) << ::testing::PrintToString(loader_->errors());
  GameObject* plain = runtime_.Find("Crate");
  GameObject* big = runtime_.Find("Big Crate");
  ASSERT_TRUE(plain && big);
  EXPECT_EQ(plain->tag(), "Loot");
  EXPECT_EQ(plain->layer(), 3);
  // The position comes from the instance entry, while the scale, which the entry leaves out, stays
  // as the template has it.
  EXPECT_EQ(plain->transform().localPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(plain->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(plain->GetComponents<Marker>()[1]->id, 2);
  EXPECT_EQ(big->layer(), 4);
  auto markers = big->GetComponents<Marker>();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->id, 10);
  EXPECT_EQ(markers[1]->id, 20);
  ASSERT_NE(big->GetComponent<Sample>(), nullptr);
  EXPECT_NE(big->transform().Find("Lid"), nullptr);
  EXPECT_NE(big->transform().Find("Label"), nullptr);
  GameObject* shelf = runtime_.Find("Shelf");
  ASSERT_NE(shelf, nullptr);
  ASSERT_NE(shelf->transform().Find("Small/Lid"), nullptr);
  // The path uses the name given to the instance and goes on to Lid, a child that only the
  // template file mentions. Such children must exist before references are resolved.
  EXPECT_EQ(runtime_.Find("Pointer")->GetComponent<Sample>()->target.get(),
            &big->transform().Find("Lid")->gameObject());
  // Every object of the file lives in the loaded scene and nothing else was left behind.
  for (GameObject* root : runtime_.activeScene()->rootObjects())
    EXPECT_TRUE(root->name() == "Crate" || root->name() == "Big Crate" || root->name() == "Shelf" ||
                root->name() == "Pointer")
        << root->name();
  // The names alone would also pass if a root appeared twice, so the count is checked too. Small
  // is a child of Shelf and is not among the four.
  EXPECT_EQ(runtime_.activeScene()->rootObjects().size(), 4u);
  // The template itself is untouched.
  EXPECT_EQ(runtime_.FindTemplate("Crate")->GetComponents<Marker>()[0]->id, 1);
}

TEST_F(ReferencesTest, LaterCopiesTakeTheTemplateAsCodeChangedIt) {
  WriteTemplate("M", R"({"components": [{"component": "Marker", "id": 1}]})");
  WriteScene("s", R"({"objects": [{"instance": "M", "name": "first"}]})");
  ASSERT_TRUE(Load("s").empty());
  // Only the loaded template changes; its file still says 1. Reading 5 from the second scene shows
  // that the file was not read again.
  runtime_.FindTemplate("M")->GetComponent<Marker>()->id = 5;
  WriteScene("t", R"({"objects": [{"instance": "M", "name": "second"}]})");
  ASSERT_TRUE(Load("t").empty());
  EXPECT_EQ(runtime_.Find("second")->GetComponent<Marker>()->id, 5);

  // A template made by code is found by name like a file one.
  GameObject& made = runtime_.CreateTemplate("Coded");
  made.AddComponent<Marker>().id = 8;
  // Names the coded template in two ways, as an instance and as the value of a template field.
  WriteScene("u", R"({"objects": [{"instance": "Coded"}, {"components": [{"component": "Sample", "prefab": {"template": "Coded"}}]}]})");
  ASSERT_TRUE(Load("u").empty()) << ::testing::PrintToString(loader_->errors());
  // An instance without a name of its own takes the template's plain name, without the (Clone)
  // ending that Instantiate adds.
  EXPECT_EQ(runtime_.Find("Coded")->GetComponent<Marker>()->id, 8);
}

TEST_F(ReferencesTest, TemplatesMayReferToEachOther) {
  // A names B and B names A, so loading must not follow the references without end.
  WriteTemplate("A", R"({"components": [{"component": "Marker", "id": 1}, {"component": "Sample", "prefab": {"template": "B"}}]})");
  WriteTemplate("B", R"({"components": [{"component": "Marker", "id": 2}, {"component": "Sample", "prefab": {"template": "A"}}]})");
  GameObject* a = runtime_.FindTemplate("A");
  ASSERT_NE(a, nullptr) << ::testing::PrintToString(loader_->errors());
  EXPECT_TRUE(loader_->errors().empty()) << ::testing::PrintToString(loader_->errors());
  // Get returns the template's GameObject even though the field is typed by Marker.
  GameObject* b = a->GetComponent<Sample>()->prefab.Get(runtime_);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetComponent<Marker>()->id, 2);
  // Going round the circle gives back the very same A, not a second load of it.
  EXPECT_EQ(b->GetComponent<Sample>()->prefab.Get(runtime_), a);
  // Only one copy of each template exists.
  EXPECT_EQ(runtime_.templateScene().rootObjects().size(), 2u);
}

TEST_F(ReferencesTest, TemplateRefInstantiatesAsItsComponent) {
  WriteTemplate("M", R"({"components": [{"component": "Marker", "id": 4}]})");
  runtime_.CreateScene("play");
  TemplateRef<Marker> ref("M");
  // Instantiate returns the Marker on the new copy, so the object is reached through gameObject().
  Marker* copy = ref.Instantiate(runtime_, Vector3(0, 1, 0), math::kIdentity);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->id, 4);
  EXPECT_EQ(copy->gameObject().name(), "M(Clone)");
  EXPECT_FALSE(copy->gameObject().isTemplate());
  // A template without the component does not answer as that type.
  TemplateRef<Sample> wrong("M");
  // A wrong type gives null and a line in the log that names both the template and the component.
  EXPECT_EQ(wrong.Get(runtime_), nullptr);
  EXPECT_TRUE(runtime_.log().Contains("template \"M\" has no Sample component"));
}

TEST_F(ReferencesTest, BuildOrderListsScenesForLoadingByIndex) {
  Write("build_order.json", R"({"format": 1, "scenes": ["menu", "world"]})");
  WriteScene("menu", R"({"objects": [{"name": "Title"}]})");
  WriteScene("world", R"({"objects": [{"name": "Ground"}]})");
  EXPECT_EQ(loader_->BuildOrder(runtime_), (std::vector<std::string>{"menu", "world"}));
  // Indexes count from zero in the order of the list, so 1 is world.
  ASSERT_TRUE(runtime_.LoadScene(1));
  EXPECT_EQ(runtime_.activeSceneName(), "world");
  EXPECT_EQ(runtime_.activeScene()->buildIndex(), 1);
  EXPECT_NE(runtime_.Find("Ground"), nullptr);
}

}  // namespace
}  // namespace engine::data::testing
