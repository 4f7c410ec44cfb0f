// The prepaid-fuelling payment table: the insert (also with an empty
// authorization), the look-ups, the sums and the lists that reach SQL text.

#include "ServicoTestSupport.h"
#include "platform/EDatabaseError.h"
#include "service/ucAbastecimentoPrePagoDao.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Fixture around one test database built for the whole suite. SetUp empties the payment table and
// opens a new connection, so each test starts without rows but shares the schema with the others.
// Rows go in through the class's own insert; results are read back by its look-ups or by plain SQL
// on s_db, which does not pass through the code under test.
class AbastecimentoPrePagoDao : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = servicotest::bancoDoServico("prepagodao"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    s_db->exec("DELETE FROM abastecimento_pre_pago");
    conn = servicotest::conectar(*s_db);
  }

  // Gives the NSU the same text as the authorization, so one argument shows how the two columns
  // differ: an empty text is stored as '' in the first and as null in the second.
  TAbastecimentoPrePago pagamento(int abastecimento,
                                  const std::string& autorizacao,
                                  double valor,
                                  bool desconto,
                                  int integracao = 27)
  {
    TAbastecimentoPrePago p;
    p.set_abp_cd_abastecimento(abastecimento);
    p.set_abp_ds_tipo_pagamento(desconto ? "MOVIPAG DESCONTO" : "MOVIPAG PIX");
    p.set_abp_ds_autorizacao(autorizacao);
    p.set_abp_ds_nsu(autorizacao);
    p.set_abp_vl_pagamento(valor);
    p.set_abp_ds_prazo("011");
    p.set_abp_bl_desconto(desconto);
    p.set_abp_cd_integracao(integracao);
    return p;
  }

  // Takes the payment by value: incluir puts the new key into this copy, and the return value is
  // how the caller gets it. The check is EXPECT_TRUE because gtest's ASSERT macros cannot be used
  // in a function that returns a value.
  int inserir(TAbastecimentoPrePago p)
  {
    TAbastecimentoPrePagoDao dao(conn, false);
    EXPECT_TRUE(dao.incluir(p));
    return p.abp_cd_abastecimento_pre_pago();
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  servicotest::Log log;
  plat::PgConnection conn;
};

std::unique_ptr<testsupport::PgTestDatabase> AbastecimentoPrePagoDao::s_db;

// Sorted, so that a comparison does not depend on the order in which a query returns its rows. The
// expected lists name the keys in insertion order, which relies on later rows getting higher keys.
std::vector<int> chaves(const std::vector<std::unique_ptr<TAbastecimentoPrePago>>& lista)
{
  std::vector<int> k;
  for (const auto& p : lista) {
    k.push_back(p->abp_cd_abastecimento_pre_pago());
  }
  std::sort(k.begin(), k.end());
  return k;
}

} // namespace

TEST_F(AbastecimentoPrePagoDao, InsertsEveryColumnAndKeepsAnEmptyAuthorization)
{
  TAbastecimentoPrePago p = pagamento(1, "", 25.5, false);
  p.set_abp_ds_placa("ABC-1D23");
  p.set_abp_cd_km(45210);
  p.set_abp_ds_cpf_cnpj("529.982.247-25");
  const int key = inserir(p);
  ASSERT_GT(key, 0);
  // concat_ws leaves out null arguments but keeps empty strings. The authorization therefore shows
  // as nothing between two bars, while the null NSU has to be asked for with IS NULL. The column
  // gives the amount two decimals, 25.50, where the logged statement carries 25.5.
  EXPECT_EQ(s_db->scalar("SELECT concat_ws('|', abp_cd_abastecimento, abp_ds_tipo_pagamento, "
                         "abp_ds_autorizacao IS NOT NULL, abp_ds_autorizacao, abp_ds_nsu IS NULL, "
                         "abp_vl_pagamento, abp_ds_prazo, abp_bl_desconto, abp_cd_integracao, "
                         "abp_ds_placa, abp_cd_km, abp_ds_cpf_cnpj) FROM abastecimento_pre_pago"),
            "1|MOVIPAG PIX|t||t|25.50|011|f|27|ABC-1D23|45210|529.982.247-25");
  const auto insert = log.comecandoCom("SQL-INSERT: ");
  ASSERT_EQ(insert.size(), 1u);
  EXPECT_EQ(insert[0],
            "SQL-INSERT: INSERT INTO abastecimento_pre_pago ( abp_ds_autorizacao,"
            "abp_cd_abastecimento_pre_pago,abp_cd_abastecimento,abp_ds_tipo_pagamento,abp_ds_nsu,"
            "abp_vl_pagamento,abp_ds_prazo,abp_bl_desconto,abp_cd_integracao,abp_ds_placa,"
            "abp_cd_km,abp_ds_cpf_cnpj ) VALUES ( ''," +
              std::to_string(key) +
              ",1,'MOVIPAG PIX',null,25.5,'011',false,27,'ABC-1D23',45210,'529.982.247-25' ) ");
}

TEST_F(AbastecimentoPrePagoDao, TextsTakeWhatTheirColumnsHoldAndIdsGoAsGiven)
{
  // The plate column as the station's schema scripts may leave it: bounded.
  s_db->exec("ALTER TABLE abastecimento_pre_pago ALTER COLUMN abp_ds_placa TYPE varchar(8)");
  TAbastecimentoPrePago p = pagamento(1, "pag-\\u0000", 10, false);
  // 101 characters: the cut falls between two letters of two bytes each.
  const std::string longa = "MOVIPAG " + std::string(90, 'X') + "ÇÃO";
  // 8 + 90 + 3 characters make 101, in 103 bytes of UTF-8. Keeping 100 characters drops just the
  // final "O", a single byte, which is why the expected text is longa without its last byte.
  p.set_abp_ds_tipo_pagamento(longa);
  // The length is given because the text holds a NUL, at which a plain C string would end. The
  // octal escape stops before the 9, so the seven bytes are 529, NUL, 982.
  p.set_abp_ds_cpf_cnpj(std::string("529\0982", 7));
  p.set_abp_ds_placa("ABC-1D234");
  inserir(p);
  // No plate and no document here: both are null, concat_ws skips them, and the second row reads
  // "t|pag-2|pag-2".
  TAbastecimentoPrePago q = pagamento(1, "pag-2", 10, false);
  q.set_abp_ds_tipo_pagamento(longa);
  inserir(q);
  // The suite shares this database and SetUp does not touch the schema, so the column is widened
  // again for the tests that follow.
  s_db->exec("ALTER TABLE abastecimento_pre_pago ALTER COLUMN abp_ds_placa TYPE varchar");

  // Cut to the column's width in characters, the same way each time; NUL
  // becomes "?"; the ids stay whole.
  EXPECT_EQ(s_db->scalar("SELECT string_agg(concat_ws('|', abp_ds_tipo_pagamento = " +
                         conn.quoteLiteral(longa.substr(0, longa.size() - 1)) +
                         ", abp_ds_cpf_cnpj, abp_ds_placa, abp_ds_autorizacao, abp_ds_nsu), ',' "
                         "ORDER BY abp_cd_abastecimento_pre_pago) FROM abastecimento_pre_pago"),
            "t|529?982|ABC-1D23|pag-\\u0000|pag-\\u0000,t|pag-2|pag-2");

  // An id the column cannot take is refused, never cut: two could meet.
  TAbastecimentoPrePagoDao dao(conn, false);
  TAbastecimentoPrePago r = pagamento(1, std::string(101, 'p'), 10, false);
  EXPECT_THROW(dao.incluir(r), plat::EDatabaseError);
}

TEST_F(AbastecimentoPrePagoDao, FindsByAuthorizationAndIntegrationCode)
{
  // Three rows share the authorization "pag-1". Those with code 27 are both found, although they
  // differ in fuelling and discount; the one with code 25 must stay out.
  const int a = inserir(pagamento(1, "pag-1", 10, false));
  const int b = inserir(pagamento(2, "pag-1", 5, true));
  inserir(pagamento(2, "pag-1", 5, true, 25));
  const int q = inserir(pagamento(3, "it's", 1, false));
  TAbastecimentoPrePagoDao dao(conn, false);
  EXPECT_EQ(chaves(dao.BuscaPorAutorizacao("pag-1", 27)), (std::vector<int>{ a, b }));
  EXPECT_EQ(chaves(dao.BuscaPorAutorizacao("it's", 27)), (std::vector<int>{ q }));
  EXPECT_TRUE(dao.BuscaPorAutorizacao("' or 1=1 --", 27).empty());
  const auto lidos = dao.BuscaPorAutorizacao("pag-1", 27);
  ASSERT_EQ(lidos.size(), 2u);
  EXPECT_EQ(lidos[0]->abp_ds_autorizacao(), "pag-1");
  EXPECT_EQ(lidos[0]->abp_cd_integracao(), 27);
}

TEST_F(AbastecimentoPrePagoDao, ListsAndSumsByFuellings)
{
  const int a = inserir(pagamento(1, "x", 10.25, false));
  const int b = inserir(pagamento(2, "y", 5, true));
  inserir(pagamento(3, "z", 7, false));
  TAbastecimentoPrePagoDao dao(conn, false);
  EXPECT_EQ(chaves(dao.consultarPorAbastecimentos("1,2", "")), (std::vector<int>{ a, b }));
  // Spaces around a key are accepted. The second argument picks discounts with "S" and other
  // payments with "N"; another text, the lower-case "s" included, filters nothing.
  EXPECT_EQ(chaves(dao.consultarPorAbastecimentos(" 1 , 2 ", "S")), (std::vector<int>{ b }));
  EXPECT_EQ(chaves(dao.consultarPorAbastecimentos("1,2", "N")), (std::vector<int>{ a }));
  EXPECT_EQ(chaves(dao.consultarPorAbastecimentos("1,2", "s")), (std::vector<int>{ a, b }));
  // False means no filter, not "without discounts": 10.25 + 5 = 15.25. True sums the discount rows
  // alone. A fuelling without payments sums to 0 rather than failing.
  EXPECT_DOUBLE_EQ(dao.totalAbastecimentoPrePago("1,2", false), 15.25);
  EXPECT_DOUBLE_EQ(dao.totalAbastecimentoPrePago("1,2", true), 5);
  EXPECT_DOUBLE_EQ(dao.totalAbastecimentoPrePago("99", false), 0);
  EXPECT_TRUE(dao.usaAbastecimentoPrePago());
  s_db->exec("DELETE FROM abastecimento_pre_pago");
  EXPECT_FALSE(dao.usaAbastecimentoPrePago());
}

TEST_F(AbastecimentoPrePagoDao, RefusesListsThatAreNotKeys)
{
  TAbastecimentoPrePagoDao dao(conn, false);
  // An empty list is refused too, so a caller without fuellings must not ask. The last entry is
  // made of digits alone but does not fit a 32-bit key.
  for (const char* lista :
       { "", "1,", ",1", "1;2", "1) or (1=1", "1,2 --", "abc", "1 2", "-", "99999999999" }) {
    EXPECT_THROW(dao.consultarPorAbastecimentos(lista, "S"), plat::EConvertError) << lista;
    EXPECT_THROW(dao.totalAbastecimentoPrePago(lista, false), plat::EConvertError) << lista;
  }
  EXPECT_NO_THROW(dao.consultarPorAbastecimentos("-1", "S"));
}

TEST_F(AbastecimentoPrePagoDao, VoucherQueryTextIsLoggedAndItsUnknownClassFails)
{
  TAbastecimentoPrePagoDao dao(conn, false);
  // Built with the same arguments as the call below, so that the logged statement can be compared
  // with it word for word.
  const std::string texto = TAbastecimentoPrePagoDao::SqlBuscaAbastecimentoPrePago(12, true);
  EXPECT_TRUE(
    texto.starts_with("select   coalesce( CLUB_PETRO_TRANSACAO.clp_Ds_Voucher, abp_ds_nsu )"));
  EXPECT_TRUE(texto.ends_with(
    " where abastecimento_pre_pago.abp_cd_abastecimento = 12 and abp_Bl_Desconto = true "));
  EXPECT_NE(TAbastecimentoPrePagoDao::SqlBuscaAbastecimentoPrePago(12, false).find(
              "= 12 and abp_Bl_Desconto = false "),
            std::string::npos);
  // No entity declares the fuelling class that the join names: the database
  // refuses the name, after the text has been logged.
  EXPECT_THROW(dao.BuscaAbastecimentoPrePago(12, true), plat::EDatabaseError);
  EXPECT_TRUE(log.tem(texto)) << log.texto();
}

TEST_F(AbastecimentoPrePagoDao, ReadsEveryMappedColumnBack)
{
  TAbastecimentoPrePago p = pagamento(2, "pag-9", 33.33, true);
  p.set_abp_ds_placa("ABC-1D23");
  p.set_abp_cd_km(45210);
  p.set_abp_ds_cpf_cnpj("12345678000195");
  const int key = inserir(p);
  TAbastecimentoPrePagoDao dao(conn, false);
  const auto porLista = dao.consultarPorAbastecimentos("2", "S");
  const auto porAutorizacao = dao.BuscaPorAutorizacao("pag-9", 27);
  ASSERT_EQ(porLista.size(), 1u);
  ASSERT_EQ(porAutorizacao.size(), 1u);
  // Both queries must fill the same fields, so one set of checks runs on a row from each. The
  // pointers are borrowed from the two lists, which outlive the loop.
  for (const auto* lido : { porLista[0].get(), porAutorizacao[0].get() }) {
    EXPECT_EQ(lido->abp_cd_abastecimento_pre_pago(), key);
    EXPECT_EQ(lido->abp_cd_abastecimento(), 2);
    EXPECT_EQ(lido->abp_ds_tipo_pagamento(), "MOVIPAG DESCONTO");
    EXPECT_EQ(lido->abp_ds_autorizacao(), "pag-9");
    EXPECT_EQ(lido->abp_ds_nsu(), "pag-9");
    EXPECT_DOUBLE_EQ(lido->abp_vl_pagamento(), 33.33);
    EXPECT_EQ(lido->abp_ds_prazo(), "011");
    EXPECT_TRUE(lido->abp_bl_desconto());
    EXPECT_EQ(lido->abp_cd_integracao(), 27);
    EXPECT_EQ(lido->abp_ds_placa(), "ABC-1D23");
    EXPECT_EQ(lido->abp_cd_km(), 45210);
    EXPECT_EQ(lido->abp_ds_cpf_cnpj(), "12345678000195");
  }
  // The integration code is compared as text: another code finds nothing.
  EXPECT_TRUE(dao.BuscaPorAutorizacao("pag-9", 25).empty());
  EXPECT_TRUE(dao.consultarPorAbastecimentos("2", "N").empty());
}
