// The dataset, JSON and table-parameter members of the data-access object on a
// real database: statement texts, rows as datasets, packets and JSON.

#include "DataTestSupport.h"
#include "TestEntities.h"
#include "data/ucGenericDao.h"
#include "platform/DateTime.h"
#include "platform/EDatabaseError.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds the double held by TDateTime, with milliseconds at 0. Leaving out the time gives
// midnight, as the date-only check on tst_dt_dia needs.
double days(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
  return plat::encodeDateTime({ y, m, d, h, n, s, 0 });
}

// One database serves the whole suite, while each test gets its own connection and log capture.
// The log is declared before the connection and so outlives it when the fixture is destroyed.
class GenericDaoDataSetDb : public testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    registrarEntidadesDeTeste();
    s_db = std::make_unique<testsupport::PgTestDatabase>("genericdaodataset");
    criaTabelasDeTeste(*s_db);
    // Has to follow the creation of movipag_pista. The copy takes over the column defaults, on
    // which the test of excluded columns relies.
    s_db->exec("CREATE TABLE movipag_copia (LIKE movipag_pista INCLUDING DEFAULTS)");
  }
  // Ends the database with the suite instead of leaving it to static destruction at program exit.
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    conn = connectTo(*s_db);
    // Tests share the tables, so each starts from empty ones. TRUNCATE alone does not reset a
    // sequence, hence the explicit restart: the first generated key in a test is 42.
    conn.exec("TRUNCATE movipag_pista; TRUNCATE movipag_copia; TRUNCATE teste_tipos; ALTER SEQUENCE "
              "movipag_pista_mvx_cd_movipag_pista_seq RESTART WITH 42");
  }

  // Leaves the key at 0 and the processed flag at false, so a test can see whether an insert
  // filled in the key.
  static TMovipagPista pista(const std::string& referencia)
  {
    TMovipagPista m;
    m.set_mvx_ds_referencia(referencia);
    m.set_mvx_js_dados("{\"a\":1}");
    m.set_mvx_ts_evento(plat::TDateTime{ days(2025, 3, 7, 14, 5, 9) });
    return m;
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  LogCapture log;
  plat::PgConnection conn;
};

std::unique_ptr<testsupport::PgTestDatabase> GenericDaoDataSetDb::s_db;

TEST_F(GenericDaoDataSetDb, IncluirDadosWithGeneratedKeyAndExcludedColumns)
{
  TGenericDAO<TMovipagPista> dao(conn, false);
  TMovipagPista m = pista("TX-1");
  // Without a key generator the object's own key is written, here 0. Text and dates are quoted,
  // the boolean is bare.
  EXPECT_EQ(data::SqlIncluirDados(TMovipagPista::ClassInfo(), m, {}, "", false, ""),
            "INSERT INTO movipag_pista ( mvx_cd_movipag_pista,mvx_ds_referencia,mvx_js_dados,"
            "mvx_ts_evento,mvx_bl_processada ) VALUES ( 0,'TX-1','{\"a\":1}','07/03/2025 14:05:09',"
            "false ) ");
  // MVX_TS_EVENTO is left out because a separator follows it and case is ignored; the final name
  // stays in the statement.
  EXPECT_EQ(data::SqlIncluirDados(TMovipagPista::ClassInfo(), m, [] { return std::string("9"); },
                                  "movipag_copia", false, "MVX_TS_EVENTO;mvx_bl_processada"),
            "INSERT INTO movipag_copia ( mvx_cd_movipag_pista,mvx_ds_referencia,mvx_js_dados,"
            "mvx_bl_processada ) VALUES ( 9,'TX-1','{\"a\":1}',false ) ")
    << "a name last in the list without a separator does not count";
  // Building the text has a side effect: the generated "9" is also stored in the entity.
  EXPECT_EQ(m.mvx_cd_movipag_pista(), 9);

  TMovipagPista novo = pista("TX-2");
  ASSERT_TRUE(dao.IncluirDados(novo, true));
  EXPECT_EQ(novo.mvx_cd_movipag_pista(), 42) << "the key comes from GetKeyGenerateValueDados";
  // Asking for a key uses it up: 42 went to the insert, this call takes 43, and the next insert
  // gets a later number.
  EXPECT_EQ(dao.GetKeyGenerateValueDados(), "43");
  EXPECT_EQ(s_db->scalar("SELECT mvx_ds_referencia FROM movipag_pista WHERE mvx_cd_movipag_pista = 42"),
            "TX-2");
  TMovipagPista copia = pista("TX-3");
  copia.set_mvx_cd_movipag_pista(7);
  // The trailing comma is needed, since a name counts as excluded only when a separator follows
  // it.
  ASSERT_TRUE(dao.IncluirDados(copia, false, "movipag_copia", false, "mvx_ts_evento,"));
  // The object carries a date in March 2025, so a value within the last hour can only come from
  // the column default.
  EXPECT_EQ(s_db->scalar("SELECT count(*) FROM movipag_copia WHERE mvx_cd_movipag_pista = 7 AND "
                         "mvx_ts_evento > now() - interval '1 hour'"),
            "1")
    << "the excluded column takes its default";
  EXPECT_EQ(log.text(), "") << "nothing is logged";

  // Hostile texts are quoted; NUL is refused; table names are checked.
  TMovipagPista hostil = pista("a'b\\c;d -- x");
  ASSERT_TRUE(dao.IncluirDados(hostil, true));
  EXPECT_EQ(dao.ReadDados(hostil.mvx_cd_movipag_pista())->mvx_ds_referencia(), "a'b\\c;d -- x");
  // The explicit length 3 keeps the NUL inside the string; built from the literal alone, it would
  // end after "a".
  TMovipagPista nul = pista(std::string("a\0b", 3));
  EXPECT_THROW(dao.IncluirDados(nul, false), data::EInvalidSqlValue);
  EXPECT_THROW(dao.IncluirDados(copia, false, "movipag_copia; DROP TABLE x"), data::EUnsafeStatement);
  EXPECT_THROW(dao.IncluirDados(copia, false, "\"x\""), data::EUnsafeStatement);
}

TEST_F(GenericDaoDataSetDb, AlterarDadosLogsAndRunsOnItsConnection)
{
  TGenericDAO<TMovipagPista> dao(conn, false);
  TMovipagPista m = pista("TX-1");
  ASSERT_TRUE(dao.IncluirDados(m, true));
  m.set_mvx_ds_referencia("TX-9");
  m.set_mvx_bl_processada(true);
  plat::PgConnection outra = connectTo(*s_db);
  // The false result does not mean that nothing was written: the checks below find the new value
  // in the table.
  EXPECT_FALSE(dao.AlterarDados(m, "mvx_ds_referencia", "", false, outra));
  EXPECT_TRUE(log.hasLine("SQL-UPDATE: UPDATE movipag_pista SET  mvx_ds_referencia = 'TX-9' WHERE "
                          "mvx_cd_movipag_pista = 42"))
    << log.text();
  // The entity has the processed flag set to true, but only the listed column is written, so the
  // stored flag is still false.
  EXPECT_EQ(s_db->scalar("SELECT mvx_ds_referencia || mvx_bl_processada FROM movipag_pista"), "TX-9false");
  // An empty column list writes the other columns as well, and the table may be given by its class
  // name.
  EXPECT_FALSE(dao.AlterarDados(m, "", "TMovipagPista", false, outra));
  // The driver returns a lone boolean as "t", whereas the concatenation above casts it to the word
  // "false".
  EXPECT_EQ(s_db->scalar("SELECT mvx_bl_processada FROM movipag_pista"), "t");

  // Secrets stay masked in both lines; ReadOnly columns are set here.
  TGenericDAO<TTesteTipos> tipos(conn, false);
  TTesteTipos t;
  t.set_tst_cd_codigo(1);
  t.set_tst_cd_parte(2);
  t.set_tst_ds_senha("segredo");
  t.set_tst_ds_fixo("fixo");
  ASSERT_TRUE(tipos.IncluirDados(t, false));
  // Names match in any case, and here the last one counts without a separator, unlike the
  // exclusion list of IncluirDados. Both parts of the key go into the WHERE clause.
  tipos.AlterarDados(t, "TST_DS_SENHA,tst_ds_fixo", "", false, conn);
  EXPECT_TRUE(log.hasLine("SQL-UPDATE: UPDATE teste_tipos SET  tst_ds_senha = '***',tst_ds_fixo = "
                          "'fixo' WHERE tst_cd_codigo = 1 AND tst_cd_parte = 2"))
    << log.text();
  EXPECT_EQ(log.text().find("segredo"), std::string::npos);

  TConfigPistaPDV semChave;
  EXPECT_THROW(TGenericDAO<TConfigPistaPDV>(conn, false).AlterarDados(semChave, "", "", false, conn),
               data::EUnsafeStatement);
}

TEST_F(GenericDaoDataSetDb, ExcluirDadosAndReadDados)
{
  TGenericDAO<TMovipagPista> dao(conn, false);
  TMovipagPista m = pista("TX-1");
  ASSERT_TRUE(dao.IncluirDados(m, true));
  // The key is written as a quoted literal even when it is an integer; PostgreSQL converts '42' to
  // the type of the column.
  EXPECT_EQ(data::SqlReadDados(TMovipagPista::ClassInfo(), data::Variant(std::int64_t{ 42 }), "", ""),
            "SELECT mvx_cd_movipag_pista,mvx_ds_referencia,mvx_js_dados,mvx_ts_evento,"
            "mvx_bl_processada FROM movipag_pista WHERE mvx_cd_movipag_pista = '42'");
  EXPECT_EQ(data::SqlReadDados(TMovipagPista::ClassInfo(), data::Variant(std::string("O'x")),
                               "movipag_copia", "TMovipagPista.mvx_ds_referencia"),
            "SELECT mvx_cd_movipag_pista,mvx_ds_referencia,mvx_js_dados,mvx_ts_evento,"
            "mvx_bl_processada FROM movipag_copia WHERE movipag_pista.mvx_ds_referencia   = 'O''x'")
    << "a class reference is translated as the translator writes it";
  const auto lido = dao.ReadDados(std::int64_t{ 42 });
  EXPECT_EQ(lido->mvx_ds_referencia(), "TX-1");
  EXPECT_EQ(lido->mvx_ts_evento().value, days(2025, 3, 7, 14, 5, 9));
  // An empty table name means the entity's own table, and the third argument replaces the key as
  // the search column.
  EXPECT_EQ(dao.ReadDados(std::string("TX-1"), "", "mvx_ds_referencia")->mvx_cd_movipag_pista(), 42);
  EXPECT_EQ(dao.ReadDados(std::int64_t{ 99 })->mvx_cd_movipag_pista(), 0) << "no row: empty values";
  // The column argument goes into the statement unquoted, so anything beyond a name is refused
  // before it runs.
  EXPECT_THROW(dao.ReadDados(std::int64_t{ 1 }, "", "x = 1 OR 1"), data::EUnsafeStatement);

  EXPECT_EQ(data::SqlExcluirDados(TMovipagPista::ClassInfo(), m, "movipag_copia"),
            "DELETE  FROM movipag_copia WHERE mvx_cd_movipag_pista = 42");
  // The copy is empty, so no row is deleted and the result is false; the next call removes the
  // real row and gives true.
  EXPECT_FALSE(dao.ExcluirDados(m, "movipag_copia"));
  EXPECT_TRUE(dao.ExcluirDados(m));
  EXPECT_EQ(s_db->scalar("SELECT count(*) FROM movipag_pista"), "0");
  TConfigPistaPDV semChave;
  EXPECT_THROW(TGenericDAO<TConfigPistaPDV>(conn, false).ExcluirDados(semChave), data::EUnsafeStatement);
}

TEST_F(GenericDaoDataSetDb, QueriesAsDatasetsPacketsAndJson)
{
  TGenericDAO<TMovipagPista> dao(conn, false);
  // The two inserts take the keys 42 and 43, which the JSON and the single-row packet below rely
  // on.
  for (const char* referencia : { "A", "B" }) {
    TMovipagPista m = pista(referencia);
    ASSERT_TRUE(dao.IncluirDados(m, true));
  }
  // The result is the number of rows changed.
  EXPECT_EQ(dao.ExecutarDireto("UPDATE movipag_pista SET mvx_bl_processada = true"), 2);

  plat::ClientDataSet cds;
  // The text is given in class terms and translated. The call both fills the caller's dataset and
  // returns that dataset's packet.
  const std::string xml = dao.ConsultarSql(
    cds, "select TMovipagPista.mvx_ds_referencia from TMovipagPista order by 1", true, false);
  EXPECT_EQ(cds.RecordCount(), 2);
  EXPECT_EQ(xml, cds.XMLData());
  EXPECT_EQ(xml,
            R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
            R"(<FIELD attrname="mvx_ds_referencia" fieldtype="string.uni" WIDTH="100"/></FIELDS>)"
            R"(<PARAMS/></METADATA><ROWDATA><ROW mvx_ds_referencia="A"/><ROW mvx_ds_referencia="B"/>)"
            R"(</ROWDATA></DATAPACKET>)");
  // Here the final true runs the text as it stands, so it has to use the real table name; the
  // packet is the same.
  EXPECT_EQ(dao.ConsultarSql("select mvx_ds_referencia from movipag_pista order by 1", false, true), xml);
  EXPECT_THROW(dao.ConsultarSql("select * from TMovipagPista", false, true), plat::EDatabaseError)
    << "pbSqlDireto runs the text untranslated";
  EXPECT_EQ(dao.ConsultarSqlComExecute("select mvx_ds_referencia from TMovipagPista order by 1", true), xml);
  // Rows become an array under OBJ, with numbers and booleans unquoted.
  EXPECT_EQ(dao.ConsultarSqlJson(
              "select mvx_cd_movipag_pista, mvx_ds_referencia, mvx_bl_processada from TMovipagPista "
              "order by 1",
              true),
            R"({"OBJ":[{"mvx_cd_movipag_pista":42,"mvx_ds_referencia":"A","mvx_bl_processada":true},)"
            R"({"mvx_cd_movipag_pista":43,"mvx_ds_referencia":"B","mvx_bl_processada":true}]})");

  // Follows one row through a whole circle: from the database to a packet, from the packet to a
  // fresh dataset, and from there to an object.
  const std::string registro = dao.ReadCdsXml(std::int64_t{ 43 });
  plat::ClientDataSet lido;
  lido.setXMLData(registro);
  EXPECT_EQ(lido.RecordCount(), 1);
  EXPECT_EQ(lido.FieldByName("mvx_ds_referencia").AsString(), "B");
  EXPECT_EQ(lido.FieldByName("mvx_ts_evento").AsDateTime(), days(2025, 3, 7, 14, 5, 9));
  EXPECT_EQ(TGenericDAO<TMovipagPista>::desmontaObjCds(lido)->mvx_cd_movipag_pista(), 43);

  auto novo = dao.CriaCdsSql("select 1 as um");
  EXPECT_EQ(novo->FieldByName("um").AsInteger(), 1);
  // CdsSql refills the caller's dataset and returns a reference to it, which the address
  // comparison proves. CriaCdsSql above hands back a new one.
  EXPECT_EQ(&dao.CdsSql("select 2 as dois", cds, "sqlConsultar"), &cds);
  EXPECT_EQ(cds.FieldByName("dois").AsInteger(), 2);
}

TEST_F(GenericDaoDataSetDb, ObjectsFromDatasets)
{
  TGenericDAO<TTesteTipos> dao(conn, false);
  // Each column exercises another conversion. 9000000000 does not fit in 32 bits, the name has
  // blanks on both sides, and one integer is null.
  auto cds = dao.CriaCdsSql(
    "SELECT 1 AS tst_cd_codigo, 2::int2 AS tst_cd_parte, 9000000000::int8 AS tst_cd_grande, "
    "'  nome  '::varchar(20) AS tst_ds_nome, 12.5::numeric(10,2) AS tst_vl_livre, true AS "
    "tst_bl_ativo, '2024-02-29'::date AS tst_dt_dia, '\\x0001ff'::bytea AS tst_bt_dados, "
    "null::int4 AS tst_cd_fk_antes, 'abc'::text AS tst_ds_senha");
  const auto t = TGenericDAO<TTesteTipos>::desmontaObjCds(*cds);
  EXPECT_EQ(t->tst_cd_codigo(), 1);
  EXPECT_EQ(t->tst_cd_parte(), 2);
  EXPECT_EQ(t->tst_cd_grande(), 9000000000LL);
  // Blanks at both ends are trimmed on the way into the property.
  EXPECT_EQ(t->tst_ds_nome(), "nome");
  EXPECT_DOUBLE_EQ(t->tst_vl_livre(), 12.5);
  EXPECT_TRUE(t->tst_bl_ativo());
  EXPECT_EQ(t->tst_dt_dia().value, days(2024, 2, 29));
  // A null column leaves the integer at 0, so the object cannot tell null from zero.
  EXPECT_EQ(t->tst_cd_fk_antes(), 0);
  EXPECT_EQ(t->tst_ds_senha(), "abc");
  EXPECT_EQ(t->tst_bt_dados(), plat::Bytes({ 0, 1, 255 }));
  auto texto = dao.CriaCdsSql("SELECT '\\x0001ff'::bytea AS tst_ds_nome, ''::bytea AS tst_ds_senha");
  TTesteTipos base64;
  // Set beforehand so that overwriting it with an empty text would be noticed.
  base64.set_tst_ds_senha("fica");
  data::FillFromDataSet(TTesteTipos::ClassInfo(), base64, *texto);
  // The bytes 00 01 FF split into the six-bit groups 0, 0, 7 and 63, which Base64 writes as A, A,
  // H and /.
  EXPECT_EQ(base64.tst_ds_nome(), "AAH/") << "a blob to a text property: its Base64 text";
  EXPECT_EQ(base64.tst_ds_senha(), "fica") << "an empty blob gives nothing";

  // StringJson takes no object: it gives the JSON of a default-constructed entity, usable as a
  // template of its fields.
  EXPECT_EQ(TGenericDAO<TMovipagPista>::StringJson(), UtilsXE::ObjetoToJson(TMovipagPista(), false));
  // The number keeps its digits as written in the source, so 1.50 is not shortened to 1.5.
  EXPECT_EQ(TGenericDAO<TMovipagPista>::getCampoJsonString(R"({"OBJ":{"A":1.50}})", "A", "OBJ"), "1.50");
}

} // namespace
