#pragma once
// What the manager reaches inside a mini-party window (one per party member,
// docked in screen areas) and the dragged one; the windows' subsystem
// implements it next to UIWindow.
#include <cstdint>
#include <string>

#include "ui/core/WindowContext.h"

class MiniPartyParts {
 public:
  virtual ~MiniPartyParts() = default;
  // The member record's account id (the member key).
  virtual uint32_t MemberKey() const = 0;
  virtual int32_t AreaKey() const { return 0; }
  virtual void SetAreaKey(int32_t key) { (void)key; }
  // The dragged window: whether it is being dragged and its grab offset.
  virtual bool InDrag() const { return false; }
  virtual int32_t GrabX() const { return 0; }
  virtual int32_t GrabY() const { return 0; }
};

// Asks the player of the name to be a friend (the name cut or filled with 0
// bytes to its 24-byte field).
void SendNamePacket(ui::CommandSink& commands, const std::string& name);
