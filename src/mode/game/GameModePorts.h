#pragma once
// What the game mode asks of the rest of the client, one small port per thing
// offered, handed in by whoever makes the mode (the program's root, or a test
// with its fakes):
//
// - MapServerLink: the map-server connection (sends, whole received packets,
//   connect and disconnect, the packet-id keys, held sends) with the times of
//   the last packet sent and received that the keep-alive reads.
// - GameSession: the client state's account and character facts, the start
//   cell of the map, and its per-server and per-map resets.
// - GameWindows: the window manager's boxes and windows the frame and the
//   connection open, and the loading screen.
// - MapPacketHandlers: the handlers of the map-server packets, one whole
//   packet at a time.
//
// The mode tests' fakes of the windows and handlers are in their fixture.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "network/PacketLengthTable.h"

struct ServerAddress;
class CActorNameCardHolder;
class MapPacketHandlers;
class PacketRouter;

// What a link in front of another (the replay's) does with the received
// packets on their way to the handlers: the packets of the ids it names are
// handed to take first, in place. One flag test a packet for the others.
struct PacketTap {
  // By id, all 65536 of them: not 0 for an id whose packets go to take. The
  // table is read at each packet (its owner may change it during a batch);
  // null names none.
  const uint8_t* ids = nullptr;
  // Every packet goes to take.
  bool every = false;
  void (*take)(void* self, std::span<const uint8_t> packet) = nullptr;
  void* self = nullptr;

  bool Wants(uint16_t id) const { return every || (ids && ids[id]); }
};

class MapServerLink {
 public:
  virtual ~MapServerLink() = default;
  // Sends one packet (its id first); stamps the last send time. False when
  // the packet was dropped.
  virtual bool Send(const uint8_t* packet, size_t length) = 0;
  // Pumps the socket (no waiting); false when the connection was lost.
  virtual bool Poll() = 0;
  // Takes the next whole received packet; stamps the last receive time.
  virtual bool ReceivePacket(std::vector<uint8_t>& packet) = 0;
  // Hands every whole packet queued to the handlers in one go, in arrival
  // order (the receive time stamped with the poll's time). A handler's
  // packet is valid for its call only: a link over a connection hands it
  // where it lies in the receive queue, which stands still meanwhile (a
  // poll inside a handler leaves the socket's bytes for later, a nested
  // receive finds nothing). A handler that does not know the id (Handle
  // false) resets the queues, and a termination request ends the batch;
  // either way no further packet is handed. Returns the number handed.
  // This one takes each packet with ReceivePacket into buffer.
  virtual size_t DispatchPackets(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer) = 0;
  // The same with each packet the tap wants handed to it before the
  // handlers. This one takes each packet with ReceivePacket into buffer.
  virtual size_t DispatchTapped(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer, const PacketTap& tap) = 0;
  virtual bool IsOpen() const = 0;
  virtual void Disconnect() = 0;
  virtual bool Connect(const ServerAddress& address) = 0;
  // Restarts the packet-id key stream for a new server.
  virtual void ResetPacketKeys() = 0;
  virtual void SetHoldSend(bool hold) = 0;
  // Empties the held-back sends without sending them.
  virtual void ClearHeldSends() = 0;
  virtual void SetSendNotBefore(uint32_t timeMs) = 0;
  // The table received packets are framed by.
  virtual const PacketLengthTable& Lengths() const = 0;
  virtual uint32_t LastSendTime() const = 0;
  // When packets were last taken (the keep-alive counts the server's silence
  // from it).
  virtual uint32_t LastReceiveTime() const = 0;
  // Empties the receive, send and held-back queues (an id no handler knows
  // leaves the stream without a frame to trust).
  virtual void ResetQueues() = 0;
  // Takes exactly n unframed bytes off the receive queue; nothing (false)
  // while fewer are queued.
  virtual bool TakeBytes(size_t n) = 0;

 protected:
  // The dispatch of a link whose packets come one at a time from
  // ReceivePacket into buffer, each tapped as the tap wants, under the rules
  // of DispatchPackets.
  size_t DispatchEach(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer, const PacketTap& tap);
};

class GameSession {
 public:
  virtual ~GameSession() = default;
  virtual uint32_t AccountId() const = 0;
  virtual uint32_t CharId() const = 0;
  virtual uint32_t LoginKey() const = 0;
  virtual uint8_t Sex() const = 0;
  // The player's start cell on the map being entered.
  virtual void StartCell(int& x, int& y) const = 0;
  // Resets what belongs to one map server (store search, shortcut slots, map
  // lists, party) and the numbered client variables the connection sets.
  virtual void ResetPerServerState() = 0;
  virtual void SetInstantVar(int number, int64_t value) = 0;
  // The current map name (".rsw" cut off) and the two values of a server change.
  virtual void SetCurrentMap(const std::string& name, int32_t value1, int32_t value2) = 0;
  virtual void SetServerAddress(const ServerAddress& address) = 0;
  // While a replay is played the client neither connects nor keeps alive.
  virtual bool IsReplayPlaying() const = 0;
  // The character server's first 4 bytes (the account id) are still to be
  // taken: the login mode set this when it entered the character server.
  virtual bool AccountIdPending() const = 0;
  virtual void AccountIdTaken() = 0;
  // The name of the player's displayed job (for the crash report's notes).
  virtual std::string PlayerJobName() const = 0;
  // The client state's map tables: whether a map is indoors, and its camera
  // row (the nine texts of the view-point table; empty: the map has none).
  virtual bool IsIndoorMap(const std::string& mapName) const = 0;
  virtual std::vector<std::string> MapCameraRow(const std::string& mapName) const = 0;
};

class GameWindows {
 public:
  virtual ~GameWindows() = default;
  // A message box (caption "메시지", 280 x 120, one button): its answer.
  virtual int ShowMessageBox(const std::string& text) = 0;
  // UIWindowMgr::MakeWindow of a window id.
  virtual void MakeWindow(int id) = 0;
  // The waiting window (6) with a text, and the manager's pending result.
  virtual void ShowWaitWindow(const std::string& text, int pendingResult) = 0;
  // Draws the wallpaper and the windows (the loading screen and every frame).
  virtual void RenderWindows() = 0;
  // The loading window's percentage.
  virtual void SetLoadingPercent(int percent) = 0;
  // Whether a modal message box is open (sub-mode changes wait).
  virtual bool HasModalBox() const = 0;
  // Keeps the shortcut bar's slots for the server and character.
  virtual void WriteShortCutList() = 0;
  // Before the loading window: no wallpaper, the windows that do not survive
  // a map change removed, the shared window and window 67 hidden.
  virtual void PrepareLoadingScreen() = 0;
  // Once the map has loaded, before the map's own windows are made: no
  // wallpaper, and the windows that do not survive a map change removed
  // again (the loading window among them).
  virtual void ClearLoadedMapWindows() = 0;
  // Every window is drawn again (after the display was restored).
  virtual void InvalidateAllWindows() = 0;
  // Once no modal box is open: the window kept for release after a message
  // box is queued for deletion.
  virtual void PostReleasedWindow() = 0;
};

// The rest of the client as the game mode's entry, frame and exit use it: the
// name requests, the sound manager, the map-name banner, the map ambience and
// the background work. Every answer here is the neutral one of a client that
// has none of them.
class GameFrameServices {
 public:
  virtual ~GameFrameServices() = default;
  // --- map entry
  // The player's own name in the name cards and the name dictionary; the
  // client state's id slots start over.
  virtual void EnterMap(CActorNameCardHolder& nameCards) = 0;
  // The map's music from the map-music table.
  virtual void PlayMapMusic(const std::string& mapName) = 0;
  // The map-name banner, when its option is on.
  virtual void ShowMapNameBanner() = 0;
  // Whether the cash shop's tabs are still empty (the entry then asks for them).
  virtual bool CashShopTabsEmpty() = 0;
  // --- every frame
  // The name dictionary's, the name cards' and the guild's requests.
  virtual void ProcessNameRequests() = 0;
  // Finished background works, at most 'limit' of them.
  virtual void ProcessBackgroundWork(int limit) = 0;
  // True (once) when the map music has ended and asks to start again.
  virtual bool TakeMusicRestart() = 0;
  // A wave at an offset (x, z) from the player, heard within 250 and at full
  // volume within 40.
  virtual void PlayWave(const std::string& name, float dx, float dz) = 0;
  virtual void UpdateMapAmbience() = 0;
  virtual void DrawMapNameBanner() = 0;
  // --- map exit
  virtual void StopAllSamples() = 0;
  // The mini-party windows' state is kept and the chat log closed.
  virtual void LeaveMap() = 0;
};

class MapPacketHandlers {
 public:
  virtual ~MapPacketHandlers() = default;
  // Before the packets of a poll (not while a replay plays): the hourly
  // play-time notice.
  virtual void BeforePackets() = 0;
  // One whole packet (id first). False when no handler knows its id: the
  // caller then drops everything queued in both directions.
  virtual bool Handle(const uint8_t* packet, size_t length) = 0;
  // The router whose direct table a link's receive loop may read itself
  // for the batch (PacketRouter::DispatchFramed), handing to Handle only the
  // packets the table does not take; null: every packet goes to Handle.
  virtual PacketRouter* DirectRoutes() = 0;
};

// Takes every whole packet the link holds and hands each to the handlers, in
// arrival order (MapServerLink::DispatchPackets); an id no handler knows
// resets the link's queues, which ends the loop. Returns the number of
// packets taken. Inline: a frame's batch is often one packet, and a call
// more for each would be a good part of its cost.
inline size_t DispatchQueuedPackets(MapServerLink& link, MapPacketHandlers& handlers, std::vector<uint8_t>& buffer) {
  return link.DispatchPackets(handlers, buffer);
}

