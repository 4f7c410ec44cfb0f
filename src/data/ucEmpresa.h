/*
 * Describes the company record as one macro list of properties, from which the entity class gets
 * its fields and accessors, and declares the few methods that interpret those fields. Each entry
 * gives a type, a property name and, where there is one, the column it is tied to; the two names
 * often differ, so a column cannot be deduced from its property. Entries under P need no code of
 * their own, while the two under PS have their setters written out in the source file because they
 * also update a derived flag. Those flags, AcordoTefAtivo and ReceberAtualizacaoImediata, are
 * listed without a column name.
 */
#pragma once

// The station's company record: the one row of `empresa` (station number,
// company number, addresses, tax data, support contacts, partner settings).
// This system reads it and never writes it.

#include "data/ucEntity.h"

#include <string>
#include <string_view>

// Property list in declaration order (the order of the generated columns).
// Secret marks the passwords, PINs, client secrets, tokens and the certificate
// so that their values never reach a log line.
#define TEMPRESA_PROPERTIES(P, PS)                                                                 \
  P(Integer, unn_cd_unidade_negocio, FieldName("IDQ"))                                             \
  P(String, unn_ds_cnpj, FieldName("CNPJ"))                                                        \
  P(String, unn_ds_inscricao_estadual, FieldName("INSCRICAO_ESTADUAL"))                            \
  P(String, unn_ds_inscricao_municipal, FieldName("INSCRICAO_MUNICIPAL"))                          \
  P(String, unn_ds_razao_social, FieldName("RAZAO_SOCIAL"))                                        \
  P(String, unn_ds_fantasia, FieldName("NOME"))                                                    \
  P(String, unn_fl_usa_conexao_web, FieldName("USA_CONEXAO_BRANTIX_WEB"))                          \
  P(String, unn_ds_versao_pdv, FieldName("VERSAO_BRANTIXPDV"))                                     \
  P(String, unn_ds_logradouro, FieldName("ENDERECO"))                                              \
  P(String, unn_ds_bairro, FieldName("BAIRRO"))                                                    \
  P(String, cid_ds_cidade, FieldName("CIDADE"))                                                    \
  P(String, unn_ds_uf, FieldName("ESTADO"))                                                        \
  P(String, unn_ds_cep, FieldName("CEP"))                                                          \
  P(String, unn_ds_proprietario, FieldName("PROPRIETARIO"))                                        \
  P(Integer, cid_cd_cidade, FieldName("COD_CIDADE"))                                               \
  P(String, unn_cd_numero, FieldName("NUMERO"))                                                    \
  P(String, unn_ds_nfe_certificado, FieldName("UNN_DS_NFE_CERTIFICADO"))                           \
  P(String, unn_ds_nfe_pin, FieldName("UNN_DS_NFE_PIN"), Secret())                                 \
  P(String, unn_ds_versao_ibpt, FieldName("UNN_DS_VERSAO_IBPT"))                                   \
  P(String, unn_ds_telefone, FieldName("FONE"))                                                    \
  P(String, rep_ds_nome, FieldName("rep_ds_nome"))                                                 \
  P(String, rep_ds_telefone, FieldName("rep_ds_telefone"))                                         \
  PS(Integer, red_cd_servidor_perfil, FieldName("red_cd_servidor_perfil"))                         \
  P(Integer, plano_conta_despesa_uso_consumo, FieldName("PLANO_CONTA_DESPESA_USO_CONSUMO"))        \
  P(String, unn_ds_mfe_estabelecimento, FieldName("unn_ds_mfe_estabelecimento"))                   \
  P(Integer, unn_cd_prefixo_vale, FieldName("unn_cd_prefixo_vale"))                                \
  P(Integer, unn_cd_csrt, FieldName("unn_cd_csrt"))                                                \
  P(String, unn_ds_hash_csrt, FieldName("unn_ds_hash_csrt"), Secret())                             \
  P(String, unn_fl_placa_sem_mascara, FieldName("UNN_FL_PLACA_SEM_MASCARA"))                       \
  P(String, unn_fl_imposto, FieldName("SUPERSIMPLES"))                                             \
  P(String, rep_ds_contato_suporte, FieldName("REP_DS_CONTATO_SUPORTE"))                           \
  P(String, unn_fl_data_base_bom_para, FieldName("unn_fl_data_base_bom_para"))                     \
  P(Integer, unn_cd_tabela_preco_cortesia, FieldName("unn_cd_tabela_preco_cortesia"))              \
  P(String, tlo_ds_usuario, FieldName("tlo_ds_usuario"))                                           \
  P(String, tlo_ds_senha, FieldName("tlo_ds_senha"), Secret())                                     \
  P(String, tlo_fl_preco_ticketlog, FieldName("tlo_fl_preco_ticketlog"))                           \
  P(String, unn_ds_tef_cnpj, FieldName("unn_ds_tef_cnpj"))                                         \
  P(String, unn_ds_pagpix_cnpj, FieldName("unn_ds_pagpix_cnpj"))                                   \
  P(Integer, scn_cd_id_empresa, FieldName("scn_cd_id_empresa"))                                    \
  P(Integer, scn_cd_id_filial, FieldName("scn_cd_id_filial"))                                      \
  P(String, scn_js_promocoes, FieldName("scn_js_promocoes"))                                       \
  PS(String, act_fl_ativo, FieldName("act_fl_ativo"))                                              \
  P(String, sel_ds_ibm, FieldName("sel_ds_ibm"))                                                   \
  P(Boolean, unn_bl_desc_icms_base_piscofins, FieldName("UNN_BL_DESC_ICMS_BASE_PISCOFINS"))        \
  P(String, rep_ds_link_suporte, FieldName("rep_ds_link_suporte"))                                 \
  P(String, ipp_js_component, FieldName("ipp_js_component"))                                       \
  P(String, unn_ds_token_club_petro, FieldName("unn_ds_token_club_petro"), Secret())               \
  P(String, unn_ds_client_id_club_petro, FieldName("unn_ds_client_id_club_petro"))                 \
  P(String,                                                                                        \
    unn_ds_client_secret_club_petro,                                                               \
    FieldName("unn_ds_client_secret_club_petro"),                                                  \
    Secret())                                                                                      \
  P(String, unn_ds_premmia, FieldName("unn_ds_premmia"))                                           \
  P(Boolean, pfi_bl_cod_externo_nfce_sat, FieldName("unn_bl_cod_externo_nfce_sat"))                \
  P(Boolean, pfi_bl_cod_externo_nfe, FieldName("unn_bl_cod_externo_nfe"))                          \
  P(TDateTime, scn_ts_ultimo_envio, FieldName("scn_ts_ultimo_envio"))                              \
  P(TDateTime, scn_tm_hora_envio, FieldName("scn_tm_hora_envio"))                                  \
  P(String, unn_ds_quenara_token, FieldName("unn_ds_quenara_token"), Secret())                     \
  P(Boolean, unn_bl_produto_desbloqueado, FieldName("unn_bl_produto_desbloqueado"))                \
  P(Boolean, unn_bl_primeiro_vencimento, FieldName("unn_bl_primeiro_vencimento"))                  \
  P(Integer, unn_cd_prazo_dinheiro_premmia, FieldName("unn_cd_prazo_dinheiro_premmia"))            \
  P(String, unn_fl_ativo, FieldName("unn_fl_ativo"))                                               \
  P(String, gfu_ds_idaplicativo, FieldName("gfu_ds_idaplicativo"))                                 \
  P(String, gfu_ds_identificador, FieldName("gfu_ds_identificador"))                               \
  P(Boolean, unn_bl_juros_cheque_ao_mes)                                                           \
  P(Double, unn_vl_pr_juros_cheque)                                                                \
  P(String, unn_ds_cibus_token, FieldName("unn_ds_cibus_token"), Secret())                         \
  P(String, unn_tx_certificado, FieldName("unn_tx_certificado"), Secret())                         \
  P(Boolean, unn_bl_integra_por_pdv, FieldName("unn_bl_integra_por_pdv"))                          \
  P(Boolean, unn_bl_enviar_venda_premmia, FieldName("unn_bl_enviar_venda_premmia"))                \
  P(Boolean,                                                                                       \
    unn_bl_enviar_abastecimento_club_petro,                                                        \
    FieldName("unn_bl_enviar_abastecimento_club_petro"))                                           \
  P(TDateTime, unn_ts_bloqueio_consumo_indevido, FieldName("unn_ts_bloqueio_consumo_indevido"))    \
  P(String, mpr_ds_url, FieldName("mpr_ds_url"))                                                   \
  P(String, mpr_ds_company_id, FieldName("mpr_ds_company_id"))                                     \
  P(String, cha_ds_email, FieldName("cha_ds_email"))                                               \
  P(String, cha_ds_senha, FieldName("cha_ds_senha"), Secret())                                     \
  P(String, brc_ds_zbrm, FieldName("brc_ds_zbrm"))                                                 \
  P(String, unn_tx_certificado_instalado, FieldName("unn_tx_certificado_instalado"))               \
  P(Boolean, pcx_bl_abastecimento_mesa, FieldName("pcx_bl_abastecimento_mesa"))                    \
  P(Boolean, zap_bl_envia_resgate_brinde, FieldName("zap_bl_envia_resgate_brinde"))                \
  P(Integer, pfi_cd_tipo_contato_filial, FieldName("pfi_cd_tipo_contato_filial"))                  \
  P(String, unn_ds_celular, FieldName("unn_ds_celular"))                                           \
  P(Boolean, pcx_bl_bloq_bico_qtd_aberto, FieldName("pcx_bl_bloq_bico_qtd_aberto"))                \
  P(String, itk_ds_token_rti_gotas, FieldName("itk_ds_token_rti_gotas"), Secret())                 \
  P(String, unn_fl_premiacao_cliente, FieldName("unn_fl_premiacao_cliente"))                       \
  P(Integer, pfi_cd_crt, FieldName("pfi_cd_crt"))                                                  \
  P(Boolean, pcx_bl_pontua_resgate, FieldName("pcx_bl_pontua_resgate"))                            \
  P(Integer, pfi_cd_prazo_rod, FieldName("pfi_cd_prazo_rod"))                                      \
  P(Integer, pfi_cd_cliente_rod, FieldName("pfi_cd_cliente_rod"))                                  \
  P(Currency, pfi_vl_por_litro_rod, FieldName("pfi_vl_por_litro_rod"))                             \
  P(TDateTime, unn_ts_token_premmia, FieldName("unn_ts_token_premmia"))                            \
  P(String, unn_ds_token_premmia, FieldName("unn_ds_token_premmia"), Secret())                     \
  P(Boolean, AcordoTefAtivo)                                                                       \
  P(Boolean, ReceberAtualizacaoImediata)                                                           \
  P(String, NomeRede)                                                                              \
  P(String, BandeiraConecta)

/// The company record (table `empresa`, no key column: a read takes the first
/// row). `unn_ds_quenara_token` holds the access token of the partner
/// service; its column has the same name.
class TEmpresa : public TGenericEntity
{
  // Expands the property list into the members of the class, so a property is added or removed in
  // the list and not here. The methods reach the stored value of a property under its name with a
  // leading F, as in Funn_ds_cnpj for unn_ds_cnpj; renaming an entry therefore breaks the methods
  // that use it. Moving an entry from P to PS calls for a matching set_ method taking a const
  // reference, as set_act_fl_ativo does. In the list, each line but the last must end in a
  // backslash, and a // comment inside it would swallow the entries that follow.
  ENTITY_DECLARE(TEmpresa, TEMPRESA_PROPERTIES, TableName("EMPRESA"))

public:
  /// True when `unn_fl_imposto` is exactly "S" (the simplified tax regime).
  bool SimplesNacional() const;

  /// The telephone for fiscal documents without punctuation: `psTelefone`, or
  /// the office number when it is empty; the mobile number instead when
  /// `pfi_cd_tipo_contato_filial` is 1 and a mobile number is stored.
  std::string telefone_fiscal(std::string_view psTelefone) const;

  /// `unn_ds_cnpj` without its mask: the fourteen digits.
  std::string unn_ds_cnpj_sem_mascara() const;

  /// True when the stored version is not newer than `pVersao_Controle`; a
  /// newer control version (or an empty stored one) is stored in the object.
  /// With the first argument "DEBUG": True, nothing changes. Throws
  /// plat::EConvertError when a version is no number once its dots go.
  bool VerificaVersao(std::string_view pVersao_Controle);
};
