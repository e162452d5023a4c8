// The macro check window: a picture completed from pieces is shown, the
// countdown's text, the wrong-answer notice for three seconds, and the answer
// sent once per change.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "resource/BitmapRes.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIPictureControls.h"
#include "ui/macro/UIMacroDetectorWnd.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;

// An 8-bit bitmap file of 220 x 90 with a grey palette.
Bytes Bitmap() {
  // The pixels start after a 14-byte file header, a 40-byte info header and 256 four-byte palette
  // entries: 54 + 1024 = 1078. With 220 * 90 = 19800 pixels the file is 20878 bytes. A row of 220
  // bytes is already a multiple of 4, so it needs no padding.
  const uint32_t palette = 256 * 4, image = 220 * 90, offset = 54 + palette, size = offset + image;
  Bytes b;
  // Bitmap fields are little-endian, so the low byte goes first; u32 builds on this by writing its
  // low half before its high half.
  auto u16 = [&b](uint32_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  b.push_back('B'), b.push_back('M');
  u32(size), u32(0), u32(offset), u32(40), u32(220), u32(90), u16(1), u16(8), u32(0), u32(image), u32(0), u32(0),
      u32(256), u32(0);
  for (int i = 0; i < 256; ++i) b.push_back(uint8_t(i)), b.push_back(uint8_t(i)), b.push_back(uint8_t(i)), b.push_back(0);
  for (uint32_t i = 0; i < image; ++i) b.push_back(uint8_t(i % 200));
  return b;
}

class MacroCheckWindowTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::LoadSceneMessages(h.State().MsgStrings(), {{2875, "Wrong (%d left)"}, {2886, "Left: %d"}});
  }
  void TearDown() override { m.RemoveAllWindows(); }
  UIMacroDetectorWnd* Open() { return uiharness::Place(m, new UIMacroDetectorWnd(), 0, 0, 340, 312); }
};

}  // namespace

TEST_F(MacroCheckWindowTest, APictureCompleteFromPiecesIsShownAndAnswered) {
  UIMacroDetectorWnd* w = Open();
  const std::optional<Bytes> compressed = state::macro::CompressPicture(Bitmap());
  ASSERT_TRUE(compressed);
  const state::macro::CaptchaKey key = {1, 2, 3, 4};
  // The size is passed as 16 bits, so the compressed picture must stay within 65535 bytes.
  w->BeginPicture(key, static_cast<uint16_t>(compressed->size()));
  EXPECT_FALSE(w->IsShown());
  int completed = 0;
  // The last piece is cut to what remains: 2500 bytes would go as 1024, 1024 and 452. Summing the
  // results shows that exactly one piece reports completion.
  for (size_t at = 0; at < compressed->size(); at += 1024)
    completed += w->AddPiece(key, std::span(*compressed).subspan(at, std::min<size_t>(1024, compressed->size() - at)));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(w->Image()->Picture().GetWidth(), 220);
  EXPECT_EQ(w->Image()->Picture().GetHeight(), 90);
}

TEST_F(MacroCheckWindowTest, TheSameAnswerIsSentOnceAndTheNoticeLastsThreeSeconds) {
  UIMacroDetectorWnd* w = Open();
  // The check is drawn a little translucent over the game; its answer box keeps its text on Enter.
  EXPECT_EQ(w->GetAlpha(), UIMacroDetectorWnd::kAlpha);
  EXPECT_EQ(w->AnswerField()->keepInput, 1);
  w->StartRound(3, 90000);
  EXPECT_TRUE(w->Notice().empty());
  // The repeated "ab12" must add no packet, so three OK commands leave two.
  for (const char* answer : {"ab12", "ab12", "cd34"}) {
    w->AnswerField()->SetText(answer);
    w->SendMsg(nullptr, WindowMsg::Command, UIMacroDetectorWnd::kOkId);
  }
  ASSERT_EQ(h.Commands().packets.size(), 2u);
  // struct.pack('<H16s', 0x0A5C, b'ab12')
  EXPECT_EQ(h.Commands().packets[0],
            (Bytes{0x5C, 0x0A, 'a', 'b', '1', '2', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // A second round with the window still open is what raises the notice; the first left it empty.
  w->StartRound(2, 60000);
  EXPECT_EQ(w->Notice(), "Wrong (2 left)");
  // One millisecond past the three seconds, followed by a frame before the notice is read again.
  h.Clock().Advance(3001);
  h.Frame();
  EXPECT_TRUE(w->Notice().empty());
  // The first round's limit stays, although the second round began with 60000.
  EXPECT_EQ(w->Countdown().firstLimitMs, 90000u);
  // 90000 ms is 90 seconds, so 1 minute and 30; single digits are padded with a space, not a zero.
  EXPECT_EQ(UIMacroDetectorWnd::TimeText(90000), " 1 : 30");
  EXPECT_EQ(UIMacroDetectorWnd::TimeText(5000), " 0 :  5");
}
