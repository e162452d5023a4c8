// The client state grows by feature records, not by public fields: the public
// data members of CClientState are counted in its header, and their number may
// only go down.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The number of public data members CClientState has today. Lower it when a
// field moves into a record; never raise it.
constexpr size_t kPublicFieldLimit = 54;

std::string ReadHeader() {
  std::ifstream in(std::string(TIRNAVEL_SOURCE_DIR) + "/src/state/ClientState.h", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The public data members: the declarations (a line ending in ';', its name
// starting with "m_", no body or return before it) between the class's opening
// and its private part.
std::vector<std::string> PublicFields(const std::string& header) {
  std::vector<std::string> names;
  size_t start = header.find("class CClientState {");
  if (start == std::string::npos) return names;
  size_t end = header.find("\n private:", start);
  std::istringstream body(header.substr(start, end == std::string::npos ? std::string::npos : end - start));
  static const std::regex kField(R"(\b(m_\w+)\s*(\[[^\]]*\]\s*)*(=[^;]*|\{[^;]*\})?;$)");
  std::string line;
  while (std::getline(body, line)) {
    if (size_t comment = line.find("//"); comment != std::string::npos) line.erase(comment);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    std::smatch match;
    if (!std::regex_search(line, match, kField)) continue;
    std::string before = line.substr(0, match.position(0));
    if (before.find('{') != std::string::npos || before.find("return") != std::string::npos) continue;
    names.push_back(match[1]);
  }
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += "\n  " + name;
  return out;
}

TEST(ClientStateFields, PublicDataMembersDoNotGrow) {
  const std::string header = ReadHeader();
  ASSERT_FALSE(header.empty()) << "src/state/ClientState.h could not be read";
  const std::vector<std::string> fields = PublicFields(header);
  ASSERT_FALSE(fields.empty()) << "no public data member of CClientState was found: the check no longer reads the header";
  EXPECT_LE(fields.size(), kPublicFieldLimit)
      << "CClientState has " << fields.size() << " public data members, more than the " << kPublicFieldLimit
      << " allowed. A new field of the client state belongs in its feature's record under src/state/<feature>/ "
         "(a struct in a header of its own, held by CClientState as one member with an accessor such as "
         "state.Party()), not on CClientState itself. Public data members:"
      << Joined(fields);
  EXPECT_GE(fields.size(), kPublicFieldLimit)
      << "CClientState now has " << fields.size() << " public data members: lower kPublicFieldLimit in "
      << "tests/state/PublicFieldsTest.cpp to " << fields.size() << " so that they cannot grow back.";
}

// The count sees the declaration forms the header uses and skips member functions and their bodies.
TEST(ClientStateFields, CountsDeclarationsOnly) {
  const std::string header =
      "class CClientState {\n"
      " public:\n"
      "  int32_t GetLevel() const { return m_level; }\n"
      "  std::vector<std::string>& Texts() { return m_texts[0]; }\n"
      "  void Add(int id) { m_ids.insert(id); }\n"
      "  int32_t m_level = 0;  // the level\n"
      "  int32_t m_values[3] = {};\n"
      "  std::map<int32_t, std::pair<int32_t, int32_t>> m_pairs;\n"
      "  std::function<int32_t(int32_t a, int32_t b)> m_call;\n"
      "  int32_t m_cell[2] = {-1, -1};\n"
      "  // int32_t m_commented;\n"
      " private:\n"
      "  int32_t m_hidden = 0;\n"
      "};\n";
  EXPECT_EQ(PublicFields(header), (std::vector<std::string>{"m_level", "m_values", "m_pairs", "m_call", "m_cell"}));
}

}  // namespace
