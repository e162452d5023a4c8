#include "platform/CrashHandler.h"

#define UNW_LOCAL_ONLY
#include <cxxabi.h>
#include <fcntl.h>
#include <libunwind.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/StderrLog.h"

namespace platform {

// ---------------------------------------------------------------------------
// CrashNotes

namespace {

void CopyText(char* field, size_t size, std::string_view text) {
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  // The last byte stays 0 throughout, so a report taken in the middle of
  // this copy still finds the end of the text inside the field.
  if (n) std::memcpy(field, text.data(), n);  // an empty view may hold no pointer
  std::memset(field + n, 0, size - 1 - n);
}

}  // namespace

void CrashNotes::PushEffectLaunch(int32_t effectId) {
  for (int i = 7; i > 0; --i) launches_[i].store(launches_[i - 1].load(std::memory_order_relaxed), std::memory_order_relaxed);
  launches_[0].store(effectId, std::memory_order_relaxed);
}

int32_t CrashNotes::LaunchAt(int position) const {
  if (position < 0 || position >= kLaunchHistory) return 0;
  return launches_[position].load(std::memory_order_relaxed);
}

void CrashNotes::MarkSource(const char* file, int32_t line) {
  sourceFile_.store(file, std::memory_order_relaxed);
  sourceLine_.store(line, std::memory_order_relaxed);
}

void CrashNotes::SetJob(std::string_view job) { CopyText(job_, sizeof job_, job); }

void CrashNotes::SetPlace(std::string_view map, int32_t x, int32_t y) {
  CopyText(map_, sizeof map_, map);
  x_.store(x, std::memory_order_relaxed);
  y_.store(y, std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------
// The handler's storage, all of it allocated at install time.

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr int kMaxFrames = 512;
constexpr size_t kReportSize = 192 * 1024;
constexpr size_t kMapsSize = 512 * 1024;
constexpr size_t kAltStackSize = 256 * 1024;
constexpr size_t kNameSize = 512;
constexpr size_t kExceptionSize = 1024;

}  // namespace

struct CrashHandler::State {
  CrashNotes* notes = nullptr;
  int folderFd = -1;
  std::string fileName;
  std::string programPath;
  std::string buildText;
  bool toStderr = true;
  // Made up front (a crash cannot allocate) but not cleared: their pages are
  // only touched when a report is written.
  std::unique_ptr<char[]> report = std::make_unique_for_overwrite<char[]>(kReportSize);
  std::unique_ptr<char[]> maps = std::make_unique_for_overwrite<char[]>(kMapsSize);
  std::unique_ptr<char[]> altStack = std::make_unique_for_overwrite<char[]>(kAltStackSize);
  char name[kNameSize] = {};
  // The uncaught exception, noted by the terminate handler before it aborts.
  char exception[kExceptionSize] = {};
  struct sigaction previous[kSignalCount] = {};
  stack_t previousAltStack = {};
  bool altStackSet = false;
  std::terminate_handler previousTerminate = nullptr;
  // The thread writing the report (0 while none).
  std::atomic<long> writer{0};
};

namespace {

std::atomic<CrashHandler::State*> g_installed{nullptr};

// Appends to a fixed buffer; what does not fit is dropped.
struct Out {
  char* buf;
  size_t cap;
  size_t len = 0;

  void Char(char c) {
    if (len < cap) buf[len++] = c;
  }
  void Str(const char* s) {
    if (!s) return;
    while (*s) Char(*s++);
  }
  void Str(const char* s, size_t n) {
    for (size_t i = 0; i < n && s[i]; ++i) Char(s[i]);
  }
  void Hex(uint64_t v, int digits, bool upper = false) {
    const char* d = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char tmp[16];
    int n = 0;
    do {
      tmp[n++] = d[v & 15];
      v >>= 4;
    } while (v && n < 16);
    while (n < digits && n < 16) tmp[n++] = '0';
    while (n) Char(tmp[--n]);
  }
  void Addr(uint64_t v) {
    Str("0x");
    Hex(v, 16);
  }
  void Dec(int64_t v) {
    char tmp[24];
    int n = 0;
    uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    do {
      tmp[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u);
    if (v < 0) Char('-');
    while (n) Char(tmp[--n]);
  }
};

void WriteAll(int fd, const char* data, size_t len) {
  while (len > 0) {
    ssize_t n = ::write(fd, data, len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    len -= static_cast<size_t>(n);
  }
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

// /proc/self/maps, read into the preallocated buffer.
size_t ReadMaps(char* buf, size_t cap) {
  int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  size_t len = 0;
  while (len + 1 < cap) {
    ssize_t n = ::read(fd, buf + len, cap - 1 - len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    len += static_cast<size_t>(n);
  }
  ::close(fd);
  buf[len] = 0;
  return len;
}

uint64_t ParseHex(const char*& p, const char* end) {
  uint64_t v = 0;
  while (p < end) {
    char c = *p;
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) break;
    v = v * 16 + static_cast<uint64_t>(d);
    ++p;
  }
  return v;
}

struct Mapping {
  uint64_t start = 0, end = 0, offset = 0;
  bool readable = false;
  const char* path = nullptr;  // not NUL-terminated: pathLen bytes
  size_t pathLen = 0;
};

// The mapping of the maps text that holds an address.
bool FindMapping(const char* maps, size_t len, uint64_t address, Mapping* out) {
  const char* p = maps;
  const char* end = maps + len;
  while (p < end) {
    const char* lineEnd = p;
    while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
    Mapping m;
    const char* q = p;
    m.start = ParseHex(q, lineEnd);
    if (q < lineEnd && *q == '-') ++q;
    m.end = ParseHex(q, lineEnd);
    if (q < lineEnd && *q == ' ') ++q;
    m.readable = q < lineEnd && *q == 'r';
    while (q < lineEnd && *q != ' ') ++q;  // permissions
    while (q < lineEnd && *q == ' ') ++q;
    m.offset = ParseHex(q, lineEnd);
    // device and inode
    for (int field = 0; field < 2; ++field) {
      while (q < lineEnd && *q == ' ') ++q;
      while (q < lineEnd && *q != ' ') ++q;
    }
    while (q < lineEnd && *q == ' ') ++q;
    m.path = q;
    m.pathLen = static_cast<size_t>(lineEnd - q);
    if (address >= m.start && address < m.end) {
      *out = m;
      return true;
    }
    p = lineEnd + 1;
  }
  return false;
}

bool RangeReadable(const char* maps, size_t len, uint64_t from, uint64_t to) {
  uint64_t at = from;
  while (at < to) {
    Mapping m;
    if (!FindMapping(maps, len, at, &m) || !m.readable) return false;
    at = m.end;
  }
  return true;
}

void WriteModule(Out& out, const char* maps, size_t mapsLen, uint64_t address) {
  Mapping m;
  if (!FindMapping(maps, mapsLen, address, &m) || m.pathLen == 0) {
    out.Str("?");
    return;
  }
  // The module's file name without its folders.
  size_t from = 0;
  for (size_t i = 0; i < m.pathLen; ++i)
    if (m.path[i] == '/') from = i + 1;
  out.Str(m.path + from, m.pathLen - from);
  out.Str("+0x");
  out.Hex(address - m.start + m.offset, 1);
}

void WriteStack(Out& out, CrashHandler::State& s, ucontext_t* uc, const char* maps, size_t mapsLen) {
  out.Str("Call stack:\n");
  unw_cursor_t cursor;
  int init = uc ? unw_init_local2(&cursor, reinterpret_cast<unw_context_t*>(uc), UNW_INIT_SIGNAL_FRAME) : -1;
  unw_context_t here;
  if (init < 0) {
    if (unw_getcontext(&here) < 0 || unw_init_local(&cursor, &here) < 0) {
      out.Str("(the stack cannot be walked)\n");
      return;
    }
  }
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    unw_word_t ip = 0;
    if (unw_get_reg(&cursor, UNW_REG_IP, &ip) < 0 || ip == 0) break;
    out.Addr(ip);
    out.Char('\t');
    WriteModule(out, maps, mapsLen, ip);
    unw_word_t offset = 0;
    if (unw_get_proc_name(&cursor, s.name, sizeof s.name, &offset) == 0) {
      out.Char('\t');
      out.Str(s.name);
      out.Str("+0x");
      out.Hex(offset, 1);
    }
    out.Char('\n');
    if (unw_step(&cursor) <= 0) break;
  }
}

// The stack bytes it prints are whatever the crashed code left there, the
// address sanitizer's guard zones included: it is not checked here.
__attribute__((no_sanitize("address"))) void WriteRegisters(Out& out, ucontext_t* uc, const char* maps,
                                                            size_t mapsLen) {
#if defined(__x86_64__)
  if (!uc) return;
  const greg_t* g = uc->uc_mcontext.gregs;
  struct Pair {
    const char* a;
    int ra;
    const char* b;
    int rb;
  };
  static const Pair kPairs[] = {
      {"rax", REG_RAX, "rbx", REG_RBX}, {"rcx", REG_RCX, "rdx", REG_RDX}, {"rsi", REG_RSI, "rdi", REG_RDI},
      {"rbp", REG_RBP, "rsp", REG_RSP}, {"r8", REG_R8, "r9", REG_R9},     {"r10", REG_R10, "r11", REG_R11},
      {"r12", REG_R12, "r13", REG_R13}, {"r14", REG_R14, "r15", REG_R15}, {"rip", REG_RIP, "eflags", REG_EFL},
  };
  out.Char('\n');
  for (const Pair& p : kPairs) {
    out.Str(p.a);
    out.Str(": ");
    out.Addr(static_cast<uint64_t>(g[p.ra]));
    out.Char('\t');
    out.Str(p.b);
    out.Str(": ");
    out.Addr(static_cast<uint64_t>(g[p.rb]));
    out.Char('\n');
  }
  // The top of the stack: 256 bytes from rsp, when they can be read.
  uint64_t sp = static_cast<uint64_t>(g[REG_RSP]);
  out.Str("\nstack ");
  out.Hex(sp, 16);
  out.Str(" - ");
  out.Hex(sp + 1024, 16);
  out.Char('\n');
  if (!RangeReadable(maps, mapsLen, sp, sp + 256)) {
    out.Str("(not readable)\n");
    return;
  }
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(sp);
  for (int line = 0; line < 16; ++line) {
    out.Hex(sp + 16 * static_cast<uint64_t>(line), 16, true);
    out.Str(" : ");
    for (int i = 0; i < 16; ++i) {
      out.Hex(bytes[line * 16 + i], 2, true);
      out.Char(' ');
    }
    out.Char('\n');
  }
#else
  (void)out;
  (void)uc;
  (void)maps;
  (void)mapsLen;
#endif
}

void WriteNotes(Out& out, const CrashNotes& notes) {
  out.Str("\nLaunch Info \n");
  for (int line = 0; line < 4; ++line) {
    for (int i = 0; i < 8; ++i) {
      out.Hex(static_cast<uint32_t>(notes.LaunchAt(line * 8 + i)), 4, true);
      out.Char(' ');
    }
    out.Char('\n');
  }
  out.Str("\nJob : ");
  out.Str(notes.Job(), CrashNotes::kTextSize);
  out.Char('\n');
  if (notes.Map()[0]) {
    out.Char('\n');
    out.Str(notes.Map(), CrashNotes::kTextSize);
    out.Char(' ');
    out.Dec(notes.X());
    out.Char(' ');
    out.Dec(notes.Y());
    out.Char('\n');
  }
  // The last marked source place: the file name after its last folder mark.
  const char* file = notes.SourceFile();
  if (!file) file = "";
  const char* base = file;
  for (const char* p = file; *p; ++p)
    if (*p == '\\' || *p == '/') base = p + 1;
  out.Char('\n');
  out.Str(base);
  out.Char(' ');
  out.Dec(notes.SourceLine());
  out.Char('\n');
}

void WriteReport(CrashHandler::State& s, int sig, siginfo_t* info, ucontext_t* uc) {
  size_t mapsLen = ReadMaps(s.maps.get(), kMapsSize);
  const char* maps = s.maps.get();
  Out out{s.report.get(), kReportSize};
  out.Str("Module Name: ");
  out.Str(s.programPath.c_str());
  out.Str("\nBuild: ");
  out.Str(s.buildText.c_str());
  out.Str("\n\nSignal: ");
  out.Dec(sig);
  out.Str(" (");
  out.Str(SignalName(sig));
  out.Str("), code ");
  out.Dec(info ? info->si_code : 0);
  out.Str(", address ");
  out.Addr(info ? reinterpret_cast<uint64_t>(info->si_addr) : 0);
  out.Char('\n');
  if (s.exception[0]) {
    out.Str("Uncaught exception: ");
    out.Str(s.exception, sizeof s.exception);
    out.Char('\n');
  }
  out.Char('\n');
  WriteStack(out, s, uc, maps, mapsLen);
  WriteRegisters(out, uc, maps, mapsLen);
  if (s.notes) WriteNotes(out, *s.notes);

  if (s.folderFd >= 0) {
    int fd = ::openat(s.folderFd, s.fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
      WriteAll(fd, out.buf, out.len);
      ::fsync(fd);
      ::close(fd);
    }
  }
  if (s.toStderr) {
    static const char kHead[] = "\n=== tirnavel crash report ===\n";
    WriteAll(2, kHead, sizeof kHead - 1);
    WriteAll(2, out.buf, out.len);
    // The process ends next: the report must not stay in the log's pipe.
    FlushStderrLog();
  }
}

// Ends the process by the signal's own default action.
[[noreturn]] void DieBySignal(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  ::_exit(128 + sig);
}

extern "C" void OnCrashSignal(int sig, siginfo_t* info, void* context) {
  // A read past the end of a mapped file that shrank is not a crash.
  if (sig == SIGBUS && info && info->si_code > 0 && RecoverMappedViewFault(info->si_addr)) return;
  CrashHandler::State* s = g_installed.load();
  if (s) {
    long self = ::syscall(SYS_gettid);
    long none = 0;
    if (s->writer.compare_exchange_strong(none, self)) {
      WriteReport(*s, sig, info, static_cast<ucontext_t*>(context));
    } else if (none != self) {
      // Another thread writes the report and ends the process: wait for it.
      for (;;) ::pause();
    }
    // A second fault while this thread wrote the report: end now.
  }
  DieBySignal(sig);
}

// The exception that escaped: its type and text, noted before abort() raises
// the signal that writes the report.
void OnTerminate() {
  CrashHandler::State* s = g_installed.load();
  if (s) {
    Out out{s->exception, sizeof s->exception - 1};
    if (std::type_info* type = abi::__cxa_current_exception_type()) {
      int status = -1;
      char* readable = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
      out.Str(status == 0 && readable ? readable : type->name());
      std::free(readable);
      try {
        throw;
      } catch (const std::exception& e) {
        out.Str(": ");
        out.Str(e.what());
      } catch (...) {
      }
    } else {
      out.Str("std::terminate called without an exception");
    }
    s->exception[out.len] = 0;
  }
  std::abort();
}

}  // namespace

CrashHandler::CrashHandler() = default;

CrashHandler::~CrashHandler() { Remove(); }

bool CrashHandler::Installed() const { return state_ && g_installed.load() == state_.get(); }

bool CrashHandler::Install(const CrashHandlerSetup& setup) {
  if (g_installed.load() != nullptr) return false;
  if (setup.fileName.empty() || setup.fileName.find('/') != std::string::npos || setup.fileName == "." ||
      setup.fileName == "..")
    return false;
  auto state = std::make_unique<State>();
  state->folderFd = ::open(setup.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (state->folderFd < 0) return false;
  state->notes = &notes_;
  state->fileName = setup.fileName;
  state->programPath = setup.programPath;
  state->buildText = setup.buildText;
  state->toStderr = setup.toStderr;

  CrashHandler::State* expected = nullptr;
  if (!g_installed.compare_exchange_strong(expected, state.get())) {
    ::close(state->folderFd);
    return false;
  }
  // The handler runs on its own stack, so that a stack overflow is reported too.
  stack_t alt{};
  alt.ss_sp = state->altStack.get();
  alt.ss_size = kAltStackSize;
  if (::sigaltstack(&alt, &state->previousAltStack) == 0) state->altStackSet = true;
  struct sigaction action {};
  action.sa_sigaction = OnCrashSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &state->previous[i]);
  state->previousTerminate = std::set_terminate(OnTerminate);
  state_ = std::move(state);
  return true;
}

void CrashHandler::Remove() {
  if (!state_) return;
  State* s = state_.get();
  if (g_installed.load() == s) {
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &s->previous[i], nullptr);
    std::set_terminate(s->previousTerminate);
    if (s->altStackSet) {
      stack_t current{};
      // Only our own stack is taken away again.
      if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == s->altStack.get()) {
        if (s->previousAltStack.ss_flags & SS_DISABLE) {
          stack_t off{};
          off.ss_flags = SS_DISABLE;
          ::sigaltstack(&off, nullptr);
        } else {
          ::sigaltstack(&s->previousAltStack, nullptr);
        }
      }
    }
    g_installed.store(nullptr);
  }
  if (s->folderFd >= 0) ::close(s->folderFd);
  state_.reset();
}

std::string ProgramPath() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<size_t>(n));
}

int64_t ProgramFileTime() {
  struct stat st;
  if (::stat("/proc/self/exe", &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtime);
}

}  // namespace platform
