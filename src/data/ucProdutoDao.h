#pragma once

// The data-access object of the products, with the queries of the point-of-sale
// screens and services: touch-screen lists, groups and subgroups, barcodes,
// stock available and stock deduction (a kit broken down into its inputs),
// prices of the fleet-card partner, cash-back flags of groups, and which
// products a customer, a vehicle or an employee may take.
//
// Each text comes from a public static function Sql<Operation> of the
// operation's arguments; it is the text before class-SQL translation. Text
// arguments enter as quoted literals; caller SQL (a filter) is checked to stay
// one statement; a comparator must be one of = <> != < <= > >=.

#include "data/SqlTexto.h"
#include "data/ucConfigPistaPDV.h"
#include "data/ucGenericDao.h"
#include "data/ucProduto.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// One input of a kit.
struct TVinculoInsumo
{
  std::string TipoInsumo; ///< "fixo" (a row of produtos_insumos) or "variavel" (JSON element)
  std::string NomeInsumo;
  std::string VinculoInsumoFixo;
  std::string VinculoInsumoVariavel;
  std::string PosicaoLivre;
  std::string CodigoInsumo;
};

/// Which list refused the last product that ProdutosLiberadoParaOCliente
/// refused.
enum class TBloqueou
{
  tBloqueioCliente,
  tBloqueioVeiculo,
};

/// Process-wide: the list that refused the last refused product;
/// tBloqueioCliente at start.
extern std::atomic<TBloqueou> Bloqueou;

class TProdutoDao : public TGenericDAO<TProduto>
{
public:
  using ListaProdutos = std::vector<std::unique_ptr<TProduto>>;

  /// `pConexao` is not owned and must outlive the object.
  TProdutoDao(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : TGenericDAO<TProduto>(pConexao, pValorZeroComoNull)
  {}

  // --- Products (an empty product when none matches) --------------------------

  std::unique_ptr<TProduto> ReadReferencia(std::string_view pProDsReferencia);
  std::unique_ptr<TProduto> ReadIDQ(std::int32_t piIDQ);
  /// Active products of a type.
  ListaProdutos ReadListaPorTipo(std::string_view pTipo);
  std::unique_ptr<TProduto> readPorCodigoExterno(std::string_view pCodigoExterno);
  /// The product whose loyalty code is `pCodigoPremmia`, or whose barcode (or
  /// EAN padded to 14 digits) contains `Barras`; either when both are given.
  /// Both empty: the empty product, without a query.
  std::unique_ptr<TProduto> readPorCodigoPremmiaBarras(std::string_view pCodigoPremmia,
                                                       std::string_view Barras);
  /// One product per barcode of the active products of the lubricant
  /// partner's groups; only the returned columns are filled.
  ListaProdutos ConsultarProdutosInforlub();

  static std::string SqlReadReferencia(std::string_view pProDsReferencia);
  static std::string SqlReadIDQ(std::int32_t piIDQ);
  static std::string SqlReadListaPorTipo(std::string_view pTipo);
  static std::string SqlReadPorCodigoExterno(std::string_view pCodigoExterno);
  static std::string SqlReadPorCodigoPremmiaBarras(std::string_view pCodigoPremmia,
                                                   std::string_view Barras);
  static std::string SqlConsultarProdutosInforlub();

  // --- Open results ----------------------------------------------------------------

  /// Touch-screen search: shop products with a price, by short description
  /// and barcode, with the balance of stock place `cdEstoque`, in the cost
  /// centre of the terminal.
  plat::PgResult ConsultarProdutos(std::string_view pBuscaTexto,
                                   std::string_view pBarCode,
                                   std::string_view cdEstoque,
                                   const TConfigPistaPDV& vConfPistaPDV);
  /// Every shop product with its group name and stock.
  plat::PgResult ConsultarProdutos();
  /// One row per barcode of the active products with a price.
  plat::PgResult ConsultarProdutosBuscaPreco();
  /// The 20 best-selling products of the search; each sale item counts once.
  plat::PgResult ConsultarProdutosVendidos(std::string_view pBuscaTexto,
                                           std::string_view pBarCode,
                                           std::string_view cdEstoque,
                                           const TConfigPistaPDV& vConfPistaPDV);
  /// The fuels whose partner price differs from the one recorded.
  plat::PgResult consultarProdutosTarvexPrecosModificados();

  static std::string SqlConsultarProdutos(std::string_view pBuscaTexto,
                                          std::string_view pBarCode,
                                          std::string_view cdEstoque,
                                          std::string_view pCentroCusto);
  static std::string SqlConsultarProdutos();
  static std::string SqlConsultarProdutosBuscaPreco();
  static std::string SqlConsultarProdutosVendidos(std::string_view pBuscaTexto,
                                                  std::string_view pBarCode,
                                                  std::string_view cdEstoque,
                                                  std::string_view pCentroCusto);
  static std::string SqlConsultarProdutosTarvexPrecosModificados();

  // --- Scalar look-ups ("", 0 or false without a row) -----------------------------

  std::string CodigoBarraReferencia(std::string_view pProDsReferencia);
  std::string DescricaoANP(std::string_view psAnp);
  /// The principal barcode (then the lowest), "SEM GTIN" without one.
  std::string readCodigoBarrasNfce(std::string_view psCodigoProduto);
  bool existeCodigoBarras(std::string_view psCodigoProduto, std::string_view psCodigoBarras);
  /// Every barcode of the product joined with " / ".
  std::string CodigoDeBarras(std::string_view psCodigoProduto);
  std::string LerProdutoPeloCodigoDeBarras(std::string_view psCodigoBarra);
  /// Stock that may be sold: 9999999 for a kit, or when neither the terminal
  /// nor the product blocks negative stock; otherwise the sum of the balances
  /// (QTDEAT where a balance is null) of the stock places that pass
  /// `psComparador` with `piCdEstoque` (all when it is 0) and sell at the
  /// point of sale.
  double QuantidadeDisponivelEmEstoque(std::int32_t piIdqProduto,
                                       std::int32_t piCdEstoque,
                                       bool ConfigPDVBloqueiaEstoqueNegativo,
                                       std::string_view psComparador);
  /// Whether the product may be redeemed by kilometres today.
  bool LiberadoResgateKVM(std::string_view psProduto);
  /// The partner's price of a product: the column the company's
  /// UNN_FL_PRECO_TARVEX chooses ('A', 'B', 'C'), 0 otherwise.
  double consultarPrecoTarvex(std::int32_t pProCdProduto);
  bool VerificaDisponibilidadeDescontoCashBackGrupo(std::string_view pReferencia);
  bool VerificaDisponibilidadeCashBackGrupo(std::string_view pReferencia);
  std::string GetCodigoBarraToCodigoProduto(std::string_view CodigoBarra);
  std::int32_t RetornaQuantidadeComplementosGratuitos(std::string_view pReferenciaProduto);
  /// A barcode of the product, the principal one first (only the principal
  /// with `pbSomentePrincipal`).
  std::string CodigoBarraReferenciaPrincipal(std::string_view pProDsReferencia,
                                             bool pbSomentePrincipal);
  /// The key of the product's group.
  std::int32_t ConsultarCodigoGrupo(std::int32_t Produto);
  /// Whether an active employee has a role linked to the product group.
  bool VinculoFuncionarioCodigoGrupo(std::string_view Funcionario, std::int32_t CodigoGrupo);

  static std::string SqlCodigoBarraReferencia(std::string_view pProDsReferencia);
  static std::string SqlDescricaoANP(std::string_view psAnp);
  static std::string SqlReadCodigoBarrasNfce(std::string_view psCodigoProduto);
  static std::string SqlExisteCodigoBarras(std::string_view psCodigoProduto,
                                           std::string_view psCodigoBarras);
  static std::string SqlCodigoDeBarras(std::string_view psCodigoProduto);
  static std::string SqlLerProdutoPeloCodigoDeBarras(std::string_view psCodigoBarra);
  /// Raises plat::EConvertError for a comparator that is not one of = <> !=
  /// < <= > >=.
  static std::string SqlQuantidadeDisponivelEmEstoque(std::int32_t piIdqProduto,
                                                      std::int32_t piCdEstoque,
                                                      std::string_view psComparador);
  static std::string SqlLiberadoResgateKVM(std::string_view psProduto);
  static std::string SqlConsultarPrecoTarvex(std::int32_t pProCdProduto);
  static std::string SqlVerificaDisponibilidadeDescontoCashBackGrupo(std::string_view pReferencia);
  static std::string SqlVerificaDisponibilidadeCashBackGrupo(std::string_view pReferencia);
  /// With the named parameter :BARRA.
  static std::string SqlGetCodigoBarraToCodigoProduto();
  static std::string SqlRetornaQuantidadeComplementosGratuitos(std::string_view pReferenciaProduto);
  static std::string SqlCodigoBarraReferenciaPrincipal(std::string_view pProDsReferencia,
                                                       bool pbSomentePrincipal);
  /// With the named parameter :PRODUTO.
  static std::string SqlConsultarCodigoGrupo();
  /// With the named parameters :FUNCIONARIO and :GRUPO_PRODUTO.
  static std::string SqlVinculoFuncionarioCodigoGrupo();

  // --- Rules over lists ----------------------------------------------------------

  /// Whether the customer (or the customer's vehicle) may take the product:
  /// a vehicle with a list decides alone; otherwise the customer's list; no
  /// list allows every product. A refusal records its list in Bloqueou.
  bool ProdutosLiberadoParaOCliente(std::string_view psCliente,
                                    std::string_view psProduto,
                                    std::int32_t pClvCdClienteVeiculo);
  /// The inputs of a kit, fixed and variable; empty for a product that is no
  /// kit.
  std::vector<TVinculoInsumo> ConsultarVinculoInsumo(std::string_view ReferenciaProduto);

  static std::string SqlProdutosVeiculo(std::string_view psCliente,
                                        std::int32_t pClvCdClienteVeiculo);
  static std::string SqlProdutosCliente(std::string_view psCliente);
  static std::string SqlConsultarVinculoInsumo(std::string_view ReferenciaProduto);

  // --- Changes ---------------------------------------------------------------------

  /// Deducts a sold quantity from the product's stock and from its balance at
  /// stock place `piCdEstoque`; a kit (unless `pbEstoqueVariavel`) deducts
  /// from its inputs instead, each times its quantity, kits within kits
  /// broken down in turn. The product is read by `psReferenciaProduto`, else
  /// by `piCdProduto`; with neither, plat::Exception is raised before any
  /// statement, and so it is for a kit that contains itself (directly or
  /// not). The balance step uses `piCdProduto`, or the key of the product
  /// read when that is not above 0.
  void atualizaEstoque(std::string_view psReferenciaProduto,
                       std::int32_t piCdProduto,
                       std::int32_t piCdEstoque,
                       double pdQuantidade,
                       bool pbEstoqueVariavel);
  /// Sets the sale price of a product (bound values).
  void atualizarPrecoProduto(double prValor, std::string_view CodigoProduto);
  /// Creates <root>/IMAGENS/ when missing, then <root>/IMAGENS/Reduzida/ (one
  /// level each); raises plat::Exception naming a folder that is still missing
  /// afterwards.
  static void CriarPastaImagens();

  static std::string SqlInsumosDoKit(std::string_view psReferencia);
  static std::string SqlBaixaEstoqueProduto(std::string_view psReferencia, double pdQuantidade);
  static std::string SqlSaldoEstoque(std::int32_t piCdProduto, std::int32_t piCdEstoque);
  static std::string SqlBaixaSaldoEstoque(std::int32_t piCdProduto,
                                          std::int32_t piCdEstoque,
                                          double pdQuantidade);
  /// With the named parameters :VALOR and :PRODUTO.
  static std::string SqlAtualizarPrecoProduto();

  // --- Listings through the dataset members -----------------------------------------

  /// Stock listing of the active products with a price; `psParametro` is JSON
  /// with "FiltroSQL" (a condition of trusted code, see SqlConsultarTabela)
  /// and "CdEstoque". The data packet of the rows.
  std::string ConsultarTabela(const std::string& psParametro);
  /// Touch-screen list; `psParametro` is JSON with "CdEstoque", "CodigoGrupo",
  /// "CodigoProduto", "CodigoSubGrupo" and "CodigoAbastecimento" (a missing
  /// key gives ""; the fuelling code 0 when it is no integer). The data packet.
  std::string ConsultarListaProdutos(const std::string& psParametro);
  /// The product groups with an active touch-screen product or kit with a
  /// price; `psParametro` is not read. The data packet.
  std::string ConsultarListaGrupos(const std::string& psParametro);
  /// Subgroups ("g3": of group 3; "12": of subgroup 12). The data packet.
  std::string ConsultarListaSubGrupos(const std::string& psParametro);
  /// The data packet of " SELECT * FROM TProduto " + `psFiltro` (checked as
  /// FiltroSQL is).
  std::string ConsultaDadosProduto(std::string_view psFiltro);
  /// Sets `pCds` to the active products of group "001" with their prices.
  void consultarPrecosTabelaPreco(plat::ClientDataSet& pCds);
  /// Prepares the product-image folders and an empty image dataset when the
  /// computer is online; the download itself is not performed. Nothing is
  /// raised: a failure is logged ("ERRO->ConsultaImagem: ...").
  static void ConsultaImagem();
  /// The same with the online state given.
  static void ConsultaImagem(bool conectado);
  /// The address of the product images: [SERVICOS] URL_IMAGENS of the
  /// deployment settings, or with the argument DEBUG the local back office
  /// (Ip.ini URL_RETARGUARDA, "http://localhost:8080" by default).
  static std::string EnderecoImagens();

  /// Touch-screen list; the fuelling code gives the price of that fuelling.
  static std::string SqlConsultarListaProdutos(std::string_view CdEstoque,
                                               std::string_view CodigoGrupo,
                                               std::string_view CodigoProduto,
                                               std::string_view CodigoSubGrupo,
                                               std::int32_t CodigoAbastecimento);
  /// Stock listing; `FiltroSQL` is a condition written by trusted code,
  /// refused (plat::EConvertError) when it holds ";" or a comment outside
  /// quoted text, or any backslash or "$" (escape strings and dollar quoting
  /// would hide a ";" from that check).
  static std::string SqlConsultarTabela(std::string_view FiltroSQL, std::string_view CdEstoque);
  static std::string SqlConsultarListaGrupos();
  /// "g3": the top subgroups of group 3; "12": the children of subgroup 12.
  static std::string SqlConsultarListaSubGrupos(std::string_view psParametro);
  static std::string SqlConsultarPrecosTabelaPreco();
  /// " SELECT * FROM TProduto " + the caller's clause, which is checked as
  /// FiltroSQL is.
  static std::string SqlConsultaDadosProduto(std::string_view psFiltro);

private:
  struct Baixa; // one product whose stock a sale deducts
  void planejaBaixa(std::string_view psReferenciaProduto,
                    std::int32_t piCdProduto,
                    std::int32_t piCdEstoque,
                    double pdQuantidade,
                    bool pbEstoqueVariavel,
                    std::vector<std::string>& kitsAbertos,
                    std::vector<Baixa>& baixas);
};
