/*
 * Supplies the services part of the station schema migration as a constant array of SQL texts,
 * handed out through one accessor as a read-only span. Nothing here opens a connection, runs a
 * statement or moves the counter: the index of a text is its position, and that is all a caller
 * needs to resume. Texts build on earlier ones, so they only work in ascending order; the trigger
 * function at position 144, for example, reads the column added at 68. That entry also holds two
 * statements and a function body with semicolons inside, so a text must not be split at
 * semicolons. Compile-time checks guard the array's length and contents.
 */
#include "foundation/ListaScriptsServicos.h"

#include <algorithm>
#include <iterator>

// The services list of the legacy schema migration. Positions are permanent: the
// counter empresa.IDSCRIPTSERVICOS of every station database points into this list, so
// an entry is never removed, reordered or changed in meaning; the list only grows at its
// end.
//
// How the entries are written. The history of the station's services names the objects,
// their order per kind and table and the number of entries per kind; it gives exact texts
// only for a few:
// - exact texts: position 0 (the counter column), the card entry that gets
//   car_fl_tipo_inclusao with the quoted default P, "select uuid_generate_v4() " right
//   after the extension, the realignment of the discontinuity sequence, and the
//   alteration of sangria_caixa.integracaoweb whose SET clause is incomplete (it can
//   never succeed; position 984 of the PDV list holds the same text);
// - 188 column additions hold 172 distinct columns: the 16 others add a column again
//   (empresa unn_ds_premmia, scn_ts_ultimo_envio, unn_fl_ativo; bombas bic_fl_status,
//   preco_b; concentrador con_bl_leitura_abast_bloq, con_bl_atualizar_horario;
//   abastecimentos abt_ds_placa; produtos pun_bl_ducha; itemped vei_ds_cst_pis; pedido
//   ven_ds_chave_integracao; cartes car_ds_nsu; administradora adm_cd_gestora;
//   sat_equipamento sae_bl_destaca_dados_abaste; funcionarios fun_tm_inicio_turno; fipe
//   fip_ds_modelo) and fail where the column exists;
// - order: that of the history within a kind and table; otherwise every object exists
//   before an entry uses it (the extension before the uuid defaults, a table before its
//   columns, comments, keys and indexes, a function before its aggregate or trigger);
// - types the history omits come from the first source that has one: the current script
//   list (ListaScriptsSistema.cpp), the station entities (as tests/fixtures holds them),
//   the name's infix (_cd_ integer; _vl_, _pr_ numeric(18,3); _ds_ varchar; _fl_ char(1);
//   _bl_ boolean; _ts_ timestamp; _dt_ date; _tm_ time; _tx_, _js_ text; _bt_ bytea),
//   and for names without one the table in ListaScriptsPdv.cpp;
// - type changes never round, cut or narrow: no fewer decimals or integer digits, no
//   integer from numeric, no date from timestamp, no USING; funcionarios.cartaoidentfid
//   (255) is varchar, as the station's entity holds it. A target that the history names
//   (lpl_ds_placa varchar(8), pmd_ds_produto varchar(5)) stays, but AcertaBanco reads
//   the column's type first and runs a type change only when the new type holds every
//   value of the current one (RecusaMudancaTipo): those two, narrower than the columns
//   this list creates before them, fail unsent;
// - no entry uses CASCADE.
//
// "// fails SQLSTATE: why" marks the entries that fail on a database that goes through
// this list from the legacy base of tests/fixtures/legacy ("type": a type change the
// guard refuses, never sent); the other entries succeed there. Each entry is one text
// and runs on its own, in autocommit mode.

namespace {

// clang-format off
constexpr std::string_view kScripts[] = {
  /*   0 */ "ALTER TABLE EMPRESA ADD IDSCRIPTSERVICOS INTEGER ",
  /*   1 */ "ALTER TABLE empresa ADD COLUMN unn_cd_conta integer",
  /*   2 */ "CREATE TABLE venda_mobile (vmo_cd_venda_mobile serial PRIMARY KEY, vmo_ds_pedido varchar, vmo_fl_status char(1), vmo_fl_tipo char(1), vmo_vl_total numeric(18,3), vmo_cd_cliente integer, vmo_ds_placa varchar, vmo_ts_cadastro timestamp DEFAULT now())",
  /*   3 */ "ALTER TABLE bombas ADD COLUMN bic_vl_encerrante_automacao numeric(18,3)",
  /*   4 */ "ALTER TABLE empresa ADD COLUMN sel_ds_ibm varchar(20)",
  /*   5 */ "ALTER TABLE empresa ADD COLUMN scn_cd_id_empresa integer",
  /*   6 */ "ALTER TABLE empresa ADD COLUMN scn_cd_id_filial integer",
  /*   7 */ "ALTER TABLE empresa ADD COLUMN scn_js_promocoes text",
  /*   8 */ "CREATE TABLE log_mobile (lmo_cd_log_mobile serial PRIMARY KEY, lmo_ts_evento timestamp DEFAULT now(), lmo_ds_rotina varchar, lmo_tx_mensagem text)",
  /*   9 */ "ALTER TABLE empresa ADD COLUMN tlo_cd_estabelecimento integer",
  /*  10 */ "ALTER TABLE empresa ADD COLUMN tlo_ds_usuario varchar(100)",
  /*  11 */ "ALTER TABLE empresa ADD COLUMN tlo_ds_senha varchar(100)",
  /*  12 */ "CREATE TABLE venda_mobile_item (vmi_cd_venda_mobile_item serial PRIMARY KEY, vmi_cd_venda_mobile integer, vmi_cd_abastecimento integer, vmi_ds_produto varchar, vmi_vl_quantidade numeric(18,3), vmi_vl_unitario numeric(18,3), vmi_vl_total numeric(18,3), vmi_fl_status char(1), vmi_fl_tipo char(1))",
  /*  13 */ "CREATE TABLE venda_mobile_transacao (vmc_cd_venda_mobile_transacao serial PRIMARY KEY, vmc_cd_venda_mobile integer, vmc_fl_tipo char(1), vmc_fl_bandeira char(2), vmc_fl_status char(1), vmc_vl_valor numeric(18,3), vmc_ds_nsu varchar, vmc_ds_autorizacao varchar)",
  /*  14 */ "ALTER TABLE empresa ADD COLUMN unn_ds_tef_cnpj varchar(18)",
  /*  15 */ "ALTER TABLE empresa ADD COLUMN unn_ds_token_club_petro varchar(500)",
  /*  16 */ "ALTER TABLE empresa ADD COLUMN unn_ds_client_id_club_petro varchar(200)",
  /*  17 */ "ALTER TABLE bombas ADD COLUMN bic_vl_preco_automacao numeric(18,3)",
  /*  18 */ "ALTER TABLE empresa ADD COLUMN unn_ds_client_secret_club_petro varchar(200)",
  /*  19 */ "ALTER TABLE empresa ADD COLUMN unn_ds_premmia varchar(100)",
  /*  20 */ "ALTER TABLE bombas ADD COLUMN bic_cd_max_abastecimentos integer",
  /*  21 */ "CREATE TABLE busca_preco (bcp_cd_busca_preco serial PRIMARY KEY, bcp_ds_descricao varchar, bcp_ds_ip varchar, bcp_cd_porta integer)",
  /*  22 */ "ALTER TABLE bombas ADD COLUMN bic_bl_bloq_num_abast boolean",
  /*  23 */ "CREATE TABLE preset_bico_bomba (idpreset serial PRIMARY KEY, bico varchar(3), tipo char(1), situacao char(1), valor numeric(18,3), quantidade numeric(18,3), preco_especial numeric(18,3), pbb_cd_tipo_preset integer, pbb_ts_cadastro timestamp DEFAULT now())",
  /*  24 */ "ALTER TABLE empresa ADD COLUMN scn_ts_ultimo_envio timestamp",
  /*  25 */ "ALTER TABLE empresa ADD COLUMN scn_tm_hora_envio time",
  /*  26 */ "CREATE TABLE preset_identificado (pid_cd_preset_identificado serial PRIMARY KEY, pid_cd_preset integer, pid_ds_cartao varchar, pid_ts_cadastro timestamp DEFAULT now())",
  /*  27 */ "CREATE TABLE restaurante_pedido_impressora (rpi_cd_pedido serial PRIMARY KEY, rpi_cd_impressora integer, rpi_ds_mesa varchar, rpi_tx_pedido text, rpi_bl_impresso boolean DEFAULT false)",
  /*  28 */ "CREATE TABLE impressora_disparo (imd_cd_impressora_disparo serial PRIMARY KEY, imd_ds_descricao varchar, imd_ds_porta varchar, imd_ds_modelo varchar)",
  /*  29 */ "ALTER TABLE bombas ADD COLUMN bic_fl_status char(1)",
  /*  30 */ "ALTER TABLE concentrador ADD COLUMN con_cd_tempo_retorno integer",
  /*  31 */ "CREATE INDEX preset_bico_bomba_idpreset_idx ON preset_bico_bomba (idpreset)",
  /*  32 */ "CREATE TABLE produto_impressora (pmd_cd_produto_impressora serial PRIMARY KEY, pmd_cd_impressora integer, pmd_cd_produto integer)",
  /*  33 */ "ALTER TABLE concentrador ADD COLUMN con_bl_usa_cartao_preco boolean",
  /*  34 */ "ALTER TABLE bombas ADD COLUMN bic_cd_impressora_disparo integer",
  /*  35 */ "ALTER TABLE bombas ADD COLUMN bic_cd_fusion_bico integer",
  /*  36 */ "ALTER TABLE concentrador ADD COLUMN con_bl_encerrante_fiscal boolean",
  /*  37 */ "ALTER TABLE bombas ADD COLUMN bic_cd_fusion_bomba integer",
  /*  38 */ "CREATE TABLE abastecimento_impressora (abi_cd_abastecimento_impressora serial PRIMARY KEY, abi_cd_abastecimento integer, abi_cd_impressora integer, abi_ts_impressao timestamp)",
  /*  39 */ "ALTER TABLE empresa ADD COLUMN unn_cd_codigo_sem_parar integer",
  /*  40 */ "ALTER TABLE produtos ADD COLUMN pun_bl_vende_bomba boolean",
  /*  41 */ "ALTER TABLE concentrador ADD COLUMN con_ds_mac varchar",
  /*  42 */ "ALTER TABLE empresa ADD COLUMN unn_ds_quenara_token varchar(1000)",
  /*  43 */ "ALTER TABLE bombas ADD COLUMN bic_cd_funcionario_responsavel integer",
  /*  44 */ "ALTER TABLE bombas ADD COLUMN bic_ds_cod_virgula varchar",
  /*  45 */ "CREATE TABLE inner_top_data (itd_cd_inner_top_data serial PRIMARY KEY, itd_ds_cartao varchar, itd_ts_leitura timestamp)",
  /*  46 */ "CREATE TABLE comanda (cmd_cd_comanda serial PRIMARY KEY, cmd_ds_numero varchar, cmd_fl_situacao char(1))",
  /*  47 */ "ALTER TABLE empresa ADD COLUMN unn_bl_primeiro_vencimento boolean DEFAULT false",
  /*  48 */ "ALTER TABLE bombas ADD COLUMN preco_b numeric(18,3)",
  /*  49 */ "ALTER TABLE empresa ADD COLUMN unn_cd_prazo_dinheiro_premmia integer",
  /*  50 */ "CREATE TABLE thoth_venda (thv_cd_thoth_venda serial PRIMARY KEY, thv_ds_pedido varchar, thv_ts_envio timestamp, thv_tx_retorno text)",
  /*  51 */ "ALTER TABLE concentrador ADD COLUMN con_cd_ultimo_reg integer",
  /*  52 */ "CREATE TABLE thoth_estoque (the_cd_thoth_estoque serial PRIMARY KEY, the_ts_envio timestamp, the_tx_retorno text)",
  /*  53 */ "ALTER TABLE empresa ADD COLUMN unn_fl_ativo char(1) DEFAULT 'S'",
  /*  54 */ "CREATE TABLE thoth_estoque_produto (tep_cd_thoth_estoque_produto serial PRIMARY KEY, tep_cd_thoth_estoque integer, tep_ds_produto varchar, tep_vl_quantidade numeric(18,3))",
  /*  55 */ "ALTER TABLE empresa ADD COLUMN act_fl_ativo char(1)",
  /*  56 */ "ALTER TABLE concentrador ADD COLUMN con_bl_leitura_abast_bloq boolean",
  /*  57 */ "ALTER TABLE concentrador ADD COLUMN con_bl_dupla_identificacao boolean",
  /*  58 */ "ALTER TABLE produtos ADD COLUMN PRO_FL_DEPTO_SELCON char(1)",
  /*  59 */ "ALTER TABLE empresa ADD COLUMN unn_ds_cibus_token varchar(500)",
  /*  60 */ "ALTER TABLE itemped ADD COLUMN vei_ds_codigo_barras varchar",
  /*  61 */ "ALTER TABLE bombas ADD COLUMN preco_c numeric(18,3)",
  /*  62 */ "CREATE TABLE sinapseapis_estoque (sie_cd_sinapseapis_estoque serial PRIMARY KEY, sie_ts_envio timestamp, sie_tx_retorno text)",
  /*  63 */ "ALTER TABLE bombas ADD COLUMN bic_fl_tabela_preco char(1)",
  /*  64 */ "ALTER TABLE concentrador ADD COLUMN con_bl_abst_valor_zerado boolean",
  /*  65 */ "ALTER TABLE empresa ADD COLUMN unn_tx_certificado text",
  /*  66 */ "ALTER TABLE abastecimentos ADD COLUMN encerrante_automacao numeric(18,3)",
  /*  67 */ "ALTER TABLE itemped ADD COLUMN vei_vl_base_calc_icms numeric(18,3)",
  /*  68 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_cadastro numeric(18,3)",
  /*  69 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_tempo varchar",
  /*  70 */ "ALTER TABLE produtos ADD COLUMN SEL_DS_COD_MIX varchar",
  /*  71 */ "CREATE TABLE sinapseapis_estoque_produto (sep_cd_sinapseapis_estoque_produto serial PRIMARY KEY, sep_cd_sinapseapis_estoque integer, sep_ds_produto varchar, sep_vl_quantidade numeric(18,3))",
  /*  72 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_cod_virgula varchar",
  /*  73 */ "ALTER TABLE concentrador ADD COLUMN con_cd_porta_tcp_aux integer",
  /*  74 */ "ALTER TABLE pedido ADD COLUMN ven_bl_enviado_scanntech boolean",
  /*  75 */ "ALTER TABLE itemped ADD COLUMN vei_vl_icms numeric(18,3)",
  /*  76 */ "ALTER TABLE concentrador ADD COLUMN con_cd_limite_descontinuidade integer not null default 2000",
  /*  77 */ "CREATE TABLE texto_impressora (tim_cd_texto_impressora serial PRIMARY KEY, tim_ds_descricao varchar, tim_tx_texto text)",
  /*  78 */ "CREATE TABLE saque_cofre (sqc_cd_saque_cofre serial PRIMARY KEY, sqc_ts_saque timestamp DEFAULT now(), sqc_vl_valor numeric(18,3), sqc_ds_funcionario varchar)",
  /*  79 */ "ALTER TABLE produtos ADD COLUMN SEL_DS_EAN_PAC varchar",
  /*  80 */ "ALTER TABLE itemped ADD COLUMN vei_vl_base_calc_pis numeric(18,3)",
  /*  81 */ "ALTER TABLE bombas ADD COLUMN bic_cd_fusion_produto integer",
  /*  82 */ "ALTER TABLE bombas ADD COLUMN bic_bl_sem_parar boolean",
  /*  83 */ "ALTER TABLE produtos ADD COLUMN pti_cd_motivo_desoneracao integer",
  /*  84 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pr_pis numeric(18,3)",
  /*  85 */ "ALTER TABLE concentrador ADD COLUMN con_bl_descartar_abast_bico boolean",
  /*  86 */ "ALTER TABLE empresa ADD COLUMN unn_bl_enviar_venda_premmia boolean NOT NULL DEFAULT true",
  /*  87 */ "ALTER TABLE produtos ADD COLUMN pun_bl_ducha boolean",
  /*  88 */ "ALTER TABLE concentrador ADD COLUMN con_bl_ler_status boolean",
  /*  89 */ "ALTER TABLE produtos ADD COLUMN pti_vl_pr_red_bc_icms numeric(18,3)",
  /*  90 */ "ALTER TABLE bombas ADD COLUMN bic_ds_ip_sem_parar varchar",
  /*  91 */ "ALTER TABLE empresa ADD COLUMN unn_bl_enviar_abastecimento_club_petro boolean NOT NULL DEFAULT true",
  /*  92 */ "ALTER TABLE cartes ADD COLUMN car_cd_id_fila_mfe integer",
  /*  93 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pis numeric(18,3)",
  /*  94 */ "CREATE TABLE cripto (cri_cd_cripto serial PRIMARY KEY, cri_id_registro varchar, cri_ds_valor varchar)",
  /*  95 */ "CREATE UNIQUE INDEX cripto_cri_id_registro_idx ON cripto (cri_id_registro)",
  /*  96 */ "ALTER TABLE bombas ADD COLUMN bic_ds_ultima_placa varchar",
  /*  97 */ "COMMENT ON COLUMN preset_bico_bomba.situacao IS 'P-Pendente, E-Enviado, C-Cancelado, F-Finalizado'",
  /*  98 */ "ALTER TABLE concentrador ADD COLUMN con_bl_sincronizar_idf boolean",
  /*  99 */ "ALTER TABLE pedido ADD COLUMN ven_bl_enviado_cancelado_scanntech boolean",
  /* 100 */ "ALTER TABLE concentrador ADD COLUMN con_bl_leitura_abast_bloq_caixa boolean",
  /* 101 */ "ALTER TABLE produtos ADD COLUMN pti_vl_pr_red_bc_icms_st numeric(18,3)",
  /* 102 */ "ALTER TABLE empresa ADD COLUMN unn_ts_bloqueio_consumo_indevido timestamp NOT NULL DEFAULT now()",
  /* 103 */ "ALTER TABLE produtos ADD COLUMN pro_Vl_Pr_Mistura_Biodisel numeric(18,3)",
  /* 104 */ "ALTER TABLE bombas ADD COLUMN bic_bl_validar_produto boolean DEFAULT false",
  /* 105 */ "COMMENT ON COLUMN venda_mobile_transacao.vmc_fl_tipo IS 'C-Credito, D-Debito, P-Pix, V-Voucher'",
  /* 106 */ "CREATE TABLE abastecimento_pre_pago (abp_cd_abastecimento_pre_pago serial4 NOT NULL, abp_cd_abastecimento int4 NOT NULL, abp_ds_tipo_pagamento varchar(100) NOT NULL DEFAULT false, abp_ts_pagamento timestamp NOT NULL DEFAULT now(), abp_ds_autorizacao varchar(100) NOT NULL, abp_ds_prazo varchar(3) NOT NULL, abp_vl_pagamento numeric(18,2) NOT NULL, abp_ds_nsu varchar(100), CONSTRAINT abastecimento_pre_pago_pkey PRIMARY KEY (abp_cd_abastecimento_pre_pago))",
  /* 107 */ "CREATE INDEX abastecimento_pre_pago_abp_cd_abastecimento_idx ON abastecimento_pre_pago (abp_cd_abastecimento)",
  /* 108 */ "COMMENT ON COLUMN venda_mobile.vmo_fl_status IS 'A-Aberta, F-Finalizada, C-Cancelada'",
  /* 109 */ "CREATE INDEX nfce_idx_chave_nfce ON nfce (nfc_ds_chave, nfc_fl_status, nfc_cd_pedido)",
  /* 110 */ "CREATE INDEX formaspagrecebida_codadm_idx ON formaspagrecebida (codadm)",
  /* 111 */ "CREATE INDEX pedido_ven_bl_enviado_scanntech_idx ON pedido (ven_bl_enviado_scanntech)",
  /* 112 */ "CREATE INDEX pedido_ven_bl_enviado_cancelado_scanntech_idx ON pedido (ven_bl_enviado_cancelado_scanntech)",
  /* 113 */ "ALTER TABLE itemped ADD COLUMN vei_vl_base_calc_cofins numeric(18,3)",
  /* 114 */ "CREATE INDEX cartes_car_cd_venda_prazo_idx ON cartes (car_cd_venda_prazo)",
  /* 115 */ "CREATE INDEX itemped_pedido_pchar_idx ON itemped ((pedido::character(8)))",
  /* 116 */ "CREATE TABLE fipe (fip_cd_fipe serial, fip_ds_placa varchar, fip_js_dados text, fip_ds_combustivel varchar)",
  /* 117 */ "ALTER TABLE empresa ADD COLUMN zap_bl_envia_resgate_brinde bool DEFAULT false NOT NULL",
  /* 118 */ "ALTER TABLE cartes ADD COLUMN car_bl_pago_lio boolean",
  /* 119 */ "ALTER TABLE produtos ADD CONSTRAINT produtos_idq_key UNIQUE (idq)",
  /* 120 */ "COMMENT ON COLUMN venda_mobile_item.vmi_fl_status IS 'A-Aberto, F-Finalizado, C-Cancelado'",
  /* 121 */ "CREATE INDEX formaspagrecebida_pedido_pchar_idx ON formaspagrecebida ((pedido::character(8)))",
  /* 122 */ "CREATE TABLE leitura_placa (lpl_cd_leitura_placa serial, lpl_ds_placa varchar, lpl_ts_leitura timestamp, lpl_ds_bico varchar NOT NULL)",
  /* 123 */ "COMMENT ON COLUMN venda_mobile_transacao.vmc_fl_bandeira IS 'VI-Visa, MC-Mastercard, EL-Elo, AM-Amex, HI-Hipercard'",
  /* 124 */ "COMMENT ON COLUMN preset_bico_bomba.tipo IS 'V-Valor, L-Litros, E-Encher'",
  /* 125 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pr_cofins numeric(18,3)",
  /* 126 */ "ALTER TABLE produtos ADD COLUMN pro_js_produto_origem text",
  /* 127 */ "COMMENT ON COLUMN venda_mobile.vmo_fl_tipo IS 'A-Abastecimento, P-Produto, M-Misto'",
  /* 128 */ "ALTER TABLE concentrador ADD COLUMN con_bl_verificar_data_caixa boolean",
  /* 129 */ "ALTER TABLE produtos ADD COLUMN ipp_ds_cod_grupo varchar",
  /* 130 */ "ALTER TABLE empresa ADD COLUMN pcx_bl_bloq_bico_qtd_aberto boolean DEFAULT false NOT NULL",
  /* 131 */ "ALTER TABLE venda_mobile_transacao ADD COLUMN vmc_bl_impresso boolean",
  /* 132 */ "CREATE INDEX sat_pchar_idx ON sat ((sat_ds_pedido::character(8)))",
  /* 133 */ "ALTER TABLE administradora ADD COLUMN adm_tx_descricao_paygo text",
  /* 134 */ "ALTER TABLE bombas ADD COLUMN bic_vl_valor_andamento numeric(18,3)",
  /* 135 */ "ALTER TABLE cartes ADD COLUMN car_fl_tipo_inclusao CHAR(1) default 'P' NOT NULL",
  /* 136 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_loja_club_petro varchar",
  /* 137 */ "ALTER TABLE funcionarios ADD COLUMN fun_ds_md5_cartao_idf varchar",
  /* 138 */ "ALTER TABLE impressora_disparo ADD COLUMN imd_cd_espaco_linhas integer",
  /* 139 */ "COMMENT ON COLUMN venda_mobile_transacao.vmc_fl_status IS 'P-Pendente, A-Aprovada, N-Negada, C-Cancelada'",
  /* 140 */ "COMMENT ON COLUMN venda_mobile_item.vmi_fl_tipo IS 'A-Abastecimento, P-Produto'",
  /* 141 */ "ALTER TABLE empresa ADD COLUMN unn_bl_calcula_abast_preco_painel bool DEFAULT false NOT NULL",
  /* 142 */ "CREATE TABLE imagem_painel (imp_cd_imagem_painel serial PRIMARY KEY, imp_cd_tipo_imagem integer, imp_bt_imagem bytea, imp_cd_tempo_imagem integer DEFAULT 0)",
  /* 143 */ "ALTER TABLE PRECO_PROGRAMADO ADD COLUMN APP_VL_TABELA_PRECO numeric(18,3)",
  /* 144 */ "CREATE OR REPLACE FUNCTION set_abt_vl_preco_cadastro() RETURNS trigger AS $$ BEGIN IF NEW.abt_vl_preco_cadastro IS NULL OR NEW.abt_vl_preco_cadastro = 0 THEN NEW.abt_vl_preco_cadastro := coalesce((SELECT p.valvenda FROM produtos p WHERE p.codpro = NEW.codpro), NEW.pu); END IF; RETURN NEW; END; $$ LANGUAGE plpgsql; CREATE TRIGGER abastecimentos_tr1 BEFORE INSERT ON abastecimentos FOR EACH ROW EXECUTE PROCEDURE set_abt_vl_preco_cadastro()",
  /* 145 */ "CREATE UNIQUE INDEX fipe_idx_fip_ds_placa ON fipe (fip_ds_placa)",
  /* 146 */ "ALTER TABLE funcionarios ADD CONSTRAINT funcionarios_idq_key UNIQUE (idq)",
  /* 147 */ "COMMENT ON COLUMN preset_bico_bomba.preco_especial IS 'Preco especial do preset'",
  /* 148 */ "ALTER TABLE preset_bico_bomba ALTER COLUMN preco_especial TYPE numeric(19,4)",
  /* 149 */ "COMMENT ON COLUMN venda_mobile.vmo_ds_pedido IS 'Pedido gerado pela venda'",
  /* 150 */ "ALTER TABLE fipe ADD COLUMN flp_ts_evento timestamp(0) without time zone DEFAULT current_timestamp NOT NULL",
  /* 151 */ "ALTER TABLE bombas ADD COLUMN bic_ds_device text",
  /* 152 */ "ALTER TABLE empresa ADD COLUMN unn_ds_premmia varchar(100)", // fails 42701: the column exists: position 19
  /* 153 */ "COMMENT ON COLUMN venda_mobile.vmo_vl_total IS 'Valor total da venda'",
  /* 154 */ "ALTER TABLE itemped ADD COLUMN vei_vl_cofins numeric(18,3)",
  /* 155 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_mfe_chave_requisicao varchar",
  /* 156 */ "ALTER TABLE concentrador ADD COLUMN con_bl_atualizar_horario boolean",
  /* 157 */ "UPDATE grupos SET pgr_bl_resgatar_cash_back = true WHERE pgr_bl_resgatar_cash_back IS NULL",
  /* 158 */ "ALTER TABLE itemped ADD COLUMN vei_ds_cst_pis varchar",
  /* 159 */ "ALTER TABLE preset_bico_bomba ALTER COLUMN preco_especial TYPE numeric(19,4)",
  /* 160 */ "ALTER TABLE concentrador ADD COLUMN con_bl_leitura_placa boolean DEFAULT false NOT NULL",
  /* 161 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_mfe_chave_acesso_validador varchar",
  /* 162 */ "ALTER TABLE abastecimento_pre_pago ADD CONSTRAINT abastecimento_pre_pago_fk FOREIGN KEY (abp_cd_abastecimento) REFERENCES abastecimentos (controle)",
  /* 163 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_ds_cod_concentrador varchar",
  /* 164 */ "UPDATE grupos SET pgr_bl_cash_back = true WHERE pgr_bl_cash_back IS NULL",
  /* 165 */ "COMMENT ON COLUMN venda_mobile_transacao.vmc_ds_nsu IS 'NSU da transacao'",
  /* 166 */ "ALTER TABLE funcionarios ADD COLUMN fun_tm_inicio_turno time",
  /* 167 */ "ALTER TABLE PRECO_PROGRAMADO ADD COLUMN APP_VL_TABELA_PRECO_ANTERIOR numeric(18,3)",
  /* 168 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_session_code varchar",
  /* 169 */ "ALTER TABLE leitura_placa ADD COLUMN lpl_cd_zona_camera int4",
  /* 170 */ "ALTER TABLE venda_mobile_item ADD COLUMN vmi_cd_sequencia integer",
  /* 171 */ "COMMENT ON COLUMN venda_mobile_item.vmi_cd_abastecimento IS 'Abastecimento vendido pelo item'",
  /* 172 */ "ALTER TABLE produtos ADD COLUMN pun_ds_unidade_medida_etiqueta varchar(6)",
  /* 173 */ "ALTER TABLE cartes ADD COLUMN car_ds_nsu varchar",
  /* 174 */ "ALTER TABLE administradora ADD COLUMN adm_tx_descricao_lio text",
  /* 175 */ "ALTER TABLE venda_mobile_transacao ADD COLUMN vmc_bl_pago_lio boolean",
  /* 176 */ "ALTER TABLE bombas ADD COLUMN bic_cd_zona_camera int4",
  /* 177 */ "ALTER TABLE impressora_disparo ADD COLUMN imd_cd_linha_entre_cupons integer",
  /* 178 */ "COMMENT ON COLUMN preset_bico_bomba.bico IS 'Bico do preset'",
  /* 179 */ "CREATE TABLE configuracao_painel (cop_cd_configuracao_painel serial PRIMARY KEY, cop_ds_device varchar, cop_ds_mensagem_principal varchar, cop_ds_sub_mensagem_principal varchar, cop_ds_mensagem_leitura_placa varchar, cop_ds_mensagem_finalizacao varchar)",
  /* 180 */ "ALTER TABLE sat ADD COLUMN sat_cd_numero_sessao integer",
  /* 181 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_cash_back SET NOT NULL",
  /* 182 */ "CREATE OR REPLACE FUNCTION abastecimentos_fc_imprimiu() RETURNS trigger AS $$ BEGIN IF NEW.imprimiu IS DISTINCT FROM OLD.imprimiu AND NEW.imprimiu IS NOT NULL THEN IF NEW.imprimiu NOT IN ('F', 'A', 'S', 'X', 'E', 'U') THEN RAISE EXCEPTION 'Erro'; END IF; IF NEW.imprimiu = 'X' AND coalesce(trim(NEW.motivo_erro), '') = '' THEN RAISE EXCEPTION 'Erro'; END IF; IF NEW.imprimiu IN ('U', 'E') AND NEW.nexorial IS DISTINCT FROM NEW.imprimiu THEN RAISE EXCEPTION 'Erro'; END IF; IF NEW.imprimiu = 'S' AND NOT EXISTS (SELECT 1 FROM itemped i WHERE i.idabast = NEW.controle) THEN RAISE EXCEPTION 'Quitação do abastecimento com dados invalidos'; END IF; IF NEW.imprimiu = 'A' AND NOT EXISTS (SELECT 1 FROM afericao a WHERE a.afe_cd_abastecimento = NEW.controle) THEN RAISE EXCEPTION 'Afericao com dados invalidos'; END IF; IF NEW.imprimiu = 'F' AND NEW.controle_origem IS NULL THEN RAISE EXCEPTION 'Fracionamento com dados invalidos'; END IF; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /* 183 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_bl_destaca_dados_abaste boolean",
  /* 184 */ "ALTER TABLE produtos ADD COLUMN pun_vl_preco_unidade_medida numeric(18,3)",
  /* 185 */ "CREATE TRIGGER abastecimento_imprimiu AFTER UPDATE ON abastecimentos FOR EACH ROW EXECUTE PROCEDURE abastecimentos_fc_imprimiu()",
  /* 186 */ "ALTER TABLE concentrador ADD COLUMN con_bl_leitura_abast_bloq boolean", // fails 42701: the column exists: position 56
  /* 187 */ "COMMENT ON COLUMN venda_mobile_transacao.vmc_ds_autorizacao IS 'Codigo de autorizacao'",
  /* 188 */ "ALTER TABLE leitura_placa ALTER COLUMN lpl_ds_bico DROP NOT NULL",
  /* 189 */ "ALTER TABLE itemped ADD COLUMN vei_ds_cst_cofins varchar",
  /* 190 */ "CREATE OR REPLACE FUNCTION abastecimentos_fc_string_full_duplicata() RETURNS trigger AS $$ BEGIN IF EXISTS (SELECT 1 FROM abastecimentos a WHERE a.string_full = NEW.string_full) THEN NEW.imprimiu := 'X'; NEW.motivo_erro := 'Abastecimento Duplicado Banco'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /* 191 */ "CREATE OR REPLACE FUNCTION public.first_agg (anyelement, anyelement) RETURNS anyelement LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT $1; $$",
  /* 192 */ "ALTER TABLE venda_mobile_transacao ADD COLUMN adm_cd_gestora integer",
  /* 193 */ "ALTER TABLE PRECO_PROGRAMADO ADD COLUMN APP_VL_PRECO_VENDA_C numeric(18,3)",
  /* 194 */ "ALTER TABLE restaurante_pedido_impressora ADD COLUMN rpi_ts_pedido timestamp",
  /* 195 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_vl_cartao numeric(18,3)",
  /* 196 */ "DROP VIEW view_funcionario",
  /* 197 */ "COMMENT ON COLUMN venda_mobile.vmo_cd_cliente IS 'Cliente identificado no aplicativo'",
  /* 198 */ "ALTER TABLE preset_bico_bomba ALTER COLUMN preco_especial TYPE numeric(19,4)",
  /* 199 */ "ALTER TABLE fipe ADD COLUMN fip_ds_modelo varchar",
  /* 200 */ "ALTER TABLE busca_preco ADD COLUMN bcp_ds_login varchar",
  /* 201 */ "ALTER TABLE venda_mobile ADD COLUMN vmo_ts_evento timestamp",
  /* 202 */ "ALTER TABLE funcionarios ADD COLUMN fun_tm_final_turno time",
  /* 203 */ "CREATE TABLE zona_camera (zoc_cd_zona_camera serial PRIMARY KEY, zoc_ds_zona_camera varchar, zoc_ds_device varchar, zoc_cd_inicio_x integer, zoc_cd_final_x integer)",
  /* 204 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_resgatar_cash_back SET NOT NULL",
  /* 205 */ "ALTER TABLE prazos ADD COLUMN pra_cd_cmp_sat integer",
  /* 206 */ "COMMENT ON COLUMN preset_bico_bomba.valor IS 'Valor ou litros do preset'",
  /* 207 */ "CREATE AGGREGATE public.FIRST (sfunc = public.first_agg, basetype = anyelement, stype = anyelement)",
  /* 208 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_vl_preco_alterado numeric(18,3)",
  /* 209 */ "ALTER TABLE pdv ADD COLUMN pdv_cd_ppi integer",
  /* 210 */ "ALTER TABLE venda_mobile_item ADD COLUMN vmi_vl_acrescimo numeric(18,3)",
  /* 211 */ "ALTER TABLE impressora_disparo ADD COLUMN imd_cd_velocidade_porta integer not null default 9600",
  /* 212 */ "ALTER TABLE bombas ADD COLUMN bic_fl_status char(1)", // fails 42701: the column exists: position 29
  /* 213 */ "ALTER TABLE fipe ADD PRIMARY KEY (fip_cd_fipe)",
  /* 214 */ "ALTER TABLE administradora ADD COLUMN adm_cd_gestora integer",
  /* 215 */ "ALTER TABLE cartes ADD COLUMN CAR_CD_SERVICO integer",
  /* 216 */ "ALTER TABLE empresa ADD COLUMN scn_ts_ultimo_envio timestamp", // fails 42701: the column exists: position 24
  /* 217 */ "COMMENT ON COLUMN venda_mobile_item.vmi_ds_produto IS 'Produto vendido pelo item'",
  /* 218 */ "ALTER TABLE leitura_placa ADD COLUMN lpl_bt_placa bytea",
  /* 219 */ "ALTER TABLE produto_impressora RENAME COLUMN pmd_cd_produto TO pmd_ds_produto",
  /* 220 */ "ALTER TABLE configuracao_painel ADD COLUMN cop_cd_zona_camera int4 NOT NULL",
  /* 221 */ "CREATE EXTENSION IF NOT EXISTS \"uuid-ossp\"",
  /* 222 */ "select uuid_generate_v4() ",
  /* 223 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_uuid varchar(36) not null default uuid_generate_v4()",
  /* 224 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ts_abastecimento timestamp not null default now()",
  /* 225 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_referencia_premmia varchar",
  /* 226 */ "ALTER TABLE abastecimentos ADD COLUMN abt_cd_status_sem_parar integer",
  /* 227 */ "ALTER TABLE pedido ADD COLUMN ven_ds_uuid varchar(36) not null default uuid_generate_v4()",
  /* 228 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_a numeric(18,3)",
  /* 229 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_integracao varchar",
  /* 230 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_posto_aki varchar",
  /* 231 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_b numeric(18,3)",
  /* 232 */ "CREATE INDEX idx_abastecimentos_bomba_data ON abastecimentos (bomba, abt_ts_abastecimento DESC)",
  /* 233 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_c numeric(18,3)",
  /* 234 */ "ALTER TABLE abastecimentos ADD COLUMN abt_fl_tabela_preco char(1)",
  /* 235 */ "CREATE INDEX idx_leitura_placa_bico_ts_desc ON leitura_placa (lpl_ds_bico, lpl_ts_leitura DESC)",
  /* 236 */ "ALTER TABLE pedido ADD COLUMN ven_ds_servidor_posto_aki varchar",
  /* 237 */ "ALTER TABLE pedido ADD COLUMN ven_ds_voucher_digital varchar",
  /* 238 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_placa varchar(8)",
  /* 239 */ "ALTER TABLE restaurante_pedido_impressora ADD COLUMN rpi_bl_cancelado boolean",
  /* 240 */ "ALTER TABLE bombas ADD COLUMN preco_b numeric(18,3)", // fails 42701: the column exists: position 48
  /* 241 */ "ALTER TABLE nfce ALTER COLUMN nfc_tx_motivo DROP NOT NULL",
  /* 242 */ "COMMENT ON COLUMN venda_mobile_item.vmi_vl_quantidade IS 'Quantidade vendida'",
  /* 243 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_placa varchar(8)", // fails 42701: the column exists: position 238
  /* 244 */ "CREATE OR REPLACE FUNCTION abastecimentos_fc_alteracao() RETURNS trigger AS $$ BEGIN IF (NEW.litros IS DISTINCT FROM OLD.litros OR NEW.total IS DISTINCT FROM OLD.total OR NEW.pu IS DISTINCT FROM OLD.pu) AND current_user <> 'suporte' THEN RAISE EXCEPTION 'Permison Denied'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /* 245 */ "ALTER TABLE venda_mobile ADD COLUMN vmo_ds_cliente_referencia varchar",
  /* 246 */ "CREATE TRIGGER abastecimento_alteracao AFTER UPDATE ON abastecimentos FOR EACH ROW EXECUTE PROCEDURE abastecimentos_fc_alteracao()",
  /* 247 */ "ALTER TABLE pdv ADD COLUMN pdv_dt_validade_session_code date",
  /* 248 */ "ALTER TABLE produto_impressora ALTER COLUMN pmd_ds_produto TYPE varchar(5)", // fails type: an integer column holds numbers of more than five digits
  /* 249 */ "CREATE INDEX idx_bombas_zona ON bombas (bic_cd_zona_camera)",
  /* 250 */ "ALTER TABLE fechacaixa ADD COLUMN cai_bl_enviado_scanntech boolean",
  /* 251 */ "ALTER TABLE abastecimento_pre_pago ADD COLUMN abp_cd_integracao integer",
  /* 252 */ "ALTER TABLE leitura_placa ALTER COLUMN lpl_ds_placa TYPE varchar(8)", // fails type: the column is varchar without a length
  /* 253 */ "ALTER TABLE restaurante_itens ALTER COLUMN observacao TYPE varchar(250)",
  /* 254 */ "ALTER TABLE PRECO_PROGRAMADO ADD COLUMN APP_VL_PRECO_VENDA_ANTERIOR_C numeric(18,3)",
  /* 255 */ "ALTER TABLE funcionarios ALTER COLUMN cartaoidentfid TYPE varchar",
  /* 256 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_vl_transferencia numeric(18,3)",
  /* 257 */ "ALTER TABLE TRANSFERENCIA_BANCARIA ADD COLUMN TRB_CD_SERVICO integer",
  /* 258 */ "ALTER TABLE venda_mobile_item ALTER COLUMN vmi_vl_unitario TYPE numeric(19,4)",
  /* 259 */ "SELECT setval('public.descontinuidade_encerrante_id_descontinuidade_seq', (select max(id_descontinuidade) from descontinuidade_encerrante),true)",
  /* 260 */ "ALTER TABLE sangria_caixa ALTER COLUMN integracaoweb SET", // fails 42601: its SET clause is incomplete
  /* 261 */ "ALTER TABLE funcionarios ADD COLUMN fun_tm_inicio_turno time", // fails 42701: the column exists: position 166
  /* 262 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_cash_back SET DEFAULT true",
  /* 263 */ "ALTER TABLE despesa_pista ADD COLUMN cmo_bl_cashback boolean",
  /* 264 */ "ALTER TABLE produtos ADD COLUMN pun_bl_ducha boolean", // fails 42701: the column exists: position 87
  /* 265 */ "ALTER TABLE agregado ADD COLUMN clv_bl_cadastro_automacao boolean",
  /* 266 */ "ALTER TABLE abastecimentos ALTER COLUMN hora SET DEFAULT current_time",
  /* 267 */ "ALTER TABLE empresa ADD COLUMN unn_fl_ativo char(1) DEFAULT 'S'", // fails 42701: the column exists: position 53
  /* 268 */ "ALTER TABLE leitura_placa ADD COLUMN lpl_bt_veiculo bytea",
  /* 269 */ "ALTER TABLE bombas ALTER COLUMN bic_vl_encerrante_automacao TYPE numeric(19,4)",
  /* 270 */ "CREATE OR REPLACE FUNCTION public.last_agg (anyelement, anyelement) RETURNS anyelement LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT $2; $$",
  /* 271 */ "ALTER TABLE preset_bico_bomba ALTER COLUMN preco_especial TYPE numeric(19,4)",
  /* 272 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_fl_nivel_preco char(1)",
  /* 273 */ "ALTER TABLE conta ADD COLUMN con_bl_sangria_cofre boolean",
  /* 274 */ "ALTER TABLE venda_mobile_transacao ADD COLUMN vmc_bl_gerada_api boolean",
  /* 275 */ "CREATE SEQUENCE preset_codi_seq INCREMENT 1 START 124",
  /* 276 */ "COMMENT ON COLUMN preset_bico_bomba.quantidade IS 'Quantidade abastecida'",
  /* 277 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_resgatar_cash_back SET DEFAULT true",
  /* 278 */ "ALTER TABLE busca_preco ADD COLUMN bcp_ds_senha varchar",
  /* 279 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_bl_destaca_dados_abaste boolean", // fails 42701: the column exists: position 183
  /* 280 */ "CREATE VIEW view_funcionario AS SELECT matr, nome, idq, inativo FROM funcionarios",
  /* 281 */ "ALTER TABLE cartes ALTER COLUMN car_ds_nsu TYPE text",
  /* 282 */ "ALTER TABLE prazos ADD COLUMN pra_cd_tpag_nfce integer",
  /* 283 */ "ALTER TABLE administradora ADD COLUMN adm_cd_gestora integer", // fails 42701: the column exists: position 214
  /* 284 */ "ALTER TABLE concentrador ADD COLUMN con_bl_atualizar_horario boolean", // fails 42701: the column exists: position 156
  /* 285 */ "ALTER TABLE leitura_placa ADD PRIMARY KEY (lpl_cd_leitura_placa)",
  /* 286 */ "ALTER TABLE itemped ADD COLUMN vei_ds_cst_pis varchar", // fails 42701: the column exists: position 158
  /* 287 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_integracao varchar", // fails 42701: the column exists: position 229
  /* 288 */ "ALTER TABLE cartes ADD COLUMN car_ds_nsu varchar", // fails 42701: the column exists: position 173
  /* 289 */ "ALTER TABLE venda_mobile_item ADD COLUMN vmi_vl_desconto numeric(18,3)",
  /* 290 */ "CREATE AGGREGATE public.LAST (sfunc = public.last_agg, basetype = anyelement, stype = anyelement)",
  /* 291 */ "ALTER TABLE sat ADD COLUMN sat_cd_sat_equipamento integer",
  /* 292 */ "ALTER TABLE fipe ADD COLUMN fip_ds_modelo varchar", // fails 42701: the column exists: position 199
  /* 293 */ "ALTER TABLE impressora_disparo ADD COLUMN imd_ds_md5 varchar",
  /* 294 */ "COMMENT ON COLUMN venda_mobile.vmo_ds_placa IS 'Placa informada no aplicativo'",
  /* 295 */ "CREATE TABLE cartao_nao_cadastrado (cnc_cd_cartao_nao_cadastrado serial PRIMARY KEY, cnc_ds_cartao varchar, cnc_cd_bico integer, cnc_ts_leitura timestamp DEFAULT now())",
  /* 296 */ "COMMENT ON COLUMN venda_mobile_transacao.vmc_vl_valor IS 'Valor da transacao'",
};
// clang-format on

static_assert(std::size(kScripts) == kQuantidadeScriptsServicos,
              "positions are permanent: the list only grows at its end");
// Covers what the count check above cannot see: blanking an entry to "" keeps the number of
// elements, so the size still matches while a position has lost its statement. The count check in
// turn catches a forgotten comma, because adjacent literals are joined into one element; positions
// 0 to 296 make 297 elements, and one missing comma leaves 296 and shifts every later text down by
// one. The test is on length alone, so a text made of blanks would pass, and the SQL itself is not
// examined. Both checks run during compilation and cost nothing at run time.
static_assert(std::ranges::none_of(kScripts, [](std::string_view s) { return s.empty(); }),
              "every position holds a text");

} // namespace

// The only way to reach the array from other source files, since the unnamed namespace hides its
// name. Element i of the result is the statement at position i, and the size is the position the
// next appended entry will get. A caller that resumes from a stored counter n can take subspan(n):
// with 297 entries, n = 295 leaves the last two and n = 297 leaves an empty span. A larger n is
// undefined behaviour in subspan, so it has to be ruled out before the call. The elements are
// const, which keeps callers from altering the shared list.
std::span<const std::string_view> ListaScriptsServicos()
{
  // The array converts implicitly to a span, which stores just a pointer to the first element and
  // the count, so no text is copied and repeated calls give views of the same memory. This is
  // sound because the array has static storage duration and its elements point at string literals,
  // which also last for the whole run; moving the array into the function as an ordinary local
  // would leave the caller with a dangling span. Being constexpr, the array is ready before any
  // dynamic initialization, so the call also works from the constructor of another global object.
  return kScripts;
}
