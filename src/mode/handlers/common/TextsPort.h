#pragma once
// The texts the map-server handlers read: the message table, item, skill and
// job names, the manner filter, the link mark-up and the character codes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TextsPort {
 public:
  virtual ~TextsPort() = default;
  // Line n of the message table; empty for a number the table does not hold.
  virtual std::string Msg(int number) = 0;
  // Rewrites forbidden words; true when the text held one.
  virtual bool FilterBadWords(std::string& text) = 0;
  virtual std::string ItemName(uint32_t itemId, bool identified) = 0;
  virtual std::string SkillName(int skillId) = 0;
  virtual std::string JobName(int job) = 0;
  // The character code of a whisper's number.
  virtual std::string CCode(uint32_t number) = 0;
  virtual std::string DecodeLinkText(std::string_view text) = 0;
  virtual std::string ShowNaviLink(std::string_view text) = 0;
};
