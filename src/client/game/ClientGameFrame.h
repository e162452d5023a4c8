#pragma once
// What the game mode's entry, frame and exit use of the composed client: the
// client state (the player's name, id slots, cash-shop tabs, mini-party
// file), the name dictionary and the sound manager of the run; the player's
// own name card goes into the game mode's name cards. The map ambience (made
// before the frame) and the web services' background work and emblem
// downloads are given at construction; the map-name banner is its window
// family's (its row sets the hooks below).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "mode/game/GameModePorts.h"

class CClientState;
class CPlayerNameDictionary;
class CSoundMgr;

class ClientGameFrame : public GameFrameServices {
 public:
  // The frame's steps that other features do (each unset: none).
  struct Steps {
    // The web services' frame pump, and the download of a missing guild emblem.
    std::function<void(int)> processBackgroundWork;
    std::function<void(int32_t, int32_t)> requestEmblem;
    // The map ambience's step of the frame.
    std::function<void()> updateAmbience;
  };
  ClientGameFrame(CClientState& state, std::function<CSoundMgr*()> sound,
                  std::function<CPlayerNameDictionary*()> names, Steps steps)
      : state_(state),
        sound_(std::move(sound)),
        names_(std::move(names)),
        processBackgroundWork_(std::move(steps.processBackgroundWork)),
        requestEmblem_(std::move(steps.requestEmblem)),
        updateAmbience_(std::move(steps.updateAmbience)) {}

  void EnterMap(CActorNameCardHolder& nameCards) override;
  void PlayMapMusic(const std::string& mapName) override;
  void ShowMapNameBanner() override {
    if (showMapNameBanner) showMapNameBanner();
    if (showMapTitleCard) showMapTitleCard();
  }
  // The banner's refresh and the map's title card at map entry, the card's
  // drawing every frame (the banner's window family sets them).
  std::function<void()> showMapNameBanner;
  std::function<void()> showMapTitleCard;
  std::function<void()> drawMapTitleCard;
  bool CashShopTabsEmpty() override;
  void ProcessNameRequests() override;
  void ProcessBackgroundWork(int limit) override {
    if (processBackgroundWork_) processBackgroundWork_(limit);
  }
  // A one-off piece of music (an NPC's) that has ended hands back to the map's music.
  bool TakeMusicRestart() override;
  void PlayWave(const std::string& name, float dx, float dz) override;
  void UpdateMapAmbience() override {
    if (updateAmbience_) updateAmbience_();
  }
  void DrawMapNameBanner() override {
    if (drawMapTitleCard) drawMapTitleCard();
  }
  void StopAllSamples() override;
  void LeaveMap() override;

 private:
  CSoundMgr* Sound() const { return sound_ ? sound_() : nullptr; }

  CClientState& state_;
  std::function<CSoundMgr*()> sound_;
  std::function<CPlayerNameDictionary*()> names_;
  const std::function<void(int)> processBackgroundWork_;
  const std::function<void(int32_t, int32_t)> requestEmblem_;
  const std::function<void()> updateAmbience_;
};
