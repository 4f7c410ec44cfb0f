/*
 * Loads a query result into a ClientDataSet and checks which field type, size and value each
 * PostgreSQL column type in the query turns into. A single one-row query feeds everything: first
 * its columns are compared by position with a table of expectations, then selected values are read
 * by field name. Finally the data set is written as XML and loaded into a second one. The database
 * is shared by the suite, and each test opens its own session.
 */
#include "platform/ClientDataSet.h"
#include "platform/PgConnection.h"
#include "platform/PgResultData.h"
#include "support/PgTestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using plat::FieldType;

class PgResultDataTest : public testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    s_db = std::make_unique<testsupport::PgTestDatabase>("pgresultdata");
  }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override { conn = s_db->connect(); }

  // Must be filled by SetUpTestSuite before SetUp runs, because conn is opened through it.
  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  plat::PgConnection conn;
};

std::unique_ptr<testsupport::PgTestDatabase> PgResultDataTest::s_db;

TEST_F(PgResultDataTest, ColumnTypesBecomeFieldTypes)
{
  plat::ClientDataSet cds;
  // The select list holds i4 twice on purpose, and ends with a typed NULL to show that a column
  // keeps its type without a value.
  cds.LoadFromResult(conn.exec(
    "SELECT true AS b, 1::int2 AS i2, 2::int4 AS i4, 3::int8 AS i8, 12.50::numeric(18,2) AS n,"
    " 1.5::float4 AS f4, 2.5::float8 AS f8, 'ab'::varchar(10) AS vc, 'ab'::char(4) AS ch,"
    " 'x'::name AS nm, 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'::uuid AS u, 'txt'::text AS t,"
    " '{\"a\":1}'::json AS j, '{\"b\":2}'::jsonb AS jb, '2024-02-29'::date AS d,"
    " '10:20:30'::time AS tm, '10:20:30+03'::timetz AS tz, '2024-02-29 10:20:30'::timestamp AS ts,"
    " now() AS tstz, '\\x00ff'::bytea AS by, 1 AS i4, null::int4 AS nulo"));
  struct Expected
  {
    const char* name;
    FieldType type;
    int size;
  };
  // Entries follow the order of the select list, since the loop pairs them by index. Size is the
  // declared length for varchar(10) and char(4), but the scale for numeric(18,2), hence 2; the
  // precision of 18 is checked separately. The second i4 becomes i4_1, so lookups by name stay
  // unambiguous.
  const Expected expected[] = {
    { "b", FieldType::Boolean, 0 },      { "i2", FieldType::SmallInt, 0 },
    { "i4", FieldType::Integer, 0 },     { "i8", FieldType::LargeInt, 0 },
    { "n", FieldType::FMTBcd, 2 },       { "f4", FieldType::Float, 0 },
    { "f8", FieldType::Float, 0 },       { "vc", FieldType::WideString, 10 },
    { "ch", FieldType::WideString, 4 },  { "nm", FieldType::WideString, 0 },
    { "u", FieldType::WideString, 0 },   { "t", FieldType::WideMemo, 0 },
    { "j", FieldType::WideMemo, 0 },     { "jb", FieldType::WideMemo, 0 },
    { "d", FieldType::Date, 0 },         { "tm", FieldType::Time, 0 },
    { "tz", FieldType::Time, 0 },        { "ts", FieldType::DateTime, 0 },
    { "tstz", FieldType::DateTime, 0 },  { "by", FieldType::Blob, 0 },
    { "i4_1", FieldType::Integer, 0 },   { "nulo", FieldType::Integer, 0 },
  };
  // Stops the test on a mismatch, because the loop below indexes expected by the field count.
  ASSERT_EQ(cds.Fields().Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < cds.Fields().Count(); ++i) {
    const auto& e = expected[i];
    EXPECT_EQ(cds.Fields()[i].FieldName(), e.name);
    EXPECT_EQ(cds.Fields()[i].DataType(), e.type) << e.name;
    EXPECT_EQ(cds.Fields()[i].Size, e.size) << e.name;
  }
  EXPECT_EQ(cds.FieldByName("n").Precision, 18);
  EXPECT_EQ(cds.RecordCount(), 1);
  EXPECT_TRUE(cds.FieldByName("b").AsBoolean());
  EXPECT_EQ(cds.FieldByName("i8").AsLargeInt(), 3);
  EXPECT_DOUBLE_EQ(cds.FieldByName("n").AsFloat(), 12.5);
  // The server pads char(4) with blanks, and they are kept: "ab" comes back with two trailing
  // spaces.
  EXPECT_EQ(cds.FieldByName("ch").AsString(), "ab  ");
  // jsonb is stored parsed and written out anew by the server, which puts a space after the colon.
  EXPECT_EQ(cds.FieldByName("jb").AsString(), "{\"b\": 2}");
  // The server sends 2024-02-29; the field shows it day first.
  EXPECT_EQ(cds.FieldByName("d").AsString(), "29/02/2024");
  EXPECT_EQ(cds.FieldByName("tm").AsString(), "10:20:30");
  EXPECT_EQ(cds.FieldByName("ts").AsString(), "29/02/2024 10:20:30");
  EXPECT_EQ(cds.FieldByName("by").AsBytes(), (plat::Bytes{ 0, 255 }));
  // Reads 1, the value of the second i4 column, where the first one holds 2.
  EXPECT_EQ(cds.FieldByName("i4_1").AsInteger(), 1);
  EXPECT_TRUE(cds.FieldByName("nulo").IsNull());
  // The packet of a result reads back as it was written.
  plat::ClientDataSet back;
  // Compares the two packets as text, so the NULL, the blob and the field definitions must all
  // survive the reload.
  back.setXMLData(cds.XMLData());
  EXPECT_EQ(back.XMLData(), cds.XMLData());
}

} // namespace
