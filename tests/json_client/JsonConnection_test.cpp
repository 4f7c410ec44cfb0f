/*
 * Exercises TJsonConnection end to end against a scripted HTTP server and checks what it puts on
 * the wire, what it hands back and how long it waits. A test scripts replies per method and path,
 * calls Requisitar, then compares the recorded requests, the returned text, the text and code
 * pairs gathered in erros, and the pauses noted by the clock. An access token is obtained, when
 * needed, before the packet goes out, so scripts for /access_token are consumed ahead of those for
 * the routine. State such as the token, the recorded requests and the host look-up survives
 * between calls within a test, and several expectations depend on that. The last tests check the
 * text functions that clean a packet or add a member to it.
 */
#include "ConnectionFixture.h"
#include "json_client/JsonDom.h"
#include "platform/HttpErrors.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::FakeBody;
using testsupport::FakeReply;

namespace {

// Builds the list to compare with clock.sleeps(), which holds milliseconds: waits({ 1, 2, 3 })
// gives 1000, 2000 and 3000 ms.
std::vector<std::chrono::milliseconds> waits(std::initializer_list<int> seconds)
{
  std::vector<std::chrono::milliseconds> out;
  for (int s : seconds) {
    // The constructor of a duration from a plain number is explicit, so the element is built in
    // place; push_back with the bare int would not compile.
    out.emplace_back(s * 1000);
  }
  return out;
}

} // namespace

// ---------------------------------------------------------------------------
// The packet request and its headers

TEST_F(ConnectionTest, PacketIsPostedCleanedWithTheIdentityHeadersAndTheReplyComesBack)
{
  server.reply("POST", "/ROTINA/FUNCAO", FakeReply::json(200, R"({"RET":0,"OBJ":{"A":1}})"));
  // A non-empty start value shows that the reply replaces the text of the caller instead of being
  // appended to it.
  std::string retorno = "earlier";
  const bool ok =
    connection.Requisitar(R"({"A":1,"B":"","C":{"D":""}})", "ROTINA", "FUNCAO", retorno);

  EXPECT_TRUE(ok);
  EXPECT_EQ(retorno, R"({"RET":0,"OBJ":{"A":1}})");
  ASSERT_EQ(server.requestCount(), 1u);
  const auto sent = server.requests().at(0);
  EXPECT_EQ(sent.method, "POST");
  // B is dropped as an empty text, while C stays as {} after losing its only member: objects that
  // become empty are not removed in turn.
  EXPECT_EQ(sent.body, R"({"A":1,"C":{}})");
  EXPECT_EQ(sent.header("Content-Type"), "application/json");
  EXPECT_EQ(sent.header("Accept"), "application/json");
  EXPECT_EQ(sent.header("Accept-Encoding"), "gzip");
  EXPECT_EQ(sent.header("servidorPerfil"), "0");
  // With no database and no token set, both headers are left out altogether rather than sent
  // empty, unlike servidorPerfil, which goes out as 0.
  EXPECT_FALSE(sent.hasHeader("db"));
  EXPECT_FALSE(sent.hasHeader("Authorization"));
  // RET 0 without a message reports nothing; a reply with MEN is reported even when RET is 0, as a
  // later test shows.
  EXPECT_TRUE(erros.empty());
  // The time zone is filled on the first send and kept.
  EXPECT_EQ(connection.Token().timezone_offset, TJsonConnection::GetTimezoneOffset());
}

TEST_F(ConnectionTest, SegmentsAreEncodedAndProfileAndDatabaseTravelAsHeaders)
{
  connection.Token().servidor_perfil = 104;
  connection.Token().db = 7;
  std::string retorno;
  // The result is ignored because no reply is scripted for this path; only the request that was
  // sent matters here.
  connection.Requisitar("{}", "A B", "x/y", retorno);
  const auto sent = server.requests().at(0);
  // Routine and function are encoded one by one, so the slash inside "x/y" becomes %2F and cannot
  // add a path level.
  EXPECT_EQ(sent.target, "/A%20B/x%2Fy");
  EXPECT_EQ(sent.body, "{}");
  EXPECT_EQ(sent.header("servidorPerfil"), "104");
  EXPECT_EQ(sent.header("db"), "7");
}

TEST_F(ConnectionTest, ReplyTextIsReturnedAlsoForARejectedReply)
{
  server.reply("POST", "/R/F", FakeReply::text(404, "no such routine"));
  std::string retorno;
  EXPECT_FALSE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(retorno, "no such routine");
  // A body that is no JSON is reported whole as the message, with the HTTP status as its code.
  EXPECT_THAT(erros, ElementsAre(std::make_pair(std::string("no such routine"), 404)));
}

TEST_F(ConnectionTest, BothAddressesAreRequiredWhateverTheServiceAndNothingIsSent)
{
  // One request object serves all three calls, since each of them must throw before anything is
  // sent.
  TRestRequest request(plat::HttpMethod::Get, "x");
  connection.Local.clear();
  try {
    connection.Request(request);
    // FAIL() returns from the test, so a call that does not throw cannot slip past the catch block
    // unnoticed.
    FAIL();
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "Endereço para serviço local não informado.");
  }
  connection.Local = server.baseUrl();
  connection.Servidor.clear();
  // Even with the local service selected, an empty remote address is refused, so both must be
  // filled before the first request.
  connection.Servico = TServidor::servicoLocal;
  try {
    connection.Request(request);
    FAIL();
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "Endereço para serviço remoto não informado.");
  }
  // The asynchronous form throws in the calling code as well; the missing address is not reported
  // through the callback.
  EXPECT_THROW(connection.RequestAsync(request, [](bool) {}), plat::Exception);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ConnectionTest, RequestWithoutTokenFailsClearly)
{
  // Takes the token object away entirely, which differs from a token object with empty fields: the
  // latter still sends, merely without Authorization.
  connection.setToken(nullptr);
  std::string retorno;
  try {
    connection.Requisitar("{}", "R", "F", retorno);
    FAIL();
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "Token não definido.");
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ConnectionTest, BeforeAndAfterEventsRunOncePerSend)
{
  int antes = 0;
  int depois = 0;
  // The hook gets the request by reference before it is sent, so a header set here travels with
  // it.
  connection.OnBeforeRequest = [&](TRestRequest& r) {
    ++antes;
    r.setHeader("X-Extra", "1");
  };
  connection.OnSetAfterRequest = [&] { ++depois; };
  // The 503 forces a second send, which makes the difference between once per call and once per
  // attempt visible.
  server.replySequence("POST", "/R/F", { FakeReply::text(503, ""), FakeReply::text(200, "") });
  std::string retorno;
  EXPECT_TRUE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(antes, 1);
  EXPECT_EQ(depois, 1);
  // Index 1 is the retry: it still carries the header although the hook did not run again, so the
  // header stays on the request between attempts.
  EXPECT_EQ(server.requests().at(1).header("X-Extra"), "1");
}

// ---------------------------------------------------------------------------
// Time-outs and the base address

TEST_F(ConnectionTest, DefaultTimeOutBecomesTheReadTimeOut)
{
  struct Case
  {
    std::chrono::milliseconds given;
    std::chrono::milliseconds applied;
  };
  // Exactly 30000 ms counts as the untouched default and is replaced by 179000 ms; 45000 and 5000
  // stay as given. A caller who deliberately asks for 30000 ms therefore gets 179000 ms too.
  for (const auto& c :
       { Case{ 30000ms, 179000ms }, Case{ 45000ms, 45000ms }, Case{ 5000ms, 5000ms } }) {
    TRestRequest request;
    request.timeout = c.given;
    connection.AplicarTimeout(request);
    EXPECT_EQ(request.timeout, c.applied) << c.given.count();
  }
  // ReadTimeout is in seconds: 5 turns the default of the fresh request below into 5000 ms.
  connection.ReadTimeout = 5;
  TRestRequest request;
  connection.AplicarTimeout(request);
  EXPECT_EQ(request.timeout, 5000ms);
}

TEST_F(ConnectionTest, RemoteBaseAddressFollowsTheTimeOutAndTheLookUpOnce)
{
  int lookups = 0;
  std::string looked;
  bool resolves = true;
  // The stub replaces the real look-up, counts its calls and captures resolves by reference, so
  // the test can change the answer later.
  connection.setResolvedorHost([&](const std::string& host) {
    ++lookups;
    looked = host;
    return resolves;
  });
  connection.Servico = TServidor::servicoRemoto;
  connection.Servidor = "https://servico.example:8443/";
  connection.ServidorCloudFront = "https://cdn.example/";

  // The two values sit on either side of the limit: 179000 ms still goes through
  // ServidorCloudFront, 180000 ms goes straight to Servidor. The default applied by AplicarTimeout
  // is thus still on the short side.
  TRestRequest curto;
  curto.timeout = 179000ms;
  TRestRequest longo;
  longo.timeout = 180000ms;
  EXPECT_EQ(connection.GetUrlBase(curto), "https://cdn.example/");
  EXPECT_EQ(connection.GetUrlBase(longo), "https://servico.example:8443/");
  // Without a ServidorCloudFront address, a short request falls back to Servidor.
  connection.ServidorCloudFront.clear();
  EXPECT_EQ(connection.GetUrlBase(curto), "https://servico.example:8443/");
  // Three remote addresses were asked for but only one look-up was made, and it received the bare
  // host without scheme, port or slash.
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(looked, "servico.example");

  // The decision stays for the life of the connection.
  resolves = false;
  // A new address with a resolver that now fails would cause a second look-up if the outcome were
  // not kept; the count staying at 1 proves it is.
  connection.Servidor = "https://outro.example/";
  EXPECT_EQ(connection.GetUrlBase(curto), "https://outro.example/");
  EXPECT_EQ(lookups, 1);

  // The local service uses Local as it stands, whatever the time-out and the remote addresses are.
  connection.Servico = TServidor::servicoLocal;
  EXPECT_EQ(connection.GetUrlBase(curto), connection.Local);
}

TEST_F(ConnectionTest, UnresolvableHostGoesToTheReserveOnlyOverHttps)
{
  connection.setResolvedorHost([](const std::string&) { return false; });
  connection.Servico = TServidor::servicoRemoto;
  connection.Servidor = "https://servico.example/api/";
  TRestRequest request;

  // The reserve address can change between calls on the same connection: it is read at each call,
  // even though the failed look-up is remembered.
  connection.ServidorReserva = "https://reserva.example/";
  EXPECT_EQ(connection.GetUrlBase(request), "https://reserva.example/");
  // A reserve that is plain http, empty or of another scheme is passed over, and the unresolvable
  // main address is returned with its path intact.
  for (const char* inseguro : { "http://reserva.example/", "", "ftp://reserva.example/" }) {
    connection.ServidorReserva = inseguro;
    EXPECT_EQ(connection.GetUrlBase(request), "https://servico.example/api/") << inseguro;
  }
}

TEST(JsonConnectionHost, HostComesFromTheParsedAddress)
{
  struct Case
  {
    const char* endereco;
    const char* host;
  };
  // User, password, port and path are cut off, and an IPv6 address loses its brackets, so the
  // colons in ::1 are not taken for a port. A name without a scheme is itself the host, and an
  // address without a host gives an empty text.
  for (const auto& c : { Case{ "https://servico.example:8443/", "servico.example" },
                         Case{ "https://servico.example:8443", "servico.example" },
                         Case{ "https://servico.example/", "servico.example" },
                         Case{ "https://servico.example/api/v1/", "servico.example" },
                         Case{ "http://user:pw@servico.example:80/x", "servico.example" },
                         Case{ "https://[::1]:8443/", "::1" },
                         Case{ "servico.example", "servico.example" },
                         Case{ "https://", "" },
                         Case{ "", "" } }) {
    EXPECT_EQ(TJsonConnection::HostDoEndereco(c.endereco), c.host) << c.endereco;
  }
  // Only the host is looked up, so nothing has to listen on port 1; an address with an empty host
  // counts as not resolving.
  EXPECT_TRUE(TJsonConnection::DnsRemotoResolve("http://127.0.0.1:1/api/"));
  EXPECT_TRUE(TJsonConnection::DnsRemotoResolve("http://localhost:8080/"));
  EXPECT_FALSE(TJsonConnection::DnsRemotoResolve("https:///"));
}

TEST(JsonConnectionTimezone, OffsetIsSignHoursAndMinutes)
{
  // The argument is minutes east of UTC. The sign is set apart before dividing: 570 is 9 hours and
  // 30 minutes, so -570 gives -0930.
  EXPECT_EQ(TJsonConnection::GetTimezoneOffset(-180), "-0300");
  EXPECT_EQ(TJsonConnection::GetTimezoneOffset(330), "+0530");
  EXPECT_EQ(TJsonConnection::GetTimezoneOffset(0), "+0000");
  EXPECT_EQ(TJsonConnection::GetTimezoneOffset(-570), "-0930");

  const char* before = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer from getenv; afterwards that
  // pointer is only compared with null.
  const std::string saved = before != nullptr ? before : "";
  // POSIX writes the offset as hours to add to local time to reach UTC, so the 3 here means three
  // hours behind UTC. tzset then makes the C library read the variable again.
  setenv("TZ", "<-03>3", 1);
  tzset();
  EXPECT_EQ(TJsonConnection::GetTimezoneOffset(), "-0300");
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(TJsonConnection::GetTimezoneOffset(), "+0000");
  // An unset TZ must be unset again, not set to an empty text, because the C library treats the
  // two differently and later tests share this process.
  if (before != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// ---------------------------------------------------------------------------
// Access token

TEST_F(ConnectionTest, RefreshTokenObtainsAnAccessTokenThatIsRenewedWhenItExpires)
{
  connection.Token().refresh_token = "refresh-secret-123";
  connection.Token().unidade_negocio = 12;
  server.replySequence("POST", "/access_token", { tokenReply("A1"), tokenReply("A2") });

  std::string retorno;
  connection.Requisitar("{}", "R", "F", retorno);
  auto tokens = at("/access_token");
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].header("Content-Type"), "application/x-www-form-urlencoded");
  // The form field code holds a JSON text, so it is parsed before its members are compared.
  const auto code = nlohmann::json::parse(tokens[0].param("code"));
  EXPECT_EQ(code["TOK_DS_REFRESH_TOKEN"], "refresh-secret-123");
  EXPECT_EQ(code["TOK_CD_UNIDADE_NEGOCIO"], 12);
  EXPECT_EQ(at("/R/F").at(0).header("Authorization"), "Bearer A1");

  // Used for 3570 s of its 3600.
  clock.advance(3569s);
  connection.Requisitar("{}", "R", "F", retorno);
  EXPECT_EQ(at("/access_token").size(), 1u);
  EXPECT_EQ(at("/R/F").at(1).header("Authorization"), "Bearer A1");
  clock.advance(2s);
  connection.Requisitar("{}", "R", "F", retorno);
  EXPECT_EQ(at("/access_token").size(), 2u);
  EXPECT_EQ(at("/R/F").at(2).header("Authorization"), "Bearer A2");
}

TEST_F(ConnectionTest, WithoutRefreshTokenNoTokenIsAskedForAndAnExpiredOneIsStillSent)
{
  std::string retorno;
  connection.Requisitar("{}", "R", "F", retorno);
  EXPECT_TRUE(at("/access_token").empty());
  EXPECT_FALSE(at("/R/F").at(0).hasHeader("Authorization"));

  connection.Token().access_token.SetAccessToken("OLD");
  // A lifetime of 0 makes the token expire at once. With no refresh token to renew it, it is sent
  // as it is and the server decides.
  connection.Token().access_token.SetExpiresIn(0, clock);
  connection.Requisitar("{}", "R", "F", retorno);
  EXPECT_TRUE(at("/access_token").empty());
  EXPECT_EQ(at("/R/F").at(1).header("Authorization"), "Bearer OLD");
}

TEST_F(ConnectionTest, RejectedTokenRequestRaisesTheReplyWithoutTheSecrets)
{
  connection.Token().refresh_token = "refresh-secret-123";
  // The secret appears twice, as the value of its own member and inside the text of another, so
  // hiding only the member refresh_token would not be enough.
  server.reply("POST",
               "/access_token",
               FakeReply::json(400,
                               R"({"erro":"token invalido","refresh_token":"refresh-secret-123",)"
                               R"("eco":"recebido refresh-secret-123"})"));
  std::string retorno = "kept";
  try {
    connection.Requisitar("{}", "R", "F", retorno);
    FAIL();
  } catch (const plat::Exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("token invalido"));
    EXPECT_THAT(e.what(), Not(HasSubstr("refresh-secret-123")));
  }
  // The token is fetched before the packet is sent, so this failure leaves the text of the caller
  // untouched and the routine is never called.
  EXPECT_EQ(retorno, "kept");
  EXPECT_TRUE(at("/R/F").empty());
  EXPECT_EQ(at("/access_token").size(), 1u); // not retried

  // An empty body leaves nothing to quote, so the message is built from the status instead.
  server.reply("POST", "/access_token", FakeReply::text(502, ""));
  EXPECT_THROW(
    {
      try {
        connection.Requisitar("{}", "R", "F", retorno);
      } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "Falha ao obter o access token: HTTP 502");
        // Rethrown so that the outer EXPECT_THROW sees it; without that outer check, a call that
        // throws nothing would pass.
        throw;
      }
    },
    plat::Exception);
}

TEST_F(ConnectionTest, TokenReplyWithoutAccessTokenIsResentABoundedNumberOfTimes)
{
  connection.Token().refresh_token = "refresh-secret-123";
  server.reply("POST", "/access_token", FakeReply::json(200, R"({"other":1})"));
  std::string retorno;
  EXPECT_THROW(connection.Requisitar("{}", "R", "F", retorno), plat::Exception);
  // One first send plus the allowed resends; the bound keeps a server that answers 200 without a
  // token from holding the call forever.
  EXPECT_EQ(at("/access_token").size(),
            static_cast<std::size_t>(TJsonConnection::kMaxReenviosAccessToken + 1));
  EXPECT_TRUE(at("/R/F").empty());

  // The same for a reply that is no JSON at all.
  server.clearRequests();
  server.replySequence(
    "POST", "/access_token", { FakeReply::text(200, "<html>"), tokenReply("A9", 60) });
  EXPECT_TRUE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(at("/access_token").size(), 2u);
  EXPECT_EQ(at("/R/F").at(0).header("Authorization"), "Bearer A9");
}

TEST_F(ConnectionTest, TokenRequestRetriesLostConnectionsWithGrowingWaits)
{
  connection.Token().refresh_token = "refresh-secret-123";
  // The reply is a valid token reply cut off before its end, so the failure is a lost connection
  // and not a bad answer.
  FakeReply cut = tokenReply("A1");
  cut.mode = FakeBody::Drop;
  cut.breakAfter = 3;
  server.replySequence("POST", "/access_token", { cut, cut, tokenReply("A1") });
  std::string retorno;
  EXPECT_TRUE(connection.Requisitar("{}", "R", "F", retorno));
  // Two lost replies cost waits of 1 s and 2 s, then the third succeeds. TentarNovamente is not
  // set here, although a packet needs it for such retries.
  EXPECT_EQ(clock.sleeps(), waits({ 1, 2 }));

  // Once the retries are spent the failure reaches the caller.
  connection.Token().access_token = {};
  server.clearRequests();
  server.reply("POST", "/access_token", cut);
  EXPECT_THROW(connection.Requisitar("{}", "R", "F", retorno), plat::EHttpTransportError);
  // The first send and three retries make four.
  EXPECT_EQ(at("/access_token").size(), 4u);
}

// ---------------------------------------------------------------------------
// 401, server errors and transport failures

TEST_F(ConnectionTest, Unauthorized401IsAnsweredWithANewTokenAtMostFourTimes)
{
  // The token is valid and no refresh token is set, so the first send uses OLD and it is the 401
  // that makes the connection ask for a new one.
  connection.Token().access_token.SetAccessToken("OLD");
  connection.Token().access_token.SetExpiresIn(3600, clock);
  // Five tokens are scripted though only four may be used; T5 would show up in the last send if
  // the limit were one too high.
  server.replySequence(
    "POST",
    "/access_token",
    { tokenReply("T1"), tokenReply("T2"), tokenReply("T3"), tokenReply("T4"), tokenReply("T5") });
  server.reply("POST", "/R/F", FakeReply::text(401, "unauthorized"));

  std::string retorno;
  try {
    connection.Requisitar("{}", "R", "F", retorno);
    FAIL();
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "Requisições em loop. Talvez falte @RestController e @RequestMapping.");
  }
  const auto sends = at("/R/F");
  // One send with OLD and one with each of T1 to T4. The fifth 401 ends the call with an exception
  // instead of another token.
  ASSERT_EQ(sends.size(), 5u);
  EXPECT_EQ(at("/access_token").size(), 4u);
  EXPECT_EQ(sends[0].header("Authorization"), "Bearer OLD");
  EXPECT_EQ(sends[4].header("Authorization"), "Bearer T4");
  EXPECT_TRUE(clock.sleeps().empty()); // a 401 is sent again at once
}

TEST_F(ConnectionTest, FifthReplyAfterFour401IsInspectedWhenItSucceeds)
{
  server.reply("POST", "/access_token", tokenReply("T"));
  const auto denied = FakeReply::text(401, "");
  // The limit counts renewals, not sends: after four refusals the fifth reply is still examined,
  // and here it is a success.
  server.replySequence(
    "POST",
    "/R/F",
    { denied, denied, denied, denied, FakeReply::json(200, R"({"RET":0,"MEN":"gravado"})") });
  std::string retorno;
  EXPECT_TRUE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(retorno, R"({"RET":0,"MEN":"gravado"})");
  // A message in MEN is reported with the code from RET even though the call succeeds.
  EXPECT_THAT(erros, ElementsAre(std::make_pair(std::string("gravado"), 0)));
  EXPECT_EQ(at("/R/F").size(), 5u);
}

TEST_F(ConnectionTest, ServerErrorsAreRetriedWithWaitsOfOneTwoAndThreeSeconds)
{
  server.reply("POST", "/R/F", FakeReply::text(503, "busy"));
  std::string retorno;
  EXPECT_FALSE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(at("/R/F").size(), 4u);
  // Three waits separate the four sends, and none follows the last. The error is reported once,
  // for the final reply only.
  EXPECT_EQ(clock.sleeps(), waits({ 1, 2, 3 }));
  EXPECT_THAT(erros, ElementsAre(std::make_pair(std::string("busy"), 503)));
}

TEST_F(ConnectionTest, ServerErrorWithAnErrorCodeIsFinal)
{
  FakeReply final = FakeReply::json(500, R"({"RET":1,"DET":[{"E":"x"}]})");
  // The presence of this header marks the 500 as a deliberate answer of the application, so it is
  // not sent again.
  final.headers.emplace_back("x-zelvaro-erro-codigo", "17");
  server.reply("POST", "/R/F", final);
  std::string retorno;
  EXPECT_FALSE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(at("/R/F").size(), 1u);
  EXPECT_TRUE(clock.sleeps().empty());
  // For a JSON reply, the text of DET and the value of RET are reported, so the code is 1 and not
  // the HTTP status 500.
  EXPECT_THAT(erros, ElementsAre(std::make_pair(std::string(R"([{"E":"x"}])"), 1)));
}

TEST_F(ConnectionTest, RetriesFollowTheAttemptCount)
{
  // The count is of retries, not of sends: 1 allows two sends, 0 allows only the first.
  connection.TentativaRequisicao = 1;
  server.replySequence("POST", "/R/F", { FakeReply::text(502, ""), FakeReply::text(200, "") });
  std::string retorno;
  EXPECT_TRUE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(clock.sleeps(), waits({ 1 }));

  connection.TentativaRequisicao = 0;
  server.reply("POST", "/R/F", FakeReply::text(502, ""));
  EXPECT_FALSE(connection.Requisitar("{}", "R", "F", retorno));
  // Requests add up over both calls, two from the first and one from the second.
  EXPECT_EQ(at("/R/F").size(), 3u);
}

TEST_F(ConnectionTest, TransportFailuresAreRetriedOnlyWhenAskedTo)
{
  std::string closed;
  {
    testsupport::FakeHttpServer gone;
    closed = gone.baseUrl();
  }
  connection.Local = closed;
  connection.Servidor = closed;
  std::string retorno;

  EXPECT_THROW(connection.Requisitar("{}", "R", "F", retorno), plat::EHttpTransportError);
  EXPECT_TRUE(clock.sleeps().empty());

  connection.TentarNovamente = true;
  EXPECT_THROW(connection.Requisitar("{}", "R", "F", retorno), plat::EHttpTransportError);
  // The first call added no waits, so the list holds just the three of the second call.
  EXPECT_EQ(clock.sleeps(), waits({ 1, 2, 3 }));
}

TEST_F(ConnectionTest, LostReplyIsRetriedButASilentServerIsNot)
{
  connection.TentarNovamente = true;
  FakeReply cut = FakeReply::json(200, R"({"RET":0})");
  // The connection breaks partway through the body, so the reply is lost although the server did
  // receive the request.
  cut.mode = FakeBody::Drop;
  cut.breakAfter = 2;
  server.replySequence("POST", "/R/F", { cut, FakeReply::json(200, R"({"RET":0})") });
  std::string retorno;
  EXPECT_TRUE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(clock.sleeps(), waits({ 1 }));

  // A server that accepts and never answers ends in a time-out of the reply, which
  // is not sent again.
  FakeReply silent = FakeReply::json(200, R"({"RET":0})");
  silent.mode = FakeBody::Stall;
  silent.breakAfter = 0;
  server.reply("POST", "/S/F", silent);
  // One second keeps the test short; the silent server would otherwise hold it for the full
  // default time-out.
  connection.ReadTimeout = 1;
  try {
    connection.Requisitar("{}", "S", "F", retorno);
    FAIL();
  } catch (const plat::EHttpTimeoutError& e) {
    EXPECT_EQ(e.phase(), plat::HttpTimeoutPhase::Reply);
  }
  // TentarNovamente is on, yet there is one send: the server may already have carried out the
  // packet, and sending it again could do the work twice.
  EXPECT_EQ(at("/S/F").size(), 1u);
}

TEST_F(ConnectionTest, RedirectToAnotherHostCarriesNoCredentials)
{
  testsupport::FakeHttpServer other;
  other.reply("POST", "/R/F", FakeReply::json(200, R"({"RET":0})"));
  // A 307 keeps the method and the body, so the packet must arrive at the other server whole while
  // the Authorization header stays behind.
  FakeReply moved = FakeReply::text(307, "");
  moved.headers.emplace_back("Location",
                             "http://localhost:" + std::to_string(other.port()) + "/R/F");
  server.reply("POST", "/R/F", moved);
  connection.Token().access_token.SetAccessToken("SECRET-ACCESS");
  connection.Token().access_token.SetExpiresIn(3600, clock);

  std::string retorno;
  EXPECT_TRUE(connection.Requisitar(R"({"A":1})", "R", "F", retorno));
  EXPECT_EQ(server.requests().at(0).header("Authorization"), "Bearer SECRET-ACCESS");
  ASSERT_EQ(other.requestCount(), 1u);
  EXPECT_FALSE(other.requests().at(0).hasHeader("Authorization"));
  EXPECT_EQ(other.requests().at(0).body, R"({"A":1})");
}

TEST_F(ConnectionTest, TokenRequestNeverFollowsARedirect)
{
  testsupport::FakeHttpServer other;
  connection.Token().refresh_token = "refresh-secret-123";
  // The body of a token request carries the refresh token, and following a 307 would post that
  // body to another address. The redirect therefore ends in an exception.
  FakeReply moved = FakeReply::text(307, "");
  moved.headers.emplace_back("Location", other.baseUrl() + "access_token");
  server.reply("POST", "/access_token", moved);
  std::string retorno;
  EXPECT_THROW(connection.Requisitar("{}", "R", "F", retorno), plat::Exception);
  EXPECT_EQ(other.requestCount(), 0u);
}

// ---------------------------------------------------------------------------
// Empty texts out of the packet

TEST(JsonConnectionPacote, EmptyTextsAreRemovedAtEveryDepth)
{
  struct Case
  {
    const char* pacote;
    const char* limpo;
  };
  // Only members of objects are removed. In the first case a goes, b becomes {}, the empty text in
  // the array d stays because removing it would shift the elements after it, and null is not an
  // empty text.
  for (const auto& c : {
         Case{ R"({"a":"","b":{"c":""},"d":["",{"e":""}],"f":null,"g":1})",
               R"({"b":{},"d":["",{}],"f":null,"g":1})" },
         Case{ "{}", "{}" },
         Case{ "[]", "[]" },
         Case{ "not json", "not json" },
         Case{ "  ", "  " },
         Case{ R"("")", R"("")" },
         Case{ "12", "12" },
         Case{ R"([{"a":""},[{"b":"","c":"x"}]])", R"([{},[{"c":"x"}]])" },
         // Member order is kept; of a name given twice only the empty ones go.
         Case{ R"({"z":1,"a":"","a":"","y":true})", R"({"z":1,"y":true})" },
         Case{ R"({"a":"","a":"x"})", R"({"a":"x"})" },
         Case{ R"({"a":"x","a":""})", R"({"a":"x"})" },
         // Numbers leave exactly as they came; nothing to remove: the packet as it came.
         Case{ R"({"n":12345678901234567890123,"p":1.10,"q":1E2,"r":-0.0,"a":""})",
               R"({"n":12345678901234567890123,"p":1.10,"q":1E2,"r":-0.0})" },
         Case{ R"({"p":1.10, "q":1E2})", R"({"p":1.10, "q":1E2})" },
         Case{ "{ \"a\" : 1 }", "{ \"a\" : 1 }" },
         Case{ "{ \"a\" : \"\" , \"b\" : [ 1 , \"\" ] }", R"({"b":[1,""]})" },
         Case{ R"({"s":"a\"b","e":"","u":"\u00e9\/"})", R"({"s":"a\"b","u":"\u00e9\/"})" },
         Case{ R"({"":"","k":""})", R"({})" },
         Case{ R"({"a":"acentuação"})", R"({"a":"acentuação"})" },
       }) {
    EXPECT_EQ(TJsonConnection::TratarPacote(c.pacote), c.limpo) << c.pacote;
  }
  // 100000 nested arrays must come back unchanged; code that recursed once per level without a
  // limit could exhaust the stack here.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(TJsonConnection::TratarPacote(deep), deep);
  // The byte FF cannot occur in UTF-8, so the text is no valid JSON and is passed on as it came
  // instead of raising an error.
  const std::string notUtf8 = "{\"a\":\"\xff\"}";
  EXPECT_EQ(TJsonConnection::TratarPacote(notUtf8), notUtf8);
}

TEST(JsonConnectionPacote, BodyOfAPreparedRequestIsCleaned)
{
  testsupport::FakeHttpServer server;
  TJsonConnection connection;
  connection.Local = server.baseUrl();
  connection.Servidor = server.baseUrl();
  // The prepared request brings its own path and body, and {id} is filled from the parameter below
  // to give /x/9.
  TRestRequest request(plat::HttpMethod::Put, "x/{id}");
  request.addParameter("id", "9", plat::ParamKind::UrlSegment);
  request.setBody(R"({"a":"","b":2})", "application/json");
  EXPECT_FALSE(connection.Requisitar(request)); // not scripted: 404
  EXPECT_EQ(server.requests().at(0).body, R"({"b":2})");
  EXPECT_EQ(server.requests().at(0).path, "/x/9");
  // Reading the packet back from the request gives the cleaned text, the same as was sent.
  EXPECT_EQ(TJsonConnection::GetPacoteRequisicao(request), R"({"b":2})");
  EXPECT_EQ(request.StatusCode(), 404);
}

TEST(JsonConnectionPacote, AMemberJoinsTheTextOfItsObject)
{
  struct Case
  {
    const char* pacote;
    const char* resultado;
  };
  // The member is inserted into the text right before the closing brace of the object, so 1.50 and
  // the blanks elsewhere stay as written. In the fourth case the brackets inside the text "]}" are
  // not counted, the first object of the array gets the member and the second stays {}. A comma is
  // added only when the object already has members.
  for (const auto& c : {
         Case{ "{}", R"({"T":"S"})" },
         Case{ " { } ", R"( { "T":"S"} )" },
         Case{ R"({"n":1.50})", R"({"n":1.50,"T":"S"})" },
         Case{ R"([{"a":[1,{"b":"]}"}]},{}])", R"([{"a":[1,{"b":"]}"}],"T":"S"},{}])" },
         Case{ R"([ {} ])", R"([ {"T":"S"} ])" },
       }) {
    EXPECT_EQ(jsondom::appendMemberToText(c.pacote, "T", jsondom::Json("S")), c.resultado)
      << c.pacote;
  }
  // An array without an object has no place for a member, which raises an exception instead of
  // returning the text unchanged.
  EXPECT_THROW(jsondom::appendMemberToText("[1]", "T", jsondom::Json("S")),
               jsondom::EJSONException);
}
