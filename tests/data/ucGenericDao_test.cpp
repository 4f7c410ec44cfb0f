// The statement builders and literal rules, and the parts a large read is cut
// into, without a database.

#include "ReadRowsThreads.h"
#include "TestEntities.h"
#include "data/ucEmpresa.h"
#include "data/ucGenericDao.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using data::SqlDelete;
using data::SqlInsert;
using data::SqlSelect;
using data::SqlUpdate;

namespace {

// Gives a moment as a day count with the time of day as its fraction. Day 0 is 30/12/1899, so
// days(1899, 12, 29) is -1, and the trailing arguments left out mean midnight.
double days(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
  return plat::encodeDateTime({ y, m, d, h, n, s, 0 });
}

/// Keeps the process's format settings and restores them.
class SettingsGuard
{
public:
  // Copies the settings at construction, so a test has to declare the guard before its first
  // setter call; a change made earlier would be saved as if it were the original.
  SettingsGuard()
    : m_saved(plat::formatSettings().get())
  {}
  // Runs however the test body ends, also when an exception leaves it, so changed separators do
  // not leak into the tests that follow.
  ~SettingsGuard() { plat::formatSettings().set(m_saved); }

private:
  plat::FormatSettings::Values m_saved;
};

// The key and the processed flag are left unset on purpose: a key other than 0 in a statement then
// came from the generator, and the flag shows as false.
TMovipagPista exampleTransaction()
{
  TMovipagPista m;
  m.set_mvx_ds_referencia("TX-77");
  m.set_mvx_js_dados("{}");
  m.set_mvx_ts_evento(plat::TDateTime{ days(2025, 3, 7, 14, 5, 9) });
  return m;
}

// A generator hands its key over as text, and SqlInsert converts it to the type of the key
// property. The fixed value lets whole statements be compared.
const data::KeyGenerator k42 = [] { return std::string("42"); };

TEST(GenericDaoStatements, WorkedExampleOfThePaymentTransaction)
{
  SettingsGuard guard;
  const auto& cls = TMovipagPista::ClassInfo();
  TMovipagPista m = exampleTransaction();

  // SqlInsert also changes the object: the generated key is written back into m. The update and
  // delete below depend on this, since their WHERE takes the 42 from m.
  const auto insert = SqlInsert(cls, m, false, "", k42);
  EXPECT_EQ(insert.Sql,
            "INSERT INTO movipag_pista ( mvx_cd_movipag_pista,mvx_ds_referencia,mvx_js_dados,"
            "mvx_ts_evento,mvx_bl_processada ) VALUES ( 42,'TX-77','{}','07/03/2025 14:05:09',"
            "false ) ");
  EXPECT_EQ(insert.Log, insert.Sql);
  EXPECT_EQ(m.mvx_cd_movipag_pista(), 42);

  // The generator still runs when the list keeps the object's own key.
  TMovipagPista own = exampleTransaction();
  int generated = 0;
  // The list names the key column, so the object's own key, still 0 here, goes into VALUES and the
  // generated 43 is dropped. The counter shows the call was made anyway, which on a real sequence
  // uses up a number.
  const auto keep = SqlInsert(cls, own, false, "mvx_cd_movipag_pista", [&] {
    ++generated;
    return std::string("43");
  });
  EXPECT_EQ(generated, 1);
  EXPECT_NE(keep.Sql.find("VALUES ( 0,'TX-77'"), std::string::npos) << keep.Sql;
  EXPECT_EQ(own.mvx_cd_movipag_pista(), 0);

  m.set_mvx_bl_processada(true);
  // The key appears in the WHERE clause and not in the SET list, so an update cannot move a row to
  // another key.
  EXPECT_EQ(SqlUpdate(cls, m, false).Sql,
            "UPDATE movipag_pista SET  mvx_ds_referencia = 'TX-77',mvx_js_dados = '{}',"
            "mvx_ts_evento = '07/03/2025 14:05:09',mvx_bl_processada = true WHERE "
            "mvx_cd_movipag_pista = 42");
  EXPECT_EQ(SqlDelete(cls, m).Sql, "DELETE  FROM movipag_pista WHERE mvx_cd_movipag_pista = 42");
  EXPECT_EQ(SqlSelect(cls, "mvx_cd_movipag_pista", std::int64_t{ 42 }),
            "SELECT mvx_cd_movipag_pista,mvx_ds_referencia,mvx_js_dados,mvx_ts_evento,"
            "mvx_bl_processada FROM movipag_pista WHERE mvx_cd_movipag_pista = '42'");
  EXPECT_EQ(
    data::ListarFieldsTabela(cls, false, false),
    "SELECT movipag_pista.mvx_cd_movipag_pista as mvx_cd_movipag_pista, "
    "movipag_pista.mvx_ds_referencia as mvx_ds_referencia, movipag_pista.mvx_js_dados as "
    "mvx_js_dados, movipag_pista.mvx_ts_evento as mvx_ts_evento, movipag_pista.mvx_bl_processada "
    "as mvx_bl_processada  FROM movipag_pista");
}

TEST(GenericDaoStatements, KeyListsThatKeepTheObjectsKey)
{
  struct Caso
  {
    const char* lista;
    bool mantem;
  };
  // The key is kept when its name is the whole list, in either case, or is followed by "," or ";".
  // As the last name of a longer list it does not count, and the generated key is used. Callers
  // that pass several names depend on this order.
  const Caso casos[] = {
    { "mvx_cd_movipag_pista", true },
    { "MVX_CD_MOVIPAG_PISTA", true },
    { "a,mvx_cd_movipag_pista,b", true },
    { "mvx_cd_movipag_pista;x", true },
    { "a,mvx_cd_movipag_pista", false },
    { "outro", false },
    { "", false },
  };
  for (const auto& c : casos) {
    TMovipagPista m = exampleTransaction();
    // Any value but 0 and 42 will do: the key found afterwards, in the object and in the
    // statement, then tells which of the two was used.
    m.set_mvx_cd_movipag_pista(7);
    const auto s = SqlInsert(TMovipagPista::ClassInfo(), m, false, c.lista, k42);
    EXPECT_EQ(m.mvx_cd_movipag_pista(), c.mantem ? 7 : 42) << c.lista;
    EXPECT_NE(s.Sql.find(c.mantem ? "VALUES ( 7," : "VALUES ( 42,"), std::string::npos) << c.lista;
  }
}

TEST(GenericDaoStatements, LiteralRules)
{
  SettingsGuard guard;
  // With "," as the decimal separator, a float literal that took the process's settings would come
  // out as 1234,5 and break the value list. The float cases further down therefore prove that "."
  // is written regardless.
  plat::formatSettings().setDecimalSeparator(',');
  plat::formatSettings().setThousandSeparator('.');
  const auto& cls = TTesteTipos::ClassInfo();
  // Builds the literal of one property. comma appends the list separator, fk and zero each turn an
  // integer 0 into null, and dec stays 0 here, which leaves floats uncut. The result of
  // FindProperty is dereferenced unchecked, so prop must name a property of the class.
  auto lit = [&](const char* prop,
                 const TTesteTipos& t,
                 bool comma = false,
                 bool fk = false,
                 bool zero = false,
                 int dec = 0) {
    return data::GetValueSql(*cls.FindProperty(prop), t, comma, fk, zero, dec);
  };

  // A fresh object shows what unset values become: dates, times and empty texts are null, while
  // numbers and booleans keep a real value unless a flag says otherwise.
  TTesteTipos t;
  EXPECT_EQ(lit("tst_ts_evento", t), "null");
  EXPECT_EQ(lit("tst_tm_hora", t, true), "null,");
  EXPECT_EQ(lit("tst_dt_dia", t), "null");
  EXPECT_EQ(lit("tst_cd_codigo", t), "0");
  // The null of an integer carries a leading space that the null of dates and texts lacks. It is
  // why whole statements show two spaces in "tst_cd_fk_antes =  null".
  EXPECT_EQ(lit("tst_cd_codigo", t, true, true), " null,");
  EXPECT_EQ(lit("tst_cd_grande", t, false, false, true), " null");
  EXPECT_EQ(lit("tst_ds_nome", t), "null");
  EXPECT_EQ(lit("tst_vl_livre", t, false, true, true), "0"); // floats are never null
  EXPECT_EQ(lit("tst_bl_ativo", t), "false");
  EXPECT_EQ(lit("tst_bt_dados", t, true), "decode('', 'base64') ,");

  t.set_tst_ts_evento(plat::TDateTime{ days(2025, 3, 7, 14, 5, 9) });
  // The date part is day 0, so the value is only the fraction of the day: 28801 of 86400 seconds
  // for 08:00:01.
  t.set_tst_tm_hora(plat::TTime{ days(1899, 12, 30, 8, 0, 1) });
  t.set_tst_dt_dia(plat::TDate{ days(1899, 12, 29) }); // negative: written
  t.set_tst_cd_codigo(-7);
  t.set_tst_cd_grande(9000000000LL);
  t.set_tst_ds_nome("D'Avila");
  t.set_tst_bl_ativo(true);
  t.set_tst_bt_dados({ 0x00, 0xff, 'A' });
  EXPECT_EQ(lit("tst_ts_evento", t), "'07/03/2025 14:05:09'");
  EXPECT_EQ(lit("tst_tm_hora", t), "'08:00:01'");
  EXPECT_EQ(lit("tst_dt_dia", t), "'1899-12-29'");
  // Both null switches are on, but they act on 0 alone: -7 is written as it is, without the
  // leading space of the null form.
  EXPECT_EQ(lit("tst_cd_codigo", t, true, true, true), "-7,");
  EXPECT_EQ(lit("tst_cd_grande", t), "9000000000");
  EXPECT_EQ(lit("tst_ds_nome", t, true), "'D''Avila',");
  EXPECT_EQ(lit("tst_bl_ativo", t), "true");
  EXPECT_EQ(lit("tst_bt_dados", t), "decode('AP9B', 'base64') ");

  // Dates and times take the process's own separators; ISO dates keep "-".
  plat::formatSettings().setDateSeparator('.');
  plat::formatSettings().setTimeSeparator('h');
  EXPECT_EQ(lit("tst_ts_evento", t), "'07.03.2025 14h05h09'");
  EXPECT_EQ(lit("tst_tm_hora", t), "'08h00h01'");
  EXPECT_EQ(lit("tst_dt_dia", t), "'1899-12-29'");

  // Bytes in the MIME form: 76 characters a line, CR LF between lines.
  t.set_tst_bt_dados(data::TBytes(60, 0));
  // 60 bytes make 80 base64 characters without padding: one full line of 76, a line break, and the
  // remaining 4. No line break follows the last line.
  EXPECT_EQ(lit("tst_bt_dados", t),
            "decode('" + std::string(76, 'A') + "\r\n" + std::string(4, 'A') + "', 'base64') ");

  // Floats: the general format, always with "."
  struct Num
  {
    double v;
    const char* text;
  };
  // The format keeps 15 significant digits, so 0.1 + 0.2 loses its binary tail and gives 0.3. An
  // integer part of 15 digits is still written out, while 1e15 needs 16 and changes to the
  // exponent form. On the small side 0.00001 stays plain and 1.5e-7 does not.
  const Num nums[] = {
    { 1234.5, "1234.5" }, { -0.25, "-0.25" },
    { 0.1 + 0.2, "0.3" }, { 1.0 / 3, "0.333333333333333" },
    { 1e15, "1E15" },     { 123456789012345.0, "123456789012345" },
    { 1.5e-7, "1.5E-7" }, { 0.00001, "0.00001" },
    { 2.5e20, "2.5E20" }, { 33.33, "33.33" },
    { 50, "50" },
  };
  for (const auto& n : nums) {
    t.set_tst_vl_livre(n.v);
    EXPECT_EQ(lit("tst_vl_livre", t), n.text) << n.v;
  }
}

TEST(GenericDaoStatements, TruncarCutsInsertsWhateverTheDecimalSeparator)
{
  SettingsGuard guard;
  const auto& cls = TTesteTipos::ClassInfo();
  for (const char sep : { ',', '.' }) {
    plat::formatSettings().setDecimalSeparator(sep);
    // The two separators have to differ, so each pass swaps both.
    plat::formatSettings().setThousandSeparator(sep == ',' ? '.' : ',');
    TTesteTipos t;
    t.set_tst_cd_codigo(1);
    t.set_tst_vl_truncado(1.239);
    t.set_tst_vl_livre(1.239);
    const auto insert = SqlInsert(cls, t, false, "", {});
    // The two neighbouring columns hold the same 1.239, and only the one with Truncar is cut.
    // Rounding would have given 1.24.
    EXPECT_NE(insert.Sql.find(",1.23,1.239,"), std::string::npos) << sep << insert.Sql;
    t.set_tst_vl_truncado(-1.239);
    // The cut goes towards zero: rounding down would turn -1.239 into -1.24.
    EXPECT_NE(SqlInsert(cls, t, false, "", {}).Sql.find(",-1.23,"), std::string::npos);
    t.set_tst_vl_truncado(0.29);
    // In binary floating point 0.29 * 100 is slightly below 29, so a plain multiply, cut and
    // divide would give 0.28. This value guards against such a shortcut.
    EXPECT_NE(SqlInsert(cls, t, false, "", {}).Sql.find(",0.29,"), std::string::npos);
    // The update does not consult Truncar.
    t.set_tst_vl_truncado(1.239);
    EXPECT_NE(SqlUpdate(cls, t, false).Sql.find("tst_vl_truncado = 1.239,"), std::string::npos);
  }
}

TEST(GenericDaoStatements, AttributeOrderReadOnlyZeroAsNullAndCompositeKeys)
{
  const auto& cls = TTesteTipos::ClassInfo();
  TTesteTipos t;
  t.set_tst_cd_codigo(5);
  t.set_tst_cd_parte(1);
  t.set_tst_ds_fixo("fixo");

  // With an empty generator the object's own keys, 5 and 1, go into VALUES.
  const auto insert = SqlInsert(cls, t, false, "", {});
  EXPECT_EQ(insert.Sql.substr(0, insert.Sql.find(" VALUES")),
            "INSERT INTO teste_tipos ( tst_cd_codigo,tst_cd_parte,tst_cd_fk_antes,"
            "tst_cd_fk_depois,tst_cd_grande,tst_ds_nome,tst_ds_senha,tst_ds_fixo,tst_vl_truncado,"
            "tst_vl_livre,tst_vl_moeda,tst_vl_estendido,tst_bl_ativo,tst_dt_dia,tst_tm_hora,"
            "tst_ts_evento )"); // the empty byte array takes no column
  // ForeingKey before FieldName makes 0 null; after it, it does not.
  EXPECT_NE(
    insert.Sql.find("VALUES ( 5,1, null,0,0,null,null,'fixo',0,0,0,0,false,null,null,null ) "),
    std::string::npos)
    << insert.Sql;

  // The read-only tst_ds_fixo is missing from the SET list although the insert wrote it, and the
  // byte column is missing because it is empty. Both key columns move to the WHERE clause, joined
  // by AND; with one of them left out, the statement could hit several rows.
  const auto update = SqlUpdate(cls, t, false);
  EXPECT_EQ(
    update.Sql,
    "UPDATE teste_tipos SET  tst_cd_fk_antes =  null,tst_cd_fk_depois = 0,tst_cd_grande = "
    "0,tst_ds_nome = null,tst_ds_senha = null,tst_vl_truncado = 0,tst_vl_livre = "
    "0,tst_vl_moeda = 0,tst_vl_estendido = 0,tst_bl_ativo = false,tst_dt_dia = "
    "null,tst_tm_hora = null,tst_ts_evento = null WHERE tst_cd_codigo = 5 AND tst_cd_parte = 1");
  // Zero as null: every integer 0 outside the key.
  EXPECT_NE(SqlUpdate(cls, t, true).Sql.find("tst_cd_fk_depois =  null,tst_cd_grande =  null,"),
            std::string::npos);
  // The switch works for inserts too: the second and third null were 0 in the insert above.
  EXPECT_NE(SqlInsert(cls, t, true, "", {}).Sql.find("VALUES ( 5,1, null, null, null,"),
            std::string::npos);
  EXPECT_EQ(SqlDelete(cls, t).Sql,
            "DELETE  FROM teste_tipos WHERE tst_cd_codigo = 5 AND tst_cd_parte = 1");
}

TEST(GenericDaoStatements, SecretValuesAreMaskedInTheLogCopyOnly)
{
  const auto& cls = TTesteTipos::ClassInfo();
  TTesteTipos t;
  t.set_tst_cd_codigo(5);
  // The quote inside the secret makes its SQL form differ from the raw text. The log checks search
  // for the part before the quote, so they would catch either form.
  t.set_tst_ds_senha("s3cr3t'pw");
  const auto insert = SqlInsert(cls, t, false, "", {});
  EXPECT_NE(insert.Sql.find("'s3cr3t''pw'"), std::string::npos);
  EXPECT_EQ(insert.Log.find("s3cr3t"), std::string::npos);
  EXPECT_NE(insert.Log.find(",'***',"), std::string::npos);
  const auto update = SqlUpdate(cls, t, false);
  EXPECT_EQ(update.Log.find("s3cr3t"), std::string::npos);
  EXPECT_NE(update.Log.find("tst_ds_senha = '***',"), std::string::npos);
  // An empty secret is shown as the null it is.
  t.set_tst_ds_senha("");
  EXPECT_EQ(SqlInsert(cls, t, false, "", {}).Log, SqlInsert(cls, t, false, "", {}).Sql);
}

TEST(GenericDaoStatements, RefusesStatementsThatCouldNotBeRightOrWouldTouchEveryRow)
{
  // The WHERE clause is built from the key columns. Without any, an update or delete would apply
  // to the whole table, so the builders throw instead of returning a statement.
  TEmpresa e; // no key column
  EXPECT_THROW(SqlUpdate(TEmpresa::ClassInfo(), e, false), data::EUnsafeStatement);
  EXPECT_THROW(SqlDelete(TEmpresa::ClassInfo(), e), data::EUnsafeStatement);
  TConfigPistaPDV c;
  EXPECT_THROW(SqlDelete(TConfigPistaPDV::ClassInfo(), c), data::EUnsafeStatement);
  // Reading without a key column reads the first row: no WHERE.
  EXPECT_EQ(SqlSelect(TEmpresa::ClassInfo(), "", std::int64_t{ 0 }).find("WHERE"),
            std::string::npos);
  // The first 26 characters are enough to show that the column list starts in place, without
  // repeating all the columns of the class.
  EXPECT_EQ(SqlSelect(TEmpresa::ClassInfo(), "", std::int64_t{ 0 }).substr(0, 26),
            "SELECT idq,cnpj,inscricao_");

  const auto& cls = TTesteTipos::ClassInfo();
  // NaN and the infinities have no plain numeric literal in SQL; written unquoted they would be
  // read as names. Insert and update both have to refuse them.
  for (const double bad : { std::nan(""),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity() }) {
    TTesteTipos t;
    t.set_tst_vl_livre(bad);
    EXPECT_THROW(SqlInsert(cls, t, false, "", {}), data::EInvalidSqlValue);
    t.set_tst_cd_codigo(1);
    EXPECT_THROW(SqlUpdate(cls, t, false), data::EInvalidSqlValue);
  }
  TTesteTipos nul;
  // The length is given because a string built from the bare literal would end at the zero byte
  // and hold just "a". PostgreSQL texts cannot contain that byte.
  nul.set_tst_ds_nome(std::string("a\0b", 3));
  EXPECT_THROW(SqlInsert(cls, nul, false, "", {}), data::EInvalidSqlValue);
  EXPECT_THROW(SqlSelect(cls, "tst_ds_nome", std::string("a\0b", 3)), data::EInvalidSqlValue);

  // A generated key that is no number cannot go into an integer key.
  TMovipagPista m = exampleTransaction();
  EXPECT_THROW(SqlInsert(TMovipagPista::ClassInfo(), m, false, "", [] { return std::string("x"); }),
               plat::EConvertError);
}

TEST(GenericDaoStatements, SelectQuotesTheValueWhateverItsType)
{
  const auto& cls = TVendaItem::ClassInfo();
  // An integer is quoted like a text; PostgreSQL converts the quoted literal to the type of the
  // column it is compared with.
  EXPECT_EQ(SqlSelect(cls, "idq", std::int64_t{ 5 }),
            "SELECT idq,pedido,codpec,quant FROM itemped WHERE idq = '5'");
  EXPECT_EQ(SqlSelect(cls, "codpec", std::string("O'1")),
            "SELECT idq,pedido,codpec,quant FROM itemped WHERE codpec = 'O''1'");
  // An empty Variant is compared as an empty text. A comparison with null would be true for no
  // row.
  EXPECT_EQ(SqlSelect(cls, "codpec", data::Variant{}),
            "SELECT idq,pedido,codpec,quant FROM itemped WHERE codpec = ''");
}

TEST(GenericDaoStatements, ColumnListVariants)
{
  const auto& cls = TMovipagPista::ClassInfo();
  // The first flag leaves out SELECT and FROM, for use inside a larger statement, and the second
  // leaves out the "as" aliases. The bare list ends in a space.
  EXPECT_EQ(data::ListarFieldsTabela(cls, true, true),
            "movipag_pista.mvx_cd_movipag_pista, movipag_pista.mvx_ds_referencia, "
            "movipag_pista.mvx_js_dados, movipag_pista.mvx_ts_evento, "
            "movipag_pista.mvx_bl_processada ");
  EXPECT_EQ(data::ListarFieldsTabela(TVendaItem::ClassInfo(), false, true),
            "SELECT itemped.idq, itemped.pedido, itemped.codpec, itemped.quant  FROM itemped");
  // A class with neither columns nor table gives the bare skeleton instead of an error, so the
  // caller gets a text that is no valid statement.
  EXPECT_EQ(data::ListarFieldsTabela(TConfigPistaPDV::ClassInfo(), false, false), "SELECT  FROM ");
  EXPECT_EQ(TGenericDAO<TVenda>::GetNameFieldAtributo("x"), "");
  EXPECT_EQ(TGenericDAO<TVenda>::GetTableName(), "pedido");
  EXPECT_EQ(TGenericDAO<TProduto>::GetReferenceField(), "codpro");
  EXPECT_TRUE(TGenericDAO<TTesteTipos>::IsKeyField("tst_cd_parte"));
  // Names are compared with their case here, unlike the key list of SqlInsert, which accepts the
  // key in capitals.
  EXPECT_FALSE(TGenericDAO<TTesteTipos>::IsKeyField("TST_CD_PARTE"));
  EXPECT_EQ(TGenericDAO<TEmpresa>::GetKeyField(), "");
  EXPECT_EQ(TGenericDAO<TEmpresa>::GetNomeObjeto(), "TEmpresa");
}

// Rows cut into two, three and four parts, none of which divides them: each
// row is read once, by a part (with held log lines), and none is left over.
TEST(ReadRows, EveryRowOnceWhateverThePartsLeaveOver)
{
  // Sets the number of threads whatever the machine has, and has to stay in scope for all the
  // reads below.
  const ReadRowsThreads quatro(4);
  // 16385 rows in two parts leave 1 over, 24578 in three leave 2, and 40003 in four leave 3, so a
  // split that drops its remainder fails on each size.
  for (const int rows : { 2 * 8192 + 1, 3 * 8192 + 2, 40003 }) {
    // The counters are atomic because the parts run at the same time. Atomics can be neither
    // copied nor moved, so the vector gets its full size at once.
    std::vector<std::atomic<int>> leituras(static_cast<std::size_t>(rows));
    std::atomic<int> semPartes{ 0 };
    // The callback holds references to local counters that are read right after the call, so
    // ReadRows must not return before all its parts have finished.
    data::ReadRows(rows, [&](int row, data::HeldLines* held) {
      leituras[static_cast<std::size_t>(row)].fetch_add(1);
      // A null pointer marks a row read without parts. Counting these keeps the test from passing
      // on a plain loop over the rows.
      if (held == nullptr) {
        semPartes.fetch_add(1);
      }
    });
    EXPECT_EQ(semPartes.load(), 0) << rows;
    for (int row = 0; row < rows; ++row) {
      // A count of 0 is a row that no part took, and 2 is a row where two parts overlap.
      ASSERT_EQ(leituras[static_cast<std::size_t>(row)].load(), 1)
        << "row " << row << " of " << rows;
    }
  }
}

} // namespace
