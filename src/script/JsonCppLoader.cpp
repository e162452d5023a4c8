/*
 * Turns JSON or BSON, read from a file or a memory range, into one nlohmann value. The Load
 * overloads pick a decoder and mark the loader as loaded when it succeeds; LoadBson and LoadJson
 * can be called directly but leave that mark alone. Decoder exceptions stop here: SetError keeps
 * their text and clears the good flag, which a later successful load does not set again.
 */
#include "script/JsonCppLoader.h"

#include <cstdarg>
#include <cstdio>
#include <regex>
#include <vector>

#include "platform/FileSystem.h"

namespace {

constexpr const char kEmptyBuffer[] = "비어있는 버퍼가 전달되었습니다.";

}  // namespace

void JsonCppLoader::SetError(const char* format, ...) {
  char buffer[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  error_ = buffer;
  good_ = 0;
}

bool JsonCppLoader::Load(std::string_view fileName) {
  static const std::regex kPattern(R"((\w+)(\.json|\.bson))", std::regex::ECMAScript);
  // match holds iterators into name, so this copy must live as long as match is read. The search
  // is not anchored: "a.bson.json" matches "a.bson" first and goes to LoadBson.
  std::string name(fileName);
  std::smatch match;
  if (!std::regex_search(name, match, kPattern)) {
    SetError("error : JsonCppLoader::Load failed (reason : %s)", "지원하지 않는 파일 형식이 전달되었습니다.");
    return false;
  }
  bool ok = match[2].str() == ".bson" ? LoadBson(fileName) : LoadJson(fileName);
  if (ok) loaded_ = 1;
  return ok;
}

bool JsonCppLoader::Load(const uint8_t* begin, const uint8_t* end, int bson) {
  if (!begin || begin >= end) {
    SetError("error : JsonCppLoader::Load failed (reason : %s)", kEmptyBuffer);
    return false;
  }
  bool ok = bson == 1 ? LoadBson(begin, end) : LoadJson(begin, end);
  if (ok) loaded_ = 1;
  return ok;
}

bool JsonCppLoader::LoadBson(std::string_view fileName) {
  const std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(fileName);
  // Without bytes the load fails but error_ and the good flag stay as they were; here only a
  // decoding failure changes them.
  if (!bytes) return false;
  try {
    value_ = nlohmann::json::from_bson(*bytes);
    return true;
  } catch (const std::exception& e) {
    SetError("error : JsonCppLoader::LoadBson failed (reason : %s)", e.what());
    return false;
  }
}

bool JsonCppLoader::LoadBson(const uint8_t* begin, const uint8_t* end) {
  if (!begin || begin >= end) {
    SetError("%s", kEmptyBuffer);
    return false;
  }
  try {
    value_ = nlohmann::json::from_bson(begin, end);
    return true;
  } catch (const std::exception& e) {
    SetError("error : JsonCppLoader::LoadBson failed (reason : %s)", e.what());
    return false;
  }
}

bool JsonCppLoader::LoadJson(std::string_view fileName) {
  const std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(fileName);
  if (!bytes) return false;
  try {
    // parse throws before the assignment takes place, so a failed load leaves the previous value_
    // intact.
    value_ = nlohmann::json::parse(*bytes);
    return true;
  } catch (const std::exception& e) {
    SetError("error : JsonCppLoader::LoadJson failed (reason : %s)", e.what());
    return false;
  }
}

bool JsonCppLoader::LoadJson(const uint8_t* begin, const uint8_t* end) {
  if (!begin || begin >= end) {
    SetError("%s", kEmptyBuffer);
    return false;
  }
  // The range holds at least one byte here, so end[-1] is readable. The NUL found there also keeps
  // the length scan below inside the range.
  if (end[-1] != 0) {
    SetError("%s", "문자열 끝이 존재하지 않습니다.");
    return false;
  }
  const char* text = reinterpret_cast<const char*>(begin);
  size_t length = std::char_traits<char>::length(text);  // up to the first NUL
  try {
    value_ = nlohmann::json::parse(text, text + length);
    return true;
  } catch (const std::exception& e) {
    SetError("error : JsonCppLoader::LoadJson failed (reason : %s)", e.what());
    return false;
  }
}
