#pragma once
// The battleground queue's windows: the battlefield list (157) where the
// player picks a battleground, reads its rules and applies alone, with the
// party or with the guild; the stand-by window (209) while queued; the entry
// request (210) that asks, with a 20-second countdown, whether to enter; and
// the help page (211).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "script/EntryQueue.h"
#include "ui/controls/UIListBox.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class LayoutRecord;
class UIStaticText;
class UITextViewer;
class WindowRegistry;

namespace ui {

// What the queue windows ask of the player and of the queue.
struct EntryQueueEligibility {
  bool mapForbids = false;     // the map has property 19
  bool waitingToRetry = false;  // status 668 is active
  int partyMembers = 0;
  bool partyLeader = false;
  int onlinePartyMembers = 0;
  int32_t guildId = 0;
  bool guildMaster = false;
  int connectedGuildMembers = 0;
};

class EntryQueueFacts : public WindowPort {
 public:
  // The table's battlegrounds in id order.
  virtual std::vector<const ENTRY_QUEUE_INFO*> Entries() = 0;
  virtual const ENTRY_QUEUE_INFO* Find(int32_t id) = 0;
  virtual const ENTRY_QUEUE_INFO* Current() = 0;
  virtual void SetCurrent(int32_t id) = 0;
  virtual EntryQueueEligibility Player() = 0;
  // The requests (nothing goes out without a current entry).
  virtual void SendApply(uint16_t type) = 0;
  virtual void SendCancel() = 0;
  virtual void SendEntryAnswer(uint8_t answer) = 0;
};

}  // namespace ui

// The battlefield list's rows: display names, each mapped to its entry id.
class UIEntryQueueListBox : public UIListBox {
 public:
  // Appends a row only for a display name not listed yet.
  void AddEntry(const std::string& displayName, int32_t id);
  // The id of a row's text; -1 when none.
  int32_t GetEntryId(int row) const;
  void OnLBtnUp(int x, int y) override;

 private:
  std::map<std::string, int32_t> ids_;
};

class UIEntryQueueWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::EntryQueue;
  static constexpr int kIndividual = 0, kParty = 1, kGuild = 2, kHelp = 3, kCloseAlt = 4, kClose = 196;
  static constexpr int kRows = 7;

  explicit UIEntryQueueWnd(ui::EntryQueueFacts& facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // Writes the window's rectangle into its layout record (the Layout message's).
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Makes the entry current and fills the value texts.
  void ShowEntryInfo(const ENTRY_QUEUE_INFO& entry);
  int GetSelectedRow() const;
  const UIEntryQueueListBox* List() const { return list_; }
  // The value texts as shown (row 0 the display name ... row 6 the loss reward).
  std::vector<std::string> Values() const;

 private:
  // The yes/no question "<display name> <text>"; false without a current entry.
  bool Confirm(int message);
  void Apply(int control);
  void Box(int message);

  ui::EntryQueueFacts& facts_;
  LayoutRecord* record_ = nullptr;
  UIEntryQueueListBox* list_ = nullptr;
  UIStaticText* labels_[kRows] = {};
  UIStaticText* values_[kRows] = {};
  std::string valueTexts_[kRows];
};

class UIEntryQueueStandByWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::EntryQueueStandBy;
  static constexpr int kCancel = 0, kClose = 1;

  explicit UIEntryQueueStandByWnd(ui::EntryQueueFacts& facts) : facts_(facts) {}
  // Sizes itself and takes its place in the 640 x 480 area centred on the
  // screen (the factory creates it at no size).
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void SetInfo(const std::string& name, int32_t needed, int32_t position);
  const std::vector<std::string>& Lines() const { return lines_; }
  // What the last SetInfo gave (a replay keeps them).
  const std::string& Name() const { return name_; }
  int32_t Needed() const { return needed_; }
  int32_t Position() const { return position_; }

 private:
  ui::EntryQueueFacts& facts_;
  UITextViewer* viewer_ = nullptr;
  std::vector<std::string> lines_;
  std::string name_;
  int32_t needed_ = 0, position_ = 0;
};

class UIEntryQueueRequestWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::EntryQueueRequest;
  static constexpr int kOk = 0, kCancel = 1;
  static constexpr uint32_t kStepMs = 1000;

  explicit UIEntryQueueRequestWnd(ui::EntryQueueFacts& facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // The seconds left that the countdown shows.
  int SecondsLeft() const { return 20 - int((elapsed_ / 1000) % 60); }

 private:
  void Answer(uint8_t answer);

  ui::EntryQueueFacts& facts_;
  UITextViewer* viewer_ = nullptr;
  UIStaticText* countdown_ = nullptr;
  uint32_t elapsed_ = 0;
  uint32_t lastStep_ = 0;
  bool answered_ = false;
};

class UIEntryQueueHelpWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::EntryQueueHelp;
  static constexpr int kClose = 0;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
};

void RegisterEntryQueueWindows(WindowRegistry& registry, ui::EntryQueueFacts* facts);
