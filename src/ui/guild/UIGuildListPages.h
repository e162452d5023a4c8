#pragma once
// Two read-only pages of the guild window that show a list of the guild
// record as a grid with a header, a highlighted row and a scroll bar: the
// expelled members (tab 4, window 64: name and reason) and the guild ranking
// (tab 6, window 66, no tab label: a list nothing fills, so it shows its
// header over an empty grid).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/guild/GuildPageKit.h"
#include "ui/guild/UIGuildWnd.h"

namespace state {
struct GuildRecord;
}

namespace ui::guild {

class UIGuildListPage : public GuildTabPage {
 public:
  static constexpr int kGridRows = 12, kRowHeight = 19;

  // What tells the two pages apart.
  struct Spec {
    int tab;
    int page;              // the guild data page asked for at creation
    int visibleRows;
    std::vector<int> widths;   // the grid's columns
    std::vector<int> headers;  // their header messages
    int frameHeightLess;   // the frame rectangle is the window's height less this
    bool scrollOnRefresh;  // message 60 also updates the scroll bar
    // The widths of the labels that show a row's first cells (each row has
    // its own; a text past its label's width is cut); later cells are drawn.
    std::vector<int> labelWidths;
  };
  // One text of a row at its x.
  struct Cell {
    int x;
    std::string text;
    bool operator==(const Cell&) const = default;
  };

  explicit UIGuildListPage(const Spec& spec) : spec_(spec) {}
  int TabIndex() const override { return spec_.tab; }
  void OnCreate(UIGuildWnd& frame) override;
  void OnDraw(UIGuildWnd& frame) override;
  void OnLBtnDown(UIGuildWnd& frame, int x, int y) override;
  void OnWheel(UIGuildWnd& frame, int delta) override;
  std::optional<intptr_t> OnMessage(UIGuildWnd& frame, UIWindow* sender, WindowMsg message, intptr_t a1,
                                    intptr_t a2) override;

  // The rows of the page's list and the cells of one of them.
  virtual int Count(const state::GuildRecord& guild) const = 0;
  virtual std::vector<Cell> Cells(const UIGuildWnd& frame, int index) const = 0;

  int SelectedRow() const { return selectedRow_; }
  const GuildRowScroll& Scroll() const { return scroll_; }
  // The list index under a window point of a window `width` wide, -1 for none.
  int HitRow(int x, int y, int width, int count) const;

 private:
  const Spec& spec_;
  GuildRowScroll scroll_;
  int selectedRow_ = 0;
  std::vector<std::vector<UIStaticText*>> labels_;  // per visible row, per labelled cell
};

class UIGuildBanishedPage : public UIGuildListPage {
 public:
  static const Spec kSpec;
  // The longest reason shown.
  static constexpr size_t kReasonChars = 259;
  UIGuildBanishedPage() : UIGuildListPage(kSpec) {}
  int Count(const state::GuildRecord& guild) const override;
  std::vector<Cell> Cells(const UIGuildWnd& frame, int index) const override;
};

class UIGuildRankingPage : public UIGuildListPage {
 public:
  static const Spec kSpec;
  UIGuildRankingPage() : UIGuildListPage(kSpec) {}
  int Count(const state::GuildRecord&) const override { return 0; }
  std::vector<Cell> Cells(const UIGuildWnd&, int) const override { return {}; }
};

std::unique_ptr<GuildTabPage> MakeBanishedPage(GuildWindowData& data);
std::unique_ptr<GuildTabPage> MakeRankingPage(GuildWindowData& data);

}  // namespace ui::guild
