#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

/// Builds a payment transaction as the integration web service sends it, with the
/// members the service reads and the shape of the real replies (see
/// tools/sandbox/transacoes-exemplo.json):
///
///   std::string text = TransacaoBuilder()
///                        .venda("5b8f0c2e-0001")            // sale (and payment) transaction id
///                        .item("7", 1234567.5, 5000)        // one order: nozzle, totalizer, cents
///                        .metodo(0, "Dinheiro", 2000)       // code, description, cents
///                        .metodo(30001, "Desconto", 3000)
///                        .documento("52998224725").placa("abc1d23").odometro(45210)
///                        .texto();
///
/// `set` and `remove` change any member by dotted path afterwards (array elements by
/// index: "mvpJsSaleData.sale.orders.0.items"), for missing members, nulls, wrong
/// types and out-of-range numbers.
class TransacaoBuilder
{
public:
  using Json = nlohmann::ordered_json;

  /// "mvpJsSaleData.transactionId"; also the payment's id unless `pagamento` sets one.
  TransacaoBuilder& venda(std::string saleTransactionId);
  /// "mvpJsPaymentData.transactionId".
  TransacaoBuilder& pagamento(std::string paymentTransactionId);

  /// A new order holding this one item: "dispenserData.nozzleId",
  /// "dispenserData.finalTotalizer" and "itemAmount" (in cents).
  TransacaoBuilder& item(std::string nozzleId, double finalTotalizer, std::int64_t itemAmountCents);
  /// One more item in the last order (a new order when there is none).
  TransacaoBuilder& itemNoPedido(std::string nozzleId,
                                 double finalTotalizer,
                                 std::int64_t itemAmountCents);
  /// An order whose "items" array is empty.
  TransacaoBuilder& pedidoVazio();

  /// A payment method: "methodCode", "methodDescription", "amount" (in cents).
  TransacaoBuilder& metodo(int methodCode, std::string methodDescription, std::int64_t amountCents);
  /// "mvpJsPaymentData.payment.methodDescription"; the first method's description when
  /// not given, absent when there is neither.
  TransacaoBuilder& descricaoPagamento(std::string description);

  /// "mvpJsSaleData.consumerData.documentNumber".
  TransacaoBuilder& documento(std::string consumerDocumentNumber);
  /// "mvpJsSaleData.vehicleData.licensePlate".
  TransacaoBuilder& placa(std::string licensePlate);
  /// "mvpJsSaleData.vehicleData.odometer".
  TransacaoBuilder& odometro(std::int64_t odometer);

  /// Sets the member at `dottedPath` (objects created on the way) once the rest is built.
  TransacaoBuilder& set(std::string dottedPath, Json value);
  /// Removes the member at `dottedPath` once the rest is built; a missing one is no error.
  TransacaoBuilder& remove(std::string dottedPath);

  Json json() const;
  /// Compact JSON text, as the service stores it.
  std::string texto() const;

private:
  struct Metodo
  {
    int code;
    std::string description;
    std::int64_t cents;
  };

  std::string m_venda = "00000000-0000-4000-8000-000000000001";
  std::optional<std::string> m_pagamento;
  std::vector<Json> m_pedidos;
  std::vector<Metodo> m_metodos;
  std::optional<std::string> m_descricaoPagamento;
  std::optional<std::string> m_documento;
  std::optional<std::string> m_placa;
  std::optional<std::int64_t> m_odometro;
  std::vector<std::pair<std::string, std::optional<Json>>> m_edits;
};

} // namespace testsupport
