/*
 * Answers questions about the machine and the system services, and restarts processes or sets how
 * systemd recovers a service. ReiniciaProcesso reads the process list, ends the matching processes
 * and leaves the calling one for last. Service lookup makes two systemctl calls, one to list the
 * running units and one to fetch their details, and searches the parsed result. Network, database
 * and connection queries mostly report failure as an empty or false answer, so callers cannot tell
 * "absent" from "could not find out". Several functions take the root folder of the system files
 * as a parameter, with an overload that supplies the real one.
 */
#include "foundation/ucGlobalSistema.h"

#include "foundation/ucGlobal.h"
#include "platform/DeploymentSettings.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/Network.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProcessTable.h"
#include "platform/Systemctl.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>
#include <systemd/sd-login.h>
#include <unistd.h>
#include <vector>

namespace {

std::string minusculas(std::string_view texto)
{
  std::string r(texto);
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // of accented letters can be in a plain char.
    return static_cast<char>(std::tolower(c));
  });
  return r;
}

bool terminaCom(std::string_view texto, std::string_view fim)
{
  return texto.size() >= fim.size() && texto.substr(texto.size() - fim.size()) == fim;
}

// The executable that ReiniciaProcesso() ends: `psExe` resolved like the
// kernel shows executables (absolute, links followed), or the calling
// process's own.
std::string executavelAlvo(std::string_view psExe, const std::string& proprio)
{
  const std::string nome = plat::trim(psExe);
  if (nome.empty()) {
    return proprio;
  }
  // A bare name means a file beside the running executable, not one found through PATH.
  std::string caminho =
    nome.find('/') == std::string::npos ? plat::joinPath(plat::executableDir(), nome) : nome;
  // realpath fails for a file that does not exist; the unresolved path is then compared as it
  // stands. The buffer it allocates must be freed here.
  if (char* real = ::realpath(caminho.c_str(), nullptr)) {
    caminho = real;
    std::free(real);
  }
  return caminho;
}

} // namespace

std::string TituloAplicacao()
{
  std::string titulo = GetNomeExecutavel();
  // Starts at 1, so the first letter keeps its case: "PAINEL.bin" gives "Painel".
  for (std::size_t i = 1; i < titulo.size(); ++i) {
    titulo[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(titulo[i])));
  }
  return titulo;
}

// ---------------------------------------------------------------------------

bool ArgumentosAbremJanela(const std::vector<std::string>& argumentos)
{
  // Expects the arguments without the program name. Only the first one counts, and it must match
  // exactly.
  return !argumentos.empty() && argumentos.front() == "CONFIG";
}

namespace {

// A process that ReiniciaProcesso() may end by its command line: one that runs
// as the service (or another mode without a window). A technician's open
// configurator is spared. So is a process whose command line cannot be read:
// it is ending, or changing its program, and may be a configurator; sparing it
// costs the restart nothing, since the calling process still ends and the
// service manager starts one service again.
bool encerravelPelaLinhaDeComando(const plat::ProcessInfo& processo)
{
  if (!processo.commandLine) {
    return false;
  }
  // Skips the program name to get the form ArgumentosAbremJanela expects. This relies on a command
  // line that was read having at least that one entry.
  const std::vector<std::string> argumentos(processo.commandLine->begin() + 1,
                                            processo.commandLine->end());
  return !ArgumentosAbremJanela(argumentos);
}

} // namespace

void ReiniciaProcesso(std::string_view psExe)
{
  ReiniciaProcesso(psExe, ReiniciaProcessoAmbiente{});
}

void ReiniciaProcesso(std::string_view psExe,
                      const ReiniciaProcessoAmbiente& ambiente,
                      MotivoReinicio motivo,
                      const std::string& causa)
{
  GravaLog("Reinicia Processo!", true, "", true);

  // A pid of 0 and a user of -1 mean "not given" and are replaced by those of the calling process.
  const pid_t proprio = ambiente.processoProprio ? ambiente.processoProprio : ::getpid();
  const uid_t usuario = ambiente.usuario != static_cast<uid_t>(-1) ? ambiente.usuario : ::getuid();

  // Our own executable as the process list shows it, so that the comparison
  // below sees both sides alike (also after an update replaced the file).
  std::string executavelProprio;
  if (const auto eu = plat::readProcess(ambiente.raizProcessos, proprio)) {
    executavelProprio = eu->executable;
  } else {
    executavelProprio = plat::executablePath();
  }
  const std::string alvo = executavelAlvo(psExe, executavelProprio);
  // When psExe names another program, only its processes are ended and this function returns to
  // the caller.
  const bool encerraProprio = plat::trim(psExe).empty() || alvo == executavelProprio;

  try {
    for (const auto& processo : plat::listProcesses(ambiente.raizProcessos)) {
      // All conditions must hold before a process is ended: not the caller, the same executable
      // path, the same user, and not an open configurator.
      if (processo.pid == proprio || processo.executable != alvo || processo.uid != usuario ||
          !encerravelPelaLinhaDeComando(processo)) {
        continue;
      }
      try {
        if (ambiente.encerra) {
          ambiente.encerra(processo);
        } else {
          plat::signalProcess(processo, SIGKILL);
        }
      } catch (...) {
        // One process that cannot be ended does not stop the others.
      }
    }
  } catch (...) {
    // Without a process list nothing else is ended; the calling process still is.
  }

  // Comes last because nothing after the exit would run: ending the caller earlier would leave the
  // other processes alive.
  if (encerraProprio) {
    const bool falha = motivo == MotivoReinicio::Falha;
    // The failure callback has to run before the exit, and it is skipped for a restart that was
    // not caused by a failure.
    if (falha && ambiente.aoFalhar) {
      try {
        ambiente.aoFalhar(causa);
      } catch (...) {
        // The process ends all the same.
      }
    }
    // The exit status tells the two cases apart: 1 for a failure, 0 otherwise.
    const int codigo = falha ? 1 : 0;
    // A supplied `sair` that returns lets this function return normally; `_exit` does not return,
    // and runs no destructors or exit handlers.
    if (ambiente.sair) {
      ambiente.sair(codigo);
    } else {
      ::_exit(codigo);
    }
  }
}

bool ConfiguraRecuperacaoServico(std::string_view psServico, const AvisoErroSistema& aviso)
{
  // Without a name there is nothing to configure, and neither a warning nor a log line is
  // produced.
  if (psServico.empty()) {
    return false;
  }
  try {
    // Checked before the name becomes part of a folder path, so a name containing a slash cannot
    // lead elsewhere.
    if (!plat::isValidUnitName(psServico)) {
      throw plat::Exception("invalid service name");
    }
    const std::string unidade = plat::serviceUnitName(psServico);
    // A file in the unit's ".d" folder adds to the unit without editing its main file. An interval
    // of 0 turns off systemd's start limit, which would otherwise stop the restarts after several
    // quick failures.
    const std::string pasta = plat::joinPath(plat::systemdUnitDir(), unidade + ".d");
    plat::createDirectories(pasta);
    plat::writeFileAtomically(plat::joinPath(pasta, "10-recuperacao.conf"),
                              "# Recovery actions: start again 500 ms after any end, without "
                              "a limit.\n"
                              "[Unit]\n"
                              "StartLimitIntervalSec=0\n"
                              "\n"
                              "[Service]\n"
                              "Restart=always\n"
                              "RestartSec=500ms\n",
                              0644,
                              plat::ModeRule::Force);
    // systemd uses the new file only after a reload. If this fails the file stays in place, but
    // the function still reports failure.
    const auto recarga = plat::runSystemctl({ "daemon-reload" });
    if (!recarga.succeeded()) {
      throw plat::Exception("systemctl daemon-reload: " +
                            (recarga.signal ? "signal " + std::to_string(recarga.signal)
                                            : "status " + std::to_string(recarga.exitCode)) +
                            " " + plat::trim(recarga.errorOutput));
    }
    return true;
  } catch (const std::exception& e) {
    GravaLogErro("ConfiguraRecuperacaoServico: " + std::string(psServico) + " - " + e.what());
  }
  const std::string primeira = "Não foi possivel colocar as configurações de Recuperação.";
  const std::string segunda = "Favor fazer manualmente.";
  // Reached only after a failure. The callback receives the two sentences on separate lines.
  if (aviso) {
    aviso(TituloAplicacao(), primeira + "\r\n" + segunda);
  } else {
    // One log line per entry: the line break becomes a blank.
    GravaLog(primeira + " " + segunda);
  }
  return false;
}

// ---------------------------------------------------------------------------

namespace {

struct ServicoSystemd
{
  std::string nome;      // unit name without ".service"
  std::string descricao; // Description
  std::string caminho;   // the command line of ExecStart
  bool rodando = false;
};

// The command line of an ExecStart value, "{ path=/x ; argv[]=/x -a ; ... }".
std::string linhaDeComando(const std::string& execStart)
{
  // argv[] is tried first because it carries the arguments; path holds only the executable. The
  // example above gives "/x -a". A value with neither field is returned whole.
  for (const std::string_view campo : { "argv[]=", "path=" }) {
    const auto inicio = execStart.find(campo);
    if (inicio == std::string::npos) {
      continue;
    }
    const auto de = inicio + campo.size();
    const auto ate = execStart.find(" ;", de);
    return execStart.substr(de, ate == std::string::npos ? std::string::npos : ate - de);
  }
  return execStart;
}

// The blocks of "systemctl show" (one per unit, separated by blank lines) by Id.
std::map<std::string, ServicoSystemd> leBlocos(const std::string& saida)
{
  std::map<std::string, ServicoSystemd> servicos;
  std::map<std::string, std::string> bloco;
  // Closes the block read so far. One without an Id is dropped, which also makes repeated blank
  // lines harmless.
  auto fecha = [&] {
    const auto id = bloco.find("Id");
    if (id != bloco.end() && !id->second.empty()) {
      ServicoSystemd s;
      s.nome = terminaCom(id->second, ".service")
                 ? id->second.substr(0, id->second.size() - std::string_view(".service").size())
                 : id->second;
      // Indexing the map yields empty text for a property that systemctl did not print.
      s.descricao = bloco["Description"];
      s.caminho = linhaDeComando(bloco["ExecStart"]);
      s.rodando = bloco["SubState"] == "running";
      servicos.emplace(id->second, std::move(s));
    }
    bloco.clear();
  };
  std::istringstream linhas(saida);
  for (std::string linha; std::getline(linhas, linha);) {
    if (linha.empty()) {
      fecha();
      continue;
    }
    // Splits at the first '=' only, because ExecStart values contain more of them. If a property
    // repeats within a block, emplace keeps its first value.
    const auto igual = linha.find('=');
    if (igual != std::string::npos) {
      bloco.emplace(linha.substr(0, igual), linha.substr(igual + 1));
    }
  }
  // The last block has no blank line after it, so it is closed here.
  fecha();
  return servicos;
}

std::string falhaSystemctl(const std::vector<std::string>& argumentos, const plat::ProcessResult& r)
{
  const std::string erro = plat::trim(r.errorOutput);
  // Names the subcommand from the first argument, so the list must not be empty. A signal takes
  // precedence over the exit status.
  return "systemctl " + argumentos.front() + " failed (" +
         (r.signal ? "signal " + std::to_string(r.signal)
                   : "status " + std::to_string(r.exitCode)) +
         ")" + (erro.empty() ? "" : ": " + erro);
}

// The running services: the one of the calling process first, then systemd's list.
std::vector<ServicoSystemd> servicosRodando()
{
  std::vector<std::string> unidades;
  char* propria = nullptr;
  // Pid 0 stands for the calling process. Outside a service the call fails or gives a unit of
  // another type, and the list simply starts without it.
  if (sd_pid_get_unit(0, &propria) >= 0 && propria && terminaCom(propria, ".service")) {
    unidades.emplace_back(propria);
  }
  // The string was allocated by sd-login and is ours to free; it has already been copied, and free
  // accepts null.
  std::free(propria);

  const std::vector<std::string> lista{ "list-units",  "--type=service", "--state=running",
                                        "--no-legend", "--plain",        "--no-pager" };
  GravaLog("SYSTEMD QUERY: systemctl " + plat::commandLineText(lista));
  const auto listadas = plat::runSystemctl(lista, std::chrono::seconds(30));
  if (!listadas.succeeded()) {
    throw plat::Exception(falhaSystemctl(lista, listadas));
  }
  std::istringstream linhas(listadas.output);
  for (std::string linha; std::getline(linhas, linha);) {
    std::istringstream campos(linha);
    std::string unidade;
    campos >> unidade;
    // The duplicate test keeps the caller's own unit in first place when systemd lists it again.
    if (terminaCom(unidade, ".service") && plat::isValidUnitName(unidade) &&
        std::find(unidades.begin(), unidades.end(), unidade) == unidades.end()) {
      unidades.push_back(unidade);
    }
  }
  // "show" without unit names would describe the service manager itself, so it must not be run
  // with an empty list.
  if (unidades.empty()) {
    return {};
  }

  // The "--" ends the options, so a unit name that begins with a dash is still read as a name.
  std::vector<std::string> mostra{ "show",
                                   "--property=Id",
                                   "--property=Description",
                                   "--property=ExecStart",
                                   "--property=SubState",
                                   "--no-pager",
                                   "--" };
  mostra.insert(mostra.end(), unidades.begin(), unidades.end());
  const auto detalhes = plat::runSystemctl(mostra, std::chrono::seconds(30));
  if (!detalhes.succeeded()) {
    throw plat::Exception(falhaSystemctl(mostra, detalhes));
  }
  const auto blocos = leBlocos(detalhes.output);
  std::vector<ServicoSystemd> servicos;
  // Walks the unit list rather than the map, which is sorted by Id, to preserve the order. Units
  // that stopped between the two calls are left out.
  for (const auto& unidade : unidades) {
    const auto s = blocos.find(unidade);
    if (s != blocos.end() && s->second.rodando) {
      servicos.push_back(s->second);
    }
  }
  return servicos;
}

} // namespace

std::string GetServiceNameByExe(std::string_view psExe)
{
  std::string resultado;
  GravaLog("GetServiceNameByExe: INICIO - exe=" + std::string(psExe));
  try {
    const auto servicos = servicosRodando();
    GravaLog("Iterando serviços retornados...");
    const std::string procurado = minusculas(psExe);
    for (const auto& s : servicos) {
      GravaLog("Service encontrado: Name=" + s.nome + " | Display=" + s.descricao +
               " | Path=" + s.caminho);
      // Looks for the text anywhere in the command line, ignoring case, so an argument can match
      // as well as the executable. The first match wins, which favours the caller's own service.
      // An empty psExe matches nothing.
      if (!procurado.empty() && minusculas(s.caminho).find(procurado) != std::string::npos) {
        resultado = s.nome;
        GravaLog("MATCH encontrado! Serviço = " + s.nome);
        break;
      }
    }
    if (resultado.empty()) {
      GravaLog("Nenhum serviço usando \"" + std::string(psExe) + "\" foi encontrado.");
    }
  } catch (const std::exception& e) {
    // A failure is logged and gives the same empty answer as no match.
    resultado.clear();
    GravaLog("ERRO em GetServiceNameByExe: " + std::string(plat::exceptionClassName(e)) + " - " +
             e.what());
  }
  GravaLog("GetServiceNameByExe: FIM - Resultado=" + resultado);
  return resultado;
}

// ---------------------------------------------------------------------------

std::string GetNomeComputador()
{
  return plat::hostName();
}

std::string GetIPLocal()
{
  std::string escolhido;
  std::string loopback;
  // Interfaces that are down are skipped. Each later address replaces the earlier one of its kind,
  // so the last non-loopback address is returned; a loopback address serves only when there is no
  // other.
  for (const auto& endereco : plat::ipv4Addresses()) {
    if (!endereco.up) {
      continue;
    }
    (endereco.loopback ? loopback : escolhido) = endereco.address;
  }
  return escolhido.empty() ? loopback : escolhido;
}

std::string GetIPPublico()
{
  try {
    const std::string endereco = plat::DeploymentSettings::load().urlIpPublico;
    // Without a configured address no request is made.
    if (endereco.empty()) {
      return {};
    }
    plat::HttpRequest pedido(endereco, plat::HttpMethod::Get);
    // 2000 ms to connect and 2000 ms to read the reply.
    pedido.connectTimeout = std::chrono::milliseconds(2000);
    // Covers both stages together: 2000 + 2000 = 4000 ms.
    pedido.timeout = std::chrono::milliseconds(4000);
    // An address is at most 15 characters: a longer reply is something else.
    pedido.maxResponseBytes = 256;
    const auto resposta = plat::HttpClient().send(pedido);
    if (!resposta.isSuccess()) {
      return {};
    }
    const std::string ip = plat::trim(resposta.body);
    // The body is accepted only as a bare IPv4 address, so an error page sent with a success
    // status gives empty text.
    return plat::isValidIPv4(ip) ? ip : std::string();
  } catch (...) {
    return {};
  }
}

std::string GetMacAddress(int piIndice)
{
  return GetMacAddress(piIndice, "/sys/class/net");
}

std::string GetMacAddress(int piIndice, const std::string& psRaizSys)
{
  const std::string semEndereco = "-----";
  const auto adaptadores = plat::networkAdapters(psRaizSys);
  // The sign is tested first, because a negative index cast to size_t would become a huge number.
  if (piIndice < 0 || static_cast<std::size_t>(piIndice) >= adaptadores.size()) {
    return semEndereco;
  }
  const std::string& endereco = adaptadores[static_cast<std::size_t>(piIndice)].address;
  std::string texto;
  bool todosZero = true;
  std::size_t i = 0;
  // Reads hex pairs separated by colons and writes them in upper case with dashes:
  // "00:1a:2b:3c:4d:5e" becomes "00-1A-2B-3C-4D-5E". Anything else gives the placeholder.
  while (i < endereco.size()) {
    if (i + 2 > endereco.size() || !std::isxdigit(static_cast<unsigned char>(endereco[i])) ||
        !std::isxdigit(static_cast<unsigned char>(endereco[i + 1]))) {
      return semEndereco;
    }
    todosZero = todosZero && endereco[i] == '0' && endereco[i + 1] == '0';
    texto += texto.empty() ? "" : "-";
    texto += static_cast<char>(std::toupper(static_cast<unsigned char>(endereco[i])));
    texto += static_cast<char>(std::toupper(static_cast<unsigned char>(endereco[i + 1])));
    i += 2;
    if (i < endereco.size()) {
      // A colon must be followed by another pair, so a trailing one is refused.
      if (endereco[i] != ':' || i + 1 == endereco.size()) {
        return semEndereco;
      }
      ++i;
    }
  }
  // An address of zeros only, as the loopback interface has, counts as no address.
  return texto.empty() || todosZero ? semEndereco : texto;
}

bool IsConectadoInternet()
{
  return IsConectadoInternet("/proc/net");
}

bool IsConectadoInternet(const std::string& psRaizProcNet)
{
  // True means the machine has a default route; no remote host is contacted.
  return plat::hasDefaultRoute(psRaizProcNet);
}

// ---------------------------------------------------------------------------

bool TabelaExiste(plat::PgConnection& pConexao, std::string_view psTabela)
{
  // libpq would cut a parameter at a NUL byte and look up another name.
  if (psTabela.find('\0') != std::string_view::npos) {
    return false;
  }
  try {
    // The name is bound as a parameter, not pasted into the statement. It must match the stored
    // case, which PostgreSQL folds to lower for names created without quotes, and a table in any
    // visible schema counts.
    const auto r = pConexao.exec(
      "SELECT coalesce(table_name, '') FROM information_schema.tables WHERE table_name = $1",
      { std::string(psTabela) });
    return r.rowCount() > 0 && !r.asText(0, 0).empty();
  } catch (...) {
    // A failed query looks the same as a missing table, so false alone does not prove that the
    // table is absent.
    return false;
  }
}

std::string GetParametroConexao(const plat::PgConnection& pConexao, std::string_view psNome)
{
  if (!pConexao.isConnected()) {
    return {};
  }
  // Names are matched ignoring case, and an unlisted one gives empty text.
  const std::string nome = minusculas(psNome);
  std::string valor;
  if (nome == "server") {
    valor = pConexao.host();
  } else if (nome == "database") {
    valor = pConexao.database();
  } else if (nome == "port") {
    valor = pConexao.port();
  } else if (nome == "user_name") {
    valor = pConexao.user();
  } else if (nome == "driverid") {
    valor = "PG";
  } else if (nome == "applicationname") {
    valor = pConexao.applicationName();
  }
  const std::u32string pontos = plat::toUtf32(valor);
  // Cuts at 100 code points instead of bytes, so a multi-byte character is never split.
  return pontos.size() > 100 ? plat::toUtf8(pontos.substr(0, 100)) : valor;
}
