#pragma once
// Model action settings (".rma", text): which animated model file serves each
// action of a character drawn from 3D models, three numbers and a list of
// numbers per action, and display settings. One setting per line:
//   #rsxname <model file>
//   #action <number> <value2> <value3> <value4> [extra ...]
//   #interiorzoom <f>  #interioroffsetx <n>  #interioroffsety <n>
//   #interiorframes <n> <n>  #shadowzoom <f>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resource/Res.h"

class CTokenizer;

struct RmaAction {
  int32_t value2 = 4;
  int32_t value3 = -1;  // -1: the action was not declared
  int32_t value4 = -1;
  std::vector<int32_t> extra;
};

class CRmaRes : public CRes {
 public:
  // Action numbers run from 0 to this; a line naming a larger number is refused
  // (the list grows to the highest number).
  static constexpr int32_t kMaxActionNumber = 65535;

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CRmaRes>(); }
  // Reads the file; a missing file reads as empty text. Always true.
  bool Load(const char* fullName) override;
  void Reset() override;
  // Reads settings from text (up to its first NUL byte); earlier content stays.
  void LoadFromText(std::string_view text);

  std::vector<RmaAction> actions;
  std::vector<std::string> modelNames;
  // Per action number: the index in modelNames of the last "#rsxname" line
  // before the action's line (-1 when none); 0 for numbers never declared.
  std::vector<int32_t> modelOfAction;
  float interiorZoom = 1.0f;
  float shadowZoom = 1.0f;
  int32_t interiorOffsetX = 0;
  int32_t interiorOffsetY = 0;
  int32_t interiorFrames[2] = {0, 0};

 private:
  void ReadAction(const CTokenizer& tokens);
};
