#include "client/game/ClientGameFrame.h"

#include <cstdio>

#include "mode/game/ActorNameCards.h"
#include "platform/Clock.h"
#include "script/PlayerNameDictionary.h"
#include "shell/SoundMgr.h"
#include "state/ClientState.h"

void ClientGameFrame::EnterMap(CActorNameCardHolder& nameCards) {
  nameCards.SetName(state_.Character().accountId, state_.GetCharName());
  if (CPlayerNameDictionary* names = names_ ? names_() : nullptr) names->SetName(state_.Character().charId, state_.GetCharName());
  state_.ResetIdSlots(true, false, false);
  // The world about to be built shows no battleground scores (its renderer's
  // copy is reset with it) until the server sends them.
  state_.Battle().teamScoreA = state_.Battle().teamScoreB = -1;
}

void ClientGameFrame::PlayMapMusic(const std::string& mapName) {
  if (CSoundMgr* sound = Sound()) sound->PlayBgm(state_.GetMp3Name(mapName));
}

bool ClientGameFrame::TakeMusicRestart() {
  CSoundMgr* sound = Sound();
  return sound && sound->TakeTemporaryMusicEnd();
}

bool ClientGameFrame::CashShopTabsEmpty() { return state_.Shops().CashShopTabsEmpty(); }

void ClientGameFrame::ProcessNameRequests() {
  if (CPlayerNameDictionary* names = names_ ? names_() : nullptr) names->Update();
  // The queue of missing emblems runs; each is downloaded in the background
  // and comes in as emblem pieces after a later poll.
  state_.Emblems().Process(platform::GetTickMs(), [this](int32_t guildId, int32_t version) {
    if (requestEmblem_) requestEmblem_(guildId, version);
  });
}

void ClientGameFrame::PlayWave(const std::string& name, float dx, float dz) {
  if (CSoundMgr* sound = Sound()) sound->PlayWave(name, dx, 0.0f, dz, 250, 40, 1.0f);
}

void ClientGameFrame::StopAllSamples() {
  if (CSoundMgr* sound = Sound()) sound->StopAllSamples();
}

void ClientGameFrame::LeaveMap() { state_.SaveMiniPartyInfo(); }
