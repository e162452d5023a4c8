// Models of both versions, animated models, effect animations and model
// settings texts; the first byte picks the reader.
#include "FuzzSupport.h"
#include "resource/ModelRes.h"
#include "resource/RmaRes.h"
#include "resource/RsxModelRes.h"
#include "resource/StrEffectRes.h"

// The first byte modulo 5 picks the reader, so 7 picks case 2. The rest is the data, and a
// one-byte input gives the reader an empty one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  if (size < 1) return 0;
  fuzz::Exact bytes(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0: {
      C3dModelResV1 model;
      model.LoadFromMemory(bytes.data(), bytes.size(), "model\\m.rsm");
      break;
    }
    case 1: {
      C3dModelResV2 model;
      model.LoadFromMemory(bytes.data(), bytes.size(), "model\\m.rsm2");
      break;
    }
    case 2: {
      C3dAnimModelRes model;
      // Frames are asked for only after a load that succeeded, and the range goes past both ends:
      // a node with a frameCount of 3 is asked for -1, 0, 1, 2 and 3.
      if (model.LoadFromMemory(bytes.data(), bytes.size()))
        for (const auto& node : model.nodes)
          for (int f = -1; f <= node->frameCount; ++f) {
            node->GetFrameVertices(f);
            node->GetFrameTexVertices(f);
          }
      break;
    }
    case 3: {
      CEZeffectRes effect;
      // The index runs from -1 to textureCount inclusive, so even a layer with no textures gets
      // the two calls -1 and 0.
      if (effect.LoadFromMemory(bytes.data(), bytes.size(), "texture\\effect\\m.str"))
        for (STR_LAYER& layer : effect.layers)
          for (int i = -1; i <= layer.textureCount; ++i) layer.GetTexture(i);
      break;
    }
    default: {
      CRmaRes rma;
      rma.LoadFromText(bytes.text());
      break;
    }
  }
  return 0;
}
