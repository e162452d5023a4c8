#include "shell/CommandLine.h"

#include <cstdio>
#include <cstring>

LauncherHandOver g_handOver;
StartupState g_startup;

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

void ApplyCommandLine(const CommandLineInfo& info, const std::vector<std::string>& args) {
  g_startup.commandLine.clear();
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) g_startup.commandLine += ' ';
    g_startup.commandLine += args[i];
  }
  g_startup.replay = info.replay;
  if (info.xq) CopyField(g_handOver.payType, sizeof(g_handOver.payType), info.vyk ? "XqVykmor" : "Dev");
  g_startup.pcFlag = info.pc;
  if (info.handOver) {
    g_handOver.present = true;
    CopyField(g_handOver.authToken, sizeof(g_handOver.authToken), info.authToken);
    CopyField(g_handOver.accountName, sizeof(g_handOver.accountName), info.accountName);
    g_handOver.handOverFlag = info.handOverFlag;
    CopyField(g_handOver.payType, sizeof(g_handOver.payType), info.payType);
    if (std::strstr(g_handOver.payType, "NonPayTov") || std::strstr(g_handOver.payType, "Event"))
      g_startup.payClass = 2;
  } else {
    g_handOver.present = false;
    std::memset(g_handOver.authToken, 0, sizeof(g_handOver.authToken));
    std::memset(g_handOver.accountName, 0, sizeof(g_handOver.accountName));
  }
  g_startup.clientInfoName = info.clientInfoName;
  g_startup.accountFile = info.accountFile;
  if (info.accountNameTooLong)
    std::fprintf(stderr, "tirnavel: the client-info file name after /account: is too long; using %s\n",
                 g_startup.clientInfoName.c_str());
}
