// The waits of the service mode after a failure and the stop request that
// ends them, in this process.

#include "ServicoTestSupport.h"
#include "service/ServiceHost.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

class ServiceHostTest : public testing::Test
{
protected:
  // The fixture's members are built before SetUp runs, so log already exists at this point.
  void SetUp() override { servicotest::processoDeServicoNovo(); }

  // Lets each case of a loop count only its own lines. Removing a file that does not exist yet is
  // no error.
  void limpaLog()
  {
    std::filesystem::remove(
      log.raiz().file("LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log"));
  }

  // The notices of a wait, one for each wait begun; empty when the code went on at once.
  std::vector<std::string> esperas()
  {
    return log.comecandoCom("ServicoMovipag - nova tentativa de inicio em ");
  }

  servicotest::Log log;
};

} // namespace

TEST_F(ServiceHostTest, AFailureWaitsUntilThirtySecondsAfterTheStartAndNoLonger)
{
  struct Caso
  {
    const char* nome;
    std::chrono::milliseconds desdeOInicio; // how long the process has run
    std::vector<std::string> linhas;
    std::chrono::milliseconds esperaMinima;
  };
  // In the last case 700 ms are left, announced as 1 second because the remainder is rounded up,
  // not cut to 0. The minimum of 600 ms leaves some slack for the clock.
  const Caso casos[] = {
    { "30 s are over: at once", 31s, {}, 0ms },
    { "exactly 30 s: at once", 30s, {}, 0ms },
    { "some time is left",
      kEsperaAposFalhaInicio - 700ms,
      { "ServicoMovipag - nova tentativa de inicio em 1 segundos" },
      600ms },
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpaLog();
    StopRequest parada;
    const auto agora = Clock::now();
    // The start is set back in time instead of waited for: a start 31 s ago is already past the
    // limit, so the test need not run that long.
    waitAfterFailure(parada, agora - c.desdeOInicio);
    const auto esperou = Clock::now() - agora;
    EXPECT_EQ(esperas(), c.linhas);
    EXPECT_GE(esperou, c.esperaMinima);
    // Ten seconds of slack for a loaded machine, still well below the 30 s that a wait counted
    // from the failure would take.
    EXPECT_LT(esperou, c.esperaMinima + 10s);
  }
}

TEST_F(ServiceHostTest, AFaultLateInALifeEndsItAtOnceAndAnEarlyOneWaitsUntilThirtySeconds)
{
  struct Caso
  {
    const char* nome;
    std::chrono::seconds desdeOInicio; // when the fault comes in the life
    bool espera;
  };
  const Caso casos[] = {
    { "an hour into the life", 3600s, false },
    { "31 s into the life", 31s, false },
    { "2 s into the life", 2s, true },
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    limpaLog();
    StopRequest parada;
    const auto aoFalhar = faultHandler(parada, Clock::now() - c.desdeOInicio);
    // Written by the thread that runs the hook and polled by this one, hence atomic.
    std::atomic<bool> voltou{ false };
    // The hook blocks while it waits, so it needs a thread of its own for the test to watch it and
    // send the stop.
    std::thread falha([&] {
      aoFalhar("causa da falha");
      voltou = true;
    });
    // Until the hook returns or says that it waits; a stop then ends any wait.
    const auto limite = Clock::now() + 20s;
    // The limit of 20 s is shorter than the 28 s an early fault waits. A hook that waits without
    // its notice therefore still gets out of this loop and fails the checks below.
    while (!voltou && esperas().empty() && Clock::now() < limite) {
      std::this_thread::sleep_for(10ms);
    }
    // Taken before the stop request, since after it the hook returns in every case and the flag
    // would tell nothing.
    const bool voltouSemParada = voltou;
    parada.request(SIGTERM);
    falha.join();

    EXPECT_EQ(
      log.comecandoCom("ERRO->ServicoMovipag - encerrado por falha: "),
      std::vector<std::string>{ "ERRO->ServicoMovipag - encerrado por falha: causa da falha" });
    EXPECT_EQ(voltouSemParada, !c.espera);
    const auto linhas = esperas();
    if (!c.espera) {
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(linhas.empty()) << linhas.front();
      continue;
    }
    // Counted from the start, not from the fault: 28 s are left, fewer on a
    // loaded machine, never 30.
    ASSERT_EQ(linhas.size(), 1u);
    // stoi stops at the first character that is not a digit, so "28 segundos" gives 28.
    const int segundos = std::stoi(
      linhas[0].substr(std::string("ServicoMovipag - nova tentativa de inicio em ").size()));
    EXPECT_LE(segundos, 28) << linhas[0];
    // Allows up to 8 s of delay between taking the start time and writing the notice.
    EXPECT_GE(segundos, 20) << linhas[0];
  }
}

TEST_F(ServiceHostTest, AStopRequestEndsTheWaitAtOnceAndIsLoggedOnce)
{
  StopRequest parada;
  const auto inicio = Clock::now();
  // The second signal must leave no trace: the log names SIGTERM only, as the first request is the
  // one that counts.
  std::thread sinal([&] {
    std::this_thread::sleep_for(200ms);
    parada.request(SIGTERM);
    parada.request(SIGINT);
  });
  waitAfterFailure(parada, inicio);
  sinal.join();
  // Half the full wait is a wide margin over the 200 ms after which the stop comes, yet cannot be
  // met by a wait that runs to its end.
  EXPECT_LT(Clock::now() - inicio, kEsperaAposFalhaInicio / 2);
  EXPECT_TRUE(parada.requested());
  EXPECT_EQ(esperas(),
            std::vector<std::string>{ "ServicoMovipag - nova tentativa de inicio em 30 segundos" });
  EXPECT_EQ(log.comecandoCom("ServicoMovipag - parada solicitada"),
            std::vector<std::string>{ "ServicoMovipag - parada solicitada (SIGTERM)" });

  // Asked before: no wait, no line.
  limpaLog();
  const auto depois = Clock::now();
  // The start is now, so the full wait would be due; only the request still standing in parada
  // prevents it.
  waitAfterFailure(parada, depois);
  EXPECT_LT(Clock::now() - depois, kEsperaAposFalhaInicio / 2);
  EXPECT_TRUE(esperas().empty());
}

TEST_F(ServiceHostTest, AFaultIsOneLineInTheLogAndOnStderr)
{
  const std::string arquivo = log.raiz().file("stderr.txt");
  // Keeps the real stderr so that it can be put back before the checks, whose own output would
  // otherwise land in the file.
  const int copia = ::dup(2);
  const int destino = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(destino, 0);
  ::dup2(destino, 2);
  // The break "\r\n\t" must come out as a single space, and so must the lone "\n", which keeps the
  // fault on one line.
  reportFault("Erro ao conectar - connection failed: Connection refused\r\n\tIs the server "
              "running?\nfim");
  ::dup2(copia, 2);
  ::close(copia);
  ::close(destino);

  const std::string linha = "ERRO->ServicoMovipag - encerrado por falha: Erro ao conectar - "
                            "connection failed: Connection refused Is the server running? fim";
  std::ifstream entrada(arquivo);
  std::stringstream saida;
  saida << entrada.rdbuf();
  // Compares the whole file, so nothing else may reach stderr. Only this copy carries the
  // program's name in front; the log line has none.
  EXPECT_EQ(saida.str(), "ZelvaroMovipagIntegracao: " + linha + "\n");
  EXPECT_EQ(log.comecandoCom("ERRO->"), std::vector<std::string>{ linha });
}
