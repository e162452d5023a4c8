/*
 * Turns the program's arguments into a CommandLineInfo, then copies that record into the start-up
 * state and the launcher's hand-over. ParseCommandLine changes nothing outside its result, and
 * ApplyCommandLine does the writing. The caller passes both the same args, because
 * ApplyCommandLine joins them again for the command-line text.
 */
#include "shell/CommandLine.h"

#include <cstdio>
#include <cstring>


// The rest of the field is zeroed, so the text is terminated and nothing of a longer earlier value
// remains: "abc" in 24 bytes leaves 21 zeros. The cut counts bytes, not characters of a multi-byte
// code page.
void CopyField(char* field, size_t size, const std::string& text) {
  if (size == 0) return;
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, size - n);
}

CommandLineInfo ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineInfo info;
  static const char* const kEditions[] = {"1tov1", "1vyk1", "1gld1", "2tov2", "1eve1", "1pk1"};
  for (const std::string& a : args) {
    if (a == "Replay") info.replay = true;
    if (a == "1xq1") info.xq = true;
    if (a == "1vyk1") info.vyk = true;
    if (a == "1qyc1") info.qyc = true;
    if (a == "pc") info.pc = true;
    for (const char* e : kEditions)
      if (a == e) info.hasEdition = true;
  }
  for (const std::string& a : args) {
    if (a.rfind("/account:", 0) == 0) {
      std::string name = a.substr(9);
      // 63 characters pass; 64 are refused and the default file name stays. Either way the first
      // "/account:" ends the search.
      if (name.size() >= 64) {
        info.accountNameTooLong = true;
      } else {
        info.accountFile = true;
        info.clientInfoName = name;
      }
      break;
    }
  }
  if (!info.replay) {
    for (size_t i = 0; i < args.size(); ++i) {
      // "-t:abc joe F x y" gives token "abc", name "joe", flag 'F' and pay type "x y"; parts
      // missing at the end keep their defaults.
      if (args[i].rfind("-t:", 0) != 0) continue;
      info.handOver = true;
      info.authToken = args[i].substr(3);
      if (i + 1 < args.size()) info.accountName = args[i + 1];
      if (i + 2 < args.size() && !args[i + 2].empty()) info.handOverFlag = args[i + 2][0];
      for (size_t j = i + 3; j < args.size(); ++j) {
        if (j > i + 3) info.payType += ' ';
        info.payType += args[j];
      }
      break;
    }
  }
  return info;
}

void ApplyCommandLine(const CommandLineInfo& info, const std::vector<std::string>& args, StartupState& startup,
                      LauncherHandOver& handOver) {
  startup.commandLine.clear();
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) startup.commandLine += ' ';
    startup.commandLine += args[i];
  }
  startup.replay = info.replay;
  if (info.xq) CopyField(handOver.payType, sizeof(handOver.payType), info.vyk ? "XqVykmor" : "Dev");
  startup.pcFlag = info.pc;
  if (info.handOver) {
    handOver.present = true;
    CopyField(handOver.authToken, sizeof(handOver.authToken), info.authToken);
    CopyField(handOver.accountName, sizeof(handOver.accountName), info.accountName);
    handOver.handOverFlag = info.handOverFlag;
    // Replaces the pay type "1xq1" set above, even with an empty one, so this order matters. The
    // search below sees only the 23 characters that fit.
    CopyField(handOver.payType, sizeof(handOver.payType), info.payType);
    if (std::strstr(handOver.payType, "NonPayTov") || std::strstr(handOver.payType, "Event"))
      startup.payClass = 2;
  } else {
    // The pay type is not cleared here, since "1xq1" may just have set it.
    handOver.present = false;
    std::memset(handOver.authToken, 0, sizeof(handOver.authToken));
    std::memset(handOver.accountName, 0, sizeof(handOver.accountName));
  }
  startup.clientInfoName = info.clientInfoName;
  startup.accountFile = info.accountFile;
  if (info.accountNameTooLong)
    std::fprintf(stderr, "tirnavel: the client-info file name after /account: is too long; using %s\n",
                 startup.clientInfoName.c_str());
}
