#pragma once
// What the server notices change beyond chat lines: the boss, minimap and
// script marks, the ranking display, the stats sent with their bonuses, a
// text over a ground unit, a map cell's type.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class ServerNoticePort {
 public:
  virtual ~ServerNoticePort() = default;
  // The boss mark of the minimap at a cell; (-1, -1) takes it away.
  virtual void SetBossMark(int32_t x, int32_t y) = 0;
  // A short-lived minimap mark, made or moved (its life starts again).
  virtual void SetMinimapMark(uint32_t id, int32_t x, int32_t y) = 0;
  // A script's minimap mark by its number, made or changed: its cell, its
  // type (0 goes after a while, the others stay), its colour (ARGB), set now.
  virtual void SetScriptMark(int number, int32_t x, int32_t y, int32_t type, uint32_t colour) = 0;
  // Takes a script's minimap mark away (none of the number: nothing).
  virtual void RemoveScriptMark(int number) = 0;
  // The ranking display starts with the packet's 88 bytes, unless it runs.
  virtual void ShowRankingDisplay(std::span<const uint8_t> record) = 0;
  // A basic stat (kinds 13 to 18) or an extended one (219 to 224) with its
  // bonus; the windows show both.
  virtual void SetStatWithBonus(uint32_t kind, int32_t value, int32_t bonus) = 0;
  // The text shown over a ground skill unit (object message 7).
  virtual void UnitTalk(uint32_t unitId, std::string_view text) = 0;
  // The name the last refuse-whispers request named (kept by the game mode).
  virtual std::string IgnoreTarget() = 0;
  // The party-recruitment agency: whether the player is the party master of
  // its request, and an entry it forgets.
  virtual bool AgencyPartyMaster() = 0;
  virtual void ForgetAgencyEntry(uint32_t id) = 0;
  // A map cell's type; a cell outside the map is left alone.
  virtual void SetCellType(int x, int y, int32_t type) = 0;
};
