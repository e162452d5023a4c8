#pragma once
// The client state's login area: what the account and character servers told
// the login mode that later subsystems (the web services, the character
// windows, the game mode) read after it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace state {

// One entry of the character server's block list: a character that can be
// neither entered nor deleted until the date the text names.
struct BlockedCharacter {
  uint32_t characterId = 0;
  std::string date;  // at most 20 bytes
};

struct LoginArea {
  // The connection of the client-info file chosen in the account list (-1: none).
  int32_t chosenConnection = -1;
  // The display option that services 6, 10 and 12 clear at the login answer
  // and before a replay; the shell's display flags follow it.
  uint8_t displayOption = 0;
  // The login answer.
  uint32_t acceptedAt = 0;     // the timer's ms when the account server accepted
  std::string acceptedText;    // message 940
  uint32_t gameValue = 0;      // the value at offset 16, kept for the game mode
  std::string lastLogin;       // at most 26 bytes
  // The web-service token and the byte after it (the login answer's newer form).
  std::array<uint8_t, 16> webToken{};
  uint8_t webTokenByte = 0;
  bool hasWebToken = false;
  // The two limits the character server sends (0x0ADE above 0, 0x0B18 at most 100).
  int32_t characterLimit = 0;
  int16_t secondLimit = 0;
  // The second password's account value.
  uint32_t secondPasswordAccount = 0;
  // The character server's block list.
  std::vector<BlockedCharacter> blocked;
  // The last successful rename (character id 0: none).
  uint32_t renamedId = 0;
  std::string renamedName;  // at most 24 bytes
  // A value that the character windows show; 0 after the map server accepted.
  int32_t shownValue = 0;
  // The byte the map server's newer accept carries at offset 11.
  uint8_t acceptByte = 0;
  // The chosen character's record value that has no field of its own
  // elsewhere (by its offset in the character record; a replay keeps it).
  struct ChosenValues {
    uint8_t at139 = 0;
  } chosen;
  // Cleared when a character is chosen (a 64-bit value and a byte).
  int64_t chosenWide = 0;
  uint8_t chosenFlag = 0;
};

}  // namespace state
