#include "service/ucMovipagPistaBusiness.h"

#include "data/ucAtribEntity.h"
#include "foundation/ucGlobal.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/TextEncoding.h"
#include "service/TransacaoBanco.h"

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kReferencia = "mvpJsSaleData.transactionId";
constexpr const char* kPedidos = "mvpJsSaleData.sale.orders";
constexpr const char* kMetodos = "mvpJsPaymentData.payment.methods";
constexpr const char* kDescricaoPagamento = "mvpJsPaymentData.payment.methodDescription";
constexpr const char* kIdPagamento = "mvpJsPaymentData.transactionId";
constexpr const char* kDocumento = "mvpJsSaleData.consumerData.documentNumber";
constexpr const char* kOdometro = "mvpJsSaleData.vehicleData.odometer";
constexpr const char* kPlaca = "mvpJsSaleData.vehicleData.licensePlate";

// How a line on an ignored re-delivery of a booked sale ends.
constexpr const char* kFicam = "; os pagamentos ja lancados ficam";

std::string descricaoMovipag(std::string_view descricao)
{
  return "MOVIPAG " + data::UpperAscii(RemoveAcentos(descricao));
}

// The payment id of a stored transaction text; nullopt when the text or the
// member cannot be read (the earlier rows are then found by the sale id alone).
std::optional<std::string> idPagamentoGravado(const std::string& texto)
{
  try {
    return plat::readString(plat::parseJson(texto), kIdPagamento);
  } catch (const plat::Exception&) {
    return std::nullopt;
  }
}

// True when processing `texto` may have written payment rows with an empty
// authorization: it has payment methods and an empty payment id. A text
// without methods, or whose id is missing or unreadable, wrote no row at all
// (processing fails on the id as soon as an order matches).
bool lancouSemAutorizacao(const std::string& texto)
{
  try {
    const plat::Json transacao = plat::parseJson(texto);
    const plat::Json* metodos = plat::readOptionalArray(transacao, kMetodos);
    return metodos && !metodos->empty() && plat::readString(transacao, kIdPagamento).empty();
  } catch (const plat::Exception&) {
    return false;
  }
}

// What `transacao` lacks for processing to book any payment row, empty when
// nothing: the payment id (read as processing reads it) and at least one
// payment method. Both lacks are named when both occur.
std::string faltaParaLancar(const plat::Json& transacao)
{
  std::string falta;
  const auto juntar = [&](const std::string& parte) {
    falta += (falta.empty() ? "" : " e ") + parte;
  };
  const std::string id = kIdPagamento;
  const plat::Json* valor = plat::findPath(transacao, kIdPagamento);
  if (!valor) {
    juntar("sem " + id);
  } else if (valor->is_null()) {
    juntar(id + " nulo");
  } else if (!valor->is_string() && !valor->is_number()) {
    juntar(id + " nao e texto");
  } else if (plat::readString(transacao, kIdPagamento).empty()) {
    juntar(id + " vazio");
  }
  const std::string metodos = kMetodos;
  valor = plat::findPath(transacao, kMetodos);
  if (!valor) {
    juntar("sem " + metodos);
  } else if (valor->is_null()) {
    juntar(metodos + " nulo");
  } else if (!valor->is_array()) {
    juntar(metodos + " nao e uma lista");
  } else if (valor->empty()) {
    juntar(metodos + " vazio");
  }
  return falta;
}

} // namespace

TMovipagPistaBusiness::TMovipagPistaBusiness(plat::PgConnection& pConexao,
                                             const plat::Clock& relogio,
                                             std::chrono::milliseconds esperaBloqueio)
  : vConexao(pConexao)
  , m_relogio(relogio)
  , m_esperaBloqueio(esperaBloqueio)
  , vMovipagDao(pConexao, false)
  , vAbastecimentoPrePagoDao(pConexao, false)
{}

std::unique_ptr<TMovipagPista> TMovipagPistaBusiness::IncluirMovipagPista(const plat::Json& Retorno)
{
  const std::string venda = plat::readString(Retorno, kReferencia);
  auto row = std::make_unique<TMovipagPista>();
  row->set_mvx_ds_referencia(idNoBanco(venda));
  // What the station's database cannot hold is written as a JSON escape: the
  // text says the same, and the server does not refuse it.
  row->set_mvx_js_dados(plat::toDatabaseJson(plat::toJsonText(Retorno), charsetDoBanco()));
  row->set_mvx_bl_processada(false);
  row->set_mvx_ts_evento(plat::TDateTime{ plat::toDateTime(m_relogio.now()) });

  TransacaoBanco transacao(vConexao, m_esperaBloqueio);
  const int key = transacaoJaGravada(*row);
  auto anterior = key < 1 ? nullptr : vMovipagDao.bloquearParaReentrega(key);
  if (!anterior) {
    vMovipagDao.incluir(*row);
    transacao.commit();
    return row;
  }
  row->set_mvx_cd_movipag_pista(key);
  const auto ignorada = [&](const std::string& motivo) {
    GravaLogErro("IncluirMovipagPista - reentrega de " + venda + " (mvx_cd_movipag_pista " +
                 std::to_string(key) + ") ignorada: " + motivo);
    return std::move(anterior); // nothing is written: the stored row stays
  };

  if (anterior->mvx_bl_processada() && lancouSemAutorizacao(anterior->mvx_js_dados())) {
    // Its payment rows were written with an empty authorization and cannot be
    // told from other transactions' rows: they can be neither removed nor
    // booked a second time.
    return ignorada("os pagamentos ja lancados nao tem autorizacao que os identifique");
  }
  auto lancados = pagamentosLancados(*anterior);
  if (lancados.empty()) {
    // Nothing booked yet: the row takes the new text and the processing
    // books it.
    vMovipagDao.alterar(*row);
    transacao.commit();
    return row;
  }

  // The sale has its payment rows. They give way only to the rows of the new
  // text, in this same database transaction: at no moment, and after no
  // failure, is the sale left without the record of its payment.
  if (const std::string falta = faltaParaLancar(Retorno); !falta.empty()) {
    return ignorada(falta + kFicam);
  }
  try {
    if (!lancarNoLugar(venda, lancados, *row)) {
      return ignorada(std::string("nenhum pedido corresponde a um abastecimento aberto") + kFicam);
    }
    vMovipagDao.alterar(*row);
    transacao.commit();
    return row;
  } catch (const std::exception& e) {
    transacao.rollback();
    // A conflict of the moment (a deadlock with the till, say) is no verdict
    // on the text: it rises, unconfirmed, to come again.
    if (!ErroDoConteudo(e, vConexao)) {
      throw;
    }
    return ignorada(std::string(plat::exceptionClassName(e)) + " - " + e.what() + kFicam);
  }
}

int TMovipagPistaBusiness::transacaoJaGravada(const TMovipagPista& row)
{
  const std::string& referencia = row.mvx_ds_referencia();
  if (!referencia.empty()) {
    vMovipagDao.bloquearReferencia(referencia);
    return vMovipagDao.existeTransacao(referencia);
  }
  // Without a sale id the empty reference would make every such transaction
  // the re-delivery of the first one. They are told apart by the payment id,
  // or, without one either, by the whole text: only an identical repeat is
  // the same transaction.
  const std::string idPagamento = idPagamentoGravado(row.mvx_js_dados()).value_or("");
  vMovipagDao.bloquearReferencia(idPagamento.empty() ? "\x1ftexto:" + row.mvx_js_dados()
                                                     : "\x1fpagamento:" + idNoBanco(idPagamento));
  for (const auto& gravada : vMovipagDao.transacoesSemReferencia()) {
    const bool mesma = idPagamento.empty()
                         ? gravada->mvx_js_dados() == row.mvx_js_dados()
                         : idPagamentoGravado(gravada->mvx_js_dados()) == idPagamento;
    if (mesma) {
      return gravada->mvx_cd_movipag_pista();
    }
  }
  return 0;
}

std::vector<std::unique_ptr<TAbastecimentoPrePago>> TMovipagPistaBusiness::pagamentosLancados(
  const TMovipagPista& anterior)
{
  // The rows booked from the earlier text are found by the authorization they
  // were written with: the payment id of that text, which need not equal the
  // sale id. An empty id identifies nothing.
  std::vector<std::string> autorizacoes;
  const std::optional<std::string> idAnterior = idPagamentoGravado(anterior.mvx_js_dados());
  for (const std::string& id :
       { anterior.mvx_ds_referencia(), idNoBanco(idAnterior.value_or("")) }) {
    if (!id.empty() &&
        std::find(autorizacoes.begin(), autorizacoes.end(), id) == autorizacoes.end()) {
      autorizacoes.push_back(id);
    }
  }
  std::vector<std::unique_ptr<TAbastecimentoPrePago>> lancados;
  for (const std::string& autorizacao : autorizacoes) {
    for (auto& pagamento :
         vAbastecimentoPrePagoDao.BuscaPorAutorizacao(autorizacao, kCodigoIntegracao)) {
      lancados.push_back(std::move(pagamento));
    }
  }
  return lancados;
}

bool TMovipagPistaBusiness::lancarNoLugar(
  const std::string& venda,
  const std::vector<std::unique_ptr<TAbastecimentoPrePago>>& lancados,
  TMovipagPista& row)
{
  auto novos = ProcessarTransacao(row.mvx_js_dados());
  if (novos.empty()) {
    return false;
  }
  // The new rows first: a row the database refuses fails the whole before
  // anything of the earlier set has gone.
  for (const auto& pagamento : novos) {
    vAbastecimentoPrePagoDao.incluir(*pagamento);
  }
  std::vector<int> fechados;
  for (const auto& pagamento : lancados) {
    const int abastecimento = pagamento->abp_cd_abastecimento();
    if (vMovipagDao.abastecimentoAberto(abastecimento)) {
      vAbastecimentoPrePagoDao.excluir(*pagamento);
    } else if (std::find(fechados.begin(), fechados.end(), abastecimento) == fechados.end()) {
      // The till has closed that fuelling: its payment rows stay, and so does
      // the sale's record of them; the match does not find it again.
      fechados.push_back(abastecimento);
      GravaLogErro("IncluirMovipagPista - reentrega de " + venda +
                   " mantem os pagamentos do abastecimento " + std::to_string(abastecimento) +
                   ", ja fechado");
    }
  }
  row.set_mvx_bl_processada(true);
  return true;
}

plat::DatabaseCharset TMovipagPistaBusiness::charsetDoBanco() const
{
  return plat::databaseCharset(vConexao.serverEncoding());
}

std::string TMovipagPistaBusiness::idNoBanco(std::string_view id) const
{
  return plat::toDatabaseId(id, charsetDoBanco(), kLarguraIds);
}

std::vector<std::unique_ptr<TAbastecimentoPrePago>> TMovipagPistaBusiness::ProcessarTransacao(
  const std::string& JsonTransacao)
{
  std::vector<std::unique_ptr<TAbastecimentoPrePago>> lista;
  const plat::Json transacao = plat::parseJsonObject(JsonTransacao);
  const plat::Json* metodos = plat::readOptionalArray(transacao, kMetodos);
  if (!metodos) {
    return lista;
  }
  for (const plat::Json& pedido : plat::readArray(transacao, kPedidos)) {
    const int abastecimento = abastecimentoDoPedido(pedido);
    if (abastecimento == 0) {
      continue;
    }
    // Required here even when no method uses it.
    const std::string descricaoPagamento = plat::readString(transacao, kDescricaoPagamento);
    for (const plat::Json& metodo : *metodos) {
      auto pagamento = std::make_unique<TAbastecimentoPrePago>();
      pagamento->set_abp_cd_abastecimento_pre_pago(0);
      pagamento->set_abp_cd_abastecimento(abastecimento);
      pagamento->set_abp_ds_cpf_cnpj(plat::readString(transacao, kDocumento, ""));
      pagamento->set_abp_cd_km(plat::readInt32(transacao, kOdometro, 0));
      pagamento->set_abp_ds_placa(FormatarPlaca(plat::readString(transacao, kPlaca, "")));
      const TipoPagamentoMovipag tipo = TipoPagamento(metodo, descricaoPagamento);
      pagamento->set_abp_ds_prazo(tipo.prazo);
      pagamento->set_abp_ds_tipo_pagamento(tipo.tipoPagamento);
      pagamento->set_abp_bl_desconto(tipo.desconto);
      const std::string autorizacao = idNoBanco(plat::readString(transacao, kIdPagamento));
      pagamento->set_abp_ds_autorizacao(autorizacao);
      pagamento->set_abp_ds_nsu(autorizacao);
      pagamento->set_abp_vl_pagamento(plat::readDouble(metodo, "amount") / 100);
      pagamento->set_abp_cd_integracao(kCodigoIntegracao);
      lista.push_back(std::move(pagamento));
    }
  }
  return lista;
}

void TMovipagPistaBusiness::MarcarTransacaoProcessada(TMovipagPista& transacao)
{
  transacao.set_mvx_bl_processada(true);
  vMovipagDao.alterar(transacao);
}

bool TMovipagPistaBusiness::AbastecimentoEncontrado(const plat::Json& Retorno)
{
  for (const plat::Json& pedido : plat::readArray(Retorno, kPedidos)) {
    if (abastecimentoDoPedido(pedido) != 0) {
      return true;
    }
  }
  return false;
}

int TMovipagPistaBusiness::abastecimentoDoPedido(const plat::Json& pedido)
{
  const plat::Json& itens = plat::readArray(pedido, "items");
  if (itens.size() > 1) {
    return 0;
  }
  for (const plat::Json& item : itens) {
    const double encerrante = plat::readDouble(item, "dispenserData.finalTotalizer");
    const double total = plat::readDouble(item, "itemAmount") / 100;
    const std::string bico = FormatarBico(plat::readString(item, "dispenserData.nozzleId"));
    if (const int controle = vMovipagDao.consultarAbastecimento(bico, encerrante, total)) {
      return controle;
    }
  }
  return 0;
}

std::string TMovipagPistaBusiness::FormatarBico(std::string_view nozzleId)
{
  return ZerosEsquerdaSemCorte(nozzleId, 3);
}

std::string TMovipagPistaBusiness::FormatarPlaca(std::string_view licensePlate)
{
  std::u32string placa = plat::toUtf32(data::UpperAscii(licensePlate));
  // A plate already written "ABC-1D23" or "ABC 1D23" keeps its letters and
  // digits: only the mask goes before it is put on again.
  std::erase_if(placa, [](char32_t c) { return c <= U' ' || c == U'-'; });
  if (placa.empty()) {
    return {};
  }
  return plat::toUtf8(placa.substr(0, 3)) + "-" +
         plat::toUtf8(placa.substr(std::min<std::size_t>(3, placa.size()), 4));
}

TipoPagamentoMovipag TMovipagPistaBusiness::TipoPagamento(const plat::Json& metodo,
                                                          std::string_view descricaoPagamento)
{
  const std::int32_t codigo = plat::readInt32(metodo, "methodCode");
  if (codigo == 0) {
    return { "001", "MOVIPAG DINHEIRO", false };
  }
  if (codigo < 30000 || codigo > 39999) {
    return { "011", descricaoMovipag(descricaoPagamento), false };
  }
  return { "011", descricaoMovipag(plat::readString(metodo, "methodDescription")), true };
}
