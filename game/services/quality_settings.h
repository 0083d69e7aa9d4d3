#pragma once
// Graphics level and screen resolution of the settings pages. The level maps onto the
// engine's quality level, the grass density of the active terrain and the level marks; the
// resolution is the display's native size or two thirds of it. Both are stored and applied
// again whenever a scene with QualityManagerPref starts.
#include <string>

#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"

namespace borvek {

// Five buttons setting the engine's quality level 0 to 4 (nothing stored).
class QualityManager : public engine::Component {
 public:
  QualityManager();
  void MinGraphic();
  void LowGraphic();
  void NormalGraphic();
  void HightGraphic();
  void UltaGraphic();
};

class QualityManagerPref : public engine::Component {
 public:
  float Quality = 0;  // the chosen level 1 to 4; 0 before a choice
  // "Selected" marks of the four level buttons, two sets.
  engine::Ref<engine::GameObject> block1, block2, block3, block4;
  engine::Ref<engine::GameObject> block10, block20, block30, block40;
  // Marks of the native and low resolution buttons, two sets.
  engine::Ref<engine::GameObject> blocknat, blocklow, blocknat2, blocklow2;
  int width = 0, height = 0;        // the display's native size
  int newwidth = 0, newheight = 0;  // two thirds of it

  QualityManagerPref();
  void Start() override;
  void Update() override;

  void SetLow();
  void SetMedium();
  void SetHigh();
  void SetUltra();
  void LowResol();
  void NativeResol();

 private:
  void SetLevel(int engineLevel, int quality);
  void ShowLevelMarks(int level);
  void ShowResolutionMarks(bool low);
};

// A fixed small window: 640 x 480 at 20 Hz. Not placed in the scenes.
class ResolutionWidth : public engine::Component {
 public:
  void Start() override;
};

}  // namespace borvek
