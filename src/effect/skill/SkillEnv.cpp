/*
 * Says a text at most once per key, marking the key before output.
 */
#include "effect/skill/SkillEnv.h"

#include <cstdio>

bool SkillNotes::Once(const std::string& key, const std::string& text) {
  if (!said_.insert(key).second) return false;
  if (sink)
    sink(text);
  else
    std::fprintf(stderr, "%s\n", text.c_str());
  return true;
}
