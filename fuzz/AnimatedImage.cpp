// Animated images, their LZW stream, and guild emblems (compressed bitmaps or GIFs).
#include <vector>

#include "FuzzSupport.h"
#include "platform/Clock.h"
#include "resource/EmblemRes.h"
#include "resource/GifRes.h"

// The first input byte picks one of three decoders and the remaining bytes are its data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  static platform::FakeClock clock;
  static platform::ScopedClock scoped(&clock);
  if (size < 1) return 0;
  fuzz::Exact bytes(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      CGifRes gif;
      if (gif.LoadFromBuffer("x.gif", bytes.data(), bytes.size(), false)) {
        // The fake clock is moved by hand, so the update finds time passed since the load.
        clock.Advance(100);
        gif.UpdateAnimation();
      }
      break;
    }
    case 1: {
      std::vector<uint8_t> out(4096);
      // 3 and 7 share no factor, so the selecting byte still reaches every value from 2 to 8: byte
      // 10 gives 5.
      DecodeGifLzw(2 + data[0] % 7, bytes.data(), bytes.size(), out.data(), out.size());
      break;
    }
    default: {
      CEmblemRes emblem;
      emblem.LoadFromMemory("x.ebm", bytes.data(), bytes.size());
      break;
    }
  }
  return 0;
}
