// The captcha windows: the registration refuses a bitmap of another size,
// keeps the chosen one compressed, checks the answer before asking and sends
// the 0x0A52 request once; the preview stays hidden until a picture
// completes and drops pieces that do not fit.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "UiFixture.h"
#include "resource/BitmapRes.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIPictureControls.h"
#include "ui/macro/CaptchaWindowPorts.h"
#include "ui/macro/UICaptchaWnds.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;
using state::macro::CaptchaKey;

// An 8-bit bitmap file with a grey palette.
Bytes Bitmap(uint32_t width, uint32_t height) {
  // Rows are padded to a multiple of four bytes: a width of 220 stays 220, while 221 takes 224.
  // For 220 x 90 the image is 19800 bytes and starts at 54 + 1024 = 1078.
  const uint32_t stride = (width + 3) / 4 * 4, palette = 256 * 4, image = stride * height, offset = 54 + palette;
  Bytes b;
  // Bytes go out low first, whatever the host's own order; u32 builds on this by writing its low
  // half before its high half.
  auto u16 = [&b](uint32_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  b.push_back('B'), b.push_back('M');
  u32(offset + image), u32(0), u32(offset), u32(40), u32(width), u32(height), u16(1), u16(8), u32(0), u32(image),
      u32(0), u32(0), u32(256), u32(0);
  for (int i = 0; i < 256; ++i) b.push_back(uint8_t(i)), b.push_back(uint8_t(i)), b.push_back(uint8_t(i)), b.push_back(0);
  // The padding bytes are filled as well, so the data is exactly as long as the header says.
  for (uint32_t i = 0; i < image; ++i) b.push_back(uint8_t(i % 200));
  return b;
}

class FakeCaptchaFiles : public CaptchaFiles {
 public:
  std::string Folder() override { return "C:\\game\\captcha\\"; }
  std::vector<std::string> Pictures() override {
    std::vector<std::string> names;
    // The map hands its names out sorted, so list row 0 is a_good.bmp, row 1 b_wide.bmp and row 2
    // c_text.bmp. The tests choose by these row numbers, so a new file name must not sort in
    // between.
    for (const auto& [name, bytes] : files) names.push_back(name);
    return names;
  }
  std::optional<Bytes> Read(const std::string& name) override {
    auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  void StartUpload(const CaptchaKey& key, std::span<const uint8_t> picture) override {
    // The span only views the caller's bytes, so they are copied here to be compared after the
    // call has returned.
    uploads.push_back({key, Bytes(picture.begin(), picture.end())});
  }
  std::map<std::string, Bytes> files;
  std::vector<std::pair<CaptchaKey, Bytes>> uploads;
};

class CaptchaWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::LoadSceneMessages(h.State().MsgStrings(),
                                 {{2872, "too short"}, {2873, "answer [%s]?"}, {2874, "no picture"}});
    // One picture of the accepted size, one that is a single pixel too wide, and 80 bytes without
    // the BM mark at their start.
    files.files = {{"a_good.bmp", Bitmap(220, 90)}, {"b_wide.bmp", Bitmap(221, 90)}, {"c_text.bmp", Bytes(80, 'x')}};
    AnswerBoxes(questions, answer);
  }
  // The windows are built on the files member, and a derived fixture's members are destroyed
  // before those of its base. Removing the windows here ends them while that member still exists.
  void TearDown() override { m.RemoveAllWindows(); }
  UICaptchaRegisterWnd* Register() {
    return uiharness::Place(m, new UICaptchaRegisterWnd(files), 0, 0, 290, 211);
  }
  void Choose(UICaptchaRegisterWnd* w, int row) {
    // The selection is set before the message, so the list and the row named in the message agree
    // when the window handles it.
    w->Files()->SetCurSel(row);
    w->SendMsg(w->Files(), WindowMsg::ChooseListRow, row);
  }
  FakeCaptchaFiles files;
  std::vector<std::string> questions;
  int answer = kAnswerOk;
};

}  // namespace

TEST_F(CaptchaWindowsTest, OnlyABitmapOf220By90IsChosenAndKeptCompressed) {
  UICaptchaRegisterWnd* w = Register();
  Choose(w, 1);  // 221 x 90
  ASSERT_EQ(h.Chat().lines.size(), 1u);
  EXPECT_EQ(h.Chat().lines[0].first, "image size error");
  EXPECT_TRUE(w->Chosen().empty());
  Choose(w, 0);
  EXPECT_EQ(w->Chosen(), "a_good.bmp");
  EXPECT_EQ(w->Image()->Picture().GetWidth(), 220);
  // Inflating the kept bytes must give back the whole file, headers and palette included, and not
  // just its pixels.
  const std::optional<Bytes> back = state::macro::InflatePicture(w->Compressed());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, files.files["a_good.bmp"]);
  // Bytes that are no bitmap, and the wrong size afterwards, keep the earlier choice.
  for (int row : {2, 1}) {
    Choose(w, row);
    EXPECT_EQ(w->Chosen(), "a_good.bmp");
  }
}

TEST_F(CaptchaWindowsTest, TheAnswerIsCheckedAskedAndSentOnce) {
  UICaptchaRegisterWnd* w = Register();
  // The cases run in order on one window and build on each other: the picture chosen in the second
  // is still there for the third and fourth. The packets field is the running total, not the
  // number sent by that case.
  struct Case {
    bool choose;
    const char* answer;
    bool yes;
    size_t packets;
  } cases[] = {
      {false, "abcd", true, 0},              // no picture chosen
      {true, "abc", true, 0},                // 3 bytes: too short, nothing asked
      {false, "abcd", false, 0},             // asked, refused
      {false, "0123456789abcdef", true, 1},  // 16 bytes fill the field without terminator
  };
  for (const Case& c : cases) {
    if (c.choose) Choose(w, 0);
    // The reply has to be in place before OK is sent, because the question is answered while
    // SendMsg is still running.
    answer = c.yes ? kAnswerOk : kAnswerCancel;
    w->Answer()->SetText(c.answer);
    w->SendMsg(nullptr, WindowMsg::Command, UICaptchaRegisterWnd::kOkId);
    EXPECT_EQ(h.Commands().packets.size(), c.packets) << c.answer;
  }
  // One box for each case, in order. The first case stops at the missing picture, so its answer
  // never reaches the question.
  EXPECT_EQ(questions, (std::vector<std::string>{"no picture", "too short", "answer [abcd]?",
                                                 "answer [0123456789abcdef]?"}));
  const uint16_t size = static_cast<uint16_t>(w->Compressed().size());
  // struct.pack('<H16sH', 0x0A52, b'0123456789abcdef', size)
  Bytes expected = {0x52, 0x0A};
  // All sixteen characters go out without a terminator and the size follows directly, which makes
  // 2 + 16 + 2 = 20 bytes.
  for (char ch : std::string("0123456789abcdef")) expected.push_back(uint8_t(ch));
  expected.push_back(uint8_t(size)), expected.push_back(uint8_t(size >> 8));
  EXPECT_EQ(h.Commands().packets[0], expected);
  // OK stays disabled after the request, which is what keeps a second press from sending it again
  // while the server's answer is pending.
  EXPECT_TRUE(w->Ok()->IsDisabled());
  // The server's key starts the upload of the kept picture; its final answer brings OK back.
  w->Upload({9, 8, 7, 6});
  ASSERT_EQ(files.uploads.size(), 1u);
  EXPECT_EQ(files.uploads[0].second, w->Compressed());
  w->SetOkEnabled(true);
  EXPECT_FALSE(w->Ok()->IsDisabled());
}

TEST_F(CaptchaWindowsTest, ThePreviewShowsOnceThePictureIsWholeAndDropsStrayPieces) {
  auto* w = uiharness::Place(m, new UICaptchaPreviewWnd(), 0, 0, 220, 90);
  const std::optional<Bytes> compressed = state::macro::CompressPicture(Bitmap(220, 90));
  // More than 1024 bytes means at least two pieces, so the loop below also sees the window hidden
  // with part of the picture already received.
  ASSERT_TRUE(compressed && compressed->size() > 1024);
  const CaptchaKey key = {'k', 'e', 'y', 0};
  w->BeginPicture(key, static_cast<uint16_t>(compressed->size()));
  EXPECT_FALSE(w->IsShown());
  const Bytes oversize(1025, 0x55);
  w->AddPiece(key, oversize);                             // longer than a piece may be
  w->AddPiece({'o', 't', 'h', 0}, std::span(*compressed));  // another key
  // Neither stray piece may count, not even in part; otherwise the real pieces that follow would
  // land at the wrong place.
  EXPECT_EQ(w->Transfer().Received(), 0u);
  for (size_t at = 0; at < compressed->size(); at += 1024) {
    EXPECT_FALSE(w->IsShown());
    // Every piece is 1024 bytes except the last, which takes what is left: 2500 bytes would go as
    // 1024, 1024 and 452.
    w->AddPiece(key, std::span(*compressed).subspan(at, std::min<size_t>(1024, compressed->size() - at)));
  }
  EXPECT_TRUE(w->IsShown());
  EXPECT_EQ(w->Image()->Picture().GetWidth(), 220);
  EXPECT_EQ(w->Image()->Picture().GetHeight(), 90);
}
