// Bad content: every error names the file and the JSON path; the bad object is left out and
// the rest of the file loads.
#include <gtest/gtest.h>

#include "content_folder.h"
#include "sample_components.h"

namespace engine::data::testing {
namespace {

// Component types are registered in the constructor, before any test loads a file; otherwise
// Sample and Marker would themselves be reported as unknown.
class ErrorsTest : public ContentFolderTest {
 protected:
  ErrorsTest() { RegisterSampleComponents(); }
};

// One row of the table: a faulty object and the exact line it must produce. The object is placed
// second in the scene, so paths start with /objects/1. Deeper indexes follow the JSON the same
// way: a bad "count" in the second component gives /objects/1/components/1/count, and a bad second
// number gives numbers/1.
struct BadObject {
  const char* object;           // the second object of the scene
  const char* error;            // the whole error line
  // A path for Find. Most rows keep the default because the whole root object goes; the row with a
  // faulty child sets "Bad/Kid", since only the child is dropped and its parent stays.
  const char* missing = "Bad";  // the object left out
};

// Each bad object sits between two good ones.
const BadObject kBadObjects[] = {
    {R"({"name": "Bad", "components": [{"component": "Nope"}]})",
     R"(content/scenes/bad.json: /objects/1/components/0/component: unknown component "Nope")"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "colour": 1}]})",
     R"(content/scenes/bad.json: /objects/1/components/0/colour: unknown field "colour" of Sample)"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "size3": [1, 2]}]})",
     "content/scenes/bad.json: /objects/1/components/0/size3: expected 3 numbers"},
    {R"({"name": "Bad", "components": [{"component": "Marker"}, {"component": "Sample", "count": "3"}]})",
     "content/scenes/bad.json: /objects/1/components/1/count: expected a whole number"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "count": 1.5}]})",
     "content/scenes/bad.json: /objects/1/components/0/count: expected a whole number"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "small": 256}]})",
     "content/scenes/bad.json: /objects/1/components/0/small: expected a whole number from 0 to 255"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "flag": 1}]})",
     "content/scenes/bad.json: /objects/1/components/0/flag: expected true or false"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "mode": "Sideways"}]})",
     "content/scenes/bad.json: /objects/1/components/0/mode: expected one of Off, On, Auto"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "tint": "#12345"}]})",
     R"(content/scenes/bad.json: /objects/1/components/0/tint: expected "#rrggbb" or "#rrggbbaa")"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "turn": [0, 0, 0, 0]}]})",
     "content/scenes/bad.json: /objects/1/components/0/turn: expected a quaternion of non-zero length"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "numbers": [1, "two"]}]})",
     "content/scenes/bad.json: /objects/1/components/0/numbers/1: expected a whole number"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "groups": [{"parts": [{"nmae": "x"}]}]}]})",
     R"(content/scenes/bad.json: /objects/1/components/0/groups/0/parts/0/nmae: unknown field "nmae" of Sample.groups.parts)"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "prefab": {"template": "Missing"}}]})",
     R"(content/scenes/bad.json: /objects/1/components/0/prefab: unknown template "Missing")"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "prefab": {"template": "Plain"}}]})",
     R"(content/scenes/bad.json: /objects/1/components/0/prefab: template "Plain" has no Marker component)"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "prefab": "Plain"}]})",
     R"(content/scenes/bad.json: /objects/1/components/0/prefab: expected {"template": "Name"} or null)"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "target": {"object": "Nowhere/x"}}]})",
     R"(content/scenes/bad.json: /objects/1/components/0/target: no object "Nowhere/x" in this file)"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "marker": {"object": "First"}}]})",
     R"(content/scenes/bad.json: /objects/1/components/0/marker: object "First" has no Marker component)"},
    {R"({"name": "Bad", "components": [{"component": "Sample", "markers": [{"obj": "First"}]}]})",
     R"(content/scenes/bad.json: /objects/1/components/0/markers/0: expected {"object": "path/to/child"} or null)"},
    {R"({"name": "Bad", "colour": "red"})", R"(content/scenes/bad.json: /objects/1/colour: unknown key "colour" of an object)"},
    {R"({"name": "Bad", "position": [0, "up", 0]})", "content/scenes/bad.json: /objects/1/position: expected 3 numbers"},
    {R"({"name": "Bad", "layer": 40})", "content/scenes/bad.json: /objects/1/layer: expected a layer from 0 to 31"},
    {R"({"name": "Bad", "components": {"component": "Marker"}})", "content/scenes/bad.json: /objects/1/components: expected a list of components"},
    {R"({"name": "Bad", "components": [{"id": 3}]})", "content/scenes/bad.json: /objects/1/components/0/component: expected a component type name"},
    {R"({"name": "Bad", "children": [{"name": "Kid", "components": [{"component": "Marker", "id": true}]}]})",
     "content/scenes/bad.json: /objects/1/children/0/components/0/id: expected a whole number", "Bad/Kid"},
    {R"({"instance": "Missing", "name": "Bad"})", R"(content/scenes/bad.json: /objects/1/instance: unknown template "Missing")"},
    {R"({"instance": "Plain", "name": "Bad", "components": [{"component": "Marker", "id": "x"}]})",
     "content/scenes/bad.json: /objects/1/components/0/id: expected a whole number"},
    {R"(["not", "an", "object"])", R"(content/scenes/bad.json: /objects/1: expected an object {"name": ..., "components": [...]})"},
};

TEST_F(ErrorsTest, BadObjectIsLeftOutWithItsFileAndPath) {
  // Has no components, which the rows asking for a Marker on it rely on. The template "Missing" is
  // never written, so naming it has to fail.
  WriteTemplate("Plain", R"({"name": "Plain"})");
  for (const BadObject& c : kBadObjects) {
    SCOPED_TRACE(c.object);
    // The good neighbours show that loading carries on past the fault: First carries a component,
    // and Last carries a child that must survive as well.
    WriteScene("bad", std::string(R"({"format": 1, "objects": [{"name": "First", "components": [{"component": "Sample"}]},)") +
                          c.object + R"(, {"name": "Last", "children": [{"name": "Child"}]}]})");
    // Without this a line logged in an earlier round could satisfy the Contains check below.
    runtime_.log().ClearCapture();
    std::vector<std::string> errors = Load("bad");
    // Exactly one error for one fault, with no follow-up lines; it also has to stop here on an
    // empty list, as errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], c.error);
    EXPECT_TRUE(runtime_.log().Contains(c.error)) << "the error is logged too";
    // A scene with a faulty object still becomes the active one; compare the files that fail whole
    // further down.
    EXPECT_EQ(runtime_.activeSceneName(), "bad");
    EXPECT_NE(runtime_.Find("First"), nullptr);
    EXPECT_NE(runtime_.Find("Last/Child"), nullptr);
    EXPECT_EQ(runtime_.Find(c.missing), nullptr);
    // First and Last always remain, so two roots. For "Bad/Kid" the parent Bad is kept too, which
    // makes three. The std::string is needed to compare the text, as == on two char pointers
    // compares addresses.
    EXPECT_EQ(runtime_.activeScene()->rootObjects().size(), std::string(c.missing) == "Bad" ? 2u : 3u);
  }
}

TEST_F(ErrorsTest, SkippedObjectTakesItsChildrenAndItsReferrers) {
  // Kid has no fault of its own and Fan's only fault is pointing at Kid, so both go only because
  // Broken goes.
  WriteScene("bad", R"({"objects": [
    {"name": "Broken", "components": [{"component": "Nope"}], "children": [{"name": "Kid"}]},
    {"name": "Fan", "components": [{"component": "Sample", "target": {"object": "Broken/Kid"}}]},
    {"name": "Fine"}]})");
  std::vector<std::string> errors = Load("bad");
  // One error for Broken and one for Fan; Kid's removal is not reported separately.
  ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
  // The wording differs from the "no object" error, so an author can tell a reference to a dropped
  // object from a misspelt path.
  EXPECT_EQ(errors[1], R"(content/scenes/bad.json: /objects/1/components/0/target: object "Broken/Kid" is left out for its errors)");
  EXPECT_EQ(runtime_.Find("Broken"), nullptr);
  // Looks for Kid as a root, in case dropping the parent had left the child behind.
  EXPECT_EQ(runtime_.Find("Kid"), nullptr);
  EXPECT_EQ(runtime_.Find("Fan"), nullptr);
  EXPECT_NE(runtime_.Find("Fine"), nullptr);
}

// Faults in the JSON syntax or the outer shape leave nothing to load, so the scene does not open
// at all. Syntax errors give line and column, shape errors a JSON path.
TEST_F(ErrorsTest, BrokenFilesFailWholeAndNameWhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\" \"B\"}]}",
       "content/scenes/broken.json: line 3, column 13: invalid JSON"},
      {"", "content/scenes/broken.json: line 1, column 1: invalid JSON"},
      {R"({"objects": [)", "content/scenes/broken.json: line 1, column 14: invalid JSON"},
      {R"({"format": 2, "objects": []})", "content/scenes/broken.json: /format: unsupported format"},
      {R"({"objects": {}})", "content/scenes/broken.json: /objects: expected {\"format\": 1, \"objects\": [...]}"},
      {R"([1, 2])", "content/scenes/broken.json: /objects: expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteScene("broken", c.text);
    runtime_.log().ClearCapture();
    std::vector<std::string> errors = Load("broken");
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // Searching back from position 0 can match only at the start, so this is a prefix test; what
    // follows the prefix is not checked.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    // LoadScene gave up before switching scenes.
    EXPECT_NE(runtime_.activeSceneName(), "broken");
  }
  loader_->ClearErrors();
  // A file that does not exist makes LoadScene return false, and the reason is looked up in the
  // log.
  EXPECT_FALSE(runtime_.LoadScene("missing"));
  EXPECT_TRUE(runtime_.log().Contains("content/scenes/missing.json: no such file"));
  EXPECT_FALSE(runtime_.LoadScene("../scenes/broken"));
}

TEST_F(ErrorsTest, BadTemplatesFailWithoutLoopingOrLingering) {
  // Self includes itself directly; Ping and Pong include each other. Following either chain
  // without a check would never end.
  WriteTemplate("Self", R"({"children": [{"instance": "Self"}]})");
  WriteTemplate("Ping", R"({"children": [{"instance": "Pong"}]})");
  WriteTemplate("Pong", R"({"children": [{"instance": "Ping"}]})");
  WriteTemplate("Renamed", R"({"name": "Other"})");
  WriteTemplate("BadRoot", R"({"components": [{"component": "Nope"}]})");
  WriteTemplate("Garbage", R"({"components": [)");
  EXPECT_NE(runtime_.FindTemplate("Self"), nullptr);  // the nested copy is left out, the root stands
  EXPECT_TRUE(runtime_.log().Contains(
      R"(content/templates/Self.json: /children/0/instance: template "Self" contains itself)"));
  // Loading Ping loads Pong, which asks for Ping again while it is still being read. The cycle is
  // therefore reported in Pong.json, and only the copy nested there is dropped, so Ping itself
  // still loads.
  EXPECT_NE(runtime_.FindTemplate("Ping"), nullptr);
  EXPECT_TRUE(runtime_.log().Contains(
      R"(content/templates/Pong.json: /children/0/instance: template "Ping" contains itself)"));
  EXPECT_EQ(runtime_.FindTemplate("Renamed"), nullptr);
  EXPECT_TRUE(runtime_.log().Contains(
      R"(content/templates/Renamed.json: /name: a template is named after its file ("Renamed"))"));
  // A fault in the root leaves nothing to keep, so the template is null, unlike Self, where the
  // fault sits in a child.
  EXPECT_EQ(runtime_.FindTemplate("BadRoot"), nullptr);
  EXPECT_TRUE(runtime_.log().Contains(R"(content/templates/BadRoot.json: /components/0/component: unknown component "Nope")"));
  EXPECT_EQ(runtime_.FindTemplate("Garbage"), nullptr);
  // The text has 16 characters, so the missing rest is reported at column 17.
  EXPECT_TRUE(runtime_.log().Contains("content/templates/Garbage.json: line 1, column 17: invalid JSON"))
      << ::testing::PrintToString(loader_->errors());
  // A failed template is not read again, and leaves nothing behind in the templates.
  std::size_t before = loader_->errors().size();
  EXPECT_EQ(runtime_.FindTemplate("BadRoot"), nullptr);
  // An unchanged count shows that the second request is answered without reading the file and
  // reporting its fault again.
  EXPECT_EQ(loader_->errors().size(), before);
  // Templates live in a scene of their own. Pong is there although nobody asked for it, since Ping
  // loaded it; a root with another name would be a half-built leftover of a failed template.
  for (GameObject* root : runtime_.templateScene().rootObjects())
    EXPECT_TRUE(root->name() == "Self" || root->name() == "Ping" || root->name() == "Pong") << root->name();
}

TEST_F(ErrorsTest, DeepNestingIsAnErrorNotACrash) {
  std::string nested = R"({"name": "Leaf"})";
  // Each round wraps the text in one more parent, so the leaf ends up 201 objects deep, far past
  // the limit of 64.
  for (int i = 0; i < 200; ++i) nested = R"({"name": "N", "children": [)" + nested + "]}";
  WriteScene("deep", R"({"objects": [)" + nested + R"(, {"name": "Fine"}]})");
  std::vector<std::string> errors = Load("deep");
  // The whole overdeep branch yields a single error, not one for each level beyond the limit.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("objects nested more than 64 deep"), std::string::npos);
  EXPECT_NE(runtime_.Find("Fine"), nullptr);
}

}  // namespace
}  // namespace engine::data::testing
