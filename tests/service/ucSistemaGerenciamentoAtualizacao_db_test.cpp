// The self-update of system management (version look-up, check, signed download
// and swap of a copy of an executable in a temporary root) and the control of a
// service through a fake systemctl.

#include "SistemaGerenciamentoFixture.h"
#include "platform/DeploymentSettings.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "service/ucSistemaGerenciamento.h"
#include "support/FakeSystemctl.h"
#include "support/TestProcess.h"
#include "support/TestSigning.h"

#include <elf.h>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::FakeReply;
using testsupport::logMessages;

namespace {

using namespace sgtest;

// This name is the key of the sistema_versao row and also the last part of the download path and
// of the backup path under Services. The constant and the literals that spell it out below must
// change together.
const std::string kSistema = "ZelvaroMovipagIntegracao";
const std::string kArquivo = "/arquivos/ZelvaroMovipagIntegracao";

// Builds a reply with the given bytes as its body. The bytes are taken by value and moved, so a
// caller can pass a string it still needs, such as novo, and a copy is served.
FakeReply binario(std::string bytes)
{
  FakeReply r;
  r.body = std::move(bytes);
  r.contentType = "application/octet-stream";
  return r;
}

// Sets up a complete, valid update before each test: a running executable, a newer one with its
// signature on the web server, the public key in the settings and a mandatory row in the database.
// A test then runs ServicoVerificaAtualizacao as it stands, or first spoils one of these parts,
// and judges the outcome by the files, the requests received and the log lines.
class AtualizacaoTest : public SistemaGerenciamentoFixture
{
protected:
  void SetUp() override
  {
    // The base set-up comes first because the lines below already use its root, web and conn.
    SistemaGerenciamentoFixture::SetUp();
    executavel = plat::executablePath();
    std::filesystem::create_directories(plat::dirName(executavel));
    testsupport::copySleeper(executavel);
    // The bytes are kept so that a test can tell an untouched executable (still antigo) from a
    // replaced one (novo), and can find antigo again in the backup.
    antigo = plat::readFileBytes(executavel);
    // Appending text leaves the ELF header at the start unchanged, so novo still passes as a
    // program of this architecture while its bytes differ from antigo. It has to differ, because a
    // download equal to the executable in use is refused.
    novo = antigo + "\nZelvaroMovipagIntegracao 27.0.0.1\n";

    root.write("Conf/atualizacao.pem", chave.publicPem());
    // The setting holds the path of the key file, not the key itself. That gives two separate ways
    // to fail, an empty setting and a path with no file behind it, and both are tested below.
    plat::writeDeploymentSetting("ATUALIZACAO", "CHAVE_PUBLICA", root.file("Conf/atualizacao.pem"));
    plat::writeDeploymentSetting("SERVICOS", "URL_ARQUIVOS", web.baseUrl() + "arquivos/");
    publica(novo, chave.sign(novo));
    versao("27.0.0.1", web.baseUrl() + "arquivos/ZelvaroMovipagIntegracao", true);
    // Drops what the set-up itself logged, so that tests comparing the whole log see their own
    // lines alone.
    clearLog();
  }

  /// What the file server offers: the executable and its signature.
  void publica(const std::string& bytes, const std::string& assinatura)
  {
    web.reply("GET", kArquivo, binario(bytes));
    web.reply("GET", kArquivo + ".sig", binario(assinatura));
  }

  /// The program's row of sistema_versao.
  void versao(const std::string& v, const std::string& link, bool obrigatoria)
  {
    // Deleting first keeps a single row in the table, so a test may call this again to replace the
    // version that SetUp stored.
    conn.exec("DELETE FROM sistema_versao");
    conn.exec("INSERT INTO sistema_versao (siv_ds_referencia, siv_ds_versao, siv_ds_link, "
              "siv_bl_obrigatoria) VALUES ($1, $2, $3, $4)",
              { kSistema, v, link, obrigatoria ? "true" : "false" });
  }

  // Counts requests for both the executable and its signature, whatever their reply was. Zero
  // therefore means that the update was given up before the file server was contacted.
  std::size_t downloads() const
  {
    return requestsAt(kArquivo).size() + requestsAt(kArquivo + ".sig").size();
  }

  /// The files left in the download folder.
  std::vector<std::string> sobras() const
  {
    std::vector<std::string> out;
    // With the error code, a missing TMP folder yields an empty range instead of an exception. The
    // list is then empty both when the folder was never created and when it was cleaned up.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(
           plat::joinPath(plat::dirName(executavel), "TMP"), ec)) {
      out.push_back(e.path().filename().string());
    }
    return out;
  }

  std::string executavel;
  std::string antigo;
  std::string novo;
  testsupport::TestSigningKey chave;
};

// ---------------------------------------------------------------------------
// Version look-up

TEST_F(AtualizacaoTest, VersionLookUpGivesTheRowsValuesOrEmptyOnes)
{
  TSistemaGerenciamento sg(conn);
  EXPECT_EQ(sg.SistemaVersaoBuscaDado(kSistema, TTipoVersao::Versao), data::Variant("27.0.0.1"));
  EXPECT_EQ(sg.SistemaVersaoBuscaDado(kSistema, TTipoVersao::Link),
            data::Variant(web.baseUrl() + "arquivos/ZelvaroMovipagIntegracao"));
  EXPECT_EQ(sg.SistemaVersaoBuscaDado(kSistema, TTipoVersao::srvObrigatoria), data::Variant(true));

  // No row for the name (quotes in it are only text).
  for (const char* nome : { "Outro", "Zelvaro' OR '1'='1" }) {
    EXPECT_EQ(sg.SistemaVersaoBuscaDado(nome, TTipoVersao::Versao), data::Variant(""));
    EXPECT_EQ(sg.SistemaVersaoBuscaDado(nome, TTipoVersao::srvObrigatoria), data::Variant(false));
  }
  // There is no WHERE because the table holds one row. NULL columns must read like a missing row:
  // false for the flag and empty text for the link.
  conn.exec("UPDATE sistema_versao SET siv_bl_obrigatoria = NULL, siv_ds_link = NULL");
  EXPECT_EQ(sg.SistemaVersaoBuscaDado(kSistema, TTipoVersao::srvObrigatoria), data::Variant(false));
  EXPECT_EQ(sg.SistemaVersaoBuscaDado(kSistema, TTipoVersao::Link), data::Variant(""));

  // The notice column is not created by the migrations: its read fails and is logged.
  EXPECT_EQ(sg.SistemaVersaoBuscaDado(kSistema, TTipoVersao::srvNotificacao), data::Variant(""));
  EXPECT_THAT(logMessages(root), Contains(HasSubstr("Exception SistemaVersaoBuscaDado: ")));
  conn.exec("ALTER TABLE sistema_versao ADD COLUMN siv_ds_notificacao text");
  conn.exec("UPDATE sistema_versao SET siv_ds_notificacao = 'Nova versao'");
  EXPECT_EQ(sg.SistemaVersaoBuscaDado(kSistema, TTipoVersao::srvNotificacao),
            data::Variant("Nova versao"));
  // Leaves the table as the migrations make it, since the failed read above depends on this column
  // being absent.
  conn.exec("ALTER TABLE sistema_versao DROP COLUMN siv_ds_notificacao");
}

// ---------------------------------------------------------------------------
// The check

TEST_F(AtualizacaoTest, VersionsAreComparedByTheirNumbers)
{
  // The 404 stops a newer version right after its first request, so the executable is not swapped
  // and the process is not ended. One request then means "taken as newer" and none means "not
  // newer".
  web.reply("GET", kArquivo, FakeReply::text(404, "nao ha"));
  struct Case
  {
    const char* versao;
    bool nova;
  };
  for (const auto& c : { Case{ "26.04.10.1", true },
                         Case{ "26.04.6.1", true },
                         Case{ "26.04.5.2", true },
                         Case{ "27.0", true },
                         Case{ "27", true },
                         Case{ " 27.0.0.1 ", true },
                         Case{ "26.04.5.1", false },
                         Case{ "26.4.5.1", false },
                         Case{ "26.04.5", false },
                         Case{ "26.04.4.99", false },
                         Case{ "9.99", false } }) {
    SCOPED_TRACE(c.versao);
    // The empty link sends the download to the file server set in SetUp, where the 404 above is
    // waiting.
    versao(c.versao, "", true);
    web.clearRequests();
    clearLog();
    // A new object per case is needed: the time of the last check belongs to the object, and a
    // second call on the same one would log the Proxima line without checking.
    TSistemaGerenciamento sg(conn);
    EXPECT_TRUE(sg.ServicoVerificaAtualizacao());
    EXPECT_EQ(requestsAt(kArquivo).size(), c.nova ? 1u : 0u);
    const auto lines = logMessages(root);
    EXPECT_THAT(lines,
                Contains("SistemaGerenciamento - ServicoVerificaAtualizacao - Versao Atual: "
                         "26.04.5.1 -> Versao para atualizacao: " +
                         std::string(c.versao)));
    if (c.nova) {
      EXPECT_THAT(
        lines,
        Contains("SistemaGerenciamento - ServicoVerificaAtualizacao - Atualizar Versao -> "
                 "Atual: 26.04.5.1 atualizando para: " +
                 std::string(c.versao)));
    } else {
      // A version that is not newer gets the same line as a newer one that is not mandatory,
      // although every row here is mandatory.
      EXPECT_THAT(lines,
                  Contains("SistemaGerenciamento - ServicoVerificaAtualizacao - Atualizacao nao "
                           "obrigatoria para 26.04.5.1 < " +
                           std::string(c.versao)));
    }
  }
}

TEST_F(AtualizacaoTest, ChecksAtOnceThenEvery600Seconds)
{
  // Without a row there is nothing to update to, so the test sees the timing alone. The comparison
  // of the whole log also shows that neither the update line nor the "nao obrigatoria" line is
  // written.
  conn.exec("DELETE FROM sistema_versao");
  TSistemaGerenciamento sg(conn);
  EXPECT_TRUE(sg.ServicoVerificaAtualizacao());
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{ "SistemaGerenciamento - ServicoVerificaAtualizacao - Versao "
                                       "Atual: 26.04.5.1 -> Versao para atualizacao: " }))
    << "no row: one line with an empty version";

  clearLog();
  // One second short of the interval. The check at 14:30:05 makes the next one due at 14:40:05,
  // and the clock now stands at 14:40:04.
  clock.advance(599s);
  EXPECT_TRUE(sg.ServicoVerificaAtualizacao());
  EXPECT_EQ(
    logMessages(root),
    (std::vector<std::string>{ "SistemaGerenciamento - ServicoVerificaAtualizacao "
                               "(ZelvaroMovipagIntegracao) Proxima: 15/01/2026 14:40:05" }));

  clearLog();
  // Completes 599 + 1 = 600 seconds, so the limit itself already counts as due.
  clock.advance(1s);
  EXPECT_TRUE(sg.ServicoVerificaAtualizacao());
  EXPECT_EQ(logMessages(root).size(), 2u) << "the Proxima line and a new check";
  EXPECT_EQ(downloads(), 0u);
}

// ---------------------------------------------------------------------------
// Download and swap

TEST_F(AtualizacaoTest, ANewerMandatorySignedExecutableReplacesTheRunningOneAndRestarts)
{
  // An older backup is already in place, under the same path as executavel plus _BKP, so the swap
  // has to replace it and not just create one.
  root.write("Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao_BKP", "geracao anterior");
  TSistemaGerenciamento sg(conn);
  // Ending the process appears here as a ProcessoEncerrado exception, which lets the test go on
  // and look at the files. It is caught by hand, not with EXPECT_THROW, because the exit code is
  // checked too.
  try {
    sg.ServicoVerificaAtualizacao();
    ADD_FAILURE() << "the swap must end the process";
  } catch (const ProcessoEncerrado& fim) {
    EXPECT_EQ(fim.codigo, 0) << "a planned restart";
  }
  EXPECT_EQ(encerramentos, 1);
  EXPECT_TRUE(falhas.empty());

  EXPECT_EQ(plat::readFileBytes(executavel), novo);
  EXPECT_EQ(plat::readFileBytes(executavel + "_BKP"), antigo) << "the older backup is replaced";
  struct stat info
  {};
  ASSERT_EQ(::stat(executavel.c_str(), &info), 0);
  // The mask 0111 picks the run bits of owner, group and others; all three must be set, or the
  // replaced program might not start for some user.
  EXPECT_EQ(info.st_mode & 0111, 0111u) << "run bits";
  ASSERT_EQ(::stat(plat::joinPath(plat::dirName(executavel), "TMP").c_str(), &info), 0);
  // The download folder is open to its owner alone, so other users can neither read nor exchange
  // the file before it is swapped in.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(sobras().empty());

  const auto arquivo = requestsAt(kArquivo);
  ASSERT_EQ(arquivo.size(), 1u);
  EXPECT_EQ(requestsAt(kArquivo + ".sig").size(), 1u);

  const auto lines = logMessages(root);
  const std::vector<std::string> esperadas = {
    "SistemaGerenciamento - ServicoVerificaAtualizacao - Atualizar Versao -> Atual: 26.04.5.1 "
    "atualizando para: 27.0.0.1",
    "SistemaGerenciamento - BaixarAtualizacao: " + web.baseUrl() + "arquivos/" + kSistema,
    "SistemaGerenciamento - BaixarAtualizacao - Concluida",
    "SistemaGerenciamento - SubstituirExecutavel - Inicio",
    "SistemaGerenciamento - SubstituirExecutavel - Backup: " + executavel + "_BKP",
    "SistemaGerenciamento - SubstituirExecutavel - Executavel: " + executavel,
    "SistemaGerenciamento - SubstituirExecutavel - Concluido",
    "Reinicia Processo!",
  };
  // Each search starts at the previous match, so the expected lines must appear in this order,
  // while other lines may stand between them. Once one is missing, the iterator stays at the end
  // and the later ones are reported as well.
  auto it = lines.begin();
  for (const auto& esperada : esperadas) {
    it = std::find(it, lines.end(), esperada);
    EXPECT_NE(it, lines.end()) << "missing, or out of order: " << esperada;
  }
}

TEST_F(AtualizacaoTest, AnEmptyLinkDownloadsFromTheFileServer)
{
  versao("27.0.0.1", "", true);
  TSistemaGerenciamento sg(conn);
  // The exception shows that the update went through to the restart although the row names no
  // address.
  EXPECT_THROW(sg.ServicoVerificaAtualizacao(), ProcessoEncerrado);
  EXPECT_EQ(requestsAt(kArquivo).size(), 1u);
  EXPECT_EQ(plat::readFileBytes(executavel), novo);
}

// Each case spoils one part of the valid update and expects the same outcome: executable
// unchanged, no file left in TMP, no restart, and a log line giving the reason. The files marked
// as signed carry a valid signature, so their refusal must come from the check of the content and
// not from that of the signature.
TEST_F(AtualizacaoTest, EveryBadCaseLeavesTheRunningExecutableAndTheProcessAlone)
{
  testsupport::TestSigningKey outraChave;
  const std::string html = "<!DOCTYPE html><html><body><h1>Manutencao</h1></body></html>";
  std::string outraArquitetura = novo;
  // The two bytes after e_type hold e_machine, at offset 16 + 2 = 18. Flipping one bit there names
  // another architecture and leaves the rest of the header valid.
  outraArquitetura[EI_NIDENT + 2] = static_cast<char>(outraArquitetura[EI_NIDENT + 2] ^ 0x01);
  // The same bytes as an object file: e_type ET_REL, in the file's byte order.
  std::string objeto = novo;
  // e_type is two bytes in the file's own byte order. ET_REL is 1, so a little-endian file needs
  // 01 00 at offsets 16 and 17, and a big-endian one 00 01.
  const bool lsb = objeto[EI_DATA] == ELFDATA2LSB;
  objeto[EI_NIDENT + (lsb ? 0 : 1)] = static_cast<char>(ET_REL);
  objeto[EI_NIDENT + (lsb ? 1 : 0)] = 0;

  struct Case
  {
    const char* nome;
    // Runs after the loop has restored the valid state, so it needs to change just the part its
    // case is about. The lambdas capture by reference and use the local strings above, which
    // outlive the loop.
    std::function<void()> prepara;
    std::string log;   ///< part of the line that says why
    bool baixa = true; ///< whether anything is requested from the file server
  };
  const std::vector<Case> cases = {
    { "garbage version",
      [&] { versao("27.0.x", "", true); },
      "Versao invalida em sistema_versao, atualizacao ignorada: 27.0.x",
      false },
    { "version with an empty part",
      [&] { versao("27..1", "", true); },
      "Versao invalida em sistema_versao",
      false },
    { "not mandatory",
      [&] { versao("27.0.0.1", "", false); },
      "Atualizacao nao obrigatoria para 26.04.5.1 < 27.0.0.1",
      false },
    { "no key configured",
      [&] { plat::writeDeploymentSetting("ATUALIZACAO", "CHAVE_PUBLICA", ""); },
      "sem chave publica de atualizacao",
      false },
    { "key file missing",
      [&] {
        // The setting is filled but names a file that was not written, which fails when the key is
        // read and before any request is made.
        plat::writeDeploymentSetting("ATUALIZACAO", "CHAVE_PUBLICA", root.file("Conf/nada.pem"));
      },
      "EKeyErrorErro: ",
      false },
    { "key of another algorithm",
      [&] { root.write("Conf/atualizacao.pem", testsupport::nonEd25519PublicPem()); },
      "EKeyErrorErro: Chave publica nao e Ed25519",
      false },
    { "plain http to an outside address",
      [&] { versao("27.0.0.1", "http://192.0.2.1/ZelvaroMovipagIntegracao", true); },
      "EHttpRequestErrorErro: ",
      false },
    { "no link and no file server",
      [&] {
        // Both sources of an address have to be emptied: with either one left, there would still
        // be somewhere to download from.
        versao("27.0.0.1", "", true);
        plat::writeDeploymentSetting("SERVICOS", "URL_ARQUIVOS", "");
      },
      "Sem endereco de download",
      false },
    { "missing file",
      [&] { web.reply("GET", kArquivo, FakeReply::text(404, "Not Found")); },
      "EAtualizacaoRecusadaErro: Executavel nao baixado: status 404" },
    { "truncated download",
      [&] {
        FakeReply cortado = binario(novo);
        cortado.mode = testsupport::FakeBody::Drop;
        // The connection breaks after half of the body, so the client sees a transport error and
        // does not take the part it received for a whole file.
        cortado.breakAfter = novo.size() / 2;
        web.reply("GET", kArquivo, cortado);
      },
      "EHttpTransportErrorErro: " },
    { "HTML page instead of the executable (signed)",
      [&] { publica(html, chave.sign(html)); },
      "Arquivo baixado recusado: nao e um executavel ELF" },
    { "executable of another architecture (signed)",
      [&] { publica(outraArquitetura, chave.sign(outraArquitetura)); },
      "Arquivo baixado recusado: executavel de outra arquitetura" },
    { "ELF object file that is no program (signed)",
      [&] { publica(objeto, chave.sign(objeto)); },
      "Arquivo baixado recusado: arquivo ELF que nao e um programa" },
    { "wrong signature",
      [&] { publica(novo, std::string(64, '\x5a')); },
      "Assinatura do arquivo baixado invalida" },
    { "signature of another file",
      [&] { publica(novo, chave.sign(antigo)); },
      "Assinatura do arquivo baixado invalida" },
    { "signature made with another key",
      [&] { publica(novo, outraChave.sign(novo)); },
      "Assinatura do arquivo baixado invalida" },
    { "signature missing",
      [&] { web.reply("GET", kArquivo + ".sig", FakeReply::text(404, "Not Found")); },
      "Assinatura nao baixado: status 404" },
    { "signature too large",
      [&] { web.reply("GET", kArquivo + ".sig", binario(std::string(5000, 's'))); },
      "EHttpSizeLimitErrorErro: " },
    { "the running executable itself",
      [&] { publica(antigo, chave.sign(antigo)); },
      "Arquivo baixado igual ao executavel em uso" },
    { "backup name taken by a folder",
      [&] { root.write("Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao_BKP/x", "x"); },
      "Nao foi possivel remover " },
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.nome);
    // Every case starts from the good one.
    root.write("Conf/atualizacao.pem", chave.publicPem());
    plat::writeDeploymentSetting("ATUALIZACAO", "CHAVE_PUBLICA", root.file("Conf/atualizacao.pem"));
    plat::writeDeploymentSetting("SERVICOS", "URL_ARQUIVOS", web.baseUrl() + "arquivos/");
    publica(novo, chave.sign(novo));
    versao("27.0.0.1", web.baseUrl() + "arquivos/ZelvaroMovipagIntegracao", true);
    // Removes a backup left by the case before, including the folder with a file in it that one
    // case puts under this name; a plain remove would fail on that.
    std::filesystem::remove_all(executavel + "_BKP");
    c.prepara();
    // Cleared after prepara and just before the call, so the requests and log lines checked below
    // belong to the case alone.
    web.clearRequests();
    clearLog();

    TSistemaGerenciamento sg(conn);
    try {
      // The result is true even when the update is refused: a bad update does not count as a
      // failed cycle.
      EXPECT_TRUE(sg.ServicoVerificaAtualizacao());
    } catch (const ProcessoEncerrado&) {
      ADD_FAILURE() << "the process must go on";
    }
    EXPECT_EQ(encerramentos, 0);
    EXPECT_EQ(plat::readFileBytes(executavel), antigo);
    EXPECT_TRUE(sobras().empty()) << ::testing::PrintToString(sobras());
    // In that case the test itself put something under the backup name, so its existence proves
    // nothing. In the others, a backup would mean that the swap had begun.
    if (std::string(c.nome) != "backup name taken by a folder") {
      EXPECT_FALSE(plat::pathExists(executavel + "_BKP"));
    }
    // Checked in both directions: problems with the row, the key or the address must be found
    // before any download, and the others can show themselves only after one.
    EXPECT_EQ(downloads() > 0, c.baixa);
    const auto lines = logMessages(root);
    EXPECT_THAT(lines, Contains(HasSubstr(c.log))) << ::testing::PrintToString(lines);
    EXPECT_THAT(lines, Not(Contains("Reinicia Processo!")));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("SubstituirExecutavel - Concluido"))));

    // The cycle goes on and checks again 600 s later.
    clearLog();
    // The second call comes at the same clock time, so a refused update is not tried again at once
    // but waits for the interval like a successful check.
    EXPECT_TRUE(sg.ServicoVerificaAtualizacao());
    EXPECT_EQ(logMessages(root).size(), 1u) << "only the Proxima line";
  }
}

// ---------------------------------------------------------------------------
// Service control

/// A clock whose pauses run a step of the test first (the service changes its
/// state while the caller waits).
class RelogioComPassos final : public plat::Clock
{
public:
  std::chrono::system_clock::time_point now() const override { return m_now; }
  // Does not really sleep: it counts the pause, moves the time on and then runs the step, so a
  // wait of a minute ends immediately. The counter goes up first, so the first pause reports 1,
  // and the caller finds the changed state as soon as the pause returns.
  void sleepFor(std::chrono::milliseconds duration) override
  {
    ++pausas;
    m_now += duration;
    // An empty std::function throws when called, and the tests without a step leave passo empty.
    if (passo) {
      passo(pausas);
    }
  }
  int pausas = 0;
  std::function<void(int)> passo;

private:
  std::chrono::system_clock::time_point m_now = std::chrono::system_clock::now();
};

// The exact arguments of the state query. The fake's answers are registered under this list, so it
// must match what the service control passes, including the order of the properties.
const std::vector<std::string> kShow{ "show",
                                      "--property=LoadState,ActiveState,SubState",
                                      "ServicoMovipag.service" };

std::string estado(const std::string& active)
{
  return "LoadState=loaded\nActiveState=" + active + "\nSubState=x\n";
}

class ServicoTest : public SistemaGerenciamentoFixture
{
protected:
  void SetUp() override
  {
    SistemaGerenciamentoFixture::SetUp();
    // Takes the environment as the base set-up left it and changes the clock alone. The
    // environment then holds a pointer to relogio, a member of the test, so it must not be used
    // after the test object is gone.
    SistemaGerenciamentoAmbiente ambiente = TSistemaGerenciamento::Ambiente();
    ambiente.relogio = &relogio;
    TSistemaGerenciamento::DefineAmbiente(ambiente);
  }

  testsupport::FakeSystemctl systemctl;
  RelogioComPassos relogio;
};

TEST_F(ServicoTest, StartWaitsWhileStartingAndReportsRunning)
{
  systemctl.answer(kShow, estado("activating"));
  // The state changes at the third pause. Pauses 1 and 2 still find "activating" and give one
  // pending line each; after pause 3 the service is active and the wait ends.
  relogio.passo = [&](int pausa) {
    if (pausa == 3) {
      systemctl.answer(kShow, estado("active"));
    }
  };
  TSistemaGerenciamento sg(conn);
  sg.schService = "ServicoMovipag";
  clearLog();
  sg.IniciarServico();
  EXPECT_TRUE(sg.servicoStartado);
  EXPECT_EQ(sg.ssStatus.currentState, plat::ServiceState::Running);
  EXPECT_EQ(logMessages(root),
            (std::vector<std::string>{ "Iniciando servico ",
                                       "SERVICE_START_PENDING",
                                       "SERVICE_START_PENDING",
                                       "Servico em execucao" }));
  // With --no-block, systemctl returns before the service is up, which is why the state has to be
  // polled. The .service suffix is added to the name given in schService.
  EXPECT_EQ(systemctl.callLines().front(), "start --no-block ServicoMovipag.service");
}

TEST_F(ServicoTest, StartGivesUpAfterSixtySecondsOrWhenRefused)
{
  // No step is set, so the state stays "activating" and only the time limit can end the wait.
  systemctl.answer(kShow, estado("activating"));
  TSistemaGerenciamento sg(conn);
  sg.schService = "ServicoMovipag";
  clearLog();
  sg.IniciarServico();
  EXPECT_FALSE(sg.servicoStartado);
  auto lines = logMessages(root);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SERVICE_START_PENDING"), 60);
  EXPECT_EQ(lines.back(), "Falha ao iniciar servico");
  EXPECT_THAT(lines, Contains("Servico ainda iniciando apos 60 segundos"));
  // Allows two pauses more than the 60 pending lines, and so limits the wait without fixing where
  // in the loop the pauses stand.
  EXPECT_LE(relogio.pausas, 62);

  // Refused by systemd, or a name that may not reach it.
  systemctl.answer({ "start" }, "", 5, "Unit not found.");
  for (const char* nome : { "ServicoMovipag", "", "--now" }) {
    clearLog();
    sg.schService = nome;
    sg.IniciarServico();
    // The line "Iniciando servico " is missing here, because it is written only once the start
    // request has been accepted.
    EXPECT_EQ(logMessages(root), (std::vector<std::string>{ "Falha ao iniciar servico" })) << nome;
  }
  // Started, but the state cannot be read or is not running.
  systemctl.answer({ "start" }, "", 0);
  // The loop above ended with another name, so the valid one is set again.
  sg.schService = "ServicoMovipag";
  for (const std::string& resposta :
       { std::string("LoadState=not-found\nActiveState=inactive\n"), estado("failed") }) {
    systemctl.answer(kShow, resposta);
    clearLog();
    sg.IniciarServico();
    // Neither answer gives a pending line: a state other than starting ends the wait at once,
    // without using up the 60 seconds.
    EXPECT_EQ(logMessages(root),
              (std::vector<std::string>{ "Iniciando servico ", "Falha ao iniciar servico" }));
    EXPECT_FALSE(sg.servicoStartado);
  }
}

TEST_F(ServicoTest, StopWaitsWhileStoppingAndReportsStopped)
{
  TSistemaGerenciamento sg(conn);
  sg.schService = "ServicoMovipag";
  // Set by hand so that the test can see a successful stop clear it.
  sg.servicoStartado = true;
  systemctl.answer(kShow, estado("deactivating"));
  // Pause 1 still finds "deactivating" and gives the single pending line; pause 2 brings
  // "inactive".
  relogio.passo = [&](int pausa) {
    if (pausa == 2) {
      systemctl.answer(kShow, estado("inactive"));
    }
  };
  clearLog();
  sg.PararServico();
  EXPECT_FALSE(sg.servicoStartado);
  EXPECT_EQ(
    logMessages(root),
    (std::vector<std::string>{ "Parando servico ", "SERVICE_STOP_PENDING", "Servico Parado Ok" }));
  EXPECT_EQ(systemctl.callLines().front(), "stop --no-block ServicoMovipag.service");

  // Still stopping after a minute.
  relogio.passo = nullptr;
  systemctl.answer(kShow, estado("deactivating"));
  // The first stop cleared the flag. It is set again to show that a stop that runs out of time
  // keeps it, since the service has not been seen to stop.
  sg.servicoStartado = true;
  clearLog();
  sg.PararServico();
  EXPECT_TRUE(sg.servicoStartado);
  auto lines = logMessages(root);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SERVICE_STOP_PENDING"), 60);
  EXPECT_THAT(lines, Contains("Servico ainda parando apos 60 segundos"));
  EXPECT_EQ(lines.back(), "Erro ao parar servico");

  // Refused.
  systemctl.answer({ "stop" }, "", 1);
  clearLog();
  sg.PararServico();
  // A refused request logs this line alone, while a stop that was accepted but did not finish ends
  // with "Erro ao parar servico".
  EXPECT_EQ(logMessages(root), (std::vector<std::string>{ "Falha ao parar servico" }));
}

} // namespace
