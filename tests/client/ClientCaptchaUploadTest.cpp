// The captcha upload in the composed client: the map server's answer to a
// registration (0x0A53) with result 0, while the registration window holds a
// chosen picture, starts the upload job on the time scheduler, whose ticks in
// the game mode's frames send the compressed picture in pieces of at most a
// kilobyte (0x0A54) under the answer's key, one piece a tick; without the window, or with
// result 1, the chat says why and nothing goes up.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "ResTestSupport.h"
#include "client/Client.h"
#include "client/ports/ClientManagerChain.h"
#include "mode/game/GameMode.h"
#include "network/PacketLengthTable.h"
#include "platform/WallClock.h"
#include "script/MsgStringTable.h"
#include "shell/Ports.h"
#include "shell/Shell.h"
#include "state/ClientState.h"
#include "state/macro/CaptchaPicture.h"
#include "ui/controls/UIComboBox.h"
#include "ui/macro/UICaptchaWnds.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

constexpr uint16_t kUploadPiece = 0x0A54;

std::vector<uint8_t> RegisterResult(const std::vector<uint8_t>& key, int32_t result) {
  std::vector<uint8_t> p = {0x53, 0x0A};
  p.insert(p.end(), key.begin(), key.end());
  for (int i = 0; i < 4; ++i) p.push_back(uint8_t(uint32_t(result) >> (8 * i)));
  return p;
}

// A picture of the registration's size that does not compress into one
// piece: noise over its first rows, plain below.
std::vector<uint8_t> NoisyPicture() {
  std::vector<uint32_t> pixels(size_t(state::macro::kCaptchaWidth) * state::macro::kCaptchaHeight, 0xFF204060u);
  uint32_t seed = 7;
  for (size_t i = 0; i < size_t(state::macro::kCaptchaWidth) * 12; ++i)
    pixels[i] = 0xFF000000u | ((seed = seed * 1103515245u + 12345u) >> 8);
  return restest::MakeBmp24(state::macro::kCaptchaWidth, state::macro::kCaptchaHeight, pixels);
}

class ClientCaptchaUploadTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    std::vector<std::string> texts(2890);
    texts[2881] = "(the picture went nowhere)";
    texts[2882] = "(the answer was refused)";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    client.State().MsgStrings().LoadText(table);
    // The time scheduler of the start-up's manager chain.
    ASSERT_TRUE(client.Managers().CreateManager(Manager::TimeScheduler));
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    context_.emplace(client.GameContext());
    ASSERT_TRUE(roottest::ConnectMapLink(*context_, server_));
  }
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (mode_) mode_->OnExit();
    if (context_) context_->link.Disconnect();
  }

  // The registration window with the folder's one picture chosen.
  UICaptchaRegisterWnd* RegisterWithPicture() {
    dir_.WriteFile("captcha/question.bmp", NoisyPicture());
    auto* w = dynamic_cast<UICaptchaRegisterWnd*>(client.WindowManager().MakeWindow(UICaptchaRegisterWnd::kWindowId));
    if (!w) return nullptr;
    w->Files()->SetCurSel(0);
    w->SendMsg(w->Files(), WindowMsg::ChooseListRow, 0);
    return w;
  }

  // Game frames a second apart (the scheduler counts whole seconds).
  void Seconds(int count) {
    for (int i = 0; i < count; ++i) {
      clock_.Advance(1000);
      wall_.AdvanceSeconds(1);
      game_->OnUpdate();
    }
  }

  // The upload pieces that reached the server (the other packets, read by
  // the packet-length table, are passed over).
  std::vector<std::vector<uint8_t>> Pieces(size_t wanted, int timeoutMs) {
    const PacketLengthTable& lengths = context_->link.Lengths();
    std::vector<std::vector<uint8_t>> pieces;
    while (pieces.size() < wanted) {
      testsupport::ByteString packet = server_.Read(2, timeoutMs);
      if (packet.size() < 2) break;
      const uint16_t id = uint16_t(packet[0] | packet[1] << 8);
      const PacketLengthInfo info = lengths.GetLength(id);
      size_t length = 0;
      if (info.kind == kPacketFixed) {
        length = size_t(info.value);
      } else if (info.kind == kPacketVariable) {
        const testsupport::ByteString field = server_.Read(2, timeoutMs);
        if (field.size() < 2) break;
        packet.insert(packet.end(), field.begin(), field.end());
        length = size_t(field[0] | field[1] << 8);
      }
      if (length < packet.size()) break;
      const testsupport::ByteString rest = server_.Read(length - packet.size(), timeoutMs);
      packet.insert(packet.end(), rest.begin(), rest.end());
      if (id == kUploadPiece) pieces.emplace_back(packet.begin(), packet.end());
    }
    return pieces;
  }

  bool SaidInChat(const std::string& text) {
    for (const UIWindowMgr::RecentChatLine& line : client.WindowManager().RecentChatLines())
      if (line.text == text) return true;
    return false;
  }

  platform::FakeWallClock wall_;
  platform::ScopedWallClock scopedWall_{&wall_};
  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
  std::optional<GameModeContext> context_;
  testsupport::FakeServer server_;
};

}  // namespace

TEST_F(ClientCaptchaUploadTest, AnAcceptedAnswerSendsThePictureInKilobytePiecesUnderItsKey) {
  UICaptchaRegisterWnd* w = RegisterWithPicture();
  ASSERT_NE(w, nullptr);
  const std::vector<uint8_t> picture = w->Compressed();
  ASSERT_GT(picture.size(), 2048u) << "the picture takes three pieces at least";
  const std::vector<uint8_t> key = {0x11, 0x22, 0x33, 0x44};
  Deliver(RegisterResult(key, 0));
  // Interval 1 on whole seconds: a piece every other second.
  const size_t count = (picture.size() + 1023) / 1024;
  Seconds(2 * int(count) + 2);
  const std::vector<std::vector<uint8_t>> pieces = Pieces(count + 1, 2000);
  ASSERT_EQ(pieces.size(), count) << "one piece a tick, and none after the last";
  std::vector<uint8_t> sent;
  for (const std::vector<uint8_t>& piece : pieces) {
    const size_t length = size_t(piece[2] | piece[3] << 8);
    EXPECT_EQ(length, piece.size());
    EXPECT_LE(length, 8u + 1024u);
    EXPECT_EQ(std::vector<uint8_t>(piece.begin() + 4, piece.begin() + 8), key);
    sent.insert(sent.end(), piece.begin() + 8, piece.end());
  }
  EXPECT_EQ(sent, picture);
}

TEST_F(ClientCaptchaUploadTest, WithoutTheWindowOrWithARefusalNothingGoesUp) {
  struct Case {
    bool window;
    int32_t result;
    const char* said;
  };
  const Case cases[] = {{false, 0, "(the picture went nowhere)"}, {true, 1, "(the answer was refused)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    if (c.window) { ASSERT_NE(RegisterWithPicture(), nullptr); }
    Deliver(RegisterResult({1, 2, 3, 4}, c.result));
    EXPECT_TRUE(SaidInChat(c.said));
    Seconds(3);
    EXPECT_TRUE(Pieces(1, 300).empty());
    client.WindowManager().DeleteWindow(UICaptchaRegisterWnd::kWindowId);
  }
}
