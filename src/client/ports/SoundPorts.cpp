/*
 * Owns the run's sound manager from CreateSoundMgr() to DestroySoundMgr() and plays the windows'
 * sounds through it. Outside that span fades and sounds are skipped without an error.
 */
#include "client/ports/SoundPorts.h"

#include <span>

#include "resource/ResMgr.h"
#include "resource/WaveRes.h"
#include "shell/SoundMgr.h"

SoundManagerControl::SoundManagerControl(CResMgr& resources, SetupValues& setup)
    : setup_(setup), resources_(resources) {}

// Defined here because the header only declares CSoundMgr, and the unique_ptr needs the whole type
// to delete it.
SoundManagerControl::~SoundManagerControl() = default;

bool SoundManagerControl::CreateSoundMgr() {
  // False here means that a manager already exists, which is kept; false at the end means that
  // making one failed.
  if (sound_) return false;
  // The loader captures this object, so the object must outlive the manager's use of it. A name
  // without a wave resource gives an empty span.
  sound_ = CSoundMgr::Make([this](std::string_view name) -> std::span<const uint8_t> {
    CWave* wave = resources_.GetAs<CWave>(std::string(name).c_str());
    return wave ? wave->GetData() : std::span<const uint8_t>{};
  }, &setup_);
  return sound_ != nullptr;
}

void SoundManagerControl::DestroySoundMgr() { sound_.reset(); }

void SoundManagerControl::FadeInBgm() {
  if (sound_) sound_->FadeInBgm();
}

void SoundManagerControl::FadeOutBgm() {
  if (sound_) sound_->FadeOutBgm();
}

void SoundManagerPlayer::PlayWave(std::string_view name) {
  if (CSoundMgr* sound = sound_.Manager()) sound->PlayWave(name, 0, 0, 0, 250, 40, 1.0f);
}
