#pragma once

#include "platform/PgConnection.h"

#include <exception>

/// One database transaction on a connection, begun when the object is made
/// (UtilsDB::beginTransacao) and rolled back when it goes without `commit`,
/// so that an error on the way leaves nothing half-written.
class TransacaoBanco
{
public:
  explicit TransacaoBanco(plat::PgConnection& conexao);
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
/// concerns only the values being read or written: a JSON text or member that
/// cannot be read (plat::EJsonError, plat::EConvertError), or a statement the
/// server refused for its values (SQLSTATE class 22, data exception, 23,
/// integrity violation, or P0001, the exception a trigger raises to refuse a
/// row) on a session that goes on. Anything else (a lost
/// connection, a deadlock, a lock time-out, a missing table) is about the
/// session or the moment, and the same values may pass later.
bool ErroDoConteudo(const std::exception& erro, const plat::PgConnection& conexao);
