#pragma once
// The command line of the program and the start-up state it sets: edition
// tokens, the replay flag, the client-info file named with "/account:", and the
// launcher's hand-over after "-t:". Tokens are whole arguments (matched
// exactly, case-sensitive), not pieces of a longer argument.
#include <cstdint>
#include <string>
#include <vector>

// The launcher's hand-over record.
struct LauncherHandOver {
  bool present = false;
  char authToken[500] = {};   // at most 499 characters
  char accountName[24] = {};  // at most 23 characters
  char handOverFlag = 0;
  char payType[24] = {};      // at most 23 characters; also set by "1xq1"
};

// Start-up state kept for the whole run (the program's top object owns it
// and the launcher's hand-over, and hands both down).
struct StartupState {
  std::string commandLine;  // the arguments joined with blanks
  bool replay = false;
  bool pcFlag = false;
  bool accountFile = false;  // the client-info file was named with "/account:"
  std::string clientInfoName = "sclientinfo.xml";
  uint8_t payClass = 0;
  // The first login mode's state, as the program entry chose it (0 warning,
  // 1 terms, 2 account list, 29 replay); -1 until chosen (the login mode then
  // starts at its login window).
  int32_t loginStartSubMode = -1;
  bool exitPageFlag = false;  // the graphics settings ask for a restart
};

// What the arguments say (argument 0, the program, not included).
struct CommandLineInfo {
  bool replay = false;        // "Replay"
  bool xq = false;            // "1xq1"
  bool vyk = false;           // "1vyk1"
  bool qyc = false;           // "1qyc1"
  bool hasEdition = false;    // one of "1tov1", "1vyk1", "1gld1", "2tov2", "1eve1", "1pk1"
  bool pc = false;            // "pc"
  bool accountFile = false;   // "/account:NAME"
  bool accountNameTooLong = false;  // a name of 64 characters or more (refused)
  std::string clientInfoName = "sclientinfo.xml";
  bool handOver = false;      // "-t:TOKEN NAME FLAG PAYTYPE..." (not with "Replay")
  std::string authToken, accountName, payType;
  char handOverFlag = 0;
};

CommandLineInfo ParseCommandLine(const std::vector<std::string>& args);

// Applies the parsed line to the start-up state and the hand-over (the effects
// of the tokens other than the service calls: replay flag, pay type, pc flag,
// hand-over, pay class, client-info file name).
void ApplyCommandLine(const CommandLineInfo& info, const std::vector<std::string>& args, StartupState& startup,
                      LauncherHandOver& handOver);

// Copies text into a fixed field of size bytes, cut to size - 1 characters.
void CopyField(char* field, size_t size, const std::string& text);
