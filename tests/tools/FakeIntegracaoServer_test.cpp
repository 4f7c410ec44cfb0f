/*
 * Drives the fake integration server with the program's own HTTP client and checks login, polling
 * for a pending transaction and marking it read. Each server test makes its own fake, sends
 * requests through the helpers below, then inspects the replies and often what the fake recorded
 * or still holds. The last two tests need no server: they check the JSON that TransacaoBuilder
 * assembles, which the server tests also use as their payload.
 */
#include "platform/HttpClient.h"
#include "support/FakeIntegracaoServer.h"
#include "support/ServiceProcess.h"
#include "support/TransacaoBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using plat::HttpMethod;
using plat::HttpRequest;
using plat::HttpResponse;
using plat::ParamKind;
using sandbox::Call;
using testsupport::FakeIntegracaoServer;
using testsupport::FakeReply;
using testsupport::TransacaoBuilder;
using Json = nlohmann::ordered_json;

namespace {

const std::string kCnpj = "12345678000195";

HttpResponse send(const HttpRequest& request)
{
  return plat::HttpClient().send(request);
}

HttpRequest loginRequest(const FakeIntegracaoServer& fake, const std::string& body)
{
  HttpRequest r(fake.baseUrl(), HttpMethod::Post, "INTEGRACAO/MOVIPAG_PISTA/auth/partners");
  r.setBody(body, "application/json");
  r.timeout = 5000ms;
  return r;
}

// ordered_json keeps username before password, the order the fake insists on.
std::string loginBody(const std::string& user, const std::string& password)
{
  return Json{ { "username", user }, { "password", password } }.dump();
}

HttpResponse poll(const FakeIntegracaoServer& fake,
                  const std::string& token,
                  const std::string& document = kCnpj)
{
  HttpRequest r(fake.baseUrl(), HttpMethod::Get, "INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE");
  r.addParameter("documentNumber", document, ParamKind::Query);
  r.setBearerToken(token);
  r.timeout = 5000ms;
  return send(r);
}

// Document and id go into the path through the placeholders, so the client has to encode them; the
// tests rely on that for ids with slashes and spaces.
HttpResponse markRead(const FakeIntegracaoServer& fake,
                      const std::string& token,
                      const std::string& id,
                      const std::string& document = kCnpj)
{
  HttpRequest r(fake.baseUrl(),
                HttpMethod::Put,
                "INTEGRACAO/MOVIPAG_PISTA/{documentNumber}/{transactionId}/LIDO");
  r.addParameter("documentNumber", document, ParamKind::UrlSegment);
  r.addParameter("transactionId", id, ParamKind::UrlSegment);
  r.setBearerToken(token);
  r.timeout = 5000ms;
  return send(r);
}

// The same id gives the same text, so a test can queue venda("v1") and later compare a reply with
// a fresh call byte for byte.
std::string venda(const std::string& id)
{
  return TransacaoBuilder().venda(id).item("1", 104523.417, 15000).metodo(1, "Pix", 15000).texto();
}

} // namespace

// A body of the right shape with wrong values gets 401, while one of another shape, member order
// included, gets 400.
TEST(FakeIntegracaoServer, LoginChecksTheBodyAndHandsOutTheToken)
{
  FakeIntegracaoServer fake;
  const auto c = fake.credentials();

  const auto ok = send(loginRequest(fake, loginBody(c.username, c.password)));
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(Json::parse(ok.body), (Json{ { "token", c.token } }));

  struct Case
  {
    const char* what;
    std::string body;
    int status;
  };
  const std::vector<Case> refused = {
    { "wrong password", loginBody(c.username, c.password + "x"), 401 },
    { "wrong user", loginBody("parceiro0002", c.password), 401 },
    { "members swapped",
      Json{ { "password", c.password }, { "username", c.username } }.dump(),
      400 },
    { "extra member",
      Json{ { "username", c.username }, { "password", c.password }, { "x", 1 } }.dump(),
      400 },
    { "password not a string", Json{ { "username", c.username }, { "password", 1 } }.dump(), 400 },
    { "not JSON", "username=" + c.username, 400 },
    { "array", "[]", 400 },
    { "empty", "", 400 },
  };
  for (const auto& k : refused) {
    const auto r = send(loginRequest(fake, k.body));
    EXPECT_EQ(r.status, k.status) << k.what;
    EXPECT_EQ(r.body.find(c.token), std::string::npos) << k.what;
  }

  const auto recorded = fake.requests(Call::Login);
  // Refused logins are recorded too: one accepted plus eight refused makes nine.
  ASSERT_EQ(recorded.size(), 1 + refused.size());
  EXPECT_EQ(recorded[0].body, loginBody(c.username, c.password));
  EXPECT_EQ(recorded[0].header("Content-Type"), "application/json");
}

// A refused call must not touch the queue: v1 still waits after all the 401s and is served once
// the token is right.
TEST(FakeIntegracaoServer, PollAndReadMarkRefuseAWrongBearerToken)
{
  FakeIntegracaoServer fake;
  fake.enqueue(kCnpj, venda("v1"));
  const auto token = fake.credentials().token;

  // Covers an empty token, one that merely begins with the right token, and an unrelated word.
  for (const std::string& wrong : { std::string(), token + "x", std::string("bearer") }) {
    EXPECT_EQ(poll(fake, wrong).status, 401) << wrong;
    EXPECT_EQ(markRead(fake, wrong, "v1").status, 401) << wrong;
  }
  // Built by hand because poll always sets a bearer token, and this case needs none.
  HttpRequest noHeader(
    fake.baseUrl(), HttpMethod::Get, "INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE");
  noHeader.addParameter("documentNumber", kCnpj, ParamKind::Query);
  EXPECT_EQ(send(noHeader).status, 401);
  EXPECT_EQ(fake.pending(kCnpj), 1u);

  EXPECT_EQ(poll(fake, token).status, 200);
  // The new token holds at once and the old one stops working. Polling did not consume v1, so
  // there is still something to serve in the last call.
  fake.setToken("rotated");
  EXPECT_EQ(poll(fake, token).status, 401);
  EXPECT_EQ(poll(fake, "rotated").status, 200);
}

// Polling leaves the transaction in place; only a read mark for the right document and id takes it
// out.
TEST(FakeIntegracaoServer, ServesTheHeadUntilItIsMarkedRead)
{
  FakeIntegracaoServer fake;
  const auto token = fake.credentials().token;
  // Holds characters that would split or end a URL path if sent raw, so the mark works only when
  // client and fake agree on the encoding.
  const std::string odd = "a/b c?d%'\"";
  fake.enqueue(kCnpj, venda("v1"));
  fake.enqueue(kCnpj, venda(odd));
  fake.enqueue("99999999000191", venda("other"));

  // The head again and again, byte for byte as queued.
  EXPECT_EQ(poll(fake, token).body, venda("v1"));
  EXPECT_EQ(poll(fake, token).body, venda("v1"));

  // A read mark takes its own transaction, wherever it is in the queue; segments
  // arrive URL-encoded.
  EXPECT_EQ(markRead(fake, token, odd).status, 204);
  EXPECT_EQ(poll(fake, token).body, venda("v1"));
  // v1 is queued under another document number, so this pair is unknown.
  EXPECT_EQ(markRead(fake, token, "v1", "99999999000191").status, 404);
  const auto marked = markRead(fake, token, "v1");
  EXPECT_EQ(marked.status, 204);
  EXPECT_EQ(marked.body, "");

  const auto none = poll(fake, token);
  EXPECT_EQ(none.status, 404);
  EXPECT_EQ(none.body, "");
  EXPECT_EQ(markRead(fake, token, "v1").status, 404);
  EXPECT_EQ(poll(fake, token, "00000000000000").status, 404);
  EXPECT_EQ(poll(fake, token, "99999999000191").status, 200);

  // Four marks were sent and two succeeded; only those two are listed, in order of arrival.
  ASSERT_EQ(fake.readMarks().size(), 2u);
  EXPECT_EQ(fake.readMarks()[0].transactionId, odd);
  EXPECT_EQ(fake.readMarks()[1].documentNumber, kCnpj);
  EXPECT_EQ(fake.pending(kCnpj), 0u);
}

// A transaction once served rests for the delay, and polls go on to the next in the queue.
TEST(FakeIntegracaoServer, WithARedeliveryDelayThoseBehindAreServedMeanwhile)
{
  FakeIntegracaoServer fake;
  const auto token = fake.credentials().token;
  // Far longer than the test runs, so neither transaction can come back by itself.
  fake.setRedeliveryDelay(std::chrono::hours(1));
  fake.enqueue(kCnpj, venda("v1"));
  fake.enqueue(kCnpj, venda("v2"));

  EXPECT_EQ(poll(fake, token).body, venda("v1"));
  EXPECT_EQ(poll(fake, token).body, venda("v2"));
  EXPECT_EQ(poll(fake, token).status, 404) << "both rest";
  EXPECT_EQ(markRead(fake, token, "v2").status, 204) << "a resting one can be marked read";
  EXPECT_EQ(fake.pending(kCnpj), 1u);

  // After its rest an unconfirmed transaction comes again.
  FakeIntegracaoServer curto;
  curto.setRedeliveryDelay(50ms);
  curto.enqueue(kCnpj, venda("v3"));
  EXPECT_EQ(poll(curto, curto.credentials().token).body, venda("v3"));
  // Polls until the 50 ms rest has passed; the 30 s limit only bounds a slow or failing run.
  EXPECT_TRUE(testsupport::waitUntil(
    [&] { return poll(curto, curto.credentials().token).status == 200; }, 30s));
}

// One-time replies are used up in the order scripted, then the fake's own behaviour returns.
TEST(FakeIntegracaoServer, ScriptedRepliesReplaceOneCallAndLeaveTheStateAlone)
{
  FakeIntegracaoServer fake;
  const auto token = fake.credentials().token;
  fake.enqueue(kCnpj, venda("v1"));

  fake.script(Call::ReadMark, FakeReply::json(500, R"({"error":"boom"})"));
  fake.script(Call::ReadMark, FakeReply::json(404, "{}"));
  EXPECT_EQ(markRead(fake, token, "v1").status, 500);
  EXPECT_EQ(markRead(fake, token, "v1").status, 404);
  EXPECT_EQ(fake.pending(kCnpj), 1u);
  EXPECT_EQ(markRead(fake, token, "v1").status, 204);

  fake.scriptAlways(Call::Poll, FakeReply::text(200, "<html>garbage"));
  EXPECT_EQ(poll(fake, token).body, "<html>garbage");
  EXPECT_EQ(poll(fake, token).body, "<html>garbage");

  const std::string huge(10 * 1024 * 1024, 'x');
  // The one-time reply goes before the standing one set above; its 10 * 1024 * 1024 = 10485760
  // bytes check that a large body arrives whole.
  fake.script(Call::Poll, FakeReply::json(200, huge));
  EXPECT_EQ(poll(fake, token).body.size(), huge.size());

  // A login refused by script, whatever the credentials.
  fake.script(Call::Login, FakeReply::json(401, "{}"));
  const auto c = fake.credentials();
  EXPECT_EQ(send(loginRequest(fake, loginBody(c.username, c.password))).status, 401);
  EXPECT_EQ(send(loginRequest(fake, loginBody(c.username, c.password))).status, 200);

  fake.clearScripts();
  // v1 was marked read earlier, so with the scripts gone the fake's own answer is 404.
  EXPECT_EQ(poll(fake, token).status, 404);
}

// The 100 ms limit runs out well before the 2000 ms delay, so the client must throw instead of
// returning a response.
TEST(FakeIntegracaoServer, SlowRepliesRunIntoTheClientsTimeout)
{
  FakeIntegracaoServer fake;
  fake.enqueue(kCnpj, venda("v1"));
  fake.delay(Call::Poll, 2000ms);

  HttpRequest r(fake.baseUrl(), HttpMethod::Get, "INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE");
  r.addParameter("documentNumber", kCnpj, ParamKind::Query);
  r.setBearerToken(fake.credentials().token);
  r.timeout = 100ms;
  EXPECT_THROW(send(r), plat::EHttpTimeoutError);
  // The fake cuts the wait short on destruction, so the test does not wait for it.
}

// Requests answered with an error are recorded as well, in order of arrival, with target as sent
// and path without the query.
TEST(FakeIntegracaoServer, RecordsEveryRequestAsItArrived)
{
  FakeIntegracaoServer fake;
  const auto token = fake.credentials().token;
  fake.enqueue(kCnpj, venda("v1"));
  EXPECT_EQ(poll(fake, token).status, 200);
  // No such id is queued, hence the 404; the space is there to show up as %20 in the recorded
  // target.
  EXPECT_EQ(markRead(fake, token, "v 1").status, 404);

  const auto all = fake.requests();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(FakeIntegracaoServer::callOf(all[0]), Call::Poll);
  EXPECT_EQ(all[0].method, "GET");
  EXPECT_EQ(all[0].path, "/INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE");
  EXPECT_EQ(all[0].target, "/INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE?documentNumber=" + kCnpj);
  EXPECT_EQ(all[0].param("documentNumber"), kCnpj);
  EXPECT_EQ(all[0].header("Authorization"), "Bearer " + token);
  EXPECT_EQ(all[0].header("Accept-Encoding"), "gzip");
  EXPECT_EQ(FakeIntegracaoServer::callOf(all[1]), Call::ReadMark);
  EXPECT_EQ(all[1].method, "PUT");
  EXPECT_EQ(all[1].target, "/INTEGRACAO/MOVIPAG_PISTA/" + kCnpj + "/v%201/LIDO");
  EXPECT_EQ(all[1].body, "");
}

// The client unpacks the body but keeps the header, so both can be checked on one reply.
TEST(FakeIntegracaoServer, AnswersGzipWhenTheClientAcceptsIt)
{
  FakeIntegracaoServer fake;
  fake.enqueue(kCnpj, venda("v1"));
  const auto r = poll(fake, fake.credentials().token);
  EXPECT_EQ(r.headers.value("Content-Encoding"), "gzip");
  EXPECT_EQ(r.body, venda("v1"));

  fake.setGzip(testsupport::IntegracaoGzip::Never);
  EXPECT_FALSE(poll(fake, fake.credentials().token).headers.contains("Content-Encoding"));
}

// itemNoPedido joins the order that item opened, so the three calls give two orders: one with two
// items and one empty.
TEST(TransacaoBuilder, BuildsTheMembersTheServiceReads)
{
  const auto j = TransacaoBuilder()
                   .venda("v1")
                   .pagamento("p1")
                   .item("7", 1234567.5, 5000)
                   .itemNoPedido("8", 10.25, 100)
                   .pedidoVazio()
                   .metodo(0, "Dinheiro", 2000)
                   .metodo(30001, "Desconto", 3000)
                   .documento("52998224725")
                   .placa("abc1d23")
                   .odometro(45210)
                   .json();
  const auto expected = Json::parse(R"({
    "mvpJsSaleData": {
      "transactionId": "v1",
      "sale": { "orders": [
        { "items": [
          { "itemAmount": 5000, "dispenserData": { "nozzleId": "7", "finalTotalizer": 1234567.5 } },
          { "itemAmount": 100, "dispenserData": { "nozzleId": "8", "finalTotalizer": 10.25 } } ] },
        { "items": [] } ] },
      "consumerData": { "documentNumber": "52998224725" },
      "vehicleData": { "licensePlate": "abc1d23", "odometer": 45210 }
    },
    "mvpJsPaymentData": {
      "transactionId": "p1",
      "payment": {
        "methodDescription": "Dinheiro",
        "methods": [
          { "methodCode": 0, "methodDescription": "Dinheiro", "amount": 2000 },
          { "methodCode": 30001, "methodDescription": "Desconto", "amount": 3000 } ] }
    }
  })");
  EXPECT_EQ(j.dump(), expected.dump()); // member order included
}

TEST(TransacaoBuilder, EditsAnyMemberByPath)
{
  // 4294967296 is 2^32, one more than an unsigned 32-bit number holds. vehicleData does not exist
  // before the set, which has to create it, and removing no.such.member must pass without an
  // error.
  const auto j = TransacaoBuilder()
                   .venda("v1")
                   .item("1", 10.0, 100)
                   .metodo(1, "Pix", 100)
                   .remove("mvpJsSaleData.transactionId")
                   .remove("mvpJsPaymentData.payment.methodDescription")
                   .set("mvpJsPaymentData.payment.methods.0.methodCode", 4294967296LL)
                   .set("mvpJsSaleData.sale.orders.0.items.0.dispenserData.nozzleId", nullptr)
                   .set("mvpJsSaleData.vehicleData.odometer", "not a number")
                   .remove("no.such.member")
                   .json();
  // contains is used because operator[] on a const object must not be given a missing key.
  EXPECT_FALSE(j["mvpJsSaleData"].contains("transactionId"));
  EXPECT_EQ(j["mvpJsPaymentData"]["transactionId"], "v1");
  EXPECT_FALSE(j["mvpJsPaymentData"]["payment"].contains("methodDescription"));
  EXPECT_EQ(j["mvpJsPaymentData"]["payment"]["methods"][0]["methodCode"], 4294967296LL);
  EXPECT_TRUE(
    j["mvpJsSaleData"]["sale"]["orders"][0]["items"][0]["dispenserData"]["nozzleId"].is_null());
  EXPECT_EQ(j["mvpJsSaleData"]["vehicleData"]["odometer"], "not a number");
}
