#pragma once

#include "platform/PgConnection.h"

/// One database transaction on a connection, begun when the object is made
/// (UtilsDB::beginTransacao) and rolled back when it goes without `commit`,
/// so that an error on the way leaves nothing half-written.
class TransacaoBanco
{
public:
  explicit TransacaoBanco(plat::PgConnection& conexao);
  /// Rolls back unless committed; a failure of the rollback is swallowed (the
  /// connection then reports it: not connected, or still in a transaction).
  ~TransacaoBanco();
  TransacaoBanco(const TransacaoBanco&) = delete;
  TransacaoBanco& operator=(const TransacaoBanco&) = delete;

  /// UtilsDB::commit; raises when the transaction does not commit.
  void commit();

private:
  plat::PgConnection& m_conexao;
  bool m_aberta = true;
};
