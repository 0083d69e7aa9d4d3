/*
 * Holds independent components that meet only in engine-wide state such as the render settings,
 * quality level and time. The bubble is reached through a per-runtime record that Awake fills and
 * OnDestroy clears; its messages run as tweens plus a routine that hides the element afterwards.
 * The screenshot also runs as a routine, guarded by isCapturing from the key press to the end of
 * the file write. The blur, fade, text and frame counter parts recompute their output every frame
 * from their fields.
 */
#include "game/ui/interface_effects.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/anim/tween.h"
#include "engine/net/network_client.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "game/core/game_network.h"
#include "game/shared/borvek.h"

namespace borvek {

namespace {
// Kept per runtime instead of in plain statics, so each runtime has its own current bubble.
struct BubbleState {
  engine::Ref<BubbleInfoUGUI> instance;
  bool init = false;
};
engine::RuntimeLocal<BubbleState> bubble;

std::shared_ptr<const engine::Texture> ContentPicture(engine::Runtime& runtime, const std::string& file) {
  if (file.empty()) return nullptr;
  return engine::Texture::LoadPng(runtime.application().contentFolder() + "/" + file);
}
}  // namespace

// ---------------------------------------------------------------- BubbleInfoUGUI

BubbleInfoUGUI* BubbleInfoUGUI::Instance() { return bubble.Get().instance.get(); }
bool BubbleInfoUGUI::bInit() { return bubble.Get().init; }

void BubbleInfoUGUI::s_ShowText(const std::string& str) {
  if (BubbleInfoUGUI* b = Instance()) b->ShowText(str);
}

void BubbleInfoUGUI::Awake() {
  // The last bubble to wake wins when a scene has several.
  bubble.Get(runtime()).instance = this;
  bubble.Get(runtime()).init = true;
  if (m_Text) m_Text->gameObject().SetActive(false);
}

void BubbleInfoUGUI::OnDestroy() {
  BubbleState& state = bubble.Get(runtime());
  // Only the registered bubble clears the record: if B woke after A, destroying A leaves B in
  // place.
  if (state.instance.get() == this) {
    state.instance = nullptr;
    state.init = false;
  }
}

// Restarts an element from the beginning, whatever an earlier showing left behind: it rises 60
// units while fading out, then is switched off.
void BubbleInfoUGUI::ShowElement(engine::GameObject& element, engine::Text* text, const std::string& shown,
                                 float seconds) {
  engine::TweenSystem& tweens = engine::TweenSystem::Install(runtime());
  // Tweens still running from an earlier showing would go on moving and fading the element after
  // the reset below.
  tweens.Cancel(element);
  element.transform().SetLocalPosition(engine::Vector3(0));
  element.SetActive(true);
  // The previous fade ended at alpha 0, so without this a second showing would be invisible.
  for (engine::Graphic* g : element.GetComponentsInChildren<engine::Graphic>()) g->color.a = 1;
  if (text) text->text = shown;
  tweens.MoveLocal(element, engine::Vector3(0, 60, 0), seconds).SetIgnoreTimeScale(true);
  tweens.Fade(element, 0, seconds).SetIgnoreTimeScale(true);
  // Hidden in real time, also while the game is paused.
  engine::Ref<engine::GameObject> ref(&element);
  // The target and delay are parameters, not captures: parameters are copied into the coroutine
  // frame, while captures would die with this lambda when ShowElement returns, before the wait is
  // over.
  auto hide = [](engine::Ref<engine::GameObject> target, float after) -> engine::Routine {
    co_await engine::WaitForRealSeconds{after};
    if (target) target->SetActive(false);
  };
  hides_.push_back(StartRoutine(hide(ref, seconds + kHideAfter)));
}

void BubbleInfoUGUI::ShowText(const std::string& str) {
  if (!m_Text) return;
  // A hide still waiting would cut the new message short: one shown at 0 s hides at 1.05 s, so a
  // text shown at 0.8 s would vanish after 0.25 s.
  for (engine::RoutineId id : hides_) StopRoutine(id);
  hides_.clear();
  ShowElement(m_Text->gameObject(), m_Text.get(), str, kShowSeconds);
}

void BubbleInfoUGUI::ShowTextAndIcon(const std::vector<int>& coins) {
  // With amounts {5, 0, 3} and two elements, the first shows "+5", the second is skipped for its
  // zero and the 3 has no element.
  const size_t count = std::min(coins.size(), m_TextAndIcons.size());
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* element = m_TextAndIcons[i].get();
    if (!element || coins[i] == 0) continue;
    ShowElement(*element, element->GetComponentInChildren<engine::Text>(true), "+" + std::to_string(coins[i]),
                kCoinSeconds);
  }
}

// ---------------------------------------------------------------- CapScreen

void CapScreen::Start() {
  isCapturing = false;
  lastPressTime = static_cast<float>(runtime().time().realtimeSinceStartup());
}

void CapScreen::Update() {
  if (!engine::input::GetKeyDown(engine::Key::C) || isCapturing) return;
  const float now = static_cast<float>(runtime().time().realtimeSinceStartup());
  // The gap is measured from the last accepted press: after one at 10.0 s, a press at 10.15 s is
  // dropped without moving the mark, so one at 10.25 s passes.
  if (now - lastPressTime <= kMinPressGap) return;
  lastPressTime = now;
  // Blocks further presses until Capture lowers it, which it does on both of its exits.
  isCapturing = true;
  StartRoutine(Capture());
}

std::string CapScreen::ScreenshotPath() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
  // The microseconds within the second, cut to four digits, keep shots of the same second apart:
  // 123456 gives "-1234" and 5200 gives "-0052".
  const long tenThousandths = static_cast<long>(duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000 / 100);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, "-%04ld", tenThousandths);
  return runtime().application().dataFolder() + "/screenshots/screencapture_" + stamp + fraction + ".png";
}

engine::Routine CapScreen::Capture() {
  // The pixels are read once the frame is finished, not in the middle of Update.
  co_await engine::EndOfFrame{};
  engine::RenderSystem* render = runtime().GetSystem<engine::RenderSystem>();
  engine::Image image;
  if (!render || !render->hasWindow() || !render->ReadScreenPixels(image) || image.empty()) {
    engine::LogError("No window to capture: no screenshot");
    isCapturing = false;
    co_return;
  }
  const std::string file = ScreenshotPath();
  // Directory and removal errors land here instead of being thrown; a folder that could not be
  // made shows up as a failed stream further down.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  engine::LogInfo("picPath:" + file);
  image.channels = 3;
  const std::vector<unsigned char> bytes = engine::EncodePng(image);
  engine::LogInfo("imagebytes:" + std::to_string(bytes.size()));
  std::filesystem::remove(file, ec);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error is seen by the check that follows.
  out.close();
  if (bytes.empty() || !out) engine::LogError("The screenshot could not be written to " + file);
  else lastFile_ = file;
  isCapturing = false;
}

// ---------------------------------------------------------------- BlurMaster

bool BlurMaster::FullScreenOpen() const { return screens_.AnyActive(runtime()); }

// Written every frame, so a change made elsewhere to the blur, the counter object or the info text
// lasts only until the next update.
void BlurMaster::Update() {
  const bool open = FullScreenOpen();
  engine::RenderSettings::Of(runtime()).interfaceBlur = open;
  if (fps) fps->SetActive(!open);
  if (ActiveInfo) ActiveInfo->SetEnabled(!open);
}

// ---------------------------------------------------------------- FadeComponent

void FadeComponent::Start() {
  if (!BG) BG = ContentPicture(runtime(), BGFile);
  if (!LoadingBG) LoadingBG = ContentPicture(runtime(), LoadingBGFile);
  // With the target equal to the current alpha, the picture holds still until Fade is called.
  alphaTarget = Alpha;
}

void FadeComponent::Update() {
  // Delay is a rate per second, not a duration: at 1 and 0.1 s frames, a fade from 1 to 0 goes
  // 0.9, 0.81, 0.729. The clamp keeps a long frame from overshooting the target.
  const float t = std::clamp(Delay * runtime().time().deltaTime(), 0.0f, 1.0f);
  Alpha += (alphaTarget - Alpha) * t;
}

void FadeComponent::Fade(float from, float to, float delay) {
  Alpha = from;
  alphaTarget = to;
  Delay = delay;
}

void FadeComponent::OnGUI() {
  if (!BG) return;
  engine::gui::SetDepth(-1000);
  const engine::Rect screen{0, 0, engine::gui::screenWidth(), engine::gui::screenHeight()};
  // The easing only approaches 0, so the remainder is cut off here; with steps of 10 percent that
  // happens after 44 frames.
  if (Alpha > 0.01f) {
    engine::gui::SetColor({1, 1, 1, std::clamp(Alpha, 0.0f, 1.0f)});
    engine::gui::DrawTexture(screen, BG);
    // Back to opaque white, or the loading picture would be drawn with the fade's alpha.
    engine::gui::SetColor({1, 1, 1, 1});
  }
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (LoadingBG && net && net->isNetworkActive() && net->client().active() && !net->isOnlineSceneLoaded())
    engine::gui::DrawTexture(screen, LoadingBG);
  engine::gui::SetDepth(0);
}

// ---------------------------------------------------------------- ScaleManager, TextStyle, StyleManager

ScaleManager::ScaleManager() {
  Receive("ScalePlus", &ScaleManager::ScalePlus);
  Receive("ScaleMinus", &ScaleManager::ScaleMinus);
  Receive("ScaleMega", &ScaleManager::ScaleMega);
}

void ScaleManager::ScalePlus() { transform().SetLocalScale(engine::Vector3(2)); }
void ScaleManager::ScaleMinus() { transform().SetLocalScale(engine::Vector3(1)); }
void ScaleManager::ScaleMega() { transform().SetLocalScale(engine::Vector3(static_cast<float>(freescale))); }
void ScaleManager::Slider_Changed(float value) {
  if (value == 2) engine::LogInfo("2");
}

void TextStyle::Update() {
  if (!Text) Text = GetComponent<engine::Text>();
  if (Text) Text->text = score;
  // The marker "$official" in score switches the second label to "official" in the chosen colour;
  // Text2 is written last, so it changes in the same frame.
  if (score == "$official") {
    if (Text2) Text2->color = color;
    score2 = "official";
  }
  if (Text2) Text2->text = score2;
}

StyleManager::StyleManager() {
  // The plain skin of the build when the scene gives none.
  Skins.push_back(std::make_shared<engine::GuiSkin>(engine::GuiSkin::Default()));
}

std::shared_ptr<engine::GuiSkin> StyleManager::GetSkin(int index) const {
  if (index < 0) index = 0;
  if (index >= static_cast<int>(Skins.size())) return nullptr;
  return Skins[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- Slider1, frame counter, ImageFalse

void Slider1::Graphic(float value) {
  // Slider values 1 to 5 become quality levels 0 to 4. The comparison is exact, so 2.5 changes
  // nothing.
  for (int level = 1; level <= 5; ++level)
    if (value == static_cast<float>(level)) engine::QualitySettings::Of(runtime()).SetQualityLevel(level - 1);
}

std::string bl_FramesPerSecondsPro::FpsText(float smoothedFrameSeconds) {
  // Written as a negation so that NaN is caught along with zero and negative times. A frame time
  // of 0.0167 gives "60 FPS".
  if (!(smoothedFrameSeconds > 0)) return "0 FPS";
  return std::to_string(static_cast<long>(std::lround(1.0f / smoothedFrameSeconds))) + " FPS";
}

// Each frame moves the average a tenth of the way to the newest frame time. It starts at 0, so
// with 0.02 s frames the first reading is 500 FPS and later ones settle towards 50.
void bl_FramesPerSecondsPro::Update() {
  if (!FPSText) return;
  // Real frame time: a paused game still draws frames.
  deltaTime += (runtime().time().unscaledDeltaTime() - deltaTime) * 0.1f;
  FPSText->text = FpsText(deltaTime);
}

void ImageFalse::Update() {
  // Repeated every frame, so the image goes off again if something else enables it.
  if (buti) buti->SetEnabled(false);
}

}  // namespace borvek
