// The seam check (tools/seamcheck) over the program as it is built, and each of
// its rules catching a fault planted for it in a small project of its own:
// a port's method with a body, an adapter answering a constant, a member
// written and never read, members read and never set but by their initialiser
// or by resets; the reviewed list accepting findings and failing on a row that
// finds nothing any more; and a function the program's main never reaches.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string output;
};

// A command's exit status and its standard output and error.
Outcome RunCommand(const std::string& command) {
  Outcome run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

const fs::path kSource = TIRNAVEL_SOURCE_DIR;
const fs::path kBinary = TIRNAVEL_BINARY_DIR;
const fs::path kCheck = kSource / "tools" / "seamcheck" / "seamcheck.py";
const fs::path kFacts = kBinary / "tools" / "seamcheck" / "seamfacts";

TEST(SeamCheck, TheProgramHasNoSeamOutsideTheReviewedList) {
  ASSERT_TRUE(fs::exists(kFacts)) << kFacts << " is not built (scripts/install-deps.sh installs clang's libraries)";
  const Outcome run = RunCommand("python3 " + Quoted(kCheck) + " --build " + Quoted(kBinary));
  EXPECT_EQ(run.status, 0) << run.output.substr(0, 60000);
}

// A project of four files: a lower folder's port and record, the client's
// adapter. The planted faults are named in the comments.
class PlantedSeams : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("tirnavel-seams-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(std::random_device{}()));
    Write("src/lower/Ports.h",
          "#pragma once\n"
          "#include <set>\n"
          "#include <vector>\n"
          "class Facts {\n"
          " public:\n"
          "  virtual ~Facts() = default;\n"
          "  virtual int Mode() = 0;\n"
          "  virtual bool Shown() { return false; }  // a port's method with a body\n"
          "  virtual int Count() = 0;\n"
          "  virtual int Spare() = 0;\n"
          "};\n"
          "struct Record {\n"
          "  int read = 0;\n"
          "  int written = 0;  // written, never read\n"
          "  int fixed = 3;    // read, set only by its initialiser\n"
          "  int reset = 0;    // read, only ever reset to its first value\n"
          "  std::vector<int> kept;  // filled, never read\n"
          "  std::set<int> seen;     // read through what its insert answers\n"
          "};\n"
          "int Use(Facts& facts, Record& record);\n");
    Write("src/lower/Use.cpp",
          "#include \"lower/Ports.h\"\n"
          "int Use(Facts& facts, Record& record) {\n"
          "  record.written = facts.Mode();\n"
          "  record.reset = 0;\n"
          "  record.read = record.read + 1;\n"
          "  record.kept.push_back(record.read);\n"
          "  if (record.seen.insert(record.read).second) record.read += 2;\n"
          "  return record.read + record.fixed + record.reset + (facts.Shown() ? facts.Count() : 0);\n"
          "}\n"
          "int Unused(int x) { return x * 3; }  // nothing calls it\n");
    Write("src/client/Adapter.cpp",
          "#include <memory>\n"
          "#include \"lower/Ports.h\"\n"
          "class ClientFacts : public Facts {\n"
          " public:\n"
          "  explicit ClientFacts(int count) : count_(count) {}\n"
          "  int Mode() override { return count_ * 2; }\n"
          "  bool Shown() override { return count_ > 0; }\n"
          "  int Count() override { return 7; }  // an adapter answering a constant\n"
          "  int Spare() override { return count_ + 1; }  // never called through the port\n"
          " private:\n"
          "  int count_;\n"
          "};\n"
          "// Run by the library: a member's deleter, a shared object's making and end.\n"
          "struct Freer { void operator()(int* p) const { delete p; } };\n"
          "struct Owner { std::unique_ptr<int, Freer> held; };\n"
          "struct Pooled { explicit Pooled(int n) : n(n) {} ~Pooled() { n = 0; } int n; };\n"
          "// Reached only in its instantiation, where it overrides the port.\n"
          "template <typename Base> class Doubled : public Base {\n"
          " public:\n"
          "  explicit Doubled(int count) : Base(count) {}\n"
          "  int Mode() override { return Base::Mode() * 2; }\n"
          "};\n"
          "template class Doubled<ClientFacts>;\n"
          "int Run(int count) {\n"
          "  Owner owner;\n"
          "  owner.held.reset(new int(1));\n"
          "  const auto pooled = std::make_shared<Pooled>(count);\n"
          "  Doubled<ClientFacts> facts(count + pooled->n - count + *owner.held - 1);\n"
          "  Record record;\n"
          "  record.read = count;\n"
          "  return Use(facts, record);\n"
          "}\n");
    Write("src/main.cpp",
          "int Run(int count);\n"
          "int main(int argc, char**) { return Run(argc); }\n");
    std::string units = "[\n";
    for (const char* unit : {"src/lower/Use.cpp", "src/client/Adapter.cpp", "src/main.cpp"}) {
      const fs::path file = root / unit;
      units += std::string(units.size() > 2 ? ",\n" : "") + "{\"directory\": \"" + root.string() +
               "\", \"command\": \"c++ -std=c++20 -I" + (root / "src").string() + " -c " + file.string() + " -o " +
               file.string() + ".o\", \"file\": \"" + file.string() + "\"}";
    }
    Write("compile_commands.json", units + "\n]\n");
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(root, error);
  }
  void Write(const std::string& relative, const std::string& text) const {
    const fs::path path = root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  Outcome Check(const std::string& list, const std::string& unread = "") const {
    Write("accepted.csv", "rule,name,reason\n" + list);
    Write("unread.csv", "name,file\n" + unread);
    return RunCommand("python3 " + Quoted(kCheck) + " --build " + Quoted(root) + " --root " + Quoted(root) +
                      " --tool " + Quoted(kFacts) + " --list " + Quoted(root / "accepted.csv") + " --unread " +
                      Quoted(root / "unread.csv") + " --jobs 2");
  }
  fs::path root;
};

// Each planted fault, as the check names it.
const std::array<std::pair<const char*, const char*>, 8> kPlanted = {{
    {"port-body", "Facts::Shown"},
    {"constant-answer", "ClientFacts::Count"},
    {"write-only", "Record::written"},
    {"write-only", "Record::kept"},
    {"read-only", "Record::fixed"},
    {"read-only", "Record::reset"},
    {"unreached", "Unused"},
    {"unreached", "ClientFacts::Spare"},
}};

// A reviewed row's reason; an unreached function's says its kind first.
std::string Reason(const std::string& rule) {
  return rule == "unreached" ? "test hook: planted for the test" : "planted for the test";
}

TEST_F(PlantedSeams, EachRuleCatchesItsFaultAndNothingElse) {
  ASSERT_TRUE(fs::exists(kFacts));
  const Outcome run = Check("");
  EXPECT_EQ(run.status, 1) << run.output;
  for (const auto& [rule, name] : kPlanted)
    EXPECT_NE(run.output.find(std::string(rule) + ": " + name + ":"), std::string::npos) << rule << " " << name
                                                                                          << "\n" << run.output;
  // The clean ones stay out: the adapter's real answers, the record's read
  // and written member, the adapter's own member.
  for (const char* clean : {"ClientFacts::Mode", "ClientFacts::Shown", "Record::read:", "Record::seen", "count_",
                            "Facts::Mode", "unreached: Use:", "unreached: Run:", "unreached: main:",
                            "unreached: ClientFacts::ClientFacts", "unreached: ClientFacts::Count", "Doubled::Mode", "Freer::operator()",
                            "Pooled::Pooled", "Pooled::~Pooled"})
    EXPECT_EQ(run.output.find(clean), std::string::npos) << clean << "\n" << run.output;
}

TEST_F(PlantedSeams, TheReviewedListAcceptsFindingsAndOnlyShrinks) {
  ASSERT_TRUE(fs::exists(kFacts));
  std::string list;
  for (const auto& [rule, name] : kPlanted) list += std::string(rule) + "," + name + "," + Reason(rule) + "\n";
  const Outcome accepted = Check(list);
  EXPECT_EQ(accepted.status, 0) << accepted.output;

  // A row that finds nothing any more fails the check.
  const Outcome stale = Check(list + "write-only,Record::read,no longer true\n");
  EXPECT_EQ(stale.status, 1) << stale.output;
  EXPECT_NE(stale.output.find("stale row: write-only,Record::read"), std::string::npos) << stale.output;

  // A row without its reason is refused, and an unreached row without its kind.
  const Outcome unreasoned = Check("write-only,Record::written,\n");
  EXPECT_NE(unreasoned.status, 0) << unreasoned.output;
  const Outcome kindless = Check("unreached,Unused,kept for later\n");
  EXPECT_NE(kindless.status, 0) << kindless.output;
  EXPECT_NE(kindless.output.find("test hook:"), std::string::npos) << kindless.output;
}

TEST_F(PlantedSeams, TheUnreadListWaitsForItsFunctionsAndOnlyShrinks) {
  ASSERT_TRUE(fs::exists(kFacts));
  std::string list;
  for (const auto& [rule, name] : kPlanted)
    if (std::string(rule) != "unreached") list += std::string(rule) + "," + name + "," + Reason(rule) + "\n";
  const std::string unused = "Unused,src/lower/Use.cpp\n";
  const std::string spare = "ClientFacts::Spare,src/client/Adapter.cpp\n";
  // Both unreached functions still to be read: counted, not failed.
  const Outcome waiting = Check(list, unused + spare);
  EXPECT_EQ(waiting.status, 0) << waiting.output;
  EXPECT_NE(waiting.output.find("2 unreached functions still to be read"), std::string::npos) << waiting.output;
  // One left out fails as any other finding.
  const Outcome missing = Check(list, unused);
  EXPECT_EQ(missing.status, 1) << missing.output;
  EXPECT_NE(missing.output.find("unreached: ClientFacts::Spare:"), std::string::npos) << missing.output;
  // A row naming a function that is reached now, or another file, is stale.
  const Outcome stale = Check(list, unused + spare + "Run,src/client/Adapter.cpp\n");
  EXPECT_EQ(stale.status, 1) << stale.output;
  EXPECT_NE(stale.output.find("stale row: unread,Run"), std::string::npos) << stale.output;
}

TEST_F(PlantedSeams, AClassReviewedAsNoPortKeepsItsBodies) {
  ASSERT_TRUE(fs::exists(kFacts));
  // Facts reviewed as a base with shared behaviour: neither its body nor the
  // constant of its implementation is a seam then.
  const Outcome run = Check(
      "not-a-port,Facts,planted for the test\n"
      "write-only,Record::written,planted for the test\n"
      "read-only,Record::fixed,planted for the test\n"
      "read-only,Record::reset,planted for the test\n"
      "write-only,Record::kept,planted for the test\n"
      "unreached,Unused,test hook: planted for the test\n"
      "unreached,ClientFacts::Spare,test hook: planted for the test\n");
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
