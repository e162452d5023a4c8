/*
 * Declares a counted array pairing message numbers with their fixed texts.
 */
#pragma once
#include <cstddef>

namespace script {

struct BuiltinMessage {
  int number;
  const char* text;
};

extern const BuiltinMessage kBuiltinMessages[];
extern const size_t kBuiltinMessageCount;

}  // namespace script
