#pragma once
// The notice window (window 93): the text of "notice_patch.txt" of the game
// folder, 19 lines at a time in pages split by marker lines ("^"), with the
// reading place kept in "notice_read.txt" and a copy in "notice_check.txt" to
// notice a changed text. The page table holds 10 pages and the line table
// 10,000 lines; a longer notice shows what fits.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIScrollBar;
class UIStaticText;
class WindowRegistry;

class UINoticeWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Notice;
  static constexpr int kRows = 19, kMaxPages = 10, kMaxLines = 10000;

  // The folder of the three files ("" the current directory, else ending in '/').
  explicit UINoticeWnd(std::string folder = {});
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override { (void)x, (void)y; }
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void RefreshLines();

  int Page() const { return page_; }
  int PageCount() const { return pageCount_; }
  int FirstLine() const { return first_; }
  int PageStart(int p) const { return starts_[size_t(p)]; }
  int PageEnd(int p) const { return ends_[size_t(p)]; }
  const std::string& Label(int i) const;
  UIScrollBar* ScrollBar() const { return bar_; }
  bool Closing() const { return closing_; }

 private:
  std::string Path(const char* name) const { return folder_ + name; }
  void SetBar();
  int Scroll(int newFirst);
  void Ok();

  std::string folder_;
  std::array<UIStaticText*, kRows> labels_{};
  std::vector<std::string> lines_;   // every line of the text, markers included
  std::vector<uint8_t> isMarker_;
  int lineCount_ = 0;
  int pageCount_ = 0;
  int page_ = 0;
  std::array<int, kMaxPages> starts_{};
  std::array<int, kMaxPages> ends_{};
  int first_ = 0;
  UIScrollBar* bar_ = nullptr;
  bool closing_ = false;
};

void RegisterNoticeWindow(WindowRegistry& registry, std::string folder);
