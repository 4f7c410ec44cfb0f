// The GUI thread as the main thread: synchronize from other threads, inside
// nested loops, with every kind of exception, and after the loop has ended.

#include "platform/Exception.h"
#include "ui/QtMainThread.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

struct NaoPadrao
{
  int valor;
};

/// Runs `corpo` on a thread and serves the GUI loop until it has finished.
template<typename F>
void emOutraThread(F corpo)
{
  std::atomic<bool> fim{ false };
  std::thread t([&] {
    corpo();
    fim = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return fim.load(); }, 10000));
  t.join();
}

} // namespace

TEST(QtMainThread, RunsAtOnceOnTheGuiThreadAndQueuedFromOthers)
{
  ui::QtMainThread principal;
  EXPECT_TRUE(principal.isMainThread());
  int vezes = 0;
  principal.synchronize([&] { ++vezes; });
  EXPECT_EQ(vezes, 1);

  std::thread::id onde;
  emOutraThread([&] {
    EXPECT_FALSE(principal.isMainThread());
    principal.synchronize([&] { onde = std::this_thread::get_id(); });
  });
  EXPECT_EQ(onde, std::this_thread::get_id());
}

TEST(QtMainThread, EveryExceptionTravelsBackToTheWaitingThread)
{
  ui::QtMainThread principal;
  emOutraThread([&] {
    EXPECT_THROW(principal.synchronize([] { throw plat::EConvertError("x"); }),
                 plat::EConvertError);
    try {
      principal.synchronize([] { throw NaoPadrao{ 7 }; });
      ADD_FAILURE() << "no exception";
    } catch (const NaoPadrao& e) {
      EXPECT_EQ(e.valor, 7);
    }
  });
}

TEST(QtMainThread, AModalDialogsLoopServesTheWork)
{
  ui::QtMainThread principal;
  QDialog dialogo;
  std::atomic<bool> rodou{ false };
  std::thread t;
  QTimer::singleShot(0, [&] {
    t = std::thread([&] {
      principal.synchronize([&] { rodou = true; });
      QMetaObject::invokeMethod(&dialogo, &QDialog::accept, Qt::QueuedConnection);
    });
  });
  QTimer::singleShot(10000, &dialogo, &QDialog::reject);
  EXPECT_EQ(dialogo.exec(), QDialog::Accepted);
  t.join();
  EXPECT_TRUE(rodou);
}

TEST(QtMainThread, AfterTheLoopHasEndedSynchronizeThrowsAndNeverBlocks)
{
  ui::QtMainThread principal;
  // Work queued before the stop fails in its waiter.
  std::atomic<bool> falhou{ false };
  std::thread pendente([&] {
    try {
      principal.synchronize([] {});
    } catch (const plat::Exception&) {
      falhou = true;
    }
  });
  // Let it queue, then stop without serving the loop.
  while (!falhou) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    principal.stop();
  }
  pendente.join();
  std::thread depois([&] { EXPECT_THROW(principal.synchronize([] {}), plat::Exception); });
  depois.join();
  bool postou = false;
  principal.post([&] { postou = true; });
  QCoreApplication::processEvents();
  EXPECT_FALSE(postou);
}
