#pragma once
// The game's tips: numbered entries with a title, an illustration and pages
// of text, read once from "System\tipbox.lua" (or "System\tipbox.lub"). The
// tip window asks for a random tip, a tip by id, titles and a title search,
// and shows the current tip with its illustration placed here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "script/ContentScript.h"

class CFileMgr;

struct TipBoxPageEx {
  int32_t key = 0;
  int32_t values[5] = {};
  float scale = 0;
};

struct TipBoxInfo {
  std::string title;
  bool listed = false;
  std::string imageName;
  std::vector<std::string> pages;
  int32_t imageCell = 0;
  int32_t imageScalePercent = 0;
  std::vector<TipBoxPageEx> extraPages;
};

class CTipBoxMgr {
 public:
  static constexpr const char* kSourceFile = "System\\tipbox.lua";
  static constexpr const char* kCompiledFile = "System\\tipbox.lub";

  // The size of an illustration (bitmap, or a sprite's first image); false
  // when it does not load.
  using ImageSize = std::function<bool(const std::string& path, bool sprite, int& width, int& height)>;
  // rand() of the platform: 0 to 32767.
  using Random = std::function<int()>;

  virtual ~CTipBoxMgr() = default;
  bool LoadScriptTable(CFileMgr* files);
  script::ContentTableFile Table();

  // The random pick: a listed tip below id 1000; with none, the current tip stays.
  const TipBoxInfo& PickRandomTip(const Random& random, const ImageSize& size);
  void SelectTip(int32_t id, const ImageSize& size);
  std::string GetTipTitle(int32_t id) const;
  const std::vector<int32_t>& SearchTips(const std::string& text);
  bool IsLastPage() const { return currentPage + 1 == static_cast<int32_t>(current.pages.size()); }
  bool HasExtraPages() const { return !current.extraPages.empty(); }
  bool HasCandidates() const { return !candidates_.empty(); }
  void PrepareImage(const ImageSize& size);
  const std::map<int32_t, TipBoxInfo>& Tips() const { return tips_; }

  TipBoxInfo current;
  int32_t imageKind = 2;  // 0 bitmap, 1 sprite, 2 none
  float imageX = 0, imageY = 0, imageWidth = 0, imageHeight = 0;
  int32_t leftClip = 0, topClip = 0;
  float scale = 0;
  std::string imagePath;
  int32_t currentPage = 0;

 private:
  std::map<int32_t, TipBoxInfo> tips_;
  std::vector<int32_t> candidates_;
};
