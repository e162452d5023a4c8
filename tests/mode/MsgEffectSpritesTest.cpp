// The marks, emotions and damage-skin marks the game mode starts, on a real
// resource manager over sprite files of a test folder: each loads the sprite
// and act its look names and shows the look's action; an emotion shows the
// action its script gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "ActorFixture.h"
#include "fakes/state/FakeClientState.h"
#include "mode/game/GameModeActorPorts.h"
#include "script/LuaBridge.h"
#include "world/sprites/MsgEffect.h"

namespace {

using actortest::ActorWorld;

// A UTF-8 file name under the sprite folder for a game name in the code page
// ("이팩트\\x" is written as the folder 이팩트 in UTF-8).
std::string EffectFolder() { return reinterpret_cast<const char*>(u8"이팩트/"); }

class MsgEffectSprites : public ActorWorld {
 protected:
  MsgEffectSprites() {
    actortest::WriteWalker(folder, EffectFolder() + "emotion", 90, 2);
    actortest::WriteWalker(folder, EffectFolder() + "smoke", 2, 2);
    actortest::WriteWalker(folder, "dmgskin", 20, 2);
    ports.Makers().msgEffect = [](const ObjectContext& c) { return std::make_unique<CMsgEffect>(c); };
  }
  // The sprite's act and sprite names as the resource manager keeps them.
  static std::string ActName(const CMsgEffect& mark) {
    const char* name = mark.GetActName();
    return name ? name : "";
  }

  GameModeActorPorts ports{[] { return nullptr; }, [] { return DamageSkin{7, "dmgskin", "dmgskin"}; },
                           [this] { return world.get(); }};
  C3dVector at{10, 0, 10};
};

TEST_F(MsgEffectSprites, EveryStartedMarkLoadsItsSpriteAndAct) {
  struct Case {
    const char* what;
    std::function<CRenderObject*()> make;
    const char* act;  // the end of the act's name
    int action;
  };
  const Case cases[] = {
      {"emotion 5 without a script", [this] { return ports.MakeEmotionEffect(&at, 5, 9); }, "emotion.act", 0},
      {"emotion 33 without a script", [this] { return ports.MakeEmotionEffect(&at, 33, 9); }, "emotion.act", 0},
      {"smoke mark", [this] { return ports.MakeMsgEffect(5, &at, 9, 1); }, "smoke.act", 0},
      {"emotion mark", [this] { return ports.MakeMsgEffect(2, &at, 9, 1); }, "emotion.act", 8},
      {"damage-skin mark",
       [this] { return ports.MakeDamageSkinMark(&at, 0xFF102030u, 9); }, "dmgskin.act", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* mark = dynamic_cast<CMsgEffect*>(c.make());
    ASSERT_NE(mark, nullptr);
    const std::string act = ActName(*mark);
    ASSERT_GE(act.size(), std::string(c.act).size()) << act;
    EXPECT_EQ(act.substr(act.size() - std::string(c.act).size()), c.act);
    EXPECT_NE(mark->GetSprRes(), nullptr);
    EXPECT_EQ(mark->curAction, c.action);
    EXPECT_EQ(mark->ownerId, 9u);
    // A frame of the mark runs on what was loaded.
    mark->OnProcess();
  }
}

// An emotion shows the action "GetEmotionAction" gives for its number; -1
// counts as 0, and so does a call that fails or a script without the function.
TEST_F(MsgEffectSprites, AnEmotionShowsTheActionOfItsScript) {
  FakeClientState state;
  state.m_luaBridge = std::make_unique<script::CLuaBridge>();
  state.m_luaBridge->Open();
  ports.SetDisplaySources({&state, nullptr, {}, {}, {}, {}, {}, {}});
  const struct {
    const char* what;
    const char* script;
    int emotion;
    int action;
  } cases[] = {
      {"the script's action", "function GetEmotionAction(e) return e + 2 end", 5, 7},
      {"-1 counts as 0", "function GetEmotionAction(e) return -1 end", 5, 0},
      {"a failing call", "function GetEmotionAction(e) error(\"no action\") end", 5, 0},
      {"no such function", "GetEmotionAction = nil", 33, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(state.m_luaBridge->LoadBuffer(c.script, std::strlen(c.script)));
    auto* mark = dynamic_cast<CMsgEffect*>(ports.MakeEmotionEffect(&at, c.emotion, 9));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->curAction, c.action);
  }
}

}  // namespace
