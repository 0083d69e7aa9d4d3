#include "game/ui/character_hud_canvas.h"

namespace borvek {

void CharacterHUDCanvas::Start() {
  if (!Pages.empty() && Pages.front()) ClosePanel(Pages.front().get());
}

}  // namespace borvek
