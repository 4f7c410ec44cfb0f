/*
 * Drives the HTTP client against a scripted server on loopback and checks both ends: what the
 * client returns or throws, and what arrived at the server. A test registers replies by method and
 * path, sends requests built by the fixture, then reads the recorded ones back in order of
 * arrival. That a request never left shows in an empty record or in the short time taken.
 * Downloads add a scratch directory per test, and the charset test at the end needs no server.
 */
#include "platform/HttpClient.h"
#include "support/FakeHttpServer.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace std::string_literals;
using plat::HttpMethod;
using plat::HttpRequest;
using plat::ParamKind;
using testsupport::FakeBody;
using testsupport::FakeHttpServer;
using testsupport::FakeReply;
using testsupport::RecordedRequest;

namespace {

// Measured by the steady clock, so that a change of the system time during a test cannot bend the
// bounds.
std::chrono::milliseconds since(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

// Binary mode and buffer iterators keep each byte, white space included. A file that cannot be
// opened reads as empty, so a comparison with expected content fails.
std::string readFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// A loopback port nobody listens on.
int closedPort()
{
  // Port 0 in the address makes the kernel choose a free port, getsockname tells which, and the
  // close gives it up again, so that a connection to it is refused. The number is for immediate
  // use: the kernel may hand it out again later.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // Goes in as the size of the buffer and comes back as the size written.
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// A loopback listener that never accepts and whose queue is full, so that new
// connection attempts go unanswered: a host that does not respond.
class UnansweredPort
{
public:
  // Even with a backlog of 0 Linux queues a connection, so three attempts are made to go beyond
  // what fits. As nothing calls accept(), the queue never drains.
  UnansweredPort()
  {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_listener, 0);
    socklen_t len = sizeof a;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    for (int i = 0; i < 3; ++i) {
      // Non-blocking, because an attempt that finds the queue full would otherwise hold up the
      // constructor.
      const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
      m_fillers.push_back(c);
    }
    // The connects above return before their handshakes are done; the pause lets the queue fill
    // before a test relies on it.
    std::this_thread::sleep_for(50ms);
  }
  ~UnansweredPort()
  {
    for (const int c : m_fillers) {
      ::close(c);
    }
    ::close(m_listener);
  }
  int port() const { return m_port; }

private:
  int m_listener = -1;
  int m_port = 0;
  std::vector<int> m_fillers;
};

// Sets an environment variable for a scope, and puts back what was there.
class ScopedEnv
{
public:
  // The old value is copied, since setenv may invalidate the text getenv pointed to. A variable
  // that was not set leaves `m_old` without a value, which the destructor tells from one set to an
  // empty text.
  ScopedEnv(const char* name, const std::string& value)
    : m_name(name)
  {
    if (const char* old = std::getenv(name)) {
      m_old = old;
    }
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv()
  {
    if (m_old) {
      ::setenv(m_name, m_old->c_str(), 1);
    } else {
      ::unsetenv(m_name);
    }
  }
  // A copy would put the old value back a second time, and perhaps too early.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  // Only the pointer is kept, so the name has to outlive the object, as a literal does.
  const char* m_name;
  std::optional<std::string> m_old;
};

// GoogleTest makes a new fixture for each test, so registered replies and recorded requests do not
// carry over.
class HttpClientTest : public ::testing::Test
{
protected:
  // The base URL ends in a slash, so resources are written without a leading one: "plain" arrives
  // as "/plain".
  HttpRequest request(HttpMethod method, const std::string& resource)
  {
    return HttpRequest(server.baseUrl(), method, resource);
  }

  FakeHttpServer server;
  plat::HttpClient client;
};

} // namespace

TEST_F(HttpClientTest, AsksForGzipAndDecodesTheReply)
{
  // The long run of spaces shrinks well, so a body left compressed, or cut at its compressed
  // length, could not equal the text.
  const std::string json = R"({"token":"abc","lista":[)" + std::string(2000, ' ') + "]}";
  FakeReply compressed = FakeReply::json(200, json);
  compressed.gzip = true;
  server.reply("POST", "/INTEGRACAO/auth", compressed);
  server.reply("GET", "/plain", FakeReply::json(200, json));

  const auto r = client.send(request(HttpMethod::Post, "INTEGRACAO/auth"));
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, json);
  // The header still says gzip although the body is already decoded: a caller must not take it as
  // a reason to decode again.
  EXPECT_EQ(r.headers.value("content-encoding"), "gzip");
  EXPECT_EQ(r.contentType(), "application/json");

  const auto plain = client.send(request(HttpMethod::Get, "plain"));
  EXPECT_EQ(plain.body, json);
  EXPECT_FALSE(plain.headers.contains("Content-Encoding"));

  auto identity = request(HttpMethod::Get, "plain");
  // Identity shows on the wire as no Accept-Encoding header at all, as the third recorded request
  // confirms.
  identity.acceptEncoding = plat::AcceptEncoding::Identity;
  EXPECT_EQ(client.send(identity).body, json);

  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].header("Accept-Encoding"), "gzip");
  EXPECT_FALSE(seen[2].hasHeader("Accept-Encoding"));
}

TEST_F(HttpClientTest, StatusesComeBackWithoutRaising)
{
  // An error status is a reply like any other, and callers have to ask isSuccess(). A 204 has no
  // body by definition, so its text is empty on both sides.
  for (const int status : { 200, 204, 401, 404, 500, 503 }) {
    FakeReply reply =
      FakeReply::text(status, status == 204 ? "" : "body " + std::to_string(status));
    reply.headers = { { "X-Zelvaro-Erro-Codigo", "77" } };
    server.reply("GET", "/s", reply);
    const auto r = client.send(request(HttpMethod::Get, "s"));
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.body, status == 204 ? "" : "body " + std::to_string(status));
    // Sent with capitals and looked up in lower case: header names compare without regard to case.
    EXPECT_EQ(r.headers.value("x-zelvaro-erro-codigo"), "77");
    // Testing the upper end is enough here, as the list has no status below 200.
    EXPECT_EQ(r.isSuccess(), status < 300);
  }
}

TEST_F(HttpClientTest, UrlSegmentsArriveEncodedAsOneSegment)
{
  // Pasted in raw, these would alter the address: a slash adds a segment, a question mark or hash
  // ends the path, a percent sign starts an escape and dots move through the path.
  const std::string values[] = { "a/b", "a?b=c", "a#b", "100%", "x y", "ação", "..", ".", "+&=;" };
  for (const auto& value : values) {
    server.clearRequests();
    auto r =
      request(HttpMethod::Put, "INTEGRACAO/MOVIPAG_PISTA/{documentNumber}/{transactionId}/LIDO");
    r.addParameter("documentNumber", "12345678000199", ParamKind::UrlSegment);
    r.addParameter("transactionId", value, ParamKind::UrlSegment);
    // No reply is registered for these paths, so the server answers 404, yet it records the
    // request all the same.
    EXPECT_EQ(client.send(r).status, 404);

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u) << value;
    EXPECT_EQ(seen[0].method, "PUT");
    // Percent-encoding normally leaves a dot alone, but a segment of one or two dots is navigation
    // and would be folded away. Those two are therefore expected as escapes.
    const std::string encoded = value == ".."  ? "%2E%2E"
                                : value == "." ? "%2E"
                                               : plat::percentEncode(value);
    // `target` is the text as sent and `path` its decoded form: "a/b" shows as a%2Fb in the first
    // and as a/b in the second.
    EXPECT_EQ(seen[0].target, "/INTEGRACAO/MOVIPAG_PISTA/12345678000199/" + encoded + "/LIDO");
    EXPECT_EQ(seen[0].path, "/INTEGRACAO/MOVIPAG_PISTA/12345678000199/" + value + "/LIDO");
  }
}

TEST_F(HttpClientTest, SendsQueryHeaderBodyAndFormParameters)
{
  auto get = request(HttpMethod::Get, "INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE");
  // Unencoded, the ampersand would end this value and start a second parameter `x` with the value
  // 1; the check on `x` below would notice.
  get.addParameter("documentNumber", "12.345/0001 99&x=1", ParamKind::Query);
  get.setHeader("servidorPerfil", "0");
  get.setBearerToken("tok-123");
  get.accept = "*/*";
  client.send(get);

  auto post = request(HttpMethod::Post, "login");
  post.setBody(R"({"username":"u","password":"p"})", "application/json");
  client.send(post);

  auto form = request(HttpMethod::Post, "access_token");
  form.addParameter("code", R"({"a":"b c"})", ParamKind::FormField);
  client.send(form);

  client.send(request(HttpMethod::Put, "empty"));
  client.send(request(HttpMethod::Delete, "gone"));
  auto patch = request(HttpMethod::Patch, "p");
  patch.setBody("x", "text/plain");
  client.send(patch);

  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].param("documentNumber"), "12.345/0001 99&x=1");
  EXPECT_EQ(seen[0].param("x"), "");
  EXPECT_EQ(seen[0].header("servidorPerfil"), "0");
  EXPECT_EQ(seen[0].header("Authorization"), "Bearer tok-123");
  EXPECT_EQ(seen[0].header("Accept"), "*/*");
  EXPECT_EQ(seen[0].body, "");

  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].body, R"({"username":"u","password":"p"})");
  EXPECT_EQ(seen[1].header("Content-Type"), "application/json");
  // With an Expect header the body could be held back until the server agrees to take it.
  EXPECT_FALSE(seen[1].hasHeader("Expect"));

  EXPECT_EQ(seen[2].header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[2].param("code"), R"({"a":"b c"})");

  EXPECT_EQ(seen[3].method, "PUT");
  // A PUT without a body still states its length, because a server may refuse one that does not.
  EXPECT_EQ(seen[3].header("Content-Length"), "0");
  EXPECT_FALSE(seen[3].hasHeader("Content-Type"));
  EXPECT_EQ(seen[4].method, "DELETE");
  EXPECT_EQ(seen[5].method, "PATCH");
  EXPECT_EQ(seen[5].body, "x");
}

TEST_F(HttpClientTest, ReplyTimeOutRaisesWithinTheBound)
{
  FakeReply slow = FakeReply::text(200, "late");
  // Far beyond both the client's 300 ms and the 3 s bound below, so only the client's own limit
  // can end the call in time.
  slow.delay = 10s;
  server.reply("POST", "/slow", slow);

  auto r = request(HttpMethod::Post, "slow");
  r.timeout = 300ms;
  // Token and body both contain "secret", so one search of the message shows that neither leaks
  // into it. The path does appear, to tell which request failed.
  r.setBearerToken("secret-token");
  r.setBody(R"({"password":"secret-body"})", "application/json");
  const auto start = std::chrono::steady_clock::now();
  try {
    client.send(r);
    FAIL() << "no time-out";
  } catch (const plat::EHttpTimeoutError& e) {
    EXPECT_EQ(e.phase(), plat::HttpTimeoutPhase::Reply);
    EXPECT_STREQ(e.className(), "EHttpTimeoutError");
    const std::string message = e.what();
    EXPECT_NE(message.find("/slow"), std::string::npos) << message;
    EXPECT_EQ(message.find("secret"), std::string::npos) << message;
  }
  // The lower bound leaves 50 ms for timer rounding, the upper one is generous to a busy machine
  // and still well under the 10 s delay.
  EXPECT_GE(since(start), 250ms);
  EXPECT_LT(since(start), 3s);
  // The POST is not repeated after a time-out, since the server may already have acted on it.
  EXPECT_EQ(server.requestCount(), 1u);

  // No time left is the least time, never no bound.
  r.timeout = 0ms;
  EXPECT_THROW(client.send(r), plat::EHttpTimeoutError);
}

TEST_F(HttpClientTest, ConnectTimeOutAndRefusedConnectionAreTellable)
{
  UnansweredPort silent;
  HttpRequest r("http://127.0.0.1:" + std::to_string(silent.port()) + "/", HttpMethod::Get);
  // Much shorter than the overall 5 s, so finishing within 3 s shows that this limit ended the
  // call.
  r.connectTimeout = 300ms;
  r.timeout = 5s;
  const auto start = std::chrono::steady_clock::now();
  try {
    client.send(r);
    FAIL() << "no time-out";
  } catch (const plat::EHttpTimeoutError& e) {
    EXPECT_EQ(e.phase(), plat::HttpTimeoutPhase::Connect);
  }
  EXPECT_LT(since(start), 3s);

  HttpRequest refused("http://127.0.0.1:" + std::to_string(closedPort()) + "/x", HttpMethod::Get);
  refused.setBearerToken("secret-token");
  try {
    client.send(refused);
    FAIL() << "no transport error";
  } catch (const plat::EHttpTransportError& e) {
    // A catch clause also takes derived types; the class name pins down the exact one.
    EXPECT_STREQ(e.className(), "EHttpTransportError");
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
  }
}

TEST_F(HttpClientTest, PlainHttpOnlyReachesLoopback)
{
  // The address has to be judged by its parsed host: a comparison of its beginning would let the
  // user information and the two longer names through as loopback.
  const char* refused[] = {
    "http://192.0.2.1/x",          // would hang on connect if tried
    "http://example.com/",         // would need a name look-up
    "http://127.0.0.1@192.0.2.1/", // user information that looks like loopback
    "http://localhost.example.com/",
    "http://127.0.0.1.nip.io/",
    "ftp://127.0.0.1/",
    "file:///etc/passwd",
    "not a url",
  };
  for (const auto* url : refused) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(client.send(HttpRequest(url)), plat::EHttpRequestError) << url;
    // This target cannot be created, so a file error would show that the file was opened first.
    // The request error shows that the address is judged before that.
    EXPECT_THROW(client.download(HttpRequest(url), "/nonexistent/never-created"),
                 plat::EHttpRequestError)
      << url;
    // A connection attempt or name look-up would be likely to take longer than this.
    EXPECT_LT(since(start), 200ms) << url;
  }

  server.reply("GET", "/ok", FakeReply::text(200, "ok"));
  const auto port = std::to_string(server.port());
  // A proxy of the environment would carry loopback traffic off this machine.
  const ScopedEnv proxy("http_proxy", "http://127.0.0.1:" + std::to_string(closedPort()));
  // The proxy set above is a closed port, so a client that heeded it would fail here. The capitals
  // show that the host name is compared without regard to case.
  for (const auto& host : { "127.0.0.1", "localhost", "LOCALHOST" }) {
    EXPECT_EQ(client.send(HttpRequest(std::string("http://") + host + ":" + port + "/ok")).body,
              "ok")
      << host;
  }
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentAsBuiltAreRefusedBeforeSending)
{
  auto injected = request(HttpMethod::Get, "x");
  // The line break would end this header and let the rest of the value travel as a header of its
  // own.
  injected.setHeader("X-Test", "a\r\nX-Evil: 1");
  EXPECT_THROW(client.send(injected), plat::EHttpRequestError);

  auto badName = request(HttpMethod::Get, "x");
  // A header name is a token and may not contain a space.
  badName.setHeader("Bad Name", "1");
  EXPECT_THROW(client.send(badName), plat::EHttpRequestError);

  auto nul = request(HttpMethod::Get, "x");
  // The length is given because a plain literal would end at the zero byte and leave the valid
  // name "X".
  nul.setHeader(std::string("X\0Y", 3), "1");
  EXPECT_THROW(client.send(nul), plat::EHttpRequestError);

  auto both = request(HttpMethod::Post, "x");
  // Form fields make up a body themselves, so together with an explicit one there would be two for
  // a single request.
  both.setBody("{}", "application/json");
  both.addParameter("f", "1", ParamKind::FormField);
  EXPECT_THROW(client.send(both), plat::EHttpRequestError);

  // The placeholder never gets a value; sent as it stands it would address some other resource.
  auto missing = request(HttpMethod::Get, "{id}");
  EXPECT_THROW(client.send(missing), plat::EHttpRequestError);

  // All five were stopped on the client's side; the server saw none.
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpClientTest, ReplyLargerThanTheCapRaises)
{
  server.reply("GET", "/big", FakeReply::text(200, std::string(100000, 'x')));
  // Four million zero bytes compress to a few thousand, far below the cap of 100000 used for them.
  // The error can thus only come from counting decoded bytes.
  FakeReply bomb = FakeReply::text(200, std::string(4000000, '\0'));
  bomb.gzip = true;
  server.reply("GET", "/bomb", bomb);

  // What the caller learns of a reply it did not read: its status, and its
  // length where the reply announced it (a compressed one announces only what
  // travels).
  const auto limite = [&](const plat::HttpRequest& r) -> std::optional<plat::EHttpSizeLimitError> {
    // The exception is handed back by value so that its fields can be checked. A reply that fits
    // gives nullopt, and an error of another type passes through and fails the test.
    try {
      client.send(r);
    } catch (const plat::EHttpSizeLimitError& e) {
      return e;
    }
    return std::nullopt;
  };
  auto big = request(HttpMethod::Get, "big");
  big.maxResponseBytes = 1000;
  const auto grande = limite(big);
  ASSERT_TRUE(grande.has_value());
  EXPECT_EQ(grande->status(), 200);
  EXPECT_EQ(grande->announcedBytes(), std::optional<std::uint64_t>(100000));

  auto inflated = request(HttpMethod::Get, "bomb");
  inflated.maxResponseBytes = 100000;
  const auto inflada = limite(inflated);
  ASSERT_TRUE(inflada.has_value());
  EXPECT_EQ(inflada->status(), 200);
  EXPECT_EQ(inflada->announcedBytes(), std::nullopt);

  // The cap is inclusive: 100000 bytes pass a cap of 100000.
  big.maxResponseBytes = 100000;
  EXPECT_EQ(client.send(big).body.size(), 100000u);
}

TEST_F(HttpClientTest, RedirectsAreReturnedUnlessFollowed)
{
  // The port is part of the origin, so this server counts as a different one although it runs on
  // the same host.
  FakeHttpServer other;
  other.reply("GET", "/there", FakeReply::text(200, "arrived"));
  FakeReply moved = FakeReply::text(302, "");
  moved.headers = { { "Location", other.baseUrl() + "there" } };
  server.reply("GET", "/here", moved);

  auto r = request(HttpMethod::Get, "here");
  r.setBearerToken("secret-token");
  r.setHeader("Cookie", "session=1");
  r.setHeader("X-Kept", "yes");
  // Without a choice the redirect is handed back as the reply, and the other server hears nothing.
  const auto returned = client.send(r);
  EXPECT_EQ(returned.status, 302);
  EXPECT_EQ(returned.headers.value("Location"), other.baseUrl() + "there");
  EXPECT_EQ(other.requestCount(), 0u);

  r.redirects = plat::Redirects::Follow;
  const auto followed = client.send(r);
  EXPECT_EQ(followed.status, 200);
  EXPECT_EQ(followed.body, "arrived");
  const auto atOther = other.requests();
  ASSERT_EQ(atOther.size(), 1u);
  // Credentials stay behind when the origin changes while an ordinary header goes along. The last
  // check shows that the first hop still had the token: it is dropped at the redirect, not from
  // the request.
  EXPECT_FALSE(atOther[0].hasHeader("Authorization"));
  EXPECT_FALSE(atOther[0].hasHeader("Cookie"));
  EXPECT_EQ(atOther[0].header("X-Kept"), "yes");
  EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer secret-token");
}

TEST_F(HttpClientTest, FollowedRedirectsKeepCredentialsOnlyWithinTheOrigin)
{
  // 307 demands the same method and body again, so the payload has to arrive a second time at /b.
  // 303 turns the POST into a GET without a body.
  FakeReply sameOrigin = FakeReply::text(307, "");
  sameOrigin.headers = { { "Location", "/b" } };
  server.reply("POST", "/a", sameOrigin);
  server.reply("POST", "/b", FakeReply::text(200, "b"));
  FakeReply seeOther = FakeReply::text(303, "");
  seeOther.headers = { { "Location", "/c" } };
  server.reply("POST", "/form", seeOther);
  server.reply("GET", "/c", FakeReply::text(200, "c"));
  // Each hop has to pass the rule for plain http, which this address outside loopback does not,
  // hence a request error and not a transport error.
  FakeReply downgrade = FakeReply::text(301, "");
  downgrade.headers = { { "Location", "http://192.0.2.1/x" } };
  server.reply("GET", "/down", downgrade);
  FakeReply loop = FakeReply::text(302, "");
  loop.headers = { { "Location", "/loop" } };
  server.reply("GET", "/loop", loop);

  auto post = request(HttpMethod::Post, "a");
  post.redirects = plat::Redirects::Follow;
  post.setBearerToken("t");
  post.setBody("payload", "text/plain");
  EXPECT_EQ(client.send(post).body, "b");
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].header("Authorization"), "Bearer t");
  EXPECT_EQ(seen[1].body, "payload");

  server.clearRequests();
  // Token, body and redirect choice stay from the previous round; only the address changes.
  post.resource = "form";
  EXPECT_EQ(client.send(post).body, "c");
  seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].method, "GET");
  EXPECT_EQ(seen[1].body, "");
  // The fake reads no body of a GET: its length would tell that the form went along.
  EXPECT_FALSE(seen[1].hasHeader("Content-Length"));

  auto down = request(HttpMethod::Get, "down");
  down.redirects = plat::Redirects::Follow;
  EXPECT_THROW(client.send(down), plat::EHttpRequestError);

  server.clearRequests();
  auto looping = request(HttpMethod::Get, "loop");
  looping.redirects = plat::Redirects::Follow;
  EXPECT_THROW(client.send(looping), plat::EHttpTransportError);
  // The first request and five followed redirects make 6; the next redirect raises and is not
  // sent.
  EXPECT_EQ(server.requestCount(), 6u);
}

TEST_F(HttpClientTest, ServesSeveralThreadsAtOnce)
{
  // Each reply repeats the path asked for, so a thread that received another's reply would notice
  // and not count it.
  server.onOther([](const RecordedRequest& r) { return FakeReply::text(200, r.path); });
  std::atomic<int> good{ 0 };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // `t` is captured by value because the loop changes it while the thread runs. The rest is
    // shared by reference and outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        const std::string path = "t" + std::to_string(t) + "-" + std::to_string(i);
        if (client.send(request(HttpMethod::Get, path)).body == "/" + path) {
          ++good;
        }
      }
    });
  }
  for (auto& th : threads) {
    th.join();
  }
  // 4 threads with 10 requests each.
  EXPECT_EQ(good, 40);
  EXPECT_EQ(server.requestCount(), 40u);
}

class HttpDownloadTest : public HttpClientTest
{
protected:
  // Process id and test name together keep test programs that run side by side out of each other's
  // directory.
  void SetUp() override
  {
    dir = std::filesystem::temp_directory_path() /
          ("http-download-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  // Also removes the partial files that aborted downloads leave.
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
};

TEST_F(HttpDownloadTest, StreamsTheBodyIntoTheFile)
{
  std::string payload;
  // As 7 and 256 have no common factor, the pattern runs through all 256 byte values, zero and
  // line breaks among them, before it repeats. A text conversion on the way would show.
  for (int i = 0; i < 300000; ++i) {
    payload += static_cast<char>(i * 7);
  }
  FakeReply file = FakeReply::text(200, payload);
  file.contentType = "application/octet-stream";
  server.reply("GET", "/files/App.exe", file);
  server.reply("GET", "/files/missing.exe", FakeReply::text(404, "not here"));

  const auto target = dir / "App.exe.part";
  const auto result = client.download(request(HttpMethod::Get, "files/App.exe"), target);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.bytes, payload.size());
  EXPECT_EQ(readFile(target), payload);

  // Same target as before: its 300000 bytes give way to the 8 of this reply. The body of an error
  // is written too, so a caller has to look at the status before using the file.
  const auto missing = client.download(request(HttpMethod::Get, "files/missing.exe"), target);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(missing.isSuccess());
  EXPECT_EQ(readFile(target), "not here");

  // Missing parent directories are not created; the download fails with a file error.
  EXPECT_THROW(client.download(request(HttpMethod::Get, "files/App.exe"), dir / "no/such/dir"),
               plat::EHttpFileError);
}

TEST_F(HttpDownloadTest, SizeCapAbortsAlsoWhenTheBodyInflates)
{
  server.reply("GET", "/big", FakeReply::text(200, std::string(50000, 'x')));
  // Compressed, these five million bytes come to a few thousand, below the 20000 allowed, so the
  // cap must count what is written and not what travels.
  FakeReply bomb = FakeReply::text(200, std::string(5000000, 'x'));
  bomb.gzip = true;
  server.reply("GET", "/bomb", bomb);

  plat::DownloadLimits limits;
  limits.maxBytes = 20000;
  EXPECT_THROW(client.download(request(HttpMethod::Get, "big"), dir / "big", limits),
               plat::EHttpSizeLimitError);
  EXPECT_THROW(client.download(request(HttpMethod::Get, "bomb"), dir / "bomb", limits),
               plat::EHttpSizeLimitError);
  // The partial file is still there after the exception, but never holds more than the cap.
  EXPECT_LE(std::filesystem::file_size(dir / "bomb"), limits.maxBytes);
}

TEST_F(HttpDownloadTest, CutAndStalledTransfersRaise)
{
  // Both replies break off after 3000 of 10000 bytes. The first must raise a transport error, the
  // second, which falls silent, a time-out of the reply phase.
  FakeReply cut = FakeReply::text(200, std::string(10000, 'c'));
  cut.mode = FakeBody::Drop;
  cut.breakAfter = 3000;
  server.reply("GET", "/cut", cut);
  FakeReply stalled = cut;
  stalled.mode = FakeBody::Stall;
  server.reply("GET", "/stalled", stalled);

  EXPECT_THROW(client.download(request(HttpMethod::Get, "cut"), dir / "cut"),
               plat::EHttpTransportError);

  plat::DownloadLimits limits;
  limits.idleTimeout = 1s;
  const auto start = std::chrono::steady_clock::now();
  try {
    client.download(request(HttpMethod::Get, "stalled"), dir / "stalled", limits);
    FAIL() << "no time-out";
  } catch (const plat::EHttpTimeoutError& e) {
    EXPECT_EQ(e.phase(), plat::HttpTimeoutPhase::Reply);
  }
  EXPECT_LT(since(start), 5s);

  // The whole download is bounded too, also while the idle limit is not reached.
  FakeReply late = FakeReply::text(200, "late");
  late.delay = 10s;
  server.reply("GET", "/late", late);
  // The limits change roles: the 30 s allowed for silence cannot run out within the 10 s delay, so
  // only the 300 ms for the whole can raise.
  limits.totalTimeout = 300ms;
  limits.idleTimeout = 30s;
  EXPECT_THROW(client.download(request(HttpMethod::Get, "late"), dir / "late", limits),
               plat::EHttpTimeoutError);

  // A cut reply is no reply: send() raises too instead of returning half a body.
  EXPECT_THROW(client.send(request(HttpMethod::Get, "cut")), plat::EHttpTransportError);
}

TEST(HttpReplyCharset, TextRepliesBecomeUtf8AndOthersStayAsTheyCame)
{
  struct Case
  {
    const char* contentType;
    std::string body;
    std::string expected;
  };
  // The bytes 0xE7 0xE3 are not valid UTF-8, which is how unlabelled Latin-1 can be told apart.
  const std::string latin1 = "a\xe7\xe3o";       // "ação" in Latin-1
  const std::string utf8 = "a\xc3\xa7\xc3\xa3o"; // "ação" in UTF-8
  // In ISO-8859-1 this byte is a control character, so the case shows that the two charsets are
  // kept apart.
  const std::string euro1252 = "\x80";           // the euro sign in Windows-1252
  // Without a charset the bytes decide: valid UTF-8 stays, other text is read as Latin-1. The
  // UTF-16 row expects its body untouched, as do the types that are not text; its `s` suffix keeps
  // the zero bytes in the string.
  const Case cases[] = {
    { "text/plain; charset=ISO-8859-1", latin1, utf8 },
    { "application/json; Charset=\"latin1\"", latin1, utf8 },
    { "text/html; charset=windows-1252", euro1252, "\xe2\x82\xac" },
    { "application/json; charset=utf-8", utf8, utf8 },
    { "application/json", latin1, utf8 },
    { "", latin1, utf8 },
    { "application/json", utf8, utf8 },
    { "application/problem+json", latin1, utf8 },
    { "text/plain; charset=utf-16le", "a\0b\0"s, "a\0b\0"s },
    { "application/octet-stream", latin1, latin1 },
    { "image/png", "\x89PNG\xff", "\x89PNG\xff" },
  };
  for (const auto& c : cases) {
    plat::HttpResponse response;
    response.status = 200;
    // An empty type stands for a reply that has no Content-Type header at all.
    if (*c.contentType != '\0') {
      response.headers.add("Content-Type", c.contentType);
    }
    response.body = c.body;
    plat::decodeReplyCharset(response);
    EXPECT_EQ(response.body, c.expected) << c.contentType;
  }
}
