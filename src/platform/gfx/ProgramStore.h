#pragma once
// Linked GPU programs kept between runs in the driver's own binary form, so
// that a later start loads them instead of compiling their sources again.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::gfx {

// A kept program: the driver's binary format and bytes.
struct ProgramBinary {
  uint32_t format = 0;
  std::vector<uint8_t> bytes;
};

// Where the core keeps its programs' binaries, under a key that names their
// sources and the driver.
class ProgramStore {
 public:
  virtual ~ProgramStore() = default;
  // The binary kept under the key; false when there is none.
  virtual bool Find(uint64_t key, ProgramBinary* out) = 0;
  // Keeps a binary under the key (replacing one the driver refused).
  virtual void Keep(uint64_t key, ProgramBinary binary) = 0;
};

// The key of a program: its driver (renderer and version) and its sources.
uint64_t ProgramKey(const std::string& driver, const std::string& vertexSource, const std::string& fragmentSource);

// The store as one file of the user folder: read whole at the first look-up,
// written whole (atomically) by Save when a binary was kept since. A file that
// is not one of these, or is damaged anywhere, counts as empty (said once on
// standard error) and is replaced by the next Save.
class ProgramFile final : public ProgramStore {
 public:
  // At most this many programs are kept; the ones read from the file go first.
  static constexpr size_t kMaxPrograms = 1024;
  // A file larger than this is not read.
  static constexpr size_t kMaxFileBytes = 64u << 20;

  explicit ProgramFile(std::string name) : name_(std::move(name)) {}
  ~ProgramFile() override;
  ProgramFile(const ProgramFile&) = delete;
  ProgramFile& operator=(const ProgramFile&) = delete;

  bool Find(uint64_t key, ProgramBinary* out) override;
  void Keep(uint64_t key, ProgramBinary binary) override;
  // Writes the file when a binary was kept since it was read; true when there
  // was nothing to write or the file was written.
  bool Save();

  // The file's bytes for the programs, and the programs in such bytes (false,
  // and none, when they are not a whole, sound program file).
  static std::vector<uint8_t> Encode(const std::vector<std::pair<uint64_t, const ProgramBinary*>>& programs);
  static bool Decode(const std::vector<uint8_t>& bytes, std::vector<std::pair<uint64_t, ProgramBinary>>* programs);

 private:
  void Load();

  std::string name_;
  bool loaded_ = false;
  bool changed_ = false;
  std::vector<uint64_t> order_;  // keys in the order they are written
  std::unordered_map<uint64_t, ProgramBinary> programs_;
};

}  // namespace platform::gfx
