#pragma once
// The Lua side of a companion's AI: one sandboxed state (Sandbox.h: no
// programs, no native code, files only under the game folder, an instruction
// budget per call) running the player's own script, the C functions the
// script sees the world through, and the call of its "AI" function. What the
// functions read and order is answered by a host that the world side gives.
#include <cstdint>
#include <string>
#include <vector>

struct lua_State;

namespace script {

// What the script's C functions reach.
class CompanionHost {
 public:
  virtual ~CompanionHost() = default;
  // GetActors: the world's actor ids, the player's id last.
  virtual std::vector<uint32_t> ActorIds() = 0;
  virtual uint32_t TickCount() = 0;
  // TraceAI and TraceValue.
  virtual void TraceAi(const std::string& text) = 0;
  virtual void TraceValue(const std::string& text) = 0;
  // GetV of a kind other than 2: up to two results into out; the count.
  virtual int GetV(int kind, uint32_t id, int32_t a3, int32_t a4, double out[2]) = 0;
  virtual int IsMonster(uint32_t id) = 0;
  // GetMsg (reserved false) and GetResMsg: the record's six words, cleared
  // after reading; false when there is none.
  virtual bool TakeCommand(uint32_t id, bool reserved, int32_t words[6]) = 0;
  virtual void Attack(uint32_t companion, uint32_t target) = 0;
  virtual void Move(uint32_t companion, int32_t x, int32_t y) = 0;
  virtual void MoveToOwner(uint32_t companion) = 0;
  // SkillObject: whether a result (1) is returned.
  virtual bool SkillObject(uint32_t companion, int32_t level, int32_t skill, uint32_t target) = 0;
  virtual void SkillGround(uint32_t companion, int32_t level, int32_t skill, int32_t x, int32_t y) = 0;
};

class CompanionScript {
 public:
  // kind 0 homunculus, 1 mercenary: chooses which GetV and Attack exist.
  CompanionScript(CompanionHost& host, int kind) : host_(host), kind_(kind) {}
  ~CompanionScript() { Close(); }
  CompanionScript(const CompanionScript&) = delete;
  CompanionScript& operator=(const CompanionScript&) = delete;

  bool HasState() const { return L_ != nullptr; }
  // A new state with the functions, then the chunk run once. 0 loaded, 2 no
  // state could be made, 3 the chunk failed (error text in *error; the state
  // stays open, as a script that loads but fails to run keeps it).
  int Load(const std::vector<uint8_t>& chunk, const std::string& chunkName, std::string* error);
  // Calls AI(id). On an error (a run-time error or a script stopped for
  // running too long) the text goes to *error, the state is closed and false
  // is returned.
  bool Run(uint32_t id, std::string* error);
  void Close();
  // The instructions one call may run (tests set a small one).
  void SetInstructionBudget(uint64_t instructions);

  CompanionHost& Host() { return host_; }

 private:
  void Register();

  CompanionHost& host_;
  int kind_;
  lua_State* L_ = nullptr;
  uint64_t budget_ = 0;
};

}  // namespace script
