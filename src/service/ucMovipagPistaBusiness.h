#pragma once

// The rules of the payment app's transactions: a polled reply becomes a stored
// MOVIPAG_PISTA row (inserted, or reset on a re-delivery), and a stored
// transaction text becomes prepaid-fuelling payment rows, one per payment
// method for each order that matches an open fuelling of the station.

#include "platform/Clock.h"
#include "platform/JsonPath.h"
#include "platform/PgConnection.h"
#include "platform/TextEncoding.h"
#include "service/TransacaoBanco.h"
#include "service/ucAbastecimentoPrePago.h"
#include "service/ucAbastecimentoPrePagoDao.h"
#include "service/ucMovipagPista.h"
#include "service/ucMovipagPistaDao.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// How a payment method is booked.
struct TipoPagamentoMovipag
{
  std::string prazo;         ///< abp_ds_prazo: "001" cash, "011" otherwise
  std::string tipoPagamento; ///< abp_ds_tipo_pagamento: "MOVIPAG ..."
  bool desconto = false;     ///< abp_bl_desconto
};

/// The payment transaction rules, over the worker's connection (not owned).
/// One thread at a time.
///
/// Transactions are read by dotted paths (platform/JsonPath.h): a missing
/// required member raises plat::EJsonError "Value '<path>' not found", a value
/// of the wrong type plat::EConvertError.
class TMovipagPistaBusiness
{
public:
  /// Integration code of the payment rows of this service.
  static constexpr int kCodigoIntegracao = TAbastecimentoPrePagoDao::kCodigoIntegracao;

  /// Width in characters of the columns that hold ids: the reference, the
  /// authorization and the NSU. One width for the three, so that an id has
  /// the same form in each: the earlier rows of a sale are found by its
  /// reference's form among the authorizations.
  static constexpr std::size_t kLarguraIds = 100;

  /// `relogio` stamps mvx_ts_evento (local time); it must outlive the object.
  /// `esperaBloqueio` bounds each wait for a lock while storing.
  explicit TMovipagPistaBusiness(
    plat::PgConnection& pConexao,
    const plat::Clock& relogio = plat::systemClock(),
    std::chrono::milliseconds esperaBloqueio = TransacaoBanco::kEsperaBloqueio);

  /// Stores a polled transaction and returns its row (the caller owns it).
  /// The sale id is stored in a form the database holds without loss within
  /// kLarguraIds characters (plat::toDatabaseId), the text whole, with JSON
  /// escapes where the database must have them.
  ///
  /// A first delivery is inserted. A transaction already stored (the same sale
  /// id; without a sale id, the same payment id, or without that either the
  /// same text) is a re-delivery:
  /// - when the sale has no payment rows of code 27 yet (found by the sale id
  ///   and by the payment id of the text stored before), the row takes the new
  ///   text and time and becomes unprocessed, for the processing to book it;
  /// - when it has, the new text is booked here, in the same database
  ///   transaction that deletes the earlier rows of fuellings still open (rows
  ///   of fuellings the till has closed stay, one "ERRO->" line per fuelling),
  ///   and the row takes the new text, processed. When the new text books
  ///   nothing (no payment id, no method, no open fuelling matched) or fails
  ///   for what it holds (ErroDoConteudo), nothing is written: the earlier rows
  ///   and the stored text stay, with one "ERRO->" line naming the sale and
  ///   the reason;
  /// - a processed row whose text had payment methods and an empty payment id
  ///   stays as it is, since its payment rows cannot be identified.
  /// Everything runs in one database transaction, serialised per transaction
  /// among sessions. Any other error rolls it back and rises, among them a
  /// lock not granted in time or a deadlock (ConflitoDoMomento): they say
  /// nothing about the text.
  std::unique_ptr<TMovipagPista> IncluirMovipagPista(const plat::Json& Retorno);

  /// The payment rows of a stored transaction text (possibly none); nothing is
  /// written. Orders with more than one item are skipped; each order whose
  /// item matches an open fuelling adds one row per payment method. The
  /// payment id becomes authorization and NSU in the same form as a sale id.
  std::vector<std::unique_ptr<TAbastecimentoPrePago>> ProcessarTransacao(
    const std::string& JsonTransacao);

  /// Sets mvx_bl_processada and updates the row.
  void MarcarTransacaoProcessada(TMovipagPista& transacao);

  /// True when some order with at most one item matches an open fuelling.
  bool AbastecimentoEncontrado(const plat::Json& Retorno);

  // --- The rules themselves, without the database ----------------------------

  /// The nozzle as the fuellings hold it: trimmed and left-padded with "0" to
  /// three characters; a longer code stays whole ("7" -> "007").
  static std::string FormatarBico(std::string_view nozzleId);

  /// The plate as "AAA-AAAA": upper-cased (a to z), blanks and "-" removed,
  /// then characters 1 to 3, "-", characters 4 to 7. Empty stays empty.
  static std::string FormatarPlaca(std::string_view licensePlate);

  /// The booking of one element of "mvpJsPaymentData.payment.methods" by its
  /// "methodCode": 0 cash; 30000 to 39999 a discount named by the method's
  /// own "methodDescription"; any other code named by `descricaoPagamento`
  /// (the payment's description).
  static TipoPagamentoMovipag TipoPagamento(const plat::Json& metodo,
                                            std::string_view descricaoPagamento);

private:
  // Locks the transaction of `row` among sessions and gives the key of its
  // stored row, 0 when it is new.
  int transacaoJaGravada(const TMovipagPista& row);
  // The payment rows of code 27 booked from the stored transaction `anterior`.
  std::vector<std::unique_ptr<TAbastecimentoPrePago>> pagamentosLancados(
    const TMovipagPista& anterior);
  // Books the text of `row` in place of `lancados` (those of open fuellings
  // are deleted) and marks `row` processed; false, with nothing written, when
  // the text books no row. Errors rise, the database transaction to be
  // rolled back.
  bool lancarNoLugar(const std::string& venda,
                     const std::vector<std::unique_ptr<TAbastecimentoPrePago>>& lancados,
                     TMovipagPista& row);
  plat::DatabaseCharset charsetDoBanco() const;
  // An id (sale or payment) as the database keeps it, in every column, key
  // and look-up: lossless in the database's encoding and within kLarguraIds
  // characters; an ordinary id as it came.
  std::string idNoBanco(std::string_view id) const;
  // The fuelling paid by one order: 0 for an order with more than one item or
  // none matching.
  int abastecimentoDoPedido(const plat::Json& pedido);

  plat::PgConnection& vConexao;
  const plat::Clock& m_relogio;
  std::chrono::milliseconds m_esperaBloqueio;
  TMovipagPistaDao vMovipagDao;
  TAbastecimentoPrePagoDao vAbastecimentoPrePagoDao;
};
