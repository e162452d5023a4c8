#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

using platform::ByteReader;
using platform::ByteWriter;

namespace {

// A record with one field of every kind, written by hand (not by ByteWriter),
// so that the reader is checked against bytes it did not make.
std::vector<uint8_t> SampleRecord() {
  return {
      0xA5,                                            // u8
      0xFE,                                            // i8 -2
      0x34, 0x12,                                      // u16 0x1234
      0xFE, 0xFF,                                      // i16 -2
      0x78, 0x56, 0x34, 0x12,                          // u32 0x12345678
      0xFD, 0xFF, 0xFF, 0xFF,                          // i32 -3
      0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // u64
      0x00, 0x00, 0xC0, 0x3F,                          // f32 1.5
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0,  // f64 -2.5
      'a',  'b',  0x00, 'z',                           // fixed text "ab" in 4 bytes
      'h',  'i',  0x00,                                // NUL-terminated "hi"
      0x11, 0x22,                                      // two raw bytes
  };
}

// Every read kind with the bytes it takes and a check of what it gives when it
// succeeds; run one after another they walk SampleRecord().
struct ReadKind {
  const char* name;
  size_t width;
  std::function<bool(ByteReader&)> readAndCheck;  // true when the value is right
  std::function<bool(ByteReader&)> readsAsZero;   // the read on a failed reader gives 0 / empty
};

std::vector<ReadKind> ReadKinds() {
  return {
      {"u8", 1, [](ByteReader& r) { return r.U8() == 0xA5; }, [](ByteReader& r) { return r.U8() == 0; }},
      {"i8", 1, [](ByteReader& r) { return r.I8() == -2; }, [](ByteReader& r) { return r.I8() == 0; }},
      {"u16", 2, [](ByteReader& r) { return r.U16() == 0x1234; }, [](ByteReader& r) { return r.U16() == 0; }},
      {"i16", 2, [](ByteReader& r) { return r.I16() == -2; }, [](ByteReader& r) { return r.I16() == 0; }},
      {"u32", 4, [](ByteReader& r) { return r.U32() == 0x12345678u; }, [](ByteReader& r) { return r.U32() == 0; }},
      {"i32", 4, [](ByteReader& r) { return r.I32() == -3; }, [](ByteReader& r) { return r.I32() == 0; }},
      {"u64", 8, [](ByteReader& r) { return r.U64() == 0x0102030405060708ull; },
       [](ByteReader& r) { return r.U64() == 0; }},
      {"f32", 4, [](ByteReader& r) { return r.F32() == 1.5f; }, [](ByteReader& r) { return r.F32() == 0.0f; }},
      {"f64", 8, [](ByteReader& r) { return r.F64() == -2.5; }, [](ByteReader& r) { return r.F64() == 0.0; }},
      {"fixed text", 4, [](ByteReader& r) { return r.FixedText(4) == "ab"; },
       [](ByteReader& r) { return r.FixedText(4).empty(); }},
      {"c text", 3, [](ByteReader& r) { return r.CText(16) == "hi"; },
       [](ByteReader& r) { return r.CText(16).empty(); }},
      {"bytes", 2,
       [](ByteReader& r) {
         auto b = r.Bytes(2);
         return b.size() == 2 && b[0] == 0x11 && b[1] == 0x22;
       },
       [](ByteReader& r) { return r.Bytes(2).empty(); }},
  };
}

}  // namespace

TEST(ByteReader, ReadsEveryFieldKindLittleEndian) {
  std::vector<uint8_t> record = SampleRecord();
  ByteReader r{std::span<const uint8_t>(record)};
  for (const ReadKind& kind : ReadKinds()) {
    const size_t before = r.Position();
    EXPECT_TRUE(kind.readAndCheck(r)) << kind.name;
    EXPECT_EQ(r.Position(), before + kind.width) << kind.name;
  }
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_EQ(r.Position(), record.size());
}

// Every read kind at every cut-off point of the record: the reads before the
// cut give their values, the one across it fails and moves nothing, and every
// later read (of every kind) fails and gives zero.
TEST(ByteReader, EveryReadKindAtEveryCutOffPoint) {
  const std::vector<uint8_t> record = SampleRecord();
  const std::vector<ReadKind> kinds = ReadKinds();
  for (size_t cut = 0; cut < record.size(); ++cut) {
    // A copy of exactly the cut length, so that the sanitizer sees any overread.
    std::vector<uint8_t> bytes(record.begin(), record.begin() + cut);
    ByteReader r(bytes.data(), bytes.size());
    size_t k = 0;
    size_t end = 0;
    for (; k < kinds.size() && end + kinds[k].width <= cut; ++k) {
      end += kinds[k].width;
      ASSERT_TRUE(kinds[k].readAndCheck(r)) << kinds[k].name << " cut " << cut;
    }
    ASSERT_LT(k, kinds.size());
    const size_t position = r.Position();
    EXPECT_TRUE(kinds[k].readsAsZero(r)) << kinds[k].name << " cut " << cut;
    EXPECT_FALSE(r.Ok()) << kinds[k].name << " cut " << cut;
    EXPECT_EQ(r.Position(), position) << "a failed read moved the reader, cut " << cut;
    EXPECT_EQ(r.Remaining(), 0u);
    for (const ReadKind& later : kinds) EXPECT_TRUE(later.readsAsZero(r)) << later.name << " after cut " << cut;
    EXPECT_FALSE(r.Ok());
  }
}

TEST(ByteReader, FailureIsStickyEvenWhenBytesRemain) {
  const uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
  ByteReader r(bytes, sizeof bytes);
  EXPECT_EQ(r.U16(), 0x0201);
  EXPECT_FALSE(r.Skip(5));
  // Four bytes are still there, but nothing more is read.
  EXPECT_EQ(r.U8(), 0);
  uint32_t kept = 77;
  EXPECT_FALSE(r.U32(kept));
  EXPECT_EQ(kept, 77u) << "the out form leaves its target alone";
  EXPECT_FALSE(r.Seek(0));
  EXPECT_FALSE(r.Skip(0));
  EXPECT_EQ(r.Take(0), nullptr);
  uint8_t out[2] = {9, 9};
  EXPECT_FALSE(r.Read(out, 2));
  EXPECT_EQ(out[0], 9);
  EXPECT_TRUE(r.Rest().empty());

  // Fail() stops a reader the same way.
  ByteReader s(bytes, sizeof bytes);
  s.Fail();
  EXPECT_EQ(s.U8(), 0);
  EXPECT_EQ(s.Remaining(), 0u);
}

TEST(ByteReader, OutFormsStoreOnlyWhatWasRead) {
  const uint8_t bytes[] = {0x00, 0x00, 0x80, 0xBF, 0x07};
  ByteReader r(bytes, sizeof bytes);
  float f = 0;
  uint8_t b = 0;
  int16_t s = 5;
  EXPECT_TRUE(r.F32(f));
  EXPECT_EQ(f, -1.0f);
  EXPECT_TRUE(r.U8(b));
  EXPECT_EQ(b, 7);
  EXPECT_FALSE(r.I16(s));
  EXPECT_EQ(s, 5);
}

TEST(ByteReader, SeekStaysWithinTheBytes) {
  const uint8_t bytes[] = {10, 20, 30, 40};
  ByteReader r(bytes, sizeof bytes);
  EXPECT_TRUE(r.Seek(3));
  EXPECT_EQ(r.U8(), 40);
  EXPECT_TRUE(r.Seek(1));
  EXPECT_EQ(r.U8(), 20);
  EXPECT_TRUE(r.Seek(4)) << "the end itself is a place to be";
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_TRUE(r.Ok());
  EXPECT_FALSE(r.Seek(5));
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.U8(), 0);

  ByteReader huge(bytes, sizeof bytes);
  EXPECT_FALSE(huge.Skip(SIZE_MAX)) << "no wrap-around";
  ByteReader far(bytes, sizeof bytes);
  EXPECT_FALSE(far.Seek(SIZE_MAX));

  // A reader that starts at a position: within the bytes there, past them at
  // their end (it never reads beyond them).
  ByteReader started(bytes, sizeof bytes, 2);
  EXPECT_EQ(started.U8(), 30);
  ByteReader past(bytes, sizeof bytes, SIZE_MAX);
  EXPECT_EQ(past.Position(), 4u);
  EXPECT_EQ(past.U8(), 0);
  EXPECT_FALSE(past.Ok());
}

TEST(ByteReader, NullOrEmptyBytesFailEveryRead) {
  ByteReader none(nullptr, 100);
  EXPECT_EQ(none.Size(), 0u);
  EXPECT_TRUE(none.Skip(0));
  EXPECT_EQ(none.U8(), 0);
  EXPECT_FALSE(none.Ok());
  ByteReader empty;
  EXPECT_TRUE(empty.CText(10).empty());
  EXPECT_FALSE(empty.Ok());
}

TEST(ByteReader, TextFieldsWithoutTerminator) {
  // A fixed field without NUL is the whole field.
  const char fixed[] = {'a', 'b', 'c', 'd', 'x'};
  ByteReader r(fixed, sizeof fixed);
  bool terminated = true;
  EXPECT_EQ(r.FixedText(4, &terminated), "abcd");
  EXPECT_FALSE(terminated);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(r.Position(), 4u);
  EXPECT_EQ(r.FixedString(1), "x");

  const char withNul[] = {'o', 'k', 0, 'j', 'u', 'n', 'k'};
  ByteReader t(withNul, sizeof withNul);
  EXPECT_EQ(t.FixedText(7, &terminated), "ok");
  EXPECT_TRUE(terminated);
  EXPECT_EQ(t.Position(), 7u) << "the whole field is consumed";

  // A NUL-terminated text must end within its width ...
  const char open[] = {'l', 'o', 'n', 'g', 0};
  ByteReader c(open, sizeof open);
  EXPECT_TRUE(c.CText(4).empty());
  EXPECT_FALSE(c.Ok());
  ByteReader fits(open, sizeof open);
  EXPECT_EQ(fits.CText(5), "long");
  EXPECT_EQ(fits.Position(), 5u);

  // ... and before the end of the bytes.
  const char cut[] = {'e', 'n', 'd'};
  ByteReader e(cut, sizeof cut);
  EXPECT_TRUE(e.CText(100).empty());
  EXPECT_FALSE(e.Ok());
  EXPECT_EQ(e.Position(), 0u);

  // The empty text is its NUL alone.
  const char nul[] = {0, 'x'};
  ByteReader n(nul, sizeof nul);
  EXPECT_EQ(n.CText(1), "");
  EXPECT_TRUE(n.Ok());
  EXPECT_EQ(n.U8(), 'x');
}

// ---------------------------------------------------------------------------

TEST(ByteWriter, AppendsFieldsThatTheReaderReadsBack) {
  std::vector<uint8_t> out = {0xEE};  // what the vector held stays in front
  ByteWriter w(out);
  w.U8(0xA5);
  w.I8(-2);
  w.U16(0x1234);
  w.I16(-2);
  w.U32(0x12345678u);
  w.I32(-3);
  w.U64(0x0102030405060708ull);
  w.F32(1.5f);
  w.F64(-2.5);
  w.Bytes(std::span<const uint8_t>(SampleRecord()).subspan(34, 4));  // the fixed text field as is
  w.CText("hi");
  const uint8_t raw[] = {0x11, 0x22};
  w.Bytes(raw, 2);
  EXPECT_TRUE(w.Ok());
  EXPECT_EQ(w.Position(), SampleRecord().size());
  ASSERT_EQ(out.size(), SampleRecord().size() + 1);
  EXPECT_EQ(out[0], 0xEE);
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + 1, out.end()), SampleRecord());
}

TEST(ByteWriter, FixedTextKeepsItsTerminator) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  w.FixedText("abcdef", 4);
  w.FixedText("x", 3);
  w.FixedText("ignored", 0);
  w.Fill(2, 0x7F);
  EXPECT_EQ(out, (std::vector<uint8_t>{'a', 'b', 'c', 0, 'x', 0, 0, 0x7F, 0x7F}));
}

TEST(ByteWriter, FixedBufferOverflowIsSticky) {
  std::array<uint8_t, 7> buffer{};
  buffer.fill(0xCC);
  ByteWriter w(buffer.data(), 6);  // the seventh byte is a guard
  w.U32(0x04030201);
  EXPECT_TRUE(w.Ok());
  w.U32(0x08070605);  // does not fit: nothing of it is written
  EXPECT_FALSE(w.Ok());
  EXPECT_EQ(w.Position(), 4u);
  w.U8(0x99);  // would fit, but the writer has failed
  w.Bytes("zz", 2);
  EXPECT_EQ(w.Position(), 4u);
  EXPECT_EQ(buffer, (std::array<uint8_t, 7>{1, 2, 3, 4, 0xCC, 0xCC, 0xCC}));

  ByteWriter exact(buffer.data(), 2);
  exact.U16(0xBEEF);
  EXPECT_TRUE(exact.Ok());
  exact.Fill(0);
  EXPECT_TRUE(exact.Ok());
  exact.U8(0);
  EXPECT_FALSE(exact.Ok());

  ByteWriter none(nullptr, 10);
  none.U8(1);
  EXPECT_FALSE(none.Ok());
}

TEST(ByteWriter, FieldsPatchedAfterwardsStayWithinWhatWasWritten) {
  std::vector<uint8_t> packet = {0x55};
  ByteWriter w(packet);
  w.U16(0x0B11);
  w.U16(0);  // length, known at the end
  w.U32(7);
  w.U16At(2, static_cast<uint16_t>(w.Position()));
  EXPECT_TRUE(w.Ok());
  EXPECT_EQ(packet, (std::vector<uint8_t>{0x55, 0x11, 0x0B, 8, 0, 7, 0, 0, 0}));

  w.U32At(5, 1);  // would run past the end
  EXPECT_FALSE(w.Ok());
  EXPECT_EQ(packet.size(), 9u);

  uint8_t buffer[4] = {};
  ByteWriter f(buffer, sizeof buffer);
  f.U16(0);
  f.U16At(0, 0xABCD);
  f.U32At(0, 0);  // only two bytes written so far
  EXPECT_FALSE(f.Ok());
  EXPECT_EQ(buffer[0], 0xCD);
  EXPECT_EQ(buffer[1], 0xAB);
}
