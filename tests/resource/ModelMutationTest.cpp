// Damaged model, effect and settings files: valid files with bytes changed,
// words replaced by large or negative counts, and cut at random places. Every
// load must end (true or false) without reading outside the file; run under
// the sanitizers this finds overreads.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "ModelTestSupport.h"
#include "resource/ModelRes.h"
#include "resource/RmaRes.h"
#include "resource/RsxModelRes.h"
#include "resource/StrEffectRes.h"

namespace {

using namespace modeltest;

// Applies one to four random edits to a copy, each working on the result of the one before. The
// valid input is left unchanged for the next round.
std::vector<uint8_t> Mutate(const std::vector<uint8_t>& in, std::mt19937& rng) {
  std::vector<uint8_t> out = in;
  const int edits = 1 + int(rng() % 4);
  // A cut at position 0 empties the data; stopping there keeps the modulo below from dividing by
  // zero.
  for (int e = 0; e < edits && !out.empty(); ++e) {
    const size_t at = rng() % out.size();
    switch (rng() % 4) {
      case 0:
        out[at] = uint8_t(rng());
        break;
      case 1: {  // a word turned into a large, small or negative count
        static const uint32_t kWords[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 1000000, 40, 39, 19, 0};
        const uint32_t w = kWords[rng() % 8];
        // Writes the word in little-endian order at any alignment, and only as many of its bytes
        // as remain before the end.
        for (size_t i = 0; i < 4 && at + i < out.size(); ++i) out[at + i] = uint8_t(w >> (8 * i));
        break;
      }
      case 2:
        out.resize(at);
        break;
      default:
        // One extra byte shifts everything behind it, so later counts and lengths are read from
        // misaligned data.
        out.insert(out.begin() + std::ptrdiff_t(at), uint8_t(rng()));
        break;
    }
  }
  return out;
}

class ModelMutationTest : public ModelTest {
 protected:
  // Loads the valid file once and then the given number of damaged copies. The fixed seed gives
  // the same sequence on every run, so a failure can be repeated. Damaged files may leave message
  // boxes behind, and these are cleared rather than compared.
  void Run(const std::vector<uint8_t>& valid, const std::function<void(const std::vector<uint8_t>&)>& load,
           int rounds) {
    std::mt19937 rng(20260317);
    load(valid);
    for (int i = 0; i < rounds; ++i) load(Mutate(valid, rng));
    boxes_.Clear();
  }
};

// Builds a small node whose references fit its lists: texture references 0 and 1 need a model with
// two textures, and the face uses texture coordinates 0 and 1 of the two given. Starting from a
// valid node lets the edits reach deep into the loader.
RsmNode SampleNode(const std::string& name, const std::string& parent) {
  RsmNode n;
  n.name = name;
  n.parent = parent;
  n.texRefs = {0, 1};
  n.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  n.texVerts = {{1, 0, 0}, {2, 1, 1}};
  Face f;
  f.t = {0, 1, 1};
  n.faces = {f, f};
  n.rotKeys = {{0, 0, 0, 0, 1}};
  return n;
}

TEST_F(ModelMutationTest, VersionOneModels) {
  for (uint8_t minor = 0; minor <= 5; ++minor) {
    RsmModel m;
    m.minor = minor;
    m.textures = {"a.bmp", "b.bik"};
    m.root = "root";
    m.nodes = {SampleNode("root", ""), SampleNode("leaf", "root")};
    Box box;
    m.boxes = {box};
    // The result is ignored on purpose: a damaged file may load or fail, and the test only
    // requires that the call ends cleanly. Each round uses a new model, so nothing carries over
    // from the last one.
    Run(MakeRsm(m), [](const std::vector<uint8_t>& bytes) {
      C3dModelResV1 model;
      model.LoadFromMemory(bytes.data(), bytes.size(), "model\\m.rsm");
    }, 400);
  }
}

TEST_F(ModelMutationTest, VersionTwoModels) {
  for (uint8_t minor = 1; minor <= 3; ++minor) {
    Rsm2Model m;
    m.minor = minor;
    m.textures = {"a.bmp", "b.bmp"};
    m.roots = {"root"};
    Rsm2Node n;
    n.name = "root";
    n.texRefs = {1, 0};
    n.texNames = {"a.bmp"};
    n.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    n.texVerts = {{1, 0, 0}};
    Face f;
    f.smooth = {1, 2};
    n.faces = {f, f};
    n.scaleKeys = {{0, 1, 1, 1, 0}};
    n.rotKeys = {{0, 0, 0, 0, 1}};
    n.posKeys = {{0, 1, 2, 3, 0}};
    n.texAnims = {{0, {{0, {{0, 0.0f}, {5, 1.0f}}}}}};
    // Copied after all lists are filled, so the child has the same keys and texture animations as
    // the root, and a later edit can hit them in either node.
    Rsm2Node child = n;
    child.name = "child";
    child.parent = "root";
    m.nodes = {n, child};
    m.boxes = {Box{}};
    Run(MakeRsm2(m), [](const std::vector<uint8_t>& bytes) {
      C3dModelResV2 model;
      model.LoadFromMemory(bytes.data(), bytes.size(), "model\\m.rsm2");
    }, 600);
  }
}

TEST_F(ModelMutationTest, AnimatedModels) {
  RsxModel m;
  m.frameCount = 2;
  m.textures = {"a.bmp"};
  m.root = "n";
  RsxNode n;
  n.name = "n";
  n.texRefs = {0};
  n.vertexCount = 1;
  // One vertex for each of the two frames. The texture coordinates below also have one entry per
  // frame.
  n.vertices = {{1, 2, 3}, {4, 5, 6}};
  n.texVertCount = 1;
  n.shared = 0;
  n.texVerts = {{1, 0, 0}, {2, 0, 0}};
  n.faces = {Face{}};
  m.nodes = {n, n};
  Run(MakeRsx(m), [](const std::vector<uint8_t>& bytes) {
    C3dAnimModelRes model;
    model.LoadFromMemory(bytes.data(), bytes.size());
    for (const auto& node : model.nodes) {
      // Goes one frame beyond both ends, so the accessors also have to answer for -1 and for an
      // index equal to the frame count.
      for (int f = -1; f <= node->frameCount; ++f) {
        if (const C3dVector* v = node->GetFrameVertices(f)) (void)v[node->vertexCount - 1];
        if (const C3dTexVertex* t = node->GetFrameTexVertices(f)) (void)t[node->texVertexCount - 1];
      }
    }
  }, 1000);
}

TEST_F(ModelMutationTest, EffectAnimationsAndSettings) {
  StrLayer layer;
  layer.textures = {"a", "b.bmp"};
  layer.keys = {std::array<uint32_t, 31>{}, std::array<uint32_t, 31>{}};
  Run(MakeStr({layer, layer}), [](const std::vector<uint8_t>& bytes) {
    CEZeffectRes res;
    // The limits are checked only after a successful load; a refused file makes no promise about
    // its contents.
    if (res.LoadFromMemory(bytes.data(), bytes.size(), "texture\\effect\\m.str")) {
      for (STR_LAYER& l : res.layers) {
        EXPECT_LE(l.textureCount, STR_LAYER::kMaxTextures);
        EXPECT_EQ(size_t(l.keyFrameCount), l.keyFrames.size());
        // Asks for the index before the first texture and the one after the last as well; both
        // must be harmless.
        for (int i = -1; i <= l.textureCount; ++i) l.GetTexture(i);
      }
    }
  }, 1000);

  const std::string text = "#rsxname a.rsx\n#action 2 1 2 3 4 5\n#interiorframes 1 2\n#shadowzoom 0.5\n";
  Run(std::vector<uint8_t>(text.begin(), text.end()), [](const std::vector<uint8_t>& bytes) {
    CRmaRes rma;
    // The view carries its own length and no terminating NUL follows the bytes, so the parser must
    // stop at the size and cope with NUL bytes inside the text.
    rma.LoadFromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Action numbers start at 0, so the highest allowed number gives one entry more than its
    // value. The model list runs parallel to the actions and must keep the same length.
    EXPECT_LE(rma.actions.size(), size_t(CRmaRes::kMaxActionNumber) + 1);
    EXPECT_EQ(rma.actions.size(), rma.modelOfAction.size());
  }, 500);
}

}  // namespace
