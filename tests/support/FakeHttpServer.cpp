#include "support/FakeHttpServer.h"

#include <httplib.h>
#include <stdexcept>
#include <zlib.h>

namespace testsupport {

std::string RecordedRequest::param(std::string_view name) const
{
  for (const auto& [n, v] : params) {
    if (n == name) {
      return v;
    }
  }
  return {};
}

FakeReply FakeReply::json(int status, std::string body)
{
  FakeReply r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = "application/json";
  return r;
}

FakeReply FakeReply::text(int status, std::string body)
{
  FakeReply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

std::string gzipCompress(const std::string& text)
{
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) {
    throw std::runtime_error("deflate failed");
  }
  return out;
}

FakeHttpServer::FakeHttpServer()
  : m_server(std::make_unique<httplib::Server>())
{
  m_other = [](const RecordedRequest&) { return FakeReply::text(404, "not scripted"); };

  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    rec.method = req.method;
    rec.path = req.path;
    rec.target = req.target;
    for (const auto& [k, v] : req.params) {
      rec.params.emplace_back(k, v);
    }
    for (const auto& [k, v] : req.headers) {
      // httplib adds these of its own; they never came from the client.
      if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT") {
        continue;
      }
      rec.headers.add(k, v);
    }
    rec.body = req.body;
    {
      std::lock_guard lock(m_mutex);
      m_requests.push_back(rec);
    }

    FakeReply reply;
    try {
      reply = dispatch(rec);
    } catch (const std::exception& e) {
      reply = FakeReply::text(500, std::string("fake handler failed: ") + e.what());
    }
    if (reply.delay.count() > 0) {
      waitUnlessStopped(reply.delay);
    }

    res.status = reply.status;
    for (const auto& [k, v] : reply.headers) {
      res.set_header(k, v);
    }
    auto payload =
      std::make_shared<std::string>(reply.gzip ? gzipCompress(reply.body) : reply.body);
    if (reply.gzip) {
      res.set_header("Content-Encoding", "gzip");
    }
    if (payload->empty()) {
      if (!reply.contentType.empty() && reply.status != 204) {
        res.set_header("Content-Type", reply.contentType);
      }
      return;
    }
    // A provider with a known length keeps httplib from compressing on its own and
    // lets a reply break off in the middle.
    const auto mode = reply.mode;
    const auto breakAfter = mode == FakeBody::Complete ? payload->size() : reply.breakAfter;
    res.set_content_provider(
      payload->size(),
      reply.contentType,
      [this, payload, mode, breakAfter](size_t offset, size_t length, httplib::DataSink& sink) {
        const size_t end = std::min(offset + length, payload->size());
        if (end <= breakAfter) {
          return sink.write(payload->data() + offset, end - offset);
        }
        if (offset < breakAfter) {
          sink.write(payload->data() + offset, breakAfter - offset);
        }
        if (mode == FakeBody::Stall) {
          waitUnlessStopped(std::chrono::minutes(10));
        }
        return false; // closes the connection before the declared length
      });
  };
  m_server->Get(".*", handle);
  m_server->Post(".*", handle);
  m_server->Put(".*", handle);
  m_server->Delete(".*", handle);
  m_server->Patch(".*", handle);
  m_server->Options(".*", handle);

  // Short keep-alive waits, so that stop() never lingers on an idle connection.
  m_server->set_keep_alive_timeout(1);
  m_port = m_server->bind_to_any_port("127.0.0.1");
  if (m_port <= 0) {
    throw std::runtime_error("FakeHttpServer: cannot bind 127.0.0.1");
  }
  // The socket already listens: connections queue until the loop accepts them.
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  // httplib's stop() does nothing until the loop runs: wait for it, so that a
  // server stopped at once still ends.
  while (!m_server->is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

FakeHttpServer::~FakeHttpServer()
{
  stop();
}

std::string FakeHttpServer::baseUrl() const
{
  return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

void FakeHttpServer::on(const std::string& method, const std::string& path, FakeHandler handler)
{
  std::lock_guard lock(m_mutex);
  m_routes[{ method, path }] = std::move(handler);
}

void FakeHttpServer::reply(const std::string& method, const std::string& path, FakeReply reply)
{
  on(method, path, [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void FakeHttpServer::replySequence(const std::string& method,
                                   const std::string& path,
                                   std::vector<FakeReply> replies)
{
  if (replies.empty()) {
    throw std::invalid_argument("replySequence needs at least one reply");
  }
  auto state = std::make_shared<std::pair<std::mutex, std::size_t>>();
  on(method, path, [state, replies = std::move(replies)](const RecordedRequest&) {
    std::lock_guard lock(state->first);
    const auto i = std::min(state->second++, replies.size() - 1);
    return replies[i];
  });
}

void FakeHttpServer::onOther(FakeHandler handler)
{
  std::lock_guard lock(m_mutex);
  m_other = std::move(handler);
}

std::vector<RecordedRequest> FakeHttpServer::requests() const
{
  std::lock_guard lock(m_mutex);
  return m_requests;
}

std::size_t FakeHttpServer::requestCount() const
{
  std::lock_guard lock(m_mutex);
  return m_requests.size();
}

void FakeHttpServer::clearRequests()
{
  std::lock_guard lock(m_mutex);
  m_requests.clear();
}

void FakeHttpServer::stop()
{
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_stopped.notify_all();
  if (m_server) {
    m_server->stop();
  }
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

FakeReply FakeHttpServer::dispatch(const RecordedRequest& request)
{
  FakeHandler handler;
  {
    std::lock_guard lock(m_mutex);
    const auto it = m_routes.find({ request.method, request.path });
    handler = it != m_routes.end() ? it->second : m_other;
  }
  return handler(request);
}

void FakeHttpServer::waitUnlessStopped(std::chrono::milliseconds duration)
{
  std::unique_lock lock(m_mutex);
  m_stopped.wait_for(lock, duration, [this] { return m_stopping; });
}

} // namespace testsupport
