#pragma once
// The files of a folder as they were at a start, put back after each input
// of a client fuzz target (fuzz/ClientFuzz.h keeps the user's folder so).
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace fuzz {

// The files of the user's folder (where the client writes, as the program's
// start-up has it) as they were at the start, put back: the files an input
// added go, the ones it changed or removed get their content back. An input's
// files stayed before: every box-opening report a packet asked for was a new
// numbered file, and finding a free number took longer with each one (after
// ten minutes of MapPackets a fifth of its time, and its rate fell with it);
// what one input wrote, another read.
//
// The folders are watched (inotify): after an input that changed nothing
// there, which most do, nothing is walked (walking the folder after every
// input was a thirtieth of MapPackets' time). Where no watch can be set the
// folder is walked every time.
class UserFiles {
 public:
  explicit UserFiles(std::string folder)
      : folder_(std::move(folder)), watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~UserFiles() {
    if (watch_ >= 0) ::close(watch_);
  }
  UserFiles(const UserFiles&) = delete;
  UserFiles& operator=(const UserFiles&) = delete;
  const std::string& Folder() const { return folder_; }
  // The files as they are now are the start.
  void Keep() {
    kept_.clear();
    Walk([&](const std::string& path, const struct stat& st) {
      Entry entry;
      entry.folder = S_ISDIR(st.st_mode);
      if (!entry.folder) {
        entry.content = Read(path);
        // A file's time of change is kept a second before it was: a write
        // puts the time of the clock's last tick, which a write at once
        // after the start would have shared with it.
        entry.time = {st.st_mtim.tv_sec - 1, st.st_mtim.tv_nsec};
        SetStamp(path, entry.time);
      }
      kept_.emplace(path, std::move(entry));
      return true;
    });
    Watch();
  }
  void Restore() {
    if (watching_ && !Changed()) return;
    PutBack();
    // The folders made again are watched anew, and the events of the
    // putting back itself are read and dropped.
    Watch();
    Changed();
  }

 private:
  void PutBack() {
    std::vector<std::string> added;
    size_t seen = 0;
    Walk([&](const std::string& path, const struct stat& st) {
      const auto it = kept_.find(path);
      if (it == kept_.end()) {
        added.push_back(path);
        return false;  // a folder the input made goes whole
      }
      ++seen;
      const Entry& entry = it->second;
      if (!entry.folder && (Stamp(st) != entry.time || static_cast<size_t>(st.st_size) != entry.content.size()))
        Rewrite(path, entry);
      return true;
    });
    std::error_code ignored;
    for (const std::string& path : added) std::filesystem::remove_all(path, ignored);
    if (seen == kept_.size()) return;
    // Removed by the input: made again, folders before the files in them.
    for (auto& [path, entry] : kept_) {
      struct stat st;
      if (::lstat(path.c_str(), &st) == 0) continue;
      if (entry.folder)
        std::filesystem::create_directories(path, ignored);
      else
        Rewrite(path, entry);
    }
  }

  // A watch on the folder and on every folder of the start.
  void Watch() {
    constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
    watching_ = watch_ >= 0 && ::inotify_add_watch(watch_, folder_.c_str(), kChanges) >= 0;
    for (const auto& [path, entry] : kept_)
      if (entry.folder && watching_) watching_ = ::inotify_add_watch(watch_, path.c_str(), kChanges) >= 0;
  }
  // Whether anything happened in the watched folders since the last call.
  bool Changed() {
    alignas(inotify_event) char events[4096];
    bool changed = false;
    while (::read(watch_, events, sizeof events) > 0) changed = true;
    return changed;
  }

  struct Entry {
    bool folder = false;
    std::string content;
    std::pair<int64_t, int64_t> time;  // the last change, seconds and nanoseconds
  };
  static std::pair<int64_t, int64_t> Stamp(const struct stat& st) { return {st.st_mtim.tv_sec, st.st_mtim.tv_nsec}; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void SetStamp(const std::string& path, std::pair<int64_t, int64_t> time) {
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(time.first), static_cast<long>(time.second)}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  static void Rewrite(const std::string& path, const Entry& entry) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(entry.content.data(), static_cast<std::streamsize>(entry.content.size()));
    }
    SetStamp(path, entry.time);
  }
  // Every file and folder under the folder; visit returns false to leave a
  // folder's content out.
  template <class Visit>
  void Walk(Visit&& visit) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(folder_, error), end;
    for (; !error && it != end; it.increment(error)) {
      struct stat st;
      const std::string path = it->path().string();
      if (::lstat(path.c_str(), &st) != 0) continue;
      if (!visit(path, st) && S_ISDIR(st.st_mode)) it.disable_recursion_pending();
    }
  }

  std::string folder_;
  std::map<std::string, Entry> kept_;
  int watch_ = -1;
  bool watching_ = false;
};

}  // namespace fuzz
