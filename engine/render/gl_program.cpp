/*
 * Wraps GL object names so that each has one owner, and builds shader programs on top of that. A
 * program is compiled and linked from two sources, and its uniforms are then set by name through a
 * cache of locations. Setting a uniform writes to the program in use, so Use must come before Set.
 */
#include "engine/render/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/runtime/log.h"

namespace engine {

GlObject GlObject::Make(GlKind kind) {
  GLuint id = 0;
  switch (kind) {
    case GlKind::Buffer: glGenBuffers(1, &id); break;
    case GlKind::VertexArray: glGenVertexArrays(1, &id); break;
    case GlKind::Texture: glGenTextures(1, &id); break;
    case GlKind::Framebuffer: glGenFramebuffers(1, &id); break;
    case GlKind::Renderbuffer: glGenRenderbuffers(1, &id); break;
    case GlKind::Program: id = glCreateProgram(); break;
  }
  return GlObject(kind, id);
}

// Frees the object held so far, then takes the other's name and leaves 0 there, so only one owner
// ever deletes it.
GlObject& GlObject::operator=(GlObject&& other) noexcept {
  if (this != &other) {
    Reset();
    kind_ = other.kind_;
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

// Does nothing on an empty object and leaves it empty, so repeated calls are harmless.
void GlObject::Reset() {
  if (!id_) return;
  switch (kind_) {
    case GlKind::Buffer: glDeleteBuffers(1, &id_); break;
    case GlKind::VertexArray: glDeleteVertexArrays(1, &id_); break;
    case GlKind::Texture: glDeleteTextures(1, &id_); break;
    case GlKind::Framebuffer: glDeleteFramebuffers(1, &id_); break;
    case GlKind::Renderbuffer: glDeleteRenderbuffers(1, &id_); break;
    case GlKind::Program: glDeleteProgram(id_); break;
  }
  id_ = 0;
}

namespace {

// Returns 0 after logging the compiler's message; otherwise the caller owns the shader and must
// delete it.
GLuint Compile(GLenum stage, const char* source, const std::string& name) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so the text is terminated even when the driver reports no log.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    LogError("Renderer: shader \"" + name + "\" does not compile: " + text.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, const std::string& name) {
  program_.Reset();
  // Locations belong to one linked program and would be wrong for the next.
  locations_.clear();
  // Both stages are compiled before either is checked, so errors in both reach the log at once.
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GlObject program = GlObject::Make(GlKind::Program);
  glAttachShader(program.id(), vs);
  glAttachShader(program.id(), fs);
  glLinkProgram(program.id());
  // GL keeps an attached shader until its program goes, so the names can be given up here whether
  // or not linking worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {0};
    glGetProgramInfoLog(program.id(), sizeof text, nullptr, text);
    LogError("Renderer: program \"" + name + "\" does not link: " + text);
    return false;
  }
  program_ = std::move(program);
  return true;
}

// Asks GL once per name. A missing or optimised-out uniform is cached as -1, which GL ignores when
// it is set.
GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(std::string_view(uniform));
  if (it != locations_.end()) return it->second;
  GLint location = glGetUniformLocation(program_.id(), uniform);
  locations_.emplace(uniform, location);
  return location;
}

// glm stores matrices by column as GL expects, hence no transpose.
void GlProgram::Set(const char* uniform, const Matrix4& m) { glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::Set(const char* uniform, const glm::mat3& m) { glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine
