// Text readers: the client-info XML document, the tip lists and the X
// server's keyboard symbols names.
#include "FuzzSupport.h"
#include "platform/input/Input.h"
#include "script/TipList.h"
#include "shell/XmlElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  if (size < 1) return 0;
  fuzz::Exact bytes(data + 1, size - 1);
  if (data[0] & 2) {
    // The symbols name of a keymap, and a group (the two bits above).
    platform::XkbGroupLayout(bytes.text(), data[0] >> 2 & 3);
  } else if (data[0] & 1) {
    XMLElement document;
    document.Parse(bytes.text().data(), bytes.text().data() + bytes.size());
  } else {
    CTipList::ParseTips(bytes.text());
  }
  return 0;
}
