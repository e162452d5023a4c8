/*
 * Lets the skill row steps run in a test without a game behind them, by writing down what they do
 * and feeding them what they ask. Queries defined here go through Ask or AskOr with a key phrase
 * followed by the identifying arguments, while the commands defined here go through Record or
 * RecordLine. A RowObject is reduced to its id on the way, so two objects with the same id are
 * indistinguishable in the journal.
 */
#pragma once
// SkillRowOps as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/skillrows/SkillRowSteps.h"

namespace skillrows {

// The steps see only the SkillRowOps side; construction and the recording calls come from
// RecordedPort, whose constructors are inherited unchanged.
class RecordingSkillRowOps : public SkillRowOps, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool Attach(const RowObject& x, int effect, const std::optional<C3dVector>& aim) override;
  // The phrase and the argument order together name the fact, so changing either one here also
  // means changing the journals that supply it.
  bool Carries(const RowObject& x, int effect) override { return Ask<bool>("carries", x.id, effect); }
  bool Runs(const RowObject& x, int effect) override { return Ask<bool>("runs", x.id, effect); }
  void MessageActor(const RowObject& x, ActorMsg msg, int64_t a, int64_t b, int64_t c) override;
  void Start(const RowStart& start) override;
  void Sound(std::string_view file, const C3dVector& position) override;
  void Shake() override { RecordLine("shake", "camera shake"); }
  void ChangeState(const RowObject& x, int state) override;
  void ActionPlay(const RowObject& x, const std::array<int, 8>& values) override;
  void ActionInterval(const RowObject& x, int interval) override;
  void Toward(int effect, const RowObject& s, const RowObject& t, int64_t level) override;
  void RollingCutter(const RowObject& s) override;
  // AskOr takes its fallback first, here a default vector, ahead of the key. Ask, as in
  // EffectDuration, has no fallback to pass.
  C3dVector Position(const RowObject& x) override { return AskOr<C3dVector>({}, "position", x.id); }
  // The key carries no argument, so nothing in it tells one roll from the next.
  int Rand() override { return AskOr<int>(0, "rand"); }
  bool IsPlayerJob(const RowObject& x) override;
  std::string ActorName(const RowObject& x) override { return Ask<std::string>("actor name", x.id); }
  std::string MsgText(int number) override { return Ask<std::string>("message", number); }
  void ChatLine(std::string_view text, uint32_t colour, int kind) override;
  void CompanionFly(const RowObject& s, const C3dVector& to) override;
  float FrameDelay(const RowObject& x) override { return AskOr<float>(0.0f, "frame delay", x.id); }
  float Rotation(const RowObject& x) override { return AskOr<float>(0.0f, "rotation", x.id); }
  float CameraAngle() override { return AskOr<float>(0.0f, "camera angle"); }
  void LaunchEffectAt(int effect, const C3dVector& at, int parameter) override;
  void LaunchArrow(const C3dVector& from, const C3dVector& to, float speed) override;
  C3dVector CellPosition(int x, int y) override { return AskOr<C3dVector>({}, "cell position", x, y); }
  int EffectDuration(int effect) override { return Ask<int>("effect duration", effect); }
  float CellSize() override { return Ask<float>("cell size"); }
  bool EffectTypeRegistered(int type) override { return Ask<bool>("registered", type); }
  void AttachWithMsg(const RowObject& x, int effect, EffectMsg msg, int a, int b, const C3dVector& point) override;
  // The fallback is -1 rather than 0, which keeps an unstated count apart from a stated count of
  // no orbs.
  int OrbCount(const RowObject& x, int effect) override { return AskOr<int>(-1, "orb count", x.id, effect); }
  void ConsumeOrb(const RowObject& x, int effect, int skill) override { Record("consume orb", x.id, effect, skill); }
  int Direction(const RowObject& x) override { return Ask<int>("direction", x.id); }
};

}  // namespace skillrows
