// The sale queries: texts with conditional pieces and caller values in tables
// of cases, and every query run on real rows.

#include "CatalogoTestSupport.h"
#include "data/ucVendaDao.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

using plat::TDateTime;

// The size test comes first because the subtraction is unsigned: with a longer ending it would
// wrap to a huge position and compare would throw.
bool terminaCom(const std::string& texto, const std::string& fim)
{
  return texto.size() >= fim.size() &&
         texto.compare(texto.size() - fim.size(), fim.size(), fim) == 0;
}

// Keeps the order of the list, so comparing the result with a literal vector checks the sorting of
// a query as well as its rows.
std::vector<std::string> referencias(const TVendaDao::ListaVendas& l)
{
  std::vector<std::string> r;
  for (const auto& v : l) {
    r.push_back(v->ven_ds_referencia());
  }
  return r;
}

TEST(TVendaDao, PartnerTextsDifferInColumnAndFlag)
{
  // The quote in 00'1 must come out doubled. The flag value also depends on the partner: a
  // cancelled sale is pending at 'N' here, but at 'S' for the two partners below.
  EXPECT_EQ(TVendaDao::SqlGetVendaPendenteCancelada(TParceiroVenda::Marka, "00'1"),
            "select *   from TVenda  where TVenda.ven_fl_integracao_marka = 'N'   and "
            "TVenda.ven_fl_cancelada = 'X'   and TVenda.ven_fl_pedido_finalizado ='S'   and "
            "TVenda.ven_ds_pdv = '00''1'");
  EXPECT_EQ(TVendaDao::SqlGetVendaPendenteCancelada(TParceiroVenda::MercaFacil, "001"),
            "select *   from TVenda  where TVenda.ven_fl_integracao_mercafacil = 'S'   and "
            "TVenda.ven_fl_cancelada = 'X'   and TVenda.ven_fl_pedido_finalizado ='S'   and "
            "TVenda.ven_ds_pdv = '001'");
  EXPECT_NE(TVendaDao::SqlGetVendaPendenteCancelada(TParceiroVenda::NoveNove, "001")
              .find("TVenda.ven_fl_integracao_novenove = 'S'"),
            std::string::npos);
  // Authorised sales are pending at 'N' or 'E', and model 65 also needs an nfce row with status
  // 'A'. Sorting by the flag puts 'E' ahead of 'N', and the newest sale comes first within each.
  EXPECT_EQ(TVendaDao::SqlGetVendaPendenteAutorizada(TParceiroVenda::NoveNove, "001"),
            "select *   from TVenda  where TVenda.ven_fl_integracao_novenove in ('N','E')   and "
            "TVenda.ven_fl_cancelada is null    and TVenda.ven_fl_pedido_finalizado ='S'   and "
            "TVenda.ven_ds_pdv = '001'  and ( TVenda.ven_ds_modelo <> '65' or   EXISTS ( select 1 "
            "from nfce n where n.nfc_cd_pedido = TVenda.ven_ds_referencia and nfc_fl_status = 'A' "
            ") ) order by TVenda.ven_fl_integracao_novenove, ven_ts_venda desc ");
}

TEST(TVendaDao, OdometerTexts)
{
  // One row per text: which of the two builders to call, the sale code given to it and the full
  // statement expected. The plate is the same in all rows.
  struct Caso
  {
    bool anterior; // GetKmAnterior rather than GetKmAnteriorVeiculo
    const char* venda;
    const char* texto;
  };
  // An empty sale code drops the time condition from GetKmAnteriorVeiculo, which then looks at the
  // latest sale. GetKmAnterior keeps the condition even then and compares with the code '', which
  // changes its result on real rows.
  for (const Caso& c : {
         Caso{ false,
               "",
               "SELECT COALESCE(PEDIDO.KM,0) FROM PEDIDO WHERE PEDIDO.PLACA    =   'ABC1234'  AND "
               "PEDIDO.SITU IS NULL order by ven_ts_venda desc  limit 1 " },
         Caso{ false,
               "V'2",
               "SELECT COALESCE(PEDIDO.KM,0) FROM PEDIDO WHERE PEDIDO.PLACA    =   'ABC1234'  AND "
               "PEDIDO.SITU IS NULL AND ven_ts_venda < (SELECT P.ven_ts_venda  FROM PEDIDO P  "
               "WHERE P.codi=  'V''2'  ) order by ven_ts_venda desc  limit 1 " },
         Caso{
           true,
           "",
           "SELECT COALESCE(PEDIDO.KM,0) FROM PEDIDO WHERE PEDIDO.PLACA    =   'ABC1234'AND SITU "
           "IS NULL AND ven_ts_venda < (SELECT P.ven_ts_venda  FROM PEDIDO P  WHERE P.codi=  ''  "
           ") order by ven_ts_venda desc  limit 1 " },
       }) {
    EXPECT_EQ(c.anterior ? TVendaDao::SqlGetKmAnterior("ABC1234", c.venda)
                         : TVendaDao::SqlGetKmAnteriorVeiculo("ABC1234", c.venda),
              c.texto);
  }
}

TEST(TVendaDao, ListingTexts)
{
  // The expected texts contain dates such as 01/03/2025, so the shared format settings are put
  // back to their defaults before a statement is built.
  plat::formatSettings().set(plat::FormatSettings::Values{});
  const TDateTime d1{ catalogo::dia(2025, 3, 1) };
  const TDateTime d2{ catalogo::dia(2025, 3, 9) };
  // With all filters empty only the model condition is left between the joins and the ordering.
  const std::string rps = TVendaDao::SqlConsultaRPS("", "", "", "", "", {}, {});
  EXPECT_TRUE(
    terminaCom(rps, "FECHACAIXA.TURNO WHERE PEDIDO.VEN_DS_MODELO = 'SE'  ORDER BY VEN_TS_VENDA "))
    << rps;
  // The first seven members are the arguments of both listings, in call order; the last two are
  // the conditions each listing should add for them.
  struct Caso
  {
    const char* status;
    const char* nota;
    const char* cliente;
    const char* serie;
    const char* operador;
    TDateTime ini;
    TDateTime fim;
    const char* rps;
    const char* sat;
  };
  // The same status gives different conditions: 'N' adds nothing to the RPS text, while the SAT
  // text then asks for open sales without a sale number and without a SAT number. Note "abc" is
  // searched as '%0%', whereas "42" stays '%42%'. Dates of -1 and 0 add no condition, just like an
  // unset date.
  for (const Caso& c : {
         Caso{ "A",
               "",
               "",
               "",
               "",
               {},
               {},
               " AND PEDIDO.SITU IS NULL ",
               " AND PEDIDO.SITU IS NULL  AND COALESCE(sat_cd_numero, 0) > 0  " },
         Caso{ "C",
               "",
               "",
               "",
               "",
               {},
               {},
               " AND PEDIDO.SITU = 'X' ",
               " AND PEDIDO.SITU = 'X'  AND COALESCE(sat_cd_numero, 0) > 0  " },
         Caso{ "N",
               "",
               "",
               "",
               "",
               {},
               {},
               "",
               " AND (PEDIDO.SITU IS NULL) and (VEN_CD_VENDA IS NULL) and COALESCE(sat_cd_numero, "
               "0) = 0  " },
         Caso{
           "T",
           "abc",
           "a'b",
           "0'1",
           "07",
           d1,
           d2,
           " AND PEDIDO.PDV = '0''1' AND PEDIDO.VENDEDOR = '07' AND PEDIDO.DTFISCAL >= "
           "'01/03/2025'  AND PEDIDO.DTFISCAL <= '09/03/2025'  AND PEDIDO.CUPOM like '%0%' AND "
           "CLIENTES.CLI_NOME_A ILIKE '%a''b%'",
           " AND COALESCE(sat_cd_numero, 0) > 0   AND PEDIDO.PDV = '0''1' AND PEDIDO.VENDEDOR = "
           "'07' AND PEDIDO.DTFISCAL >= '01/03/2025'  AND PEDIDO.DTFISCAL <= '09/03/2025'  AND "
           "PEDIDO.CUPOM like '%0%' AND CLIENTES.CLI_NOME_A ilike '%a''b%'" },
         Caso{ "",
               "42",
               "",
               "",
               "",
               TDateTime{ -1 },
               TDateTime{ 0 },
               " AND PEDIDO.CUPOM like '%42%'",
               " AND COALESCE(sat_cd_numero, 0) > 0   AND PEDIDO.CUPOM like '%42%'" },
       }) {
    const std::string fim = " ORDER BY VEN_TS_VENDA ";
    // Both builders get identical arguments, so a difference between the two results comes from
    // the listing itself.
    const std::string r =
      TVendaDao::SqlConsultaRPS(c.status, c.nota, c.cliente, c.serie, c.operador, c.ini, c.fim);
    const std::string s =
      TVendaDao::SqlConsultaSAT(c.status, c.nota, c.cliente, c.serie, c.operador, c.ini, c.fim);
    const std::string baseRps = "WHERE PEDIDO.VEN_DS_MODELO = 'SE' ";
    const std::string baseSat = "WHERE PEDIDO.VEN_DS_MODELO = '59' ";
    // Only what follows the fixed model condition is compared, which leaves the column list and
    // joins free to change without touching this table.
    EXPECT_EQ(r.substr(r.find(baseRps) + baseRps.size()), c.rps + fim) << c.status;
    EXPECT_EQ(s.substr(s.find(baseSat) + baseSat.size()), c.sat + fim) << c.status;
  }
}

TEST(TVendaDao, TextsWithOptionalPieces)
{
  // True returns all items of the sale. False, two cases below, adds a condition that keeps just
  // the items not tied to a fuelling.
  EXPECT_TRUE(terminaCom(TVendaDao::SqlGetItensVendaGestaoClubPetroFidelidade("u'1", true),
                         "where      ped.ven_ds_uuid = 'u''1'"));
  EXPECT_TRUE(terminaCom(TVendaDao::SqlGetItensVendaGestaoClubPetroFidelidade("u", false),
                         "where      ped.ven_ds_uuid = 'u'   and  vei.idabast is  null"));
  // The text built with true serves as the base: the false variant must equal it plus one inserted
  // condition, so the two cannot drift apart unnoticed.
  std::string esperado = TVendaDao::SqlGetVendaPendenteClubPetroFidelidade(true);
  EXPECT_TRUE(
    terminaCom(esperado, "and ven.situ is null   order by ven.ven_ts_venda desc limit 100 "));
  // The piece goes in before the two spaces that precede the ordering, because the comparison
  // below is exact down to the blanks.
  esperado.insert(esperado.find("  order by"),
                  "  and exists ( select 1 from itemped i where i.pedido = ven.codi and i.idabast "
                  "is null) ");
  EXPECT_EQ(TVendaDao::SqlGetVendaPendenteClubPetroFidelidade(false), esperado);
  EXPECT_NE(TVendaDao::SqlGetVendaPendenteClubPetroGestaoMeta().find(
              "'Zelvaro'||'26.04.5.1' as provider_info,     pdv_venda.codpdv as pdv, "),
            std::string::npos);
  EXPECT_EQ(TVendaDao::SqlAtualizaStatusIntegracaoClubPetro("u", "g'1"),
            " UPDATE TVenda SET ven_bl_integracao_clubpetro = true,                    "
            "ven_ds_global_id_club_petro = 'g''1' WHERE ven_ds_uuid = 'u'");
  // The coupon is cast to a number before taking the maximum; as text, '7' would rank above '12'.
  EXPECT_EQ(TVendaDao::SqlNumeroCupomPorModelo("65"),
            "SELECT\tCOALESCE(max(cast(pedido.cupom as integer)),1) + 1 AS CUPOM FROM PEDIDO where "
            "ven_ds_modelo = '65'");
  // Three days back from 10 March 2025 at 08:00 gives 07/03/2025, with the hour dropped. The plate
  // stays a named parameter, unlike the date, which is written into the text.
  EXPECT_EQ(
    TVendaDao::SqlGetSomaLitrosPlacaUltimosDiasParametrizados(
      3, TDateTime{ catalogo::dia(2025, 3, 10, 8) }),
    " select sum(iped.quant) as quantidade from pedido ped  inner join itemped iped on "
    "iped.pedido  = ped.codi  inner join abastecimentos abt on abt.controle = iped.idabast  "
    "where ped.placa = :PLACA and ped.dtfiscal >='07/03/2025' and (ped.situ <>'X' or "
    "ped.situ is null) ");
  // Only the key and the one flag are set, since the statement is built from these two members of
  // the sale.
  TVenda v;
  v.set_ven_ds_referencia("V1");
  v.set_ven_bl_sinapseapis(true);
  EXPECT_EQ(TVendaDao::SqlAtualizaStatusIntegracaoSinapseapis(v),
            " UPDATE TVenda SET TVenda.ven_bl_sinapseapis = true WHERE TVenda.ven_ds_referencia = "
            "'V1'");
}

TEST(TVendaDao, PaymentTermsText)
{
  const std::string sql = TVendaDao::SqlRetornaPagamentoPrazosCliente("C'1");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the statement begins with this text.
  EXPECT_EQ(sql.rfind("SELECT CLIENTES_PRAZO.CODPRA as pra_ds_referencia, PRAZOS.NOMPRA as "
                      "pra_ds_prazo, PRAZOS.TPPRAZO as pra_fl_tipo, \rcast(coalesce(",
                      0),
            0u);
  // The carriage returns and line feeds are part of the expected text, so tidying the layout of
  // the statement breaks these checks.
  EXPECT_NE(sql.find("cast(case TIPOS.TIPO_PRAZO  when 'T' then 'TODOS'\r\n when 'C' then "
                     "'CREDITO'"),
            std::string::npos);
  EXPECT_NE(sql.find("'PIX' else '' end as varchar(30)) as pra_ds_descricao_tipo_cartao, \r"),
            std::string::npos);
  EXPECT_NE(sql.find("cast(0.00 as NUMERIC(18,4)) as AcrescimoSobreSaldo, cast('N' as "
                     "varchar(1)) as PossuiPrecoDiferenciado FROM CLIENTES_PRAZO "),
            std::string::npos);
  EXPECT_NE(sql.find("LEFT JOIN ( SELECT 'T' as TIPO_PRAZO , 0 as TP_ORDEM , 'TODOS' as "
                     "TP_DESCRICAO UNION ALL  SELECT 'C'"),
            std::string::npos);
  // The ending fixes three rules: inactive terms are left out, term '004' is left out, and the
  // customer's default term comes first, followed by term code and card type order.
  EXPECT_TRUE(terminaCom(sql,
                         "\rWHERE CLIENTES_PRAZO.CLIENTE = 'C''1'  AND PRAZOS.ATIVO = 'S'   AND "
                         "PRAZOS.CODPRA <> '004' ORDER BY CLIENTES_PRAZO.PADRAO "
                         "DESC,CLIENTES_PRAZO.CODPRA, TP_ORDEM"));
}

TEST(TVendaDao, ColumnToSetMustBeAPlainName)
{
  // A column name cannot be bound as a parameter, so it goes straight into the statement, while
  // the new value and the sale code stay parameters.
  EXPECT_EQ(TVendaDao::SqlAlteraCampoEnviadoIntegracaoFidelidade("ven_bl_x"),
            "update pedido set ven_bl_x = :STATUS_COLUNA where codi = :CODIGO_VENDA");
  // Each of these is more than a bare identifier, or is empty, and has to raise the error before a
  // statement exists. Even a quoted name is refused.
  for (const char* ruim : { "", "situ = 'X', ven_bl_x", "x; drop table pedido", "a b", "\"x\"" }) {
    EXPECT_THROW(TVendaDao::SqlAlteraCampoEnviadoIntegracaoFidelidade(ruim), plat::EConvertError)
      << ruim;
  }
}

// Sales of two terminals in several states, with items, fuellings, fiscal
// documents, payments and terms.
class VendaDaoDb : public CatalogoDb
{
protected:
  // The base set-up must run first: the statements here use its connection and update customers
  // and products it has already put there.
  void SetUp() override
  {
    CatalogoDb::SetUp();
    // V1, V2 and V4 are open and V3 is cancelled; V4 alone belongs to terminal 002. The sale times
    // run from V1, three hours old, to V4, which is now, so "latest" and "previous" have one
    // answer. V1 is model 65 with an authorised nfce row, V2 is model 59 with SAT number 321, and
    // V3 is model SE. Many expected lists below depend on exactly these differences, so changing a
    // value here can alter several tests.
    conn.exec(R"(
      insert into pdv (idq, codpdv, pdv, tipo, pdv_ds_loja_club_petro) values
        (1, '001', 'CAIXA', 'C', 'L-12'), (2, '002', 'PISTA', 'P', NULL);
      update clientes set cli_nome_a = nome, idq = 1;
      insert into pedido (codi, valortotal, km, placa, situ, cupom, vendedor, clie, pdv, turno,
                          dtem, dtfiscal, ven_ts_venda, ven_ds_modelo, ven_fl_pedido_finalizado,
                          ven_fl_integracao_marka, ven_fl_integracao_mercafacil,
                          ven_fl_integracao_novenove, ven_bl_sinapseapis, integracaoweb,
                          ven_cd_pdv_gerou_venda, ven_ds_identificacao_fidelidade, ven_ds_uuid,
                          ven_cd_nota_saida, ven_cd_delivery_venda, ven_cd_venda,
                          ven_ds_cpf_kmv, ven_ds_statuscode_kmv, ven_cd_id_pontocash,
                          ven_bl_enviado_pontocash, ven_bl_enviado_cancelado_pontocash,
                          ven_bl_acumulo_enviado_cibus, ven_bl_acumulo_cashback_cibus,
                          ven_bl_enviado_cancelamento_cibus, ven_ds_voucher_cibus)
      values
        ('V1', 150, 1000, 'ABC1234', NULL, '7', '00001', '000002', '001', '1', current_date,
         current_date, now() - interval '3 hours', '65', 'S', 'N', 'N', 'E', false, 'N', 1,
         '123.456.789-01', 'u1', 501, 901, 71, '123', '503', 5, false, false, false, true, false,
         NULL),
        ('V2', 80, 1200, 'ABC1234', NULL, '12', '00001', '000002', '001', '1', current_date,
         current_date, now() - interval '2 hours', '59', 'S', 'E', 'N', 'N', false, 'N', 2, NULL,
         'u2', NULL, NULL, NULL, NULL, NULL, 6, false, false, false, false, false, NULL),
        ('V3', 60, 1500, 'ABC1234', 'X', '13', '00002', '000001', '001', '2', current_date,
         current_date, now() - interval '1 hours', 'SE', 'S', 'N', 'S', 'S', false, 'N', 1,
         '98765432100', 'u3', NULL, NULL, NULL, NULL, NULL, 7, false, false, false, false, false,
         'VC-1'),
        ('V4', 10, 1800, 'XYZ9999', NULL, '14', '00001', '000001', '002', '1', current_date,
         current_date, now(), '65', 'S', 'N', 'N', 'N', false, 'N', 2, NULL, 'u4', NULL, NULL, NULL,
         NULL, NULL, NULL, false, false, false, false, false, NULL);
      insert into nfce values ('V1', 'A');
      insert into sat (sat_ds_pedido, sat_fl_status, sat_cd_numero, sat_tx_xml) values
        ('V2', 'A', 321, '<CFe/>');
      insert into itemped (pedido, codpec, quant, valunit, valitem, idabast, cstsai,
                           vei_ds_funcionario, ven_ds_uuid) values
        ('V1', '00001', 20, 6.19, 123.8, 1, '060', '00001', 'u1'),
        ('V1', '00002', 1, 26.2, 26.2, NULL, '000', '00002', 'u1'),
        ('V2', '00001', 12.92, 6.19, 80, 2, '060', '00001', 'u2'),
        ('V3', '00001', 9.69, 6.19, 60, 3, '060', '00001', 'u3');
      insert into grupos (idq, codi, grupo) values (1, '001', 'COMBUSTIVEIS');
      update produtos set codgru = '001';
      insert into prazos (idq, codpra, nompra, tpprazo, ativo) values
        (1, '001', 'A VISTA', 'DINHEIRO', 'S'), (2, '002', 'CARTAO', 'CARTÃO', 'S'),
        (3, '003', 'NOTA', ' NOTAS ', 'S'), (4, '004', 'INTERNO', 'DINHEIRO', 'S'),
        (5, '005', 'VELHO', 'DINHEIRO', 'N');
      insert into clientes_prazo values ('000002', '001', 'N'), ('000002', '002', 'S'),
        ('000002', '004', 'N'), ('000002', '005', 'N'), ('000002', '003', 'N');
      insert into formaspagrecebida values ('V1', '003', 'NOTA', 150), ('V2', '001', 'DINHEIRO', 80),
        ('V2', '003', 'TROCO', 5);
      insert into venda_mobile values (55, 4);
      insert into fechacaixa values (current_date, '001', '1', 'S'))");
    conn.exec(testsupport::kFixtureFuellingsOfNow);
  }
};

TEST_F(VendaDaoDb, ReadersOfOneSale)
{
  TVendaDao dao(conn, false);
  EXPECT_EQ(dao.getVendaPorReferencia("V2")->ven_ds_cupom(), "12");
  // A reader that finds nothing still returns an object, with an empty reference, so callers test
  // the reference and not the pointer. The quoted text is compared as a plain code and matches no
  // sale.
  EXPECT_EQ(dao.getVendaPorReferencia("' or ''='")->ven_ds_referencia(), "");
  EXPECT_EQ(dao.readNotaSaida(501)->ven_ds_referencia(), "V1");
  EXPECT_EQ(dao.readPedidoDelivery(901)->ven_ds_referencia(), "V1");
  EXPECT_EQ(dao.readVenCdVenda(71)->ven_ds_referencia(), "V1");
  // Sale number 72 does not exist, and this lookup answers with an empty object in the same way.
  EXPECT_EQ(dao.readVenCdVenda(72)->ven_ds_referencia(), "");

  // V1 was paid with term 003, a note, so its customer, plate, total and odometer reading come
  // back.
  const auto nota = dao.getDadosNotaPromissoria("V1");
  EXPECT_EQ(nota->cli_ds_referencia(), "000002");
  EXPECT_EQ(nota->ven_ds_placa(), "ABC1234");
  EXPECT_DOUBLE_EQ(nota->ven_vl_venda(), 150);
  EXPECT_DOUBLE_EQ(nota->ven_cd_km(), 1000);
  EXPECT_EQ(nota->ven_ds_referencia(), ""); // not among the ten columns
  EXPECT_TRUE(dao.temPromissoria("V1"));
  EXPECT_FALSE(dao.temPromissoria("V2")); // a change row is no note
  // V2 also has a row of term 003, but under the name TROCO, so the data reader returns an empty
  // object just as the check above returns false.
  EXPECT_EQ(dao.getDadosNotaPromissoria("V2")->cli_ds_referencia(), "");
}

TEST_F(VendaDaoDb, PendingLists)
{
  TVendaDao dao(conn, false);
  // V2 comes first although V1 is older, because its flag 'E' sorts before V1's 'N'. V3 is
  // cancelled and V4 belongs to the other terminal.
  EXPECT_EQ(referencias(dao.getVendaPendenteAutorizadaMarka("001")),
            (std::vector<std::string>{ "V2", "V1" }));
  // V1 is model 65 and loses its authorised document here, so it leaves the list; V2 is model 59
  // and needs none. The change lasts for the rest of the test.
  conn.exec("update nfce set nfc_fl_status = 'P'");
  EXPECT_EQ(referencias(dao.getVendaPendenteAutorizadaMarka("001")),
            (std::vector<std::string>{ "V2" }));
  EXPECT_EQ(referencias(dao.getVendaPendenteAutorizadaMercaFacil("001")),
            (std::vector<std::string>{ "V2" }));
  // V1 has flag 'E' for this partner and would be listed too if its nfce row were still
  // authorised.
  EXPECT_EQ(referencias(dao.getVendaPendenteAutorizadaNoveNove("001")),
            (std::vector<std::string>{ "V2" }));
  EXPECT_EQ(referencias(dao.getVendaPendenteCanceladaMarka("001")),
            (std::vector<std::string>{ "V3" }));
  // The same sale is found for the opposite reason: V3 has 'S' for this partner and 'N' for the
  // one above, each being the value that query looks for.
  EXPECT_EQ(referencias(dao.getVendaPendenteCanceladaMercaFacil("001")),
            (std::vector<std::string>{ "V3" }));
  // Terminal 002 has just the open sale V4, so the list of cancelled sales is empty.
  EXPECT_EQ(referencias(dao.getVendaPendenteCanceladaNoveNove("002")),
            (std::vector<std::string>{}));
  EXPECT_EQ(referencias(dao.getVendaPendenteAutorizadaPontoCash("001")),
            (std::vector<std::string>{ "V2" }));
  EXPECT_EQ(referencias(dao.getVendaPendenteCanceladaPontoCash("001")),
            (std::vector<std::string>{ "V3" }));
  EXPECT_EQ(referencias(dao.getVendaPendenteAutorizadaSinapseapis("001")),
            (std::vector<std::string>{ "V2" }));
  EXPECT_EQ(referencias(dao.getVendaPendenteCanceladaSinapseapis("001")),
            (std::vector<std::string>{ "V3" }));
  // From here on the queries take no terminal. V1 is the one sale with the cashback flag set, and
  // V3 below is the one with a voucher.
  EXPECT_EQ(referencias(dao.getVendaPendenteAutorizadaCibus()), (std::vector<std::string>{ "V1" }));
  EXPECT_EQ(referencias(dao.getVendaPendenteCanceladaCibus()), (std::vector<std::string>{ "V3" }));
  EXPECT_EQ(referencias(dao.consultaVendaPendenteKMV()), (std::vector<std::string>{ "V1" }));
  EXPECT_EQ(referencias(dao.getVendaPendentePremmia()), (std::vector<std::string>{ "V3" }));
  EXPECT_EQ(dao.getVendaPendenteOnFacil().size(), 1u);
}

TEST_F(VendaDaoDb, PartnerExtracts)
{
  TVendaDao dao(conn, false);
  EXPECT_EQ(dao.getVendaCanceladasClubPetroGestaoMeta().rowCount(), 0);
  const plat::PgResult agrisal = dao.getVendaPendenteAgrisal();
  ASSERT_EQ(agrisal.rowCount(), 1);
  EXPECT_EQ(agrisal.asText(0, "idvenda"), "V2");
  const plat::PgResult farol = dao.getVendaPendenteFarol();
  ASSERT_EQ(farol.rowCount(), 1);
  // The tail is terminal 001 and coupon 7 of V1; the head matches the first five digits of the
  // store number checked further down.
  EXPECT_EQ(farol.asText(0, "cupom"), "47382_001_7");
  // The seller is stored as '00001' and comes out as the number 1, without the zeros.
  EXPECT_EQ(farol.asInt32(0, "sellercod"), 1);

  // True returns the open sales V1, V2 and V4. False keeps those with an item not tied to a
  // fuelling, and V1 is the only sale with such an item.
  EXPECT_EQ(dao.getVendaPendenteClubPetroFidelidade(true).rowCount(), 3);
  const plat::PgResult soLoja = dao.getVendaPendenteClubPetroFidelidade(false);
  ASSERT_EQ(soLoja.rowCount(), 1);
  EXPECT_EQ(soLoja.asText(0, "id_venda"), "u1");
  // The terminal row holds 'L-12', yet the extract gives 12.
  EXPECT_EQ(soLoja.asText(0, "cod_loja"), "12");

  const plat::PgResult meta = dao.getVendaPendenteClubPetroGestaoMeta();
  ASSERT_EQ(meta.rowCount(), 3);
  EXPECT_EQ(meta.asText(0, "provider_info"), "Zelvaro26.04.5.1");
  EXPECT_EQ(meta.asText(0, "store_number"), "47382516000101");

  // Sale u1 has two items and only one of them is tied to a fuelling, so the flag changes the
  // count from 2 to 1.
  EXPECT_EQ(dao.getItensVendaGestaoClubPetroFidelidade("u1", true).rowCount(), 2);
  EXPECT_EQ(dao.getItensVendaGestaoClubPetroFidelidade("u1", false).rowCount(), 1);
  const plat::PgResult gestao = dao.getItensVendaGestaoMetaClubPetro("u1");
  ASSERT_EQ(gestao.rowCount(), 2);
  const plat::PgResult farolItens = dao.getItensVendaFarol("u1");
  ASSERT_EQ(farolItens.rowCount(), 2);
  // The product code '00001' loses its leading zeros here too.
  EXPECT_EQ(farolItens.asText(0, "prodcode"), "1");

  // The pump and fuelling columns this partner's query depends on are filled here, for this test,
  // and not in the shared set-up.
  conn.exec("update bombas set bic_bl_sem_parar = true, bic_ds_ip_sem_parar = '10.0.0.9';"
            "update abastecimentos set abt_cd_status_sem_parar = 1");
  EXPECT_EQ(dao.getAbastecimentoPendenteSemParar().rowCount(), 1); // the last 15 minutes
  const plat::PgResult xodo = dao.getAbastecimentoPendenteXodo();
  ASSERT_EQ(xodo.rowCount(), 3);
  EXPECT_EQ(xodo.asText(0, "cnpj"), "47382516000101");
  const std::string dataHora = xodo.asText(0, "data_hora");
  // Ten characters of date, the T, eight of time and six of offset make 25; the checks below look
  // at the T at index 10 and the offset from index 19.
  EXPECT_EQ(dataHora.size(), 25u) << dataHora;
  EXPECT_EQ(dataHora.substr(10, 1), "T");
  EXPECT_EQ(dataHora.substr(19), "-03:00");
}

TEST_F(VendaDaoDb, StatusUpdates)
{
  TVendaDao dao(conn, false);
  // The updates do not share one key: some take the sale code, such as V2, others the identifier,
  // such as u1, and the fuelling one takes a number. Each is aimed at a chosen row so that a
  // mix-up shows in the table below.
  dao.atualizaStatusIntegracaoAgrisal("V2");
  dao.atualizaStatusIntegracaoFarol("V1");
  dao.atualizaStatusIntegracaoClubPetro("u1");
  // The optional second argument stores the partner's identifier, quote included. The call above
  // omits it, and that column stays null for V1.
  dao.atualizaStatusIntegracaoClubPetro("u2", "G'2");
  dao.atualizaStatusIntegracaoCanceladaClubPetro("u3");
  dao.atualizaStatusIntegracaoClubPetroFidelidade("u1", "{\"ok\":true}");
  // The object has just its key and three flags set. Each update should write its own column from
  // it and leave the other columns of V1 alone.
  TVenda v1;
  v1.set_ven_ds_referencia("V1");
  v1.set_ven_fl_integracao_marka("S");
  v1.set_ven_fl_integracao_mercafacil("E");
  v1.set_ven_bl_sinapseapis(true);
  dao.atualizaStatusIntegracaoMarka(v1);
  dao.atualizaStatusIntegracaoMercaFacil(v1);
  dao.atualizaStatusIntegracaoSinapseapis(v1);
  dao.atualizaStatusIntegracaoXodoApp(2);
  // Mobile sale 55 points to the number 4, so V4 is renamed to '4' to give the update below a sale
  // to find. It also makes that row sort first in the result.
  conn.exec("update pedido set codi = '4' where codi = 'V4'");
  // An empty text is the result on success; the value 111 then shows up in the row of sale '4'
  // below.
  EXPECT_EQ(dao.setCpfCnpjVendaFidelidade("111", "55"), "");
  // All four sales are read, not just the changed ones, so an update that reaches a neighbouring
  // row is caught as well.
  EXPECT_EQ(
    rows("select codi, ven_bl_integracao_agrisal, ven_bl_integracao_farol, "
         "ven_bl_integracao_clubpetro, ven_ds_global_id_club_petro, "
         "ven_bl_cancelada_clubpetro, ven_tx_integracao_fidelidade_clubpetro, "
         "ven_fl_integracao_marka, ven_fl_integracao_mercafacil, ven_bl_sinapseapis, "
         "ven_ds_identificacao_fidelidade from pedido order by codi"),
    (testsupport::Rows{
      { "4", "f", "f", "f", "<null>", "f", "<null>", "N", "N", "f", "111" },
      { "V1", "f", "t", "t", "<null>", "f", "{\"ok\":true}", "S", "E", "t", "123.456.789-01" },
      { "V2", "t", "f", "t", "G'2", "f", "<null>", "E", "N", "f", "<null>" },
      { "V3", "f", "f", "f", "<null>", "t", "<null>", "N", "S", "f", "98765432100" } }));
  // Fuelling 2 was the only one updated, so the joined list of flagged numbers holds nothing else.
  EXPECT_EQ(scalar("select string_agg(controle::text, ',') from abastecimentos where "
                   "abt_bl_integracao_xodoapp"),
            "2");
  EXPECT_TRUE(log.hasLine("SQL-UPDATE-INSERT:  UPDATE pedido  SET ven_fl_integracao_marka  = 'S' "
                          "WHERE pedido.codi  = 'V1' "))
    << log.text();

  // Statements leave a line in the log, so an unchanged log shows that this partner's update logs
  // no statement, even with a filled sale.
  const std::string antes = log.text();
  dao.atualizaStatusIntegracaoPremmia(v1);
  EXPECT_EQ(log.text(), antes);

  // The code V1' is bound as a value and matches no sale, so only the next call changes a row.
  dao.AlteraCampoEnviadoIntegracaoFidelidade("ven_bl_integracao_onfacil", true, "V1'");
  dao.AlteraCampoEnviadoIntegracaoFidelidade("ven_bl_integracao_onfacil", true, "4");
  EXPECT_EQ(scalar("select string_agg(codi, ',') from pedido where ven_bl_integracao_onfacil"),
            "4");
  EXPECT_THROW(dao.AlteraCampoEnviadoIntegracaoFidelidade("situ = 'X', ven_bl_x", true, "V4"),
               plat::EConvertError);
  // V3 was cancelled from the start, so a count of 1 shows that the refused column name left the
  // table as it was.
  EXPECT_EQ(scalar("select count(*) from pedido where situ = 'X'"), "1");
}

TEST_F(VendaDaoDb, ScalarLookUps)
{
  TVendaDao dao(conn, false);
  // Setting the sequence to 41 makes the next value 42, independent of what used it before.
  conn.exec("select setval('pedido_codi_seq', 41)");
  EXPECT_EQ(dao.getProximoReferencia(), "42");

  // Empty plate: no query at all (the table's name would fail it).
  conn.exec("alter table pedido rename to pedido_fora");
  EXPECT_EQ(dao.GetKmAnteriorVeiculo("", "V2"), 0);
  EXPECT_EQ(dao.GetKmAnterior("", ""), 0);
  // The name is restored at once, because the lookups below do need the table.
  conn.exec("alter table pedido_fora rename to pedido");

  EXPECT_EQ(dao.GetKmAnteriorVeiculo("ABC1234", ""), 1200); // V3 is cancelled
  // With V2 given, only sales before its time count, which leaves V1 and its 1000.
  EXPECT_EQ(dao.GetKmAnteriorVeiculo("ABC1234", "V2"), 1000);
  EXPECT_EQ(dao.GetKmAnteriorVeiculo("ZZZ0000", ""), 0);
  // No sale has an empty code, so the time to compare with is null and no row qualifies.
  // GetKmAnteriorVeiculo answers 1200 for the same two arguments.
  EXPECT_EQ(dao.GetKmAnterior("ABC1234", ""), 0);
  EXPECT_EQ(dao.GetKmAnterior("ABC1234", "V2"), 1000);
  conn.exec("update pedido set km = 1200.5 where codi = 'V2'");
  // The reading 1200.5 has to raise an error instead of being cut to 1200. The message names the
  // column, and PostgreSQL calls an unnamed COALESCE expression "coalesce".
  try {
    dao.GetKmAnteriorVeiculo("ABC1234", "");
    FAIL() << "a fraction read as an integer";
  } catch (const plat::EConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("coalesce"), std::string::npos) << e.what();
  }

  // V1 gives 20 litres and V2 gives 12.92, together 32.92. The second item of V1 has no fuelling
  // and drops out of the join, and V3 is cancelled.
  EXPECT_DOUBLE_EQ(dao.getSomaLitrosPlacaUltimosDiasParametrizados("ABC1234", 1), 32.92);
  EXPECT_DOUBLE_EQ(dao.getSomaLitrosPlacaUltimosDiasParametrizados("' or 1=1 --", 1), 0);
  // With the sales moved ten days back, a window of 3 days finds nothing, while one of 36500 days
  // gives the same 32.92 again.
  conn.exec("update pedido set dtfiscal = current_date - 10");
  EXPECT_DOUBLE_EQ(dao.getSomaLitrosPlacaUltimosDiasParametrizados("ABC1234", 3), 0);
  EXPECT_DOUBLE_EQ(dao.getSomaLitrosPlacaUltimosDiasParametrizados("ABC1234", 36500), 32.92);

  // Only the second item of V1 has code '000', so one matching item is enough for true; the single
  // item of V2 has '060'.
  EXPECT_TRUE(dao.temItemComCST("V1", "000"));
  EXPECT_FALSE(dao.temItemComCST("V2", "000"));

  // Without a sale of this model the maximum is null and is replaced by 1, so the first number
  // given is 2 and not 1.
  EXPECT_EQ(dao.NumeroCupomPorModelo("55"), "2");
  // V4 is model 65 already, with coupon 14, so the three coupons are 7, 12 and 14 and the next is
  // 15.
  conn.exec("update pedido set ven_ds_modelo = '65', cupom = case codi when 'V1' then '7' else "
            "'12' end where codi in ('V1', 'V2')");
  EXPECT_EQ(dao.NumeroCupomPorModelo("65"), "15");

  // The only model 59 sale so far is V2, which has its SAT number, so an empty text says that
  // nothing is pending.
  EXPECT_EQ(dao.getConsultarVendaPendenteSat(), "");
  // V4 becomes a model 59 sale without a sat row and is set one hour back, and is then the one
  // reported.
  conn.exec("update pedido set ven_ds_modelo = '59' where codi = 'V4';"
            "update pedido set ven_ts_venda = now() - interval '1 hour' where codi = 'V4'");
  EXPECT_EQ(dao.getConsultarVendaPendenteSat(), "V4");
  EXPECT_FALSE(dao.ConsultaNFENaoProcessadas().has_value());
}

TEST_F(VendaDaoDb, HostileTextsChangeNoStatement)
{
  TVendaDao dao(conn, false);
  // Quotes, backslashes, wildcards, separators and accented letters are used as ordinary keys.
  // None equals a stored value, so each lookup must give its "not found" answer without a database
  // error.
  for (const char* t : { "x' or '1'='1",
                         "a\\' or 1=1 --",
                         "%",
                         "_",
                         ";",
                         "--",
                         "'; drop table pedido; --",
                         "JOÃO ÇÃO ü €",
                         "\\",
                         "'" }) {
    EXPECT_EQ(dao.getVendaPorReferencia(t)->ven_ds_referencia(), "") << t;
    EXPECT_TRUE(dao.getVendaPendenteAutorizadaMarka(t).empty()) << t;
    // The same text serves as plate and as sale code, which covers both places where it enters the
    // statement.
    EXPECT_EQ(dao.GetKmAnteriorVeiculo(t, t), 0) << t;
    EXPECT_FALSE(dao.temPromissoria(t)) << t;
    EXPECT_EQ(dao.getItensVendaFarol(t).rowCount(), 0) << t;
    // An unknown model gives the number that starts an empty series, as with model 55 in the test
    // before.
    EXPECT_EQ(dao.NumeroCupomPorModelo(t), "2") << t;
    dao.atualizaStatusIntegracaoAgrisal(t);
    dao.AlteraCampoEnviadoIntegracaoFidelidade("ven_bl_integracao_onfacil", true, t);
  }
  // Counted after all the updates in the loop: the four sales are still there, and the flags
  // checked next are set on none of them.
  EXPECT_EQ(scalar("select count(*) from pedido"), "4");
  EXPECT_EQ(scalar("select count(*) from pedido where ven_bl_integracao_agrisal or "
                   "ven_bl_integracao_onfacil"),
            "0");
}

TEST_F(VendaDaoDb, ScreenListingsAsPacketsAndDatasets)
{
  TVendaDao dao(conn, false);
  const std::string pacote = dao.RetornaPagamentoPrazosCliente("000002");
  // Card term 002 is the customer's default, so it comes first and is spread over its six card
  // types. Terms 001 and 003 follow with one 'T' row each, which makes eight.
  EXPECT_EQ(catalogo::valoresDoPacote(pacote, "pra_ds_tipo_cartao"),
            (std::vector<std::string>{ "T", "C", "D", "V", "L", "P", "T", "T" }));
  EXPECT_EQ(catalogo::valoresDoPacote(pacote, "pra_ds_referencia").back(), "003");
  // The listing writes its statement to the log, so the start of the text must be found there.
  EXPECT_NE(log.text().find("SELECT CLIENTES_PRAZO.CODPRA as pra_ds_referencia"),
            std::string::npos);
  EXPECT_TRUE(
    catalogo::valoresDoPacote(dao.RetornaPagamentoPrazosCliente("' or ''='"), "pra_ds_referencia")
      .empty());

  // All the text filters are set at once and still match V3; the customer's name is given in lower
  // case because that comparison ignores case.
  const auto rps = dao.ConsultaRPS("C", "13", "consumidor", "001", "00002", {}, {});
  ASSERT_EQ(rps->RecordCount(), 1);
  EXPECT_EQ(rps->FieldByName("codi").AsString(), "V3");
  // V3 is the only sale of model SE and it is cancelled, so the open status has nothing to show.
  EXPECT_EQ(dao.ConsultaRPS("A", "", "", "", "", {}, {})->RecordCount(), 0);
  const auto sat = dao.ConsultaSAT("A", "", "", "", "", {}, {});
  ASSERT_EQ(sat->RecordCount(), 1);
  EXPECT_EQ(sat->FieldByName("sat_cd_numero").AsString(), "321");
  // V2 is open but already has a SAT number, which this status excludes.
  EXPECT_EQ(dao.ConsultaSAT("N", "", "", "", "", {}, {})->RecordCount(), 0);
}

TEST_F(VendaDaoDb, FiscalCouponsByStatus)
{
  // Model 59: S1 open without sale or SAT number, S2 open with a sale number,
  // S3 cancelled with a SAT number, V2 open with a SAT number.
  conn.exec(R"(
    insert into pedido (codi, clie, pdv, turno, dtem, dtfiscal, ven_ts_venda, ven_ds_modelo,
                        situ, ven_cd_venda) values
      ('S1', '000001', '001', '1', current_date, current_date, now(), '59', NULL, NULL),
      ('S2', '000001', '001', '1', current_date, current_date, now(), '59', NULL, 81),
      ('S3', '000001', '001', '1', current_date, current_date, now(), '59', 'X', NULL);
    insert into sat (sat_ds_pedido, sat_fl_status, sat_cd_numero) values ('S3', 'C', 654);)");
  TVendaDao dao(conn, false);
  // Runs the statement text itself and takes the sale code from the third column. S1, S2 and S3
  // are inserted together and share one now(), so ordering by time does not settle their order;
  // the codes are sorted to make the comparison stable.
  const auto codigos = [&](const char* status) {
    std::vector<std::string> r;
    for (const auto& linha : rows(TVendaDao::SqlConsultaSAT(status, "", "", "", "", {}, {}))) {
      r.push_back(linha[2]);
    }
    std::sort(r.begin(), r.end());
    return r;
  };
  // S2 also lacks a SAT number, but its sale number 81 keeps it out, which leaves S1.
  EXPECT_EQ(codigos("N"), (std::vector<std::string>{ "S1" }));
  EXPECT_EQ(codigos("A"), (std::vector<std::string>{ "V2" }));
  EXPECT_EQ(codigos("C"), (std::vector<std::string>{ "S3" }));
  // Without a status the only demand is a SAT number, so the cancelled S3 and the open V2 both
  // appear.
  EXPECT_EQ(codigos(""), (std::vector<std::string>{ "S3", "V2" }));
  // The same status read through the dataset method must also find exactly one sale.
  EXPECT_EQ(dao.ConsultaSAT("N", "", "", "", "", {}, {})->RecordCount(), 1);
}

TEST_F(VendaDaoDb, ListingTextsRunOnTheTables)
{
  // Rows of the payment terms: one per card type for the card term, once
  // for the others; the inactive term and term 004 never.
  const testsupport::Rows prazos = rows(TVendaDao::SqlRetornaPagamentoPrazosCliente("000002"));
  // The assertion ends the test on a wrong count, before the fixed positions below are read.
  // Columns 0, 3 and 4 are the term code, the card type and its description.
  ASSERT_EQ(prazos.size(), 8u);
  EXPECT_EQ(prazos[0][0], "002");
  EXPECT_EQ(prazos[0][3], "T");
  EXPECT_EQ(prazos[0][4], "TODOS");
  // Positions 0 to 5 belong to the card term, so this is the last of its six types.
  EXPECT_EQ(prazos[5][3], "P");
  EXPECT_EQ(prazos[5][4], "PIX");
  EXPECT_EQ(prazos[6][0], "001");
  EXPECT_EQ(prazos[6][3], "T");
  EXPECT_EQ(prazos[6][4], "");
  EXPECT_EQ(prazos[7][0], "003");
  EXPECT_EQ(rows(TVendaDao::SqlRetornaPagamentoPrazosCliente("' or ''='")).size(), 0u);

  EXPECT_EQ(rows(TVendaDao::SqlConsultaRPS("A", "", "", "", "", {}, {})).size(), 0u);
  // Only the start date is given, so the period is open at its end and today's sale V3 falls
  // inside it.
  EXPECT_EQ(
    rows(TVendaDao::SqlConsultaRPS(
           "C", "13", "consumidor", "001", "00002", TDateTime{ catalogo::dia(2020, 1, 1) }, {}))
      .size(),
    1u);
  const testsupport::Rows sat = rows(TVendaDao::SqlConsultaSAT("A", "", "", "", "", {}, {}));
  ASSERT_EQ(sat.size(), 1u);
  EXPECT_EQ(sat[0][2], "V2");
  EXPECT_EQ(rows(TVendaDao::SqlConsultaSAT("N", "", "", "", "", {}, {})).size(), 0u);
  // Quotes in the note, customer and terminal filters must still give a statement the database
  // accepts; it simply matches no row.
  EXPECT_EQ(rows(TVendaDao::SqlConsultaSAT("", "1'2", "a'b%", "0'1", "x", {}, {})).size(), 0u);
}

} // namespace
