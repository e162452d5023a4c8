#pragma once
// Field reader shared by the model file loaders (".rsm", ".rsm2", "rsx").
//
// Fields are read one by one, little-endian, from the file's memory image.
// Two ways out are told apart:
// - the file ends early: a read that finds fewer bytes than it needs reads
//   nothing, and every later read gives 0 (the reader has "ended"); counts read
//   then are 0, so a cut file stops producing records and the model keeps what
//   was complete;
// - the file is damaged: a count whose records cannot fit in what remains, a
//   name field without its terminator, an index outside its list. The reader
//   is marked damaged (which also ends it) and the loader refuses the file.
#include <cstdint>
#include <string>

#include "platform/ByteReader.h"

namespace modelfile {

// The byte reader with the model files' damage rules on top: Ended() is the
// reader's failure, Damaged() the file's.
class Reader : public platform::ByteReader {
 public:
  Reader(const uint8_t* data, size_t size) : platform::ByteReader(data, size) {}

  bool Ended() const { return !Ok(); }
  bool Damaged() const { return damaged_; }
  // What was found damaged first (empty while nothing was).
  const char* DamageReason() const { return reason_; }
  void MarkDamaged(const char* reason) {
    if (!damaged_) reason_ = reason;
    damaged_ = true;
    Fail();
  }

  // A record count: 0 once ended and for values of 0 or below. A count whose
  // records (at least minRecordSize bytes each) cannot fit in what remains
  // marks the file damaged and gives 0.
  int32_t Count(size_t minRecordSize) {
    int32_t n = I32();
    if (n <= 0) return 0;
    if (minRecordSize != 0 && uint64_t(n) * minRecordSize > Remaining()) {
      MarkDamaged("a count runs past the end of the file");
      return 0;
    }
    return n;
  }

  // A fixed-width name field holding NUL-terminated text. A field without a
  // NUL byte marks the file damaged. Once ended the name is empty.
  std::string FixedName(size_t width) {
    bool terminated = false;
    std::string_view text = FixedText(width, &terminated);
    if (Ended()) return {};
    if (!terminated) {
      MarkDamaged("a name field without its terminating NUL");
      return {};
    }
    return std::string(text);
  }

  // Runs a key-track reader (a callable taking this reader). A file that ends
  // before the track's count leaves the track empty; a reader that fails
  // after that (its keys would run past the end) marks the file damaged.
  template <typename ReadFn>
  void Track(ReadFn&& read) {
    if (Ended()) return;
    if (Remaining() < 4) {
      Skip(4);
      return;
    }
    if (!read(*this)) MarkDamaged("a key track runs past the end of the file");
  }

 private:
  bool damaged_ = false;
  const char* reason_ = "";
};

}  // namespace modelfile
