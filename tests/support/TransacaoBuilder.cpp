/*
 * Collects the parts of a sale and its payment through chained calls and assembles the JSON only
 * when asked. The chained calls just store values; json() lays out the sale, then the payment, and
 * finally replays the edits by path in the order they were given, so an edit sees what earlier
 * ones left. Building works on a local tree and leaves the builder unchanged, so it can be
 * repeated, also after further calls.
 */
#include "support/TransacaoBuilder.h"

#include <stdexcept>

namespace testsupport {

namespace {

using Json = TransacaoBuilder::Json;

// Cuts at each dot and keeps empty parts: "a.0.b" gives "a", "0" and "b", and an empty path gives
// one empty part.
std::vector<std::string> splitPath(const std::string& path)
{
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto dot = path.find('.', start);
    parts.push_back(path.substr(start, dot == std::string::npos ? dot : dot - start));
    if (dot == std::string::npos) {
      return parts;
    }
    start = dot + 1;
  }
}

bool isIndex(const std::string& part)
{
  return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
}

// The member or element `part` of `node`; created (as an object member) when
// `create` and missing, nullptr when missing otherwise.
Json* child(Json& node, const std::string& part, bool create)
{
  // A member just created is null until the next step turns it into an object. Setting "x.y" on {}
  // first makes x null, then {}, then adds y.
  if (create && node.is_null()) {
    node = Json::object();
  }
  if (node.is_array() && isIndex(part)) {
    // Arrays are not extended: with two elements, index 1 is found and index 2 gives nullptr even
    // when create is set.
    const auto i = std::stoul(part);
    return i < node.size() ? &node[i] : nullptr;
  }
  if (node.is_object()) {
    if (auto it = node.find(part); it != node.end()) {
      return &*it;
    }
    return create ? &node[part] : nullptr;
  }
  if (create) {
    throw std::invalid_argument("TransacaoBuilder: cannot descend into '" + part +
                                "' of a non-object member");
  }
  return nullptr;
}

Json item(const std::string& nozzleId, double finalTotalizer, std::int64_t cents)
{
  return Json{ { "itemAmount", cents },
               { "dispenserData",
                 Json{ { "nozzleId", nozzleId }, { "finalTotalizer", finalTotalizer } } } };
}

} // namespace

TransacaoBuilder& TransacaoBuilder::venda(std::string saleTransactionId)
{
  m_venda = std::move(saleTransactionId);
  return *this;
}

TransacaoBuilder& TransacaoBuilder::pagamento(std::string paymentTransactionId)
{
  m_pagamento = std::move(paymentTransactionId);
  return *this;
}

TransacaoBuilder& TransacaoBuilder::item(std::string nozzleId,
                                         double finalTotalizer,
                                         std::int64_t itemAmountCents)
{
  // The qualifier is needed because the member function of the same name hides the free helper
  // here.
  m_pedidos.push_back(Json{
    { "items", Json::array({ testsupport::item(nozzleId, finalTotalizer, itemAmountCents) }) } });
  return *this;
}

TransacaoBuilder& TransacaoBuilder::itemNoPedido(std::string nozzleId,
                                                 double finalTotalizer,
                                                 std::int64_t itemAmountCents)
{
  if (m_pedidos.empty()) {
    return item(std::move(nozzleId), finalTotalizer, itemAmountCents);
  }
  m_pedidos.back()["items"].push_back(testsupport::item(nozzleId, finalTotalizer, itemAmountCents));
  return *this;
}

TransacaoBuilder& TransacaoBuilder::pedidoVazio()
{
  m_pedidos.push_back(Json{ { "items", Json::array() } });
  return *this;
}

TransacaoBuilder& TransacaoBuilder::metodo(int methodCode,
                                           std::string methodDescription,
                                           std::int64_t amountCents)
{
  m_metodos.push_back({ methodCode, std::move(methodDescription), amountCents });
  return *this;
}

TransacaoBuilder& TransacaoBuilder::descricaoPagamento(std::string description)
{
  m_descricaoPagamento = std::move(description);
  return *this;
}

TransacaoBuilder& TransacaoBuilder::documento(std::string consumerDocumentNumber)
{
  m_documento = std::move(consumerDocumentNumber);
  return *this;
}

TransacaoBuilder& TransacaoBuilder::placa(std::string licensePlate)
{
  m_placa = std::move(licensePlate);
  return *this;
}

TransacaoBuilder& TransacaoBuilder::odometro(std::int64_t odometer)
{
  m_odometro = odometer;
  return *this;
}

TransacaoBuilder& TransacaoBuilder::set(std::string dottedPath, Json value)
{
  m_edits.emplace_back(std::move(dottedPath), std::move(value));
  return *this;
}

TransacaoBuilder& TransacaoBuilder::remove(std::string dottedPath)
{
  // nullopt marks a removal. A null passed to set is stored as a Json value instead, so it writes
  // null and keeps the member.
  m_edits.emplace_back(std::move(dottedPath), std::nullopt);
  return *this;
}

Json TransacaoBuilder::json() const
{
  Json sale = Json::object();
  sale["transactionId"] = m_venda;
  sale["sale"] = Json{ { "orders", Json::array() } };
  for (const auto& pedido : m_pedidos) {
    sale["sale"]["orders"].push_back(pedido);
  }
  if (m_documento) {
    sale["consumerData"] = Json{ { "documentNumber", *m_documento } };
  }
  // Either value alone is enough to create vehicleData, and the other member is then left out
  // rather than null.
  if (m_placa || m_odometro) {
    Json vehicle = Json::object();
    if (m_placa) {
      vehicle["licensePlate"] = *m_placa;
    }
    if (m_odometro) {
      vehicle["odometer"] = *m_odometro;
    }
    sale["vehicleData"] = std::move(vehicle);
  }

  Json payment = Json::object();
  if (m_descricaoPagamento) {
    payment["methodDescription"] = *m_descricaoPagamento;
  } else if (!m_metodos.empty()) {
    payment["methodDescription"] = m_metodos.front().description;
  }
  payment["methods"] = Json::array();
  for (const auto& m : m_metodos) {
    payment["methods"].push_back(Json{
      { "methodCode", m.code }, { "methodDescription", m.description }, { "amount", m.cents } });
  }

  Json root = Json::object();
  root["mvpJsSaleData"] = std::move(sale);
  // Without a payment id of its own the sale's is copied here, before the edits, so editing one
  // later leaves the other as it was.
  root["mvpJsPaymentData"] =
    Json{ { "transactionId", m_pagamento.value_or(m_venda) }, { "payment", std::move(payment) } };

  for (const auto& [path, value] : m_edits) {
    const auto parts = splitPath(path);
    Json* node = &root;
    // Walks to the parent of the last part. Only a set may create members on the way, so a removal
    // through a missing member ends with a null node and changes nothing.
    for (std::size_t i = 0; node && i + 1 < parts.size(); ++i) {
      node = child(*node, parts[i], value.has_value());
    }
    if (!node) {
      continue;
    }
    if (value) {
      Json* target = child(*node, parts.back(), true);
      if (!target) {
        throw std::invalid_argument("TransacaoBuilder: no element at '" + path + "'");
      }
      *target = *value;
    } else if (node->is_object()) {
      node->erase(parts.back());
    } else if (node->is_array() && isIndex(parts.back()) &&
               std::stoul(parts.back()) < node->size()) {
      // Removing an element moves those after it down, so later edits must count in the shortened
      // array: after removing 0, the former 1 is 0.
      node->erase(std::stoul(parts.back()));
    }
  }
  return root;
}

std::string TransacaoBuilder::texto() const
{
  return json().dump();
}

} // namespace testsupport
