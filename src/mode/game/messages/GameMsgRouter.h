#pragma once
// The router of the game mode's numbered messages, shaped like the packet
// router: each message maps to one handler, a function taking the message's
// arguments and the context of the group it belongs to. A feature's group
// (its handlers with the small context of the ports they use) adds its
// messages with its own Register function, listed once in GameMsgGroups.cpp;
// a message added twice keeps its first handler and is a fault of Check().
//
//   intptr_t OnDropItem(const GameMsg& m, ItemMsgContext& c);
//   void RegisterItemMessages(GameMsgKit& kit) {
//     auto& c = kit.store.Make(ItemMsgContext{...});
//     kit.router.Group("items", c).On<&OnDropItem>(GameModeMsg::DropItem);
//   }
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/GameModeMsg.h"

// One message with its four arguments.
struct GameMsg {
  GameModeMsg id{};
  intptr_t a1 = 0, a2 = 0, a3 = 0, a4 = 0;
};

class GameMsgRouter {
 public:
  template <class Context>
  class GroupAdder {
   public:
    template <intptr_t (*Handler)(const GameMsg&, Context&)>
    GroupAdder& On(std::initializer_list<GameModeMsg> ids) {
      for (GameModeMsg id : ids) router_.Add(id, Route{&Call<Handler>, &context_, group_});
      return *this;
    }
    template <intptr_t (*Handler)(const GameMsg&, Context&), class... Ids>
    GroupAdder& On(Ids... ids) {
      return On<Handler>({ids...});
    }

   private:
    friend class GameMsgRouter;
    GroupAdder(GameMsgRouter& router, std::string_view group, Context& context)
        : router_(router), group_(router.GroupName(group)), context_(context) {}
    template <intptr_t (*Handler)(const GameMsg&, Context&)>
    static intptr_t Call(void* context, const GameMsg& message) {
      return Handler(message, *static_cast<Context*>(context));
    }
    GameMsgRouter& router_;
    const std::string* group_;
    Context& context_;
  };

  // The adder of one group; the context must outlive the router.
  template <class Context>
  GroupAdder<Context> Group(std::string_view name, Context& context) {
    return GroupAdder<Context>(*this, name, context);
  }

  bool Handles(GameModeMsg id) const;
  // The group name of the message's handler; empty when none.
  std::string_view GroupOf(GameModeMsg id) const;
  // The handler's answer; nullopt when no group handles the message.
  std::optional<intptr_t> Dispatch(const GameMsg& message) const;
  // Messages added twice; empty when the table is sound.
  std::vector<std::string> Check() const;

 private:
  struct Route {
    intptr_t (*call)(void* context, const GameMsg& message) = nullptr;
    void* context = nullptr;
    const std::string* group = nullptr;
  };
  void Add(GameModeMsg id, const Route& route);
  const std::string* GroupName(std::string_view name);
  const Route* Find(GameModeMsg id) const;

  // By message number, up to the highest added.
  std::vector<Route> routes_;
  std::vector<std::string> duplicates_;
  std::vector<std::unique_ptr<std::string>> groups_;
};
