#pragma once
// The root of every window: its own list of render primitives (quads in the
// window's own space, taken from the renderer's pool and never freed here) and
// its one texture. A window built with the render-primitive flag renders that
// list, and a quad per shown child, into the texture; a plain window uses the
// texture as the upload target of its surface.
#include <cstdint>
#include <string>
#include <vector>

class CTexture;
struct RenderPrim;
struct RenderPrimQuad;

namespace ui {
class ScreenRenderer;
}

// The depth and 1/w of every window quad (the floats 0x358637BD and 0x3F7FFFEF).
constexpr float kWindowQuadZ = 0.000001f;
constexpr float kWindowQuadRhw = 0.999999f;

class UIRPData {
 public:
  UIRPData() = default;
  virtual ~UIRPData();
  UIRPData(const UIRPData&) = delete;
  UIRPData& operator=(const UIRPData&) = delete;

  // Empties the primitive list (the quads stay in the renderer's pool).
  void ClearPrims() { prims_.clear(); }
  // A quad of the texture from (x, y) to (x + W, y + H), W and H the given
  // size or, when 0, the image's size, showing texels 0 .. min(image, W) (a
  // smaller box crops, a larger one stretches); with stretch, the whole image.
  // Nothing for a null texture.
  void AddTextureQuad(int x, int y, CTexture* texture, uint32_t colour, int width, int height, bool stretch);
  // A quad from (x, y) to (x + width, y + height) showing the whole image.
  void AddTextureQuadStretched(int x, int y, CTexture* texture, uint32_t colour, int width, int height);
  // A quad of the source rectangle's own size at (x, y) showing exactly that
  // rectangle; a null texture becomes the shared texture without an image.
  void AddTextureQuadUV(int x, int y, CTexture* texture, int left, int top, int right, int bottom, uint32_t colour);
  // AddTextureQuad of the texture cache's texture of the name (nothing when none).
  void AddImageQuad(int x, int y, const std::string& name, uint32_t colour, int width, int height);
  // Empties the list and appends one untextured quad from (0, 0) to (width, height).
  void SetSolidQuad(int width, int height, uint32_t colour);
  // Deletes the texture (it is made again at the next need).
  void ReleaseTexture();

  const std::vector<RenderPrim*>& Prims() const { return prims_; }
  CTexture* Texture() const { return texture_; }

 protected:
  // The renderer the quads come from (null: quads cannot be made).
  virtual ui::ScreenRenderer* Screen() const { return nullptr; }
  // Fills a quad's corners (top-left, top-right, bottom-left, bottom-right).
  static void SetCorners(RenderPrimQuad* quad, float left, float top, float right, float bottom, float u0, float v0,
                         float u1, float v1, uint32_t colour);

  std::vector<RenderPrim*> prims_;
  CTexture* texture_ = nullptr;  // owned
};
