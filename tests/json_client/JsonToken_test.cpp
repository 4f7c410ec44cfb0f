// The connection's identity token and access token.
#include "json_client/JsonConnection.h"
#include "support/ManualClock.h"

#include <ctime>
#include <gtest/gtest.h>
#include <sstream>

namespace {

/// The moment of a local date and time.
std::chrono::system_clock::time_point localTime(int year,
                                                int month,
                                                int day,
                                                int hour,
                                                int minute,
                                                int second)
{
  // A tm counts years from 1900 and months from zero, so March 2026 is stored as 126 and 2.
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // Lets the library decide whether daylight saving applies on that date; a fixed value could
  // shift the hour in some time zones.
  parts.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

// Comparing text to the second avoids comparing fractional day values. In this format nn is the
// minutes, as mm is the month.
std::string clockText(plat::TDateTime when)
{
  return plat::formatDateTime("yyyy-mm-dd hh:nn:ss", when.value);
}

} // namespace

TEST(JsonToken, NewTokenSendsOnlyTheLogFlag)
{
  // The log flag is the one pair that is sent without having been set, and it defaults to N.
  const TJsonToken token;
  EXPECT_EQ(token.ToString(), R"({"TOK_FL_LOG":"N"})");
  EXPECT_EQ(token.access_token.FAccessToken, "");
  EXPECT_EQ(token.access_token.FExpiresIn, 0);
  EXPECT_EQ(token.access_token.FValidoAte.value, 0.0);
  EXPECT_FALSE(token.needsAccessToken());
}

TEST(JsonToken, ToStringSendsEachPairOnlyUnderItsCondition)
{
  TJsonToken token;
  token.unidade_negocio = 12;
  token.rede = 3;
  token.timezone_offset = "-0300";
  EXPECT_EQ(
    token.ToString(),
    R"({"TOK_CD_UNIDADE_NEGOCIO":12,"TOK_DS_TIMEZONE_OFFSET":"-0300","TOK_CD_REDE":3,"TOK_FL_LOG":"N"})");

  // With every field filled, the text still omits the names, ramal, servidor_perfil, db and the
  // access token. The order of the pairs is fixed too, and it is not the order of these
  // assignments. The refresh token is sent in full, with its quotes escaped.
  TJsonToken full;
  full.usuario = 7;
  full.nome_usuario = "Ana";
  full.unidade_negocio = 12;
  full.nome_unidade = "Posto";
  full.rede = 3;
  full.nome_rede = "Rede";
  full.perfil = 2;
  full.origemAuditoria = "L";
  full.nome_perfil = "Caixa";
  full.depuracao = true;
  full.ramal = true;
  full.servidor_perfil = 104;
  full.timezone_offset = "+0530";
  full.db = 5;
  full.maquina = 9;
  full.access_token.SetAccessToken("access-secret");
  full.refresh_token = "refresh \"secret\"";
  EXPECT_EQ(full.ToString(),
            R"({"TOK_CD_USUARIO":7,"TOK_CD_UNIDADE_NEGOCIO":12,"TOK_DS_TIMEZONE_OFFSET":"+0530",)"
            R"("TOK_CD_REDE":3,"TOK_CD_PERFIL":2,"TOK_FL_LOG":"S","TOK_CD_MAQUINA":9,)"
            R"("ORIGEM_AUDITORIA":"L","TOK_DS_REFRESH_TOKEN":"refresh \"secret\""})");
}

TEST(JsonToken, DescriptionsMaskBothTokens)
{
  TJsonToken token;
  token.usuario = 7;
  token.refresh_token = "refresh-secret";
  token.access_token.SetAccessToken("access-secret");
  const std::string text = token.describe();
  EXPECT_EQ(text.find("secret"), std::string::npos) << text;
  EXPECT_NE(text.find("usuario=7"), std::string::npos) << text;
  EXPECT_NE(text.find("refresh_token=***"), std::string::npos) << text;
  EXPECT_NE(text.find("token=***"), std::string::npos) << text;
  std::ostringstream streamed;
  // Streaming has to mask as well, since a token written straight to a log does not pass through a
  // visible call to describe.
  streamed << token << ' ' << token.access_token;
  EXPECT_EQ(streamed.str().find("secret"), std::string::npos);
  EXPECT_EQ(TAccessToken().describe(), "TAccessToken{none}");
  // An empty token shows no mask, so the stars tell a reader that a value is present.
  EXPECT_EQ(TJsonToken().describe().find("***"), std::string::npos);
}

TEST(JsonToken, AccessTokenIsUsedUntilThirtySecondsBeforeItsEnd)
{
  testsupport::ManualClock clock(localTime(2026, 3, 10, 10, 0, 0));
  TAccessToken access;
  access.SetAccessToken("abc");
  // The margin is taken off when the lifetime is set: 3600 less 30 is 3570 seconds, so a token
  // received at 10:00:00 is valid until 10:59:30. FExpiresIn keeps the full 3600.
  access.SetExpiresIn(3600, clock);
  EXPECT_EQ(access.FExpiresIn, 3600);
  EXPECT_EQ(access.FAccessToken, "abc");
  EXPECT_EQ(clockText(access.FValidoAte), "2026-03-10 10:59:30");

  TJsonToken token;
  token.access_token = access;
  EXPECT_FALSE(token.needsAccessToken(clock)); // no refresh token: never asks
  token.refresh_token = "r";
  EXPECT_FALSE(token.needsAccessToken(clock));
  // The clock now stands at 10:59:30, the last second at which the token is used; one second more
  // and it has expired.
  clock.advance(std::chrono::seconds(3570));
  EXPECT_FALSE(token.needsAccessToken(clock)); // exactly at the moment: still used
  clock.advance(std::chrono::seconds(1));
  EXPECT_TRUE(token.access_token.expired(clock));
  EXPECT_TRUE(token.needsAccessToken(clock));

  // With a refresh token present, a missing access token has to be asked for just like an expired
  // one.
  token.access_token = TAccessToken();
  EXPECT_TRUE(token.needsAccessToken(clock)); // no access token yet
}

TEST(JsonToken, ShortLifetimesAreAlreadyPast)
{
  testsupport::ManualClock clock(localTime(2026, 3, 10, 10, 0, 0));
  TJsonToken token;
  token.refresh_token = "r";
  token.access_token.SetAccessToken("abc");
  // A lifetime of 0 less the margin of 30 seconds ends before it starts, at 09:59:30, so the token
  // counts as expired at once.
  token.access_token.SetExpiresIn(0, clock);
  EXPECT_EQ(clockText(token.access_token.FValidoAte), "2026-03-10 09:59:30");
  EXPECT_TRUE(token.needsAccessToken(clock));
  // Taking 30 from the smallest 32-bit number would overflow in 32 bits and might land in the
  // future; the result has to stay in the past.
  token.access_token.SetExpiresIn(std::numeric_limits<std::int32_t>::min(), clock);
  EXPECT_TRUE(token.access_token.expired(clock));
}
