#include "support/BenchCluster.h"

#include "platform/Process.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

BenchCluster::BenchCluster()
{
  if (const char* port = std::getenv("BRANTIX_BENCH_PGPORT")) {
    m_port = std::atoi(port);
  } else {
    char folder[] = "/tmp/brantix-bench-pg.XXXXXX";
    if (!::mkdtemp(folder)) {
      throw std::runtime_error("mkdtemp failed");
    }
    m_state = folder;
    const auto r =
      plat::runProcess({ BRANTIX_PG_CLUSTER_SCRIPT, "start", m_state, BRANTIX_FIXTURES_DIR },
                       std::chrono::minutes(5));
    if (!r.succeeded()) {
      std::filesystem::remove_all(m_state);
      throw std::runtime_error("pg-cluster start failed: " + r.errorOutput);
    }
    std::ifstream(m_state + "/port") >> m_port;
  }
  ::setenv("BRANTIX_TEST_PGPORT", std::to_string(m_port).c_str(), 1);
}

BenchCluster::~BenchCluster()
{
  if (!m_state.empty()) {
    plat::runProcess({ BRANTIX_PG_CLUSTER_SCRIPT, "stop", m_state });
    std::filesystem::remove_all(m_state);
  }
}

} // namespace testsupport
