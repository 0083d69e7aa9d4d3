/*
 * Stores and looks up material values by property name. The two built-in names go to public
 * fields, so code that sets the field and code that uses the name see the same value; other names
 * live in a map for each kind of value.
 */
#include "engine/render/material.h"

namespace engine {

void Material::SetColor(std::string_view property, const Color& value) {
  if (property == "_Color") {
    color = value;
    return;
  }
  // The map owns its key as a string because the view may not outlive the call. Lookups compare
  // the view directly and build no string.
  colors_.insert_or_assign(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{} : it->second;
}

bool Material::HasColor(std::string_view property) const {
  return property == "_Color" || colors_.find(property) != colors_.end();
}

void Material::SetTextureOffset(std::string_view property, const Vector2& value) {
  if (property == "_MainTex") {
    mainTextureOffset = value;
    return;
  }
  offsets_.insert_or_assign(std::string(property), value);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  if (property == "_MainTex") return mainTextureOffset;
  auto it = offsets_.find(property);
  return it == offsets_.end() ? Vector2(0) : it->second;
}

void Material::SetTextureScale(std::string_view property, const Vector2& value) {
  if (property == "_MainTex") {
    mainTextureScale = value;
    return;
  }
  scales_.insert_or_assign(std::string(property), value);
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  if (property == "_MainTex") return mainTextureScale;
  auto it = scales_.find(property);
  // An unset scale is 1, not 0, which would collapse the texture to a single point.
  return it == scales_.end() ? Vector2(1) : it->second;
}

}  // namespace engine
