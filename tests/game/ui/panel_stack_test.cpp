// The panel stack: which pages show after a sequence of operations, which page is current and
// where "back" leads; the delayed hiding of closed pages.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/anim/animator.h"
#include "engine/runtime/runtime.h"
#include "game/register_game.h"
#include "game/ui/panels_manager.h"

namespace {

class PanelStack : public ::testing::Test {
 protected:
  void SetUp() override {
    scope_.emplace(rt);
    rt.application().SetUseMemoryStore(true);
    rt.application().SetHeadless(true);
    rt.log().SetCapture(true);
    rt.log().SetEcho(false);
    borvek::RegisterGameComponents();
    rt.CreateScene("menu");
    stack = &rt.CreateObject("Stack").AddComponent<borvek::PanelsManager>();
    // Pages A, B, a second A, an unset entry, C.
    for (const char* name : {"A", "B", "A", "", "C"}) {
      if (!*name) {
        stack->Pages.emplace_back();
        continue;
      }
      engine::GameObject& page = rt.CreateObject(name);
      stack->Pages.emplace_back(&page.AddComponent<borvek::PanelInstance>());
    }
    rt.Step(1.0f / 60);  // the stack opens its first page
  }
  void TearDown() override { scope_.reset(); }

  void Run(const std::string& op) {
    std::istringstream in(op);
    std::string verb, name;
    in >> verb >> name;
    if (verb == "open") stack->OpenPanelByName(name);
    else if (verb == "nosave") stack->OpenPanelByNameNoPreviousSave(name);
    else if (verb == "toggle") lastToggle = stack->TogglePanelByName(name);
    else if (verb == "close") stack->ClosePanelByName(name);
    else if (verb == "prev") stack->OpenPreviousPanel();
    else if (verb == "disableall") stack->DisableAllPanels();
    else if (verb == "closeall") stack->CloseAllPanels();
    else FAIL() << "unknown step " << op;
  }
  std::string Shown() const {
    std::string out;
    for (const auto& page : stack->Pages)
      if (page && page->gameObject().activeSelf()) out += page->gameObject().name();
    return out;
  }
  static std::string NameOf(const borvek::PanelInstance* page) { return page ? page->gameObject().name() : "-"; }

  engine::Runtime rt;
  std::optional<engine::Runtime::Scope> scope_;
  borvek::PanelsManager* stack = nullptr;
  bool lastToggle = false;
};

struct Sequence {
  std::vector<std::string> steps;
  std::string shown;    // pages shown afterwards, in page order
  std::string current;  // "-" for none
  std::string back;     // the current page's previous page ("-" for none)
};

TEST_F(PanelStack, SequencesOfOperations) {
  const std::vector<Sequence> table = {
      {{}, "A", "A", "-"},                                   // the start page, with no page before it
      {{"open B"}, "B", "B", "A"},
      {{"open B", "open C"}, "C", "C", "B"},
      {{"open B", "open C", "prev"}, "B", "B", "A"},          // back does not rewrite the chain
      {{"open B", "open C", "prev", "prev"}, "A", "A", "-"},  // walks further back
      {{"open B", "close B"}, "", "-", "-"},
      {{"open B", "close B", "prev"}, "", "-", "-"},          // no current page: nothing
      {{"open B", "open B"}, "B", "B", "B"},                  // reopening makes it its own previous page
      {{"open Nowhere"}, "A", "A", "-"},
      {{"open B", "open C", "nosave A"}, "A", "A", "-"},      // A keeps its old previous page
      {{"open B", "toggle B"}, "", "-", "-"},
      {{"toggle C"}, "C", "C", "A"},
      {{"open B", "disableall"}, "", "B", "A"},
      {{"open B", "disableall", "toggle B"}, "", "-", "-"},   // the former current page closes
      {{"open B", "closeall"}, "", "B", "A"},
  };
  for (const Sequence& s : table) {
    std::string name;
    for (const std::string& step : s.steps) name += step + "; ";
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    for (const std::string& step : s.steps) Run(step);
    rt.Step(1.0f / 60);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(NameOf(stack->currentPanel.get()), s.current);
    EXPECT_EQ(NameOf(stack->currentPanel ? stack->currentPanel->PanelBefore.get() : nullptr), s.back);
  }
}

TEST_F(PanelStack, OnlyTheFirstOfTwoSameNamedPagesIsFound) {
  EXPECT_EQ(stack->FindPage("A"), stack->Pages[0].get());
  stack->Pages[2]->gameObject().SetActive(true);
  stack->OpenPanelByName("B");
  EXPECT_TRUE(stack->IsPanelOpened("B"));
  EXPECT_FALSE(stack->IsPanelOpened("A"));
  EXPECT_FALSE(stack->IsPanelOpened("Nowhere"));
}

TEST_F(PanelStack, TogglingTwiceOpensThenCloses) {
  EXPECT_TRUE(stack->TogglePanelByName("B"));
  EXPECT_FALSE(stack->TogglePanelByName("B"));
  EXPECT_FALSE(stack->TogglePanelByName("Nowhere"));
  EXPECT_EQ(stack->currentPanel.get(), nullptr);
}

TEST_F(PanelStack, BackLogsThePreviousPageOrNone) {
  rt.log().ClearCapture();
  stack->OpenPreviousPanel();  // A has no previous page
  stack->OpenPanelByName("B");
  stack->OpenPreviousPanel();
  stack->ClosePanelByName("A");
  stack->OpenPreviousPanel();  // nothing current
  std::vector<std::string> lines;
  for (const auto& line : rt.log().captured())
    if (line.text.rfind("open previous ", 0) == 0) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"open previous none", "open previous A", "open previous none"}));
}

TEST_F(PanelStack, AClosedPageWithoutAnimationHidesInTheSameFrame) {
  stack->OpenPanelByName("B");
  stack->ClosePanelByName("B");
  EXPECT_FALSE(stack->IsPanelOpened("B"));
  EXPECT_EQ(stack->waitingDisables(), 0);
}

TEST_F(PanelStack, AnAnimatedPageReopenedBeforeItsWaitEndsStaysShown) {
  borvek::PanelInstance* b = stack->FindPage("B");
  b->gameObject().AddComponent<engine::Animator>();
  stack->OpenPanelByName("B");
  rt.Step(1.0f / 60);
  stack->ClosePanelByName("B");
  EXPECT_EQ(stack->waitingDisables(), 1);
  // Reopened at once: the old wait must not hide it later.
  stack->OpenPanelByName("B");
  EXPECT_EQ(stack->waitingDisables(), 0);
  b->Closed();
  rt.Step(1.0f / 60);
  rt.Step(1.0f / 60);
  EXPECT_TRUE(stack->IsPanelOpened("B"));
  EXPECT_NE(b->GetComponent<engine::Animator>(), nullptr);  // every opening gets a fresh controller
}

TEST_F(PanelStack, AControllerBeingRemovedEndsTheWait) {
  borvek::PanelInstance* b = stack->FindPage("B");
  b->gameObject().AddComponent<engine::Animator>();
  stack->OpenPanelByName("B");
  rt.Step(1.0f / 60);
  stack->ClosePanelByName("B");
  EXPECT_EQ(stack->waitingDisables(), 1);
  rt.Step(1.0f / 60);  // the hidden page's controller is removed
  rt.Step(1.0f / 60);
  EXPECT_EQ(stack->waitingDisables(), 0);
  EXPECT_FALSE(stack->IsPanelOpened("B"));
}

TEST_F(PanelStack, AHundredTogglesLeaveAtMostOneWaitPerPage) {
  for (borvek::PanelInstance* page : {stack->FindPage("B"), stack->FindPage("C")})
    page->gameObject().AddComponent<engine::Animator>();
  rt.Step(1.0f / 60);
  for (int i = 0; i < 100; ++i) {
    stack->TogglePanelByName(i % 3 == 0 ? "C" : "B");
    if (i % 10 == 0) rt.Step(1.0f / 60);
  }
  EXPECT_LE(stack->waitingDisables(), 2);
  const size_t routines = rt.scheduler().routineCount();
  EXPECT_LE(routines, 2u);
  // A page destroyed while its wait runs ends the wait.
  stack->ClosePanelByName("C");
  rt.Destroy(stack->FindPage("C")->gameObject());
  rt.Step(1.0f / 60);
  rt.Step(1.0f / 60);
  EXPECT_LE(rt.scheduler().routineCount(), 1u);
}

}  // namespace
