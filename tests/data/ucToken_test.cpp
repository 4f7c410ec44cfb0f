// The terminal token lives in memory: its JSON form and the cash-register key.

#include "DataTestSupport.h"
#include "data/ucToken.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(TToken, CashRegisterKeyIsTheStoredOneWithItsLogLines)
{
  // The capture has to exist before the getter runs, because reading the key is what writes the
  // three lines.
  LogCapture log;
  TToken t;
  EXPECT_EQ(t.TOK_CD_IDQ_CAIXA(), 0);
  t.SetTOK_CD_IDQ_CAIXA(815);
  EXPECT_EQ(t.TOK_CD_IDQ_CAIXA(), 815);
  EXPECT_TRUE(log.hasLine("GetTOK_CD_IDQ_CAIXA_173"));
  EXPECT_TRUE(log.hasLine("Result:815"));
  EXPECT_TRUE(log.hasLine("GetTOK_CD_IDQ_CAIXA_181"));
}

TEST(TToken, PropertiesAndJson)
{
  const auto& cls = TToken::ClassInfo();
  EXPECT_EQ(cls.Properties.size(), 18u);
  // No class attributes means no table name and no key field.
  EXPECT_TRUE(cls.Attributes.empty());
  TToken t;
  t.set_OperadorCodigo("00010");
  t.set_TOK_CD_PDV(3);
  t.set_isPdvEspelho(true);
  // Names come out in capitals. The unset Boolean is still written as false, while unset texts
  // such as PDV and Turno are left out.
  EXPECT_EQ(t.ToJson(),
            R"({"OPERADORCODIGO":"00010","TOK_CD_PDV":3,"ISPDVESPELHO":true,)"
            R"("ISCLICODNOVO":false})");
}

TEST(TToken, LoadsItsPacketAsEveryEntity)
{
  // Names match whatever their case, and the date is read day first: 07/03/2025 is 7 March.
  const auto t = TGenericEntity::create<TToken>(
    R"({"OBJ":{"operadorcodigo":"00010","TOK_CD_PDV":3,"isPdvEspelho":true,"Data":"07/03/2025"}})");
  EXPECT_EQ(t->OperadorCodigo(), "00010");
  EXPECT_EQ(t->TOK_CD_PDV(), 3);
  EXPECT_TRUE(t->isPdvEspelho());
  EXPECT_EQ(t->Data().value, plat::encodeDateTime({ 2025, 3, 7, 0, 0, 0, 0 }));
  // In this second packet form, names and values are paired by position, so PDV takes 001 and
  // Turno takes 2.
  const auto c = TGenericEntity::create<TToken>(R"({"CAM":["PDV","Turno"],"DAD":["001","2"]})");
  EXPECT_EQ(c->PDV(), "001");
  EXPECT_EQ(c->Turno(), "2");
}

} // namespace
