#pragma once

// The data-access object of the sales, with the named queries of the point of
// sale and of the partner integrations: readers of one sale, lists of sales
// still to be sent to (or cancelled at) loyalty, cashback, voucher and fiscal
// partners, extracts in the column names the partners expect, status updates,
// scalar look-ups and listings for a screen.
//
// Each text comes from a public static function Sql<Operation> of the
// operation's arguments (and of the moment, where the text holds one); it is
// the text before class-SQL translation. Text arguments enter as quoted
// literals; nothing a caller passes changes what a statement does.

#include "data/SqlTexto.h"
#include "data/ucGenericDao.h"
#include "data/ucVenda.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A partner of the pending-sale lists that keeps its state in a flag column
/// of `pedido` ('N' not sent, 'E' error, 'S' sent).
enum class TParceiroVenda
{
  Marka,
  MercaFacil,
  NoveNove,
};

class TVendaDao : public TGenericDAO<TVenda>
{
public:
  using ListaVendas = std::vector<std::unique_ptr<TVenda>>;

  /// `pConexao` is not owned and must outlive the object.
  TVendaDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : TGenericDAO<TVenda>(pConexao, pValorZeroComoNull)
  {}

  // --- Readers of one sale (a sale with empty fields when none matches) ----

  std::unique_ptr<TVenda> getVendaPorReferencia(std::string_view psReferencia);
  std::unique_ptr<TVenda> readNotaSaida(std::int32_t pNotaSaida);
  std::unique_ptr<TVenda> readPedidoDelivery(std::int32_t pPedidoDelivery);
  std::unique_ptr<TVenda> readVenCdVenda(std::int32_t pVenCdVenda);
  /// The ten columns of a promissory note of the sale (customer, plate,
  /// notes, date, shift, coupon, total, discount, fuelling order, odometer),
  /// when it was paid with a term of type NOTAS.
  std::unique_ptr<TVenda> getDadosNotaPromissoria(std::string_view psPedido);

  static std::string SqlGetVendaPorReferencia(std::string_view psReferencia);
  static std::string SqlReadNotaSaida(std::int32_t pNotaSaida);
  static std::string SqlReadPedidoDelivery(std::int32_t pPedidoDelivery);
  static std::string SqlReadVenCdVenda(std::int32_t pVenCdVenda);
  static std::string SqlGetDadosNotaPromissoria(std::string_view psPedido);

  // --- Lists of pending sales ------------------------------------------------

  /// At most one, the latest: not sent, identified for loyalty and 30 minutes
  /// old or marked '-1'.
  ListaVendas getVendaPendentePremmia();
  /// At most one: not sent, identified for loyalty or 30 minutes old.
  ListaVendas getVendaPendenteOnFacil();
  ListaVendas getVendaPendenteAutorizadaCibus();
  ListaVendas getVendaPendenteCanceladaCibus();
  /// Finished, not cancelled sales of the terminal with the partner's flag
  /// 'N' or 'E'; a sale of model 65 only once its NFC-e is authorized.
  ListaVendas getVendaPendenteAutorizadaMarka(std::string_view pPdvDsReferencia);
  ListaVendas getVendaPendenteAutorizadaMercaFacil(std::string_view pPdvDsReferencia);
  ListaVendas getVendaPendenteAutorizadaNoveNove(std::string_view pPdvDsReferencia);
  /// Cancelled finished sales of the terminal with the partner's flag 'N'
  /// (Marka) or 'S' (MercaFacil, NoveNove).
  ListaVendas getVendaPendenteCanceladaMarka(std::string_view pPdvDsReferencia);
  ListaVendas getVendaPendenteCanceladaMercaFacil(std::string_view pPdvDsReferencia);
  ListaVendas getVendaPendenteCanceladaNoveNove(std::string_view pPdvDsReferencia);
  ListaVendas getVendaPendenteAutorizadaPontoCash(std::string_view pPdvDsReferencia);
  ListaVendas getVendaPendenteCanceladaPontoCash(std::string_view pPdvDsReferencia);
  ListaVendas getVendaPendenteAutorizadaSinapseapis(std::string_view pPdvDsReferencia);
  ListaVendas getVendaPendenteCanceladaSinapseapis(std::string_view pPdvDsReferencia);
  /// Sales of the last three days whose loyalty request ended with a server
  /// error and was never confirmed.
  ListaVendas consultaVendaPendenteKMV();

  static std::string SqlGetVendaPendentePremmia();
  static std::string SqlGetVendaPendenteOnFacil();
  static std::string SqlGetVendaPendenteAutorizadaCibus();
  static std::string SqlGetVendaPendenteCanceladaCibus();
  /// The text of getVendaPendenteAutorizadaMarka, ...MercaFacil, ...NoveNove.
  static std::string SqlGetVendaPendenteAutorizada(TParceiroVenda parceiro,
                                                   std::string_view pPdvDsReferencia);
  /// The text of getVendaPendenteCanceladaMarka, ...MercaFacil, ...NoveNove.
  static std::string SqlGetVendaPendenteCancelada(TParceiroVenda parceiro,
                                                  std::string_view pPdvDsReferencia);
  static std::string SqlGetVendaPendenteAutorizadaPontoCash(std::string_view pPdvDsReferencia);
  static std::string SqlGetVendaPendenteCanceladaPontoCash(std::string_view pPdvDsReferencia);
  static std::string SqlGetVendaPendenteAutorizadaSinapseapis(std::string_view pPdvDsReferencia);
  static std::string SqlGetVendaPendenteCanceladaSinapseapis(std::string_view pPdvDsReferencia);
  static std::string SqlConsultaVendaPendenteKMV();

  // --- Extracts for partners (open results, in the partners' column names) --

  plat::PgResult getVendaCanceladasClubPetroGestaoMeta();
  plat::PgResult getVendaPendenteAgrisal();
  plat::PgResult getVendaPendenteFarol();
  /// With `abastecimentos` false, only sales with an item that is no fuelling.
  plat::PgResult getVendaPendenteClubPetroFidelidade(bool abastecimentos);
  plat::PgResult getVendaPendenteClubPetroGestaoMeta();
  plat::PgResult getAbastecimentoPendenteSemParar();
  plat::PgResult getAbastecimentoPendenteXodo();
  /// With `abastecimentos` false, only the items that are no fuelling.
  plat::PgResult getItensVendaGestaoClubPetroFidelidade(std::string_view vVen_ds_uuid,
                                                        bool abastecimentos);
  plat::PgResult getItensVendaGestaoMetaClubPetro(std::string_view vVen_ds_uuid);
  plat::PgResult getItensVendaFarol(std::string_view vVenda);

  static std::string SqlGetVendaCanceladasClubPetroGestaoMeta();
  static std::string SqlGetVendaPendenteAgrisal();
  static std::string SqlGetVendaPendenteFarol();
  static std::string SqlGetVendaPendenteClubPetroFidelidade(bool abastecimentos);
  static std::string SqlGetVendaPendenteClubPetroGestaoMeta();
  static std::string SqlGetAbastecimentoPendenteSemParar();
  static std::string SqlGetAbastecimentoPendenteXodo();
  static std::string SqlGetItensVendaGestaoClubPetroFidelidade(std::string_view vVen_ds_uuid,
                                                               bool abastecimentos);
  static std::string SqlGetItensVendaGestaoMetaClubPetro(std::string_view vVen_ds_uuid);
  static std::string SqlGetItensVendaFarol(std::string_view vVenda);

  // --- Status updates (logged "SQL-UPDATE-INSERT: ...") ----------------------

  void atualizaStatusIntegracaoAgrisal(std::string_view pVenda);
  void atualizaStatusIntegracaoFarol(std::string_view pVenda);
  void atualizaStatusIntegracaoClubPetro(std::string_view ven_ds_uuid);
  void atualizaStatusIntegracaoClubPetro(std::string_view ven_ds_uuid,
                                         std::string_view ven_ds_sale_id_club_petro);
  void atualizaStatusIntegracaoCanceladaClubPetro(std::string_view ven_ds_uuid);
  void atualizaStatusIntegracaoClubPetroFidelidade(std::string_view ven_ds_uuid,
                                                   std::string_view retorno);
  void atualizaStatusIntegracaoMarka(const TVenda& pVenda);
  void atualizaStatusIntegracaoMercaFacil(const TVenda& pVenda);
  void atualizaStatusIntegracaoSinapseapis(const TVenda& pVenda);
  void atualizaStatusIntegracaoXodoApp(std::int32_t id_abast);
  /// Sets the loyalty document of the sale a mobile sale refers to; returns
  /// the empty text.
  std::string setCpfCnpjVendaFidelidade(std::string_view pCpfCnpj, std::string_view pCodVenda);
  /// Runs nothing.
  void atualizaStatusIntegracaoPremmia(const TVenda& pVenda);
  /// Sets the Boolean column `pColuna` of the sale `pCodigoVenda` to `pStatus`
  /// (bound values). `pColuna` must be a plain column name: anything else
  /// raises plat::EConvertError before a statement runs.
  void AlteraCampoEnviadoIntegracaoFidelidade(std::string_view pColuna,
                                              bool pStatus,
                                              std::string_view pCodigoVenda);

  static std::string SqlAtualizaStatusIntegracaoAgrisal(std::string_view pVenda);
  static std::string SqlAtualizaStatusIntegracaoFarol(std::string_view pVenda);
  static std::string SqlAtualizaStatusIntegracaoClubPetro(std::string_view ven_ds_uuid);
  static std::string SqlAtualizaStatusIntegracaoClubPetro(
    std::string_view ven_ds_uuid,
    std::string_view ven_ds_sale_id_club_petro);
  static std::string SqlAtualizaStatusIntegracaoCanceladaClubPetro(std::string_view ven_ds_uuid);
  static std::string SqlAtualizaStatusIntegracaoClubPetroFidelidade(std::string_view ven_ds_uuid,
                                                                    std::string_view retorno);
  static std::string SqlAtualizaStatusIntegracaoMarka(const TVenda& pVenda);
  static std::string SqlAtualizaStatusIntegracaoMercaFacil(const TVenda& pVenda);
  static std::string SqlAtualizaStatusIntegracaoSinapseapis(const TVenda& pVenda);
  static std::string SqlAtualizaStatusIntegracaoXodoApp(std::int32_t id_abast);
  static std::string SqlSetCpfCnpjVendaFidelidade(std::string_view pCpfCnpj,
                                                  std::string_view pCodVenda);
  /// With named parameters :STATUS_COLUNA and :CODIGO_VENDA; raises
  /// plat::EConvertError for a `pColuna` that is no plain column name.
  static std::string SqlAlteraCampoEnviadoIntegracaoFidelidade(std::string_view pColuna);

  // --- Scalar look-ups (0, "" or false without a row) ------------------------

  /// The key for a new sale, from the sequence pedido_codi_seq.
  std::string getProximoReferencia();
  /// The odometer of the plate's latest non-cancelled sale (before the sale
  /// `pVenDsReferencia` when given); 0 for an empty plate, without a query.
  std::int32_t GetKmAnteriorVeiculo(std::string_view placa, std::string_view pVenDsReferencia);
  /// The same, always before the sale given: an empty sale key gives 0.
  std::int32_t GetKmAnterior(std::string_view placa, std::string_view pVenDsReferencia);
  /// Litres of fuellings sold to the plate, in sales not cancelled, since
  /// `pQuantidadeDeDias` × 24 hours ago (the day, day-first); 0 when none.
  double getSomaLitrosPlacaUltimosDiasParametrizados(std::string_view pPlaca,
                                                     std::int32_t pQuantidadeDeDias);
  bool temItemComCST(std::string_view pVenda, std::string_view psCst);
  /// Whether the sale was paid (in part) with a term of type NOTAS.
  bool temPromissoria(std::string_view pVenDsReferencia);
  /// The key of one sale of model 59 that is not cancelled, not integrated,
  /// 30 minutes old and without a SAT row.
  std::string getConsultarVendaPendenteSat();
  /// The next coupon number of a fiscal model: 2 when it has no sale yet.
  std::string NumeroCupomPorModelo(std::string_view pModelo);

  static std::string SqlGetProximoReferencia();
  static std::string SqlGetKmAnteriorVeiculo(std::string_view placa,
                                             std::string_view pVenDsReferencia);
  static std::string SqlGetKmAnterior(std::string_view placa, std::string_view pVenDsReferencia);
  /// With the named parameter :PLACA; the date is `pAgora` minus the days.
  static std::string SqlGetSomaLitrosPlacaUltimosDiasParametrizados(std::int32_t pQuantidadeDeDias,
                                                                    plat::TDateTime pAgora);
  static std::string SqlTemItemComCST(std::string_view pVenda, std::string_view psCst);
  static std::string SqlTemPromissoria(std::string_view pVenDsReferencia);
  static std::string SqlGetConsultarVendaPendenteSat();
  static std::string SqlNumeroCupomPorModelo(std::string_view pModelo);

  // --- Listings for a screen ---------------------------------------------------

  /// The card-type flags of the payment-terms listing: T, C, D, V, L, P.
  static const std::vector<std::string>& FlagsTipoCartao();
  /// The customer's active terms (but '004'), default terms first; a card or
  /// TEF term once per card type.
  static std::string SqlRetornaPagamentoPrazosCliente(std::string_view codigo);
  /// Service invoices (model 'SE') by status ("A" open, "C" cancelled), POS
  /// series, operator, fiscal dates (above 0), coupon number and customer.
  static std::string SqlConsultaRPS(std::string_view pStatus,
                                    std::string_view psNota,
                                    std::string_view psCliente,
                                    std::string_view psSerie,
                                    std::string_view psOperador,
                                    plat::TDateTime pdtDataIni,
                                    plat::TDateTime pdtDataFim);
  /// Fiscal coupons of model '59' with their SAT data; status "N" keeps the
  /// open sales without sale and SAT number, any other those with a SAT
  /// number.
  static std::string SqlConsultaSAT(std::string_view pStatus,
                                    std::string_view psNota,
                                    std::string_view psCliente,
                                    std::string_view psSerie,
                                    std::string_view psOperador,
                                    plat::TDateTime pdtDataIni,
                                    plat::TDateTime pdtDataFim);
  /// The customer's payment terms with their card types as a data packet
  /// (the text is written to the log first).
  std::string RetornaPagamentoPrazosCliente(std::string_view codigo);
  /// The service invoices of SqlConsultaRPS as a client dataset.
  std::unique_ptr<plat::ClientDataSet> ConsultaRPS(std::string_view pStatus,
                                                   std::string_view psNota,
                                                   std::string_view psCliente,
                                                   std::string_view psSerie,
                                                   std::string_view psOperador,
                                                   plat::TDateTime pdtDataIni,
                                                   plat::TDateTime pdtDataFim);
  /// The fiscal coupons of SqlConsultaSAT as a client dataset.
  std::unique_ptr<plat::ClientDataSet> ConsultaSAT(std::string_view pStatus,
                                                   std::string_view psNota,
                                                   std::string_view psCliente,
                                                   std::string_view psSerie,
                                                   std::string_view psOperador,
                                                   plat::TDateTime pdtDataIni,
                                                   plat::TDateTime pdtDataFim);
  /// Runs nothing: there is no query to return.
  std::optional<plat::PgResult> ConsultaNFENaoProcessadas();
};
