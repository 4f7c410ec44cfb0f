#pragma once

#include "data/ucGenericDao.h"
#include "platform/PgConnection.h"
#include "platform/PgResult.h"
#include "service/ucMovipagPista.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The data-access object of MOVIPAG_PISTA, with the fuelling match and the
/// queries of the payment service. The connection is not owned.
///
/// An empty reference is written as '' (the column is NOT NULL): a
/// transaction whose sale id came empty is stored instead of refused.
class TMovipagPistaDao : public TGenericDAO<TMovipagPista>
{
public:
  TMovipagPistaDao(plat::PgConnection& pConexao, bool pValorZeroComoNull);

  /// The generic INSERT (key from the sequence), logged "SQL-INSERT: ...".
  bool incluir(TMovipagPista& Obj,
               bool pValorZeroComoNull = false,
               std::string_view psListaCamposDesconsiderar = {}) override;
  /// The generic UPDATE by the key, logged "SQL-UPDATE: ...".
  bool alterar(TMovipagPista& Obj, bool pValorZeroComoNull = false) override;

  /// The text of the fuelling match (see consultarAbastecimento).
  static std::string SqlConsultarAbastecimento(std::string_view pBico,
                                               double pEncerrante,
                                               double pTotal);

  /// `controle` of the first open fuelling (imprimiu null) of nozzle `pBico`
  /// (trimmed) with total `pTotal` and totalizer `pEncerrante`, 0 when none.
  /// A totalizer above 1000000 is compared directly; one of at most 1000000
  /// with the station's reading cut to its part below the millions, or with
  /// the nozzle's multiplier in millions plus the reading. The whole text is
  /// logged. A nozzle holding a character the database cannot hold matches
  /// nothing, and no statement is sent.
  int consultarAbastecimento(std::string_view pBico, double pEncerrante, double pTotal);

  /// Key of the stored row of that reference, 0 when none.
  int existeTransacao(std::string_view transactionId);

  /// The rows stored with an empty reference (transactions that came without
  /// a sale id), oldest first.
  std::vector<std::unique_ptr<TMovipagPista>> transacoesSemReferencia();

  /// True when fuelling `controle` exists and is still open (not yet printed
  /// by the till, imprimiu is null), the only state in which the fuelling
  /// match can find it again. An open fuelling stays locked against the till's
  /// closing until the caller's database transaction ends.
  bool abastecimentoAberto(int controle);

  /// The unprocessed rows stored or re-delivered since the start of the
  /// previous day (database date), in the database's order.
  std::vector<std::unique_ptr<TMovipagPista>> transcaoesNaoProcessadas();

  /// The recent open fuellings without a payment reference, with the payment
  /// app's field names.
  plat::PgResult consultarAbastecimentosPendentes();

  /// True when table movipag_pista exists in schema public.
  bool ExistsTabelaMovipagPista();
  /// ExistsTabelaMovipagPista on a temporary data-access object.
  static bool TemMovipagPista(plat::PgConnection& Conexao);

  // --- Locks, inside the caller's database transaction ---------------------

  /// The row of that key, locked, when it is still unprocessed and no other
  /// session holds it (FOR UPDATE SKIP LOCKED); nullptr otherwise. The row is
  /// read afresh, so a re-delivery since the list was read is seen.
  std::unique_ptr<TMovipagPista> bloquearNaoProcessada(int key);

  /// The row of that key, locked (FOR UPDATE: waits for a session that
  /// processes it); nullptr when it is gone.
  std::unique_ptr<TMovipagPista> bloquearParaReentrega(int key);

  /// Serialises the look-up and storage of one reference among sessions
  /// (transaction-scoped advisory lock), so that two processes polling the
  /// same transaction store it once.
  void bloquearReferencia(std::string_view transactionId);

  // --- Schema ---------------------------------------------------------------

  /// The statements the worker runs when it is created, in order: the table
  /// MOVIPAG_PISTA, the discount column of abastecimento_pre_pago, the payment
  /// reference column of abastecimentos, then the indexes of movipag_pista
  /// (IF NOT EXISTS) that keep a step's cost flat as the history grows.
  static const std::vector<std::string>& ScriptsEstrutura();

  /// Runs each of ScriptsEstrutura() directly on `conexao`, ignoring any error
  /// ("already exists", a station without these tables).
  static void CriarEstrutura(plat::PgConnection& conexao);
};
