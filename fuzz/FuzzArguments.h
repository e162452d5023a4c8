#pragma once
// The client targets work in a game folder of their own, made under $TMPDIR
// and removed when the process ends (ClientFuzz.h moves the process there on
// the first input). A corpus folder, an artifact prefix or a dictionary named
// relative to where the run was started would then be read from, and written
// into, that folder: the seeds were not found ("no interesting inputs") and
// new inputs and crash reproducers went with the folder. Before libFuzzer
// reads its arguments they are made absolute against the starting directory,
// and a run that names no artifact prefix gets that directory as its prefix
// (libFuzzer's own default, "./", would be the game folder).
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <climits>

namespace fuzz {

namespace detail {

inline std::string Absolute(std::string_view path, const std::string& cwd) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  std::string out = cwd;
  if (out.empty() || out.back() != '/') out += '/';
  out += path;
  return out;
}

// The flags whose value is one path.
inline bool TakesPath(std::string_view name) {
  for (std::string_view flag : {"artifact_prefix", "exact_artifact_path", "dict", "merge_control_file", "features_dir",
                                "mutation_graph_file", "data_flow_trace", "collect_data_flow", "stop_file"})
    if (name == flag) return true;
  return false;
}

}  // namespace detail

// The arguments (the program's name first) with every path made absolute
// against `cwd`: the inputs and folders (the arguments without a leading
// '-'), the values of the flags that name a path, and the list of
// -seed_inputs (comma-separated, or "@file"). The rest stays as given.
inline std::vector<std::string> AbsolutePathArguments(const std::vector<std::string>& args, const std::string& cwd) {
  std::vector<std::string> out;
  bool prefixed = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (i == 0 || arg.empty()) {
      out.push_back(arg);
      continue;
    }
    if (arg.front() != '-') {
      out.push_back(detail::Absolute(arg, cwd));
      continue;
    }
    const size_t equals = arg.find('=');
    const std::string_view name =
        std::string_view(arg).substr(1, equals == std::string::npos ? std::string::npos : equals - 1);
    if (equals == std::string::npos || arg.compare(0, 2, "--") == 0) {
      out.push_back(arg);
      continue;
    }
    const std::string_view value = std::string_view(arg).substr(equals + 1);
    if (name == "artifact_prefix" || name == "exact_artifact_path") prefixed = true;
    if (detail::TakesPath(name)) {
      out.push_back(arg.substr(0, equals + 1) + detail::Absolute(value, cwd));
    } else if (name == "seed_inputs") {
      std::string list = arg.substr(0, equals + 1);
      if (!value.empty() && value.front() == '@') {
        list += '@' + detail::Absolute(value.substr(1), cwd);
      } else {
        for (size_t at = 0; at <= value.size();) {
          size_t comma = value.find(',', at);
          if (comma == std::string_view::npos) comma = value.size();
          if (at) list += ',';
          if (comma > at) list += detail::Absolute(value.substr(at, comma - at), cwd);
          at = comma + 1;
        }
      }
      out.push_back(std::move(list));
    } else {
      out.push_back(arg);
    }
  }
  if (!prefixed && !args.empty()) out.push_back("-artifact_prefix=" + detail::Absolute("", cwd));
  return out;
}

// The process's own arguments made absolute in place (kept for the life of
// the process), for LLVMFuzzerInitialize.
inline void MakePathArgumentsAbsolute(int* argc, char*** argv) {
  if (!argc || !argv || !*argv || *argc <= 0) return;
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return;
  static std::vector<std::string> kept;
  static std::vector<char*> pointers;
  kept = AbsolutePathArguments(std::vector<std::string>(*argv, *argv + *argc), buffer);
  pointers.clear();
  for (std::string& arg : kept) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(kept.size());
  *argv = pointers.data();
}

}  // namespace fuzz
