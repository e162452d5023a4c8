#pragma once
// The one TCP connection of the client (account, character and map server, one
// after the other) with its send, receive and held-back byte queues. Nothing
// here blocks: the socket is polled with a time-out of 0 from the main thread,
// once per frame by the current mode's network poll and after every send.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "network/ByteQueue.h"
#include "network/PacketReader.h"
#include "network/PacketLengthTable.h"
#include "platform/Socket.h"

// Size of every connection queue after a reset.
constexpr size_t kConnectionQueueSize = 40960;
// Bytes taken from the socket per receive call.
constexpr size_t kRecvChunkSize = 2048;
// Size of the shared packet buffer; a packet can never exceed 65535 bytes.
constexpr size_t kPacketBufferSize = 65536;
// Bytes the receive pump takes from the socket in one call at most: a server
// that sends without pause cannot hold a frame; the rest waits in the socket.
constexpr size_t kRecvBytesPerPump = 128 * 1024;
// Unread received bytes the client holds at most. A server that sends more
// than the client takes out is cut off (with a message) rather than let the
// queue grow without end.
constexpr size_t kMaxRecvQueueSize = 4 * 1024 * 1024;

// The address of a server (the login flow fills these from its configuration
// and from server answers).
struct ServerAddress {
  char address[16] = {};  // dotted IPv4 text, NUL-terminated
  int32_t port = 0;
  char host[129] = {};    // empty or "name:port", NUL-terminated

  void SetAddress(std::string_view text);
  void SetHost(std::string_view text);
};

// What the connection needs of the rest of the client. Each member may be empty;
// every connection holds its own.
struct ConnectionHooks {
  // The error box of the shell (captioned "Error", OK button). When empty the
  // platform message box is used.
  std::function<void(std::string_view text)> showErrorBox;
  // Stores the time of the last send in the client state (keep-alive base).
  std::function<void(uint32_t nowMs)> onPacketSent;
  // The connection closed: the client state's numbered variable 5 becomes 0.
  std::function<void()> onClosed;
};

class CReassemblyPacketMgr;

class CConnection {
 public:
  CConnection();
  virtual ~CConnection();
  CConnection(const CConnection&) = delete;
  CConnection& operator=(const CConnection&) = delete;

  // True when the connection attempt is under way or done. The receive
  // queue starts empty; asked for during a walk, it empties when the walk
  // ends, and the walk ends after the packet at hand.
  bool Connect(const ServerAddress& address);
  // Closes the socket and empties the send and held-back queues; the receive
  // queue keeps what arrived. Safe when already closed.
  void Disconnect();

  // Runs the receive pump, then the send pump. True when the socket is closed
  // (nothing done) or both pumps succeed; false once when the connection was
  // lost: by a pump now, or since the last Poll (a failed pump inside a send,
  // or a broken packet stream found by RecvPacket).
  bool Poll();
  // Runs both pumps when open and records whether either failed.
  void PollSetError();
  bool IsError() const { return error_; }

  // The receive pump takes at most kRecvBytesPerPump bytes per call; past
  // kMaxRecvQueueSize unread bytes it shows a message, drops them and closes.
  bool RecvPump();
  bool SendPump();

  // exact: copies and consumes exactly count bytes and returns count, or takes
  // nothing and returns 0. Not exact: takes min(count, unread bytes).
  int Recv(void* destination, int count, bool exact);

  void ClearHeldQueue();
  // Empties the receive, send and held-back queues. Asked for while received
  // packets are being walked (CTovConnection::FrameQueuedPackets), the receive
  // queue is emptied when the walk ends, and the walk ends after the packet at hand.
  void ResetQueues();
  // Places bytes in front of the unread received bytes. Asked for during a
  // walk, the bytes go in front of what the walk leaves unread, and the walk
  // ends after the packet at hand.
  void InjectReceived(size_t length, const void* bytes) {
    if (walking_) [[unlikely]] {
      InjectAfterWalk(length, bytes);
      return;
    }
    recvQueue_.PushFront(length, bytes);
  }

  // Whether a walk of the receive queue is under way (FrameQueuedPackets):
  // a walk started now would find nothing.
  bool IsWalking() const { return walking_; }

  // What the connection calls in the rest of the client (nothing by default).
  void SetHooks(ConnectionHooks hooks) { hooks_ = std::move(hooks); }
  const ConnectionHooks& Hooks() const { return hooks_; }

  bool IsOpen() const { return socket_ != platform::kInvalidSocket; }
  platform::SocketHandle Socket() const { return socket_; }

  void SetSendNotBefore(uint32_t timeMs) { sendNotBefore_ = timeMs; }
  bool IsHoldingSends() const { return holdSends_; }

  const ByteQueue& SendQueue() const { return sendQueue_; }
  const ByteQueue& RecvQueue() const { return recvQueue_; }
  const ByteQueue& HeldQueue() const { return heldQueue_; }

 protected:
  // While a walk hands out views into the receive queue, the queue must not
  // move: the pump leaves bytes in the socket, Recv takes nothing, and resets
  // and injections wait for the walk's end.
  bool walking_ = false;
  // Set by what must wait for the walk's end (a reset, an injection), which
  // also ends the walk after the packet at hand.
  bool stopWalk_ = false;
  bool resetAfterWalk_ = false;
  std::vector<uint8_t> injectAfterWalk_;
  // Consumes what a walk handed out (never more than was queued) and applies
  // what waited for its end (inline: most walks leave nothing waiting).
  void EndWalk(size_t consumed) {
    const bool waiting = stopWalk_;
    walking_ = false;
    stopWalk_ = false;
    recvQueue_.Consume(consumed);
    if (waiting) [[unlikely]]
      ApplyAfterWalk();
  }
  // The same for a walk that read the queue to its end. The queue's next
  // bytes go where the read position is; set from the write position, it is
  // known before the walk's last packet is framed, so the next batch's
  // receive need not wait for this one's handlers. The empty statement keeps
  // the compiler from folding this end and EndWalk's into one conditional
  // store, which would make the position wait for the framing again.
  void EndWholeWalk() {
    const bool waiting = stopWalk_;
    walking_ = false;
    stopWalk_ = false;
    recvQueue_.ConsumeAll();
    asm volatile("" ::: "memory");
    if (waiting) [[unlikely]]
      ApplyAfterWalk();
  }
  // The reset and the injection asked for during the walk that just ended.
  void ApplyAfterWalk();
  // Keeps injected bytes for the walk's end.
  void InjectAfterWalk(size_t length, const void* bytes);
  // A message in the hooks' error box, or the platform box when there is none.
  void ShowError(std::string_view text) const;
  // Moves the held-back bytes behind the send queue.
  void MoveHeldToSend();
  // Runs the send pump and remembers a failure for the next Poll.
  void PumpAfterQueueing();

  ConnectionHooks hooks_;
  platform::SocketHandle socket_ = platform::kInvalidSocket;
  bool holdSends_ = false;
  uint32_t sendNotBefore_ = 0;
  bool error_ = false;
  bool lostPending_ = false;
  ByteQueue sendQueue_;
  ByteQueue recvQueue_;
  ByteQueue heldQueue_;
};

class CTovConnection : public CConnection {
 public:
  // Received packets are framed by the lengths of a compiled-in table the
  // connection keeps, or of the table given (which must outlive the connection).
  CTovConnection() : ownLengths_(PacketLengthTable::BuiltIn()), lengths_(&*ownLengths_) {}
  explicit CTovConnection(const PacketLengthTable& lengths) : lengths_(&lengths) {}
  ~CTovConnection() override = default;

  // The packet-id keys that key every id sent (null: ids leave unkeyed).
  void SetPacketKeys(CReassemblyPacketMgr* keys) { keys_ = keys; }
  CReassemblyPacketMgr* PacketKeys() const { return keys_; }

  // The table received packets are framed by.
  const PacketLengthTable& Lengths() const { return *lengths_; }
  // The length a sender passes to Send for a packet id (PacketLengthTable::SendLength).
  int GetPacketLength(int id) const { return lengths_->SendLength(id); }

  // Queues one finished packet (its first two bytes are the id, which is keyed
  // in place). Returns false when the packet was dropped: while blocked (the
  // caller's buffer is not touched), while the socket is closed (the id is
  // still keyed), or when the connection failed while sending it.
  bool Send(size_t length, void* packet);

  // Takes the next whole packet out of the receive queue into buffer, which
  // must hold kPacketBufferSize bytes. False when no whole packet is queued.
  // A variable-length (or unknown) packet whose length field is below 4 breaks
  // the stream: the received bytes are dropped (DroppedStreams() counts it)
  // and the connection stays open.
  bool RecvPacket(uint8_t* buffer, uint16_t* length = nullptr);
  // The same without a copy: the next whole packet as a view into the receive
  // queue, valid until the queue next changes (the next receive, reset or
  // injection). False, with an empty view, when no whole packet is queued.
  bool RecvPacketView(std::span<const uint8_t>* packet);
  // How many times the received bytes were dropped for a length field below 4.
  size_t DroppedStreams() const { return droppedStreams_; }

  // Frames every whole packet queued, front to back, and hands each one to
  // onPacket as a view into the receive queue; the packets handed out are
  // consumed together when the walk ends. onPacket takes the packet, or the
  // packet and the header it was framed by (whole: its length is the
  // packet's), and returns void, or false to end the walk after its packet. Within onPacket the receive side stands
  // still: RecvPacket, RecvPacketView, Recv and a nested walk find nothing,
  // and the views stay valid until onPacket returns. A packet not yet whole
  // stays queued. A length field below 4 ends the walk: the packets before it
  // are handed out, then the stream is dropped as RecvPacket drops it.
  // Returns the number of packets handed out.
  template <class OnPacket>
  size_t FrameQueuedPackets(OnPacket&& onPacket);
  // A walk of a queue that holds one whole packet and nothing more (a
  // frame's batch is often one packet), without the walk's loop: the packet
  // is handed to onPacket(packet, header) as FrameQueuedPackets hands it,
  // and 1 returned. Any other queue (empty, more than one packet, a packet
  // not yet whole or broken, one of fewer than 4 bytes) is left as it is,
  // and 0 returned: FrameQueuedPackets takes it.
  template <class OnPacket>
  size_t FrameSolePacket(OnPacket&& onPacket);

  // Hold sends in the held-back queue; clearing releases them in order.
  void SetHoldSend(bool hold);

  // While blocked every Send is dropped (replay playback); it stays set.
  void SetBlocked(bool blocked) { blocked_ = blocked; }

 private:
  // The total length of the whole packet at the front of the receive queue; 0
  // when none is whole yet, and 0 with the stream dropped when it is broken.
  size_t FrontPacketLength();
  // Drops the received bytes of a stream that lost its framing.
  void DropBrokenStream();
  // The header at a packet's start with at least 4 bytes there, by the
  // length codes: its id, whether it carries its length (then the field's,
  // else the table's), as loose values the caller keeps in registers.
  [[gnu::always_inline]] static void LongHeaderAt(const uint8_t* at, const int32_t* codes, uint16_t& id,
                                                  bool& variable, size_t& length) {
    id = platform::LoadLittleEndian<uint16_t>(at);
    const size_t field = platform::LoadLittleEndian<uint16_t>(at + 2);
    const int32_t code = codes[id];
    variable = code <= 0;
    length = variable ? field : static_cast<size_t>(code);
  }

  std::optional<PacketLengthTable> ownLengths_;
  const PacketLengthTable* lengths_;
  CReassemblyPacketMgr* keys_ = nullptr;
  bool blocked_ = false;
  size_t droppedStreams_ = 0;
};

// Written out where it is used, so that the walk and its callback are one loop.
template <class OnPacket>
[[gnu::always_inline]] inline size_t CTovConnection::FrameQueuedPackets(OnPacket&& onPacket) {
  if (walking_) return 0;
  // The queue's bytes are walked with a local position (each packet's start
  // follows from the one before), and consumed once at the end.
  const uint8_t* const begin = recvQueue_.Data();
  const uint8_t* const end = begin + recvQueue_.GetSize();
  const PacketLengthTable& lengths = *lengths_;
  const int32_t* const codes = lengths.LengthCodes();  // read once: a handler cannot change the table
  const uint8_t* at = begin;
  size_t count = 0;
  bool broken = false;
  bool whole = false;  // read to the end of the queue
  walking_ = true;
  // The position is a plain local, consumed at the walk's end, also when
  // onPacket throws: a guard that held it by reference would keep it in
  // memory, and every packet's framing waits on the position.
  try {
    for (;;) {
      // Most walks end with the queue read to its end (a batch of whole
      // packets): that end is found before a header is read.
      if (at == end) {
        whole = true;
        break;
      }
      // Asking for the bytes a few packets ahead keeps the walk from waiting
      // on memory at every packet (a prefetch past the end does no harm).
      __builtin_prefetch(at + 1024);
      // The header is worked out as loose values (ReadPacketHeader's rules)
      // and made whole only for the call: a header that comes back whole
      // from either of two readings stays in memory, and the id the call's
      // table is read by would then go through a store and a load first.
      const size_t left = static_cast<size_t>(end - at);
      uint16_t id;
      size_t length;
      size_t headerSize;
      if (left >= 4) [[likely]] {
        bool variable;
        LongHeaderAt(at, codes, id, variable, length);
        headerSize = size_t{2} + (size_t{variable} << 1);
        if (length < 4 && variable) [[unlikely]] {
          broken = true;
          break;
        }
      } else {
        // The end of what has arrived: only a fixed-length packet can be whole.
        if (left < 2) break;
        id = platform::LoadLittleEndian<uint16_t>(at);
        const int32_t code = codes[id];
        if (code <= 0) break;
        length = static_cast<size_t>(code);
        headerSize = 2;
      }
      if (length > left) break;
      const PacketHeader header{PacketHeaderState::Complete, id, headerSize == 4, length, headerSize};
      const std::span<const uint8_t> packet(at, length);
      at += length;
      ++count;
      if constexpr (std::is_invocable_v<OnPacket&, std::span<const uint8_t>, const PacketHeader&>) {
        if constexpr (std::is_void_v<decltype(onPacket(packet, header))>) {
          onPacket(packet, header);
        } else {
          if (!onPacket(packet, header)) break;
        }
      } else if constexpr (std::is_void_v<decltype(onPacket(packet))>) {
        onPacket(packet);
      } else {
        if (!onPacket(packet)) break;
      }
      if (stopWalk_) break;
    }
  } catch (...) {
    EndWalk(static_cast<size_t>(at - begin));
    throw;
  }
  if (whole) [[likely]] {
    EndWholeWalk();
    return count;
  }
  EndWalk(static_cast<size_t>(at - begin));
  if (broken) DropBrokenStream();
  return count;
}

template <class OnPacket>
[[gnu::always_inline]] inline size_t CTovConnection::FrameSolePacket(OnPacket&& onPacket) {
  const uint8_t* const at = recvQueue_.Data();
  const size_t left = recvQueue_.GetSize();
  if (walking_ || left < 4) return 0;
  uint16_t id;
  bool variable;
  size_t length;
  LongHeaderAt(at, lengths_->LengthCodes(), id, variable, length);
  if (length != left || (variable && length < 4)) return 0;
  walking_ = true;
  try {
    onPacket(std::span<const uint8_t>(at, length),
             PacketHeader{PacketHeaderState::Complete, id, variable, length, size_t{2} + (size_t{variable} << 1)});
  } catch (...) {
    EndWalk(length);
    throw;
  }
  EndWholeWalk();
  return 1;
}

// Starts the socket library; on failure shows "Failed to load Winsock library!"
// (in the error box given, or the platform box) and returns false.
bool InitWinsock(const std::function<void(std::string_view text)>& showErrorBox = {});
void ShutdownWinsock();
