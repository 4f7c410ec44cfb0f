#pragma once

// The station's till as the service meets it in the database: another session
// that holds locks on fuellings inside an open transaction; a gate that orders
// two sessions' waits so that a deadlock between them forms the same way on
// every run; and a look at who waits for a lock.

#include "platform/PgConnection.h"
#include "support/PgTestDatabase.h"

#include <chrono>
#include <exception>
#include <string>
#include <thread>
#include <utility>

namespace servicotest {

/// The till: a session with a transaction open from its creation until
/// `solta()` (or its end). A deadlock it takes part in is always resolved
/// against the other session: its own check would come only after minutes.
class Caixa
{
public:
  /// With `limiteOcioso` above zero, the server ends the session once it has
  /// stayed that long idle in its transaction, its locks with it: a test
  /// whose code under test waits without a limit still comes back to fail.
  explicit Caixa(const testsupport::PgTestDatabase& db,
                 std::chrono::seconds limiteOcioso = std::chrono::seconds(0))
    : m_conexao(db.connect("caixa"))
  {
    m_conexao.exec("SET deadlock_timeout = '10min'; SET idle_in_transaction_session_timeout = '" +
                   std::to_string(limiteOcioso.count()) + "s'; BEGIN");
  }
  ~Caixa()
  {
    if (m_pedido.joinable()) {
      m_pedido.join();
    }
    solta();
  }
  Caixa(const Caixa&) = delete;
  Caixa& operator=(const Caixa&) = delete;

  /// The session, for work of its own in the open transaction.
  plat::PgConnection& conexao() { return m_conexao; }

  /// Runs `sql` in the open transaction, at once.
  void segura(const std::string& sql) { m_conexao.exec(sql); }

  /// Locks fuelling `controle` as a till does while it works on it.
  void seguraAbastecimento(const std::string& controle)
  {
    segura("SELECT 1 FROM abastecimentos WHERE controle = " + controle + " FOR UPDATE");
  }

  /// The statement that locks the stored row of sale `venda`.
  static std::string linhaDaVenda(const std::string& venda)
  {
    return "SELECT 1 FROM movipag_pista WHERE mvx_ds_referencia = '" + venda + "' FOR UPDATE";
  }

  /// Runs `sql` in the open transaction on a thread of its own, for a
  /// statement that waits for a lock; `espera()` joins it.
  void pedeEmParalelo(const std::string& sql)
  {
    m_pedido = std::thread([this, sql] {
      try {
        m_conexao.exec(sql);
      } catch (...) {
        m_erro = std::current_exception();
      }
    });
  }

  /// Waits for the statement of pedeEmParalelo; raises its error.
  void espera()
  {
    if (m_pedido.joinable()) {
      m_pedido.join();
    }
    if (m_erro) {
      std::rethrow_exception(std::exchange(m_erro, nullptr));
    }
  }

  /// Ends the transaction and its locks (also when the server has ended the
  /// session).
  void solta() noexcept
  {
    try {
      if (m_conexao.isConnected() && m_conexao.inTransaction()) {
        m_conexao.rollback();
      }
    } catch (...) {
      // The session is gone: so are its locks.
    }
  }

private:
  plat::PgConnection m_conexao;
  std::thread m_pedido;
  std::exception_ptr m_erro;
};

/// The line of a store of `venda` that gave way to another session with
/// `erro` ("<message> (<SQLSTATE>)").
inline std::string linhaNaoArmazenada(const std::string& venda, const std::string& erro)
{
  return "ERRO->ConsultarTransacaoPendente - venda " + venda +
         " nao armazenada, tentada de novo no proximo ciclo: " + erro;
}

/// True when a session of `aplicacao` (application_name) on `db` waits for a
/// lock.
inline bool esperaBloqueio(const testsupport::PgTestDatabase& db, const std::string& aplicacao)
{
  return db.scalar("SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                   "WHERE NOT l.granted AND a.datname = current_database() AND "
                   "a.application_name = '" +
                   aplicacao + "'") != "0";
}

/// A gate before every insert into abastecimento_pre_pago: while it is shut,
/// a session that inserts there waits (for a lock of its own, which counts
/// against its lock_timeout), whatever it already holds. Shut when made; the
/// trigger goes with the object.
class Portao
{
public:
  explicit Portao(const testsupport::PgTestDatabase& db)
    : m_db(db)
    , m_conexao(db.connect("portao"))
  {
    m_conexao.exec("SELECT pg_advisory_lock(" + std::to_string(kChave) + ")");
    m_db.exec(
      "CREATE OR REPLACE FUNCTION portao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM "
      "pg_advisory_xact_lock_shared(" +
      std::to_string(kChave) +
      "); RETURN NEW; END $$; DROP TRIGGER IF EXISTS portao ON abastecimento_pre_pago; "
      "CREATE TRIGGER portao BEFORE INSERT ON "
      "abastecimento_pre_pago FOR EACH ROW EXECUTE FUNCTION portao()");
  }
  ~Portao()
  {
    try {
      abre();
      m_db.exec("DROP TRIGGER IF EXISTS portao ON abastecimento_pre_pago; DROP FUNCTION IF "
                "EXISTS portao()");
    } catch (...) {
      // Only a test that failed already gets here. The trigger left behind
      // waits for nothing once this session is gone, and the next gate
      // replaces it.
    }
  }
  Portao(const Portao&) = delete;
  Portao& operator=(const Portao&) = delete;

  void abre() { m_conexao.exec("SELECT pg_advisory_unlock_all()"); }

private:
  static constexpr int kChave = 7340;
  const testsupport::PgTestDatabase& m_db;
  plat::PgConnection m_conexao;
};

} // namespace servicotest
