// The kept font answers: the file read at start-up, and the check of its
// watched paths against the disk.
#include "FuzzSupport.h"
#include "platform/text/FontAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Exact bytes(data, size);
  if (auto answers = platform::DecodeFontAnswers(bytes.data(), bytes.size())) {
    platform::FontAnswersHold(*answers, answers->setting);
    platform::EncodeFontAnswers(*answers);
  }
  return 0;
}
