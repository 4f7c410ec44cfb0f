#pragma once

#include "platform/HttpResponse.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

/// A request as the fake server received it.
struct RecordedRequest
{
  std::string method;
  std::string path;   ///< decoded path, without the query
  std::string target; ///< path and query exactly as they stood on the request line
  std::vector<std::pair<std::string, std::string>> params; ///< decoded query and form fields
  plat::HttpHeaders headers;                               ///< looked up ignoring case
  std::string body;

  std::string header(std::string_view name) const { return headers.value(name); }
  bool hasHeader(std::string_view name) const { return headers.contains(name); }
  /// First value of a query or form parameter; "" when absent.
  std::string param(std::string_view name) const;
};

/// What the body of a reply does on the wire.
enum class FakeBody
{
  Complete, ///< every byte of `body`
  Drop,     ///< `breakAfter` bytes, then the connection closes (Content-Length stays full)
  Stall,    ///< `breakAfter` bytes, then nothing until the server stops
};

/// A scripted reply.
struct FakeReply
{
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;
  /// Wait before the reply starts (cut short when the server stops).
  std::chrono::milliseconds delay{ 0 };
  /// Send the body gzip-compressed with "Content-Encoding: gzip".
  bool gzip = false;
  FakeBody mode = FakeBody::Complete;
  std::size_t breakAfter = 0; ///< for Drop and Stall: bytes sent before the break

  static FakeReply json(int status, std::string body);
  static FakeReply text(int status, std::string body);
};

using FakeHandler = std::function<FakeReply(const RecordedRequest&)>;

/// An HTTP server on 127.0.0.1 and a free port for tests: replies are scripted per
/// method and path (exact, without query), everything else goes to a default
/// handler (404 "not scripted" until set). Every request is recorded in arrival
/// order, also one whose reply never completes. Thread-safe; scripts may change
/// while requests arrive.
///
///   testsupport::FakeHttpServer server;
///   server.reply("POST", "/api/login", FakeReply::json(200, R"({"token":"t"})"));
///   client.send(plat::HttpRequest(server.baseUrl() + "api/", plat::HttpMethod::Post, "login"));
///   EXPECT_EQ(server.requests().at(0).header("Accept-Encoding"), "gzip");
class FakeHttpServer
{
public:
  /// Starts listening at once.
  FakeHttpServer();
  /// Stops, cutting delayed and stalled replies short.
  ~FakeHttpServer();
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  int port() const { return m_port; }
  /// "http://127.0.0.1:<port>/"
  std::string baseUrl() const;

  /// Route `method` + `path` to a handler; replaces an earlier one.
  void on(const std::string& method, const std::string& path, FakeHandler handler);
  /// Route `method` + `path` to a fixed reply.
  void reply(const std::string& method, const std::string& path, FakeReply reply);
  /// Route `method` + `path` to these replies one after the other; the last repeats.
  void replySequence(const std::string& method,
                     const std::string& path,
                     std::vector<FakeReply> replies);
  /// Handler of every request without a route.
  void onOther(FakeHandler handler);

  /// Every request so far, in arrival order.
  std::vector<RecordedRequest> requests() const;
  std::size_t requestCount() const;
  void clearRequests();

  /// Stops serving; later requests are refused. Called by the destructor.
  void stop();

private:
  FakeReply dispatch(const RecordedRequest& request);
  void waitUnlessStopped(std::chrono::milliseconds duration);

  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;

  mutable std::mutex m_mutex;
  std::condition_variable m_stopped;
  bool m_stopping = false;
  std::map<std::pair<std::string, std::string>, FakeHandler> m_routes;
  FakeHandler m_other;
  std::vector<RecordedRequest> m_requests;
};

/// `text` gzip-compressed (for scripted replies and tests of decoders).
std::string gzipCompress(const std::string& text);

} // namespace testsupport
