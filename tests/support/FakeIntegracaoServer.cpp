#include "support/FakeIntegracaoServer.h"

#include <utility>

namespace testsupport {

namespace {

std::string rawPathOf(const RecordedRequest& request)
{
  return request.target.substr(0, request.target.find('?'));
}

bool acceptsGzip(const RecordedRequest& request)
{
  return request.header("Accept-Encoding").find("gzip") != std::string::npos;
}

} // namespace

sandbox::Credentials FakeIntegracaoServer::defaultCredentials()
{
  // A 12-character user and a 24-character password, as the app hands them out; the
  // quote and the backslash catch a login body that is not built as JSON.
  return { "parceiro0001",
           R"(Zq7"pX\2mR9-vL4w!kT8#nB3)",
           "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJwYXJjZWlybzAwMDEifQ.c2lnbmF0dXJh" };
}

FakeIntegracaoServer::FakeIntegracaoServer(sandbox::Credentials credentials)
  : m_protocol(std::move(credentials))
{
  m_http.onOther([this](const RecordedRequest& request) { return answer(request); });
}

void FakeIntegracaoServer::enqueue(const std::string& documentNumber, std::string transactionText)
{
  m_protocol.enqueue(documentNumber, std::move(transactionText));
}

std::size_t FakeIntegracaoServer::pending(const std::string& documentNumber) const
{
  return m_protocol.pending(documentNumber);
}

void FakeIntegracaoServer::script(sandbox::Call call, FakeReply reply, std::size_t times)
{
  std::lock_guard lock(m_mutex);
  for (std::size_t i = 0; i < times; ++i) {
    m_scripts[call].push_back(reply);
  }
}

void FakeIntegracaoServer::scriptAlways(sandbox::Call call, FakeReply reply)
{
  std::lock_guard lock(m_mutex);
  m_always[call] = std::move(reply);
}

void FakeIntegracaoServer::delay(sandbox::Call call, std::chrono::milliseconds delay)
{
  std::lock_guard lock(m_mutex);
  m_delays[call] = delay;
}

void FakeIntegracaoServer::clearScripts()
{
  std::lock_guard lock(m_mutex);
  m_scripts.clear();
  m_always.clear();
  m_delays.clear();
}

void FakeIntegracaoServer::setGzip(IntegracaoGzip gzip)
{
  std::lock_guard lock(m_mutex);
  m_gzip = gzip;
}

std::vector<RecordedRequest> FakeIntegracaoServer::requests(sandbox::Call call) const
{
  std::vector<RecordedRequest> out;
  for (auto& r : m_http.requests()) {
    if (callOf(r) == call) {
      out.push_back(std::move(r));
    }
  }
  return out;
}

sandbox::Call FakeIntegracaoServer::callOf(const RecordedRequest& request)
{
  return sandbox::IntegracaoProtocol::classify(request.method, rawPathOf(request));
}

FakeReply FakeIntegracaoServer::answer(const RecordedRequest& request)
{
  const auto call = callOf(request);
  std::chrono::milliseconds delay{ 0 };
  IntegracaoGzip gzip;
  {
    std::lock_guard lock(m_mutex);
    if (auto it = m_scripts.find(call); it != m_scripts.end() && !it->second.empty()) {
      auto reply = std::move(it->second.front());
      it->second.pop_front();
      return reply;
    }
    if (auto it = m_always.find(call); it != m_always.end()) {
      return it->second;
    }
    if (auto it = m_delays.find(call); it != m_delays.end()) {
      delay = it->second;
    }
    gzip = m_gzip;
  }

  sandbox::Request in;
  in.method = request.method;
  in.rawPath = rawPathOf(request);
  in.query = request.params;
  if (const auto* authorization = request.headers.find("Authorization")) {
    in.authorization = *authorization;
  }
  in.body = request.body;
  auto out = m_protocol.handle(in);

  FakeReply reply;
  reply.status = out.status;
  reply.body = std::move(out.body);
  reply.contentType = reply.body.empty() ? std::string() : out.contentType;
  reply.delay = delay;
  reply.gzip = gzip == IntegracaoGzip::WhenAccepted && !reply.body.empty() && acceptsGzip(request);
  return reply;
}

} // namespace testsupport
