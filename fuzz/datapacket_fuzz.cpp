// Fuzzes the dataset XML packet reader: any text must end in a packet or an
// EDataPacketError, never in a crash, a leak or undefined behaviour. A packet
// that reads must write a text that reads back and writes the same text again,
// and a dataset that takes it must keep it.
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail)
{
  std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  plat::DataPacket packet;
  try {
    packet = plat::DataPacket::fromXml(text);
  } catch (const plat::EDataPacketError&) {
    return 0;
  }
  std::string once;
  try {
    once = packet.toXml();
  } catch (const plat::EDataPacketError&) {
    return 0; // a name no packet can carry, or a NUL read from a reference
  }
  plat::ClientDataSet cds;
  try {
    cds.setXMLData(once);
  } catch (const std::exception& e) {
    fail("written packet does not read back", std::string(e.what()) + "\n" + once);
  }
  const std::string again = cds.XMLData();
  if (again != once) {
    fail("second write differs", once + "\n" + again);
  }
  for (cds.First(); !cds.Eof(); cds.Next()) {
    for (const auto& field : cds.Fields()) {
      (void)field->AsString();
    }
  }
  return 0;
}
