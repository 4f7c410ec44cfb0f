/*
 * Runs the sandbox executable as a real child process and talks to it over HTTP, judging it by its
 * answers, exit status, log and error text. Sandbox owns the process and its temporary folder;
 * waitForPort() yields the port from which a Client is built, and stop() or wait() must reap the
 * child before its output files are read as complete. The refusal test needs no Client, since
 * those children end by themselves. One test starts no process and checks only the contents of the
 * sample file.
 */
#include "platform/HttpClient.h"
#include "support/TransacaoBuilder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace std::chrono_literals;
using plat::HttpMethod;
using plat::HttpRequest;
using plat::HttpResponse;
using plat::ParamKind;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// The key of the transactions in the sample file, and the document number Client sends unless a
// test passes another.
const std::string kCnpj = "12345678000195";
const std::string kUser = "parceiro0001";
// Holds a double quote and a backslash, so login works only if both survive the JSON escaping on
// the way. The raw literal keeps the backslash as a character.
const std::string kPassword = R"(Zq7"pX\2mR9-vL4w!kT8#nB3)";

// Gives an empty string when the file cannot be opened, so a missing file and an empty one look
// the same to the caller.
std::string readFile(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a sandbox
// started afterwards reads it.
void writeFile(const fs::path& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}

// The sandbox executable as a child process in a temporary folder of its own,
// with stdout, stderr and the port file there.
class Sandbox
{
public:
  // Takes the arguments by value because it extends them with the program path and the port file
  // option.
  explicit Sandbox(std::vector<std::string> args)
  {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/sandbox-test-XXXXXX";
    if (!::mkdtemp(pattern)) {
      throw std::runtime_error("mkdtemp failed");
    }
    m_dir = pattern;
    // posix_spawn does not search PATH, so the first argument is both argv[0] and the path to run.
    args.insert(args.begin(), BRANTIX_SANDBOX_EXE);
    args.push_back("--port-file");
    args.push_back(portFile().string());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files rather than pipes: the child cannot block on a full pipe that nobody reads, and its
    // text is still there after it has ended.
    posix_spawn_file_actions_addopen(
      &actions, 1, stdoutPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(
      &actions, 2, stderrPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // These pointers lead into the strings of args, so args must not change between this loop and
    // the spawn.
    std::vector<char*> argv;
    for (auto& a : args) {
      argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // The error comes back as the return value; errno is not the place to look.
    const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      throw std::runtime_error("cannot start the sandbox");
    }
  }

  ~Sandbox()
  {
    // m_pid is 0 once the child has been reaped. Without this test kill(0, ...) would signal the
    // test's own process group.
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
    // The overload with an error code does not throw for a failed removal, which must not happen
    // in a destructor.
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
  }

  // A copy would kill the same child and remove the same folder a second time.
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  fs::path dir() const { return m_dir; }
  fs::path portFile() const { return m_dir / "port"; }
  fs::path stdoutPath() const { return m_dir / "stdout"; }
  fs::path stderrPath() const { return m_dir / "stderr"; }

  /// The port the sandbox wrote to its port file; 0 when it exited first.
  int waitForPort()
  {
    // 1000 rounds of 10 ms, so about ten seconds at most.
    for (int i = 0; i < 1000; ++i) {
      if (fs::exists(portFile())) {
        return std::stoi(readFile(portFile()));
      }
      // Spares the full wait when the sandbox refused to start; the status reaped here stays in
      // m_status for a later wait().
      if (exited()) {
        return 0;
      }
      std::this_thread::sleep_for(10ms);
    }
    // Still running but no port file: also 0, which the callers reject with ASSERT_GT.
    return 0;
  }

  /// Exit status after `signal` (or after exiting on its own with signal 0); -1 when
  /// it died of a signal.
  int stop(int signal = SIGTERM)
  {
    // A child that has already been reaped gets no signal; its stored status is returned instead.
    if (m_pid > 0 && signal != 0) {
      ::kill(m_pid, signal);
    }
    return wait();
  }

  // Blocks without a time limit until the child ends. A second call, or one after exited() has
  // reaped the child, returns the same stored result.
  int wait()
  {
    if (m_pid > 0) {
      ::waitpid(m_pid, &m_status, 0);
      m_pid = 0;
    }
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
  }

private:
  // With WNOHANG waitpid returns 0 while the child runs and its pid once it has ended. A child can
  // be reaped only once, so the status is kept and m_pid cleared at that moment.
  bool exited()
  {
    if (m_pid > 0 && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
      m_pid = 0;
    }
    return m_pid == 0;
  }

  fs::path m_dir;
  // 0 means there is no child left to signal or reap.
  pid_t m_pid = 0;
  // The raw value from waitpid, which wait() decodes.
  int m_status = 0;
};

// The partner's side of the calls. It keeps no token: each call takes one, so a test can send an
// empty token or a fixed one.
class Client
{
public:
  explicit Client(int port)
    : m_base("http://127.0.0.1:" + std::to_string(port) + "/")
  {}

  // Building the body with dump() escapes quotes and backslashes in the password; joining strings
  // by hand would break on kPassword.
  HttpResponse login(const std::string& user, const std::string& password) const
  {
    HttpRequest r(m_base, HttpMethod::Post, "INTEGRACAO/MOVIPAG_PISTA/auth/partners");
    r.setBody(Json{ { "username", user }, { "password", password } }.dump(), "application/json");
    return send(r);
  }

  HttpResponse poll(const std::string& token, const std::string& document = kCnpj) const
  {
    HttpRequest r(m_base, HttpMethod::Get, "INTEGRACAO/MOVIPAG_PISTA/TRANSACAO_PENDENTE");
    r.addParameter("documentNumber", document, ParamKind::Query);
    r.setBearerToken(token);
    return send(r);
  }

  // The id travels as a path segment, so a slash inside it has to be escaped or the route would
  // gain a segment.
  HttpResponse markRead(const std::string& token,
                        const std::string& id,
                        const std::string& document = kCnpj) const
  {
    HttpRequest r(m_base, HttpMethod::Put, "INTEGRACAO/MOVIPAG_PISTA/{doc}/{id}/LIDO");
    r.addParameter("doc", document, ParamKind::UrlSegment);
    r.addParameter("id", id, ParamKind::UrlSegment);
    r.setBearerToken(token);
    return send(r);
  }

  // Sends no token. A body that is not JSON makes parse throw, which fails the test.
  Json status() const
  {
    return Json::parse(send(HttpRequest(m_base, HttpMethod::Get, "sandbox/status")).body);
  }

private:
  // Takes its own copy of the request so that the five second limit is set in one place for every
  // call.
  static HttpResponse send(HttpRequest r)
  {
    r.timeout = 5000ms;
    return plat::HttpClient().send(r);
  }

  std::string m_base;
};

// A newline at the end of the text adds no empty entry, so the size is the number of log lines.
std::vector<std::string> lines(const std::string& text)
{
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    out.push_back(line);
  }
  return out;
}

} // namespace

TEST(IntegracaoSandbox, ServesTheSampleTransactionsThroughTheThreeCalls)
{
  // With port 0 the number to connect to is known only from the port file.
  Sandbox sandbox({ "--username",
                    kUser,
                    "--password",
                    kPassword,
                    "--transactions",
                    BRANTIX_SANDBOX_SAMPLE,
                    "--port",
                    "0" });
  const int port = sandbox.waitForPort();
  ASSERT_GT(port, 0) << readFile(sandbox.stderrPath());
  const Client client(port);
  // ordered_json keeps the keys in file order, which lets dump() be compared with the response
  // body as text.
  const auto sample = Json::parse(readFile(BRANTIX_SANDBOX_SAMPLE)).at(kCnpj);
  ASSERT_EQ(sample.size(), 4u);

  EXPECT_EQ(client.status(), (Json{ { "pendentes", 4 }, { "lidas", 0 } }));
  // Neither refusal may change the counts: the first round of the loop still finds four pending
  // transactions.
  EXPECT_EQ(client.poll("").status, 401);
  EXPECT_EQ(client.login(kUser, "wrong").status, 401);
  const auto login = client.login(kUser, kPassword);
  ASSERT_EQ(login.status, 200);
  const auto token = Json::parse(login.body).at("token").get<std::string>();
  ASSERT_FALSE(token.empty());

  // Transactions must come in file order. With four of them, pendentes is 4 - 0 - 1 = 3 after the
  // first round and 4 - 3 - 1 = 0 after the last.
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const auto expected = sample[i].dump();
    const auto id = sample[i]["mvpJsSaleData"]["transactionId"].get<std::string>();
    const auto first = client.poll(token);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body, expected);
    EXPECT_EQ(client.poll(token).body, expected) << "served until marked read";
    EXPECT_EQ(client.markRead(token, id).status, 204);
    // An id that was already marked is no longer found, so a repeated call gets 404 and does not
    // count twice.
    EXPECT_EQ(client.markRead(token, id).status, 404);
    EXPECT_EQ(client.status()["pendentes"], sample.size() - i - 1);
  }
  // Nothing left to serve and an unknown document number give the same answer.
  EXPECT_EQ(client.poll(token).status, 404);
  EXPECT_EQ(client.poll(token, "99999999000191").status, 404);
  EXPECT_EQ(client.status(), (Json{ { "pendentes", 0 }, { "lidas", 4 } }));

  // Comes before the log is read: only after the exit is the stop line sure to be in it.
  EXPECT_EQ(sandbox.stop(SIGTERM), 0);
  const auto log = readFile(sandbox.stdoutPath());
  // The log may show the request line and status, but not the password, the token or the
  // authorization header.
  EXPECT_EQ(log.find(kPassword), std::string::npos);
  EXPECT_EQ(log.find(token), std::string::npos);
  EXPECT_EQ(log.find("Bearer"), std::string::npos);
  EXPECT_NE(log.find("PUT /INTEGRACAO/MOVIPAG_PISTA/12345678000195/"
                     "5b8f0c2e-1d4a-4f6b-9c3e-7a2d8e1f4b01/LIDO -> 204"),
            std::string::npos)
    << log;
  // One line per request (4 before the loop, 5 per transaction, 3 after), plus the
  // start and stop lines.
  EXPECT_EQ(lines(log).size(), 2u + 4 + 4 * 5 + 3) << log;
}

// What the demo's station data is written against (tools/sandbox/README.md).
TEST(IntegracaoSandbox, SampleTransactionsCoverTheDemoCases)
{
  const auto sample = Json::parse(readFile(BRANTIX_SANDBOX_SAMPLE)).at(kCnpj);
  // These three need to occur in at least one transaction, while the expectations inside the loop
  // hold for each one.
  bool twoMethods = false;
  bool discount = false;
  bool vehicle = false;
  for (const auto& t : sample) {
    const auto& items = t["mvpJsSaleData"]["sale"]["orders"].at(0)["items"];
    ASSERT_EQ(items.size(), 1u);
    const auto nozzle = items[0]["dispenserData"]["nozzleId"].get<std::string>();
    EXPECT_TRUE(nozzle == "1" || nozzle == "2" || nozzle == "3") << nozzle;
    EXPECT_LT(items[0]["dispenserData"]["finalTotalizer"].get<double>(), 1000000.0);
    const auto& methods = t["mvpJsPaymentData"]["payment"]["methods"];
    // Amounts are summed as integers, so the comparison with itemAmount is exact.
    std::int64_t paid = 0;
    for (const auto& m : methods) {
      paid += m["amount"].get<std::int64_t>();
      const auto code = m["methodCode"].get<int>();
      // Both ends count: 30000 and 39999 are discounts, 40000 is not.
      discount = discount || (code >= 30000 && code <= 39999);
    }
    EXPECT_EQ(paid, items[0]["itemAmount"].get<std::int64_t>());
    EXPECT_EQ(t["mvpJsPaymentData"]["transactionId"], t["mvpJsSaleData"]["transactionId"]);
    twoMethods = twoMethods || methods.size() == 2;
    vehicle = vehicle || t["mvpJsSaleData"].contains("vehicleData");
  }
  EXPECT_TRUE(twoMethods && discount && vehicle);
}

// A top-level array names no document number, so --document-number supplies it. The run also
// covers the password file, a fixed token, no --port option and SIGINT.
TEST(IntegracaoSandbox, ServesAPlainArrayToTheDocumentNumberGiven)
{
  char pattern[] = "/tmp/sandbox-input-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path input = pattern;
  const auto transaction = testsupport::TransacaoBuilder()
                             .venda("id with / and space")
                             .item("2", 58214.902, 20000)
                             .metodo(3, "Pix", 20000)
                             .texto();
  // The brackets leave the transaction text untouched, so the body served can be compared with it
  // character by character.
  writeFile(input / "transacoes.json", "[" + transaction + "]");
  // The login below sends the password without this newline and succeeds, so the line end is not
  // part of the password.
  writeFile(input / "senha", "outra-senha\n");

  Sandbox sandbox({ "--username",
                    "parceiro0002",
                    "--password-file",
                    (input / "senha").string(),
                    "--token",
                    "fixed-token",
                    "--transactions",
                    (input / "transacoes.json").string(),
                    "--document-number",
                    "11222333000181" });
  const int port = sandbox.waitForPort();
  ASSERT_GT(port, 0) << readFile(sandbox.stderrPath());
  const Client client(port);

  EXPECT_EQ(client.login("parceiro0002", "outra-senha").body, R"({"token":"fixed-token"})");
  // Asks for the default kCnpj, which has no transactions in this run.
  EXPECT_EQ(client.poll("fixed-token").status, 404);
  EXPECT_EQ(client.poll("fixed-token", "11222333000181").body, transaction);
  EXPECT_EQ(client.markRead("fixed-token", "id with / and space", "11222333000181").status, 204);
  EXPECT_EQ(client.status()["pendentes"], 0);

  EXPECT_EQ(sandbox.stop(SIGINT), 0);
  EXPECT_EQ(readFile(sandbox.stdoutPath()).find("fixed-token"), std::string::npos);
  fs::remove_all(input);
}

// Status 2 stands for a bad command line, 1 for a transactions file that cannot be used.
TEST(IntegracaoSandbox, RefusesBadInvocationsWithAClearMessage)
{
  char pattern[] = "/tmp/sandbox-input-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path input = pattern;
  // Valid JSON, but an array without --document-number leaves its owner unknown.
  writeFile(input / "array.json", "[]");
  writeFile(input / "broken.json", "{\"12345678000195\": [");
  // The message counts from 1, so this first element is reported as transaction 1.
  writeFile(input / "noid.json", R"({"12345678000195": [{"mvpJsSaleData": {}}]})");
  const std::string sample = BRANTIX_SANDBOX_SAMPLE;

  // message is a part of the expected error text, not the whole of it.
  struct Case
  {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
    { { "--password", "p", "--transactions", sample }, 2, "--username is required" },
    { { "--username", "u", "--transactions", sample }, 2, "--password" },
    { { "--username", "u", "--password", "p", "--transactions", sample, "--port", "x" },
      2,
      "--port" },
    { { "--username", "u", "--password", "p", "--transactions", sample, "--bogus", "1" },
      2,
      "unknown option --bogus" },
    { { "--username", "u", "--password", "p", "--transactions", (input / "array.json").string() },
      1,
      "document number" },
    { { "--username", "u", "--password", "p", "--transactions", (input / "broken.json").string() },
      1,
      "not valid JSON" },
    { { "--username", "u", "--password", "p", "--transactions", (input / "noid.json").string() },
      1,
      "transaction 1 of 12345678000195 has no string mvpJsSaleData.transactionId" },
    { { "--username", "u", "--password", "p", "--transactions", (input / "missing").string() },
      1,
      "cannot read" },
  };
  for (const auto& c : cases) {
    // No signal is sent, so only invocations that the sandbox refuses belong in the table; an
    // accepted one would keep wait() blocked.
    Sandbox sandbox(c.args);
    EXPECT_EQ(sandbox.wait(), c.status) << c.message;
    EXPECT_NE(readFile(sandbox.stderrPath()).find(c.message), std::string::npos)
      << readFile(sandbox.stderrPath());
    // A port file would tell a waiting caller that the sandbox is ready, so a refusal must not
    // leave one.
    EXPECT_FALSE(fs::exists(sandbox.portFile()));
  }
  fs::remove_all(input);
}
