#include "platform/gfx/GfxCore.h"

#include <SDL2/SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <thread>
#include <unordered_map>

#include "platform/gfx/GfxShaderGen.h"
#include "platform/gfx/ProgramStore.h"
#include "platform/gfx/TexelExpand.h"
#include "platform/gfx/WindowBufferAge.h"

namespace platform::gfx {

namespace detail {
struct Shared {
  Core* core = nullptr;
  std::thread::id owner;
};

// An array texture whose layers are textures of one size, format and level count.
struct TexturePage {
  GLuint glArray = 0;
  int32_t width = 0, height = 0;
  Format format = kFmtUnknown;
  uint32_t levels = 0;
  std::vector<Texture*> layers;  // null for a free layer
  uint32_t used = 0;
};
}  // namespace detail

namespace {

// The vertex every draw is turned into before it goes to OpenGL.
struct GlVertex {
  float x, y, z, rhw;
  uint32_t diffuse;
  uint32_t specular;
  float u0, v0, u1, v1;
  float layer0, layer1;  // the layers of paged textures on stages 0 and 1
};
static_assert(sizeof(GlVertex) == 48);

// Texture unit through which textures are filled, so that filling one never
// changes what the units of the stages hold for the batch being gathered.
constexpr int kUploadUnit = 2;

enum PrimClass { kClassTriangles = 0, kClassLines = 1, kClassPoints = 2 };

thread_local SDL_GLContext t_currentContext = nullptr;

// Texture versions: every change of a texture's texels takes the next one.
std::atomic<uint64_t> g_textureVersions{0};
uint64_t NextTextureVersion() { return g_textureVersions.fetch_add(1, std::memory_order_relaxed) + 1; }

// Everything a recorded draw or clear is sent with.
struct RecordedStates {
  uint32_t render[kRenderStateCount];
  uint32_t stage[kStageCount][kStageStateCount];
  uint32_t sampler[kStageCount][kSamplerStateCount];
  Texture* textures[kStageCount];
  uint64_t versions[kStageCount];
  Viewport viewport;
  Rect scissor;
};

bool SameStates(const RecordedStates& a, const RecordedStates& b) {
  return std::memcmp(a.render, b.render, sizeof a.render) == 0 && std::memcmp(a.stage, b.stage, sizeof a.stage) == 0 &&
         std::memcmp(a.sampler, b.sampler, sizeof a.sampler) == 0 &&
         std::equal(std::begin(a.textures), std::end(a.textures), std::begin(b.textures)) &&
         std::equal(std::begin(a.versions), std::end(a.versions), std::begin(b.versions)) &&
         a.viewport.x == b.viewport.x && a.viewport.y == b.viewport.y && a.viewport.width == b.viewport.width &&
         a.viewport.height == b.viewport.height && a.viewport.minZ == b.viewport.minZ &&
         a.viewport.maxZ == b.viewport.maxZ && a.scissor.left == b.scissor.left && a.scissor.top == b.scissor.top &&
         a.scissor.right == b.scissor.right && a.scissor.bottom == b.scissor.bottom;
}

// A run of a batch's indices drawn with a paged texture on a stage. Layers of
// one page share a batch without new states, so the states recorded at the
// batch's start name only the first texture: these name every one, and the
// version each had when drawn.
struct LayerUse {
  Texture* texture = nullptr;
  uint64_t version = 0;
  uint32_t stage = 0;
  size_t firstIndex = 0, indexCount = 0;  // among the batch's indices
};

// A draw (one gathered batch) or a clear of one rectangle, recorded for the present.
struct RecordedOp {
  bool clear = false;
  uint32_t states = 0;  // index of its states in the frame
  // A draw: its vertices and indices in the frame (indices count from its first vertex).
  size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  int batchClass = 0;
  // A draw of a world mesh's quads: the mesh, its view and ranges in the frame.
  const WorldMesh* mesh = nullptr;
  uint32_t view = 0;
  bool water = false;  // moved by the frame's wave `wave`
  uint32_t wave = 0;
  size_t firstRange = 0, rangeCount = 0;
  // A draw's layer uses in the frame.
  size_t firstUse = 0, useCount = 0;
  // A clear.
  uint32_t flags = 0, argb = 0, stencil = 0;
  float z = 0.0f;
  Rect rect;
  // The pixels it may change.
  Rect bounds;
};

struct RecordedFrame {
  std::vector<RecordedOp> ops;
  std::vector<RecordedStates> states;
  std::vector<GlVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<WorldView> views;
  std::vector<WaterWave> waves;
  std::vector<QuadRange> ranges;
  std::vector<LayerUse> uses;
  void Clear() {
    uses.clear();
    waves.clear();
    ops.clear();
    states.clear();
    vertices.clear();
    indices.clear();
    views.clear();
    ranges.clear();
  }
};

Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

float FloatOf(uint32_t bits) { return std::bit_cast<float>(bits); }

GLenum GlBlendFactor(uint32_t blend, bool forSource) {
  switch (blend) {
    case kBlendZero: return GL_ZERO;
    case kBlendOne: return GL_ONE;
    case kBlendSrcColor: return GL_SRC_COLOR;
    case kBlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha: return GL_SRC_ALPHA;
    case kBlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case kBlendDestAlpha: return GL_DST_ALPHA;
    case kBlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case kBlendDestColor: return GL_DST_COLOR;
    case kBlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case kBlendSrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    case kBlendBothSrcAlpha: return forSource ? GL_SRC_ALPHA : GL_ONE_MINUS_SRC_ALPHA;
    case kBlendBothInvSrcAlpha: return forSource ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    case kBlendBlendFactor: return GL_CONSTANT_COLOR;
    case kBlendInvBlendFactor: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return forSource ? GL_ONE : GL_ZERO;
  }
}

GLenum GlBlendEquation(uint32_t op) {
  switch (op) {
    case kBlendOpSubtract: return GL_FUNC_SUBTRACT;
    case kBlendOpRevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case kBlendOpMin: return GL_MIN;
    case kBlendOpMax: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

GLenum GlCompare(uint32_t cmp) {
  switch (cmp) {
    case kCmpNever: return GL_NEVER;
    case kCmpLess: return GL_LESS;
    case kCmpEqual: return GL_EQUAL;
    case kCmpLessEqual: return GL_LEQUAL;
    case kCmpGreater: return GL_GREATER;
    case kCmpNotEqual: return GL_NOTEQUAL;
    case kCmpGreaterEqual: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

GLenum GlStencilOp(uint32_t op) {
  switch (op) {
    case kStencilZero: return GL_ZERO;
    case kStencilReplace: return GL_REPLACE;
    case kStencilIncrSat: return GL_INCR;
    case kStencilDecrSat: return GL_DECR;
    case kStencilInvert: return GL_INVERT;
    case kStencilIncr: return GL_INCR_WRAP;
    case kStencilDecr: return GL_DECR_WRAP;
    default: return GL_KEEP;
  }
}

GLenum GlAddress(uint32_t mode) {
  switch (mode) {
    case kAddrMirror: return GL_MIRRORED_REPEAT;
    case kAddrClamp:
    case kAddrMirrorOnce: return GL_CLAMP_TO_EDGE;
    case kAddrBorder: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
  }
}

GLenum GlMinFilter(uint32_t minFilter, uint32_t mipFilter) {
  bool linear = minFilter >= kFilterLinear;
  switch (mipFilter) {
    case kFilterPoint: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case kFilterLinear:
    case kFilterAnisotropic: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default: return linear ? GL_LINEAR : GL_NEAREST;
  }
}

// What a new texture's texels start as, in OpenGL's BGRA bytes: transparent
// black, opaque black for X8R8G8B8 (as its CPU copies start).
uint32_t StartingTexel(Format format) { return format == kFmtX8R8G8B8 ? 0xFF000000u : 0u; }

// The parts of `whole` outside `inside` (which lies within it or is empty):
// up to four rectangles, none overlapping.
int RectsOutside(const Rect& whole, const Rect& inside, Rect out[4]) {
  if (inside.Empty()) {
    out[0] = whole;
    return 1;
  }
  int n = 0;
  if (inside.top > whole.top) out[n++] = {whole.left, whole.top, whole.right, inside.top};
  if (inside.bottom < whole.bottom) out[n++] = {whole.left, inside.bottom, whole.right, whole.bottom};
  if (inside.left > whole.left) out[n++] = {whole.left, inside.top, inside.left, inside.bottom};
  if (inside.right < whole.right) out[n++] = {inside.right, inside.top, whole.right, inside.bottom};
  return n;
}

void ArgbToFloats(uint32_t argb, float out[4]) {
  out[0] = float((argb >> 16) & 0xFF) / 255.0f;
  out[1] = float((argb >> 8) & 0xFF) / 255.0f;
  out[2] = float(argb & 0xFF) / 255.0f;
  out[3] = float((argb >> 24) & 0xFF) / 255.0f;
}

// Texel value (16 or 32 bits) at x of a row.
uint32_t ReadTexel(const uint8_t* row, int32_t x, int bpp) {
  if (bpp == 4) {
    uint32_t v;
    std::memcpy(&v, row + x * 4, 4);
    return v;
  }
  uint16_t v;
  std::memcpy(&v, row + x * 2, 2);
  return v;
}

void WriteTexel(uint8_t* row, int32_t x, int bpp, uint32_t value) {
  if (bpp == 4) {
    std::memcpy(row + x * 4, &value, 4);
  } else {
    uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(row + x * 2, &v, 2);
  }
}

Rect UnionRect(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

int64_t Area(const Rect& r) { return r.Empty() ? 0 : int64_t(r.Width()) * r.Height(); }

// Where a frame differs from the last one: rectangles that never overlap (a
// pixel drawn twice would be blended twice). Changes far apart stay apart, as
// each rectangle drawn costs the draws that reach it; ones close together
// become one when that draws few more pixels.
class Damage {
 public:
  static constexpr size_t kMaxRects = 8;
  // Pixels one more rectangle is worth: merging two costs at most these.
  static constexpr int64_t kMergeSlack = 64 * 64;

  void Clear() { rects_.clear(); }
  const std::vector<Rect>& Rects() const { return rects_; }
  bool Empty() const { return rects_.empty(); }
  int64_t Pixels() const {
    int64_t sum = 0;
    for (const Rect& r : rects_) sum += Area(r);
    return sum;
  }
  void Add(Rect r) {
    if (r.Empty()) return;
    // A rectangle merged with another may now reach a third: it goes round again.
    for (size_t i = 0; i < rects_.size();) {
      if (Joins(rects_[i], r)) {
        r = UnionRect(rects_[i], r);
        rects_[i] = rects_.back();
        rects_.pop_back();
        i = 0;
      } else {
        ++i;
      }
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects) MergeCheapestPair();
  }
  void Set(const Rect& r) {
    rects_.clear();
    if (!r.Empty()) rects_.push_back(r);
  }

 private:
  static bool Joins(const Rect& a, const Rect& b) {
    return !Intersect(a, b).Empty() || Area(UnionRect(a, b)) - Area(a) - Area(b) <= kMergeSlack;
  }
  void MergeCheapestPair() {
    size_t bestA = 0, bestB = 1;
    int64_t bestCost = std::numeric_limits<int64_t>::max();
    for (size_t a = 0; a < rects_.size(); ++a) {
      for (size_t b = a + 1; b < rects_.size(); ++b) {
        const int64_t cost = Area(UnionRect(rects_[a], rects_[b])) - Area(rects_[a]) - Area(rects_[b]);
        if (cost < bestCost) {
          bestCost = cost;
          bestA = a;
          bestB = b;
        }
      }
    }
    Rect merged = UnionRect(rects_[bestA], rects_[bestB]);
    rects_.erase(rects_.begin() + static_cast<ptrdiff_t>(bestB));
    rects_.erase(rects_.begin() + static_cast<ptrdiff_t>(bestA));
    Add(merged);
  }
  std::vector<Rect> rects_;
};

struct ProgramInfo {
  GLuint program = 0;
  GLint targetSize = -1, tfactor = -1, constants = -1, alphaRef = -1, fogColor = -1, fog = -1;
  // The world-space vertex program's (see WorldVertexProgramSource).
  GLint view = -1, project = -1, levels = -1, vertexFog = -1, wave = -1, waterColour = -1;
  // Last values sent, so that unchanged uniforms are not sent again.
  float lastTarget[2] = {-1, -1};
  uint32_t lastTFactor = 0, lastConst[2] = {0, 0}, lastFogColor = 0;
  int lastAlphaRef = -1;
  float lastFog[3] = {-1, -1, -1};
  bool fresh = true;
};

// What OpenGL has been told, so that only changes are sent.
struct GlShadow {
  GLuint program = ~0u;
  int blend = -1;
  GLenum srcRgb = 0, dstRgb = 0, srcA = 0, dstA = 0;
  GLenum eqRgb = 0, eqA = 0;
  uint32_t blendColor = 0x12345678;
  int depthTest = -1;
  GLenum depthFunc = 0;
  int depthMask = -1;
  int stencil = -1;
  GLenum stencilFunc = 0;
  GLint stencilRef = -1;
  GLuint stencilMask = 0, stencilWriteMask = 0;
  GLenum sFail = 0, sZFail = 0, sPass = 0;
  int cull = -1;
  GLenum cullFace = 0;
  int colorMask = -1;
  int scissor = -1;
  Rect scissorBox{-1, -1, -1, -1};
  Rect viewport{-1, -1, -1, -1};
  GLuint framebuffer = ~0u;
  GLuint textures[3] = {~0u, ~0u, ~0u};  // 2D textures of units 0, 1 and the upload unit
  GLuint arrays[3] = {~0u, ~0u, ~0u};    // array textures of the same units
  GLenum activeUnit = 0;                 // 0 for unknown
  GLuint vao = ~0u;
  struct Sampler {
    GLint wrapS = -1, wrapT = -1, minFilter = -1, magFilter = -1;
    uint32_t border = 0x12345678;
    float lodBias = -1000.0f;
    GLint baseLevel = -1;
  } samplers[2];
};

}  // namespace

struct Core::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint vao = 0, vbo = 0, ibo = 0;
  // The vertex and index buffers are rings written front to back; a full ring
  // gets fresh storage.
  size_t vboUsed = 0, iboUsed = 0;
  // They start small and double each time one fills, up to the largest size.
  static constexpr size_t kVboSize = 4u << 20;
  static constexpr size_t kIboSize = 2u << 20;
  size_t vboSize = 256u << 10, iboSize = 128u << 10;
  GLuint vertexShader = 0;  // compiled when a program is first built from its sources
  GLuint worldVertexShader = 0;  // the same for the world-space vertex program
  // The world meshes' triangles: quad q's two, 4q + (0, 1, 2, 2, 1, 3), for as
  // many quads as one draw of a mesh takes (kWorldQuadsPerDraw).
  GLuint quadIbo = 0;
  static constexpr uint32_t kWorldQuadsPerDraw = 16384;
  // A world draw's ranges as OpenGL takes them (kept from draw to draw).
  std::vector<GLsizei> worldCounts;
  std::vector<GLint> worldBases;
  std::vector<const void*> worldOffsets;
  // Binaries of linked programs kept between runs (none: every program is
  // compiled), when the driver can give and take them.
  ProgramStore* store = nullptr;
  bool binaries = false;
  bool copyImage = false;  // the driver copies between textures (ARB_copy_image)
  bool clearTexture = false;  // the driver clears textures (ARB_clear_texture)
  bool driverClears = true;   // new textures' starting texels come from its clear (see UseDriverClears)
  std::string driver;  // the renderer and version the binaries belong to
  GLuint samplers[2] = {0, 0};
  std::unordered_map<ShaderKey, ProgramInfo, ShaderKeyHash> programs;
  ProgramInfo* currentProgram = nullptr;
  std::unique_ptr<Texture> backBuffer;
  bool backBufferOwed = false;  // a back buffer of the core's size is made on first use
  GlShadow gl;
  bool statesDirty = true;
  int swapInterval = -1;

  // The batch being gathered.
  std::vector<GlVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<LayerUse> uses;  // while recording
  int batchClass = -1;
  uint64_t batchSerial = 0;  // counts flushed batches

  // Frames kept (see SetKeepFrames).
  bool keepFrames = false;
  bool recording = false;     // the frame so far is recorded, nothing of it sent
  bool targetChosen = false;  // the frame's first draw or clear chose its target
  Texture* recordTarget = nullptr;  // what the recorded frame draws into (null: the back buffer)
  bool lastShown = false;     // `last` is what `lastTarget` and the window hold
  // The window system lost what the window showed (set from the window's
  // events, which may come on another thread; taken at the next present).
  std::atomic<bool> windowLost{false};
  Texture* lastTarget = nullptr;
  uint64_t frameSerial = 0;   // counts recorded frames
  RecordedFrame frame, last;
  std::vector<uint8_t> hidden;  // per operation of `frame`: 1 a draw later ones cover, 2 a blank one (FindHiddenDraws)
  uint64_t hiddenSerial = 0;    // 1 + the serial of the frame `hidden` was found for
  Damage damage;              // where the frame being ended differs from the last
  bool damageToShow = false;  // `damage` is what the present shows anew

  // The window. What its buffer holds when a frame is shown (none: not known,
  // every frame is copied whole), and what each of the last frames shown
  // changed in it, the latest first.
  std::unique_ptr<WindowBufferAge> windowAge;
  std::function<int()> windowAgeSource;  // a test's in its place
  // Shown by copy: the size the window system made the window's buffer at.
  int copyBufferWidth = 0, copyBufferHeight = 0;
  struct ShownFrame {
    bool whole = true;
    std::vector<Rect> rects;
  };
  std::array<ShownFrame, 3> shown;
  Damage windowCopy;          // what a present copies into the window
  bool clipping = false;      // replaying: everything drawn is kept inside `clip`
  Rect clip;

  // Texture pages.
  std::vector<std::unique_ptr<detail::TexturePage>> pages;

  // Blits.
  GLuint blitProgram = 0;
  GLint blitKeyed = -1, blitSrcSize = -1;
  GLuint blitArrayProgram = 0;  // the same from a layer of a texture page
  GLint blitArrayKeyed = -1, blitArraySrcSize = -1, blitArrayLayer = -1;
  GLuint blitTexture = 0;
  int32_t blitTexW = 0, blitTexH = 0;
  std::vector<uint32_t> scratch;
};

namespace {

GLuint CompileShader(GLenum type, const char* source, std::string* log) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetShaderInfoLog(shader, sizeof(buffer) - 1, nullptr, buffer);
    if (log) *log = buffer;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint LinkProgram(GLuint vs, GLuint fs, std::string* log, bool retrievable = false);

// A program of the shared vertex program and the fragment source: the kept
// binary when the store has one the driver takes, otherwise compiled and
// linked (and its binary kept). 0 with a message in *log when it cannot be built.
GLuint BuildProgram(Core::Impl& im, const std::string& fragmentSource, std::string* log, bool world = false) {
  uint64_t key = 0;
  const char* vertexSource = world ? WorldVertexProgramSource() : VertexProgramSource();
  if (im.store && im.binaries) {
    key = ProgramKey(im.driver, vertexSource, fragmentSource);
    ProgramBinary kept;
    if (im.store->Find(key, &kept)) {
      GLuint program = glCreateProgram();
      glProgramBinary(program, kept.format, kept.bytes.data(), static_cast<GLsizei>(kept.bytes.size()));
      GLint ok = 0;
      glGetProgramiv(program, GL_LINK_STATUS, &ok);
      if (ok) return program;
      glDeleteProgram(program);  // another driver's: built again below and kept anew
      // A refused binary may leave an error behind (a format this driver does
      // not know); it must not be taken for the failure of a later call.
      while (glGetError() != GL_NO_ERROR) {
      }
    }
  }
  GLuint& vertexShader = world ? im.worldVertexShader : im.vertexShader;
  if (!vertexShader) {
    vertexShader = CompileShader(GL_VERTEX_SHADER, vertexSource, log);
    if (!vertexShader) return 0;
  }
  GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource.c_str(), log);
  GLuint program = fs ? LinkProgram(vertexShader, fs, log, key != 0) : 0;
  if (fs) glDeleteShader(fs);
  if (program && key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    ProgramBinary binary;
    binary.bytes.resize(length > 0 ? static_cast<size_t>(length) : 0);
    GLsizei written = 0;
    GLenum format = 0;
    if (!binary.bytes.empty()) {
      glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
    }
    if (written > 0 && written <= length) {
      binary.bytes.resize(static_cast<size_t>(written));
      binary.format = format;
      im.store->Keep(key, std::move(binary));
    }
  }
  return program;
}

// Makes the copy program (array: the one for layers of texture pages) if there
// is none yet; false when it cannot be built.
bool MakeCopyProgram(Core::Impl& im, bool array) {
  GLuint& made = array ? im.blitArrayProgram : im.blitProgram;
  if (made) return true;
  std::string log;
  GLuint program = BuildProgram(im, CopyProgramSource(array), &log);
  if (!program) {
    std::fprintf(stderr, "graphics: cannot build the copy program: %s\n", log.c_str());
    return false;
  }
  glUseProgram(program);
  im.gl.program = program;
  glUniform1i(glGetUniformLocation(program, "uSampler0"), 0);
  if (array) {
    im.blitArrayKeyed = glGetUniformLocation(program, "uKeyed");
    im.blitArraySrcSize = glGetUniformLocation(program, "uTargetSize");
    im.blitArrayLayer = glGetUniformLocation(program, "uLayer");
  } else {
    im.blitKeyed = glGetUniformLocation(program, "uKeyed");
    im.blitSrcSize = glGetUniformLocation(program, "uTargetSize");
  }
  made = program;
  return true;
}

GLuint LinkProgram(GLuint vs, GLuint fs, std::string* log, bool retrievable) {
  GLuint program = glCreateProgram();
  // A program whose binary is to be kept says so before it is linked.
  if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  if (!ok) {
    char buffer[2048] = {};
    glGetProgramInfoLog(program, sizeof(buffer) - 1, nullptr, buffer);
    if (log) *log = buffer;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace

// ---------------------------------------------------------------- Texture

Texture::~Texture() {
  if (shared_ && shared_->core) shared_->core->OnTextureDestroyed(this);
}

int32_t Texture::Width(uint32_t level) const { return level < levels_.size() ? levels_[level].width : 0; }
int32_t Texture::Height(uint32_t level) const { return level < levels_.size() ? levels_[level].height : 0; }

bool Texture::IsLocked(uint32_t level) const { return level < locked_.size() && locked_[level] != 0; }

uint8_t* Texture::Lock(uint32_t level, const Rect* rect, int32_t* pitch, bool readOnly) {
  if (level >= levels_.size() || locked_[level]) return nullptr;
  if (shared_ && std::this_thread::get_id() != shared_->owner) return nullptr;
  MakeCopy();
  Image& image = levels_[level];
  Rect r = rect ? *rect : Rect{0, 0, image.width, image.height};
  if (r.left < 0 || r.top < 0 || r.right > image.width || r.bottom > image.height || r.Empty()) return nullptr;
  if (level == 0 && gpuNewer_) SyncFromGpu();
  if (!readOnly && shared_ && shared_->core) shared_->core->OnTextureChanging(this);
  locked_[level] = readOnly ? 2 : 1;
  lockRect_[level] = r;
  if (pitch) *pitch = image.pitch;
  return image.Row(r.top) + static_cast<size_t>(r.left) * BytesPerPixel(format_);
}

bool Texture::Unlock(uint32_t level) {
  if (level >= levels_.size() || !locked_[level]) return false;
  if (locked_[level] == 1) MarkDirty(level, lockRect_[level]);
  locked_[level] = 0;
  return true;
}

void Texture::MarkDirty(uint32_t level, const Rect& rect) {
  version_ = NextTextureVersion();
  if (level < dirty_.size()) dirty_[level] = UnionRect(dirty_[level], rect);
}

const Image& Texture::LevelImage(uint32_t level) {
  MakeCopy();
  if (level == 0 && gpuNewer_) SyncFromGpu();
  static const Image kEmpty;
  return level < levels_.size() ? levels_[level] : kEmpty;
}

void Texture::SetColorKey(bool enabled, uint32_t low, uint32_t high) {
  if (enabled == keyEnabled_ && low == keyLow_ && high == keyHigh_) return;
  if (shared_ && shared_->core) shared_->core->OnTextureChanging(this, true);
  MakeCopy();  // keyed texels are found in the copy when it is sent
  if (gpuNewer_) SyncFromGpu();
  keyEnabled_ = enabled;
  keyLow_ = low;
  keyHigh_ = high;
  for (uint32_t i = 0; i < levels_.size(); ++i) MarkDirty(i, {0, 0, levels_[i].width, levels_[i].height});
}

void Texture::GenerateMips() {
  if (levels_.size() < 2) return;
  MakeCopy();
  if (gpuNewer_) SyncFromGpu();
  if (shared_ && shared_->core) shared_->core->OnTextureChanging(this);
  int bpp = BytesPerPixel(format_);
  for (size_t level = 1; level < levels_.size(); ++level) {
    const Image& src = levels_[level - 1];
    Image& dst = levels_[level];
    for (int32_t y = 0; y < dst.height; ++y) {
      for (int32_t x = 0; x < dst.width; ++x) {
        uint32_t sum[4] = {0, 0, 0, 0};
        int n = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            int32_t sx = std::min(x * 2 + dx, src.width - 1);
            int32_t sy = std::min(y * 2 + dy, src.height - 1);
            uint32_t c = TexelToArgb(format_, ReadTexel(src.Row(sy), sx, bpp));
            sum[0] += c >> 24;
            sum[1] += (c >> 16) & 0xFF;
            sum[2] += (c >> 8) & 0xFF;
            sum[3] += c & 0xFF;
            ++n;
          }
        }
        uint32_t avg = ((sum[0] + n / 2) / n) << 24 | ((sum[1] + n / 2) / n) << 16 |
                       ((sum[2] + n / 2) / n) << 8 | ((sum[3] + n / 2) / n);
        WriteTexel(dst.Row(y), x, bpp, ArgbToTexel(format_, avg));
      }
    }
    MarkDirty(static_cast<uint32_t>(level), {0, 0, dst.width, dst.height});
  }
}

// The CPU copies hold what OpenGL holds; until something asks for them that
// is what a new texture starts with (drawing into a render target is read back
// on its own).
void Texture::MakeCopy() {
  if (hasCopy_) return;
  hasCopy_ = true;
  for (Image& image : levels_) {
    image.bytes.assign(static_cast<size_t>(image.pitch) * static_cast<size_t>(image.height), 0);
    if (format_ == kFmtX8R8G8B8 && !renderTarget_) {
      for (size_t i = 3; i < image.bytes.size(); i += 4) image.bytes[i] = 0xFF;
    }
  }
}

void Texture::SyncFromGpu() {
  MakeCopy();
  gpuNewer_ = false;
  if (!shared_ || !shared_->core) return;
  Core* core = shared_->core;
  if (!glFramebuffer_) {
    core->ReadTexels(*this);
    return;
  }
  core->Submit();
  Image& image = levels_[0];
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, glFramebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, image.width, image.height, GL_BGRA, GL_UNSIGNED_BYTE, image.bytes.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (format_ == kFmtX8R8G8B8) {
    // The unused byte of X8R8G8B8 reads as opaque.
    for (size_t i = 3; i < image.bytes.size(); i += 4) image.bytes[i] = 0xFF;
  }
  core->stats_.glCalls += 4;
}

// ---------------------------------------------------------------- Core

namespace {

int WatchWindow(void* userdata, SDL_Event* event) {
  // What a window system without a compositor lost when the window was
  // covered, minimised, resized or moved off the screen comes back only when
  // the whole frame is shown again.
  const SDL_Event& ev = *event;
  Core& core = *static_cast<Core*>(userdata);
  if (ev.type != SDL_WINDOWEVENT || ev.window.windowID != SDL_GetWindowID(static_cast<SDL_Window*>(core.Window())))
    return 1;
  switch (ev.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MOVED: core.ForgetKeptFrame(); break;
    default: break;
  }
  return 1;
}

}  // namespace

Core::Core() : impl_(std::make_unique<Impl>()), shared_(std::make_shared<detail::Shared>()) {
  shared_->core = this;
  shared_->owner = std::this_thread::get_id();
  for (uint32_t i = 0; i < kRenderStateCount; ++i) renderStates_[i] = DefaultRenderState(i);
  for (uint32_t s = 0; s < kStageCount; ++s) {
    for (uint32_t t = 0; t < kStageStateCount; ++t) stageStates_[s][t] = DefaultStageState(s, t);
    for (uint32_t t = 0; t < kSamplerStateCount; ++t) samplerStates_[s][t] = DefaultSamplerState(t);
  }
}

std::unique_ptr<Core> Core::Create(void* sdlWindow, std::string* error, ProgramStore* programs) {
  auto fail = [&](const std::string& message) -> std::unique_ptr<Core> {
    if (error) *error = message;
    return nullptr;
  };
  if (!sdlWindow) return fail("no window");
  SDL_Window* window = static_cast<SDL_Window*>(sdlWindow);
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) return fail("the window was not made for OpenGL");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return fail(std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError());
  if (SDL_GL_MakeCurrent(window, context) != 0) {
    SDL_GL_DeleteContext(context);
    return fail(std::string("cannot use the OpenGL context: ") + SDL_GetError());
  }
  t_currentContext = context;

  std::unique_ptr<Core> core(new Core());
  Impl& im = *core->impl_;
  im.window = window;
  im.context = context;
  core->window_ = window;
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  core->rendererName_ = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  core->maxTextureSize_ = std::min<GLint>(maxSize, 8192);

  // The programs (and the vertex program they share) are made when first
  // drawn with, from the kept binaries where there are some.
  im.store = programs;
  GLint binaryFormats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &binaryFormats);
  im.binaries = binaryFormats > 0;
  GLint extensions = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
  for (GLint i = 0; i < extensions && !(im.copyImage && im.clearTexture); ++i) {
    const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (!name) continue;
    if (std::strcmp(name, "GL_ARB_copy_image") == 0) im.copyImage = true;
    if (std::strcmp(name, "GL_ARB_clear_texture") == 0) im.clearTexture = true;
  }
  im.driver = ProgramDriver(core->rendererName_);

  glGenVertexArrays(1, &im.vao);
  glGenBuffers(1, &im.vbo);
  glGenBuffers(1, &im.ibo);
  glBindVertexArray(im.vao);
  im.gl.vao = im.vao;
  glBindBuffer(GL_ARRAY_BUFFER, im.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.vboSize), nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, im.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.iboSize), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex), reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex), reinterpret_cast<void*>(20));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(24));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(32));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(40));

  glGenSamplers(2, im.samplers);
  glBindSampler(0, im.samplers[0]);
  glBindSampler(1, im.samplers[1]);
  glGenTextures(1, &im.blitTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The core keeps the top row first, so a triangle that is clockwise on the
  // screen is counter-clockwise in OpenGL window coordinates: that is the front.
  glFrontFace(GL_CCW);
  glDisable(GL_DITHER);

  int32_t w = 0, h = 0;
  core->ClientSize(&w, &h);
  if (!core->ResizeBackBuffer(std::max(w, 1), std::max(h, 1))) return fail("cannot make the back buffer");
  SDL_GL_SetSwapInterval(0);
  im.swapInterval = 0;
  im.windowAge = std::make_unique<WindowBufferAge>();
  SDL_GL_GetDrawableSize(window, &im.copyBufferWidth, &im.copyBufferHeight);
  SDL_AddEventWatch(&WatchWindow, core.get());
  return core;
}

Core::~Core() {
  Impl& im = *impl_;
  if (im.window) SDL_DelEventWatch(&WatchWindow, this);
  if (im.context) {
    SDL_GL_MakeCurrent(im.window, im.context);
    im.backBuffer.reset();
    for (auto& page : im.pages) {
      for (Texture* t : page->layers) {
        if (t) t->page_ = nullptr;  // outlives the core: it holds nothing more
      }
      glDeleteTextures(1, &page->glArray);
    }
    im.pages.clear();
    for (auto& entry : im.programs) glDeleteProgram(entry.second.program);
    if (im.vertexShader) glDeleteShader(im.vertexShader);
    if (im.worldVertexShader) glDeleteShader(im.worldVertexShader);
    if (im.quadIbo) glDeleteBuffers(1, &im.quadIbo);
    if (im.blitProgram) glDeleteProgram(im.blitProgram);
    if (im.blitArrayProgram) glDeleteProgram(im.blitArrayProgram);
    glDeleteTextures(1, &im.blitTexture);
    glDeleteSamplers(2, im.samplers);
    glDeleteBuffers(1, &im.vbo);
    glDeleteBuffers(1, &im.ibo);
    glDeleteVertexArrays(1, &im.vao);
    SDL_GL_MakeCurrent(im.window, nullptr);
    SDL_GL_DeleteContext(im.context);
    if (t_currentContext == im.context) t_currentContext = nullptr;
  }
  shared_->core = nullptr;
}

bool Core::OnOwnerThread() const { return std::this_thread::get_id() == shared_->owner; }

void Core::ClientSize(int32_t* width, int32_t* height) const {
  int w = 0, h = 0;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

namespace {
// Makes the core's context current on this thread when another one is.
void UseContext(Core::Impl& im) {
  if (t_currentContext != im.context) {
    SDL_GL_MakeCurrent(im.window, im.context);
    t_currentContext = im.context;
  }
}
}  // namespace

bool Core::ResizeBackBuffer(int32_t width, int32_t height) {
  if (!OnOwnerThread() || width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) {
    return false;
  }
  UseContext(*impl_);
  Submit();
  impl_->lastShown = false;
  // The buffer itself is made when first drawn, cleared, read or shown: a
  // window that only ever shows render targets (PresentTexture) needs none.
  impl_->backBuffer.reset();
  impl_->backBufferOwed = true;
  bbWidth_ = width;
  bbHeight_ = height;
  impl_->gl.framebuffer = ~0u;
  viewport_ = {0, 0, width, height, 0.0f, 1.0f};
  scissor_ = {0, 0, width, height};
  impl_->statesDirty = true;
  return true;
}

Texture* Core::BackBuffer() {
  Impl& im = *impl_;
  if (!im.backBufferOwed) return im.backBuffer.get();
  im.backBufferOwed = false;
  UseContext(im);
  im.backBuffer = CreateTexture(bbWidth_, bbHeight_, kFmtX8R8G8B8, 1, true);
  if (Texture* buffer = im.backBuffer.get()) {
    // A new back buffer starts black (CreateTexture cleared its colour), its
    // depth at 1 and its stencil at 0, set when its depth buffer is made.
    buffer->depthClearPending_ = buffer->stencilClearPending_ = true;
    buffer->depthClearValue_ = 1.0f;
    buffer->stencilClearValue_ = 0;
    buffer->gpuNewer_ = true;
    buffer->version_ = NextTextureVersion();
    buffer->solidVersion_ = buffer->version_;
    buffer->solidColour_[3] = 1.0f;  // black, and opaque as an X8R8G8B8 clear is
  }
  im.statesDirty = true;
  return im.backBuffer.get();
}

uint32_t Core::GetRenderState(uint32_t state) const {
  return state < kRenderStateCount ? renderStates_[state] : 0;
}

bool Core::SetRenderState(uint32_t state, uint32_t value) {
  if (state >= kRenderStateCount || !OnOwnerThread()) return false;
  if (renderStates_[state] != value) {
    renderStates_[state] = value;
    impl_->statesDirty = true;
  }
  return true;
}

uint32_t Core::GetStageState(uint32_t stage, uint32_t type) const {
  return stage < kStageCount && type < kStageStateCount ? stageStates_[stage][type] : 0;
}

bool Core::SetStageState(uint32_t stage, uint32_t type, uint32_t value) {
  if (stage >= kStageCount || type >= kStageStateCount || !OnOwnerThread()) return false;
  if (stageStates_[stage][type] != value) {
    stageStates_[stage][type] = value;
    impl_->statesDirty = true;
  }
  return true;
}

uint32_t Core::GetSamplerState(uint32_t sampler, uint32_t type) const {
  return sampler < kStageCount && type < kSamplerStateCount ? samplerStates_[sampler][type] : 0;
}

bool Core::SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value) {
  if (sampler >= kStageCount || type >= kSamplerStateCount || !OnOwnerThread()) return false;
  if (samplerStates_[sampler][type] != value) {
    samplerStates_[sampler][type] = value;
    impl_->statesDirty = true;
  }
  return true;
}

bool Core::SetTexture(uint32_t stage, Texture* texture) {
  if (stage >= kStageCount || !OnOwnerThread()) return false;
  if (texture && texture->shared_ != shared_) return false;
  Texture* old = textures_[stage];
  if (old != texture) {
    textures_[stage] = texture;
    // Another layer of the same page draws with the same program and bindings:
    // only the vertices' layer changes.
    bool sameProgram = old && texture && old->page_ && old->page_ == texture->page_ &&
                       old->keyEnabled_ == texture->keyEnabled_;
    if (!sameProgram) impl_->statesDirty = true;
  }
  return true;
}

void Core::SetVertexFormat(uint32_t fvf) { fvf_ = fvf; }

bool Core::SetViewport(const Viewport& viewport) {
  if (!OnOwnerThread() || viewport.width <= 0 || viewport.height <= 0) return false;
  if (std::memcmp(&viewport, &viewport_, sizeof(Viewport)) != 0) {
    viewport_ = viewport;
    impl_->statesDirty = true;
  }
  return true;
}

void Core::SetScissorRect(const Rect& rect) {
  if (std::memcmp(&rect, &scissor_, sizeof(Rect)) != 0) {
    scissor_ = rect;
    impl_->statesDirty = true;
  }
}

uint32_t Core::FullChainLevels(int32_t width, int32_t height) {
  uint32_t levels = 1;
  while (width > 1 || height > 1) {
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
    ++levels;
  }
  return levels;
}

std::unique_ptr<Texture> Core::CreateTexture(int32_t width, int32_t height, Format format, uint32_t levels,
                                             bool renderTarget) {
  if (!OnOwnerThread()) return nullptr;
  if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) return nullptr;
  if (BytesPerPixel(format) == 0) return nullptr;
  if (renderTarget && BytesPerPixel(format) != 4) return nullptr;
  uint32_t full = FullChainLevels(width, height);
  if (levels == 0) levels = full;
  if (levels > full) return nullptr;
  if (renderTarget) levels = 1;
  UseContext(*impl_);
  std::unique_ptr<Texture> texture(new Texture());
  texture->version_ = NextTextureVersion();
  texture->shared_ = shared_;
  texture->format_ = format;
  texture->renderTarget_ = renderTarget;
  int32_t w = width, h = height;
  // The levels' sizes; their CPU copies are made when first needed (MakeCopy).
  for (uint32_t i = 0; i < levels; ++i) {
    Image& image = texture->levels_.emplace_back();
    image.width = w;
    image.height = h;
    image.format = format;
    image.pitch = w * BytesPerPixel(format);
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
  }
  texture->dirty_.assign(levels, Rect{});
  texture->lockRect_.assign(levels, Rect{});
  texture->locked_.assign(levels, 0);
  if (!renderTarget && width == kPageSide && height == kPageSide) {
    if (!PlaceInPage(*texture, levels)) return nullptr;
    return texture;
  }

  Flush();
  glGenTextures(1, &texture->glTexture_);
  glActiveTexture(GL_TEXTURE0 + kUploadUnit);
  impl_->gl.activeUnit = GL_TEXTURE0 + kUploadUnit;
  glBindTexture(GL_TEXTURE_2D, texture->glTexture_);
  impl_->gl.textures[kUploadUnit] = texture->glTexture_;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  w = width;
  h = height;
  // Storage without texels. It starts as the CPU copies start, transparent
  // black (opaque for X8R8G8B8): a render target is cleared to that once it
  // has its framebuffer, a texture gets it where it is not sent when it is
  // first sent or used (GiveStartingTexels), which spares sending a texture
  // written whole twice.
  const uint32_t start = StartingTexel(format);
  for (uint32_t i = 0; i < levels; ++i) {
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
  }
  stats_.glCalls += 4 + levels;
  texture->storageOwed_ = !renderTarget;
  if (renderTarget) {
    // The depth and stencil buffer waits for its first use (MakeDepthBuffer).
    glGenFramebuffers(1, &texture->glFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, texture->glFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->glTexture_, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    impl_->gl.framebuffer = texture->glFramebuffer_;
    stats_.glCalls += 4;
    if (status != GL_FRAMEBUFFER_COMPLETE) return nullptr;
    // The clear writes every texel: no scissor, all channels.
    glDisable(GL_SCISSOR_TEST);
    impl_->gl.scissor = 0;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    impl_->gl.colorMask = 0xF;
    glClearColor(0.0f, 0.0f, 0.0f, start ? 1.0f : 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    stats_.glCalls += 4;
    texture->solidVersion_ = texture->version_;
    texture->solidColour_[3] = start ? 1.0f : 0.0f;
  }
  if (glGetError() != GL_NO_ERROR) return nullptr;
  return texture;
}

// Gives the texture (its levels and CPU copies made) a layer of a page of its
// size, format and level count, making a page when every one is full; the
// layer gets the texels new textures start with when it is first sent or used.
bool Core::PlaceInPage(Texture& texture, uint32_t levels) {
  Impl& im = *impl_;
  const int32_t width = texture.levels_[0].width, height = texture.levels_[0].height;
  const Format format = texture.format_;
  detail::TexturePage* page = nullptr;
  bool firstOfItsKind = true;
  for (auto& p : im.pages) {
    if (p->width == width && p->height == height && p->format == format && p->levels == levels) {
      firstOfItsKind = false;
      if (p->used < p->layers.size()) {
        page = p.get();
        break;
      }
    }
  }
  if (!page) {
    Flush();
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    im.gl.activeUnit = GL_TEXTURE0 + kUploadUnit;
    auto made = std::make_unique<detail::TexturePage>();
    made->width = width;
    made->height = height;
    made->format = format;
    made->levels = levels;
    made->layers.assign(firstOfItsKind ? kFirstPageLayers : kPageLayers, nullptr);
    glGenTextures(1, &made->glArray);
    glBindTexture(GL_TEXTURE_2D_ARRAY, made->glArray);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    int32_t w = width, h = height;
    for (uint32_t i = 0; i < levels; ++i) {
      glTexImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(i), GL_RGBA8, w, h,
                   static_cast<GLsizei>(made->layers.size()), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
      w = std::max(w / 2, 1);
      h = std::max(h / 2, 1);
    }
    stats_.glCalls += 4 + levels;
    ++stats_.pages;
    if (glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &made->glArray);
      im.gl.arrays[kUploadUnit] = ~0u;
      return false;
    }
    page = made.get();
    im.pages.push_back(std::move(made));
    im.gl.arrays[kUploadUnit] = page->glArray;
  }
  uint32_t layer = 0;
  while (page->layers[layer]) ++layer;
  page->layers[layer] = &texture;
  ++page->used;
  texture.page_ = page;
  texture.layer_ = layer;
  texture.glTexture_ = page->glArray;
  // The layer starts as the CPU copies start, transparent black (opaque for
  // X8R8G8B8), when it is first sent or used (a layer given back by a texture
  // holds that texture's texels until then).
  texture.storageOwed_ = true;
  return true;
}

void Core::OnTextureChanging(Texture* texture, bool programToo) {
  Impl& im = *impl_;
  // A texture the recorded frame draws with, or the back buffer it draws into,
  // changes: what was recorded is drawn with what it holds now.
  Texture* recorded = im.recordTarget ? im.recordTarget : im.backBuffer.get();
  if (im.recording && (texture->frameStamp_ == im.frameSerial || (im.targetChosen && texture == recorded))) {
    StopRecording();
  }
  // The picture the last frame left changes outside a recorded frame.
  if (texture == (im.lastTarget ? im.lastTarget : im.backBuffer.get())) im.lastShown = false;
  if (!im.vertices.empty() && texture->batchStamp_ == im.batchSerial) Flush();
  // A bound texture whose key changes needs another program.
  if (programToo && (textures_[0] == texture || textures_[1] == texture)) im.statesDirty = true;
}

void Core::OnTextureDestroyed(Texture* texture) {
  Impl& im = *impl_;
  if (!OnOwnerThread()) return;  // cannot reach OpenGL from here; the objects are lost with the context
  OnTextureChanging(texture);
  if (im.lastTarget == texture) {
    im.lastTarget = nullptr;
    im.lastShown = false;
  }
  for (auto& t : textures_) {
    if (t == texture) {
      t = nullptr;
      im.statesDirty = true;
    }
  }
  if (target_ == texture) {
    target_ = nullptr;
    im.statesDirty = true;
  }
  UseContext(im);
  if (texture->glFramebuffer_) {
    glDeleteFramebuffers(1, &texture->glFramebuffer_);
    if (texture->glDepth_) glDeleteRenderbuffers(1, &texture->glDepth_);
    if (im.gl.framebuffer == texture->glFramebuffer_) im.gl.framebuffer = ~0u;
  }
  if (detail::TexturePage* page = texture->page_) {
    // The layer is free again; a page with no layer left in use goes.
    page->layers[texture->layer_] = nullptr;
    texture->page_ = nullptr;
    if (--page->used == 0) {
      glDeleteTextures(1, &page->glArray);
      for (auto& bound : im.gl.arrays) {
        if (bound == page->glArray) bound = ~0u;
      }
      auto it = std::find_if(im.pages.begin(), im.pages.end(), [&](const auto& p) { return p.get() == page; });
      if (it != im.pages.end()) im.pages.erase(it);
    }
  } else if (texture->glTexture_) {
    glDeleteTextures(1, &texture->glTexture_);
    for (auto& bound : im.gl.textures) {
      if (bound == texture->glTexture_) bound = ~0u;
    }
  }
  texture->glTexture_ = 0;
  texture->shared_.reset();
}

// ---------------------------------------------------------------- applying states

namespace {

struct Applier {
  Core::Impl& im;
  CoreStats& stats;

  void Enable(GLenum cap, int want, int& shadow) {
    if (shadow == want) return;
    if (want) {
      glEnable(cap);
    } else {
      glDisable(cap);
    }
    shadow = want;
    ++stats.glCalls;
  }
  void Framebuffer(GLuint fbo) {
    if (im.gl.framebuffer == fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    im.gl.framebuffer = fbo;
    ++stats.glCalls;
  }
  void ViewportRect(const Rect& r) {
    if (std::memcmp(&r, &im.gl.viewport, sizeof(Rect)) == 0) return;
    glViewport(r.left, r.top, r.Width(), r.Height());
    im.gl.viewport = r;
    ++stats.glCalls;
  }
  void Scissor(bool on, const Rect& r) {
    Enable(GL_SCISSOR_TEST, on ? 1 : 0, im.gl.scissor);
    if (on && std::memcmp(&r, &im.gl.scissorBox, sizeof(Rect)) != 0) {
      glScissor(r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0));
      im.gl.scissorBox = r;
      ++stats.glCalls;
    }
  }
  void ColorMask(int mask) {
    if (im.gl.colorMask == mask) return;
    glColorMask(mask & 1 ? GL_TRUE : GL_FALSE, mask & 2 ? GL_TRUE : GL_FALSE, mask & 4 ? GL_TRUE : GL_FALSE,
                mask & 8 ? GL_TRUE : GL_FALSE);
    im.gl.colorMask = mask;
    ++stats.glCalls;
  }
  void DepthMask(int on) {
    if (im.gl.depthMask == on) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    im.gl.depthMask = on;
    ++stats.glCalls;
  }
  void Program(GLuint program) {
    if (im.gl.program == program) return;
    glUseProgram(program);
    im.gl.program = program;
    ++stats.glCalls;
  }
  void ActiveUnit(int unit) {
    if (im.gl.activeUnit == GL_TEXTURE0 + static_cast<GLenum>(unit)) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    im.gl.activeUnit = GL_TEXTURE0 + static_cast<GLenum>(unit);
    ++stats.glCalls;
  }
  void BindTexture(int unit, GLuint name) {
    if (im.gl.textures[unit] == name) return;
    ActiveUnit(unit);
    glBindTexture(GL_TEXTURE_2D, name);
    im.gl.textures[unit] = name;
    ++stats.glCalls;
  }
  void BindArray(int unit, GLuint name) {
    if (im.gl.arrays[unit] == name) return;
    ActiveUnit(unit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, name);
    im.gl.arrays[unit] = name;
    ++stats.glCalls;
  }
  // Binds a texture's own object (2D, or its page's array) to a unit.
  void Bind(int unit, bool paged, GLuint name) {
    if (paged) {
      BindArray(unit, name);
    } else {
      BindTexture(unit, name);
    }
  }
};

// The colour-write mask for a target: the unused byte of X8R8G8B8 targets stays opaque.
int TargetColorMask(uint32_t writeEnable, const Texture* target) {
  int mask = static_cast<int>(writeEnable & 0xF);
  // Direct3D's bits are red 1, green 2, blue 4, alpha 8, like OpenGL's order here.
  if (!target || target->GetFormat() == kFmtX8R8G8B8) mask &= 7;
  return mask;
}

}  // namespace

// Gives a texture's OpenGL storage, made without texels, the texels a new
// texture starts with, before anything is first sent into it or read from it:
// only where the CPU copies' changed rectangles, sent right after, do not
// cover it. The driver clears where it can; otherwise the texels go from
// memory (from the CPU copies, which hold them, where there are some).
void Core::GiveStartingTexels(Texture& t) {
  if (!t.storageOwed_) return;
  t.storageOwed_ = false;
  Impl& im = *impl_;
  const uint32_t start = StartingTexel(t.format_);
  const bool clear = im.clearTexture && im.driverClears;
  for (size_t level = 0; level < t.levels_.size(); ++level) {
    const Image& image = t.levels_[level];
    const Rect whole{0, 0, image.width, image.height};
    Rect outside[4];
    const int parts = RectsOutside(whole, t.hasCopy_ ? t.dirty_[level] : Rect{}, outside);
    if (parts == 0) continue;
    if (t.hasCopy_ && !clear) {
      t.dirty_[level] = whole;
      continue;
    }
    for (int i = 0; i < parts; ++i) {
      const Rect& r = outside[i];
      const GLint z = t.IsPaged() ? static_cast<GLint>(t.layer_) : 0;
      if (clear) {
        glClearTexSubImage(t.glTexture_, static_cast<GLint>(level), r.left, r.top, z, r.Width(), r.Height(), 1,
                           GL_BGRA, GL_UNSIGNED_BYTE, &start);
        ++stats_.glCalls;
        continue;
      }
      Applier a{im, stats_};
      a.Bind(kUploadUnit, t.IsPaged(), t.glTexture_);
      a.ActiveUnit(kUploadUnit);
      im.scratch.assign(static_cast<size_t>(r.Width()) * static_cast<size_t>(r.Height()), start);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      if (t.IsPaged()) {
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), r.left, r.top, z, r.Width(), r.Height(), 1,
                        GL_BGRA, GL_UNSIGNED_BYTE, im.scratch.data());
      } else {
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), r.left, r.top, r.Width(), r.Height(), GL_BGRA,
                        GL_UNSIGNED_BYTE, im.scratch.data());
      }
      stats_.glCalls += 2;
      stats_.texelsSent += im.scratch.size();
    }
  }
}

void Core::UseDriverClears(bool use) { impl_->driverClears = use; }

// Sends dirty texture rectangles of a texture to OpenGL (a new texture's
// starting texels first). The rows go a band at a time through the scratch
// buffer, which then stays small and in the cache however large the texture.
void Core::UploadTexture(Texture& t) {
  Impl& im = *impl_;
  GiveStartingTexels(t);
  bool any = false;
  for (const Rect& r : t.dirty_) any = any || !r.Empty();
  if (!any || !t.hasCopy_) return;
  Applier a{im, stats_};
  a.Bind(kUploadUnit, t.IsPaged(), t.glTexture_);
  a.ActiveUnit(kUploadUnit);  // the binding may have been in place already
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  constexpr int32_t kBandTexels = 64 * 1024;
  for (size_t level = 0; level < t.dirty_.size(); ++level) {
    const Rect r = t.dirty_[level];
    if (r.Empty()) continue;
    const int32_t bandRows = std::max(kBandTexels / r.Width(), 1);
    for (int32_t top = r.top; top < r.bottom; top += bandRows) {
      const Rect band{r.left, top, r.right, std::min(top + bandRows, r.bottom)};
      ExpandToArgb(t.levels_[level], band, t.keyEnabled_, t.keyLow_, t.keyHigh_, im.scratch);
      if (t.IsPaged()) {
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), band.left, band.top,
                        static_cast<GLint>(t.layer_), band.Width(), band.Height(), 1, GL_BGRA, GL_UNSIGNED_BYTE,
                        im.scratch.data());
      } else {
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), band.left, band.top, band.Width(), band.Height(),
                        GL_BGRA, GL_UNSIGNED_BYTE, im.scratch.data());
      }
      ++stats_.glCalls;
      stats_.texelsSent += im.scratch.size();
    }
    ++stats_.uploads;
    t.dirty_[level] = Rect{};
  }
}

void Core::ReadTexels(Texture& t) {
  if (t.IsPaged() || !t.glTexture_) return;
  Impl& im = *impl_;
  Flush();
  Applier a{im, stats_};
  a.BindTexture(kUploadUnit, t.glTexture_);
  a.ActiveUnit(kUploadUnit);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  Image& image = t.levels_[0];
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, image.bytes.data());
  stats_.glCalls += 3;
}

bool Core::CopyTexels(Texture& source, const Rect& src, Texture& destination, int32_t x, int32_t y) {
  Impl& im = *impl_;
  if (!OnOwnerThread() || !im.copyImage || &source == &destination) return false;
  if (source.shared_ != shared_ || destination.shared_ != shared_) return false;
  if (source.IsPaged() || destination.IsPaged() || !source.glTexture_ || !destination.glTexture_) return false;
  if (source.format_ != kFmtA8R8G8B8 || destination.format_ != kFmtA8R8G8B8) return false;
  if (source.keyEnabled_ || destination.keyEnabled_ || source.IsLocked(0) || destination.IsLocked(0)) return false;
  if (src.Empty() || src.left < 0 || src.top < 0 || src.right > source.Width() || src.bottom > source.Height())
    return false;
  if (x < 0 || y < 0 || x + src.Width() > destination.Width() || y + src.Height() > destination.Height())
    return false;
  UseContext(im);
  Submit();
  // What the CPU copies hold and OpenGL does not yet goes first.
  UploadTexture(source);
  UploadTexture(destination);
  glCopyImageSubData(source.glTexture_, GL_TEXTURE_2D, 0, src.left, src.top, 0, destination.glTexture_,
                     GL_TEXTURE_2D, 0, x, y, 0, src.Width(), src.Height(), 1);
  ++stats_.glCalls;
  if (glGetError() != GL_NO_ERROR) return false;
  destination.gpuNewer_ = true;
  destination.version_ = NextTextureVersion();
  return true;
}

namespace {

ShaderKey BuildKey(const uint32_t* rs, const uint32_t (*ts)[kStageStateCount], Texture* const* textures) {
  ShaderKey key;
  for (uint32_t s = 0; s < kShadedStages; ++s) {
    StageKey& st = key.stages[s];
    uint32_t colorOp = ts[s][kTssColorOp];
    if (colorOp == kTopDisable || colorOp == 0 || colorOp > kTopLerp) break;
    st.colorOp = static_cast<uint8_t>(colorOp);
    st.colorArg0 = static_cast<uint8_t>(ts[s][kTssColorArg0] & 0x3F);
    st.colorArg1 = static_cast<uint8_t>(ts[s][kTssColorArg1] & 0x3F);
    st.colorArg2 = static_cast<uint8_t>(ts[s][kTssColorArg2] & 0x3F);
    st.alphaOp = static_cast<uint8_t>(std::min<uint32_t>(ts[s][kTssAlphaOp], 255));
    st.alphaArg0 = static_cast<uint8_t>(ts[s][kTssAlphaArg0] & 0x3F);
    st.alphaArg1 = static_cast<uint8_t>(ts[s][kTssAlphaArg1] & 0x3F);
    st.alphaArg2 = static_cast<uint8_t>(ts[s][kTssAlphaArg2] & 0x3F);
    st.resultArg = static_cast<uint8_t>(ts[s][kTssResultArg] & 0x3F);
    st.texCoord = static_cast<uint8_t>(ts[s][kTssTexCoordIndex] & 0xFFFF) ? 1 : 0;
    if (Texture* t = textures[s]) {
      st.texFlags = kStageTexBound;
      if (!HasAlpha(t->GetFormat())) st.texFlags |= kStageTexNoAlpha;
      if (t->HasColorKey()) st.texFlags |= kStageTexKeyed;
      if (t->IsPaged()) st.texFlags |= kStageTexLayered;
    }
  }
  if (rs[kRsAlphaTestEnable]) key.alphaFunc = static_cast<uint8_t>(std::min<uint32_t>(rs[kRsAlphaFunc], 8));
  if (rs[kRsFogEnable]) {
    switch (rs[kRsFogTableMode]) {
      case kFogLinear: key.fog = kShaderFogLinear; break;
      case kFogExp: key.fog = kShaderFogExp; break;
      case kFogExp2: key.fog = kShaderFogExp2; break;
      default: key.fog = kShaderFogVertex; break;
    }
  }
  key.specular = rs[kRsSpecularEnable] ? 1 : 0;
  key.colorKey = rs[kRsColorKeyEnable] ? 1 : 0;
  return key;
}

// The program of a key, built the first time it is asked for; null (with a
// message) when it cannot be built.
ProgramInfo* ProgramFor(Core::Impl& im, CoreStats& stats, const ShaderKey& key) {
  auto it = im.programs.find(key);
  if (it == im.programs.end()) {
    std::string log;
    GLuint program = BuildProgram(im, FragmentProgramSource(key), &log, key.world != 0);
    if (!program) {
      std::fprintf(stderr, "graphics: cannot build a program: %s\n", log.c_str());
      return nullptr;
    }
    ProgramInfo info;
    info.program = program;
    glUseProgram(program);
    im.gl.program = program;
    glUniform1i(glGetUniformLocation(program, "uSampler0"), 0);
    glUniform1i(glGetUniformLocation(program, "uSampler1"), 1);
    info.targetSize = glGetUniformLocation(program, "uTargetSize");
    info.tfactor = glGetUniformLocation(program, "uTFactor");
    info.constants = glGetUniformLocation(program, "uConst");
    info.alphaRef = glGetUniformLocation(program, "uAlphaRef");
    info.fogColor = glGetUniformLocation(program, "uFogColor");
    info.fog = glGetUniformLocation(program, "uFog");
    if (key.world) {
      info.view = glGetUniformLocation(program, "uView");
      info.project = glGetUniformLocation(program, "uProject");
      info.levels = glGetUniformLocation(program, "uLevels");
      info.vertexFog = glGetUniformLocation(program, "uVertexFog");
      info.wave = glGetUniformLocation(program, "uWave");
      info.waterColour = glGetUniformLocation(program, "uWaterColour");
    }
    it = im.programs.emplace(key, info).first;
    ++stats.programsBuilt;
  }
  return &it->second;
}

}  // namespace

void Core::SetSwapInterval(int interval) {
  if (!OnOwnerThread() || impl_->swapInterval == interval) return;
  UseContext(*impl_);
  SDL_GL_SetSwapInterval(interval);
  impl_->swapInterval = interval;
}

// Applies every state to OpenGL for the next batch; false when nothing can be drawn.
bool Core::ApplyDrawStates(bool world) {
  Impl& im = *impl_;
  CoreStats& stats = stats_;
  const uint32_t* rs = renderStates_;
  const auto& ts = stageStates_;
  const auto& ss = samplerStates_;
  Texture* const* textures = textures_;
  const Viewport& vp = viewport_;
  const Rect& scissorRect = scissor_;
  Texture* target = target_;
  Texture* drawTarget = target ? target : BackBuffer();
  Applier a{im, stats};
  if (!drawTarget) return false;
  UploadTexture(*drawTarget);  // texels written through a lock go in before drawing over them
  a.Framebuffer(drawTarget->glFramebuffer_);
  a.ViewportRect({0, 0, drawTarget->Width(), drawTarget->Height()});

  // Textures and their samplers; changed texels are sent first (through their own unit).
  for (int s = 0; s < 2; ++s) {
    if (textures[s] && textures[s] != drawTarget) UploadTexture(*textures[s]);
  }
  for (int s = 0; s < 2; ++s) {
    Texture* t = textures[s];
    if (t && t == drawTarget) t = nullptr;  // drawing a target into itself reads nothing
    if (t) {
      a.Bind(s, t->IsPaged(), t->glTexture_);
    } else {
      a.BindTexture(s, 0);
      continue;
    }
    GlShadow::Sampler& sh = im.gl.samplers[s];
    GLuint sampler = im.samplers[s];
    GLint wrapS = static_cast<GLint>(GlAddress(ss[s][kSampAddressU]));
    GLint wrapT = static_cast<GLint>(GlAddress(ss[s][kSampAddressV]));
    GLint mag = ss[s][kSampMagFilter] >= kFilterLinear ? GL_LINEAR : GL_NEAREST;
    GLint min = static_cast<GLint>(GlMinFilter(ss[s][kSampMinFilter], t->Levels() > 1 ? ss[s][kSampMipFilter] : 0));
    if (sh.wrapS != wrapS) { glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrapS); sh.wrapS = wrapS; ++stats.glCalls; }
    if (sh.wrapT != wrapT) { glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrapT); sh.wrapT = wrapT; ++stats.glCalls; }
    if (sh.magFilter != mag) { glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, mag); sh.magFilter = mag; ++stats.glCalls; }
    if (sh.minFilter != min) { glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, min); sh.minFilter = min; ++stats.glCalls; }
    uint32_t border = ss[s][kSampBorderColor];
    if (sh.border != border) {
      float c[4];
      ArgbToFloats(border, c);
      glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, c);
      sh.border = border;
      ++stats.glCalls;
    }
    float bias = FloatOf(ss[s][kSampMipLodBias]);
    if (sh.lodBias != bias) { glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, bias); sh.lodBias = bias; ++stats.glCalls; }
    GLint base = static_cast<GLint>(std::min<uint32_t>(ss[s][kSampMaxMipLevel], t->Levels() - 1));
    if (sh.baseLevel != base) { glSamplerParameteri(sampler, GL_TEXTURE_MIN_LOD, base); sh.baseLevel = base; ++stats.glCalls; }
  }

  // The program for the states.
  Texture* keyTextures[2] = {textures[0] == drawTarget ? nullptr : textures[0],
                             textures[1] == drawTarget ? nullptr : textures[1]};
  ShaderKey key = BuildKey(rs, ts, keyTextures);
  key.world = world ? 1 : 0;
  ProgramInfo* program = ProgramFor(im, stats, key);
  if (!program) return false;
  im.currentProgram = program;
  ProgramInfo& p = *program;
  a.Program(p.program);
  float tw = static_cast<float>(drawTarget->Width()), th = static_cast<float>(drawTarget->Height());
  if (p.fresh || p.lastTarget[0] != tw || p.lastTarget[1] != th) {
    glUniform2f(p.targetSize, tw, th);
    p.lastTarget[0] = tw;
    p.lastTarget[1] = th;
    ++stats.glCalls;
  }
  if (p.tfactor >= 0 && (p.fresh || p.lastTFactor != rs[kRsTextureFactor])) {
    float c[4];
    ArgbToFloats(rs[kRsTextureFactor], c);
    glUniform4fv(p.tfactor, 1, c);
    p.lastTFactor = rs[kRsTextureFactor];
    ++stats.glCalls;
  }
  if (p.constants >= 0 && (p.fresh || p.lastConst[0] != ts[0][kTssConstant] || p.lastConst[1] != ts[1][kTssConstant])) {
    float c[8];
    ArgbToFloats(ts[0][kTssConstant], c);
    ArgbToFloats(ts[1][kTssConstant], c + 4);
    glUniform4fv(p.constants, 2, c);
    p.lastConst[0] = ts[0][kTssConstant];
    p.lastConst[1] = ts[1][kTssConstant];
    ++stats.glCalls;
  }
  int alphaRef = static_cast<int>(rs[kRsAlphaRef] & 0xFF);
  if (p.alphaRef >= 0 && (p.fresh || p.lastAlphaRef != alphaRef)) {
    glUniform1i(p.alphaRef, alphaRef);
    p.lastAlphaRef = alphaRef;
    ++stats.glCalls;
  }
  if (p.fogColor >= 0 && (p.fresh || p.lastFogColor != rs[kRsFogColor])) {
    float c[4];
    ArgbToFloats(rs[kRsFogColor], c);
    glUniform4fv(p.fogColor, 1, c);
    p.lastFogColor = rs[kRsFogColor];
    ++stats.glCalls;
  }
  float fog[3] = {FloatOf(rs[kRsFogStart]), FloatOf(rs[kRsFogEnd]), FloatOf(rs[kRsFogDensity])};
  if (p.fog >= 0 && (p.fresh || std::memcmp(fog, p.lastFog, sizeof(fog)) != 0)) {
    glUniform3fv(p.fog, 1, fog);
    std::memcpy(p.lastFog, fog, sizeof(fog));
    ++stats.glCalls;
  }
  p.fresh = false;

  // Blending.
  a.Enable(GL_BLEND, rs[kRsAlphaBlendEnable] ? 1 : 0, im.gl.blend);
  if (rs[kRsAlphaBlendEnable]) {
    GLenum srcRgb = GlBlendFactor(rs[kRsSrcBlend], true);
    GLenum dstRgb = GlBlendFactor(rs[kRsDestBlend], false);
    if (rs[kRsSrcBlend] == kBlendBothSrcAlpha || rs[kRsSrcBlend] == kBlendBothInvSrcAlpha) {
      dstRgb = GlBlendFactor(rs[kRsSrcBlend], false);
    }
    GLenum srcA = srcRgb, dstA = dstRgb;
    GLenum eqRgb = GlBlendEquation(rs[kRsBlendOp]), eqA = eqRgb;
    if (rs[kRsSeparateAlphaBlendEnable]) {
      srcA = GlBlendFactor(rs[kRsSrcBlendAlpha], true);
      dstA = GlBlendFactor(rs[kRsDestBlendAlpha], false);
      eqA = GlBlendEquation(rs[kRsBlendOpAlpha]);
    }
    if (srcRgb != im.gl.srcRgb || dstRgb != im.gl.dstRgb || srcA != im.gl.srcA || dstA != im.gl.dstA) {
      glBlendFuncSeparate(srcRgb, dstRgb, srcA, dstA);
      im.gl.srcRgb = srcRgb;
      im.gl.dstRgb = dstRgb;
      im.gl.srcA = srcA;
      im.gl.dstA = dstA;
      ++stats.glCalls;
    }
    if (eqRgb != im.gl.eqRgb || eqA != im.gl.eqA) {
      glBlendEquationSeparate(eqRgb, eqA);
      im.gl.eqRgb = eqRgb;
      im.gl.eqA = eqA;
      ++stats.glCalls;
    }
    if (im.gl.blendColor != rs[kRsBlendFactor]) {
      float c[4];
      ArgbToFloats(rs[kRsBlendFactor], c);
      glBlendColor(c[0], c[1], c[2], c[3]);
      im.gl.blendColor = rs[kRsBlendFactor];
      ++stats.glCalls;
    }
  }

  // Depth.
  bool depthOn = rs[kRsZEnable] != 0;
  if ((depthOn || rs[kRsStencilEnable]) && !drawTarget->glDepth_ && !MakeDepthBuffer(*drawTarget)) return false;
  a.Enable(GL_DEPTH_TEST, depthOn ? 1 : 0, im.gl.depthTest);
  if (depthOn) {
    GLenum func = GlCompare(rs[kRsZFunc]);
    if (func != im.gl.depthFunc) {
      glDepthFunc(func);
      im.gl.depthFunc = func;
      ++stats.glCalls;
    }
  }
  a.DepthMask(depthOn && rs[kRsZWriteEnable] ? 1 : 0);

  // Stencil.
  bool stencilOn = rs[kRsStencilEnable] != 0;
  a.Enable(GL_STENCIL_TEST, stencilOn ? 1 : 0, im.gl.stencil);
  if (stencilOn) {
    GLenum func = GlCompare(rs[kRsStencilFunc]);
    GLint ref = static_cast<GLint>(rs[kRsStencilRef] & 0xFF);
    GLuint mask = rs[kRsStencilMask];
    if (func != im.gl.stencilFunc || ref != im.gl.stencilRef || mask != im.gl.stencilMask) {
      glStencilFunc(func, ref, mask);
      im.gl.stencilFunc = func;
      im.gl.stencilRef = ref;
      im.gl.stencilMask = mask;
      ++stats.glCalls;
    }
    GLenum f = GlStencilOp(rs[kRsStencilFail]), zf = GlStencilOp(rs[kRsStencilZFail]),
           pass = GlStencilOp(rs[kRsStencilPass]);
    if (f != im.gl.sFail || zf != im.gl.sZFail || pass != im.gl.sPass) {
      glStencilOp(f, zf, pass);
      im.gl.sFail = f;
      im.gl.sZFail = zf;
      im.gl.sPass = pass;
      ++stats.glCalls;
    }
    if (im.gl.stencilWriteMask != rs[kRsStencilWriteMask]) {
      glStencilMask(rs[kRsStencilWriteMask]);
      im.gl.stencilWriteMask = rs[kRsStencilWriteMask];
      ++stats.glCalls;
    }
  }

  // Culling (front faces are the ones clockwise on the screen).
  uint32_t cull = rs[kRsCullMode];
  a.Enable(GL_CULL_FACE, cull == kCullCw || cull == kCullCcw ? 1 : 0, im.gl.cull);
  if (cull == kCullCw || cull == kCullCcw) {
    // Front faces are clockwise: culling counter-clockwise triangles culls back faces.
    GLenum face = cull == kCullCcw ? GL_BACK : GL_FRONT;
    if (face != im.gl.cullFace) {
      glCullFace(face);
      im.gl.cullFace = face;
      ++stats.glCalls;
    }
  }

  a.ColorMask(TargetColorMask(rs[kRsColorWriteEnable], drawTarget));

  // Clipping to the viewport, and to the scissor rectangle when it is on.
  Rect clip{vp.x, vp.y, vp.x + vp.width, vp.y + vp.height};
  if (rs[kRsScissorTestEnable]) {
    clip.left = std::max(clip.left, scissorRect.left);
    clip.top = std::max(clip.top, scissorRect.top);
    clip.right = std::min(clip.right, scissorRect.right);
    clip.bottom = std::min(clip.bottom, scissorRect.bottom);
  }
  if (im.clipping) clip = Intersect(clip, im.clip);
  bool whole = clip.left <= 0 && clip.top <= 0 && clip.right >= drawTarget->Width() &&
               clip.bottom >= drawTarget->Height();
  a.Scissor(!whole, clip);
  drawTarget->gpuNewer_ = drawTarget->glFramebuffer_ != 0;
  drawTarget->version_ = NextTextureVersion();
  return true;
}

bool Core::DrawPrimitive(uint32_t type, uint32_t primCount, const void* vertices, uint32_t stride) {
  uint32_t count = VertexCountFor(type, primCount);
  if (count == 0) return primCount == 0 && type >= kPrimPointList && type <= kPrimTriangleFan;
  return DrawIndexedPrimitive(type, count, primCount, nullptr, vertices, stride);
}

bool Core::DrawIndexedPrimitive(uint32_t type, uint32_t vertexCount, uint32_t primCount, const uint16_t* indices,
                                const void* vertices, uint32_t stride) {
  if (!OnOwnerThread() || !vertices) return false;
  uint32_t need = VertexStride(fvf_);
  if (need == 0 || (fvf_ & kFvfPositionMask) != kFvfXyzRhw || stride < need) return false;
  uint32_t indexCount = VertexCountFor(type, primCount);
  if (indexCount == 0) return false;
  if (!indices && indexCount > vertexCount) return false;
  Impl& im = *impl_;
  UseContext(im);
  RecordOnTarget();
  ++stats_.primitivesIn;
  int cls = type == kPrimPointList ? kClassPoints
            : (type == kPrimLineList || type == kPrimLineStrip) ? kClassLines
                                                                  : kClassTriangles;
  if (!im.vertices.empty() && (im.statesDirty || im.batchClass != cls)) Flush();
  if (im.vertices.empty() || im.statesDirty) {
    if (im.recording ? !TakeStates() : !ApplyDrawStates()) {
      return false;
    }
    im.statesDirty = false;
    im.batchClass = cls;
  }
  // The stages' textures take part in this batch; a page layer swapped in
  // since the states were applied sends its changed texels now (the batch's
  // draw comes after).
  float layers[2] = {0.0f, 0.0f};
  for (int s = 0; s < 2; ++s) {
    Texture* t = textures_[s];
    if (!t) continue;
    t->batchStamp_ = im.batchSerial;
    // Changing or destroying it before the present sends the frame first.
    if (im.recording) t->frameStamp_ = im.frameSerial;
    if (t->page_) {
      UploadTexture(*t);
      layers[s] = static_cast<float>(t->layer_);
    }
  }

  // Vertices into the batch.
  size_t base = im.vertices.size();
  if (base + vertexCount > 0xFFFFFFF0u) return false;
  im.vertices.resize(base + vertexCount);
  const uint8_t* src = static_cast<const uint8_t*>(vertices);
  bool hasDiffuse = fvf_ & kFvfDiffuse, hasSpecular = fvf_ & kFvfSpecular;
  uint32_t texCount = (fvf_ & kFvfTexCountMask) >> kFvfTexCountShift;
  for (uint32_t i = 0; i < vertexCount; ++i, src += stride) {
    GlVertex& v = im.vertices[base + i];
    std::memcpy(&v.x, src, 16);
    size_t off = 16;
    if (hasDiffuse) {
      std::memcpy(&v.diffuse, src + off, 4);
      off += 4;
    } else {
      v.diffuse = 0xFFFFFFFFu;
    }
    if (hasSpecular) {
      std::memcpy(&v.specular, src + off, 4);
      off += 4;
    } else {
      v.specular = 0xFF000000u;
    }
    v.u0 = v.v0 = v.u1 = v.v1 = 0.0f;
    if (texCount >= 1) std::memcpy(&v.u0, src + off, 8);
    if (texCount >= 2) std::memcpy(&v.u1, src + off + 8, 8);
    v.layer0 = layers[0];
    v.layer1 = layers[1];
  }

  // Indices into the batch, strips and fans turned into lists.
  auto index = [&](uint32_t i) -> uint32_t {
    uint32_t k = indices ? indices[i] : i;
    return static_cast<uint32_t>(base) + std::min(k, vertexCount - 1);
  };
  auto& out = im.indices;
  const size_t firstIndex = out.size();
  // The paged textures this draw samples, for the comparison with the next frame.
  auto recordUses = [&] {
    if (!im.recording) return;
    for (uint32_t s = 0; s < 2; ++s) {
      Texture* t = textures_[s];
      if (!t || !t->page_) continue;
      const size_t count = out.size() - firstIndex;
      auto last = std::find_if(im.uses.rbegin(), im.uses.rend(), [s](const LayerUse& u) { return u.stage == s; });
      if (last != im.uses.rend() && last->texture == t && last->version == t->version_ &&
          last->firstIndex + last->indexCount == firstIndex) {
        last->indexCount += count;
      } else {
        im.uses.push_back({t, t->version_, s, firstIndex, count});
      }
    }
  };
  switch (type) {
    case kPrimTriangleList:
    case kPrimLineList:
    case kPrimPointList:
      for (uint32_t i = 0; i < indexCount; ++i) out.push_back(index(i));
      break;
    case kPrimTriangleStrip:
      for (uint32_t k = 0; k < primCount; ++k) {
        if (k & 1) {
          out.push_back(index(k + 1));
          out.push_back(index(k));
        } else {
          out.push_back(index(k));
          out.push_back(index(k + 1));
        }
        out.push_back(index(k + 2));
      }
      break;
    case kPrimTriangleFan:
      for (uint32_t k = 0; k < primCount; ++k) {
        out.push_back(index(0));
        out.push_back(index(k + 1));
        out.push_back(index(k + 2));
      }
      break;
    case kPrimLineStrip:
      for (uint32_t k = 0; k < primCount; ++k) {
        out.push_back(index(k));
        out.push_back(index(k + 1));
      }
      break;
    default:
      return false;
  }
  recordUses();
  return true;
}

// ---------------------------------------------------------------- world meshes

WorldMesh::~WorldMesh() {
  if (shared_ && shared_->core) shared_->core->OnMeshDestroyed(this);
}

void Core::OnMeshDestroyed(WorldMesh* mesh) {
  Impl& im = *impl_;
  if (!OnOwnerThread()) return;  // cannot reach OpenGL from here; the objects are lost with the context
  UseContext(im);
  // A recorded frame that draws it is sent now; the next is drawn whole (its
  // address may come again with another mesh).
  StopRecording();
  im.lastShown = false;
  if (im.gl.vao == mesh->vao_) im.gl.vao = ~0u;
  glDeleteVertexArrays(1, &mesh->vao_);
  glDeleteBuffers(1, &mesh->vbo_);
  mesh->vao_ = mesh->vbo_ = 0;
  mesh->shared_.reset();
}

std::unique_ptr<WorldMesh> Core::CreateWorldMesh(const WorldVertex* vertices, uint32_t vertexCount) {
  constexpr uint32_t kMostVertices = 1u << 26;  // 2 GiB of vertices: more is no map's
  if (!OnOwnerThread() || !vertices || vertexCount == 0 || vertexCount % 4 != 0 || vertexCount > kMostVertices)
    return nullptr;
  Impl& im = *impl_;
  UseContext(im);
  Flush();  // the batch being gathered goes first: the bindings change below
  if (!im.quadIbo) {
    std::vector<uint16_t> pattern;
    pattern.reserve(Impl::kWorldQuadsPerDraw * 6);
    for (uint32_t q = 0; q < Impl::kWorldQuadsPerDraw; ++q)
      for (uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) pattern.push_back(static_cast<uint16_t>(4 * q + k));
    glGenBuffers(1, &im.quadIbo);
    // Bound through the rings' vertex array object; its own index buffer is put back.
    if (im.gl.vao != im.vao) glBindVertexArray(im.vao);
    im.gl.vao = im.vao;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, im.quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(uint16_t)), pattern.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, im.ibo);
  }
  std::unique_ptr<WorldMesh> mesh(new WorldMesh());
  mesh->shared_ = shared_;
  mesh->quads_ = vertexCount / 4;
  glGenVertexArrays(1, &mesh->vao_);
  glGenBuffers(1, &mesh->vbo_);
  glBindVertexArray(mesh->vao_);
  im.gl.vao = mesh->vao_;
  glBindBuffer(GL_ARRAY_BUFFER, mesh->vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size_t(vertexCount) * sizeof(WorldVertex)), vertices,
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, im.quadIbo);
  const GLsizei stride = sizeof(WorldVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
  // The layers are the same for every vertex of a draw: a value of the attribute, not an array.
  glDisableVertexAttribArray(5);
  stats_.glCalls += 14;
  return mesh;
}

bool Core::DrawWorldQuads(const WorldMesh& mesh, const WorldView& view, const QuadRange* ranges,
                          uint32_t rangeCount) {
  return DrawMeshQuads(mesh, view, nullptr, ranges, rangeCount);
}

bool Core::DrawWaterQuads(const WorldMesh& mesh, const WorldView& view, const WaterWave& wave,
                          const QuadRange* ranges, uint32_t rangeCount) {
  return DrawMeshQuads(mesh, view, &wave, ranges, rangeCount);
}

bool Core::DrawMeshQuads(const WorldMesh& mesh, const WorldView& view, const WaterWave* wave,
                         const QuadRange* ranges, uint32_t rangeCount) {
  if (!OnOwnerThread() || mesh.shared_ != shared_ || !mesh.vao_ || (rangeCount && !ranges)) return false;
  for (uint32_t i = 0; i < rangeCount; ++i)
    if (ranges[i].first > mesh.quads_ || ranges[i].count > mesh.quads_ - ranges[i].first) return false;
  Impl& im = *impl_;
  UseContext(im);
  RecordOnTarget();
  Flush();
  ++stats_.primitivesIn;
  // The next pre-transformed batch takes its states (and program) anew.
  im.statesDirty = true;
  if (im.recording) {
    if (!TakeStates()) return false;
    RecordedFrame& f = im.frame;
    RecordedOp op;
    op.states = static_cast<uint32_t>(f.states.size() - 1);
    op.mesh = &mesh;
    op.view = static_cast<uint32_t>(f.views.size());
    f.views.push_back(view);
    if (wave) {
      op.water = true;
      op.wave = static_cast<uint32_t>(f.waves.size());
      f.waves.push_back(*wave);
    }
    op.firstRange = f.ranges.size();
    op.rangeCount = rangeCount;
    f.ranges.insert(f.ranges.end(), ranges, ranges + rangeCount);
    op.bounds = RecordTargetRect();  // where its quads land is not worked out
    const RecordedStates& st = f.states[op.states];
    op.bounds = Intersect(op.bounds, {st.viewport.x, st.viewport.y, st.viewport.x + st.viewport.width,
                                      st.viewport.y + st.viewport.height});
    if (st.render[kRsScissorTestEnable]) op.bounds = Intersect(op.bounds, st.scissor);
    f.ops.push_back(op);
    ++im.batchSerial;
    return true;
  }
  if (!ApplyDrawStates(true)) return false;
  SendWorldQuads(mesh, view, wave, ranges, rangeCount);
  return true;
}

void Core::SendWorldQuads(const WorldMesh& mesh, const WorldView& view, const WaterWave* wave,
                          const QuadRange* ranges, uint32_t rangeCount) {
  Impl& im = *impl_;
  float layers[2] = {0.0f, 0.0f};
  for (int s = 0; s < 2; ++s) {
    Texture* t = textures_[s];
    if (!t) continue;
    t->batchStamp_ = im.batchSerial;
    if (t->page_) layers[s] = static_cast<float>(t->layer_);
  }
  ProgramInfo& p = *im.currentProgram;
  glUniform1fv(p.view, 12, view.view);
  glUniform4f(p.project, view.focalX, view.focalY, view.centreX, view.centreY);
  glUniform3f(p.levels, view.levels[0], view.levels[1], view.levels[2]);
  glUniform3f(p.vertexFog, view.vertexFog ? 1.0f : 0.0f, view.fogStart, view.fogEnd);
  if (wave) {
    glUniform4f(p.wave, 1.0f, wave->height, wave->pitch, wave->phase);
    const auto channel = [&](int shift) { return static_cast<float>((wave->colour >> shift) & 0xFFu) / 255.0f; };
    glUniform4f(p.waterColour, channel(16), channel(8), channel(0), channel(24));
  } else {
    glUniform4f(p.wave, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  if (im.gl.vao != mesh.vao_) {
    glBindVertexArray(mesh.vao_);
    im.gl.vao = mesh.vao_;
  }
  glVertexAttrib2f(5, layers[0], layers[1]);
  stats_.glCalls += 6;
  // One OpenGL draw of every range (a range longer than the index pattern
  // in pieces of it).
  im.worldCounts.clear();
  im.worldBases.clear();
  for (uint32_t i = 0; i < rangeCount; ++i) {
    for (uint32_t done = 0; done < ranges[i].count; done += Impl::kWorldQuadsPerDraw) {
      const uint32_t quads = std::min(Impl::kWorldQuadsPerDraw, ranges[i].count - done);
      im.worldCounts.push_back(static_cast<GLsizei>(quads * 6));
      im.worldBases.push_back(static_cast<GLint>(4 * (ranges[i].first + done)));
    }
  }
  if (!im.worldCounts.empty()) {
    im.worldOffsets.assign(im.worldCounts.size(), nullptr);
    glMultiDrawElementsBaseVertex(GL_TRIANGLES, im.worldCounts.data(), GL_UNSIGNED_SHORT, im.worldOffsets.data(),
                                  static_cast<GLsizei>(im.worldCounts.size()), im.worldBases.data());
    ++stats_.glCalls;
    ++stats_.drawCalls;
  }
  ++im.batchSerial;
}

namespace {

// Gives both rings fresh storage (the vertex array object bound), each at
// least large enough for what is to go in next; a ring that filled doubles.
void RenewRings(Core::Impl& im, size_t vertexBytes, size_t indexBytes) {
  if (im.vboUsed + vertexBytes > im.vboSize) im.vboSize = std::min(im.vboSize * 2, Core::Impl::kVboSize);
  if (im.iboUsed + indexBytes > im.iboSize) im.iboSize = std::min(im.iboSize * 2, Core::Impl::kIboSize);
  while (im.vboSize < vertexBytes && im.vboSize < Core::Impl::kVboSize) im.vboSize *= 2;
  while (im.iboSize < indexBytes && im.iboSize < Core::Impl::kIboSize) im.iboSize *= 2;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.vboSize), nullptr, GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.iboSize), nullptr, GL_STREAM_DRAW);
  im.vboUsed = im.iboUsed = 0;
}

}  // namespace

void Core::Flush() {
  Impl& im = *impl_;
  if (im.vertices.empty()) return;
  if (im.recording) {
    RecordBatch();
    return;
  }
  SendBatch();
}

void Core::SendBatch() {
  Impl& im = *impl_;
  UseContext(im);
  if (im.gl.vao != im.vao) {
    glBindVertexArray(im.vao);
    im.gl.vao = im.vao;
    ++stats_.glCalls;
  }
  size_t vbytes = im.vertices.size() * sizeof(GlVertex);
  size_t ibytes = im.indices.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, im.vbo);
  GLenum mode = im.batchClass == kClassPoints ? GL_POINTS : im.batchClass == kClassLines ? GL_LINES : GL_TRIANGLES;
  if (vbytes > Impl::kVboSize || ibytes > Impl::kIboSize) {
    // Larger than the rings: a buffer of its own size this once.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), im.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), im.indices.data(), GL_STREAM_DRAW);
    glDrawElements(mode, static_cast<GLsizei>(im.indices.size()), GL_UNSIGNED_INT, nullptr);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.vboSize), nullptr, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.iboSize), nullptr, GL_STREAM_DRAW);
    im.vboUsed = im.iboUsed = 0;
    stats_.glCalls += 4;
  } else {
    if (im.vboUsed + vbytes > im.vboSize || im.iboUsed + ibytes > im.iboSize) {
      RenewRings(im, vbytes, ibytes);
      stats_.glCalls += 2;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(im.vboUsed), static_cast<GLsizeiptr>(vbytes),
                    im.vertices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(im.iboUsed), static_cast<GLsizeiptr>(ibytes),
                    im.indices.data());
    glDrawElementsBaseVertex(mode, static_cast<GLsizei>(im.indices.size()), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(im.iboUsed), static_cast<GLint>(im.vboUsed / sizeof(GlVertex)));
    im.vboUsed += vbytes;
    im.iboUsed += ibytes;
  }
  stats_.glCalls += 3;
  ++stats_.drawCalls;
  ++im.batchSerial;
  im.vertices.clear();
  im.indices.clear();
  im.uses.clear();
}

bool Core::Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil, const Rect* rects, uint32_t rectCount) {
  if (!OnOwnerThread()) return false;
  Impl& im = *impl_;
  RecordOnTarget();
  if (!im.recording) return ClearNow(flags, argb, z, stencil, rects, rectCount);
  UseContext(im);
  Flush();
  if (!(flags & (kClearTarget | kClearZBuffer | kClearStencil))) return true;
  if (!TakeStates()) return false;
  Rect vp{viewport_.x, viewport_.y, viewport_.x + viewport_.width, viewport_.y + viewport_.height};
  Rect whole = RecordTargetRect();
  auto record = [&](const Rect& r) {
    RecordedOp op;
    op.clear = true;
    op.states = static_cast<uint32_t>(im.frame.states.size() - 1);
    op.flags = flags;
    op.argb = argb;
    op.z = z;
    op.stencil = stencil;
    op.rect = r;
    op.bounds = Intersect(Intersect(r, vp), whole);
    im.frame.ops.push_back(op);
  };
  if (rects && rectCount > 0) {
    for (uint32_t i = 0; i < rectCount; ++i) record(rects[i]);
  } else {
    record(vp);
  }
  // The states taken for the clear are not a batch's.
  im.statesDirty = true;
  return true;
}

bool Core::ClearNow(uint32_t flags, uint32_t argb, float z, uint32_t stencil, const Rect* rects,
                    uint32_t rectCount) {
  Impl& im = *impl_;
  UseContext(im);
  Flush();
  Texture* drawTarget = target_ ? target_ : BackBuffer();
  if (!drawTarget) return false;
  UploadTexture(*drawTarget);
  Applier a{im, stats_};
  a.Framebuffer(drawTarget->glFramebuffer_);
  a.ViewportRect({0, 0, drawTarget->Width(), drawTarget->Height()});
  GLbitfield mask = 0;
  float c[4] = {};
  if (flags & kClearTarget) {
    mask |= GL_COLOR_BUFFER_BIT;
    ArgbToFloats(argb, c);
    if (drawTarget->GetFormat() == kFmtX8R8G8B8) c[3] = 1.0f;
    glClearColor(c[0], c[1], c[2], c[3]);
    a.ColorMask(0xF);
    ++stats_.glCalls;
  }
  if ((flags & (kClearZBuffer | kClearStencil)) && !drawTarget->glDepth_) {
    // Before the target has its depth buffer a whole clear is kept for it.
    Rect vpRect{viewport_.x, viewport_.y, viewport_.x + viewport_.width, viewport_.y + viewport_.height};
    bool whole = true;
    for (uint32_t i = 0; rects && i < rectCount && whole; ++i) {
      Rect r = rects[i];
      whole = r.left <= 0 && r.top <= 0 && r.right >= drawTarget->Width() && r.bottom >= drawTarget->Height();
    }
    whole = whole && vpRect.left <= 0 && vpRect.top <= 0 && vpRect.right >= drawTarget->Width() &&
            vpRect.bottom >= drawTarget->Height();
    if (whole) {
      if (flags & kClearZBuffer) {
        drawTarget->depthClearPending_ = true;
        drawTarget->depthClearValue_ = std::clamp(z, 0.0f, 1.0f);
      }
      if (flags & kClearStencil) {
        drawTarget->stencilClearPending_ = true;
        drawTarget->stencilClearValue_ = static_cast<uint8_t>(stencil & 0xFF);
      }
      flags &= ~(kClearZBuffer | kClearStencil);
    } else if (!MakeDepthBuffer(*drawTarget)) {
      return false;
    }
  }
  if (flags & kClearZBuffer) {
    mask |= GL_DEPTH_BUFFER_BIT;
    glClearDepth(std::clamp(z, 0.0f, 1.0f));
    a.DepthMask(1);
    ++stats_.glCalls;
  }
  if (flags & kClearStencil) {
    mask |= GL_STENCIL_BUFFER_BIT;
    glClearStencil(static_cast<GLint>(stencil & 0xFF));
    glStencilMask(0xFF);
    im.gl.stencilWriteMask = 0xFF;
    stats_.glCalls += 2;
  }
  if (mask == 0) return true;
  Rect vp{viewport_.x, viewport_.y, viewport_.x + viewport_.width, viewport_.y + viewport_.height};
  bool wholeColour = false;
  auto clearRect = [&](Rect r) {
    r.left = std::max(r.left, vp.left);
    r.top = std::max(r.top, vp.top);
    r.right = std::min(r.right, vp.right);
    r.bottom = std::min(r.bottom, vp.bottom);
    if (im.clipping) r = Intersect(r, im.clip);
    if (r.Empty()) return;
    bool whole = r.left <= 0 && r.top <= 0 && r.right >= drawTarget->Width() && r.bottom >= drawTarget->Height();
    a.Scissor(!whole, r);
    glClear(mask);
    ++stats_.glCalls;
    wholeColour = wholeColour || (whole && (mask & GL_COLOR_BUFFER_BIT));
  };
  if (rects && rectCount > 0) {
    for (uint32_t i = 0; i < rectCount; ++i) clearRect(rects[i]);
  } else {
    clearRect(vp);
  }
  drawTarget->gpuNewer_ = true;
  drawTarget->version_ = NextTextureVersion();
  // Cleared whole to one colour: until its next change the target is that
  // colour everywhere (what a present of it needs to know).
  if (wholeColour) {
    drawTarget->solidVersion_ = drawTarget->version_;
    std::copy(std::begin(c), std::end(c), drawTarget->solidColour_);
  }
  im.statesDirty = true;  // masks and scissor were changed for the clear
  return true;
}

bool Core::MakeDepthBuffer(Texture& target) {
  if (target.glDepth_) return true;
  if (!target.glFramebuffer_) return false;
  Impl& im = *impl_;
  Applier a{im, stats_};
  a.Framebuffer(target.glFramebuffer_);
  glGenRenderbuffers(1, &target.glDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, target.glDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.Width(), target.Height());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.glDepth_);
  stats_.glCalls += 4;
  GLbitfield mask = 0;
  if (target.depthClearPending_) {
    glClearDepth(target.depthClearValue_);
    a.DepthMask(1);
    mask |= GL_DEPTH_BUFFER_BIT;
    ++stats_.glCalls;
  }
  if (target.stencilClearPending_) {
    glClearStencil(target.stencilClearValue_);
    glStencilMask(0xFF);
    im.gl.stencilWriteMask = 0xFF;
    mask |= GL_STENCIL_BUFFER_BIT;
    stats_.glCalls += 2;
  }
  if (mask) {
    a.Enable(GL_SCISSOR_TEST, 0, im.gl.scissor);
    glClear(mask);
    ++stats_.glCalls;
    im.statesDirty = true;  // masks and scissor were changed for the clear
  }
  target.depthClearPending_ = target.stencilClearPending_ = false;
  return glGetError() == GL_NO_ERROR;
}

bool Core::SetRenderTarget(Texture* target) {
  if (!OnOwnerThread()) return false;
  if (target && (!target->IsRenderTarget() || target->shared_ != shared_)) return false;
  if (target == target_) return true;
  Flush();
  target_ = target;
  viewport_ = target ? Viewport{0, 0, target->Width(), target->Height(), 0.0f, 1.0f}
                     : Viewport{0, 0, bbWidth_, bbHeight_, 0.0f, 1.0f};
  impl_->statesDirty = true;
  return true;
}

bool Core::ReadTarget(const Rect& rect, Image& out) {
  if (!OnOwnerThread()) return false;
  Impl& im = *impl_;
  Texture* drawTarget = target_ ? target_ : BackBuffer();
  if (!drawTarget || rect.Empty() || rect.left < 0 || rect.top < 0 || rect.right > drawTarget->Width() ||
      rect.bottom > drawTarget->Height()) {
    return false;
  }
  UseContext(im);
  Submit();
  UploadTexture(*drawTarget);
  out.Reset(rect.Width(), rect.Height(), kFmtX8R8G8B8);
  Applier a{im, stats_};
  a.Framebuffer(drawTarget->glFramebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(rect.left, rect.top, rect.Width(), rect.Height(), GL_BGRA, GL_UNSIGNED_BYTE, out.bytes.data());
  stats_.glCalls += 3;
  if (drawTarget->GetFormat() == kFmtA8R8G8B8) out.format = kFmtA8R8G8B8;
  return glGetError() == GL_NO_ERROR;
}

bool Core::ReadBackBuffer(Image& out) {
  if (!OnOwnerThread()) return false;
  Texture* keep = target_;
  target_ = nullptr;
  bool ok = ReadTarget({0, 0, bbWidth_, bbHeight_}, out);
  target_ = keep;
  return ok;
}

bool Core::WriteBackBuffer(const Image& image) {
  if (!OnOwnerThread() || image.Empty()) return false;
  Texture* keep = target_;
  target_ = nullptr;
  Rect whole{0, 0, std::min(image.width, bbWidth_), std::min(image.height, bbHeight_)};
  bool ok = BlitImage(image, whole, whole, false);
  target_ = keep;
  return ok;
}

namespace {

// The copy programs use the drawing programs' vertex program, which puts pixel
// centres on whole numbers: the quad's corners, on pixel edges, go in half a
// pixel less, and at depth 0.5 (0 in clip space).
void DrawBlitQuad(Core::Impl& im, CoreStats& stats, const Rect& dst, float u0, float v0, float u1, float v1) {
  GlVertex q[4] = {};
  float x0 = static_cast<float>(dst.left) - 0.5f, y0 = static_cast<float>(dst.top) - 0.5f;
  float x1 = static_cast<float>(dst.right) - 0.5f, y1 = static_cast<float>(dst.bottom) - 0.5f;
  q[0] = {x0, y0, 0.5f, 1, 0xFFFFFFFFu, 0, u0, v0, 0, 0, 0, 0};
  q[1] = {x1, y0, 0.5f, 1, 0xFFFFFFFFu, 0, u1, v0, 0, 0, 0, 0};
  q[2] = {x0, y1, 0.5f, 1, 0xFFFFFFFFu, 0, u0, v1, 0, 0, 0, 0};
  q[3] = {x1, y1, 0.5f, 1, 0xFFFFFFFFu, 0, u1, v1, 0, 0, 0, 0};
  if (im.gl.vao != im.vao) {
    glBindVertexArray(im.vao);
    im.gl.vao = im.vao;
  }
  glBindBuffer(GL_ARRAY_BUFFER, im.vbo);
  // The quad starts on a whole vertex: the room is counted from there.
  size_t first = (im.vboUsed + sizeof(GlVertex) - 1) / sizeof(GlVertex);
  if (first * sizeof(GlVertex) + sizeof(q) > im.vboSize) {
    im.vboUsed = first * sizeof(GlVertex);
    RenewRings(im, sizeof(q), 0);
    first = 0;
  }
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(GlVertex)), sizeof(q), q);
  glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(first), 4);
  im.vboUsed = (first + 4) * sizeof(GlVertex);
  stats.glCalls += 3;
  ++stats.drawCalls;
}

}  // namespace

// Prepares OpenGL for a copy into the current target: no blending, depth,
// stencil, culling or scissor, the copy program bound. Returns the target.
Texture* Core::BeginBlit(bool keyed, int filter, int layer) {
  Impl& im = *impl_;
  CoreStats& stats = stats_;
  Texture* drawTarget = target_ ? target_ : BackBuffer();
  UploadTexture(*drawTarget);
  Applier a{im, stats};
  a.Framebuffer(drawTarget->glFramebuffer_);
  a.ViewportRect({0, 0, drawTarget->Width(), drawTarget->Height()});
  a.Enable(GL_BLEND, 0, im.gl.blend);
  a.Enable(GL_DEPTH_TEST, 0, im.gl.depthTest);
  a.Enable(GL_STENCIL_TEST, 0, im.gl.stencil);
  a.Enable(GL_CULL_FACE, 0, im.gl.cull);
  a.Enable(GL_SCISSOR_TEST, 0, im.gl.scissor);
  a.ColorMask(TargetColorMask(0xF, drawTarget));
  if (layer >= 0) {
    a.Program(im.blitArrayProgram);
    glUniform1i(im.blitArrayKeyed, keyed ? 1 : 0);
    glUniform2f(im.blitArraySrcSize, static_cast<float>(drawTarget->Width()),
                static_cast<float>(drawTarget->Height()));
    glUniform1f(im.blitArrayLayer, static_cast<float>(layer));
    ++stats.glCalls;
  } else {
    a.Program(im.blitProgram);
    glUniform1i(im.blitKeyed, keyed ? 1 : 0);
    glUniform2f(im.blitSrcSize, static_cast<float>(drawTarget->Width()), static_cast<float>(drawTarget->Height()));
  }
  GlShadow::Sampler& sh = im.gl.samplers[0];
  glSamplerParameteri(im.samplers[0], GL_TEXTURE_MIN_FILTER, filter);
  glSamplerParameteri(im.samplers[0], GL_TEXTURE_MAG_FILTER, filter);
  glSamplerParameteri(im.samplers[0], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(im.samplers[0], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(im.samplers[0], GL_TEXTURE_MIN_LOD, 0);
  sh.minFilter = filter;
  sh.magFilter = filter;
  sh.wrapS = sh.wrapT = GL_CLAMP_TO_EDGE;
  sh.baseLevel = 0;
  stats.glCalls += 7;
  im.statesDirty = true;
  drawTarget->gpuNewer_ = true;
  drawTarget->version_ = NextTextureVersion();
  return drawTarget;
}

bool Core::BlitImage(const Image& image, const Rect& src, const Rect& dst, bool linear, const uint32_t* keyLow,
                     const uint32_t* keyHigh) {
  if (!OnOwnerThread() || image.Empty() || src.Empty() || dst.Empty()) return false;
  if (src.left < 0 || src.top < 0 || src.right > image.width || src.bottom > image.height) return false;
  if (src.Width() > maxTextureSize_ || src.Height() > maxTextureSize_) return false;
  Impl& im = *impl_;
  if (!target_ && !BackBuffer()) return false;
  UseContext(im);
  Submit();
  impl_->lastShown = false;
  if (!MakeCopyProgram(im, false)) return false;
  bool keyed = keyLow && keyHigh;
  BeginBlit(keyed, linear ? GL_LINEAR : GL_NEAREST);
  ExpandToArgb(image, src, keyed, keyed ? *keyLow : 0, keyed ? *keyHigh : 0, im.scratch);
  if (!keyed && !HasAlpha(image.format)) {
    for (uint32_t& p : im.scratch) p |= 0xFF000000u;
  }
  Applier a{im, stats_};
  a.BindTexture(0, im.blitTexture);
  a.ActiveUnit(0);
  if (im.blitTexW < src.Width() || im.blitTexH < src.Height()) {
    im.blitTexW = std::max(im.blitTexW, src.Width());
    im.blitTexH = std::max(im.blitTexH, src.Height());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, im.blitTexW, im.blitTexH, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    stats_.glCalls += 2;
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, src.Width(), src.Height(), GL_BGRA, GL_UNSIGNED_BYTE, im.scratch.data());
  ++stats_.glCalls;
  float tw = static_cast<float>(im.blitTexW), th = static_cast<float>(im.blitTexH);
  DrawBlitQuad(im, stats_, dst, 0.0f, 0.0f, static_cast<float>(src.Width()) / tw, static_cast<float>(src.Height()) / th);
  return glGetError() == GL_NO_ERROR;
}

bool Core::BlitTexture(Texture& texture, const Rect& src, const Rect& dst, bool linear) {
  if (!OnOwnerThread() || texture.shared_ != shared_ || src.Empty() || dst.Empty()) return false;
  if (src.left < 0 || src.top < 0 || src.right > texture.Width() || src.bottom > texture.Height()) return false;
  Impl& im = *impl_;
  Texture* drawTarget = target_ ? target_ : BackBuffer();
  if (!drawTarget || &texture == drawTarget) return false;
  UseContext(im);
  Submit();
  impl_->lastShown = false;
  UploadTexture(texture);
  if (src.Width() == dst.Width() && src.Height() == dst.Height() && texture.glFramebuffer_ &&
      texture.GetFormat() == drawTarget->GetFormat() && dst.left >= 0 && dst.top >= 0 &&
      dst.right <= drawTarget->Width() && dst.bottom <= drawTarget->Height()) {
    // Between render targets of one format at the same size the copy is of the
    // texels as they are, which the driver does without drawing.
    UploadTexture(*drawTarget);
    Applier a{im, stats_};
    a.Enable(GL_SCISSOR_TEST, 0, im.gl.scissor);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, texture.glFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawTarget->glFramebuffer_);
    glBlitFramebuffer(src.left, src.top, src.right, src.bottom, dst.left, dst.top, dst.right, dst.bottom,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget->glFramebuffer_);
    im.gl.framebuffer = drawTarget->glFramebuffer_;
    stats_.glCalls += 4;
    drawTarget->gpuNewer_ = true;
  drawTarget->version_ = NextTextureVersion();
    im.statesDirty = true;
    return glGetError() == GL_NO_ERROR;
  }
  if (!MakeCopyProgram(im, texture.IsPaged())) return false;
  BeginBlit(false, linear ? GL_LINEAR : GL_NEAREST, texture.IsPaged() ? static_cast<int>(texture.layer_) : -1);
  Applier a{im, stats_};
  a.Bind(0, texture.IsPaged(), texture.glTexture_);
  float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
  DrawBlitQuad(im, stats_, dst, static_cast<float>(src.left) / tw, static_cast<float>(src.top) / th,
               static_cast<float>(src.right) / tw, static_cast<float>(src.bottom) / th);
  return glGetError() == GL_NO_ERROR;
}

bool Core::Present() {
  if (!OnOwnerThread()) return false;
  UseContext(*impl_);
  Flush();
  if (EndRecordedFrame(nullptr)) return true;
  Texture* picture = BackBuffer();
  return picture ? ShowInWindow(*picture) : false;
}

bool Core::PresentTexture(Texture& texture) {
  if (!OnOwnerThread() || texture.shared_ != shared_ || !texture.IsRenderTarget() || texture.IsPaged()) return false;
  if (texture.Width() != bbWidth_ || texture.Height() != bbHeight_) return false;
  UseContext(*impl_);
  Flush();
  if (EndRecordedFrame(&texture)) return true;
  UploadTexture(texture);
  return ShowInWindow(texture);
}

bool Core::ShowInWindow(Texture& picture) {
  Impl& im = *impl_;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(im.window, &w, &h);
  if (w <= 0 || h <= 0) {
    // Not shown: what it changed is not in the window, the next frame is shown whole.
    ForgetKeptFrame();
    return true;
  }
  // A window shown by copy keeps the buffer it was given until a swap: only
  // a swap makes the window system (Mesa's software renderer) look at the
  // window's size again. Rectangles of a window that grew or shrank since
  // would be copied from rows that buffer does not have (the X server refuses
  // them, and Xlib ends the program), so the old buffer is swapped out first
  // and the frame is drawn whole into the new one.
  const bool bufferRemade = im.windowAge && im.windowAge->ShowsByCopy() &&
                            (w != im.copyBufferWidth || h != im.copyBufferHeight);
  if (bufferRemade) {
    SDL_GL_SwapWindow(im.window);
    im.copyBufferWidth = w;
    im.copyBufferHeight = h;
  }
  // The picture is drawn over the whole window with the copy program (a
  // flipped framebuffer blit would make the driver build a pipeline of its own
  // for it). The core keeps the top row first; the window's first row is the
  // bottom one, so the picture is sampled bottom up. Every channel is written,
  // as a framebuffer blit writes them.
  Applier a{im, stats_};
  a.Framebuffer(0);
  a.ViewportRect({0, 0, w, h});
  a.Enable(GL_BLEND, 0, im.gl.blend);
  a.Enable(GL_DEPTH_TEST, 0, im.gl.depthTest);
  a.Enable(GL_STENCIL_TEST, 0, im.gl.stencil);
  a.Enable(GL_CULL_FACE, 0, im.gl.cull);
  a.Enable(GL_SCISSOR_TEST, 0, im.gl.scissor);
  a.ColorMask(0xF);
  // A picture of one colour (a frame that only cleared it, as the fade-in's
  // black first frame) is shown by clearing the window with that colour: the
  // same pixels, without a program or a pass over a texture.
  const bool solid = picture.solidVersion_ != 0 && picture.solidVersion_ == picture.version_;
  const bool sameSize = w == picture.Width() && h == picture.Height();
  if (solid) {
    glClearColor(picture.solidColour_[0], picture.solidColour_[1], picture.solidColour_[2], picture.solidColour_[3]);
    ++stats_.glCalls;
  } else if (!UseWindowCopyProgram(picture, w, h, sameSize)) {
    ForgetKeptFrame();
    return false;
  }
  // Where the window's buffer holds a frame shown before, only what changed
  // since is copied into it: the same pixels a whole copy gives there.
  const bool whole = !WindowCopyFor(sameSize && im.damageToShow && !bufferRemade);
  auto fill = [&] {
    if (solid) {
      glClear(GL_COLOR_BUFFER_BIT);
    } else {
      DrawBlitQuad(im, stats_, {0, 0, w, h}, 0.0f, 1.0f, 1.0f, 0.0f);
    }
  };
  if (whole) {
    fill();
    stats_.pixelsShown += static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
  } else {
    for (const Rect& r : im.windowCopy.Rects()) {
      a.Scissor(true, {r.left, h - r.bottom, r.right, h - r.top});
      fill();
    }
    stats_.pixelsShown += static_cast<uint64_t>(im.windowCopy.Pixels());
  }
  // This frame's changes, for the frames shown after it.
  std::rotate(im.shown.rbegin(), im.shown.rbegin() + 1, im.shown.rend());
  im.shown[0].whole = whole || !im.damageToShow;
  im.shown[0].rects = im.damageToShow ? im.damage.Rects() : std::vector<Rect>{};
  im.damageToShow = false;
  im.statesDirty = true;
  stats_.glCalls += 2;
  if (im.windowAge && im.windowAge->ShowsByCopy()) {
    // The back buffer keeps this frame for the next one: only what it
    // changed goes into the window.
    if (whole) {
      im.windowAge->Copy(0, 0, w, h);
    } else {
      for (const Rect& r : im.windowCopy.Rects()) im.windowAge->Copy(r.left, h - r.bottom, r.Width(), r.Height());
    }
  } else {
    SDL_GL_SwapWindow(im.window);
  }
  return true;
}

// The picture goes in through the drawing programs' program for a stage that
// takes its texture as it is (the same texels the copy program gives): a
// software rasterizer then sets the triangle up with the code it already made
// for the drawing programs instead of making more for the copy program.
bool Core::UseWindowCopyProgram(Texture& picture, int w, int h, bool sameSize) {
  Impl& im = *impl_;
  Applier a{im, stats_};
  ShaderKey key;
  key.stages[0].colorOp = key.stages[0].alphaOp = kTopModulate;
  key.stages[0].colorArg1 = key.stages[0].alphaArg1 = kTaTexture;
  key.stages[0].colorArg2 = key.stages[0].alphaArg2 = kTaDiffuse;
  key.stages[0].texFlags = kStageTexBound;
  if (ProgramInfo* p = ProgramFor(im, stats_, key)) {
    a.Program(p->program);
    glUniform2f(p->targetSize, static_cast<float>(w), static_cast<float>(h));
    p->lastTarget[0] = static_cast<float>(w);
    p->lastTarget[1] = static_cast<float>(h);
  } else if (MakeCopyProgram(im, false)) {
    a.Program(im.blitProgram);
    glUniform1i(im.blitKeyed, 0);
    glUniform2f(im.blitSrcSize, static_cast<float>(w), static_cast<float>(h));
  } else {
    return false;
  }
  const GLint filter = sameSize ? GL_NEAREST : GL_LINEAR;
  GlShadow::Sampler& sh = im.gl.samplers[0];
  if (sh.minFilter != filter) glSamplerParameteri(im.samplers[0], GL_TEXTURE_MIN_FILTER, filter);
  if (sh.magFilter != filter) glSamplerParameteri(im.samplers[0], GL_TEXTURE_MAG_FILTER, filter);
  if (sh.wrapS != GL_CLAMP_TO_EDGE) glSamplerParameteri(im.samplers[0], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  if (sh.wrapT != GL_CLAMP_TO_EDGE) glSamplerParameteri(im.samplers[0], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (sh.baseLevel != 0) glSamplerParameteri(im.samplers[0], GL_TEXTURE_MIN_LOD, 0);
  sh.minFilter = sh.magFilter = filter;
  sh.wrapS = sh.wrapT = GL_CLAMP_TO_EDGE;
  sh.baseLevel = 0;
  a.BindTexture(0, picture.glTexture_);
  return true;
}

bool Core::WindowCopyFor(bool changesKnown) {
  Impl& im = *impl_;
  im.windowCopy.Clear();
  if (!changesKnown || (!im.windowAge && !im.windowAgeSource)) return false;
  // The buffer holds the frame shown `age` frames ago: the changes of the
  // frames shown since and this one's bring it up to date.
  const int age = im.windowAgeSource ? im.windowAgeSource() : im.windowAge->Age();
  if (age < 1 || age > static_cast<int>(im.shown.size()) + 1) return false;
  for (int i = 0; i < age - 1; ++i) {
    if (im.shown[static_cast<size_t>(i)].whole) return false;
    for (const Rect& r : im.shown[static_cast<size_t>(i)].rects) im.windowCopy.Add(r);
  }
  for (const Rect& r : im.damage.Rects()) im.windowCopy.Add(r);
  return true;
}

void Core::SetWindowBufferAgeSource(std::function<int()> age) { impl_->windowAgeSource = std::move(age); }

bool Core::ReadWindow(Image& out) {
  if (!OnOwnerThread()) return false;
  Impl& im = *impl_;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(im.window, &w, &h);
  if (w <= 0 || h <= 0) return false;
  UseContext(im);
  Applier a{im, stats_};
  a.Framebuffer(0);
  Image bottomUp;
  bottomUp.Reset(w, h, kFmtX8R8G8B8);
  out.Reset(w, h, kFmtX8R8G8B8);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, bottomUp.bytes.data());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(out.bytes.data() + static_cast<size_t>(y) * row,
                bottomUp.bytes.data() + static_cast<size_t>(h - 1 - y) * row, row);
  stats_.glCalls += 3;
  return glGetError() == GL_NO_ERROR;
}

// ---------------------------------------------------------------- kept frames

void Core::SetKeepFrames(bool keep) {
  if (!OnOwnerThread()) return;
  Impl& im = *impl_;
  Submit();
  im.keepFrames = keep;
  im.recording = keep;
  im.targetChosen = false;
  im.lastShown = false;
}

void Core::ForgetKeptFrame() { impl_->windowLost.store(true, std::memory_order_relaxed); }

void Core::Submit() {
  StopRecording();
  Flush();
}

bool Core::TakeStates() {
  Impl& im = *impl_;
  if (!target_ && !BackBuffer()) return false;
  RecordedStates& st = im.frame.states.emplace_back();
  std::memcpy(st.render, renderStates_, sizeof st.render);
  std::memcpy(st.stage, stageStates_, sizeof st.stage);
  std::memcpy(st.sampler, samplerStates_, sizeof st.sampler);
  for (uint32_t s = 0; s < kStageCount; ++s) {
    Texture* t = textures_[s];
    st.textures[s] = t;
    st.versions[s] = t ? t->version_ : 0;
    // Changing or destroying it before the present sends the frame first.
    if (t) t->frameStamp_ = im.frameSerial;
  }
  st.viewport = viewport_;
  st.scissor = scissor_;
  // Reading the target's texels sends the frame first.
  Texture* target = target_ ? target_ : BackBuffer();
  target->gpuNewer_ = target->glFramebuffer_ != 0;
  return true;
}

void Core::RecordBatch() {
  Impl& im = *impl_;
  RecordedFrame& f = im.frame;
  RecordedOp op;
  op.states = static_cast<uint32_t>(f.states.size() - 1);
  op.firstVertex = f.vertices.size();
  op.vertexCount = im.vertices.size();
  op.firstIndex = f.indices.size();
  op.indexCount = im.indices.size();
  op.batchClass = im.batchClass;
  // The pixels the batch may reach: its vertices' box (pixel centres lie on
  // whole numbers; points and lines reach further), inside the viewport and
  // the scissor rectangle. A box that cannot be made is the whole target.
  const Rect whole = RecordTargetRect();
  float minX = im.vertices[0].x, maxX = minX, minY = im.vertices[0].y, maxY = minY;
  bool finite = true;
  for (const GlVertex& v : im.vertices) {
    finite = finite && std::isfinite(v.x) && std::isfinite(v.y);
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  const RecordedStates& st = f.states[op.states];
  float reach = 2.0f;
  if (im.batchClass == kClassPoints) reach += std::clamp(FloatOf(st.render[kRsPointSize]), 1.0f, 256.0f);
  if (finite) {
    auto edge = [](float v, float limit) {
      return static_cast<int32_t>(std::clamp(v, -1.0f, limit + 1.0f));
    };
    const float w = static_cast<float>(whole.right), h = static_cast<float>(whole.bottom);
    op.bounds = {edge(std::floor(minX - reach), w), edge(std::floor(minY - reach), h), edge(std::ceil(maxX + reach), w),
                 edge(std::ceil(maxY + reach), h)};
    const Viewport& vp = st.viewport;
    op.bounds = Intersect(op.bounds, {vp.x, vp.y, vp.x + vp.width, vp.y + vp.height});
    if (st.render[kRsScissorTestEnable]) op.bounds = Intersect(op.bounds, st.scissor);
    op.bounds = Intersect(op.bounds, whole);
  } else {
    op.bounds = whole;
  }
  f.vertices.insert(f.vertices.end(), im.vertices.begin(), im.vertices.end());
  f.indices.insert(f.indices.end(), im.indices.begin(), im.indices.end());
  op.firstUse = f.uses.size();
  op.useCount = im.uses.size();
  f.uses.insert(f.uses.end(), im.uses.begin(), im.uses.end());
  f.ops.push_back(op);
  ++im.batchSerial;
  im.vertices.clear();
  im.indices.clear();
  im.uses.clear();
}

void Core::StopRecording() {
  Impl& im = *impl_;
  if (!im.recording) return;
  Flush();
  im.recording = false;
  im.lastShown = false;
  Replay(RecordTargetRect());
  im.frame.Clear();
  ++im.frameSerial;
}

void Core::RecordOnTarget() {
  Impl& im = *impl_;
  if (!im.recording) return;
  if (!im.targetChosen) {
    im.targetChosen = true;
    im.recordTarget = target_;
  } else if (im.recordTarget != target_) {
    // Drawing into another target: the frame is sent as it is.
    StopRecording();
  }
}

Rect Core::RecordTargetRect() const {
  const Texture* t = impl_->recordTarget;
  return t ? Rect{0, 0, t->Width(), t->Height()} : Rect{0, 0, bbWidth_, bbHeight_};
}

bool Core::EndRecordedFrame(Texture* shown) {
  Impl& im = *impl_;
  if (im.windowLost.exchange(false, std::memory_order_relaxed)) im.lastShown = false;
  bool kept = false;
  if (im.recording && (!im.targetChosen || im.recordTarget == shown)) {
    im.targetChosen = true;
    im.recordTarget = shown;
    FindDamage();
    kept = im.damage.Empty();
    if (kept) {
      ++stats_.framesKept;
    } else {
      for (const Rect& r : im.damage.Rects()) Replay(r);
      const Rect whole = RecordTargetRect();
      const int64_t pixels = im.damage.Pixels();
      if (pixels < Area(whole)) ++stats_.framesRedrawn;
      stats_.pixelsRedrawn += static_cast<uint64_t>(pixels);
    }
    im.damageToShow = true;
    std::swap(im.frame, im.last);
    im.frame.Clear();
    im.lastShown = true;
    im.lastTarget = shown;
  } else {
    Submit();
    im.lastShown = false;
    im.damageToShow = false;
  }
  ++im.frameSerial;
  im.recording = im.keepFrames;
  im.targetChosen = false;
  im.recordTarget = nullptr;
  return kept;
}

void Core::Replay(const Rect& clip) {
  Impl& im = *impl_;
  if (im.frame.ops.empty()) return;
  UseContext(im);
  // The states as they are now come back afterwards.
  RecordedStates now;
  std::memcpy(now.render, renderStates_, sizeof now.render);
  std::memcpy(now.stage, stageStates_, sizeof now.stage);
  std::memcpy(now.sampler, samplerStates_, sizeof now.sampler);
  std::copy(std::begin(textures_), std::end(textures_), now.textures);
  now.viewport = viewport_;
  now.scissor = scissor_;
  Texture* target = target_;
  target_ = im.recordTarget;
  im.clipping = true;
  im.clip = clip;
  auto load = [this](const RecordedStates& st) {
    std::memcpy(renderStates_, st.render, sizeof st.render);
    std::memcpy(stageStates_, st.stage, sizeof st.stage);
    std::memcpy(samplerStates_, st.sampler, sizeof st.sampler);
    std::copy(std::begin(st.textures), std::end(st.textures), textures_);
    viewport_ = st.viewport;
    scissor_ = st.scissor;
  };
  // The changed texels of the target and of every texture the replay draws
  // go in before its first draw: an upload into a texture (or into a page of
  // textures) that a draw already sent still reads makes the GL finish that
  // draw first, and a frame of many changed windows waited so once each.
  if (target_) UploadTexture(*target_);
  for (const RecordedOp& op : im.frame.ops) {
    if (op.clear || Intersect(op.bounds, clip).Empty()) continue;
    for (int s = 0; s < 2; ++s)
      if (Texture* t = im.frame.states[op.states].textures[s]; t && t != target_) UploadTexture(*t);
  }
  FindHiddenDraws();
  for (size_t i = 0; i < im.frame.ops.size(); ++i) {
    const RecordedOp& op = im.frame.ops[i];
    if (Intersect(op.bounds, clip).Empty()) continue;
    if (im.hidden[i]) {
      ++(im.hidden[i] == 1 ? stats_.drawsHidden : stats_.drawsBlank);
      continue;
    }
    load(im.frame.states[op.states]);
    if (op.clear) {
      ClearNow(op.flags, op.argb, op.z, op.stencil, &op.rect, 1);
      continue;
    }
    im.statesDirty = true;
    if (op.mesh) {
      if (ApplyDrawStates(true))
        SendWorldQuads(*op.mesh, im.frame.views[op.view], op.water ? &im.frame.waves[op.wave] : nullptr,
                       im.frame.ranges.data() + op.firstRange,
                       static_cast<uint32_t>(op.rangeCount));
      continue;
    }
    if (!ApplyDrawStates()) continue;
    im.vertices.assign(im.frame.vertices.begin() + static_cast<ptrdiff_t>(op.firstVertex),
                       im.frame.vertices.begin() + static_cast<ptrdiff_t>(op.firstVertex + op.vertexCount));
    im.indices.assign(im.frame.indices.begin() + static_cast<ptrdiff_t>(op.firstIndex),
                      im.frame.indices.begin() + static_cast<ptrdiff_t>(op.firstIndex + op.indexCount));
    im.batchClass = op.batchClass;
    SendBatch();
  }
  im.clipping = false;
  load(now);
  target_ = target;
  im.statesDirty = true;
}

namespace {

// A draw's vertex box (in target pixels, pixel centres on whole numbers);
// false when a coordinate is not finite.
struct Box {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};
bool VertexBox(const RecordedFrame& f, const RecordedOp& op, Box* box) {
  if (op.vertexCount == 0) return false;
  const GlVertex* v = f.vertices.data() + op.firstVertex;
  Box b{v[0].x, v[0].y, v[0].x, v[0].y};
  bool finite = true;
  for (size_t i = 0; i < op.vertexCount; ++i) {
    finite = finite && std::isfinite(v[i].x) && std::isfinite(v[i].y);
    b.left = std::min(b.left, v[i].x);
    b.right = std::max(b.right, v[i].x);
    b.top = std::min(b.top, v[i].y);
    b.bottom = std::max(b.bottom, v[i].y);
  }
  *box = b;
  return finite;
}

// Whether the alpha test passes a fragment of the alpha (0..255).
bool PassesAlpha(const uint32_t* rs, int a) {
  if (!rs[kRsAlphaTestEnable]) return true;
  const int ref = static_cast<int>(rs[kRsAlphaRef] & 0xFF);
  switch (rs[kRsAlphaFunc]) {
    case kCmpNever: return false;
    case kCmpLess: return a < ref;
    case kCmpEqual: return a == ref;
    case kCmpLessEqual: return a <= ref;
    case kCmpGreater: return a > ref;
    case kCmpNotEqual: return a != ref;
    case kCmpGreaterEqual: return a >= ref;
    default: return true;
  }
}

// The source factor of a separate alpha blend: the two-sided factors name
// only their source's there.
uint32_t AlphaSource(uint32_t src) {
  return src == kBlendBothSrcAlpha ? kBlendSrcAlpha : src == kBlendBothInvSrcAlpha ? kBlendInvSrcAlpha : src;
}

// Whether blending a fragment of alpha 1 leaves the target's old colour out:
// factors of the source's alpha (1) or one on it, zero or one less the
// source's alpha (0) on the target, added or subtracted.
bool BlendIgnoresTarget(uint32_t src, uint32_t dst, uint32_t op) {
  if (src == kBlendBothSrcAlpha) dst = kBlendInvSrcAlpha;  // as the draw applies it
  const bool srcOk = src == kBlendOne || src == kBlendSrcAlpha || src == kBlendBothSrcAlpha;
  const bool dstOk = dst == kBlendZero || dst == kBlendInvSrcAlpha;
  return srcOk && dstOk && (op == kBlendOpAdd || op == kBlendOpSubtract);
}

// Whether blending a fragment of alpha 0 leaves the target as it was: zero
// or the source's alpha (0) on it, one or one less the source's alpha (1)
// on the target, added or the source taken from the target.
bool BlendKeepsTarget(uint32_t src, uint32_t dst, uint32_t op) {
  if (src == kBlendBothSrcAlpha) dst = kBlendInvSrcAlpha;  // as the draw applies it
  const bool srcOk = src == kBlendZero || src == kBlendSrcAlpha || src == kBlendBothSrcAlpha;
  const bool dstOk = dst == kBlendOne || dst == kBlendInvSrcAlpha;
  return srcOk && dstOk && (op == kBlendOpAdd || op == kBlendOpRevSubtract);
}

// The pixel-centre coordinates [from, to] of a cover's edge pixels on one
// axis, inside the target's extent [0, size) and the clip [low, high).
bool CentreRange(float from, float to, int32_t low, int32_t high, int32_t size, int32_t* first, int32_t* last) {
  *first = std::max({static_cast<int32_t>(std::ceil(from)), low, 0});
  *last = std::min({static_cast<int32_t>(std::floor(to)), high - 1, size - 1});
  return *first <= *last;
}

// The texels [lo, hi] of an axis of `size` texels that coordinates in [a, b]
// (fractions of the size) sample with point or linear filtering and the
// address mode; false when that cannot be told (a border).
bool TexelRange(float a, float b, int32_t size, uint32_t address, int32_t* lo, int32_t* hi) {
  // A sixty-fourth of a texel for the rounding of the interpolated coordinates.
  constexpr float kSlack = 1.0f / 64.0f;
  const float s = static_cast<float>(size);
  const float first = std::floor(std::min(a, b) * s - 0.5f - kSlack);
  const float last = std::floor(std::max(a, b) * s - 0.5f + kSlack) + 1.0f;
  if (!std::isfinite(first) || !std::isfinite(last)) return false;
  if (first >= 0.0f && last <= s - 1.0f) {
    *lo = static_cast<int32_t>(first);
    *hi = static_cast<int32_t>(last);
    return true;
  }
  switch (address) {
    case kAddrClamp:
    case kAddrMirrorOnce:
      *lo = static_cast<int32_t>(std::clamp(first, 0.0f, s - 1.0f));
      *hi = static_cast<int32_t>(std::clamp(last, 0.0f, s - 1.0f));
      return true;
    case kAddrBorder: return false;
    default:  // wrapped or mirrored: any texel of the axis
      *lo = 0;
      *hi = size - 1;
      return true;
  }
}

}  // namespace

Core::TexelAlpha Core::TexelAlphas(Texture& t, const Rect& r) {
  if (!HasAlpha(t.format_) || t.keyEnabled_) return kTexelsOpaque;  // read with an alpha of 1
  // Only the CPU copy can tell, and only while it holds what OpenGL holds.
  if (!t.hasCopy_ || t.gpuNewer_ || t.levels_.empty()) return kTexelsMixed;
  const Image& image = t.levels_[0];
  if (r.Empty() || r.left < 0 || r.top < 0 || r.right > image.width || r.bottom > image.height) return kTexelsMixed;
  if (t.alphaVersion_ == t.version_ && t.alphaRect_.left == r.left && t.alphaRect_.top == r.top &&
      t.alphaRect_.right == r.right && t.alphaRect_.bottom == r.bottom)
    return static_cast<TexelAlpha>(t.alphas_);
  // The alpha bits of every texel, eight bytes at a time: all of them set
  // in every texel, or none in any.
  uint64_t mask = 0;
  switch (t.format_) {
    case kFmtA8R8G8B8: mask = 0xFF000000FF000000ull; break;
    case kFmtA1R5G5B5: mask = 0x8000800080008000ull; break;
    case kFmtA4R4G4B4: mask = 0xF000F000F000F000ull; break;
    default: return kTexelsMixed;
  }
  const size_t bpp = static_cast<size_t>(BytesPerPixel(t.format_));
  const size_t from = static_cast<size_t>(r.left) * bpp, to = static_cast<size_t>(r.right) * bpp;
  uint64_t all = ~0ull, any = 0;
  for (int32_t y = r.top; y < r.bottom && ((all & mask) == mask || (any & mask) == 0); ++y) {
    const uint8_t* row = image.Row(y);
    size_t x = from;
    for (; x + 8 <= to; x += 8) {
      uint64_t word;
      std::memcpy(&word, row + x, 8);
      all &= word;
      any |= word;
    }
    if (x < to) {  // the last texel or texels; the rest of the word counts as neither
      uint64_t word = 0;
      std::memcpy(&word, row + x, to - x);
      const uint64_t used = (~0ull) >> (8 * (8 - (to - x)));
      all &= word | ~used;
      any |= word & used;
    }
  }
  const TexelAlpha answer = (all & mask) == mask ? kTexelsOpaque : (any & mask) == 0 ? kTexelsClear : kTexelsMixed;
  t.alphaVersion_ = t.version_;
  t.alphaRect_ = r;
  t.alphas_ = answer;
  return answer;
}

// The alpha a draw's stage gives its fragments where that is the same for
// all of them: what each argument's alpha is known to be (the diffuse and
// specular alphas of all its vertices, the texture's texels where it samples
// them, the factor and constant), through the stage's alpha operation.
namespace {
enum class KnownAlpha { kUnknown, kOne, kZero };
}

// A draw is hidden when a later draw of the frame is an opaque rectangle
// whose box holds every vertex of it: the rectangle's two triangles write
// every pixel of its box that the rasterizer's rule for edges gives it, and
// the same rule gives the draw no pixel of the box that the rectangle lacks
// (corners on a 1/256 grid stay where they are as the rasterizer places
// them). Opaque: no depth, stencil or colour mask that could keep a pixel,
// an alpha of 1 from its stage, which the alpha test passes and the blending
// takes alone. A draw is blank when its stage gives an alpha of 0 that the
// alpha test drops or the blending leaves the target as it was with (the
// source's alpha on it, one or one less the source's alpha on the target).
// Neither writes depth or stencil that later draws would test.
void Core::FindHiddenDraws() {
  Impl& im = *impl_;
  const RecordedFrame& f = im.frame;
  // The frame's operations do not change between the replays of its rectangles.
  if (im.hiddenSerial == im.frameSerial + 1 && im.hidden.size() == f.ops.size()) return;
  im.hiddenSerial = im.frameSerial + 1;
  im.hidden.assign(f.ops.size(), 0);
  const Rect target = RecordTargetRect();
  Texture* const drawTarget = im.recordTarget ? im.recordTarget : BackBuffer();
  // The covers met so far going back from the frame's end: their boxes, cut
  // to the pixels their clip lets them write where that lies inside the target.
  std::vector<Box> covers;
  for (size_t i = f.ops.size(); i-- > 0;) {
    const RecordedOp& op = f.ops[i];
    if (op.clear || op.mesh || op.batchClass != kClassTriangles) continue;
    const RecordedStates& st = f.states[op.states];
    const uint32_t* rs = st.render;
    // Blank draws and covers are single quads.
    const bool quad = op.vertexCount == 4 && op.indexCount == 6;
    const bool writesDepth = (rs[kRsZEnable] && rs[kRsZWriteEnable]) || rs[kRsStencilEnable];
    if (!quad && (covers.empty() || writesDepth)) continue;
    Box box;
    if (!VertexBox(f, op, &box)) continue;
    if (!writesDepth) {
      for (const Box& c : covers) {
        if (box.left >= c.left && box.right <= c.right && box.top >= c.top && box.bottom <= c.bottom) {
          im.hidden[i] = 1;
          break;
        }
      }
      if (im.hidden[i]) continue;
    }
    if (!quad) continue;
    const GlVertex* v = f.vertices.data() + op.firstVertex;
    // A rectangle: two triangles of the four corners of its box, split along
    // a diagonal, its corners on the grid, depths inside the depth range and
    // one 1/w for all (its texture coordinates interpolated linearly).
    auto onGrid = [](float c) { return std::floor(c * 256.0f) == c * 256.0f; };
    int corner[4] = {};
    bool rectangle = box.left < box.right && box.top < box.bottom && box.left >= -4096.0f && box.top >= -4096.0f &&
                     box.right <= 4096.0f && box.bottom <= 4096.0f && onGrid(box.left) && onGrid(box.right) &&
                     onGrid(box.top) && onGrid(box.bottom);
    int cornersSeen = 0;
    for (int k = 0; k < 4 && rectangle; ++k) {
      const bool right = v[k].x == box.right, bottom = v[k].y == box.bottom;
      rectangle = (right || v[k].x == box.left) && (bottom || v[k].y == box.top) && v[k].z >= 0.0f &&
                  v[k].z <= 1.0f && std::isfinite(v[k].rhw) && v[k].rhw == v[0].rhw;
      corner[k] = (right ? 1 : 0) | (bottom ? 2 : 0);
      cornersSeen |= 1 << corner[k];
    }
    rectangle = rectangle && cornersSeen == 0xF;
    const uint32_t* index = f.indices.data() + op.firstIndex;
    int missing[2] = {};
    for (int t = 0; t < 2 && rectangle; ++t) {
      int seen = 0;
      for (int k = 0; k < 3 && rectangle; ++k) {
        const uint32_t at = index[t * 3 + k];
        rectangle = at < 4;
        if (rectangle) seen |= 1 << corner[at];
      }
      // Three corners, the fourth left out.
      switch (seen) {
        case 0x7: missing[t] = 3; break;
        case 0xB: missing[t] = 2; break;
        case 0xD: missing[t] = 1; break;
        case 0xE: missing[t] = 0; break;
        default: rectangle = false; break;
      }
    }
    rectangle = rectangle && (missing[0] ^ missing[1]) == 3;
    // The pixels a rectangle may write: its clip, inside the target.
    const Viewport& vp = st.viewport;
    Rect clip{vp.x, vp.y, vp.x + vp.width, vp.y + vp.height};
    if (rs[kRsScissorTestEnable]) clip = Intersect(clip, st.scissor);
    int32_t firstX = 0, lastX = 0, firstY = 0, lastY = 0;
    const bool writes = rectangle &&
                        CentreRange(box.left, box.right, clip.left, clip.right, target.right, &firstX, &lastX) &&
                        CentreRange(box.top, box.bottom, clip.top, clip.bottom, target.bottom, &firstY, &lastY);
    // The alpha its only stage gives.
    const uint32_t* ts = st.stage[0];
    const uint32_t* ss = st.sampler[0];
    const uint32_t stage1 = st.stage[1][kTssColorOp];
    if (stage1 != kTopDisable && stage1 != 0 && stage1 <= kTopLerp) continue;
    Texture* texture = st.textures[0];
    if (texture && (texture == drawTarget || texture->version_ != st.versions[0])) continue;
    if (texture && rs[kRsColorKeyEnable] && texture->HasColorKey()) continue;  // keyed texels are dropped
    auto vertexAlpha = [&](bool specular) {
      bool one = true, zero = true;
      for (int k = 0; k < 4; ++k) {
        const uint32_t a = (specular ? v[k].specular : v[k].diffuse) >> 24;
        one = one && a == 0xFF;
        zero = zero && a == 0;
      }
      return one ? KnownAlpha::kOne : zero ? KnownAlpha::kZero : KnownAlpha::kUnknown;
    };
    auto textureAlpha = [&] {
      if (!texture) return KnownAlpha::kOne;  // reads opaque white
      if (texture->Levels() > 1 && ss[kSampMipFilter] != kFilterNone) return KnownAlpha::kUnknown;
      // A page's layers (sprite sheets, window surfaces) are drawn from a
      // different part each time: their texels are not looked through, which
      // would cost a pass over them for every draw.
      if (texture->IsPaged() && HasAlpha(texture->format_) && !texture->keyEnabled_) return KnownAlpha::kUnknown;
      // The coordinates it samples: on a rectangle, at the centres of the
      // pixels it writes, along each axis from its corners' where they change
      // along that axis alone; else anywhere between the corners'.
      const bool second = (ts[kTssTexCoordIndex] & 0xFFFF) != 0;
      float u[4], w[4];
      for (int k = 0; k < 4; ++k) {
        u[rectangle ? corner[k] : k] = second ? v[k].u1 : v[k].u0;
        w[rectangle ? corner[k] : k] = second ? v[k].v1 : v[k].v0;
      }
      float u0 = std::min({u[0], u[1], u[2], u[3]}), u1 = std::max({u[0], u[1], u[2], u[3]});
      float v0 = std::min({w[0], w[1], w[2], w[3]}), v1 = std::max({w[0], w[1], w[2], w[3]});
      if (writes && u[0] == u[2] && u[1] == u[3] && w[0] == w[1] && w[2] == w[3]) {
        const float du = (u[1] - u[0]) / (box.right - box.left), dv = (w[2] - w[0]) / (box.bottom - box.top);
        u0 = u[0] + (static_cast<float>(firstX) - box.left) * du;
        u1 = u[0] + (static_cast<float>(lastX) - box.left) * du;
        v0 = w[0] + (static_cast<float>(firstY) - box.top) * dv;
        v1 = w[0] + (static_cast<float>(lastY) - box.top) * dv;
      }
      Rect texels;
      if (!TexelRange(u0, u1, texture->Width(), ss[kSampAddressU], &texels.left, &texels.right) ||
          !TexelRange(v0, v1, texture->Height(), ss[kSampAddressV], &texels.top, &texels.bottom))
        return KnownAlpha::kUnknown;
      ++texels.right;
      ++texels.bottom;
      switch (TexelAlphas(*texture, texels)) {
        case kTexelsOpaque: return KnownAlpha::kOne;
        case kTexelsClear: return KnownAlpha::kZero;
        default: return KnownAlpha::kUnknown;
      }
    };
    auto argAlpha = [&](uint32_t arg) {
      if (arg & kTaComplement) return KnownAlpha::kUnknown;
      switch (arg & kTaSelectMask) {
        case kTaDiffuse:
        case kTaCurrent: return vertexAlpha(false);
        case kTaTexture: return textureAlpha();
        case kTaTFactor: return (rs[kRsTextureFactor] >> 24) == 0xFF ? KnownAlpha::kOne
                                : (rs[kRsTextureFactor] >> 24) == 0    ? KnownAlpha::kZero
                                                                       : KnownAlpha::kUnknown;
        case kTaSpecular: return vertexAlpha(true);
        case kTaTemp: return KnownAlpha::kZero;  // starts as 0
        case kTaConstant: return (ts[kTssConstant] >> 24) == 0xFF ? KnownAlpha::kOne
                                 : (ts[kTssConstant] >> 24) == 0    ? KnownAlpha::kZero
                                                                    : KnownAlpha::kUnknown;
        default: return KnownAlpha::kOne;  // reads as one
      }
    };
    // No stage, or one whose result goes elsewhere: the diffuse colour's alpha.
    KnownAlpha alpha = vertexAlpha(false);
    const uint32_t colorOp = ts[kTssColorOp];
    if (colorOp != kTopDisable && colorOp != 0 && colorOp <= kTopLerp && (ts[kTssResultArg] & kTaSelectMask) != kTaTemp) {
      switch (ts[kTssAlphaOp]) {
        case kTopSelectArg1: alpha = argAlpha(ts[kTssAlphaArg1] & 0x3F); break;
        case kTopSelectArg2: alpha = argAlpha(ts[kTssAlphaArg2] & 0x3F); break;
        case kTopModulate: {
          const KnownAlpha a1 = argAlpha(ts[kTssAlphaArg1] & 0x3F), a2 = argAlpha(ts[kTssAlphaArg2] & 0x3F);
          alpha = a1 == KnownAlpha::kZero || a2 == KnownAlpha::kZero ? KnownAlpha::kZero
                  : a1 == KnownAlpha::kOne && a2 == KnownAlpha::kOne ? KnownAlpha::kOne
                                                                      : KnownAlpha::kUnknown;
          break;
        }
        case kTopDisable:
        case 0: break;
        default: alpha = KnownAlpha::kUnknown; break;
      }
    }
    if (alpha == KnownAlpha::kZero && !writesDepth) {
      const bool blendKeeps =
          rs[kRsAlphaBlendEnable] && BlendKeepsTarget(rs[kRsSrcBlend], rs[kRsDestBlend], rs[kRsBlendOp]) &&
          (!rs[kRsSeparateAlphaBlendEnable] ||
           BlendKeepsTarget(AlphaSource(rs[kRsSrcBlendAlpha]), rs[kRsDestBlendAlpha], rs[kRsBlendOpAlpha]));
      if (!PassesAlpha(rs, 0) || blendKeeps) im.hidden[i] = 2;
      continue;
    }
    // A cover writes every pixel it covers, whatever was drawn there.
    if (alpha != KnownAlpha::kOne || !writes || covers.size() >= 8) continue;
    if (rs[kRsZEnable] || rs[kRsStencilEnable] || (rs[kRsColorWriteEnable] & 0xF) != 0xF || !PassesAlpha(rs, 255))
      continue;
    if (rs[kRsAlphaBlendEnable] && (!BlendIgnoresTarget(rs[kRsSrcBlend], rs[kRsDestBlend], rs[kRsBlendOp]) ||
                                    (rs[kRsSeparateAlphaBlendEnable] &&
                                     !BlendIgnoresTarget(AlphaSource(rs[kRsSrcBlendAlpha]), rs[kRsDestBlendAlpha],
                                                         rs[kRsBlendOpAlpha]))))
      continue;
    // Pixels outside the target are not there to be written.
    covers.push_back({clip.left > target.left ? std::max(box.left, static_cast<float>(clip.left) - 0.5f) : box.left,
                      clip.top > target.top ? std::max(box.top, static_cast<float>(clip.top) - 0.5f) : box.top,
                      clip.right < target.right ? std::min(box.right, static_cast<float>(clip.right) - 0.5f) : box.right,
                      clip.bottom < target.bottom ? std::min(box.bottom, static_cast<float>(clip.bottom) - 0.5f)
                                                  : box.bottom});
  }
}

namespace {

size_t CornersOf(const RecordedOp& op) {
  return op.batchClass == kClassPoints ? 1 : op.batchClass == kClassLines ? 2 : 3;
}

// The pixels the primitive starting at index `first` of a recorded draw may reach.
Rect PrimitiveBox(const RecordedFrame& f, const RecordedOp& op, size_t first) {
  const size_t corners = CornersOf(op);
  // Pixel centres lie on whole numbers; points reach further (as in RecordBatch).
  float reach = 2.0f;
  if (op.batchClass == kClassPoints)
    reach += std::clamp(FloatOf(f.states[op.states].render[kRsPointSize]), 1.0f, 256.0f);
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (size_t k = 0; k < corners; ++k) {
    const GlVertex& v = f.vertices[op.firstVertex + f.indices[op.firstIndex + first + k]];
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return op.bounds;
    minX = k ? std::min(minX, v.x) : v.x;
    maxX = k ? std::max(maxX, v.x) : v.x;
    minY = k ? std::min(minY, v.y) : v.y;
    maxY = k ? std::max(maxY, v.y) : v.y;
  }
  // Far outside the target the op's bounds clip it anyway.
  auto edge = [](float e) { return static_cast<int32_t>(std::clamp(e, -65536.0f, 65536.0f)); };
  const Rect r{edge(std::floor(minX - reach)), edge(std::floor(minY - reach)), edge(std::ceil(maxX + reach)),
               edge(std::ceil(maxY + reach))};
  return Intersect(r, op.bounds);
}

// Two draws of one shape with some primitives changed (sprites of one page
// gathered into one batch): the damage is only those, where they were and are.
void AddPrimitiveDamage(Damage& damage, const RecordedFrame& now, const RecordedOp& a, const RecordedFrame& before,
                        const RecordedOp& b) {
  const size_t corners = CornersOf(a);
  for (size_t p = 0; p + corners <= a.indexCount; p += corners) {
    bool changed = false;
    for (size_t k = 0; k < corners && !changed; ++k) {
      const GlVertex& va = now.vertices[a.firstVertex + now.indices[a.firstIndex + p + k]];
      const GlVertex& vb = before.vertices[b.firstVertex + before.indices[b.firstIndex + p + k]];
      changed = std::memcmp(&va, &vb, sizeof(GlVertex)) != 0;
    }
    if (!changed) continue;
    damage.Add(PrimitiveBox(now, a, p));
    damage.Add(PrimitiveBox(before, b, p));
  }
}

// Whether two draws of one shape sample their paged textures over the same runs.
bool SameLayerRuns(const RecordedFrame& now, const RecordedOp& a, const RecordedFrame& before, const RecordedOp& b) {
  if (a.useCount != b.useCount) return false;
  for (size_t i = 0; i < a.useCount; ++i) {
    const LayerUse &x = now.uses[a.firstUse + i], &y = before.uses[b.firstUse + i];
    if (x.stage != y.stage || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount) return false;
  }
  return true;
}

// Runs of two such draws whose texture is another one or has other texels
// now: the damage is where those primitives were and are.
void AddLayerDamage(Damage& damage, const RecordedFrame& now, const RecordedOp& a, const RecordedFrame& before,
                    const RecordedOp& b) {
  const size_t corners = CornersOf(a);
  auto runBox = [corners](const RecordedFrame& f, const RecordedOp& op, const LayerUse& use) {
    Rect r;
    for (size_t p = use.firstIndex; p + corners <= use.firstIndex + use.indexCount && p + corners <= op.indexCount;
         p += corners)
      r = UnionRect(r, PrimitiveBox(f, op, p));
    return r;
  };
  for (size_t i = 0; i < a.useCount; ++i) {
    const LayerUse &x = now.uses[a.firstUse + i], &y = before.uses[b.firstUse + i];
    if (x.texture == y.texture && x.version == y.version) continue;
    damage.Add(runBox(now, a, x));
    damage.Add(runBox(before, b, y));
  }
}

}  // namespace

void Core::FindDamage() {
  Impl& im = *impl_;
  const Rect whole = RecordTargetRect();
  const RecordedFrame &now = im.frame, &before = im.last;
  im.damage.Clear();
  if (!im.lastShown || im.lastTarget != im.recordTarget || now.ops.size() != before.ops.size()) {
    im.damage.Set(whole);
    return;
  }
  for (size_t i = 0; i < now.ops.size(); ++i) {
    const RecordedOp &a = now.ops[i], &b = before.ops[i];
    bool same = a.clear == b.clear && SameStates(now.states[a.states], before.states[b.states]);
    if (same && (a.mesh || b.mesh)) {
      same = a.mesh == b.mesh && a.rangeCount == b.rangeCount && a.water == b.water &&
             (!a.water || std::memcmp(&now.waves[a.wave], &before.waves[b.wave], sizeof(WaterWave)) == 0) &&
             std::memcmp(&now.views[a.view], &before.views[b.view], sizeof(WorldView)) == 0 &&
             std::equal(now.ranges.begin() + static_cast<ptrdiff_t>(a.firstRange),
                        now.ranges.begin() + static_cast<ptrdiff_t>(a.firstRange + a.rangeCount),
                        before.ranges.begin() + static_cast<ptrdiff_t>(b.firstRange),
                        [](const QuadRange& x, const QuadRange& y) { return x.first == y.first && x.count == y.count; });
    } else if (same && a.clear) {
      same = a.flags == b.flags && a.argb == b.argb && a.stencil == b.stencil &&
             std::memcmp(&a.z, &b.z, sizeof a.z) == 0 && a.rect.left == b.rect.left && a.rect.top == b.rect.top &&
             a.rect.right == b.rect.right && a.rect.bottom == b.rect.bottom;
    } else if (same) {
      const bool sameShape =
          a.batchClass == b.batchClass && a.vertexCount == b.vertexCount && a.indexCount == b.indexCount;
      same = sameShape &&
             std::memcmp(&now.vertices[a.firstVertex], &before.vertices[b.firstVertex],
                         a.vertexCount * sizeof(GlVertex)) == 0 &&
             std::memcmp(&now.indices[a.firstIndex], &before.indices[b.firstIndex],
                         a.indexCount * sizeof(uint32_t)) == 0;
      if (sameShape && SameLayerRuns(now, a, before, b)) {
        if (!same) AddPrimitiveDamage(im.damage, now, a, before, b);
        AddLayerDamage(im.damage, now, a, before, b);
        continue;
      }
      same = false;
    }
    if (!same) {
      // What it drew before and what it draws now, each where it lies.
      im.damage.Add(Intersect(a.bounds, whole));
      im.damage.Add(Intersect(b.bounds, whole));
    }
  }
  // Most of the target: drawn whole in one go.
  if (im.damage.Pixels() * 4 >= Area(whole) * 3) im.damage.Set(whole);
}

}  // namespace platform::gfx
