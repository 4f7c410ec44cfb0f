// integracao-sandbox: a local stand-in for the payment app's integration web
// service, for the demo. It serves the transactions of a file on 127.0.0.1 through
// the partner login, the pending-transaction poll and the read mark, and logs one
// line per request (never a password, a token or a header).

#include "sandbox/IntegracaoProtocol.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
  "usage: integracao-sandbox --username USER (--password TEXT | --password-file FILE)\n"
  "                          --transactions FILE [--document-number DIGITS]\n"
  "                          [--port N] [--port-file FILE] [--token TEXT]\n"
  "\n"
  "Serves the transactions of FILE on http://127.0.0.1:N/ (a free port when N is 0 or\n"
  "absent; --port-file receives the port once the server listens). FILE holds either an\n"
  "object keyed by document number with an array of transactions each, or one array\n"
  "served to --document-number. GET /sandbox/status answers {\"pendentes\": n, \"lidas\": m}.\n"
  "SIGTERM or SIGINT stops the server (exit 0).\n";

// The parsed command line. An unset optional means the option was not given, which parseOptions()
// needs for its checks and run() for its defaults.
struct Options
{
  std::string username;
  std::optional<std::string> password;
  std::optional<std::string> passwordFile;
  std::string transactionsFile;
  std::optional<std::string> documentNumber;
  int port = 0;
  std::optional<std::string> portFile;
  std::optional<std::string> token;
};

// Tells a wrong command line from a failure at run time, so that main() can add the usage text and
// exit with 2 instead of 1.
class UsageError : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

// Reads the options as name and value pairs; a repeated option keeps its last value. Checks across
// options come after the loop, so their order on the command line does not matter.
Options parseOptions(int argc, char** argv)
{
  Options o;
  bool haveUsername = false;
  bool haveTransactions = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Tested before the value check because help is the one option that takes no value.
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (i + 1 >= argc) {
      throw UsageError("missing value after " + arg);
    }
    const std::string value = argv[++i];
    if (arg == "--username") {
      o.username = value;
      haveUsername = true;
    } else if (arg == "--password") {
      o.password = value;
    } else if (arg == "--password-file") {
      o.passwordFile = value;
    } else if (arg == "--transactions") {
      o.transactionsFile = value;
      haveTransactions = true;
    } else if (arg == "--document-number") {
      o.documentNumber = value;
    } else if (arg == "--port") {
      std::size_t used = 0;
      int port = -1;
      try {
        port = std::stoi(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // stoi stops at the first character it cannot use, so "80x" gives 80 with used = 2 against a
      // size of 3 and is refused. For an empty value both used and the size are 0, but port is
      // still -1, which the range test catches.
      if (used != value.size() || port < 0 || port > 65535) {
        throw UsageError("--port needs a number from 0 to 65535");
      }
      o.port = port;
    } else if (arg == "--port-file") {
      o.portFile = value;
    } else if (arg == "--token") {
      o.token = value;
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
  if (!haveUsername) {
    throw UsageError("--username is required");
  }
  // The two sides are equal when both options are given or neither is, and both cases are errors.
  if (o.password.has_value() == o.passwordFile.has_value()) {
    throw UsageError("give exactly one of --password and --password-file");
  }
  if (!haveTransactions) {
    throw UsageError("--transactions is required");
  }
  if (o.token && o.token->empty()) {
    throw UsageError("--token must not be empty");
  }
  return o;
}

std::string readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string randomToken()
{
  std::random_device device;
  std::string token;
  constexpr const char* digits = "0123456789abcdef";
  // Each digit carries 4 random bits, so 48 digits make a token of 192 bits.
  for (int i = 0; i < 48; ++i) {
    token += digits[device() % 16];
  }
  return token;
}

// The port goes through a temporary file and a rename, so that a script waiting
// for the file never reads half of it.
void writePortFile(const std::string& path, int port)
{
  // The temporary file sits beside the target, which keeps the rename within one file system,
  // where it replaces the target in one step.
  const auto temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << port << '\n';
    // Flushing here makes a full disk or similar failure show up before the rename. The inner
    // block then closes the stream, so the complete file is what gets renamed.
    if (!out.flush()) {
      throw std::runtime_error("cannot write " + temporary);
    }
  }
  std::filesystem::rename(temporary, path);
}

std::string timestamp()
{
  const auto now = std::chrono::system_clock::now();
  const auto seconds = std::chrono::system_clock::to_time_t(now);
  // Taken from the same instant as the seconds, so both parts agree: a count ending in 4567 ms
  // leaves 567 and prints ".567".
  const auto millis =
    std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  // The reentrant form fills a local struct instead of a shared static one, so concurrent callers
  // cannot overwrite each other's result.
  localtime_r(&seconds, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
  std::array<char, 8> ms{};
  std::snprintf(ms.data(), ms.size(), ".%03d", static_cast<int>(millis));
  return std::string(text.data()) + ms.data();
}

// Request lines come from outside: keep them on one printable line.
std::string printable(const std::string& text)
{
  std::string out;
  for (const char c : text.substr(0, 300)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > 300) {
    out += "...";
  }
  return out;
}

std::mutex g_logMutex;

// Called from the server's worker threads and from the main thread. The timestamp is taken under
// the lock, so waiting for it cannot put lines out of time order, and endl flushes each line for a
// reader following the log.
void logLine(const std::string& line)
{
  std::lock_guard lock(g_logMutex);
  std::cout << timestamp() << ' ' << line << std::endl;
}

sandbox::Request toRequest(const httplib::Request& req)
{
  sandbox::Request r;
  r.method = req.method;
  // Uses the raw target because the protocol splits the path before decoding it. Without a query
  // find() returns npos and substr() keeps the whole target.
  r.rawPath = req.target.substr(0, req.target.find('?'));
  for (const auto& [name, value] : req.params) {
    r.query.emplace_back(name, value);
  }
  if (req.has_header("Authorization")) {
    r.authorization = req.get_header_value("Authorization");
  }
  r.body = req.body;
  return r;
}

// Loads the queues, blocks the stop signals, binds the port, and only then starts the listener
// thread and waits. Input and bind errors thus end the run before there is a thread to join.
int run(const Options& options)
{
  sandbox::Credentials credentials;
  credentials.username = options.username;
  if (options.password) {
    credentials.password = *options.password;
  } else {
    credentials.password = readFile(*options.passwordFile);
    // Editors and echo end a file with a newline that is not part of the password. "abc\r\n"
    // becomes "abc", while spaces and inner line breaks stay.
    while (!credentials.password.empty() &&
           (credentials.password.back() == '\n' || credentials.password.back() == '\r')) {
      credentials.password.pop_back();
    }
  }
  credentials.token = options.token.value_or(randomToken());

  sandbox::IntegracaoProtocol protocol(credentials);
  const auto transactions =
    sandbox::parseTransactionsFile(readFile(options.transactionsFile), options.documentNumber);
  for (const auto& [document, text] : transactions) {
    protocol.enqueue(document, text);
  }

  // SIGTERM and SIGINT are taken by sigwait below, never by a handler: blocked
  // here, before any thread starts, so that every thread inherits the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::Server server;
  server.set_payload_max_length(1024 * 1024);
  // A short timeout frees workers held by idle connections soon, which also keeps the wait at
  // shutdown short.
  server.set_keep_alive_timeout(1);
  // Runs on worker threads, possibly several at once, and relies on the protocol's own locking. It
  // refers to the local protocol object, which therefore has to outlive the server loop.
  auto handle = [&protocol](const httplib::Request& req, httplib::Response& res) {
    const auto request = toRequest(req);
    sandbox::Reply reply;
    // Answered here without a token and with Reply's default status 200. Other methods on this
    // path go to the protocol, which answers 404.
    if (request.rawPath == "/sandbox/status" && req.method == "GET") {
      reply.body = nlohmann::ordered_json{
        { "pendentes", protocol.pending() }, { "lidas", protocol.readMarks().size() }
      }.dump();
      reply.note = "status";
    } else {
      reply = protocol.handle(request);
    }
    res.status = reply.status;
    // The poll's "nothing to serve" and the accepted read mark have empty bodies, and these get no
    // content type either.
    if (!reply.body.empty()) {
      res.set_content(reply.body, reply.contentType.c_str());
    }
    logLine(req.method + ' ' + printable(req.target) + " -> " + std::to_string(reply.status) + ' ' +
            reply.note);
  };
  // Every path of these methods goes to the same handler, so a wrong method reaches the protocol
  // and gets its 405 instead of the library's own answer.
  server.Get(".*", handle);
  server.Post(".*", handle);
  server.Put(".*", handle);
  server.Delete(".*", handle);
  server.Patch(".*", handle);

  // Both ways of binding end in one value: the port in use, or -1 for failure. With port 0 the
  // system picks the number, known only after binding.
  const int port = options.port == 0
                     ? server.bind_to_any_port("127.0.0.1")
                     : (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
  if (port <= 0) {
    std::cerr << "integracao-sandbox: cannot listen on 127.0.0.1"
              << (options.port ? ":" + std::to_string(options.port) : std::string()) << '\n';
    return 1;
  }
  // Written after binding, when a port picked by the system is known, and before the thread
  // starts, because an exception passing a joinable std::thread would terminate the program.
  if (options.portFile) {
    writePortFile(*options.portFile, port);
  }
  logLine("integracao-sandbox listening on http://127.0.0.1:" + std::to_string(port) + "/ with " +
          std::to_string(protocol.pending()) + " pending transaction(s)");

  std::atomic<bool> stopping{ false };
  std::atomic<bool> listenerDone{ false };
  std::atomic<bool> listenerFailed{ false };
  std::thread listener([&] {
    const bool ok = server.listen_after_bind();
    listenerDone = true;
    // A loop that ends while no stop was requested has failed. The flag is set before the signal
    // so that the main thread finds it after waking.
    if (!ok && !stopping) {
      // Wake the sigwait below with a process-directed signal.
      listenerFailed = true;
      kill(getpid(), SIGTERM);
    }
  });
  int signal = 0;
  // Blocks until a stop signal is pending. The signals stay blocked afterwards, so a second one
  // does not interrupt the shutdown.
  sigwait(&stopSignals, &signal);
  // Set before stop() so that the listener does not take the requested end for a failure and send
  // another signal.
  stopping = true;
  if (listenerFailed) {
    listener.join();
    std::cerr << "integracao-sandbox: the server stopped accepting connections\n";
    return 1;
  }
  logLine(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + ", " +
          std::to_string(protocol.pending()) + " pending transaction(s)");
  // stop() does nothing until the loop runs; a signal right at start must still end it.
  while (!server.is_running() && !listenerDone) {
    // The listenerDone test ends the wait if the loop has already finished; is_running() would
    // then stay false for good.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server.stop();
  // Joining before the return keeps protocol, server and the flags alive until the thread has
  // stopped using them.
  listener.join();
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  try {
    // Exit codes: 0 after a requested stop or help, 2 for a wrong command line, 1 for other
    // failures.
    return run(parseOptions(argc, argv));
  } catch (const UsageError& e) {
    std::cerr << "integracao-sandbox: " << e.what() << "\n\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "integracao-sandbox: " << e.what() << '\n';
    return 1;
  }
}
