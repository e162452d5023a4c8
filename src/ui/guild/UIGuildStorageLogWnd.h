#pragma once
// The guild storage log (253): what was put into or taken out of the guild
// storage, how many, by whom and when, ten rows a page on three tabs (all,
// put in, taken out). It reads the guild record's log lists as they are
// when it opens and empties them when it closes.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIStaticText;
class UITabControl;
class WindowRegistry;

namespace ui {
class GuildWindowData;
}

class UIGuildStorageLogWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::GuildStorageLog;
  static constexpr int kRows = 10;
  // Controls (message 6 carries them).
  static constexpr int kClose = 179, kNextPage = 213, kPreviousPage = 241;

  explicit UIGuildStorageLogWnd(ui::GuildWindowData& data);
  ~UIGuildStorageLogWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int Tab() const { return tab_; }
  int Page() const { return page_; }
  int PageCount(int tab) const { return pageCounts_[size_t(tab)]; }
  // The texts of a row's four columns (item, count, name, time).
  const UIStaticText* Cell(int row, int column) const { return cells_[size_t(column)][size_t(row)]; }
  const std::vector<uint8_t>& RowKinds() const { return kinds_; }

 private:
  // Fills the rows of the page that are still empty and draws the page text.
  void FillPage();
  void StartPage();

  ui::GuildWindowData& data_;
  std::array<std::array<UIStaticText*, kRows>, 4> cells_{};
  UITabControl* tabs_ = nullptr;
  int tab_ = 0;
  int page_ = 1;
  std::array<int, 3> pageCounts_{};
  std::array<int, 3> entryCounts_{};
  int nextEntry_ = 0;
  int nextRow_ = 1;  // 1-10; 11 when the page is full
  std::vector<uint8_t> kinds_;
};

void RegisterGuildStorageLogWindow(WindowRegistry& registry, ui::GuildWindowData* data);
