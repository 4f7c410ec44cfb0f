/*
 * Checks the hand-over of work from a worker to the thread that sits in run(). synchronize() waits
 * for its work and passes on the exception, while post() returns without waiting. run() occupies
 * the main thread until stop() is called, so the workers here must call it or the test would not
 * end.
 */
#include "platform/MainThread.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using plat::TaskQueueDispatcher;

TEST(MainThread, SynchronizedWorkRunsOnTheMainThreadAndItsErrorReachesTheCaller)
{
  TaskQueueDispatcher main;
  const auto mainId = std::this_thread::get_id();
  std::thread::id ranOn;
  std::string caught;

  std::thread worker([&] {
    main.synchronize([&] { ranOn = std::this_thread::get_id(); });
    try {
      main.synchronize([] { throw plat::EConvertError("bad value"); });
    } catch (const plat::EConvertError& e) {
      // Plain variables suffice for the results, since they are read only after join().
      caught = std::string(e.className()) + ": " + e.what();
    }
    main.stop();
  });
  main.run();
  worker.join();

  EXPECT_EQ(ranOn, mainId);
  EXPECT_EQ(caught, "EConvertError: bad value");
}

TEST(MainThread, WorkRunsInOrderAndOnTheMainThreadItselfAtOnce)
{
  TaskQueueDispatcher main;
  std::vector<int> order;
  main.synchronize([&] { order.push_back(0); }); // on the main thread: no queue
  std::thread worker([&] {
    main.post([&] { order.push_back(1); });
    // No caller can receive this error, and it must not end run(): the work queued after it still
    // has to add 2.
    main.post([] { throw std::runtime_error("nobody waits for this"); });
    main.synchronize([&] { order.push_back(2); });
    main.stop();
  });
  main.run();
  worker.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(MainThread, AStoppedMainThreadRefusesInsteadOfLeavingTheWorkerWaiting)
{
  TaskQueueDispatcher main;
  // A stop that comes before run() is remembered.
  main.stop();
  main.run(); // returns at once
  std::atomic<bool> refused{false};
  std::thread worker([&] {
    try {
      main.synchronize([] {});
    } catch (const plat::Exception&) {
      refused = true;
    }
  });
  worker.join();
  EXPECT_TRUE(refused);
}
