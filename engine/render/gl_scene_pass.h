#pragma once
// Private to the GL backend: draws a FrameScene's views into the bound framebuffer, with the
// sun's shadow map when the frame asks for shadows. Keeps GPU copies of meshes and textures.
#include <map>
#include <memory>

#include "engine/render/frame_scene.h"
#include "engine/render/gl_program.h"

namespace engine {

class GlScenePass {
 public:
  bool Init();
  // `target` is the framebuffer the views are drawn into (size width × height).
  void Draw(const FrameScene& frame, GLuint target, int width, int height);

 private:
  struct GpuMesh {
    GlObject vao, vbo, ibo;
    GLsizei count = 0;
    long long lastUsed = 0;
  };
  struct GpuTexture {
    std::weak_ptr<Texture> source;
    GlObject texture;
    unsigned version = 0;
  };

  void Upload(GpuMesh& gpu, const MeshData& mesh, GLenum usage);
  void DrawMesh(const MeshData& mesh);
  GLuint TextureFor(const std::shared_ptr<Texture>& texture);
  Matrix4 DrawShadowMap(const FrameScene& frame);
  void SetLighting(const FrameScene& frame, const CameraView& view, bool shadows, const Matrix4& shadowMatrix);
  void DrawItems(const std::vector<RenderItem>& items, const Matrix4& viewProjection, bool lit);
  void Evict();

  GlProgram lit_;
  GlProgram depth_;
  std::map<unsigned long long, GpuMesh> meshes_;
  GpuMesh stream_;  // meshes made for one frame
  std::map<const Texture*, GpuTexture> textures_;
  GlObject white_;
  GlObject shadowMap_, shadowTarget_;
  long long frame_ = 0;
};

}  // namespace engine
