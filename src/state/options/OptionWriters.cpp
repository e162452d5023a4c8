// Option-file value writers: one Lua assignment per option, appended to the
// open options file by the options saver.
#include "state/options/OptionWriters.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "resource/File.h"
#include "shell/Helpers.h"
#include "state/ClientState.h"

namespace state {
namespace {

std::string FinishLine(std::string line) {
  line += "\r\n";
  if (line.size() > kOptionLineMax) return {};
  return line;
}

std::string Assignment(std::string_view key) { return "OptionInfoList[" + QuoteLuaString(key) + "] = "; }

void WriteLine(CFile& file, const std::string& line) {
  if (!line.empty()) file.Write(line.data(), static_cast<uint32_t>(line.size()));
}

}  // namespace

std::string QuoteLuaString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          char escape[5];
          std::snprintf(escape, sizeof escape, "\\%03u", static_cast<unsigned>(byte));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string MakeOptionIntLine(std::string_view key, int32_t value) {
  return FinishLine(Assignment(key) + std::to_string(value));
}

std::string MakeOptionFloatLine(std::string_view key, float value) {
  double wide = value;
  if (!std::isfinite(wide)) return FinishLine(Assignment(key) + "nil");
  char number[400];  // the largest float has 39 digits before the point
  auto [end, error] = std::to_chars(number, number + sizeof number, wide, std::chars_format::fixed, 6);
  if (error != std::errc()) return {};
  return FinishLine(Assignment(key) + std::string(number, end));
}

std::string MakeOptionTextLine(std::string_view key, std::string_view value) {
  return FinishLine(Assignment(key) + QuoteLuaString(value));
}

std::string MakeOptionGuidLine(std::string_view key, const GUID& value) {
  char text[40];
  GuidToText(text, sizeof text, value, true);
  return MakeOptionTextLine(key, text);
}

}  // namespace state

void CClientState::WriteOptionInt(CFile& file, std::string_view key, int32_t value) {
  state::WriteLine(file, state::MakeOptionIntLine(key, value));
}

void CClientState::WriteOptionFloat(CFile& file, std::string_view key, float value) {
  state::WriteLine(file, state::MakeOptionFloatLine(key, value));
}

void CClientState::WriteOptionString(CFile& file, std::string_view key, std::string_view value) {
  state::WriteLine(file, state::MakeOptionTextLine(key, value));
}

void CClientState::WriteOptionGuid(CFile& file, std::string_view key, const GUID& value) {
  state::WriteLine(file, state::MakeOptionGuidLine(key, value));
}
