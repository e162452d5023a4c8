#pragma once
// The clan window (237): the player's clan as the clan record holds it (name,
// level, master, members, managed map, illustration and emblem, up to three
// allied and three hostile clans) in the guild window's frame with a single
// tab. It only shows; the clan packets refresh it (message 60).
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class CBitmapRes;
class CClanInfoMgr;
class LayoutRecord;
class UIStaticText;
class WindowRegistry;

namespace ui {
class GuildExtraData;
}

class UIClanInfoManageWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ClanInfoManage;
  static constexpr int kClose = 196;
  static constexpr int kWidth = 400, kHeight = 317;
  static constexpr size_t kRelationRows = 3;

  // One text of the page at its place.
  struct Line {
    int x, y;
    std::string text;
    bool operator==(const Line&) const = default;
    friend void PrintTo(const Line& line, std::ostream* out) {
      *out << "(" << line.x << ", " << line.y << ") \"" << line.text << "\"";
    }
  };

  explicit UIClanInfoManageWnd(ui::GuildExtraData* data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // The window drags from any point.
  void OnLBtnDown(int x, int y) override { UIFrameWnd::OnLBtnDown(x, y); }
  void StoreLayout() override;
  // 6 with the close button closes it; 34 takes the layout record; 60
  // reloads the emblem and redraws.
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The texts of the page as the record gives them now.
  std::vector<Line> Lines() const;
  // The bitmap names of the illustration and the emblem (the emblem's ""
  // without a clan), with the place of the illustration.
  std::string IllustrationName(int* x) const;
  std::string EmblemName() const { return emblemName_; }
  // The managed map's file name as the display-name table knows it: the
  // first ".gat" becomes ".rsw".
  static std::string ManagedMapFile(const std::string& file);

 private:
  const CClanInfoMgr* Clan() const;
  int EmblemNumber() const;
  void LoadEmblem();
  void DrawFrame();

  ui::GuildExtraData* data_;
  LayoutRecord* layout_ = nullptr;
  UIStaticText* tabLabel_ = nullptr;
  std::string emblemName_;
};

void RegisterClanWindow(WindowRegistry& registry, ui::GuildExtraData* data);
