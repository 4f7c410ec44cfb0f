// The vehicle table: the key from its sequence, the look-up by plate, and the
// tax table's round trip.

#include "CatalogoTestSupport.h"
#include "data/ucFipeDao.h"
#include "data/ucIBPTDao.h"

#include <gtest/gtest.h>

namespace {

class FipeDb : public CatalogoDb
{};

TEST_F(FipeDb, KeyFromTheSequenceUnlessTheInsertKeepsTheCallers)
{
  // Fixes the next key, so the 7 set by the caller can be told from the generated 40.
  conn.exec("alter sequence fipe_fip_cd_fipe_seq restart with 40");
  TFipeDao dao(conn, false);
  TFipe f;
  f.set_fip_cd_fipe(7);
  f.set_fip_ds_placa("ABC1D23");
  f.set_fip_js_dados(R"({"marca":"X"})");
  ASSERT_TRUE(dao.incluir(f));
  // The generated key is written back into the caller's object.
  EXPECT_EQ(f.fip_cd_fipe(), 40);
  TFipe g;
  g.set_fip_cd_fipe(7);
  g.set_fip_ds_placa("XYZ9A87");
  // With these arguments the sequence is not used and the caller's 7 is stored.
  ASSERT_TRUE(dao.incluir(g, false, "fip_cd_fipe"));
  EXPECT_EQ(g.fip_cd_fipe(), 7);
  EXPECT_EQ(scalar("select string_agg(fip_cd_fipe::text, ',' order by fip_cd_fipe) from fipe"),
            "7,40");

  EXPECT_EQ(dao.consultarPorPlaca("ABC1D23")->fip_js_dados(), R"({"marca":"X"})");
  // No match gives an object with key 0 and not a null pointer, so callers test the key.
  EXPECT_EQ(dao.consultarPorPlaca("NAO1234")->fip_cd_fipe(), 0);
  EXPECT_EQ(dao.consultarPorPlaca("' or ''='")->fip_cd_fipe(), 0);
  // The text names the class TFipe, while the table queried above is fipe.
  EXPECT_EQ(TFipeDao::SqlConsultarPorPlaca("A'B"),
            " SELECT * FROM TFipe WHERE fip_ds_placa = 'A''B'");
}

TEST_F(FipeDb, RoundTripsOfVehicleAndTaxTable)
{
  catalogo::idaEVolta<TFipeDao, TFipe>(conn);
  catalogo::idaEVolta<TIBPTDao, TIBPT>(conn);
}

} // namespace
