/*
 * Declares the sale record through one macro list that gives each property its type, its name and,
 * where it is stored, its column. The entity macro takes that list together with the table and key
 * names, and the class adds the amounts and choices worked out from those properties. Mapped and
 * run-time values sit side by side in the same object, and only the FieldName entry tells them
 * apart, not the prefix of the name: ven_cd_venda and ven_vl_desconto_resgate_cashback have no
 * column although they begin like the mapped ones.
 */
#pragma once

// The sale record of the station database: one row of `pedido` (key `codi`),
// with the values a point of sale fills while it rings a sale up.

#include "data/ucEntity.h"

#include <string>

// Property list in declaration order: the 117 mapped columns first, in the
// order of the generated statements, then the 85 run-time values without a
// column (by type, each group in declaration order). A zero output-invoice
// number is written as null (ForeingKey before its FieldName).
#define TVENDA_PROPERTIES(P, PS)                                                                   \
  P(String, ven_ds_referencia, FieldName("CODI"))                                                  \
  P(Double, ven_vl_venda, FieldName("VALORTOTAL"))                                                 \
  P(Double, ven_cd_km, FieldName("KM"))                                                            \
  P(TTime, ven_tm_venda, FieldName("HSMOV"))                                                       \
  P(TDate, ven_dt_fiscal, FieldName("DTFISCAL"))                                                   \
  P(String, ven_ds_ordem_abastecimento, FieldName("ORDEMABASTECIMENTO"))                           \
  P(String, ven_fl_cancelada, FieldName("SITU"))                                                   \
  P(String, ven_ds_placa, FieldName("PLACA"))                                                      \
  P(String, ven_ds_cupom, FieldName("CUPOM"))                                                      \
  P(String, fun_ds_referencia, FieldName("VENDEDOR"))                                              \
  P(Integer, ecf_cd_referencia, FieldName("IDECF"))                                                \
  P(String, cli_ds_referencia, FieldName("CLIE"))                                                  \
  P(String, ven_ds_turno, FieldName("TURNO"))                                                      \
  P(String, ven_ds_pdv, FieldName("PDV"))                                                          \
  P(TDate, ven_dt_movimento, FieldName("DTEM"))                                                    \
  P(Integer, ven_cd_desconto_fidelidade, FieldName("PED_CD_DESCONTO_FIDELIDADE"))                  \
  P(Double, ven_vl_desconto, FieldName("desconto"))                                                \
  P(Double, ven_vl_desconto_fidelidade, FieldName("desconto_fidelidade"))                          \
  P(String, ven_fl_tipo, FieldName("INTEGRACAOWEB"))                                               \
  P(String, ven_fl_situ_fiscal, FieldName("SITUFISCAL"))                                           \
  P(String, ven_ds_prazo, FieldName("FORMAPG"))                                                    \
  P(Integer, vmo_cd_motorista, FieldName("CODIGO_MOTORISTA"))                                      \
  P(String, ven_ds_modelo, FieldName("VEN_DS_MODELO"))                                             \
  P(String, ven_ds_cartao, FieldName("VEN_DS_CARTAO"))                                             \
  P(String, ven_tx_observacao, FieldName("VEN_TX_OBSERVACAO"))                                     \
  P(TDateTime, ven_ts_venda, FieldName("VEN_TS_VENDA"))                                            \
  P(Integer, ven_cd_nota_saida, ForeingKey(), FieldName("VEN_CD_NOTA_SAIDA"))                      \
  P(String, ven_tx_motivo_cancelamento, FieldName("VEN_TX_MOTIVO_CANCELAMENTO"))                   \
  P(String, ven_tx_inf_complementar, FieldName("VEN_TX_INF_COMPLEMENTAR"))                         \
  P(String, ven_ds_cnpj_cpf, FieldName("ven_ds_cnpj_cpf"))                                         \
  P(String, ven_fl_integracao_marka, FieldName("ven_fl_integracao_marka"))                         \
  P(String, ven_ds_identificacao_fidelidade, FieldName("ven_ds_identificacao_fidelidade"))         \
  P(Integer, ven_cd_pdv_gerou_venda, FieldName("ven_cd_pdv_gerou_venda"))                          \
  P(String, ven_fl_pedido_finalizado, FieldName("ven_fl_pedido_finalizado"))                       \
  P(Double, ven_vl_acrescimo, FieldName("acrescimo"))                                              \
  P(Integer, ven_cd_sinaliza_acres_desc, FieldName("ven_cd_sinaliza_acres_desc"))                  \
  P(Integer, ven_cd_registro, FieldName("ven_cd_registro"))                                        \
  P(Integer, ven_cd_caixa_funcionario, FieldName("ven_cd_caixa_funcionario"))                      \
  P(Integer, ven_cd_caixa, FieldName("ven_cd_caixa"))                                              \
  P(String, ven_fl_autorizado_biometria, FieldName("ven_fl_autorizado_biometria"))                 \
  P(Integer, ven_cd_prevenda, FieldName("ven_cd_prevenda"))                                        \
  P(Boolean, ven_bl_funcao_brantixpdv, FieldName("ven_bl_funcao_brantixpdv"))                      \
  P(String, ven_js_mesas, FieldName("ven_js_mesas"))                                               \
  P(String, voa_cd_ordem_abastecimento, FieldName("voa_cd_ordem_abastecimento"))                   \
  P(String, ven_ds_uuid_motorista, FieldName("ven_ds_uuid_motorista"))                             \
  P(String, ven_ds_cpf_cnpj_abastece, FieldName("ven_ds_cpf_cnpj_abastece"))                       \
  P(Boolean, ven_bl_sinapseapis, FieldName("ven_bl_sinapseapis"))                                  \
  P(Double, ven_vl_horimetro, FieldName("ven_vl_horimetro"))                                       \
  P(String, lcm_ds_cupom, FieldName("lcm_ds_cupom"))                                               \
  P(String, ven_ds_cupom_gaspass, FieldName("ven_ds_cupom_gaspass"))                               \
  P(Double, ven_vl_couvert, FieldName("ven_vl_couvert"))                                           \
  P(String, ven_ds_chave_value4u, FieldName("ven_ds_chave_value4u"))                               \
  P(String, ven_ds_chave_integracao, FieldName("ven_ds_chave_integracao"))                         \
  P(String, ven_ds_chave_promoflex, FieldName("ven_ds_chave_promoflex"))                           \
  P(String, ven_ds_chave_fidelimax, FieldName("ven_ds_chave_fidelimax"))                           \
  P(String, ven_ds_chave_olvant, FieldName("ven_ds_chave_olvant"))                                 \
  P(String, ven_ds_chave_gasforus, FieldName("ven_ds_chave_gasforus"))                             \
  P(String, ven_ds_chave_pontuax, FieldName("ven_ds_chave_pontuax"))                               \
  P(String, ven_ds_cpf_kmv, FieldName("ven_ds_cpf_kmv"))                                           \
  P(String, ven_ds_voucher_digital, FieldName("ven_ds_voucher_digital"))                           \
  P(String, ven_ds_nsu_origem_kmv, FieldName("ven_ds_nsu_origem_kmv"))                             \
  P(String, ven_ds_nsu_kmv, FieldName("ven_ds_nsu_kmv"))                                           \
  P(String, ven_ds_statuscode_kmv, FieldName("ven_ds_statuscode_kmv"))                             \
  P(String, ven_ds_telefone_kmv, FieldName("ven_ds_telefone_kmv"))                                 \
  P(String, ven_ds_cliente_preco, FieldName("ven_ds_cliente_preco"))                               \
  P(Double, ven_vl_cashback, FieldName("ven_vl_cashback"))                                         \
  P(Integer, ven_cd_km_troca_oleo, FieldName("ven_cd_km_troca_oleo"))                              \
  P(TDate, ven_dt_troca_oleo, FieldName("ven_dt_troca_oleo"))                                      \
  P(Integer, ven_cd_simples_faturamento, FieldName("ven_cd_simples_faturamento"))                  \
  P(String, ven_ds_id_bonus, FieldName("ven_ds_id_bonus"))                                         \
  P(Boolean, ven_bl_gerar_cashback, FieldName("ven_bl_gerar_cashback"))                            \
  P(String, ven_ds_uuid, FieldName("ven_ds_uuid"))                                                 \
  P(String, ven_js_atendimento_corvelo, FieldName("ven_js_atendimento_corvelo"))                   \
  P(String, ven_js_validacao_voucher, FieldName("ven_js_validacao_voucher"))                       \
  P(String, ven_ds_codigo_voucher, FieldName("ven_ds_codigo_voucher"))                             \
  P(String, ven_js_queima_voucher, FieldName("ven_js_queima_voucher"))                             \
  P(String, ven_ds_mercafacil, FieldName("ven_ds_mercafacil"))                                     \
  P(String, ven_ds_motorista_abastece, FieldName("ven_ds_motorista_abastece"))                     \
  P(String, ven_ds_mercafacil_id, FieldName("ven_ds_mercafacil_id"))                               \
  P(Double, ven_vl_iss, FieldName("ven_vl_iss"))                                                   \
  P(String, ven_fl_integracao_mercafacil, FieldName("ven_fl_integracao_mercafacil"))               \
  P(String, ven_ds_voucher_novenovepop, FieldName("ven_ds_voucher_novenovepop"))                   \
  P(Integer, ven_cd_pre_pago_tarvex, FieldName("ven_cd_pre_pago_tarvex"))                          \
  P(String, ven_fl_integracao_novenove, FieldName("ven_fl_integracao_novenove"))                   \
  P(String, ven_tx_url_qrcode, FieldName("ven_tx_url_qrcode"))                                     \
  P(String, ven_ds_codigo_posto_aki, FieldName("ven_ds_codigo_posto_aki"))                         \
  P(String, ven_ds_servidor_posto_aki, FieldName("ven_ds_servidor_posto_aki"))                     \
  P(Integer, ven_cd_id_PontoCash, FieldName("ven_cd_id_PontoCash"))                                \
  P(String, ven_ds_codigo_unico_pontoCash, FieldName("ven_ds_codigo_unico_pontoCash"))             \
  P(Boolean, ven_bl_enviado_pontocash, FieldName("ven_bl_enviado_pontocash"))                      \
  P(Boolean, ven_bl_enviado_cancelado_pontocash, FieldName("ven_bl_enviado_cancelado_pontocash"))  \
  P(String, ven_ds_chave_acesso, FieldName("chave_acesso"))                                        \
  P(String, ven_ds_voucher_cibus, FieldName("ven_ds_voucher_cibus"))                               \
  P(String, ven_ds_geracao_voucher_novenovepop, FieldName("ven_ds_geracao_voucher_novenovepop"))   \
  P(String, ven_ds_fidelidade_voucher, FieldName("ven_ds_fidelidade_voucher"))                     \
  P(String, ven_ds_fidelidade, FieldName("ven_ds_fidelidade"))                                     \
  P(Integer, ven_cd_tipo_fidelidade, FieldName("ven_cd_tipo_fidelidade"))                          \
  P(Boolean, ven_bl_acumulo_cashback_cibus, FieldName("ven_bl_acumulo_cashback_cibus"))            \
  P(Boolean, ven_bl_resgate_cashback_cibus, FieldName("ven_bl_resgate_cashback_cibus"))            \
  P(TDateTime, ven_ts_cancelamento, FieldName("ven_ts_cancelamento"))                              \
  P(Boolean, ven_bl_acumulo_enviado_cibus, FieldName("ven_bl_acumulo_enviado_cibus"))              \
  P(Boolean, ven_bl_enviado_cancelamento_cibus, FieldName("ven_bl_enviado_cancelamento_cibus"))    \
  P(Integer, vna_cd_venda_atual, FieldName("vna_cd_venda_atual"))                                  \
  P(String, ven_ds_transacao_premmia, FieldName("ven_ds_transacao_premmia"))                       \
  P(Integer, ven_cd_id_venda_gasfourus, FieldName("ven_cd_id_venda_gasfourus"))                    \
  P(Integer, ven_cd_delivery_venda, FieldName("ven_cd_delivery_venda"))                            \
  P(Double, ven_vl_acrescimo_supertroco, FieldName("ven_vl_acrescimo_supertroco"))                 \
  P(String, ven_ds_codigo_unico_supertroco, FieldName("ven_ds_codigo_unico_supertroco"))           \
  P(String, ven_fl_nota_status, FieldName("ven_fl_nota_status"))                                   \
  P(String, vmp_ds_id_transacao, FieldName("vmp_ds_id_transacao"))                                 \
  P(String, ven_ds_transacao_poshcash, FieldName("ven_ds_transacao_poshcash"))                     \
  P(String, ven_cd_id_venda_charrua, FieldName("ven_cd_id_venda_charrua"))                         \
  P(String, ven_js_voucher_charrua, FieldName("ven_js_voucher_charrua"))                           \
  P(String, ven_js_tarvex, FieldName("ven_js_tarvex"))                                             \
  P(Extended, ven_vl_pontos_premmia, FieldName("ven_vl_pontos_premmia"))                           \
  P(String, vmp_ds_id_transacao_cancelada, FieldName("vmp_ds_id_transacao_cancelada"))             \
  P(Boolean, venda_resgate_pontos, FieldName("venda_resgate_pontos"))                              \
  P(Integer, ven_cd_origem_placa)                                                                  \
  P(Integer, ven_cd_campanha_kmv)                                                                  \
  P(Integer, ven_cd_funcionario)                                                                   \
  P(Integer, ven_cd_ecf)                                                                           \
  P(Integer, ven_cd_cliente)                                                                       \
  P(Integer, ccc_cd_centro_custo)                                                                  \
  P(Integer, Sequencia)                                                                            \
  P(Integer, TipoDeTransferenciaPermitida)                                                         \
  P(Integer, nem_cd_nota_empenho)                                                                  \
  P(Integer, ven_cd_integracao)                                                                    \
  P(Integer, ven_cd_avaliacao)                                                                     \
  P(Integer, ven_charrua_cd_tentativa)                                                             \
  P(Integer, sys_cd_produto_tabela)                                                                \
  P(Integer, ven_cd_venda)                                                                         \
  P(Boolean, ven_bl_identificacao_fidelidade_lancado)                                              \
  P(Boolean, ven_bl_kmv_lancado)                                                                   \
  P(Boolean, ven_bl_pontuaX)                                                                       \
  P(Boolean, ven_bl_recusa_telefone_kmv)                                                           \
  P(Boolean, TipoDeCartaoObrigatorio)                                                              \
  P(Boolean, VendaComPromocao)                                                                     \
  P(Boolean, VendaVirtual)                                                                         \
  P(Boolean, ResgateCashBack)                                                                      \
  P(Boolean, BloqueioPrecoEspecialIntegracao)                                                      \
  P(Boolean, ClienteSuspensoAutorizado)                                                            \
  P(Boolean, RegistrouTefNaVenda)                                                                  \
  P(Boolean, VendaAutomatica)                                                                      \
  P(Boolean, Restaurante)                                                                          \
  P(Boolean, ven_bl_promocao_zelvaro_abastece)                                                     \
  P(Boolean, ven_bl_premmia_processado)                                                            \
  P(Boolean, PossuiOrdemWebFrota)                                                                  \
  P(Boolean, BloqueiaTransferencia)                                                                \
  P(Boolean, BloqueiaCarteiraDigital)                                                              \
  P(Boolean, UtilizaTabelaPrecoFidelidade)                                                         \
  P(Boolean, IntegracoesFinalizacaoProcessada)                                                     \
  P(Boolean, permitePagamentoTef)                                                                  \
  P(String, ven_ds_chave_value4u_autenticacao)                                                     \
  P(String, ven_ds_cpf_funcionario)                                                                \
  P(String, ven_ds_nota_base64)                                                                    \
  P(String, ven_ds_chave_pontuacao_meuposto)                                                       \
  P(String, ven_ds_voucher_corvelo)                                                                \
  P(String, ven_js_venda_abasteceai)                                                               \
  P(String, ven_ds_envio_orquestrador)                                                             \
  P(String, ven_ds_codigo_apetrus)                                                                 \
  P(String, PrazoInicialDaVenda)                                                                   \
  P(String, TipoPagamentoForma)                                                                    \
  P(String, TipoPagamento)                                                                         \
  P(String, TipoDeCartaoPagamento)                                                                 \
  P(String, TipoDeCartaoPagamentoCabecalho)                                                        \
  P(String, TipoDeCartaoAbastecimento)                                                             \
  P(String, TipoDeCartaoPermitido)                                                                 \
  P(String, TipoDeChequePermitido)                                                                 \
  P(String, ClienteLiberado)                                                                       \
  P(String, ListaChequeTroco)                                                                      \
  P(String, VoucherIntegracaoUtilizado)                                                            \
  P(String, PossuiPrecoEspecialEmDiversos)                                                         \
  PS(String, OperadorVendaAtual)                                                                   \
  P(String, NomeMotorista)                                                                         \
  P(String, NomeVeiculo)                                                                           \
  P(String, lista_prazos)                                                                          \
  P(String, lista_codigo_prazos)                                                                   \
  P(String, printer_lines)                                                                         \
  P(String, pacoteZelvaroAbastece)                                                                 \
  P(String, ven_ds_zelvaropromo_uuid)                                                              \
  P(String, ChaveAtualizacaoKit)                                                                   \
  P(String, ven_ds_cod_administracao)                                                              \
  P(String, ven_ds_autorizacao)                                                                    \
  P(String, ven_charrua_id_emrpesa)                                                                \
  P(String, documentoFidelidade)                                                                   \
  P(Double, TotalPrecoBruto)                                                                       \
  P(Double, TotalPrecoVenda)                                                                       \
  P(Double, TotalPrecoFinal)                                                                       \
  P(Double, DescontoDigitado)                                                                      \
  P(Double, AcrescimoDigitado)                                                                     \
  P(Double, DescontoFidelidade)                                                                    \
  P(Double, Troco)                                                                                 \
  P(Double, TrocoLancado)                                                                          \
  P(Double, TotalPago)                                                                             \
  P(Double, TotalDescontoMaximo)                                                                   \
  P(Double, ValorDescontoTEF)                                                                      \
  P(Double, ValorDescontoCupom)                                                                    \
  P(Double, ValorDescontoCashback)                                                                 \
  P(Double, ValorTrocoVale)                                                                        \
  P(Double, ValorTrocoCheque)                                                                      \
  P(Double, AcrescimoSistema)                                                                      \
  P(Double, ven_vl_desconto_resgate_cashback)

/// A sale (table `pedido`, key `codi` held in `ven_ds_referencia`, which the
/// caller sets before an insert, normally from TVendaDao::getProximoReferencia).
class TVenda : public TGenericEntity
{
  // Passes the whole property list to the entity macro; the members it yields are used in the
  // source file as F plus the name for the field and set_ plus the name for the setter. KeyField
  // must match the FieldName of ven_ds_referencia, CODI. Column names often differ from property
  // names, as with ven_vl_acrescimo stored in acrescimo, so SQL follows FieldName. A new mapped
  // property belongs before ven_cd_origem_placa, where the run-time group starts. Each entry
  // except the last needs its trailing backslash, and a PS entry needs a setter body written by
  // hand.
  ENTITY_DECLARE(TVenda, TVENDA_PROPERTIES, TableName("PEDIDO"), KeyField("CODI"))

public:
  /// AcrescimoDigitado + AcrescimoSistema.
  double AcrescimoFinal() const;
  /// DescontoDigitado.
  double DescontoFinal() const;
  /// AcrescimoDigitado - DescontoDigitado - ven_vl_desconto_fidelidade -
  /// ValorDescontoTEF: the typed surcharge only, not the system's.
  double AcrescimoDescontoAplicado() const;
  /// AcrescimoDescontoAplicado + TotalPrecoVenda.
  double TotalLiquido() const;
  /// ven_ds_cliente_preco as stored when it is not blank, else
  /// cli_ds_referencia: the customer whose prices the sale takes.
  std::string getClientePreco() const;
  /// Appends the table number to the JSON array in ven_js_mesas ([3,7]); an
  /// empty text starts a new array. Text that is no JSON array raises
  /// plat::EConvertError and leaves ven_js_mesas unchanged.
  void setMesa(int pMesa);
};
