// Handles to a higher folder's components through interfaces a lower folder declares.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/runtime.h"
#include "game/shared/provided.h"

namespace borvek::test {
namespace {

// An interface as a lower folder declares it, and a component of a higher one implementing it.
class Speaker {
 public:
  virtual std::string Say() const = 0;

 protected:
  // Protected and not virtual: a component cannot be deleted from outside through this interface,
  // so a pointer to it carries no ownership.
  ~Speaker() = default;
};

class Parrot : public engine::Component, public Speaker {
 public:
  std::string word = "hello";
  std::string Say() const override { return word; }
};

class Listener : public engine::Component {
 public:
  Provided<Speaker> heard;
};

TEST(Provided, FindsTheComponentBehindTheInterfaceAndEmptiesWhenItGoes) {
  engine::Runtime rt;
  engine::GameObject& bird = rt.CreateObject("Bird");
  Listener& listener = bird.AddComponent<Listener>();
  // The bird already carries a Listener here, so the search meets a component and must still
  // reject it.
  EXPECT_FALSE(FindProvided<Speaker>(bird)) << "a component that does not implement it is not found";
  EXPECT_FALSE(FindProvidedInScene<Speaker>(rt));
  Parrot& parrot = bird.AddComponent<Parrot>();
  listener.heard = FindProvided<Speaker>(bird);
  ASSERT_TRUE(listener.heard);
  // Speaker is Parrot's second base, so its address may differ from the component's; the cast
  // makes both sides point to the same subobject.
  EXPECT_EQ(listener.heard.get(), static_cast<Speaker*>(&parrot));
  EXPECT_EQ(FindProvidedInScene<Speaker>(rt).get(), static_cast<Speaker*>(&parrot));
  Provided<Speaker> direct(&parrot);
  EXPECT_EQ(direct.get(), listener.heard.get());

  rt.Destroy(parrot.gameObject());
  // A frame runs before the check, so nothing is claimed about the handle right after Destroy.
  rt.Step(0.01f);
  EXPECT_FALSE(direct) << "the handle is as weak as a Ref";
}

TEST(Provided, AHandleCopiedWithItsHierarchyReachesTheCopysComponent) {
  engine::Runtime rt;
  engine::GameObject& tmpl = rt.CreateTemplate("Bird");
  tmpl.AddComponent<Parrot>();
  Listener& original = tmpl.AddComponent<Listener>();
  original.heard = FindProvided<Speaker>(tmpl);
  engine::GameObject* copy = rt.Instantiate(tmpl);
  ASSERT_NE(copy, nullptr);
  // Changing only the copy's word makes Say tell the two Parrots apart: a handle still aimed at
  // the template would answer "hello".
  copy->GetComponent<Parrot>()->word = "copy";
  const Listener* copied = copy->GetComponent<Listener>();
  ASSERT_TRUE(copied->heard);
  EXPECT_EQ(copied->heard->Say(), "copy");
  EXPECT_EQ(original.heard->Say(), "hello");
}

}  // namespace
}  // namespace borvek::test
