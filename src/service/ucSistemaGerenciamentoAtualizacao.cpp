// System management: the update check against sistema_versao, the download,
// verification and swap of the executable, and the control of a service.

#include "data/ValueConversion.h"
#include "foundation/Versao.h"
#include "foundation/ucGlobal.h"
#include "platform/DeploymentSettings.h"
#include "platform/Ed25519PublicKey.h"
#include "platform/ElfExecutable.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/Paths.h"
#include "platform/ServiceManager.h"
#include "platform/UniqueFd.h"
#include "platform/Version.h"
#include "service/SistemaGerenciamentoComum.h"
#include "service/ucSistemaGerenciamento.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using sistemagerenciamento::aplicacao;
using sistemagerenciamento::literal;
using sistemagerenciamento::relogio;

namespace {

// Used both for the due test and, divided by 86400, for the next-check time in the log, so the two
// cannot drift apart.
constexpr std::chrono::seconds kIntervaloAtualizacao{ 600 };

// Limits of the download of an executable.
constexpr std::chrono::milliseconds kConexaoDownload = 15s;
// The idle limit ends a transfer that stalls; the total limit below also ends one that keeps
// trickling data without ever stalling.
constexpr std::chrono::milliseconds kOciosoDownload = 30s;
constexpr std::chrono::milliseconds kTotalDownload = 10min;
// 134217728 bytes. The download is read whole into memory before it is checked, so this cap also
// bounds the memory an update takes. The ull suffix makes the product 64 bits wide.
constexpr std::uint64_t kMaximoExecutavel = 128ull * 1024 * 1024;
// The signature is 64 bytes; anything much larger is not one.
constexpr std::uint64_t kMaximoAssinatura = 4096;

// Waits of the service control.
constexpr std::chrono::milliseconds kPausaServico = 1000ms;
constexpr std::chrono::milliseconds kLimiteServico = 60s;

/// A failure of the download or the swap that is reported in the log and
/// leaves the running executable as it was.
using ExcecaoBase = plat::Exception;
// Thrown by the helpers below and by BaixarAtualizacao(), whose catch block turns it into a log
// line and an early return, so the process goes on with the old executable.
PLAT_DECLARE_EXCEPTION(EAtualizacaoRecusada, ExcecaoBase);

std::string erroSistema(int erro)
{
  return std::strerror(erro);
}

// The result is ignored on purpose: cleanup also runs over names that were never created, and a
// failed removal must not hide the error being handled.
void apaga(const std::string& caminho)
{
  ::unlink(caminho.c_str());
}

/// The folder of the downloads, created for this user alone: nobody else may
/// put or swap a file there between its check and its use.
void preparaPastaTmp(const std::string& pasta)
{
  // An existing folder is accepted here because it stays in place between updates; the checks
  // below decide whether it may be used.
  if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) {
    throw EAtualizacaoRecusada("Nao foi possivel criar " + pasta + ": " + erroSistema(errno));
  }
  struct stat info
  {};
  // lstat does not follow a symbolic link, so a link under this name fails the directory test even
  // when it points to a directory of this user.
  if (::lstat(pasta.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    throw EAtualizacaoRecusada(pasta + " nao e uma pasta deste usuario");
  }
  // 077 selects the bits of group and others: 0755 & 077 is 055, so the folder is narrowed to
  // 0700, while 0700 & 077 is 0 and nothing is changed. It comes after the ownership test, as
  // changing the mode is the owner's right.
  if ((info.st_mode & 077) != 0 && ::chmod(pasta.c_str(), 0700) != 0) {
    throw EAtualizacaoRecusada("Nao foi possivel proteger " + pasta + ": " + erroSistema(errno));
  }
}

/// Downloads `endereco` into `arquivo` within the limits and returns the
/// reply's status. The file is removed when the transfer fails.
int baixa(const std::string& endereco, const std::string& arquivo, std::uint64_t maximo)
{
  plat::HttpRequest pedido(endereco, plat::HttpMethod::Get);
  pedido.redirects = plat::Redirects::Follow; // each hop is held to https
  // Asks for the file without content compression, so that the stored bytes are the ones the
  // signature was made over.
  pedido.acceptEncoding = plat::AcceptEncoding::Identity;
  plat::DownloadLimits limites;
  limites.connectTimeout = kConexaoDownload;
  limites.idleTimeout = kOciosoDownload;
  limites.totalTimeout = kTotalDownload;
  limites.maxBytes = maximo;
  try {
    return plat::HttpClient().download(pedido, arquivo, limites).status;
  } catch (...) {
    // Drops the partial file and passes the same exception on. A reply that merely carries an
    // error status returns normally instead; exigeSucesso() judges it and the caller removes the
    // file.
    apaga(arquivo);
    throw;
  }
}

/// Refuses a reply that is not a success.
void exigeSucesso(int status, const std::string& endereco, const char* oQue)
{
  if (status < 200 || status > 299) {
    throw EAtualizacaoRecusada(std::string(oQue) + " nao baixado: status " +
                               std::to_string(status) + " de " + endereco);
  }
}

/// Writes the verified bytes as a new file with the run bits of `modo`.
void gravaExecutavel(const std::string& arquivo, const std::string& bytes, mode_t modo)
{
  // O_EXCL makes the open fail when the name exists, so the caller must have removed leftovers
  // first. The 0700 holds only until fchmod sets the final mode.
  plat::UniqueFd fd{ ::open(
    arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700) };
  if (!fd) {
    throw EAtualizacaoRecusada("Nao foi possivel criar " + arquivo + ": " + erroSistema(errno));
  }
  // The steps stop at the first failure. fchmod is not narrowed by the umask, unlike the mode
  // given to open. fsync comes before the caller's rename, so that after a crash the executable's
  // name does not lead to unwritten content.
  if (!plat::writeAll(fd.get(), bytes) || ::fchmod(fd.get(), modo) != 0 || ::fsync(fd.get()) != 0) {
    // Saved first, because the unlink in apaga() may overwrite errno.
    const int erro = errno;
    apaga(arquivo);
    throw EAtualizacaoRecusada("Nao foi possivel gravar " + arquivo + ": " + erroSistema(erro));
  }
}

/// Makes a rename in `pasta` durable.
void sincronizaPasta(const std::string& pasta)
{
  plat::UniqueFd fd{ ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) };
  // A failure here is not reported: the swap has already taken place and only its durability is at
  // stake.
  if (fd) {
    ::fsync(fd.get());
  }
}

} // namespace

data::Variant TSistemaGerenciamento::SistemaVersaoBuscaDado(const std::string& psIdentificador,
                                                            TTipoVersao Tipo)
{
  // The fallback has the type that the caller expects for this kind of value, and it stays in
  // force when the query throws.
  data::Variant resultado =
    Tipo == TTipoVersao::srvObrigatoria ? data::Variant(false) : data::Variant(std::string());
  try {
    const plat::PgResult linhas = FConexao->exec(
      "select * from sistema_versao WHERE siv_ds_referencia = " + literal(psIdentificador));
    // Only the first row is read. The row count is tested before isNull, since an empty result has
    // no row 0; a missing row and a null column both give an empty text.
    const auto texto = [&](const char* coluna) {
      const int c = linhas.columnIndex(coluna);
      return linhas.rowCount() == 0 || linhas.isNull(0, c) ? std::string() : linhas.asText(0, c);
    };
    switch (Tipo) {
      case TTipoVersao::Versao:
        resultado = texto("siv_ds_versao");
        break;
      case TTipoVersao::Link:
        resultado = texto("siv_ds_link");
        break;
      case TTipoVersao::srvObrigatoria: {
        const int c = linhas.columnIndex("siv_bl_obrigatoria");
        // A null flag counts as not mandatory, so an update is applied only when the row says so
        // explicitly.
        resultado = linhas.rowCount() > 0 && !linhas.isNull(0, c) && linhas.asBool(0, c);
        break;
      }
      case TTipoVersao::srvNotificacao:
        resultado = texto("siv_ds_notificacao");
        break;
    }
  } catch (const std::exception& e) {
    // A database error thus looks like a missing row to the caller: an empty version ends the
    // check quietly and an empty link leads to the file server address.
    GravaLog("Exception SistemaVersaoBuscaDado: " + std::string(e.what()));
  }
  return resultado;
}

bool TSistemaGerenciamento::ServicoVerificaAtualizacao()
{
  TEXEVersionData& app = aplicacao().AppDef;
  if (app.ServiceName.empty()) {
    app.ServiceName = GetServiceNameByExe(app.InternalName);
  }
  // Before the first check the value is 0 and there is no next time to show. Times are in days, so
  // 600 s add 600 / 86400, about 0.00694: a check at 10:00 logs 10:10. The line is written on
  // every later call, also on those that return just below.
  if (HoraAtualizacaoSistema.value > 0) {
    const double proxima =
      HoraAtualizacaoSistema.value + static_cast<double>(kIntervaloAtualizacao.count()) / 86400.0;
    GravaLog("SistemaGerenciamento - ServicoVerificaAtualizacao (" + app.InternalName +
             ") Próxima: " + data::FormatDiaMesAnoHora(proxima));
  }
  if (sistemagerenciamento::antesDoIntervalo(HoraAtualizacaoSistema, kIntervaloAtualizacao)) {
    return true;
  }
  // Stamped before the work, so a failed query, a refused version or a failed download also waits
  // the full interval before the next try.
  HoraAtualizacaoSistema = sistemagerenciamento::agoraLocal();

  const std::string atual = plat::version::kFileVersion;
  const std::string versao =
    data::VarToStr(SistemaVersaoBuscaDado(app.InternalName, TTipoVersao::Versao));
  GravaLog("SistemaGerenciamento - ServicoVerificaAtualizacao - Versão Atual: " + atual +
           " -> Versão para atualizacao: " + versao);
  if (versao.empty()) {
    return true;
  }
  const auto comparacao = CompararVersoes(atual, versao);
  if (!comparacao) {
    GravaLog("SistemaGerenciamento - ServicoVerificaAtualizacao - Versão inválida em "
             "sistema_versao, atualizacao ignorada: " +
             versao);
    return true;
  }
  const bool nova = *comparacao < 0;
  const data::Variant obrigatoria =
    SistemaVersaoBuscaDado(app.InternalName, TTipoVersao::srvObrigatoria);
  // The version must be newer and the flag set. The get_if test comes first because std::get
  // throws when the variant holds another type.
  if (nova && std::get_if<bool>(&obrigatoria) && std::get<bool>(obrigatoria)) {
    GravaLog("SistemaGerenciamento - ServicoVerificaAtualizacao - Atualizar Versão -> Atual: " +
             atual + " atualizando para: " + versao);
    // On success the process ends inside this call; coming back from it means that the update was
    // not applied.
    BaixarAtualizacao();
  } else {
    GravaLog(
      "SistemaGerenciamento - ServicoVerificaAtualizacao - Atualizacao não obrigatoria para " +
      atual + " < " + versao);
  }
  return true;
}

// Works in stages: key, folder, download, checks, backup, swap. Every refusal or error leaves
// through a return, so the process end after the try block is reached only when the new file is in
// place.
void TSistemaGerenciamento::BaixarAtualizacao()
{
  const std::string executavel = plat::executablePath();
  const std::string pasta = plat::dirName(executavel);
  const std::string nome = plat::baseName(executavel);
  // The work folder lies beside the executable because the final rename cannot cross file systems.
  // For /opt/x/prog the download goes to /opt/x/TMP/prog.part and the backup to /opt/x/prog_BKP.
  const std::string pastaTmp = plat::joinPath(pasta, "TMP");
  const std::string parcial = plat::joinPath(pastaTmp, nome + ".part");
  const std::string assinaturaParcial = plat::joinPath(pastaTmp, nome + ".sig.part");
  const std::string completo = plat::joinPath(pastaTmp, nome);
  const std::string backup = executavel + "_BKP";
  // Nothing is removed from the download folder before it proved to be ours.
  bool pastaPronta = false;
  // Captures by reference, so it sees pastaPronta change later. It serves both to clear leftovers
  // before a download and to tidy up after a failure.
  const auto limpa = [&] {
    if (!pastaPronta) {
      return;
    }
    apaga(parcial);
    apaga(assinaturaParcial);
    apaga(completo);
  };

  try {
    const plat::DeploymentSettings implantacao = plat::DeploymentSettings::load();
    if (implantacao.chavePublica.empty()) {
      GravaLog("SistemaGerenciamento - BaixarAtualizacao - sem chave publica de atualizacao "
               "(Implantacao.ini [ATUALIZACAO] CHAVE_PUBLICA): atualizacao nao aplicada");
      return;
    }
    // Loaded before the folder is touched or anything is requested, so an unusable key file stops
    // the update without any download.
    const auto chave = plat::Ed25519PublicKey::fromPemFile(implantacao.chavePublica);

    preparaPastaTmp(pastaTmp);
    pastaPronta = true;
    // Clears what an interrupted run left behind; gravaExecutavel() would otherwise fail on an
    // existing file.
    limpa();

    const std::string link =
      data::VarToStr(SistemaVersaoBuscaDado(aplicacao().AppDef.InternalName, TTipoVersao::Link));
    GravaLog("SistemaGerenciamento - BaixarAtualizacao: " + link);
    std::string endereco = link;
    if (endereco.empty()) {
      if (implantacao.urlArquivos.empty()) {
        throw EAtualizacaoRecusada(
          "Sem endereco de download (Implantacao.ini [SERVICOS] URL_ARQUIVOS)");
      }
      endereco = plat::joinUrl(implantacao.urlArquivos, aplicacao().AppDef.InternalName);
    }

    const int status = baixa(endereco, parcial, kMaximoExecutavel);
    GravaLog("SistemaGerenciamento - BaixarAtualizacao - Concluida");
    // The line logged above says only that the transfer ended; whether the reply was a success is
    // decided here.
    exigeSucesso(status, endereco, "Executavel");
    // From here on the copy in memory is used: the same bytes are checked, verified and written
    // out, so a change to the file on disk cannot slip in between.
    const std::string bytes = plat::readFileBytes(parcial);
    apaga(parcial);
    // Comes before the signature is requested, so that an error page sent with status 200, for
    // example, is refused without a second download.
    if (const auto elf = plat::checkElfExecutable(bytes); elf != plat::ElfCheck::Native) {
      throw EAtualizacaoRecusada(std::string("Arquivo baixado recusado: ") +
                                 plat::elfCheckText(elf));
    }
    exigeSucesso(baixa(endereco + ".sig", assinaturaParcial, kMaximoAssinatura),
                 endereco + ".sig",
                 "Assinatura");
    const std::string assinatura = plat::readFileBytes(assinaturaParcial);
    apaga(assinaturaParcial);
    if (!chave.verify(bytes, assinatura)) {
      throw EAtualizacaoRecusada("Assinatura do arquivo baixado invalida");
    }

    struct stat atual
    {};
    if (::stat(executavel.c_str(), &atual) != 0) {
      throw EAtualizacaoRecusada("Executavel em uso nao encontrado: " + executavel);
    }
    // Sizes are compared first, so the running executable is read only when they match.
    if (static_cast<std::uint64_t>(atual.st_size) == bytes.size() &&
        plat::readFileBytes(executavel) == bytes) {
      // Swapping and restarting would only run into the same check again.
      throw EAtualizacaoRecusada("Arquivo baixado igual ao executavel em uso");
    }
    // Keeps the permission bits of the current executable and adds all of the owner's: 0644
    // becomes 0744, 0755 stays 0755. The mask 0777 drops the set-user, set-group and sticky bits.
    gravaExecutavel(completo, bytes, (atual.st_mode & 0777) | S_IRWXU);

    GravaLog("SistemaGerenciamento - SubstituirExecutavel - Inicio");
    GravaLog("SistemaGerenciamento - SubstituirExecutavel - Backup: " + backup);
    GravaLog("SistemaGerenciamento - SubstituirExecutavel - Executavel: " + executavel);
    // link does not replace an existing name, so the previous backup has to go first. ENOENT is
    // the normal case of a first update.
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
      throw EAtualizacaoRecusada("Nao foi possivel remover " + backup + ": " + erroSistema(errno));
    }
    // The backup is a second name of the running file, so the executable's name
    // never goes missing; where links are refused the file is moved instead.
    bool movido = false;
    if (::link(executavel.c_str(), backup.c_str()) != 0) {
      if (::rename(executavel.c_str(), backup.c_str()) != 0) {
        const int erro = errno;
        limpa();
        GravaLog("Erro ao renomerar " + executavel + ": " + erroSistema(erro));
        return;
      }
      movido = true;
    }
    // The rename replaces the name in one step, and the running process keeps using its old file.
    // If it fails after a move, the backup is renamed back; after a hard link the executable's
    // name still leads to the old file and nothing needs undoing.
    if (::rename(completo.c_str(), executavel.c_str()) != 0) {
      const int erro = errno;
      if (movido) {
        ::rename(backup.c_str(), executavel.c_str());
      }
      limpa();
      GravaLog("Erro ao renomerar " + completo + " para " + executavel + ": " + erroSistema(erro));
      return;
    }
    // The backup and the executable are entries of this same folder, so one call covers both.
    sincronizaPasta(pasta);
    GravaLog("SistemaGerenciamento - SubstituirExecutavel - Concluido");
  } catch (const std::exception& e) {
    limpa();
    GravaLog(std::string(plat::exceptionClassName(e)) + "Erro: " + e.what());
    return;
  }
  // The service manager starts the new executable.
  EncerraProcesso(MotivoReinicio::Planejado);
}

void TSistemaGerenciamento::IniciarServico()
{
  try {
    plat::ServiceManager gerenciador(relogio());
    if (!gerenciador.start(schService)) {
      GravaLog("Falha ao iniciar serviço");
      return;
    }
    GravaLog("Iniciando serviço ");
    // A status read right after the request could still show the state before it, which would be
    // taken as having already left StartPending.
    relogio().sleepFor(kPausaServico);
    const plat::ServiceWait fim = gerenciador.waitWhile(
      schService, plat::ServiceState::StartPending, kPausaServico, kLimiteServico, ssStatus, [] {
        GravaLog("SERVICE_START_PENDING");
      });
    if (fim == plat::ServiceWait::TimedOut) {
      GravaLog("Serviço ainda iniciando após 60 segundos");
    }
    // Leaving StartPending is not enough, as a service that failed to start leaves it too; it must
    // be running. A timeout therefore logs both its own line and the failure, and servicoStartado
    // keeps its earlier value.
    if (fim == plat::ServiceWait::Left && ssStatus.currentState == plat::ServiceState::Running) {
      GravaLog("Serviço em execução");
      servicoStartado = true;
    } else {
      GravaLog("Falha ao iniciar serviço");
    }
  } catch (const std::exception& e) {
    GravaLog("Falha ao iniciar serviço: " + std::string(e.what()));
  }
}

void TSistemaGerenciamento::PararServico()
{
  try {
    plat::ServiceManager gerenciador(relogio());
    // A refused request returns without waiting, so ssStatus and servicoStartado keep what they
    // held before.
    if (!gerenciador.stop(schService)) {
      GravaLog("Falha ao parar serviço");
      return;
    }
    GravaLog("Parando serviço ");
    relogio().sleepFor(kPausaServico);
    const plat::ServiceWait fim = gerenciador.waitWhile(
      schService, plat::ServiceState::StopPending, kPausaServico, kLimiteServico, ssStatus, [] {
        GravaLog("SERVICE_STOP_PENDING");
      });
    if (fim == plat::ServiceWait::TimedOut) {
      GravaLog("Serviço ainda parando após 60 segundos");
    }
    // Mirrors the start: only a service seen as stopped clears servicoStartado, while a timeout or
    // another state leaves it unchanged.
    if (fim == plat::ServiceWait::Left && ssStatus.currentState == plat::ServiceState::Stopped) {
      GravaLog("Serviço Parado Ok");
      servicoStartado = false;
    } else {
      GravaLog("Erro ao parar serviço");
    }
  } catch (const std::exception& e) {
    GravaLog("Erro ao parar serviço: " + std::string(e.what()));
  }
}
