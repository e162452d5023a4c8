// The navigation service's result messages by result code and the keyword
// forms of its search; its other texts are the message table's.
#include <cstddef>
#include <string>

#include "navigation/NaviMgr.h"
#include "navigation/NavigationRequests.h"
#include "script/MsgStringBuiltin.h"

namespace {

struct CodeMessage {
  int code;
  int message;
};

constexpr CodeMessage kCodeMessages[] = {
    {0, 2303},    {1, 2304},    {2, 2305},    {3, 2306},    {4, 2307},    {5, 2308},    {6, 2309},
    {7, 2310},    {8, 2311},    {9, 2313},    {10, 2312},   {11, 2314},   {-100, 2294}, {-99, 2295},
    {-98, 2296},  {-97, 2297},  {-96, 2298},  {-95, 2299},  {-94, 2300},  {-93, 2301},  {-92, 2302},
};

struct MessageText {
  int number;
  const char* text;
};

// Keyword forms as the navigation help names them: "$$lv30" a level,
// "$$lv20~30" a level range, "$$all" everything, "$$DB" a monster's db name.
// The message table's built-in texts hold the service's other texts.
constexpr MessageText kKeywordTexts[] = {
    {2322, "$$"},
    {2323, "$$lv"},
    {2324, "~"},
    {2325, "$$all"},
};

}  // namespace

int NaviResultMessage(int code) {
  for (const CodeMessage& row : kCodeMessages)
    if (row.code == code) return row.message;
  return 0;
}

const char* NaviBuiltinText(int number) {
  for (const MessageText& row : kKeywordTexts)
    if (row.number == number) return row.text;
  for (size_t i = 0; i < script::kBuiltinMessageCount; ++i)
    if (script::kBuiltinMessages[i].number == number) return script::kBuiltinMessages[i].text;
  return nullptr;
}

std::string NaviMapStem(const std::string& name) {
  if (name.size() > 4) {
    std::string end = name.substr(name.size() - 4);
    for (char& ch : end) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
    if (end == ".rsw" || end == ".gat") return name.substr(0, name.size() - 4);
  }
  return name;
}
