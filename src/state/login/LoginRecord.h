#pragma once
// The log-in and the character selection: the login secrets, what the login
// mode kept for later subsystems, the character server's slot records, and
// the values of the selection, renaming and creation windows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/FixedText.h"
#include "state/LoginArea.h"

constexpr size_t kCharSlotRecordCount = 68;
constexpr size_t kCharSlotRecordSize = 24;
constexpr size_t kLoginNameSize = 500;   // bytes of the buffer, terminator included
constexpr size_t kLoginPasswordSize = 24;

// One record of the character-server list, kept as its bytes.
struct CharSlotRecord {
  uint8_t bytes[kCharSlotRecordSize] = {};
};

namespace state {

struct LoginRecord {
  // What the login mode kept for later subsystems.
  LoginArea area;
  // The login secrets (SetLoginSecrets, WipeLoginSecrets).
  SecretText<kLoginNameSize> name;
  SecretText<kLoginPasswordSize> password;
  FixedText<64> modeText;
  std::string worldName;
  // The character server's list (SetCharSlotRecords).
  std::array<CharSlotRecord, kCharSlotRecordCount> charSlotRecords{};
  int32_t charSlotRecordCount = 0;
  int32_t selectedCharSlot = 0;
  int32_t charSelectValues[7] = {};
  int32_t charRenameState[3] = {};
  uint8_t newCharRace = 1;
};

}  // namespace state
