/*
 * Checks how ConvertForProperty turns a field's Variant into the type a property declares, with
 * properties of TTesteTipos as targets. The target decides the rule: true becomes text for a
 * string but is refused for a date. The std::get calls check the type as well, since they throw
 * when the result holds another alternative.
 */
#include "TestEntities.h"
#include "data/ValueConversion.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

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
  // 2^40 is 1099511627776, far above the 32-bit maximum of 2147483647, and must not wrap. The date
  // below fails differently, because its kind does not suit an integer at all.
  EXPECT_THROW(ConvertForProperty(inteiro, Variant(std::int64_t{ 1 } << 40)),
               data::EVariantOverflowError);
  EXPECT_THROW(ConvertForProperty(inteiro, Variant(plat::TDateTime{ 1 })),
               data::EVariantTypeCastError);
  EXPECT_EQ(std::get<std::string>(ConvertForProperty(texto, Variant(true))), "True");
  EXPECT_EQ(std::get<std::string>(ConvertForProperty(texto, Variant(std::int64_t{ -3 }))), "-3");
  EXPECT_DOUBLE_EQ(std::get<double>(ConvertForProperty(real, Variant(std::string("1.5")))), 1.5);
  EXPECT_TRUE(std::get<bool>(ConvertForProperty(logico, Variant(std::string("t")))));
  // An unknown text is an error, not false, so a bad value cannot pass for a cleared flag.
  EXPECT_THROW(ConvertForProperty(logico, Variant(std::string("S"))), plat::EConvertError);
  EXPECT_EQ(
    std::get<plat::TDate>(ConvertForProperty(dia, Variant(std::string("2025-03-07")))).value,
    plat::encodeDateTime({ 2025, 3, 7, 0, 0, 0, 0 }));
  EXPECT_THROW(ConvertForProperty(dia, Variant(true)), data::EVariantTypeCastError);
}

} // namespace
