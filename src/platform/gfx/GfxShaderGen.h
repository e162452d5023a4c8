#pragma once
// Generation of the fragment programs that carry out the fixed-function
// texture stages, alpha test, colour key, specular add and fog. A program is
// made once per distinct ShaderKey and kept.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::gfx {

enum StageTextureFlags : uint8_t {
  kStageTexBound = 1,    // a texture is bound to the stage
  kStageTexNoAlpha = 2,  // its format has no alpha: alpha reads as 1
  kStageTexKeyed = 4,    // it carries a colour key (keyed texels have alpha 0)
  kStageTexLayered = 8,  // it is a layer of a texture page (an array texture); the
                         // layer comes with each vertex
};

enum ShaderFog : uint8_t {
  kShaderFogOff = 0,
  kShaderFogVertex = 1,  // factor from the specular alpha
  kShaderFogLinear = 2,  // per pixel from the eye depth
  kShaderFogExp = 3,
  kShaderFogExp2 = 4,
};

struct StageKey {
  uint8_t colorOp = 0;
  uint8_t colorArg0 = 0, colorArg1 = 0, colorArg2 = 0;
  uint8_t alphaOp = 0;
  uint8_t alphaArg0 = 0, alphaArg1 = 0, alphaArg2 = 0;
  uint8_t resultArg = 0;
  uint8_t texCoord = 0;  // texture coordinate set 0 or 1
  uint8_t texFlags = 0;  // StageTextureFlags
  bool operator==(const StageKey&) const = default;
};

struct ShaderKey {
  StageKey stages[2];
  uint8_t alphaFunc = 0;  // comparison of the alpha test, 0 when the test is off
  uint8_t fog = kShaderFogOff;
  uint8_t specular = 0;   // add the specular colour
  uint8_t colorKey = 0;   // discard keyed texels of stage 0
  uint8_t world = 0;      // drawn by the world-space vertex program (WorldVertexProgramSource)
  bool operator==(const ShaderKey&) const = default;
};

struct ShaderKeyHash {
  size_t operator()(const ShaderKey& key) const;
};

// Vertex program shared by every key and by the copy programs.
const char* VertexProgramSource();
// Vertex program of the keys drawn from world-space vertices (Core::DrawWorldQuads):
// the view's projection, the colour levels and the vertex fog worked out per
// vertex as the renderer works them out on the CPU for pre-transformed vertices,
// handing the fragment programs the same inputs.
const char* WorldVertexProgramSource();
// Fragment program of a key.
std::string FragmentProgramSource(const ShaderKey& key);
// Fragment program of the copies: the texel at the first texture coordinates
// of stage 0's texture (an array texture's layer uLayer when array is set),
// discarded below alpha 0.5 when uKeyed is set.
std::string CopyProgramSource(bool array);

}  // namespace platform::gfx
