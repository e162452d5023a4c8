#pragma once
// Interface skins: folders and zip archives in the folder "skin" of the game
// folder. The skin manager lists them once at start-up, remembers the chosen
// one, unpacks a zipped skin once per run into "_tmpskin_" (removed again at
// exit), answers the chosen skin's art folder to the UI path lookup and reads
// the colours of the skin's colour chip.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {
class UiResources;
}

class CSkinMgr {
 public:
  // The name of "no skin chosen".
  static const std::string kBasicSkin;

  // resources: where the colour chip is looked up (null: no chip).
  explicit CSkinMgr(ui::UiResources* resources = nullptr) : resources_(resources) {}
  virtual ~CSkinMgr();
  CSkinMgr(const CSkinMgr&) = delete;
  CSkinMgr& operator=(const CSkinMgr&) = delete;

  void ScanSkins();
  void SetCurSkin(int index);
  const std::string& GetCurSkinName() const { return GetSkinName(curIndex_); }
  const std::string& GetCurSkinPath() const { return GetSkinPath(curIndex_); }
  const std::string& GetSkinName(int index) const;
  const std::string& GetSkinPath(int index) const;
  void UnpackCurrentSkin();
  void GetColorChip(int column, int row, int* red, int* green, int* blue) const;
  void RemoveTempSkinFolder();

  // The art folder GetUIPath tries first: the chosen skin's path (unpacked
  // first) while skins are listed, one is chosen and the game mode runs;
  // empty otherwise.
  std::string SkinFolderForLookup(bool gameModeRunning);

  int CurrentIndex() const { return curIndex_; }
  size_t SkinCount() const { return names_.size(); }
  bool IsZipSkin(int index) const { return index >= 0 && size_t(index) < zip_.size() && zip_[size_t(index)]; }
  bool IsUnpacked(int index) const {
    return index >= 0 && size_t(index) < unpacked_.size() && unpacked_[size_t(index)];
  }

  // The skin name the options chose (set before ScanSkins).
  std::string curSkinName;
  // Unloads every loaded bitmap resource (a changed skin loads them again).
  std::function<void()> unloadBitmaps;

 private:
  // "_tmpskin_" in the client's own folder: the folder the program runs in,
  // named relatively so that what is unpacked lies in the user's layer.
  static std::string TempFolder() { return ".\\_tmpskin_"; }

  ui::UiResources* resources_;
  int32_t curIndex_ = -1;
  std::vector<std::string> names_;
  std::vector<std::string> paths_;
  std::vector<int32_t> unpacked_;
  std::vector<int32_t> zip_;
};
