#include "foundation/ucLogs.h"

#include "foundation/ucGlobal.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/FormatSettings.h"
#include "platform/Paths.h"
#include "platform/UniqueFd.h"
#include "platform/ZipWriter.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";
// Lines hold customers' documents and plates: the log, its archives and its
// folders are the owner's and the group's, never everyone's, whatever the umask.
constexpr mode_t kModoArquivoLog = 0640;
constexpr mode_t kModoPastaLog = 0750;
// Much waiting in memory wakes the writer before its 50 ms are up.
constexpr std::size_t kAcordaEscritor = 1 << 20;
// A burst can leave big buffers behind; beyond this they are given back.
constexpr std::size_t kCapacidadeMantida = 16u << 20;

std::string erroSistema()
{
  return std::strerror(errno);
}

using Fd = plat::UniqueFd;

bool trava(int fd, int operacao)
{
  while (::flock(fd, operacao) != 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

// Formats "yyyy-mm-dd hh:nn:ss.zzz" into `out` (23 characters). The part up to
// the seconds is computed once per second and thread.
std::size_t formataCarimbo(std::chrono::system_clock::time_point quando, char* out)
{
  const auto ms =
    std::chrono::duration_cast<std::chrono::milliseconds>(quando.time_since_epoch()).count();
  std::int64_t segundos = ms / 1000;
  auto milis = static_cast<int>(ms % 1000);
  if (milis < 0) {
    milis += 1000;
    --segundos;
  }
  const char separador = plat::formatSettings().timeSeparator();
  thread_local std::int64_t t_segundos = INT64_MIN;
  thread_local char t_separador = 0;
  thread_local char t_texto[20];
  if (segundos != t_segundos || separador != t_separador) {
    const auto t = static_cast<std::time_t>(segundos);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto dois = [](char* p, int v) {
      p[0] = static_cast<char>('0' + v / 10 % 10);
      p[1] = static_cast<char>('0' + v % 10);
    };
    const int ano = tm.tm_year + 1900;
    dois(t_texto, ano / 100);
    dois(t_texto + 2, ano % 100);
    t_texto[4] = '-';
    dois(t_texto + 5, tm.tm_mon + 1);
    t_texto[7] = '-';
    dois(t_texto + 8, tm.tm_mday);
    t_texto[10] = ' ';
    dois(t_texto + 11, tm.tm_hour);
    t_texto[13] = separador;
    dois(t_texto + 14, tm.tm_min);
    t_texto[16] = separador;
    dois(t_texto + 17, tm.tm_sec);
    t_segundos = segundos;
    t_separador = separador;
  }
  std::memcpy(out, t_texto, 19);
  out[19] = '.';
  out[20] = static_cast<char>('0' + milis / 100);
  out[21] = static_cast<char>('0' + milis / 10 % 10);
  out[22] = static_cast<char>('0' + milis % 10);
  return 23;
}

std::string semExtensao(const std::string& arquivo)
{
  const auto ponto = arquivo.rfind('.');
  const auto barra = arquivo.rfind('/');
  if (ponto == std::string::npos || (barra != std::string::npos && ponto < barra)) {
    return arquivo;
  }
  return arquivo.substr(0, ponto);
}

// Turns the log file into archive 0 when it holds at least `minimo` bytes,
// under an exclusive lock on the file (the size is checked after taking it:
// another process may have rotated meanwhile). The archive is made under a
// temporary name; the older archives shift only once it exists, and the log
// is emptied only once it is in place. With `bom` the emptied file starts
// again with the UTF-8 byte-order mark. Gives the failure text, "" if none.
std::string rotacionaArquivo(const std::string& arquivo, std::int64_t minimo, bool bom)
{
  Fd fd(::open(arquivo.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() < 0 || !trava(fd.get(), LOCK_EX)) {
    return arquivo + ": " + erroSistema();
  }
  struct stat st
  {};
  if (::fstat(fd.get(), &st) != 0) {
    return arquivo + ": " + erroSistema();
  }
  if (st.st_size < minimo) {
    return {};
  }
  const std::string base = semExtensao(arquivo);
  const std::string temporario =
    GetArquivoZipLog(arquivo, 0) + "." + std::to_string(::getpid()) + ".tmp";
  try {
    plat::ZipWriter zip(temporario, kModoArquivoLog);
    zip.addFile(plat::baseName(base) + ".0.log", arquivo);
    zip.close();
  } catch (const std::exception& e) {
    ::unlink(temporario.c_str());
    return e.what();
  }
  auto falha = [&](const std::string& texto) {
    const std::string mensagem = texto + ": " + erroSistema();
    ::unlink(temporario.c_str());
    return mensagem;
  };
  const std::string ultimo = GetArquivoZipLog(arquivo, kArquivosZipLog - 1);
  if (::unlink(ultimo.c_str()) != 0 && errno != ENOENT) {
    return falha(ultimo);
  }
  for (int n = kArquivosZipLog - 2; n >= 0; --n) {
    const std::string de = GetArquivoZipLog(arquivo, n);
    if (plat::pathExists(de) &&
        ::rename(de.c_str(), GetArquivoZipLog(arquivo, n + 1).c_str()) != 0) {
      return falha(de);
    }
  }
  const std::string zero = GetArquivoZipLog(arquivo, 0);
  if (::rename(temporario.c_str(), zero.c_str()) != 0) {
    return falha(zero);
  }
  if (::ftruncate(fd.get(), 0) != 0) {
    return arquivo + ": " + erroSistema();
  }
  if (bom) {
    plat::writeAll(fd.get(), kBomUtf8);
  }
  return {};
}

// Appends bytes with the direct writer: its own descriptor, O_APPEND, under a
// shared lock so that no rotation runs in between. Each open also takes away
// the access of others that a file of an older version still gives: it costs
// one fstat beside the open, lock and write every line makes anyway.
bool anexaDireto(const std::string& arquivo, std::string_view bytes)
{
  Fd fd(plat::openForAppend(arquivo, kModoArquivoLog));
  if (fd.get() < 0 || !trava(fd.get(), LOCK_SH)) {
    return false;
  }
  return plat::writeAll(fd.get(), bytes);
}

std::mutex g_relatorioMutex;
RelatorioFalhaRotacao g_relatorio;

// Hands a rotation failure to the configured report; false when there is none.
bool relataFalha(const std::string& falha)
{
  RelatorioFalhaRotacao relatorio;
  {
    std::lock_guard lock(g_relatorioMutex);
    relatorio = g_relatorio;
  }
  if (!relatorio) {
    return false;
  }
  try {
    relatorio(" Erro: " + falha);
  } catch (...) {
  }
  return true;
}

void relataFalhaDireto(const std::string& arquivo, const std::string& falha)
{
  if (!falha.empty() && !relataFalha(falha)) {
    anexaDireto(arquivo, FormataLinhaLog(plat::systemClock().now(), " Erro: " + falha));
  }
}

// The process's queued logger. Users of the pointer are counted, so freeing
// waits until no thread is inside it any more; a thread arriving after the
// pointer was cleared falls back to the direct writer.
struct SlotLogRapido
{
  std::atomic<TFastLogger*> logger{ nullptr };
  std::atomic<int> usuarios{ 0 };
  std::mutex ciclo; // serializes creation and freeing
  bool criado = false;

  ~SlotLogRapido() { libera(); }

  void libera()
  {
    std::lock_guard lock(ciclo);
    TFastLogger* atual = logger.exchange(nullptr);
    while (usuarios.load() != 0) {
      std::this_thread::yield();
    }
    delete atual;
    criado = false;
  }
};

SlotLogRapido g_slot;

class UsoSlot
{
public:
  UsoSlot() { g_slot.usuarios.fetch_add(1); }
  ~UsoSlot() { g_slot.usuarios.fetch_sub(1); }
  UsoSlot(const UsoSlot&) = delete;
  UsoSlot& operator=(const UsoSlot&) = delete;
};

} // namespace

// ---------------------------------------------------------------------------

std::string FormataLinhaLog(std::chrono::system_clock::time_point quando, std::string_view mensagem)
{
  char carimbo[24];
  const std::size_t n = formataCarimbo(quando, carimbo);
  std::string linha;
  linha.reserve(n + mensagem.size() + 3);
  linha.append(carimbo, n);
  linha += ' ';
  linha.append(mensagem);
  linha += "\r\n";
  return linha;
}

std::string_view MensagemDaLinhaLog(std::string_view linha)
{
  // "yyyy-mm-dd hh:nn:ss.zzz ": digits, and fixed marks where the time
  // separator (any character) does not stand.
  constexpr std::string_view kForma = "dddd-dd-dd dd?dd?dd.ddd ";
  if (linha.size() < kForma.size()) {
    return linha;
  }
  for (std::size_t i = 0; i < kForma.size(); ++i) {
    const char c = linha[i];
    const bool cabe = kForma[i] == 'd' ? c >= '0' && c <= '9' : kForma[i] == '?' || c == kForma[i];
    if (!cabe) {
      return linha;
    }
  }
  return linha.substr(kForma.size());
}

void Logar(std::string_view psMensagem) noexcept
{
  GravaLog(psMensagem);
}

std::string GetArquivoLog()
{
  const std::string nome = GetNomeExecutavel();
  return plat::brantixPath("C:\\Brantix\\LOG\\" + nome + "\\" + nome + ".log");
}

std::string GetArquivoZipLog(const std::string& psArquivo, int n)
{
  return semExtensao(psArquivo) + "." + std::to_string(n) + ".log.zip";
}

void VerificaRotacaoLog(const std::string& psArquivo)
{
  std::int32_t contador = ContadorGravacoesLog.fetch_add(1) + 1;
  if (contador <= 100) {
    return;
  }
  // Only the thread that resets the counter checks; a racing one goes on.
  if (!ContadorGravacoesLog.compare_exchange_strong(contador, 0)) {
    return;
  }
  struct stat st
  {};
  if (::stat(psArquivo.c_str(), &st) == 0 && st.st_size >= kTamanhoMaximoLog) {
    relataFalhaDireto(psArquivo,
                      rotacionaArquivo(psArquivo, kTamanhoMaximoLog, LogRapidoAtivo.load()));
  }
}

void RotacionaLog(const std::string& psArquivo)
{
  relataFalhaDireto(psArquivo, rotacionaArquivo(psArquivo, 0, LogRapidoAtivo.load()));
}

void DefineRelatorioFalhaRotacao(RelatorioFalhaRotacao relatorio)
{
  std::lock_guard lock(g_relatorioMutex);
  g_relatorio = std::move(relatorio);
}

void IniciaLogRapido()
{
  std::lock_guard lock(g_slot.ciclo);
  if (g_slot.criado) {
    return;
  }
  const std::string nome = GetNomeExecutavel();
  try {
    const std::string pasta = plat::brantixPath("C:\\Brantix\\LOG\\" + nome + "\\");
    g_slot.logger.store(new TFastLogger(pasta, nome, 10));
    g_slot.criado = true;
  } catch (const std::exception&) {
    // No queued logger: GravaLog keeps to the direct writer.
  }
}

void FinalizaLogRapido()
{
  g_slot.libera();
}

bool LogRapidoCriado()
{
  return g_slot.logger.load() != nullptr;
}

bool EnfileiraLogRapido(std::string_view mensagem,
                        bool descarregar,
                        std::optional<std::chrono::system_clock::time_point> quando)
{
  UsoSlot uso;
  TFastLogger* logger = g_slot.logger.load();
  if (!logger) {
    return false;
  }
  if (quando) {
    logger->Log(mensagem, *quando);
  } else {
    logger->Log(mensagem);
  }
  if (descarregar) {
    try {
      logger->ProcessQueue();
    } catch (...) {
      // A log call never stops its caller (the restart that asks for this
      // must still end the process); the lines stay queued.
    }
  }
  return true;
}

bool GravaLogDireto(std::string_view mensagem,
                    std::optional<std::chrono::system_clock::time_point> quando)
{
  try {
    const std::string arquivo = GetArquivoLog();
    plat::createDirectories(plat::dirName(arquivo), kModoPastaLog);
    VerificaRotacaoLog(arquivo);
    return anexaDireto(arquivo,
                       FormataLinhaLog(quando.value_or(plat::systemClock().now()), mensagem));
  } catch (...) {
    return false;
  }
}

// ---------------------------------------------------------------------------

TFastLogger::TFastLogger(const std::string& APasta,
                         const std::string& AAplicativo,
                         int AMaxSizeMB,
                         plat::Clock& clock)
  : FArquivo(plat::resolveCaseInsensitive(APasta, AAplicativo + ".log"))
  , m_clock(clock)
  , m_limite(static_cast<std::int64_t>(AMaxSizeMB) * 1024 * 1024)
{
  plat::createDirectories(APasta, kModoPastaLog);
  CriaArquivoSeNaoExiste(FArquivo);
  openFile();
  m_thread = std::thread([this] { run(); });
}

TFastLogger::~TFastLogger()
{
  FActive.store(false);
  {
    std::lock_guard lock(m_queueMutex);
    m_stop = true;
  }
  m_wake.notify_all();
  m_thread.join();
  std::lock_guard lock(m_writeMutex);
  try {
    writeOut();
  } catch (...) {
  }
  ::close(m_fd);
}

bool TFastLogger::CriaArquivoSeNaoExiste(const std::string& psTexto)
{
  // The file appears with its first line already in it: written under a
  // temporary name and linked into place, which fails when the file exists.
  // Creating it empty and writing afterwards would overwrite the lines that
  // the direct writer appends in between.
  std::string temporario = FArquivo + ".XXXXXX";
  Fd fd(::mkostemp(temporario.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    return false;
  }
  const bool criado = ::fchmod(fd.get(), kModoArquivoLog) == 0 &&
                      plat::writeAll(fd.get(), psTexto + "\r\n") &&
                      ::link(temporario.c_str(), FArquivo.c_str()) == 0;
  ::unlink(temporario.c_str());
  return criado;
}

void TFastLogger::openFile()
{
  // A file an older version left open to others is closed to them here, once
  // per open: it is emptied in place at each rotation and would stay so.
  const int fd = plat::openForAppend(FArquivo, kModoArquivoLog);
  if (fd < 0) {
    throw plat::Exception("Cannot open " + FArquivo + ": " + erroSistema());
  }
  // An empty file starts with the byte-order mark; the exclusive lock keeps
  // another process from writing its first line in between.
  struct stat st
  {};
  if (trava(fd, LOCK_EX)) {
    if (::fstat(fd, &st) == 0 && st.st_size == 0) {
      plat::writeAll(fd, kBomUtf8);
    }
    trava(fd, LOCK_UN);
  }
  if (m_fd >= 0) {
    ::close(m_fd);
  }
  m_fd = fd;
}

void TFastLogger::reopenIfReplaced()
{
  // Someone may have deleted or replaced the log file: write to the one that
  // is there, not to a file nobody can see.
  struct stat aberto
  {};
  struct stat atual
  {};
  if (::fstat(m_fd, &aberto) == 0 && ::stat(FArquivo.c_str(), &atual) == 0 &&
      aberto.st_ino == atual.st_ino && aberto.st_dev == atual.st_dev) {
    return;
  }
  CriaArquivoSeNaoExiste(FArquivo);
  openFile();
}

void TFastLogger::Log(std::string_view Msg)
{
  Log(Msg, m_clock.now());
}

void TFastLogger::Log(std::string_view Msg, std::chrono::system_clock::time_point quando)
{
  if (!FActive.load(std::memory_order_relaxed)) {
    return;
  }
  char carimbo[24];
  const std::size_t n = formataCarimbo(quando, carimbo);
  bool acorda = false;
  {
    std::lock_guard lock(m_queueMutex);
    const std::size_t antes = m_pending.size();
    m_pending.append(carimbo, n);
    m_pending += ' ';
    m_pending.append(Msg);
    m_pending += "\r\n";
    acorda = antes < kAcordaEscritor && m_pending.size() >= kAcordaEscritor;
  }
  if (acorda) {
    m_wake.notify_one();
  }
}

void TFastLogger::writeOut()
{
  {
    std::lock_guard lock(m_queueMutex);
    if (m_writing.empty()) {
      m_writing.swap(m_pending); // the queue gets the emptied buffer back
    } else {
      m_writing += m_pending;
      m_pending.clear();
    }
  }
  if (m_writing.empty()) {
    return;
  }
  reopenIfReplaced();
  if (!trava(m_fd, LOCK_SH)) {
    throw plat::Exception("Cannot lock " + FArquivo + ": " + erroSistema());
  }
  std::string_view resto = m_writing;
  while (!resto.empty()) {
    const ssize_t n = ::write(m_fd, resto.data(), resto.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      const std::string mensagem = "Cannot write " + FArquivo + ": " + erroSistema();
      m_writing.erase(0, m_writing.size() - resto.size()); // keep what did not go out
      trava(m_fd, LOCK_UN);
      throw plat::Exception(mensagem);
    }
    resto.remove_prefix(static_cast<std::size_t>(n));
  }
  trava(m_fd, LOCK_UN);
  m_writing.clear();
  if (m_writing.capacity() > kCapacidadeMantida) {
    m_writing.shrink_to_fit();
  }
}

std::string TFastLogger::RotacionaSeNecessario()
{
  struct stat st
  {};
  if (::fstat(m_fd, &st) != 0 || st.st_size < m_limite) {
    return {};
  }
  m_clock.sleepFor(std::chrono::milliseconds(3000));
  std::string falha = rotacionaArquivo(FArquivo, m_limite, true);
  try {
    reopenIfReplaced();
  } catch (const std::exception& e) {
    falha += falha.empty() ? e.what() : std::string("; ") + e.what();
  }
  return falha;
}

void TFastLogger::ProcessQueue()
{
  if (!FActive.load()) {
    return;
  }
  std::string falha;
  {
    std::lock_guard lock(m_writeMutex);
    writeOut();
    falha = RotacionaSeNecessario();
  }
  // Reported once the file and the writer are free again.
  if (!falha.empty() && !relataFalha(falha)) {
    Log(" Erro: " + falha);
  }
}

void TFastLogger::Flush()
{
  ProcessQueue();
}

void TFastLogger::run()
{
  std::unique_lock lock(m_queueMutex);
  while (!m_stop) {
    m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] {
      return m_stop || m_pending.size() >= kAcordaEscritor;
    });
    if (m_stop) {
      break;
    }
    lock.unlock();
    try {
      ProcessQueue();
    } catch (...) {
      // The lines stay queued; the next cycle tries again.
    }
    lock.lock();
  }
}
