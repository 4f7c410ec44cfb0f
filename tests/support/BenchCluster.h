#pragma once

#include <string>

namespace testsupport {

/// The PostgreSQL a benchmark program runs against. With BRANTIX_BENCH_PGPORT set,
/// the cluster on 127.0.0.1 at that port, which must hold the station template
/// "brantix_template" (a cluster started by scripts/pg-cluster with tests/fixtures);
/// otherwise a throwaway cluster of its own, started with scripts/pg-cluster and
/// removed when the object goes. Either way BRANTIX_TEST_PGPORT names the port, so
/// PgTestDatabase clones its databases there.
class BenchCluster
{
public:
  /// Throws std::runtime_error when no cluster can be started.
  BenchCluster();
  ~BenchCluster();
  BenchCluster(const BenchCluster&) = delete;
  BenchCluster& operator=(const BenchCluster&) = delete;

  int port() const { return m_port; }

private:
  int m_port = 0;
  std::string m_state; // state folder of a cluster this object started; empty otherwise
};

} // namespace testsupport
