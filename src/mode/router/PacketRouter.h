#pragma once
// The one packet router of a server connection: each packet id maps to one
// handler, a function that takes the packet's bounded reader and the context
// of the group it belongs to. Handler groups (a feature's handlers with the
// small context of the ports they use) add their ids with their own
// Register(router); the table is built once at start-up and checked against
// the packet-length table: one handler per id, and every handled id has a
// known length.
//
//   void OnWhisper(PacketReader& in, ChatContext& c);
//   void ChatHandlers::Register(PacketRouter& router) {
//     auto group = router.Group("chat", context_);
//     group.On<&OnWhisper>(0x0097, 0x09DE);
//   }
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/PacketReader.h"

class PacketLengthTable;

class PacketRouter {
 public:
  // How a dispatched packet went.
  enum class Result {
    Handled,    // its handler had it (a packet shorter than its fields is logged once per id)
    NoHandler,  // no group handles the id
    Broken,     // fewer than the 2 bytes of an id
  };

  // Where the router's own lines go (handlers that read past a packet's end,
  // faults of the table).
  using LogLine = void (*)(void* sink, std::string_view line);

  // Whether a receive loop may hand packets of an id straight to its handler
  // (DispatchFramed).
  using DirectIds = bool (*)(uint16_t id);

  // server: the name in log lines ("map server", "character server", ...).
  // direct, when given, limits DispatchFramed to the ids it names (the ids a
  // server's dispatcher routes): a handler added for another id stays in the
  // table, where Check finds it, but no receive loop calls it.
  explicit PacketRouter(std::string server, DirectIds direct = nullptr);
  // The direct table's entries name the router: it stays where it is made.
  PacketRouter(const PacketRouter&) = delete;
  PacketRouter& operator=(const PacketRouter&) = delete;

  // An entry of the direct table (below).
  struct DirectRoute;

  template <class Context>
  class GroupAdder {
   public:
    // Adds the handler of each id to the router.
    template <void (*Handler)(PacketReader&, Context&)>
    GroupAdder& On(std::initializer_list<uint16_t> ids) {
      for (uint16_t id : ids)
        router_.Add(id, Route{&Call<Handler>, &CallFramed<Handler>, &context_, group_});
      return *this;
    }
    template <void (*Handler)(PacketReader&, Context&), class... Ids>
    GroupAdder& On(Ids... ids) {
      return On<Handler>({static_cast<uint16_t>(ids)...});
    }

   private:
    friend class PacketRouter;
    GroupAdder(PacketRouter& router, std::string_view group, Context& context)
        : router_(router), group_(router.GroupName(group)), context_(context) {}
    template <void (*Handler)(PacketReader&, Context&)>
    static void Call(void* context, PacketReader& in) {
      Handler(in, *static_cast<Context*>(context));
    }
    // The direct table's call (DispatchFramed): the framed packet comes in
    // registers and its reader is made here, where the handler is compiled
    // in; a reader that does not leave this function lives in registers
    // too, so a receive loop builds no reader in memory for each packet. A
    // packet the handler read past the end of is noted here, so that the
    // loop keeps nothing of the packet across the call.
    template <void (*Handler)(PacketReader&, Context&)>
    static void CallFramed(const DirectRoute& route, const uint8_t* packet, size_t length, size_t headerSize) {
      PacketReader in(PacketReader::Framed{}, packet, length, headerSize);
      Handler(in, *static_cast<Context*>(route.context));
      if (!in.Ok()) [[unlikely]]
        route.router->NoteShortPacket(in.Id(), length);
    }
    PacketRouter& router_;
    const std::string* group_;
    Context& context_;
  };

  // The adder of one handler group; the context must outlive the router's use.
  template <class Context>
  GroupAdder<Context> Group(std::string_view name, Context& context) {
    return GroupAdder<Context>(*this, name, context);
  }

  // Every fault of the table: ids added twice, and ids the length table has
  // no length for (but the self-framed ones: pseudo-packets no server sends,
  // which carry their own length field). Empty when the table is sound.
  std::vector<std::string> Check(const PacketLengthTable& lengths,
                                 std::span<const uint16_t> selfFramed = {}) const;

  bool Handles(uint16_t id) const { return id < routes_.size() && routes_[id].call != nullptr; }
  // The group name of the id's handler; empty when none.
  std::string_view GroupOf(uint16_t id) const;
  // Every handled id, ascending.
  std::vector<uint16_t> HandledIds() const;

  // Hands the packet (id first, whole) to its handler through a reader bounded
  // by the lengths. A packet that does not hold what its header declares, or
  // whose handler reads past its end, is logged once per id (the fields past
  // the end read as 0; a packet whose header is broken reaches no handler).
  Result Dispatch(std::span<const uint8_t> packet, const PacketLengthTable& lengths);
  // The same for a record that carries its own length where the lengths
  // would look for a packet's (a replay's client events): its reader takes
  // the bytes as they were framed, the id its 2-byte header.
  Result DispatchWhole(std::span<const uint8_t> packet);

  // A framed packet's call, with its entry (the handler's context, the
  // router that notes a packet its handler read past the end of): its
  // bytes, its whole length and its header's size.
  using FramedCall = void (*)(const DirectRoute& route, const uint8_t* packet, size_t length, size_t headerSize);
  // An entry of the direct table: no call for an id it does not hand on.
  struct DirectRoute {
    FramedCall call = nullptr;
    void* context = nullptr;
    PacketRouter* router = nullptr;
  };
  // The direct table: an entry for each of the 65536 ids, at one address for
  // the router's life, so that a receive loop reads the address once for a
  // batch (and each packet's entry as the packet comes: a handler added
  // meanwhile is found) and tests no id against a size. Only the pages of
  // the ids routed are ever written; the rest of it costs address space only.
  const DirectRoute* DirectTable() const { return direct_.get(); }

  // Dispatch for a receive loop that framed the packet itself (the header it
  // was framed by, Complete, the packet whole), inline: the id's handler and
  // context from the direct table, one indirect call that makes the reader
  // without the checks the framing made. True when the id's handler had the
  // packet; false, with nothing done, for an id the table does not hand on
  // (no handler, or not a direct id): the caller's own dispatcher decides
  // what becomes of it. The table is this router's DirectTable().
  bool DispatchFramed(const DirectRoute* table, std::span<const uint8_t> packet, const PacketHeader& header) {
    const DirectRoute& route = table[header.id];
    if (!route.call) return false;
    route.call(route, packet.data(), packet.size(), header.headerSize);
    return true;
  }
  bool DispatchFramed(std::span<const uint8_t> packet, const PacketHeader& header) {
    return DispatchFramed(DirectTable(), packet, header);
  }

  // Where log lines go (the default: standard error).
  void SetLog(LogLine log, void* sink) {
    log_ = log;
    logSink_ = sink;
  }
  // Logs a line once per id and topic (used for the router's own notes and by
  // the servers' dispatchers for ids nobody handles).
  void LogOnce(std::string_view topic, uint16_t id, std::string_view line);
  void Log(std::string_view line) const;

 private:
  struct Route {
    void (*call)(void* context, PacketReader& in) = nullptr;
    FramedCall framed = nullptr;
    void* context = nullptr;
    const std::string* group = nullptr;
  };
  void Add(uint16_t id, const Route& route);
  const std::string* GroupName(std::string_view name);
  // Logs once per id that a packet does not hold its fields.
  void NoteShortPacket(uint16_t id, size_t size);

  std::string server_;
  DirectIds directIds_ = nullptr;
  // By id, up to the highest id added.
  std::vector<Route> routes_;
  // The same handlers of the direct ids, by id: what DispatchFramed reads.
  // Allocated zeroed (calloc): its untouched pages are never made.
  struct FreeTable {
    void operator()(DirectRoute* table) const { std::free(table); }
  };
  std::unique_ptr<DirectRoute[], FreeTable> direct_;
  // Ids added more than once (the first handler stays).
  std::vector<std::pair<uint16_t, std::string>> duplicates_;
  std::vector<std::unique_ptr<std::string>> groups_;
  std::set<std::pair<std::string, uint16_t>, std::less<>> logged_;
  LogLine log_ = nullptr;
  void* logSink_ = nullptr;
};

// "0x0A1B".
std::string PacketIdText(uint16_t id);
