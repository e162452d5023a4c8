#pragma once
// The sound manager of the run and the windows' sounds through it.
#include <memory>
#include <string_view>

#include "shell/Ports.h"
#include "ui/core/WindowContext.h"

class CResMgr;
class CSoundMgr;
struct SetupValues;

// The sound manager of the run, which it owns: wave names are the resource
// manager's wave resources.
class SoundManagerControl : public SoundControl {
 public:
  SoundManagerControl(CResMgr& resources, SetupValues& setup);
  ~SoundManagerControl() override;
  bool CreateSoundMgr() override;
  void DestroySoundMgr() override;
  void FadeInBgm() override;
  void FadeOutBgm() override;
  // The manager while it exists.
  CSoundMgr* Manager() const { return sound_.get(); }

 private:
  SetupValues& setup_;
  CResMgr& resources_;
  std::unique_ptr<CSoundMgr> sound_;
};

// Window sounds through the sound manager.
class SoundManagerPlayer : public ui::SoundPlayer {
 public:
  explicit SoundManagerPlayer(SoundManagerControl& sound) : sound_(sound) {}
  void PlayWave(std::string_view name) override;

 private:
  SoundManagerControl& sound_;
};
