// The card-type converter: lists, CASE branches, the row set and its checks,
// names and menus.

#include "data/ucTipo.h"
#include "platform/Exception.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Conv = TConvertEnum<TTipoCartao>;

// Paired with the enum by position: the flag at index i stands for the value with ordinal i, so
// "L" at index 4 goes with CARTEIRA_DIGITAL. Reordering the list changes the expected SQL below.
const std::vector<std::string> kFlags{ "T", "C", "D", "V", "L", "P" };

// Gives the text of the EConvertError that f throws, so a test can compare the whole message and
// not just the type. Another exception type is not caught here and fails the test by itself.
std::string mensagem(const std::function<void()>& f)
{
  try {
    f();
  } catch (const plat::EConvertError& e) {
    return e.what();
  }
  return "<no error>";
}

TEST(TConvertEnum, CaseWhenWithoutFlagsUsesTheOrdinals)
{
  // With no flags each ordinal becomes the compared value, written as quoted text ('0') and not as
  // a bare number.
  EXPECT_EQ(Conv::CaseWhen({}),
            " when '0' then 'TODOS'\r\n when '1' then 'CREDITO'\r\n when '2' then 'DEBITO'\r\n"
            " when '3' then 'VALE'\r\n when '4' then 'CARTEIRA_DIGITAL'\r\n when '5' then 'PIX'");
}

TEST(TConvertEnum, FlagsBeyondTheListAreOrdinalsAndExtraFlagsAreIgnored)
{
  EXPECT_EQ(Conv::CaseWhen({ "T", "C" }),
            " when 'T' then 'TODOS'\r\n when 'C' then 'CREDITO'\r\n when '2' then 'DEBITO'\r\n"
            " when '3' then 'VALE'\r\n when '4' then 'CARTEIRA_DIGITAL'\r\n when '5' then 'PIX'");
  // Far more flags than values: the loop must follow the enum, giving six branches and so five
  // line breaks.
  std::vector<std::string> muitos(10'000, "X");
  const std::string texto = Conv::CaseWhen(muitos);
  // The last branch is 20 characters long, so finding it at size() - 20 proves that nothing
  // follows it, not even a line break.
  EXPECT_EQ(texto.rfind(" when 'X' then 'PIX'"), texto.size() - 20);
  EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 5);
}

TEST(TConvertEnum, SqlTabelaJoinsOneSelectPerValue)
{
  const std::string sql = Conv::SqlTabela("TIPO_PRAZO", "TP_ORDEM", "TP_DESCRICAO", kFlags);
  EXPECT_EQ(sql,
            " SELECT 'T' as TIPO_PRAZO , 0 as TP_ORDEM , 'TODOS' as TP_DESCRICAO"
            " UNION ALL  SELECT 'C' as TIPO_PRAZO , 1 as TP_ORDEM , 'CREDITO' as TP_DESCRICAO"
            " UNION ALL  SELECT 'D' as TIPO_PRAZO , 2 as TP_ORDEM , 'DEBITO' as TP_DESCRICAO"
            " UNION ALL  SELECT 'V' as TIPO_PRAZO , 3 as TP_ORDEM , 'VALE' as TP_DESCRICAO"
            " UNION ALL  SELECT 'L' as TIPO_PRAZO , 4 as TP_ORDEM , 'CARTEIRA_DIGITAL' as "
            "TP_DESCRICAO"
            " UNION ALL  SELECT 'P' as TIPO_PRAZO , 5 as TP_ORDEM , 'PIX' as TP_DESCRICAO");
}

TEST(TConvertEnum, FlagQuotesAreDoubledAndColumnNamesMustBeIdentifiers)
{
  // The expected branch is exactly 25 characters, with the quote in a'b doubled.
  EXPECT_EQ(Conv::CaseWhen({ "a'b" }).substr(0, 25), " when 'a''b' then 'TODOS'");
  // A flag is data and may hold anything once it is quoted, whereas a column name goes into the
  // text bare and has to be an identifier.
  EXPECT_EQ(Conv::SqlTabela("a", "b", "c", { "x'; drop table t; --" }).substr(0, 42),
            " SELECT 'x''; drop table t; --' as a , 0 a");
  // Each bad name is tried in all three column positions, because a check on one argument says
  // nothing about the others.
  for (const char* ruim : { "", "a b", "x; drop table t", "a--", "1a", "nome\"" }) {
    EXPECT_THROW(Conv::SqlTabela(ruim, "b", "c", {}), plat::EConvertError) << ruim;
    EXPECT_THROW(Conv::SqlTabela("a", ruim, "c", {}), plat::EConvertError) << ruim;
    EXPECT_THROW(Conv::SqlTabela("a", "b", ruim, {}), plat::EConvertError) << ruim;
  }
}

TEST(TConvertEnum, NamesAndValues)
{
  // The existing entry shows that PopulateList appends and does not clear the caller's list.
  std::vector<std::string> lista{ "ja estava" };
  Conv::PopulateList(&lista);
  EXPECT_EQ(lista,
            (std::vector<std::string>{
              "ja estava", "TODOS", "CREDITO", "DEBITO", "VALE", "CARTEIRA_DIGITAL", "PIX" }));
  EXPECT_EQ(mensagem([] { Conv::PopulateList(nullptr); }),
            "O Parâmetro passado não corresponde a um Tipo ENUM");

  // Names match without regard to case.
  EXPECT_EQ(Conv::StrConvert("pix"), TTipoCartao::PIX);
  EXPECT_EQ(Conv::StrConvert("Carteira_Digital"), TTipoCartao::CARTEIRA_DIGITAL);
  EXPECT_EQ(mensagem([] { Conv::StrConvert("CARTAO"); }),
            "O Parâmetro \"CARTAO\" passado não \r\n corresponde a um Tipo Enumerado");
  EXPECT_EQ(Conv::ConvertStr(TTipoCartao::DEBITO), "DEBITO");
  // The ordinals run from 0 to 5, so 9 has no name and must raise the error.
  EXPECT_EQ(mensagem([] { Conv::ConvertStr(static_cast<TTipoCartao>(9)); }),
            "O Parâmetro passado não corresponde a \r\num inteiro Ou a um Tipo Enumerado");
}

TEST(TConvertEnum, MenuNumbersArePositions)
{
  // The first argument lists the values to leave out. The others keep their ordinals as menu
  // numbers, so gaps stay: without DEBITO and PIX the menu reads 0, 1, 3, 4.
  EXPECT_EQ(Conv::ConvertMenuStr({ TTipoCartao::TODOS }, " - ", "\r\n"),
            "1 - CREDITO\r\n2 - DEBITO\r\n3 - VALE\r\n4 - CARTEIRA_DIGITAL\r\n5 - PIX");
  EXPECT_EQ(Conv::ConvertMenuStr({ TTipoCartao::DEBITO, TTipoCartao::PIX }, ":", ";"),
            "0:TODOS;1:CREDITO;3:VALE;4:CARTEIRA_DIGITAL");
  // Repeated exclusions are harmless: i % 6 names each value many times, and the result is an
  // empty string with no stray separator.
  std::vector<TTipoCartao> todos;
  for (int i = 0; i < 10'000; ++i) {
    todos.push_back(static_cast<TTipoCartao>(i % 6));
  }
  EXPECT_EQ(Conv::ConvertMenuStr(todos, " - ", "\r\n"), "");
  // An unknown value in the exclusion list is an error and is not skipped.
  EXPECT_EQ(mensagem([] { Conv::ConvertMenuStr({ static_cast<TTipoCartao>(7) }, "-", ";"); }),
            "O Parâmetro passado não corresponde a um Tipo ENUM");
}

} // namespace
