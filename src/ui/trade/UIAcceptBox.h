#pragma once
// The request boxes that put one question to the player and turn the answer
// into a request (the trade, party, guild, friend, proposal, adoption,
// star-place, bound-item and mixing boxes): the message-box picture, the
// question in the shared text view, OK (179, also Enter) and Cancel (180).
// Either button deletes the box first and then runs the reply the box made
// for it while it still lived. A box may keep a replay record: a begin block,
// one data block (the requester's name unless the box says otherwise) and an
// end block; message 123 plays such a record back through the box's own
// request message.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"

class LayoutRecord;
class UITextViewer;
class UIWindowMgr;
namespace ui {
struct WindowContext;
}

class UIAcceptBox : public UIFrameWnd {
 public:
  // A replay record's block tags: begin 0, the box keeps no record; data 0,
  // no data block.
  struct ReplayTagSet {
    uint16_t begin = 0, data = 0, end = 0;
  };
  // What an answer does once the box has gone: it receives the window
  // context and the manager the box lived in (either may be null).
  using Reply = std::function<void(const ui::WindowContext*, UIWindowMgr*)>;
  using ReplayTags = ReplayTagSet;
  static constexpr int kOk = 179, kCancel = 180;
  // The longest name a replay record gives back.
  static constexpr size_t kReplayNameLimit = 259;
  // The box's window id: the one a button deletes.
  explicit UIAcceptBox(int windowId) : boxId_(windowId) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  std::vector<uint8_t> GetReplayStateBytes() override;

  // The question as shown, one entry per text handed to the view.
  const std::vector<std::string>& Lines() const { return lines_; }
  UITextViewer* View() const { return view_; }
  // The requester's (or party's, guild's) name the question was made for.
  const std::string& Name() const { return name_; }

 protected:

  // The message that carries the request and what the box makes of it.
  virtual WindowMsg RequestMsg() const = 0;
  virtual void TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
  // The reply of a button (ok: OK, else Cancel); empty when it does nothing.
  virtual Reply MakeReply(bool ok) = 0;
  virtual ReplayTags Tags() const { return {}; }
  // Whether message 123 plays a record back (boxes that only write one say no).
  virtual bool PlaysBack() const { return Tags().begin != 0; }
  // Whether the buttons are written into a recorded replay before they act.
  virtual bool RecordsCommands() const { return Tags().begin != 0; }
  // The data block: the name by default, played back through PlayName.
  virtual std::vector<uint8_t> ReplayData() const;
  virtual void PlayData(const uint8_t* data, size_t length);
  // A name played back: the request message with the name only, in the
  // argument (1 to 3) where the request carries it.
  virtual void PlayName(const std::string& name);
  virtual int NameArgument() const { return 1; }

  // Empties the view and shows the texts (each wrapped at rowBytes).
  void ShowLines(std::vector<std::string> lines, int rowBytes);
  // "(" name ")" and the message text of the id.
  void AskAbout(const std::string& name, int msgId);

  std::string name_;

 private:
  int boxId_;
  LayoutRecord* layout_ = nullptr;
  UITextViewer* view_ = nullptr;
  std::vector<std::string> lines_;
};

namespace ui::box {
// A text argument of a window message: empty for null, else up to its 0 byte.
std::string TextArg(intptr_t a);
}  // namespace ui::box
