/*
 * Checks how PgResult turns the values of a query into C++ values: numbers, text, booleans, bytes,
 * and dates counted in days. Each test runs SQL on a session of its own and reads the cells by row
 * and by column index or name. Covered as well are the edges of those conversions: NULL, rounding,
 * values out of range, names that differ only in case, and the affected-row count of a command. A
 * value that does not fit raises EConvertError, an unknown column EDatabaseError, and an index
 * outside the result std::out_of_range.
 */
#include "platform/EDatabaseError.h"
#include "platform/Exception.h"
#include "platform/PgConnection.h"
#include "support/PgTestDatabase.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using plat::DateTimeParts;
using plat::encodeDateTime;
using plat::PgConnection;
using plat::PgType;

namespace {

// Tables and the database last for the whole suite, but a session setting such as SET TimeZone
// ends with the test that made it, because SetUp connects again.
class PgResultTest : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = std::make_unique<testsupport::PgTestDatabase>("pgresult"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    plat::PgConnectOptions o;
    o.host = s_db->server().host;
    o.port = std::to_string(s_db->server().port);
    o.dbname = s_db->name();
    o.applicationName = "test_platform";
    conn = PgConnection::connect(o);
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  PgConnection conn;
};

std::unique_ptr<testsupport::PgTestDatabase> PgResultTest::s_db;

// Builds an expected value as days since 1899-12-30 with the time as a fraction of a day. Leaving
// out the time gives midnight, a whole number.
double days(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0)
{
  return encodeDateTime(DateTimeParts{ y, m, d, h, n, s, ms });
}

// A numeric or float text reads as the double nearest to it, whichever way the
// reader takes (the short path for plain decimals of up to 15 digits, the full
// one for the rest): the same bits as strtod gives.
TEST_F(PgResultTest, DecimalTextsReadAsTheNearestDouble)
{
  struct Case
  {
    const char* text;
    const char* type;
  };
  // The cases sit on both sides of the 15-digit limit. 9007199254740993 is 2^53 + 1, which a
  // double cannot hold: it lies halfway between two neighbours and must round to the even one,
  // 9007199254740992. With .5 added the nearer neighbour is the one ending in 994.
  const Case cases[] = {
    { "0", "numeric" },
    { "-0", "float8" },
    { "-0.0000", "numeric(18,4)" },
    { "1234.5", "numeric(18,4)" },
    { "0.1", "numeric" },
    { "-0.3", "float8" },
    { "123456789012345", "numeric" },
    { "12345678901234.5", "numeric" },
    { "0.000000000000001", "numeric" },
    { "999999999999999", "numeric" },
    { "1234567890123456", "numeric" },
    { "0.1234567890123456789", "numeric" },
    { "9007199254740993", "numeric" },
    { "-9007199254740993.5", "numeric" },
    { "17976931348623157000000000000000", "numeric" },
    { "1e300", "float8" },
    { "2.5e-308", "float8" },
    { "NaN", "numeric" },
    { "Infinity", "float8" },
    { "-Infinity", "float8" },
  };
  std::string sql = "SELECT ";
  for (const Case& c : cases) {
    // Puts a comma before every item except the first, recognised by its address, so result column
    // i belongs to cases[i].
    sql += std::string(&c == cases ? "" : ", ") + "'" + c.text + "'::" + c.type;
  }
  const auto r = conn.exec(sql);
  for (int i = 0; i < r.columnCount(); ++i) {
    SCOPED_TRACE(cases[i].text);
    // The expected value comes from the text the server wrote, not from the case, because the two
    // can differ: numeric has no negative zero and gains digits from its scale.
    const std::string written = r.asText(0, i);
    const double expected = std::strtod(written.c_str(), nullptr);
    const double got = r.asDouble(0, i);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      // Compares bits, since == would take -0.0 and 0.0 as equal. NaN is handled apart because it
      // equals nothing and has many bit patterns.
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << written << ": " << got;
    }
  }
}

TEST_F(PgResultTest, ReadsEveryTypeByIndexAndName)
{
  const auto r =
    conn.exec("SELECT 42::int4 AS i4, 9000000000::int8 AS i8, (-7)::int2 AS i2, "
              "1234.50::numeric(18,2) AS num,"
              " 0.1::float8 AS f8, true AS yes, false AS no, 'olá, mundo'::text AS txt,"
              " 'ab'::varchar(10) AS vc, 'ab'::char(5) AS ch, '2025-03-07'::date AS d,"
              " '14:05:09.25'::time AS t, '2025-03-07 14:05:09'::timestamp AS ts,"
              " '\\x00ff41'::bytea AS bin, '{\"a\":1}'::jsonb AS js");
  ASSERT_EQ(r.rowCount(), 1);
  ASSERT_EQ(r.columnCount(), 15);

  EXPECT_EQ(r.asInt32(0, 0), 42);
  // 9000000000 is beyond the 32-bit limit of 2147483647, so it must be read whole as 64 bits.
  EXPECT_EQ(r.asInt64(0, "i8"), 9000000000LL);
  EXPECT_EQ(r.asInt32(0, "i2"), -7);
  EXPECT_DOUBLE_EQ(r.asDouble(0, "num"), 1234.5);
  // The text form keeps the two decimals of the column's scale, which the double loses.
  EXPECT_EQ(r.asText(0, "num"), "1234.50");
  EXPECT_DOUBLE_EQ(r.asDouble(0, "f8"), 0.1);
  EXPECT_TRUE(r.asBool(0, "yes"));
  EXPECT_FALSE(r.asBool(0, "no"));
  EXPECT_EQ(r.asText(0, "txt"), "olá, mundo");
  EXPECT_EQ(r.asText(0, "vc"), "ab");
  EXPECT_EQ(r.asText(0, "ch"), "ab   ");
  EXPECT_EQ(r.asDate(0, "d").value, days(2025, 3, 7));
  // A time alone lies on day 0, so it is just the fraction of a day; .25 seconds become 250 ms.
  EXPECT_DOUBLE_EQ(r.asTime(0, "t").value, days(1899, 12, 30, 14, 5, 9, 250));
  EXPECT_DOUBLE_EQ(r.asDateTime(0, "ts").value, days(2025, 3, 7, 14, 5, 9));
  EXPECT_EQ(r.asBytes(0, "bin"), (std::vector<std::uint8_t>{ 0x00, 0xff, 0x41 }));
  EXPECT_EQ(r.asText(0, "js"), "{\"a\": 1}");

  // In the order of the select list; Bool appears twice for the columns yes and no.
  const PgType types[] = { PgType::Int32,     PgType::Int64, PgType::Int16, PgType::Numeric,
                           PgType::Float8,    PgType::Bool,  PgType::Bool,  PgType::Text,
                           PgType::Varchar,   PgType::Char,  PgType::Date,  PgType::Time,
                           PgType::Timestamp, PgType::Bytea, PgType::Jsonb };
  for (int c = 0; c < r.columnCount(); ++c) {
    EXPECT_EQ(r.columnType(c), types[c]) << r.columnName(c);
  }
  // Size is the declared length, and 0 for a type without one.
  EXPECT_EQ(r.columnSize(r.columnIndex("vc")), 10);
  EXPECT_EQ(r.columnSize(r.columnIndex("ch")), 5);
  EXPECT_EQ(r.columnSize(r.columnIndex("txt")), 0);
}

TEST_F(PgResultTest, NullsReadAsTheZeroOfTheirType)
{
  const auto r = conn.exec("SELECT NULL::int4 AS i, NULL::text AS t, NULL::bool AS b,"
                           " NULL::timestamp AS ts, NULL::float8 AS f, NULL::bytea AS bin,"
                           " ''::text AS empty");
  // Covers the six NULL columns. The seventh holds an empty string, which asText cannot tell from
  // NULL; only isNull can.
  for (int c = 0; c < 6; ++c) {
    EXPECT_TRUE(r.isNull(0, c)) << r.columnName(c);
  }
  EXPECT_FALSE(r.isNull(0, "empty"));
  EXPECT_EQ(r.asInt32(0, "i"), 0);
  EXPECT_EQ(r.asInt64(0, "i"), 0);
  EXPECT_EQ(r.asText(0, "t"), "");
  EXPECT_FALSE(r.asBool(0, "b"));
  // Zero is also a real date, 1899-12-30, so a caller that must know the difference has to ask
  // isNull first.
  EXPECT_EQ(r.asDateTime(0, "ts").value, 0.0);
  EXPECT_EQ(r.asDate(0, "ts").value, 0.0);
  EXPECT_EQ(r.asDouble(0, "f"), 0.0);
  EXPECT_TRUE(r.asBytes(0, "bin").empty());
}

TEST_F(PgResultTest, DatesAndTimesBecomeDaysSince18991230)
{
  // Fixes the zone in which the server writes timestamptz values; without it the two cases with an
  // offset would depend on the server's configuration.
  conn.exec("SET TimeZone = 'America/Sao_Paulo'");
  struct Case
  {
    const char* sql;
    double expected;
  };
  // Fractions round to the nearest millisecond: .1234 gives 123 and .0005 gives 1, while
  // 23:59:59.9996 carries through midnight into 2026. Before day 0 the whole part is negative and
  // the fraction is still the time of day, so 06:00 on day -1 is -1.25 and not -0.75.
  const Case cases[] = {
    { "'1899-12-30 12:00'::timestamp", 0.5 },
    { "'1899-12-29 06:00'::timestamp", -1.25 }, // before day 0 the time still counts forward
    { "'2025-03-07 14:05:09.1234'::timestamp", days(2025, 3, 7, 14, 5, 9, 123) },
    { "'2025-03-07 14:05:09.0005'::timestamp", days(2025, 3, 7, 14, 5, 9, 1) },
    { "'2025-12-31 23:59:59.9996'::timestamp", days(2026, 1, 1) }, // rounds into the next day
    { "'2025-03-07 14:05:09-03'::timestamptz", days(2025, 3, 7, 14, 5, 9) },
    { "'2025-03-07 14:05:09+00'::timestamptz",
      days(2025, 3, 7, 11, 5, 9) }, // shown in session zone
    { "'2024-02-29'::date", days(2024, 2, 29) },
    { "'0001-01-01'::date", days(1, 1, 1) },
    { "'09:30'::time", 9.5 / 24 },
  };
  for (const auto& c : cases) {
    const auto r = conn.exec(std::string("SELECT ") + c.sql);
    EXPECT_DOUBLE_EQ(r.asDateTime(0, 0).value, c.expected) << c.sql << " = " << r.asText(0, 0);
  }

  const auto r = conn.exec("SELECT '2025-03-07 18:00'::timestamp, '24:00:00'::time, "
                           "'13:30:00+05:30'::timetz");
  // Each reader takes its own half of a timestamp: asDate drops 18:00, and asTime drops the day
  // and leaves 18/24 = 0.75.
  EXPECT_EQ(r.asDate(0, 0).value, days(2025, 3, 7));
  EXPECT_DOUBLE_EQ(r.asTime(0, 0).value, 0.75);
  // PostgreSQL allows 24:00:00 as a time, and it reads as a full day instead of wrapping to 0.
  EXPECT_DOUBLE_EQ(r.asTime(0, 1).value, 1.0);
  // The offset of a timetz is ignored, so 13:30 stays 13.5 hours.
  EXPECT_DOUBLE_EQ(r.asTime(0, 2).value, 13.5 / 24);
}

TEST_F(PgResultTest, ConversionFailuresNameTheFieldAndValue)
{
  const auto r = conn.exec(
    "SELECT 'abc'::text AS word, 3000000000::int8 AS big, 12.00::numeric AS whole,"
    " 12.5::numeric AS half, 'infinity'::timestamp AS forever, '0044-03-15 BC'::date AS caesar,"
    " '07/03/2025'::text AS dayfirst, ' 17 '::char(4) AS padded, 'NaN'::float8 AS nan,"
    " '9223372036854775807'::numeric AS maxi8, '9223372036854775808'::numeric AS over");
  // A numeric reads as an integer when its fraction is zero: 12.00 passes, while 12.5 is refused
  // below instead of being rounded.
  EXPECT_EQ(r.asInt32(0, "whole"), 12);
  EXPECT_EQ(r.asInt64(0, "big"), 3000000000LL);
  // The blanks around 17 are skipped, which char(n) columns need because the server pads them.
  EXPECT_EQ(r.asInt32(0, "padded"), 17);
  EXPECT_TRUE(std::isnan(r.asDouble(0, "nan")));
  EXPECT_EQ(r.asInt64(0, "maxi8"), INT64_MAX);

  try {
    r.asInt32(0, "word");
    FAIL() << "no error";
  } catch (const plat::EConvertError& e) {
    EXPECT_STREQ(e.what(), "Field 'word': 'abc' is not a valid 32-bit integer value");
  }
  // Lambdas without captures convert to plain function pointers, so each row of the table can name
  // its own reader.
  struct Bad
  {
    const char* column;
    void (*read)(const plat::PgResult&, const char*);
  };
  // 3000000000 exceeds 32 bits, and 9223372036854775808 is one more than a 64-bit integer holds.
  // An infinite timestamp and a BC date are refused, as is day-first text, since the readers
  // expect the server's ISO form.
  const Bad bad[] = {
    { "big", [](const plat::PgResult& x, const char* c) { x.asInt32(0, c); } },
    { "half", [](const plat::PgResult& x, const char* c) { x.asInt32(0, c); } },
    { "over", [](const plat::PgResult& x, const char* c) { x.asInt64(0, c); } },
    { "word", [](const plat::PgResult& x, const char* c) { x.asBool(0, c); } },
    { "word", [](const plat::PgResult& x, const char* c) { x.asDouble(0, c); } },
    { "forever", [](const plat::PgResult& x, const char* c) { x.asDateTime(0, c); } },
    { "caesar", [](const plat::PgResult& x, const char* c) { x.asDate(0, c); } },
    { "dayfirst", [](const plat::PgResult& x, const char* c) { x.asDateTime(0, c); } },
  };
  for (const auto& b : bad) {
    try {
      b.read(r, b.column);
      ADD_FAILURE() << b.column << " converted";
    } catch (const plat::EConvertError& e) {
      // Only the field name is checked here, because the rest of the message depends on the target
      // type.
      EXPECT_NE(std::string(e.what()).find(std::string("Field '") + b.column + "'"),
                std::string::npos)
        << e.what();
      EXPECT_STREQ(e.className(), "EConvertError");
    }
  }
}

TEST_F(PgResultTest, FindsColumnsByNameIgnoringCase)
{
  // Quoted aliases keep their case, while the unquoted one is folded to lower case by the server.
  const auto r = conn.exec("SELECT 1 AS \"MixedCase\", 2 AS lower, 3 AS \"a\", 4 AS \"A\"");
  EXPECT_EQ(r.asInt32(0, "mixedcase"), 1);
  EXPECT_EQ(r.asInt32(0, "LOWER"), 2);
  EXPECT_EQ(r.asInt32(0, "a"), 3); // an exact match wins over one ignoring case
  EXPECT_EQ(r.asInt32(0, "A"), 4);
  // findColumn reports a missing name as -1, whereas the readers that take a name raise.
  EXPECT_EQ(r.findColumn("missing"), -1);
  try {
    r.asText(0, "missing");
    FAIL() << "no error";
  } catch (const plat::EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Field 'missing' not found");
  }
  // The result has one row and four columns, so row 1, column 4 and row -1 are each the first
  // index outside the valid range.
  EXPECT_THROW(r.asText(1, 0), std::out_of_range);
  EXPECT_THROW(r.asText(0, 4), std::out_of_range);
  EXPECT_THROW(r.asText(-1, 0), std::out_of_range);
}

TEST_F(PgResultTest, CountsRowsAffected)
{
  // A command whose tag carries no row count, such as CREATE TABLE, gives 0.
  EXPECT_EQ(conn.execCommand("CREATE TABLE counted (id int, name text)"), 0);
  EXPECT_EQ(conn.execCommand("INSERT INTO counted VALUES (1,'a'),(2,'b'),(3,'c')"), 3);
  EXPECT_EQ(conn.execCommand("UPDATE counted SET name = 'x' WHERE id >= 2"), 2);
  EXPECT_EQ(conn.execCommand("UPDATE counted SET name = 'y' WHERE id = 99"), 0);
  EXPECT_EQ(conn.execCommand("DELETE FROM counted WHERE id = $1", { "1" }), 1);
  // For a SELECT the count is the number of rows returned: ids 2 and 3 are left after the DELETE.
  EXPECT_EQ(conn.exec("SELECT * FROM counted").rowsAffected(), 2);
  EXPECT_EQ(conn.exec("INSERT INTO counted VALUES (9, 'z')").commandTag(), "INSERT 0 1");
  // Several statements in one text: the last one counts.
  EXPECT_EQ(conn.execCommand("DELETE FROM counted WHERE id = 9; DELETE FROM counted"), 2);
  // An empty text is no error for the server and affects nothing.
  EXPECT_EQ(conn.execCommand(""), 0);
}

} // namespace
