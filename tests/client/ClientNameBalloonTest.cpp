// The name balloon over what the mouse rests on, in the composed client: the
// server's whole name card (0x0A30) fills it, and it carries the actor's
// name from the card (an NPC's card holds the name alone; another player's
// its party, guild and position beside it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/overlay/UIBalloons.h"
#include "world/view/World.h"

namespace {

// 0x0A30: the id, name, party, guild and position (24 bytes each), the title number.
std::vector<uint8_t> NameCard(uint32_t id, const std::vector<std::string>& texts) {
  std::vector<uint8_t> p = {0x30, 0x0A};
  for (int i = 0; i < 4; ++i) p.push_back(uint8_t(id >> (8 * i)));
  for (size_t t = 0; t < 4; ++t) {
    std::string text = t < texts.size() ? texts[t] : std::string();
    text.resize(24, '\0');
    p.insert(p.end(), text.begin(), text.end());
  }
  p.insert(p.end(), 4, 0);
  return p;
}

// The lines of the hover balloon (the name plates the window manager holds).
std::vector<std::string> HoverLines(UIWindowMgr& windows) {
  for (UIWindow* w : windows.Windows())
    if (auto* plate = dynamic_cast<UINameBalloonText*>(w)) return plate->Lines();
  return {};
}

class ClientNameBalloonTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientNameBalloonTest, TheBalloonUnderTheMouseShowsTheCardsName) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  const struct {
    uint32_t id;
    bool character;
    int job;
    std::vector<std::string> card;
  } cases[] = {
      {110001, false, 86, {"Guide"}},
      {150002, true, 4020, {"Mira", "Wanderers", "Lanterns", "Lamplighter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card[0]);
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(c.id, c.character, c.job, c.character ? 0 : 6));
    Deliver(NameCard(c.id, c.card));
    ASSERT_TRUE(game->nameCards.Complete(c.id));
    // The hover moves to the id in one frame and fills the balloon in the next.
    game->ShowHoverBalloon(c.id);
    game->ShowHoverBalloon(c.id);
    const std::vector<std::string> lines = HoverLines(client.WindowManager());
    ASSERT_FALSE(lines.empty());
    // The name has a line of its own or leads the line with the party.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(c.card[0], 0) == 0; }))
        << testing::PrintToString(lines);
  }
}
