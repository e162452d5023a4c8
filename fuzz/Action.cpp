// Action files.
#include "FuzzSupport.h"
#include "resource/ActRes.h"

// Loads the input as an action file, then queries what was parsed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  fuzz::Exact bytes(data, size);
  CActRes act;
  if (!act.LoadFromMemory("sprite\\fuzz.act", bytes.data(), bytes.size())) return 0;
  // Runs one index past the last action: 3 actions give 0 to 3.
  for (uint32_t a = 0; a < act.GetActionCount() + 1 && a < 64; ++a) {
    act.GetMotion(a, 0).GetClip(0);
    act.GetDelay(a);
  }
  return 0;
}
