// Server texts a hostile or careless map server sends the composed client:
// a 60 KB notice whisper, a broadcast of line feeds, coloured broadcasts of absurd font
// sizes, and names with terminal escape bytes in what reaches the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/Client.h"
#include "TempDir.h"
#include "mode/game/GameModePorts.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/overlay/UIBalloons.h"

namespace {

const ClientOptions kHostileTextBackEnd{.nullRenderBackEnd = true};

// A variable-length packet: the id, the total length, then the body.
std::vector<uint8_t> HostilePacket(uint16_t id, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes = {uint8_t(id), uint8_t(id >> 8), 0, 0};
  bytes.insert(bytes.end(), body.begin(), body.end());
  bytes[2] = uint8_t(bytes.size());
  bytes[3] = uint8_t(bytes.size() >> 8);
  return bytes;
}

std::vector<uint8_t> HostileField(std::string_view text, size_t width = 0) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  if (width) bytes.resize(width, 0);
  return bytes;
}

std::vector<uint8_t> HostileJoin(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Words of ten bytes: a text the balloons break into many lines.
std::string ManyWords(size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "abcdefghi ";
  text.resize(bytes);
  return text;
}

class ClientHostileText : public ::testing::Test {
 protected:
  void Deliver(const std::vector<uint8_t>& packet) {
    ASSERT_TRUE(client.GameContext().packets.Handle(packet.data(), packet.size()));
  }
  // The translucent balloons at the top of the screen, upper first.
  std::vector<UITransBalloonText*> Balloons() {
    std::vector<UITransBalloonText*> out;
    for (UIWindow* w : client.WindowManager().Windows())
      if (auto* b = dynamic_cast<UITransBalloonText*>(w)) out.push_back(b);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->GetY() < b->GetY(); });
    return out;
  }

  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{&clock_};
  Client client{kHostileTextBackEnd};
};

// A notice whisper of 60 KB (and a broadcast full of line feeds) fills the
// upper balloon with no more lines than a balloon holds: the balloon is
// measured once per line it keeps, not once per line of the text.
TEST_F(ClientHostileText, LongNoticeTextsFillABalloonOfCappedLines) {
  const std::string text = ManyWords(60000);
  for (uint16_t id : {uint16_t(0x0097), uint16_t(0x09DE)}) {
    SCOPED_TRACE(id);
    const std::vector<uint8_t> flag = id == 0x0097 ? std::vector<uint8_t>{1, 0, 0, 0} : std::vector<uint8_t>{1};
    const std::vector<uint8_t> number = id == 0x09DE ? std::vector<uint8_t>{0, 0, 0, 0} : std::vector<uint8_t>{};
    Deliver(HostilePacket(id, HostileJoin({number, HostileField("Herald", 24), flag, HostileField(text), {0}})));
    std::vector<UITransBalloonText*> shown = Balloons();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Lines().size(), UIBalloonText::kMaxLines);
    EXPECT_EQ(shown[0]->Lines()[0].rfind("[ Herald ] : abcdefghi", 0), 0u) << shown[0]->Lines()[0];
    EXPECT_LT(shown[0]->GetHeight(), 40 * int(UIBalloonText::kMaxLines));
  }
  std::string feeds;
  for (int i = 0; i < 500; ++i) feeds += "x\n";
  Deliver(HostilePacket(0x009A, HostileJoin({HostileField(feeds), {0}})));
  ASSERT_FALSE(Balloons().empty());
  EXPECT_LE(Balloons()[0]->Lines().size(), UIBalloonText::kMaxLines);
}

// The coloured broadcast's font size is one a balloon uses: absurd sizes
// from the server are clamped before any font is made for them.
TEST_F(ClientHostileText, ColouredBroadcastFontSizesAreClampedToABalloons) {
  struct Case {
    int16_t size;
    int expected;
  };
  for (const Case& c : {Case{-5974, UIBalloonText::kMinFontSize}, Case{20000, UIBalloonText::kMaxFontSize},
                        Case{-1, UIBalloonText::kMinFontSize}, Case{16, 16}}) {
    SCOPED_TRACE(c.size);
    const std::vector<uint8_t> head = {0x12, 0x34, 0x56, 0, 0, 0, uint8_t(c.size), uint8_t(uint16_t(c.size) >> 8),
                                       0, 0, 0, 0};
    Deliver(HostilePacket(0x01C3, HostileJoin({head, HostileField("Storm at the gate"), {0}})));
    const std::vector<UITransBalloonText*> shown = Balloons();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back()->fontSize, c.expected);
    EXPECT_LE(shown.back()->GetHeight(), 8 + 2 * UIBalloonText::kMaxFontSize);
  }
}

// A broadcast after a map change deleted the balloon makes a new balloon and
// leaves alone the window that came after it (and often took its memory).
TEST_F(ClientHostileText, ABroadcastAfterTheBalloonWasDeletedMakesANewOne) {
  UIWindowMgr& windows = client.WindowManager();
  Deliver(HostilePacket(0x009A, HostileJoin({HostileField("first"), {0}})));
  ASSERT_EQ(Balloons().size(), 1u);
  windows.RemoveWindowsOnMapChange();
  ASSERT_TRUE(Balloons().empty());
  auto* later = new UITransBalloonText();
  later->Create(8, 8);
  windows.AddWindowAtBottom(later);

  Deliver(HostilePacket(0x009A, HostileJoin({HostileField("second"), {0}})));
  const std::vector<UITransBalloonText*> shown = Balloons();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(later->Lines().empty()) << "the broadcast went into a window that is not the client's balloon";
  const UITransBalloonText* balloon = shown[0] == later ? shown[1] : shown[0];
  ASSERT_FALSE(balloon->Lines().empty());
  EXPECT_NE(balloon->Lines()[0].find("second"), std::string::npos) << balloon->Lines()[0];
}

// A map move the client refuses names the server's map in the log with its
// control bytes escaped: nothing the server sends moves the terminal's cursor.
TEST_F(ClientHostileText, ARefusedMapMoveLogsTheServersNameEscaped) {
  const std::string evil = "x\x1b[2J\x07\r../y";
  testing::internal::CaptureStderr();
  client.GameContext().packets.Handle(
      HostileJoin({{0x91, 0x00}, HostileField(evil, 16), {5, 0, 6, 0}}).data(), 22);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("refused"), std::string::npos) << log;
  EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
  EXPECT_EQ(log.find('\x07'), std::string::npos) << log;
  EXPECT_EQ(log.find('\r'), std::string::npos) << log;
  EXPECT_NE(log.find("x\\x1b[2J\\x07\\x0d../y"), std::string::npos) << log;
}

}  // namespace
