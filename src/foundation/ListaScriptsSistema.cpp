#include "foundation/ListaScriptsSistema.h"

#include <algorithm>
#include <iterator>

// The position of an entry is its script id, recorded for good in every station
// database that ran it: append new entries at the end, never reorder, remove or
// change an entry. An entry that must stop acting becomes a text that fails, in
// its place. The comment of each group gives the id of its first entry.

namespace {

constexpr std::string_view kScripts[] = {
  // 0: order items by restaurant table; built concurrently so that sales go on meanwhile
  "CREATE INDEX CONCURRENTLY itemped_vei_cd_mesa_idx ON itemped (vei_cd_mesa)",
  // 1: run registry: whether the run was an interactive application
  "ALTER TABLE sistema_registro ADD COLUMN sre_bl_aplicacao boolean",
  // 2: products: PIS/COFINS output bases
  "ALTER TABLE produtos ADD COLUMN ptp_vl_pr_bc_pis_saida numeric(18,3)",
  "ALTER TABLE produtos ADD COLUMN ptp_vl_pr_bc_cofins_saida numeric(18,3)",
  // 4: restaurant items: extra note
  "ALTER TABLE restaurante_itens ADD COLUMN rsi_ds_observacao_adicional varchar",
  // 5: a split fuelling must keep its state
  "CREATE OR REPLACE FUNCTION abastecimentos_fc_imp_frac() RETURNS trigger AS $$ BEGIN "
  "IF OLD.imprimiu = 'F' AND (NEW.imprimiu IS NULL OR NEW.imprimiu <> 'F') THEN "
  "RAISE EXCEPTION 'Abastecimento Fracionado não pode ser alterado!'; END IF; "
  "RETURN NEW; END; $$ LANGUAGE plpgsql",
  "CREATE TRIGGER abastecimento_frac_valid BEFORE UPDATE ON abastecimentos FOR EACH ROW "
  "EXECUTE FUNCTION abastecimentos_fc_imp_frac()",
  // 7: card administrators: complementary information
  "ALTER TABLE administradora ADD COLUMN adm_bl_info_complementar boolean NOT NULL DEFAULT false",
  // 8: bank transfers: PIX ids
  "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_pix_transacaoid varchar(200)",
  "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_pix_endtoendid varchar(200)",
  // 10: orders, sale values and vouchers: invoice state, loyalty codes, change rounding
  "ALTER TABLE pedido ADD COLUMN ven_fl_nota_status varchar(1)",
  "ALTER TABLE venda_valor ADD COLUMN vvl_ds_codigo_fidelidade varchar(100)",
  "ALTER TABLE venda_item_voucher ADD COLUMN viv_ds_codigo_fidelidade varchar(100)",
  "ALTER TABLE pedido ADD COLUMN ven_vl_acrescimo_supertroco numeric(18,2)",
  "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_unico_supertroco varchar",
  // 15: mirror screens of the points of sale
  "CREATE TABLE pdv_espelho (cd_pdv_espelho serial PRIMARY KEY, cd_pdv char(3), "
  "ip_espelho varchar)",
  "ALTER TABLE pdv_espelho ADD CONSTRAINT pdv_espelho_cd_pdv_fkey FOREIGN KEY (cd_pdv) "
  "REFERENCES pdv (codpdv)",
  "CREATE TABLE tela_espelho_imagem (tei_cd_tela_espelho_imagem integer PRIMARY KEY, "
  "tei_cd_ordem integer, arq_ds_chave varchar, pdv_ds_referencia varchar, "
  "UNIQUE (arq_ds_chave, pdv_ds_referencia))",
  // 18: promotions and their benefits
  "ALTER TABLE promocao ADD COLUMN prm_cd_quantidade_beneficio int",
  "ALTER TABLE promocao ADD COLUMN prm_bl_desconto_percentual boolean",
  "CREATE TABLE promocao_beneficio (prb_cd_promocao_beneficio integer PRIMARY KEY, "
  "prb_cd_promocao integer, prb_cd_produto integer)",
  // 21: vouchers: other values
  "ALTER TABLE venda_item_voucher ADD COLUMN viv_vl_outros_a numeric(18,2)",
  "ALTER TABLE venda_item_voucher ADD COLUMN viv_vl_outros_b numeric(18,2)",
  // 23: mirror images belong to a point of sale
  "ALTER TABLE tela_espelho_imagem ADD CONSTRAINT tela_espelho_imagem_pdv_ds_referencia_fk "
  "FOREIGN KEY (pdv_ds_referencia) REFERENCES pdv (codpdv)",
  // 24: restaurant: delivery address and sale
  "ALTER TABLE restaurante ADD COLUMN res_ds_venda_endereco text",
  "ALTER TABLE restaurante ADD COLUMN res_ds_venda text",
  // 26: debt acknowledgements
  "CREATE TABLE confissao_divida (cfd_cd_confissao_divida serial PRIMARY KEY, "
  "cfd_ds_cpf_cnpj varchar, cfd_ds_inscricao_estadual varchar, cfd_ds_complemento varchar, "
  "cfd_ds_cidade varchar, cfd_ds_endereco varchar, cfd_ds_estado varchar, "
  "cfd_ds_bairro varchar, cfd_ds_razao_social varchar, cfd_ds_cep varchar, "
  "cfd_ds_numero varchar, cfd_ds_pedido char(8), cfd_js_confissao_divida text)",
  // 27: loyalty programme codes and settings
  "ALTER TABLE produtos ADD COLUMN codigo_premmia varchar(50)",
  "ALTER TABLE empresa ADD COLUMN unn_bl_enviar_venda_premmia boolean NOT NULL DEFAULT true",
  // 29: products: label unit and unit price
  "ALTER TABLE produtos ADD COLUMN pun_ds_unidade_medida_etiqueta varchar(6)",
  "ALTER TABLE produtos ADD COLUMN pun_vl_preco_unidade_medida numeric(18,3)",
  // 31: company: payment and loyalty integrations
  "ALTER TABLE empresa ADD COLUMN mpr_ds_url varchar(200)",
  "ALTER TABLE empresa ADD COLUMN mpr_ds_company_id varchar(200)",
  "ALTER TABLE empresa ADD COLUMN brc_ds_zbrm varchar(50)",
  "ALTER TABLE pedido ADD COLUMN vmp_ds_id_transacao varchar(200)",
  "ALTER TABLE pedido ADD COLUMN vmp_ds_id_transacao_cancelada varchar(200)",
  // 36: variable sale items: cost price
  "ALTER TABLE venda_item_variavel ADD COLUMN viv_vl_preco_custo float",
  // 37: integration tokens
  "CREATE TABLE autentificacao_integracao (ati_cd_autenfiticacao_integracao serial PRIMARY KEY, "
  "ati_dt_validade date, ati_tm_validade time, ati_cd_integracao integer, ati_ds_token varchar)",
  // 38: certificate, payment transaction, FCP tax on items
  "ALTER TABLE empresa ADD COLUMN unn_tx_certificado_instalado text",
  "ALTER TABLE pedido ADD COLUMN ven_ds_transacao_poshcash varchar(100)",
  "ALTER TABLE itemped ADD COLUMN vei_vl_base_calc_fcp numeric(18,2)",
  "ALTER TABLE itemped ADD COLUMN vei_vl_pr_fcp numeric(18,2)",
  "ALTER TABLE itemped ADD COLUMN vei_vl_fcp numeric(18,2)",
  // 43: loyalty and voucher integrations on orders, company, terms and products
  "ALTER TABLE pedido ADD COLUMN ven_ds_chave_value4u varchar(250)",
  "ALTER TABLE empresa ADD COLUMN cha_ds_email varchar(200)",
  "ALTER TABLE empresa ADD COLUMN cha_ds_senha varchar(200)",
  "ALTER TABLE pedido ADD COLUMN ven_cd_id_venda_charrua varchar(200)",
  "ALTER TABLE pedido ADD COLUMN ven_js_voucher_charrua text",
  "ALTER TABLE prazos ADD COLUMN pra_ds_codigo_externo varchar(10)",
  "ALTER TABLE produto_integracao ADD COLUMN pin_vl_preco_value4u numeric(18,3)",
  "ALTER TABLE produtos ADD COLUMN pro_bl_value4u boolean DEFAULT false",
  "ALTER TABLE empresa ADD COLUMN tlo_fl_preco_ticketlog char(1)",
  "ALTER TABLE venda_valor ADD COLUMN vvl_vep_cd_controle integer",
  // 53: repeats id 48; fails where the column exists
  "ALTER TABLE prazos ADD COLUMN pra_ds_codigo_externo varchar(10)",
  // 54: till movements without an account plan
  "ALTER TABLE caixa_movimento ALTER COLUMN cmo_cd_plano_conta DROP NOT NULL",
  // 55: card entries, withdrawal deletions, company loyalty settings
  "ALTER TABLE cartes ADD COLUMN car_bl_lancamento_avulso boolean DEFAULT false",
  "ALTER TABLE sangria_exclusao ADD COLUMN cre_ds_uuid varchar(36)",
  "ALTER TABLE empresa ADD COLUMN unn_bl_enviar_abastecimento_club_petro boolean NOT NULL "
  "DEFAULT true",
  "ALTER TABLE empresa ADD COLUMN unn_ts_bloqueio_consumo_indevido timestamp NOT NULL "
  "DEFAULT now()",
  // 59: restaurant complements
  "CREATE SEQUENCE restaurante_complemento_id_seq INCREMENT 1 MINVALUE 1 "
  "MAXVALUE 9223372036854775807",
  // 60: presets, pre-sales, restaurant items
  "ALTER TABLE preset_bico_bomba ALTER COLUMN pbb_cd_tipo_preset SET DEFAULT 1",
  "ALTER TABLE movimento.prevenda ALTER COLUMN pve_ds_inscricao_estadual TYPE varchar(20)",
  "ALTER TABLE restaurante_itens ADD COLUMN rti_cd_abastecimento integer",
  // 63: payment terms of the integrations
  "CREATE TABLE integracao_prazo (inp_cd_integracao_prazo serial PRIMARY KEY, "
  "inp_cd_integracao integer, inp_pra_ds_referencia varchar, inp_pra_ds_tipo varchar, "
  "inp_tipo_pagamento varchar(1), inp_ds_descricao varchar, inp_cd_id_envio integer, "
  "inp_ds_id_envio varchar, inp_ds_descricao_envio varchar, imp_vl_valor numeric(18,2))",
  // 64: prepaid fuelling payments: plate, odometer, customer document
  "ALTER TABLE abastecimento_pre_pago ADD COLUMN abp_ds_placa varchar",
  "ALTER TABLE abastecimento_pre_pago ADD COLUMN abp_cd_km integer",
  "ALTER TABLE abastecimento_pre_pago ADD COLUMN abp_ds_cpf_cnpj varchar",
  // 67: orders, promotion benefits, fuelling decimal places
  "ALTER TABLE pedido ADD COLUMN ven_ds_telefone_kmv varchar(11)",
  "ALTER TABLE promocao_beneficio ADD COLUMN prb_vl_desconto numeric(18,2)",
  "ALTER TABLE promocao_beneficio ADD COLUMN prb_bl_desconto_percentual boolean",
  "ALTER TABLE abastecimentos ADD COLUMN abt_ds_cod_virgula_valor_unitario char(1)",
  "ALTER TABLE abastecimentos ADD COLUMN abt_ds_cod_virgula_valor_total char(1)",
  // 72: employees bound to points of sale
  "CREATE TABLE funcionario_vinculo_pdv (fpv_cd_funcionario integer, fpv_cd_pdv integer, "
  "fpv_cd_funcionario_pdv integer)",
  // 73: order items: nozzle and tank; QR code; voucher fees; loyalty prices and settings
  "ALTER TABLE itemped ADD COLUMN vei_cd_bico int4",
  "ALTER TABLE itemped ADD COLUMN vei_cd_tanque int4",
  "ALTER TABLE pedido ADD COLUMN ven_tx_url_qrcode text",
  "ALTER TABLE venda_item_voucher ADD COLUMN viv_vl_taxa_total float4",
  "ALTER TABLE venda_item_voucher ADD COLUMN viv_vl_taxa float4",
  "ALTER TABLE produto_integracao ADD COLUMN pin_vl_preco_fidelidade_brantix numeric(18,3)",
  "ALTER TABLE produtos ADD COLUMN pro_bl_fidelidade_brantix boolean DEFAULT false",
  "ALTER TABLE fidelidade ADD COLUMN fdf_ds_token_fixo varchar",
  "ALTER TABLE fidelidade ADD COLUMN fdf_bl_pre_pagamento boolean",
  "ALTER TABLE fidelidade ADD COLUMN fdf_ds_url_envio_produtos varchar",
  "ALTER TABLE fidelidade ADD COLUMN fdf_cd_tipo_fidelidade integer",
  // 84: integration terms: the payment type moves to a three-letter column
  "ALTER TABLE integracao_prazo ADD COLUMN inp_ds_atalho varchar(20)",
  "ALTER TABLE integracao_prazo ADD COLUMN inp_ds_tipo_pagamento varchar(3)",
  "ALTER TABLE integracao_prazo ADD COLUMN inp_cd_tipo_fidelidade integer",
  "update integracao_prazo set inp_ds_tipo_pagamento = inp_tipo_pagamento; ",
  "ALTER TABLE integracao_prazo DROP COLUMN inp_tipo_pagamento",
  // 89: loyalty type of orders, term order, prepaid debit withdrawals
  "ALTER TABLE pedido ADD COLUMN ven_cd_tipo_fidelidade integer",
  "ALTER TABLE integracao_prazo ADD COLUMN inp_ds_ordem varchar(10)",
  "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_pre_pago_debito numeric(18,2)",
  // 92: repeat ids 76 and 77; fail where the columns exist
  "ALTER TABLE venda_item_voucher ADD COLUMN viv_vl_taxa_total numeric(18,2)",
  "ALTER TABLE venda_item_voucher ADD COLUMN viv_vl_taxa numeric(18,2)",
  // 94: disabled: the column would push the table over its column limit
  "remove influenciando limite de campos tabela "
  "ALTER TABLE formaspagrecebida ADD COLUMN vep_js_tarvex text",
  // 95: prepaid sales of the fleet card
  "ALTER TABLE pedido ADD COLUMN ven_cd_pre_pago_tarvex int4",
  "CREATE INDEX pedido_ven_cd_pre_pago_tarvex_IDX ON pedido (ven_cd_pre_pago_tarvex)",
  "CREATE TABLE pre_venda_tarvex (ppf_cd_pre_venda_tarvex serial, "
  "ppf_ts_evento timestamp DEFAULT now(), ppf_tx_retorno text, ppf_tx_venda text, "
  "ppf_ds_status varchar)",
  // 98: fuellings by restaurant table; customers that require an order
  "ALTER TABLE empresa ADD COLUMN pcx_bl_abastecimento_mesa boolean",
  "ALTER TABLE abastecimentos ADD COLUMN abt_cd_mesa integer",
  "ALTER TABLE clientes ADD COLUMN cli_bl_exige_ordem bool DEFAULT false NOT NULL",
  // 101: vehicle data by plate and plate readings
  "CREATE TABLE fipe (fip_cd_fipe serial, fip_ds_placa varchar, fip_js_dados text, "
  "fip_ds_modelo varchar, fip_ds_combustivel varchar)",
  "ALTER TABLE bombas ADD COLUMN bic_ds_ultima_placa varchar",
  "ALTER TABLE fipe ADD COLUMN flp_ts_evento timestamp(0) without time zone "
  "DEFAULT current_timestamp NOT NULL",
  "ALTER TABLE fipe ADD PRIMARY KEY (fip_cd_fipe)",
  "CREATE UNIQUE INDEX fipe_idx_fip_ds_placa ON fipe (fip_ds_placa)",
  "CREATE TABLE leitura_placa (lpl_cd_leitura_placa serial, lpl_ds_placa varchar, "
  "lpl_ts_leitura timestamp, lpl_ds_bico varchar)",
  "ALTER TABLE leitura_placa ADD PRIMARY KEY (lpl_cd_leitura_placa)",
  // 108: nozzles and controllers for plate reading
  "ALTER TABLE bombas ADD COLUMN bic_bl_validar_produto boolean DEFAULT false",
  "ALTER TABLE concentrador ADD COLUMN con_bl_leitura_placa boolean DEFAULT false NOT NULL",
  "ALTER TABLE bombas ADD COLUMN bic_vl_valor_andamento numeric(18,3)",
  "ALTER TABLE clientes ADD COLUMN cli_fl_usa_frota varchar(1)",
  "ALTER TABLE bombas ADD COLUMN bic_ds_device text",
  "ALTER TABLE abastecimentos ADD COLUMN abt_ds_placa varchar(8)",
  // 114: forecourt display panel
  "CREATE TABLE imagem_painel (imp_cd_imagem_painel serial PRIMARY KEY, "
  "imp_cd_tipo_imagem integer, imp_bt_imagem bytea, imp_cd_tempo_imagem integer DEFAULT 0)",
  // 115: the model column already exists since id 101; fails there
  "ALTER TABLE fipe ADD COLUMN fip_ds_modelo varchar DEFAULT 'Modelo' NOT NULL",
  "CREATE TABLE configuracao_painel (cop_cd_configuracao_painel serial PRIMARY KEY, "
  "cop_ds_device varchar, cop_ds_mensagem_principal varchar, "
  "cop_ds_sub_mensagem_principal varchar, cop_ds_mensagem_leitura_placa varchar, "
  "cop_ds_mensagem_finalizacao varchar)",
  // 117: look-ups of the panel and of plate readings
  "CREATE INDEX idx_abastecimentos_bomba_data ON abastecimentos (bomba, "
  "abt_ts_abastecimento DESC)",
  "CREATE INDEX idx_leitura_placa_bico_ts_desc ON leitura_placa (lpl_ds_bico, "
  "lpl_ts_leitura DESC)",
  "CREATE INDEX idx_bombas_device ON bombas (bic_ds_device)",
  // 120: tax authority parameters by state and environment
  "CREATE TABLE parametros_sefaz (psf_cd_parametros_sefaz serial, psf_ds_uf varchar, "
  "psf_bl_producao boolean, psf_bl_nfe_sincrono boolean, psf_bl_nfce_sincrono boolean, "
  "PRIMARY KEY (psf_ds_uf, psf_bl_producao))",
  // 121: points of sale, gifts, promotion week days
  "ALTER TABLE pdv ADD COLUMN pdv_ds_br_vibra varchar",
  "ALTER TABLE empresa ADD COLUMN zap_bl_envia_resgate_brinde bool DEFAULT false NOT NULL",
  "ALTER TABLE promocao ADD COLUMN prm_cd_dias_semana varchar(15) DEFAULT '[0,1,2,3,4,5,6]'",
  // 124: camera zones for plate reading
  "CREATE TABLE zona_camera (zoc_cd_zona_camera serial PRIMARY KEY, "
  "zoc_ds_zona_camera varchar, zoc_ds_device varchar, zoc_cd_inicio_x integer, "
  "zoc_cd_final_x integer)",
  "ALTER TABLE leitura_placa ALTER COLUMN lpl_ds_bico DROP NOT NULL",
  "ALTER TABLE leitura_placa ADD COLUMN lpl_cd_zona_camera int4",
  "ALTER TABLE leitura_placa ADD COLUMN lpl_bt_placa bytea",
  "ALTER TABLE leitura_placa ADD COLUMN lpl_bt_veiculo bytea",
  "ALTER TABLE bombas ADD COLUMN bic_cd_zona_camera int4",
  "ALTER TABLE configuracao_painel ADD COLUMN cop_cd_zona_camera int4 NOT NULL",
  "CREATE INDEX idx_bombas_zona ON bombas (bic_cd_zona_camera)",
  // 132: loyalty points of orders
  "ALTER TABLE pedido ADD COLUMN ven_vl_pontos_premmia numeric(18,2)",
  // 133: parking control and tickets
  "CREATE TABLE controle_estacionamento (cre_cd_controle_estacionamento serial PRIMARY KEY, "
  "cre_cd_produto integer REFERENCES produtos (idq), cre_ds_md5 varchar)",
  "CREATE TABLE controle_estacionamento_tempo (crt_cd_de integer, crt_cd_ate integer, "
  "crt_vl_valor numeric(18,2), crt_cd_controle_est_tempo integer PRIMARY KEY, "
  "crt_cd_controle_estacionamento integer REFERENCES controle_estacionamento)",
  "CREATE TABLE ticket_estacionamento_zelvaro (tew_cd_ticket_zelvaro serial PRIMARY KEY, "
  "tew_ds_descricao varchar, tew_ds_contato varchar, tew_cd_agregado integer, "
  "tew_cd_cliente integer, tew_ts_finalizacao timestamp, tew_ts_entrada timestamp, "
  "tew_bl_finalizado boolean DEFAULT false, tew_vl_valor numeric(18,2), tew_ds_placa varchar)",
  // 136: unit and average costs on products, items and variable items
  "ALTER TABLE produtos ADD COLUMN pun_vl_custo_unitario numeric(18,3)",
  "ALTER TABLE produtos ADD COLUMN pun_vl_custo_medio numeric(18,3)",
  "ALTER TABLE itemped ADD COLUMN vei_vl_custo_unitario numeric(18,3)",
  "ALTER TABLE itemped ADD COLUMN vei_vl_custo_medio numeric(18,3)",
  "ALTER TABLE venda_item_variavel ADD COLUMN viv_vl_custo_unitario numeric(18,3)",
  "ALTER TABLE venda_item_variavel ADD COLUMN viv_vl_custo_medio numeric(18,3)",
  // 142: main bar code, branch contact, fuel app payments
  "ALTER TABLE produto_cbarra ADD COLUMN pcb_bl_principal boolean DEFAULT false",
  "ALTER TABLE empresa ADD COLUMN pfi_cd_tipo_contato_filial integer",
  "ALTER TABLE empresa ADD COLUMN unn_ds_celular varchar(30)",
  "ALTER TABLE venda_abasteceai ADD COLUMN vab_ds_id_payment varchar(50)",
  "ALTER TABLE venda_abasteceai ALTER COLUMN vab_ds_qr_code DROP NOT NULL",
  "ALTER TABLE venda_abasteceai ALTER COLUMN vab_ds_id_transacao DROP NOT NULL",
  // 148: what a payment term may pay for
  "ALTER TABLE prazos ADD COLUMN pra_bl_venda_prod_com_comb bool DEFAULT true",
  "ALTER TABLE prazos ADD COLUMN pra_bl_venda_comb_diferente bool DEFAULT true",
  "ALTER TABLE prazos ADD COLUMN pra_bl_venda_outro_prazo bool DEFAULT true",
  "CREATE TABLE vinculo_prazo_produto_grupo (vpg_cd_vinculo_produto_grupo integer PRIMARY KEY, "
  "vpg_cd_produto_grupo integer, vpg_cd_prazo integer)",
  // 152: disabled: would drop the column that id 94 never added
  "remove influenciando limite de campos tabela "
  "ALTER TABLE formaspagrecebida DROP COLUMN vep_js_tarvex",
  "ALTER TABLE pedido ADD COLUMN ven_js_tarvex varchar",
  // 154: taxes by fiscal operation code
  "CREATE TABLE tributo_cfop (tcf_cd_tributo_cfop integer PRIMARY KEY, "
  "tcf_cd_referencia integer, tcf_ds_referencia varchar, tcf_cd_cfop integer, "
  "tcf_cd_produto_tributo_icms integer, tcf_cd_produto_tributo_pis_cof integer, "
  "pti_vl_pr_icms_saida numeric(18,2), pti_ds_cst_saida varchar, pti_vl_pr_fcp numeric(18,2), "
  "pti_ds_csosn_saida varchar, pti_vl_pr_red_bc_icms_de numeric(18,2), "
  "pti_vl_pr_red_bc_icms_para numeric(18,2), pti_vl_pr_red_bc_icms numeric(18,2), "
  "pti_cd_produto_tribut_icms integer, pti_cd_motivo_desoneracao integer, "
  "ptp_vl_pr_cofins_saida numeric(18,2), ptp_vl_pr_bc_cofins_saida numeric(18,3), "
  "ptp_ds_cst_cofins_saida varchar, ptp_vl_pr_pis_saida numeric(18,2), "
  "ptp_vl_pr_bc_pis_saida numeric(18,3), ptp_ds_cst_pis_saida varchar)",
  "ALTER TABLE itemped ADD COLUMN vei_ds_csosn varchar(5)",
  "ALTER TABLE itemped ADD COLUMN vei_vl_pr_red_bc_icms numeric(18,2)",
  "ALTER TABLE itemped ADD COLUMN vei_cd_produto_tribut_icms integer",
  // 158: tag payments of fuellings
  "ALTER TABLE abastecimentos ADD COLUMN abt_bl_sou_tag boolean DEFAULT false",
  // 159: consumption taxes CBS and IBS on products, classification, order items
  "ALTER TABLE produtos ADD COLUMN pun_vl_ad_rem_cbs numeric(18,6)",
  "ALTER TABLE produtos ADD COLUMN pun_vl_ad_rem_ibs numeric(18,6)",
  "ALTER TABLE produtos ADD COLUMN ctp_cd_cbs_ibs_classi_trib int4",
  "CREATE TABLE cbs_ibs_classificacao_tributaria ("
  "cct_cd_cbs_ibs_classi_tributaria integer PRIMARY KEY, cct_cd_cbs_ibs integer, "
  "cct_vl_aliquota_cbs numeric(18,4), cct_vl_aliquota_ibs numeric(18,4), "
  "cct_vl_reducao_aliquota numeric(18,4), cct_vl_aliquota_efetiva_cbs numeric(18,4), "
  "cct_vl_aliquota_efetiva_ibs numeric(18,4), cic_ds_cst varchar(10), "
  "clt_ds_cod_class_tributaria varchar(10))",
  "ALTER TABLE itemped ADD COLUMN vei_cd_cbs_ibs int4",
  "ALTER TABLE itemped ADD COLUMN vei_cd_cbs_ibs_classi_trib int4",
  "ALTER TABLE itemped ADD COLUMN vei_ds_cbs_cst varchar(10)",
  "ALTER TABLE itemped ADD COLUMN vei_ds_cbs_classi_trib varchar(10)",
  "ALTER TABLE itemped ADD COLUMN vei_vl_bc_cbs numeric(18,2) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_aliquota_efetiva_cbs numeric(18,4) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_cbs numeric(18,3) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_ds_ibs_cst varchar(10)",
  "ALTER TABLE itemped ADD COLUMN vei_ds_ibs_classi_trib varchar(10)",
  "ALTER TABLE itemped ADD COLUMN vei_vl_bc_ibs numeric(18,2) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_aliquota_efetiva_ibs numeric(18,4) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_ibs numeric(18,3) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_pr_ad_rem_cbs numeric(18,6) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_ad_rem_cbs numeric(18,2) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_pr_ad_rem_ibs numeric(18,6) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_ad_rem_ibs numeric(18,2) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_aliquota_cbs numeric(18,4) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_aliquota_Ibs numeric(18,4) NOT NULL DEFAULT 0",
  "ALTER TABLE itemped ADD COLUMN vei_vl_reducao_aliquota numeric(18,4) NOT NULL DEFAULT 0",
  // 182: consumer invoices with the company's tax id; government customers
  "ALTER TABLE parametros_sefaz ADD COLUMN psf_bl_emite_cnpj_nfce boolean DEFAULT true",
  "ALTER TABLE clientes ADD COLUMN cli_cd_tipo_ente_gov int4",
  // 184: one credit voucher per number, sequence and business unit
  "DROP INDEX creditoscliente_integridade_idx",
  "CREATE UNIQUE INDEX creditoscliente_integridade_idx ON creditoscliente (numero_vale, "
  "val_cd_sequencia, val_cd_unidade_negocio)",
  // 186: IBS rate reduction; blocking nozzles with open fuellings
  "ALTER TABLE cbs_ibs_classificacao_tributaria ADD COLUMN cct_vl_reducao_aliquota_ibs "
  "numeric(18,4)",
  "ALTER TABLE itemped ADD COLUMN vei_vl_reducao_aliquota_ibs numeric(18,4) NOT NULL DEFAULT 0",
  "ALTER TABLE empresa ADD COLUMN pcx_bl_bloq_bico_qtd_aberto boolean DEFAULT false NOT NULL",
  // 189: repeat ids 186 and 187; fail where the columns exist
  "ALTER TABLE cbs_ibs_classificacao_tributaria ADD COLUMN cct_vl_reducao_aliquota_ibs "
  "numeric(18,4)",
  "ALTER TABLE itemped ADD COLUMN vei_vl_reducao_aliquota_ibs numeric(18,4) NOT NULL DEFAULT 0",
  // 191: CBS and IBS amounts with two decimals
  "ALTER TABLE itemped ALTER COLUMN vei_vl_cbs TYPE numeric(18,2)",
  "ALTER TABLE itemped ALTER COLUMN vei_vl_ibs TYPE numeric(18,2)",
  // 193: points on redemptions
  "ALTER TABLE empresa ADD COLUMN pcx_bl_pontua_resgate boolean DEFAULT false NOT NULL",
  "ALTER TABLE pedido ADD COLUMN venda_resgate_pontos boolean DEFAULT false NOT NULL",
  // 195: repeat columns of id 162; fail where the columns exist
  "ALTER TABLE cbs_ibs_classificacao_tributaria ADD COLUMN cic_ds_cst varchar(10)",
  "ALTER TABLE cbs_ibs_classificacao_tributaria ADD COLUMN clt_ds_cod_class_tributaria "
  "varchar(10)",
  // 197: kitchen printer orders: employee
  "ALTER TABLE restaurante_pedido_impressora ADD COLUMN rpi_ds_funcionario varchar(35)",
  // 198: delivery addresses cut to their column lengths
  "CREATE OR REPLACE FUNCTION trg_pedido_endereco_clip() RETURNS trigger AS $$ BEGIN "
  "NEW.pee_ds_cep := left(NEW.pee_ds_cep, 10); "
  "NEW.pee_ds_bairro := left(NEW.pee_ds_bairro, 40); "
  "NEW.pee_ds_cidade := left(NEW.pee_ds_cidade, 60); "
  "NEW.pee_ds_endereco := left(NEW.pee_ds_endereco, 60); "
  "NEW.pee_ds_cnpj_cpf := left(NEW.pee_ds_cnpj_cpf, 20); "
  "NEW.pee_ds_cliente_nome := left(NEW.pee_ds_cliente_nome, 60); "
  "NEW.pee_ds_telefone := left(NEW.pee_ds_telefone, 15); "
  "NEW.pee_ds_celular := left(NEW.pee_ds_celular, 15); "
  "NEW.pee_ds_email := left(NEW.pee_ds_email, 100); "
  "NEW.pee_ds_contato := left(NEW.pee_ds_contato, 100); "
  "NEW.pee_ds_numero := left(NEW.pee_ds_numero, 10); "
  "NEW.pee_ds_complemento := left(NEW.pee_ds_complemento, 60); "
  "NEW.pee_ds_inscricao_estadual := left(NEW.pee_ds_inscricao_estadual, 20); "
  "NEW.pee_ds_tipo_logradouro := left(NEW.pee_ds_tipo_logradouro, 60); "
  "RETURN NEW; END; $$ LANGUAGE plpgsql",
  "DROP TRIGGER IF EXISTS pedido_endereco_clip_text ON pedido_endereco",
  "CREATE TRIGGER pedido_endereco_clip_text BEFORE INSERT OR UPDATE ON pedido_endereco "
  "FOR EACH ROW EXECUTE FUNCTION trg_clip_text_to_typmod()",
  // 201: customers cut to their column lengths
  "CREATE OR REPLACE FUNCTION trg_clientes_clip_parcial() RETURNS trigger AS $$ BEGIN "
  "NEW.cli_nome_a := left(NEW.cli_nome_a, 60); "
  "NEW.cli_rsocial_a := left(NEW.cli_rsocial_a, 60); "
  "NEW.telefone := left(NEW.telefone, 15); "
  "NEW.fax := left(NEW.fax, 15); "
  "NEW.endereco := left(NEW.endereco, 35); "
  "NEW.bairro := left(NEW.bairro, 20); "
  "NEW.cidade := left(NEW.cidade, 40); "
  "NEW.estado := left(NEW.estado, 3); "
  "NEW.cep := left(NEW.cep, 10); "
  "NEW.obs := left(NEW.obs, 35); "
  "NEW.contato := left(NEW.contato, 35); "
  "NEW.cgc := left(NEW.cgc, 20); "
  "NEW.inscest := left(NEW.inscest, 20); "
  "NEW.cpf := left(NEW.cpf, 15); "
  "NEW.celular := left(NEW.celular, 15); "
  "RETURN NEW; END; $$ LANGUAGE plpgsql",
  "DROP TRIGGER IF EXISTS clientes_clip_text ON clientes",
  "CREATE TRIGGER clientes_clip_text BEFORE INSERT OR UPDATE ON clientes FOR EACH ROW "
  "EXECUTE FUNCTION trg_clientes_clip_parcial()",
  // 204: rewards token, fuelling odometer, tax regime
  "ALTER TABLE empresa ADD COLUMN itk_ds_token_rti_gotas varchar(1000)",
  "ALTER TABLE abastecimentos ADD COLUMN abt_cd_km int4",
  "ALTER TABLE empresa ADD COLUMN pfi_cd_crt integer DEFAULT 0 NOT NULL",
  // 207: receivables of boat customers, per-litre values; company defaults for them
  "ALTER TABLE financeiro ADD COLUMN not_cd_cliente_embarcacao integer",
  "ALTER TABLE financeiro ADD COLUMN not_ds_rod_sindicato varchar(50)",
  "ALTER TABLE financeiro ADD COLUMN not_ds_rod_seap varchar(50)",
  "ALTER TABLE financeiro ADD COLUMN not_vl_litragem numeric(18,3)",
  "ALTER TABLE financeiro ADD COLUMN not_vl_valor_litro numeric(18,3)",
  "ALTER TABLE financeiro ADD COLUMN not_cd_venda_prazo integer",
  "ALTER TABLE empresa ADD COLUMN pfi_cd_prazo_rod int4",
  "ALTER TABLE empresa ADD COLUMN pfi_cd_cliente_rod int4",
  "ALTER TABLE empresa ADD COLUMN pfi_vl_por_litro_rod numeric(18,4)",
  "CREATE TABLE cliente_embarcacao (cle_cd_cliente_embarcacao integer PRIMARY KEY, "
  "cle_cd_cliente integer, cle_ds_inscricao_capitania varchar, cle_ds_inscricao_ibama varchar, "
  "cle_bl_ativo boolean, cle_ds_embarcacao varchar)",
  // 217: loyalty token; fuelling price from the panel
  "ALTER TABLE empresa ADD COLUMN unn_ds_token_premmia text",
  "ALTER TABLE empresa ADD COLUMN unn_ts_token_premmia timestamp",
  "ALTER TABLE empresa ADD COLUMN unn_bl_calcula_abast_preco_painel bool DEFAULT false NOT NULL",
  // 220: plate unblocking
  "CREATE TABLE desbloqueio_placa (dbp_cd_desbloqueio_placa serial, dbp_cd_funcionario integer, "
  "dbp_ts_evento timestamp, dbp_ts_vencimento timestamp, dbp_ds_placa varchar(10))",
  "CREATE INDEX idx_abastecimentos_placa_ts ON abastecimentos (abt_ds_placa, "
  "abt_ts_abastecimento DESC)",
  // 222: the tag flag becomes mandatory
  "UPDATE public.abastecimentos SET abt_bl_sou_tag = false WHERE abt_bl_sou_tag IS NULL;",
  "ALTER TABLE abastecimentos ALTER COLUMN abt_bl_sou_tag SET NOT NULL",
  // 224: tax rate, fuelling note and plate reading
  "ALTER TABLE produtos ADD COLUMN tid_vl_aliquota numeric(18,2)",
  "ALTER TABLE abastecimentos ADD COLUMN abt_ds_observacao varchar(40)",
  "ALTER TABLE abastecimentos ADD COLUMN abt_cd_leitura_placa int4",
  // 227: payment orders by PIX key need no bank account
  "ALTER TABLE ordem_pagamento ADD COLUMN ord_cd_tipo_chave_pix int4",
  "ALTER TABLE ordem_pagamento ADD COLUMN ord_ds_chave_pix varchar(60)",
  "ALTER TABLE ordem_pagamento ALTER COLUMN ord_ds_cnpj_cpf DROP NOT NULL",
  "ALTER TABLE ordem_pagamento ALTER COLUMN ord_ds_favorecido DROP NOT NULL",
  "ALTER TABLE ordem_pagamento ALTER COLUMN ord_ds_agencia DROP NOT NULL",
  "ALTER TABLE ordem_pagamento ALTER COLUMN ord_ds_conta_favorecido DROP NOT NULL",
  "ALTER TABLE ordem_pagamento ALTER COLUMN ord_cd_banco DROP NOT NULL",
  // 234: repeats id 219; fails where the column exists
  "ALTER TABLE empresa ADD COLUMN unn_bl_calcula_abast_preco_painel bool DEFAULT false NOT NULL",
  // 235: product tax end date, technical-responsible code, longer document numbers
  "ALTER TABLE produtos ADD COLUMN bcc_dt_data_final_br date",
  "ALTER TABLE parametros_sefaz ADD COLUMN psf_cd_id_csrt integer",
  "ALTER TABLE parametros_sefaz ADD COLUMN psf_ds_hash_csrt varchar(60)",
  "ALTER TABLE sangria_caixa ALTER COLUMN san_ds_numero_documento TYPE varchar(50)",
  // 239: kitchen orders, plate length, product groups by job title
  "ALTER TABLE impressora_disparo ADD COLUMN imd_bl_pedido_cozinha boolean DEFAULT false "
  "NOT NULL",
  "ALTER TABLE leitura_placa ALTER COLUMN lpl_ds_placa TYPE varchar(8)",
  "CREATE TABLE funcionario_cargo_grupo (fcg_cd_funcionario_cargo_grupo serial PRIMARY KEY, "
  "fcg_cd_funcionario_cargo varchar(10), fcg_cd_produto_grupo integer)",
};

static_assert(std::size(kScripts) == kQuantidadeScriptsSistema,
              "script ids are positions: the list only grows at its end");
static_assert(std::ranges::none_of(kScripts, [](std::string_view s) { return s.empty(); }),
              "every script id holds a statement");

} // namespace

std::span<const std::string_view> ListaScriptsSistema()
{
  return kScripts;
}
