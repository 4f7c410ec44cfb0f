#pragma once

#include "data/ucGenericDao.h"
#include "platform/PgConnection.h"
#include "service/ucAbastecimentoPrePago.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The data-access object of abastecimento_pre_pago. The connection is not
/// owned.
///
/// An empty authorization is written as '' (the column is NOT NULL). In the
/// other text columns, a character the database's encoding cannot hold (NUL
/// included) is written as "?", and a text longer than its column is cut to
/// the column's width. The fuelling lists
/// of consultarPorAbastecimentos and totalAbastecimentoPrePago go into the
/// statement as written, so they must be comma-separated integers; anything
/// else raises plat::EConvertError before a statement runs.
class TAbastecimentoPrePagoDao : public TGenericDAO<TAbastecimentoPrePago>
{
public:
  /// The integration code of the rows this service writes.
  static constexpr int kCodigoIntegracao = 27;

  TAbastecimentoPrePagoDao(plat::PgConnection& pConexao, bool pValorZeroComoNull);

  /// The generic INSERT (key from the sequence), logged "SQL-INSERT: ...".
  /// `Obj` takes the texts as written. Authorization and NSU go as given: the
  /// caller gives them in a form the database holds and that fits their
  /// columns (plat::toDatabaseId).
  bool incluir(TAbastecimentoPrePago& Obj,
               bool pValorZeroComoNull = false,
               std::string_view psListaCamposDesconsiderar = {}) override;

  /// The rows with that authorization and integration code.
  std::vector<std::unique_ptr<TAbastecimentoPrePago>> BuscaPorAutorizacao(
    std::string_view pAutorizacao,
    int pCodigoIntegracao);

  /// The rows of the fuellings in `pLista` ("12,13"); only discounts with
  /// `psDesconto` exactly "S", only the others with exactly "N", all otherwise.
  std::vector<std::unique_ptr<TAbastecimentoPrePago>> consultarPorAbastecimentos(
    std::string_view pLista,
    std::string_view psDesconto);

  /// True when the table holds at least one row.
  bool usaAbastecimentoPrePago();

  /// Sum of the amounts of the fuellings in `pLista` (only discounts when
  /// `pbDesconto`); 0 when there are none.
  double totalAbastecimentoPrePago(std::string_view pLista, bool pbDesconto);

  /// The text of BuscaAbastecimentoPrePago, before class-SQL translation.
  static std::string SqlBuscaAbastecimentoPrePago(int pCdAbastecimento, bool pbDesconto);

  /// The payment of fuelling `pCdAbastecimento` (the discount or the other
  /// one) with a matching loyalty voucher's code, discount, type 'FideliCash'
  /// and integration code 25 in its place. The text is logged. It joins the
  /// fuelling as entity class TAbastecimento, which no entity declares: the
  /// name reaches the database untranslated and the query fails there.
  std::unique_ptr<TAbastecimentoPrePago> BuscaAbastecimentoPrePago(int pCdAbastecimento,
                                                                   bool pbDesconto);

  /// Throws plat::EConvertError unless `pLista` is one or more integers
  /// separated by commas (blanks around them allowed).
  static void ValidarListaAbastecimentos(std::string_view pLista);

private:
  /// The width in characters of a bounded text column of the table; nothing
  /// for an unbounded one.
  std::optional<std::size_t> larguraColuna(std::string_view coluna);

  std::optional<std::map<std::string, std::size_t, std::less<>>> m_larguras;
};
