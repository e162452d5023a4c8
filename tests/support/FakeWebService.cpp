/*
 * Runs a Python web service as a child process and exchanges files with it in one folder:
 * answers.json carries the prepared answers to it, log.jsonl brings back the received posts, one
 * JSON record a line, and a port file tells where it listens. The constructor writes the answers
 * before it starts the child, then waits for the port. Posts reads the whole log afresh at each
 * call, so nothing here has to be kept in step with the service.
 */
#include "FakeWebService.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {

std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Unsigned, so that a byte above 127 gives an index within the digits: 0xe9 becomes 14 and 9,
  // "e9".
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

}  // namespace

// The first part of that name wins; a missing part and an empty one both give an empty string.
std::string FakeWebService::Post::Field(const std::string& name) const {
  for (const Part& part : parts)
    if (part.name == name) return part.value;
  return {};
}

std::vector<std::string> FakeWebService::Post::Names() const {
  std::vector<std::string> names;
  for (const Part& part : parts) names.push_back(part.name);
  return names;
}

FakeWebService::FakeWebService() : FakeWebService(Options{}) {}

FakeWebService::FakeWebService(const Options& options) : host_(options.host) {
  WriteAnswers();
  const std::string portFile = dir_.Join("port"), answers = dir_.Join("answers.json"), log = dir_.Join("log.jsonl");
  std::vector<std::string> args = {"python3", TIRNAVEL_FAKEWEB, "--port-file", portFile, "--answers", answers,
                                   "--log", log, "--host", options.host, "--port", std::to_string(options.port)};
  if (!options.signIn.empty()) args.insert(args.end(), {"--sign-in", options.signIn});
  if (options.keep) args.push_back("--keep");
  // These pointers lead into the strings of args, so args must be complete by now: a later
  // insertion could move them.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The service goes with the test program, also when that one crashes:
    // a service left behind keeps the test runner's output open for ever.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the test program died between the fork and the prctl call, no death signal would come any
    // more; a changed parent shows that case.
    if (getppid() != parent) _exit(127);
    execvp("python3", argv.data());
    _exit(127);
  }
  // Up to 1000 rounds of 20 ms. A failed fork skips the loop, and an empty or unwritten port file
  // just means another round.
  for (int waited = 0; waited < 20000 && pid_ > 0; waited += 20) {
    std::ifstream in(portFile);
    int port = 0;
    if (in >> port && port > 0) {
      port_ = static_cast<uint16_t>(port);
      return;
    }
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // The child has been collected, and its number may be given to another process, so the
      // destructor must not signal it.
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

FakeWebService::~FakeWebService() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::string FakeWebService::Address() const { return "http://" + host_ + ":" + std::to_string(port_); }

void FakeWebService::SetAnswer(const std::string& path, Answer answer) {
  answers_[path] = std::move(answer);
  WriteAnswers();
}

void FakeWebService::SetAnswer(const std::string& path, Answer answer, const std::string& contentType) {
  // Stored first, because the call below writes the file. The type stays with the path when a
  // later call sets only the answer.
  contentTypes_[path] = contentType;
  SetAnswer(path, std::move(answer));
}

void FakeWebService::WriteAnswers() {
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [path, answer] : answers_) {
    // The body goes as hexadecimal because JSON text must be valid UTF-8 and an answer may hold
    // any bytes.
    all[path] = {{"status", answer.status}, {"body_hex", ToHex(answer.body)}, {"delay", answer.delaySeconds}};
    if (auto type = contentTypes_.find(path); type != contentTypes_.end()) all[path]["content_type"] = type->second;
  }
  // Written aside and renamed, so the service never reads half a file.
  dir_.WriteFile("answers.json.tmp", all.dump());
  std::rename(dir_.Join("answers.json.tmp").c_str(), dir_.Join("answers.json").c_str());
}

std::vector<FakeWebService::Post> FakeWebService::Posts() const {
  std::vector<Post> posts;
  std::ifstream in(dir_.Join("log.jsonl"));
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_discarded()) continue;  // a line being written
    Post post;
    post.path = record.value("path", "");
    post.query = record.value("query", "");
    post.contentType = record.value("content_type", "");
    post.expect = record.value("expect", "");
    post.connection = record.value("connection", "");
    for (const nlohmann::json& part : record["parts"]) {
      Part p;
      // A name or filename that is not a string, such as null, becomes empty; get would throw on
      // it.
      p.name = part["name"].is_string() ? part["name"].get<std::string>() : "";
      p.value = FromHex(part.value("hex", ""));
      p.filename = part["filename"].is_string() ? part["filename"].get<std::string>() : "";
      post.parts.push_back(std::move(p));
    }
    posts.push_back(std::move(post));
  }
  return posts;
}

std::vector<FakeWebService::Post> FakeWebService::PostsTo(const std::string& path) const {
  std::vector<Post> posts;
  for (Post& post : Posts())
    if (post.path == path) posts.push_back(std::move(post));
  return posts;
}

// Counts the posts to every path in the whole log, so count is a running total and not the number
// of new ones. With 0 milliseconds it still looks once.
bool FakeWebService::WaitPosts(size_t count, int milliseconds) const {
  for (int waited = 0; waited <= milliseconds; waited += 10) {
    if (Posts().size() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace testsupport
