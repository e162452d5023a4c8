// The emblem and word windows over characters: who gets one, and only once.
#include "mode/game/overlay/EmblemWindows.h"
#include "fakes/mode/game/overlay/EmblemWindowsFakes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Runs the two window functions over a table of characters, with a fake that answers who the
// player and the administrators are and records each window asked for instead of making it. Each
// function's result is compared with the table, and for emblems also the number of recorded ids.
class FakeEmblems : public FakeEmblemWindowSources {
 public:
  uint32_t PlayerId() override { return player; }
  bool IsAdmin(uint32_t id) override { return admins.count(id) > 0; }
  bool MakeEmblemWnd(uint32_t gid, int32_t) override {
    emblems.insert(gid);
    return true;
  }
  bool MakeWordWnd(uint32_t gid) override {
    words.insert(gid);
    return true;
  }
  uint32_t player = 1;
  std::set<uint32_t> admins, emblems, words;
};

TEST(EmblemWindowsTest, HiddenAndAdministratorsCharactersGetNoWindows) {
  struct Case {
    const char* what;
    EmblemActor actor;
    int32_t guild;
    bool playerIsAdmin;
    bool emblem, word;
  } cases[] = {
      {"a plain character", {10, 0, false, false}, 5, false, true, true},
      {"no guild: no emblem", {10, 0, false, false}, 0, false, false, true},
      {"already has them", {10, 0, true, true}, 5, false, false, false},
      {"hidden (0x40)", {10, 0x40, false, false}, 5, false, false, false},
      {"hidden (0x2)", {10, 0x2, false, false}, 5, false, false, false},
      {"hidden (0x4)", {10, 0x4, false, false}, 5, false, false, false},
      {"hidden, seen by an administrator", {10, 0x40, false, false}, 5, true, true, true},
      {"other option bits", {10, 0x1 | 0x8, false, false}, 5, false, true, true},
      {"an administrator's character", {99, 0, false, false}, 5, false, false, false},
  };
  for (const Case& c : cases) {
    // A fresh fake for each case: nearly all share id 10, so an emblem kept from an earlier case
    // would spoil the count.
    FakeEmblems sources;
    sources.admins = {99};
    // Id 1 is the fake's player, who then sees the character hidden by 0x40.
    if (c.playerIsAdmin) sources.admins.insert(1);
    EXPECT_EQ(ShowEmblemWnd(&c.actor, c.guild, 3, sources), c.emblem) << c.what;
    EXPECT_EQ(ShowWordDisplayWnd(&c.actor, sources), c.word) << c.what;
    // A refusal must also leave no emblem made, not just return false.
    EXPECT_EQ(sources.emblems.size(), c.emblem ? 1u : 0u) << c.what;
  }
  FakeEmblems sources;
  EXPECT_FALSE(ShowEmblemWnd(nullptr, 5, 0, sources));
  EXPECT_FALSE(ShowWordDisplayWnd(nullptr, sources));
}

}  // namespace
