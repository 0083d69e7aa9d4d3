// Sections: set-up · frame · controls · text layout · textures
#include "engine/gui/imgui_painter.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <string_view>

#include "engine/gui/rich_text.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Must stay in ascending order: FontFor takes the first entry that is large enough.
constexpr int kFontSizes[] = {14, 20, 28, 40, 56};

// Multiplies channel by channel, then packs into Dear ImGui's 32-bit colour. The default tint is
// meant to leave c as it is.
ImU32 ToColor(const Color& c, const Color& tint = Color{}) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

ImVec2 Min(const Rect& r) { return ImVec2(r.x, r.y); }
ImVec2 Max(const Rect& r) { return ImVec2(r.x + r.width, r.y + r.height); }

// Shrinks r by the padding. Width and height stop at 0, so a 10 wide rectangle with 6 on both
// sides becomes empty and not -2 wide.
Rect Inset(const Rect& r, const RectOffset& p) {
  return {r.x + p.left, r.y + p.top, std::max(0.f, r.width - p.left - p.right),
          std::max(0.f, r.height - p.top - p.bottom)};
}

}  // namespace

// ---- set-up ----

ImGuiPainter::ImGuiPainter() {
  // Dear ImGui works on one global current context. Each entry point puts its own in place and
  // restores the previous one, so other users of the library in the process are not disturbed.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names stop Dear ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  for (int size : kFontSizes) {
    ImFont* font = io.Fonts->AddFontFromFileTTF(kFontPath, static_cast<float>(size), nullptr,
                                                io.Fonts->GetGlyphRangesCyrillic());
    // One failed size drops the sizes already loaded and leaves the built-in font as the single
    // entry. Either way fonts_ is not empty afterwards, which FontFor relies on.
    if (!font) {
      LogError(std::string("Interface font not found: ") + kFontPath);
      fonts_.clear();
      io.Fonts->Clear();
      fonts_.push_back({13, io.Fonts->AddFontDefault()});
      break;
    }
    fonts_.push_back({size, font});
  }
  ImGui::SetCurrentContext(previous);
}

// Must run while the GL context that owns the textures is current, since it deletes GL objects.
ImGuiPainter::~ImGuiPainter() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  for (auto& [key, uploaded] : textures_) glDeleteTextures(1, &uploaded.id);
  // Only a backend that was started may be shut down, and it needs the context that is destroyed
  // next.
  if (backendReady_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
  // If this painter's context was the current one it no longer exists, so null is set instead.
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

// Picks the smallest loaded size that is not below the request, so glyphs are scaled down rather
// than up: 16 uses the 20 font. Above the largest, 60 uses the 56 font enlarged.
ImFont* ImGuiPainter::FontFor(int size) const {
  for (const auto& [fontSize, font] : fonts_)
    if (fontSize >= size) return font;
  return fonts_.back().second;
}

// ---- frame ----

void ImGuiPainter::Paint(const DrawList& items, Vector2 screen, Vector2 framebuffer, float deltaSeconds) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  // Started on the first paint and not in the constructor, because it needs a current GL context.
  // A failed start is tried again at the next call.
  if (!backendReady_) backendReady_ = ImGui_ImplOpenGL3_Init("#version 330 core");
  // BuildFrame divides by the screen size, so an empty screen must not reach it.
  if (backendReady_ && screen.x > 0 && screen.y > 0) {
    ImGui_ImplOpenGL3_NewFrame();
    BuildFrame(items, screen, framebuffer, deltaSeconds);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Comes after rendering, so no texture is deleted while the draw data still refers to it.
    ReleaseUnused();
  }
  ImGui::SetCurrentContext(previous);
}

const ImDrawData* ImGuiPainter::BuildDrawData(const DrawList& items, Vector2 screen, Vector2 framebuffer,
                                              float deltaSeconds) {
  if (screen.x <= 0 || screen.y <= 0) return nullptr;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  // The backend builds the font atlas when it makes its texture; with none, build it here.
  if (!ImGui::GetIO().Fonts->IsBuilt()) ImGui::GetIO().Fonts->Build();
  BuildFrame(items, screen, framebuffer, deltaSeconds);
  // The data belongs to this painter's context: it is valid until the next frame is built or the
  // painter is destroyed, and the caller must not free it.
  const ImDrawData* data = ImGui::GetDrawData();
  ImGui::SetCurrentContext(previous);
  return data;
}

void ImGuiPainter::BuildFrame(const DrawList& items, Vector2 screen, Vector2 framebuffer, float deltaSeconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(screen.x, screen.y);
  // Items are placed in screen pixels and scaled at rendering: a 1600 wide framebuffer over an 800
  // wide screen gives 2.
  io.DisplayFramebufferScale = ImVec2(framebuffer.x / screen.x, framebuffer.y / screen.y);
  // Dear ImGui requires a positive time step, so a zero one, as in a repeated paint, is replaced
  // by a sixtieth of a second.
  io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.f / 60.f;
  ImGui::NewFrame();

  // The background list takes free drawing without any Dear ImGui window being opened.
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  // Lower depth lies on top: paint from the highest depth down, in call order within one.
  std::vector<const DrawItem*> order;
  // Holds pointers into items to avoid copying strings and styles; items must stay unchanged until
  // the loop below ends.
  order.reserve(items.size());
  for (const DrawItem& item : items)
    if (item.visible()) order.push_back(&item);
  // The sort must be stable, or overlapping controls of one depth could swap places. Depths 0,
  // -1000, 5 are painted as 5, 0, -1000.
  std::stable_sort(order.begin(), order.end(), [](const DrawItem* a, const DrawItem* b) { return a->depth > b->depth; });
  for (const DrawItem* item : order) {
    // false replaces the current clip instead of intersecting with it; the item's clip has already
    // been cut to its parents.
    list.PushClipRect(Min(item->clip), Max(item->clip), false);
    PaintItem(list, *item);
    list.PopClipRect();
  }
  // Closes the frame; GetDrawData has this frame's result only after this call.
  ImGui::Render();
}

// ---- controls ----

void ImGuiPainter::PaintItem(ImDrawList& list, const DrawItem& item) {
  const GuiStyle& style = item.style;
  const Rect& r = item.rect;
  // A disabled control keeps its colours at half the opacity.
  Color tint = item.enabled ? item.tint : Times(item.tint, Color{1, 1, 1, 0.5f});
  // A colour with zero alpha means the style has no such part, so nothing is added to the list.
  auto fill = [&](const Color& c) {
    if (c.a > 0) list.AddRectFilled(Min(r), Max(r), ToColor(c, tint), 3.f);
  };
  auto border = [&] {
    if (style.border.a > 0) list.AddRect(Min(r), Max(r), ToColor(style.border, tint), 3.f);
  };
  switch (item.kind) {
    case DrawKind::Label:
    case DrawKind::Text:
      PaintText(list, item, Inset(r, style.padding), Times(style.textColor, tint));
      break;
    case DrawKind::Box:
      fill(style.background);
      border();
      PaintText(list, item, Inset(r, style.padding), Times(style.textColor, tint));
      break;
    case DrawKind::Button:
      // Pressed wins over hovered, and hovered over normal. A state whose colour has zero alpha is
      // passed over, so a style that sets only background looks the same in all three.
      fill(item.pressed && style.activeBackground.a > 0   ? style.activeBackground
           : item.hovered && style.hoverBackground.a > 0 ? style.hoverBackground
                                                         : style.background);
      border();
      PaintText(list, item, Inset(r, style.padding), Times(style.textColor, tint));
      break;
    case DrawKind::TextField:
    case DrawKind::PasswordField: {
      fill(style.background);
      border();
      Rect area = Inset(r, style.padding);
      PaintText(list, item, area, Times(style.textColor, tint));
      if (item.focused) {
        ImFont* font = FontFor(item.fontSize);
        // The caret stands after the whole text, since editing happens at its end. item.text is
        // what is shown, so for a password this measures the mask characters.
        float width = font->CalcTextSizeA(static_cast<float>(item.fontSize), FLT_MAX, 0, item.text.c_str()).x;
        // Text wider than the field leaves the caret at the right edge of the padded area.
        float x = std::min(area.x + width + 1, area.xMax());
        list.AddLine(ImVec2(x, area.y + 2), ImVec2(x, area.yMax() - 2), ToColor(style.textColor, tint));
      }
      break;
    }
    case DrawKind::Toggle: {
      // A square of at most 14 pixels, centred in height: a 20 high toggle puts it 3 pixels down.
      float side = std::min(14.f, r.height);
      Rect box{r.x + 2, r.y + (r.height - side) * 0.5f, side, side};
      list.AddRectFilled(Min(box), Max(box), ToColor(style.background, tint), 2.f);
      // For a toggle, pressed carries its on/off value, not the state of the mouse.
      if (item.pressed) {
        Rect mark{box.x + 3, box.y + 3, side - 6, side - 6};
        list.AddRectFilled(Min(mark), Max(mark), ToColor(style.textColor, tint), 1.f);
      }
      PaintText(list, item, Inset(r, style.padding), Times(style.textColor, tint));
      break;
    }
    case DrawKind::Slider: {
      Rect track{r.x, r.y + r.height * 0.5f - 2, r.width, 4};
      list.AddRectFilled(Min(track), Max(track), ToColor(style.background.a > 0 ? style.background : Color{0.2f, 0.2f, 0.2f, 0.9f}, tint), 2.f);
      // The 12 pixel thumb stays inside the track, so its left edge moves over width - 12: at
      // width 112 and value 0.5 it lies 50 pixels in. The 12 must match kSliderThumb in
      // immediate_gui.cpp, or the thumb and the pointer drift apart.
      float x = r.x + (r.width - 12) * item.value;
      list.AddRectFilled(ImVec2(x, r.y), ImVec2(x + 12, r.yMax()), ToColor(Color{0.75f, 0.75f, 0.75f, 1}, tint), 3.f);
      break;
    }
    case DrawKind::Texture:
      // TextureFor gives null when there is nothing to upload or no backend; the item is then left
      // out.
      if (void* id = TextureFor(item.texture)) list.AddImage(id, Min(r), Max(r), ImVec2(0, 0), ImVec2(1, 1), ToColor(tint));
      break;
    case DrawKind::Rectangle:
      list.AddRectFilled(Min(r), Max(r), ToColor(tint));
      break;
    case DrawKind::ScrollView:
      if (item.contentSize.y > r.height) {
        // The 16 must match kScrollbarWidth in immediate_gui.cpp, which keeps that strip free of
        // content.
        Rect bar{r.xMax() - 16, r.y, 16, r.height};
        list.AddRectFilled(Min(bar), Max(bar), ToColor(Color{0.1f, 0.1f, 0.1f, 0.6f}, tint), 4.f);
        // The thumb covers the visible share of the content: 200 high over 800 gives 50. Very long
        // content stops at 20, so it stays visible.
        float thumb = std::max(20.f, bar.height * bar.height / item.contentSize.y);
        // value is 0 at the top and 1 at the bottom; the thumb travels over what the bar leaves
        // free, here 150 pixels.
        float y = bar.y + (bar.height - thumb) * item.value;
        list.AddRectFilled(ImVec2(bar.x + 3, y), ImVec2(bar.xMax() - 3, y + thumb), ToColor(Color{0.6f, 0.6f, 0.6f, 0.8f}, tint), 4.f);
      }
      break;
    case DrawKind::TouchControl: {
      ImU32 edge = ToColor(Color{1, 1, 1, item.pressed ? 0.8f : 0.4f});
      if (item.name == "stick") {
        Vector2 c = r.center();
        float radius = r.width * 0.5f;
        list.AddCircle(ImVec2(c.x, c.y), radius, edge, 32, 2.f);
        list.AddCircleFilled(ImVec2(item.point.x, item.point.y), radius * 0.4f, edge, 24);
      } else {
        list.AddRectFilled(Min(r), Max(r), ToColor(Color{0, 0, 0, item.pressed ? 0.5f : 0.25f}), 8.f);
        list.AddRect(Min(r), Max(r), edge, 8.f, 0, 2.f);
        // The item is const, so a copy carries the centred alignment.
        DrawItem label = item;
        label.style.alignment = TextAnchor::MiddleCenter;
        PaintText(list, label, r, Color{1, 1, 1, 0.9f});
      }
      break;
    }
  }
}

// ---- text layout ----

void ImGuiPainter::PaintText(ImDrawList& list, const DrawItem& item, const Rect& area, const Color& base) {
  if (item.text.empty()) return;
  // A stretch of text in one look. The view points into item.text or into runs, so both must
  // outlive it.
  struct Span {
    std::string_view text;
    Color color;
    bool bold;
    float size;
  };
  // The part of a span that lies on one line. Pieces are made in reading order, so their line
  // numbers never go down.
  struct Piece {
    Span span;
    float width;
    std::size_t line;
  };
  bool bold = item.style.fontStyle == FontStyle::Bold || item.style.fontStyle == FontStyle::BoldAndItalic;
  float baseSize = static_cast<float>(item.fontSize);
  // Most text has no tags: it is one span, read in place.
  std::vector<TextRun> runs;
  std::vector<Span> spans;
  // Without a '<' there can be no tag, so the parser and its copies are skipped.
  if (item.style.richText && item.text.find('<') != std::string::npos) {
    runs = ParseRichText(item.text, base);
    for (const TextRun& run : runs)
      spans.push_back({run.text, run.color, run.bold || bold, run.size > 0 ? static_cast<float>(run.size) : baseSize});
  } else {
    spans.push_back({item.text, base, bold, baseSize});
  }

  std::vector<Piece> pieces;
  // One entry per line, so its size is the line count and the last entry is the line being filled.
  std::vector<float> widths(1, 0.f);
  auto measure = [&](std::string_view text, float size) {
    return FontFor(static_cast<int>(size))->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
  };
  auto place = [&](const Span& span, std::string_view text, float width) {
    pieces.push_back({Span{text, span.color, span.bold, span.size}, width, widths.size() - 1});
    widths.back() += width;
  };
  // True when the newest piece belongs to an earlier line, or there is none yet.
  auto lineIsEmpty = [&] { return pieces.empty() || pieces.back().line != widths.size() - 1; };
  for (const Span& span : spans) {
    // Splits the span at line breaks. "a\n\nb" gives the segments "a", "" and "b", so the blank
    // line is kept as an entry of width 0.
    for (std::size_t start = 0; start <= span.text.size();) {
      // With no further break, find returns npos and min turns it into the end of the text.
      const std::size_t stop = std::min(span.text.find('\n', start), span.text.size());
      const std::string_view segment = span.text.substr(start, stop - start);
      const float width = segment.empty() ? 0 : measure(segment, span.size);
      if (!segment.empty() && (!item.style.wordWrap || widths.back() + width <= area.width)) {
        place(span, segment, width);  // the usual case: the whole segment in one piece
      } else if (!segment.empty()) {
        // Word by word, each with the spaces before it; a word that does not fit starts a line.
        for (std::size_t i = 0; i < segment.size();) {
          // "go to it" is cut into "go", " to" and " it"; keeping the spaces with the word makes
          // the widths add up.
          std::size_t end = i;
          while (end < segment.size() && segment[end] == ' ') ++end;
          while (end < segment.size() && segment[end] != ' ') ++end;
          std::string_view word = segment.substr(i, end - i);
          float wordWidth = measure(word, span.size);
          // The empty-line test keeps a word wider than the area on the line it starts, instead of
          // leaving a blank line before it.
          if (!lineIsEmpty() && widths.back() + wordWidth > area.width) {
            widths.push_back(0);
            // The spaces that separated the word from the last line are dropped, so a wrapped line
            // starts flush.
            const std::size_t first = word.find_first_not_of(' ');
            word = first == std::string_view::npos ? std::string_view() : word.substr(first);
            wordWidth = measure(word, span.size);
          }
          place(span, word, wordWidth);
          // end was taken before word was trimmed, so the position still moves past the dropped
          // spaces.
          i = end;
        }
      }
      // Leaves without opening a line, so the next span goes on where this one stopped; a colour
      // change in mid-sentence causes no break.
      if (stop == span.text.size()) break;
      widths.push_back(0);
      start = stop + 1;
    }
  }

  // Each line is as tall as its largest piece and at least the base size, which gives blank lines
  // their height.
  std::vector<float> heights(widths.size(), baseSize);
  for (const Piece& p : pieces) heights[p.line] = std::max(heights[p.line], p.span.size);
  float total = 0;
  // Scales each height to line spacing while summing: size 20 takes 23 pixels.
  for (float& h : heights) total += (h *= 1.15f);
  int anchor = static_cast<int>(item.style.alignment);
  // Relies on TextAnchor counting row by row, left to right: 5 gives column 2 and row 1, the
  // middle right.
  int column = anchor % 3, row = anchor / 3;
  // Text taller than the area keeps its anchor: centred text spills over both edges, and bottom
  // text over the top.
  float y = row == 0 ? area.y : row == 1 ? area.y + (area.height - total) * 0.5f : area.yMax() - total;
  std::size_t next = 0;
  for (std::size_t l = 0; l < widths.size(); ++l) {
    float x = column == 0 ? area.x : column == 1 ? area.x + (area.width - widths[l]) * 0.5f : area.xMax() - widths[l];
    // One pass is enough, because next moves on through pieces that are already in line order.
    for (; next < pieces.size() && pieces[next].line == l; ++next) {
      const Span& p = pieces[next].span;
      ImFont* font = FontFor(static_cast<int>(p.size));
      // Lines up pieces of different size at the bottom of the line: in a 23 high line, a size 14
      // piece starts 6.9 pixels down.
      ImVec2 at(x, y + heights[l] - p.size * 1.15f);
      ImU32 colour = ToColor(p.color);
      list.AddText(font, p.size, at, colour, p.text.data(), p.text.data() + p.text.size());
      // Bold is the same text drawn again one pixel to the right. The measured width doesn't
      // change, so wrapping is the same for bold and normal.
      if (p.bold) list.AddText(font, p.size, ImVec2(at.x + 1, at.y), colour, p.text.data(), p.text.data() + p.text.size());
      x += pieces[next].width;
    }
    y += heights[l];
  }
}

// ---- textures ----

void* ImGuiPainter::TextureFor(const std::shared_ptr<const Texture>& texture) {
  // Without the backend there is no GL context to upload into (draw data built alone).
  if (!backendReady_ || !texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  Uploaded& uploaded = textures_[texture.get()];
  // The map is keyed by address, and a new texture can get the address of a destroyed one. The
  // weak pointer tells them apart, so old pixels are not shown for the new texture.
  if (uploaded.source.lock() != texture) {
    if (uploaded.id) glDeleteTextures(1, &uploaded.id);
    uploaded = Uploaded{};
    uploaded.source = texture;
  }
  if (!uploaded.id) {
    glGenTextures(1, &uploaded.id);
    glBindTexture(GL_TEXTURE_2D, uploaded.id);
    // No mipmaps are uploaded, and GL's default filter for shrinking needs them, so a plain linear
    // filter must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // Uploads again only when the version has moved. A new entry starts at 0, so a texture must have
  // a nonzero version for its first upload.
  if (uploaded.version != texture->version()) {
    glBindTexture(GL_TEXTURE_2D, uploaded.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Reads four bytes per pixel, so pixels() must hold width * height * 4 bytes.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    uploaded.version = texture->version();
  }
  // Dear ImGui carries a texture as an opaque handle; the backend reads the GL name back out of
  // it.
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(uploaded.id));
}

// Entries hold weak pointers, so the cache keeps no texture alive; GL copies whose source has gone
// are deleted here. erase returns the next entry, so the loop must not advance again after it.
void ImGuiPainter::ReleaseUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
