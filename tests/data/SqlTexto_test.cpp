// The pieces of SQL text made from values: named parameters, caller SQL that
// must stay one statement, LIKE patterns, identifiers and comparators.

#include "data/SqlTexto.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlTexto, NamedParametersBecomeNumberedInOrderOfFirstAppearance)
{
  // Names match without regard to case, so :STATUS_COLUNA and :status_coluna share $1. The colons
  // in the literal ':NAO', in the :: cast and in the quoted identifier "a:b" start no parameter.
  const auto p = data::ParametrosNomeados(
    "update pedido set x = :STATUS_COLUNA where codi = :Codigo_Venda or y = :status_coluna "
    "and z = ':NAO' and w::text = \"a:b\" and t = '' || :V2");
  EXPECT_EQ(p.Sql,
            "update pedido set x = $1 where codi = $2 or y = $1 and z = ':NAO' and w::text = "
            "\"a:b\" and t = '' || $3");
  EXPECT_EQ(p.Nomes, (std::vector<std::string>{ "STATUS_COLUNA", "CODIGO_VENDA", "V2" }));
  // The values arrive in another order and case and leave in the order of Nomes. A null value
  // counts as supplied; a name left out altogether throws, as the next check shows.
  EXPECT_EQ(data::ValoresNaOrdem(
              p, { { "v2", "c" }, { "status_coluna", "true" }, { "CODIGO_VENDA", std::nullopt } }),
            (plat::PgParams{ "true", std::nullopt, "c" }));
  EXPECT_THROW(data::ValoresNaOrdem(p, { { "V2", "c" } }), plat::Exception);
}

TEST(SqlTexto, CallerSqlMustStayOneStatement)
{
  // Semicolons and comment marks inside single, double or dollar quotes are plain data. In
  // E'a\';b' the backslash keeps the literal open past the inner quote. The dollar in preco$x
  // belongs to an identifier and $1 is a parameter, so neither opens a dollar quote.
  for (const char* bom : { "codpro = '00001'",
                           "nompro like '%;%' and codgru = '001'",
                           "nompro = 'a--b' or nompro = '/*'",
                           "\"weird;col\" = 1",
                           "nompro like '%\\_%'",
                           "nompro = E'a\\';b' or nompro = e'\\\\'",
                           "nompro = $$a';b$$ or nompro = $t$;$$;$t$",
                           "preco$x = 1 and codpro = $1",
                           "" }) {
    EXPECT_EQ(data::ChecaTrechoSql(bom, "Filtro"), bom);
  }
  // A plain literal gives the backslash no meaning, so 'a\' is already closed and the semicolon
  // after it separates statements. A quote left open is refused as well, whether it began with '
  // or with $t$.
  for (const char* ruim : { "1=1; drop table produtos",
                            "1=1 -- resto",
                            "1=1 /* x */",
                            "nompro = 'aberto",
                            "nompro = 'a''; delete from produtos; --",
                            // What the server reads as the end of a quote, the check must too.
                            "codpro = E'\\'';delete from produtos;select $$'$$",
                            "codpro = $$'$$;delete from produtos;select $$'$$",
                            "codpro = $t$'$t$;delete from produtos",
                            "codpro = $t$;delete from produtos",
                            "codpro = 'a\\';delete from produtos;select 'x'" }) {
    EXPECT_THROW(data::ChecaTrechoSql(ruim, "Filtro"), plat::EConvertError) << ruim;
  }
}

TEST(SqlTexto, LikePatternsIdentifiersAndComparators)
{
  // The backslash is doubled because it is the escape character of LIKE. The single quote passes
  // through unchanged: quoting is a separate step, done by QuotedSql.
  EXPECT_EQ(data::LikeLiteral("a%b_c\\d'e"), "a\\%b\\_c\\\\d'e");
  EXPECT_EQ(data::QuotedSql("D'Avila"), "'D''Avila'");
  EXPECT_TRUE(data::IsPlainIdentifier("ven_bl_sinapseapis"));
  EXPECT_FALSE(data::IsPlainIdentifier("ven_bl_x = true, situ"));
  EXPECT_EQ(data::ChecaIdentificador("_a1", "Coluna"), "_a1");
  EXPECT_THROW(data::ChecaIdentificador("1a", "Coluna"), plat::EConvertError);
  for (const char* c : { "=", "<>", "!=", "<", "<=", ">", " >= " }) {
    EXPECT_NO_THROW(data::ChecaComparador(c)) << c;
  }
  for (const char* c : { "", "==", "= 1 or 1", "like", ";" }) {
    EXPECT_THROW(data::ChecaComparador(c), plat::EConvertError) << c;
  }
}

} // namespace
