/*
 * Records what handlers do to windows, chat and message boxes, and asks the journal about window
 * state and box answers. The chat methods meet in RecordChat, which tells them apart by list
 * number. Some calls also report an Effect beside their line, and methods that depend on a window
 * being there ask first and stay silent when it isn't. The class has no fields, so it tracks no
 * open windows itself.
 */
#pragma once
// WindowsPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include <optional>

#include "journal/PortCalls.h"
#include "mode/handlers/common/WindowsPort.h"

class RecordingWindowsPort : public WindowsPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void ChatLine(std::string_view text, uint32_t colour, int kind, std::string_view extra) override {
    RecordChat(1, text, colour, kind, extra);
  }
  void SecondChatLine(std::string_view text, uint32_t colour, int kind, std::string_view extra) override {
    RecordChat(19, text, colour, kind, extra);
  }
  void ChatRoomLine(std::string_view text, uint32_t colour, int kind) override {
    // A chat room line has no extra text, so the empty view keeps "extra=" out of the line.
    RecordChat(5, text, colour, kind, {});
  }
  void RaiseChat() override { RecordLine("chat", "chat window up"); }
  int MessageBox(std::string_view text) override {
    RecordLine("message box", "message box " + journal::Quoted(text));
    // The box's text is part of the question, so two boxes can get different answers.
    // ButtonlessBox asks under the same key, which means only the recorded line shows which kind
    // of box was opened.
    return Ask<int>("message box", text);
  }
  int ButtonlessBox(std::string_view text) override {
    RecordLine("message box", "buttonless box " + journal::Quoted(text));
    return Ask<int>("message box", text);
  }
  void ErrorBox(std::string_view text) override { RecordLine("error box", "error box " + journal::Quoted(text)); }
  bool HasWindow(int id) override { return Ask<bool>("window", id); }
  bool MakeWindow(int id) override {
    RecordLine("make window", "window " + std::to_string(id) + " made");
    // Reports the new window as an effect with its id, besides the readable line. Making a window
    // doesn't ask whether it exists already, so a second call writes a second line and returns
    // true again.
    Effect("make window", id);
    return true;
  }
  bool DeleteWindow(int id) override {
    // A refused close returns false and leaves no line, so a "closed" line means that the handler
    // was also told true.
    if (!Ask<bool>("delete window", id)) return false;
    RecordLine("delete window", "window " + std::to_string(id) + " closed");
    return true;
  }
  void ShowWindow(int id, bool show) override {
    RecordLine("show window", "window " + std::to_string(id) + (show ? " shown" : " hidden"));
  }
  void SendWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b, intptr_t c) override {
    // Messages to a window that isn't there are dropped without a line, so a test that expects one
    // must have the journal answer yes to "window" for this id.
    if (!HasWindow(id)) return;
    // Pointer values (the monster window's packet) are not written.
    if (id == WindowId::MonsterInfo && message == WindowMsg::MonsterRecord)
      return RecordLine("window message", "window 77 message 79 with the packet (" + std::to_string(b) + " bytes)");
    // The three arguments are written as plain numbers in the order a, b, c, zeros included, so
    // unused ones still show.
    RecordLine("window message", "window " + std::to_string(id) + " message " + std::to_string(MsgNumber(message)) +
                                     " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
  }
  void ShowWaitWindow(std::string_view text, int waitCount) override {
    Effect("wait window");
    RecordLine("wait window", "wait window " + journal::Quoted(text) + " count=" + std::to_string(waitCount));
  }
  // "colour=" is the balloon's text colour, "line colour=" each line's.
  void ShowBalloon(BalloonSlot slot, const BalloonFill& fill) override {
    // The slot and the colour come first in the line. The label before the colour depends on
    // asTextColour, so the same colour value gives two different lines.
    std::string line = std::string("balloon ") + (slot == BalloonSlot::Upper ? "upper" : "lower") +
                       (fill.asTextColour ? " colour=" : " line colour=") + journal::HexText(fill.colour, 6);
    // An unset font size and a size of zero both leave "font=" out, so the line doesn't tell them
    // apart.
    if (fill.fontSize && *fill.fontSize) line += " font=" + std::to_string(*fill.fontSize);
    // Only the unusual case is marked: a stacked balloon gets no word for it.
    if (!fill.stacked) line += " alone";
    if (!fill.text.empty()) line += " " + journal::Quoted(fill.text);
    for (const std::string& l : fill.moreLines) line += " " + journal::Quoted(l);
    RecordLine("balloon", line);
  }
  bool ChatSuppressed() override { return Ask<bool>("chat suppressed"); }
  bool IsFriend(std::string_view name) override { return Ask<bool>("friend", name); }
  void UpdateMiniPartyWnd(uint32_t accountId, int32_t, int32_t, int32_t, int32_t) override {
    // The four numbers are left out, so two updates of one account read the same whatever their
    // values.
    RecordLine("mini party window", "mini party window of " + std::to_string(accountId) + " updated");
  }
  bool PlayWindowEvent(std::span<const uint8_t> event) override {
    // Only the length is written; events of equal size but different bytes give the same line.
    RecordLine("window event", "window event of " + std::to_string(event.size()) + " bytes played");
    return true;
  }
  void RefreshWindows() override { RecordLine("refresh windows", "windows refreshed"); }

 private:
  // The journal line of a chat line: its list (1 main, 19 second, 5 chat room).
  void RecordChat(int list, std::string_view text, uint32_t colour, int kind, std::string_view extra) {
    // The colour is written as hex text with a width of 6, and extra only when there is some,
    // which keeps the common line short.
    std::string line = "chat " + std::to_string(list) + " " + journal::Quoted(text) +
                       " colour=" + journal::HexText(colour, 6) + " kind=" + std::to_string(kind);
    if (!extra.empty()) line += " extra=" + journal::Quoted(extra);
    RecordLine("chat", line);
  }
};
