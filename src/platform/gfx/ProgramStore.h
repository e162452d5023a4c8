#pragma once
// Linked GPU programs kept between runs in the driver's own binary form, so
// that a later start loads them instead of compiling their sources again.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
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

// The driver a program's binary is made for: the renderer and version, and
// the processors this process may run on with the software rasterizer's
// thread setting (LP_NUM_THREADS). Mesa's software rasterizer builds its
// binaries for the number of threads it draws with, which follows those two,
// and refuses a binary made for another count: a client started on one core
// and then on all of them would build its programs again at every start.
std::string ProgramDriver(const std::string& rendererAndVersion);

// The key of a program: its driver (ProgramDriver) and its sources.
uint64_t ProgramKey(const std::string& driver, const std::string& vertexSource, const std::string& fragmentSource);

// The store as one file of the user folder: read at the first look-up (each
// program's bytes checked when it is asked for), written whole (atomically)
// by Save when something changed. The programs asked for or kept in this run
// are written first, so that when there are too many, the ones this run did
// not use are left out. A file that is not one of these, or is damaged, counts
// as empty (said once on standard error) and is replaced by the next Save; a
// damaged program is left out.
class ProgramFile final : public ProgramStore {
 public:
  static constexpr size_t kMaxPrograms = 512;
  // A file larger than this is not read.
  static constexpr size_t kMaxFileBytes = 32u << 20;

  explicit ProgramFile(std::string name) : name_(std::move(name)) {}
  ~ProgramFile() override;
  ProgramFile(const ProgramFile&) = delete;
  ProgramFile& operator=(const ProgramFile&) = delete;

  bool Find(uint64_t key, ProgramBinary* out) override;
  void Keep(uint64_t key, ProgramBinary binary) override;
  // Writes the file when something changed since it was read; true when there
  // was nothing to write or the file was written.
  bool Save();

  // A program's place in a file's bytes.
  struct Entry {
    uint64_t key = 0;
    uint32_t format = 0;
    uint64_t check = 0;
    size_t offset = 0;
    size_t size = 0;
  };
  // The file's bytes for the programs.
  static std::vector<uint8_t> Encode(const std::vector<std::pair<uint64_t, const ProgramBinary*>>& programs);
  // The programs of such bytes, their own bytes not yet checked (false, and
  // none, when the bytes are not a whole program file).
  static bool Index(const std::vector<uint8_t>& bytes, std::vector<Entry>* entries);
  // A program's bytes, false when they do not match their check.
  static bool Take(const std::vector<uint8_t>& bytes, const Entry& entry, ProgramBinary* out);

 private:
  void Load();

  std::string name_;
  bool loaded_ = false;
  bool changed_ = false;
  std::vector<uint8_t> file_;                     // the bytes read
  std::unordered_map<uint64_t, Entry> inFile_;    // the programs in them
  std::vector<uint64_t> fileOrder_;               // ... in their order
  std::unordered_map<uint64_t, ProgramBinary> kept_;  // kept in this run
  std::vector<uint64_t> used_;                    // asked for or kept in this run, in that order
};

}  // namespace platform::gfx
