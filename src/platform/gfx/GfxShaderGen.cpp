#include "platform/gfx/GfxShaderGen.h"

#include <cstring>
#include <string>

#include "platform/gfx/Fnv1a.h"
#include "platform/gfx/GfxTypes.h"

namespace platform::gfx {

size_t ShaderKeyHash::operator()(const ShaderKey& key) const {
  unsigned char bytes[sizeof(StageKey) * 2 + 5];
  std::memcpy(bytes, &key.stages[0], sizeof(StageKey));
  std::memcpy(bytes + sizeof(StageKey), &key.stages[1], sizeof(StageKey));
  bytes[sizeof(StageKey) * 2 + 0] = key.alphaFunc;
  bytes[sizeof(StageKey) * 2 + 1] = key.fog;
  bytes[sizeof(StageKey) * 2 + 2] = key.specular;
  bytes[sizeof(StageKey) * 2 + 3] = key.colorKey;
  bytes[sizeof(StageKey) * 2 + 4] = key.world;
  return static_cast<size_t>(Fnv1a(kFnv1aStart, bytes, sizeof bytes));
}

const char* VertexProgramSource() {
  // Pre-transformed vertices: x and y in render-target pixels with pixel centres
  // on whole numbers, z the depth value 0..1, the fourth value 1/w. The clip
  // position is scaled by w so that attributes are interpolated with perspective.
  return R"(#version 330 core
layout(location = 0) in vec4 aPos;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec4 aSpecular;
layout(location = 3) in vec2 aTex0;
layout(location = 4) in vec2 aTex1;
layout(location = 5) in vec2 aLayer;
uniform vec2 uTargetSize;
out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTex0;
out vec2 vTex1;
out float vEyeW;
flat out vec2 vLayer;
void main() {
  float w = aPos.w > 0.0 ? 1.0 / aPos.w : 1.0;
  vec2 ndc = vec2((aPos.x + 0.5) / uTargetSize.x * 2.0 - 1.0,
                  (aPos.y + 0.5) / uTargetSize.y * 2.0 - 1.0);
  gl_Position = vec4(ndc * w, (aPos.z * 2.0 - 1.0) * w, w);
  vDiffuse = aDiffuse;
  vSpecular = aSpecular;
  vTex0 = aTex0;
  vTex1 = aTex1;
  vEyeW = w;
  vLayer = aLayer;
}
)";
}

const char* WorldVertexProgramSource() {
  // uView: the view's four rows (rotation, then translation) of three values;
  // a point's eye depth is its third column. The screen position, depth value
  // and 1/w are those of the renderer's projection (focal lengths and centre
  // in uProject), then placed as the pre-transformed program places them. A
  // point behind the eye keeps its homogeneous position, so that OpenGL clips
  // its triangles at the near plane. The colour's channels are scaled by
  // uLevels and cut to whole steps, its alpha opaque; the vertex fog factor
  // (uVertexFog: on, start, end as fractions of the depth range 10..1500)
  // goes into the specular alpha in steps of 1/255, as the CPU fills it.
  // Water (uWave.x set) is first lifted by its wave, uWave.y x the sine of the
  // whole degrees of its step (the second coordinates' u) x uWave.z + uWave.w,
  // and takes uWaterColour whole in place of its colour.
  return R"(#version 330 core
layout(location = 0) in vec3 aWorld;
layout(location = 1) in vec4 aDiffuse;
layout(location = 3) in vec2 aTex0;
layout(location = 4) in vec2 aTex1;
layout(location = 5) in vec2 aLayer;
uniform vec2 uTargetSize;
uniform float uView[12];
uniform vec4 uProject;
uniform vec3 uLevels;
uniform vec3 uVertexFog;
uniform vec4 uWave;
uniform vec4 uWaterColour;
out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTex0;
out vec2 vTex1;
out float vEyeW;
flat out vec2 vLayer;
void main() {
  vec3 p = aWorld;
  if (uWave.x != 0.0 && uWave.y != 0.0) p.y += sin(radians(float(int(aTex1.x * uWave.z + uWave.w)))) * uWave.y;
  float eye = uView[2] * p.x + uView[5] * p.y + uView[8] * p.z + uView[11];
  float r = 1.0 / eye;
  float x = (uView[0] * p.x + uView[3] * p.y + uView[6] * p.z + uView[9]) * r * uProject.x + uProject.z;
  float y = (uView[1] * p.x + uView[4] * p.y + uView[7] * p.z + uView[10]) * r * uProject.y + uProject.w;
  float z = (1.0 / r - 10.0) * 1.0067114 * r;
  float w = r > 0.0 ? 1.0 / r : eye;
  vec2 ndc = vec2((x + 0.5) / uTargetSize.x * 2.0 - 1.0, (y + 0.5) / uTargetSize.y * 2.0 - 1.0);
  gl_Position = r > 0.0 ? vec4(ndc * w, (z * 2.0 - 1.0) * w, w)
                        : vec4(ndc * w, 2.0 * 1.0067114 * (eye - 10.0) - eye, w);
  vec3 bytes = floor(aDiffuse.rgb * 255.0 + 0.5);
  vDiffuse = uWave.x != 0.0 ? uWaterColour : vec4(clamp(floor(bytes * uLevels), 0.0, 255.0) / 255.0, 1.0);
  float fog = 1.0;
  if (uVertexFog.x != 0.0) {
    float d = (1.0 / r - 10.0) / 1490.0;
    if (uVertexFog.z - uVertexFog.y != 0.0) d = (d - uVertexFog.y) / (uVertexFog.z - uVertexFog.y);
    d = clamp(d, 0.0, 1.0);
    fog = floor((1.0 - d) * 255.0) / 255.0;
  }
  vSpecular = vec4(0.0, 0.0, 0.0, fog);
  vTex0 = aTex0;
  vTex1 = aTex1;
  vEyeW = w;
  vLayer = aLayer;
}
)";
}

namespace {

// The fragment programs read the same inputs: a software rasterizer builds
// its triangle set-up code for each distinct set of fragment inputs and keeps
// none of it between runs, so programs that differ only in what they compute
// share one set-up. Every program reads the diffuse colour and the first
// texture coordinates, each of them whole, and the first layer (as a page
// sprite's program does, which needs no more); where it does not need one
// of them, it takes it in multiplied by uZero, which is never set and so always
// 0. That is added to the coordinates of the first texture it samples (the
// diffuse colour and the layer are always finite, so the coordinates stay as
// they are), or, in a program that samples no texture, chosen in place of the
// colour only when uZero is not 0.
const char* kFragmentInputs =
    "#version 330 core\n"
    "in vec4 vDiffuse;\nin vec4 vSpecular;\nin vec2 vTex0;\nin vec2 vTex1;\nin float vEyeW;\n"
    "flat in vec2 vLayer;\n"
    "uniform float uZero;\n"
    "out vec4 fragColor;\n";

// Marks where the first sampled texture's coordinates take in the unused inputs.
constexpr const char* kTakeIn = "@";

// Puts the unused shared inputs into the program body and writes the colour.
std::string TakeInUnused(std::string body, const char* colour) {
  // The diffuse colour counts as read where it is named, or where the current
  // colour it starts is read (or written out without a stage writing it first).
  auto cutAll = [](std::string& text, const std::string& cut) {
    bool found = false;
    for (size_t at = text.find(cut); at != std::string::npos; at = text.find(cut)) {
      text.erase(at, cut.size());
      found = true;
    }
    return found;
  };
  std::string rest = body;
  cutAll(rest, "  vec4 cur = vDiffuse;\n");
  bool staged = cutAll(rest, "  cur = r;\n");
  bool diffuse = rest.find("vDiffuse") != std::string::npos || rest.find("cur") != std::string::npos ||
                 (!staged && std::string(colour) == "cur");
  std::string take;
  auto add = [&](const std::string& term) { take += (take.empty() ? "" : " + ") + term; };
  if (rest.find("vLayer.x") == std::string::npos) add("vec2(vLayer.x)");
  if (!diffuse) add("vDiffuse.xy + vDiffuse.zw");
  size_t at = body.find(kTakeIn);
  if (at != std::string::npos) {
    body.replace(at, 1, take.empty() ? std::string() : " + uZero * (" + take + ")");
    return body + "  fragColor = " + colour + ";\n";
  }
  std::string all = "vec4(vTex0, 0.0, 0.0)";
  if (!take.empty()) all += " + vec4(" + take + ", 0.0, 0.0)";
  return body + "  fragColor = uZero != 0.0 ? " + all + " : " + colour + ";\n";
}

std::string Arg(uint8_t arg, int stage) {
  std::string base;
  switch (arg & kTaSelectMask) {
    case kTaDiffuse: base = "vDiffuse"; break;
    case kTaCurrent: base = "cur"; break;
    case kTaTexture: base = "tex" + std::to_string(stage); break;
    case kTaTFactor: base = "uTFactor"; break;
    case kTaSpecular: base = "vSpecular"; break;
    case kTaTemp: base = "tmp"; break;
    case kTaConstant: base = "uConst[" + std::to_string(stage) + "]"; break;
    default: base = "vec4(1.0)"; break;
  }
  if (arg & kTaAlphaReplicate) base = "vec4((" + base + ").a)";
  if (arg & kTaComplement) base = "(vec4(1.0) - " + base + ")";
  return base;
}

// The result of one operation as a vec4 expression; the caller takes .rgb or .a.
std::string Op(uint8_t op, const std::string& a0, const std::string& a1, const std::string& a2,
               int stage, bool forAlpha) {
  std::string tex = "tex" + std::to_string(stage);
  switch (op) {
    case kTopSelectArg1: return a1;
    case kTopSelectArg2: return a2;
    case kTopModulate: return "(" + a1 + " * " + a2 + ")";
    case kTopModulate2x: return "(" + a1 + " * " + a2 + " * 2.0)";
    case kTopModulate4x: return "(" + a1 + " * " + a2 + " * 4.0)";
    case kTopAdd: return "(" + a1 + " + " + a2 + ")";
    case kTopAddSigned: return "(" + a1 + " + " + a2 + " - vec4(0.5))";
    case kTopAddSigned2x: return "((" + a1 + " + " + a2 + " - vec4(0.5)) * 2.0)";
    case kTopSubtract: return "(" + a1 + " - " + a2 + ")";
    case kTopAddSmooth: return "(" + a1 + " + " + a2 + " - " + a1 + " * " + a2 + ")";
    case kTopBlendDiffuseAlpha: return "mix(" + a2 + ", " + a1 + ", vDiffuse.a)";
    case kTopBlendTextureAlpha: return "mix(" + a2 + ", " + a1 + ", " + tex + ".a)";
    case kTopBlendFactorAlpha: return "mix(" + a2 + ", " + a1 + ", uTFactor.a)";
    case kTopBlendTextureAlphaPm: return "(" + a1 + " + " + a2 + " * (1.0 - " + tex + ".a))";
    case kTopBlendCurrentAlpha: return "mix(" + a2 + ", " + a1 + ", cur.a)";
    case kTopPremodulate: return a1;
    case kTopModulateAlphaAddColor:
      return forAlpha ? a1 : "(" + a1 + " + vec4((" + a1 + ").a) * " + a2 + ")";
    case kTopModulateColorAddAlpha:
      return forAlpha ? a1 : "(" + a1 + " * " + a2 + " + vec4((" + a1 + ").a))";
    case kTopModulateInvAlphaAddColor:
      return forAlpha ? a1 : "(" + a1 + " + vec4(1.0 - (" + a1 + ").a) * " + a2 + ")";
    case kTopModulateInvColorAddAlpha:
      return forAlpha ? a1 : "((vec4(1.0) - " + a1 + ") * " + a2 + " + vec4((" + a1 + ").a))";
    case kTopDotProduct3:
      return "vec4(clamp(dot((" + a1 + ").rgb * 2.0 - 1.0, (" + a2 + ").rgb * 2.0 - 1.0), 0.0, 1.0))";
    case kTopMultiplyAdd: return "(" + a0 + " + " + a1 + " * " + a2 + ")";
    case kTopLerp: return "mix(" + a2 + ", " + a1 + ", " + a0 + ")";
    case kTopBumpEnvMap:
    case kTopBumpEnvMapLuminance:
    default: return a1;
  }
}

const char* CompareExpr(uint8_t func) {
  switch (func) {
    case kCmpNever: return "false";
    case kCmpLess: return "a < ref";
    case kCmpEqual: return "a == ref";
    case kCmpLessEqual: return "a <= ref";
    case kCmpGreater: return "a > ref";
    case kCmpNotEqual: return "a != ref";
    case kCmpGreaterEqual: return "a >= ref";
    default: return "true";
  }
}

}  // namespace

std::string FragmentProgramSource(const ShaderKey& key) {
  std::string s;
  s.reserve(2048);
  s += kFragmentInputs;
  // A stage drawing from a texture page samples an array texture at the vertex's layer.
  for (int stage = 0; stage < 2; ++stage) {
    bool layered = key.stages[stage].texFlags & kStageTexLayered;
    s += std::string("uniform ") + (layered ? "sampler2DArray" : "sampler2D") + " uSampler" + std::to_string(stage) +
         ";\n";
  }
  s += "uniform vec4 uTFactor;\nuniform vec4 uConst[2];\nuniform int uAlphaRef;\n"
       "uniform vec4 uFogColor;\nuniform vec3 uFog;\n"
       "void main() {\n"
       "  vec4 cur = vDiffuse;\n  vec4 tmp = vec4(0.0);\n  vec4 r;\n";
  for (int stage = 0; stage < 2; ++stage) {
    const StageKey& st = key.stages[stage];
    if (st.colorOp == kTopDisable || st.colorOp == 0) break;
    std::string n = std::to_string(stage);
    std::string coord = st.texCoord ? "vTex1" : "vTex0";
    if ((st.texFlags & kStageTexBound) && !st.texCoord && s.find(kTakeIn) == std::string::npos) {
      coord = std::string("(vTex0") + kTakeIn + ")";
    }
    if (st.texFlags & kStageTexBound) {
      if (st.texFlags & kStageTexLayered) {
        s += "  vec4 tex" + n + " = texture(uSampler" + n + ", vec3(" + coord + ", vLayer." + (stage ? "y" : "x") +
             "));\n";
      } else {
        s += "  vec4 tex" + n + " = texture(uSampler" + n + ", " + coord + ");\n";
      }
      if (stage == 0 && key.colorKey && (st.texFlags & kStageTexKeyed)) {
        s += "  if (tex0.a < 0.5) discard;\n";
      }
      if (st.texFlags & (kStageTexNoAlpha | kStageTexKeyed)) s += "  tex" + n + ".a = 1.0;\n";
    } else {
      // A stage without a texture reads opaque white.
      s += "  vec4 tex" + n + " = vec4(1.0);\n";
    }
    std::string c = Op(st.colorOp, Arg(st.colorArg0, stage), Arg(st.colorArg1, stage),
                       Arg(st.colorArg2, stage), stage, false);
    std::string a;
    if (st.alphaOp == kTopDisable || st.alphaOp == 0) {
      a = "cur";
    } else {
      a = Op(st.alphaOp, Arg(st.alphaArg0, stage), Arg(st.alphaArg1, stage), Arg(st.alphaArg2, stage),
             stage, true);
    }
    s += "  r = clamp(vec4((" + c + ").rgb, (" + a + ").a), 0.0, 1.0);\n";
    if ((st.resultArg & kTaSelectMask) == kTaTemp) {
      s += "  tmp = r;\n";
    } else {
      s += "  cur = r;\n";
    }
  }
  if (key.specular) s += "  cur.rgb = clamp(cur.rgb + vSpecular.rgb, 0.0, 1.0);\n";
  switch (key.fog) {
    case kShaderFogVertex:
      s += "  float f = clamp(vSpecular.a, 0.0, 1.0);\n";
      break;
    case kShaderFogLinear:
      s += "  float f = uFog.y != uFog.x ? clamp((uFog.y - vEyeW) / (uFog.y - uFog.x), 0.0, 1.0) : 1.0;\n";
      break;
    case kShaderFogExp:
      s += "  float f = clamp(exp(-uFog.z * vEyeW), 0.0, 1.0);\n";
      break;
    case kShaderFogExp2:
      s += "  float f = clamp(exp(-(uFog.z * vEyeW) * (uFog.z * vEyeW)), 0.0, 1.0);\n";
      break;
    default:
      break;
  }
  if (key.fog != kShaderFogOff) s += "  cur.rgb = mix(uFogColor.rgb, cur.rgb, f);\n";
  if (key.alphaFunc != 0 && key.alphaFunc != kCmpAlways) {
    // The alpha test compares the 8-bit alpha with the 8-bit reference.
    s += "  int a = int(floor(cur.a * 255.0 + 0.5));\n  int ref = uAlphaRef;\n";
    s += std::string("  if (!(") + CompareExpr(key.alphaFunc) + ")) discard;\n";
  }
  return TakeInUnused(s, "cur") + "}\n";
}

std::string CopyProgramSource(bool array) {
  std::string s = kFragmentInputs;
  if (array) {
    s += "uniform sampler2DArray uSampler0;\nuniform float uLayer;\n";
  } else {
    s += "uniform sampler2D uSampler0;\n";
  }
  s += "uniform int uKeyed;\n"
       "void main() {\n";
  s += array ? std::string("  vec4 c = texture(uSampler0, vec3(vTex0") + kTakeIn + ", uLayer));\n"
              : std::string("  vec4 c = texture(uSampler0, vTex0") + kTakeIn + ");\n";
  s += "  if (uKeyed != 0 && c.a < 0.5) discard;\n";
  return TakeInUnused(s, "c") + "}\n";
}

}  // namespace platform::gfx
