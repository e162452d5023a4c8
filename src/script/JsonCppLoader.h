#pragma once
// Decodes one JSON or BSON content file (or a buffer holding one) into a single
// value that the owning manager reads key by key.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

class JsonCppLoader {
 public:
  JsonCppLoader() = default;
  virtual ~JsonCppLoader() = default;

  // The format follows from the name: the first "(\w+)(\.json|\.bson)" match.
  bool Load(std::string_view fileName);
  // BSON when bson is 1, JSON text (which must end with a NUL byte) otherwise.
  bool Load(const uint8_t* begin, const uint8_t* end, int bson);

  bool LoadBson(std::string_view fileName);
  bool LoadBson(const uint8_t* begin, const uint8_t* end);
  bool LoadJson(std::string_view fileName);
  bool LoadJson(const uint8_t* begin, const uint8_t* end);

  // Formats an error text (printf rules, at most 2,047 characters) and clears
  // the good flag.
  void SetError(const char* format, ...) __attribute__((format(printf, 2, 3)));

  const nlohmann::json& Value() const { return value_; }
  const std::string& Error() const { return error_; }
  bool IsLoaded() const { return loaded_ != 0; }
  bool IsGood() const { return good_ != 0; }

 private:
  nlohmann::json value_;
  std::string error_;
  uint8_t loaded_ = 0;
  uint8_t good_ = 1;
};
