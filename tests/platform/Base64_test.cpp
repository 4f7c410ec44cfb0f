/*
 * Checks the Base64 encoder against known short texts, then runs all 256 byte values through
 * encoder and decoder in both line modes, and lists malformed texts that the decoder must refuse.
 */
#include "platform/Base64.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using plat::Base64Lines;
using plat::decodeBase64;
using plat::encodeBase64;

TEST(Base64, EncodesWithAndWithoutMimeLines)
{
  EXPECT_EQ(encodeBase64(std::string_view("")), "");
  EXPECT_EQ(encodeBase64(std::string_view("f")), "Zg==");
  EXPECT_EQ(encodeBase64(std::string_view("fo")), "Zm8=");
  EXPECT_EQ(encodeBase64(std::string_view("foo")), "Zm9v");
  // 120 bytes are 40 groups of three, so 160 characters without padding: two full lines of 76 and
  // a rest of 8.
  const std::string bytes(120, '\xff');
  const std::string mime = encodeBase64(bytes);
  EXPECT_EQ(mime.substr(76, 2), "\r\n");
  EXPECT_EQ(mime.size(), 160u + 2u * 2u); // two line breaks: 76 + 76 + 8
  EXPECT_EQ(encodeBase64(bytes, Base64Lines::None).find('\r'), std::string::npos);
}

TEST(Base64, DecodesWhatItEncodesAndRefusesTheRest)
{
  std::string all;
  for (int i = 0; i < 256; ++i) {
    all += static_cast<char>(i);
  }
  for (const Base64Lines lines : { Base64Lines::Mime, Base64Lines::None }) {
    const plat::Bytes back = decodeBase64(encodeBase64(all, lines));
    EXPECT_EQ(std::string(back.begin(), back.end()), all);
  }
  EXPECT_TRUE(decodeBase64("").empty());
  // White space around and inside the text is skipped: Zm9v gives three bytes and Yg== one more.
  EXPECT_EQ(decodeBase64(" Zm9v\r\nYg== ").size(), 4u);
  for (const char* bad : { "Zm9", "Zm9vY", "Zm9v!", "Z===", "Zg==Zg==", "Zg=a", "=Zg=" }) {
    EXPECT_THROW(decodeBase64(bad), plat::EConvertError) << bad;
  }
}

} // namespace
