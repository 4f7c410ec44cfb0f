// Sub-terms are addressed by term code and sequence together, so an update
// or delete touches one row.

#include "CatalogoTestSupport.h"
#include "data/ucSubPrazo.h"

#include <gtest/gtest.h>

namespace {

class SubPrazoDb : public CatalogoDb
{};

TEST_F(SubPrazoDb, OneRowPerUpdateAndDelete)
{
  catalogo::idaEVolta<TGenericDAO<TSubPrazo>, TSubPrazo>(conn);

  TGenericDAO<TSubPrazo> dao(conn, false);
  // The three rows share term 010 and differ in sequence; factors 10, 20 and 30 show which row a
  // statement touched.
  for (const int seq : { 1, 2, 3 }) {
    TSubPrazo s;
    s.set_subpr_ds_prazo_referencia("010");
    s.set_subpr_cd_id(seq);
    s.set_subpr_cd_fator(seq * 10);
    ASSERT_TRUE(dao.incluir(s));
  }
  TSubPrazo segundo;
  segundo.set_subpr_ds_prazo_referencia("010");
  segundo.set_subpr_cd_id(2);
  // Only the key and the factor are set, yet the update writes the other columns too, as null or
  // 0.
  segundo.set_subpr_cd_fator(99);
  ASSERT_TRUE(dao.alterar(segundo));
  EXPECT_TRUE(log.hasLine("SQL-UPDATE: UPDATE subprazo SET  vendasde = null,vendasate = null,"
                          "vence = null,fator = 99,prp_cd_venc_estendido_dia = 0 WHERE sequen = 2 "
                          "AND codpra = '010'"))
    << log.text();
  EXPECT_EQ(rows("select sequen, fator from subprazo where codpra = '010' order by 1"),
            (testsupport::Rows{ { "1", "10" }, { "2", "99" }, { "3", "30" } }));
  // The same object supplies the key 010 and 2. The query after it has no term filter, so it also
  // requires that the round trip above left no row behind.
  ASSERT_TRUE(dao.excluir(segundo));
  EXPECT_EQ(scalar("select string_agg(sequen::text, ',' order by sequen) from subprazo"), "1,3");
}

} // namespace
