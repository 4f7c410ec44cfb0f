/*
 * Compares two hand-written number routines with the standard library. writeShortest must give the
 * same text as std::to_chars for each double tried, and parsePlainDecimal may refuse a text but
 * must read the same double as std::from_chars when it takes one. Both are tried on chosen edge
 * cases first and then on 300000 rounds of random input.
 */
#include "platform/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

std::string standard(double value)
{
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string shortest(double value)
{
  char buffer[64];
  return std::string(buffer, plat::writeShortest(buffer, buffer + sizeof buffer, value));
}

// Compares representations because == would treat 0.0 and -0.0 as equal, and the sign of "-0" must
// not get lost.
bool sameBits(double a, double b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Where the short reader takes a text, it reads the double from_chars reads.
void expectReadAsStandard(const std::string& text)
{
  SCOPED_TRACE(text);
  double got = 0;
  // A refusal is no failure here, so this helper cannot show that a text should have been taken.
  // The table of cases does that.
  if (!plat::parsePlainDecimal(text.c_str(), got)) {
    return;
  }
  double expected = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), expected);
  ASSERT_TRUE(r.ec == std::errc() && r.ptr == text.data() + text.size());
  EXPECT_TRUE(sameBits(got, expected)) << got << " vs " << expected;
}

TEST(DecimalText, WritesAsToCharsDoes)
{
  const double values[] = { 0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.1,
                            0.1 + 0.2,
                            1171.25,
                            5.89,
                            0.001,
                            0.0001,
                            1e-5,
                            1e-15,
                            1e-16,
                            123e4,
                            1e5,
                            1e6,
                            1e14,
                            999999999999999.0,
                            1e15,
                            123456789012345.6,
                            9007199254740993.0,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN() };
  for (const double v : values) {
    EXPECT_EQ(shortest(v), standard(v)) << v;
  }

  // Short decimals of every length and scale, and doubles of any bits.
  std::mt19937_64 random(20240517);
  // The generators have fixed seeds, so a failing value turns up again on the next run. Scales run
  // from -2 to 17, where a negative one multiplies: m = 12 at -2 gives 1200.
  for (int n = 0; n < 300000; ++n) {
    const int digits = 1 + static_cast<int>(random() % 17);
    const int scale = static_cast<int>(random() % 20) - 2;
    const auto m = static_cast<double>(random() % static_cast<std::uint64_t>(std::pow(10, digits)));
    double v = scale >= 0 ? m / std::pow(10, scale) : m * std::pow(10, -scale);
    v = random() % 2 ? -v : v;
    ASSERT_EQ(shortest(v), standard(v)) << digits << " digits, scale " << scale;
    // Random bits also reach subnormal numbers, infinities and NaN. Comparing texts makes this
    // work, since NaN is not equal to itself.
    std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    ASSERT_EQ(shortest(any), standard(any));
  }
}

TEST(DecimalText, ReadsWhatItTakesAsFromCharsDoes)
{
  struct Case
  {
    const char* text;
    bool taken;
  };
  // At most 15 digits are taken, and leading zeros count, so 0.000000000000001 is refused for its
  // 16 digits although its value is simple.
  const Case cases[] = {
    { "0", true },
    { "-0", true },
    { "1171.2500", true },
    { "-0.3", true },
    { "0012", true },
    { "123456789012345", true },
    { "0.000000000000001", false }, // 16 digits
    { "1234567890123456", false },
    { "12.", false },
    { ".5", false },
    { "-", false },
    { "", false },
    { "+1", false },
    { "1e5", false },
    { " 1", false },
    { "1 ", false },
    { "1.2.3", false },
    { "NaN", false },
    { "--1", false },
  };
  for (const Case& c : cases) {
    double out = 0;
    EXPECT_EQ(plat::parsePlainDecimal(c.text, out), c.taken) << c.text;
    expectReadAsStandard(c.text);
  }
  std::mt19937_64 random(7);
  for (int n = 0; n < 300000; ++n) {
    // Up to 15 digits on each side of the point give up to 30 in all, so many texts exceed the
    // limit and are passed over by the helper.
    std::string text = random() % 2 ? "-" : "";
    const int whole = 1 + static_cast<int>(random() % 15);
    for (int i = 0; i < whole; ++i) {
      text += static_cast<char>('0' + random() % 10);
    }
    const int fraction = static_cast<int>(random() % 16);
    if (fraction > 0) {
      text += '.';
      for (int i = 0; i < fraction; ++i) {
        text += static_cast<char>('0' + random() % 10);
      }
    }
    expectReadAsStandard(text);
    // Feeds the writer's output to the reader, with values below 100000 and up to three decimals,
    // which stay within the digit limit.
    expectReadAsStandard(shortest(static_cast<double>(random() % 100000000) / 1000.0));
  }
}

} // namespace
