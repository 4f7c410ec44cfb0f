// The real executable in the service mode, started in the foreground as
// systemd starts it, against the test database and the fake integration web
// service. Each test installs its own copy under its own root, so the
// self-restart of one never reaches another.

#include "EstacaoExecutavel.h"
#include "platform/JsonPath.h"
#include "platform/PgConnection.h"
#include "service/TransacaoStep.h"
#include "service/ucMovipagPistaDao.h"
#include "support/LogMessages.h"
#include "support/ServiceProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::ServiceProcess;
using testsupport::waitUntil;

namespace {

/// A notification socket as systemd offers it (NOTIFY_SOCKET): collects the
/// datagrams the service sends.
class SocketNotificacao
{
public:
  // The socket is bound here, before the service is started with its path, because a sender can
  // only reach a path that exists. If socket() fails, m_fd is -1 and bind refuses it, so both
  // failures end in the one exception.
  explicit SocketNotificacao(std::string caminho)
    : m_caminho(std::move(caminho))
  {
    // Datagrams keep each notification apart, so one recv yields one whole message. SOCK_CLOEXEC
    // closes the descriptor in the processes the test starts.
    m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds; the zeroed struct supplies the
    // terminator. On Linux sun_path has 108 bytes, so the path must fit in 107.
    m_caminho.copy(addr.sun_path, sizeof addr.sun_path - 1);
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      throw std::runtime_error("cannot bind " + m_caminho);
    }
  }
  ~SocketNotificacao()
  {
    ::close(m_fd);
    ::unlink(m_caminho.c_str());
  }
  const std::string& caminho() const { return m_caminho; }

  /// Every message received so far.
  const std::vector<std::string>& mensagens()
  {
    char buffer[4096];
    for (;;) {
      // MSG_DONTWAIT makes recv return -1 once the queue is empty, which ends the loop instead of
      // blocking the test. Other errors end it the same way.
      const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n < 0) {
        break;
      }
      // Messages pile up over the calls, so one seen at an earlier call is still found later. The
      // length is passed because recv adds no terminator.
      m_mensagens.emplace_back(buffer, static_cast<std::size_t>(n));
    }
    return m_mensagens;
  }

private:
  std::string m_caminho;
  int m_fd = -1;
  std::vector<std::string> m_mensagens;
};

// Compares whole entries, not parts of them: a datagram "READY=1" matches only when nothing else
// was sent along with it.
bool contem(const std::vector<std::string>& linhas, const std::string& linha)
{
  return std::find(linhas.begin(), linhas.end(), linha) != linhas.end();
}

// Fixture for the tests that run the executable. The database is created once for the suite, while
// many tests count the rows of whole tables, so each needs to start without the sales and run
// records of the one before. Anything a test changes in the schema it must undo, or the next one
// inherits it.
class ServicoExecutavelTest : public servicoteste::EstacaoExecutavel
{
protected:
  static void SetUpTestSuite() { criaBanco("executavel"); }

  // Reads the log again at each call, so it can serve as the condition of waitUntil. The message
  // must match entirely.
  bool noLog(const std::string& linha) { return contem(testsupport::logMessages(root), linha); }

  /// The payment rows of code 27 as "fuelling:type:amount", in a fixed order:
  /// which set of payments the station holds.
  std::string pagamentos(const testsupport::PgTestDatabase& banco)
  {
    // The rows are sorted as text, so the result does not depend on the order of insertion. For a
    // fuelling 7 paid with 30.00 in cash and 20.00 by Pix it reads "7:MOVIPAG
    // DINHEIRO:30.00,7:MOVIPAG PIX:20.00"; without rows it is the empty string and not a null.
    return banco.scalar("SELECT coalesce(string_agg(p, ',' ORDER BY p), '') FROM (SELECT "
                        "abp_cd_abastecimento || ':' || abp_ds_tipo_pagamento || ':' || "
                        "abp_vl_pagamento AS p FROM abastecimento_pre_pago WHERE "
                        "abp_cd_integracao = 27) t");
  }

  // Runs a copy whose every poll fails (HTTP 500). Nobody asks it to stop: the
  // escaped error ends it through the restart for a fault, which names its
  // cause on stderr and then waits (its first 30 s are not over) for systemd's
  // restart not to become a loop; a stop ends the wait, with exit code 1.
  testing::AssertionResult reiniciaAoFalharOPoll()
  {
    // The script stays in force after the function returns, and a transaction queued before the
    // call is never handed out: each poll gets the error in its place.
    fake.scriptAlways(sandbox::Call::Poll, testsupport::FakeReply::json(500, "{}"));
    ServiceProcess servico(exe, {});
    const std::string causa = "ZelvaroMovipagIntegracao: ERRO->ServicoMovipag - encerrado por "
                              "falha: ServicoGerouException - EIntegracaoHttpError: HTTP 500";
    if (!waitUntil([&] { return servico.errorOutput().find(causa) != std::string::npos; }, 60s)) {
      return testing::AssertionFailure() << "no cause on stderr: " << servico.errorOutput();
    }
    // Having named its cause the process must still be there. One that had already ended would be
    // started again by systemd at once, over and over while the web service fails.
    if (!servico.running()) {
      return testing::AssertionFailure() << "ended without waiting";
    }
    servico.signal(SIGTERM);
    const auto fim = servico.wait(30s);
    if (!fim) {
      return testing::AssertionFailure() << "still waiting after SIGTERM";
    }
    // Both values matter: signal 0 says that the process ended by itself and was not killed by
    // SIGTERM, and exit code 1 says that the stop only shortened the wait and did not turn the
    // fault into a clean end.
    if (fim->signal != 0 || fim->exitCode != 1) {
      return testing::AssertionFailure() << "ended with signal " << fim->signal << ", exit code "
                                         << fim->exitCode << ": " << servico.errorOutput();
    }
    return testing::AssertionSuccess();
  }
};

} // namespace

TEST_F(ServicoExecutavelTest, RunsUntilSigtermFinishesTheCycleUnderWayAndExitsZero)
{
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-exe-1"));
  // Created before the service, so the path is bound by the time it reports that it is ready.
  SocketNotificacao notificacao(root.file("notify"));
  ServiceProcess servico(exe, {}, { { "NOTIFY_SOCKET", notificacao.caminho() } });

  // Polled, stored, marked read and booked by the first cycle.
  ASSERT_TRUE(waitUntil([&] { return pago("venda-exe-1"); }, 60s)) << servico.errorOutput();
  EXPECT_EQ(scalar("SELECT count(*) FROM movipag_pista WHERE mvx_ds_referencia = 'venda-exe-1' "
                   "AND mvx_bl_processada"),
            "1");
  ASSERT_EQ(fake.readMarks().size(), 1u);
  // A run record without an end time marks a service that is still running; the same row must have
  // its end time after the stop further down.
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro WHERE sre_ts_fim IS NULL AND "
                   "sre_ds_app = 'ZelvaroMovipagIntegracao'"),
            "1");
  EXPECT_TRUE(contem(notificacao.mensagens(), "READY=1"));

  // The second cycle waits 3 s before its step: the stop comes in that pause,
  // and so does a new transaction, which that cycle's step still takes.
  ASSERT_TRUE(
    waitUntil([&] { return noLog("SistemaGerenciamento - Servico aguardar 3 segundos"); }, 10s));
  // The stop is sent before the new transaction is queued. The sale can therefore only be booked
  // if the cycle under way completes its step after the signal, which is what the test is about.
  servico.signal(SIGTERM);
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico2("venda-exe-2"));

  const auto fim = servico.wait(60s);
  ASSERT_TRUE(fim.has_value()) << "still running after SIGTERM";
  EXPECT_EQ(fim->signal, 0);
  EXPECT_EQ(fim->exitCode, 0) << servico.errorOutput();
  EXPECT_TRUE(pago("venda-exe-2"));
  // One mark for each sale. With the missing "ServicoProcessar - 3" below this shows that the
  // second cycle did its whole work and that no third one began.
  EXPECT_EQ(fake.readMarks().size(), 2u);
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro WHERE sre_ts_fim IS NOT NULL"), "1");
  EXPECT_TRUE(contem(notificacao.mensagens(), "STOPPING=1"));
  const auto log = testsupport::logMessages(root);
  EXPECT_TRUE(contem(log, "ServicoMovipag - parada solicitada (SIGTERM)"));
  EXPECT_TRUE(contem(log, "SistemaGerenciamento - ServicoFinalizar"));
  EXPECT_FALSE(contem(log, "SistemaGerenciamento - ServicoProcessar - 3"));
  // In service mode standard output stays empty; the messages go to the log and the errors to
  // stderr.
  EXPECT_EQ(servico.output(), "");
}

TEST_F(ServicoExecutavelTest, SigintStopsItAsWell)
{
  ServiceProcess servico(exe, {});
  // The first poll shows that the start is over, so the signal meets a working service and not one
  // that is still starting.
  ASSERT_TRUE(waitUntil([&] { return !fake.requests(sandbox::Call::Poll).empty(); }, 60s))
    << servico.errorOutput();
  servico.signal(SIGINT);
  const auto fim = servico.wait(60s);
  ASSERT_TRUE(fim.has_value());
  EXPECT_EQ(fim->signal, 0);
  EXPECT_EQ(fim->exitCode, 0) << servico.errorOutput();
  EXPECT_TRUE(noLog("ServicoMovipag - parada solicitada (SIGINT)"));
}

TEST_F(ServicoExecutavelTest, AFailingCycleSpoolsTheExceptionAndEndsTheProcess)
{
  // Gives the last check something to find: a sale that was waiting when the cycle failed must
  // still be waiting afterwards.
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-exe-3"));
  ASSERT_TRUE(reiniciaAoFalharOPoll());
  const auto log = testsupport::logMessages(root);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    // rfind with position 0 can only match at the beginning, so this tests the prefix without
    // searching the rest of the line.
    return l.rfind("ServicoGerouException - ", 0) == 0;
  }));
  EXPECT_TRUE(contem(log, "Reinicia Processo!"));
  std::vector<std::string> spool;
  for (const auto& e : std::filesystem::directory_iterator(root.file("LOG/PDV"))) {
    spool.push_back(e.path().filename().string());
  }
  // Exactly one file: the process that waits after the fault does not run further cycles that
  // would each spool an exception of their own.
  ASSERT_EQ(spool.size(), 1u);
  EXPECT_NE(root.read("LOG/PDV/" + spool[0]).find("insert into sistema_exception"),
            std::string::npos);
  // No clean end, and the transaction still waits at the web service.
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro WHERE sre_ts_fim IS NULL"), "1");
  // The poll was answered with the error instead of the sale, so nothing was confirmed and a later
  // run can still fetch it.
  EXPECT_EQ(fake.pending(servicoteste::kDocumento), 1u);
}

TEST_F(ServicoExecutavelTest, AStationWithoutACompanyColumnGetsItFromTheScriptsAndBooks)
{
  // An older station: no script registry yet, and a company column that one
  // of the scripts adds.
  s_db->exec("DROP TABLE IF EXISTS sistema_script_historico; DROP TABLE IF EXISTS sistema_script; "
             "ALTER TABLE empresa DROP COLUMN pfi_cd_tipo_contato_filial");
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-exe-coluna"));
  ServiceProcess servico(exe, {});

  ASSERT_TRUE(waitUntil([&] { return pago("venda-exe-coluna"); }, 60s)) << servico.errorOutput();
  // The booking alone would not prove that the column came back; this asks the catalogue for it.
  // The restored column also leaves the shared database as the other tests expect it.
  EXPECT_EQ(scalar("SELECT count(*) FROM information_schema.columns WHERE table_name = 'empresa' "
                   "AND column_name = 'pfi_cd_tipo_contato_filial'"),
            "1");
  servico.signal(SIGTERM);
  const auto fim = servico.wait(60s);
  ASSERT_TRUE(fim.has_value());
  EXPECT_EQ(fim->exitCode, 0) << servico.errorOutput();
}

TEST_F(ServicoExecutavelTest, AFailedStartSaysWhyAndWaitsForAStopInsteadOfRestartingAtOnce)
{
  // With the company table out of the way the start fails in the database. The test only collects
  // its observations until the table has its name back, and asserts after that: a failing ASSERT
  // returns at once and would leave the renamed table to the tests that follow.
  s_db->exec("ALTER TABLE empresa RENAME TO empresa_fora");
  ServiceProcess servico(exe, {});
  const auto motivo = [&] { return servico.errorOutput(); };
  const bool disse = waitUntil(
    [&] { return motivo().find("ERRO->IniciarServicoThread - ") != std::string::npos; }, 60s);
  // The wait lasts until 30 s after the process's start.
  const bool esperando =
    disse &&
    waitUntil(
      [&] { return linhasComecandoCom("ServicoMovipag - nova tentativa de inicio em ") == 1; },
      10s);
  // Still there a while later: systemd's 500 ms restart does not turn into a storm.
  std::this_thread::sleep_for(1500ms);
  // Stored now and judged later, because the process is stopped before the first assertion.
  const bool vivo = servico.running();
  servico.signal(SIGTERM);
  // The limit of 10 s is well below the 30 s that the process would wait by itself, so an end
  // within it shows that the signal cut the wait short.
  const auto fim = servico.wait(10s);
  s_db->exec("ALTER TABLE empresa_fora RENAME TO empresa");

  ASSERT_TRUE(disse) << motivo();
  EXPECT_NE(motivo().find("EDatabaseError"), std::string::npos) << motivo();
  EXPECT_NE(motivo().find("empresa"), std::string::npos) << motivo();
  EXPECT_TRUE(esperando);
  EXPECT_TRUE(vivo) << "the failed start must wait before it ends";
  ASSERT_TRUE(fim.has_value()) << "SIGTERM must end the wait at once";
  EXPECT_EQ(fim->signal, 0);
  EXPECT_EQ(fim->exitCode, 1);
  const auto log = testsupport::logMessages(root);
  // One line only: the process does not try the start again within the same life but leaves the
  // next try to its restart.
  EXPECT_EQ(std::count_if(log.begin(),
                          log.end(),
                          [](const std::string& l) {
                            return l.rfind("ERRO->IniciarServicoThread - EDatabaseError - ", 0) ==
                                   0;
                          }),
            1);
  EXPECT_TRUE(contem(log, "ServicoMovipag - parada solicitada (SIGTERM)"));
}

TEST_F(ServicoExecutavelTest, ARestartEndsTheOtherServiceButNotAnOpenConfigurator)
{
  // A technician's configurator, offscreen, on the same station and the same
  // executable file as the two services.
  std::filesystem::create_directories(root.file("run"));
  // The XDG base directory specification asks for a runtime directory that only its owner can
  // enter, mode 0700.
  std::filesystem::permissions(root.file("run"), std::filesystem::perms::owner_all);
  ServiceProcess configurador(
    exe,
    { "CONFIG" },
    { { "QT_QPA_PLATFORM", "offscreen" }, { "XDG_RUNTIME_DIR", root.file("run") } });
  // Root or not decides two things below: which sign tells that the configurator is open, and the
  // exit code it ends with.
  const bool administrador = ::geteuid() == 0;
  // Open once it has brought the schema up to date and read the service's state
  // (without root: once its administrator box waits for a person).
  ASSERT_TRUE(waitUntil(
    [&] {
      return administrador ? !systemctl.callLines().empty()
                           : noLog("Configurador - sem direitos de administrador");
    },
    60s))
    << configurador.errorOutput();

  // A healthy service copy with an integration service of its own.
  testsupport::FakeIntegracaoServer fakeOutro;
  // The second copy talks to a fake server of its own. The failing polls scripted on the first
  // server must not reach it, or it would end through its own fault and prove nothing about the
  // restart.
  const auto credenciais = fakeOutro.credentials();
  // The station settings are taken over unchanged, so both copies work on the same station; only
  // the integration address and its credentials differ.
  root.write("outro/Conf/PDVService.ini", root.read("Conf/PDVService.ini"));
  root.write("outro/Conf/Implantacao.ini",
             "[INTEGRACAO]\r\nURL=" + fakeOutro.baseUrl() + "\r\nUSUARIO=" + credenciais.username +
               "\r\nSENHA=" + credenciais.password + "\r\n");
  ServiceProcess outro(exe, {}, { { "BRANTIX_ROOT", root.file("outro") } });
  // Its first poll shows that the copy is running before the other one restarts. Without this wait
  // a copy still starting might be missed by the restart.
  ASSERT_TRUE(waitUntil([&] { return !fakeOutro.requests(sandbox::Call::Poll).empty(); }, 60s))
    << outro.errorOutput();

  // The copy that restarts, on the station of the configurator.
  ASSERT_TRUE(reiniciaAoFalharOPoll());
  EXPECT_TRUE(noLog("Reinicia Processo!"));

  const auto fimOutro = outro.wait(10s);
  ASSERT_TRUE(fimOutro.has_value()) << "the other service copy was not ended";
  // SIGKILL is the sign of being ended from outside: the copy had no fault and nobody in the test
  // sent it a signal.
  EXPECT_EQ(fimOutro->signal, SIGKILL);

  EXPECT_TRUE(configurador.running()) << "the restart ended the configurator";
  configurador.signal(SIGTERM);
  const auto fimConfigurador = configurador.wait(30s);
  ASSERT_TRUE(fimConfigurador.has_value());
  EXPECT_EQ(fimConfigurador->signal, 0) << configurador.errorOutput();
  // SIGTERM ends the configurator in both situations, but with a different code: 0 when it runs as
  // root, 1 when it was still waiting at its administrator box.
  EXPECT_EQ(fimConfigurador->exitCode, administrador ? 0 : 1) << configurador.errorOutput();
}

TEST_F(ServicoExecutavelTest, AReDeliveryThatCannotBeBookedLeavesTheBookedPaymentAsItIs)
{
  const std::string venda = "venda-exe-incompleta";
  // Builds a new, complete text at each call, so every case below removes or empties one field of
  // a whole delivery and not of the previous case. The amounts are in cents: 3000 and 2000 make up
  // the 50.00 of the item.
  const auto completa = [&] {
    return testsupport::TransacaoBuilder()
      .venda(venda)
      .item("2", 456789.12, 5000)
      .metodo(0, "Dinheiro", 3000)
      .metodo(3, "Pix", 2000);
  };
  // Every column of the stored row and of every payment row.
  const auto estado = [&] {
    // Casting the row itself to text takes in all its columns, so even a rewrite that leaves the
    // amounts alone but touches another column makes the two states differ.
    return scalar("SELECT m::text FROM movipag_pista m") + "/" +
           scalar("SELECT string_agg(a::text, ',' ORDER BY abp_cd_abastecimento_pre_pago) FROM "
                  "abastecimento_pre_pago a");
  };
  const auto erros = [&] {
    return testsupport::logMessagesStartingWith(root, "ERRO->IncluirMovipagPista");
  };

  fake.enqueue(servicoteste::kDocumento, completa().texto());
  ServiceProcess servico(exe, {});
  ASSERT_TRUE(waitUntil(
    [&] {
      return fake.readMarks().size() == 1 &&
             scalar("SELECT count(*) FROM movipag_pista WHERE mvx_bl_processada") == "1";
    },
    60s))
    << servico.errorOutput();
  ASSERT_EQ(scalar("SELECT count(*) FROM abastecimento_pre_pago WHERE abp_ds_autorizacao = '" +
                   venda + "'"),
            "2");
  // Taken only after the sale is confirmed, processed and booked with both payments; from here on
  // no delivery may change it.
  const std::string antes = estado();
  const std::string chave = scalar("SELECT mvx_cd_movipag_pista FROM movipag_pista");

  struct Case
  {
    std::string texto;
    std::string falta;
  };
  // The second field is the reason the log must give. The cases cover a missing payment id, an
  // empty one and a missing list of methods.
  const Case cases[] = {
    { completa().remove("mvpJsPaymentData.transactionId").texto(),
      "sem mvpJsPaymentData.transactionId" },
    { completa().pagamento("").texto(), "mvpJsPaymentData.transactionId vazio" },
    { completa().remove("mvpJsPaymentData.payment.methods").texto(),
      "sem mvpJsPaymentData.payment.methods" },
  };
  std::size_t n = 0;
  for (const auto& c : cases) {
    ++n;
    fake.enqueue(servicoteste::kDocumento, c.texto);
    // The first, complete delivery left one mark and no error. Case n therefore ends at n + 1
    // marks and n lines: after the second case there are three marks and two lines.
    ASSERT_TRUE(
      waitUntil([&] { return fake.readMarks().size() == n + 1 && erros().size() == n; }, 60s))
      << c.falta << "\n"
      << servico.errorOutput();
    // Refused deliveries are confirmed as well. Otherwise the queue would hand out the same
    // unusable text again and again.
    EXPECT_EQ(fake.readMarks().back().transactionId, venda) << c.falta;
    EXPECT_EQ(erros().back(),
              "ERRO->IncluirMovipagPista - reentrega de " + venda + " (mvx_cd_movipag_pista " +
                chave + ") ignorada: " + c.falta + "; os pagamentos ja lancados ficam");
    EXPECT_EQ(estado(), antes) << c.falta;
  }

  EXPECT_TRUE(servico.running());
  servico.signal(SIGTERM);
  const auto fim = servico.wait(60s);
  ASSERT_TRUE(fim.has_value());
  EXPECT_EQ(fim->exitCode, 0) << servico.errorOutput();
  // Still one line for each case after the stop: no refused delivery was taken up again in a later
  // cycle.
  EXPECT_EQ(erros().size(), std::size(cases));
  EXPECT_FALSE(noLog("Reinicia Processo!"));
  EXPECT_EQ(estado(), antes);
}

TEST_F(ServicoExecutavelTest, CharactersTheStationDatabaseCannotHoldNeverStopTheService)
{
  // A "Ğ", a "✓" and an emoji, which WIN1252 lacks, in the consumer's data and
  // a method's description; "é" and "€", which it holds.
  const std::string venda = "venda-exe-win1252";
  const std::string texto = testsupport::TransacaoBuilder()
                              .venda(venda)
                              .item("2", 456789.12, 5000)
                              .metodo(1, "Crédito ✓ €", 3000)
                              .metodo(30001, "Desconto Ğ", 2000)
                              .documento("52998224725 😀")
                              .set("mvpJsSaleData.consumerData.name", "Ğülşen 😀")
                              .texto();
  // The stored text is compared with this as a parsed value, because escaping a character changes
  // the bytes but not the content.
  const plat::Json valor = plat::parseJsonObject(texto);
  testsupport::PgTestDatabase win1252("executavel_win1252", "WIN1252");

  struct Caso
  {
    const testsupport::PgTestDatabase& banco;
    std::string pagamentos; // type | document of each payment row
  };
  // The payment columns are plain text, so in the WIN1252 database a character it lacks becomes
  // "?", while "é" was already dropped to "E" in both. The stored JSON loses nothing, as the
  // checks further down show.
  const Caso casos[] = {
    { *s_db, "MOVIPAG CREDITO ✓ €|52998224725 😀,MOVIPAG DESCONTO Ğ|52998224725 😀" },
    { win1252, "MOVIPAG CREDITO ? €|52998224725 ?,MOVIPAG DESCONTO ?|52998224725 ?" },
  };
  // The read marks are counted over both rounds, while the polls start again from zero at
  // clearRequests; the second round therefore waits for two marks.
  std::size_t marcas = 0;
  for (const Caso& c : casos) {
    const std::string nome = c.banco.name();
    // Points the settings under the root to the database of this round. It has to happen before
    // the service starts and reads them.
    servicoteste::configuraEstacao(root, c.banco, fake);
    fake.clearRequests();
    fake.enqueue(servicoteste::kDocumento, texto);
    ServiceProcess servico(exe, {});
    plat::PgConnection conn = c.banco.connect(); // UTF-8, whatever the database holds
    // The scalar of the fixture asks the suite's own database, so this one queries the database of
    // the round. No row gives an empty string.
    const auto consulta = [&](const std::string& sql) {
      const plat::PgResult r = conn.exec(sql);
      return r.rowCount() > 0 ? r.asText(0, 0) : std::string();
    };
    ASSERT_TRUE(waitUntil(
      [&] {
        // The order of the conditions matters: in the new database the service itself creates
        // movipag_pista, and until then counting its rows would fail. The && keeps that query back
        // until the table is there.
        return fake.readMarks().size() == marcas + 1 &&
               consulta("SELECT count(*) FROM pg_tables WHERE tablename = 'movipag_pista'") ==
                 "1" &&
               consulta("SELECT count(*) FROM movipag_pista WHERE mvx_bl_processada") == "1";
      },
      60s))
      << nome << "\n"
      << servico.errorOutput();
    ++marcas;
    // One more cycle finds nothing pending, and the process is still the same.
    ASSERT_TRUE(waitUntil([&] { return fake.requests(sandbox::Call::Poll).size() >= 2; }, 30s))
      << nome;
    EXPECT_TRUE(servico.running()) << nome;

    EXPECT_EQ(fake.readMarks().back().transactionId, venda) << nome;
    EXPECT_EQ(consulta("SELECT count(*) || '|' || min(mvx_ds_referencia) FROM movipag_pista"),
              "1|" + venda)
      << nome;
    EXPECT_EQ(consulta("SELECT string_agg(abp_ds_tipo_pagamento || '|' || abp_ds_cpf_cnpj, ',' "
                       "ORDER BY abp_cd_abastecimento_pre_pago) FROM abastecimento_pre_pago"),
              c.pagamentos)
      << nome;
    const std::string gravado = consulta("SELECT mvx_js_dados FROM movipag_pista");
    EXPECT_EQ(plat::parseJsonObject(gravado), valor) << nome << ": " << gravado;
    // Compares addresses, which works because Caso holds a reference and not a copy of the
    // database.
    if (&c.banco == s_db.get()) {
      EXPECT_EQ(gravado, plat::toJsonText(valor)) << "a UTF8 database stores it as it came";
    } else {
      // Escaped where WIN1252 lacks the character, as it came where it holds it.
      EXPECT_NE(gravado.find(R"("Crédito \u2713 €")"), std::string::npos) << gravado;
      EXPECT_NE(gravado.find(R"("Desconto \u011e")"), std::string::npos) << gravado;
      EXPECT_NE(gravado.find(R"("\u011eül\u015fen \ud83d\ude00")"), std::string::npos) << gravado;
    }

    servico.signal(SIGTERM);
    const auto fim = servico.wait(60s);
    ASSERT_TRUE(fim.has_value()) << nome;
    EXPECT_EQ(fim->exitCode, 0) << nome << "\n" << servico.errorOutput();
  }
  // Both rounds write to the log under the same root, so this one look covers both lives.
  EXPECT_FALSE(noLog("Reinicia Processo!"));
}

TEST_F(ServicoExecutavelTest, RepliesThatCannotBeStoredEndOnlyTheirPollAndBlockNothingBehind)
{
  // A real service hands out again, a few seconds later, what was not
  // confirmed, and the transactions behind it in between (here: long enough
  // for the three refused replies to leave a poll free for the others).
  fake.setRedeliveryDelay(10s);
  // Two objects are opened here, 100000 in the loop, and as many are closed after the "1". The
  // text is therefore well-formed JSON with a readable sale id, and what sets it apart is its
  // depth alone.
  std::string profundo = R"({"mvpJsSaleData":{"transactionId":"venda-funda","x":)";
  for (int i = 0; i < 100000; ++i) {
    profundo += R"({"a":)";
  }
  profundo += "1" + std::string(100000, '}') + "}}";
  // A station whose database refuses a sale id (a check of its own).
  const std::string recusada = "venda-recusada";
  // Creates the table ahead of the service, so that the constraint is in place before the first
  // delivery is stored.
  s_db->exec(TMovipagPistaDao::ScriptsEstrutura()[0]);
  s_db->exec("ALTER TABLE movipag_pista ADD CONSTRAINT venda_recusada CHECK (mvx_ds_referencia "
             "<> '" +
             recusada + "')");
  const std::string pagina = "<html><body>Servico indisponivel</body></html>";
  const std::string comRecusada = servicoteste::transacaoBico1(recusada);
  // The three that cannot be stored go in first. If one of them blocked the queue, the two good
  // sales behind them would never be booked.
  fake.enqueue(servicoteste::kDocumento, pagina);
  fake.enqueue(servicoteste::kDocumento, profundo);
  fake.enqueue(servicoteste::kDocumento, comRecusada);
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-atras-1"));
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico2("venda-atras-2"));
  // Taken before the service starts, so that the minutes worked out from it cover its whole run.
  const auto inicio = std::chrono::steady_clock::now();
  ServiceProcess servico(exe, {});

  ASSERT_TRUE(waitUntil([&] { return pago("venda-atras-1") && pago("venda-atras-2"); }, 120s))
    << fake.requests(sandbox::Call::Poll).size() << " polls\n"
    << linhasDeErro() << servico.errorOutput();
  // Each refused reply has come back at least once: its content is logged
  // whole once, then by its fingerprint.
  const auto servida = [&](const std::string& corpo) {
    // Counts how often a reply was served by its traces in the log: the line with the whole
    // content and the short lines that carry only its fingerprint. A count of 2 means that it came
    // back after the first refusal.
    const auto linhas = testsupport::logMessagesStartingWith(root, "Content:");
    const std::string curta = "Content:resposta " + TransacaoStep::ImpressaoDigital(corpo) + " (";
    return std::count_if(linhas.begin(), linhas.end(), [&](const std::string& l) {
      return l == "Content:" + corpo || l.rfind(curta, 0) == 0;
    });
  };
  ASSERT_TRUE(waitUntil(
    [&] { return servida(pagina) >= 2 && servida(profundo) >= 2 && servida(comRecusada) >= 2; },
    120s))
    << servico.errorOutput();

  // One line for each, naming the sale where it can be read; after it, on a
  // slow machine, at most one short line a minute for each; one spool file
  // each; no run but this one; nothing confirmed of them, unless the run was
  // slow enough for the refused sale to be kept and confirmed.
  const auto minutos =
    std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now() - inicio);
  // Splits the lines into first refusals, which are kept for the checks below, and repeated ones,
  // which are only counted. A line that is neither fails.
  std::vector<std::string> erros;
  std::size_t curtas = 0;
  for (const auto& l :
       testsupport::logMessagesStartingWith(root, "ERRO->ConsultarTransacaoPendente - resposta ")) {
    if (l.find(" nao armazenada nem marcada como lida: ") != std::string::npos) {
      erros.push_back(l);
    } else {
      EXPECT_NE(l.find(" recusada de novo, "), std::string::npos) << l;
      ++curtas;
    }
  }
  ASSERT_EQ(erros.size(), 3u) << linhasDeErro();
  // The cast to minutes rounds down: a run of 50 s gives 0 and allows no short line at all, one of
  // 130 s gives 2 and allows six.
  EXPECT_LE(curtas, 3u * static_cast<std::size_t>(minutos.count())) << linhasDeErro();
  EXPECT_EQ(std::count_if(erros.begin(),
                          erros.end(),
                          [&](const std::string& l) {
                            return l.find("(venda " + recusada + ") nao armazenada") !=
                                   std::string::npos;
                          }),
            1);
  // The distance between a begin and an end iterator is the number of entries in the folder: one
  // spool file for each refused reply, however often it came back.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.file("LOG/PDV")),
                          std::filesystem::directory_iterator()),
            3);
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro"), "1");
  EXPECT_EQ(scalar("SELECT string_agg(mvx_ds_referencia, ',' ORDER BY mvx_ds_referencia) FROM "
                   "movipag_pista"),
            "venda-atras-1,venda-atras-2");
  // Either 0 or 1. The refused sale is kept and confirmed only after it has been refused for some
  // time, so a run of less than a minute must not show it.
  const std::size_t guardada =
    linhasComecandoCom("ERRO->ConsultarTransacaoPendente - venda " + recusada + " recusada ");
  EXPECT_LE(guardada, minutos.count() > 0 ? 1u : 0u) << linhasDeErro();
  // Usually 2 marks and 3 replies still pending. If the refused sale was kept, the figures move
  // together to 3 and 2, so the sum stays at the five that were queued.
  ASSERT_EQ(fake.readMarks().size(), 2u + guardada);
  EXPECT_EQ(fake.pending(servicoteste::kDocumento), 3u - guardada);
  encerra(servico);
}

TEST_F(ServicoExecutavelTest, AReDeliveryReplacesTheBookedRowsInOneStepOrNotAtAll)
{
  const std::string venda = "venda-exe-reentrega";
  // Makes a delivery of the same sale with the given pairs of method code and cents: { { 0, 3000
  // }, { 3, 2000 } } is 30.00 in cash and 20.00 by Pix. It returns the builder and not the text,
  // so that the cases below can still spoil a field.
  const auto texto = [&](std::vector<std::pair<int, int>> metodos) {
    testsupport::TransacaoBuilder t;
    t.venda(venda).item("2", 456789.12, 5000).descricaoPagamento("Pix");
    for (const auto& [codigo, centavos] : metodos) {
      t.metodo(codigo, codigo == 0 ? "Dinheiro" : "Pix", centavos);
    }
    return t;
  };
  const std::string etanol = scalar("SELECT controle FROM abastecimentos WHERE bomba = '002'");
  // The digest stands for the stored text: if it is unchanged, the text that booked the rows is
  // still the one in the table.
  const auto armazenado = [&] { return scalar("SELECT md5(mvx_js_dados) FROM movipag_pista"); };

  fake.enqueue(servicoteste::kDocumento, texto({ { 0, 3000 }, { 3, 2000 } }).texto());
  ServiceProcess servico(exe, {});
  const std::string dois = etanol + ":MOVIPAG DINHEIRO:30.00," + etanol + ":MOVIPAG PIX:20.00";
  ASSERT_TRUE(
    waitUntil([&] { return fake.readMarks().size() == 1 && pagamentos(*s_db) == dois; }, 60s))
    << pagamentos(*s_db) << "\n"
    << linhasDeErro();

  // While the read mark of a complete re-delivery is on its way, the sale
  // already has its new rows; the till closing the fuelling then leaves them.
  fake.delay(sandbox::Call::ReadMark, 3s);
  fake.enqueue(servicoteste::kDocumento, texto({ { 0, 5000 } }).texto());
  const std::string um = etanol + ":MOVIPAG DINHEIRO:50.00";
  // Counts the requests that arrived; readMarks, awaited further down, counts those that went
  // through. Between the two the service is still waiting for its answer.
  ASSERT_TRUE(waitUntil([&] { return fake.requests(sandbox::Call::ReadMark).size() == 2; }, 60s));
  EXPECT_EQ(pagamentos(*s_db), um) << "while the read mark is on its way";
  // Plays the till closing the fuelling. Processing that came only after the read mark would find
  // no open fuelling any more and lose the payments.
  s_db->exec("UPDATE abastecimentos SET imprimiu = 'S' WHERE controle = " + etanol);
  ASSERT_TRUE(waitUntil([&] { return fake.readMarks().size() == 2; }, 60s));
  fake.clearScripts();
  const std::size_t polls = fake.requests(sandbox::Call::Poll).size();
  // Two more polls mean that at least one full cycle has passed since, so a later processing step
  // that took the rows away again would have shown.
  ASSERT_TRUE(
    waitUntil([&] { return fake.requests(sandbox::Call::Poll).size() >= polls + 2; }, 60s));
  EXPECT_EQ(pagamentos(*s_db), um) << "after the till closed the fuelling";
  EXPECT_EQ(scalar("SELECT mvx_bl_processada FROM movipag_pista"), "t");

  // New texts that fail, or book nothing, leave the rows and the stored text
  // that booked them; each is confirmed read, with one line on why.
  struct Caso
  {
    const char* nome;
    std::string texto;
    const char* motivo;
  };
  // The order matters: the first case needs the fuelling that was closed above, the other two need
  // it open and fail for a reason of their own.
  const Caso casos[] = {
    { "the till has closed the fuelling",
      texto({ { 0, 3000 }, { 3, 2000 } }).texto(),
      "nenhum pedido corresponde a um abastecimento aberto" },
    { "a method code that is no number",
      texto({ { 0, 5000 } }).set("mvpJsPaymentData.payment.methods.0.methodCode", "x").texto(),
      "EConvertError - " },
    { "an amount the payment column cannot hold",
      texto({ { 0, 5000 } }).set("mvpJsPaymentData.payment.methods.0.amount", 1e20).texto(),
      "EDatabaseError - numeric field overflow" },
  };
  const std::string prefixo = "ERRO->IncluirMovipagPista - reentrega de " + venda;
  std::size_t marcas = fake.readMarks().size();
  std::size_t erros = linhasComecandoCom(prefixo);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Without reopening it, the last two cases would be refused because of the closed fuelling and
    // never reach the bad code or the amount of 1e20.
    if (&c != &casos[0]) {
      s_db->exec("UPDATE abastecimentos SET imprimiu = NULL WHERE controle = " + etanol);
    }
    const std::string antes = armazenado();
    fake.enqueue(servicoteste::kDocumento, c.texto);
    ASSERT_TRUE(waitUntil(
      [&] {
        // Waiting for the mark and the line together covers both halves of the rule: the failed
        // delivery is confirmed, and its reason is written once.
        return fake.readMarks().size() == marcas + 1 && linhasComecandoCom(prefixo) == erros + 1;
      },
      60s))
      << servico.errorOutput();
    ++marcas;
    ++erros;
    EXPECT_NE(testsupport::logMessagesStartingWith(root, prefixo).back().find(c.motivo),
              std::string::npos);
    EXPECT_EQ(pagamentos(*s_db), um);
    EXPECT_EQ(armazenado(), antes);
  }
  encerra(servico);
  EXPECT_EQ(linhasComecandoCom("ERRO->ProcessarTransacoes"), 0u);
}

TEST_F(ServicoExecutavelTest, KillsAtAnyPointOfReDeliveriesLeaveTheOldSetOrTheNewOne)
{
  const std::string venda = "venda-exe-morte";
  const std::string etanol = scalar("SELECT controle FROM abastecimentos WHERE bomba = '002'");
  const std::string textoA = testsupport::TransacaoBuilder()
                               .venda(venda)
                               .item("2", 456789.12, 5000)
                               .metodo(0, "Dinheiro", 3000)
                               .metodo(3, "Pix", 2000)
                               .descricaoPagamento("Pix")
                               .texto();
  const std::string textoB = testsupport::TransacaoBuilder()
                               .venda(venda)
                               .item("2", 456789.12, 5000)
                               .metodo(0, "Dinheiro", 5000)
                               .texto();
  // The only two results allowed after a kill. A mixture, such as all three rows or none, would
  // show that the old rows are removed and the new ones written in separate steps.
  const std::string conjuntoA = etanol + ":MOVIPAG DINHEIRO:30.00," + etanol + ":MOVIPAG PIX:20.00";
  const std::string conjuntoB = etanol + ":MOVIPAG DINHEIRO:50.00";

  fake.enqueue(servicoteste::kDocumento, textoA);
  {
    ServiceProcess servico(exe, {});
    // The first set has to be confirmed and booked before the first kill, so that there is an old
    // set to fall back on.
    ASSERT_TRUE(waitUntil(
      [&] { return fake.pending(servicoteste::kDocumento) == 0 && pagamentos(*s_db) == conjuntoA; },
      60s))
      << servico.errorOutput();
    // SIGKILL cannot be caught, so the process gets no chance to finish or to tidy up; what
    // remains is what the database had committed.
    servico.signal(SIGKILL);
    ASSERT_TRUE(servico.wait(30s).has_value());
  }

  // Each life is killed at a random moment after its poll arrived: storing,
  // the read mark (slowed down a little), processing or the pause.
  const auto semente = std::random_device{}();
  std::mt19937 aleatorio(semente);
  // The range reaches well past the 150 ms that the read mark is held back, so the kills fall
  // before, during and after it.
  std::uniform_int_distribution<int> espera(0, 400);
  fake.delay(sandbox::Call::ReadMark, 150ms);
  std::string ultimo = conjuntoA;
  for (int i = 0; i < 10; ++i) {
    // Even lives deliver set B and odd ones set A, so each new text differs from the one before
    // it. The tenth life, i = 9, leaves set A as the last.
    const bool b = i % 2 == 0;
    fake.enqueue(servicoteste::kDocumento, b ? textoB : textoA);
    ultimo = b ? conjuntoB : conjuntoA;
    // Counted before the start, because the requests of the earlier lives are still in the list;
    // only a higher number shows that this life has polled.
    const std::size_t polls = fake.requests(sandbox::Call::Poll).size();
    ServiceProcess servico(exe, {});
    ASSERT_TRUE(waitUntil([&] { return fake.requests(sandbox::Call::Poll).size() > polls; }, 60s))
      << servico.errorOutput();
    const int ms = espera(aleatorio);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    servico.signal(SIGKILL);
    ASSERT_TRUE(servico.wait(30s).has_value());
    const std::string agora = pagamentos(*s_db);
    EXPECT_TRUE(agora == conjuntoA || agora == conjuntoB)
      << "life " << i << ", killed " << ms << " ms after its poll (seed " << semente
      << "): " << agora;
    // Re-deliveries of one sale share a single row, whether or not the life that stored them
    // survived.
    EXPECT_EQ(scalar("SELECT count(*) FROM movipag_pista"), "1");
  }

  // A last life takes what is still unconfirmed: the last text's set stays.
  fake.clearScripts();
  const std::size_t polls = fake.requests(sandbox::Call::Poll).size();
  ServiceProcess servico(exe, {});
  ASSERT_TRUE(waitUntil(
    [&] {
      // An empty queue is not enough: a killed life may have confirmed a text that it had not yet
      // processed. The last condition waits until that is made up for, and the first makes sure
      // that this life has polled at all.
      return fake.requests(sandbox::Call::Poll).size() > polls &&
             fake.pending(servicoteste::kDocumento) == 0 &&
             scalar("SELECT count(*) FROM movipag_pista WHERE NOT mvx_bl_processada") == "0";
    },
    60s))
    << servico.errorOutput();
  // Several texts may still have been unconfirmed. They are handed out oldest first, so the newest
  // one is stored last and its set must stand.
  EXPECT_EQ(pagamentos(*s_db), ultimo) << "seed " << semente;
  encerra(servico);
}

TEST_F(ServicoExecutavelTest, OddIdsOnAWin1252DatabaseAreStoredConfirmedAndBookedOnce)
{
  testsupport::PgTestDatabase win1252("executavel_ids", "WIN1252");
  servicoteste::configuraEstacao(root, win1252, fake);
  plat::PgConnection conn = win1252.connect(); // UTF-8, whatever the database holds
  const auto consulta = [&](const std::string& sql) {
    const plat::PgResult r = conn.exec(sql);
    return r.rowCount() > 0 ? r.asText(0, 0) : std::string();
  };
  // Two sales whose ids WIN1252 cannot hold, handed out first and again until
  // confirmed (the first read mark fails), one of a nozzle it cannot hold,
  // then two ordinary ones.
  fake.enqueue(servicoteste::kDocumento,
               testsupport::TransacaoBuilder()
                 .venda("venda-Ğ-😀")
                 .pagamento("pag-😀")
                 .item("2", 456789.12, 5000)
                 .metodo(0, "Dinheiro", 3000)
                 .metodo(3, "Pix", 2000)
                 .texto());
  fake.enqueue(servicoteste::kDocumento,
               testsupport::TransacaoBuilder()
                 .venda("venda-Ğ-🙂")
                 .pagamento("pag-🙂")
                 .item("1", 1234567.89, 15000)
                 .metodo(1, "Crédito", 15000)
                 .texto());
  fake.enqueue(servicoteste::kDocumento,
               testsupport::TransacaoBuilder()
                 .venda("venda-bico-ç")
                 .item("😀", 456789.12, 5000)
                 .metodo(0, "Dinheiro", 5000)
                 .texto());
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-atras-1"));
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico2("venda-atras-2"));
  // Applies to one request only. The first sale is therefore stored, fails to be confirmed and
  // comes back, which tests whether its escaped id is recognised the second time.
  fake.script(sandbox::Call::ReadMark, testsupport::FakeReply::json(404, "{}"));
  ServiceProcess servico(exe, {});

  ASSERT_TRUE(waitUntil(
    [&] {
      return fake.pending(servicoteste::kDocumento) == 0 &&
             consulta("SELECT count(*) FROM pg_tables WHERE tablename = 'movipag_pista'") == "1" &&
             consulta("SELECT count(*) FROM movipag_pista WHERE NOT mvx_bl_processada") == "0";
    },
    120s))
    << servico.errorOutput();

  // The marks carry the ids as the web service sent them, not in their escaped form, or it would
  // not know which sale is meant. Each appears once, since the failed mark is not in the list.
  EXPECT_EQ(marcas(),
            (std::vector<std::string>{
              "venda-Ğ-😀", "venda-Ğ-🙂", "venda-bico-ç", "venda-atras-1", "venda-atras-2" }));
  EXPECT_EQ(consulta("SELECT string_agg(mvx_ds_referencia, ' ' ORDER BY mvx_cd_movipag_pista) "
                     "FROM movipag_pista"),
            R"(venda-\u011e-\ud83d\ude00 venda-\u011e-\ud83d\ude42 venda-bico-ç venda-atras-1 )"
            "venda-atras-2");
  // The first sale has its two payments once although it was delivered twice. The sale with the
  // unknown nozzle has none: it matches no fuelling, yet counts as processed.
  EXPECT_EQ(consulta("SELECT string_agg(abp_ds_autorizacao || '=' || abp_ds_nsu || ':' || "
                     "abp_vl_pagamento, ' ' ORDER BY abp_cd_abastecimento_pre_pago) FROM "
                     "abastecimento_pre_pago"),
            R"(pag-\ud83d\ude00=pag-\ud83d\ude00:30.00 pag-\ud83d\ude00=pag-\ud83d\ude00:20.00 )"
            R"(pag-\ud83d\ude42=pag-\ud83d\ude42:150.00 venda-atras-1=venda-atras-1:150.00 )"
            "venda-atras-2=venda-atras-2:30.00 venda-atras-2=venda-atras-2:20.00");
  EXPECT_EQ(consulta("SELECT count(*) FROM sistema_registro"), "1");
  EXPECT_EQ(erros(), 0u) << linhasDeErro();
  encerra(servico);
}

TEST_F(ServicoExecutavelTest, ANulInTheDocumentAndAnOverLongDescriptionAreBooked)
{
  // The explicit length of 12 keeps the NUL and the eight digits after it; built from the bare
  // literal, the string would end after "529".
  fake.enqueue(servicoteste::kDocumento,
               testsupport::TransacaoBuilder()
                 .venda("venda-exe-nul")
                 .item("2", 456789.12, 5000)
                 .metodo(0, "Dinheiro", 5000)
                 .documento(std::string("529\0"
                                        "98224725",
                                        12))
                 .texto());
  fake.enqueue(servicoteste::kDocumento,
               testsupport::TransacaoBuilder()
                 .venda("venda-exe-longa")
                 .item("1", 1234567.89, 15000)
                 .metodo(1, "Cartao " + std::string(120, 'c'), 15000)
                 .texto());
  ServiceProcess servico(exe, {});
  ASSERT_TRUE(waitUntil([&] { return pago("venda-exe-nul") && pago("venda-exe-longa"); }, 60s))
    << servico.errorOutput();
  EXPECT_EQ(scalar("SELECT abp_ds_cpf_cnpj FROM abastecimento_pre_pago WHERE abp_ds_autorizacao = "
                   "'venda-exe-nul'"),
            "529?98224725");
  // "MOVIPAG CARTAO " takes 15 characters, so 85 of the 120 letters remain and the column holds
  // 100. The description is cut to fit instead of failing the booking.
  EXPECT_EQ(scalar("SELECT abp_ds_tipo_pagamento FROM abastecimento_pre_pago WHERE "
                   "abp_ds_autorizacao = 'venda-exe-longa'"),
            "MOVIPAG CARTAO " + std::string(85, 'C'));
  // The stored text keeps both whole.
  const std::string gravado =
    scalar("SELECT mvx_js_dados FROM movipag_pista WHERE mvx_ds_referencia = 'venda-exe-nul'");
  EXPECT_NE(gravado.find(R"("529\u000098224725")"), std::string::npos) << gravado;
  EXPECT_EQ(erros(), 0u) << linhasDeErro();
  encerra(servico);
}

namespace {

#ifdef __SANITIZE_ADDRESS__
// GCC defines this macro when it builds with the address sanitizer. The constant lets the memory
// check below be an ordinary if, so that its code is compiled in both builds.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// What the process holds in memory now (VmRSS), in KiB; 0 when it cannot be read.
std::size_t memoriaResidente(pid_t pid)
{
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string linha;
  while (std::getline(status, linha)) {
    if (linha.rfind("VmRSS:", 0) == 0) {
      // The prefix "VmRSS:" has six characters. stoul skips the blanks after it and stops at the
      // unit, so a line ending in "  51200 kB" gives 51200.
      return std::stoul(linha.substr(6));
    }
  }
  return 0;
}

} // namespace

TEST_F(ServicoExecutavelTest, ASaleRefusedForAMinuteIsKeptWholeConfirmedAndTheTwoBehindAreBooked)
{
  // The station's own rule refuses one sale's row, every time; the queue hands
  // out the oldest unconfirmed transaction first.
  plat::PgConnection c = s_db->connect("teste");
  // The trigger needs the table, so it is created here and not left to the start of the service.
  TMovipagPistaDao::CriarEstrutura(c);
  // The trigger raises an error for this one sale id on insert and on update, so no attempt can
  // succeed and the sale never gets a row. Other sales pass unchanged.
  s_db->exec("CREATE OR REPLACE FUNCTION recusa_venda_exe() RETURNS trigger LANGUAGE plpgsql AS "
             "$$ BEGIN IF NEW.mvx_ds_referencia = 'venda-exe-recusada' THEN RAISE EXCEPTION "
             "'venda recusada pela estacao'; END IF; RETURN NEW; END $$; CREATE TRIGGER "
             "recusa_venda_exe BEFORE INSERT OR UPDATE ON movipag_pista FOR EACH ROW EXECUTE "
             "FUNCTION recusa_venda_exe()");
  const std::string recusada = servicoteste::transacaoBico2("venda-exe-recusada");
  fake.enqueue(servicoteste::kDocumento, recusada);
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-atras-1"));
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico2("venda-atras-2"));
  ServiceProcess servico(exe, {});

  // The limit is generous because the refused sale stands in front: it is given up only after
  // about a minute, and the two behind it may have to wait for that.
  ASSERT_TRUE(waitUntil([&] { return pago("venda-atras-1") && pago("venda-atras-2"); }, 240s))
    << linhasDeErro() << servico.errorOutput();
  const auto guardou = testsupport::logMessagesStartingWith(
    root, "ERRO->ConsultarTransacaoPendente - venda venda-exe-recusada recusada ");
  ASSERT_EQ(guardou.size(), 1u) << linhasDeErro();
  std::vector<std::filesystem::path> arquivos;
  for (const auto& e :
       std::filesystem::directory_iterator(root.file("LOG/ZelvaroMovipagIntegracao/Recusadas"))) {
    arquivos.push_back(e.path());
  }
  ASSERT_EQ(arquivos.size(), 1u);
  // The line must name the very file found in the folder, since that file is the only place where
  // the sale still exists once it is confirmed.
  EXPECT_NE(guardou[0].find(" guardada em " + arquivos[0].string() + " e marcada como lida"),
            std::string::npos)
    << guardou[0];
  // The file holds the reply byte for byte, so the sale can be entered from it later.
  EXPECT_EQ(root.read("LOG/ZelvaroMovipagIntegracao/Recusadas/" + arquivos[0].filename().string()),
            recusada);
  const auto marcas = fake.readMarks();
  ASSERT_EQ(marcas.size(), 3u);
  // The refused sale is confirmed first, which frees the head of the queue for the two others.
  EXPECT_EQ(marcas[0].transactionId, "venda-exe-recusada");
  EXPECT_EQ(fake.pending(servicoteste::kDocumento), 0u);
  EXPECT_EQ(scalar("SELECT count(*) FROM movipag_pista WHERE mvx_ds_referencia = "
                   "'venda-exe-recusada'"),
            "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro"), "1");
  encerra(servico);
  // The database outlives the test, so the trigger is taken off again.
  s_db->exec("DROP TRIGGER recusa_venda_exe ON movipag_pista");
}

TEST_F(ServicoExecutavelTest, ALargeTransactionIsBookedAndAnOversizedReplyOnEveryPollCostsNothing)
{
  const std::string grande = testsupport::TransacaoBuilder()
                               .venda("venda-exe-grande")
                               .item("1", 1234567.89, 15000)
                               .metodo(1, "Credito", 15000)
                               .set("mvpJsSaleData.observacao", std::string(1100 * 1024, 'o'))
                               .texto();
  fake.enqueue(servicoteste::kDocumento, grande);
  ServiceProcess servico(exe, {});
  ASSERT_TRUE(waitUntil([&] { return pago("venda-exe-grande"); }, 60s)) << servico.errorOutput();
  // length() counts characters and size() bytes. They can be compared because the text is pure
  // ASCII, which is why "Credito" has no accent here.
  EXPECT_EQ(scalar("SELECT length(mvx_js_dados) FROM movipag_pista"),
            std::to_string(grande.size()));
  EXPECT_EQ(fake.readMarks().size(), 1u);

  // Idle: a few cycles after it.
  const auto polls = [&] { return fake.requests(sandbox::Call::Poll).size(); };
  const std::size_t depois = polls();
  ASSERT_TRUE(waitUntil([&] { return polls() >= depois + 2; }, 30s));
  // Measured after two more cycles, so that the memory used for the large transaction does not
  // count as the idle level.
  const std::size_t ociosa = memoriaResidente(servico.pid());

  // A 40 MiB reply on every poll, compressed, so that the service reads up to
  // its limit before it knows.
  testsupport::FakeReply enorme =
    testsupport::FakeReply::json(200, "{\"a\":\"" + std::string(40 << 20, 'x') + "\"}");
  enorme.gzip = true;
  fake.scriptAlways(sandbox::Call::Poll, enorme);
  const std::size_t antes = polls();
  std::this_thread::sleep_for(60s);
  // Guards the figures below: they mean something only if the service really went on polling and
  // met the large reply several times.
  ASSERT_GE(polls(), antes + 5);
  fake.clearScripts();
  const std::size_t limpo = polls();
  // Two ordinary polls after the last large one give the service the chance to release what it
  // held before it is measured again.
  ASSERT_TRUE(waitUntil([&] { return polls() >= limpo + 2; }, 30s));

  // At most two lines in a minute of steady polling: the refusal is not written anew at each poll.
  EXPECT_LE(testsupport::logMessagesStartingWith(
              root, "ERRO->ConsultarTransacaoPendente - resposta de mais de 16777216 bytes")
              .size(),
            2u)
    << linhasDeErro();
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_registro"), "1");
  if (!kAddressSanitizer) { // which keeps freed memory in quarantine: no figure to compare
    // Allows 4 MiB above the idle level. Keeping even one reply of up to 16 MiB would go past it.
    EXPECT_LE(memoriaResidente(servico.pid()), ociosa + 4 * 1024) << "idle " << ociosa << " KiB";
  }
  encerra(servico);
}

TEST_F(ServicoExecutavelTest, AnHtmlPageOnEveryPollWritesItsContentOnce)
{
  // Somewhat over 57 KiB, so that each further copy of the page in the log would weigh heavily
  // against the limit below.
  const std::string pagina =
    "<html><body>" + std::string(57 * 1024, 'p') + "<p>Servico em manutencao</p></body></html>";
  fake.scriptAlways(sandbox::Call::Poll, testsupport::FakeReply::text(200, pagina));
  const std::string log = root.file("LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log");
  ServiceProcess servico(exe, {});
  ASSERT_TRUE(
    waitUntil([&] { return !testsupport::logMessagesStartingWith(root, "Content:").empty(); }, 60s))
    << servico.errorOutput();
  const auto tamanho = [&] { return std::filesystem::file_size(log); };
  // Measured once the first "Content:" line is there, so the one copy that is allowed is already
  // part of the starting size.
  const auto inicio = tamanho();
  const auto polls = fake.requests(sandbox::Call::Poll).size();
  std::this_thread::sleep_for(60s);
  EXPECT_GE(fake.requests(sandbox::Call::Poll).size(), polls + 5);
  // Less than 64 KiB in a minute leaves room for the usual lines of the cycles but not for two
  // more copies of the page. A single extra copy is caught by the exact count that follows.
  EXPECT_LT(tamanho() - inicio, 64u * 1024) << linhasDeErro();
  const auto conteudos = testsupport::logMessagesStartingWith(root, "Content:");
  EXPECT_EQ(std::count(conteudos.begin(), conteudos.end(), "Content:" + pagina), 1);
  encerra(servico);
}

TEST_F(ServicoExecutavelTest, StuckTransactionsAreLoggedOnceAndThoseBehindAreBooked)
{
  // Two stored transactions that processing can never book for what they
  // hold: orders that are no list, and a matching order whose payment lacks
  // its description.
  plat::PgConnection c = s_db->connect("teste");
  TMovipagPistaDao::CriarEstrutura(c);
  // The orders are a word where a list is expected, so processing fails before it looks for a
  // fuelling.
  const std::string semLista = testsupport::TransacaoBuilder()
                                 .venda("venda-sem-lista")
                                 .item("1", 1234567.89, 15000)
                                 .metodo(1, "Credito", 15000)
                                 .set("mvpJsSaleData.sale.orders", "nenhum")
                                 .texto();
  // Here the order does match a fuelling, and the error comes only afterwards, when the payment
  // has no description to be booked with.
  const std::string semDescricao = testsupport::TransacaoBuilder()
                                     .venda("venda-sem-descricao")
                                     .item("1", 1234567.89, 15000)
                                     .metodo(1, "Credito", 15000)
                                     .remove("mvpJsPaymentData.payment.methodDescription")
                                     .texto();
  std::vector<std::string> chaves;
  for (const auto& [venda, texto] : { std::pair{ "venda-sem-lista", semLista },
                                      std::pair{ "venda-sem-descricao", semDescricao } }) {
    // Written straight into the table, as if an earlier run had stored them. They have no entry at
    // the web service, so all the polls deliver is the two good sales. The returned keys are
    // needed to find their log lines.
    chaves.push_back(scalar(
      "INSERT INTO movipag_pista (mvx_ds_referencia, mvx_js_dados) VALUES ('" + std::string(venda) +
      "', " + c.quoteLiteral(texto) + ") RETURNING mvx_cd_movipag_pista"));
  }
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico1("venda-atras-1"));
  fake.enqueue(servicoteste::kDocumento, servicoteste::transacaoBico2("venda-atras-2"));
  ServiceProcess servico(exe, {});
  ASSERT_TRUE(waitUntil([&] { return pago("venda-atras-1") && pago("venda-atras-2"); }, 60s))
    << linhasDeErro() << servico.errorOutput();
  // Each cycle writes one line for its pause, so the number of these lines serves as a count of
  // the cycles.
  const auto ciclos = [&] { return linhasComecandoCom("Pausa 3000ms"); };
  ASSERT_TRUE(waitUntil([&] { return ciclos() >= 20; }, 120s)) << servico.errorOutput();

  // Over twenty cycles each stuck row is named once. The colon after the key keeps key 1 from also
  // matching the lines of key 12.
  for (const auto& chave : chaves) {
    EXPECT_EQ(linhasComecandoCom("ERRO->ProcessarTransacoes mvx_cd_movipag_pista " + chave + ":"),
              1u)
      << linhasDeErro();
  }
  // The fuelling match of the one that lacks its description: once, as the
  // matches of the two booked behind it.
  EXPECT_EQ(linhasComecandoCom("select     a.controle from"), 3u);
  // Both stay unprocessed. Being logged only once must not mean that they are marked as done.
  EXPECT_EQ(scalar("SELECT count(*) FROM movipag_pista WHERE NOT mvx_bl_processada"), "2");
  encerra(servico);
}
