#pragma once
// The battleground queue as the map-server handlers reach it: the queued
// flag, the current battleground, the names the server named, the stand-by
// window's lines and the queue's sounds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class EntryQueuePort {
 public:
  virtual ~EntryQueuePort() = default;
  virtual void SetQueued(bool queued) = 0;
  // The current battleground's display name; none without a current entry.
  virtual std::optional<std::string> CurrentDisplayName() = 0;
  // Makes the first battleground of that name current when there is none.
  virtual void FindCurrentByName(std::string_view name) = 0;
  virtual void ClearCurrent() = 0;
  virtual void SetNotifiedName(std::string_view name) = 0;
  virtual void SetNotifiedSecondName(std::string_view name) = 0;
  // The stand-by window's three lines for the current battleground (nothing
  // without one): the queue name, the players it needs, the player's place.
  virtual void ShowStandByInfo(std::string_view name, int32_t position) = 0;
  // A sound of the queue at the listener (distances 250/40, volume 1.0).
  virtual void PlayWave(std::string_view wave) = 0;
};
