#pragma once
// Private to the GL backend: owned GL objects and shader programs.
#include <epoxy/gl.h>

#include <map>
#include <string>

#include "engine/runtime/math.h"

namespace engine {

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

// One GL object, deleted with its owner (the context must still be current then).
class GlObject {
 public:
  GlObject() = default;
  GlObject(GlKind kind, GLuint id) : kind_(kind), id_(id) {}
  static GlObject Make(GlKind kind);
  ~GlObject() { Reset(); }
  GlObject(GlObject&& other) noexcept : kind_(other.kind_), id_(other.id_) { other.id_ = 0; }
  GlObject& operator=(GlObject&& other) noexcept;
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void Reset();

 private:
  GlKind kind_ = GlKind::Buffer;
  GLuint id_ = 0;
};

class GlProgram {
 public:
  // Empty (with a log line) when a stage does not compile or the program does not link.
  bool Build(const char* vertexSource, const char* fragmentSource, const std::string& name);
  bool valid() const { return static_cast<bool>(program_); }
  void Use() const { glUseProgram(program_.id()); }
  GLint Location(const char* uniform);

  void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
  void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
  void Set(const char* uniform, const Vector2& v) { glUniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, const Vector3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Vector4& v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
  void Set(const char* uniform, const Color& c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
  void Set(const char* uniform, const Matrix4& m);
  void Set(const char* uniform, const glm::mat3& m);

 private:
  GlObject program_;
  std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace engine
