#pragma once
// The battleground queue as the map-server handlers reach it: the queued
// flag, the current battleground, the names the server named, the stand-by
// window's lines and the queue's sounds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"

class EntryQueuePort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual void SetQueued(bool queued) { Record("queue queued", queued); }
  // The current battleground's display name; none without a current entry.
  virtual std::optional<std::string> CurrentDisplayName() {
    return Ask<std::optional<std::string>>("queue current");
  }
  // Makes the first battleground of that name current when there is none.
  virtual void FindCurrentByName(std::string_view name) { Record("queue find", name); }
  virtual void ClearCurrent() { RecordLine("queue current cleared", "queue current cleared"); }
  virtual void SetNotifiedName(std::string_view name) { Record("queue notified name", name); }
  virtual void SetNotifiedSecondName(std::string_view name) { Record("queue notified second name", name); }
  // The stand-by window's three lines for the current battleground (nothing
  // without one): the queue name, the players it needs, the player's place.
  virtual void ShowStandByInfo(std::string_view name, int32_t position) {
    Record("queue stand-by info", name, position);
  }
  // A sound of the queue at the listener (distances 250/40, volume 1.0).
  virtual void PlayWave(std::string_view wave) { Record("queue sound", wave); }
};
