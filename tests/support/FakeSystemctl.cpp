#include "support/FakeSystemctl.h"

#include "support/programs/EscapedFields.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {
namespace {

using testsupport::fields::escape;
using testsupport::fields::splitEscaped;

void writeFile(const std::string& path, const std::string& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) {
    throw std::runtime_error("fake systemctl: cannot write " + path);
  }
}

void remember(const char* name, std::string& old, bool& had)
{
  const char* v = std::getenv(name);
  had = v != nullptr;
  old = v ? v : "";
}

void restore(const char* name, const std::string& old, bool had)
{
  if (had) {
    ::setenv(name, old.c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

} // namespace

FakeSystemctl::FakeSystemctl()
{
  std::string pattern =
    (std::filesystem::temp_directory_path() / "brantix-systemctl-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error("fake systemctl: cannot create a temporary folder");
  }
  m_folder = pattern;
  m_program = m_folder + "/systemctl";
  m_unitDir = m_folder + "/units";
  std::filesystem::create_directory(m_unitDir);
  std::filesystem::create_symlink(BRANTIX_FAKE_SYSTEMCTL, m_program);
  writeFile(m_folder + "/rules", "");
  writeFile(m_folder + "/calls", "");

  remember("BRANTIX_SYSTEMCTL", m_oldProgram, m_hadProgram);
  remember("BRANTIX_UNIT_DIR", m_oldUnitDir, m_hadUnitDir);
  ::setenv("BRANTIX_SYSTEMCTL", m_program.c_str(), 1);
  ::setenv("BRANTIX_UNIT_DIR", m_unitDir.c_str(), 1);
}

FakeSystemctl::~FakeSystemctl()
{
  restore("BRANTIX_SYSTEMCTL", m_oldProgram, m_hadProgram);
  restore("BRANTIX_UNIT_DIR", m_oldUnitDir, m_hadUnitDir);
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

void FakeSystemctl::answer(const std::vector<std::string>& prefix,
                           const std::string& output,
                           int exitCode,
                           const std::string& errorOutput)
{
  const int n = m_rules++;
  const std::string out = m_folder + "/out." + std::to_string(n);
  const std::string err = m_folder + "/err." + std::to_string(n);
  writeFile(out, output);
  writeFile(err, errorOutput);
  std::string line = std::to_string(exitCode) + "\t" + escape(out) + "\t" + escape(err);
  for (const auto& a : prefix) {
    line += "\t" + escape(a);
  }
  std::ofstream rules(m_folder + "/rules", std::ios::binary | std::ios::app);
  rules << line << "\n";
}

void FakeSystemctl::answerSequence(const std::vector<std::string>& prefix,
                                   const std::vector<Reply>& replies)
{
  const int n = m_rules++;
  std::string sequence;
  for (std::size_t i = 0; i < replies.size(); ++i) {
    const std::string base = m_folder + "/seq." + std::to_string(n) + "." + std::to_string(i);
    writeFile(base + ".out", replies[i].output);
    writeFile(base + ".err", replies[i].errorOutput);
    sequence += std::to_string(replies[i].exitCode) + "\t" + escape(base + ".out") + "\t" +
                escape(base + ".err") + "\n";
  }
  writeFile(m_folder + "/seq." + std::to_string(n), sequence);
  std::string line = "@" + std::to_string(n) + "\t-\t-";
  for (const auto& a : prefix) {
    line += "\t" + escape(a);
  }
  std::ofstream rules(m_folder + "/rules", std::ios::binary | std::ios::app);
  rules << line << "\n";
}

std::vector<std::vector<std::string>> FakeSystemctl::calls() const
{
  std::vector<std::vector<std::string>> result;
  std::ifstream in(m_folder + "/calls", std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    result.push_back(line.empty() ? std::vector<std::string>{} : splitEscaped(line));
  }
  return result;
}

std::vector<std::string> FakeSystemctl::callLines() const
{
  std::vector<std::string> lines;
  for (const auto& call : calls()) {
    std::string text;
    for (std::size_t i = 0; i < call.size(); ++i) {
      text += (i ? " " : "") + call[i];
    }
    lines.push_back(text);
  }
  return lines;
}

} // namespace testsupport
