#pragma once
// The trade with another player: the trade window (31) with both offers, the
// money entry, and the three steps OK (lock the offer), Trade (commit once
// both sides are locked) and Cancel, each handed to the game mode as a mode
// message; and the request box (32) that answers another player's request.
// Items come in by drops from the inventory (a stack asks its count in the
// count window first); the server's answers rebuild the lists (message 23)
// and report the locks (messages 51 and 52).
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/exchange/ExchangeWindowPorts.h"
#include "ui/manager/WindowId.h"
#include "ui/trade/UIAcceptBox.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UITextViewer;
class WindowRegistry;

namespace ui {
namespace exchange {
// The amount text as the money entry takes it: commas dropped, only digits
// and blanks; false for anything else (an empty text is 0).
bool ReadAmountText(const std::string& text, int64_t* value);
// The amount OK sends: what is already offered plus the typed value (held
// between 0 and the 32-bit limit, at most the purse), summed wide and held
// at the 32-bit limit.
int32_t AmountToSend(int64_t typed, int32_t purse, int32_t offered);
// The largest amount the entry takes before it asks (one billion).
constexpr int64_t kAmountCap = 1000000000;
}  // namespace exchange
}  // namespace ui

class UIExchangeWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Exchange;
  static constexpr int kOk = 179, kTrade = 225, kCancel = 180, kScreenshot = 208;
  static constexpr int kRowHeight = 30;
  static constexpr int kHiddenOffset = 120;  // a button this far down sits below the window: unusable
  explicit UIExchangeWnd(ui::ExchangeData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnWheel(int delta) override { (void)delta; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The window in a replay: the partner and the five flags; message 123
  // plays such a record back.
  std::vector<uint8_t> GetReplayStateBytes() override;
  // Message 50: who the trade is with (character number 0 when unknown).
  void SetPartner(const std::string& name, int32_t charId, int16_t level);
  // The listed item under a window point (an empty record, index 0, when none);
  // rows count every entry, a damaged pet egg the drawing leaves out too.
  ITEM_INSTANCE GetItemAt(int x, int y) const;

  bool MyLocked() const { return myLocked_; }
  bool PartnerLocked() const { return partnerLocked_; }
  // Whether the button of the id sits at its place (usable).
  bool ButtonShown(int id) const;
  UIEditCtrl* AmountEdit() const { return amount_; }
  const std::vector<ITEM_INSTANCE>& PartnerItems() const { return theirs_; }
  const std::string& PartnerName() const { return partnerName_; }

 private:
  void Rebuild();
  void UpdateButtons();
  void HideMoneyInput();
  void PressOk();
  void CheckAmountText();
  void AskBox(int message);
  void TakeHeld();
  const std::vector<ITEM_INSTANCE>* ListAt(int x, int y, int* row) const;
  void PlayReplayState(const uint8_t* bytes, size_t size);

  ui::ExchangeData& data_;
  UIBitmapButton* buttons_[3] = {};
  int offsets_[3] = {0, kHiddenOffset, 0};
  UIEditCtrl* amount_ = nullptr;
  UICheckBox* screenshot_ = nullptr;
  bool myLocked_ = false, partnerLocked_ = false;
  bool okPressed_ = false, tradePressed_ = false, cancelPressed_ = false;
  bool screenshotOnTrade_ = false;
  std::vector<ITEM_INSTANCE> mine_, theirs_;
  std::string partnerName_;
  int32_t partnerCharId_ = 0;
  int16_t partnerLevel_ = 0;
  int lastTextLength_ = 0;
  std::string lastValidText_;
};

// The request box: another player asks for a trade; OK accepts (answer 3),
// Cancel refuses (answer 4); either closes the box. Its replay record keeps
// the requester's name.
class UIExchangeAcceptWnd : public UIAcceptBox {
 public:
  static constexpr int kWindowId = WindowId::ExchangeAccept;
  explicit UIExchangeAcceptWnd(ui::ExchangeData& data) : UIAcceptBox(kWindowId), data_(data) {}

  // Message 50: the question for the requester (the second line shows the
  // code of the character number and the level when both are known).
  void SetRequest(const std::string& name, int32_t charId, int16_t level);

 protected:
  WindowMsg RequestMsg() const override { return WindowMsg::Request; }
  void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) override;
  Reply MakeReply(bool ok) override;
  ReplayTags Tags() const override { return {21650, 21652, 21651}; }
  void PlayName(const std::string& name) override;

 private:
  ui::ExchangeData& data_;
};

namespace ui::exchange {
// The code of a character number on the request box's second line: every
// decimal digit (leading zeros dropped) through a fixed ten-letter table.
std::string CharacterCode(int32_t charId);
}  // namespace ui::exchange

void RegisterExchangeWindows(WindowRegistry& registry, ui::ExchangeData* data);
