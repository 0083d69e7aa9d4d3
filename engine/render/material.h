#pragma once
// How a surface is drawn: a tint, a texture with offset and scale, and named values.
// Renderers share a material through a shared pointer, so changing it changes all of them.
//
// Named properties: "_Color" is `color`, "_MainTex" the main texture's offset and scale;
// any other name ("_Tint" of a sky material) is kept by name.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/runtime/math.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(Color tint) : color(tint) {}

  std::string name;
  Color color{1, 1, 1, 1};
  std::shared_ptr<Texture> mainTexture;
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};

  void SetColor(std::string_view property, const Color& value);
  Color GetColor(std::string_view property) const;  // white when never set
  bool HasColor(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vector2& value);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vector2& value);
  Vector2 GetTextureScale(std::string_view property) const;

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector2, std::less<>> offsets_;
  std::map<std::string, Vector2, std::less<>> scales_;
};

}  // namespace engine
