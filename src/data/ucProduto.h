/*
 * Holds a product as a property list that the class hands to one declaration macro, plus three
 * sale rules. An entry gives the value type, the property name and usually the column it is read
 * from, so a new column starts as a new entry here, at a place that respects the reading order
 * noted below. The DAO's SQL names products both ways, as TProduto with property names and as
 * produtos with column names, so renaming either side reaches into its statements. The rules read
 * the loaded properties: stock blocking feeds the DAO's availability check, the others serve
 * barcode output and registration checks.
 */
#pragma once

// A product of the station: one row of `produtos` (fuels, shop products,
// inputs, composite products, kits and services) with its prices, stock,
// tax codes and the codes that partners use for it.

#include "data/ucEntity.h"

#include <string>

// Property list in declaration order, which is also the order in which a row
// is read: pro_fl_possui_lmc (30) before pro_fl_tipo (31) and pro_fl_desconto
// (32) before pds_vl_pr_desconto (33), so a product read from the table ends
// with both flags derived by the setters of 31 and 33. Six setters have logic
// (PS); GrupoCombustivel is computed (PC).
#define TPRODUTO_PROPERTIES(P, PS, PC)                                                             \
  P(Integer, pro_cd_produto, FieldName("IDQ"))                                                     \
  PS(String, pro_ds_referencia, FieldName("CODPRO"))                                               \
  PS(String, pro_ds_produto, FieldName("NOMPRO"))                                                  \
  PS(String, pro_ds_resumido, FieldName("DESCRICAO_RESUMIDA"))                                     \
  P(String, pro_ds_grupo, FieldName("CODGRU"))                                                     \
  P(String, pro_ds_unidade_medida_venda, FieldName("UNI"))                                         \
  P(String, pti_ds_cst_saida, FieldName("CSTSAI"))                                                 \
  P(Double, pun_vl_quantidade, FieldName("QTDEAT"))                                                \
  P(Double, pti_vl_pr_icms_saida, FieldName("PERICMSE"))                                           \
  P(Double, ptp_vl_pr_cofins_saida, FieldName("PERCOF"))                                           \
  P(Double, ptp_vl_pr_pis_saida, FieldName("PERPIS"))                                              \
  P(Double, pun_vl_preco_venda, FieldName("VALVENDA"))                                             \
  P(Double, pun_vl_preco_custo, FieldName("CUSTO"))                                                \
  P(String, pro_ds_cod_lmc, FieldName("CODLMC"))                                                   \
  P(Double, pun_vl_preco_compra, FieldName("PRECO_COMPRA"))                                        \
  P(String, pro_ds_unidade_medida_compra, FieldName("UNICOMPRA"))                                  \
  P(String, pun_fl_vende_estoque_negativo, FieldName("VENDEESTOQUENEGATIVO"))                      \
  P(String, pro_fl_estoque, FieldName("POSSUI_ESTOQUE"))                                           \
  P(String, pro_ds_ncm, FieldName("NCM"))                                                          \
  P(String, pun_fl_ativo, FieldName("ATIVO"))                                                      \
  P(String, pro_fl_participa_premiacao, FieldName("PRO_PARTICIPAPREMIACAO"))                       \
  P(String, ptp_ds_cst_pis_saida, FieldName("CST_PIS_SAI"))                                        \
  P(String, ptp_ds_cst_cofins_saida, FieldName("CST_COFINS_SAI"))                                  \
  P(String, ptp_ds_cst_pis_entrada, FieldName("CST_PIS_ENT"))                                      \
  P(String, ptp_ds_cst_cofins_entrada, FieldName("CST_COFINS_ENT"))                                \
  P(String, pro_ds_codigo_receita, FieldName("CODIGO_NATUREZA_RECEITA"))                           \
  P(String, pro_fl_balanca, FieldName("BALANCA"))                                                  \
  P(String, pro_fl_vende_fracionado, FieldName("VENDEFRACIONADO"))                                 \
  P(String, pro_ds_md5, FieldName("PRO_DS_MD5"))                                                   \
  P(String, pro_fl_possui_lmc, FieldName("POSSUI_LMC"))                                            \
  PS(String, pro_fl_tipo, FieldName("TPPROD"))                                                     \
  P(String, pro_fl_desconto, FieldName("DESCONTO"))                                                \
  PS(Double, pds_vl_pr_desconto, FieldName("PERDESCONTO"))                                         \
  P(String, prl_fl_tipo, FieldName("TPCOMBUSTIVEL"))                                               \
  P(String, ccu_ds_referencia, FieldName("CODCCU"))                                                \
  P(Double, prc_vl_comissao, FieldName("PERCOM"))                                                  \
  P(String, pro_ds_cest, FieldName("CEST"))                                                        \
  P(String, pro_ds_anp, FieldName("CODIGO_ANP"))                                                   \
  P(Integer, pro_cd_imagem_touch, FieldName("IMAGEMTOUCH"))                                        \
  P(Integer, pro_cd_posicao_touch, FieldName("POSICAOTOUCH"))                                      \
  P(String, pti_ds_csosn, FieldName("CSOSN"))                                                      \
  P(Double, pro_vl_fator_premiacao, FieldName("PRO_VL_FATOR_PREMIACAO"))                           \
  P(Double, pro_vl_quant_min_premiacao, FieldName("PRO_VL_QUANT_MIN_PREMIACAO"))                   \
  P(String, pro_fl_gera_pedido, FieldName("PRO_FL_GERA_PEDIDO"))                                   \
  P(Integer, pro_cd_produto_sub_grupo, FieldName("PRO_CD_PRODUTO_SUB_GRUPO"))                      \
  P(String, pro_ds_cfop_saida, FieldName("pro_ds_cfop_saida"))                                     \
  P(Double, pro_vl_preco_minimo, FieldName("PRECO_MINIMO"))                                        \
  P(String, pun_fl_tabela_preco, FieldName("pun_fl_tabela_preco"))                                 \
  P(Double, pun_vl_tabela_preco, FieldName("pun_vl_tabela_preco"))                                 \
  P(String, pro_ds_codigo_barra, FieldName("codbar"))                                              \
  P(Double, pun_vl_iss_percentual, FieldName("periss"))                                            \
  P(String, pro_ds_cod_abrasf, FieldName("pro_ds_cod_abrasf"))                                     \
  P(String, pro_ds_cod_benef, FieldName("PRO_DS_COD_BENEF"))                                       \
  P(String, pro_ds_referencia_web, FieldName("pro_ds_referencia"))                                 \
  P(Double, pgl_vl_pr_glp, FieldName("pgl_vl_pr_glp"))                                             \
  P(Double, pgl_vl_pr_gas_natural, FieldName("pgl_vl_pr_gas_natural"))                             \
  P(Double, pgl_vl_pr_gas_natural_importado, FieldName("pgl_vl_pr_gas_natural_importado"))         \
  P(Double, pgl_vl_partida, FieldName("pgl_vl_partida"))                                           \
  P(String, pro_fl_destaca_insumos, FieldName("pro_fl_destaca_insumos"))                           \
  P(String, pun_ds_fabricante, FieldName("pun_ds_fabricante"))                                     \
  P(Double, pti_vl_pr_fcp, FieldName("pti_vl_pr_fcp"))                                             \
  P(String, pro_fl_usa_codigo_barra, FieldName("pro_fl_usa_codigo_barras"))                        \
  P(String, pro_ds_identificador_tmpay, FieldName("pro_ds_identificador_tmpay"))                   \
  P(String, ipp_ds_codigo, FieldName("ipp_ds_codigo"))                                             \
  P(Integer, ipp_cd_tipo_componente, FieldName("ipp_cd_tipo_componente"))                          \
  P(String, ipp_fl_estoque, FieldName("ipp_fl_estoque"))                                           \
  P(Integer, ipp_cd_qtd_km, FieldName("ipp_cd_qtd_km"))                                            \
  P(String, ipp_ds_descricao_tarvex, FieldName("ipp_ds_descricao_tarvex"))                         \
  P(String, pro_fl_depto_selcon, FieldName("pro_fl_depto_selcon"))                                 \
  P(String, sel_ds_cod_mix, FieldName("sel_ds_cod_mix"))                                           \
  P(String, sel_ds_ean_pac, FieldName("sel_ds_ean_pac"))                                           \
  P(String, sel_ds_cod_produto, FieldName("sel_ds_cod_produto"))                                   \
  P(String, sel_ds_cod_barra_principal, FieldName("sel_ds_cod_barra_principal"))                   \
  P(String, pro_fl_envia_gtin, FieldName("pro_fl_envia_gtin"))                                     \
  P(Integer, pro_cd_quant_compl_sem_cobr, FieldName("pro_cd_quant_compl_sem_cobr"))                \
  P(Double, pun_vl_preco_venda_c, FieldName("pun_vl_preco_venda_c"))                               \
  P(Integer, pti_cd_motivo_desoneracao, FieldName("pti_cd_motivo_desoneracao"))                    \
  P(String, pun_fl_bc_preco_venda, FieldName("pun_fl_bc_preco_venda"))                             \
  P(Boolean, pro_bl_imprimir_expedicao, FieldName("pro_bl_imprimir_expedicao"))                    \
  P(Double, pun_vl_pmpf, FieldName("pun_vl_pmpf"))                                                 \
  P(Double, pun_vl_pr_pmpf_estadual, FieldName("pun_vl_pr_pmpf_estadual"))                         \
  P(Double, pun_vl_pr_pmpf_federal, FieldName("pun_vl_pr_pmpf_federal"))                           \
  P(String, pro_ds_codigo_premmia, FieldName("pro_ds_codigo_premmia"))                             \
  P(String, codigo_premmia, FieldName("codigo_premmia"))                                           \
  P(TDate, bcc_dt_data_final_br, FieldName("bcc_dt_data_final_br"))                                \
  P(String, pro_ds_codigo_externo, FieldName("pro_ds_codigo_externo"))                             \
  P(Double, pro_pr_mono_icms_ret, FieldName("pro_pr_mono_icms_ret"))                               \
  P(Integer, pro_cd_produto_grupo)                                                                 \
  PS(Integer, pro_cd_produto_lmc)                                                                  \
  PC(Boolean, GrupoCombustivel)                                                                    \
  P(Double, pun_vl_densidade, FieldName("pun_vl_densidade"))                                       \
  P(Double, pti_vl_pr_red_bc_icms, FieldName("pti_vl_pr_red_bc_icms"))                             \
  P(Double, pti_vl_pr_red_bc_icms_st, FieldName("pti_vl_pr_red_bc_icms_st"))                       \
  P(Double, pro_Vl_Pr_Mistura_Biodisel, FieldName("pro_Vl_Pr_Mistura_Biodisel"))                   \
  P(String, pro_js_produto_origem, FieldName("pro_js_produto_origem"))                             \
  P(String, ipp_ds_cod_grupo, FieldName("ipp_ds_cod_grupo"))                                       \
  P(Integer, gfp_cd_codigo_gasfourus, FieldName("gfp_cd_codigo_gasfourus"))                        \
  P(Integer, pro_cd_produto_sub_grupo_b, FieldName("pro_cd_produto_sub_grupo_b"))                  \
  P(Integer, pro_cd_produto_sub_grupo_c, FieldName("pro_cd_produto_sub_grupo_c"))                  \
  P(Double, ptc_vl_pr_ir, FieldName("ptc_vl_pr_ir"))                                               \
  P(Double, ptc_vl_pr_bc_ir, FieldName("ptc_vl_pr_bc_ir"))                                         \
  P(Double, ptc_vl_pr_bc_csll, FieldName("ptc_vl_pr_bc_csll"))                                     \
  P(Double, ptc_vl_pr_csll, FieldName("ptc_vl_pr_csll"))                                           \
  P(String, brp_ds_posicao_livre, FieldName("brp_ds_posicao_livre"))                               \
  P(String, brp_ds_ean_br, FieldName("brp_ds_ean_br"))                                             \
  P(Integer, pti_cd_produto_tribut_icms, FieldName("pti_cd_produto_tribut_icms"))                  \
  P(String, pun_ds_unidade_tributavel, FieldName("pun_ds_unidade_tributavel"))                     \
  P(Double, pun_vl_conversao_tributavel, FieldName("pun_vl_conversao_tributavel"))                 \
  P(Double, ptp_vl_pr_bc_pis_saida, FieldName("ptp_vl_pr_bc_pis_saida"))                           \
  P(Double, ptp_vl_pr_bc_cofins_saida, FieldName("ptp_vl_pr_bc_cofins_saida"))                     \
  P(String, pun_ds_unidade_medida_etiqueta, FieldName("pun_ds_unidade_medida_etiqueta"))           \
  P(Double, pun_vl_preco_unidade_medida, FieldName("pun_vl_preco_unidade_medida"))                 \
  P(Double, pun_vl_custo_unitario, FieldName("pun_vl_custo_unitario"))                             \
  P(Double, pun_vl_custo_medio, FieldName("pun_vl_custo_medio"))                                   \
  P(Double, pun_vl_ad_rem_cbs, FieldName("pun_vl_ad_rem_cbs"))                                     \
  P(Double, pun_vl_ad_rem_ibs, FieldName("pun_vl_ad_rem_ibs"))                                     \
  P(Integer, ctp_cd_cbs_ibs_classi_trib, FieldName("ctp_cd_cbs_ibs_classi_trib"))                  \
  P(Currency, tid_vl_aliquota, FieldName("tid_vl_aliquota"))                                       \
  P(String, aud_ds_uf, FieldName("aud_ds_uf"))                                                     \
  P(String, aud_ds_ncm, FieldName("aud_ds_ncm"))                                                   \
  P(String, aud_ds_descricao_anp, FieldName("aud_ds_descricao_anp"))                               \
  P(Integer, aud_cd_versao, FieldName("aud_cd_versao"))                                            \
  P(Double, QuantidadeDefinida)                                                                    \
  P(Integer, CodigoAbastecimento)

/// A product (table `produtos`, key `idq`, reference `codpro`). Lengths and
/// cuts count characters of the UTF-8 text and never split one.
class TProduto : public TGenericEntity
{
  // Property and column names do not always agree: pro_ds_referencia is the column CODPRO, while
  // the column called pro_ds_referencia belongs to pro_ds_referencia_web, so
  // TProduto.pro_ds_referencia and produtos.pro_ds_referencia mean different things in a
  // statement. Four stored properties carry no column name: pro_cd_produto_grupo,
  // pro_cd_produto_lmc, QuantidadeDefinida and CodigoAbastecimento. The table, key and reference
  // given here match the two ways the DAO finds one product, by idq and by codpro. A query may
  // fill a property through an alias equal to its column name, as codbar does for
  // pro_ds_codigo_barra.
  ENTITY_DECLARE_COMPUTED(TProduto,
                          TPRODUTO_PROPERTIES,
                          TableName("PRODUTOS"),
                          KeyField("IDQ"),
                          ReferenceField("CODPRO"))

public:
  /// True when the product may not be sold below zero stock: not when
  /// pun_fl_vende_estoque_negativo is "S", for a fuel, or for the output tax
  /// situations "090" and "099".
  bool BloqueiaEstoqueNegativo() const;
  /// The trimmed barcode when it has at least 8 characters, else "SEM GTIN".
  std::string getCodigoBarras() const;
  /// True when the registration is complete enough to sell: a known output
  /// tax situation (characters 2 and 3 of pti_ds_cst_saida), an ICMS rate
  /// above 0 for situation "00" outside the simplified regime, a price above
  /// 0 and a name.
  bool VerificaCadastroCorretoProduto(bool bpSimplesNacional) const;
};
