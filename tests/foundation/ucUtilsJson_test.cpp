/*
 * Checks the JSON helpers that build answer packets, read single members out of packet text, and
 * turn dataset or PostgreSQL rows into arrays and objects. The first tests work on plain strings,
 * the next two on in-memory datasets, and the last runs a SELECT through a connection to a test
 * database. That database is created once for the whole fixture, while a new connection is opened
 * before each test. Expected values are mostly compared as compact text, so number formatting and
 * escaping count as part of the result.
 */
#include "foundation/ucUtilsJson.h"
#include "json_client/JsonClientDataSet.h"
#include "platform/EDatabaseError.h"
#include "platform/PgConnection.h"
#include "support/PgTestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using jsondom::Json;
using plat::FieldType;

TEST(UtilsJson, AnswerPackets)
{
  EXPECT_EQ(UtilsJson::retMen("falhou"), R"({"RET":1,"MEN":"falhou"})");
  EXPECT_EQ(UtilsJson::retMen("não/é"), R"({"RET":1,"MEN":"n\u00E3o\/\u00E9"})");
  EXPECT_EQ(UtilsJson::retOk(), R"({"RET":0})");
  EXPECT_EQ(UtilsJson::retObj(Json::object({ { "A", 1.0 } })), R"({"RET":0,"OBJ":{"A":1}})");
  // Given text, retObj pastes it into the envelope unparsed: the inner spacing survives and even
  // invalid JSON goes through. The Json overload above serializes compactly instead.
  EXPECT_EQ(UtilsJson::retObj("[1, 2]"), R"({"RET": 0, "OBJ": [1, 2]})");
  EXPECT_EQ(UtilsJson::retObj(std::string("não json")), R"({"RET": 0, "OBJ": não json})");
  EXPECT_EQ(UtilsJson::montaOBJ(R"({"a":"x"})"), R"({"OBJ":{"a":"x"}})");
  // montaOBJ does parse its text and accepts an object as the root; an array throws.
  EXPECT_THROW(UtilsJson::montaOBJ("[1]"), jsondom::EJSONException);
  EXPECT_EQ(UtilsJson::jsonBoolean(true), Json(true));
}

TEST(UtilsJson, ReadsOnePair)
{
  EXPECT_TRUE(UtilsJson::isRetObjOK(R"({"RET":0})"));
  // A RET of "0" as a string counts as success just like the number 0, while a packet without RET
  // counts as failure.
  EXPECT_TRUE(UtilsJson::isRetObjOK(R"({"RET":"0"})"));
  EXPECT_FALSE(UtilsJson::isRetObjOK(R"({"OBJ":{}})"));
  EXPECT_FALSE(UtilsJson::isRetObjOK(R"({"RET":1})"));
  EXPECT_EQ(UtilsJson::getMen(R"({"RET":1,"MEN":"x"})"), "x");
  // Numbers come back as written in the source, so 1.50 is not shortened to 1.5 and 1E2 is not
  // expanded to 100.
  EXPECT_EQ(UtilsJson::getValueTag(R"({"A":1.50})", "A"), "1.50");
  EXPECT_EQ(UtilsJson::getValueTag(R"({"B":true,"A":1E2})", "A"), "1E2");
  EXPECT_EQ(UtilsJson::getValueTag(R"({"A":null})", "A"), "null");
  EXPECT_EQ(UtilsJson::getValueTag(R"({"A":{"b":"c/d"}})", "A"), R"({"b":"c\/d"})");
  // With a duplicated key the first value wins.
  EXPECT_EQ(UtilsJson::getValueTag(R"({"A":1,"A":2})", "A"), "1");
  EXPECT_EQ(UtilsJson::getValueTag("not json but A", "A"), "");
  EXPECT_EQ(UtilsJson::getValueTag(R"({"B":1})", "A"), "");
  EXPECT_EQ(UtilsJson::getValueTag(*UtilsJson::newJsonObject(R"({"A":"x"})"), "A"), "x");
  EXPECT_EQ(UtilsJson::getValueTag(Json::object(), "A"), "");

  EXPECT_TRUE(UtilsJson::newJsonArray("[1]"));
  EXPECT_FALSE(UtilsJson::newJsonArray("{}"));
  // Text of the wrong kind and text that is not valid UTF-8 both give an empty result here, not an
  // exception.
  EXPECT_FALSE(UtilsJson::newJsonObject("[1]"));
  EXPECT_FALSE(UtilsJson::newJsonObject("\xff"));
}

TEST(UtilsJson, ObjectByTag)
{
  EXPECT_EQ(*UtilsJson::getJsonObjetctByTag("OBJ", R"({"OBJ":{"a":1}})"), Json::object({ { "a", 1 } }));
  EXPECT_EQ(UtilsJson::getJsonObjetctByTag("X", R"({"OBJ":{"a":1}})"), nullptr);
  try {
    UtilsJson::getJsonObjetctByTag("OBJ", "");
    ADD_FAILURE();
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "O pacote JSON vazio.");
  }
  try {
    UtilsJson::getJsonObjetctByTag("", "{}");
    ADD_FAILURE();
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "Tag a ser lida no pacote JSON não foi informada.");
  }
  // A root that is not an object throws, and so does a tag whose value is an array; a tag that is
  // absent merely gives null.
  EXPECT_THROW(UtilsJson::getJsonObjetctByTag("OBJ", "[1]"), jsondom::EJSONException);
  EXPECT_THROW(UtilsJson::getJsonObjetctByTag("OBJ", R"({"OBJ":[1]})"), jsondom::EJSONException);
}

TEST(UtilsJson, ValuesOfOneFieldOverFilteredRecords)
{
  plat::ClientDataSet cds;
  // The dataset has no fields and is not open yet, and the result is still an empty array. Once it
  // is open, an unknown field raises an error, as the last check shows.
  EXPECT_EQ(UtilsJson::GetJSONArray(cds, "ID", ""), Json::array());
  cds.FieldDefs().Add("ID", FieldType::Integer);
  cds.FieldDefs().Add("V", FieldType::Currency);
  cds.FieldDefs().Add("N", FieldType::String, 10);
  cds.CreateDataSet();
  for (int i = 1; i <= 3; ++i) {
    cds.Append();
    cds.FieldByName("ID").setAsInteger(i);
    cds.FieldByName("V").setAsFloat(i * 1.5);
    cds.FieldByName("N").setAsString("n" + std::to_string(i));
    cds.Post();
  }
  // Puts the cursor on record 2, so that the RecNo check below would notice a helper that walks
  // the caller's dataset and leaves it elsewhere.
  cds.First();
  cds.Next();
  EXPECT_EQ(jsondom::compact(UtilsJson::GetJSONArray(cds, "ID", "")), "[1,2,3]");
  EXPECT_EQ(jsondom::compact(UtilsJson::GetJSONArray(cds, "V", "ID > 1")), "[3.0,4.5]");
  EXPECT_EQ(jsondom::compact(UtilsJson::GetJSONArray(cds, "N", "ID = 3")), R"(["n3"])");
  EXPECT_EQ(UtilsJson::GetJSONArray(cds, "N", "ID = 9"), Json::array());
  EXPECT_EQ(cds.RecNo(), 2) << "the caller's dataset does not move";
  EXPECT_THROW(UtilsJson::GetJSONArray(cds, "X", ""), plat::EDatabaseError);
}

TEST(UtilsJson, JsonClientDatasetRecordsAsArray)
{
  TJsonClientDataSet cds;
  cds.FieldDefs().Add("CLIENTE_ID", FieldType::Integer);
  cds.FieldDefs().Add("NOME", FieldType::String, 10);
  // A null target makes the function create the array itself.
  auto vazio = UtilsJson::JCDSparaJArray(cds, nullptr);
  ASSERT_TRUE(vazio);
  EXPECT_EQ(*vazio, Json::array());
  cds.LoadFromJson(R"({"CAM":["CLIENTE_ID","NOME"],"DAD":[[1,"a"],[2,"b"]]})", true);
  cds.Last();
  // The array is handed over by unique_ptr and comes back with the records appended after the
  // element it already held.
  auto lista = UtilsJson::JCDSparaJArray(cds, std::make_unique<Json>(Json::array({ 0 })));
  ASSERT_TRUE(lista);
  EXPECT_EQ(jsondom::compact(*lista), R"([0,{"CLIENTE_ID":1,"NOME":"a"},{"CLIENTE_ID":2,"NOME":"b"}])");
  EXPECT_EQ(cds.RecNo(), 2);
  EXPECT_FALSE(cds.ControlsDisabled());
}

class UtilsJsonQuery : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = std::make_unique<testsupport::PgTestDatabase>("utilsjson"); }
  static void TearDownTestSuite() { s_db.reset(); }
  void SetUp() override { conn = s_db->connect(); }
  static inline std::unique_ptr<testsupport::PgTestDatabase> s_db;
  plat::PgConnection conn;
};

TEST_F(UtilsJsonQuery, RowsAsObjects)
{
  // Row 0 and row 1 swap nulls and values between columns, so both sides of each conversion are
  // seen. An integer 0 becomes the string "0" and a null integer "", whereas a null numeric or
  // float becomes 0.0 and a null Boolean false. Text is trimmed and dates use day/month/year.
  const plat::PgResult r = conn.exec(
    "SELECT * FROM (VALUES (0, 7, null::int4, 12.50::numeric(10,2), 1.5::float8, true, "
    "'  abc  '::varchar(10), '2024-02-29'::date, '2024-02-29 10:20:30'::timestamp),"
    " (1, 0, 3, null, null, null, null, null, null)) AS t(zero, sete, nulo, n, f, b, s, d, ts)");
  EXPECT_EQ(jsondom::compact(UtilsJson::qryToJson(r, 0)),
            R"({"ZERO":"0","SETE":7,"NULO":"","N":12.5,"F":1.5,"B":true,"S":"abc",)"
            R"("D":"29/02/2024","TS":"29/02/2024 10:20:30"})");
  const Json all = UtilsJson::qryToJsonArray(r);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(jsondom::compact(all[1]),
            R"({"ZERO":1,"SETE":"0","NULO":3,"N":0.0,"F":0.0,"B":false,"S":"","D":"","TS":""})");
  EXPECT_EQ(UtilsJson::qryToJsonArray(conn.exec("SELECT 1 WHERE false")), Json::array());
}

} // namespace
