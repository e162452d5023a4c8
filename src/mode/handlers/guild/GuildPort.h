#pragma once
// The guild record and the guild manager as the map-server handlers reach them.
#include <cstdint>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"

class GuildPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual bool IsGuildMemberName(std::string_view name) { return Ask<bool>("guild member", name); }
  virtual bool ResemblesGuildMemberName(std::string_view name) { return Ask<bool>("guild look-alike", name); }
  // A member keeps a name other than empty or the placeholder text.
  virtual void SetGuildMemberName(uint32_t charId, std::string_view name, std::string_view placeholder) {
    RecordLine("guild member name", "guild member " + std::to_string(charId) + " " + journal::Quoted(name) +
                                        " unless named other than " + journal::Quoted(placeholder));
  }
  // Shows a member's log-in or log-out notice that waited for this name.
  virtual void ShowPendingOnlineNotice(uint32_t charId, std::string_view name) {
    RecordLine("pending online notice",
               "pending online notice of " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  virtual void SetEmblemVersion(int32_t guildId, int32_t version) {
    RecordLine("emblem version",
               "guild " + std::to_string(guildId) + " emblem version " + std::to_string(version));
  }
};
