/*
 * Passes the two music messages on to the mode's GamePlay, which does the work; the handlers keep
 * no state, answer 0 and are reached only once RegisterMusicMessages has added them to the router.
 */
#include "mode/game/messages/music/MusicMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"

namespace {

struct MusicContext {
  GamePlay& play;
};

intptr_t OnToggleMusic(const GameMsg&, MusicContext& c) {
  c.play.ToggleMusic();
  return 0;
}

// a1 the map's name.
intptr_t OnPlayMapMusic(const GameMsg& m, MusicContext& c) {
  c.play.PlayMapMusic(gamemsg::TextAt(m.a1));
  return 0;
}

}  // namespace

void RegisterMusicMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(MusicContext{kit.mode.Play()});
  kit.router.Group("music", c)
      .On<&OnToggleMusic>(GameModeMsg::ToggleMusic)
      .On<&OnPlayMapMusic>(GameModeMsg::PlayMapMusic);
}
