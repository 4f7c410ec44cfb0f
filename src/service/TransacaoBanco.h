#pragma once

#include "platform/PgConnection.h"

#include <chrono>
#include <exception>

/// One database transaction of the payment road (the store of a delivery, the
/// processing of a stored row) on a connection, begun when the object is made
/// and rolled back when it goes without `commit`, so that an error on the way
/// leaves nothing half-written.
///
/// Every statement in it waits at most `esperaBloqueio` for a lock (lock_timeout,
/// for this transaction only: the session's other work keeps its settings). A
/// till that holds a fuelling, or a deadlock with it, thus costs one attempt
/// (ConflitoDoMomento), never the service.
class TransacaoBanco
{
public:
  /// The longest wait for a lock of the service's own transactions.
  static constexpr std::chrono::milliseconds kEsperaBloqueio{ 10000 };

  explicit TransacaoBanco(plat::PgConnection& conexao,
                          std::chrono::milliseconds esperaBloqueio = kEsperaBloqueio);
  /// Rolls back unless committed or rolled back already.
  ~TransacaoBanco();
  TransacaoBanco(const TransacaoBanco&) = delete;
  TransacaoBanco& operator=(const TransacaoBanco&) = delete;

  /// UtilsDB::commit; raises when the transaction does not commit.
  void commit();

  /// Rolls back now. A failure of the rollback is swallowed: the connection
  /// then reports it (not connected, or still in a transaction), which
  /// SessaoPerdida() tells.
  void rollback();

private:
  plat::PgConnection& m_conexao;
  bool m_aberta = true;
};

/// True when `erro`, raised by work on `conexao` and followed by the rollback,
/// leaves no session to go on with: the connection is lost, or the transaction
/// could not be rolled back. Any other error concerns only the work that
/// raised it.
bool SessaoPerdida(const std::exception& erro, const plat::PgConnection& conexao);

/// True when `erro`, raised by work on `conexao` and followed by the rollback,
/// is a conflict of the moment with another session on a session that goes on:
/// a lock not granted in time (SQLSTATE 55P03), a deadlock the server resolved
/// against this session (40P01) or a serialization failure (40001). The same
/// work is expected to pass on a later attempt.
bool ConflitoDoMomento(const std::exception& erro, const plat::PgConnection& conexao);

/// True when `erro`, raised by work on `conexao` and followed by the rollback,
/// concerns only the values being read or written: a JSON text or member that
/// cannot be read (plat::EJsonError, plat::EConvertError), or a statement the
/// server refused for its values (SQLSTATE class 22, data exception, 23,
/// integrity violation, or P0001, the exception a trigger raises to refuse a
/// row) on a session that goes on. Anything else (a lost
/// connection, a deadlock, a lock time-out, a missing table) is about the
/// session or the moment, and the same values may pass later.
bool ErroDoConteudo(const std::exception& erro, const plat::PgConnection& conexao);
