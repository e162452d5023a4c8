// Message boxes (modal ones run whole frames of the running mode until they
// are answered) and the manager's messages: chat and system lines, the
// loading and chat-room windows, the candidate window and whisper windows.
#include <algorithm>
#include <cstring>

#include "platform/MessageBox.h"
#include "state/ClientState.h"
#include "state/queries/StateLookups.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// Compared with messageBoxCount_ in PushMessageBox; modal boxes and notices are not counted there.
constexpr int kMaxPushedBoxes = 6;
// Notices up at once; a server that sends one after another cannot cover the
// screen with them.
constexpr size_t kMaxNotices = 3;

}  // namespace

// --- message boxes ---

int UIWindowMgr::AskYesNo(const std::string& text) {
  // Blocks until answered. If another modal box is already up it returns kAnswerCancel without
  // asking, so callers should test for kAnswerYes and not for a missing no.
  return ShowMessageBox(text, 2, false, false, 0, "메시지", 280, 120, 0);
}

// Returns after the player answers, as RunModalWindow runs frames in the meantime. State read
// before the call may have changed by then.
int UIWindowMgr::ShowMessageBox(const std::string& text, int buttons, bool defaultButton, bool appendWhenBusy,
                                int countdownMs, const std::string& caption, int width, int height, uint8_t start) {
  if (modal_) {
    // Loops do not nest: the open box may take the text.
    if (modal_->SendMsg(nullptr, WindowMsg::KeepsText) != 1 && appendWhenBusy)
      modal_->SendMsg(nullptr, WindowMsg::SetText, reinterpret_cast<intptr_t>(text.c_str()));
    // The caller gets cancel even if the open box took over the text.
    return kAnswerCancel;
  }
  if (!registry_.constructors.messageBox) return kAnswerCancel;
  MessageBoxSpec spec{text, buttons, defaultButton, countdownMs, caption, width, height, true};
  UIWindow* box = registry_.constructors.messageBox(*this, spec);
  if (!box) return kAnswerCancel;
  autoReturnBox_ = box;
  if (start == 1) box->SendMsg(nullptr, WindowMsg::KeepText, 1);
  AddWindow(box);
  // Kept while the box is up so ShowNotice can recognise the same text, and cleared after the loop
  // so a later notice is not suppressed.
  modalBoxText_ = text;
  const int answer = RunModalWindow(box);
  modalBoxText_.clear();
  return answer;
}

// Drops the entries whose window is gone before counting. notices_ may hold stale entries until
// this runs.
size_t UIWindowMgr::NoticesUp() {
  std::erase_if(notices_, [&](const auto& notice) { return !FindWindowBySerial(notice.first); });
  return notices_.size();
}

// Does not wait for the player: each path returns kAnswerOk at once, whether a box opened or the
// text went to the chat.
int UIWindowMgr::ShowNotice(const std::string& text, const std::string& caption) {
  // NoticesUp has to run before notices_ is searched or its size compared. It is skipped only when
  // the modal box already shows this text, and then the size no longer matters.
  const bool up = (modal_ && modalBoxText_ == text) ||
                  (NoticesUp() && std::any_of(notices_.begin(), notices_.end(),
                                              [&](const auto& notice) { return notice.second == text; }));
  if (up || notices_.size() >= kMaxNotices || !registry_.constructors.messageBox) {
    // Kept where the player reads what went by.
    ChatLine(text.c_str(), 0x00FFFF, 0, 0);
    return kAnswerOk;
  }
  MessageBoxSpec spec{text, 0, true, 0, caption, 280, 120, false};
  UIWindow* box = registry_.constructors.messageBox(*this, spec);
  if (!box) return kAnswerOk;
  AddWindow(box);
  // Stores the serial and not the pointer, so a closed notice can be detected later.
  notices_.emplace_back(box->GetSerial(), text);
  return kAnswerOk;
}

// Opens a box and returns without an answer; several can be up together, up to the limit.
void UIWindowMgr::PushMessageBox(const std::string& text, int buttons, bool defaultButton, int countdownMs,
                                 const std::string& caption, int width, int height) {
  if (messageBoxCount_ >= size_t(kMaxPushedBoxes)) {
    platform::ShowMessageBox("Max MessageBox Count", "ERROR", platform::kMbOk);
    return;
  }
  if (!registry_.constructors.messageBox) return;
  MessageBoxSpec spec{text, buttons, defaultButton, countdownMs, caption, width, height, false};
  UIWindow* box = registry_.constructors.messageBox(*this, spec);
  if (!box) return;
  AddWindow(box);
  ++messageBoxCount_;
  // Capture and focus are released so that the mouse and keys stop going to whatever held them
  // before the box appeared.
  capture_ = nullptr;
  if (focus_) {
    focus_->OnKillFocus();
    focus_ = nullptr;
    SyncTextInput();
  }
}

int UIWindowMgr::ShowEmailAddressBox() {
  if (modal_ || !registry_.constructors.emailAddressBox) return kAnswerCancel;
  UIWindow* box = registry_.constructors.emailAddressBox(*this);
  if (!box) return kAnswerCancel;
  Adopt(box);
  box->Create(280, 48);
  // Placed relative to a 640 by 480 area centred on the screen. At 1024 by 768 that gives x 192 +
  // 185 = 377 and y 144 + 180 = 324.
  box->Move((screenWidth_ - 640) / 2 + 185, (screenHeight_ - 480) / 2 + 180);
  AddWindow(box);
  // The focus stays where it is.
  savedCaptureRoot_ = capture_ ? capture_->GetRootWindow() : nullptr;
  capture_ = nullptr;
  // Set by hand because RunModalWindow would clear the focus. RunModal itself does not set modal_.
  modal_ = box;
  int answer = RunModal(box);
  modal_ = nullptr;
  RestoreFocus();
  return answer;
}

// Refused while another modal window is up, with no attempt to pass the text to it.
int UIWindowMgr::ShowAutoReturnMessageBox(const std::string& text, intptr_t value) {
  if (modal_ || !registry_.constructors.autoReturnBox) return kAnswerCancel;
  UIWindow* box = registry_.constructors.autoReturnBox(*this, text, value);
  if (!box) return kAnswerCancel;
  autoReturnBox_ = box;
  AddWindow(box);
  return RunModalWindow(box);
}

// The window must already be in the window list, since both callers add it first and RunModal
// finds it by serial.
int UIWindowMgr::RunModalWindow(UIWindow* window) {
  if (!window) return kAnswerCancel;
  // Has to be read before capture_ is cleared on the next step.
  savedCaptureRoot_ = capture_ ? capture_->GetRootWindow() : nullptr;
  capture_ = nullptr;
  if (focus_) {
    focus_->OnKillFocus();
    focus_ = nullptr;
    SyncTextInput();
  }
  // While this is set, FreeBranch limits the mouse to this window and ProcessInput postpones the
  // sweep of closed windows.
  modal_ = window;
  int answer = RunModal(window);
  modal_ = nullptr;
  // The focus goes to the first suitable control in list order, which need not be the one that had
  // it before.
  RestoreFocus();
  return answer;
}

int UIWindowMgr::RunModal(UIWindow* window) {
  ui::ModeAccess& mode = context_.mode;
  // 0 means unanswered. It is reset for every run, or the previous answer would end the loop at
  // once.
  modalResult_ = 0;
  if (mode.ProgramClosing()) return kAnswerOk;
  const uint32_t serial = window ? window->GetSerial() : 0;
  while (modalResult_ == 0) {
    // Without a running mode nothing could ever answer the box.
    if (mode.CurrentModeType() == -1) return kAnswerCancel;
    // A whole frame of the mode runs inside the caller's frame. Input handled there is what sets
    // modalResult_.
    mode.RunModeFrame();
    // Shutdown ends the wait without an answer from the player, and callers then see kAnswerOk.
    if (mode.ProgramClosing() || mode.ProgramStateValue(20) > 0) return kAnswerOk;
  }
  // The box may have gone meanwhile (all windows removed); only a live one is posted.
  if (window && FindWindowBySerial(serial) == window) PostDeleteWindow(window);
  return modalResult_;
}

// --- manager messages ---

intptr_t UIWindowMgr::SendMsg(WindowMgrMsg type, const char* text, intptr_t value1, intptr_t value2, intptr_t value3) {
  // The meaning of text and the values depends on the type. Every case returns 0 except
  // OpenWhisper, which returns 1 when a window was opened.
  switch (type) {
    case WindowMgrMsg::ChatLine:
      ChatLine(text, value1, value2, value3);
      return 0;
    case WindowMgrMsg::SecondChatLine:
      SecondChatLine(text, value1, value2, value3);
      return 0;
    case WindowMgrMsg::ChatText:
      ChatText(text);
      return 0;
    case WindowMgrMsg::RaiseChat:
      RaiseChat();
      return 0;
    case WindowMgrMsg::LoadingProgress:
      // Here the text argument carries a number in the pointer, so it must not be read as a
      // string.
      LoadingProgress(reinterpret_cast<intptr_t>(text));
      return 0;
    case WindowMgrMsg::ChatRoomLine:
      ChatRoomLine(text, value1);
      return 0;
    case WindowMgrMsg::SaveChatLogs:
      SaveChatLogs();
      return 0;
    case WindowMgrMsg::SaveChatRoomLog:
      SaveChatRoomLog();
      return 0;
    case WindowMgrMsg::SaveChatRoomReport:
      SaveChatRoomReport();
      return 0;
    case WindowMgrMsg::CandidateText:
    case WindowMgrMsg::CandidateTextAgain:
      CandidateText(reinterpret_cast<const ui::CandidateMsg*>(value1));
      return 0;
    case WindowMgrMsg::CloseCandidates:
      CloseCandidates();
      return 0;
    case WindowMgrMsg::OpenWhisper:
      // value1 and value2 carry string pointers here: the label for the title and the second text.
      // Either may be 0.
      return OpenWhisper(text, reinterpret_cast<const char*>(value1), reinterpret_cast<const char*>(value2)) ? 1 : 0;
    case WindowMgrMsg::WhisperNotice:
      WhisperNotice(text);
      return 0;
  }
  return 0;
}

// Chat is held back only during playback with replay option 6 at 0; live play is unaffected.
bool UIWindowMgr::ChatBlocked() { return IsReplayPlaying() && context_.replay.Option(6) == 0; }

void UIWindowMgr::ChatLine(const char* text, intptr_t colour, intptr_t kind, intptr_t extra) {
  if (ChatBlocked() || !text) return;
  // Texts that are just this marker are dropped, both from the window and from the recent lines.
  if (std::strcmp(text, "No Msg") == 0 || std::strcmp(text, "NO MSG") == 0) return;
  // Colour 0 means "not given" and becomes white, so black cannot be asked for.
  if (!colour) colour = 0xFFFFFF;
  recentChat_.push_back({text, static_cast<uint32_t>(colour)});
  // One line is added per call, so removing one is enough to keep the list at kRecentChatLines.
  if (recentChat_.size() > kRecentChatLines) recentChat_.pop_front();
  if (UIWindow* chat = GetWindow(WindowId::Chat))
    chat->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(text), colour, kind, extra);
}

void UIWindowMgr::SecondChatLine(const char* text, intptr_t colour, intptr_t kind, intptr_t extra) {
  if (ChatBlocked() || !text) return;
  if (std::strcmp(text, "No Msg") == 0 || std::strcmp(text, "NO MSG") == 0) return;
  if (!colour) colour = 0xFFFFFF;
  // Both kinds of line share this history; they differ in the message sent to the chat window.
  recentChat_.push_back({text, static_cast<uint32_t>(colour)});
  if (recentChat_.size() > kRecentChatLines) recentChat_.pop_front();
  if (UIWindow* chat = GetWindow(WindowId::Chat))
    chat->SendMsg(nullptr, WindowMsg::ChatLineSecond, reinterpret_cast<intptr_t>(text), colour, kind, extra);
}

void UIWindowMgr::ChatText(const char* text) {
  // Goes straight to the window: no replay check, no null check and no entry in the recent lines.
  if (UIWindow* chat = GetWindow(WindowId::Chat))
    chat->SendMsg(nullptr, WindowMsg::ChatText, reinterpret_cast<intptr_t>(text));
}

// Makes the chat window if needed and brings it to the top, unless the replay blocks chat.
void UIWindowMgr::RaiseChat() {
  if (!ChatBlocked()) {
    chatShown = 1;
    UIWindow* chat = GetWindow(WindowId::Chat);
    if (!chat) chat = MakeWindow(WindowId::Chat);
    if (chat) {
      chat->SetShow(true);
      BringToTop(chat);
    }
  }
  // Looked up again outside the block above, so an existing chat window gets this message even
  // when chat is blocked.
  if (UIWindow* chat = GetWindow(WindowId::Chat)) chat->SendMsg(nullptr, WindowMsg::ChatShown);
}

void UIWindowMgr::LoadingProgress(intptr_t value) {
  if (UIWindow* loading = GetWindow(WindowId::Loading)) loading->SendMsg(nullptr, WindowMsg::ProgressText, value);
}

void UIWindowMgr::ChatRoomLine(const char* text, intptr_t colour) {
  // Passes text and colour on unchanged; the filters and the white default of ChatLine do not
  // apply.
  if (UIWindow* room = GetWindow(WindowId::ChatRoom))
    room->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(text), colour);
}

void UIWindowMgr::SaveChatLogs() {
  if (ChatWindowParts* chat = ChatParts()) chat->SaveChatLogs();
}

void UIWindowMgr::SaveChatRoomLog() {
  // The cast of a null window is null as well, so this does nothing without an open chat room.
  if (auto* room = dynamic_cast<ChatRoomParts*>(GetWindow(WindowId::ChatRoom))) room->SaveChatLog();
}

void UIWindowMgr::SaveChatRoomReport() {
  if (auto* room = dynamic_cast<ChatRoomParts*>(GetWindow(WindowId::ChatRoom))) room->SaveReport();
}

void UIWindowMgr::CandidateText(const ui::CandidateMsg* shown) {
  // The window is made even when there is no message to show; a null message just sends nothing.
  if (UIWindow* candidate = MakeWindow(WindowId::Candidate))
    if (shown) candidate->SendMsg(nullptr, WindowMsg::CandidateText, reinterpret_cast<intptr_t>(shown));
}

void UIWindowMgr::CloseCandidates() { DeleteWindow(WindowId::Candidate); }

// Builds and places a window for one partner. False means there is no name, a window for that
// partner already exists, or construction failed.
bool UIWindowMgr::OpenWhisper(const char* text, const char* label, const char* second) {
  if (!text || whispers_.count(text) || !registry_.constructors.whisperWindow) return false;
  std::string name = text;
  UIWindow* window = registry_.constructors.whisperWindow(*this);
  if (!window) return false;
  Adopt(window);
  window->Create(280, 120);
  AddWindow(window);
  // A local copy is handed over by address, and the cascade below starts from that copy, so
  // whisperPlace itself is not changed here.
  WndInfo place = whisperPlace;
  window->SendMsg(nullptr, WindowMsg::Layout, reinterpret_cast<intptr_t>(&place));
  window->SetShow(true);
  window->SetId(67);
  if (auto* parts = dynamic_cast<WhisperWindowParts*>(window)) {
    parts->SetPartnerName(name);
    // With the name "Ann" and the label "GuildMember" the title reads "Ann  (GuildMember)  *^_^*".
    parts->SetTitle(label ? name + "  (" + label + ")  *^_^*" : name);
    if (second) parts->SetSecondText(second);
  }
  // Each further window opens 17 pixels lower and to the right.
  const int n = int(whispers_.size()), step = 17 * n;
  if (n > 0) {
    int x = place.x + step, y = place.y + step;
    // The shifted place must leave 17 pixels free at the right and bottom. If it does not fit, the
    // cascade starts from the screen corner; if that does not fit either, the window stays where
    // it was.
    if (x > 0 && y > 0 && x + place.width < screenWidth_ - 17 && y + place.height < screenHeight_ - 17)
      window->Move(x, y);
    else if (step + place.width < screenWidth_ - 17 && step + place.height < screenHeight_ - 17)
      window->Move(step, step);
  }
  whispers_[name] = window;
  AddChatListText(name);
  return true;
}

void UIWindowMgr::WhisperNotice(const char* text) {
  std::vector<UIWindow*> windows;
  // Copied first because a handler may close a window and erase it from whispers_, which would
  // break a loop over the map itself.
  for (auto& entry : whispers_) windows.push_back(entry.second);
  for (UIWindow* w : windows)
    if (FindWindowBySerial(w->GetSerial()) == w)
      w->SendMsg(nullptr, WindowMsg::WhisperNotice, reinterpret_cast<intptr_t>(text));
}

// Opens a window for the sender if the options ask for it, then adds the line. Returns 1 when the
// line went to a whisper window and 0 when the caller has to show it elsewhere.
int UIWindowMgr::RouteWhisper(const std::string& sender, const std::string& text, uint32_t colour,
                              uint32_t number) {
  const CClientState& state = context_.state;
  const bool isFriend = state.IsFriendName(sender);
  // Friends and other senders have separate options, and just the one matching the sender counts.
  if ((state.Options().saved.isShowWhisperWnd && !isFriend) || (state.Options().saved.isShowWhisperWnd_Friend && isFriend)) {
    std::string label;
    // The order matters: a friend who is also in the guild gets the friend label, and the
    // lookalike checks are reached only by senders who are neither.
    if (isFriend)
      label = MsgText(102);
    else if (state.IsGuildMemberCharacter(number))
      label = "GuildMember";
    // A stranger whose name looks like a friend's or a guild member's is pointed out.
    else if (state.IsSimilarToFriendName(sender))
      ChatLine(MsgText(917), 0x00FFFF);
    else if (state.IsSimilarToGuildMemberName(sender))
      ChatLine(MsgText(919), 0x00FFFF);
    std::string code = MakeCCodeText(number);
    const bool opened = OpenWhisper(sender.c_str(), label.empty() ? nullptr : label.c_str(), code.c_str());
    // OpenWhisper returns false for a partner whose window is already up, so the sound marks new
    // windows and not every message.
    if (opened) {
      static constexpr const char* kNewMessage = "..\\..\\BGM\\Msg_NewMsg.wav";
      if (context_.resources.Exists(kNewMessage))
        context_.sound.PlayWave(kNewMessage);
      else if (state.Options().saved.isPlayWhisperOpenSound)
        context_.sound.PlayWave("버튼소리.wav");
    }
  }
  // A whisper under the player's own name is not added to a window here.
  if (sender == state.GetCharName()) return 0;
  // Looked up regardless of the options, so a window that was already open still gets the line.
  UIWindow* window = FindWhisperWnd(sender);
  if (!window) return 0;
  window->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, 2);
  if (FindWindowBySerial(window->GetSerial()) == window) BringToTop(window);
  return 1;
}

UIWindow* UIWindowMgr::FindWhisperWnd(const std::string& name) const {
  auto it = whispers_.find(name);
  return it == whispers_.end() ? nullptr : it->second;
}

void UIWindowMgr::NotifyWhisperWnd(const std::string& name) {
  if (UIWindow* window = FindWhisperWnd(name)) window->SendMsg(nullptr, WindowMsg::MenuCommand);
}

// Removes the entry only; the window itself is not closed. Afterwards OpenWhisper can make a new
// one for that name.
void UIWindowMgr::RemoveWhisperWnd(const std::string& name) { whispers_.erase(name); }

// A null window removes the entry, so whispers_ gains no null pointers through here.
void UIWindowMgr::SetWhisperWnd(const std::string& name, UIWindow* window) {
  if (window)
    whispers_[name] = window;
  else
    whispers_.erase(name);
}

void UIWindowMgr::AddChatListText(const std::string& name) {
  ChatWindowParts* chat = ChatParts();
  if (!chat) return;
  std::vector<std::string>& names = chat->WhisperNames();
  // A name is listed once; a repeated one leaves the position as it was too.
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  names.push_back(name);
  int32_t& pos = chat->WhisperNamePos();
  // A position at or past the old end stays past the end. When the list grows from 3 to 4 names,
  // position 3 becomes 4 while position 2 remains.
  if (pos >= int32_t(names.size()) - 1) pos = int32_t(names.size());
}

void UIWindowMgr::SelectChatListText(const char* name) {
  ChatWindowParts* chat = ChatParts();
  if (!name || !chat) return;
  std::vector<std::string>& names = chat->WhisperNames();
  auto it = std::find(names.begin(), names.end(), name);
  // Computed before push_back, which may invalidate the iterator. For a missing name this is the
  // old size, exactly the index the new entry gets.
  int32_t index = int32_t(it - names.begin());
  if (it == names.end()) names.push_back(name);
  chat->WhisperNamePos() = index;
  // The window needs no null check, because chat was obtained from the same lookup.
  GetWindow(WindowId::Chat)->SendMsg(chat->WhisperNameList(), WindowMsg::ChooseListRow, index);
}
