#pragma once
// The window manager as the map-server handlers and the game mode reach it:
// chat lines, message boxes, windows by id, the waiting window, the two
// announcement balloons (taken down 20 s after they were last filled), the
// friend list, the mini party window and the replay's window events.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/common/WindowsPort.h"

class ClientMapHandlers;

class UITransBalloonText;

class ClientMapWindows : public WindowsPort {
 public:
  explicit ClientMapWindows(ClientMapAccess& access) : a_(access) {}
  void ChatLine(std::string_view text, uint32_t colour, int kind, std::string_view extra) override;
  void SecondChatLine(std::string_view text, uint32_t colour, int kind, std::string_view extra) override;
  void ChatRoomLine(std::string_view text, uint32_t colour, int kind) override;
  void RaiseChat() override;
  int MessageBox(std::string_view text) override;
  int ButtonlessBox(std::string_view text) override;
  void ErrorBox(std::string_view text) override;
  bool HasWindow(int id) override;
  bool MakeWindow(int id) override;
  bool DeleteWindow(int id) override;
  void ShowWindow(int id, bool show) override;
  void SendWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b, intptr_t c) override;
  void ShowWaitWindow(std::string_view text, int waitCount) override;
  void ShowBalloon(BalloonSlot slot, const BalloonFill& fill) override;
  bool ChatSuppressed() override;
  bool IsFriend(std::string_view name) override;
  void UpdateMiniPartyWnd(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) override;
  bool PlayWindowEvent(std::span<const uint8_t> event) override;
  void RefreshWindows() override;
  // Takes the announcement balloons down 20 s after they were last filled
  // (every frame, before the packets).
  void ExpireBalloons(uint32_t now);

 private:
  UITransBalloonText* LiveBalloon(int which) const;
  void PlaceBalloons();
  ClientMapAccess& a_;
  // The window serials of the upper and lower announcement balloons (0: none)
  // and when each was last filled.
  uint32_t balloonSerials_[2] = {};
  uint32_t balloonStamps_[2] = {};
};

// Registers the feature in the client (its row in ClientFeatures): makes its
// adapters, installs them as its ports and lists the port methods they leave
// standing in.
void RegisterWindows(ClientMapHandlers& map);
