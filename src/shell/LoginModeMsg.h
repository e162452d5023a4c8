#pragma once
// The numbered messages of the login mode (CLoginMode::SendMsg, through the
// mode message operation CMode::SendMsg), and the button commands that message
// ButtonCommand carries. The numbers are fixed: the login screens' windows,
// the login handlers and replays send them, so every value keeps its number.
// Texts are pointers to terminated 8-bit texts in the first argument.
//
// The enum lives beside CMode because the login windows, which stand below
// the login mode, send these messages through the mode message operation.

enum class LoginModeMsg : int {
  ButtonCommand = 0,        // a: a LoginCommand
  ConnectionFailed = 1,
  Quit = 2,                 // base mode: the program ends
  CharacterBySlot = 8,      // a slot; returns the character record or null
  SendOtpCode = 23,         // 0x09A3 with the one-time code
  SlotMenuChoice = 24,      // a menu entry
  BackToAccount = 28,
  SendOtpCodeNewer = 39,    // 0x0AD0 with the one-time code
  LastCharacter = 258,      // returns the last character record or null
  ShowServers = 10000,
  ChooseServer = 10003,     // a server index (-1 none)
  ShowMakeCharacter = 10005,
  Cancel = 10006,
  SetPassword = 10007,      // a text
  SetAccountName = 10008,   // a text
  SelectCharacter = 10009,  // a slot (not read)
  Disconnect = 10011,
  SetConfirmation = 10012,  // a text
  Confirmation = 10013,     // returns the confirmation text
  NewCharacterName = 10014, // returns the new character's name
  SetNewCharacterName = 10015,  // a text
  MakeInputs = 10016,       // returns the 8 make-character inputs
  SetMakeInputs = 10017,    // a pointer to 8 ints
  TermsConfirmed = 10018,   // b control id (196: quit)
  ChooseAccountEntry = 10019,   // a connection index
  WritePlayTime = 10020,    // a output buffer
  ConnectionLost = 10021,
  ChooseSubConnection = 10022,  // a sub-connection index
  SetOtpCode = 10024,       // a text
  Nothing = 10025,
  ChooseReplays = 10026,
  PlayReplay = 10027,
  ChooseZone = 10028,       // a zone index (-1 none)
  RequestState = 10037,     // a state; returns the confirmation text
  SetAccountClass = 10038,  // a text
};

// The button commands of the login screens (LoginModeMsg::ButtonCommand's a).
enum class LoginCommand : int {
  MakeCharacter = 10001,
  PlayCharacter = 10002,
  CharacterSelect = 10004,
  Cancel = 10006,
  DeleteCharacter = 10010,
};
