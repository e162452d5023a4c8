#pragma once
// The window manager as the map-server handlers and the game mode reach it:
// chat lines, message boxes, windows by id and their messages, the waiting
// window, the announcement balloons, the friend list and the replay's window
// events.
#include <cstdint>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/WindowMsg.h"
#include "ui/manager/WindowId.h"

// The two announcement balloons at the top of the screen.
enum class BalloonSlot { Upper, Lower };

// What fills an announcement balloon.
struct BalloonFill {
  // Broken into lines of at most 72 bytes as the window system breaks text:
  // after the blanks that follow a character, at line feeds, double-byte
  // characters whole, the text's charset mark carried to the lines after the
  // first where texts carry marks.
  std::string text;
  // Lines added whole after the text's.
  std::vector<std::string> moreLines;
  uint32_t colour = 0;
  // The colour becomes the balloon's text colour; otherwise each line is
  // given it and the balloon's text colour stays as it was (a line of colour
  // 0 is drawn in it).
  bool asTextColour = true;
  // A font size given is set, none keeps the size.
  std::optional<int> fontSize;
  // Stacked, the two balloons are placed together (the upper at y 51, the
  // lower beneath it); otherwise the filled balloon alone is centred at y 51.
  bool stacked = true;
};

class WindowsPort {
 public:
  virtual ~WindowsPort() = default;

  // A chat line in the chat window's main list (colour 0: white) of a kind,
  // with an extra text.
  virtual void ChatLine(std::string_view text, uint32_t colour = 0, int kind = 0, std::string_view extra = {}) = 0;
  // A chat line in the chat window's second list.
  virtual void SecondChatLine(std::string_view text, uint32_t colour = 0, int kind = 0, std::string_view extra = {}) = 0;
  // A line in the chat-room window.
  virtual void ChatRoomLine(std::string_view text, uint32_t colour = 0, int kind = 0) = 0;
  // Opens and raises the chat window.
  virtual void RaiseChat() = 0;
  // A message box captioned "메시지", 280 x 120, with an OK button: waits
  // until it is closed, also while the map server is there, and gives its
  // answer (a box already up takes the text and this one answers 180).
  virtual int MessageBox(std::string_view text) = 0;
  // The same box without a button, closed by Enter or Escape (a notice such
  // as an empty list's): waits until it is closed.
  virtual int ButtonlessBox(std::string_view text) = 0;
  // The error box, captioned "Error", 280 x 120, with an OK button: waits
  // until it is closed, also while the map server is there.
  virtual void ErrorBox(std::string_view text) = 0;
  virtual bool HasWindow(int id) = 0;
  virtual bool MakeWindow(int id) = 0;
  virtual bool DeleteWindow(int id) = 0;
  virtual void ShowWindow(int id, bool show) = 0;
  // A window message to an open window (nothing when it is not open).
  virtual void SendWindowMsg(int id, WindowMsg message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) = 0;
  // The waiting window (6) with a text, and the manager's wait count.
  virtual void ShowWaitWindow(std::string_view text, int waitCount) = 0;
  // Fills a balloon (made when missing, stamped now) and places it.
  virtual void ShowBalloon(BalloonSlot slot, const BalloonFill& fill) = 0;
  // The window system's two chat-suppression flags: either set.
  virtual bool ChatSuppressed() = 0;
  // The friend list the window manager keeps.
  virtual bool IsFriend(std::string_view name) = 0;
  // The mini party window of an account takes its current and maximum hit
  // points and spell points (the party window's messages 34 and 158).
  virtual void UpdateMiniPartyWnd(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) = 0;
  // A window event of the replay being played (pseudo-packet 0x08AE, whole):
  // done again on the windows; false when nothing took it.
  virtual bool PlayWindowEvent(std::span<const uint8_t> event) = 0;
  // Every window refreshes what it shows of the client state.
  virtual void RefreshWindows() = 0;
};
