#include "support/PgTestDatabase.h"

#include <gtest/gtest.h>

// The throwaway cluster every database test relies on: a fresh database per
// suite, cloned from the station template, isolated from the others.
TEST(PgTestDatabase, ClonesTheTemplateIntoIsolatedDatabases)
{
  testsupport::PgTestDatabase a("selftest");
  testsupport::PgTestDatabase b("selftest");
  ASSERT_NE(a.name(), b.name());

  a.exec("CREATE TABLE only_in_a (x int); INSERT INTO only_in_a VALUES (42)");
  EXPECT_EQ(a.scalar("SELECT x FROM only_in_a"), "42");
  EXPECT_EQ(b.scalar("SELECT count(*) FROM pg_tables WHERE tablename = 'only_in_a'"), "0");
  EXPECT_EQ(a.scalar("SHOW server_encoding"), "UTF8");
}

TEST(PgTestDatabase, AnotherEncodingHoldsTheStationFixtures)
{
  testsupport::PgTestDatabase w("selftest", "WIN1252");
  EXPECT_EQ(w.scalar("SHOW server_encoding"), "WIN1252");
  plat::PgConnection conn = w.connect();
  EXPECT_EQ(conn.serverEncoding(), "WIN1252");
  EXPECT_EQ(conn.exec("SELECT nome FROM funcionarios WHERE matr = '00001'").asText(0, 0),
            "JOÃO BATISTA");
}
