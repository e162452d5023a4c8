// The mini-party file: which dock slot each party member's mini-party window
// takes, kept from one run to the next for the character that played last.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/FileSystem.h"
#include "resource/File.h"
#include "state/ClientState.h"
#include "state/DecimalText.h"

namespace {

constexpr const char* kMiniPartyFile = "savedata\\MiniPartyInfo.lua";
constexpr size_t kMaxNameBytes = 23;

}  // namespace

void CClientState::SaveMiniPartyInfo() {
  const std::string name = GetCharName();
  std::string text;
  for (const MiniPartyEntry& entry : Party().miniPartyEntries) {
    char line[512];
    const int n = std::snprintf(line, sizeof line, "{%s,%d,%d,%d}\n", name.c_str(), entry.present, entry.memberId,
                                entry.dockingValue);
    if (n > 0) text.append(line, std::min(static_cast<size_t>(n), sizeof line - 1));
  }
  platform::WriteFileAtomic(kMiniPartyFile, text.data(), text.size());
}

void CClientState::LoadMiniPartyInfo() {
  CFile file(Files());
  if (!file.Open(kMiniPartyFile, 0, false)) return;
  const std::string buffer(reinterpret_cast<const char*>(file.Data()), file.GetLength());
  file.Close();

  // Only lines of the playing character count: the name field must equal its
  // name (a longer field, which no character name fills, never matches).
  const std::string playing = GetCharName();
  int parseState = 1;
  bool matched = false, haveId = false, haveSlot = false;
  int32_t memberId = 0, slot = 0;
  auto numberAfter = [&](size_t i) { return state::ReadDecimal(std::string_view(buffer).substr(i + 1)); };
  for (size_t i = 0; i < buffer.size(); ++i) {
    const char c = buffer[i];
    if (c == '{' && parseState == 1) {
      const size_t comma = buffer.find(',', i + 1);
      if (comma == std::string::npos) break;
      const std::string_view field(buffer.data() + i + 1, comma - i - 1);
      matched = field.size() <= kMaxNameBytes && field == playing;
      haveId = haveSlot = false;
      parseState = 2;
      i = comma;  // the number after this comma is the present value (always 1)
    } else if (c == ',' && matched) {
      if (parseState == 2) {
        memberId = numberAfter(i);
        haveId = true;
        parseState = 3;
      } else if (parseState == 3) {
        slot = numberAfter(i);
        haveSlot = true;
        parseState = 1;
      }
    } else if (c == '}') {
      if (matched && haveId && haveSlot) Party().miniPartyEntries.push_back(MiniPartyEntry{1, memberId, slot});
      matched = false;
      parseState = 1;
    }
  }
}
