#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "platform/CommandLine.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/Paths.h"
#include "support/FileMode.h"
#include "support/ManualClock.h"
#include "support/ScopedRoot.h"
#include "support/ZipContents.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <regex>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string kLog = "LOG/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.log";
const std::string kBom = "\xEF\xBB\xBF";

std::size_t count(const std::string& text, const std::string& what)
{
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
    ++n;
  }
  return n;
}

// A point in time given in UTC, for tests that run with TZ=UTC0.
std::chrono::system_clock::time_point utc(int y, int mo, int d, int h, int mi, int s, int ms)
{
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return std::chrono::system_clock::from_time_t(::timegm(&tm)) + std::chrono::milliseconds(ms);
}

class ScopedTz
{
public:
  explicit ScopedTz(const char* tz)
  {
    if (const char* old = std::getenv("TZ")) {
      m_had = true;
      m_old = old;
    }
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ScopedTz()
  {
    if (m_had) {
      ::setenv("TZ", m_old.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

private:
  bool m_had = false;
  std::string m_old;
};

// The process's umask for the life of the object (it is process-wide: only
// for tests that start no other thread that makes files meanwhile).
using testsupport::modeOf;

class ScopedUmask
{
public:
  explicit ScopedUmask(mode_t mask)
    : m_old(::umask(mask))
  {}
  ~ScopedUmask() { ::umask(m_old); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
  mode_t m_old;
};

// Every test starts with the direct writer, a fresh root and no queued logger.
class Logs : public ::testing::Test
{
protected:
  void SetUp() override { reset(); }
  void TearDown() override
  {
    reset();
    DefineRelatorioFalhaRotacao({});
  }
  static void reset()
  {
    FinalizaLogRapido();
    LogRapidoAtivo = false;
    ContadorGravacoesLog = 0;
    plat::setArguments({});
  }
  std::string log() const { return root.read(kLog); }
  std::string zip(int n) const { return GetArquivoZipLog(root.file(kLog), n); }
  // A log file of `size` bytes (sparse, so made at once).
  void makeLog(off_t size) const
  {
    root.write(kLog, "inicio\r\n");
    ASSERT_EQ(::truncate(root.file(kLog).c_str(), size), 0);
  }

  testsupport::ScopedRoot root;
};

} // namespace

TEST(LogLine, HasTheExactFormat)
{
  ScopedTz tz("UTC0");
  EXPECT_EQ(FormataLinhaLog(utc(2026, 4, 5, 7, 8, 9, 12), "mensagem"),
            "2026-04-05 07:08:09.012 mensagem\r\n");
  EXPECT_EQ(FormataLinhaLog(utc(1999, 12, 31, 23, 59, 59, 999), ""),
            "1999-12-31 23:59:59.999 \r\n");
  plat::formatSettings().setTimeSeparator('.');
  EXPECT_EQ(FormataLinhaLog(utc(2026, 4, 5, 7, 8, 9, 0), "m"), "2026-04-05 07.08.09.000 m\r\n");
  plat::formatSettings().setTimeSeparator(':');
  EXPECT_EQ(FormataLinhaLog(utc(2026, 4, 5, 7, 8, 9, 0), "m"), "2026-04-05 07:08:09.000 m\r\n");
}

TEST(LogLine, ItsMessageIsWhatFollowsTheStamp)
{
  const struct
  {
    std::string_view linha;
    std::string_view mensagem;
  } casos[] = {
    { "2026-04-05 07:08:09.012 mensagem", "mensagem" },
    { "2026-04-05 07.08.09.012 outro separador", "outro separador" },
    { "1999-12-31 23:59:59.999 ", "" },
    { "2026-04-05 07:08:09.012 2026-04-05 07:08:09.012 x", "2026-04-05 07:08:09.012 x" },
    { "continuacao de uma mensagem com quebra", "continuacao de uma mensagem com quebra" },
    { "2026-04-05 07:08:09.012", "2026-04-05 07:08:09.012" },
    { "2026-04-05 07:08:09,012 virgula", "2026-04-05 07:08:09,012 virgula" },
    { "2026-4-05 07:08:09.012 curto", "2026-4-05 07:08:09.012 curto" },
    { "", "" },
  };
  for (const auto& c : casos) {
    EXPECT_EQ(MensagemDaLinhaLog(c.linha), c.mensagem) << c.linha;
  }
}

TEST_F(Logs, DirectWriterAppendsOneCleanLinePerMessage)
{
  EXPECT_EQ(GetArquivoLog(), root.file(kLog));
  EXPECT_FALSE(GravaLog("  \t "));
  EXPECT_FALSE(GravaLog(""));
  EXPECT_FALSE(root.exists(kLog));

  EXPECT_TRUE(GravaLog("Ação concluída"));
  GravaLogErro("falhou");
  Logar("è fica");
  EXPECT_TRUE(GravaLog("Ação", false));
  EXPECT_TRUE(GravaLog(std::string("nul\0no meio \xFF\xC3", 14)));
  const std::string grande(1 << 20, 'x');
  EXPECT_TRUE(GravaLog(grande));

  const std::string text = log();
  EXPECT_NE(text.substr(0, 3), kBom);
  const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
  std::vector<std::string> messages;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto end = text.find("\r\n", i);
    ASSERT_NE(end, std::string::npos);
    const std::string l = text.substr(i, end - i);
    ASSERT_TRUE(std::regex_match(l.substr(0, 24), stamp)) << l.substr(0, 80);
    messages.push_back(l.substr(24));
    i = end + 2;
  }
  ASSERT_EQ(messages.size(), 6u);
  EXPECT_EQ(messages[0], "Acao concluida");
  EXPECT_EQ(messages[1], "ERRO->falhou");
  EXPECT_EQ(messages[2], "è fica");
  EXPECT_EQ(messages[3], "Ação");
  EXPECT_EQ(messages[4], "nul\xEF\xBF\xBDno meio \xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(messages[5], grande);

  // A folder that cannot be made loses the line without raising.
  std::filesystem::remove_all(root.file("LOG"));
  root.write("LOG", "um arquivo no lugar da pasta");
  EXPECT_FALSE(GravaLog("perdida"));
}

TEST_F(Logs, DirectWriterChecksTheSizeOnEvery101stWrite)
{
  makeLog(kTamanhoMaximoLog);
  for (int i = 0; i < 100; ++i) {
    VerificaRotacaoLog(root.file(kLog));
  }
  EXPECT_FALSE(plat::pathExists(zip(0)));
  VerificaRotacaoLog(root.file(kLog)); // the 101st
  EXPECT_TRUE(plat::pathExists(zip(0)));
  EXPECT_EQ(ContadorGravacoesLog, 0);
  EXPECT_EQ(log(), ""); // the direct writer's file starts empty again

  // Exactly at the limit rotates; one byte less does not.
  makeLog(kTamanhoMaximoLog - 1);
  ContadorGravacoesLog = 100;
  VerificaRotacaoLog(root.file(kLog));
  EXPECT_FALSE(plat::pathExists(zip(1)));
  makeLog(kTamanhoMaximoLog);
  ContadorGravacoesLog = 100;
  VerificaRotacaoLog(root.file(kLog));
  EXPECT_TRUE(plat::pathExists(zip(1)));

  // Through GravaLog: the 101st direct write rotates before writing its line.
  makeLog(kTamanhoMaximoLog);
  ContadorGravacoesLog = 0;
  for (int i = 0; i < 101; ++i) {
    GravaLog("linha " + std::to_string(i));
  }
  EXPECT_TRUE(plat::pathExists(zip(2)));
  EXPECT_EQ(count(log(), "\r\n"), 1u);
  EXPECT_NE(log().find(" linha 100\r\n"), std::string::npos);
}

TEST_F(Logs, RotationNumbersArchivesNewestFirstWithOneDeflatedEntry)
{
  for (int i = 0; i < 3; ++i) {
    root.write(kLog, "rotacao " + std::to_string(i) + "\r\n");
    RotacionaLog(root.file(kLog));
  }
  for (int n = 0; n < 3; ++n) {
    const auto entries = testsupport::zipEntries(zip(n));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "ZelvaroMovipagIntegracao.0.log");
    EXPECT_TRUE(entries[0].deflated);
    EXPECT_EQ(entries[0].data, "rotacao " + std::to_string(2 - n) + "\r\n");
  }
  EXPECT_FALSE(plat::pathExists(zip(3)));
  EXPECT_EQ(log(), "");
  // No temporary or copied files are left beside the archives.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(plat::dirName(root.file(kLog)))) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 4u);
}

TEST_F(Logs, WithAllThousandArchivesTheOldestGoesAndTheRestShift)
{
  // Placeholder archives: the shift only renames them, so their text says which they were.
  for (int n = 0; n < kArquivosZipLog; ++n) {
    root.write(kLog.substr(0, kLog.size() - 4) + "." + std::to_string(n) + ".log.zip",
               std::to_string(n));
  }
  root.write(kLog, "mais novo\r\n");
  RotacionaLog(root.file(kLog));
  for (int n = 1; n < kArquivosZipLog; ++n) {
    ASSERT_EQ(root.read(zip(n).substr(root.path().size() + 1)), std::to_string(n - 1)) << n;
  }
  EXPECT_FALSE(plat::pathExists(zip(kArquivosZipLog)));
  EXPECT_EQ(testsupport::zipEntries(zip(0)).at(0).data, "mais novo\r\n");
}

TEST_F(Logs, AFailedRotationLosesNothingAndIsReportedAfterwards)
{
  std::vector<std::string> reports;
  DefineRelatorioFalhaRotacao([&](const std::string& t) { reports.push_back(t); });

  // The archive cannot be written (its temporary name is taken by a folder).
  root.write(kLog, "linhas preciosas\r\n");
  std::filesystem::create_directories(zip(0) + "." + std::to_string(::getpid()) + ".tmp/x");
  RotacionaLog(root.file(kLog));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind(" Erro: ", 0), 0u);
  EXPECT_EQ(log(), "linhas preciosas\r\n");
  EXPECT_FALSE(plat::pathExists(zip(0)));
  std::filesystem::remove_all(zip(0) + "." + std::to_string(::getpid()) + ".tmp");

  // The oldest archive cannot be dropped (number 999 is a folder).
  std::ofstream(zip(0)).close();
  std::filesystem::create_directories(zip(kArquivosZipLog - 1) + "/x");
  RotacionaLog(root.file(kLog));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(log(), "linhas preciosas\r\n");
  EXPECT_EQ(std::filesystem::file_size(zip(0)), 0u); // the old archive 0 is untouched

  // Without a report function the service writes the text to the log itself.
  DefineRelatorioFalhaRotacao({});
  RotacionaLog(root.file(kLog));
  const std::string text = log();
  EXPECT_EQ(text.rfind("linhas preciosas\r\n", 0), 0u);
  EXPECT_NE(text.find("  Erro: "), std::string::npos); // stamp, blank, " Erro: ..."
}

TEST_F(Logs, QueuedLoggerWritesEverythingItWasGiven)
{
  LogRapidoAtivo = true;
  IniciaLogRapido();
  ASSERT_TRUE(LogRapidoCriado());
  IniciaLogRapido(); // once only
  EXPECT_FALSE(GravaLog("Ação na fila"));
  EXPECT_FALSE(GravaLog("   "));
  EXPECT_TRUE(GravaLog("direto", true, "N")); // "N" asks for the direct writer
  EXPECT_FALSE(GravaLog("descarregada", true, "", true));
  // Written on this thread before GravaLog returned.
  EXPECT_NE(log().find(" descarregada\r\n"), std::string::npos);
  GravaLog("ultima antes do fim");
  FinalizaLogRapido();
  EXPECT_FALSE(LogRapidoCriado());

  const std::string text = log();
  // A file created by the queued logger starts with its own path.
  EXPECT_EQ(text.rfind(root.file(kLog) + "\r\n", 0), 0u);
  EXPECT_NE(text.find(" Acao na fila\r\n"), std::string::npos);
  EXPECT_NE(text.find(" direto\r\n"), std::string::npos);
  EXPECT_NE(text.find(" ultima antes do fim\r\n"), std::string::npos);
  EXPECT_LT(text.find(" Acao na fila"), text.find(" descarregada"));

  // After the logger is freed lines still arrive, through the direct writer.
  EXPECT_TRUE(GravaLog("depois do fim"));
  EXPECT_NE(log().find(" depois do fim\r\n"), std::string::npos);
  // A new logger can be made again.
  IniciaLogRapido();
  EXPECT_TRUE(LogRapidoCriado());
}

TEST_F(Logs, QueuedLoggerOnAnEmptyFileStartsWithTheByteOrderMark)
{
  root.write(kLog, "");
  {
    TFastLogger logger(plat::dirName(root.file(kLog)), "ZelvaroMovipagIntegracao", 10);
    logger.Log("x");
  }
  const std::string text = log();
  EXPECT_EQ(text.substr(0, 3), kBom);
  EXPECT_EQ(count(text, "\r\n"), 1u);

  // An existing file is appended to without a mark.
  root.write(kLog, "antes\r\n");
  {
    TFastLogger logger(plat::dirName(root.file(kLog)), "ZelvaroMovipagIntegracao", 10);
    logger.Log("depois");
  }
  EXPECT_EQ(log().rfind("antes\r\n20", 0), 0u);
}

TEST_F(Logs, QueuedLoggerFollowsItsFileWhenItIsRemovedRenamedOrReplaced)
{
  const std::string movido = "LOG/ZelvaroMovipagIntegracao/movido.log";
  const struct
  {
    const char* caso;
    bool renomeia;
    bool novo; // a rotation tool puts an empty file in its place
    std::string inicio;
  } casos[] = {
    { "removed", false, false, root.file(kLog) + "\r\n" },
    { "renamed", true, false, root.file(kLog) + "\r\n" },
    { "replaced", true, true, kBom },
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::filesystem::remove_all(root.file("LOG"));
    TFastLogger logger(plat::dirName(root.file(kLog)), "ZelvaroMovipagIntegracao", 10);
    logger.Log("primeira");
    logger.Flush();
    if (c.renomeia) {
      std::filesystem::rename(root.file(kLog), root.file(movido));
    } else {
      std::filesystem::remove(root.file(kLog));
    }
    if (c.novo) {
      root.write(kLog, "");
    }
    logger.Log("segunda");
    logger.Flush();
    const std::string text = log();
    EXPECT_EQ(text.rfind(c.inicio + "20", 0), 0u) << text;
    EXPECT_NE(text.find(" segunda\r\n"), std::string::npos);
    EXPECT_EQ(text.find(" primeira\r\n"), std::string::npos);
    EXPECT_EQ(root.read(movido).find(" segunda\r\n"), std::string::npos);
  }
}

TEST_F(Logs, QueuedLoggerRotatesAtItsLimitAfterThePause)
{
  testsupport::ManualClock clock;
  TFastLogger logger(plat::dirName(root.file(kLog)), "ZelvaroMovipagIntegracao", 1, clock);
  const std::string line(1000, 'r');
  for (int i = 0; i < 1100; ++i) {
    logger.Log(line);
  }
  logger.ProcessQueue();
  // The writer thread may have taken part of the lines before the limit was
  // reached: every line is either in the archive or in the new file.
  EXPECT_EQ(clock.sleeps(),
            std::vector<std::chrono::milliseconds>{ std::chrono::milliseconds(3000) });
  const auto entries = testsupport::zipEntries(zip(0));
  ASSERT_EQ(entries.size(), 1u);
  const std::size_t archived = count(entries[0].data, line + "\r\n");
  EXPECT_GE(entries[0].data.size(), 1024u * 1024u);
  EXPECT_TRUE(log().rfind(kBom, 0) == 0);
  EXPECT_EQ(archived + count(log(), line + "\r\n"), 1100u);
  EXPECT_FALSE(plat::pathExists(zip(1)));

  logger.Log("depois da rotacao");
  logger.Flush();
  EXPECT_TRUE(log().rfind(kBom + "20", 0) == 0);
  EXPECT_TRUE(log().find(" depois da rotacao\r\n") != std::string::npos);
}

TEST_F(Logs, QueuedLoggerKeepsLinesAWriteFailureCouldNotWrite)
{
  TFastLogger logger(plat::dirName(root.file(kLog)), "ZelvaroMovipagIntegracao", 10);
  logger.Flush();
  const auto size = std::filesystem::file_size(root.file(kLog));
  // The file may grow by 10 bytes only: the next write stops half way.
  struct rlimit old
  {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = old;
  tight.rlim_cur = size + 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  logger.Log(std::string(200, 'a'));
  EXPECT_THROW(logger.ProcessQueue(), plat::Exception);
  logger.Log("seguinte");
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
  std::signal(SIGXFSZ, oldHandler);

  logger.Flush();
  const std::string text = log();
  EXPECT_NE(text.find(" " + std::string(200, 'a') + "\r\n"), std::string::npos);
  EXPECT_NE(text.find(" seguinte\r\n"), std::string::npos);
  EXPECT_EQ(count(text, "\r\n"), 3u);
  // The line cut by the failure goes on where it stopped, not again from its start.
  const auto inicio = text.find("\r\n") + 2;
  EXPECT_EQ(MensagemDaLinhaLog(text.substr(inicio, text.find("\r\n", inicio) - inicio)),
            std::string(200, 'a'));
}

namespace {

// True while a flock request on the file of inode `inode` waits: the kernel
// lists it in /proc/locks behind "->".
bool travaEmEspera(ino_t inode)
{
  std::ifstream locks("/proc/locks");
  const std::string arquivo = ":" + std::to_string(inode) + " ";
  for (std::string linha; std::getline(locks, linha);) {
    if (linha.find("->") != std::string::npos && linha.find(arquivo) != std::string::npos) {
      return true;
    }
  }
  return false;
}

} // namespace

TEST_F(Logs, WritersAndTheRotationWaitForEachOthersLock)
{
  // Another process (the configurator, the service) holds the lock: a rotation
  // holds it exclusively, a writer appending holds it shared. Neither side may
  // go ahead meanwhile, or lines appended between the archive and the emptying
  // would be lost.
  root.write(kLog, "antes\r\n");
  TFastLogger logger(plat::dirName(root.file(kLog)), "ZelvaroMovipagIntegracao", 10);
  const struct
  {
    const char* caso;
    int trava;
    std::function<void()> age;
    std::string linha;
  } casos[] = {
    { "direct writer", LOCK_EX, [] { GravaLog("direta"); }, " direta\r\n" },
    { "queued logger",
      LOCK_EX,
      [&] {
        logger.Log("na fila");
        logger.Flush();
      },
      " na fila\r\n" },
    { "rotation", LOCK_SH, [&] { RotacionaLog(root.file(kLog)); }, "" },
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const int outro = ::open(root.file(kLog).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(outro, 0);
    struct stat st
    {};
    ASSERT_EQ(::fstat(outro, &st), 0);
    ASSERT_EQ(::flock(outro, c.trava), 0);
    std::atomic<bool> feito{ false };
    std::thread acao([&] {
      c.age();
      feito = true;
    });
    while (!feito && !travaEmEspera(st.st_ino)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(feito) << "went ahead while another process held the lock";
    ::close(outro);
    acao.join();
    if (!c.linha.empty()) {
      EXPECT_NE(log().find(c.linha), std::string::npos);
    } else {
      EXPECT_TRUE(plat::pathExists(zip(0)));
    }
  }
}

TEST_F(Logs, EnqueueingDoesNotWaitForTheDisk)
{
  // The log "file" is a pipe nobody reads: once its buffer is full the writer
  // thread blocks in write(), like on a stalled disk.
  std::filesystem::create_directories(plat::dirName(root.file(kLog)));
  ASSERT_EQ(::mkfifo(root.file(kLog).c_str(), 0644), 0);
  const int reader = ::open(root.file(kLog).c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::thread drain;
  {
    TFastLogger logger(plat::dirName(root.file(kLog)), "ZelvaroMovipagIntegracao", 10);
    const std::string line(100, 'p');
    auto producer = std::async(std::launch::async, [&] {
      for (int i = 0; i < 100000; ++i) { // ~12 MB, far beyond the pipe's buffer
        logger.Log(line);
      }
    });
    const bool done = producer.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    EXPECT_TRUE(done) << "Log() waited for the blocked writer";
    // Drain the pipe so the writer and the destructor can finish; the read
    // ends when the logger closes its end.
    ::fcntl(reader, F_SETFL, 0);
    drain = std::thread([reader] {
      char buffer[65536];
      while (::read(reader, buffer, sizeof buffer) > 0) {
      }
    });
    producer.wait();
  }
  drain.join();
  ::close(reader);
}

TEST_F(Logs, LoggingWhileTheLoggerIsFreedLosesNothing)
{
  LogRapidoAtivo = true;
  std::atomic<bool> stop{ false };
  std::atomic<int> written{ 0 };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      // Capped well below the 10 MiB rotation size: every line must stay in the
      // one file this test counts, however slow the machine makes the rounds.
      for (int i = 0; (!stop || i < 200) && i < 50000; ++i) {
        GravaLog("t" + std::to_string(t) + " " + std::to_string(i));
        ++written;
      }
    });
  }
  for (int round = 0; round < 20; ++round) {
    IniciaLogRapido();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    FinalizaLogRapido();
  }
  stop = true;
  for (auto& t : threads) {
    t.join();
  }
  FinalizaLogRapido();
  const std::string text = log();
  std::size_t lines = 0;
  for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    ++lines;
  }
  const std::size_t pathLine = text.rfind(root.file(kLog), 0) == 0 ? 1 : 0;
  EXPECT_EQ(lines - pathLine, static_cast<std::size_t>(written.load()));
}

TEST_F(Logs, WhatTheWritersMakeIsClosedToOthersWhateverTheUmask)
{
  const std::string pasta = plat::dirName(root.file(kLog));
  for (const std::string umask : { "000", "022", "077" }) {
    SCOPED_TRACE("umask " + umask);
    const auto mask = static_cast<mode_t>(std::stoul(umask, nullptr, 8));
    std::filesystem::remove_all(root.file("LOG"));
    {
      ScopedUmask escopo(mask);
      // The direct writer makes both folders and the file; a rotation, the archive.
      ASSERT_TRUE(GravaLog("primeira"));
      RotacionaLog(root.file(kLog));
      GravaLog("depois da rotacao");
    }
    EXPECT_EQ(modeOf(root.file("LOG")), "0750");
    EXPECT_EQ(modeOf(pasta), "0750");
    EXPECT_EQ(modeOf(root.file(kLog)), "0640");
    EXPECT_EQ(modeOf(zip(0)), "0640");
    EXPECT_EQ(testsupport::zipEntries(zip(0)).at(0).data.find(" primeira\r\n"), 23u);

    // The queued logger makes them too, and its rotation the next archive.
    std::filesystem::remove_all(root.file("LOG"));
    {
      ScopedUmask escopo(mask);
      testsupport::ManualClock clock;
      TFastLogger logger(pasta, "ZelvaroMovipagIntegracao", 1, clock);
      logger.Log(std::string(1024 * 1024, 'q'));
      logger.ProcessQueue();
      ASSERT_TRUE(plat::pathExists(zip(0)));
    }
    EXPECT_EQ(modeOf(root.file("LOG")), "0750");
    EXPECT_EQ(modeOf(pasta), "0750");
    EXPECT_EQ(modeOf(root.file(kLog)), "0640");
    EXPECT_EQ(modeOf(zip(0)), "0640");
  }
}

TEST_F(Logs, ALogFileOpenToOthersLosesOnlyTheirAccessWhenAWriterOpensIt)
{
  const struct
  {
    std::string antes;
    std::string depois;
  } casos[] = {
    { "0644", "0640" }, { "0666", "0660" }, { "0604", "0600" }, { "0647", "0640" },
    { "0601", "0600" }, { "0640", "0640" }, { "0600", "0600" }, { "0660", "0660" },
  };
  for (const auto& c : casos) {
    SCOPED_TRACE("from mode " + c.antes);
    const auto antes = static_cast<mode_t>(std::stoul(c.antes, nullptr, 8));
    // The direct writer, which opens the file for each line.
    root.write(kLog, "antiga\r\n");
    ASSERT_EQ(::chmod(root.file(kLog).c_str(), antes), 0);
    ASSERT_TRUE(GravaLog("linha"));
    EXPECT_EQ(modeOf(root.file(kLog)), c.depois);

    // The queued logger, which opens it once.
    ASSERT_EQ(::chmod(root.file(kLog).c_str(), antes), 0);
    {
      TFastLogger logger(plat::dirName(root.file(kLog)), "ZelvaroMovipagIntegracao", 10);
      EXPECT_EQ(modeOf(root.file(kLog)), c.depois);
      logger.Log("na fila");
    }
    // Its lines still go to the same file, after the old ones.
    EXPECT_EQ(log().rfind("antiga\r\n", 0), 0u);
    EXPECT_NE(log().find(" na fila\r\n"), std::string::npos);
  }
}
