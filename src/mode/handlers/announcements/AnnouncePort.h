#pragma once
// What the announcements read and mark beyond the chat and the balloons: the
// name of the server the player chose, and the skill list's tab marker.
#include <string>

class AnnouncePort {
 public:
  virtual ~AnnouncePort() = default;
  virtual std::string ServerName() = 0;
  // The skill list window's seen marker becomes the current one.
  virtual void MarkSkillTabSeen() = 0;
};
