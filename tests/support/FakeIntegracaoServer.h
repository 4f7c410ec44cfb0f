#pragma once

#include "sandbox/IntegracaoProtocol.h"
#include "support/FakeHttpServer.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// Whether normal answers come gzip-compressed.
enum class IntegracaoGzip
{
  WhenAccepted, ///< when the request's Accept-Encoding names gzip, as a real server does
  Never,
};

/// The payment app's integration web service on 127.0.0.1 for tests: the partner
/// login, the pending-transaction poll and the read mark with the real protocol's
/// checks and state (sandbox::IntegracaoProtocol, shared with the demo's sandbox),
/// plus scripted replies per call and a record of every request.
///
///   testsupport::FakeIntegracaoServer fake;
///   fake.enqueue("12345678000195", TransacaoBuilder().venda("v1").item("7", 1234.5, 5000)
///                                    .metodo(0, "Dinheiro", 5000).texto());
///   fake.script(sandbox::Call::ReadMark, FakeReply::json(404, "{}"));  // next read mark only
///   ... run the service against fake.baseUrl() ...
///   EXPECT_EQ(fake.requests(sandbox::Call::Poll).at(0).param("documentNumber"), "12345678000195");
class FakeIntegracaoServer
{
public:
  /// Partner credentials and token used when none are given.
  static sandbox::Credentials defaultCredentials();

  explicit FakeIntegracaoServer(sandbox::Credentials credentials = defaultCredentials());

  /// "http://127.0.0.1:<port>/": the base address the three paths are appended to.
  std::string baseUrl() const { return m_http.baseUrl(); }
  int port() const { return m_http.port(); }
  sandbox::Credentials credentials() const { return m_protocol.credentials(); }

  /// Queues a transaction text (served as given) for `documentNumber`.
  void enqueue(const std::string& documentNumber, std::string transactionText);
  /// Transactions not yet marked read.
  std::size_t pending(const std::string& documentNumber) const;
  /// Every read mark accepted, in order.
  std::vector<sandbox::ReadMark> readMarks() const { return m_protocol.readMarks(); }
  /// How the poll hands out what is not confirmed: zero (the default), the oldest
  /// first, every time; above zero, each again only `delay` after it was served,
  /// with those behind it served in between.
  void setRedeliveryDelay(std::chrono::milliseconds delay) { m_protocol.setRedeliveryDelay(delay); }
  /// Hands out `token` from now on; the earlier token gets 401.
  void setToken(std::string token) { m_protocol.setToken(std::move(token)); }

  /// The next `times` requests of `call` get `reply` instead of the normal answer;
  /// the state stays untouched (a scripted read mark removes nothing). Scripts of
  /// one call queue up in the order given.
  void script(sandbox::Call call, FakeReply reply, std::size_t times = 1);
  /// Every later request of `call` gets `reply`, after the queued scripts, until
  /// clearScripts().
  void scriptAlways(sandbox::Call call, FakeReply reply);
  /// Normal answers of `call` start only after `delay` (cut short when the server
  /// stops). The state changes when the request arrives, as on a server that is slow
  /// to answer: a read mark whose client gave up has still removed its transaction.
  void delay(sandbox::Call call, std::chrono::milliseconds delay);
  /// Drops every script and delay: normal answers again.
  void clearScripts();
  void setGzip(IntegracaoGzip gzip);

  /// Every request so far, in arrival order, or those of one call.
  std::vector<RecordedRequest> requests() const { return m_http.requests(); }
  std::vector<RecordedRequest> requests(sandbox::Call call) const;
  void clearRequests() { m_http.clearRequests(); }

  /// Which call a recorded request was.
  static sandbox::Call callOf(const RecordedRequest& request);

  /// The underlying server, for anything the above does not cover.
  FakeHttpServer& http() { return m_http; }

private:
  FakeReply answer(const RecordedRequest& request);

  sandbox::IntegracaoProtocol m_protocol;

  mutable std::mutex m_mutex;
  std::map<sandbox::Call, std::deque<FakeReply>> m_scripts;
  std::map<sandbox::Call, FakeReply> m_always;
  std::map<sandbox::Call, std::chrono::milliseconds> m_delays;
  IntegracaoGzip m_gzip = IntegracaoGzip::WhenAccepted;

  // Last: it starts serving at once and stops first, while the state above lives.
  FakeHttpServer m_http;
};

} // namespace testsupport
