#pragma once
// The windows' art through the resource manager.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "script/ScriptHost.h"
#include "ui/core/WindowContext.h"

class CResMgr;

// The UI art of the windows: art paths through the skin lookup, bitmap sizes
// and resource names through the resource manager.
class ResourceUiResources : public ui::UiResources {
 public:
  ResourceUiResources(CResMgr& resources, script::GameServices& game, script::LanguageServices& language)
      : resources_(resources), game_(game), language_(language) {}
  std::string GetUIPath(const std::string& name) override;
  bool GetBitmapSize(const std::string& name, int* width, int* height) override;
  bool Exists(const std::string& name) override;
  const CBitmapRes* GetBitmap(const std::string& name) override;
  // Remembered by the name asked for, as the paths are, while the resource
  // manager still gives the same bitmap for its path.
  const CBitmapRes* GetUIBitmap(const std::string& name) override;
  const CActRes* GetAction(const std::string& name) override;
  const CSprRes* GetSprite(const std::string& name) override;
  const CPaletteRes* GetPalette(const std::string& name) override;

  // How long a UI path found stays known: a file put into the game folder by
  // other means is found within that time, as a missing file is looked for
  // again on the disk.
  static constexpr uint32_t kUiPathRecheckMs = 15000;

 private:
  CResMgr& resources_;
  script::GameServices& game_;
  script::LanguageServices& language_;
  // The UI paths found so far, by the name asked for. Each lookup tries the
  // skin's, the language's and the UI folder's copies in the archives and on
  // the disk, and windows ask for the same names whenever they are made and
  // drawn. They hold while the skin and what the files are read from stay the
  // same, for kUiPathRecheckMs at most.
  std::unordered_map<std::string, std::string> uiPaths_;
  // The bitmaps of the UI paths found (the windows ask for each one whenever
  // they are made and drawn), by the name asked for; loaded ones only.
  std::unordered_map<std::string, CBitmapRes*> uiBitmaps_;
  uint64_t bitmapsLookupChanges_ = 0;
  std::string pathsSkin_;
  uint64_t pathsFileChanges_ = 0;
  uint64_t pathsForgotten_ = 0;
  uint32_t pathsSince_ = 0;

  // Forgets the paths and bitmaps found once the skin, the files or the
  // missing files changed, or kUiPathRecheckMs went by.
  void KeepLookupsCurrent();
  // Forgets the bitmaps found once the resource manager's names may give
  // other resources (one removed, the name table read again).
  void ForgetBitmapsIfLookupsChanged();
};
