#pragma once
// The guild tips and the tips of the day, each read from a plain text file on
// first use: "#" ends a tip, LF ends a line of the current tip.
#include <string>
#include <string_view>
#include <vector>

using Tip = std::vector<std::string>;

class CFileMgr;
namespace script {
class LanguageServices;
}

class CTipList {
 public:
  // Which files are read follows the service type and language object of the
  // language services given; they are read through the file manager given
  // (loose files only without).
  explicit CTipList(script::LanguageServices& language, CFileMgr* files = nullptr)
      : language_(language), files_(files) {}
  bool LoadGuildTips();
  void GetGuildTips(std::vector<Tip>& destination);
  bool LoadTipOfTheDay();
  // Tip 0 for an index outside the list; an empty tip when the list is empty.
  Tip GetTipOfTheDay(int index);
  int GetTipOfTheDayCount();

  // Splits file bytes into tips.
  static std::vector<Tip> ParseTips(std::string_view bytes);

 private:
  bool LoadFile(bool guild);

  script::LanguageServices& language_;
  CFileMgr* files_ = nullptr;
  bool loaded_ = false;
  std::vector<Tip> tips_;
};
