/*
 * Runs a one-question box from request to answer. The derived box's request message reaches
 * TakeRequest, and a later button press becomes a reply that outlives the window. Replays use the
 * same path: the stored data sits between tagged blocks, and on playback the name is sent again as
 * the request message, so a replayed question is built like a live one.
 */
#include "ui/trade/UIAcceptBox.h"

#include <algorithm>

#include "platform/ByteWriter.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/trade/BoxTextView.h"

namespace ui::box {
std::string TextArg(intptr_t a) { return a ? std::string(reinterpret_cast<const char*>(a)) : std::string(); }
}  // namespace ui::box

namespace {

// A block is a 16-bit tag, a 32-bit byte count and the bytes, so 5 bytes of data take 2 + 4 + 5 =
// 11. With size 0 just the 6 header bytes are written and data may be null.
void Block(std::vector<uint8_t>& out, uint16_t tag, const void* data, size_t size) {
  platform::ByteWriter w(out);
  w.U16(tag);
  w.U32(uint32_t(size));
  if (size) w.Bytes(data, size);
}

}  // namespace

void UIAcceptBox::OnCreate(int width, int height) {
  (void)width;
  (void)height;
  AddStemButton(*this, kOk, "btn_ok")->Move(189, 96);
  AddStemButton(*this, kCancel, "btn_cancel")->Move(234, 96);
  firstDefaultId = kOk;
  view_ = ui::box::MakeTextView(*this);
  ShowLines({"deal"}, ui::box::kWrapBytes);
}

void UIAcceptBox::OnDraw() { ui::box::DrawBoxPicture(*this); }

void UIAcceptBox::StoreLayout() {
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

void UIAcceptBox::ShowLines(std::vector<std::string> lines, int rowBytes) {
  lines_ = std::move(lines);
  if (view_) view_->ClearItems();
  for (const std::string& line : lines_) ui::box::AddText(view_, line, rowBytes);
  Invalidate();
}

void UIAcceptBox::AskAbout(const std::string& name, int msgId) {
  name_ = name;
  ShowLines({"(" + name + ")" + MsgText(msgId)}, ui::box::kWrapBytes);
}

std::vector<uint8_t> UIAcceptBox::ReplayData() const { return {name_.begin(), name_.end()}; }

void UIAcceptBox::PlayData(const uint8_t* data, size_t length) {
  // The copy is capped first and then cut at the first 0 byte; with no 0 byte, find gives npos and
  // the whole text stays.
  std::string name(reinterpret_cast<const char*>(data), std::min(length, kReplayNameLimit));
  PlayName(name.substr(0, name.find('\0')));
}

void UIAcceptBox::PlayName(const std::string& name) {
  intptr_t args[3] = {};
  // NameArgument 2 fills args[1] and leaves the others 0. The pointer belongs to the caller's
  // string, so a TakeRequest that keeps the name must copy it.
  args[std::clamp(NameArgument(), 1, 3) - 1] = reinterpret_cast<intptr_t>(name.c_str());
  SendMsg(this, RequestMsg(), args[0], args[1], args[2]);
}

std::vector<uint8_t> UIAcceptBox::GetReplayStateBytes() {
  const ReplayTags tags = Tags();
  std::vector<uint8_t> out;
  if (tags.begin == 0) return out;
  Block(out, tags.begin, nullptr, 0);
  if (tags.data != 0) {
    const std::vector<uint8_t> data = ReplayData();
    Block(out, tags.data, data.data(), data.size());
  }
  Block(out, tags.end, nullptr, 0);
  return out;
}

intptr_t UIAcceptBox::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
  if (message == WindowMsg::Command) {
    if (a1 != kOk && a1 != kCancel) return 0;
    if (RecordsCommands()) RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
    // The reply is made while the box lives; the box goes before it runs.
    const Reply reply = MakeReply(a1 == kOk);
    // Read into locals before the delete, because the lines after it must not touch a member of
    // this box.
    const ui::WindowContext* context = Context();
    UIWindowMgr* manager = Manager();
    if (manager) manager->DeleteWindow(boxId_);
    if (reply) reply(context, manager);
    return 0;
  }
  if (message == WindowMsg::Layout) {
    layout_ = reinterpret_cast<LayoutRecord*>(a1);
    if (!layout_) return 0;
    layout_->Validate();
    Move(layout_->Get("X"), layout_->Get("Y"));
    return 0;
  }
  if (message == WindowMsg::PlayReplayState) {
    const ReplayTags tags = Tags();
    if (!PlaysBack() || !a1 || a2 <= 0) return 0;
    WalkReplayBlocks(reinterpret_cast<const uint8_t*>(a1), size_t(a2), tags.begin, tags.end,
                     [&](uint16_t tag, const uint8_t* data, size_t length) {
                       if (tags.data != 0 && tag == tags.data) PlayData(data, length);
                     });
    return 0;
  }
  // RequestMsg is virtual and cannot be a case label. Command, Layout and PlayReplayState have
  // returned above, so a request cannot use those messages.
  if (message == RequestMsg()) {
    TakeRequest(a1, a2, a3);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}
