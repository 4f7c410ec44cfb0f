#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// A stand-in PostgreSQL server on 127.0.0.1 (a free port) for connection
/// tests: it plays a server that is still starting up or one that never
/// answers, and otherwise passes connections through to the test cluster.
/// Stops and drops every connection when it goes.
class FakePgServer
{
public:
  enum class Mode
  {
    /// The first `startingUpAnswers` attempts get the server's FATAL "the
    /// database system is starting up" (SQLSTATE 57P03) after their startup
    /// packet; every later connection is relayed byte for byte to
    /// testServer().
    StartingUp,
    /// Accepts the first `answers` connections (every one when 0) and never
    /// sends a byte (a hung server or a black-holed route): clients run into
    /// their connect_timeout. Later connections are relayed.
    Silent,
    /// Every connection gets the server's FATAL "password authentication
    /// failed" (SQLSTATE 28P01): a server that is up and refuses the login.
    RefusesLogin,
    /// Relays every connection with the first `from` of its startup packet
    /// replaced by `to`: a middleman (a pooler) that changes the session's
    /// settings on the way.
    RewritesStartup,
  };

  /// What a middleman changes in each startup packet (Mode::RewritesStartup).
  struct StartupRewrite
  {
    std::string from;
    std::string to;
  };

  /// `answers`: how many connections get the mode's answer before the server
  /// relays (StartingUp, Silent). `startingUpMessage`: the text of the
  /// starting-up error, as a server with another language writes it.
  explicit FakePgServer(Mode mode,
                        int answers = 0,
                        std::string startingUpMessage = "the database system is starting up");
  explicit FakePgServer(StartupRewrite rewrite);
  ~FakePgServer();
  FakePgServer(const FakePgServer&) = delete;
  FakePgServer& operator=(const FakePgServer&) = delete;

  std::string host() const { return "127.0.0.1"; }
  int port() const { return m_port; }

  /// TCP connections accepted so far: one per client connection attempt.
  int attempts() const { return m_attempts.load(); }

private:
  FakePgServer(Mode mode, int answers, std::string startingUpMessage, StartupRewrite rewrite);

  void acceptLoop();
  void serve(int client, int attempt);
  /// Relays to the test cluster, `first` (bytes already read from the client) first.
  void relay(int client, const std::string& first = {});
  void holdSilent(int client);
  /// Waits until `fd` is readable; false when the server is stopping.
  bool waitReadable(int fd);
  bool readExactly(int fd, void* buffer, std::size_t size);

  /// Reads the client's startup packet, declining encryption on the way.
  bool readStartup(int client, std::string& packet);
  void answerError(int client, const std::string& error);

  Mode m_mode;
  int m_answers;
  std::string m_startingUpMessage;
  StartupRewrite m_rewrite;
  int m_listen = -1;
  int m_wake[2] = { -1, -1 };
  int m_port = 0;
  std::atomic<int> m_attempts{ 0 };
  std::mutex m_mutex;
  std::vector<std::thread> m_workers;
  std::thread m_acceptor;
};

} // namespace testsupport
