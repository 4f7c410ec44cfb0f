#pragma once

// The executable's text log: one file per executable,
// "<root>/LOG/<name>/<name>.log", rotated at 10 MiB into numbered ZIP archives
// "<name>.<n>.log.zip" (0 newest .. 999 oldest) beside it. Two writers stand
// behind GravaLog() (ucGlobal.h):
//  - the direct writer appends each line with its own open/append/close and
//    checks the size every 101st write;
//  - the queued logger TFastLogger takes lines into memory and its writer
//    thread writes them out in batches every 50 ms.
// Both append with O_APPEND under a shared file lock, and the rotation runs
// under an exclusive one, so the service and the configurator can write the
// same file at once without losing or overwriting lines.
// Whatever the umask, the log file and its archives are made 0640 and the
// folders the writers make 0750; a log file found open to others (an older
// version's) loses that access when a writer opens it.

#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

/// Size at which a log file is rotated: 10 MiB.
inline constexpr std::int64_t kTamanhoMaximoLog = 10 * 1024 * 1024;

/// Number of archives kept: 0 .. kArquivosZipLog - 1.
inline constexpr int kArquivosZipLog = 1000;

/// One log line: "yyyy-mm-dd hh:nn:ss.zzz" (local time; ":" is the process's
/// time separator), " ", the message as given, CR LF.
std::string FormataLinhaLog(std::chrono::system_clock::time_point quando,
                            std::string_view mensagem);

/// The message of one line of the log as a reader that splits the file at line
/// feeds sees it (plat::LogTail): without the stamp and blank that
/// FormataLinhaLog puts in front. A line without them, the continuation of a
/// message that holds a line feed, is its own message.
std::string_view MensagemDaLinhaLog(std::string_view linha);

/// GravaLog() of the message with the defaults.
void Logar(std::string_view psMensagem) noexcept;

/// Path of this executable's log file: C:\Brantix\LOG\<name>\<name>.log under
/// the root (name as GetNomeExecutavel() gives it).
std::string GetArquivoLog();

/// Path of archive number `n` of a log file: "<log without extension>.<n>.log.zip".
std::string GetArquivoZipLog(const std::string& psArquivo, int n);

/// The direct writer's size check: on every 101st call, rotates the file when
/// it holds at least 10 MiB.
void VerificaRotacaoLog(const std::string& psArquivo);

/// Turns the log file into archive 0, shifting the older archives up by one
/// (999 is dropped). The archive is written under a temporary name first and
/// the log is emptied only after the archive is in place, so a failure never
/// loses lines; the failure is reported (see DefineRelatorioFalhaRotacao) and
/// the rotation is tried again at the next size check.
void RotacionaLog(const std::string& psArquivo);

/// Receives the text " Erro: <reason>" of a failed rotation, after every lock
/// is released. Without one (the service) the text is written to the log; the
/// configurator may set one that shows a message. An empty function resets.
using RelatorioFalhaRotacao = std::function<void(const std::string& texto)>;
void DefineRelatorioFalhaRotacao(RelatorioFalhaRotacao relatorio);

/// Creates the process's queued logger for GetArquivoLog() with the 10 MiB
/// limit, once: later calls do nothing until FinalizaLogRapido(). If the log
/// file cannot be opened no logger is made and GravaLog() keeps to the direct
/// writer.
void IniciaLogRapido();

/// Frees the process's queued logger (system management at stop; the program
/// before it ends): every queued line is written first. Lines logged from now
/// on go to the direct writer. Safe while other threads log.
void FinalizaLogRapido();

/// True while the process's queued logger exists.
bool LogRapidoCriado();

/// The queued logger: callers only append a stamped line to memory; the writer
/// thread writes the queue out every 50 ms (sooner when much is waiting) in one
/// write, UTF-8, and rotates the file at the size limit. Enqueueing never waits
/// for the disk, a rotation or another process.
class TFastLogger
{
public:
  /// Opens (creating when missing, with its own path as first line)
  /// `APasta` + `AAplicativo` + ".log" and starts the writer thread. `clock`
  /// stamps the lines and makes the 3000 ms pause of a rotation. Throws
  /// plat::Exception when the folder or file cannot be made or opened.
  TFastLogger(const std::string& APasta,
              const std::string& AAplicativo,
              int AMaxSizeMB,
              plat::Clock& clock = plat::systemClock());

  /// Stops accepting lines, stops the writer thread and writes every line
  /// still queued.
  ~TFastLogger();

  TFastLogger(const TFastLogger&) = delete;
  TFastLogger& operator=(const TFastLogger&) = delete;

  /// Stamps and queues one line (the message is used as given).
  void Log(std::string_view Msg);
  /// The same, stamped with `quando` instead of the moment of the call.
  void Log(std::string_view Msg, std::chrono::system_clock::time_point quando);

  /// Writes every queued line on the calling thread, then rotates when the
  /// limit is reached. Throws plat::Exception when the file cannot be
  /// written; the lines not written stay queued for the next batch.
  void ProcessQueue();

  /// ProcessQueue(), for callers that want the lines on disk now.
  void Flush();

  /// Full path of the log file.
  const std::string FArquivo;

  /// Lines are accepted and written while True.
  std::atomic<bool> FActive{ true };

private:
  // Creates the missing log file with `psTexto` as its one line; False when
  // it exists already or cannot be made.
  bool CriaArquivoSeNaoExiste(const std::string& psTexto);
  // Size check and rotation; gives the failure text, "" when none.
  std::string RotacionaSeNecessario();
  void openFile();
  void reopenIfReplaced();
  void writeOut();
  void run();

  plat::Clock& m_clock;
  const std::int64_t m_limite;

  std::mutex m_queueMutex; // guards m_pending, m_stop
  std::condition_variable m_wake;
  std::string m_pending; // complete lines waiting, in arrival order
  bool m_stop = false;

  std::mutex m_writeMutex; // guards the file and m_writing
  std::string m_writing;   // taken from the queue, not yet on disk
  int m_fd = -1;

  std::thread m_thread;
};

// Used by GravaLog(): queue a prepared message on the process's queued logger
// (False when there is none), or append it with the direct writer.
// `quando` stamps the line (a line held back and written later keeps the
// moment it was logged); without it, the moment of the call.
bool EnfileiraLogRapido(std::string_view mensagem,
                        bool descarregar,
                        std::optional<std::chrono::system_clock::time_point> quando = std::nullopt);
bool GravaLogDireto(std::string_view mensagem,
                    std::optional<std::chrono::system_clock::time_point> quando = std::nullopt);
