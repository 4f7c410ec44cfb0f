/*
 * Reports what the system knows of the machine's network: host name, IPv4 addresses, adapters from
 * a sysfs tree and default routes from the procfs tables. Each call reads its source afresh and
 * keeps nothing for the next, and a source that cannot be read gives an empty or false result. The
 * sysfs and procfs readers lean on the small parsers at the top, which turn unusable text into a
 * fallback value. The IPv4 check stands apart and looks only at the text it is given.
 */
#include "platform/Network.h"

#include <algorithm>
#include <arpa/inet.h>
#include <charconv>
#include <dirent.h>
#include <fstream>
#include <ifaddrs.h>
#include <limits.h>
#include <memory>
#include <net/if.h>
#include <netinet/in.h>
#include <sstream>
#include <unistd.h>

namespace plat {
namespace {

// Trailing blanks are cut because parseInt takes a number only when it fills the whole text. A
// file that cannot be opened gives an empty string, which parseInt turns into its fallback.
std::string readFirstLine(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
    line.pop_back();
  }
  return line;
}

int parseInt(const std::string& text, int fallback)
{
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// A hexadecimal field of the routing tables; 0 when it is none.
unsigned long hexField(const std::string& text)
{
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// ARPHRD_LOOPBACK in the adapter's "type" file.
constexpr int kLoopbackType = 772;

struct DirCloser
{
  void operator()(DIR* d) const { ::closedir(d); }
};

} // namespace

std::string hostName()
{
  // Zeroed, and its last byte is withheld from gethostname, so the text ends in a NUL even if the
  // name had to be cut.
  char buffer[HOST_NAME_MAX + 1] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0) {
    return {};
  }
  return buffer;
}

std::vector<InterfaceAddress> ipv4Addresses()
{
  std::vector<InterfaceAddress> result;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    return result;
  }
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    // getifaddrs may list an interface without an address, so the pointer is tested before the
    // family is read. An interface with two IPv4 addresses gives two entries.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) {
      continue;
    }
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    if (!::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
      continue;
    }
    result.push_back({ a->ifa_name ? a->ifa_name : "",
                       text,
                       (a->ifa_flags & IFF_LOOPBACK) != 0,
                       (a->ifa_flags & IFF_UP) != 0 });
  }
  ::freeifaddrs(list);
  return result;
}

std::vector<NetworkAdapter> networkAdapters(const std::string& sysClassNet)
{
  std::vector<NetworkAdapter> result;
  std::unique_ptr<DIR, DirCloser> dir(::opendir(sysClassNet.c_str()));
  if (!dir) {
    return result;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") {
      continue;
    }
    const std::string base = sysClassNet + "/" + name;
    const int type = parseInt(readFirstLine(base + "/type"), -1);
    // A type of -1 means the file was missing or held no number; only then does the name "lo"
    // decide.
    if (type == kLoopbackType || (type < 0 && name == "lo")) {
      continue;
    }
    result.push_back({ name,
                       parseInt(readFirstLine(base + "/ifindex"), INT_MAX),
                       readFirstLine(base + "/address") });
  }
  // readdir promises no order. An unreadable index became INT_MAX, which sorts such adapters last,
  // by name among themselves.
  std::sort(result.begin(), result.end(), [](const NetworkAdapter& a, const NetworkAdapter& b) {
    return a.index != b.index ? a.index < b.index : a.name < b.name;
  });
  return result;
}

bool hasDefaultRoute(const std::string& procNet)
{
  // IPv4: "Iface Destination Gateway Flags ..." in hexadecimal, a header first.
  {
    std::ifstream in(procNet + "/route");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string iface, destination, gateway, flags;
      if (fields >> iface >> destination >> gateway >> flags && destination == "00000000" &&
          (hexField(flags) & 0x1 /* RTF_UP */)) {
        return true;
      }
    }
  }
  // IPv6: "destination prefixlength source srcprefix nexthop metric refcnt use
  // flags iface", no header; the default route is ::/0 (not the reject route
  // of the loopback interface).
  std::ifstream in(procNet + "/ipv6_route");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, iface;
    if (fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >>
          use >> flags >> iface &&
        destination == std::string(32, '0') && prefix == "00" && iface != "lo") {
      // Flags that are not hexadecimal read as 0 and so never count as up. "00000003" passes: 0x1
      // is set and 0x200 is clear.
      const unsigned long f = hexField(flags);
      if ((f & 0x1) && !(f & 0x200 /* RTF_REJECT */)) {
        return true;
      }
    }
  }
  return false;
}

bool isValidIPv4(std::string_view text)
{
  if (text.empty() || text.size() > 15) {
    return false;
  }
  int parts = 0;
  std::size_t at = 0;
  while (true) {
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      ++end;
    }
    const std::size_t digits = end - at;
    // An empty group ("1..2.3", or the end of "1.2.3.") stops here, as does "01", while a lone "0"
    // passes. At most three digits remain, so the value cannot overflow an int.
    if (digits == 0 || digits > 3 || (digits > 1 && text[at] == '0')) {
      return false;
    }
    int value = 0;
    std::from_chars(text.data() + at, text.data() + end, value);
    if (value > 255) {
      return false;
    }
    ++parts;
    if (end == text.size()) {
      return parts == 4;
    }
    // A dot after the fourth number means a fifth group, as in "1.2.3.4.5".
    if (text[end] != '.' || parts == 4) {
      return false;
    }
    at = end + 1;
  }
}

} // namespace plat
