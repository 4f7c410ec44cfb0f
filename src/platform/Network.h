#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

/// The machine's host name (gethostname); empty when the system gives none.
std::string hostName();

/// One IPv4 address of a network interface.
struct InterfaceAddress
{
  std::string interface; ///< "eth0"
  std::string address;   ///< dotted form, "192.168.0.10"
  bool loopback = false;
  bool up = false;
};

/// The IPv4 addresses of the machine's interfaces in the system's order
/// (getifaddrs); empty when they cannot be read.
std::vector<InterfaceAddress> ipv4Addresses();

/// One network adapter as sysfs shows it.
struct NetworkAdapter
{
  std::string name; ///< "eth0"
  int index = 0;    ///< the interface index
  /// The hardware address as sysfs writes it ("00:1a:2b:3c:4d:5e"); empty
  /// when the adapter has none or it cannot be read.
  std::string address;
};

/// The adapters under `sysClassNet` ("/sys/class/net", or a tree laid out the
/// same way in tests) in interface index order (name order among equal or
/// unreadable indexes), loopback adapters left out; empty when the folder
/// cannot be read.
std::vector<NetworkAdapter> networkAdapters(const std::string& sysClassNet = "/sys/class/net");

/// True when the routing table (`procNetRoute`, "/proc/net/route" and its IPv6
/// companion "/proc/net/ipv6_route" beside it) has a default route through an
/// interface that is up: the machine has a way out of its own network.
bool hasDefaultRoute(const std::string& procNet = "/proc/net");

/// True for a dotted IPv4 address: exactly four decimal numbers 0 to 255
/// without leading zeros, nothing else ("10.0.0.1", not "10.0.0.01" or
/// " 10.0.0.1").
bool isValidIPv4(std::string_view text);

} // namespace plat
