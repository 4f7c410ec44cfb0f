#include "support/FakePgServer.h"

#include "support/PgTestDatabase.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {
namespace {

constexpr std::uint32_t kSslRequest = 80877103;
constexpr std::uint32_t kGssEncRequest = 80877104;

std::uint32_t readBigEndian32(const unsigned char* p)
{
  return (std::uint32_t{ p[0] } << 24) | (std::uint32_t{ p[1] } << 16) |
         (std::uint32_t{ p[2] } << 8) | std::uint32_t{ p[3] };
}

bool sendAll(int fd, const void* data, std::size_t size)
{
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The ErrorResponse a PostgreSQL server sends while it recovers or starts.
std::string fatalError(const char* sqlState, const std::string& text)
{
  std::string body;
  auto add = [&](char code, const char* text) {
    body += code;
    body += text;
    body += '\0';
  };
  add('S', "FATAL");
  add('V', "FATAL");
  add('C', sqlState);
  add('M', text.c_str());
  body += '\0';
  const auto length = static_cast<std::uint32_t>(body.size() + 4);
  std::string message = "E";
  for (int shift = 24; shift >= 0; shift -= 8) {
    message += static_cast<char>((length >> shift) & 0xff);
  }
  return message + body;
}

int connectTo(int port)
{
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return -1;
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

} // namespace

FakePgServer::FakePgServer(Mode mode, int answers, std::string startingUpMessage)
  : FakePgServer(mode, answers, std::move(startingUpMessage), {})
{}

FakePgServer::FakePgServer(StartupRewrite rewrite)
  : FakePgServer(Mode::RewritesStartup, 0, {}, std::move(rewrite))
{}

FakePgServer::FakePgServer(Mode mode,
                           int answers,
                           std::string startingUpMessage,
                           StartupRewrite rewrite)
  : m_mode(mode)
  , m_answers(answers)
  , m_startingUpMessage(std::move(startingUpMessage))
  , m_rewrite(std::move(rewrite))
{
  if (::pipe2(m_wake, O_CLOEXEC) != 0) {
    throw std::runtime_error("FakePgServer: pipe failed");
  }
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = 0;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(m_listen, 64) != 0 ||
      ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
    const std::string why = std::strerror(errno);
    if (m_listen >= 0) {
      ::close(m_listen);
    }
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    throw std::runtime_error("FakePgServer: cannot listen on 127.0.0.1: " + why);
  }
  m_port = ntohs(addr.sin_port);
  m_acceptor = std::thread([this] { acceptLoop(); });
}

FakePgServer::~FakePgServer()
{
  // The byte is never read, so every poll of the wake pipe sees it from now on.
  const char stop = 'x';
  [[maybe_unused]] const auto n = ::write(m_wake[1], &stop, 1);
  m_acceptor.join();
  for (auto& worker : m_workers) {
    worker.join();
  }
  ::close(m_listen);
  ::close(m_wake[0]);
  ::close(m_wake[1]);
}

bool FakePgServer::waitReadable(int fd)
{
  pollfd fds[2] = { { fd, POLLIN, 0 }, { m_wake[0], POLLIN, 0 } };
  for (;;) {
    const int n = ::poll(fds, 2, -1);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    return n > 0 && fds[1].revents == 0;
  }
}

bool FakePgServer::readExactly(int fd, void* buffer, std::size_t size)
{
  auto* p = static_cast<char*>(buffer);
  while (size > 0) {
    if (!waitReadable(fd)) {
      return false;
    }
    const ssize_t n = ::recv(fd, p, size, 0);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void FakePgServer::acceptLoop()
{
  while (waitReadable(m_listen)) {
    const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      continue;
    }
    const int attempt = ++m_attempts;
    std::lock_guard lock(m_mutex);
    m_workers.emplace_back([this, client, attempt] { serve(client, attempt); });
  }
}

void FakePgServer::serve(int client, int attempt)
{
  if (m_mode == Mode::RefusesLogin) {
    answerError(client,
                fatalError("28P01", "password authentication failed for user \"postgres\""));
  } else if (m_mode == Mode::Silent && (m_answers == 0 || attempt <= m_answers)) {
    holdSilent(client);
  } else if (m_mode == Mode::StartingUp && attempt <= m_answers) {
    answerError(client, fatalError("57P03", m_startingUpMessage));
  } else if (m_mode == Mode::RewritesStartup) {
    std::string startup;
    if (readStartup(client, startup)) {
      if (const auto at = startup.find(m_rewrite.from); at != std::string::npos) {
        startup.replace(at, m_rewrite.from.size(), m_rewrite.to);
        const auto length = static_cast<std::uint32_t>(startup.size());
        for (int i = 0; i < 4; ++i) {
          startup[static_cast<std::size_t>(i)] = static_cast<char>((length >> (24 - 8 * i)) & 0xff);
        }
      }
      relay(client, startup);
    }
  } else {
    relay(client);
  }
  ::close(client);
}

bool FakePgServer::readStartup(int client, std::string& packet)
{
  unsigned char head[8];
  for (;;) {
    if (!readExactly(client, head, sizeof head)) {
      return false;
    }
    const std::uint32_t length = readBigEndian32(head);
    const std::uint32_t code = readBigEndian32(head + 4);
    if (code == kSslRequest || code == kGssEncRequest) {
      // No encryption here: the client goes on in plain text on this socket.
      if (!sendAll(client, "N", 1)) {
        return false;
      }
      continue;
    }
    if (length < 8 || length > 10000) {
      return false;
    }
    packet.assign(reinterpret_cast<const char*>(head), sizeof head);
    packet.resize(length);
    return readExactly(client, packet.data() + sizeof head, length - sizeof head);
  }
}

void FakePgServer::answerError(int client, const std::string& error)
{
  std::string startup;
  if (!readStartup(client, startup)) {
    return;
  }
  sendAll(client, error.data(), error.size());
  ::shutdown(client, SHUT_WR);
}

void FakePgServer::relay(int client, const std::string& first)
{
  const int upstream = connectTo(testServer().port);
  if (upstream < 0) {
    return;
  }
  if (!first.empty() && !sendAll(upstream, first.data(), first.size())) {
    ::close(upstream);
    return;
  }
  pollfd fds[3] = { { client, POLLIN, 0 }, { upstream, POLLIN, 0 }, { m_wake[0], POLLIN, 0 } };
  char buffer[16384];
  for (bool open = true; open;) {
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    if (fds[2].revents != 0) {
      break;
    }
    for (int i = 0; i < 2 && open; ++i) {
      if (fds[i].revents == 0) {
        continue;
      }
      const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
      open = n > 0 && sendAll(fds[1 - i].fd, buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(upstream);
}

void FakePgServer::holdSilent(int client)
{
  char buffer[1024];
  // Read and drop whatever comes until the client gives up or the server stops.
  while (waitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
  }
}

} // namespace testsupport
