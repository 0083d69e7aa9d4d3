/*
 * Draws the aiming pictures from the state of the holder's view controller and a single timestamp.
 * Start looks the controller up from the hierarchy's root, Hit stamps the game time, and OnGUI
 * compares that stamp with the clock.
 */
#include "game/combat/crosshair.h"

#include "engine/gui/gui.h"
#include "engine/runtime/runtime.h"
#include "game/control/fps_controller.h"

namespace borvek {

namespace {

void DrawCentred(const std::shared_ptr<const engine::Texture>& picture) {
  const int w = static_cast<int>(engine::gui::screenWidth());
  const int h = static_cast<int>(engine::gui::screenHeight());
  // Halves are whole pixels: a 1921 wide screen and a 64 wide picture give x = 960 - 32 = 928.
  const float x = static_cast<float>(w / 2 - picture->width() / 2);
  const float y = static_cast<float>(h / 2 - picture->height() / 2);
  engine::gui::DrawTexture({x, y, static_cast<float>(picture->width()), static_cast<float>(picture->height())},
                           picture);
}

}  // namespace

void Crosshair::Start() {
  engine::GameObject& root = transform().root().gameObject();
  fpsController = root.GetComponent<FPSController>();
  if (!fpsController) fpsController = root.GetComponentInChildren<FPSController>();
}

void Crosshair::Hit() { timeTemp = runtime().time().time(); }

bool Crosshair::HitShowing() const { return runtime().time().time() < timeTemp + HitDuration; }

void Crosshair::OnGUI() {
  // While zooming without a zoom picture no aiming mark is drawn; the plain one does not step in.
  const auto& picture = fpsController && fpsController->zooming ? CrosshairZoomImg : CrosshairImg;
  if (picture) DrawCentred(picture);
  if (HitShowing() && CrosshairHit) DrawCentred(CrosshairHit);
}

}  // namespace borvek
