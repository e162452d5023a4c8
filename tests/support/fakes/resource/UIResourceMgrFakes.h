#pragma once
// The neutral answers of the ports of resource/UIResourceMgr.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "resource/UIResourceMgr.h"

class FakeCharacterNameSource : public CharacterNameSource {
 public:
  std::string GetSexName(int sex) override { return sex == 1 ? "남" : "여"; }
  int GetDefaultHeadStyle(int style, int job) override {
  if (style != 0) return style;
  return job >= 1 && job <= 6 ? job + 1 : 1;
}
  int GetAlternateJobId(int job) override { return job; }
  bool IsDoramJob(int job) override {
  return (job >= 4217 && job <= 4221) || job == 4308 || job == 4315;
}
  bool IsFourthJob(int job) override {
  return (job >= 4252 && job <= 4299) || (job >= 4302 && job <= 4329);
}
};
