#include "foundation/ListaScriptsPdv.h"

#include <algorithm>
#include <iterator>

// The PDV list of the legacy schema migration up to position 1755; positions 1756 on are
// the current script list (ListaScriptsSistema.cpp). Positions are permanent: the counter
// empresa.IDSCRIPTPDV of every station database points into this list, so an entry is
// never removed, reordered or changed in meaning; the list only grows at its end.
//
// How the entries are written. The schema history of the station database names the
// objects, their order per kind and table and the number of entries per kind; it gives
// exact texts only for a few:
// - exact texts: positions 0, 26, 47, 473 and 1755; the placeholders that hold no
//   statement (573 and 574 "----"; 862, 863 and 868; 912, 1414 and 1415 a blank; 1050 to
//   1068 the numbers 1 to 19); the disabled 1701 and 1702; 984 (the incomplete
//   alteration of sangria_caixa.integracaoweb, also in the services list); and 1474,
//   which clears the session codes of the points of sale valid up to 2023-08-15;
// - the first part (positions 0 to 472, AtualizaScriptsPdv) and the second (473 to
//   1755, AdicionaScriptsPdv) keep their sizes;
// - the 89 entries in the dialect of the engine the station database ran on before lie
//   within positions 10 to 427, and each fails on PostgreSQL: 14 generators, 24 triggers,
//   2 domains, the update of RDB$RELATION_FIELDS, DESCRIBE FIELD, 9 tables (LOGECF, IBPT,
//   CLIENTES_PRAZO, CLIENTES_PRODUTOS, BOMBAS_REDUCAOZ, CONFIGPAF, REGISTROS_PAF, CEP,
//   DESCONTINUIDADE_ENCERRANTE), 29 column additions, 6 type changes, a column rename and
//   2 primary keys. What they made is in a database that was moved over from that engine
//   (tests/fixtures/legacy holds the tables); the columns, type changes and keys are made
//   again in PostgreSQL's dialect later in the list;
// - where an entry count exceeds the objects listed, the extra entries repeat listed
//   objects: 1102 columns in 1088 additions (14 entries add two columns), 928 distinct,
//   the 174 repeats being the 29 of the old dialect made again and 145 others that fail
//   where the column exists; 147 table creations for 135 tables; constraints added 62
//   for 53 (PK_LOGECF and PK_BOMBAS_REDUCAOZ made again, PK_DESCONTOS and the checks
//   ordem_pagamento_valores_entrada_validos and _saida_validos made again twice each
//   after a drop, pedido_codi_key twice); constraints dropped 14 for 9 (PK_DESCONTOS and
//   the two checks twice each, pedido_fk_ecf and PK_RESTAURANTE_ITENS twice); column
//   comments 24 for 20 (bombas.bom_ds_referencia, configpista.pdc_fl_situacao_chave,
//   preset_bico_bomba.situacao and transferencia_bancaria.trb_cd_tipo_inclusao twice);
//   type changes 91 for 84 (the six of the old dialect made again, pedido.turno twice);
// - order: that of the history within a kind and table; otherwise every object exists
//   before an entry uses it (schema movimento, table, column, function before what uses
//   them), and no view selects a column that a later type change touches;
// - types the history omits come from the first source that has one: the current script
//   list, the station entities (as tests/fixtures holds them), the name's infix (_cd_
//   integer; _vl_, _pr_ numeric(18,3); _ds_ varchar; _fl_ char(1); _bl_ boolean; _ts_
//   timestamp; _dt_ date; _tm_ time; _tx_, _js_ text; _bt_ bytea), and for names without
//   one this table:
//   acrescimo numeric(18,3); aferido char(1); aliqestadual numeric(18,3);
//   aliqmunicipal numeric(18,3); ativo char(1); autorizada char(1);
//   bandeira_tef_configurada varchar(20); bico varchar(3); calculo_total char(1);
//   cancelado char(1); cancelamento_enviado char(1); casascbctotal integer; cd_prepago integer;
//   cer integer; cest varchar(7); cfop1 varchar(4); chave_acesso varchar(44); cide numeric(18,3);
//   clm_pontuacao_acumulada numeric(18,3); codadm varchar(5); codcli varchar(6);
//   codgrucli varchar(3); codigo_motorista varchar(10); codigo_produto varchar(14);
//   codpra varchar(3); codpro varchar(5); codprofiscal varchar(5); concessao varchar(20);
//   coo integer; coo_conferencia integer; cpf_cnpj varchar(18); csosn_entrada varchar(3);
//   data date; data_abertura date; data_hora_abertura timestamp; data_hora_fechamento timestamp;
//   data_reducao date; dataemissao date; datafiscal date; desconto numeric(18,3);
//   desconto_fidelidade numeric(18,3); descricao varchar(100); documento varchar(20);
//   ecf varchar(20); ecfvendabruta_uz numeric(18,3); ei char(1); encerrante numeric(18,3);
//   encerrante_inicio_dia numeric(18,3); enviado char(1); enviado_para_expedicao char(1);
//   enviado_para_impressao char(1); estoque_iniciodia numeric(18,3); fechado_movimento char(1);
//   flagclassifica char(1); formaspgto varchar(100); funcionario varchar(5); hora_abertura time;
//   hora_fechamento time; hsmov time; id integer; id_bombas_substituicao integer; idabast integer;
//   idecf integer; idecf_conferencia integer; idecf_coo_conferencia integer; idq integer;
//   idscriptcorrecao integer; imagemtouch bytea; indice_formapagamento_ecf varchar(2);
//   informacoes text; integracaoweb char(1); item integer; itens_variavel integer;
//   jvendaitem text; limite_por_agregado char(1); limitecredito numeric(18,3);
//   litragem_promocional numeric(18,3); md5 varchar(32); md5e2 varchar(32); md5e3 varchar(32);
//   mesa integer; motorista_vinculado char(1); movimento date; nome_cliente varchar(60);
//   nome_interventor varchar(60); numero_credenciamento varchar(20); numero_item integer;
//   numero_ordem_pagamento integer; numero_vale integer; observacao varchar(100);
//   observacoes varchar(250); operando char(1); opr_documento varchar(20); padrao char(1);
//   paf_ult_estoque_fechado date; pdv varchar(3); pdvaux varchar(3); pedido varchar(8);
//   pedidousado varchar(8); permite_emprestimo char(1); pontuacao numeric(18,3);
//   pontuacao_acumulada numeric(18,3); posicaotouch integer; prazo varchar(3);
//   preco numeric(18,3); preco_b numeric(18,3); preco_c numeric(18,3);
//   preco_especial numeric(18,3); preco_minimo numeric(18,3); precoavista numeric(18,3);
//   qtd_estoque numeric(18,3); qtdecbc numeric(18,3); quantidade numeric(18,3);
//   rcm_gratuito char(1); referencia varchar(20); referencia_mesa varchar(20);
//   regvwtech varchar(100); res_pdv varchar(3); resgate char(1); retorno_ecf varchar(100);
//   rsi_virtual char(1); scn_data_envio date; scn_hora_envio time; senha varchar(20);
//   situ char(1); tabela_preco char(1); tipo char(1); tipo_cartao char(1);
//   totalizador_parcial varchar(10); transacao char(1); turno char(1);
//   ultimoabastecimento integer; ultimocupom integer; vab_nsu varchar(50);
//   valitembruto numeric(18,3); valor_acrescimo numeric(18,3); valor_cancelado numeric(18,3);
//   valor_complementos numeric(18,3); valor_desconto numeric(18,3);
//   valor_referencia numeric(18,3); valor_total numeric(18,3); valor_unitario numeric(18,3);
//   variavel char(1); ven_validacao varchar(100); vespeb integer;
//   vlf_funcionario_gerador varchar(5); vlf_integracaoweb char(1); vlf_pdv varchar(3);
//   vlf_turno char(1); volumecf numeric(18,3); volumenf numeric(18,3);
// - spellings stay as the history has them (unn_ds_versao_ipbt); PK_DAV is the key of
//   dav on its column controle;
// - the serial keys vmo_cd_venda_motorista, sae_cd_sat_equipamento and
//   id_descontinuidade give their sequences the names the realignments read, and
//   movimento.prevenda starts with pve_cd_venda;
// - drops never lose data: the seven table drops and four column drops drop only an
//   empty object; a table with rows moves to schema legado as <table>_legado_<position>,
//   a column with values is renamed <column>_legado_<position> and loses NOT NULL;
// - type changes never round or cut: no fewer decimals or integer digits, no integer
//   from numeric, no date from timestamp, no USING; a target the history names
//   (sre_ds_usuario VARCHAR(30)) stays, and PostgreSQL refuses values that do not fit;
// - sequence realignments move a sequence only forward, to its table's highest key;
// - no entry uses CASCADE.
//
// "// fails SQLSTATE: why" marks the entries that fail on a database that goes through
// the services list and then this list from the legacy base of tests/fixtures/legacy
// ("-": a text without a statement, never sent); the other entries succeed there. Each
// entry is one text and runs on its own, in autocommit mode.

namespace {

// clang-format off
constexpr std::string_view kScripts[] = {
  /*    0 */ "ALTER TABLE produtos   ADD COLUMN pro_ds_cod_abrasf VARCHAR(5)",
  /*    1 */ "CREATE TABLE vale_funcionario (vlf_cd_vale_funcionario integer NOT NULL PRIMARY KEY, vlf_ds_funcionario varchar, vlf_dt_vale date, vlf_vl_valor numeric(18,3), vlf_ds_observacao varchar)",
  /*    2 */ "ALTER TABLE administradora ADD COLUMN ATIVO char(1)",
  /*    3 */ "ALTER TABLE pedido ADD COLUMN ven_tx_motivo_cancelamento text",
  /*    4 */ "ALTER TABLE formaspagrecebida ADD COLUMN CODPRA varchar(3)",
  /*    5 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_fl_tipo char(1)",
  /*    6 */ "ALTER TABLE prazos ADD COLUMN IDQ integer",
  /*    7 */ "ALTER TABLE formaspagrecebida ADD COLUMN CODADM varchar(5)", // fails 42701: the column exists in the legacy base
  /*    8 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_vl_taxa numeric(18,3)",
  /*    9 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_tipo integer",
  /*   10 */ "ALTER TABLE ITEMPED ADD BICO CHAR_3", // fails 42704: the old engine's dialect
  /*   11 */ "ALTER TABLE PRODUTOS ADD IMAGEMTOUCH BLOB SUB_TYPE 0 SEGMENT SIZE 80", // fails 42601: the old engine's dialect
  /*   12 */ "CREATE TABLE LOGECF (ID INTEGER NOT NULL, ECF CHAR_3, COO INTEGER, DESCRICAO VARCHAR_60)", // fails 42704: the old engine's dialect
  /*   13 */ "CREATE TABLE IBPT (CODIGO VARCHAR(10) CHARACTER SET WIN1252 NOT NULL, EX VARCHAR(3) CHARACTER SET WIN1252, TABELA INTEGER, DESCRICAO VARCHAR(250) CHARACTER SET WIN1252, ALIQNAC NUMERIC(18,3), ALIQIMP NUMERIC(18,3))", // fails 42601: the old engine's dialect
  /*   14 */ "CREATE TABLE CLIENTES_PRAZO (CODCLI CHAR(6) CHARACTER SET WIN1252 NOT NULL, CODPRA CHAR_3 NOT NULL)", // fails 42601: the old engine's dialect
  /*   15 */ "CREATE TABLE CLIENTES_PRODUTOS (CODCLI CHAR(6) CHARACTER SET WIN1252 NOT NULL, CODPRO CHAR(5) CHARACTER SET WIN1252 NOT NULL, PRECO NUMERIC(18,3))", // fails 42601: the old engine's dialect
  /*   16 */ "CREATE TABLE BOMBAS_REDUCAOZ (ID INTEGER NOT NULL, BOMBA CHAR_3, ENCERRANTE NUMERIC(18,3), DATA DATE)", // fails 42704: the old engine's dialect
  /*   17 */ "CREATE TABLE bombas_substituicao (id integer NOT NULL, bos_ds_bomba varchar, bos_ts_substituicao timestamp, bos_vl_encerrante_inicial numeric(18,3), bos_vl_encerrante_final numeric(18,3))",
  /*   18 */ "ALTER TABLE PEDIDO ADD CODIGO_MOTORISTA VARCHAR_60", // fails 42704: the old engine's dialect
  /*   19 */ "CREATE TABLE CONFIGPAF (ID INTEGER NOT NULL, CHAVE VARCHAR_60, VALOR BLOB SUB_TYPE 1 SEGMENT SIZE 80)", // fails 42601: the old engine's dialect
  /*   20 */ "ALTER TABLE PRODUTOS ADD POSICAOTOUCH INTEGER_DOMAIN", // fails 42704: the old engine's dialect
  /*   21 */ "CREATE TABLE REGISTROS_PAF (ID INTEGER NOT NULL, REGISTRO CHAR_3, DESCRICAO VARCHAR_60, CONTEUDO BLOB SUB_TYPE 1 SEGMENT SIZE 80)", // fails 42601: the old engine's dialect
  /*   22 */ "CREATE TABLE CEP (CEP VARCHAR(9) CHARACTER SET WIN1252 NOT NULL, LOGRADOURO VARCHAR(100) CHARACTER SET WIN1252, BAIRRO VARCHAR_60, CIDADE VARCHAR_60, UF CHAR(2) CHARACTER SET WIN1252)", // fails 42601: the old engine's dialect
  /*   23 */ "CREATE TABLE restaurante (id integer NOT NULL, mesa integer, data_abertura date, hora_abertura time, situacao char(1), coo_conferencia integer, valor numeric(18,3))",
  /*   24 */ "CREATE TABLE restaurante_itens (id integer NOT NULL, id_restaurante integer, codpro varchar(5), quantidade numeric(18,3), valor numeric(18,3), observacao varchar(100))", // fails 42P07: the table exists in the legacy base
  /*   25 */ "CREATE TABLE RESTAURANTE_ITENS_CANCELADOS (id integer NOT NULL, id_restaurante integer, codpro varchar(5), quantidade numeric(18,3), motivo varchar(100))",
  /*   26 */ "UPDATE FUNCIONARIOS SET INATIVO = 'N' WHERE INATIVO IS NULL",
  /*   27 */ "ALTER TABLE PEDIDO ADD MESA CHAR_3", // fails 42704: the old engine's dialect
  /*   28 */ "CREATE TABLE RESTAURANTE_TRANSFERENCIA (id integer NOT NULL, mesa_origem integer, mesa_destino integer, data_hora timestamp)",
  /*   29 */ "CREATE TABLE DESCONTINUIDADE_ENCERRANTE (ID_DESCONTINUIDADE INTEGER NOT NULL, BOMBA CHAR_3, ENCERRANTE_ANTERIOR NUMERIC(18,3), ENCERRANTE_ATUAL NUMERIC(18,3), DATA DATE)", // fails 42704: the old engine's dialect
  /*   30 */ "ALTER TABLE ITEMPED ADD ENCERRANTE NUMERIC(18,3) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*   31 */ "ALTER TABLE ITEMPED ADD DESCONTO VALOR_DOMAIN", // fails 42704: the old engine's dialect
  /*   32 */ "ALTER TABLE PRODUTOS ADD PRECO_MINIMO VALOR_DOMAIN", // fails 42704: the old engine's dialect
  /*   33 */ "ALTER TABLE PEDIDO ADD DATA_ABERTURA DATE_DOMAIN", // fails 42704: the old engine's dialect
  /*   34 */ "ALTER TABLE PEDIDO ADD HORA_ABERTURA TIME_DOMAIN", // fails 42704: the old engine's dialect
  /*   35 */ "ALTER TABLE EMPRESA ADD USA_CONEXAO_BRANTIX_WEB SIM_NAO", // fails 42704: the old engine's dialect
  /*   36 */ "ALTER TABLE EMPRESA ADD CONCESSAO VARCHAR(20) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*   37 */ "CREATE TABLE produtos_insumos (codpro varchar(5) NOT NULL, codpro_insumo varchar(5) NOT NULL, quantidade numeric(18,3), CONSTRAINT produtos_insumos_fk_produtos_insumo FOREIGN KEY (codpro_insumo) REFERENCES produtos (codpro))",
  /*   38 */ "CREATE TABLE PAFECF_A2 (id integer NOT NULL, data date, meio_pagamento varchar(30), tipo_documento varchar(30), valor numeric(18,3))",
  /*   39 */ "ALTER TABLE CLIENTES ADD PERMITE_EMPRESTIMO SIM_NAO", // fails 42704: the old engine's dialect
  /*   40 */ "CREATE TABLE afericao (afe_cd_afericao integer NOT NULL, afe_dt_afericao date, afe_ds_bomba varchar, afe_ds_turno varchar, afe_vl_litros numeric(18,3))",
  /*   41 */ "CREATE TABLE nfce (nfc_cd_nfce integer NOT NULL, nfc_cd_pedido varchar(8), nfc_ds_chave varchar, nfc_fl_status char(1), nfc_dt_recibo date, nfc_fl_nexorial char(1), nfc_tx_xml text, nfc_cd_protocolo integer, nfc_ds_motivo varchar, nfc_tx_motivo text NOT NULL)", // fails 42P07: the table exists in the legacy base
  /*   42 */ "CREATE TABLE concentrador (con_cd_concentrador integer NOT NULL, con_ds_descricao varchar, con_ds_ip varchar, con_cd_porta integer, con_ds_stringstatus varchar)", // fails 42P07: the table exists in the legacy base
  /*   43 */ "ALTER TABLE BOMBAS ADD BIC_FL_ABASTECIMENTO_MANUAL SIM_NAO", // fails 42704: the old engine's dialect
  /*   44 */ "CREATE TABLE produto_sub_grupo (psg_cd_produto_sub_grupo integer NOT NULL PRIMARY KEY, psg_ds_descricao varchar)",
  /*   45 */ "CREATE TABLE DESCONTO_FIDELIDADE (des_cd_desconto_fidelidade integer NOT NULL, des_ds_descricao varchar, des_vl_percentual numeric(18,3), des_ds_prazo varchar)",
  /*   46 */ "ALTER TABLE CLIENTES ADD CLI_VL_LIMITE_DISPONIVEL VALOR_DOMAIN", // fails 42704: the old engine's dialect
  /*   47 */ "UPDATE ADMINISTRADORA SET ATIVO = 'S' WHERE ATIVO IS NULL",
  /*   48 */ "ALTER TABLE CARTES ADD CAR_TS_TEF TIMESTAMP_DOMAIN", // fails 42704: the old engine's dialect
  /*   49 */ "CREATE TABLE cliente_premiacao (cpr_cd_cliente_premiacao integer NOT NULL PRIMARY KEY, cpr_ds_cliente varchar, cpr_vl_pontos numeric(18,3))",
  /*   50 */ "CREATE TABLE ECF_PRAZO (ep_cd_ecf_prazo integer NOT NULL, ep_ds_ecf varchar, ep_ds_prazo varchar)",
  /*   51 */ "CREATE TABLE alteracao_preco_cartao (apc_cd_alteracao_preco_cartao integer NOT NULL PRIMARY KEY, apc_ds_cartao varchar, apc_ds_sensor varchar, apc_bl_processo_concluido boolean DEFAULT false, apc_vl_preco numeric(18,3))", // fails 42P07: the table exists in the legacy base
  /*   52 */ "ALTER TABLE ABASTECIMENTOS ADD QTDECBC VALOR_DOMAIN", // fails 42704: the old engine's dialect
  /*   53 */ "ALTER TABLE BOMBAS ADD FORMASPGTO BLOB SUB_TYPE 1 SEGMENT SIZE 80", // fails 42601: the old engine's dialect
  /*   54 */ "CREATE TABLE pos (pos_cd_pos integer NOT NULL PRIMARY KEY, pos_ds_descricao varchar, pos_ds_serial varchar)",
  /*   55 */ "CREATE TABLE PAFECF_BLOCOXREDUCAOZ (id integer NOT NULL, crz integer, xml text)",
  /*   56 */ "ALTER TABLE PDV ADD OPERANDO SIM_NAO", // fails 42704: the old engine's dialect
  /*   57 */ "ALTER TABLE BOMBAS ADD PDVAUX CHAR_3", // fails 42704: the old engine's dialect
  /*   58 */ "CREATE TABLE PAFECF_BLOCOXESTOQUE (id integer NOT NULL, data date, xml text)",
  /*   59 */ "CREATE TABLE dav (controle integer NOT NULL, data date, turno char(1), cliente varchar(60), valor numeric(18,3))",
  /*   60 */ "ALTER TABLE itemped ADD COLUMN ID_BOMBAS_SUBSTITUICAO integer",
  /*   61 */ "ALTER TABLE itemped ADD COLUMN ITE_CD_ID_DESCONTINUIDADE integer",
  /*   62 */ "ALTER TABLE ABASTECIMENTOS ADD FLAGCLASSIFICA SIM_NAO", // fails 42704: the old engine's dialect
  /*   63 */ "ALTER TABLE PDV ADD SITU CHAR(1) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*   64 */ "CREATE TABLE dav_itens (id integer NOT NULL, controle integer, codpro varchar(5), quantidade numeric(18,3), valor numeric(18,3), turno char(1))",
  /*   65 */ "ALTER TABLE ABASTECIMENTOS ADD MD5 VARCHAR(32) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*   66 */ "ALTER TABLE pedido ADD COLUMN HORA_FECHAMENTO time",
  /*   67 */ "CREATE TABLE PAFECF_E2 (id integer NOT NULL, codpro varchar(5), estoque numeric(18,3))",
  /*   68 */ "ALTER TABLE itemped ADD COLUMN VALITEMBRUTO numeric(18,3)",
  /*   69 */ "ALTER TABLE AGREGADO ADD LIMITECREDITO VALOR_DOMAIN", // fails 42704: the old engine's dialect
  /*   70 */ "CREATE TABLE pafecf_e3 (id integer NOT NULL, data date, ecf varchar(20))",
  /*   71 */ "CREATE TABLE pedido_endereco (pee_cd_pedido_endereco integer NOT NULL PRIMARY KEY, pee_ds_pedido varchar, pee_ds_endereco varchar, pee_ds_bairro varchar, pee_ds_cidade varchar, pee_ds_cep varchar, pee_ds_cnpj_cpf varchar, pee_ds_cliente_nome varchar)",
  /*   72 */ "CREATE TABLE cartao_preco (cpp_cd_cartao_preco integer NOT NULL PRIMARY KEY, cpp_ds_cartao varchar, cpp_vl_preco numeric(18,3))",
  /*   73 */ "ALTER TABLE SANGRIA_CAIXA ADD HSMOV TIME_DOMAIN", // fails 42704: the old engine's dialect
  /*   74 */ "CREATE TABLE sat_cancelamento (sac_cd_sat_cancelamento integer NOT NULL PRIMARY KEY, sac_ds_pedido varchar, sac_ds_chave varchar, sac_fl_status char(1), sac_tx_xml text)",
  /*   75 */ "CREATE TABLE saldo_estoque (sal_cd_saldo_estoque integer NOT NULL PRIMARY KEY, sal_cd_produto integer, sal_cd_estoque integer, sal_vl_quantidade numeric(18,3))",
  /*   76 */ "CREATE TABLE caixa_tanque_medida (ctm_cd_caixa_tanque_medida integer NOT NULL PRIMARY KEY, ctm_cd_caixa integer, ctm_cd_tanque integer, ctm_vl_medida numeric(18,3))",
  /*   77 */ "ALTER TABLE itemped ADD COLUMN vei_ds_cfop varchar",
  /*   78 */ "CREATE TABLE sat (sat_cd_sat integer NOT NULL PRIMARY KEY, sat_ds_pedido varchar(8), sat_ds_chave varchar, sat_fl_status char(1), sat_cd_numero integer, sat_cd_numero_serie integer, sat_tx_xml text, CONSTRAINT sat_sat_cd_numero_key UNIQUE (sat_cd_numero))", // fails 42P07: the table exists in the legacy base
  /*   79 */ "CREATE TABLE cliente_veiculo_motorista (cvm_cd_cliente_veiculo_motorista integer NOT NULL PRIMARY KEY, cvm_ds_cliente varchar, cvm_cd_veiculo integer, cvm_cd_motorista integer)",
  /*   80 */ "ALTER TABLE produtos ADD COLUMN ESTOQUE_INICIODIA numeric(18,3)",
  /*   81 */ "ALTER TABLE itemped ADD COLUMN VEI_DS_FUNCIONARIO varchar",
  /*   82 */ "ALTER TABLE produtos ADD COLUMN IDQ integer", // fails 42701: the column exists in the legacy base
  /*   83 */ "ALTER TABLE pedido ADD COLUMN COO_CONFERENCIA integer",
  /*   84 */ "ALTER TABLE pedido ADD COLUMN IDECF_CONFERENCIA integer",
  /*   85 */ "ALTER TABLE SANGRIA_CAIXA ADD DATAEMISSAO DATE_DOMAIN", // fails 42704: the old engine's dialect
  /*   86 */ "ALTER TABLE produtos ADD COLUMN CIDE numeric(18,3)",
  /*   87 */ "ALTER TABLE itemped ADD COLUMN vei_ds_referencia_kit varchar",
  /*   88 */ "ALTER TABLE itemped ADD COLUMN vei_fl_inforlub char(1)",
  /*   89 */ "CREATE TABLE cliente_veiculo_produto (cvp_cd_cliente_veiculo_produto integer NOT NULL PRIMARY KEY, cvp_cd_veiculo integer, cvp_ds_produto varchar)",
  /*   90 */ "CREATE TABLE pessoa_lista_negra (pln_cd_pessoa_lista_negra integer NOT NULL PRIMARY KEY, pln_ds_cpf_cnpj varchar, pln_ds_motivo varchar)",
  /*   91 */ "CREATE TABLE estoque (est_cd_estoque integer NOT NULL PRIMARY KEY, est_ds_descricao varchar)",
  /*   92 */ "ALTER TABLE itemped ADD COLUMN vei_cd_estoque integer",
  /*   93 */ "ALTER TABLE pedido ADD COLUMN DESCONTO numeric(18,3)",
  /*   94 */ "ALTER TABLE itemped ADD COLUMN acrescimo numeric(18,3)",
  /*   95 */ "ALTER TABLE itemped ADD COLUMN pontuacao numeric(18,3)",
  /*   96 */ "CREATE TABLE serie_nota (snt_cd_serie_nota integer NOT NULL PRIMARY KEY, snt_ds_serie varchar, snt_cd_numero integer)",
  /*   97 */ "CREATE TABLE anp (anp_cd_anp integer NOT NULL PRIMARY KEY, anp_ds_codigo varchar, anp_ds_descricao varchar)",
  /*   98 */ "CREATE TABLE nota_empenho (nem_cd_nota_empenho integer NOT NULL PRIMARY KEY, nem_ds_numero varchar, nem_ds_cliente varchar, nem_vl_valor numeric(18,3))",
  /*   99 */ "ALTER TABLE CREDITOSCLIENTE ADD PEDIDOUSADO CHAR(8) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*  100 */ "CREATE TABLE nota_empenho_cliente (nec_cd_nota_empenho_cliente integer NOT NULL PRIMARY KEY, nec_cd_nota_empenho integer, nec_ds_cliente varchar)",
  /*  101 */ "CREATE TABLE nota_empenho_produto (nep_cd_nota_empenho_produto integer NOT NULL PRIMARY KEY, nep_cd_nota_empenho integer, nep_ds_produto varchar, nep_vl_quantidade numeric(18,3))",
  /*  102 */ "CREATE TABLE pedido_empenho (ped_cd_pedido_empenho integer NOT NULL PRIMARY KEY, ped_ds_pedido varchar, ped_cd_nota_empenho integer)",
  /*  103 */ "ALTER TABLE itemped ADD COLUMN vei_vl_preco numeric(18,3)",
  /*  104 */ "CREATE TABLE plano_conta_gerencial (pcg_cd_plano_conta_gerencial integer NOT NULL PRIMARY KEY, pcg_ds_codigo varchar, pcg_ds_descricao varchar)",
  /*  105 */ "ALTER TABLE pedido ADD COLUMN PED_CD_DESCONTO_FIDELIDADE integer",
  /*  106 */ "ALTER TABLE produtos ADD COLUMN MD5E2 varchar(32)",
  /*  107 */ "ALTER TABLE itemped ADD COLUMN vei_vl_subtotal_preco numeric(18,3)",
  /*  108 */ "ALTER TABLE pedido ADD COLUMN DESCONTO_FIDELIDADE numeric(18,3)",
  /*  109 */ "ALTER TABLE pedido ADD COLUMN integracaoweb char(1)",
  /*  110 */ "ALTER TABLE pedido ADD COLUMN ven_ds_cartao varchar",
  /*  111 */ "ALTER TABLE empresa ADD COLUMN IDQ integer",
  /*  112 */ "ALTER TABLE produtos ADD COLUMN LITRAGEM_PROMOCIONAL numeric(18,3)",
  /*  113 */ "ALTER TABLE pedido ADD COLUMN ven_ds_modelo varchar",
  /*  114 */ "ALTER TABLE pedido ADD COLUMN ven_tx_observacao text",
  /*  115 */ "ALTER TABLE pedido ADD COLUMN ven_tx_inf_complementar text",
  /*  116 */ "ALTER TABLE produtos ADD COLUMN pro_cd_produto_sub_grupo integer",
  /*  117 */ "ALTER TABLE produtos ADD COLUMN pro_vl_fator_premiacao numeric(18,3)",
  /*  118 */ "ALTER TABLE pedido ADD COLUMN ven_ds_cnpj_cpf varchar",
  /*  119 */ "ALTER TABLE pedido ADD COLUMN VEN_CD_NOTA_SAIDA integer",
  /*  120 */ "ALTER TABLE produtos ADD COLUMN pro_vl_quant_min_premiacao numeric(18,3)",
  /*  121 */ "ALTER TABLE itemped ADD COLUMN vei_vl_preco_final numeric(18,3)",
  /*  122 */ "ALTER TABLE pedido ADD COLUMN VEN_CD_PREVENDA integer",
  /*  123 */ "ALTER TABLE empresa ADD COLUMN versao_brantixpdv varchar(20)",
  /*  124 */ "ALTER TABLE itemped ADD COLUMN vei_vl_subtotal_preco_final numeric(18,3)",
  /*  125 */ "ALTER TABLE pedido ADD COLUMN acrescimo numeric(18,3)",
  /*  126 */ "ALTER TABLE produtos ADD COLUMN CEST varchar(7)",
  /*  127 */ "ALTER TABLE empresa ADD COLUMN PAF_ULT_ESTOQUE_FECHADO date",
  /*  128 */ "ALTER TABLE produtos ADD COLUMN PRO_FL_GERA_PEDIDO char(1)",
  /*  129 */ "ALTER TABLE empresa ADD COLUMN UNN_FL_ERRO char(1)",
  /*  130 */ "ALTER TABLE pedido ADD COLUMN ven_cd_registro integer",
  /*  131 */ "ALTER TABLE itemped ADD COLUMN vei_vl_fiscal numeric(18,3)",
  /*  132 */ "ALTER TABLE pedido ADD COLUMN ven_fl_integracao_marka char(1)",
  /*  133 */ "ALTER TABLE produtos ADD COLUMN PRO_DS_CFOP_SAIDA varchar",
  /*  134 */ "ALTER TABLE pedido ADD COLUMN ven_ds_identificacao_fidelidade varchar",
  /*  135 */ "ALTER TABLE itemped ADD COLUMN vei_vl_subtotal_fiscal numeric(18,3)",
  /*  136 */ "ALTER TABLE itemped ADD COLUMN vei_vl_desconto_fiscal numeric(18,3)",
  /*  137 */ "ALTER TABLE produtos ADD COLUMN pun_vl_tabela_preco numeric(18,3)",
  /*  138 */ "ALTER TABLE pedido ADD COLUMN ven_cd_pdv_gerou_venda integer",
  /*  139 */ "ALTER TABLE produtos ADD COLUMN pun_fl_tabela_preco char(1)",
  /*  140 */ "ALTER TABLE itemped ADD COLUMN vei_vl_acrescimo_fiscal numeric(18,3)",
  /*  141 */ "ALTER TABLE pedido ADD COLUMN ven_fl_pedido_finalizado char(1)",
  /*  142 */ "ALTER TABLE pedido ADD COLUMN ven_cd_sinaliza_acres_desc integer",
  /*  143 */ "ALTER TABLE itemped ADD COLUMN tabela_preco char(1)",
  /*  144 */ "ALTER TABLE itemped ADD COLUMN vei_cd_itemped integer",
  /*  145 */ "ALTER TABLE pedido ADD COLUMN ven_cd_caixa integer",
  /*  146 */ "ALTER TABLE itemped ADD COLUMN vei_cd_zelvaro_promo integer",
  /*  147 */ "ALTER TABLE produtos ADD COLUMN pro_fl_envia_gtin char(1)",
  /*  148 */ "ALTER TABLE itemped ADD COLUMN vei_ds_idqrcode varchar",
  /*  149 */ "ALTER TABLE produtos ADD COLUMN pgl_ds_especie_recipiente varchar",
  /*  150 */ "ALTER TABLE itemped ADD COLUMN vei_cd_scanntech_promo integer",
  /*  151 */ "ALTER TABLE pedido ADD COLUMN ven_cd_caixa_funcionario integer",
  /*  152 */ "ALTER TABLE itemped ADD COLUMN vei_cd_cashback_premio integer",
  /*  153 */ "ALTER TABLE produtos ADD COLUMN pro_fl_desc_simplificada char(1)",
  /*  154 */ "ALTER TABLE pedido ADD COLUMN ven_fl_autorizado_biometria char(1)",
  /*  155 */ "ALTER TABLE pedido ADD COLUMN ven_bl_funcao_brantixpdv boolean",
  /*  156 */ "ALTER TABLE pedido ADD COLUMN ven_js_mesas text",
  /*  157 */ "ALTER TABLE itemped ADD COLUMN vei_ds_ordem_tmpay varchar",
  /*  158 */ "ALTER TABLE pedido ADD COLUMN voa_cd_ordem_abastecimento integer",
  /*  159 */ "ALTER TABLE empresa ADD COLUMN UNN_TS_ULTIMA_INTEGRACAO timestamp",
  /*  160 */ "ALTER TABLE itemped ADD COLUMN vei_cd_mesa integer",
  /*  161 */ "ALTER TABLE produtos ADD COLUMN pds_ds_descricao varchar",
  /*  162 */ "ALTER TABLE pedido ADD COLUMN ven_ds_uuid_motorista varchar",
  /*  163 */ "ALTER TABLE pedido ADD COLUMN ven_ds_cpf_cnpj_abastece varchar",
  /*  164 */ "ALTER TABLE produtos ADD COLUMN pro_ds_referencia varchar",
  /*  165 */ "ALTER TABLE produtos ADD COLUMN pti_vl_pr_fcp numeric(18,3)",
  /*  166 */ "ALTER TABLE itemped ADD COLUMN vei_ds_codigo_barras varchar", // fails 42701: the column exists: services list position 60
  /*  167 */ "ALTER TABLE produtos ADD COLUMN pro_fl_destaca_insumos char(1)",
  /*  168 */ "ALTER TABLE produtos ADD COLUMN pro_fl_usa_codigo_barras char(1)",
  /*  169 */ "ALTER TABLE empresa ADD COLUMN UNN_DS_NFE_CERTIFICADO varchar(200)",
  /*  170 */ "ALTER TABLE itemped ADD COLUMN vei_cd_senha integer",
  /*  171 */ "ALTER TABLE pedido ADD COLUMN ven_bl_sinapseapis boolean",
  /*  172 */ "ALTER TABLE itemped ADD COLUMN vei_ds_codigo_lancamento varchar",
  /*  173 */ "ALTER TABLE produtos ADD COLUMN pro_ds_cod_benef varchar",
  /*  174 */ "ALTER TABLE pedido ADD COLUMN ven_vl_horimetro numeric(18,3)",
  /*  175 */ "ALTER TABLE pedido ADD COLUMN ven_bl_enviado_scanntech boolean", // fails 42701: the column exists: services list position 74
  /*  176 */ "ALTER TABLE pedido ADD COLUMN lcm_ds_cupom varchar",
  /*  177 */ "ALTER TABLE empresa ADD COLUMN unn_ds_nfe_pin varchar(50)",
  /*  178 */ "ALTER TABLE pedido ADD COLUMN ven_vl_couvert numeric(18,3)",
  /*  179 */ "ALTER TABLE itemped ADD COLUMN vei_ds_nsu_destino_kmv varchar",
  /*  180 */ "ALTER TABLE itemped ADD COLUMN vei_ds_chave_integracao varchar",
  /*  181 */ "ALTER TABLE pedido ADD COLUMN ven_ds_cupom_gaspass varchar",
  /*  182 */ "ALTER TABLE itemped ADD COLUMN vei_cd_produto_info integer",
  /*  183 */ "ALTER TABLE pedido ADD COLUMN ven_ds_cpf_kmv varchar",
  /*  184 */ "ALTER TABLE produtos ADD COLUMN pgl_vl_pr_glp numeric(18,3)",
  /*  185 */ "ALTER TABLE produtos ADD COLUMN pgl_vl_pr_gas_natural numeric(18,3)",
  /*  186 */ "ALTER TABLE produtos ADD COLUMN pgl_vl_pr_gas_natural_importado numeric(18,3)",
  /*  187 */ "ALTER TABLE produtos ADD COLUMN pgl_vl_partida numeric(18,3)",
  /*  188 */ "ALTER TABLE empresa ADD COLUMN REGVWTECH varchar(100)",
  /*  189 */ "ALTER TABLE produtos ADD COLUMN pun_ds_fabricante varchar",
  /*  190 */ "ALTER TABLE pedido ADD COLUMN ven_ds_nsu_kmv varchar",
  /*  191 */ "ALTER TABLE pedido ADD COLUMN VEN_DS_CLIENTE_PRECO varchar",
  /*  192 */ "ALTER TABLE empresa ADD COLUMN unn_ds_versao_anp varchar",
  /*  193 */ "ALTER TABLE pedido ADD COLUMN VEN_CD_SIMPLES_FATURAMENTO integer",
  /*  194 */ "ALTER TABLE empresa ADD COLUMN rep_ds_nome varchar(100)",
  /*  195 */ "ALTER TABLE pedido ADD COLUMN ven_vl_cashback numeric(18,3)",
  /*  196 */ "ALTER TABLE produtos ADD COLUMN pro_ds_identificador_tmpay varchar",
  /*  197 */ "ALTER TABLE pedido ADD COLUMN ven_cd_km_troca_oleo integer",
  /*  198 */ "ALTER TABLE itemped ADD COLUMN vei_vl_quantidade_info numeric(18,3)",
  /*  199 */ "ALTER TABLE itemped ADD COLUMN vei_ds_id_kit varchar",
  /*  200 */ "ALTER TABLE itemped ADD COLUMN vei_vl_base_calc_icms numeric(18,3)", // fails 42701: the column exists: services list position 67
  /*  201 */ "ALTER TABLE produtos ADD COLUMN ipp_cd_qtd_km integer",
  /*  202 */ "ALTER TABLE itemped ADD COLUMN vei_vl_icms numeric(18,3)", // fails 42701: the column exists: services list position 75
  /*  203 */ "ALTER TABLE empresa ADD COLUMN rep_ds_telefone varchar(20)",
  /*  204 */ "ALTER TABLE empresa ADD COLUMN unn_fl_premiacao_cliente char(1)",
  /*  205 */ "ALTER TABLE itemped ADD COLUMN vei_vl_base_calc_pis numeric(18,3)", // fails 42701: the column exists: services list position 80
  /*  206 */ "ALTER TABLE pedido ADD COLUMN ven_dt_troca_oleo date",
  /*  207 */ "ALTER TABLE pedido ADD COLUMN ven_ds_nsu_origem_kmv varchar",
  /*  208 */ "ALTER TABLE produtos ADD COLUMN ipp_dt_ini date",
  /*  209 */ "ALTER TABLE produtos ADD COLUMN ipp_dt_fim date",
  /*  210 */ "ALTER TABLE produtos ADD COLUMN IPP_DS_CODIGO varchar",
  /*  211 */ "ALTER TABLE clientes ADD COLUMN LIMITE_POR_AGREGADO char(1)",
  /*  212 */ "ALTER TABLE empresa ADD COLUMN unn_ds_versao_ipbt varchar",
  /*  213 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pr_pis numeric(18,3)", // fails 42701: the column exists: services list position 84
  /*  214 */ "ALTER TABLE pedido ADD COLUMN ven_ds_id_bonus varchar",
  /*  215 */ "ALTER TABLE produtos ADD COLUMN ipp_cd_tipo_componente integer",
  /*  216 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pis numeric(18,3)", // fails 42701: the column exists: services list position 93
  /*  217 */ "ALTER TABLE empresa ADD COLUMN red_cd_servidor_perfil integer",
  /*  218 */ "ALTER TABLE itemped ADD COLUMN vei_vl_base_calc_cofins numeric(18,3)", // fails 42701: the column exists: services list position 113
  /*  219 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_integracao varchar", // fails 42701: the column exists: services list position 229
  /*  220 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pr_cofins numeric(18,3)", // fails 42701: the column exists: services list position 125
  /*  221 */ "ALTER TABLE empresa ADD COLUMN IDSCRIPTCORRECAO integer",
  /*  222 */ "ALTER TABLE produtos ADD COLUMN ipp_fl_estoque char(1)",
  /*  223 */ "ALTER TABLE empresa ADD COLUMN unn_ds_mfe_estabelecimento varchar(50)",
  /*  224 */ "ALTER TABLE itemped ADD COLUMN vei_vl_cofins numeric(18,3)", // fails 42701: the column exists: services list position 154
  /*  225 */ "ALTER TABLE empresa ADD COLUMN unn_cd_conta integer", // fails 42701: the column exists: services list position 1
  /*  226 */ "ALTER TABLE empresa ADD COLUMN unn_cd_prefixo_vale integer",
  /*  227 */ "ALTER TABLE itemped ADD COLUMN vei_ds_referencia varchar",
  /*  228 */ "ALTER TABLE pedido ADD COLUMN ven_js_atendimento_corvelo text",
  /*  229 */ "ALTER TABLE produtos ADD COLUMN SEL_DS_COD_PRODUTO varchar",
  /*  230 */ "ALTER TABLE itemped ADD COLUMN vei_ds_cst_pis varchar", // fails 42701: the column exists: services list position 158
  /*  231 */ "ALTER TABLE produtos ADD COLUMN SEL_DS_COD_BARRA_PRINCIPAL varchar",
  /*  232 */ "ALTER TABLE itemped ADD COLUMN vei_ds_cst_cofins varchar", // fails 42701: the column exists: services list position 189
  /*  233 */ "ALTER TABLE clientes ADD COLUMN IDQ integer",
  /*  234 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pr_iss numeric(18,3)",
  /*  235 */ "ALTER TABLE empresa ADD COLUMN unn_cd_csrt integer",
  /*  236 */ "ALTER TABLE pedido ADD COLUMN ven_ds_statuscode_kmv varchar",
  /*  237 */ "ALTER TABLE pedido ADD COLUMN ven_bl_gerar_cashback boolean",
  /*  238 */ "ALTER TABLE itemped ADD COLUMN vei_vl_iss numeric(18,3)",
  /*  239 */ "ALTER TABLE pedido ADD COLUMN CHAVE_ACESSO varchar(44)",
  /*  240 */ "ALTER TABLE empresa ADD COLUMN unn_ds_hash_csrt varchar(100)",
  /*  241 */ "ALTER TABLE pedido ADD COLUMN ven_validacao varchar(100)",
  /*  242 */ "ALTER TABLE empresa ADD COLUMN unn_fl_placa_sem_mascara char(1) DEFAULT 'N'",
  /*  243 */ "ALTER TABLE ECF ADD ECFVENDABRUTA_UZ VALOR_DOMAIN", // fails 42704: the old engine's dialect
  /*  244 */ "ALTER TABLE itemped ADD COLUMN vei_ds_mercafacil varchar",
  /*  245 */ "ALTER TABLE pedido ADD COLUMN ven_ds_referencia varchar",
  /*  246 */ "ALTER TABLE produtos ADD COLUMN pro_cd_quant_compl_sem_cobr integer",
  /*  247 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_promoflex varchar",
  /*  248 */ "ALTER TABLE pedido ADD COLUMN ven_ds_motorista_abastece varchar",
  /*  249 */ "ALTER TABLE empresa ADD COLUMN unn_cd_pre_venda_dias_aberta integer",
  /*  250 */ "ALTER TABLE clientes ADD COLUMN CLI_VL_LIMITE_DISPONIVEL_LITRO numeric(18,3)",
  /*  251 */ "ALTER TABLE empresa ADD COLUMN plano_conta_despesa_uso_consumo integer",
  /*  252 */ "ALTER TABLE produtos ADD COLUMN pti_cd_motivo_desoneracao integer", // fails 42701: the column exists: services list position 83
  /*  253 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_fidelimax varchar",
  /*  254 */ "ALTER TABLE itemped ADD COLUMN vei_pr_mono_icms_ret numeric(18,3)",
  /*  255 */ "ALTER TABLE produtos ADD COLUMN ipp_ds_descricao_tarvex varchar",
  /*  256 */ "ALTER TABLE itemped ADD COLUMN vei_vl_mono_icms_ret numeric(18,3)",
  /*  257 */ "ALTER TABLE produtos ADD COLUMN pun_vl_preco_venda_c numeric(18,3)",
  /*  258 */ "ALTER TABLE produtos ADD COLUMN pun_fl_bc_preco_venda char(1)",
  /*  259 */ "ALTER TABLE itemped ADD COLUMN vei_ds_chave_olvant varchar",
  /*  260 */ "ALTER TABLE ABASTECIMENTOS ALTER STRING_FULL TYPE VARCHAR(200) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*  261 */ "ALTER TABLE clientes ADD COLUMN CLI_FL_CLIENTE_IDENTIFICADO char(1)",
  /*  262 */ "ALTER TABLE produtos ADD COLUMN pun_vl_pmpf numeric(18,3)",
  /*  263 */ "ALTER TABLE itemped ADD COLUMN vei_fl_tabela_preco char(1)",
  /*  264 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_posto_aki varchar", // fails 42701: the column exists: services list position 230
  /*  265 */ "ALTER TABLE pedido ADD COLUMN ven_ds_servidor_posto_aki varchar", // fails 42701: the column exists: services list position 236
  /*  266 */ "ALTER TABLE clientes ADD COLUMN CUN_VL_SALDO_PRE_PAGO numeric(18,3)",
  /*  267 */ "ALTER TABLE empresa ADD COLUMN rep_ds_contato_suporte varchar(100)",
  /*  268 */ "ALTER TABLE pedido ADD COLUMN ven_vl_iss numeric(18,3)",
  /*  269 */ "ALTER TABLE empresa ADD COLUMN unn_fl_data_base_bom_para char(1)",
  /*  270 */ "ALTER TABLE itemped ADD COLUMN vei_ds_ticket_sanvitron varchar",
  /*  271 */ "ALTER TABLE produtos ADD COLUMN pun_vl_pr_pmpf_estadual numeric(18,3)",
  /*  272 */ "ALTER TABLE clientes ADD COLUMN cli_cd_documento_emissao integer",
  /*  273 */ "ALTER TABLE pedido ADD COLUMN ven_ds_mercafacil varchar",
  /*  274 */ "ALTER TABLE pedido ADD COLUMN ven_fl_integracao_mercafacil char(1)",
  /*  275 */ "ALTER TABLE itemped ADD COLUMN viv_ds_tipo_voucher varchar",
  /*  276 */ "ALTER TABLE clientes ADD COLUMN cli_bl_emite_nfce_identif boolean",
  /*  277 */ "ALTER TABLE produtos ADD COLUMN pun_vl_pr_pmpf_federal numeric(18,3)",
  /*  278 */ "ALTER TABLE itemped ADD COLUMN viv_ds_voucher varchar",
  /*  279 */ "ALTER TABLE itemped ADD COLUMN vei_cd_controle integer",
  /*  280 */ "ALTER TABLE itemped ADD COLUMN vei_vl_especial_preco_base numeric(18,3)",
  /*  281 */ "ALTER TABLE empresa ADD COLUMN unn_cd_tabela_preco_cortesia integer",
  /*  282 */ "ALTER TABLE produtos ADD COLUMN pro_bl_imprimir_expedicao boolean",
  /*  283 */ "ALTER TABLE empresa ADD COLUMN tlo_cd_estabelecimento integer", // fails 42701: the column exists: services list position 9
  /*  284 */ "ALTER TABLE itemped ADD COLUMN vei_vl_ajuste numeric(18,3)",
  /*  285 */ "ALTER TABLE empresa ADD COLUMN tlo_ds_usuario varchar(100)", // fails 42701: the column exists: services list position 10
  /*  286 */ "CREATE GENERATOR GEN_REGISTROS_PAF_ID;", // fails 42601: the old engine's dialect
  /*  287 */ "ALTER TABLE pedido ADD COLUMN ven_ds_mercafacil_id varchar",
  /*  288 */ "ALTER TABLE produtos ADD COLUMN pun_bl_ducha boolean", // fails 42701: the column exists: services list position 87
  /*  289 */ "ALTER TABLE pedido ADD COLUMN ven_cd_id_pontocash integer",
  /*  290 */ "ALTER TABLE bombas ADD COLUMN AFERIDO char(1)",
  /*  291 */ "ALTER TABLE produtos ADD COLUMN qtd_estoque numeric(18,3)",
  /*  292 */ "ALTER TABLE produtos ADD COLUMN pro_bl_paf_ecf boolean",
  /*  293 */ "ALTER TABLE itemped ADD COLUMN vei_vl_preco_venda_a numeric(18,3)",
  /*  294 */ "ALTER TABLE bombas ADD COLUMN VESPEB integer",
  /*  295 */ "ALTER TABLE produtos ADD COLUMN pro_ds_codigo_premmia varchar",
  /*  296 */ "ALTER TABLE empresa ADD COLUMN tlo_ds_senha varchar(100)", // fails 42701: the column exists: services list position 11
  /*  297 */ "ALTER TABLE empresa ADD COLUMN unn_ds_tef_cnpj varchar(18)", // fails 42701: the column exists: services list position 14
  /*  298 */ "ALTER TABLE empresa ADD COLUMN scn_cd_id_empresa integer", // fails 42701: the column exists: services list position 5
  /*  299 */ "CREATE GENERATOR GEN_RESTAURANTE_ITENS_CANC_ID;", // fails 42601: the old engine's dialect
  /*  300 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_unico_pontocash varchar",
  /*  301 */ "CREATE DOMAIN SIM_NAO AS CHAR(1) CHARACTER SET WIN1252 DEFAULT 'N' CHECK (VALUE IN ('S', 'N'))", // fails 42601: the old engine's dialect
  /*  302 */ "ALTER TABLE clientes ADD COLUMN cli_fl_segunda_via_promissoria char(1)",
  /*  303 */ "ALTER TABLE pdv ADD COLUMN IDQ integer", // fails 42701: the column exists in the legacy base
  /*  304 */ "ALTER TABLE itemped ADD COLUMN vei_vl_preco_venda_b numeric(18,3)",
  /*  305 */ "CREATE GENERATOR GEN_DESCONTINUIDADE_ID;", // fails 42601: the old engine's dialect
  /*  306 */ "ALTER TABLE clientes ADD COLUMN cli_fl_empenho_obrigatorio char(1)",
  /*  307 */ "CREATE OR ALTER TRIGGER ABASTECIMENTOS_BI FOR ABASTECIMENTOS ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.DATAFISCAL IS NULL) THEN NEW.DATAFISCAL = CURRENT_DATE; END", // fails 42601: the old engine's dialect
  /*  308 */ "ALTER TABLE itemped ADD COLUMN vei_vl_preco_venda_c numeric(18,3)",
  /*  309 */ "ALTER TABLE clientes ADD COLUMN cli_ds_complemento varchar",
  /*  310 */ "CREATE GENERATOR GEN_RESTAURANTE_ITENS_ID;", // fails 42601: the old engine's dialect
  /*  311 */ "CREATE GENERATOR GEN_BOMBAS_REDUCAOZ_ID;", // fails 42601: the old engine's dialect
  /*  312 */ "CREATE GENERATOR GEN_DAV_ID;", // fails 42601: the old engine's dialect
  /*  313 */ "CREATE GENERATOR GEN_AFERICAO_ID;", // fails 42601: the old engine's dialect
  /*  314 */ "ALTER TABLE ECF ADD MD5E3 VARCHAR(32) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*  315 */ "ALTER TABLE BOMBAS_REDUCAOZ ADD CONSTRAINT PK_BOMBAS_REDUCAOZ PRIMARY KEY (ID) USING INDEX PK_BOMBAS_REDUCAOZ", // fails 42601: the old engine's dialect
  /*  316 */ "CREATE GENERATOR GEN_DAV_ITENS_ID;", // fails 42601: the old engine's dialect
  /*  317 */ "ALTER TABLE produtos ADD COLUMN pro_ds_codigo_externo varchar",
  /*  318 */ "CREATE GENERATOR GEN_LOGECF_ID;", // fails 42601: the old engine's dialect
  /*  319 */ "ALTER TABLE LOGECF ADD CONSTRAINT PK_LOGECF PRIMARY KEY (ID) USING INDEX PK_LOGECF", // fails 42601: the old engine's dialect
  /*  320 */ "CREATE GENERATOR GEN_RESTAURANTE_ID;", // fails 42601: the old engine's dialect
  /*  321 */ "ALTER TABLE produtos ADD COLUMN pro_cd_imagem integer",
  /*  322 */ "ALTER TABLE bombas ADD COLUMN VOLUMECF numeric(18,3)",
  /*  323 */ "CREATE GENERATOR GEN_NFCE_ID;", // fails 42601: the old engine's dialect
  /*  324 */ "ALTER TABLE CONFIGPISTA ALTER VALOR_CONFIGURACAO TYPE VARCHAR(250) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*  325 */ "CREATE GENERATOR GEN_RESTAURANTE_TRANSF_ID;", // fails 42601: the old engine's dialect
  /*  326 */ "ALTER TABLE pedido ADD COLUMN ven_bl_enviado_pontocash boolean",
  /*  327 */ "ALTER TABLE bombas ADD COLUMN VOLUMENF numeric(18,3)",
  /*  328 */ "ALTER TABLE administradora ALTER COLUMN bandeira_tef TYPE varchar(50)",
  /*  329 */ "ALTER TABLE pedido ADD COLUMN ven_bl_enviado_cancelado_pontocash boolean",
  /*  330 */ "CREATE GENERATOR GEN_PAFECF_A2_ID;", // fails 42601: the old engine's dialect
  /*  331 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_olvant varchar",
  /*  332 */ "CREATE GENERATOR GEN_CONFIGPAF_ID;", // fails 42601: the old engine's dialect
  /*  333 */ "ALTER TABLE pedido ADD COLUMN CODIGO_MOTORISTA varchar(10)",
  /*  334 */ "ALTER TABLE pedido ADD COLUMN MESA integer",
  /*  335 */ "ALTER TABLE pdv ADD COLUMN pdv_cd_estoque integer",
  /*  336 */ "ALTER TABLE itemped ADD COLUMN vei_cd_promocao integer",
  /*  337 */ "ALTER TABLE bombas ADD COLUMN FECHADO_MOVIMENTO char(1)",
  /*  338 */ "ALTER TABLE empresa ADD COLUMN scn_cd_id_filial integer", // fails 42701: the column exists: services list position 6
  /*  339 */ "ALTER TABLE agregado ADD COLUMN pontuacao numeric(18,3)",
  /*  340 */ "ALTER TABLE produtos ADD COLUMN csosn_entrada varchar(3)",
  /*  341 */ "ALTER TABLE cartes ADD COLUMN CAR_DS_NUMERO_CONTROLE varchar",
  /*  342 */ "ALTER TABLE pedido ADD COLUMN ven_ds_voucher_cibus varchar",
  /*  343 */ "ALTER TABLE empresa ADD COLUMN scn_js_promocoes text", // fails 42701: the column exists: services list position 7
  /*  344 */ "ALTER TABLE itemped ADD COLUMN BICO varchar(3)",
  /*  345 */ "ALTER TABLE itemped ADD COLUMN vei_vl_desconto_bruto numeric(18,3)",
  /*  346 */ "ALTER TABLE empresa ADD COLUMN unn_bl_desc_icms_base_piscofins boolean DEFAULT false",
  /*  347 */ "ALTER TABLE clientes ADD COLUMN pontuacao_acumulada numeric(18,3)",
  /*  348 */ "ALTER TABLE empresa ADD COLUMN rep_ds_link_suporte varchar(250)",
  /*  349 */ "ALTER TABLE clientes ADD COLUMN cli_fl_exige_centro_custo char(1)",
  /*  350 */ "ALTER TABLE produtos ADD COLUMN pun_vl_densidade numeric(18,3)",
  /*  351 */ "ALTER TABLE pdv ADD COLUMN pdv_fl_fechamento_turno_pdv char(1)",
  /*  352 */ "ALTER TABLE pedido ADD COLUMN ven_bl_resgate_cashback_cibus boolean",
  /*  353 */ "CREATE OR ALTER TRIGGER CONFIGPAF_BI FOR CONFIGPAF ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CONFIGPAF_ID, 1); END", // fails 42601: the old engine's dialect
  /*  354 */ "CREATE DOMAIN VARCHAR_60 AS VARCHAR(60) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*  355 */ "ALTER TABLE pedido ADD COLUMN ven_bl_acumulo_cashback_cibus boolean",
  /*  356 */ "ALTER TABLE empresa ADD COLUMN act_fl_ativo char(1)", // fails 42701: the column exists: services list position 55
  /*  357 */ "ALTER TABLE PRODUTOS ALTER NOMPRO TYPE VARCHAR(120) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*  358 */ "CREATE OR ALTER TRIGGER BOMBAS_BU FOR BOMBAS ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.ULTIMOABASTECIMENTO = OLD.ULTIMOABASTECIMENTO; END", // fails 42601: the old engine's dialect
  /*  359 */ "CREATE OR ALTER TRIGGER RESTAURANTE_ITENS_CANCELADOS_BI FOR RESTAURANTE_ITENS_CANCELADOS ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_RESTAURANTE_ITENS_CANC_ID, 1); END", // fails 42601: the old engine's dialect
  /*  360 */ "CREATE OR ALTER TRIGGER DAV_BI FOR DAV ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.CONTROLE IS NULL) THEN NEW.CONTROLE = GEN_ID(GEN_DAV_ID, 1); END", // fails 42601: the old engine's dialect
  /*  361 */ "ALTER TABLE clientes ADD COLUMN cli_cd_quant_prod_distintos integer",
  /*  362 */ "CREATE OR ALTER TRIGGER RESTAURANTE_TRANSFERENCIA_BI FOR RESTAURANTE_TRANSFERENCIA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_RESTAURANTE_TRANSF_ID, 1); END", // fails 42601: the old engine's dialect
  /*  363 */ "ALTER TABLE cartes ADD COLUMN car_fl_enviado char(1)",
  /*  364 */ "ALTER TABLE REGISTROS_PAF ALTER COLUMN DESCRICAO TO DS_REGISTRO", // fails 42601: the old engine's dialect
  /*  365 */ "CREATE OR ALTER TRIGGER BOMBAS_REDUCAOZ_BI FOR BOMBAS_REDUCAOZ ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_BOMBAS_REDUCAOZ_ID, 1); END", // fails 42601: the old engine's dialect
  /*  366 */ "CREATE OR ALTER TRIGGER DESCONTINUIDADE_ENCERRANTE_BI FOR DESCONTINUIDADE_ENCERRANTE ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID_DESCONTINUIDADE IS NULL) THEN NEW.ID_DESCONTINUIDADE = GEN_ID(GEN_DESCONTINUIDADE_ID, 1); END", // fails 42601: the old engine's dialect
  /*  367 */ "CREATE OR ALTER TRIGGER AFERICAO_BI FOR AFERICAO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.AFE_CD_AFERICAO IS NULL) THEN NEW.AFE_CD_AFERICAO = GEN_ID(GEN_AFERICAO_ID, 1); END", // fails 42601: the old engine's dialect
  /*  368 */ "CREATE OR ALTER TRIGGER RESTAURANTE_BI FOR RESTAURANTE ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_RESTAURANTE_ID, 1); END", // fails 42601: the old engine's dialect
  /*  369 */ "CREATE OR ALTER TRIGGER LOGECF_BI FOR LOGECF ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_LOGECF_ID, 1); END", // fails 42601: the old engine's dialect
  /*  370 */ "CREATE OR ALTER TRIGGER RESTAURANTE_ITENS_BI FOR RESTAURANTE_ITENS ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_RESTAURANTE_ITENS_ID, 1); END", // fails 42601: the old engine's dialect
  /*  371 */ "CREATE TRIGGER CLIENTES_BU FOR CLIENTES ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.INTEGRACAOWEB = 'N'; END", // fails 42601: the old engine's dialect
  /*  372 */ "ALTER TABLE ADMINISTRADORA ALTER NOMADM TYPE VARCHAR(60) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*  373 */ "DESCRIBE FIELD INTEGRACAOWEB TABLE OPERACOES 'S-Sim, N-Nao'", // fails 42601: the old engine's dialect
  /*  374 */ "CREATE TRIGGER CARTES_BI FOR CARTES ACTIVE BEFORE INSERT POSITION 0 AS BEGIN NEW.CAR_TS_TEF = CURRENT_TIMESTAMP; END", // fails 42601: the old engine's dialect
  /*  375 */ "CREATE OR ALTER TRIGGER FECHACAIXA_BU FOR FECHACAIXA ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.INTEGRACAOWEB = 'N'; END", // fails 42601: the old engine's dialect
  /*  376 */ "CREATE OR ALTER TRIGGER DAV_ITENS_BI FOR DAV_ITENS ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_DAV_ITENS_ID, 1); END", // fails 42601: the old engine's dialect
  /*  377 */ "CREATE OR ALTER TRIGGER REGISTROS_PAF_BI FOR REGISTROS_PAF ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_REGISTROS_PAF_ID, 1); END", // fails 42601: the old engine's dialect
  /*  378 */ "CREATE OR ALTER TRIGGER PRODUTOS_BU FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.MD5E2 = NULL; END", // fails 42601: the old engine's dialect
  /*  379 */ "ALTER TABLE SOFTWAREHOUSE ALTER VERSAO_ER_PAF_ECF TYPE VARCHAR(20) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*  380 */ "CREATE OR ALTER TRIGGER NFCE_BI FOR NFCE ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.NFC_CD_NFCE IS NULL) THEN NEW.NFC_CD_NFCE = GEN_ID(GEN_NFCE_ID, 1); END", // fails 42601: the old engine's dialect
  /*  381 */ "CREATE OR ALTER TRIGGER ABASTECIMENTOS_BU FOR ABASTECIMENTOS ACTIVE BEFORE UPDATE POSITION 1 AS BEGIN IF (OLD.IMPRIMIU = 'S') THEN NEW.IMPRIMIU = OLD.IMPRIMIU; END", // fails 42601: the old engine's dialect
  /*  382 */ "CREATE OR ALTER TRIGGER ITEMPED_BU FOR ITEMPED ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.INTEGRACAOWEB = 'N'; END", // fails 42601: the old engine's dialect
  /*  383 */ "UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL WHERE RDB$FIELD_NAME = 'DOCU' AND RDB$RELATION_NAME = 'CHEQUES'", // fails 42P01: the old engine's dialect
  /*  384 */ "CREATE OR ALTER TRIGGER PEDIDO_BU FOR PEDIDO ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.INTEGRACAOWEB = 'N'; END", // fails 42601: the old engine's dialect
  /*  385 */ "CREATE OR ALTER TRIGGER PAFECF_A2_BI FOR PAFECF_A2 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_PAFECF_A2_ID, 1); END", // fails 42601: the old engine's dialect
  /*  386 */ "CREATE TRIGGER FUNCIONARIOS_BU FOR FUNCIONARIOS ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.INTEGRACAOWEB = 'N'; END", // fails 42601: the old engine's dialect
  /*  387 */ "ALTER TABLE CONFIGPISTA ALTER DESCRICAO TYPE VARCHAR(250) CHARACTER SET WIN1252", // fails 42601: the old engine's dialect
  /*  388 */ "ALTER TABLE pdv ADD COLUMN PDV_CD_SAT_EQUIPAMENTO integer",
  /*  389 */ "ALTER TABLE pedido ADD COLUMN ven_bl_enviado_cancelamento_cibus boolean",
  /*  390 */ "ALTER TABLE clientes ADD COLUMN cli_fl_agrupar_itens_nfe char(1)",
  /*  391 */ "ALTER TABLE produtos ADD COLUMN pro_pr_mono_icms_ret numeric(18,3)",
  /*  392 */ "ALTER TABLE bombas ADD COLUMN CASASCBCTOTAL integer",
  /*  393 */ "ALTER TABLE pdv ADD COLUMN pdv_cd_centro_custo integer",
  /*  394 */ "ALTER TABLE produtos ADD COLUMN pti_vl_pr_red_bc_icms numeric(18,3)", // fails 42701: the column exists: services list position 89
  /*  395 */ "ALTER TABLE pdv ADD COLUMN pdv_cd_componente_ipiranga integer",
  /*  396 */ "ALTER TABLE cartes ADD COLUMN car_bl_sangrado boolean",
  /*  397 */ "ALTER TABLE bombas ADD COLUMN IDQ integer",
  /*  398 */ "ALTER TABLE clientes ADD COLUMN cli_fl_venda_como_despesa char(1)",
  /*  399 */ "ALTER TABLE pedido ADD COLUMN DATA_ABERTURA date",
  /*  400 */ "ALTER TABLE itemped ADD COLUMN vei_vl_acrescimo_bruto numeric(18,3)",
  /*  401 */ "ALTER TABLE empresa ADD COLUMN ipp_js_component text",
  /*  402 */ "ALTER TABLE produtos ADD COLUMN IMAGEMTOUCH bytea",
  /*  403 */ "ALTER TABLE cartes ADD COLUMN car_fl_tipo_inclusao char(1)", // fails 42701: the column exists: services list position 135
  /*  404 */ "ALTER TABLE agregado ADD COLUMN CLV_VL_LIMITE_GASTO_REAIS numeric(18,3)",
  /*  405 */ "ALTER TABLE itemped ADD COLUMN vei_vl_desconto_item numeric(18,3)",
  /*  406 */ "ALTER TABLE agregado ADD COLUMN CLV_VL_LIMITE_LITROS numeric(18,3)",
  /*  407 */ "ALTER TABLE pedido ADD COLUMN ven_ts_cancelamento timestamp",
  /*  408 */ "ALTER TABLE produtos ADD COLUMN pti_vl_pr_red_bc_icms_st numeric(18,3)", // fails 42701: the column exists: services list position 101
  /*  409 */ "ALTER TABLE clientes ADD COLUMN cli_fl_destaca_acresc_desconto char(1)",
  /*  410 */ "ALTER TABLE empresa ADD COLUMN UNN_FL_PRECO_TARVEX char(1)",
  /*  411 */ "ALTER TABLE pedido ADD COLUMN HORA_ABERTURA time",
  /*  412 */ "ALTER TABLE bombas ADD COLUMN ULTIMOABASTECIMENTO integer",
  /*  413 */ "ALTER TABLE itemped ADD COLUMN ENCERRANTE numeric(18,3)",
  /*  414 */ "ALTER TABLE agregado ADD COLUMN CLV_VL_LIMITE_GASTO_LITROS numeric(18,3)",
  /*  415 */ "ALTER TABLE pedido ADD COLUMN ven_bl_acumulo_enviado_cibus boolean",
  /*  416 */ "ALTER TABLE bombas ADD COLUMN bic_fl_ativo char(1)",
  /*  417 */ "ALTER TABLE produtos ADD COLUMN pro_Vl_Pr_Mistura_Biodisel numeric(18,3)", // fails 42701: the column exists: services list position 103
  /*  418 */ "ALTER TABLE itemped ADD COLUMN vei_vl_acrescimo_item numeric(18,3)",
  /*  419 */ "ALTER TABLE pedido ADD COLUMN COO_CONFERENCIA integer", // fails 42701: the column exists: position 83
  /*  420 */ "ALTER TABLE bombas ADD COLUMN PRECOAVISTA numeric(18,3)",
  /*  421 */ "ALTER TABLE bombas ADD COLUMN PRECO numeric(18,3)",
  /*  422 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_voucher varchar",
  /*  423 */ "ALTER TABLE agregado ADD COLUMN CLV_FL_LIMITE_LITROS char(1)",
  /*  424 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_client_id varchar",
  /*  425 */ "ALTER TABLE itemped ADD COLUMN DESCONTO numeric(18,3)",
  /*  426 */ "ALTER TABLE produtos ADD COLUMN pro_js_produto_origem text", // fails 42701: the column exists: services list position 126
  /*  427 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pr_red_bc_icms_efet numeric(18,3)",
  /*  428 */ "ALTER TABLE itemped ADD COLUMN vei_ds_cfop varchar", // fails 42701: the column exists: position 77
  /*  429 */ "CREATE SEQUENCE nfce_nfc_cd_nfce_seq",
  /*  430 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_cpf_cnpj varchar",
  /*  431 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_instituicao varchar",
  /*  432 */ "ALTER TABLE itemped ADD COLUMN vei_vl_bc_icms_efet numeric(18,3)",
  /*  433 */ "ALTER TABLE produtos ADD COLUMN POSICAOTOUCH integer",
  /*  434 */ "ALTER TABLE abastecimentos ADD COLUMN EI char(1)",
  /*  435 */ "ALTER TABLE pedido ADD COLUMN integracaoweb char(1)", // fails 42701: the column exists: position 109
  /*  436 */ "ALTER TABLE abastecimentos ADD COLUMN DATAFISCAL date",
  /*  437 */ "ALTER TABLE cartes ADD COLUMN car_ds_bandeira varchar",
  /*  438 */ "ALTER TABLE pedido ADD COLUMN ven_ds_cnpj_cpf varchar", // fails 42701: the column exists: position 118
  /*  439 */ "ALTER TABLE cartes ADD COLUMN car_ds_bin varchar",
  /*  440 */ "ALTER TABLE abastecimentos ADD COLUMN ABA_CD_ID_DESCONTINUIDADE integer",
  /*  441 */ "ALTER TABLE sangria_caixa ADD COLUMN SAN_DS_COO varchar",
  /*  442 */ "ALTER TABLE produtos ADD COLUMN PRECO_MINIMO numeric(18,3)",
  /*  443 */ "ALTER TABLE empresa ADD COLUMN unn_bl_cod_externo_nfce_sat boolean DEFAULT false",
  /*  444 */ "ALTER TABLE produtos ADD COLUMN ipp_ds_cod_grupo varchar", // fails 42701: the column exists: services list position 129
  /*  445 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_nome_pagador varchar",
  /*  446 */ "ALTER TABLE empresa ADD COLUMN unn_bl_cod_externo_nfe boolean DEFAULT false",
  /*  447 */ "ALTER TABLE clientes ADD COLUMN cli_fl_pontuar_motoristas char(1)",
  /*  448 */ "ALTER TABLE bombas ADD COLUMN BIC_DS_SENSOR_IDF varchar(2)",
  /*  449 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pr_icms_efet numeric(18,3)",
  /*  450 */ "ALTER TABLE agregado ADD COLUMN CLV_FL_LIMITE_REAIS char(1)",
  /*  451 */ "ALTER TABLE pedido ADD COLUMN ven_js_queima_voucher text",
  /*  452 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_funcionario varchar",
  /*  453 */ "ALTER TABLE formaspagrecebida ADD COLUMN MD5 varchar(32)",
  /*  454 */ "ALTER TABLE cartes ADD COLUMN car_ds_dono_cartao varchar",
  /*  455 */ "ALTER TABLE abastecimentos ADD COLUMN MOTIVO_ERRO varchar(200)",
  /*  456 */ "ALTER TABLE itemped ADD COLUMN acrescimo numeric(18,3)", // fails 42701: the column exists: position 94
  /*  457 */ "ALTER TABLE clientes ADD COLUMN cli_cd_documentos_reinicio integer",
  /*  458 */ "ALTER TABLE empresa ADD COLUMN unn_ds_premmia varchar(100)", // fails 42701: the column exists: services list position 19
  /*  459 */ "CREATE SEQUENCE vale_cliente",
  /*  460 */ "ALTER TABLE produtos ADD COLUMN ESTOQUE_INICIODIA numeric(18,3)", // fails 42701: the column exists: position 80
  /*  461 */ "ALTER TABLE sangria_caixa ADD COLUMN SAN_TX_OBS text",
  /*  462 */ "ALTER TABLE pedido ADD COLUMN ven_fl_integracao_marka char(1)", // fails 42701: the column exists: position 132
  /*  463 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_client_secret varchar",
  /*  464 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_turno varchar",
  /*  465 */ "ALTER TABLE produtos ADD COLUMN prs_vl_sorteio_a_partir_de numeric(18,3)",
  /*  466 */ "ALTER TABLE cartes ADD COLUMN car_ds_vencimento_cartao varchar",
  /*  467 */ "CREATE SEQUENCE vale_funcionario_seq",
  /*  468 */ "ALTER TABLE abastecimentos ADD COLUMN turno char(1)",
  /*  469 */ "ALTER TABLE clientes ADD COLUMN codgrucli varchar(3)",
  /*  470 */ "ALTER TABLE clientes ADD COLUMN cli_ds_obs_promissoria varchar",
  /*  471 */ "ALTER TABLE produtos ADD COLUMN pro_cd_produto_sub_grupo integer", // fails 42701: the column exists: position 116
  /*  472 */ "ALTER TABLE agregado ADD COLUMN CLV_DS_DIAS_ABASTECIMENTO varchar",
  /*  473 */ "DROP VIEW view_estoque_disponivel;",
  /*  474 */ "ALTER TABLE administradora ADD COLUMN IDQ integer",
  /*  475 */ "ALTER TABLE itemped ADD COLUMN vei_vl_icms_efet numeric(18,3)",
  /*  476 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_servico numeric(18,3), ADD COLUMN san_vl_atual_pre_pago numeric(18,3)",
  /*  477 */ "ALTER TABLE cartes ADD COLUMN car_ds_operadora varchar",
  /*  478 */ "ALTER TABLE formaspagrecebida ADD COLUMN resgate char(1)",
  /*  479 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_token_ipp varchar",
  /*  480 */ "ALTER TABLE administradora ADD COLUMN INDICE_FORMAPAGAMENTO_ECF varchar(2)",
  /*  481 */ "ALTER TABLE produtos ADD COLUMN prs_vl_sorteio_a_cada numeric(18,3)",
  /*  482 */ "CREATE SEQUENCE preset_codi_seq", // fails 42P07: the sequence exists: services list position 275
  /*  483 */ "ALTER TABLE pedido ADD COLUMN ven_js_validacao_voucher text",
  /*  484 */ "ALTER TABLE pedido ADD COLUMN ven_ds_voucher_novenovepop varchar",
  /*  485 */ "ALTER TABLE pedido ADD COLUMN ven_cd_caixa integer", // fails 42701: the column exists: position 145
  /*  486 */ "ALTER TABLE itemped ADD COLUMN vei_vl_subtotal_preco_final numeric(18,3)", // fails 42701: the column exists: position 124
  /*  487 */ "ALTER TABLE empresa ADD COLUMN scn_data_envio date",
  /*  488 */ "ALTER TABLE cartes ADD COLUMN car_ds_ultimos_quatro_digitos varchar",
  /*  489 */ "ALTER TABLE itemped ADD COLUMN tabela_preco char(1)", // fails 42701: the column exists: position 143
  /*  490 */ "ALTER TABLE pedido ADD COLUMN ven_ds_geracao_voucher_novenovepop varchar",
  /*  491 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_cartao_1 varchar(30)",
  /*  492 */ "ALTER TABLE prazos ADD COLUMN INDICE_FORMAPAGAMENTO_ECF varchar(2)",
  /*  493 */ "ALTER TABLE creditoscliente ADD COLUMN VAL_FL_TIPO char(1) DEFAULT 'P'",
  /*  494 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_troco varchar",
  /*  495 */ "ALTER TABLE prazos ADD COLUMN PRA_FL_USA_DESCONTO char(1) DEFAULT 'N'",
  /*  496 */ "ALTER TABLE itemped ADD COLUMN vei_bl_valida_centro_custo boolean",
  /*  497 */ "ALTER TABLE clientes ADD COLUMN cli_cd_plano_conta_gerencial integer",
  /*  498 */ "ALTER TABLE produtos ADD COLUMN PRO_DS_CFOP_SAIDA varchar", // fails 42701: the column exists: position 133
  /*  499 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_pdv varchar",
  /*  500 */ "ALTER TABLE bombas ADD COLUMN CODPROFISCAL varchar(5)",
  /*  501 */ "ALTER TABLE pedido ADD COLUMN voa_cd_ordem_abastecimento integer", // fails 42701: the column exists: position 158
  /*  502 */ "ALTER TABLE bombas ADD COLUMN bic_fl_gera_multiplicador char(1)",
  /*  503 */ "ALTER TABLE pdv ADD COLUMN pdv_ts_token_ipp timestamp",
  /*  504 */ "ALTER TABLE empresa ADD COLUMN USA_CONEXAO_BRANTIX_WEB char(1) DEFAULT 'N'",
  /*  505 */ "ALTER TABLE bombas ADD COLUMN bic_fl_multiplicador_atualizado char(1)",
  /*  506 */ "ALTER TABLE empresa ADD COLUMN scn_hora_envio time",
  /*  507 */ "ALTER TABLE empresa ADD COLUMN CONCESSAO varchar(20)",
  /*  508 */ "ALTER TABLE produtos ADD COLUMN pro_fl_desc_simplificada char(1)", // fails 42701: the column exists: position 153
  /*  509 */ "ALTER TABLE creditoscliente ADD COLUMN CPF_CNPJ varchar(18)",
  /*  510 */ "ALTER TABLE produtos ADD COLUMN prs_cd_quant_vias_cupom_sorteio integer",
  /*  511 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_idqrcode varchar",
  /*  512 */ "ALTER TABLE agregado ADD COLUMN CLV_FL_EXIGE_MOTORISTA char(1)",
  /*  513 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_disponivel numeric(18,3)",
  /*  514 */ "ALTER TABLE itemped ADD COLUMN vei_cd_cashback_premio integer", // fails 42701: the column exists: position 152
  /*  515 */ "ALTER TABLE prazos ADD COLUMN PRA_CD_NUM_ABAST integer",
  /*  516 */ "ALTER TABLE administradora ADD COLUMN ADM_FL_USA_NSU char(1) DEFAULT 'S'",
  /*  517 */ "ALTER TABLE agregado ADD COLUMN CLV_FL_TIPO_CFF char(1)",
  /*  518 */ "ALTER TABLE clientes ADD COLUMN cli_bl_vei_exige_qrcode boolean",
  /*  519 */ "ALTER TABLE pedido ADD COLUMN ven_bl_enviado_scanntech boolean", // fails 42701: the column exists: services list position 74
  /*  520 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_cartao_2 varchar",
  /*  521 */ "ALTER TABLE bombas ADD COLUMN bom_ds_referencia varchar(10)",
  /*  522 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_total numeric(18,3), ADD COLUMN san_vl_sangria_anterior_ope numeric(18,3)",
  /*  523 */ "CREATE SEQUENCE restaurante_item_id_seq",
  /*  524 */ "ALTER TABLE pedido ADD COLUMN ven_ds_fidelidade varchar",
  /*  525 */ "CREATE SEQUENCE restaurante_complemento_item_id_seq",
  /*  526 */ "ALTER TABLE itemped ADD COLUMN vei_cd_tipo_premmia integer",
  /*  527 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_caixa_funcionario integer",
  /*  528 */ "ALTER TABLE descontos ADD COLUMN PPE_FL_TIPO_TRANSACAO char(1)",
  /*  529 */ "ALTER TABLE creditoscliente ADD COLUMN NOME_CLIENTE varchar(60)",
  /*  530 */ "ALTER TABLE empresa ADD COLUMN scn_ts_ultimo_envio timestamp", // fails 42701: the column exists: services list position 24
  /*  531 */ "ALTER TABLE cartes ADD COLUMN car_ds_codigo_bandeira varchar",
  /*  532 */ "ALTER TABLE empresa ADD COLUMN versao_brantixpdv varchar(20)", // fails 42701: the column exists: position 123
  /*  533 */ "ALTER TABLE clientes ADD COLUMN cli_bl_exibir_saldo_pre_pago boolean",
  /*  534 */ "ALTER TABLE administradora ADD COLUMN BANDEIRA_TEF_CONFIGURADA varchar(20)",
  /*  535 */ "ALTER TABLE nfce ADD COLUMN NFC_DT_CANCELAMENTO date",
  /*  536 */ "ALTER TABLE restaurante_itens ADD COLUMN MD5 varchar(32)",
  /*  537 */ "ALTER TABLE grupos ADD COLUMN IMAGEMTOUCH bytea",
  /*  538 */ "ALTER TABLE pedido ADD COLUMN ven_ds_fidelidade_voucher varchar",
  /*  539 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_cartao_preco varchar",
  /*  540 */ "ALTER TABLE cartes ADD COLUMN car_cd_id_pagamento_mfe integer",
  /*  541 */ "ALTER TABLE agregado ADD COLUMN CLV_DS_MENSAGEM varchar",
  /*  542 */ "ALTER TABLE produtos ADD COLUMN pro_fl_usa_codigo_barras char(1)", // fails 42701: the column exists: position 168
  /*  543 */ "ALTER TABLE descontos ADD COLUMN DES_FL_PRODUTO char(1)",
  /*  544 */ "ALTER TABLE administradora ADD COLUMN for_ds_cnpj varchar",
  /*  545 */ "ALTER TABLE pedido ADD COLUMN ven_ds_nsu_kmv varchar", // fails 42701: the column exists: position 190
  /*  546 */ "ALTER TABLE empresa ADD COLUMN scn_tm_hora_envio time", // fails 42701: the column exists: services list position 25
  /*  547 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_cd_parcelas integer",
  /*  548 */ "ALTER TABLE pedido ADD COLUMN vna_cd_venda_atual integer",
  /*  549 */ "ALTER TABLE empresa ADD COLUMN unn_ds_quenara_token varchar(1000)", // fails 42701: the column exists: services list position 42
  /*  550 */ "ALTER TABLE itemped ADD COLUMN vei_ds_resgate_beneficio_premmia varchar",
  /*  551 */ "ALTER TABLE clientes ADD COLUMN cli_bl_vende_abaixo_custo boolean",
  /*  552 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_numero varchar",
  /*  553 */ "ALTER TABLE nfce ADD COLUMN NFC_DS_PROTOCOLO_CANCELAMENTO varchar",
  /*  554 */ "ALTER TABLE produtos ADD COLUMN gfp_cd_codigo_gasfourus integer",
  /*  555 */ "ALTER TABLE produtos ADD COLUMN pro_cd_produto_sub_grupo_b integer",
  /*  556 */ "ALTER TABLE tipor ADD COLUMN COO integer",
  /*  557 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_sangria_anterior_total numeric(18,3)",
  /*  558 */ "ALTER TABLE pedido ADD COLUMN ven_dt_troca_oleo date", // fails 42701: the column exists: position 206
  /*  559 */ "ALTER TABLE itemped ADD COLUMN vei_ds_codigo_lancamento varchar", // fails 42701: the column exists: position 172
  /*  560 */ "CREATE SEQUENCE itemped_seq",
  /*  561 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /*  562 */ "ALTER TABLE financeiro ADD COLUMN FIN_CD_TIPOCF integer",
  /*  563 */ "ALTER TABLE restaurante_itens ADD COLUMN enviado_para_impressao char(1)",
  /*  564 */ "ALTER TABLE empresa ADD COLUMN unn_ds_nfe_pin varchar(50)", // fails 42701: the column exists: position 177
  /*  565 */ "ALTER TABLE produtos ADD COLUMN pro_cd_produto_sub_grupo_c integer",
  /*  566 */ "DROP VIEW preco_especial_cortesia",
  /*  567 */ "ALTER TABLE itemped ADD COLUMN vei_ds_codigo_premmia varchar",
  /*  568 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_trocopay_id integer",
  /*  569 */ "ALTER TABLE grupos ADD COLUMN pgr_fl_inforlub char(1)",
  /*  570 */ "ALTER TABLE prazos ADD COLUMN PRA_CD_QTD_PARCELAS integer",
  /*  571 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_sequencia integer",
  /*  572 */ "ALTER TABLE abastecimentos ADD COLUMN abt_cd_veiculo integer",
  /*  573 */ "----", // fails -: no statement
  /*  574 */ "----", // fails -: no statement
  /*  575 */ "ALTER TABLE produtos ADD COLUMN pgl_vl_partida numeric(18,3)", // fails 42701: the column exists: position 187
  /*  576 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_complemento varchar",
  /*  577 */ "ALTER TABLE agregado ADD COLUMN CLV_FL_CARTAO_CORINGA char(1)",
  /*  578 */ "ALTER TABLE descontos ADD COLUMN CODPRO varchar(5)",
  /*  579 */ "ALTER TABLE cartes ADD COLUMN car_bl_resposta_fiscal boolean",
  /*  580 */ "ALTER TABLE prazos ADD COLUMN PRA_FL_VENC_FIM_DE_SEMANA char(1)",
  /*  581 */ "ALTER TABLE bombas ADD COLUMN bic_cd_qtd_abast integer",
  /*  582 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_tipo_inclusao integer",
  /*  583 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_venda numeric(18,3), ADD COLUMN san_vl_atual_suprimento numeric(18,3)",
  /*  584 */ "ALTER TABLE funcionarios ADD COLUMN IDQ integer", // fails 42701: the column exists in the legacy base
  /*  585 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_cd_documento integer",
  /*  586 */ "ALTER TABLE nfce ADD COLUMN NFC_DS_PROTOCOLO varchar",
  /*  587 */ "ALTER TABLE itemped ADD COLUMN vei_ds_id_kit varchar", // fails 42701: the column exists: position 199
  /*  588 */ "ALTER TABLE administradora ADD COLUMN ADM_FL_VENC_FIM_DE_SEMANA char(1)",
  /*  589 */ "ALTER TABLE descontos ADD COLUMN ppe_fl_usa_intervalo char(1)",
  /*  590 */ "ALTER TABLE produtos ADD COLUMN ipp_dt_fim date", // fails 42701: the column exists: position 209
  /*  591 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_qrcode_base_64 varchar",
  /*  592 */ "ALTER TABLE nfce ADD COLUMN NFC_DS_MOTIVO_CANCELAMENTO varchar",
  /*  593 */ "ALTER TABLE administradora ADD COLUMN adm_fl_permite_troco char(1)",
  /*  594 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /*  595 */ "ALTER TABLE itemped ADD COLUMN vei_vl_desc_fidelidade numeric(18,3)",
  /*  596 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_bl_gerar_cashback boolean",
  /*  597 */ "ALTER TABLE cartes ADD COLUMN car_bl_envia_pagamento boolean",
  /*  598 */ "ALTER TABLE pedido ADD COLUMN ven_cd_id_venda_gasfourus integer",
  /*  599 */ "ALTER TABLE restaurante_itens ADD COLUMN observacao varchar(100)", // fails 42701: the column exists in the legacy base
  /*  600 */ "ALTER TABLE grupos ADD COLUMN pgr_ds_codigo_cartao_frota varchar",
  /*  601 */ "ALTER TABLE bombas ADD COLUMN bic_fl_status char(1)", // fails 42701: the column exists: services list position 29
  /*  602 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_unidade_negocio integer",
  /*  603 */ "ALTER TABLE financeiro ADD COLUMN not_ds_placa varchar",
  /*  604 */ "CREATE SEQUENCE venda_item_variavel_seq",
  /*  605 */ "ALTER TABLE empresa ADD COLUMN unn_cd_codigo_sem_parar integer", // fails 42701: the column exists: services list position 39
  /*  606 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_fl_cadastrar_cliente char(1)",
  /*  607 */ "ALTER TABLE tipor ADD COLUMN REFERENCIA varchar(20)",
  /*  608 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_troca_valores integer",
  /*  609 */ "ALTER TABLE agregado ADD COLUMN CLV_CD_CLIENTE_VEICULO integer",
  /*  610 */ "ALTER TABLE prazos ADD COLUMN pra_bl_vinculo_novo_cliente boolean",
  /*  611 */ "ALTER TABLE clientes ADD COLUMN PERMITE_EMPRESTIMO char(1)",
  /*  612 */ "ALTER TABLE conta ADD COLUMN con_bl_cheque_troco boolean",
  /*  613 */ "ALTER TABLE produtos ADD COLUMN ptc_vl_pr_ir numeric(18,3)",
  /*  614 */ "ALTER TABLE restaurante ADD COLUMN IDECF_COO_CONFERENCIA integer",
  /*  615 */ "ALTER TABLE clientes ADD COLUMN cli_bl_nfe_preco_custo boolean",
  /*  616 */ "ALTER TABLE bombas ADD COLUMN BIC_FL_ABASTECIMENTO_MANUAL char(1)",
  /*  617 */ "ALTER TABLE empresa ADD COLUMN unn_fl_premiacao_cliente char(1)", // fails 42701: the column exists: position 204
  /*  618 */ "ALTER TABLE itemped ALTER COLUMN turno TYPE varchar(3)",
  /*  619 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_telefone_cliente varchar",
  /*  620 */ "ALTER TABLE produtos ADD COLUMN ptc_vl_pr_bc_ir numeric(18,3)",
  /*  621 */ "ALTER TABLE abastecimentos ADD COLUMN CODPROORIGINAL varchar(5)",
  /*  622 */ "ALTER TABLE funcionarios ADD COLUMN fun_ds_integracaoweb varchar",
  /*  623 */ "ALTER TABLE pdv ADD COLUMN OPERANDO char(1)",
  /*  624 */ "ALTER TABLE fechacaixa ADD COLUMN IDQ integer",
  /*  625 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pis numeric(18,3)", // fails 42701: the column exists: services list position 93
  /*  626 */ "ALTER TABLE tipor ADD COLUMN numero_item integer, ADD COLUMN codigo_produto varchar(14)",
  /*  627 */ "ALTER TABLE pedido ADD COLUMN ven_vl_desconto_final numeric(18,3)",
  /*  628 */ "ALTER TABLE itemped ADD COLUMN vei_ds_cst_pis varchar", // fails 42701: the column exists: services list position 158
  /*  629 */ "ALTER TABLE abastecimentos ADD COLUMN CONTROLE_ORIGEM integer",
  /*  630 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_chave_integracao varchar",
  /*  631 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_despesa numeric(18,3), ADD COLUMN san_vl_atual_emprestimo numeric(18,3)",
  /*  632 */ "ALTER TABLE empresa ADD COLUMN unn_bl_primeiro_vencimento boolean DEFAULT false", // fails 42701: the column exists: services list position 47
  /*  633 */ "ALTER TABLE itemped ADD COLUMN viv_cd_integracao integer",
  /*  634 */ "ALTER TABLE pedido ADD COLUMN ven_ds_statuscode_kmv varchar", // fails 42701: the column exists: position 236
  /*  635 */ "ALTER TABLE clientes ADD COLUMN CLI_VL_LIMITE_DISPONIVEL numeric(18,3)",
  /*  636 */ "ALTER TABLE conta ADD COLUMN con_cd_sequencial integer",
  /*  637 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_inscricao_estadual varchar",
  /*  638 */ "ALTER TABLE funcionarios ADD COLUMN fun_vl_limite_reais_disponivel numeric(18,3)",
  /*  639 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_qrcode varchar",
  /*  640 */ "ALTER TABLE cheques ADD COLUMN chq_ds_cmc7 varchar",
  /*  641 */ "ALTER TABLE restaurante_itens ADD COLUMN valor_complementos numeric(18,3)",
  /*  642 */ "ALTER TABLE descontos ADD COLUMN ppe_vl_de numeric(18,3)",
  /*  643 */ "ALTER TABLE restaurante ADD COLUMN MD5 varchar(32)",
  /*  644 */ "ALTER TABLE suprimento ADD COLUMN CODCLI varchar(6)",
  /*  645 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_vale_funcionario numeric(18,3), ADD COLUMN san_cd_caixa_funcionario integer",
  /*  646 */ "ALTER TABLE administradora ADD COLUMN adm_cd_adquirente integer",
  /*  647 */ "ALTER TABLE tipor ADD COLUMN quantidade numeric(18,3), ADD COLUMN valor_unitario numeric(18,3)",
  /*  648 */ "CREATE SEQUENCE venda_item_obervacao_seq",
  /*  649 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_promoflex varchar", // fails 42701: the column exists: position 247
  /*  650 */ "ALTER TABLE agregado ADD COLUMN clv_bl_dias_abastecimento boolean",
  /*  651 */ "ALTER TABLE prazos ADD COLUMN pra_cd_prazo_tabela_preco integer",
  /*  652 */ "ALTER TABLE grupos ADD COLUMN pgr_bl_cash_back boolean", // fails 42701: the column exists in the legacy base
  /*  653 */ "ALTER TABLE nfce ADD COLUMN NFC_TX_MOTIVO_CANCELAMENTO text",
  /*  654 */ "ALTER TABLE clientes ADD COLUMN cli_bl_carta_frete_fin_venda boolean",
  /*  655 */ "ALTER TABLE produtos ADD COLUMN SEL_DS_COD_BARRA_PRINCIPAL varchar", // fails 42701: the column exists: position 231
  /*  656 */ "ALTER TABLE financeiro ADD COLUMN not_ds_motorista varchar",
  /*  657 */ "DROP VIEW preco_especial_cortesia",
  /*  658 */ "ALTER TABLE chequesd ADD COLUMN cqt_fl_tipo_documento char(1), ADD COLUMN cqt_ds_documento varchar",
  /*  659 */ "ALTER TABLE fechacaixa ADD COLUMN cai_fl_pendente_abertura char(1)",
  /*  660 */ "ALTER TABLE bombas ADD COLUMN bic_cd_concentrador integer",
  /*  661 */ "ALTER TABLE cartes ALTER COLUMN turno TYPE varchar(3)",
  /*  662 */ "ALTER TABLE agregado ADD COLUMN clv_cd_qtd_dias_abastecimento integer",
  /*  663 */ "ALTER TABLE cartes ADD COLUMN car_cd_id_fila_mfe integer", // fails 42701: the column exists: services list position 92
  /*  664 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_session_code varchar", // fails 42701: the column exists: services list position 168
  /*  665 */ "ALTER TABLE clientes ADD COLUMN IDQ integer", // fails 42701: the column exists: position 233
  /*  666 */ "ALTER TABLE empresa ADD COLUMN unn_cd_conta integer", // fails 42701: the column exists: services list position 1
  /*  667 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_cliente integer",
  /*  668 */ "ALTER TABLE funcionarios ADD COLUMN fun_fl_limite_vale char(1)",
  /*  669 */ "ALTER TABLE cartes ADD COLUMN car_cd_caixa_funcionario integer",
  /*  670 */ "CREATE SEQUENCE restaurante_pedido_impressora_rpi_cd_pedido_seq", // fails 42P07: the sequence exists: services list position 27
  /*  671 */ "ALTER TABLE administradora ADD COLUMN ADM_FL_CONTABILIZAR_FDS char(1)",
  /*  672 */ "ALTER TABLE restaurante_itens ADD COLUMN senha varchar(20)",
  /*  673 */ "ALTER TABLE abastecimentos ADD COLUMN QTDECBC numeric(18,3)",
  /*  674 */ "ALTER TABLE grupos ADD COLUMN pgr_bl_resgatar_cash_back boolean", // fails 42701: the column exists in the legacy base
  /*  675 */ "ALTER TABLE pedido ADD COLUMN ven_vl_iss numeric(18,3)", // fails 42701: the column exists: position 268
  /*  676 */ "ALTER TABLE produtos ADD COLUMN ptc_vl_pr_csll numeric(18,3)",
  /*  677 */ "ALTER TABLE itemped ADD COLUMN viv_vl_valor_voucher numeric(18,3)",
  /*  678 */ "ALTER TABLE produtos ADD COLUMN pun_fl_bc_preco_venda char(1)", // fails 42701: the column exists: position 258
  /*  679 */ "ALTER TABLE itemped ADD COLUMN vei_pr_mono_icms_ret numeric(18,3)", // fails 42701: the column exists: position 254
  /*  680 */ "ALTER TABLE abastecimentos ADD COLUMN abt_cd_concentrador integer",
  /*  681 */ "CREATE UNIQUE INDEX sat_ds_pedido_unique ON sat (sat_ds_pedido)",
  /*  682 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /*  683 */ "ALTER TABLE suprimento ADD COLUMN integracaoweb char(1)",
  /*  684 */ "ALTER TABLE pedido ADD COLUMN ven_vl_acrescimo_final numeric(18,3)",
  /*  685 */ "ALTER TABLE itemped ALTER COLUMN pontuacao TYPE numeric(19,4)",
  /*  686 */ "ALTER TABLE restaurante ADD COLUMN CER integer",
  /*  687 */ "ALTER TABLE pdv ADD COLUMN SITU char(1)",
  /*  688 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_codigo_banco varchar",
  /*  689 */ "ALTER TABLE financeiro ADD COLUMN not_fl_enviado char(1)",
  /*  690 */ "ALTER TABLE conta ADD COLUMN con_ds_md5 varchar",
  /*  691 */ "ALTER TABLE suprimento ADD COLUMN cmo_ds_historico varchar",
  /*  692 */ "ALTER TABLE bombas ADD COLUMN tipo_cartao char(1)",
  /*  693 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_fundo_caixa numeric(18,3), ADD COLUMN san_vl_atual_troco_troca_val numeric(18,3)",
  /*  694 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_cd_id_pontocash integer",
  /*  695 */ "ALTER TABLE afericao ADD COLUMN AFE_VL_ENCERRANTE numeric(18,3)",
  /*  696 */ "ALTER TABLE nfce ADD COLUMN NFC_TX_MOTIVO text", // fails 42701: the column exists in the legacy base
  /*  697 */ "ALTER TABLE clientes ADD COLUMN cli_bl_descontar_irrf_nfe_saida boolean",
  /*  698 */ "ALTER TABLE pedido ALTER COLUMN COO_CONFERENCIA TYPE bigint",
  /*  699 */ "ALTER TABLE empresa ADD COLUMN unn_bl_produto_desbloqueado boolean DEFAULT false",
  /*  700 */ "ALTER TABLE pedido ALTER COLUMN turno TYPE varchar(3)",
  /*  701 */ "ALTER TABLE chequesd ADD COLUMN cqt_cd_caixa_funcionario integer, ADD COLUMN cqt_ds_funcionario varchar",
  /*  702 */ "ALTER TABLE restaurante ADD COLUMN data_hora_abertura timestamp",
  /*  703 */ "ALTER TABLE empresa ADD COLUMN unn_cd_pre_venda_dias_aberta integer", // fails 42701: the column exists: position 249
  /*  704 */ "ALTER TABLE cheques ADD COLUMN chq_bl_sangrado boolean",
  /*  705 */ "ALTER TABLE descontos ADD COLUMN ppe_vl_ate numeric(18,3)",
  /*  706 */ "ALTER TABLE bombas ADD COLUMN FORMASPGTO varchar(100)",
  /*  707 */ "ALTER TABLE conta ADD COLUMN con_bl_recebe_transferencia boolean",
  /*  708 */ "ALTER TABLE nfce ADD COLUMN NFC_CD_NOTA integer",
  /*  709 */ "ALTER TABLE tipor ADD COLUMN valor_desconto numeric(18,3), ADD COLUMN valor_acrescimo numeric(18,3)",
  /*  710 */ "ALTER TABLE bombas ADD COLUMN preco_b numeric(18,3)", // fails 42701: the column exists: services list position 48
  /*  711 */ "ALTER TABLE prazos ADD COLUMN pra_vl_pr_max_troco numeric(18,3)",
  /*  712 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_tipo_logradouro varchar",
  /*  713 */ "ALTER TABLE concentrador ADD COLUMN CON_TS_ULTIMALEITURA timestamp",
  /*  714 */ "ALTER TABLE fechacaixa ADD COLUMN cai_ts_abertura timestamp",
  /*  715 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_caixa_funcionario integer",
  /*  716 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_unico_pontocash varchar", // fails 42701: the column exists: position 300
  /*  717 */ "ALTER TABLE cartes ALTER COLUMN CAR_DS_NUMERO_CONTROLE TYPE text",
  /*  718 */ "ALTER TABLE cliente_motorista ADD COLUMN CLM_DS_SENHA varchar",
  /*  719 */ "ALTER TABLE abastecimentos ADD COLUMN abt_bl_venda_cancelada boolean",
  /*  720 */ "ALTER TABLE financeiro ADD COLUMN not_fl_tipo char(1)",
  /*  721 */ "ALTER TABLE produtos ADD COLUMN pun_bl_ducha boolean", // fails 42701: the column exists: services list position 87
  /*  722 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_caixa_funcionario_gerado integer",
  /*  723 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_telefone varchar",
  /*  724 */ "ALTER TABLE empresa ADD COLUMN tlo_cd_estabelecimento integer", // fails 42701: the column exists: services list position 9
  /*  725 */ "ALTER TABLE abastecimentos ADD COLUMN FLAGCLASSIFICA char(1)",
  /*  726 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_cd_caixa_funcionario integer",
  /*  727 */ "DROP VIEW preco_especial_cortesia",
  /*  728 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_voucher_cibus varchar",
  /*  729 */ "CREATE SEQUENCE tmpay_nsu",
  /*  730 */ "CREATE INDEX nfce_nfc_dt_recibo ON nfce (nfc_dt_recibo)",
  /*  731 */ "ALTER TABLE funcionarios ADD COLUMN fun_ds_ref_cofre varchar",
  /*  732 */ "ALTER TABLE clientes ADD COLUMN cli_bl_mot_exige_motorista boolean",
  /*  733 */ "ALTER TABLE produtos ADD COLUMN ptc_vl_pr_bc_csll numeric(18,3)",
  /*  734 */ "ALTER TABLE prazos ADD COLUMN pra_ds_produto_tef varchar",
  /*  735 */ "ALTER TABLE sangria_caixa ADD COLUMN cre_vl_vale numeric(18,3)",
  /*  736 */ "ALTER TABLE itemped ALTER COLUMN valunit TYPE numeric(19,4)",
  /*  737 */ "CREATE INDEX sat_chave ON sat (sat_ds_chave)",
  /*  738 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_prazo_preco_especial integer",
  /*  739 */ "ALTER TABLE grupos ADD COLUMN pgr_ds_nome_cartao_frota varchar",
  /*  740 */ "ALTER TABLE agregado ADD COLUMN clv_cd_inter_dias_abastecimento integer",
  /*  741 */ "ALTER TABLE cartes ADD COLUMN numero_vale integer",
  /*  742 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_agencia varchar",
  /*  743 */ "ALTER TABLE itemped ADD COLUMN viv_ds_tipo_voucher varchar", // fails 42701: the column exists: position 275
  /*  744 */ "ALTER TABLE restaurante_itens ADD COLUMN rsi_virtual char(1)",
  /*  745 */ "ALTER TABLE cheques ADD COLUMN chq_cd_caixa_funcionario integer",
  /*  746 */ "ALTER TABLE empresa ADD COLUMN unn_fl_ativo char(1) DEFAULT 'S'", // fails 42701: the column exists: services list position 53
  /*  747 */ "ALTER TABLE itemped ADD COLUMN vvl_ds_tipo_voucher varchar",
  /*  748 */ "ALTER TABLE afericao ADD COLUMN AFE_DS_MOTIVO varchar",
  /*  749 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_imagem integer",
  /*  750 */ "ALTER TABLE preco_programado ADD COLUMN AUTORIZADA char(1)",
  /*  751 */ "ALTER TABLE administradora ADD COLUMN adm_bl_ticketlog boolean",
  /*  752 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_mfe_chave_requisicao varchar", // fails 42701: the column exists: services list position 155
  /*  753 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /*  754 */ "ALTER TABLE pdv ADD COLUMN pdv_fl_fechamento_turno_pdv char(1)", // fails 42701: the column exists: position 351
  /*  755 */ "ALTER TABLE clientes ADD COLUMN cli_bl_emite_nfce_identif boolean", // fails 42701: the column exists: position 276
  /*  756 */ "ALTER TABLE restaurante_itens ADD COLUMN cancelamento_enviado char(1)",
  /*  757 */ "ALTER TABLE bombas ADD COLUMN PDVAUX varchar(3)",
  /*  758 */ "ALTER TABLE pedido ADD COLUMN ven_cd_delivery_venda integer",
  /*  759 */ "ALTER TABLE pdv ADD COLUMN pdv_cd_ppi integer", // fails 42701: the column exists: services list position 209
  /*  760 */ "CREATE INDEX nfce_nfc_fl_status ON nfce (nfc_fl_status)",
  /*  761 */ "ALTER TABLE bombas ADD COLUMN bic_ts_ultima_falha timestamp",
  /*  762 */ "ALTER TABLE agregado ADD COLUMN cvc_cd_cliente_centro_custo integer",
  /*  763 */ "ALTER TABLE fechabomba ADD COLUMN ID_BOMBAS_SUBSTITUICAO integer",
  /*  764 */ "ALTER TABLE prazos ADD COLUMN pra_cd_cmp_sat integer", // fails 42701: the column exists: services list position 205
  /*  765 */ "ALTER TABLE cheques ADD COLUMN numero_vale integer",
  /*  766 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_celular varchar",
  /*  767 */ "ALTER TABLE cartao_preco ADD COLUMN crp_fl_tipo_preco char(1)",
  /*  768 */ "ALTER TABLE concentrador ADD COLUMN CON_FL_DUPLA_IDENTIFICACAO char(1)",
  /*  769 */ "ALTER TABLE financeiro ADD COLUMN not_bl_sangrado boolean",
  /*  770 */ "ALTER TABLE pedido ADD COLUMN ven_bl_resgate_cashback_cibus boolean", // fails 42701: the column exists: position 352
  /*  771 */ "ALTER TABLE tipor ADD COLUMN valor_total numeric(18,3)",
  /*  772 */ "ALTER TABLE suprimento ADD COLUMN cmo_cd_plano_conta integer",
  /*  773 */ "ALTER TABLE nfce ADD COLUMN nfc_tx_xml_cancelamento text",
  /*  774 */ "ALTER TABLE clientes ADD COLUMN cli_fl_exige_centro_custo char(1)", // fails 42701: the column exists: position 349
  /*  775 */ "ALTER TABLE clientes ADD COLUMN cli_cd_regra_preco integer",
  /*  776 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_mfe_chave_acesso_validador varchar", // fails 42701: the column exists: services list position 161
  /*  777 */ "ALTER TABLE funcionarios ADD COLUMN fun_fl_expira_senha char(1)",
  /*  778 */ "ALTER TABLE carta ADD COLUMN cta_bl_sangrado boolean",
  /*  779 */ "ALTER TABLE clientes ALTER COLUMN cgccpf TYPE varchar(20)",
  /*  780 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_turno char(1)",
  /*  781 */ "CREATE OR REPLACE FUNCTION set_abt_vl_preco_cadastro() RETURNS trigger AS $$ BEGIN IF NEW.abt_vl_preco_cadastro IS NULL OR NEW.abt_vl_preco_cadastro = 0 THEN NEW.abt_vl_preco_cadastro := coalesce((SELECT p.valvenda FROM produtos p WHERE p.codpro = coalesce(NEW.codprooriginal, NEW.codpro)), NEW.pu); END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /*  782 */ "ALTER TABLE produtos_insumos ADD COLUMN variavel char(1)",
  /*  783 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_cliente_grupo integer",
  /*  784 */ "ALTER TABLE itemped ADD COLUMN vvl_ds_voucher varchar",
  /*  785 */ "ALTER TABLE afericao ADD COLUMN AFE_CD_ABASTECIMENTO integer",
  /*  786 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_geracao_voucher_novenovepop varchar",
  /*  787 */ "CREATE SEQUENCE itemped_kit",
  /*  788 */ "ALTER TABLE fechacaixa ADD COLUMN cai_ts_fechamento timestamp",
  /*  789 */ "ALTER TABLE preco_programado ADD COLUMN alp_fl_confirmacao_pdv char(1)",
  /*  790 */ "ALTER TABLE pdv ADD COLUMN pdv_dt_validade_session_code date", // fails 42701: the column exists: services list position 247
  /*  791 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_referencia varchar",
  /*  792 */ "ALTER TABLE creditoscliente ADD COLUMN val_fl_tipo_documento_gerado char(1)",
  /*  793 */ "ALTER TABLE itemped ADD COLUMN vei_vl_preco_venda_a numeric(18,3)", // fails 42701: the column exists: position 293
  /*  794 */ "ALTER TABLE empresa ADD COLUMN unn_ds_cibus_token varchar(500)", // fails 42701: the column exists: services list position 59
  /*  795 */ "ALTER TABLE pedido ADD COLUMN ven_ds_transacao_premmia varchar",
  /*  796 */ "ALTER TABLE produtos ADD COLUMN brp_ds_posicao_livre varchar",
  /*  797 */ "ALTER TABLE cliente_motorista ADD COLUMN CLM_FL_EXIGE_SENHA char(1)",
  /*  798 */ "ALTER TABLE PRODUTOS_INSUMOS ADD CONSTRAINT PK_PRODUTOS_INSUMOS PRIMARY KEY (CODPRO, CODPRO_INSUMO)",
  /*  799 */ "ALTER TABLE agregado ADD COLUMN LIMITECREDITO numeric(18,3)",
  /*  800 */ "ALTER TABLE sangria_caixa ADD COLUMN cre_cd_conta integer",
  /*  801 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_bl_fundo_caixa boolean",
  /*  802 */ "ALTER TABLE pedido ALTER COLUMN ven_tx_inf_complementar TYPE text",
  /*  803 */ "ALTER TABLE restaurante ADD COLUMN data_hora_fechamento timestamp",
  /*  804 */ "ALTER TABLE cartes ADD COLUMN CAR_TS_TEF timestamp",
  /*  805 */ "ALTER TABLE conta ADD COLUMN con_bl_sangria_pdv boolean",
  /*  806 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_numero_conta varchar",
  /*  807 */ "ALTER TABLE LOGECF ADD COLUMN ITEM integer",
  /*  808 */ "ALTER TABLE itemped ALTER COLUMN pcusto TYPE numeric(19,4)",
  /*  809 */ "ALTER TABLE empresa ADD COLUMN scn_cd_id_filial integer", // fails 42701: the column exists: services list position 6
  /*  810 */ "ALTER TABLE produtos ADD COLUMN pro_cd_imagem integer", // fails 42701: the column exists: position 321
  /*  811 */ "ALTER TABLE abastecimentos ADD COLUMN MD5 varchar(32)",
  /*  812 */ "ALTER TABLE cartes ADD COLUMN cd_prepago integer",
  /*  813 */ "ALTER TABLE fechabomba ADD COLUMN SITU char(1)",
  /*  814 */ "ALTER TABLE cartes ALTER COLUMN autoriza TYPE varchar(50)",
  /*  815 */ "ALTER TABLE chequesd ADD COLUMN chp_cd_pdv integer",
  /*  816 */ "ALTER TABLE bombas ADD COLUMN VOLUMENF numeric(18,3)", // fails 42701: the column exists: position 327
  /*  817 */ "ALTER TABLE prazos ADD COLUMN pra_cd_tpag_nfce integer", // fails 42701: the column exists: services list position 282
  /*  818 */ "ALTER TABLE DESCONTOS ADD CONSTRAINT PK_DESCONTOS PRIMARY KEY (CONTROLE)",
  /*  819 */ "ALTER TABLE chequesd ADD COLUMN chp_vl_novo_valor numeric(18,3)",
  /*  820 */ "ALTER TABLE administradora ADD COLUMN tla_cd_estabelecimento integer",
  /*  821 */ "ALTER TABLE PAFECF_BLOCOXREDUCAOZ ADD COLUMN ECF varchar(20)",
  /*  822 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_a numeric(18,3)", // fails 42701: the column exists: services list position 228
  /*  823 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_client_secret varchar", // fails 42701: the column exists: position 463
  /*  824 */ "ALTER TABLE abastecimentos ADD COLUMN EI char(1)", // fails 42701: the column exists: position 434
  /*  825 */ "ALTER TABLE agregado ADD COLUMN CLV_VL_LIMITE_LITROS numeric(18,3)", // fails 42701: the column exists: position 406
  /*  826 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_pdv varchar(3)",
  /*  827 */ "ALTER TABLE produtos_insumos ADD COLUMN itens_variavel integer",
  /*  828 */ "ALTER TABLE creditoscliente ADD COLUMN val_ds_documento_gerado varchar",
  /*  829 */ "ALTER TABLE DESCONTOS DROP CONSTRAINT PK_DESCONTOS",
  /*  830 */ "ALTER TABLE suprimento ADD COLUMN cmo_cd_caixa_funcionario integer",
  /*  831 */ "CREATE INDEX sat_pedido ON sat (sat_ds_pedido)",
  /*  832 */ "ALTER TABLE clientes ADD COLUMN cli_bl_emite_nfe_op_externa boolean",
  /*  833 */ "ALTER TABLE carta ADD COLUMN cta_cd_caixa_funcionario integer",
  /*  834 */ "ALTER TABLE administradora ADD COLUMN adm_vl_taxa_troca numeric(18,3)",
  /*  835 */ "ALTER TABLE pedido ADD COLUMN ven_fl_integracao_novenove char(1)",
  /*  836 */ "DROP VIEW preco_especial_cortesia",
  /*  837 */ "ALTER TABLE agregado ADD COLUMN clv_dt_oleo_trocado date",
  /*  838 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_fl_integracaoweb char(1)",
  /*  839 */ "ALTER TABLE conta ADD COLUMN con_bl_sangria_cofre boolean", // fails 42701: the column exists: services list position 273
  /*  840 */ "ALTER TABLE cliente_motorista ADD COLUMN clm_fl_exige_biometria char(1)",
  /*  841 */ "ALTER TABLE itemped ADD COLUMN vei_vl_acrescimo_bruto numeric(18,3)", // fails 42701: the column exists: position 400
  /*  842 */ "CREATE SEQUENCE venda_veiculo_vve_cd_venda_veiculo_seq",
  /*  843 */ "ALTER TABLE bombas ADD COLUMN bic_fl_ativo char(1)", // fails 42701: the column exists: position 416
  /*  844 */ "ALTER TABLE bombas_substituicao ADD COLUMN MD5 varchar(32)",
  /*  845 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_voucher_novenovepop varchar",
  /*  846 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_fl_tipo_documento char(1)",
  /*  847 */ "ALTER TABLE itemped ALTER COLUMN vei_vl_fiscal TYPE numeric(19,4)",
  /*  848 */ "ALTER TABLE sangria_caixa ADD COLUMN HSMOV time",
  /*  849 */ "ALTER TABLE cartes ADD COLUMN car_bl_sangrado boolean", // fails 42701: the column exists: position 396
  /*  850 */ "ALTER TABLE empresa ADD COLUMN ipp_js_component text", // fails 42701: the column exists: position 401
  /*  851 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_cpf_cnpj varchar", // fails 42701: the column exists: position 430
  /*  852 */ "ALTER TABLE clientes ADD COLUMN cli_fl_pontuar_motoristas char(1)", // fails 42701: the column exists: position 447
  /*  853 */ "ALTER TABLE restaurante ADD COLUMN observacoes varchar(250)",
  /*  854 */ "ALTER TABLE cartes ALTER COLUMN car_cd_id_pagamento_mfe TYPE bigint",
  /*  855 */ "ALTER TABLE afericao ADD COLUMN AFE_CD_ID_DESCONTINUIDADE integer",
  /*  856 */ "ALTER TABLE produtos_insumos DROP CONSTRAINT produtos_insumos_fk_produtos_insumo",
  /*  857 */ "ALTER TABLE itemped ADD COLUMN vei_ds_codigo_benef varchar",
  /*  858 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_cd_concentrador integer",
  /*  859 */ "ALTER TABLE clientes ALTER COLUMN inscest TYPE varchar(30)",
  /*  860 */ "ALTER TABLE nfce ADD COLUMN nfc_cd_serie integer",
  /*  861 */ "ALTER TABLE restaurante_itens ADD COLUMN jvendaitem text",
  /*  862 */ "removeprecoespecial ", // fails 42601: a placeholder, no statement
  /*  863 */ "removeprecoespecial2 ", // fails 42601: a placeholder, no statement
  /*  864 */ "ALTER TABLE tipor ADD COLUMN totalizador_parcial varchar(10)",
  /*  865 */ "ALTER TABLE empresa ADD COLUMN gfu_ds_idaplicativo varchar(100)",
  /*  866 */ "ALTER TABLE pedido ALTER COLUMN ven_ds_identificacao_fidelidade TYPE text",
  /*  867 */ "ALTER TABLE produtos ADD COLUMN pti_vl_pr_red_bc_icms_st numeric(18,3)", // fails 42701: the column exists: services list position 101
  /*  868 */ "asdfzxcv", // fails 42601: a placeholder, no statement
  /*  869 */ "ALTER TABLE nfsai ADD COLUMN pdv varchar(3)",
  /*  870 */ "ALTER TABLE despesa_pista ADD COLUMN cmo_cd_plano_conta integer",
  /*  871 */ "CREATE OR REPLACE FUNCTION abastecimentos_fc_string_full_duplicata() RETURNS trigger AS $$ BEGIN IF EXISTS (SELECT 1 FROM abastecimentos a WHERE a.string_full = NEW.string_full) THEN NEW.imprimiu := 'X'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /*  872 */ "ALTER TABLE LOGECF ADD COLUMN DATA date",
  /*  873 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_transferencia numeric(18,3)",
  /*  874 */ "CREATE INDEX nfce_nfc_cd_serie ON nfce (nfc_cd_serie)",
  /*  875 */ "ALTER TABLE RESTAURANTE_ITENS ADD CONSTRAINT PK_RESTAURANTE_ITENS PRIMARY KEY (ID)",
  /*  876 */ "ALTER TABLE financeiro ADD COLUMN not_cd_caixa_funcionario integer",
  /*  877 */ "ALTER TABLE funcionarios ADD COLUMN fun_dt_expira_senha date",
  /*  878 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_produto_sub_grupo integer",
  /*  879 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_email varchar",
  /*  880 */ "ALTER TABLE produtos ADD COLUMN pti_cd_produto_tribut_icms integer",
  /*  881 */ "CREATE INDEX sat_status ON sat (sat_fl_status)",
  /*  882 */ "UPDATE PRODUTOS SET PRO_DS_REFERENCIA = CODPRO WHERE PRO_DS_REFERENCIA IS NULL",
  /*  883 */ "ALTER TABLE cartao_preco ADD COLUMN crp_ds_prazo_referencia varchar",
  /*  884 */ "ALTER TABLE preco_programado ADD COLUMN APP_VL_TABELA_PRECO numeric(18,3)", // fails 42701: the column exists: services list position 143
  /*  885 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_voucher varchar", // fails 42701: the column exists: position 422
  /*  886 */ "ALTER TABLE cartes ADD COLUMN car_ds_rede varchar",
  /*  887 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_imagem_sub_grupoa integer",
  /*  888 */ "ALTER TABLE bombas ADD COLUMN bic_bl_sem_parar boolean", // fails 42701: the column exists: services list position 82
  /*  889 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_pre_pago integer",
  /*  890 */ "ALTER TABLE pdv ADD COLUMN pdv_cd_conta integer",
  /*  891 */ "ALTER TABLE concentrador ADD COLUMN con_bl_leitura_abast_bloq boolean", // fails 42701: the column exists: services list position 56
  /*  892 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_ds_cod_concentrador varchar", // fails 42701: the column exists: services list position 163
  /*  893 */ "ALTER TABLE fechacaixa ADD COLUMN CAI_CD_TURNO integer",
  /*  894 */ "ALTER TABLE cartes ADD COLUMN car_ds_vencimento_cartao varchar", // fails 42701: the column exists: position 466
  /*  895 */ "ALTER TABLE cheques ADD COLUMN chq_fl_tipo_inclusao char(1) DEFAULT 'P'",
  /*  896 */ "ALTER TABLE agregado ADD COLUMN MOTORISTA_VINCULADO char(1)",
  /*  897 */ "ALTER TABLE clientes ALTER COLUMN avisofrentista TYPE varchar(100)",
  /*  898 */ "ALTER TABLE restaurante ADD COLUMN res_pdv varchar(3)",
  /*  899 */ "ALTER TABLE afericao ADD COLUMN AFE_VL_QUANTIDADE_AFERIDA numeric(18,3)",
  /*  900 */ "ALTER TABLE clientes ADD COLUMN cli_bl_vei_exige_qrcode boolean", // fails 42701: the column exists: position 518
  /*  901 */ "ALTER TABLE sangria_caixa ADD COLUMN cre_ts_coleta timestamp",
  /*  902 */ "ALTER TABLE LOGECF ADD COLUMN CODPRO varchar(5)",
  /*  903 */ "ALTER TABLE formaspagrecebida ADD COLUMN MD5 varchar(32)", // fails 42701: the column exists: position 453
  /*  904 */ "ALTER TABLE comanda ADD COLUMN cmd_cd_centro_custo integer",
  /*  905 */ "ALTER TABLE prazos ADD COLUMN pra_bl_gerar_cashback boolean",
  /*  906 */ "ALTER TABLE creditoscliente ADD COLUMN PEDIDOUSADO varchar(8)",
  /*  907 */ "ALTER TABLE empresa ADD COLUMN gfu_ds_identificador varchar(100)",
  /*  908 */ "ALTER TABLE bombas_substituicao ADD COLUMN nome_interventor varchar(60)",
  /*  909 */ "ALTER TABLE itemped ALTER COLUMN vei_ds_chave_integracao TYPE text",
  /*  910 */ "ALTER TABLE creditoscliente ALTER COLUMN turnogerado TYPE varchar(3)",
  /*  911 */ "ALTER TABLE DESCONTOS ADD CONSTRAINT PK_DESCONTOS PRIMARY KEY (CONTROLE)",
  /*  912 */ " ", // fails -: no statement
  /*  913 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_cd_idq integer",
  /*  914 */ "ALTER TABLE preco_especial_individual ADD COLUMN transacao char(1)",
  /*  915 */ "ALTER TABLE chequesd ADD COLUMN chp_dt_novo_bom_para date",
  /*  916 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_fidelidade_voucher varchar",
  /*  917 */ "ALTER TABLE concentrador ADD COLUMN con_bl_atualizar_horario boolean", // fails 42701: the column exists: services list position 156
  /*  918 */ "CREATE SEQUENCE formaspagrecebida_vep_cd_controle",
  /*  919 */ "ALTER TABLE preco_especial ADD COLUMN PRAZO varchar(3)",
  /*  920 */ "ALTER TABLE nfce ADD COLUMN nfc_cd_tentativas_envio integer",
  /*  921 */ "DROP TRIGGER IF EXISTS tri_pedido_bins ON pedido",
  /*  922 */ "ALTER TABLE pedido ADD COLUMN ven_ds_fidelidade varchar", // fails 42701: the column exists: position 524
  /*  923 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_cartao_1 varchar(30)", // fails 42701: the column exists: position 491
  /*  924 */ "UPDATE grupos SET pgr_bl_resgatar_cash_back = true WHERE pgr_bl_resgatar_cash_back IS NULL",
  /*  925 */ "ALTER TABLE administradora ADD COLUMN adm_bl_perc_troca_valor boolean",
  /*  926 */ "ALTER TABLE financeiro ADD COLUMN ncf_ds_numero_documento varchar",
  /*  927 */ "ALTER TABLE restaurante_itens DROP CONSTRAINT PK_RESTAURANTE_ITENS",
  /*  928 */ "ALTER TABLE agregado ADD COLUMN CLV_FL_EXIGE_MOTORISTA char(1)", // fails 42701: the column exists: position 512
  /*  929 */ "ALTER TABLE bombas ADD COLUMN bic_fl_gera_multiplicador char(1)", // fails 42701: the column exists: position 502
  /*  930 */ "ALTER TABLE preco_programado ADD COLUMN APP_VL_TABELA_PRECO_ANTERIOR numeric(18,3)", // fails 42701: the column exists: services list position 167
  /*  931 */ "ALTER TABLE PAFECF_A2 ADD COLUMN IDECF integer",
  /*  932 */ "ALTER TABLE cartes ADD COLUMN car_ds_doc_troca_valores varchar",
  /*  933 */ "UPDATE PRODUTOS SET PRO_DS_REFERENCIA = CODPRO WHERE PRO_DS_REFERENCIA IS NULL",
  /*  934 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_bl_sangrado boolean",
  /*  935 */ "ALTER TABLE fechacaixa ADD COLUMN cai_cd_caixa integer",
  /*  936 */ "ALTER TABLE cartao_preco ADD COLUMN crp_fl_tipo_transacao char(1)",
  /*  937 */ "ALTER TABLE carta ADD COLUMN cta_vl_peso_chegada numeric(18,3)",
  /*  938 */ "ALTER TABLE nfsai ADD COLUMN MOVIMENTO date",
  /*  939 */ "ALTER TABLE sat ADD COLUMN sat_cd_pdv integer",
  /*  940 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_ds_documento varchar",
  /*  941 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_imagem_sub_grupob integer",
  /*  942 */ "ALTER TABLE descontos ADD COLUMN ppi_fl_bc_preco_venda char(1)",
  /*  943 */ "ALTER TABLE despesa_pista ADD COLUMN pedido varchar(8)",
  /*  944 */ "ALTER TABLE clientes ADD COLUMN cun_vl_limite_reais_disponivel numeric(18,3)",
  /*  945 */ "ALTER TABLE pedido ALTER COLUMN ordemabastecimento TYPE bigint",
  /*  946 */ "CREATE OR REPLACE FUNCTION abastecimentos_fc_pago() RETURNS trigger AS $$ BEGIN IF NEW.imprimiu IS NULL AND EXISTS (SELECT 1 FROM itemped i WHERE i.idabast = NEW.controle) THEN RAISE EXCEPTION 'Abastecimento já foi finalizado em outra venda'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /*  947 */ "ALTER TABLE produtos_insumos ADD COLUMN id integer",
  /*  948 */ "ALTER TABLE fechabomba ADD COLUMN pdv varchar(3)",
  /*  949 */ "ALTER TABLE sangria_caixa ADD COLUMN DATAEMISSAO date",
  /*  950 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_b numeric(18,3)", // fails 42701: the column exists: services list position 231
  /*  951 */ "CREATE VIEW view_usuario AS SELECT matr, nome FROM funcionarios",
  /*  952 */ "ALTER TABLE operacoes ALTER COLUMN integracaoweb SET DEFAULT 'N'",
  /*  953 */ "CREATE INDEX sat_pdv ON sat (sat_cd_pdv)",
  /*  954 */ "ALTER TABLE operacoes ADD COLUMN DOCUMENTO varchar(20)",
  /*  955 */ "ALTER TABLE creditoscliente ADD COLUMN val_fl_tipo_documento_usado char(1)",
  /*  956 */ "ALTER TABLE produtos_insumos DROP CONSTRAINT PK_PRODUTOS_INSUMOS",
  /*  957 */ "ALTER TABLE tipor ADD COLUMN cancelado char(1)",
  /*  958 */ "ALTER TABLE carta ALTER COLUMN turno TYPE varchar(3)",
  /*  959 */ "CREATE INDEX alteracao_preco_cartao_apc_ds_cartao ON alteracao_preco_cartao (apc_ds_cartao)",
  /*  960 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pr_icms_efet numeric(18,3)", // fails 42701: the column exists: position 449
  /*  961 */ "ALTER TABLE pdv ADD COLUMN pdv_bl_alterado boolean",
  /*  962 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_pdv varchar", // fails 42701: the column exists: position 499
  /*  963 */ "ALTER TABLE itemped ADD COLUMN vei_cd_motivo_desoneracao integer",
  /*  964 */ "DO $$ BEGIN IF EXISTS (SELECT 1 FROM nfce WHERE nfc_cd_protocolo IS NOT NULL) THEN ALTER TABLE nfce RENAME COLUMN nfc_cd_protocolo TO nfc_cd_protocolo_legado_964; ALTER TABLE nfce ALTER COLUMN nfc_cd_protocolo_legado_964 DROP NOT NULL; ELSE ALTER TABLE nfce DROP COLUMN nfc_cd_protocolo; END IF; END $$",
  /*  965 */ "CREATE INDEX sat_cancelamento_pedido ON sat_cancelamento (sac_ds_pedido)",
  /*  966 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_contato varchar",
  /*  967 */ "ALTER TABLE produtos ADD COLUMN prs_vl_sorteio_a_cada numeric(18,3)", // fails 42701: the column exists: position 481
  /*  968 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_integracaoweb char(1)",
  /*  969 */ "ALTER TABLE pedido ADD COLUMN ven_vl_acrescimo_supertroco numeric(18,2)",
  /*  970 */ "ALTER TABLE cheques ADD COLUMN cd_prepago integer",
  /*  971 */ "ALTER TABLE conta ADD COLUMN con_ds_chave_brantix_bank varchar",
  /*  972 */ "ALTER TABLE cliente_motorista ADD COLUMN clm_pontuacao_acumulada numeric(18,3)",
  /*  973 */ "ALTER TABLE PAFECF_BLOCOXREDUCAOZ ADD COLUMN rz_ds_recibo varchar",
  /*  974 */ "ALTER TABLE descontos ADD COLUMN DES_FL_PRODUTO char(1)", // fails 42701: the column exists: position 543
  /*  975 */ "ALTER TABLE produtos ADD COLUMN pun_ds_unidade_tributavel varchar",
  /*  976 */ "ALTER TABLE prazos ADD COLUMN INDICE_FORMAPAGAMENTO_ECF varchar(2)", // fails 42701: the column exists: position 492
  /*  977 */ "ALTER TABLE administradora ADD COLUMN IDQ integer", // fails 42701: the column exists: position 474
  /*  978 */ "ALTER TABLE empresa ADD COLUMN scn_data_envio date", // fails 42701: the column exists: position 487
  /*  979 */ "UPDATE grupos SET pgr_bl_cash_back = true WHERE pgr_bl_cash_back IS NULL",
  /*  980 */ "ALTER TABLE funcionarios ADD COLUMN fun_cd_dias_expira_senha integer",
  /*  981 */ "ALTER TABLE cartes ALTER COLUMN numero_vale TYPE bigint",
  /*  982 */ "CREATE INDEX nfce_nfc_fl_nexorial ON nfce (nfc_fl_nexorial)",
  /*  983 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /*  984 */ "ALTER TABLE sangria_caixa ALTER COLUMN integracaoweb SET", // fails 42601: its SET clause is incomplete
  /*  985 */ "CREATE INDEX alteracao_preco_cartao_apc_ds_sensor ON alteracao_preco_cartao (apc_ds_sensor)",
  /*  986 */ "ALTER TABLE restaurante_itens ADD COLUMN enviado_para_expedicao char(1)",
  /*  987 */ "ALTER TABLE preco_especial_individual ADD COLUMN ptp_fl_bc_preco_venda char(1)",
  /*  988 */ "DROP VIEW view_usuario",
  /*  989 */ "ALTER TABLE produto_sub_grupo ADD COLUMN psg_cd_produto_sub_grupo_pai integer",
  /*  990 */ "ALTER TABLE PAFECF_A2 ADD COLUMN REFERENCIA varchar(20)",
  /*  991 */ "ALTER TABLE suprimento ADD COLUMN cmo_fl_tipo_documento char(1)",
  /*  992 */ "SELECT setval('TRANSFERENCIA_BANCARIA_TRB_CD_TRANSFERENCIA_BANCARIA_seq', (SELECT max(trb_cd_transferencia_bancaria) FROM transferencia_bancaria)) WHERE (SELECT max(trb_cd_transferencia_bancaria) FROM transferencia_bancaria) > (SELECT last_value FROM TRANSFERENCIA_BANCARIA_TRB_CD_TRANSFERENCIA_BANCARIA_seq)",
  /*  993 */ "ALTER TABLE bombas ADD COLUMN bic_ds_ip_sem_parar varchar", // fails 42701: the column exists: services list position 90
  /*  994 */ "ALTER TABLE PAFECF_BLOCOXREDUCAOZ ADD COLUMN rz_bl_recibo_validado boolean",
  /*  995 */ "ALTER TABLE agregado ADD COLUMN CLV_FL_VALIDAKM char(1)",
  /*  996 */ "COMMENT ON COLUMN transferencia_bancaria.trb_cd_tipo_inclusao IS '0-Manual, 1-Automatica, 2-Troca de valores'",
  /*  997 */ "ALTER TABLE configpista ADD COLUMN integracaoweb char(1)",
  /*  998 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_sequencia integer", // fails 42701: the column exists: position 571
  /*  999 */ "ALTER TABLE financeiro ADD COLUMN not_ds_assinatura_base64 varchar",
  /* 1000 */ "ALTER TABLE DESCONTINUIDADE_ENCERRANTE ADD COLUMN SITU char(1)",
  /* 1001 */ "ALTER TABLE preco_especial ADD COLUMN tipo char(1)",
  /* 1002 */ "ALTER TABLE produtos ADD COLUMN pun_vl_conversao_tributavel numeric(18,3)",
  /* 1003 */ "ALTER TABLE IBPT ADD COLUMN ALIQESTADUAL numeric(18,3)",
  /* 1004 */ "ALTER TABLE bombas ADD COLUMN bic_ts_ultima_integracao timestamp",
  /* 1005 */ "ALTER TABLE clientes ADD COLUMN cli_bl_descontar_irrf_nfe_saida boolean", // fails 42701: the column exists: position 697
  /* 1006 */ "ALTER TABLE tipor ADD COLUMN COO integer", // fails 42701: the column exists: position 556
  /* 1007 */ "ALTER TABLE restaurante_itens ADD COLUMN rei_ds_id_quenara varchar",
  /* 1008 */ "ALTER TABLE afericao ADD COLUMN AFE_VL_ENCERRANTE numeric(18,3)", // fails 42701: the column exists: position 695
  /* 1009 */ "ALTER TABLE creditoscliente ADD COLUMN val_ds_documento_usado varchar",
  /* 1010 */ "ALTER TABLE prazos ADD COLUMN pra_cd_prazo_tabela_preco integer", // fails 42701: the column exists: position 651
  /* 1011 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_vl_preco_alterado numeric(18,3)", // fails 42701: the column exists: services list position 208
  /* 1012 */ "ALTER TABLE tabela_preco_produto ADD COLUMN transacao char(1)",
  /* 1013 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_mfe_chave_requisicao varchar", // fails 42701: the column exists: services list position 155
  /* 1014 */ "ALTER TABLE descontos ADD COLUMN ppe_fl_bc_preco_venda char(1)",
  /* 1015 */ "ALTER TABLE afericao ADD COLUMN afe_cd_caixa_funcionario integer",
  /* 1016 */ "COMMENT ON COLUMN preset_bico_bomba.situacao IS 'P-Pendente, E-Enviado, C-Cancelado, F-Finalizado'",
  /* 1017 */ "CREATE INDEX estoque_idx ON saldo_estoque (sal_cd_estoque)",
  /* 1018 */ "ALTER TABLE funcionarios ADD COLUMN fun_ds_integracaoweb varchar", // fails 42701: the column exists: position 622
  /* 1019 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_unico_supertroco varchar",
  /* 1020 */ "ALTER TABLE restaurante ALTER COLUMN data_abertura SET DEFAULT CURRENT_DATE",
  /* 1021 */ "ALTER TABLE suprimento ADD COLUMN cmo_ds_documento varchar",
  /* 1022 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_cd_documento integer", // fails 42701: the column exists: position 585
  /* 1023 */ "ALTER TABLE restaurante ADD COLUMN MD5 varchar(32)", // fails 42701: the column exists: position 643
  /* 1024 */ "DROP VIEW IF EXISTS view_produto",
  /* 1025 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_c numeric(18,3)", // fails 42701: the column exists: services list position 233
  /* 1026 */ "ALTER TABLE ITEMSAI ADD COLUMN CFOP1 varchar(4)",
  /* 1027 */ "ALTER TABLE restaurante ADD COLUMN res_bl_pdvauto boolean",
  /* 1028 */ "CREATE INDEX FORMASPAGRECEBIDA_IDX1 ON FORMASPAGRECEBIDA (PEDIDO)",
  /* 1029 */ "ALTER TABLE nfsai ADD COLUMN turno char(1)", // fails 42701: the column exists in the legacy base
  /* 1030 */ "CREATE INDEX sat_sat_cd_numero_sat_cd_numero_serie_idx ON sat (sat_cd_numero, sat_cd_numero_serie)",
  /* 1031 */ "ALTER TABLE pedido ADD CONSTRAINT pedido_codi_key UNIQUE (codi)",
  /* 1032 */ "ALTER TABLE itemped ADD COLUMN vei_ds_codigo_premmia varchar", // fails 42701: the column exists: position 567
  /* 1033 */ "UPDATE PRODUTOS SET PRO_DS_REFERENCIA = CODPRO WHERE PRO_DS_REFERENCIA IS NULL",
  /* 1034 */ "ALTER TABLE carta ADD COLUMN cta_js_dados_calculo text",
  /* 1035 */ "ALTER TABLE abastecimento_pre_pago ADD COLUMN abp_bl_desconto boolean NOT NULL DEFAULT false",
  /* 1036 */ "ALTER TABLE fechacaixa ADD COLUMN cai_fl_liberado_data_posterior char(1)",
  /* 1037 */ "ALTER TABLE suprimento ADD COLUMN CODCLI varchar(6)", // fails 42701: the column exists: position 644
  /* 1038 */ "ALTER TABLE conta ADD COLUMN con_ds_md5 varchar", // fails 42701: the column exists: position 690
  /* 1039 */ "ALTER TABLE nfce ADD COLUMN NFC_DS_MOTIVO_CANCELAMENTO varchar", // fails 42701: the column exists: position 592
  /* 1040 */ "ALTER TABLE empresa ADD COLUMN unn_cd_codigo_sem_parar integer", // fails 42701: the column exists: services list position 39
  /* 1041 */ "ALTER TABLE tabela_preco ADD COLUMN prt_bl_ativo boolean",
  /* 1042 */ "ALTER TABLE prazos ADD COLUMN pra_bl_contabilizar_fds boolean",
  /* 1043 */ "ALTER TABLE abastecimentos ALTER COLUMN turno TYPE varchar(3)",
  /* 1044 */ "UPDATE nfce SET nfc_cd_serie = 1 WHERE nfc_cd_serie IS NULL",
  /* 1045 */ "ALTER TABLE sangria_caixa ADD COLUMN san_js_cedulas text",
  /* 1046 */ "COMMENT ON COLUMN bombas.bom_ds_referencia IS 'Referencia da bomba no concentrador'",
  /* 1047 */ "ALTER TABLE cartes ALTER COLUMN car_ds_bandeira TYPE text",
  /* 1048 */ "ALTER TABLE pedido DROP CONSTRAINT pedido_fk_ecf",
  /* 1049 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_imagem_sub_grupoc integer",
  /* 1050 */ "1", // fails 42601: a placeholder, no statement
  /* 1051 */ "2", // fails 42601: a placeholder, no statement
  /* 1052 */ "3", // fails 42601: a placeholder, no statement
  /* 1053 */ "4", // fails 42601: a placeholder, no statement
  /* 1054 */ "5", // fails 42601: a placeholder, no statement
  /* 1055 */ "6", // fails 42601: a placeholder, no statement
  /* 1056 */ "7", // fails 42601: a placeholder, no statement
  /* 1057 */ "8", // fails 42601: a placeholder, no statement
  /* 1058 */ "9", // fails 42601: a placeholder, no statement
  /* 1059 */ "10", // fails 42601: a placeholder, no statement
  /* 1060 */ "11", // fails 42601: a placeholder, no statement
  /* 1061 */ "12", // fails 42601: a placeholder, no statement
  /* 1062 */ "13", // fails 42601: a placeholder, no statement
  /* 1063 */ "14", // fails 42601: a placeholder, no statement
  /* 1064 */ "15", // fails 42601: a placeholder, no statement
  /* 1065 */ "16", // fails 42601: a placeholder, no statement
  /* 1066 */ "17", // fails 42601: a placeholder, no statement
  /* 1067 */ "18", // fails 42601: a placeholder, no statement
  /* 1068 */ "19", // fails 42601: a placeholder, no statement
  /* 1069 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_bl_destaca_dados_abaste boolean", // fails 42701: the column exists: services list position 183
  /* 1070 */ "DROP INDEX descontos_codcli_idx",
  /* 1071 */ "DO $$ BEGIN IF EXISTS (SELECT 1 FROM nfce WHERE nfc_ds_motivo IS NOT NULL) THEN ALTER TABLE nfce RENAME COLUMN nfc_ds_motivo TO nfc_ds_motivo_legado_1071; ALTER TABLE nfce ALTER COLUMN nfc_ds_motivo_legado_1071 DROP NOT NULL; ELSE ALTER TABLE nfce DROP COLUMN nfc_ds_motivo; END IF; END $$",
  /* 1072 */ "CREATE UNIQUE INDEX nfce_serie_numero ON nfce (nfc_cd_serie, nfc_cd_nota)",
  /* 1073 */ "ALTER TABLE abastecimentos ADD COLUMN CONTROLE_ORIGEM integer", // fails 42701: the column exists: position 629
  /* 1074 */ "ALTER TABLE financeiro ALTER COLUMN turno TYPE varchar(3)",
  /* 1075 */ "UPDATE operacoes SET integracaoweb = 'N' WHERE integracaoweb IS NULL",
  /* 1076 */ "UPDATE configpista SET valor_padrao = (SELECT v.valor_configuracao FROM configpista v WHERE v.chave = 'PDV_FORMA_PAGTO_VENDARAPIDA' AND v.pdv IS NULL) WHERE chave = 'PDV_FORMA_PAGTO_ALT_V' AND pdv IS NULL AND coalesce(valor_padrao, '') = ''",
  /* 1077 */ "ALTER TABLE funcionarios ADD COLUMN fun_vl_desconto_maximo numeric(18,3)",
  /* 1078 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_cd_controle integer",
  /* 1079 */ "ALTER TABLE bombas ADD COLUMN bic_cd_concentrador integer", // fails 42701: the column exists: position 660
  /* 1080 */ "ALTER TABLE conta ADD COLUMN con_bl_suprimento_pdv boolean",
  /* 1081 */ "ALTER TABLE cheques ADD COLUMN numero_ordem_pagamento integer",
  /* 1082 */ "CREATE INDEX venda_mobile_item_vmi_cd_venda_mobile_idx ON venda_mobile_item (vmi_cd_venda_mobile)",
  /* 1083 */ "CREATE INDEX IDXCIDADE ON CEP (CIDADE)",
  /* 1084 */ "ALTER TABLE cliente_motorista ADD COLUMN clm_ds_integracaoweb varchar",
  /* 1085 */ "ALTER TABLE restaurante_itens ADD COLUMN valor_complementos numeric(18,3)", // fails 42701: the column exists: position 641
  /* 1086 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_funcionario_gerador varchar(5)",
  /* 1087 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_session_code varchar", // fails 42701: the column exists: services list position 168
  /* 1088 */ "ALTER TABLE tanques ADD COLUMN TAN_VL_QUANTIDADE_FIM numeric(18,3)",
  /* 1089 */ "DROP VIEW IF EXISTS view_funcionario",
  /* 1090 */ "ALTER TABLE vale_funcionario ADD CONSTRAINT vale_funcionario_fk_funcionario FOREIGN KEY (vlf_ds_funcionario) REFERENCES funcionarios (matr)",
  /* 1091 */ "ALTER TABLE comanda ADD COLUMN cmd_bl_entrada boolean",
  /* 1092 */ "ALTER TABLE concentrador ADD COLUMN con_cd_idq integer",
  /* 1093 */ "ALTER TABLE cartes ADD COLUMN car_bl_resposta_fiscal boolean", // fails 42701: the column exists: position 579
  /* 1094 */ "ALTER TABLE nfce ADD COLUMN nfc_tx_url_qrcode text",
  /* 1095 */ "ALTER TABLE financeiro ADD COLUMN not_ds_placa varchar", // fails 42701: the column exists: position 603
  /* 1096 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_telefone_cliente varchar", // fails 42701: the column exists: position 619
  /* 1097 */ "ALTER TABLE itemped ALTER COLUMN vvl_ds_voucher TYPE text",
  /* 1098 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_fl_cadastrar_cliente char(1)", // fails 42701: the column exists: position 606
  /* 1099 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_vale integer",
  /* 1100 */ "ALTER TABLE administradora ADD COLUMN adm_fl_permite_troco char(1)", // fails 42701: the column exists: position 593
  /* 1101 */ "ALTER TABLE carta ALTER COLUMN motorista TYPE varchar(60)",
  /* 1102 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_ds_pdv_referencia varchar",
  /* 1103 */ "ALTER TABLE bombas_substituicao ADD COLUMN enviado char(1)",
  /* 1104 */ "ALTER TABLE clientes ALTER COLUMN pontuacao_acumulada TYPE numeric(19,4)",
  /* 1105 */ "DROP VIEW preco_especial_cortesia",
  /* 1106 */ "ALTER TABLE fechabomba ADD COLUMN FEC_CD_ID_DESCONTINUIDADE integer",
  /* 1107 */ "CREATE SEQUENCE itemped_vei_cd_controle",
  /* 1108 */ "ALTER TABLE operacoes ALTER COLUMN turno TYPE varchar(3)",
  /* 1109 */ "ALTER TABLE administradora ADD COLUMN adm_bl_cashback_zelvaro_promo boolean",
  /* 1110 */ "UPDATE produtos SET pro_vl_fator_premiacao = 1 WHERE pro_vl_fator_premiacao IS NULL",
  /* 1111 */ "ALTER TABLE ECF ADD COLUMN ECFVENDABRUTA_UZ numeric(18,3)",
  /* 1112 */ "ALTER TABLE produtos_insumos ADD COLUMN descricao varchar(100)",
  /* 1113 */ "CREATE INDEX sat_cancelamento_chave ON sat_cancelamento (sac_ds_chave)",
  /* 1114 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_resgatar_cash_back SET NOT NULL",
  /* 1115 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_cd_grupo_cliente integer",
  /* 1116 */ "ALTER TABLE restaurante_pedido_impressora ADD COLUMN rpi_bl_cancelado boolean", // fails 42701: the column exists: services list position 239
  /* 1117 */ "ALTER TABLE centrocusto ADD COLUMN IDQ integer",
  /* 1118 */ "ALTER TABLE clientes ADD COLUMN cun_vl_limite_reais numeric(18,3)",
  /* 1119 */ "ALTER TABLE empresa ADD COLUMN unn_ds_pagpix_cnpj varchar(18)",
  /* 1120 */ "DROP VIEW IF EXISTS view_pdv",
  /* 1121 */ "ALTER TABLE operacoes ADD COLUMN informacoes text",
  /* 1122 */ "ALTER TABLE despesa_pista ALTER COLUMN turno TYPE varchar(3)",
  /* 1123 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_prazo_preco_especial integer", // fails 42701: the column exists: position 738
  /* 1124 */ "ALTER TABLE produtos ADD COLUMN ptc_vl_pr_ir numeric(18,3)", // fails 42701: the column exists: position 613
  /* 1125 */ "ALTER TABLE DESCONTOS DROP CONSTRAINT PK_DESCONTOS",
  /* 1126 */ "ALTER TABLE tipor ADD COLUMN valor_cancelado numeric(18,3)",
  /* 1127 */ "ALTER TABLE LOGECF ADD COLUMN RETORNO_ECF varchar(100)",
  /* 1128 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_disponivel numeric(18,3)", // fails 42701: the column exists: position 513
  /* 1129 */ "DROP VIEW IF EXISTS view_prazo",
  /* 1130 */ "UPDATE pedido SET vendedor = coalesce((SELECT f.matricula FROM fechacaixa f WHERE f.cai_cd_caixa = pedido.ven_cd_caixa), CASE WHEN pedido.integracaoweb = 'S' THEN '00001' END) WHERE vendedor IS NULL",
  /* 1131 */ "CREATE INDEX transferencia_bancaria_idx_ven_ds_referencia ON transferencia_bancaria (ven_ds_referencia)",
  /* 1132 */ "ALTER TABLE cartao_preco ADD COLUMN crp_cd_cartao_preco integer",
  /* 1133 */ "ALTER TABLE pedido ADD COLUMN ven_vl_acrescimo_final numeric(18,3)", // fails 42701: the column exists: position 684
  /* 1134 */ "ALTER TABLE chequesd ALTER COLUMN turno TYPE varchar(3)",
  /* 1135 */ "ALTER TABLE produtos_insumos ADD CONSTRAINT produtos_insumos_pk PRIMARY KEY (id)",
  /* 1136 */ "ALTER TABLE agregado ADD COLUMN clv_bl_dias_abastecimento boolean", // fails 42701: the column exists: position 650
  /* 1137 */ "CREATE OR REPLACE FUNCTION abastecimentos_valida() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'permission denied'; END; $$ LANGUAGE plpgsql",
  /* 1138 */ "ALTER TABLE sat ADD COLUMN sat_cd_numero_sessao integer", // fails 42701: the column exists: services list position 180
  /* 1139 */ "ALTER TABLE itemped ADD COLUMN vei_vl_icms_desonerado numeric(18,3)",
  /* 1140 */ "ALTER TABLE chequesd ADD COLUMN chp_cd_funcionario_troco integer",
  /* 1141 */ "ALTER TABLE cartes ADD COLUMN car_cd_venda_prazo integer", // fails 42701: the column exists in the legacy base
  /* 1142 */ "ALTER TABLE cheques ALTER COLUMN turno TYPE varchar(3)",
  /* 1143 */ "ALTER TABLE grupos ADD COLUMN pgr_bl_resgatar_cash_back boolean", // fails 42701: the column exists in the legacy base
  /* 1144 */ "DROP VIEW IF EXISTS view_cliente",
  /* 1145 */ "UPDATE sat SET sat_cd_pdv = (SELECT p.idq FROM pdv p WHERE p.codpdv = lpad(left(sat.sat_ds_pedido, 1), 3, '0')) WHERE sat_cd_pdv IS NULL",
  /* 1146 */ "ALTER TABLE despesa_pista ADD COLUMN cmo_cd_caixa_funcionario integer",
  /* 1147 */ "ALTER TABLE preco_programado ADD COLUMN APP_VL_PRECO_VENDA_C numeric(18,3)", // fails 42701: the column exists: services list position 193
  /* 1148 */ "ALTER TABLE pedido ALTER COLUMN ven_tx_observacao TYPE text",
  /* 1149 */ "ALTER TABLE restaurante_itens DROP CONSTRAINT PK_RESTAURANTE_ITENS", // fails 42704: dropped at position 927
  /* 1150 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_token_sanvitron varchar",
  /* 1151 */ "ALTER TABLE creditoscliente ALTER COLUMN turnousado TYPE varchar(3)",
  /* 1152 */ "DROP FUNCTION IF EXISTS valida_pedido_turno_aberto()",
  /* 1153 */ "ALTER TABLE agregado ADD COLUMN clv_cd_capacidade_tanque integer",
  /* 1154 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_cash_back SET NOT NULL",
  /* 1155 */ "CREATE SCHEMA movimento AUTHORIZATION postgres",
  /* 1156 */ "CREATE TABLE movimento.prevenda (pve_cd_venda integer NOT NULL PRIMARY KEY, pve_dt_venda date, pve_fl_situacao char(1), pve_ds_cliente varchar, pve_vl_total numeric(18,3))",
  /* 1157 */ "CREATE TABLE movimento.prevenda_item (pvi_cd_venda integer NOT NULL, pvi_cd_item integer NOT NULL, pvi_ds_produto varchar, pvi_vl_quantidade numeric(18,3), pvi_vl_valor numeric(18,3), pvi_fl_situacao char(1))",
  /* 1158 */ "CREATE TABLE movimento.prevenda_prazo (ppr_cd_venda integer NOT NULL, ppr_ds_prazo varchar, ppr_vl_valor numeric(18,3))",
  /* 1159 */ "CREATE TABLE premiacao_acumulada (pac_cd_premiacao_acumulada integer NOT NULL PRIMARY KEY, pac_ds_descricao varchar, pac_dt_inicio date, pac_dt_fim date)",
  /* 1160 */ "CREATE TABLE premiacao_acumulada_item (pai_cd_premiacao_acumulada_item integer NOT NULL PRIMARY KEY, pai_cd_premiacao_acumulada integer, pai_ds_produto varchar, pai_vl_quant_min_premiacao numeric(18,3), pai_vl_fator_premiacao numeric(18,3))",
  /* 1161 */ "CREATE TABLE cliente_premiacao_acumulada (cpa_cd_cliente_premiacao_acumulada integer NOT NULL PRIMARY KEY, cpa_ds_cliente varchar, cpa_cd_premiacao_acumulada integer, cpa_vl_saldo numeric(18,3))",
  /* 1162 */ "CREATE TABLE centro_custo_cliente (ccl_cd_centro_custo_cliente integer NOT NULL PRIMARY KEY, ccl_ds_cliente varchar, ccl_ds_descricao varchar)",
  /* 1163 */ "CREATE TABLE fechamento_turno_pdv (ftp_cd_fechamento_turno_pdv integer NOT NULL PRIMARY KEY, ftp_ds_pdv varchar, ftp_dt_data date, ftp_ds_turno varchar)",
  /* 1164 */ "CREATE TABLE caixa_movimento (cmo_cd_caixa_movimento integer NOT NULL PRIMARY KEY, cmo_cd_caixa integer, cmo_vl_valor numeric(18,3), cmo_ds_historico varchar, cmo_cd_plano_conta integer NOT NULL)", // fails 42P07: the table exists in the legacy base
  /* 1165 */ "CREATE TABLE sat_equipamento (sae_cd_sat_equipamento serial PRIMARY KEY, sae_ds_descricao varchar, sae_ds_serie varchar, sae_ds_codigo_ativacao varchar)", // fails 42P07: the table exists in the legacy base
  /* 1166 */ "CREATE TABLE cliente_centro_custo (ccc_cd_cliente_centro_custo integer NOT NULL PRIMARY KEY, ccc_ds_cliente varchar, ccc_ds_descricao varchar)",
  /* 1167 */ "CREATE TABLE venda_centro_custo (vcc_cd_venda_centro_custo integer NOT NULL PRIMARY KEY, vcc_ds_pedido varchar, vcc_cd_centro_custo integer)",
  /* 1168 */ "CREATE TABLE pre_pago (pre_cd_pre_pago integer NOT NULL PRIMARY KEY, pre_ds_cliente varchar, pre_vl_valor numeric(18,3), pre_ts_evento timestamp DEFAULT now())",
  /* 1169 */ "CREATE TABLE sistema_registro (sre_cd_registro INTEGER NOT NULL, sre_ts_servidor TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), sre_ts_inicio TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), sre_ts_fim TIMESTAMP WITHOUT TIME ZONE, sre_ds_ip VARCHAR(20), sre_ds_nomeip VARCHAR(50), sre_ds_app VARCHAR(50), sre_ds_versao VARCHAR(50), sre_ds_usuario VARCHAR(3), CONSTRAINT sistema_registro_pkey PRIMARY KEY (sre_cd_registro))",
  /* 1170 */ "CREATE TABLE sistema_exception (sie_cd_exception SERIAL NOT NULL, sie_cd_registro INTEGER NOT NULL, sie_ts_servidor TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), sie_ts_evento TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), sie_ds_tipo VARCHAR(20), sie_ds_classe VARCHAR(200), sie_ds_unit VARCHAR(200), sie_ds_formulario VARCHAR(200), sie_ds_componente VARCHAR(200), sie_ds_descricao TEXT, CONSTRAINT sistema_exception_pkey PRIMARY KEY (sie_cd_exception))",
  /* 1171 */ "CREATE TABLE centro_custo_produto (ccp_cd_centro_custo_produto integer NOT NULL PRIMARY KEY, ccp_cd_centro_custo integer, ccp_cd_produto integer)",
  /* 1172 */ "CREATE TABLE sistema_versao (siv_cd_sistema_versao SERIAL, siv_ds_referencia VARCHAR(100), siv_ds_versao VARCHAR(15), siv_ds_link VARCHAR(250), CONSTRAINT sistema_versao_pkey PRIMARY KEY (siv_cd_sistema_versao))",
  /* 1173 */ "CREATE TABLE deposito_cofre (dec_cd_deposito_cofre integer NOT NULL PRIMARY KEY, dec_ts_deposito timestamp, dec_vl_valor numeric(18,3), dec_ds_funcionario varchar)",
  /* 1174 */ "CREATE TABLE biometria (bio_cd_biometria integer NOT NULL PRIMARY KEY, bio_cd_registro integer, bio_cd_dedo integer, bio_fl_tipo char(1), bio_bt_digital bytea)",
  /* 1175 */ "CREATE TABLE biometria (bio_cd_biometria integer NOT NULL PRIMARY KEY, bio_cd_registro integer, bio_cd_dedo integer, bio_fl_tipo char(1), bio_bt_digital bytea)", // fails 42P07: the table exists: position 1174
  /* 1176 */ "CREATE TABLE caixa_funcionario (cxf_cd_caixa_funcionario integer NOT NULL PRIMARY KEY, cxf_cd_caixa integer, cxf_ds_funcionario varchar, cxf_ts_abertura timestamp)",
  /* 1177 */ "CREATE TABLE caixa_funcionario (cxf_cd_caixa_funcionario integer NOT NULL PRIMARY KEY, cxf_cd_caixa integer, cxf_ds_funcionario varchar, cxf_ts_abertura timestamp)", // fails 42P07: the table exists: position 1176
  /* 1178 */ "CREATE TABLE atalhos_pdv (atl_cd_atalho integer NOT NULL PRIMARY KEY, atl_ds_classe varchar, atl_ds_objeto varchar, atl_ds_atalho varchar, atl_ds_atalho_padrao varchar, atl_ds_descricao varchar)",
  /* 1179 */ "CREATE TABLE transferencia_bancaria (trb_cd_transferencia_bancaria serial NOT NULL, trb_ds_documento varchar, ven_ds_referencia varchar NOT NULL, trb_vl_valor numeric(18,3), trb_ts_evento timestamp, trb_cd_banco integer)", // fails 42P07: the table exists in the legacy base
  /* 1180 */ "CREATE TABLE conta (con_cd_conta integer NOT NULL PRIMARY KEY, con_ds_descricao varchar, con_ds_banco varchar)", // fails 42P07: the table exists in the legacy base
  /* 1181 */ "CREATE TABLE preset_bico_bomba (idpreset serial PRIMARY KEY, bico varchar(3), tipo char(1), situacao char(1), valor numeric(18,3), quantidade numeric(18,3), preco_especial numeric(18,3), pbb_cd_tipo_preset integer, pbb_ts_cadastro timestamp DEFAULT now())", // fails 42P07: the table exists: services list position 23
  /* 1182 */ "CREATE TABLE PRAZO_ADMINISTRADORA (pad_cd_prazo_administradora integer NOT NULL PRIMARY KEY, pad_ds_prazo varchar, pad_ds_administradora varchar)",
  /* 1183 */ "CREATE TABLE produto_localizacao (plc_cd_produto_localizacao integer NOT NULL PRIMARY KEY, plc_ds_descricao varchar)",
  /* 1184 */ "CREATE TABLE produto_localizacao_item (pli_cd_produto_localizacao_item integer NOT NULL PRIMARY KEY, pli_cd_produto_localizacao integer, pli_cd_produto integer)",
  /* 1185 */ "CREATE TABLE ordem_pagamento (ord_cd_ordem_pagamento integer NOT NULL PRIMARY KEY, ord_ds_cnpj_cpf varchar(20) NOT NULL, ord_ds_favorecido varchar(100) NOT NULL, ord_ds_agencia varchar(10) NOT NULL, ord_ds_conta_favorecido varchar(20) NOT NULL, ord_cd_banco integer NOT NULL, ord_vl_valor numeric(18,3))",
  /* 1186 */ "CREATE TABLE troca_valores (trv_cd_troca_valores integer NOT NULL PRIMARY KEY, trv_ts_evento timestamp DEFAULT now(), trv_vl_entrada numeric(18,3), trv_vl_saida numeric(18,3))",
  /* 1187 */ "CREATE TABLE cheque_troco_caixa (ctv_cd_cheque_troco_caixa integer NOT NULL PRIMARY KEY, ctv_cd_cheque integer, ctv_cd_caixa integer)",
  /* 1188 */ "CREATE TABLE cfop (cfo_cd_cfop integer NOT NULL PRIMARY KEY, cfo_ds_descricao varchar)",
  /* 1189 */ "CREATE TABLE funcionario_prazo (fpr_cd_funcionario_prazo integer NOT NULL PRIMARY KEY, fpr_ds_funcionario varchar, fpr_ds_prazo varchar)",
  /* 1190 */ "CREATE TABLE cartao_afericao (caf_cd_cartao_afericao integer NOT NULL PRIMARY KEY, caf_ds_cartao varchar, caf_ds_bico varchar)",
  /* 1191 */ "CREATE TABLE tanque_medida_manual (tmm_cd_tanque_medida_manual integer NOT NULL PRIMARY KEY, tmm_cd_tanque integer, tmm_ts_medida timestamp, tmm_vl_medida numeric(18,3))",
  /* 1192 */ "CREATE TABLE restaurante_conferencia_impressora (rci_cd_restaurante_conferencia integer NOT NULL PRIMARY KEY, rci_cd_mesa integer, rci_ts_impressao timestamp)",
  /* 1193 */ "CREATE TABLE restaurante_conferencia_impressora (rci_cd_restaurante_conferencia integer NOT NULL PRIMARY KEY, rci_cd_mesa integer, rci_ts_impressao timestamp)", // fails 42P07: the table exists: position 1192
  /* 1194 */ "CREATE TABLE complementos (cpm_cd_complemento integer NOT NULL PRIMARY KEY, cpm_ds_descricao varchar, cpm_vl_valor numeric(18,3))",
  /* 1195 */ "CREATE TABLE observacoes_preparo (obp_cd_observacao_preparo integer NOT NULL PRIMARY KEY, obp_ds_descricao varchar)",
  /* 1196 */ "CREATE TABLE produto_complementos (pcm_cd_produto_complemento integer NOT NULL PRIMARY KEY, pcm_cd_produto integer, pcm_cd_complemento integer)",
  /* 1197 */ "CREATE TABLE produto_observacoes_preparo (pop_cd_produto_observacao integer NOT NULL PRIMARY KEY, pop_cd_produto integer, pop_cd_observacao_preparo integer)",
  /* 1198 */ "CREATE TABLE venda_item_variavel (viv_cd_venda_item_variavel integer NOT NULL PRIMARY KEY, viv_cd_itemped integer, viv_ds_produto varchar, viv_vl_quantidade numeric(18,3))",
  /* 1199 */ "CREATE TABLE venda_item_observacao (vio_cd_venda_item_observacao integer NOT NULL PRIMARY KEY, vio_cd_itemped integer, vio_ds_observacao varchar)",
  /* 1200 */ "CREATE TABLE restaurante_complementos_itens_mesas (rcm_cd_complemento_item_mesa integer NOT NULL PRIMARY KEY, rcm_cd_item integer, rcm_cd_complemento integer, rcm_vl_quantidade numeric(18,3))",
  /* 1201 */ "CREATE TABLE restaurante_itens_observacoes (rio_cd_item_observacao integer NOT NULL PRIMARY KEY, rio_cd_item integer, rio_ds_observacao varchar)",
  /* 1202 */ "CREATE TABLE restaurante_itens_observacoes (rio_cd_item_observacao integer NOT NULL PRIMARY KEY, rio_cd_item integer, rio_ds_observacao varchar)", // fails 42P07: the table exists: position 1201
  /* 1203 */ "CREATE TABLE comanda (cmd_cd_comanda serial PRIMARY KEY, cmd_ds_numero varchar, cmd_fl_situacao char(1))", // fails 42P07: the table exists: services list position 46
  /* 1204 */ "CREATE TABLE venda_motorista (vmo_cd_venda_motorista serial PRIMARY KEY, vmo_ds_pedido varchar, vmo_ds_motorista varchar, vmo_ds_placa varchar)",
  /* 1205 */ "CREATE TABLE pdv_bico (pdb_cd_pdv_bico integer NOT NULL PRIMARY KEY, pdb_ds_pdv varchar, pdb_ds_bico varchar)",
  /* 1206 */ "CREATE TABLE venda_atual (vna_cd_venda_atual integer NOT NULL PRIMARY KEY, vna_ds_pdv varchar, vna_tx_venda text)",
  /* 1207 */ "CREATE TABLE prazo_tabela_preco (ptb_cd_prazo_tabela_preco integer NOT NULL PRIMARY KEY, ptb_ds_prazo varchar, ptb_cd_tabela_preco integer)",
  /* 1208 */ "CREATE TABLE administradora_parcelamento (apa_cd_administradora_parcelamento integer NOT NULL PRIMARY KEY, apa_ds_administradora varchar, apa_cd_parcelas integer, apa_vl_taxa numeric(18,3))",
  /* 1209 */ "CREATE TABLE pix_pre_pago (ppp_cd_pix_pre_pago integer NOT NULL, ppp_ds_txid varchar, ppp_vl_valor numeric(18,3), ppp_ts_evento timestamp)",
  /* 1210 */ "CREATE TABLE produto_integracao (pin_cd_produto_integracao integer NOT NULL PRIMARY KEY, pin_cd_produto integer, pin_cd_integracao integer)",
  /* 1211 */ "CREATE TABLE venda_cupom (vdc_cd_venda_cupom integer NOT NULL PRIMARY KEY, vdc_ds_pedido varchar, vdc_ds_cupom varchar, vdc_fl_tipo char(1))",
  /* 1212 */ "CREATE TABLE venda_valor (vvl_cd_venda_valor integer NOT NULL PRIMARY KEY, vvl_ds_pedido varchar, vvl_vl_valor numeric(18,3), vvl_fl_tipo char(1))",
  /* 1213 */ "CREATE TABLE cupom_desconto (cud_cd_cupom_desconto integer NOT NULL PRIMARY KEY, cud_ds_codigo varchar, cud_vl_desconto numeric(18,3), cud_dt_validade date)",
  /* 1214 */ "CREATE TABLE cupom_desconto_produto (cdp_cd_cupom_desconto_produto integer NOT NULL PRIMARY KEY, cdp_cd_cupom_desconto integer, cdp_cd_produto integer)",
  /* 1215 */ "CREATE TABLE recebe_operacao (opr_cd_recebe_operacao integer NOT NULL PRIMARY KEY, opr_ds_cliente varchar, opr_ds_funcionario varchar, opr_ds_pdv varchar, opr_vl_valor numeric(18,3), opr_ts_evento timestamp)",
  /* 1216 */ "CREATE TABLE texto_impressora (tim_cd_texto_impressora serial PRIMARY KEY, tim_ds_descricao varchar, tim_tx_texto text)", // fails 42P07: the table exists: services list position 77
  /* 1217 */ "CREATE TABLE saque_cofre (sqc_cd_saque_cofre serial PRIMARY KEY, sqc_ts_saque timestamp DEFAULT now(), sqc_vl_valor numeric(18,3), sqc_ds_funcionario varchar)", // fails 42P07: the table exists: services list position 78
  /* 1218 */ "CREATE TABLE preco_tarvex (ptx_cd_preco_tarvex integer NOT NULL PRIMARY KEY, ptx_cd_produto integer, ptx_vl_preco numeric(18,3))",
  /* 1219 */ "CREATE TABLE imagem_status_bico (isb_cd_imagem_status_bico integer NOT NULL PRIMARY KEY, isb_ds_status varchar, isb_bt_imagem bytea)",
  /* 1220 */ "CREATE TABLE venda_abasteceai (vab_cd_venda_abasteceai integer NOT NULL PRIMARY KEY, vab_ds_qr_code varchar NOT NULL, vab_ds_id_transacao varchar NOT NULL, vab_vl_valor numeric(18,3))",
  /* 1221 */ "CREATE TABLE cripto (cri_cd_cripto serial PRIMARY KEY, cri_id_registro varchar, cri_ds_valor varchar)", // fails 42P07: the table exists: services list position 94
  /* 1222 */ "CREATE TABLE indicador_registros (inr_cd_indicador_registros integer NOT NULL PRIMARY KEY, inr_ds_tabela varchar, inr_cd_registros integer)",
  /* 1223 */ "CREATE TABLE CLUB_PETRO_TRANSACAO (clp_cd_club_petro_transacao serial PRIMARY KEY, clp_ds_voucher varchar(50), clp_vl_desconto numeric(18,2), clp_vl_total numeric(18,2), clp_cd_id_automacao integer, clp_dt_abastecimento date)",
  /* 1224 */ "CREATE TABLE CLUB_PETRO_TRANSACAO (clp_cd_club_petro_transacao serial PRIMARY KEY, clp_ds_voucher varchar(50), clp_vl_desconto numeric(18,2), clp_vl_total numeric(18,2), clp_cd_id_automacao integer, clp_dt_abastecimento date)", // fails 42P07: the table exists: position 1223
  /* 1225 */ "CREATE TABLE sangria_exclusao (sex_cd_sangria_exclusao integer NOT NULL PRIMARY KEY, sex_ts_exclusao timestamp, sex_ds_funcionario varchar)",
  /* 1226 */ "CREATE TABLE venda_veiculo (vve_cd_venda_veiculo integer NOT NULL PRIMARY KEY, vve_ds_pedido varchar, vve_ds_placa varchar)",
  /* 1227 */ "CREATE TABLE cliente_grupo (clg_cd_cliente_grupo integer NOT NULL PRIMARY KEY, clg_ds_descricao varchar)",
  /* 1228 */ "CREATE TABLE cliente_grupo_cliente (cgc_cd_cliente_grupo_cliente integer NOT NULL PRIMARY KEY, cgc_cd_cliente_grupo integer, cgc_ds_cliente varchar)",
  /* 1229 */ "CREATE TABLE falha_integracao_bomba (fib_cd_falha_integracao_bomba integer NOT NULL PRIMARY KEY, fib_ts_falha timestamp, fib_ds_bico varchar, fib_tx_mensagem text)",
  /* 1230 */ "CREATE TABLE medidor_tanque (mdt_cd_medidor_tanque integer NOT NULL PRIMARY KEY, mdt_ds_descricao varchar, mdt_ds_porta varchar)",
  /* 1231 */ "CREATE TABLE medidor_tanque (mdt_cd_medidor_tanque integer NOT NULL PRIMARY KEY, mdt_ds_descricao varchar, mdt_ds_porta varchar)", // fails 42P07: the table exists: position 1230
  /* 1232 */ "CREATE TABLE venda_mercafacil (vmf_cd_venda_mercafacil integer NOT NULL PRIMARY KEY, vmf_ds_pedido varchar, vmf_tx_retorno text)",
  /* 1233 */ "CREATE TABLE promocao (prm_cd_promocao integer NOT NULL PRIMARY KEY, prm_ds_descricao varchar, prm_dt_inicio date, prm_dt_fim date)",
  /* 1234 */ "CREATE TABLE promocao (prm_cd_promocao integer NOT NULL PRIMARY KEY, prm_ds_descricao varchar, prm_dt_inicio date, prm_dt_fim date)", // fails 42P07: the table exists: position 1233
  /* 1235 */ "CREATE TABLE promocao (prm_cd_promocao integer NOT NULL PRIMARY KEY, prm_ds_descricao varchar, prm_dt_inicio date, prm_dt_fim date)", // fails 42P07: the table exists: position 1233
  /* 1236 */ "CREATE TABLE promocao_item (pri_cd_promocao_item integer NOT NULL PRIMARY KEY, pri_cd_promocao integer, pri_cd_produto integer, pri_vl_preco numeric(18,3))",
  /* 1237 */ "CREATE TABLE promocao_item (pri_cd_promocao_item integer NOT NULL PRIMARY KEY, pri_cd_promocao integer, pri_cd_produto integer, pri_vl_preco numeric(18,3))", // fails 42P07: the table exists: position 1236
  /* 1238 */ "CREATE TABLE promocao_item (pri_cd_promocao_item integer NOT NULL PRIMARY KEY, pri_cd_promocao integer, pri_cd_produto integer, pri_vl_preco numeric(18,3))", // fails 42P07: the table exists: position 1236
  /* 1239 */ "CREATE TABLE formaspagrecebida_parcial (fpp_cd_formaspagrecebida_parcial integer NOT NULL PRIMARY KEY, fpp_ds_pedido varchar, fpp_vl_valor numeric(18,3))",
  /* 1240 */ "CREATE TABLE venda_item_precos (vip_cd_venda_item_precos integer NOT NULL PRIMARY KEY, vip_cd_itemped integer)",
  /* 1241 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_pedido varchar",
  /* 1242 */ "CREATE TABLE premiacao_prazo (ppz_cd_premiacao_prazo integer NOT NULL PRIMARY KEY, ppz_ds_prazo varchar, ppz_vl_fator numeric(18,3))",
  /* 1243 */ "CREATE TABLE micro_terminal (mte_cd_micro_terminal integer NOT NULL PRIMARY KEY, mte_ds_descricao varchar, mte_ds_ip varchar)",
  /* 1244 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmVenda.actlstVenda' AND atl_ds_objeto = 'actAtivaDesativaNfe'",
  /* 1245 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_turno varchar",
  /* 1246 */ "CREATE TABLE plano_conta_transacao (pct_cd_plano_conta_transacao integer NOT NULL PRIMARY KEY, pct_cd_plano_conta integer, pct_ds_transacao varchar)",
  /* 1247 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_cnpj_cpf varchar",
  /* 1248 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_vl_desconto_digitado numeric(18,3)",
  /* 1249 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmVenda.actlstVenda' AND atl_ds_objeto = 'actFuncoes_AlterarPDV'",
  /* 1250 */ "CREATE TABLE tribut_icms_aliq_efetiva (tia_cd_tribut_icms_aliq_efetiva integer NOT NULL PRIMARY KEY, tia_ds_uf varchar, tia_vl_aliquota numeric(18,3))",
  /* 1251 */ "CREATE TABLE fidelidade (fdf_cd_fidelidade integer NOT NULL PRIMARY KEY, fdf_ds_descricao varchar, fdf_ds_url varchar)",
  /* 1252 */ "ALTER TABLE troca_valores ADD COLUMN trv_fl_integracaoweb char(1)",
  /* 1253 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_vl_acrescimo_digitado numeric(18,3)",
  /* 1254 */ "CREATE TABLE fidelidade (fdf_cd_fidelidade integer NOT NULL PRIMARY KEY, fdf_ds_descricao varchar, fdf_ds_url varchar)", // fails 42P07: the table exists: position 1251
  /* 1255 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmVenda.actlstVenda' AND atl_ds_objeto = 'actOutros_RecargaCelular'",
  /* 1256 */ "CREATE TABLE PRAZO_PARCELAMENTO (ppa_cd_prazo_parcelamento integer NOT NULL PRIMARY KEY, ppa_ds_prazo varchar, ppa_cd_parcelas integer)",
  /* 1257 */ "ALTER TABLE venda_valor ADD COLUMN vvl_ds_tipo_voucher varchar",
  /* 1258 */ "CREATE TABLE tribut_icms_inf_comp (tic_cd_tribut_icms_inf_comp integer NOT NULL PRIMARY KEY, tic_tx_informacao text)",
  /* 1259 */ "ALTER TABLE troca_valores ADD COLUMN trv_cd_idq integer",
  /* 1260 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_bl_orcamento boolean",
  /* 1261 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_pdv varchar",
  /* 1262 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_integracaoweb varchar",
  /* 1263 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'form_input_pagamento.actTemplate' AND atl_ds_objeto = 'actTemplateCancela'",
  /* 1264 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_e_cartao numeric(18,3)",
  /* 1265 */ "ALTER TABLE complementos ADD COLUMN cpm_ds_referencia varchar",
  /* 1266 */ "CREATE TABLE fornecedor (for_cd_fornecedor integer NOT NULL PRIMARY KEY, for_ds_razao_social varchar, for_ds_cnpj varchar)",
  /* 1267 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_saida_validos CHECK (trv_vl_saida >= 0)",
  /* 1268 */ "ALTER TABLE complementos ADD COLUMN cpm_cd_produto integer",
  /* 1269 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_cidade varchar",
  /* 1270 */ "ALTER TABLE atalhos_pdv ADD COLUMN atl_ds_ordem_grupo varchar",
  /* 1271 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_inscricao_estadual varchar(20)",
  /* 1272 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_operador varchar",
  /* 1273 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_entrada_validos CHECK (trv_vl_entrada >= 0)",
  /* 1274 */ "ALTER TABLE venda_valor ADD COLUMN vvl_ds_voucher varchar",
  /* 1275 */ "ALTER TABLE troca_valores DROP CONSTRAINT ordem_pagamento_valores_entrada_validos",
  /* 1276 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'form_input_pagamento.actTemplate' AND atl_ds_objeto = 'actTemplateConfirma'",
  /* 1277 */ "ALTER TABLE troca_valores DROP CONSTRAINT ordem_pagamento_valores_saida_validos",
  /* 1278 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_e_tef numeric(18,3)",
  /* 1279 */ "ALTER TABLE venda_item_precos ADD COLUMN vip_vl_fator_base numeric(18,3), ADD COLUMN vip_vl_valor_base numeric(18,3)",
  /* 1280 */ "ALTER TABLE produto_integracao ADD COLUMN pin_vl_preco_ticketlog numeric(18,3)",
  /* 1281 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_s_taxa numeric(18,3)",
  /* 1282 */ "CREATE TABLE fornecedor (for_cd_fornecedor integer NOT NULL PRIMARY KEY, for_ds_razao_social varchar, for_ds_cnpj varchar)", // fails 42P07: the table exists: position 1266
  /* 1283 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_saida_validos CHECK (trv_vl_saida >= 0 AND coalesce(trv_vl_s_taxa, 0) >= 0)",
  /* 1284 */ "ALTER TABLE pre_pago ADD COLUMN pre_cd_caixa_funcionario integer",
  /* 1285 */ "CREATE TABLE venda_item_voucher (viv_cd_venda_item_voucher integer NOT NULL PRIMARY KEY, viv_cd_itemped integer, viv_ds_voucher varchar, viv_vl_valor numeric(18,3))",
  /* 1286 */ "ALTER TABLE produto_integracao ADD COLUMN pin_cd_codigo_ticketlog integer",
  /* 1287 */ "ALTER TABLE venda_valor ADD COLUMN vvl_bl_fidelidade boolean",
  /* 1288 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_telefone varchar",
  /* 1289 */ "ALTER TABLE atalhos_pdv ADD COLUMN atl_cd_tag integer",
  /* 1290 */ "ALTER TABLE recebe_operacao ADD CONSTRAINT operacao_fk_cliente FOREIGN KEY (opr_ds_cliente) REFERENCES clientes (cli_cod_a)",
  /* 1291 */ "ALTER TABLE premiacao_acumulada ADD COLUMN pac_cd_tipo_minimo integer",
  /* 1292 */ "CREATE UNIQUE INDEX promocao_item_produto_unique_idx ON promocao_item (pri_cd_promocao, pri_cd_produto)",
  /* 1293 */ "ALTER TABLE ordem_pagamento ADD COLUMN ord_ts_inclusao timestamp",
  /* 1294 */ "ALTER TABLE venda_item_precos ADD COLUMN vip_vl_fator_venda numeric(18,3), ADD COLUMN vip_vl_desconto_referencia numeric(18,3)",
  /* 1295 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_entrada_validos CHECK (trv_vl_entrada >= 0 AND coalesce(trv_vl_e_cartao, 0) >= 0 AND coalesce(trv_vl_e_tef, 0) >= 0)",
  /* 1296 */ "ALTER TABLE complementos ADD COLUMN cpm_vl_quantidade numeric(18,3)",
  /* 1297 */ "CREATE INDEX prevenda_idx01 ON movimento.prevenda_item (pvi_cd_venda, pvi_cd_item)",
  /* 1298 */ "ALTER TABLE cliente_premiacao_acumulada ADD COLUMN cpa_vl_resgate_minimo numeric(18,3)",
  /* 1299 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmFuncoesPdv.actlstFuncoesPDV' AND atl_ds_objeto = 'actFuncaoOutros_AlterarPDV'",
  /* 1300 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_cnpj_cpf varchar", // fails 42701: the column exists: position 1247
  /* 1301 */ "ALTER TABLE troca_valores ADD COLUMN trv_cd_idq integer", // fails 42701: the column exists: position 1259
  /* 1302 */ "ALTER TABLE fidelidade ADD COLUMN fdf_ds_usuario varchar",
  /* 1303 */ "ALTER TABLE complementos ADD COLUMN cpm_ds_md5 varchar",
  /* 1304 */ "ALTER TABLE recebe_operacao ADD COLUMN OPR_DOCUMENTO varchar(20)",
  /* 1305 */ "CREATE UNIQUE INDEX promocao_item_produto_unique_idx ON promocao_item (pri_cd_promocao, pri_cd_produto)", // fails 42P07: the index exists: position 1292
  /* 1306 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_e_transferencia_bancaria numeric(18,3)",
  /* 1307 */ "ALTER TABLE venda_atual ADD COLUMN vna_bl_finalizada boolean",
  /* 1308 */ "ALTER TABLE troca_valores DROP CONSTRAINT ordem_pagamento_valores_entrada_validos",
  /* 1309 */ "ALTER TABLE troca_valores DROP CONSTRAINT ordem_pagamento_valores_saida_validos",
  /* 1310 */ "CREATE INDEX prevenda_item_idx_produto ON movimento.prevenda_item (pvi_ds_produto)",
  /* 1311 */ "ALTER TABLE recebe_operacao ADD CONSTRAINT operacao_fk_funcionario FOREIGN KEY (opr_ds_funcionario) REFERENCES funcionarios (matr)",
  /* 1312 */ "ALTER TABLE cliente_premiacao_acumulada ADD COLUMN cpa_vl_fator_moeda numeric(18,3)",
  /* 1313 */ "ALTER TABLE fidelidade ADD COLUMN fdf_ds_senha varchar",
  /* 1314 */ "ALTER TABLE produto_integracao ADD COLUMN pin_vl_preco_pop numeric(18,3)",
  /* 1315 */ "CREATE TABLE produto_aliq_efetiva (pae_cd_produto_aliq_efetiva integer NOT NULL PRIMARY KEY, pae_cd_produto integer, pae_vl_aliquota numeric(18,3))",
  /* 1316 */ "ALTER TABLE premiacao_acumulada ADD COLUMN pac_cd_saldo_negativo integer",
  /* 1317 */ "ALTER TABLE venda_item_precos ADD COLUMN vip_vl_quantidade_paga numeric(18,3), ADD COLUMN vip_vl_quantidade_falta numeric(18,3)",
  /* 1318 */ "ALTER TABLE venda_valor ADD COLUMN vvl_bl_desconto boolean",
  /* 1319 */ "ALTER TABLE ordem_pagamento ADD COLUMN ord_fl_status char(1)",
  /* 1320 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_bairro varchar",
  /* 1321 */ "ALTER TABLE premiacao_acumulada_item ALTER COLUMN pai_vl_quant_min_premiacao TYPE numeric(19,4)",
  /* 1322 */ "ALTER TABLE atalhos_pdv ADD COLUMN atl_fl_favorito char(1)",
  /* 1323 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_pedido varchar",
  /* 1324 */ "CREATE INDEX prevenda_prazo_idx_prazo ON movimento.prevenda_prazo (ppr_ds_prazo)",
  /* 1325 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmVenda.actlstVenda' AND atl_ds_objeto = 'actMenuPAF' AND atl_ds_atalho_padrao = 'Ctrl+F'",
  /* 1326 */ "ALTER TABLE itemped ALTER COLUMN viv_ds_voucher TYPE text",
  /* 1327 */ "ALTER TABLE DESCONTO_FIDELIDADE ADD CONSTRAINT PK_DESCONTO_FIDELIDADE PRIMARY KEY (DES_CD_DESCONTO_FIDELIDADE)",
  /* 1328 */ "ALTER TABLE dav_itens ALTER COLUMN turno TYPE varchar(3)",
  /* 1329 */ "ALTER TABLE preco_especial ADD COLUMN prt_ds_dias_permitidos varchar",
  /* 1330 */ "DO $$ BEGIN IF to_regclass('preco_especial') IS NOT NULL AND (SELECT relkind FROM pg_class WHERE oid = to_regclass('preco_especial')) = 'r' THEN IF EXISTS (SELECT 1 FROM preco_especial) THEN CREATE SCHEMA IF NOT EXISTS legado; ALTER TABLE preco_especial RENAME TO preco_especial_legado_1330; ALTER TABLE preco_especial_legado_1330 SET SCHEMA legado; RETURN; END IF; END IF; DROP TABLE preco_especial; END $$",
  /* 1331 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1332 */ "DO $$ BEGIN IF to_regclass('preco_especial') IS NOT NULL AND (SELECT relkind FROM pg_class WHERE oid = to_regclass('preco_especial')) = 'r' THEN IF EXISTS (SELECT 1 FROM preco_especial) THEN CREATE SCHEMA IF NOT EXISTS legado; ALTER TABLE preco_especial RENAME TO preco_especial_legado_1332; ALTER TABLE preco_especial_legado_1332 SET SCHEMA legado; RETURN; END IF; END IF; DROP TABLE preco_especial; END $$", // fails 42809: preco_especial is a view by then
  /* 1333 */ "DROP VIEW preco_especial",
  /* 1334 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1335 */ "DROP VIEW preco_especial",
  /* 1336 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1337 */ "DO $$ BEGIN IF to_regclass('preco_especial') IS NOT NULL AND (SELECT relkind FROM pg_class WHERE oid = to_regclass('preco_especial')) = 'r' THEN IF EXISTS (SELECT 1 FROM preco_especial) THEN CREATE SCHEMA IF NOT EXISTS legado; ALTER TABLE preco_especial RENAME TO preco_especial_legado_1337; ALTER TABLE preco_especial_legado_1337 SET SCHEMA legado; RETURN; END IF; END IF; DROP TABLE preco_especial; END $$", // fails 42809: preco_especial is a view by then
  /* 1338 */ "DROP VIEW preco_especial",
  /* 1339 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1340 */ "DROP VIEW preco_especial",
  /* 1341 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1342 */ "DO $$ BEGIN IF to_regclass('preco_especial') IS NOT NULL AND (SELECT relkind FROM pg_class WHERE oid = to_regclass('preco_especial')) = 'r' THEN IF EXISTS (SELECT 1 FROM preco_especial) THEN CREATE SCHEMA IF NOT EXISTS legado; ALTER TABLE preco_especial RENAME TO preco_especial_legado_1342; ALTER TABLE preco_especial_legado_1342 SET SCHEMA legado; RETURN; END IF; END IF; DROP TABLE preco_especial; END $$", // fails 42809: preco_especial is a view by then
  /* 1343 */ "DROP VIEW preco_especial",
  /* 1344 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1345 */ "DROP VIEW preco_especial",
  /* 1346 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1347 */ "DO $$ BEGIN IF to_regclass('preco_especial') IS NOT NULL AND (SELECT relkind FROM pg_class WHERE oid = to_regclass('preco_especial')) = 'r' THEN IF EXISTS (SELECT 1 FROM preco_especial) THEN CREATE SCHEMA IF NOT EXISTS legado; ALTER TABLE preco_especial RENAME TO preco_especial_legado_1347; ALTER TABLE preco_especial_legado_1347 SET SCHEMA legado; RETURN; END IF; END IF; DROP TABLE preco_especial; END $$", // fails 42809: preco_especial is a view by then
  /* 1348 */ "DROP VIEW preco_especial",
  /* 1349 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1350 */ "DROP VIEW preco_especial",
  /* 1351 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1352 */ "DO $$ BEGIN IF to_regclass('preco_especial') IS NOT NULL AND (SELECT relkind FROM pg_class WHERE oid = to_regclass('preco_especial')) = 'r' THEN IF EXISTS (SELECT 1 FROM preco_especial) THEN CREATE SCHEMA IF NOT EXISTS legado; ALTER TABLE preco_especial RENAME TO preco_especial_legado_1352; ALTER TABLE preco_especial_legado_1352 SET SCHEMA legado; RETURN; END IF; END IF; DROP TABLE preco_especial; END $$", // fails 42809: preco_especial is a view by then
  /* 1353 */ "DROP VIEW preco_especial",
  /* 1354 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1355 */ "DROP VIEW preco_especial",
  /* 1356 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1357 */ "DROP VIEW preco_especial",
  /* 1358 */ "CREATE TABLE documentos_assinados (doa_cd_documento_assinado integer NOT NULL PRIMARY KEY, doa_cd_tipo_documento integer, doa_tx_documento text)",
  /* 1359 */ "UPDATE configpista SET valor_configuracao = CASE WHEN (SELECT b.valor_configuracao FROM configpista b WHERE b.chave = 'BLOQ_AB_TEMPO' AND b.pdv = configpista.pdv) = 'SIM' THEN '15' ELSE '0' END WHERE chave = 'BLOQUEAR_ABAST_TEMPO' AND pdv IS NOT NULL",
  /* 1360 */ "ALTER TABLE cartes ALTER COLUMN car_ds_nsu TYPE text",
  /* 1361 */ "ALTER TABLE itemped ADD CONSTRAINT itemped_fk_funcionario FOREIGN KEY (VEI_DS_FUNCIONARIO) REFERENCES funcionarios (matr)",
  /* 1362 */ "ALTER TABLE suprimento ADD COLUMN cmo_cd_conta integer",
  /* 1363 */ "ALTER TABLE tabela_preco ADD COLUMN prt_ds_dias_permitidos varchar",
  /* 1364 */ "ALTER TABLE CLIENTES_PRAZO ADD CONSTRAINT PK_CLIENTES_PRAZO PRIMARY KEY (CODCLI, CODPRA)",
  /* 1365 */ "ALTER TABLE restaurante ALTER COLUMN hora_abertura SET DEFAULT CURRENT_TIME",
  /* 1366 */ "ALTER TABLE venda_item_voucher ALTER COLUMN viv_ds_voucher TYPE text",
  /* 1367 */ "ALTER TABLE nfsai ALTER COLUMN turno TYPE varchar(3)",
  /* 1368 */ "CREATE OR REPLACE FUNCTION abastecimentos_fc_alteracao() RETURNS trigger AS $$ BEGIN IF (NEW.litros IS DISTINCT FROM OLD.litros OR NEW.total IS DISTINCT FROM OLD.total OR NEW.pu IS DISTINCT FROM OLD.pu) AND current_user <> 'suporte' THEN RAISE EXCEPTION 'Permison Denied'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /* 1369 */ "ALTER TABLE atalhos_pdv ADD COLUMN atl_ts_atualizacao timestamp",
  /* 1370 */ "CREATE UNIQUE INDEX fechacaixa_cai_cd_caixa_key ON fechacaixa (cai_cd_caixa)",
  /* 1371 */ "ALTER TABLE restaurante_itens ADD COLUMN rsi_ts_evento timestamp",
  /* 1372 */ "ALTER TABLE caixa_tanque_medida ADD CONSTRAINT caixa_tanque_medida_fk_caixa FOREIGN KEY (ctm_cd_caixa) REFERENCES fechacaixa (cai_cd_caixa)",
  /* 1373 */ "ALTER TABLE recebe_operacao ADD CONSTRAINT operacao_fk_pdv FOREIGN KEY (opr_ds_pdv) REFERENCES pdv (codpdv)",
  /* 1374 */ "ALTER TABLE promocao ADD COLUMN prm_ds_md5 varchar",
  /* 1375 */ "COMMENT ON COLUMN itemped.vei_cd_tipo_premmia IS '1-Acumulo, 2-Resgate'",
  /* 1376 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_inscricao_estadual varchar(20)", // fails 42701: the column exists: position 1271
  /* 1377 */ "ALTER TABLE cheques ALTER COLUMN numero_vale TYPE bigint",
  /* 1378 */ "ALTER TABLE nfce ALTER COLUMN nfc_cd_nfce SET DEFAULT nextval('public.nfce_nfc_cd_nfce_seq')",
  /* 1379 */ "ALTER TABLE configpista ADD COLUMN pdc_fl_situacao_chave char(1)",
  /* 1380 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'UTILIZA_IDENTFID'",
  /* 1381 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CODIGO_SENSOR_PONTOELETRONICO'",
  /* 1382 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_LOCALREMOTO'",
  /* 1383 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'BLOQ_AB_TEMPO'",
  /* 1384 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PDV_FORMA_PAGTO_VENDARAPIDA'",
  /* 1385 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CODIGO_SENSOR_TRANCA'",
  /* 1386 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_LANCA_MANUALMENTE'",
  /* 1387 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'BLOQ_AB_TEMPO'",
  /* 1388 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'AUTO_LIBERA'",
  /* 1389 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'ABASTECIMENTOS_POR_BOMBA'",
  /* 1390 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'UTILIZA_LEITOR_TANQUES'",
  /* 1391 */ "COMMENT ON COLUMN configpista.pdc_fl_situacao_chave IS 'V-Visivel, E-Excluir, N-Não Mostrar'",
  /* 1392 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_PORTATCP'",
  /* 1393 */ "CREATE VIEW view_cidade AS SELECT codigo, nome, uf, estado FROM cidades",
  /* 1394 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PERMITE_DATA_POSTERIOR_ATUAL'",
  /* 1395 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'TRATA_ENCERRANTE'",
  /* 1396 */ "CREATE INDEX preset_bico_bomba_idpreset_idx ON preset_bico_bomba (idpreset)", // fails 42P07: the index exists: services list position 31
  /* 1397 */ "ALTER TABLE fidelidade ADD COLUMN fdf_ds_url_gerar_token varchar",
  /* 1398 */ "ALTER TABLE grupos ALTER COLUMN grupo TYPE varchar(40)",
  /* 1399 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_s_transferencia_bancaria numeric(18,3)",
  /* 1400 */ "CREATE UNIQUE INDEX pdv_idq_key ON pdv (idq)",
  /* 1401 */ "SELECT setval('restaurante_pedido_impressora_rpi_cd_pedido_seq', (SELECT max(rpi_cd_pedido) FROM restaurante_pedido_impressora)) WHERE (SELECT max(rpi_cd_pedido) FROM restaurante_pedido_impressora) > (SELECT last_value FROM restaurante_pedido_impressora_rpi_cd_pedido_seq)",
  /* 1402 */ "ALTER TABLE fechabomba ALTER COLUMN turno TYPE varchar(3)",
  /* 1403 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PIC_PAY_TOKEN'",
  /* 1404 */ "ALTER TABLE despesa_pista ADD COLUMN adt_cd_fornecedor integer",
  /* 1405 */ "UPDATE configpista SET descricao = 'Permite venda sem informar o funcionario' WHERE chave = 'PDV_PERMITE_NAO_INFORMA_FUNCI_VENDA'",
  /* 1406 */ "CREATE VIEW view_unidade_negocio AS SELECT idq, cnpj, razao_social, nome FROM empresa",
  /* 1407 */ "ALTER TABLE pdv ADD COLUMN pdv_ts_token_sanvitron timestamp",
  /* 1408 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'CBC_INTERVALO_LEITURA'",
  /* 1409 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_tipo_intervalo integer",
  /* 1410 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_LANCA_MANUALMENTE'",
  /* 1411 */ "ALTER TABLE LOGECF ADD COLUMN cancelado char(1)",
  /* 1412 */ "ALTER TABLE abastecimento_pre_pago ADD COLUMN abp_cd_integracao integer", // fails 42701: the column exists: services list position 251
  /* 1413 */ "ALTER TABLE ITEMSAI ADD COLUMN IDABAST integer",
  /* 1414 */ " ", // fails -: no statement
  /* 1415 */ " ", // fails -: no statement
  /* 1416 */ "ALTER TABLE abastecimentos ADD COLUMN abt_fl_tabela_preco char(1)", // fails 42701: the column exists: services list position 234
  /* 1417 */ "CREATE TRIGGER abastecimento_validacao BEFORE DELETE ON abastecimentos FOR EACH ROW EXECUTE PROCEDURE abastecimentos_valida()",
  /* 1418 */ "ALTER TABLE funcionarios ALTER COLUMN rotinaspdv TYPE text",
  /* 1419 */ "SELECT setval('fechabomba_controle_seq', (SELECT max(controle) FROM fechabomba)) WHERE (SELECT max(controle) FROM fechabomba) > (SELECT last_value FROM fechabomba_controle_seq)",
  /* 1420 */ "CREATE VIEW view_pdv AS SELECT codpdv, descricao, idq FROM pdv",
  /* 1421 */ "ALTER TABLE recebe_operacao ADD COLUMN opr_cd_caixa integer",
  /* 1422 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_entrada_saida_validos CHECK (trv_vl_entrada >= 0 AND trv_vl_saida >= 0)",
  /* 1423 */ "ALTER TABLE restaurante ADD COLUMN referencia_mesa varchar(20)",
  /* 1424 */ "CREATE INDEX prevenda_item_idx_venda ON movimento.prevenda_item (pvi_cd_venda)",
  /* 1425 */ "ALTER TABLE RESTAURANTE_ITENS_CANCELADOS ADD CONSTRAINT PK_RESTAURANTE_ITENS_CANCELADOS PRIMARY KEY (ID)",
  /* 1426 */ "COMMENT ON COLUMN clientes.cli_cd_regra_preco IS '0-Tabela, 1-Preco especial, 2-Custo'",
  /* 1427 */ "COMMENT ON COLUMN documentos_assinados.doa_cd_tipo_documento IS '1-Nota promissoria, 2-Carta frete, 3-Confissao de divida'",
  /* 1428 */ "ALTER TABLE sat DROP CONSTRAINT sat_sat_cd_numero_key",
  /* 1429 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PERMITE_DATA_POSTERIOR_ATUAL'",
  /* 1430 */ "ALTER TABLE sat ALTER COLUMN sat_cd_pdv SET NOT NULL",
  /* 1431 */ "CREATE UNIQUE INDEX cheque_troco_caixa_ctv_cd_cheque_idx ON cheque_troco_caixa (ctv_cd_cheque)",
  /* 1432 */ "ALTER TABLE clientes ADD CONSTRAINT cliente_fk_plano_conta_gerencial FOREIGN KEY (cli_cd_plano_conta_gerencial) REFERENCES plano_conta_gerencial (pcg_cd_plano_conta_gerencial)",
  /* 1433 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_cd_caixa_funcionario integer",
  /* 1434 */ "CREATE OR REPLACE FUNCTION valida_pedido_turno_aberto() RETURNS trigger AS $$ BEGIN IF EXISTS (SELECT 1 FROM fechacaixa f WHERE f.dtem = NEW.dtem AND f.pdv = NEW.pdv AND f.turno = NEW.turno AND f.fechado IS DISTINCT FROM 'N') THEN RAISE EXCEPTION 'Caixa utilizado pela venda não esta aberto.'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql; CREATE TRIGGER tri_pedido_bins BEFORE INSERT ON pedido FOR EACH ROW EXECUTE PROCEDURE valida_pedido_turno_aberto()",
  /* 1435 */ "ALTER TABLE REGISTROS_PAF ADD CONSTRAINT PK_REGISTROS_PAF PRIMARY KEY (ID)",
  /* 1436 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'BLOQ_AB_TEMPO'",
  /* 1437 */ "ALTER TABLE prazos ADD CONSTRAINT prazos_idq_un UNIQUE (idq)",
  /* 1438 */ "ALTER TABLE ponto ALTER COLUMN turno TYPE varchar(3)",
  /* 1439 */ "CREATE INDEX IDX_DAV ON DAV (DATA)",
  /* 1440 */ "ALTER TABLE busca_preco ADD COLUMN bcp_bl_codigo_barras_identico boolean",
  /* 1441 */ "ALTER TABLE nfce ADD COLUMN nfc_tx_url_consulta text",
  /* 1442 */ "ALTER TABLE SUBPRAZO ADD COLUMN prp_cd_venc_estendido_dia integer",
  /* 1443 */ "CREATE VIEW view_produto_tabela_preco AS SELECT p.codpro, p.idq, t.prt_cd_tabela_preco, t.ptp_vl_preco FROM produtos p JOIN tabela_preco_produto t ON t.codpro = p.codpro",
  /* 1444 */ "ALTER TABLE tanques ADD COLUMN prl_ds_produto_lmc varchar",
  /* 1445 */ "ALTER TABLE administradora_parcelamento ADD COLUMN apa_vl_taxa_troca_valores numeric(18,3)",
  /* 1446 */ "UPDATE configpista SET valor_configuracao = (SELECT v.valor_configuracao FROM configpista v WHERE v.chave = 'PDV_FORMA_PAGTO_VENDARAPIDA' AND v.pdv = configpista.pdv) WHERE chave = 'PDV_FORMA_PAGTO_ALT_V' AND pdv IS NOT NULL AND coalesce(valor_configuracao, '') = ''",
  /* 1447 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'A', integracaoweb = 'N' WHERE chave = 'PDV_CLIENTE_ALT_V'",
  /* 1448 */ "ALTER TABLE clientes ADD COLUMN cli_bl_limite_filial boolean",
  /* 1449 */ "ALTER TABLE CLIENTES_PRAZO ADD COLUMN PADRAO char(1)",
  /* 1450 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_LOCALREMOTO'",
  /* 1451 */ "ALTER TABLE pedido ALTER COLUMN turno TYPE varchar(3)",
  /* 1452 */ "ALTER TABLE pedido_endereco ADD CONSTRAINT FK_PEDIDO_ENDERECO_PEDIDO FOREIGN KEY (pee_ds_pedido) REFERENCES pedido (codi)",
  /* 1453 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_funcionario_gerador varchar(5)", // fails 42701: the column exists: position 1086
  /* 1454 */ "ALTER TABLE IBPT ADD CONSTRAINT PK_IBPT PRIMARY KEY (CODIGO)",
  /* 1455 */ "ALTER TABLE administradora ADD COLUMN adm_vl_taxa_troca numeric(18,3)", // fails 42701: the column exists: position 834
  /* 1456 */ "ALTER TABLE PAFECF_A2 ADD COLUMN valor_referencia numeric(18,3)",
  /* 1457 */ "DO $$ BEGIN IF EXISTS (SELECT 1 FROM nfce WHERE nfc_ds_motivo_cancelamento IS NOT NULL) THEN ALTER TABLE nfce RENAME COLUMN nfc_ds_motivo_cancelamento TO nfc_ds_motivo_cancelamento_legado_1457; ALTER TABLE nfce ALTER COLUMN nfc_ds_motivo_cancelamento_legado_1457 DROP NOT NULL; ELSE ALTER TABLE nfce DROP COLUMN nfc_ds_motivo_cancelamento; END IF; END $$",
  /* 1458 */ "ALTER TABLE SOFTWAREHOUSE ALTER COLUMN VERSAO_ER_PAF_ECF TYPE varchar(20)",
  /* 1459 */ "ALTER TABLE creditoscliente ALTER COLUMN val_cd_cliente SET DEFAULT Null",
  /* 1460 */ "SELECT setval('TRANSFERENCIA_BANCARIA_TRB_CD_TRANSFERENCIA_BANCARIA_seq', (SELECT max(trb_cd_transferencia_bancaria) FROM transferencia_bancaria)) WHERE (SELECT max(trb_cd_transferencia_bancaria) FROM transferencia_bancaria) > (SELECT last_value FROM TRANSFERENCIA_BANCARIA_TRB_CD_TRANSFERENCIA_BANCARIA_seq)",
  /* 1461 */ "ALTER SEQUENCE pedido_codi_seq MAXVALUE 99999999",
  /* 1462 */ "CREATE VIEW view_produto_unidade_negocio AS SELECT p.codpro, p.idq, e.idq AS unn_cd_unidade_negocio FROM produtos p CROSS JOIN empresa e",
  /* 1463 */ "CREATE INDEX sat_sat_ds_pedido_sat_cd_numero ON sat (sat_ds_pedido, sat_cd_numero)",
  /* 1464 */ "UPDATE cartes SET matricula = (SELECT p.vendedor FROM pedido p WHERE p.codi = cartes.docu) WHERE matricula IS NULL",
  /* 1465 */ "ALTER TABLE preset_bico_bomba ADD COLUMN preco_especial numeric(18,3)", // fails 42701: the column exists in the legacy base
  /* 1466 */ "SELECT setval('vale_funcionario_seq', (SELECT max(vlf_cd_vale_funcionario) FROM vale_funcionario)) WHERE (SELECT max(vlf_cd_vale_funcionario) FROM vale_funcionario) > (SELECT last_value FROM vale_funcionario_seq)",
  /* 1467 */ "ALTER TABLE fechacaixa ALTER COLUMN turno TYPE varchar(3)",
  /* 1468 */ "CREATE INDEX pedido_ven_cd_registro_idx ON pedido (ven_cd_registro)",
  /* 1469 */ "CREATE INDEX venda_mobile_item_vmi_cd_abastecimento_idx ON venda_mobile_item (vmi_cd_abastecimento)",
  /* 1470 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'UTILIZA_LEITORCCD_SERIAL'",
  /* 1471 */ "ALTER TABLE bombas_substituicao ADD COLUMN bos_ds_referencia varchar",
  /* 1472 */ "ALTER TABLE afericao ADD COLUMN afe_cd_caixa_funcionario integer", // fails 42701: the column exists: position 1015
  /* 1473 */ "ALTER TABLE caixa_tanque_medida ADD CONSTRAINT caixa_tanque_medida_fk_tanque FOREIGN KEY (ctm_cd_tanque) REFERENCES tanques (tan_cd_tanque)",
  /* 1474 */ "UPDATE pdv SET pdv_ds_session_code = NULL, pdv_ds_client_id = NULL, pdv_ds_client_secret = NULL, pdv_ts_token_ipp = NULL, pdv_dt_validade_session_code = NULL WHERE pdv_dt_validade_session_code <= '2023-08-15'",
  /* 1475 */ "ALTER TABLE produtos_insumos ADD COLUMN prk_cd_rateio integer",
  /* 1476 */ "ALTER TABLE NOTAMANUALITENS ADD COLUMN IDABAST integer",
  /* 1477 */ "ALTER TABLE pafecf_e3 ADD COLUMN e3_ds_referencia varchar",
  /* 1478 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1479 */ "ALTER TABLE ECF_PRAZO ADD COLUMN EP_DS_TIPOPRAZO varchar",
  /* 1480 */ "ALTER TABLE operacoes ALTER COLUMN operacao TYPE varchar(40)",
  /* 1481 */ "ALTER TABLE bombas ALTER COLUMN tipo_cartao TYPE varchar(2)",
  /* 1482 */ "ALTER TABLE funcionarios ADD COLUMN fun_dt_expira_senha date", // fails 42701: the column exists: position 877
  /* 1483 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CLIENT_ID_PREMMIA'",
  /* 1484 */ "ALTER TABLE PAFECF_E2 ADD CONSTRAINT PK_PAFECF_E2 PRIMARY KEY (ID)",
  /* 1485 */ "ALTER TABLE suprimento ADD COLUMN cmo_fl_tipo_documento char(1)", // fails 42701: the column exists: position 991
  /* 1486 */ "COMMENT ON COLUMN preco_especial_individual.transacao IS 'V-A vista, P-A prazo, T-Todas'",
  /* 1487 */ "UPDATE descontos SET ppe_cd_tipo_intervalo = 1 WHERE ppe_fl_usa_intervalo = 'S' AND ppe_cd_tipo_intervalo IS NULL",
  /* 1488 */ "ALTER TABLE preco_especial_individual ADD COLUMN ptp_vl_percentual_troco numeric(18,3)",
  /* 1489 */ "ALTER TABLE cartes ADD COLUMN cd_prepago integer", // fails 42701: the column exists: position 812
  /* 1490 */ "ALTER TABLE financeiro ADD COLUMN not_ds_assinatura_bmp_base64 varchar",
  /* 1491 */ "COMMENT ON COLUMN clientes.cli_fl_destaca_acresc_desconto IS 'S-Destaca acrescimo e desconto no documento, N-Nao destaca'",
  /* 1492 */ "ALTER TABLE DAV_ITENS ADD CONSTRAINT PK_ITENS_DAV PRIMARY KEY (ID)",
  /* 1493 */ "UPDATE administradora SET adm_ds_md5 = 'aaaaaaaaaaaa'",
  /* 1494 */ "ALTER TABLE cliente_motorista ADD COLUMN clm_ds_celular varchar",
  /* 1495 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_cnpj_instituicao varchar",
  /* 1496 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_tipo_intervalo integer", // fails 42701: the column exists: position 1409
  /* 1497 */ "ALTER TABLE configpista ALTER COLUMN VALOR_CONFIGURACAO TYPE varchar(250)",
  /* 1498 */ "DROP SEQUENCE itemped_vei_cd_itemped_seq",
  /* 1499 */ "ALTER TABLE sat ADD CONSTRAINT sat_fk_pdv FOREIGN KEY (sat_cd_pdv) REFERENCES pdv (idq)",
  /* 1500 */ "ALTER TABLE agregado ALTER COLUMN senha TYPE varchar(20)",
  /* 1501 */ "ALTER TABLE tipor ALTER COLUMN COO TYPE bigint",
  /* 1502 */ "UPDATE CREDITOSCLIENTE SET VAL_FL_TIPO = 'P' WHERE VAL_FL_TIPO IS NULL",
  /* 1503 */ "ALTER TABLE pedido ALTER COLUMN ven_ds_chave_integracao TYPE text",
  /* 1504 */ "CREATE INDEX pix_pre_pago_idx_ppp_cd_pix_pre_pago ON pix_pre_pago (ppp_cd_pix_pre_pago)",
  /* 1505 */ "ALTER TABLE sangria_caixa ALTER COLUMN turno TYPE varchar(3)",
  /* 1506 */ "ALTER TABLE restaurante_pedido_impressora ADD COLUMN rpi_ds_referencia_mesa varchar",
  /* 1507 */ "ALTER TABLE cupomcancelado ALTER COLUMN turno TYPE varchar(3)",
  /* 1508 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'EMAIL_PREMMIA'",
  /* 1509 */ "UPDATE configpista SET descricao = 'Forma de pagamento padrao na alteracao de venda' WHERE chave = 'PDV_FORMA_PAGTO_ALT_V'",
  /* 1510 */ "ALTER TABLE produto_sub_grupo ADD COLUMN psg_cd_imagem integer",
  /* 1511 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'AUTO_LIBERA'",
  /* 1512 */ "UPDATE configpista SET descricao = 'Cliente padrao na alteracao de venda' WHERE chave = 'PDV_CLIENTE_ALT_V'",
  /* 1513 */ "ALTER TABLE configpista ALTER COLUMN descricao TYPE varchar(250)",
  /* 1514 */ "ALTER TABLE concentrador ALTER COLUMN CON_DS_STRINGSTATUS TYPE text",
  /* 1515 */ "ALTER TABLE medidas_veeder_root ALTER COLUMN turno TYPE varchar(3)",
  /* 1516 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_token_sanvitron varchar", // fails 42701: the column exists: position 1150
  /* 1517 */ "ALTER TABLE DESCONTINUIDADE_ENCERRANTE ADD COLUMN ENCERRANTE_INICIO_DIA numeric(18,3)",
  /* 1518 */ "ALTER TABLE tipor ADD COLUMN calculo_total char(1)",
  /* 1519 */ "ALTER TABLE prazos ADD COLUMN pra_bl_utilizacao_cupom_sorteio boolean",
  /* 1520 */ "ALTER TABLE produtos ADD COLUMN brp_ds_ean_br varchar",
  /* 1521 */ "UPDATE clientes SET cli_bl_carta_frete_fin_venda = EXISTS (SELECT 1 FROM clientes_prazo cp JOIN prazos p ON p.codpra = cp.codpra WHERE cp.codcli = clientes.cli_cod_a AND p.tpprazo = 'CARTA')",
  /* 1522 */ "ALTER TABLE conta ADD COLUMN con_cd_fornecedor integer",
  /* 1523 */ "ALTER TABLE sat ADD COLUMN sat_cd_sat_equipamento integer", // fails 42701: the column exists: services list position 291
  /* 1524 */ "ALTER TABLE financeiro ALTER COLUMN turnopg TYPE varchar(3)",
  /* 1525 */ "ALTER TABLE nfce ADD CONSTRAINT PK_NFCE PRIMARY KEY (nfc_cd_nfce)",
  /* 1526 */ "ALTER TABLE concentrador ADD COLUMN con_bl_leitura_abast_bloq boolean", // fails 42701: the column exists: services list position 56
  /* 1527 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'A', integracaoweb = 'N' WHERE chave = 'PDV_FORMA_PAGTO_ALT_V'",
  /* 1528 */ "COMMENT ON COLUMN tabela_preco_produto.transacao IS 'V-A vista, P-A prazo, T-Todas'",
  /* 1529 */ "CREATE VIEW view_produto AS SELECT codpro, idq, unidade, valvenda FROM produtos",
  /* 1530 */ "UPDATE PRODUTOS SET PRO_DS_REFERENCIA = CODPRO WHERE PRO_DS_REFERENCIA IS NULL",
  /* 1531 */ "COMMENT ON COLUMN venda_cupom.vdc_fl_tipo IS 'G-Gerado, U-Usado'",
  /* 1532 */ "ALTER TABLE ECF_PRAZO ADD CONSTRAINT PK_ECF_PRAZO PRIMARY KEY (EP_CD_ECF_PRAZO)",
  /* 1533 */ "ALTER TABLE estoque ADD COLUMN est_bl_venda_pdv boolean",
  /* 1534 */ "ALTER TABLE produtos ADD COLUMN pti_cd_produto_tribut_icms integer", // fails 42701: the column exists: position 880
  /* 1535 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_operador varchar", // fails 42701: the column exists: position 1272
  /* 1536 */ "ALTER TABLE CONFIGPAF ADD CONSTRAINT PK_CONFIGPAF PRIMARY KEY (ID)",
  /* 1537 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_endereco varchar",
  /* 1538 */ "CREATE SEQUENCE venda_item_voucher_seq",
  /* 1539 */ "ALTER TABLE cliente_premiacao_acumulada ADD COLUMN cpa_fl_bc_preco_venda char(1)",
  /* 1540 */ "ALTER TABLE comanda ADD COLUMN cmd_bl_saida boolean",
  /* 1541 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_vl_desconto_acrescimo numeric(18,3)",
  /* 1542 */ "CREATE INDEX FORMASPAGRECEBIDA_PEDIDO_NOME_VALOR_IDX ON formaspagrecebida (pedido, nome, valor)",
  /* 1543 */ "ALTER TABLE preco_programado ALTER COLUMN turno TYPE varchar(3)",
  /* 1544 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_ver_layout varchar",
  /* 1545 */ "ALTER TABLE suprimento ALTER COLUMN turno TYPE varchar(3)",
  /* 1546 */ "ALTER TABLE MOVESTOQUE ADD COLUMN mve_cd_estoque integer",
  /* 1547 */ "CREATE VIEW view_prazo AS SELECT codpra, descricao, tpprazo, idq FROM prazos",
  /* 1548 */ "CREATE UNIQUE INDEX idx_atalhos_pdv_chave ON atalhos_pdv (atl_ds_classe, atl_ds_objeto)",
  /* 1549 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_PORTATCP'",
  /* 1550 */ "ALTER TABLE CONCENTRADOR ADD CONSTRAINT PK_CONCENTRADOR PRIMARY KEY (CON_CD_CONCENTRADOR)",
  /* 1551 */ "COMMENT ON COLUMN produtos.pro_fl_usa_codigo_barras IS 'S-Usa codigo de barras na venda, N-Nao usa'",
  /* 1552 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_ds_operador_referencia varchar",
  /* 1553 */ "ALTER TABLE tabela_preco_produto ADD COLUMN ptp_fl_bc_preco_venda char(1)",
  /* 1554 */ "ALTER TABLE preco_programado ADD COLUMN alp_fl_confirmacao_pdv char(1)", // fails 42701: the column exists: position 789
  /* 1555 */ "ALTER TABLE carta ALTER COLUMN docu DROP NOT NULL",
  /* 1556 */ "ALTER TABLE administradora ALTER COLUMN nomadm TYPE varchar(60)",
  /* 1557 */ "COMMENT ON COLUMN bombas.bom_ds_referencia IS 'Referencia da bomba no concentrador'",
  /* 1558 */ "ALTER TABLE operacoes ADD COLUMN opr_cd_usuario_autorizador integer",
  /* 1559 */ "COMMENT ON COLUMN transferencia_bancaria.trb_cd_tipo_inclusao IS '0-Manual, 1-Automatica, 2-Troca de valores'",
  /* 1560 */ "ALTER TABLE centrocusto ADD COLUMN ccu_ds_md5 varchar",
  /* 1561 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_COM_BOMBA_MECANICA'",
  /* 1562 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'A', integracaoweb = 'N' WHERE chave = 'PDV_PERMITE_NAO_INFORMA_FUNCI_VENDA'",
  /* 1563 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_s_transferencia_bancaria numeric(18,3)", // fails 42701: the column exists: position 1399
  /* 1564 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'TRATA_ENCERRANTE'",
  /* 1565 */ "ALTER TABLE nfce ALTER COLUMN nfc_cd_nfce TYPE bigint",
  /* 1566 */ "CREATE VIEW view_produto_tribut_icms AS SELECT codpro, ncm, icms_aliquota, cest FROM produtos",
  /* 1567 */ "ALTER TABLE administradora ADD COLUMN adm_ds_codigo_externo varchar",
  /* 1568 */ "ALTER TABLE clientes ALTER COLUMN cidade TYPE varchar(60)",
  /* 1569 */ "COMMENT ON COLUMN preset_bico_bomba.situacao IS 'P-Pendente, E-Enviado, C-Cancelado, F-Finalizado'",
  /* 1570 */ "ALTER TABLE cartes ADD COLUMN car_ds_carteira_digital varchar",
  /* 1571 */ "ALTER TABLE bombas ADD COLUMN bic_fl_integracaoweb char(1)",
  /* 1572 */ "ALTER TABLE DESCONTINUIDADE_ENCERRANTE ADD CONSTRAINT PK_DESCONTINUIDADE_ENCERRANTE PRIMARY KEY (ID_DESCONTINUIDADE)",
  /* 1573 */ "ALTER TABLE carta DROP CONSTRAINT carta_fk_pedido",
  /* 1574 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_nivel_autoatendimento integer",
  /* 1575 */ "ALTER TABLE biometria ADD CONSTRAINT biometria_dedo_tipo_registro_unique UNIQUE (bio_cd_dedo, bio_fl_tipo, bio_cd_registro)",
  /* 1576 */ "CREATE VIEW view_cliente AS SELECT cli_cod_a, nome, idq FROM clientes",
  /* 1577 */ "ALTER TABLE cliente_motorista ADD COLUMN clm_pontuacao_acumulada numeric(18,3)", // fails 42701: the column exists: position 972
  /* 1578 */ "ALTER TABLE tipor ADD COLUMN valor_cancelado numeric(18,3)", // fails 42701: the column exists: position 1126
  /* 1579 */ "ALTER TABLE venda_valor ALTER COLUMN vvl_ds_voucher TYPE text",
  /* 1580 */ "ALTER TABLE pedido ALTER COLUMN idecf DROP NOT NULL",
  /* 1581 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PDV_FORMA_PAGTO_VENDARAPIDA'",
  /* 1582 */ "ALTER TABLE nfce ALTER COLUMN nfc_cd_serie SET NOT NULL",
  /* 1583 */ "ALTER TABLE empresa ALTER COLUMN versao_brantixpdv TYPE varchar(30)",
  /* 1584 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_email varchar", // fails 42701: the column exists: position 879
  /* 1585 */ "ALTER TABLE sistema_versao ADD COLUMN siv_bl_obrigatoria boolean DEFAULT false",
  /* 1586 */ "ALTER TABLE agregado ADD COLUMN MOTORISTA_VINCULADO char(1)", // fails 42701: the column exists: position 896
  /* 1587 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_bl_sangrado boolean", // fails 42701: the column exists: position 934
  /* 1588 */ "ALTER TABLE itemped ADD COLUMN vvl_ds_voucher varchar", // fails 42701: the column exists: position 784
  /* 1589 */ "CREATE VIEW view_produto_tribut_pis_cofins AS SELECT codpro, ncm, cst_pis, cst_cofins FROM produtos",
  /* 1590 */ "ALTER TABLE CEP ADD PRIMARY KEY (CEP)",
  /* 1591 */ "ALTER TABLE creditoscliente ADD COLUMN val_fl_tipo_documento_gerado char(1)", // fails 42701: the column exists: position 792
  /* 1592 */ "ALTER TABLE sangria_caixa ADD COLUMN san_ds_numero_documento varchar(50)",
  /* 1593 */ "ALTER TABLE PAFECF_E3 ADD CONSTRAINT PK_PAFECF_E3 PRIMARY KEY (ID)",
  /* 1594 */ "COMMENT ON COLUMN produtos.pro_fl_destaca_insumos IS 'S-Destaca os insumos no cupom, N-Nao destaca'",
  /* 1595 */ "COMMENT ON COLUMN pre_pago.pre_ds_pedido IS 'Pedido que consumiu o pre-pago'",
  /* 1596 */ "ALTER TABLE empresa ADD COLUMN unn_tx_certificado text", // fails 42701: the column exists: services list position 65
  /* 1597 */ "ALTER TABLE bombas ADD CONSTRAINT bombas_fk FOREIGN KEY (bic_cd_concentrador) REFERENCES concentrador (con_cd_concentrador)",
  /* 1598 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_cash_back SET DEFAULT true",
  /* 1599 */ "ALTER TABLE cartao_preco ADD COLUMN cpp_fl_bc_preco_venda char(1)",
  /* 1600 */ "ALTER TABLE empresa ADD COLUMN gfu_ds_idaplicativo varchar(100)", // fails 42701: the column exists: position 865
  /* 1601 */ "CREATE UNIQUE INDEX descontos_codcli_idx ON descontos (codcli)",
  /* 1602 */ "ALTER TABLE venda_atual ADD COLUMN vna_bl_cancelada boolean",
  /* 1603 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'ABASTECIMENTOS_POR_BOMBA'",
  /* 1604 */ "ALTER TABLE premiacao_acumulada_item ADD COLUMN pai_vl_quant_vias_cupom numeric(18,3)",
  /* 1605 */ "ALTER TABLE chequesd ALTER COLUMN obs TYPE varchar(100)",
  /* 1606 */ "ALTER TABLE RESTAURANTE ADD CONSTRAINT PK_RESTAURANTE PRIMARY KEY (ID)",
  /* 1607 */ "ALTER TABLE venda_abasteceai ADD COLUMN vab_nsu varchar(50)",
  /* 1608 */ "ALTER TABLE financeiro ADD COLUMN not_cd_caixa_funcionario integer", // fails 42701: the column exists: position 876
  /* 1609 */ "COMMENT ON COLUMN formaspagrecebida.vep_bl_gerar_cashback IS 'Gera cashback no pagamento'",
  /* 1610 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'LEITOR_CCD_CONFIGURACAO'",
  /* 1611 */ "CREATE VIEW view_funcionario AS SELECT matr, nome, idq, inativo FROM funcionarios",
  /* 1612 */ "CREATE TRIGGER abastecimento_alteracao AFTER UPDATE ON abastecimentos FOR EACH ROW EXECUTE PROCEDURE abastecimentos_fc_alteracao()", // fails 42710: the trigger exists: services list position 246
  /* 1613 */ "ALTER TABLE nfce ADD COLUMN nfc_cd_serie integer", // fails 42701: the column exists: position 860
  /* 1614 */ "CREATE INDEX alteracao_preco_cartao_apc_bl_processo_concluido ON alteracao_preco_cartao (apc_bl_processo_concluido)",
  /* 1615 */ "COMMENT ON COLUMN pedido.ven_bl_gerar_cashback IS 'Gera cashback na venda'",
  /* 1616 */ "ALTER TABLE apresentado ALTER COLUMN turno TYPE varchar(3)",
  /* 1617 */ "ALTER TABLE premiacao_acumulada_item ALTER COLUMN pai_vl_fator_premiacao TYPE numeric(19,4)",
  /* 1618 */ "ALTER TABLE BOMBAS_REDUCAOZ ADD CONSTRAINT PK_BOMBAS_REDUCAOZ PRIMARY KEY (ID)",
  /* 1619 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_geracao_voucher_novenovepop varchar", // fails 42701: the column exists: position 786
  /* 1620 */ "COMMENT ON COLUMN venda_valor.vvl_fl_tipo IS 'V-Voucher, D-Desconto, F-Fidelidade'",
  /* 1621 */ "ALTER TABLE clientes ADD COLUMN cun_vl_limite_reais numeric(18,3)", // fails 42701: the column exists: position 1118
  /* 1622 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CODIGO_SENSOR_PONTOELETRONICO'",
  /* 1623 */ "ALTER TABLE restaurante_complementos_itens_mesas ADD COLUMN rcm_gratuito char(1)",
  /* 1624 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'MOSTRA_MSG_ERRO_TELA'",
  /* 1625 */ "ALTER TABLE sangria_caixa ADD COLUMN cre_ts_coleta timestamp", // fails 42701: the column exists: position 901
  /* 1626 */ "ALTER TABLE cheques ADD COLUMN chq_cd_caixa_funcionario integer", // fails 42701: the column exists: position 745
  /* 1627 */ "ALTER TABLE restaurante ALTER COLUMN COO_CONFERENCIA TYPE bigint",
  /* 1628 */ "ALTER TABLE cheques ADD COLUMN chq_ds_doc_troca_valores varchar",
  /* 1629 */ "DO $$ BEGIN IF to_regclass('configpaf') IS NOT NULL AND (SELECT relkind FROM pg_class WHERE oid = to_regclass('configpaf')) = 'r' THEN IF EXISTS (SELECT 1 FROM configpaf) THEN CREATE SCHEMA IF NOT EXISTS legado; ALTER TABLE configpaf RENAME TO configpaf_legado_1629; ALTER TABLE configpaf_legado_1629 SET SCHEMA legado; RETURN; END IF; END IF; DROP TABLE configpaf; END $$",
  /* 1630 */ "CREATE INDEX produto_idx ON saldo_estoque (sal_cd_produto)",
  /* 1631 */ "ALTER TABLE pedido ALTER COLUMN vendedor SET NOT NULL",
  /* 1632 */ "CREATE INDEX nfce_nfc_cd_pedido ON nfce (nfc_cd_pedido)",
  /* 1633 */ "SELECT setval('vale_cliente', (SELECT max(val_cd_sequencia) FROM creditoscliente WHERE val_fl_tipo = 'P')) WHERE (SELECT max(val_cd_sequencia) FROM creditoscliente WHERE val_fl_tipo = 'P') > (SELECT last_value FROM vale_cliente)",
  /* 1634 */ "ALTER TABLE nfsai ADD COLUMN FUNCIONARIO varchar(5)",
  /* 1635 */ "CREATE INDEX IDXUF ON CEP (UF)",
  /* 1636 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_entrada_validos CHECK (trv_vl_entrada >= 0 AND coalesce(trv_vl_e_cartao, 0) >= 0 AND coalesce(trv_vl_e_tef, 0) >= 0 AND coalesce(trv_vl_e_transferencia_bancaria, 0) >= 0)",
  /* 1637 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CHAVE_ACESSO_CANCELA_ESTACIONAMENTO'",
  /* 1638 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PASSWORD_PREMMIA'",
  /* 1639 */ "ALTER TABLE fechacaixa ADD COLUMN cai_ts_fechamento timestamp", // fails 42701: the column exists: position 788
  /* 1640 */ "ALTER TABLE chequesd ADD COLUMN chp_cd_novo_funcionario_troco integer",
  /* 1641 */ "ALTER TABLE sistema_registro ALTER COLUMN sre_ds_usuario TYPE VARCHAR(30)",
  /* 1642 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'BLOQUEAR_LEITURA_DT_TURNO'",
  /* 1643 */ "ALTER TABLE ECF ADD COLUMN MD5E3 varchar(32)",
  /* 1644 */ "ALTER TABLE chequesd ADD COLUMN chp_dt_novo_bom_para date", // fails 42701: the column exists: position 915
  /* 1645 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_b numeric(18,3)", // fails 42701: the column exists: services list position 231
  /* 1646 */ "ALTER TABLE carta ALTER COLUMN cod_carta TYPE bigint",
  /* 1647 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_bl_atualizado boolean",
  /* 1648 */ "ALTER TABLE creditoscliente ALTER COLUMN numero_vale TYPE bigint",
  /* 1649 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_imagem_sub_grupoc integer", // fails 42701: the column exists: position 1049
  /* 1650 */ "ALTER TABLE descontos ALTER COLUMN percentual TYPE numeric(20,4)",
  /* 1651 */ "ALTER TABLE CLIENTES_PRODUTOS ADD CONSTRAINT PK_CLIENTES_PRODUTOS PRIMARY KEY (CODCLI, CODPRO)",
  /* 1652 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_fl_nivel_preco char(1)", // fails 42701: the column exists: services list position 272
  /* 1653 */ "ALTER TABLE ordem_pagamento ADD COLUMN ord_ts_cancelamento timestamp",
  /* 1654 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'CBC_PERMITE_ENC_ZERADO_ABAST'",
  /* 1655 */ "ALTER TABLE venda_item_precos ADD COLUMN vip_vl_desconto_unitario numeric(18,3)",
  /* 1656 */ "ALTER TABLE PAFECF_BLOCOXREDUCAOZ ADD COLUMN DATA_REDUCAO date",
  /* 1657 */ "ALTER TABLE venda_valor ADD COLUMN vvl_cd_integracao integer",
  /* 1658 */ "CREATE VIEW view_cliente_prazo AS SELECT cp.codcli, cp.codpra, p.descricao FROM clientes_prazo cp JOIN prazos p ON p.codpra = cp.codpra",
  /* 1659 */ "ALTER TABLE AFERICAO ADD CONSTRAINT PK_AFERICAO PRIMARY KEY (AFE_CD_AFERICAO)",
  /* 1660 */ "ALTER TABLE cartes ALTER COLUMN docu DROP NOT NULL",
  /* 1661 */ "ALTER TABLE RESTAURANTE_TRANSFERENCIA ADD CONSTRAINT PK_RESTAURANTE_TRANSFERENCIA PRIMARY KEY (ID)",
  /* 1662 */ "COMMENT ON COLUMN pedido.ven_cd_sinaliza_acres_desc IS '0-Nenhum, 1-Acrescimo, 2-Desconto'",
  /* 1663 */ "ALTER TABLE alteracao_preco_cartao ADD CONSTRAINT alteracao_preco_cartao_apc_cd_concentrador_fk FOREIGN KEY (apc_cd_concentrador) REFERENCES concentrador (con_cd_concentrador)",
  /* 1664 */ "CREATE TRIGGER abastecimento_pago BEFORE UPDATE ON abastecimentos FOR EACH ROW EXECUTE PROCEDURE abastecimentos_fc_pago()",
  /* 1665 */ "UPDATE creditoscliente SET val_cd_sequencia = numero_vale WHERE val_cd_sequencia IS NULL",
  /* 1666 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CLIENT_SECRET_PREMMIA'",
  /* 1667 */ "ALTER TABLE pedido DROP CONSTRAINT pedido_fk_ecf", // fails 42704: dropped at position 1048
  /* 1668 */ "ALTER TABLE saldo_estoque ADD CONSTRAINT saldo_estoque_produto_estoque UNIQUE (sal_cd_produto, sal_cd_estoque)",
  /* 1669 */ "ALTER TABLE conta ADD COLUMN con_bl_suprimento_pdv boolean", // fails 42701: the column exists: position 1080
  /* 1670 */ "CREATE INDEX prevenda_prazo_idx_venda ON movimento.prevenda_prazo (ppr_cd_venda)",
  /* 1671 */ "ALTER TABLE DAV ADD CONSTRAINT PK_DAV PRIMARY KEY (CONTROLE)",
  /* 1672 */ "ALTER TABLE complementos ADD COLUMN cpm_bl_gratuito boolean",
  /* 1673 */ "ALTER TABLE restaurante_itens ADD COLUMN enviado_para_expedicao char(1)", // fails 42701: the column exists: position 986
  /* 1674 */ "ALTER TABLE restaurante_itens ADD PRIMARY KEY (id)",
  /* 1675 */ "ALTER TABLE ECF ADD COLUMN ULTIMOCUPOM integer",
  /* 1676 */ "ALTER TABLE transferencia_bancaria ADD CONSTRAINT transferencia_bancaria_pkey PRIMARY KEY (trb_cd_transferencia_bancaria)",
  /* 1677 */ "ALTER TABLE fechabomba ADD COLUMN enc_cd_caixa integer",
  /* 1678 */ "ALTER TABLE pedido ADD CONSTRAINT pedido_codi_key UNIQUE (codi)", // fails 42P07: the constraint exists: position 1031
  /* 1679 */ "ALTER TABLE vale_funcionario ADD CONSTRAINT vale_funcionario_fk_funcionario_gerador FOREIGN KEY (vlf_funcionario_gerador) REFERENCES funcionarios (matr)",
  /* 1680 */ "ALTER TABLE prazos ADD COLUMN pra_bl_gerar_cashback boolean", // fails 42701: the column exists: position 905
  /* 1681 */ "ALTER TABLE restaurante ADD COLUMN res_pdv varchar(3)", // fails 42701: the column exists: position 898
  /* 1682 */ "ALTER TABLE itemped ADD COLUMN vei_ds_tipo_beneficio_premmia varchar",
  /* 1683 */ "ALTER TABLE afericao ALTER COLUMN afe_ds_turno TYPE text",
  /* 1684 */ "CREATE UNIQUE INDEX promocao_item_produto_unique_idx ON promocao_item (pri_cd_promocao, pri_cd_produto)", // fails 42P07: the index exists: position 1292
  /* 1685 */ "CREATE INDEX FINANCEIRO_PEDIDO_PRAZO_IDX ON financeiro (pedido, prazo)",
  /* 1686 */ "CREATE INDEX sat_cancelamento_status ON sat_cancelamento (sac_fl_status)",
  /* 1687 */ "CREATE VIEW view_estoque_disponivel AS SELECT sal_cd_produto, sal_cd_estoque, sal_vl_quantidade FROM saldo_estoque",
  /* 1688 */ "ALTER TABLE produtos ALTER COLUMN nompro TYPE varchar(120)",
  /* 1689 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_saida_validos CHECK (trv_vl_saida >= 0 AND coalesce(trv_vl_s_taxa, 0) >= 0 AND coalesce(trv_vl_s_transferencia_bancaria, 0) >= 0)",
  /* 1690 */ "UPDATE configpista SET descricao = 'Verifica o identificador externo do cliente' WHERE chave = 'VERIFICA_IDENTIFICADOR_EXTERNO'",
  /* 1691 */ "ALTER TABLE carta ADD COLUMN car_ds_doc_troca_valores varchar",
  /* 1692 */ "ALTER TABLE LOGECF ADD CONSTRAINT PK_LOGECF PRIMARY KEY (ID)",
  /* 1693 */ "CREATE VIEW view_usuario AS SELECT matr, nome, idq, fun_fl_expira_senha FROM funcionarios",
  /* 1694 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'A', integracaoweb = 'N' WHERE chave = 'PDV_REG_VENDA_OPERADOR_IDENTIFID'",
  /* 1695 */ "ALTER TABLE observacoes_preparo ADD COLUMN obp_ds_md5 varchar",
  /* 1696 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_ver_layout varchar", // fails 42701: the column exists: position 1544
  /* 1697 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_resgatar_cash_back SET DEFAULT true",
  /* 1698 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'UTILIZA_IDENTFID'",
  /* 1699 */ "ALTER TABLE SOFTWAREHOUSE ADD COLUMN NUMERO_CREDENCIAMENTO varchar(20)",
  /* 1700 */ "ALTER TABLE venda_mobile_item ALTER COLUMN vmi_vl_unitario TYPE numeric(19,4)",
  /* 1701 */ "remove influenciando limite de campos tabela ALTER TABLE pedido DROP COLUMN ven_vl_desconto_final", // fails 42601: disabled
  /* 1702 */ "remove influenciando limite de campos tabela ALTER TABLE pedido DROP COLUMN ven_vl_acrescimo_final", // fails 42601: disabled
  /* 1703 */ "CREATE INDEX prevenda_idx_cliente ON movimento.prevenda (pve_ds_cliente)",
  /* 1704 */ "ALTER TABLE cliente_centro_custo ADD COLUMN ccc_bl_ativo boolean",
  /* 1705 */ "ALTER TABLE PAFECF_BLOCOXESTOQUE ADD CONSTRAINT PK_PAFECF_BLOCOXESTOQUE PRIMARY KEY (ID)",
  /* 1706 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmVenda.actlstVenda' AND atl_ds_objeto = 'actLancamento_SaqueTEF' AND atl_ds_atalho_padrao = 'Ctrl+D'",
  /* 1707 */ "CREATE INDEX venda_veiculo_idx_pedido ON venda_veiculo (vve_ds_pedido)",
  /* 1708 */ "CREATE UNIQUE INDEX transferencia_bancaria_idx_documento_referencia_unique ON transferencia_bancaria (trb_ds_documento, ven_ds_referencia)",
  /* 1709 */ "COMMENT ON COLUMN financeiro.not_ds_assinatura_base64 IS 'Assinatura do cliente em PNG, base64'",
  /* 1710 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CODIGO_SENSOR_TRANCA'",
  /* 1711 */ "ALTER TABLE concentrador ADD COLUMN con_fl_integracaoweb char(1)",
  /* 1712 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_gasforus varchar",
  /* 1713 */ "ALTER TABLE cfop ADD COLUMN cfo_ds_md5 varchar",
  /* 1714 */ "ALTER TABLE produtos_insumos ALTER COLUMN codpro_insumo DROP NOT NULL",
  /* 1715 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /* 1716 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'BLOQUEIA_BICO'",
  /* 1717 */ "ALTER TABLE fechacaixa ADD COLUMN cai_bl_enviado_scanntech boolean", // fails 42701: the column exists: services list position 250
  /* 1718 */ "ALTER TABLE PAFECF_A2 ADD CONSTRAINT PK_PAFECF_A2 PRIMARY KEY (ID)",
  /* 1719 */ "CREATE INDEX ccp_cd_produto_idx ON centro_custo_produto (ccp_cd_produto)",
  /* 1720 */ "ALTER TABLE BOMBAS_SUBSTITUICAO ADD PRIMARY KEY (ID)",
  /* 1721 */ "ALTER TABLE complementos ALTER COLUMN cpm_vl_quantidade TYPE numeric(19,4)",
  /* 1722 */ "ALTER TABLE transferencia_bancaria ALTER COLUMN trb_ds_documento TYPE text",
  /* 1723 */ "ALTER TABLE despesa_pista ALTER COLUMN historico TYPE varchar(100)",
  /* 1724 */ "ALTER TABLE premiacao_acumulada ADD COLUMN pac_cd_expiracao_meses integer",
  /* 1725 */ "ALTER TABLE dav ALTER COLUMN turno TYPE varchar(3)",
  /* 1726 */ "ALTER TABLE abastecimentos ALTER COLUMN tipo TYPE varchar(2)",
  /* 1727 */ "ALTER TABLE pre_pago ADD COLUMN pre_tx_obs text",
  /* 1728 */ "ALTER TABLE transferencia_bancaria ADD CONSTRAINT transferencia_bancaria_fk_banco FOREIGN KEY (trb_cd_banco) REFERENCES banco (ban_cd_banco)",
  /* 1729 */ "ALTER TABLE preset_bico_bomba ALTER COLUMN preco_especial TYPE numeric(19,4)",
  /* 1730 */ "ALTER TABLE bombas ADD COLUMN bic_ds_ip_sem_parar varchar", // fails 42701: the column exists: services list position 90
  /* 1731 */ "ALTER TABLE restaurante_itens ALTER COLUMN id SET DEFAULT nextval('restaurante_item_id_seq')",
  /* 1732 */ "ALTER TABLE produto_integracao ADD COLUMN pin_vl_preco_gasfourus numeric(18,3)",
  /* 1733 */ "ALTER TABLE abastecimentos ALTER COLUMN STRING_FULL TYPE varchar(200)",
  /* 1734 */ "ALTER TABLE IBPT ADD COLUMN ALIQMUNICIPAL numeric(18,3)",
  /* 1735 */ "ALTER TABLE afericao ADD COLUMN afe_cd_velocidade_bomba integer",
  /* 1736 */ "ALTER TABLE operacoes ALTER COLUMN integracaoweb SET NOT NULL",
  /* 1737 */ "ALTER TABLE cheques ALTER COLUMN docu DROP NOT NULL",
  /* 1738 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_unico_supertroco varchar", // fails 42701: the column exists: position 1019
  /* 1739 */ "COMMENT ON COLUMN configpista.pdc_fl_situacao_chave IS 'V-Visivel, E-Excluir, N-Não Mostrar'",
  /* 1740 */ "ALTER TABLE funcionarios ADD COLUMN fun_vl_desconto_cargo numeric(18,3)",
  /* 1741 */ "ALTER TABLE transferencia_bancaria ALTER COLUMN ven_ds_referencia DROP NOT NULL",
  /* 1742 */ "CREATE INDEX venda_motorista_idx_pedido ON venda_motorista (vmo_ds_pedido)",
  /* 1743 */ "ALTER TABLE PAFECF_BLOCOXREDUCAOZ ADD CONSTRAINT PK_PAFECF_BLOCOXREDUCAOZ PRIMARY KEY (ID)",
  /* 1744 */ "COMMENT ON COLUMN prazos.pra_bl_gerar_cashback IS 'Gera cashback nas vendas do prazo'",
  /* 1745 */ "DO $$ BEGIN IF EXISTS (SELECT 1 FROM desconto_fidelidade WHERE des_ds_prazo IS NOT NULL) THEN ALTER TABLE desconto_fidelidade RENAME COLUMN des_ds_prazo TO des_ds_prazo_legado_1745; ALTER TABLE desconto_fidelidade ALTER COLUMN des_ds_prazo_legado_1745 DROP NOT NULL; ELSE ALTER TABLE desconto_fidelidade DROP COLUMN des_ds_prazo; END IF; END $$",
  /* 1746 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_ds_pdv_referencia varchar", // fails 42701: the column exists: position 1102
  /* 1747 */ "ALTER TABLE creditoscliente ADD COLUMN val_bl_sangrado boolean",
  /* 1748 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'UTILIZA_LEITOR_TANQUES'",
  /* 1749 */ "ALTER TABLE caixa_funcionario ADD COLUMN cxf_cd_registro integer",
  /* 1750 */ "UPDATE produtos SET pro_vl_quant_min_premiacao = 1 WHERE pro_vl_quant_min_premiacao IS NULL",
  /* 1751 */ "ALTER TABLE DESCONTOS ADD CONSTRAINT PK_DESCONTOS PRIMARY KEY (CONTROLE)",
  /* 1752 */ "ALTER TABLE abastecimentos ADD CONSTRAINT abastecimentos_abt_cd_concentrador_fk FOREIGN KEY (abt_cd_concentrador) REFERENCES concentrador (con_cd_concentrador)",
  /* 1753 */ "UPDATE cidades SET estado = uf WHERE EXISTS (SELECT 1 FROM cidades c WHERE c.estado IS NULL)",
  /* 1754 */ "ALTER TABLE preco_programado ADD COLUMN APP_VL_PRECO_VENDA_ANTERIOR_C numeric(18,3)", // fails 42701: the column exists: services list position 254
  /* 1755 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_pontuax   varchar(250) ",
};
// clang-format on

static_assert(std::size(kScripts) == kQuantidadeScriptsPdv,
              "positions are permanent: the list only grows at its end");
static_assert(kInicioSegundaPartePdv < kQuantidadeScriptsPdv);
static_assert(std::ranges::none_of(kScripts, [](std::string_view s) { return s.empty(); }),
              "every position holds a text");

} // namespace

std::span<const std::string_view> ListaScriptsPdv()
{
  return kScripts;
}
