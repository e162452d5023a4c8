#pragma once
// The texts the map-server handlers read: the message table, item, skill and
// job names, the manner filter, the link mark-up and the character codes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"

class TextsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // Line n of the message table; empty for a number the table does not hold.
  virtual std::string Msg(int number) { return Ask<std::string>("message", number); }
  // Rewrites forbidden words; true when the text held one.
  virtual bool FilterBadWords(std::string& text) {
    std::optional<std::string> filtered = Ask<std::optional<std::string>>("bad words", std::string_view(text));
    if (!filtered) return false;
    text = *std::move(filtered);
    return true;
  }
  virtual std::string ItemName(uint32_t itemId, bool identified) {
    return Ask<std::string>("item name", itemId, identified);
  }
  virtual std::string SkillName(int skillId) { return Ask<std::string>("skill name", skillId); }
  virtual std::string JobName(int job) { return Ask<std::string>("job name", job); }
  // The character code of a whisper's number.
  virtual std::string CCode(uint32_t number) { return Ask<std::string>("character code", number); }
  virtual std::string DecodeLinkText(std::string_view text) {
    return AskOr<std::string>(std::string(text), "decode link", text);
  }
  virtual std::string ShowNaviLink(std::string_view text) {
    return AskOr<std::string>(std::string(text), "navigation link", text);
  }
};
