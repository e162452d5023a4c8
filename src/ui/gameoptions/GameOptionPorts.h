#pragma once
// What the game option (Esc), rebirth and job list windows read and ask of
// the client: the player's dead state and restart means, the C-Code text,
// the character-linked data and the recruitment advertisement, and the shared
// party-booking job list.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/WindowContext.h"

namespace ui {

class GameOptionServices : public WindowPort {
 public:
  // The game mode's player-dead flag and restart item; whether the player has an active status.
  virtual bool PlayerDead() = 0;
  virtual bool HasRestartItem() = 0;
  virtual bool HasActiveStatus(int32_t status) = 0;
  // The C-Code text of the player's character number.
  virtual std::string CCodeText() = 0;
  // Before leaving for the character select: the character-linked user data
  // are saved and the party-recruitment advertisement is withdrawn.
  virtual void SaveCharacterLinkedData() = 0;
  virtual void StopRecruiting() = 0;
  // The shared party-booking job list (up to six job codes) and the ticks
  // the job list window leaves in it.
  virtual std::vector<int16_t> BookingJobs() = 0;
  // The checked flag of each job of the list, in the same order (missing: unchecked).
  virtual std::vector<bool> BookingJobTicks() = 0;
  virtual std::string JobName(int16_t job) = 0;
  virtual void SetTickedJobs(const std::vector<bool>& ticked) = 0;
};

}  // namespace ui
