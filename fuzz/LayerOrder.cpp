// Layer-order files of sprites.
#include "FuzzSupport.h"
#include "resource/ImfRes.h"

// Loads the input from memory and, only if that succeeds, looks layers up in it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  fuzz::Exact bytes(data, size);
  CImfRes imf;
  // The lookups take -1 to 15, so a negative value is tried too.
  if (imf.LoadFromMemory(bytes.data(), bytes.size()))
    for (int p = -1; p < 16; ++p) imf.FindLayerByPriority(p, 1, 1);
  return 0;
}
