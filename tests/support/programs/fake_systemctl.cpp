// A stand-in for systemctl in tests. Started through a symlink
// "<folder>/systemctl" (BRANTIX_SYSTEMCTL), it works in <folder>:
//  - appends its arguments to "calls", one call per line, each argument
//    escaped (\\, \t, \n) and the arguments separated by tabs;
//  - answers from "rules": lines "exit<TAB>stdout file<TAB>stderr file<TAB>
//    arg1<TAB>arg2...", escaped the same way. The rule whose arguments are the
//    longest prefix of the call's wins, the later one among equals; without a
//    matching rule it prints nothing and exits with 0.
//  - a rule whose exit field is "@N" answers from the sequence "seq.N": lines
//    "exit<TAB>stdout file<TAB>stderr file", one per call in order, the last
//    one repeated; "seq.N.used" counts the calls it answered.
// FakeSystemctl.h writes the rules and reads the calls.
#include "support/programs/EscapedFields.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::fields::escape;
using testsupport::fields::splitEscaped;

std::string readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

} // namespace

int main(int argc, char** argv)
{
  std::string self = argv[0];
  const auto slash = self.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : self.substr(0, slash);

  std::vector<std::string> args(argv + 1, argv + argc);
  std::string line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    line += (i ? "\t" : "") + escape(args[i]);
  }
  line += "\n";
  // One write with O_APPEND: calls from several processes never interleave.
  const int fd =
    ::open((folder + "/calls").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    std::cerr << "fake systemctl: cannot record the call in " << folder << "\n";
    return 99;
  }
  ::close(fd);

  std::ifstream rules(folder + "/rules");
  std::vector<std::string> best;
  std::size_t bestLength = 0;
  bool found = false;
  for (std::string rule; std::getline(rules, rule);) {
    auto fields = splitEscaped(rule);
    if (fields.size() < 3) {
      continue;
    }
    const std::size_t length = fields.size() - 3;
    if (length > args.size()) {
      continue;
    }
    bool matches = true;
    for (std::size_t i = 0; i < length && matches; ++i) {
      matches = fields[3 + i] == args[i];
    }
    if (matches && (!found || length >= bestLength)) {
      best = fields;
      bestLength = length;
      found = true;
    }
  }
  if (!found) {
    return 0;
  }
  if (!best[0].empty() && best[0][0] == '@') {
    const std::string seq = folder + "/seq." + best[0].substr(1);
    std::vector<std::vector<std::string>> replies;
    std::ifstream in(seq);
    for (std::string reply; std::getline(in, reply);) {
      replies.push_back(splitEscaped(reply));
    }
    int used = 0;
    {
      std::ifstream count(seq + ".used");
      count >> used;
    }
    std::ofstream(seq + ".used", std::ios::trunc) << used + 1;
    if (replies.empty()) {
      return 0;
    }
    const auto& reply = replies[std::min<std::size_t>(static_cast<std::size_t>(used), replies.size() - 1)];
    best = { reply.at(0), reply.at(1), reply.at(2) };
  }
  std::cout << readFile(best[1]);
  std::cerr << readFile(best[2]);
  return std::stoi(best[0]);
}
