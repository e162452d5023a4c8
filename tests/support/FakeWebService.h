#pragma once
// The local stand-in web service (tools/webservice/fakeweb.py) as a child
// process on 127.0.0.1 (or another loopback address): per-path answers
// (status, body, delay, content type) that a test may change while it runs,
// and the record of every request with its multipart parts in order. It is
// ended when the object goes. With a sign-in mode it also plays the social
// network's sign-in and takes the posts of the accounts it let in. With
// `keep` it also keeps what the client saves and answers the client's loads
// from it, as the operator's service would (the paths an answer names are
// answered so first).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"

namespace testsupport {

class FakeWebService {
 public:
  struct Part {
    std::string name, value, filename;
  };
  struct Post {
    std::string path, query, contentType, expect, connection;
    std::vector<Part> parts;
    // The value of the first part of that name ("" when there is none).
    std::string Field(const std::string& name) const;
    std::vector<std::string> Names() const;
  };
  struct Answer {
    int status = 200;
    std::string body;
    double delaySeconds = 0;
  };
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: a free one
    std::string signIn;  // "", "ask", "allow" or "deny"
    bool keep = false;
  };

  FakeWebService();
  explicit FakeWebService(const Options& options);
  ~FakeWebService();
  FakeWebService(const FakeWebService&) = delete;
  FakeWebService& operator=(const FakeWebService&) = delete;

  // False when the service did not come up.
  bool Ready() const { return port_ != 0; }
  // "http://HOST:PORT"
  std::string Address() const;
  void SetAnswer(const std::string& path, Answer answer);
  // An answer of another content type than application/json (a page).
  void SetAnswer(const std::string& path, Answer answer, const std::string& contentType);
  // Every post received so far, in order.
  std::vector<Post> Posts() const;
  std::vector<Post> PostsTo(const std::string& path) const;
  // Waits (bounded) until at least `count` posts were received.
  bool WaitPosts(size_t count, int milliseconds = 5000) const;

 private:
  void WriteAnswers();
  TempDir dir_;
  std::string host_ = "127.0.0.1";
  std::map<std::string, Answer> answers_;
  std::map<std::string, std::string> contentTypes_;
  int pid_ = -1;
  uint16_t port_ = 0;
};

}  // namespace testsupport
