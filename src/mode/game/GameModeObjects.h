#pragma once
// What the game mode puts into the world for actors and packet handlers: the
// look of each mark kind, the item-use effects, effects at a bare position,
// corpses of model actors and effects from one actor to another.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/Math3d.h"

class ActorEffects;
class ActorSounds;
class CGameActor;
class CRenderObject;
class CWorld;

// The damage skin of the client state: its id and its second and third
// resource names.
struct DamageSkin {
  int32_t id = 0;
  std::string name2, name3;
};

// The sprite, act, mark type and action of a mark kind.
struct MsgEffectLook {
  std::string spr, act;
  int type = 0;
  int action = 0;
};
MsgEffectLook MsgEffectLookOf(int kind, const DamageSkin& skin);

// The visuals of an item's use: sounds (played at the listener first), the
// effects the user launches at once, then the first and second effect ids
// of the launch step (-1: none).
struct ItemUseVisual {
  std::vector<std::string> sounds;
  std::vector<int32_t> immediate;
  int32_t first = -1, second = -1;
};
ItemUseVisual ItemUseVisualOf(int32_t item);

// Shows the item-use visuals on the user (the world's player actor for the
// player's id, else the world's actor); nothing without one. The chat line
// of item 12563 goes to announce (message 1795 or 1796).
struct ItemUseServices {
  CWorld* world = nullptr;
  ActorEffects* effects = nullptr;
  ActorSounds* sounds = nullptr;
  uint32_t playerId = 0;
  std::function<void(int msgId)> announce;
};
void PlayItemUseEffect(const ItemUseServices& services, int32_t item, uint32_t actorId);

// Appends a line to the chat auto-save file: its content so far, the text,
// then CR LF, written back whole. False when the file cannot be written.
bool AppendChatSaveLine(const std::string& fileName, const std::string& text);

// An effect from one actor to another (the effect manager's when its type is
// registered, else launched by the source and sent the target's position);
// false when either is null or no effect was made.
bool LaunchEffectToTarget(ActorEffects* effects, int32_t effectId, CGameActor* source, CGameActor* target,
                          int32_t value);
