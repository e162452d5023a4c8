// Still images: bitmaps (plain and scrambled), targa, JPEG and PNG; the first
// byte picks the kind.
#include "FuzzSupport.h"
#include "resource/BitmapRes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  if (size < 1) return 0;
  static const char* const kNames[] = {"a.bmp", "a.tga", "a.jpg", "a.png"};
  const char* name = kNames[data[0] % 4];
  fuzz::Exact bytes(data + 1, size - 1);
  CBitmapRes bitmap;
  if (bitmap.LoadFromBuffer(name, bytes.data(), bytes.size(), (data[0] & 4) != 0)) bitmap.MakeShadedCopy(2);
  return 0;
}
