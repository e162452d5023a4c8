#pragma once
// The book window (106): a book item's text page by page with a bookmark per
// book, and the reading aloud of the book (auto-read) into the chat window and
// a balloon, a line every four seconds, while the window is hidden.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/book/BookText.h"
#include "ui/book/BookWindowPorts.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UISpriteButton;
class UITextViewer;
class UITransBalloonText;
class WindowRegistry;

class UIBookWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Book;
  static constexpr int kRead = 282, kAutoRead = 283;
  static constexpr int kPrevious = 349, kNext = 350, kBookmark = 351, kClose = 196;
  static constexpr uint32_t kReadColour = 0xE1E4FF;
  static constexpr uint32_t kReadIntervalMs = 4000;

  explicit UIBookWnd(ui::BookFacts& facts) : facts_(facts) {}
  ~UIBookWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int LineCount() const { return static_cast<int>(lines_.size()); }
  int PageCount() const { return pages_; }
  int CurrentPage() const { return page_; }
  bool AutoReading() const { return autoRead_; }
  book::PageColour Colour() const { return colour_; }
  // The lines the viewer shows now.
  std::vector<std::string> PageLines() const;
  UITextViewer* Viewer() const { return viewer_; }

 private:
  void OpenBook(const std::string& itemIdText, int control, int page);
  void ShowPage(int page);
  void ToggleAutoRead(int page);
  void EndAutoRead();
  void ReadStep();
  void SaveBookmark();
  void DeleteBalloon();
  int PageOrBookmark(int page);

  ui::BookFacts& facts_;
  UITextViewer* viewer_ = nullptr;
  UITransBalloonText* balloon_ = nullptr;
  std::string title_;
  std::vector<std::string> lines_;
  int pages_ = 0;
  int page_ = 1;
  int cursor_ = -1;
  uint32_t readTime_ = 0;
  bool autoRead_ = false;
  book::PageColour colour_;
};

void RegisterBookWindow(WindowRegistry& registry, ui::BookFacts* facts);
