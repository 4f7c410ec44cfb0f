// Fuzzes the uJSON parser: any text must end in a value or a ParseException (or
// the conversion error of a malformed \u escape), never in a crash, a leak or
// undefined behaviour. What parses must print to a text that reads back to the
// same text, compact and indented, and error messages must be valid UTF-8.
#include "json_client/JsonSecrets.h"
#include "json_client/Utf8.h"
#include "json_client/uJSON.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace ujson;

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail)
{
  std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
  std::abort();
}

void checkMessage(const std::exception& e)
{
  if (utf8::findInvalid(e.what()) != std::string_view::npos) {
    fail("error message is not UTF-8", e.what());
  }
}

template<class Container>
void checkRoundTrip(Container& value)
{
  const std::string once = value.toString();
  const Container again(once);
  if (again.toString() != once) {
    fail("printed text does not read back", once + "\n" + again.toString());
  }
  const Container indented(value.toString(2));
  if (indented.toString() != once) {
    fail("indented text does not read back", value.toString(2));
  }
  if (value.deepCopy()->toString() != once) {
    fail("copy differs", once);
  }
}

/// Every getter on every member: may raise the documented errors, never crash.
void readMembers(TJSONObject& o)
{
  for (int i = 0; i < o.length(); ++i) {
    const std::string key(o.keyAt(i));
    try {
      (void)o.optBoolean(key);
      (void)o.optDouble(key);
      (void)o.optInt(key);
      (void)o.optString(key);
      (void)o.isNull(key);
      (void)o.getString(key);
      (void)o.getInt(key);
    } catch (const plat::Exception&) {
    }
  }
}

void readElements(TJSONArray& a)
{
  for (int i = 0; i < a.length(); ++i) {
    try {
      (void)a.optBoolean(i);
      (void)a.optDouble(i);
      (void)a.optInt(i);
      (void)a.getDouble(i);
    } catch (const plat::Exception&) {
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)maskJsonSecrets(text);

  try {
    TJSONObject o(text);
    checkRoundTrip(o);
    readMembers(o);
  } catch (const ParseException& e) {
    checkMessage(e);
  } catch (const plat::EConvertError&) {
  }

  try {
    TJSONArray a(text);
    checkRoundTrip(a);
    readElements(a);
  } catch (const ParseException& e) {
    checkMessage(e);
  } catch (const plat::EConvertError&) {
  }

  // Values one after another from one tokenizer, as a caller reading a stream would.
  try {
    JSONTokener x{ std::string(text) };
    for (int n = 0; n < 64 && x.more(); ++n) {
      (void)x.nextValue();
    }
    (void)x.toString();
  } catch (const ParseException& e) {
    checkMessage(e);
  } catch (const plat::EConvertError&) {
  }
  return 0;
}
