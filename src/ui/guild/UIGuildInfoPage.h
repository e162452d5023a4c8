#pragma once
// The guild window's first tab (window 60): the guild's identity and
// numbers, its emblem, the allied and hostile guilds (the master removes a
// relation through the context menu), and for the master the emblem and
// disband buttons.
#include <memory>
#include <string>
#include <vector>

#include "ui/guild/GuildPopupMenu.h"
#include "ui/guild/UIGuildCastleList.h"
#include "ui/guild/UIGuildWnd.h"

class UIBitmapButton;

namespace ui::guild {

// The emblem size bound of the upload, and the message that refuses a file
// (0: it may be sent; -1: it could not be read, nothing is said).
constexpr int64_t kEmblemBytes = 51200;
constexpr int kEmblemSide = 24;
int EmblemRefusal(const EmblemFileFacts& file);

class UIGuildInfoPage : public GuildTabPage {
 public:
  static constexpr int kWindowId = WindowId::GuildInfoManage;
  static constexpr int kEditEmblem = 273, kDisband = 444;
  static constexpr int kDeleteCommand = 27;
  static constexpr int kDisbandWindow = 215;
  // The related-guild boxes: rows 16 high, three shown.
  static constexpr int kAllyTop = 157, kHostileTop = 231, kRowHeight = 16, kRowsShown = 3;

  explicit UIGuildInfoPage(GuildWindowData& data) : data_(data) {}
  int TabIndex() const override { return 0; }
  void OnCreate(UIGuildWnd& frame) override;
  // An animated emblem redraws the page when its picture moves on.
  void OnProcess(UIGuildWnd& frame) override;
  void OnDraw(UIGuildWnd& frame) override;
  void OnRBtnUp(UIGuildWnd& frame, int x, int y) override;
  // Any press on the page closes the castle menu.
  void OnLBtnDown(UIGuildWnd& frame, int, int) override { castles_.CloseMenu(frame); }
  void OnRBtnDown(UIGuildWnd& frame, int, int) override { castles_.CloseMenu(frame); }
  std::optional<intptr_t> OnMessage(UIGuildWnd& frame, UIWindow* sender, WindowMsg message, intptr_t a1,
                                    intptr_t a2) override;

  int SelectedAlly() const { return selectedAlly_; }
  int SelectedHostile() const { return selectedHostile_; }
  const std::vector<MenuEntry>& Menu() const { return menu_; }
  const std::vector<std::string>& EmblemFiles() const { return emblemFiles_; }
  UIBitmapButton* EditEmblemButton() const { return editEmblem_; }
  UIBitmapButton* DisbandButton() const { return disband_; }
  const GuildCastleParts& Castles() const { return castles_; }

 private:
  void PlaceButtons(UIGuildWnd& frame);
  void OpenMenu(UIGuildWnd& frame);
  void RunMenuCommand(UIGuildWnd& frame, intptr_t index);
  void DrawRelationBox(UIGuildWnd& frame, int relation, int top, int selected);
  void ListEmblemFiles(UIGuildWnd& frame);
  void RegisterEmblem(UIGuildWnd& frame, intptr_t index);
  void AskDisband(UIGuildWnd& frame);

  GuildWindowData& data_;
  UIBitmapButton* editEmblem_ = nullptr;
  UIBitmapButton* disband_ = nullptr;
  std::vector<MenuEntry> menu_;
  std::vector<std::string> emblemFiles_;
  int32_t guildId_ = 0;
  int selectedAlly_ = -1, selectedHostile_ = -1;
  GuildCastleParts castles_;
};

std::unique_ptr<GuildTabPage> MakeInfoPage(GuildWindowData& data);

}  // namespace ui::guild
