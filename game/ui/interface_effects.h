#pragma once
// Small interface parts the scenes use: a floating message, screenshots to PNG (C), the world
// blurred while a full screen is open, a full-screen fade with a loading picture, scaling
// buttons, a text styler, the immediate-mode skins, a quality slider, a frame counter and an
// image that stays off.
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/graphic.h"
#include "engine/gui/style.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/ref.h"
#include "engine/runtime/routine.h"
#include "game/ui/named_pages.h"

namespace engine {
class Texture;
}

namespace borvek {

class BubbleInfoUGUI : public engine::Component {
 public:
  static constexpr float kShowSeconds = 1.0f;
  static constexpr float kCoinSeconds = 2.0f;
  static constexpr float kHideAfter = 0.05f;  // past the tween's end

  engine::Ref<engine::Text> m_Text;
  std::vector<engine::Ref<engine::GameObject>> m_TextAndIcons;

  // The scene's bubble, or null.
  static BubbleInfoUGUI* Instance();
  static bool bInit();
  // Nothing without a bubble in the scene.
  static void s_ShowText(const std::string& str);

  void Awake() override;
  void OnDestroy() override;
  void ShowText(const std::string& str);
  // Only the entries present both in the amounts and in m_TextAndIcons are shown.
  void ShowTextAndIcon(const std::vector<int>& coins);

 private:
  void ShowElement(engine::GameObject& element, engine::Text* text, const std::string& shown, float seconds);
  std::vector<engine::RoutineId> hides_;
};

class CapScreen : public engine::Component {
 public:
  static constexpr float kMinPressGap = 0.2f;  // real seconds

  bool isCapturing = false;
  float lastPressTime = 0;
  bool hudVisible = true;
  bool shouldFocus = false;

  void Start() override;
  void Update() override;
  // The file of a screenshot taken now: "<data folder>/screenshots/screencapture_<local time>.png".
  std::string ScreenshotPath();
  // The last file written (empty before the first).
  const std::string& lastFile() const { return lastFile_; }

 private:
  engine::Routine Capture();
  std::string lastFile_;
};

class BlurMaster : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fps;
  engine::Ref<engine::Text> ActiveInfo;

  void Update() override;
  // Whether one of the full screens is open now.
  bool FullScreenOpen() const;

 private:
  mutable NamedPages screens_{{"Inventory", "PauseMenu", "Settings", "InventoryTrade", "CraftTrade", "FoodTrade",
                               "GenTrade", "ShipTrade", "UtilizerTrade"}};
};

class FadeComponent : public engine::Component {
 public:
  std::shared_ptr<const engine::Texture> BG;
  std::shared_ptr<const engine::Texture> LoadingBG;
  std::string BGFile, LoadingBGFile;  // pictures of content/
  float Alpha = 0;
  float alphaTarget = 0;
  float Delay = 0.5f;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void Fade(float from, float to, float delay);
  void Fade(float from, float to) { Fade(from, to, 1); }
};

class ScaleManager : public engine::Component {
 public:
  int freescale = 1;
  engine::Ref<engine::GameObject> cube;

  ScaleManager();
  void ScalePlus();
  void ScaleMinus();
  void ScaleMega();
  void Slider_Changed(float value);
};

class TextStyle : public engine::Component {
 public:
  engine::Ref<engine::Text> Text;
  engine::Ref<engine::Text> Text2;
  std::string score, score2;
  engine::Color color{1, 1, 1, 1};

  void Update() override;
};

class StyleManager : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::GuiSkin>> Skins;

  StyleManager();
  // The skin at `index` (a negative one counts as 0); null past the end.
  std::shared_ptr<engine::GuiSkin> GetSkin(int index = 0) const;
};

class Slider1 : public engine::Component {
 public:
  float Quality = 0;

  void Graphic(float value);
};

class bl_FramesPerSecondsPro : public engine::Component {
 public:
  engine::Ref<engine::Text> FPSText;
  float deltaTime = 0;

  void Update() override;
  // "<rounded frames per second> FPS"; "0 FPS" for no frame time.
  static std::string FpsText(float smoothedFrameSeconds);
};

class ImageFalse : public engine::Component {
 public:
  engine::Ref<engine::InterfaceImage> buti;

  void Update() override;
};

}  // namespace borvek
