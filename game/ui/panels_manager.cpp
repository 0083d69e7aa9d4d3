/*
 * Keeps one page current among Pages: opening a page notes the current one in its PanelBefore,
 * closes the pages, then shows the new one. Closing goes through PanelInstance::OpenPanel(false)
 * and may start a routine that disables the object later. waiting_ pairs such a page with its
 * routine, and an opening must cancel that entry, or the old routine could hide the page again. An
 * unknown name gives a null page, which opening and closing ignore.
 */
#include "game/ui/panels_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace borvek {

PanelsManager::PanelsManager() {
  // Buttons of the scenes call these by name.
  Receive("OpenPanelByName", &PanelsManager::OpenPanelByName);
  Receive("OpenPanelByNameNoPreviousSave", &PanelsManager::OpenPanelByNameNoPreviousSave);
  Receive("TogglePanelByName", &PanelsManager::ToggleFromButton);
  Receive("ClosePanelByName", &PanelsManager::ClosePanelByName);
  Receive("OpenPreviousPanel", &PanelsManager::OpenPreviousPanel);
  Receive("CloseAllPanels", &PanelsManager::CloseAllPanels);
}

void PanelsManager::Start() {
  if (!Pages.empty() && Pages.front()) OpenPanel(Pages.front().get());
}

PanelInstance* PanelsManager::FindPage(const std::string& name) const {
  for (const auto& page : Pages)
    if (page && page->gameObject().name() == name) return page.get();
  return nullptr;
}

void PanelsManager::OpenPanel(PanelInstance* page) {
  if (!page) return;
  // Taken before currentPanel changes, or the page would be noted as its own predecessor.
  page->PanelBefore = currentPanel;
  currentPanel = page;
  CloseAllPanels();
  StopDelayedDisable(*page);
  page->OpenPanel(true);
}

void PanelsManager::OpenPanelByName(const std::string& name) { OpenPanel(FindPage(name)); }

void PanelsManager::OpenPanelByNameNoPreviousSave(const std::string& name) {
  PanelInstance* page = FindPage(name);
  if (!page) return;
  // OpenPanel overwrites PanelBefore, so the old value is kept and put back. If B was first opened
  // from A and is now opened from C this way, going back from B still leads to A.
  engine::Ref<PanelInstance> before = page->PanelBefore;
  OpenPanel(page);
  page->PanelBefore = before;
}

// Returns whether the page was opened; false means it was closed or the name is unknown. The
// choice rests on currentPanel, not on whether the object is active.
bool PanelsManager::TogglePanelByName(const std::string& name) {
  PanelInstance* page = FindPage(name);
  if (!page) return false;
  if (currentPanel.get() == page) {
    ClosePanel(page);
    return false;
  }
  OpenPanel(page);
  return true;
}

void PanelsManager::ClosePanel(PanelInstance* page) {
  if (!page) return;
  currentPanel = nullptr;
  page->OpenPanel(false);
  StartDelayedDisable(*page);
}

void PanelsManager::ClosePanelByName(const std::string& name) { ClosePanel(FindPage(name)); }

bool PanelsManager::IsPanelOpened(const std::string& name) const {
  PanelInstance* page = FindPage(name);
  return page && page->gameObject().activeSelf();
}

// Leaves currentPanel alone, because OpenPanel has already set it to the new page when it calls
// this.
void PanelsManager::CloseAllPanels() {
  for (const auto& ref : Pages) {
    PanelInstance* page = ref.get();
    if (!page) continue;
    page->OpenPanel(false);
    if (page->isActiveAndEnabled()) StartDelayedDisable(*page);
  }
}

void PanelsManager::DisableAllPanels() {
  for (const auto& page : Pages)
    if (page) page->gameObject().SetActive(false);
}

void PanelsManager::CloseAllPanelsInTheScene() {
  for (PanelsManager* stack : runtime().FindObjectsOfType<PanelsManager>(true)) stack->CloseAllPanels();
}

// Leaves the PanelBefore of the reopened page as it was, so repeated calls walk back: with A, B
// and C opened in turn, the first call shows B and the second A.
void PanelsManager::OpenPreviousPanel() {
  PanelInstance* before = currentPanel ? currentPanel->PanelBefore.get() : nullptr;
  engine::LogInfo("open previous " + (before ? before->gameObject().name() : std::string("none")));
  if (!currentPanel || !before) return;
  CloseAllPanels();
  StopDelayedDisable(*before);
  before->OpenPanel(true);
  currentPanel = before;
}

// ---- delayed disabling: one waiting routine per page ----

void PanelsManager::StartDelayedDisable(PanelInstance& page) {
  StopDelayedDisable(page);
  std::erase_if(waiting_, [](const auto& entry) { return !entry.first; });
  engine::Ref<PanelInstance> ref(&page);
  // Listed first: a routine that ends at once takes its entry out again.
  waiting_.emplace_back(ref, 0);
  engine::RoutineId id = StartRoutine(DisablePanelDeleyed(ref));
  for (auto& entry : waiting_)
    if (entry.first.get() == &page && entry.second == 0) entry.second = id;
}

void PanelsManager::StopDelayedDisable(const PanelInstance& page) {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    // Entries whose page no longer exists are dropped in the same pass.
    if (!it->first || it->first.get() == &page) {
      StopRoutine(it->second);
      it = waiting_.erase(it);
    } else {
      ++it;
    }
  }
}

engine::Routine PanelsManager::DisablePanelDeleyed(engine::Ref<PanelInstance> page) {
  auto forget = [this, page] {
    std::erase_if(waiting_, [&](const auto& entry) { return !entry.first || entry.first.get() == page.get(); });
  };
  if (!page) co_return;
  // OpenPanel(false) sets isClosed; without this reset the wait below would end at its first test.
  page->isClosed = false;
  engine::Animator* animator = nullptr;
  for (engine::Animator* a : page->GetComponents<engine::Animator>())
    if (!a->destroyRequested()) animator = a;
  // A controller on its way out animates nothing.
  if (!animator || !animator->enabled()) {
    page->gameObject().SetActive(false);
    forget();
    co_return;
  }
  // Removed with the page's hiding, the controller ends no clip: the wait ends with it.
  engine::Ref<engine::Animator> controller(animator);
  co_await engine::EndOfFrame{};
  while (page && controller && !page->isClosed) co_await engine::EndOfFrame{};
  if (page) page->gameObject().SetActive(false);
  forget();
}

}  // namespace borvek
