#include "TestEntities.h"
#include "data/ValueConversion.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(ValueConversion, ParsesIntegersStrictly)
{
  EXPECT_EQ(data::StrToInt("-12"), -12);
  EXPECT_EQ(data::StrToInt("+7"), 7);
  EXPECT_EQ(data::StrToInt64("9000000000"), 9000000000LL);
  for (const char* bad : { "", " 1", "1 ", "1.0", "0x10", "2147483648", "+-1", "abc" }) {
    EXPECT_THROW(data::StrToInt(bad), plat::EConvertError) << bad;
  }
  try {
    data::StrToInt("abc");
  } catch (const plat::EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
  EXPECT_EQ(data::StrToIntDef("x", 5), 5);
}

TEST(ValueConversion, ParsesFloatsWithTheGivenSeparatorOnly)
{
  EXPECT_DOUBLE_EQ(*data::TryStrToFloat("1,5", ','), 1.5);
  EXPECT_DOUBLE_EQ(*data::TryStrToFloat("-2.25", '.'), -2.25);
  EXPECT_FALSE(data::TryStrToFloat("1.5", ','));
  EXPECT_FALSE(data::TryStrToFloat("1.234,5", ','));
  EXPECT_FALSE(data::TryStrToFloat("inf", '.'));
  EXPECT_FALSE(data::TryStrToFloat("", '.'));
}

TEST(ValueConversion, ParsesDatesWithTheProcessSettingsOrIso)
{
  const auto when = [](int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    return plat::encodeDateTime({ y, m, d, h, n, s, 0 });
  };
  EXPECT_EQ(*data::TryStrToDateTime("07/03/2025 14:05:09"), when(2025, 3, 7, 14, 5, 9));
  EXPECT_EQ(*data::TryStrToDateTime("07/03/2025"), when(2025, 3, 7));
  EXPECT_EQ(*data::TryStrToDateTime("2025-03-07 14:05:09.250"),
            plat::encodeDateTime({ 2025, 3, 7, 14, 5, 9, 250 }));
  EXPECT_EQ(*data::TryStrToDateTime("14:05"), when(1899, 12, 30, 14, 5));
  EXPECT_FALSE(data::TryStrToDateTime("31/02/2025"));
  EXPECT_FALSE(data::TryStrToDateTime("ontem"));
  EXPECT_FALSE(data::TryStrToDateTime("07/03/2025 25:00"));
}

TEST(ValueConversion, FieldValuesBecomePropertyValues)
{
  const auto& cls = TTesteTipos::ClassInfo();
  const auto& inteiro = *cls.FindProperty("tst_cd_parte");
  const auto& texto = *cls.FindProperty("tst_ds_nome");
  const auto& real = *cls.FindProperty("tst_vl_livre");
  const auto& logico = *cls.FindProperty("tst_bl_ativo");
  const auto& dia = *cls.FindProperty("tst_dt_dia");
  using data::ConvertForProperty;
  using data::Variant;

  EXPECT_EQ(std::get<std::int32_t>(ConvertForProperty(inteiro, Variant{})), 0);
  EXPECT_EQ(std::get<std::int32_t>(ConvertForProperty(inteiro, Variant(2.5))), 2); // halves to even
  EXPECT_EQ(std::get<std::int32_t>(ConvertForProperty(inteiro, Variant(std::string(" 12 ")))), 12);
  EXPECT_THROW(ConvertForProperty(inteiro, Variant(std::int64_t{ 1 } << 40)),
               data::EVariantOverflowError);
  EXPECT_THROW(ConvertForProperty(inteiro, Variant(plat::TDateTime{ 1 })),
               data::EVariantTypeCastError);
  EXPECT_EQ(std::get<std::string>(ConvertForProperty(texto, Variant(true))), "True");
  EXPECT_EQ(std::get<std::string>(ConvertForProperty(texto, Variant(std::int64_t{ -3 }))), "-3");
  EXPECT_DOUBLE_EQ(std::get<double>(ConvertForProperty(real, Variant(std::string("1.5")))), 1.5);
  EXPECT_TRUE(std::get<bool>(ConvertForProperty(logico, Variant(std::string("t")))));
  EXPECT_THROW(ConvertForProperty(logico, Variant(std::string("S"))), plat::EConvertError);
  EXPECT_EQ(
    std::get<plat::TDate>(ConvertForProperty(dia, Variant(std::string("2025-03-07")))).value,
    plat::encodeDateTime({ 2025, 3, 7, 0, 0, 0, 0 }));
  EXPECT_THROW(ConvertForProperty(dia, Variant(true)), data::EVariantTypeCastError);
}

} // namespace
