// Where the composed client meets the ports of its parts: the edition look of
// the options reaches the window factory, a pet performs the motion the map
// server gives it and the player's pet says its line, and the homunculus's
// feeding result reaches its AI, which plays the eating motion, and the AI is
// told its attack range and held to its attack interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "FakeServer.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "state/companions/PetTalk.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "world/actors/Actor.h"
#include "world/actors/Npc.h"
#include "world/view/World.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kSelf = 2000001;

// A packet of a length with fields written at their offsets (little-endian).
struct Packet {
  Bytes bytes;
  Packet(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Packet& At(size_t offset, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.at(offset + size_t(i)) = uint8_t(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
  Bytes Sized() {
    At(2, bytes.size(), 2);
    return bytes;
  }
};

// An actor standing in sight (0x09FF) of an object type and a job, on cell (18, 20).
Bytes StandingActor(uint32_t id, int objectType, int job) {
  Packet p(0x09FF, 84);
  p.At(4, objectType, 1).At(5, id, 4).At(9, id + 1, 4).At(13, 150, 2).At(23, job, 2);
  p.At(63, 0x04, 1).At(64, 0x81, 1).At(65, 0x40, 1).At(69, 10, 2);
  return p.Sized();
}

class ClientSeamsTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    client.State().Character().accountId = kSelf;
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->World(), nullptr);
  }
  void TearDown() override {
    if (!game_) return;
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    game_->OnExit();
  }
  CGameActor* Actor(uint32_t id) { return game_->World()->GetActor(id); }
  void Frames(int count, uint32_t stepMs = 16) {
    for (int i = 0; i < count; ++i) {
      clock_.Advance(stepMs);
      game_->OnUpdate();
    }
  }

  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
};

// The interface mode setting of the factory is the options' "NewUI_Dakk":
// the mail icon's place and the map name banner follow it, and making the
// minimap zoom window later leaves the banner as the option put it.
TEST_F(ClientSeamsTest, TheEditionLookOfTheOptionsReachesTheWindowFactory) {
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    int32_t option;
    bool bannerShown;
    int mailRight, mailY;  // the mail icon's distance from the right edge, and its y
  };
  for (const Case c : {Case{1, true, 103, 202}, Case{0, false, 234, 16}}) {
    SCOPED_TRACE(c.option);
    client.State().Options().saved.newUiDakk = c.option;
    EXPECT_EQ(windows.FactoryFacts().InterfaceMode(), c.option);
    windows.DeleteWindow(WindowId::MapName);
    windows.DeleteWindow(WindowId::OpenMailBox);
    windows.DeleteWindow(WindowId::MinimapZoom);
    UIWindow* banner = windows.MakeWindow(WindowId::MapName);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->IsShown(), c.bannerShown);
    windows.MakeWindow(WindowId::MinimapZoom);
    ASSERT_EQ(windows.GetWindow(WindowId::MapName), banner);
    EXPECT_EQ(banner->IsShown(), c.bannerShown);
    UIWindow* mail = windows.MakeWindow(WindowId::OpenMailBox);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->GetX(), windows.Context().screen.Width() - c.mailRight);
    EXPECT_EQ(mail->GetY(), c.mailY);
  }
}

// 0x01A4 kind 4 gives the pet a motion value: its stand state plays the
// kind's action once, and the player's own pet says the kind's talk entry at
// its hunger level as its emotion (0x01A9); another pet only performs.
TEST_F(ClientSeamsTest, APetPerformsTheMotionOfItsUpdateAndThePlayersPetSaysItsLine) {
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  constexpr uint32_t kPet = 150401, kOther = 150402;
  constexpr int kPoring = 1002;
  Deliver(StandingActor(kPet, 7, kPoring));
  Deliver(StandingActor(kOther, 7, kPoring));
  Deliver(Packet(0x01A4, 11).At(2, 0, 1).At(3, kPet, 4).bytes);  // the player's pet
  ASSERT_NE(Actor(kPet), nullptr);
  ASSERT_NE(Actor(kOther), nullptr);
  state::CompanionsRecord& pets = client.State().Companions();
  ASSERT_EQ(pets.petId, int32_t(kPet));
  pets.pet.intimacy = 950;  // the emotions of the talk entries need a loyal pet
  pets.pet.hunger = 60;
  struct Case {
    int32_t motion;
    int action;
    int situation;
  };
  for (const Case c : {Case{1, 40, 7}, Case{2, 48, 8}, Case{3, 56, 9}, Case{4, 64, 5}}) {
    SCOPED_TRACE(c.motion);
    server.ReadAvailable();
    for (const uint32_t id : {kPet, kOther}) {
      Deliver(Packet(0x01A4, 11).At(2, 4, 1).At(3, id, 4).At(7, c.motion, 4).bytes);
      EXPECT_EQ(Actor(id)->baseAction, c.action) << id;
      EXPECT_EQ(Actor(id)->motionValue, 0) << id;
    }
    // One emotion, the player's pet's.
    const int32_t entry = companions::PetTalkEntry(kPoring, c.situation, companions::PetHungerLevel(60),
                                                   client.State().GetSex());
    Packet emotion(0x01A9, 6);
    emotion.At(2, uint32_t(entry), 4);
    EXPECT_EQ(server.Read(6), testsupport::ByteString(emotion.bytes.begin(), emotion.bytes.end()));
    EXPECT_TRUE(server.ReadAvailable().empty());
  }
}

// 0x022F's success leaves the homunculus's fed event for its AI: the next
// tick plays the eating motion (56, or 48 for jobs 6048 to 6052) for 3 s,
// then the homunculus stands again and the event is gone.
TEST_F(ClientSeamsTest, TheFedHomunculusPlaysItsEatingMotionThroughItsAi) {
  dir_.WriteFile("AI/AI.lua", "function AI(id) end\n");
  struct Case {
    uint32_t id;
    int job;
    int action;
  };
  for (const Case c : {Case{150501, 6001, 56}, Case{150502, 6050, 48}}) {
    SCOPED_TRACE(c.job);
    Deliver(StandingActor(c.id, 8, c.job));
    Deliver(Packet(0x0230, 12).At(3, 0, 1).At(4, c.id, 4).bytes);  // the player's homunculus
    ASSERT_NE(Actor(c.id), nullptr);
    Frames(20);  // the AI is made, its script loaded, ticked
    const HomunInfo& homun = client.State().Companions().homun;
    EXPECT_EQ(homun.aiEvent, 0);
    Deliver(Packet(0x022F, 7).At(2, 1, 1).At(3, 537, 4).bytes);  // fed
    EXPECT_EQ(homun.aiEvent, 29);
    Frames(1);
    EXPECT_EQ(Actor(c.id)->baseAction, c.action);
    Frames(10, 320);  // over 3 s
    EXPECT_EQ(homun.aiEvent, 0);
    EXPECT_EQ(Actor(c.id)->state, 0);
  }
}

// The homunculus's script is told its attack range (GetV 4: -1 while the
// range is 0) and its attack requests (0x0233) are held to its attack
// interval, both from the homunculus record.
TEST_F(ClientSeamsTest, TheHomunculusAiIsToldItsRangeAndHeldToItsAttackInterval) {
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  constexpr uint32_t kHomun = 150601, kMonster = 150602;
  dir_.WriteFile("AI/AI.lua", "function AI(id) if GetV(4, id) == 3 then Attack(id, 150602) end end\n");
  Deliver(StandingActor(kHomun, 8, 6001));
  Deliver(StandingActor(kMonster, 5, 1002));
  Deliver(Packet(0x0230, 12).At(3, 0, 1).At(4, kHomun, 4).bytes);  // the player's homunculus
  ASSERT_NE(Actor(kHomun), nullptr);
  HomunInfo& homun = client.State().Companions().homun;
  const Bytes attack = Packet(0x0233, 11).At(2, kHomun, 4).At(6, kMonster, 4).bytes;
  // The attack requests among the bytes the server got.
  const auto attacks = [&] {
    const testsupport::ByteString got = server.ReadAvailable();
    int count = 0;
    for (auto at = got.begin(); (at = std::search(at, got.end(), attack.begin(), attack.end())) != got.end(); ++at)
      ++count;
    return count;
  };
  homun.range = 0;
  Frames(20);  // the AI is made, its script loaded, ticked
  ASSERT_TRUE(dynamic_cast<CNpc*>(Actor(kHomun))->IsAIRunning());
  struct Case {
    int16_t range;
    int16_t interval;  // ms
    int attacks;       // over 2 s of ticks 200 ms apart
  };
  for (const Case c : {Case{0, 0, 0}, Case{3, 0, 10}, Case{3, 900, 2}, Case{4, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.range << " " << c.interval);
    homun.range = c.range;
    homun.combat[7] = c.interval;
    Frames(20, 1000);  // past any interval
    attacks();
    Frames(10, 200);
    EXPECT_EQ(attacks(), c.attacks);
  }
}

}  // namespace
