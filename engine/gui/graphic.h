#pragma once
// Retained controls that draw: images and texts. A graphic with raycastTarget set can be
// under the pointer; one without it (a drag icon) never catches the pointer.
#include <memory>
#include <string>

#include "engine/gui/style.h"
#include "engine/runtime/component.h"
#include "engine/runtime/math.h"

namespace engine {

class Texture;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
};

// Registered as "Image" for data files.
class InterfaceImage : public Graphic {
 public:
  std::shared_ptr<const Texture> sprite;  // none: a plain rectangle of the colour
  std::string spriteFile;                 // a PNG under content/, loaded when the image wakes
  void Awake() override;
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  FontStyle fontStyle = FontStyle::Normal;
  bool supportRichText = true;  // off where the text comes from players
};

// Clips every control under it to its own rectangle (scroll areas, lists).
class RectMask : public Component {};

}  // namespace engine
