#pragma once

// The PostgreSQL a benchmark runs against. With BRANTIX_BENCH_PGPORT set, the
// cluster on 127.0.0.1 at that port, which must hold the station template
// "brantix_template" (a cluster started by scripts/pg-cluster with
// tests/fixtures); otherwise a throwaway cluster of its own, started with
// scripts/pg-cluster and removed again when the object goes. Either way
// BRANTIX_TEST_PGPORT is set, so testsupport::PgTestDatabase clones its
// databases there. The including target defines BRANTIX_PG_CLUSTER_SCRIPT and
// BRANTIX_BENCH_FIXTURES_DIR.

#include "platform/Process.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

class BenchCluster
{
public:
  BenchCluster()
  {
    if (const char* porta = std::getenv("BRANTIX_BENCH_PGPORT")) {
      m_porta = std::atoi(porta);
    } else {
      char pasta[] = "/tmp/brantix-bench-pg.XXXXXX";
      if (!::mkdtemp(pasta)) {
        throw std::runtime_error("mkdtemp failed");
      }
      m_estado = pasta;
      const auto r = plat::runProcess(
        { BRANTIX_PG_CLUSTER_SCRIPT, "start", m_estado, BRANTIX_BENCH_FIXTURES_DIR },
        std::chrono::minutes(5));
      if (!r.succeeded()) {
        std::filesystem::remove_all(m_estado);
        throw std::runtime_error("pg-cluster start failed: " + r.errorOutput);
      }
      std::ifstream(m_estado + "/port") >> m_porta;
    }
    ::setenv("BRANTIX_TEST_PGPORT", std::to_string(m_porta).c_str(), 1);
  }

  ~BenchCluster()
  {
    if (!m_estado.empty()) {
      plat::runProcess({ BRANTIX_PG_CLUSTER_SCRIPT, "stop", m_estado });
      std::filesystem::remove_all(m_estado);
    }
  }

  BenchCluster(const BenchCluster&) = delete;
  BenchCluster& operator=(const BenchCluster&) = delete;

  int porta() const { return m_porta; }

private:
  std::string m_estado; // state folder of a cluster we started; empty otherwise
  int m_porta = 0;
};
