#pragma once
// The window manager as the map-server handlers and the game mode reach it:
// chat lines, message boxes, windows by id and their messages, the waiting
// window, the announcement balloons, the friend list and the replay's window
// events.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mode/router/PortCalls.h"
#include "shell/WindowMsg.h"
#include "ui/manager/WindowId.h"

// The two announcement balloons at the top of the screen.
enum class BalloonSlot { Upper, Lower };

class WindowsPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // A chat line in the chat window's main list (colour 0: white) of a kind,
  // with an extra text.
  virtual void ChatLine(std::string_view text, uint32_t colour = 0, int kind = 0, std::string_view extra = {}) {
    RecordChat(1, text, colour, kind, extra);
  }
  // A chat line in the chat window's second list.
  virtual void SecondChatLine(std::string_view text, uint32_t colour = 0, int kind = 0, std::string_view extra = {}) {
    RecordChat(19, text, colour, kind, extra);
  }
  // A line in the chat-room window.
  virtual void ChatRoomLine(std::string_view text, uint32_t colour = 0, int kind = 0) {
    RecordChat(5, text, colour, kind, {});
  }
  // Opens and raises the chat window.
  virtual void RaiseChat() { RecordLine("chat", "chat window up"); }
  // A message box captioned "메시지", 280 x 120; waits until it is closed and
  // gives its answer.
  virtual int MessageBox(std::string_view text) {
    RecordLine("message box", "message box " + journal::Quoted(text));
    return Ask<int>("message box", text);
  }
  // The shell's error box (captioned "Error").
  virtual void ErrorBox(std::string_view text) { RecordLine("error box", "error box " + journal::Quoted(text)); }
  virtual bool HasWindow(int id) { return Ask<bool>("window", id); }
  virtual bool MakeWindow(int id) {
    RecordLine("make window", "window " + std::to_string(id) + " made");
    Effect("make window", id);
    return true;
  }
  virtual bool DeleteWindow(int id) {
    if (!Ask<bool>("delete window", id)) return false;
    RecordLine("delete window", "window " + std::to_string(id) + " closed");
    return true;
  }
  virtual void ShowWindow(int id, bool show) {
    RecordLine("show window", "window " + std::to_string(id) + (show ? " shown" : " hidden"));
  }
  // A window message to an open window (nothing when it is not open).
  virtual void SendWindowMsg(int id, WindowMsg message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    if (!HasWindow(id)) return;
    // Pointer values (the monster window's packet) are not written.
    if (id == WindowId::MonsterInfo && message == WindowMsg::MonsterRecord)
      return RecordLine("window message", "window 77 message 79 with the packet (" + std::to_string(b) + " bytes)");
    RecordLine("window message", "window " + std::to_string(id) + " message " + std::to_string(MsgNumber(message)) +
                                     " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
  }
  // The waiting window (6) with a text, and the manager's wait count.
  virtual void ShowWaitWindow(std::string_view text, int waitCount) {
    Effect("wait window");
    RecordLine("wait window", "wait window " + journal::Quoted(text) + " count=" + std::to_string(waitCount));
  }
  // Fills a balloon (made when missing, stamped now, placed by the rules of
  // the two balloons) with lines in one colour; fontSize 0 keeps the size.
  virtual void ShowBalloon(BalloonSlot slot, const std::vector<std::string>& lines, uint32_t colour,
                           int fontSize = 0) {
    std::string line = std::string("balloon ") + (slot == BalloonSlot::Upper ? "upper" : "lower") +
                       " colour=" + journal::HexText(colour, 6);
    if (fontSize) line += " font=" + std::to_string(fontSize);
    for (const std::string& l : lines) line += " " + journal::Quoted(l);
    RecordLine("balloon", line);
  }
  // The window system's two chat-suppression flags: either set.
  virtual bool ChatSuppressed() { return Ask<bool>("chat suppressed"); }
  // The friend list the window manager keeps.
  virtual bool IsFriend(std::string_view name) { return Ask<bool>("friend", name); }
  virtual void UpdateMiniPartyWnd(uint32_t accountId) {
    RecordLine("mini party window", "mini party window of " + std::to_string(accountId) + " updated");
  }
  // A window event of the replay being played (pseudo-packet 0x08AE, whole):
  // done again on the windows; false when nothing took it.
  virtual bool PlayWindowEvent(std::span<const uint8_t> event) {
    RecordLine("window event", "window event of " + std::to_string(event.size()) + " bytes played");
    return true;
  }
  // Every window refreshes what it shows of the client state.
  virtual void RefreshWindows() { RecordLine("refresh windows", "windows refreshed"); }

 private:
  // The journal line of a chat line: its list (1 main, 19 second, 5 chat room).
  void RecordChat(int list, std::string_view text, uint32_t colour, int kind, std::string_view extra) {
    std::string line = "chat " + std::to_string(list) + " " + journal::Quoted(text) +
                       " colour=" + journal::HexText(colour, 6) + " kind=" + std::to_string(kind);
    if (!extra.empty()) line += " extra=" + journal::Quoted(extra);
    RecordLine("chat", line);
  }
};
