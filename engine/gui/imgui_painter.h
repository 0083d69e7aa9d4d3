#pragma once
// Private: paints a frame's draw list with Dear ImGui's draw lists and its OpenGL 3 backend,
// in the window's GL context. Text in DejaVu Sans with Cyrillic glyphs.
#include <map>
#include <memory>
#include <vector>

#include "engine/gui/draw_item.h"

struct ImGuiContext;
struct ImFont;
struct ImDrawList;
struct ImDrawData;

namespace engine {

class ImGuiPainter {
 public:
  ImGuiPainter();
  ~ImGuiPainter();
  ImGuiPainter(const ImGuiPainter&) = delete;
  ImGuiPainter& operator=(const ImGuiPainter&) = delete;

  // `screen` is the interface's size in pixels; `framebuffer` the drawable's.
  void Paint(const DrawList& items, Vector2 screen, Vector2 framebuffer, float deltaSeconds);
  // The same frame's Dear ImGui draw data with no GL at all (no upload, no textures): what
  // Paint hands to the backend. Null for an empty screen.
  const ImDrawData* BuildDrawData(const DrawList& items, Vector2 screen, Vector2 framebuffer, float deltaSeconds);

 private:
  struct Uploaded {
    unsigned id = 0;
    unsigned version = 0;
    std::weak_ptr<const Texture> source;
  };
  void BuildFrame(const DrawList& items, Vector2 screen, Vector2 framebuffer, float deltaSeconds);
  void PaintItem(ImDrawList& list, const DrawItem& item);
  void PaintText(ImDrawList& list, const DrawItem& item, const Rect& area, const Color& base);
  ImFont* FontFor(int size) const;
  void* TextureFor(const std::shared_ptr<const Texture>& texture);
  void ReleaseUnused();

  ImGuiContext* context_ = nullptr;
  bool backendReady_ = false;
  std::vector<std::pair<int, ImFont*>> fonts_;  // by size
  std::map<const Texture*, Uploaded> textures_;
};

}  // namespace engine
