#pragma once
// A set of named pages of which one is meant to show at a time: opens, closes and toggles them
// by the name of their scene object, remembers the page shown before, and hides a closed page
// again once its closing animation has ended.
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/routine.h"
#include "game/ui/panel_instance.h"

namespace borvek {

class PanelsManager : public engine::Component {
 public:
  std::vector<engine::Ref<PanelInstance>> Pages;  // the first is the start page
  engine::Ref<PanelInstance> currentPanel;

  PanelsManager();
  // Opens the start page.
  void Start() override;

  void OpenPanel(PanelInstance* page);
  void OpenPanelByName(const std::string& name);
  void OpenPanelByNameNoPreviousSave(const std::string& name);
  bool TogglePanelByName(const std::string& name);
  void ClosePanel(PanelInstance* page);
  void ClosePanelByName(const std::string& name);
  bool IsPanelOpened(const std::string& name) const;
  void CloseAllPanels();
  void DisableAllPanels();
  void CloseAllPanelsInTheScene();
  void OpenPreviousPanel();

  // The first page of that exact name; null when there is none.
  PanelInstance* FindPage(const std::string& name) const;
  // Pages with a delayed disabling still waiting (at most one each).
  int waitingDisables() const { return static_cast<int>(waiting_.size()); }

 private:
  void ToggleFromButton(const std::string& name) { TogglePanelByName(name); }
  void StartDelayedDisable(PanelInstance& page);
  void StopDelayedDisable(const PanelInstance& page);
  engine::Routine DisablePanelDeleyed(engine::Ref<PanelInstance> page);

  std::vector<std::pair<engine::Ref<PanelInstance>, engine::RoutineId>> waiting_;
};

}  // namespace borvek
