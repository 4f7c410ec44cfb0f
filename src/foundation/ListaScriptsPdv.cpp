/*
 * Keeps the migration texts as one compile-time array and hands them out through a single
 * function; nothing here opens a connection or sends SQL. The index of an element is its position,
 * and the numbers in front of the entries are only comments, so the compiler does not tie them to
 * the real index. The checks below the array run during the build, on the whole list. They matter
 * because adjacent string literals join in C++: a comma lost between two entries would merge them
 * and move every later position down by one, which the count check turns into a build error.
 */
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
// - type changes never round, cut or narrow: no fewer decimals or integer digits, no
//   integer from numeric, no date from timestamp, no USING. A target the history omits
//   comes from the sources above: pedido.turno (730, 1541) is varchar and
//   configpista.valor_configuracao (1526) text, as the station's entities hold them,
//   and grupos.grupo (1646) keeps the station's varchar(60); a target the history names
//   (sre_ds_usuario VARCHAR(30)) stays. Whatever a database holds, AcertaBanco reads
//   the column's type first and runs a type change only when the new type holds every
//   value of the current one (RecusaMudancaTipo); otherwise the entry fails unsent;
// - sequence realignments move a sequence only forward, to its table's highest key;
// - no entry uses CASCADE.
//
// "// fails SQLSTATE: why" marks the entries that fail on a database that goes through
// the services list and then this list from the legacy base of tests/fixtures/legacy
// ("-": a text without a statement, never sent; "type": a type change the guard
// refuses, never sent); the other entries succeed there. Each entry is one text and
// runs on its own, in autocommit mode.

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
  /*  260 */ "ALTER TABLE ABASTECIMENTOS ALTER STRING_FULL TYPE VARCHAR(200) CHARACTER SET WIN1252", // fails type: the old engine's dialect; the guard knows no such type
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
  /*  324 */ "ALTER TABLE CONFIGPISTA ALTER VALOR_CONFIGURACAO TYPE VARCHAR(250) CHARACTER SET WIN1252", // fails type: the old engine's dialect; the guard knows no such type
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
  /*  357 */ "ALTER TABLE PRODUTOS ALTER NOMPRO TYPE VARCHAR(120) CHARACTER SET WIN1252", // fails type: the old engine's dialect; the guard knows no such type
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
  /*  372 */ "ALTER TABLE ADMINISTRADORA ALTER NOMADM TYPE VARCHAR(60) CHARACTER SET WIN1252", // fails type: the old engine's dialect; the guard knows no such type
  /*  373 */ "DESCRIBE FIELD INTEGRACAOWEB TABLE OPERACOES 'S-Sim, N-Nao'", // fails 42601: the old engine's dialect
  /*  374 */ "CREATE TRIGGER CARTES_BI FOR CARTES ACTIVE BEFORE INSERT POSITION 0 AS BEGIN NEW.CAR_TS_TEF = CURRENT_TIMESTAMP; END", // fails 42601: the old engine's dialect
  /*  375 */ "CREATE OR ALTER TRIGGER FECHACAIXA_BU FOR FECHACAIXA ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.INTEGRACAOWEB = 'N'; END", // fails 42601: the old engine's dialect
  /*  376 */ "CREATE OR ALTER TRIGGER DAV_ITENS_BI FOR DAV_ITENS ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_DAV_ITENS_ID, 1); END", // fails 42601: the old engine's dialect
  /*  377 */ "CREATE OR ALTER TRIGGER REGISTROS_PAF_BI FOR REGISTROS_PAF ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_REGISTROS_PAF_ID, 1); END", // fails 42601: the old engine's dialect
  /*  378 */ "CREATE OR ALTER TRIGGER PRODUTOS_BU FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.MD5E2 = NULL; END", // fails 42601: the old engine's dialect
  /*  379 */ "ALTER TABLE SOFTWAREHOUSE ALTER VERSAO_ER_PAF_ECF TYPE VARCHAR(20) CHARACTER SET WIN1252", // fails type: the old engine's dialect; the guard knows no such type
  /*  380 */ "CREATE OR ALTER TRIGGER NFCE_BI FOR NFCE ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.NFC_CD_NFCE IS NULL) THEN NEW.NFC_CD_NFCE = GEN_ID(GEN_NFCE_ID, 1); END", // fails 42601: the old engine's dialect
  /*  381 */ "CREATE OR ALTER TRIGGER ABASTECIMENTOS_BU FOR ABASTECIMENTOS ACTIVE BEFORE UPDATE POSITION 1 AS BEGIN IF (OLD.IMPRIMIU = 'S') THEN NEW.IMPRIMIU = OLD.IMPRIMIU; END", // fails 42601: the old engine's dialect
  /*  382 */ "CREATE OR ALTER TRIGGER ITEMPED_BU FOR ITEMPED ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.INTEGRACAOWEB = 'N'; END", // fails 42601: the old engine's dialect
  /*  383 */ "UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL WHERE RDB$FIELD_NAME = 'DOCU' AND RDB$RELATION_NAME = 'CHEQUES'", // fails 42P01: the old engine's dialect
  /*  384 */ "CREATE OR ALTER TRIGGER PEDIDO_BU FOR PEDIDO ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.INTEGRACAOWEB = 'N'; END", // fails 42601: the old engine's dialect
  /*  385 */ "CREATE OR ALTER TRIGGER PAFECF_A2_BI FOR PAFECF_A2 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_PAFECF_A2_ID, 1); END", // fails 42601: the old engine's dialect
  /*  386 */ "CREATE TRIGGER FUNCIONARIOS_BU FOR FUNCIONARIOS ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.INTEGRACAOWEB = 'N'; END", // fails 42601: the old engine's dialect
  /*  387 */ "ALTER TABLE CONFIGPISTA ALTER DESCRICAO TYPE VARCHAR(250) CHARACTER SET WIN1252", // fails type: the old engine's dialect; the guard knows no such type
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
  /*  575 */ "ALTER TABLE bombas ADD COLUMN bic_cd_qtd_abast integer",
  /*  576 */ "ALTER TABLE nfce ADD COLUMN NFC_DS_PROTOCOLO varchar",
  /*  577 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_cd_documento integer",
  /*  578 */ "ALTER TABLE funcionarios ADD COLUMN IDQ integer", // fails 42701: the column exists in the legacy base
  /*  579 */ "ALTER TABLE produtos ADD COLUMN pgl_vl_partida numeric(18,3)", // fails 42701: the column exists: position 187
  /*  580 */ "ALTER TABLE cartes ADD COLUMN car_bl_resposta_fiscal boolean",
  /*  581 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_venda numeric(18,3), ADD COLUMN san_vl_atual_suprimento numeric(18,3)",
  /*  582 */ "ALTER TABLE pedido ADD COLUMN ven_ds_statuscode_kmv varchar", // fails 42701: the column exists: position 236
  /*  583 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_complemento varchar",
  /*  584 */ "CREATE SEQUENCE venda_item_variavel_seq",
  /*  585 */ "ALTER TABLE agregado ADD COLUMN CLV_FL_CARTAO_CORINGA char(1)",
  /*  586 */ "ALTER TABLE prazos ADD COLUMN PRA_FL_VENC_FIM_DE_SEMANA char(1)",
  /*  587 */ "ALTER TABLE descontos ADD COLUMN CODPRO varchar(5)",
  /*  588 */ "ALTER TABLE prazos ADD COLUMN pra_bl_vinculo_novo_cliente boolean",
  /*  589 */ "ALTER TABLE conta ADD COLUMN con_bl_cheque_troco boolean",
  /*  590 */ "ALTER TABLE abastecimentos ADD COLUMN CODPROORIGINAL varchar(5)",
  /*  591 */ "ALTER TABLE administradora ADD COLUMN ADM_FL_VENC_FIM_DE_SEMANA char(1)",
  /*  592 */ "ALTER TABLE restaurante ADD COLUMN IDECF_COO_CONFERENCIA integer",
  /*  593 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_tipo_inclusao integer",
  /*  594 */ "ALTER TABLE descontos ADD COLUMN ppe_fl_usa_intervalo char(1)",
  /*  595 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /*  596 */ "ALTER TABLE itemped ADD COLUMN vei_ds_id_kit varchar", // fails 42701: the column exists: position 199
  /*  597 */ "ALTER TABLE produtos ADD COLUMN ptc_vl_pr_ir numeric(18,3)",
  /*  598 */ "ALTER TABLE empresa ADD COLUMN unn_cd_codigo_sem_parar integer", // fails 42701: the column exists: services list position 39
  /*  599 */ "ALTER TABLE funcionarios ADD COLUMN fun_ds_integracaoweb varchar",
  /*  600 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_bl_gerar_cashback boolean",
  /*  601 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_fl_cadastrar_cliente char(1)",
  /*  602 */ "ALTER TABLE bombas ADD COLUMN bic_fl_status char(1)", // fails 42701: the column exists: services list position 29
  /*  603 */ "ALTER TABLE agregado ADD COLUMN CLV_CD_CLIENTE_VEICULO integer",
  /*  604 */ "ALTER TABLE restaurante_itens ADD COLUMN observacao varchar(100)", // fails 42701: the column exists in the legacy base
  /*  605 */ "ALTER TABLE administradora ADD COLUMN adm_fl_permite_troco char(1)",
  /*  606 */ "ALTER TABLE cartes ADD COLUMN car_bl_envia_pagamento boolean",
  /*  607 */ "ALTER TABLE grupos ADD COLUMN pgr_ds_codigo_cartao_frota varchar",
  /*  608 */ "ALTER TABLE itemped ADD COLUMN vei_vl_desc_fidelidade numeric(18,3)",
  /*  609 */ "ALTER TABLE empresa ADD COLUMN unn_fl_premiacao_cliente char(1)", // fails 42701: the column exists: position 204
  /*  610 */ "ALTER TABLE produtos ADD COLUMN ipp_dt_fim date", // fails 42701: the column exists: position 209
  /*  611 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pis numeric(18,3)", // fails 42701: the column exists: services list position 93
  /*  612 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_unidade_negocio integer",
  /*  613 */ "ALTER TABLE financeiro ADD COLUMN not_ds_placa varchar",
  /*  614 */ "ALTER TABLE tipor ADD COLUMN REFERENCIA varchar(20)",
  /*  615 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_qrcode_base_64 varchar",
  /*  616 */ "ALTER TABLE nfce ADD COLUMN NFC_DS_MOTIVO_CANCELAMENTO varchar",
  /*  617 */ "ALTER TABLE pedido ADD COLUMN ven_cd_id_venda_gasfourus integer",
  /*  618 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_despesa numeric(18,3), ADD COLUMN san_vl_atual_emprestimo numeric(18,3)",
  /*  619 */ "ALTER TABLE nfce ADD COLUMN NFC_TX_MOTIVO_CANCELAMENTO text",
  /*  620 */ "ALTER TABLE clientes ADD COLUMN PERMITE_EMPRESTIMO char(1)",
  /*  621 */ "ALTER TABLE clientes ADD COLUMN cli_bl_nfe_preco_custo boolean",
  /*  622 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_troca_valores integer",
  /*  623 */ "ALTER TABLE empresa ADD COLUMN unn_cd_conta integer", // fails 42701: the column exists: services list position 1
  /*  624 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_cliente integer",
  /*  625 */ "ALTER TABLE pedido ADD COLUMN ven_vl_desconto_final numeric(18,3)",
  /*  626 */ "ALTER TABLE produtos ADD COLUMN SEL_DS_COD_BARRA_PRINCIPAL varchar", // fails 42701: the column exists: position 231
  /*  627 */ "ALTER TABLE grupos ADD COLUMN pgr_bl_cash_back boolean", // fails 42701: the column exists in the legacy base
  /*  628 */ "ALTER TABLE itemped ADD COLUMN viv_cd_integracao integer",
  /*  629 */ "ALTER TABLE conta ADD COLUMN con_cd_sequencial integer",
  /*  630 */ "ALTER TABLE tipor ADD COLUMN numero_item integer, ADD COLUMN codigo_produto varchar(14)",
  /*  631 */ "ALTER TABLE cartes ADD COLUMN car_cd_id_fila_mfe integer", // fails 42701: the column exists: services list position 92
  /*  632 */ "CREATE SEQUENCE venda_item_obervacao_seq",
  /*  633 */ "ALTER TABLE itemped ALTER COLUMN turno TYPE varchar(3)",
  /*  634 */ "ALTER TABLE restaurante ADD COLUMN MD5 varchar(32)",
  /*  635 */ "ALTER TABLE clientes ADD COLUMN CLI_VL_LIMITE_DISPONIVEL numeric(18,3)",
  /*  636 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_vale_funcionario numeric(18,3), ADD COLUMN san_cd_caixa_funcionario integer",
  /*  637 */ "ALTER TABLE administradora ADD COLUMN adm_cd_adquirente integer",
  /*  638 */ "ALTER TABLE pdv ADD COLUMN OPERANDO char(1)",
  /*  639 */ "ALTER TABLE funcionarios ADD COLUMN fun_vl_limite_reais_disponivel numeric(18,3)",
  /*  640 */ "ALTER TABLE bombas ADD COLUMN bic_cd_concentrador integer",
  /*  641 */ "DROP VIEW preco_especial_cortesia",
  /*  642 */ "ALTER TABLE fechacaixa ADD COLUMN IDQ integer",
  /*  643 */ "ALTER TABLE restaurante_itens ADD COLUMN valor_complementos numeric(18,3)",
  /*  644 */ "ALTER TABLE descontos ADD COLUMN ppe_vl_de numeric(18,3)",
  /*  645 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_inscricao_estadual varchar",
  /*  646 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_chave_integracao varchar",
  /*  647 */ "ALTER TABLE empresa ADD COLUMN unn_bl_primeiro_vencimento boolean DEFAULT false", // fails 42701: the column exists: services list position 47
  /*  648 */ "ALTER TABLE produtos ADD COLUMN ptc_vl_pr_bc_ir numeric(18,3)",
  /*  649 */ "ALTER TABLE financeiro ADD COLUMN not_ds_motorista varchar",
  /*  650 */ "ALTER TABLE prazos ADD COLUMN pra_cd_prazo_tabela_preco integer",
  /*  651 */ "ALTER TABLE abastecimentos ADD COLUMN CONTROLE_ORIGEM integer",
  /*  652 */ "ALTER TABLE bombas ADD COLUMN BIC_FL_ABASTECIMENTO_MANUAL char(1)",
  /*  653 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_promoflex varchar", // fails 42701: the column exists: position 247
  /*  654 */ "ALTER TABLE clientes ADD COLUMN cli_bl_carta_frete_fin_venda boolean",
  /*  655 */ "ALTER TABLE suprimento ADD COLUMN CODCLI varchar(6)",
  /*  656 */ "ALTER TABLE agregado ADD COLUMN clv_bl_dias_abastecimento boolean",
  /*  657 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_qrcode varchar",
  /*  658 */ "ALTER TABLE pedido ADD COLUMN ven_vl_acrescimo_final numeric(18,3)",
  /*  659 */ "ALTER TABLE cartes ALTER COLUMN turno TYPE varchar(3)",
  /*  660 */ "ALTER TABLE fechacaixa ADD COLUMN cai_fl_pendente_abertura char(1)",
  /*  661 */ "CREATE SEQUENCE restaurante_pedido_impressora_rpi_cd_pedido_seq", // fails 42P07: the sequence exists: services list position 27
  /*  662 */ "ALTER TABLE clientes ADD COLUMN IDQ integer", // fails 42701: the column exists: position 233
  /*  663 */ "ALTER TABLE itemped ADD COLUMN vei_ds_cst_pis varchar", // fails 42701: the column exists: services list position 158
  /*  664 */ "ALTER TABLE cheques ADD COLUMN chq_ds_cmc7 varchar",
  /*  665 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_telefone_cliente varchar",
  /*  666 */ "ALTER TABLE agregado ADD COLUMN clv_cd_qtd_dias_abastecimento integer",
  /*  667 */ "ALTER TABLE suprimento ADD COLUMN integracaoweb char(1)",
  /*  668 */ "ALTER TABLE chequesd ADD COLUMN cqt_fl_tipo_documento char(1), ADD COLUMN cqt_ds_documento varchar",
  /*  669 */ "ALTER TABLE itemped ADD COLUMN viv_vl_valor_voucher numeric(18,3)",
  /*  670 */ "ALTER TABLE abastecimentos ADD COLUMN abt_cd_concentrador integer",
  /*  671 */ "ALTER TABLE cartes ADD COLUMN car_cd_caixa_funcionario integer",
  /*  672 */ "ALTER TABLE administradora ADD COLUMN ADM_FL_CONTABILIZAR_FDS char(1)",
  /*  673 */ "ALTER TABLE afericao ADD COLUMN AFE_VL_ENCERRANTE numeric(18,3)",
  /*  674 */ "ALTER TABLE funcionarios ADD COLUMN fun_fl_limite_vale char(1)",
  /*  675 */ "ALTER TABLE empresa ADD COLUMN unn_bl_produto_desbloqueado boolean DEFAULT false",
  /*  676 */ "ALTER TABLE pedido ADD COLUMN ven_vl_iss numeric(18,3)", // fails 42701: the column exists: position 268
  /*  677 */ "ALTER TABLE restaurante_itens ADD COLUMN senha varchar(20)",
  /*  678 */ "ALTER TABLE produtos ADD COLUMN ptc_vl_pr_csll numeric(18,3)",
  /*  679 */ "ALTER TABLE nfce ADD COLUMN NFC_TX_MOTIVO text", // fails 42701: the column exists in the legacy base
  /*  680 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_caixa_funcionario integer",
  /*  681 */ "ALTER TABLE conta ADD COLUMN con_ds_md5 varchar",
  /*  682 */ "ALTER TABLE bombas ADD COLUMN FORMASPGTO varchar(100)",
  /*  683 */ "ALTER TABLE grupos ADD COLUMN pgr_bl_resgatar_cash_back boolean", // fails 42701: the column exists in the legacy base
  /*  684 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_tipo_logradouro varchar",
  /*  685 */ "ALTER TABLE descontos ADD COLUMN ppe_vl_ate numeric(18,3)",
  /*  686 */ "ALTER TABLE pdv ADD COLUMN SITU char(1)",
  /*  687 */ "CREATE UNIQUE INDEX sat_ds_pedido_unique ON sat (sat_ds_pedido)",
  /*  688 */ "ALTER TABLE cheques ADD COLUMN chq_bl_sangrado boolean",
  /*  689 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_session_code varchar", // fails 42701: the column exists: services list position 168
  /*  690 */ "ALTER TABLE tipor ADD COLUMN quantidade numeric(18,3), ADD COLUMN valor_unitario numeric(18,3)",
  /*  691 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /*  692 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_mfe_chave_requisicao varchar", // fails 42701: the column exists: services list position 155
  /*  693 */ "ALTER TABLE restaurante ADD COLUMN CER integer",
  /*  694 */ "ALTER TABLE financeiro ADD COLUMN not_fl_enviado char(1)",
  /*  695 */ "ALTER TABLE itemped ADD COLUMN vei_pr_mono_icms_ret numeric(18,3)", // fails 42701: the column exists: position 254
  /*  696 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_fundo_caixa numeric(18,3), ADD COLUMN san_vl_atual_troco_troca_val numeric(18,3)",
  /*  697 */ "ALTER TABLE abastecimentos ADD COLUMN QTDECBC numeric(18,3)",
  /*  698 */ "ALTER TABLE prazos ADD COLUMN pra_vl_pr_max_troco numeric(18,3)",
  /*  699 */ "ALTER TABLE clientes ADD COLUMN cli_bl_descontar_irrf_nfe_saida boolean",
  /*  700 */ "ALTER TABLE bombas ADD COLUMN tipo_cartao char(1)",
  /*  701 */ "ALTER TABLE empresa ADD COLUMN unn_cd_pre_venda_dias_aberta integer", // fails 42701: the column exists: position 249
  /*  702 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_cd_id_pontocash integer",
  /*  703 */ "ALTER TABLE cheques ADD COLUMN chq_cd_caixa_funcionario integer",
  /*  704 */ "ALTER TABLE bombas ADD COLUMN preco_b numeric(18,3)", // fails 42701: the column exists: services list position 48
  /*  705 */ "ALTER TABLE pedido ALTER COLUMN COO_CONFERENCIA TYPE bigint",
  /*  706 */ "ALTER TABLE itemped ADD COLUMN vvl_ds_tipo_voucher varchar",
  /*  707 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_codigo_banco varchar",
  /*  708 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_telefone varchar",
  /*  709 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_cd_caixa_funcionario integer",
  /*  710 */ "ALTER TABLE itemped ALTER COLUMN pontuacao TYPE numeric(19,4)",
  /*  711 */ "ALTER TABLE produtos ADD COLUMN pun_fl_bc_preco_venda char(1)", // fails 42701: the column exists: position 258
  /*  712 */ "ALTER TABLE abastecimentos ADD COLUMN abt_bl_venda_cancelada boolean",
  /*  713 */ "ALTER TABLE cartes ALTER COLUMN CAR_DS_NUMERO_CONTROLE TYPE text",
  /*  714 */ "ALTER TABLE produtos ADD COLUMN pun_bl_ducha boolean", // fails 42701: the column exists: services list position 87
  /*  715 */ "ALTER TABLE restaurante ADD COLUMN data_hora_abertura timestamp",
  /*  716 */ "ALTER TABLE itemped ALTER COLUMN valunit TYPE numeric(19,4)",
  /*  717 */ "ALTER TABLE empresa ADD COLUMN tlo_cd_estabelecimento integer", // fails 42701: the column exists: services list position 9
  /*  718 */ "ALTER TABLE conta ADD COLUMN con_bl_recebe_transferencia boolean",
  /*  719 */ "ALTER TABLE prazos ADD COLUMN pra_ds_produto_tef varchar",
  /*  720 */ "ALTER TABLE pedido ADD COLUMN ven_cd_delivery_venda integer",
  /*  721 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_agencia varchar",
  /*  722 */ "ALTER TABLE empresa ADD COLUMN unn_fl_ativo char(1) DEFAULT 'S'", // fails 42701: the column exists: services list position 53
  /*  723 */ "CREATE INDEX nfce_nfc_dt_recibo ON nfce (nfc_dt_recibo)",
  /*  724 */ "DROP VIEW preco_especial_cortesia",
  /*  725 */ "ALTER TABLE itemped ADD COLUMN viv_ds_tipo_voucher varchar", // fails 42701: the column exists: position 275
  /*  726 */ "ALTER TABLE afericao ADD COLUMN AFE_DS_MOTIVO varchar",
  /*  727 */ "ALTER TABLE fechacaixa ADD COLUMN cai_ts_abertura timestamp",
  /*  728 */ "ALTER TABLE chequesd ADD COLUMN cqt_cd_caixa_funcionario integer, ADD COLUMN cqt_ds_funcionario varchar",
  /*  729 */ "ALTER TABLE pdv ADD COLUMN pdv_cd_ppi integer", // fails 42701: the column exists: services list position 209
  /*  730 */ "ALTER TABLE pedido ALTER COLUMN turno TYPE varchar",
  /*  731 */ "ALTER TABLE nfce ADD COLUMN NFC_CD_NOTA integer",
  /*  732 */ "ALTER TABLE suprimento ADD COLUMN cmo_ds_historico varchar",
  /*  733 */ "CREATE INDEX sat_chave ON sat (sat_ds_chave)",
  /*  734 */ "ALTER TABLE clientes ADD COLUMN cli_bl_mot_exige_motorista boolean",
  /*  735 */ "ALTER TABLE administradora ADD COLUMN adm_bl_ticketlog boolean",
  /*  736 */ "ALTER TABLE funcionarios ADD COLUMN fun_ds_ref_cofre varchar",
  /*  737 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_caixa_funcionario_gerado integer",
  /*  738 */ "ALTER TABLE tipor ADD COLUMN valor_desconto numeric(18,3), ADD COLUMN valor_acrescimo numeric(18,3)",
  /*  739 */ "ALTER TABLE restaurante_itens ADD COLUMN rsi_virtual char(1)",
  /*  740 */ "CREATE SEQUENCE tmpay_nsu",
  /*  741 */ "ALTER TABLE abastecimentos ADD COLUMN FLAGCLASSIFICA char(1)",
  /*  742 */ "ALTER TABLE bombas ADD COLUMN PDVAUX varchar(3)",
  /*  743 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_voucher_cibus varchar",
  /*  744 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_unico_pontocash varchar", // fails 42701: the column exists: position 300
  /*  745 */ "ALTER TABLE cliente_motorista ADD COLUMN CLM_DS_SENHA varchar",
  /*  746 */ "ALTER TABLE agregado ADD COLUMN clv_cd_inter_dias_abastecimento integer",
  /*  747 */ "ALTER TABLE cartes ADD COLUMN numero_vale integer",
  /*  748 */ "ALTER TABLE sangria_caixa ADD COLUMN cre_vl_vale numeric(18,3)",
  /*  749 */ "ALTER TABLE produtos ADD COLUMN ptc_vl_pr_bc_csll numeric(18,3)",
  /*  750 */ "ALTER TABLE clientes ADD COLUMN cli_bl_emite_nfce_identif boolean", // fails 42701: the column exists: position 276
  /*  751 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_prazo_preco_especial integer",
  /*  752 */ "ALTER TABLE financeiro ADD COLUMN not_fl_tipo char(1)",
  /*  753 */ "ALTER TABLE itemped ADD COLUMN vei_vl_preco_venda_a numeric(18,3)", // fails 42701: the column exists: position 293
  /*  754 */ "ALTER TABLE concentrador ADD COLUMN CON_TS_ULTIMALEITURA timestamp",
  /*  755 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_numero_conta varchar",
  /*  756 */ "ALTER TABLE preco_programado ADD COLUMN AUTORIZADA char(1)",
  /*  757 */ "ALTER TABLE produtos_insumos ADD COLUMN variavel char(1)",
  /*  758 */ "ALTER TABLE pdv ADD COLUMN pdv_fl_fechamento_turno_pdv char(1)", // fails 42701: the column exists: position 351
  /*  759 */ "ALTER TABLE bombas ADD COLUMN VOLUMENF numeric(18,3)", // fails 42701: the column exists: position 327
  /*  760 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_mfe_chave_acesso_validador varchar", // fails 42701: the column exists: services list position 161
  /*  761 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_geracao_voucher_novenovepop varchar",
  /*  762 */ "ALTER TABLE grupos ADD COLUMN pgr_ds_nome_cartao_frota varchar",
  /*  763 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /*  764 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_celular varchar",
  /*  765 */ "ALTER TABLE pedido ADD COLUMN ven_ds_transacao_premmia varchar",
  /*  766 */ "ALTER TABLE produtos ADD COLUMN pro_cd_imagem integer", // fails 42701: the column exists: position 321
  /*  767 */ "ALTER TABLE cartes ADD COLUMN CAR_TS_TEF timestamp",
  /*  768 */ "ALTER TABLE preco_programado ADD COLUMN alp_fl_confirmacao_pdv char(1)",
  /*  769 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_referencia varchar",
  /*  770 */ "ALTER TABLE prazos ADD COLUMN pra_cd_cmp_sat integer", // fails 42701: the column exists: services list position 205
  /*  771 */ "ALTER TABLE LOGECF ADD COLUMN ITEM integer",
  /*  772 */ "ALTER TABLE pedido ALTER COLUMN ven_tx_inf_complementar TYPE text",
  /*  773 */ "ALTER TABLE produtos ADD COLUMN brp_ds_posicao_livre varchar",
  /*  774 */ "CREATE SEQUENCE itemped_kit",
  /*  775 */ "CREATE INDEX nfce_nfc_fl_status ON nfce (nfc_fl_status)",
  /*  776 */ "ALTER TABLE pdv ADD COLUMN pdv_dt_validade_session_code date", // fails 42701: the column exists: services list position 247
  /*  777 */ "ALTER TABLE nfce ADD COLUMN nfc_tx_xml_cancelamento text",
  /*  778 */ "ALTER TABLE empresa ADD COLUMN unn_ds_cibus_token varchar(500)", // fails 42701: the column exists: services list position 59
  /*  779 */ "CREATE OR REPLACE FUNCTION set_abt_vl_preco_cadastro() RETURNS trigger AS $$ BEGIN IF NEW.abt_vl_preco_cadastro IS NULL OR NEW.abt_vl_preco_cadastro = 0 THEN NEW.abt_vl_preco_cadastro := coalesce((SELECT p.valvenda FROM produtos p WHERE p.codpro = coalesce(NEW.codprooriginal, NEW.codpro)), NEW.pu); END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /*  780 */ "ALTER TABLE cheques ADD COLUMN numero_vale integer",
  /*  781 */ "ALTER TABLE creditoscliente ADD COLUMN val_fl_tipo_documento_gerado char(1)",
  /*  782 */ "ALTER TABLE restaurante_itens ADD COLUMN cancelamento_enviado char(1)",
  /*  783 */ "ALTER TABLE itemped ADD COLUMN vvl_ds_voucher varchar",
  /*  784 */ "ALTER TABLE agregado ADD COLUMN LIMITECREDITO numeric(18,3)",
  /*  785 */ "ALTER TABLE pedido ADD COLUMN ven_bl_resgate_cashback_cibus boolean", // fails 42701: the column exists: position 352
  /*  786 */ "ALTER TABLE agregado ADD COLUMN cvc_cd_cliente_centro_custo integer",
  /*  787 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_cliente_grupo integer",
  /*  788 */ "ALTER TABLE DESCONTOS ADD CONSTRAINT PK_DESCONTOS PRIMARY KEY (CONTROLE)",
  /*  789 */ "ALTER TABLE clientes ADD COLUMN cli_cd_regra_preco integer",
  /*  790 */ "ALTER TABLE clientes ALTER COLUMN cgccpf TYPE varchar(20)",
  /*  791 */ "ALTER TABLE financeiro ADD COLUMN not_bl_sangrado boolean",
  /*  792 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_turno char(1)",
  /*  793 */ "ALTER TABLE fechabomba ADD COLUMN ID_BOMBAS_SUBSTITUICAO integer",
  /*  794 */ "ALTER TABLE afericao ADD COLUMN AFE_CD_ABASTECIMENTO integer",
  /*  795 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_imagem integer",
  /*  796 */ "ALTER TABLE itemped ALTER COLUMN pcusto TYPE numeric(19,4)",
  /*  797 */ "ALTER TABLE sangria_caixa ADD COLUMN cre_cd_conta integer",
  /*  798 */ "ALTER TABLE cliente_motorista ADD COLUMN CLM_FL_EXIGE_SENHA char(1)",
  /*  799 */ "ALTER TABLE restaurante ADD COLUMN data_hora_fechamento timestamp",
  /*  800 */ "ALTER TABLE tipor ADD COLUMN valor_total numeric(18,3)",
  /*  801 */ "ALTER TABLE empresa ADD COLUMN scn_cd_id_filial integer", // fails 42701: the column exists: services list position 6
  /*  802 */ "ALTER TABLE suprimento ADD COLUMN cmo_cd_plano_conta integer",
  /*  803 */ "ALTER TABLE chequesd ADD COLUMN chp_cd_pdv integer",
  /*  804 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_bl_fundo_caixa boolean",
  /*  805 */ "ALTER TABLE PRODUTOS_INSUMOS ADD CONSTRAINT PK_PRODUTOS_INSUMOS PRIMARY KEY (CODPRO, CODPRO_INSUMO)",
  /*  806 */ "ALTER TABLE concentrador ADD COLUMN CON_FL_DUPLA_IDENTIFICACAO char(1)",
  /*  807 */ "ALTER TABLE bombas ADD COLUMN bic_ts_ultima_falha timestamp",
  /*  808 */ "ALTER TABLE funcionarios ADD COLUMN fun_fl_expira_senha char(1)",
  /*  809 */ "ALTER TABLE cartes ADD COLUMN cd_prepago integer",
  /*  810 */ "ALTER TABLE administradora ADD COLUMN tla_cd_estabelecimento integer",
  /*  811 */ "ALTER TABLE abastecimentos ADD COLUMN MD5 varchar(32)",
  /*  812 */ "ALTER TABLE conta ADD COLUMN con_bl_sangria_pdv boolean",
  /*  813 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_cpf_cnpj varchar", // fails 42701: the column exists: position 430
  /*  814 */ "ALTER TABLE cartao_preco ADD COLUMN crp_fl_tipo_preco char(1)",
  /*  815 */ "CREATE INDEX sat_pedido ON sat (sat_ds_pedido)",
  /*  816 */ "ALTER TABLE cartes ALTER COLUMN autoriza TYPE varchar(50)",
  /*  817 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_client_secret varchar", // fails 42701: the column exists: position 463
  /*  818 */ "ALTER TABLE creditoscliente ADD COLUMN val_ds_documento_gerado varchar",
  /*  819 */ "ALTER TABLE clientes ADD COLUMN cli_fl_exige_centro_custo char(1)", // fails 42701: the column exists: position 349
  /*  820 */ "ALTER TABLE DESCONTOS DROP CONSTRAINT PK_DESCONTOS",
  /*  821 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_fl_integracaoweb char(1)",
  /*  822 */ "ALTER TABLE carta ADD COLUMN cta_bl_sangrado boolean",
  /*  823 */ "ALTER TABLE fechacaixa ADD COLUMN cai_ts_fechamento timestamp",
  /*  824 */ "ALTER TABLE pedido ALTER COLUMN ven_ds_identificacao_fidelidade TYPE text",
  /*  825 */ "CREATE INDEX sat_status ON sat (sat_fl_status)",
  /*  826 */ "ALTER TABLE agregado ADD COLUMN clv_dt_oleo_trocado date",
  /*  827 */ "ALTER TABLE fechabomba ADD COLUMN SITU char(1)",
  /*  828 */ "ALTER TABLE funcionarios ADD COLUMN fun_dt_expira_senha date",
  /*  829 */ "ALTER TABLE preco_programado ADD COLUMN APP_VL_TABELA_PRECO numeric(18,3)", // fails 42701: the column exists: services list position 143
  /*  830 */ "ALTER TABLE clientes ADD COLUMN cli_bl_emite_nfe_op_externa boolean",
  /*  831 */ "ALTER TABLE fechacaixa ADD COLUMN CAI_CD_TURNO integer",
  /*  832 */ "ALTER TABLE cliente_motorista ADD COLUMN clm_fl_exige_biometria char(1)",
  /*  833 */ "UPDATE PRODUTOS SET PRO_DS_REFERENCIA = CODPRO WHERE PRO_DS_REFERENCIA IS NULL",
  /*  834 */ "ALTER TABLE concentrador ADD COLUMN con_bl_leitura_abast_bloq boolean", // fails 42701: the column exists: services list position 56
  /*  835 */ "CREATE SEQUENCE venda_veiculo_vve_cd_venda_veiculo_seq",
  /*  836 */ "ALTER TABLE clientes ALTER COLUMN inscest TYPE varchar(30)",
  /*  837 */ "ALTER TABLE restaurante_itens ADD COLUMN jvendaitem text",
  /*  838 */ "ALTER TABLE empresa ADD COLUMN gfu_ds_idaplicativo varchar(100)",
  /*  839 */ "ALTER TABLE produtos ADD COLUMN pti_cd_produto_tribut_icms integer",
  /*  840 */ "ALTER TABLE tipor ADD COLUMN totalizador_parcial varchar(10)",
  /*  841 */ "ALTER TABLE prazos ADD COLUMN pra_cd_tpag_nfce integer", // fails 42701: the column exists: services list position 282
  /*  842 */ "ALTER TABLE bombas ADD COLUMN bic_bl_sem_parar boolean", // fails 42701: the column exists: services list position 82
  /*  843 */ "ALTER TABLE chequesd ADD COLUMN chp_vl_novo_valor numeric(18,3)",
  /*  844 */ "ALTER TABLE administradora ADD COLUMN adm_vl_taxa_troca numeric(18,3)",
  /*  845 */ "CREATE OR REPLACE FUNCTION abastecimentos_fc_string_full_duplicata() RETURNS trigger AS $$ BEGIN IF EXISTS (SELECT 1 FROM abastecimentos a WHERE a.string_full = NEW.string_full) THEN NEW.imprimiu := 'X'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /*  846 */ "ALTER TABLE PAFECF_BLOCOXREDUCAOZ ADD COLUMN ECF varchar(20)",
  /*  847 */ "ALTER TABLE abastecimentos ADD COLUMN EI char(1)", // fails 42701: the column exists: position 434
  /*  848 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_produto_sub_grupo integer",
  /*  849 */ "ALTER TABLE carta ADD COLUMN cta_cd_caixa_funcionario integer",
  /*  850 */ "ALTER TABLE financeiro ADD COLUMN not_cd_caixa_funcionario integer",
  /*  851 */ "ALTER TABLE itemped ALTER COLUMN vei_vl_fiscal TYPE numeric(19,4)",
  /*  852 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_transferencia numeric(18,3)",
  /*  853 */ "ALTER TABLE afericao ADD COLUMN AFE_CD_ID_DESCONTINUIDADE integer",
  /*  854 */ "ALTER TABLE cartes ALTER COLUMN car_cd_id_pagamento_mfe TYPE bigint",
  /*  855 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_imagem_sub_grupoa integer",
  /*  856 */ "ALTER TABLE cheques ADD COLUMN chq_fl_tipo_inclusao char(1) DEFAULT 'P'",
  /*  857 */ "ALTER TABLE agregado ADD COLUMN CLV_VL_LIMITE_LITROS numeric(18,3)", // fails 42701: the column exists: position 406
  /*  858 */ "ALTER TABLE itemped ADD COLUMN vei_ds_codigo_benef varchar",
  /*  859 */ "ALTER TABLE nfce ADD COLUMN nfc_cd_serie integer",
  /*  860 */ "ALTER TABLE LOGECF ADD COLUMN DATA date",
  /*  861 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_cd_concentrador integer",
  /*  862 */ "removeprecoespecial ", // fails 42601: a placeholder, no statement
  /*  863 */ "removeprecoespecial2 ", // fails 42601: a placeholder, no statement
  /*  864 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_fl_tipo_documento char(1)",
  /*  865 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_pdv varchar(3)",
  /*  866 */ "ALTER TABLE cartes ADD COLUMN car_bl_sangrado boolean", // fails 42701: the column exists: position 396
  /*  867 */ "ALTER TABLE produtos_insumos ADD COLUMN itens_variavel integer",
  /*  868 */ "asdfzxcv", // fails 42601: a placeholder, no statement
  /*  869 */ "ALTER TABLE restaurante ADD COLUMN observacoes varchar(250)",
  /*  870 */ "CREATE INDEX nfce_nfc_cd_serie ON nfce (nfc_cd_serie)",
  /*  871 */ "ALTER TABLE bombas_substituicao ADD COLUMN MD5 varchar(32)",
  /*  872 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_email varchar",
  /*  873 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_a numeric(18,3)", // fails 42701: the column exists: services list position 228
  /*  874 */ "ALTER TABLE pdv ADD COLUMN pdv_cd_conta integer",
  /*  875 */ "ALTER TABLE bombas ADD COLUMN bic_fl_ativo char(1)", // fails 42701: the column exists: position 416
  /*  876 */ "ALTER TABLE despesa_pista ADD COLUMN cmo_cd_plano_conta integer",
  /*  877 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_voucher varchar", // fails 42701: the column exists: position 422
  /*  878 */ "ALTER TABLE cartao_preco ADD COLUMN crp_ds_prazo_referencia varchar",
  /*  879 */ "ALTER TABLE conta ADD COLUMN con_bl_sangria_cofre boolean", // fails 42701: the column exists: services list position 273
  /*  880 */ "ALTER TABLE pedido ADD COLUMN ven_fl_integracao_novenove char(1)",
  /*  881 */ "ALTER TABLE RESTAURANTE_ITENS ADD CONSTRAINT PK_RESTAURANTE_ITENS PRIMARY KEY (ID)",
  /*  882 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_voucher_novenovepop varchar",
  /*  883 */ "ALTER TABLE clientes ADD COLUMN cli_fl_pontuar_motoristas char(1)", // fails 42701: the column exists: position 447
  /*  884 */ "ALTER TABLE produtos_insumos DROP CONSTRAINT produtos_insumos_fk_produtos_insumo",
  /*  885 */ "DROP VIEW preco_especial_cortesia",
  /*  886 */ "ALTER TABLE produtos ADD COLUMN pti_vl_pr_red_bc_icms_st numeric(18,3)", // fails 42701: the column exists: services list position 101
  /*  887 */ "ALTER TABLE empresa ADD COLUMN ipp_js_component text", // fails 42701: the column exists: position 401
  /*  888 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_pre_pago integer",
  /*  889 */ "ALTER TABLE sangria_caixa ADD COLUMN HSMOV time",
  /*  890 */ "ALTER TABLE nfsai ADD COLUMN pdv varchar(3)",
  /*  891 */ "ALTER TABLE suprimento ADD COLUMN cmo_cd_caixa_funcionario integer",
  /*  892 */ "ALTER TABLE cartes ADD COLUMN car_ds_rede varchar",
  /*  893 */ "ALTER TABLE agregado ADD COLUMN CLV_FL_EXIGE_MOTORISTA char(1)", // fails 42701: the column exists: position 512
  /*  894 */ "ALTER TABLE preco_especial ADD COLUMN PRAZO varchar(3)",
  /*  895 */ "ALTER TABLE itemped ADD COLUMN vei_vl_acrescimo_bruto numeric(18,3)", // fails 42701: the column exists: position 400
  /*  896 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_fidelidade_voucher varchar",
  /*  897 */ "ALTER TABLE cartes ADD COLUMN car_ds_doc_troca_valores varchar",
  /*  898 */ "CREATE SEQUENCE formaspagrecebida_vep_cd_controle",
  /*  899 */ "DO $$ BEGIN IF EXISTS (SELECT 1 FROM nfce WHERE nfc_cd_protocolo IS NOT NULL) THEN ALTER TABLE nfce RENAME COLUMN nfc_cd_protocolo TO nfc_cd_protocolo_legado_899; ALTER TABLE nfce ALTER COLUMN nfc_cd_protocolo_legado_899 DROP NOT NULL; ELSE ALTER TABLE nfce DROP COLUMN nfc_cd_protocolo; END IF; END $$",
  /*  900 */ "ALTER TABLE pedido ALTER COLUMN ordemabastecimento TYPE bigint",
  /*  901 */ "ALTER TABLE descontos ADD COLUMN DES_FL_PRODUTO char(1)", // fails 42701: the column exists: position 543
  /*  902 */ "ALTER TABLE bombas ADD COLUMN bic_fl_gera_multiplicador char(1)", // fails 42701: the column exists: position 502
  /*  903 */ "ALTER TABLE PAFECF_BLOCOXREDUCAOZ ADD COLUMN rz_ds_recibo varchar",
  /*  904 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_b numeric(18,3)", // fails 42701: the column exists: services list position 231
  /*  905 */ "ALTER TABLE formaspagrecebida ADD COLUMN MD5 varchar(32)", // fails 42701: the column exists: position 453
  /*  906 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_cd_idq integer",
  /*  907 */ "ALTER TABLE tipor ADD COLUMN cancelado char(1)",
  /*  908 */ "ALTER TABLE sangria_caixa ADD COLUMN DATAEMISSAO date",
  /*  909 */ "ALTER TABLE cheques ADD COLUMN cd_prepago integer",
  /*  910 */ "ALTER TABLE cartes ADD COLUMN car_ds_vencimento_cartao varchar", // fails 42701: the column exists: position 466
  /*  911 */ "ALTER TABLE funcionarios ADD COLUMN fun_cd_dias_expira_senha integer",
  /*  912 */ " ", // fails -: no statement
  /*  913 */ "ALTER TABLE carta ADD COLUMN cta_vl_peso_chegada numeric(18,3)",
  /*  914 */ "ALTER TABLE empresa ADD COLUMN scn_data_envio date", // fails 42701: the column exists: position 487
  /*  915 */ "ALTER TABLE prazos ADD COLUMN INDICE_FORMAPAGAMENTO_ECF varchar(2)", // fails 42701: the column exists: position 492
  /*  916 */ "ALTER TABLE operacoes ALTER COLUMN integracaoweb SET DEFAULT 'N'",
  /*  917 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_ds_cod_concentrador varchar", // fails 42701: the column exists: services list position 163
  /*  918 */ "UPDATE grupos SET pgr_bl_resgatar_cash_back = true WHERE pgr_bl_resgatar_cash_back IS NULL",
  /*  919 */ "ALTER TABLE sangria_caixa ADD COLUMN cre_ts_coleta timestamp",
  /*  920 */ "ALTER TABLE administradora ADD COLUMN adm_bl_perc_troca_valor boolean",
  /*  921 */ "ALTER TABLE empresa ADD COLUMN gfu_ds_identificador varchar(100)",
  /*  922 */ "ALTER TABLE cartes ALTER COLUMN numero_vale TYPE bigint",
  /*  923 */ "ALTER TABLE fechacaixa ADD COLUMN cai_cd_caixa integer",
  /*  924 */ "ALTER TABLE preco_especial_individual ADD COLUMN transacao char(1)",
  /*  925 */ "ALTER TABLE sat ADD COLUMN sat_cd_pdv integer",
  /*  926 */ "ALTER TABLE chequesd ADD COLUMN chp_dt_novo_bom_para date",
  /*  927 */ "ALTER TABLE produtos_insumos ADD COLUMN id integer",
  /*  928 */ "ALTER TABLE conta ADD COLUMN con_ds_chave_brantix_bank varchar",
  /*  929 */ "ALTER TABLE concentrador ADD COLUMN con_bl_atualizar_horario boolean", // fails 42701: the column exists: services list position 156
  /*  930 */ "ALTER TABLE creditoscliente ALTER COLUMN turnogerado TYPE varchar(3)",
  /*  931 */ "ALTER TABLE restaurante ADD COLUMN res_pdv varchar(3)",
  /*  932 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_bl_sangrado boolean",
  /*  933 */ "ALTER TABLE creditoscliente ADD COLUMN PEDIDOUSADO varchar(8)",
  /*  934 */ "ALTER TABLE produtos ADD COLUMN pun_ds_unidade_tributavel varchar",
  /*  935 */ "ALTER TABLE nfce ADD COLUMN nfc_cd_tentativas_envio integer",
  /*  936 */ "ALTER TABLE pdv ADD COLUMN pdv_bl_alterado boolean",
  /*  937 */ "ALTER TABLE itemped ADD COLUMN vei_cd_motivo_desoneracao integer",
  /*  938 */ "ALTER TABLE fechabomba ADD COLUMN pdv varchar(3)",
  /*  939 */ "ALTER TABLE operacoes ADD COLUMN DOCUMENTO varchar(20)",
  /*  940 */ "ALTER TABLE prazos ADD COLUMN pra_bl_gerar_cashback boolean",
  /*  941 */ "ALTER TABLE DESCONTOS ADD CONSTRAINT PK_DESCONTOS PRIMARY KEY (CONTROLE)",
  /*  942 */ "ALTER TABLE clientes ADD COLUMN cli_bl_vei_exige_qrcode boolean", // fails 42701: the column exists: position 518
  /*  943 */ "CREATE INDEX sat_pdv ON sat (sat_cd_pdv)",
  /*  944 */ "ALTER TABLE PAFECF_A2 ADD COLUMN IDECF integer",
  /*  945 */ "ALTER TABLE clientes ALTER COLUMN avisofrentista TYPE varchar(100)",
  /*  946 */ "ALTER TABLE itemped ADD COLUMN vei_vl_pr_icms_efet numeric(18,3)", // fails 42701: the column exists: position 449
  /*  947 */ "ALTER TABLE itemped ALTER COLUMN vei_ds_chave_integracao TYPE text",
  /*  948 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_contato varchar",
  /*  949 */ "ALTER TABLE produtos ADD COLUMN prs_vl_sorteio_a_cada numeric(18,3)", // fails 42701: the column exists: position 481
  /*  950 */ "ALTER TABLE produtos_insumos DROP CONSTRAINT PK_PRODUTOS_INSUMOS",
  /*  951 */ "ALTER TABLE suprimento ADD COLUMN cmo_fl_tipo_documento char(1)",
  /*  952 */ "CREATE INDEX alteracao_preco_cartao_apc_ds_cartao ON alteracao_preco_cartao (apc_ds_cartao)",
  /*  953 */ "ALTER TABLE creditoscliente ADD COLUMN val_fl_tipo_documento_usado char(1)",
  /*  954 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /*  955 */ "ALTER TABLE cartao_preco ADD COLUMN crp_fl_tipo_transacao char(1)",
  /*  956 */ "CREATE VIEW view_usuario AS SELECT matr, nome FROM funcionarios",
  /*  957 */ "ALTER TABLE administradora ADD COLUMN IDQ integer", // fails 42701: the column exists: position 474
  /*  958 */ "ALTER TABLE nfsai ADD COLUMN MOVIMENTO date",
  /*  959 */ "ALTER TABLE comanda ADD COLUMN cmd_cd_centro_custo integer",
  /*  960 */ "ALTER TABLE descontos ADD COLUMN ppi_fl_bc_preco_venda char(1)",
  /*  961 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_ds_documento varchar",
  /*  962 */ "UPDATE grupos SET pgr_bl_cash_back = true WHERE pgr_bl_cash_back IS NULL",
  /*  963 */ "CREATE INDEX sat_cancelamento_pedido ON sat_cancelamento (sac_ds_pedido)",
  /*  964 */ "ALTER TABLE bombas_substituicao ADD COLUMN nome_interventor varchar(60)",
  /*  965 */ "DROP TRIGGER IF EXISTS tri_pedido_bins ON pedido",
  /*  966 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_pdv varchar", // fails 42701: the column exists: position 499
  /*  967 */ "ALTER TABLE cliente_motorista ADD COLUMN clm_pontuacao_acumulada numeric(18,3)",
  /*  968 */ "CREATE INDEX nfce_nfc_fl_nexorial ON nfce (nfc_fl_nexorial)",
  /*  969 */ "ALTER TABLE afericao ADD COLUMN AFE_VL_QUANTIDADE_AFERIDA numeric(18,3)",
  /*  970 */ "ALTER TABLE pedido ADD COLUMN ven_vl_acrescimo_supertroco numeric(18,2)",
  /*  971 */ "ALTER TABLE financeiro ADD COLUMN ncf_ds_numero_documento varchar",
  /*  972 */ "ALTER TABLE LOGECF ADD COLUMN CODPRO varchar(5)",
  /*  973 */ "ALTER TABLE restaurante_itens DROP CONSTRAINT PK_RESTAURANTE_ITENS",
  /*  974 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_imagem_sub_grupob integer",
  /*  975 */ "ALTER TABLE despesa_pista ADD COLUMN pedido varchar(8)",
  /*  976 */ "ALTER TABLE carta ALTER COLUMN turno TYPE varchar(3)",
  /*  977 */ "ALTER TABLE bombas ADD COLUMN bic_ds_ip_sem_parar varchar", // fails 42701: the column exists: services list position 90
  /*  978 */ "UPDATE PRODUTOS SET PRO_DS_REFERENCIA = CODPRO WHERE PRO_DS_REFERENCIA IS NULL",
  /*  979 */ "ALTER TABLE abastecimentos ADD COLUMN abt_ds_cartao_1 varchar(30)", // fails 42701: the column exists: position 491
  /*  980 */ "ALTER TABLE pedido ADD COLUMN ven_ds_fidelidade varchar", // fails 42701: the column exists: position 524
  /*  981 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_integracaoweb char(1)",
  /*  982 */ "ALTER TABLE agregado ADD COLUMN MOTORISTA_VINCULADO char(1)",
  /*  983 */ "ALTER TABLE clientes ADD COLUMN cun_vl_limite_reais_disponivel numeric(18,3)",
  /*  984 */ "ALTER TABLE sangria_caixa ALTER COLUMN integracaoweb SET", // fails 42601: its SET clause is incomplete
  /*  985 */ "CREATE OR REPLACE FUNCTION abastecimentos_fc_pago() RETURNS trigger AS $$ BEGIN IF NEW.imprimiu IS NULL AND EXISTS (SELECT 1 FROM itemped i WHERE i.idabast = NEW.controle) THEN RAISE EXCEPTION 'Abastecimento já foi finalizado em outra venda'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /*  986 */ "UPDATE pedido SET vendedor = coalesce((SELECT f.matricula FROM fechacaixa f WHERE f.cai_cd_caixa = pedido.ven_cd_caixa), CASE WHEN pedido.integracaoweb = 'S' THEN '00001' END) WHERE vendedor IS NULL",
  /*  987 */ "UPDATE produtos SET pro_vl_fator_premiacao = 1 WHERE pro_vl_fator_premiacao IS NULL",
  /*  988 */ "ALTER TABLE restaurante_itens ADD COLUMN enviado_para_expedicao char(1)",
  /*  989 */ "ALTER TABLE preco_programado ADD COLUMN APP_VL_TABELA_PRECO_ANTERIOR numeric(18,3)", // fails 42701: the column exists: services list position 167
  /*  990 */ "ALTER TABLE descontos ADD COLUMN ppe_fl_bc_preco_venda char(1)",
  /*  991 */ "ALTER TABLE sangria_caixa ADD COLUMN san_vl_atual_disponivel numeric(18,3)", // fails 42701: the column exists: position 513
  /*  992 */ "ALTER TABLE IBPT ADD COLUMN ALIQESTADUAL numeric(18,3)",
  /*  993 */ "UPDATE sat SET sat_cd_pdv = (SELECT p.idq FROM pdv p WHERE p.codpdv = lpad(left(sat.sat_ds_pedido, 1), 3, '0')) WHERE sat_cd_pdv IS NULL",
  /*  994 */ "ALTER TABLE centrocusto ADD COLUMN IDQ integer",
  /*  995 */ "DROP VIEW IF EXISTS view_pdv",
  /*  996 */ "ALTER TABLE despesa_pista ADD COLUMN cmo_cd_caixa_funcionario integer",
  /*  997 */ "ALTER TABLE pedido ADD COLUMN ven_vl_acrescimo_final numeric(18,3)", // fails 42701: the column exists: position 658
  /*  998 */ "ALTER TABLE preco_especial ADD COLUMN tipo char(1)",
  /*  999 */ "ALTER TABLE fechabomba ADD COLUMN FEC_CD_ID_DESCONTINUIDADE integer",
  /* 1000 */ "ALTER TABLE restaurante ADD COLUMN res_bl_pdvauto boolean",
  /* 1001 */ "ALTER TABLE conta ADD COLUMN con_ds_md5 varchar", // fails 42701: the column exists: position 681
  /* 1002 */ "CREATE INDEX transferencia_bancaria_idx_ven_ds_referencia ON transferencia_bancaria (ven_ds_referencia)",
  /* 1003 */ "ALTER TABLE nfsai ADD COLUMN turno char(1)", // fails 42701: the column exists in the legacy base
  /* 1004 */ "ALTER TABLE clientes ADD COLUMN cun_vl_limite_reais numeric(18,3)",
  /* 1005 */ "ALTER TABLE abastecimento_pre_pago ADD COLUMN abp_bl_desconto boolean NOT NULL DEFAULT false",
  /* 1006 */ "ALTER TABLE itemped ALTER COLUMN vvl_ds_voucher TYPE text",
  /* 1007 */ "CREATE INDEX estoque_idx ON saldo_estoque (sal_cd_estoque)",
  /* 1008 */ "ALTER TABLE ECF ADD COLUMN ECFVENDABRUTA_UZ numeric(18,3)",
  /* 1009 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_token_sanvitron varchar",
  /* 1010 */ "DROP INDEX descontos_codcli_idx",
  /* 1011 */ "ALTER TABLE suprimento ADD COLUMN cmo_ds_documento varchar",
  /* 1012 */ "ALTER TABLE concentrador ADD COLUMN con_cd_idq integer",
  /* 1013 */ "ALTER TABLE despesa_pista ALTER COLUMN turno TYPE varchar(3)",
  /* 1014 */ "CREATE INDEX IDXCIDADE ON CEP (CIDADE)",
  /* 1015 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_telefone_cliente varchar", // fails 42701: the column exists: position 665
  /* 1016 */ "ALTER TABLE nfce ADD COLUMN NFC_DS_MOTIVO_CANCELAMENTO varchar", // fails 42701: the column exists: position 616
  /* 1017 */ "ALTER TABLE abastecimentos ADD COLUMN CONTROLE_ORIGEM integer", // fails 42701: the column exists: position 651
  /* 1018 */ "ALTER TABLE bombas_substituicao ADD COLUMN enviado char(1)",
  /* 1019 */ "ALTER TABLE restaurante_itens DROP CONSTRAINT PK_RESTAURANTE_ITENS", // fails 42704: dropped at position 973
  /* 1020 */ "ALTER TABLE cartes ADD COLUMN car_bl_resposta_fiscal boolean", // fails 42701: the column exists: position 580
  /* 1021 */ "ALTER TABLE restaurante_itens ADD COLUMN rei_ds_id_quenara varchar",
  /* 1022 */ "ALTER TABLE PAFECF_A2 ADD COLUMN REFERENCIA varchar(20)",
  /* 1023 */ "ALTER TABLE financeiro ALTER COLUMN turno TYPE varchar(3)",
  /* 1024 */ "ALTER TABLE afericao ADD COLUMN AFE_VL_ENCERRANTE numeric(18,3)", // fails 42701: the column exists: position 673
  /* 1025 */ "COMMENT ON COLUMN preset_bico_bomba.situacao IS 'P-Pendente, E-Enviado, C-Cancelado, F-Finalizado'",
  /* 1026 */ "ALTER TABLE clientes ALTER COLUMN pontuacao_acumulada TYPE numeric(19,4)",
  /* 1027 */ "COMMENT ON COLUMN bombas.bom_ds_referencia IS 'Referencia da bomba no concentrador'",
  /* 1028 */ "ALTER TABLE pedido ADD CONSTRAINT pedido_codi_key UNIQUE (codi)",
  /* 1029 */ "ALTER TABLE tipor ADD COLUMN valor_cancelado numeric(18,3)",
  /* 1030 */ "CREATE INDEX venda_mobile_item_vmi_cd_venda_mobile_idx ON venda_mobile_item (vmi_cd_venda_mobile)",
  /* 1031 */ "ALTER TABLE restaurante_pedido_impressora ADD COLUMN rpi_bl_cancelado boolean", // fails 42701: the column exists: services list position 239
  /* 1032 */ "CREATE INDEX sat_cancelamento_chave ON sat_cancelamento (sac_ds_chave)",
  /* 1033 */ "ALTER TABLE prazos ADD COLUMN pra_bl_contabilizar_fds boolean",
  /* 1034 */ "DROP VIEW IF EXISTS view_cliente",
  /* 1035 */ "ALTER TABLE DESCONTINUIDADE_ENCERRANTE ADD COLUMN SITU char(1)",
  /* 1036 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_fl_cadastrar_cliente char(1)", // fails 42701: the column exists: position 601
  /* 1037 */ "ALTER TABLE conta ADD COLUMN con_bl_suprimento_pdv boolean",
  /* 1038 */ "DROP VIEW IF EXISTS view_prazo",
  /* 1039 */ "ALTER TABLE fechacaixa ADD COLUMN cai_fl_liberado_data_posterior char(1)",
  /* 1040 */ "ALTER TABLE agregado ADD COLUMN clv_bl_dias_abastecimento boolean", // fails 42701: the column exists: position 656
  /* 1041 */ "ALTER TABLE PAFECF_BLOCOXREDUCAOZ ADD COLUMN rz_bl_recibo_validado boolean",
  /* 1042 */ "ALTER TABLE sat ADD COLUMN sat_cd_numero_sessao integer", // fails 42701: the column exists: services list position 180
  /* 1043 */ "CREATE INDEX FORMASPAGRECEBIDA_IDX1 ON FORMASPAGRECEBIDA (PEDIDO)",
  /* 1044 */ "UPDATE configpista SET valor_padrao = (SELECT v.valor_configuracao FROM configpista v WHERE v.chave = 'PDV_FORMA_PAGTO_VENDARAPIDA' AND v.pdv IS NULL) WHERE chave = 'PDV_FORMA_PAGTO_ALT_V' AND pdv IS NULL AND coalesce(valor_padrao, '') = ''",
  /* 1045 */ "ALTER TABLE tanques ADD COLUMN TAN_VL_QUANTIDADE_FIM numeric(18,3)",
  /* 1046 */ "ALTER TABLE configpista ADD COLUMN integracaoweb char(1)",
  /* 1047 */ "DROP VIEW IF EXISTS view_produto",
  /* 1048 */ "ALTER TABLE empresa ADD COLUMN unn_cd_codigo_sem_parar integer", // fails 42701: the column exists: services list position 39
  /* 1049 */ "ALTER TABLE pedido DROP CONSTRAINT pedido_fk_ecf",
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
  /* 1069 */ "ALTER TABLE pedido ALTER COLUMN ven_tx_observacao TYPE text",
  /* 1070 */ "ALTER TABLE abastecimentos ALTER COLUMN turno TYPE varchar(3)",
  /* 1071 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_cd_grupo_cliente integer",
  /* 1072 */ "ALTER TABLE operacoes ADD COLUMN informacoes text",
  /* 1073 */ "ALTER TABLE grupos ADD COLUMN pgr_bl_resgatar_cash_back boolean", // fails 42701: the column exists in the legacy base
  /* 1074 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_cd_vale integer",
  /* 1075 */ "ALTER TABLE comanda ADD COLUMN cmd_bl_entrada boolean",
  /* 1076 */ "ALTER TABLE DESCONTOS DROP CONSTRAINT PK_DESCONTOS",
  /* 1077 */ "ALTER TABLE tabela_preco_produto ADD COLUMN transacao char(1)",
  /* 1078 */ "ALTER TABLE restaurante ADD COLUMN MD5 varchar(32)", // fails 42701: the column exists: position 634
  /* 1079 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_cd_documento integer", // fails 42701: the column exists: position 577
  /* 1080 */ "ALTER TABLE clientes ADD COLUMN cli_bl_descontar_irrf_nfe_saida boolean", // fails 42701: the column exists: position 699
  /* 1081 */ "ALTER TABLE nfce ADD COLUMN nfc_tx_url_qrcode text",
  /* 1082 */ "ALTER TABLE financeiro ADD COLUMN not_ds_placa varchar", // fails 42701: the column exists: position 613
  /* 1083 */ "ALTER TABLE produto_sub_grupo ADD COLUMN psg_cd_produto_sub_grupo_pai integer",
  /* 1084 */ "ALTER TABLE vale_funcionario ADD CONSTRAINT vale_funcionario_fk_funcionario FOREIGN KEY (vlf_ds_funcionario) REFERENCES funcionarios (matr)",
  /* 1085 */ "UPDATE operacoes SET integracaoweb = 'N' WHERE integracaoweb IS NULL",
  /* 1086 */ "ALTER TABLE suprimento ADD COLUMN CODCLI varchar(6)", // fails 42701: the column exists: position 655
  /* 1087 */ "ALTER TABLE ITEMSAI ADD COLUMN CFOP1 varchar(4)",
  /* 1088 */ "SELECT setval('TRANSFERENCIA_BANCARIA_TRB_CD_TRANSFERENCIA_BANCARIA_seq', (SELECT max(trb_cd_transferencia_bancaria) FROM transferencia_bancaria)) WHERE (SELECT max(trb_cd_transferencia_bancaria) FROM transferencia_bancaria) > (SELECT last_value FROM TRANSFERENCIA_BANCARIA_TRB_CD_TRANSFERENCIA_BANCARIA_seq)",
  /* 1089 */ "ALTER TABLE produtos_insumos ADD COLUMN descricao varchar(100)",
  /* 1090 */ "COMMENT ON COLUMN transferencia_bancaria.trb_cd_tipo_inclusao IS '0-Manual, 1-Automatica, 2-Troca de valores'",
  /* 1091 */ "ALTER TABLE agregado ADD COLUMN CLV_FL_VALIDAKM char(1)",
  /* 1092 */ "ALTER TABLE itemped ADD COLUMN vei_vl_icms_desonerado numeric(18,3)",
  /* 1093 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_session_code varchar", // fails 42701: the column exists: services list position 168
  /* 1094 */ "DROP VIEW IF EXISTS view_funcionario",
  /* 1095 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_funcionario_gerador varchar(5)",
  /* 1096 */ "DROP VIEW preco_especial_cortesia",
  /* 1097 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_ds_pdv_referencia varchar",
  /* 1098 */ "ALTER TABLE creditoscliente ADD COLUMN val_cd_sequencia integer", // fails 42701: the column exists: position 571
  /* 1099 */ "ALTER TABLE LOGECF ADD COLUMN RETORNO_ECF varchar(100)",
  /* 1100 */ "ALTER TABLE afericao ADD COLUMN afe_cd_caixa_funcionario integer",
  /* 1101 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_mfe_chave_requisicao varchar", // fails 42701: the column exists: services list position 155
  /* 1102 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_unico_supertroco varchar",
  /* 1103 */ "ALTER TABLE chequesd ADD COLUMN chp_cd_funcionario_troco integer",
  /* 1104 */ "ALTER TABLE empresa ADD COLUMN unn_ds_pagpix_cnpj varchar(18)",
  /* 1105 */ "ALTER TABLE carta ALTER COLUMN motorista TYPE varchar(60)",
  /* 1106 */ "ALTER TABLE bombas ADD COLUMN bic_cd_concentrador integer", // fails 42701: the column exists: position 640
  /* 1107 */ "DROP FUNCTION IF EXISTS valida_pedido_turno_aberto()",
  /* 1108 */ "CREATE UNIQUE INDEX nfce_serie_numero ON nfce (nfc_cd_serie, nfc_cd_nota)",
  /* 1109 */ "ALTER TABLE preco_especial_individual ADD COLUMN ptp_fl_bc_preco_venda char(1)",
  /* 1110 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_cash_back SET NOT NULL",
  /* 1111 */ "ALTER TABLE itemped ADD COLUMN vei_ds_codigo_premmia varchar", // fails 42701: the column exists: position 567
  /* 1112 */ "ALTER TABLE operacoes ALTER COLUMN turno TYPE varchar(3)",
  /* 1113 */ "ALTER TABLE cartes ADD COLUMN car_cd_venda_prazo integer", // fails 42701: the column exists in the legacy base
  /* 1114 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_vl_preco_alterado numeric(18,3)", // fails 42701: the column exists: services list position 208
  /* 1115 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_imagem_sub_grupoc integer",
  /* 1116 */ "ALTER TABLE administradora ADD COLUMN adm_bl_cashback_zelvaro_promo boolean",
  /* 1117 */ "UPDATE PRODUTOS SET PRO_DS_REFERENCIA = CODPRO WHERE PRO_DS_REFERENCIA IS NULL",
  /* 1118 */ "ALTER TABLE produtos ADD COLUMN ptc_vl_pr_ir numeric(18,3)", // fails 42701: the column exists: position 597
  /* 1119 */ "ALTER TABLE prazos ADD COLUMN pra_cd_prazo_tabela_preco integer", // fails 42701: the column exists: position 650
  /* 1120 */ "ALTER TABLE cheques ALTER COLUMN turno TYPE varchar(3)",
  /* 1121 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_resgatar_cash_back SET NOT NULL",
  /* 1122 */ "ALTER TABLE administradora ADD COLUMN adm_fl_permite_troco char(1)", // fails 42701: the column exists: position 605
  /* 1123 */ "ALTER TABLE cartes ALTER COLUMN car_ds_bandeira TYPE text",
  /* 1124 */ "ALTER TABLE funcionarios ADD COLUMN fun_vl_desconto_maximo numeric(18,3)",
  /* 1125 */ "ALTER TABLE sangria_caixa ADD COLUMN san_js_cedulas text",
  /* 1126 */ "CREATE SEQUENCE itemped_vei_cd_controle",
  /* 1127 */ "ALTER TABLE tabela_preco ADD COLUMN prt_bl_ativo boolean",
  /* 1128 */ "ALTER TABLE tipor ADD COLUMN COO integer", // fails 42701: the column exists: position 556
  /* 1129 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_bl_destaca_dados_abaste boolean", // fails 42701: the column exists: services list position 183
  /* 1130 */ "ALTER TABLE produtos ADD COLUMN pun_vl_conversao_tributavel numeric(18,3)",
  /* 1131 */ "ALTER TABLE cliente_motorista ADD COLUMN clm_ds_integracaoweb varchar",
  /* 1132 */ "ALTER TABLE produtos_insumos ADD CONSTRAINT produtos_insumos_pk PRIMARY KEY (id)",
  /* 1133 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_c numeric(18,3)", // fails 42701: the column exists: services list position 233
  /* 1134 */ "CREATE OR REPLACE FUNCTION abastecimentos_valida() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'permission denied'; END; $$ LANGUAGE plpgsql",
  /* 1135 */ "ALTER TABLE financeiro ADD COLUMN not_ds_assinatura_base64 varchar",
  /* 1136 */ "ALTER TABLE carta ADD COLUMN cta_js_dados_calculo text",
  /* 1137 */ "CREATE INDEX sat_sat_cd_numero_sat_cd_numero_serie_idx ON sat (sat_cd_numero, sat_cd_numero_serie)",
  /* 1138 */ "DO $$ BEGIN IF EXISTS (SELECT 1 FROM nfce WHERE nfc_ds_motivo IS NOT NULL) THEN ALTER TABLE nfce RENAME COLUMN nfc_ds_motivo TO nfc_ds_motivo_legado_1138; ALTER TABLE nfce ALTER COLUMN nfc_ds_motivo_legado_1138 DROP NOT NULL; ELSE ALTER TABLE nfce DROP COLUMN nfc_ds_motivo; END IF; END $$",
  /* 1139 */ "ALTER TABLE cheques ADD COLUMN numero_ordem_pagamento integer",
  /* 1140 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_cd_controle integer",
  /* 1141 */ "ALTER TABLE creditoscliente ADD COLUMN val_ds_documento_usado varchar",
  /* 1142 */ "ALTER TABLE chequesd ALTER COLUMN turno TYPE varchar(3)",
  /* 1143 */ "ALTER TABLE cartao_preco ADD COLUMN crp_cd_cartao_preco integer",
  /* 1144 */ "ALTER TABLE funcionarios ADD COLUMN fun_ds_integracaoweb varchar", // fails 42701: the column exists: position 599
  /* 1145 */ "ALTER TABLE restaurante ALTER COLUMN data_abertura SET DEFAULT CURRENT_DATE",
  /* 1146 */ "ALTER TABLE preco_programado ADD COLUMN APP_VL_PRECO_VENDA_C numeric(18,3)", // fails 42701: the column exists: services list position 193
  /* 1147 */ "ALTER TABLE bombas ADD COLUMN bic_ts_ultima_integracao timestamp",
  /* 1148 */ "UPDATE nfce SET nfc_cd_serie = 1 WHERE nfc_cd_serie IS NULL",
  /* 1149 */ "CREATE INDEX alteracao_preco_cartao_apc_ds_sensor ON alteracao_preco_cartao (apc_ds_sensor)",
  /* 1150 */ "ALTER TABLE creditoscliente ALTER COLUMN turnousado TYPE varchar(3)",
  /* 1151 */ "ALTER TABLE restaurante_itens ADD COLUMN valor_complementos numeric(18,3)", // fails 42701: the column exists: position 643
  /* 1152 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_prazo_preco_especial integer", // fails 42701: the column exists: position 751
  /* 1153 */ "DROP VIEW view_usuario",
  /* 1154 */ "CREATE OR REPLACE FUNCTION abastecimentos_fc_alteracao() RETURNS trigger AS $$ BEGIN IF (NEW.litros IS DISTINCT FROM OLD.litros OR NEW.total IS DISTINCT FROM OLD.total OR NEW.pu IS DISTINCT FROM OLD.pu) AND current_user <> 'suporte' THEN RAISE EXCEPTION 'Permison Denied'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql",
  /* 1155 */ "ALTER TABLE fechacaixa ADD COLUMN cai_ts_fechamento timestamp", // fails 42701: the column exists: position 823
  /* 1156 */ "CREATE SCHEMA movimento AUTHORIZATION postgres",
  /* 1157 */ "CREATE TABLE movimento.prevenda (pve_cd_venda integer NOT NULL PRIMARY KEY, pve_dt_venda date, pve_fl_situacao char(1), pve_ds_cliente varchar, pve_vl_total numeric(18,3))",
  /* 1158 */ "CREATE TABLE movimento.prevenda_item (pvi_cd_venda integer NOT NULL, pvi_cd_item integer NOT NULL, pvi_ds_produto varchar, pvi_vl_quantidade numeric(18,3), pvi_vl_valor numeric(18,3), pvi_fl_situacao char(1))",
  /* 1159 */ "CREATE TABLE movimento.prevenda_prazo (ppr_cd_venda integer NOT NULL, ppr_ds_prazo varchar, ppr_vl_valor numeric(18,3))",
  /* 1160 */ "CREATE TABLE premiacao_acumulada (pac_cd_premiacao_acumulada integer NOT NULL PRIMARY KEY, pac_ds_descricao varchar, pac_dt_inicio date, pac_dt_fim date)",
  /* 1161 */ "CREATE TABLE premiacao_acumulada_item (pai_cd_premiacao_acumulada_item integer NOT NULL PRIMARY KEY, pai_cd_premiacao_acumulada integer, pai_ds_produto varchar, pai_vl_quant_min_premiacao numeric(18,3), pai_vl_fator_premiacao numeric(18,3))",
  /* 1162 */ "CREATE TABLE cliente_premiacao_acumulada (cpa_cd_cliente_premiacao_acumulada integer NOT NULL PRIMARY KEY, cpa_ds_cliente varchar, cpa_cd_premiacao_acumulada integer, cpa_vl_saldo numeric(18,3))",
  /* 1163 */ "CREATE TABLE centro_custo_cliente (ccl_cd_centro_custo_cliente integer NOT NULL PRIMARY KEY, ccl_ds_cliente varchar, ccl_ds_descricao varchar)",
  /* 1164 */ "CREATE TABLE fechamento_turno_pdv (ftp_cd_fechamento_turno_pdv integer NOT NULL PRIMARY KEY, ftp_ds_pdv varchar, ftp_dt_data date, ftp_ds_turno varchar)",
  /* 1165 */ "CREATE TABLE caixa_movimento (cmo_cd_caixa_movimento integer NOT NULL PRIMARY KEY, cmo_cd_caixa integer, cmo_vl_valor numeric(18,3), cmo_ds_historico varchar, cmo_cd_plano_conta integer NOT NULL)", // fails 42P07: the table exists in the legacy base
  /* 1166 */ "CREATE TABLE sat_equipamento (sae_cd_sat_equipamento serial PRIMARY KEY, sae_ds_descricao varchar, sae_ds_serie varchar, sae_ds_codigo_ativacao varchar)", // fails 42P07: the table exists in the legacy base
  /* 1167 */ "CREATE TABLE cliente_centro_custo (ccc_cd_cliente_centro_custo integer NOT NULL PRIMARY KEY, ccc_ds_cliente varchar, ccc_ds_descricao varchar)",
  /* 1168 */ "CREATE TABLE venda_centro_custo (vcc_cd_venda_centro_custo integer NOT NULL PRIMARY KEY, vcc_ds_pedido varchar, vcc_cd_centro_custo integer)",
  /* 1169 */ "CREATE TABLE pre_pago (pre_cd_pre_pago integer NOT NULL PRIMARY KEY, pre_ds_cliente varchar, pre_vl_valor numeric(18,3), pre_ts_evento timestamp DEFAULT now())",
  /* 1170 */ "CREATE TABLE sistema_registro (sre_cd_registro INTEGER NOT NULL, sre_ts_servidor TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), sre_ts_inicio TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), sre_ts_fim TIMESTAMP WITHOUT TIME ZONE, sre_ds_ip VARCHAR(20), sre_ds_nomeip VARCHAR(50), sre_ds_app VARCHAR(50), sre_ds_versao VARCHAR(50), sre_ds_usuario VARCHAR(3), CONSTRAINT sistema_registro_pkey PRIMARY KEY (sre_cd_registro))",
  /* 1171 */ "CREATE TABLE sistema_exception (sie_cd_exception SERIAL NOT NULL, sie_cd_registro INTEGER NOT NULL, sie_ts_servidor TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), sie_ts_evento TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), sie_ds_tipo VARCHAR(20), sie_ds_classe VARCHAR(200), sie_ds_unit VARCHAR(200), sie_ds_formulario VARCHAR(200), sie_ds_componente VARCHAR(200), sie_ds_descricao TEXT, CONSTRAINT sistema_exception_pkey PRIMARY KEY (sie_cd_exception))",
  /* 1172 */ "CREATE TABLE centro_custo_produto (ccp_cd_centro_custo_produto integer NOT NULL PRIMARY KEY, ccp_cd_centro_custo integer, ccp_cd_produto integer)",
  /* 1173 */ "CREATE TABLE sistema_versao (siv_cd_sistema_versao SERIAL, siv_ds_referencia VARCHAR(100), siv_ds_versao VARCHAR(15), siv_ds_link VARCHAR(250), CONSTRAINT sistema_versao_pkey PRIMARY KEY (siv_cd_sistema_versao))",
  /* 1174 */ "CREATE TABLE deposito_cofre (dec_cd_deposito_cofre integer NOT NULL PRIMARY KEY, dec_ts_deposito timestamp, dec_vl_valor numeric(18,3), dec_ds_funcionario varchar)",
  /* 1175 */ "CREATE TABLE biometria (bio_cd_biometria integer NOT NULL PRIMARY KEY, bio_cd_registro integer, bio_cd_dedo integer, bio_fl_tipo char(1), bio_bt_digital bytea)",
  /* 1176 */ "CREATE TABLE biometria (bio_cd_biometria integer NOT NULL PRIMARY KEY, bio_cd_registro integer, bio_cd_dedo integer, bio_fl_tipo char(1), bio_bt_digital bytea)", // fails 42P07: the table exists: position 1175
  /* 1177 */ "CREATE TABLE caixa_funcionario (cxf_cd_caixa_funcionario integer NOT NULL PRIMARY KEY, cxf_cd_caixa integer, cxf_ds_funcionario varchar, cxf_ts_abertura timestamp)",
  /* 1178 */ "CREATE TABLE caixa_funcionario (cxf_cd_caixa_funcionario integer NOT NULL PRIMARY KEY, cxf_cd_caixa integer, cxf_ds_funcionario varchar, cxf_ts_abertura timestamp)", // fails 42P07: the table exists: position 1177
  /* 1179 */ "CREATE TABLE atalhos_pdv (atl_cd_atalho integer NOT NULL PRIMARY KEY, atl_ds_classe varchar, atl_ds_objeto varchar, atl_ds_atalho varchar, atl_ds_atalho_padrao varchar, atl_ds_descricao varchar)",
  /* 1180 */ "CREATE TABLE transferencia_bancaria (trb_cd_transferencia_bancaria serial NOT NULL, trb_ds_documento varchar, ven_ds_referencia varchar NOT NULL, trb_vl_valor numeric(18,3), trb_ts_evento timestamp, trb_cd_banco integer)", // fails 42P07: the table exists in the legacy base
  /* 1181 */ "CREATE TABLE conta (con_cd_conta integer NOT NULL PRIMARY KEY, con_ds_descricao varchar, con_ds_banco varchar)", // fails 42P07: the table exists in the legacy base
  /* 1182 */ "CREATE TABLE preset_bico_bomba (idpreset serial PRIMARY KEY, bico varchar(3), tipo char(1), situacao char(1), valor numeric(18,3), quantidade numeric(18,3), preco_especial numeric(18,3), pbb_cd_tipo_preset integer, pbb_ts_cadastro timestamp DEFAULT now())", // fails 42P07: the table exists: services list position 23
  /* 1183 */ "CREATE TABLE PRAZO_ADMINISTRADORA (pad_cd_prazo_administradora integer NOT NULL PRIMARY KEY, pad_ds_prazo varchar, pad_ds_administradora varchar)",
  /* 1184 */ "CREATE TABLE produto_localizacao (plc_cd_produto_localizacao integer NOT NULL PRIMARY KEY, plc_ds_descricao varchar)",
  /* 1185 */ "CREATE TABLE produto_localizacao_item (pli_cd_produto_localizacao_item integer NOT NULL PRIMARY KEY, pli_cd_produto_localizacao integer, pli_cd_produto integer)",
  /* 1186 */ "CREATE TABLE ordem_pagamento (ord_cd_ordem_pagamento integer NOT NULL PRIMARY KEY, ord_ds_cnpj_cpf varchar(20) NOT NULL, ord_ds_favorecido varchar(100) NOT NULL, ord_ds_agencia varchar(10) NOT NULL, ord_ds_conta_favorecido varchar(20) NOT NULL, ord_cd_banco integer NOT NULL, ord_vl_valor numeric(18,3))",
  /* 1187 */ "CREATE TABLE troca_valores (trv_cd_troca_valores integer NOT NULL PRIMARY KEY, trv_ts_evento timestamp DEFAULT now(), trv_vl_entrada numeric(18,3), trv_vl_saida numeric(18,3))",
  /* 1188 */ "CREATE TABLE cheque_troco_caixa (ctv_cd_cheque_troco_caixa integer NOT NULL PRIMARY KEY, ctv_cd_cheque integer, ctv_cd_caixa integer)",
  /* 1189 */ "CREATE TABLE cfop (cfo_cd_cfop integer NOT NULL PRIMARY KEY, cfo_ds_descricao varchar)",
  /* 1190 */ "CREATE TABLE funcionario_prazo (fpr_cd_funcionario_prazo integer NOT NULL PRIMARY KEY, fpr_ds_funcionario varchar, fpr_ds_prazo varchar)",
  /* 1191 */ "CREATE TABLE cartao_afericao (caf_cd_cartao_afericao integer NOT NULL PRIMARY KEY, caf_ds_cartao varchar, caf_ds_bico varchar)",
  /* 1192 */ "CREATE TABLE tanque_medida_manual (tmm_cd_tanque_medida_manual integer NOT NULL PRIMARY KEY, tmm_cd_tanque integer, tmm_ts_medida timestamp, tmm_vl_medida numeric(18,3))",
  /* 1193 */ "CREATE TABLE restaurante_conferencia_impressora (rci_cd_restaurante_conferencia integer NOT NULL PRIMARY KEY, rci_cd_mesa integer, rci_ts_impressao timestamp)",
  /* 1194 */ "CREATE TABLE restaurante_conferencia_impressora (rci_cd_restaurante_conferencia integer NOT NULL PRIMARY KEY, rci_cd_mesa integer, rci_ts_impressao timestamp)", // fails 42P07: the table exists: position 1193
  /* 1195 */ "CREATE TABLE complementos (cpm_cd_complemento integer NOT NULL PRIMARY KEY, cpm_ds_descricao varchar, cpm_vl_valor numeric(18,3))",
  /* 1196 */ "CREATE TABLE observacoes_preparo (obp_cd_observacao_preparo integer NOT NULL PRIMARY KEY, obp_ds_descricao varchar)",
  /* 1197 */ "CREATE TABLE produto_complementos (pcm_cd_produto_complemento integer NOT NULL PRIMARY KEY, pcm_cd_produto integer, pcm_cd_complemento integer)",
  /* 1198 */ "CREATE TABLE produto_observacoes_preparo (pop_cd_produto_observacao integer NOT NULL PRIMARY KEY, pop_cd_produto integer, pop_cd_observacao_preparo integer)",
  /* 1199 */ "CREATE TABLE venda_item_variavel (viv_cd_venda_item_variavel integer NOT NULL PRIMARY KEY, viv_cd_itemped integer, viv_ds_produto varchar, viv_vl_quantidade numeric(18,3))",
  /* 1200 */ "CREATE TABLE venda_item_observacao (vio_cd_venda_item_observacao integer NOT NULL PRIMARY KEY, vio_cd_itemped integer, vio_ds_observacao varchar)",
  /* 1201 */ "CREATE TABLE restaurante_complementos_itens_mesas (rcm_cd_complemento_item_mesa integer NOT NULL PRIMARY KEY, rcm_cd_item integer, rcm_cd_complemento integer, rcm_vl_quantidade numeric(18,3))",
  /* 1202 */ "CREATE TABLE restaurante_itens_observacoes (rio_cd_item_observacao integer NOT NULL PRIMARY KEY, rio_cd_item integer, rio_ds_observacao varchar)",
  /* 1203 */ "CREATE TABLE restaurante_itens_observacoes (rio_cd_item_observacao integer NOT NULL PRIMARY KEY, rio_cd_item integer, rio_ds_observacao varchar)", // fails 42P07: the table exists: position 1202
  /* 1204 */ "CREATE TABLE comanda (cmd_cd_comanda serial PRIMARY KEY, cmd_ds_numero varchar, cmd_fl_situacao char(1))", // fails 42P07: the table exists: services list position 46
  /* 1205 */ "CREATE TABLE venda_motorista (vmo_cd_venda_motorista serial PRIMARY KEY, vmo_ds_pedido varchar, vmo_ds_motorista varchar, vmo_ds_placa varchar)",
  /* 1206 */ "CREATE TABLE pdv_bico (pdb_cd_pdv_bico integer NOT NULL PRIMARY KEY, pdb_ds_pdv varchar, pdb_ds_bico varchar)",
  /* 1207 */ "CREATE TABLE venda_atual (vna_cd_venda_atual integer NOT NULL PRIMARY KEY, vna_ds_pdv varchar, vna_tx_venda text)",
  /* 1208 */ "CREATE TABLE prazo_tabela_preco (ptb_cd_prazo_tabela_preco integer NOT NULL PRIMARY KEY, ptb_ds_prazo varchar, ptb_cd_tabela_preco integer)",
  /* 1209 */ "CREATE TABLE administradora_parcelamento (apa_cd_administradora_parcelamento integer NOT NULL PRIMARY KEY, apa_ds_administradora varchar, apa_cd_parcelas integer, apa_vl_taxa numeric(18,3))",
  /* 1210 */ "CREATE TABLE pix_pre_pago (ppp_cd_pix_pre_pago integer NOT NULL, ppp_ds_txid varchar, ppp_vl_valor numeric(18,3), ppp_ts_evento timestamp)",
  /* 1211 */ "CREATE TABLE produto_integracao (pin_cd_produto_integracao integer NOT NULL PRIMARY KEY, pin_cd_produto integer, pin_cd_integracao integer)",
  /* 1212 */ "CREATE TABLE venda_cupom (vdc_cd_venda_cupom integer NOT NULL PRIMARY KEY, vdc_ds_pedido varchar, vdc_ds_cupom varchar, vdc_fl_tipo char(1))",
  /* 1213 */ "CREATE TABLE venda_valor (vvl_cd_venda_valor integer NOT NULL PRIMARY KEY, vvl_ds_pedido varchar, vvl_vl_valor numeric(18,3), vvl_fl_tipo char(1))",
  /* 1214 */ "CREATE TABLE cupom_desconto (cud_cd_cupom_desconto integer NOT NULL PRIMARY KEY, cud_ds_codigo varchar, cud_vl_desconto numeric(18,3), cud_dt_validade date)",
  /* 1215 */ "CREATE TABLE cupom_desconto_produto (cdp_cd_cupom_desconto_produto integer NOT NULL PRIMARY KEY, cdp_cd_cupom_desconto integer, cdp_cd_produto integer)",
  /* 1216 */ "CREATE TABLE recebe_operacao (opr_cd_recebe_operacao integer NOT NULL PRIMARY KEY, opr_ds_cliente varchar, opr_ds_funcionario varchar, opr_ds_pdv varchar, opr_vl_valor numeric(18,3), opr_ts_evento timestamp)",
  /* 1217 */ "CREATE TABLE texto_impressora (tim_cd_texto_impressora serial PRIMARY KEY, tim_ds_descricao varchar, tim_tx_texto text)", // fails 42P07: the table exists: services list position 77
  /* 1218 */ "CREATE TABLE saque_cofre (sqc_cd_saque_cofre serial PRIMARY KEY, sqc_ts_saque timestamp DEFAULT now(), sqc_vl_valor numeric(18,3), sqc_ds_funcionario varchar)", // fails 42P07: the table exists: services list position 78
  /* 1219 */ "CREATE TABLE preco_tarvex (ptx_cd_preco_tarvex integer NOT NULL PRIMARY KEY, ptx_cd_produto integer, ptx_vl_preco numeric(18,3))",
  /* 1220 */ "CREATE TABLE imagem_status_bico (isb_cd_imagem_status_bico integer NOT NULL PRIMARY KEY, isb_ds_status varchar, isb_bt_imagem bytea)",
  /* 1221 */ "CREATE TABLE venda_abasteceai (vab_cd_venda_abasteceai integer NOT NULL PRIMARY KEY, vab_ds_qr_code varchar NOT NULL, vab_ds_id_transacao varchar NOT NULL, vab_vl_valor numeric(18,3))",
  /* 1222 */ "CREATE TABLE cripto (cri_cd_cripto serial PRIMARY KEY, cri_id_registro varchar, cri_ds_valor varchar)", // fails 42P07: the table exists: services list position 94
  /* 1223 */ "CREATE TABLE indicador_registros (inr_cd_indicador_registros integer NOT NULL PRIMARY KEY, inr_ds_tabela varchar, inr_cd_registros integer)",
  /* 1224 */ "CREATE TABLE CLUB_PETRO_TRANSACAO (clp_cd_club_petro_transacao serial PRIMARY KEY, clp_ds_voucher varchar(50), clp_vl_desconto numeric(18,2), clp_vl_total numeric(18,2), clp_cd_id_automacao integer, clp_dt_abastecimento date)",
  /* 1225 */ "CREATE TABLE CLUB_PETRO_TRANSACAO (clp_cd_club_petro_transacao serial PRIMARY KEY, clp_ds_voucher varchar(50), clp_vl_desconto numeric(18,2), clp_vl_total numeric(18,2), clp_cd_id_automacao integer, clp_dt_abastecimento date)", // fails 42P07: the table exists: position 1224
  /* 1226 */ "CREATE TABLE sangria_exclusao (sex_cd_sangria_exclusao integer NOT NULL PRIMARY KEY, sex_ts_exclusao timestamp, sex_ds_funcionario varchar)",
  /* 1227 */ "CREATE TABLE venda_veiculo (vve_cd_venda_veiculo integer NOT NULL PRIMARY KEY, vve_ds_pedido varchar, vve_ds_placa varchar)",
  /* 1228 */ "CREATE TABLE cliente_grupo (clg_cd_cliente_grupo integer NOT NULL PRIMARY KEY, clg_ds_descricao varchar)",
  /* 1229 */ "CREATE TABLE cliente_grupo_cliente (cgc_cd_cliente_grupo_cliente integer NOT NULL PRIMARY KEY, cgc_cd_cliente_grupo integer, cgc_ds_cliente varchar)",
  /* 1230 */ "CREATE TABLE falha_integracao_bomba (fib_cd_falha_integracao_bomba integer NOT NULL PRIMARY KEY, fib_ts_falha timestamp, fib_ds_bico varchar, fib_tx_mensagem text)",
  /* 1231 */ "CREATE TABLE medidor_tanque (mdt_cd_medidor_tanque integer NOT NULL PRIMARY KEY, mdt_ds_descricao varchar, mdt_ds_porta varchar)",
  /* 1232 */ "CREATE TABLE medidor_tanque (mdt_cd_medidor_tanque integer NOT NULL PRIMARY KEY, mdt_ds_descricao varchar, mdt_ds_porta varchar)", // fails 42P07: the table exists: position 1231
  /* 1233 */ "CREATE TABLE venda_mercafacil (vmf_cd_venda_mercafacil integer NOT NULL PRIMARY KEY, vmf_ds_pedido varchar, vmf_tx_retorno text)",
  /* 1234 */ "CREATE TABLE promocao (prm_cd_promocao integer NOT NULL PRIMARY KEY, prm_ds_descricao varchar, prm_dt_inicio date, prm_dt_fim date)",
  /* 1235 */ "CREATE TABLE promocao (prm_cd_promocao integer NOT NULL PRIMARY KEY, prm_ds_descricao varchar, prm_dt_inicio date, prm_dt_fim date)", // fails 42P07: the table exists: position 1234
  /* 1236 */ "CREATE TABLE promocao (prm_cd_promocao integer NOT NULL PRIMARY KEY, prm_ds_descricao varchar, prm_dt_inicio date, prm_dt_fim date)", // fails 42P07: the table exists: position 1234
  /* 1237 */ "CREATE TABLE promocao_item (pri_cd_promocao_item integer NOT NULL PRIMARY KEY, pri_cd_promocao integer, pri_cd_produto integer, pri_vl_preco numeric(18,3))",
  /* 1238 */ "CREATE TABLE promocao_item (pri_cd_promocao_item integer NOT NULL PRIMARY KEY, pri_cd_promocao integer, pri_cd_produto integer, pri_vl_preco numeric(18,3))", // fails 42P07: the table exists: position 1237
  /* 1239 */ "CREATE TABLE promocao_item (pri_cd_promocao_item integer NOT NULL PRIMARY KEY, pri_cd_promocao integer, pri_cd_produto integer, pri_vl_preco numeric(18,3))", // fails 42P07: the table exists: position 1237
  /* 1240 */ "ALTER TABLE troca_valores ADD COLUMN trv_fl_integracaoweb char(1)",
  /* 1241 */ "CREATE TABLE formaspagrecebida_parcial (fpp_cd_formaspagrecebida_parcial integer NOT NULL PRIMARY KEY, fpp_ds_pedido varchar, fpp_vl_valor numeric(18,3))",
  /* 1242 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_pedido varchar",
  /* 1243 */ "CREATE TABLE venda_item_precos (vip_cd_venda_item_precos integer NOT NULL PRIMARY KEY, vip_cd_itemped integer)",
  /* 1244 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_cnpj_cpf varchar",
  /* 1245 */ "CREATE TABLE premiacao_prazo (ppz_cd_premiacao_prazo integer NOT NULL PRIMARY KEY, ppz_ds_prazo varchar, ppz_vl_fator numeric(18,3))",
  /* 1246 */ "CREATE TABLE micro_terminal (mte_cd_micro_terminal integer NOT NULL PRIMARY KEY, mte_ds_descricao varchar, mte_ds_ip varchar)",
  /* 1247 */ "CREATE TABLE plano_conta_transacao (pct_cd_plano_conta_transacao integer NOT NULL PRIMARY KEY, pct_cd_plano_conta integer, pct_ds_transacao varchar)",
  /* 1248 */ "CREATE TABLE tribut_icms_aliq_efetiva (tia_cd_tribut_icms_aliq_efetiva integer NOT NULL PRIMARY KEY, tia_ds_uf varchar, tia_vl_aliquota numeric(18,3))",
  /* 1249 */ "CREATE TABLE fidelidade (fdf_cd_fidelidade integer NOT NULL PRIMARY KEY, fdf_ds_descricao varchar, fdf_ds_url varchar)",
  /* 1250 */ "CREATE TABLE fidelidade (fdf_cd_fidelidade integer NOT NULL PRIMARY KEY, fdf_ds_descricao varchar, fdf_ds_url varchar)", // fails 42P07: the table exists: position 1249
  /* 1251 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmVenda.actlstVenda' AND atl_ds_objeto = 'actAtivaDesativaNfe'",
  /* 1252 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_vl_desconto_digitado numeric(18,3)",
  /* 1253 */ "CREATE TABLE PRAZO_PARCELAMENTO (ppa_cd_prazo_parcelamento integer NOT NULL PRIMARY KEY, ppa_ds_prazo varchar, ppa_cd_parcelas integer)",
  /* 1254 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_vl_acrescimo_digitado numeric(18,3)",
  /* 1255 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmVenda.actlstVenda' AND atl_ds_objeto = 'actFuncoes_AlterarPDV'",
  /* 1256 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_turno varchar",
  /* 1257 */ "ALTER TABLE troca_valores ADD COLUMN trv_cd_idq integer",
  /* 1258 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmVenda.actlstVenda' AND atl_ds_objeto = 'actOutros_RecargaCelular'",
  /* 1259 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_pdv varchar",
  /* 1260 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_bl_orcamento boolean",
  /* 1261 */ "ALTER TABLE complementos ADD COLUMN cpm_ds_referencia varchar",
  /* 1262 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_saida_validos CHECK (trv_vl_saida >= 0)",
  /* 1263 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_entrada_validos CHECK (trv_vl_entrada >= 0)",
  /* 1264 */ "CREATE TABLE tribut_icms_inf_comp (tic_cd_tribut_icms_inf_comp integer NOT NULL PRIMARY KEY, tic_tx_informacao text)",
  /* 1265 */ "ALTER TABLE venda_valor ADD COLUMN vvl_ds_tipo_voucher varchar",
  /* 1266 */ "CREATE TABLE fornecedor (for_cd_fornecedor integer NOT NULL PRIMARY KEY, for_ds_razao_social varchar, for_ds_cnpj varchar)",
  /* 1267 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_cidade varchar",
  /* 1268 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'form_input_pagamento.actTemplate' AND atl_ds_objeto = 'actTemplateCancela'",
  /* 1269 */ "ALTER TABLE venda_valor ADD COLUMN vvl_ds_voucher varchar",
  /* 1270 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_e_cartao numeric(18,3)",
  /* 1271 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_integracaoweb varchar",
  /* 1272 */ "ALTER TABLE troca_valores DROP CONSTRAINT ordem_pagamento_valores_saida_validos",
  /* 1273 */ "ALTER TABLE complementos ADD COLUMN cpm_cd_produto integer",
  /* 1274 */ "ALTER TABLE produto_integracao ADD COLUMN pin_vl_preco_ticketlog numeric(18,3)",
  /* 1275 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_e_tef numeric(18,3)",
  /* 1276 */ "ALTER TABLE venda_item_precos ADD COLUMN vip_vl_fator_base numeric(18,3), ADD COLUMN vip_vl_valor_base numeric(18,3)",
  /* 1277 */ "ALTER TABLE troca_valores DROP CONSTRAINT ordem_pagamento_valores_entrada_validos",
  /* 1278 */ "CREATE TABLE fornecedor (for_cd_fornecedor integer NOT NULL PRIMARY KEY, for_ds_razao_social varchar, for_ds_cnpj varchar)", // fails 42P07: the table exists: position 1266
  /* 1279 */ "ALTER TABLE atalhos_pdv ADD COLUMN atl_ds_ordem_grupo varchar",
  /* 1280 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_inscricao_estadual varchar(20)",
  /* 1281 */ "ALTER TABLE recebe_operacao ADD CONSTRAINT operacao_fk_cliente FOREIGN KEY (opr_ds_cliente) REFERENCES clientes (cli_cod_a)",
  /* 1282 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'form_input_pagamento.actTemplate' AND atl_ds_objeto = 'actTemplateConfirma'",
  /* 1283 */ "ALTER TABLE produto_integracao ADD COLUMN pin_cd_codigo_ticketlog integer",
  /* 1284 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_operador varchar",
  /* 1285 */ "ALTER TABLE pre_pago ADD COLUMN pre_cd_caixa_funcionario integer",
  /* 1286 */ "ALTER TABLE fidelidade ADD COLUMN fdf_ds_usuario varchar",
  /* 1287 */ "CREATE TABLE venda_item_voucher (viv_cd_venda_item_voucher integer NOT NULL PRIMARY KEY, viv_cd_itemped integer, viv_ds_voucher varchar, viv_vl_valor numeric(18,3))",
  /* 1288 */ "ALTER TABLE ordem_pagamento ADD COLUMN ord_ts_inclusao timestamp",
  /* 1289 */ "ALTER TABLE cliente_premiacao_acumulada ADD COLUMN cpa_vl_resgate_minimo numeric(18,3)",
  /* 1290 */ "ALTER TABLE venda_valor ADD COLUMN vvl_bl_fidelidade boolean",
  /* 1291 */ "ALTER TABLE atalhos_pdv ADD COLUMN atl_cd_tag integer",
  /* 1292 */ "ALTER TABLE venda_item_precos ADD COLUMN vip_vl_fator_venda numeric(18,3), ADD COLUMN vip_vl_desconto_referencia numeric(18,3)",
  /* 1293 */ "CREATE UNIQUE INDEX promocao_item_produto_unique_idx ON promocao_item (pri_cd_promocao, pri_cd_produto)",
  /* 1294 */ "ALTER TABLE complementos ADD COLUMN cpm_vl_quantidade numeric(18,3)",
  /* 1295 */ "CREATE INDEX prevenda_idx01 ON movimento.prevenda_item (pvi_cd_venda, pvi_cd_item)",
  /* 1296 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_s_taxa numeric(18,3)",
  /* 1297 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_entrada_validos CHECK (trv_vl_entrada >= 0 AND coalesce(trv_vl_e_cartao, 0) >= 0 AND coalesce(trv_vl_e_tef, 0) >= 0)",
  /* 1298 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmFuncoesPdv.actlstFuncoesPDV' AND atl_ds_objeto = 'actFuncaoOutros_AlterarPDV'",
  /* 1299 */ "ALTER TABLE premiacao_acumulada ADD COLUMN pac_cd_tipo_minimo integer",
  /* 1300 */ "ALTER TABLE premiacao_acumulada_item ALTER COLUMN pai_vl_quant_min_premiacao TYPE numeric(19,4)",
  /* 1301 */ "ALTER TABLE fidelidade ADD COLUMN fdf_ds_senha varchar",
  /* 1302 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_saida_validos CHECK (trv_vl_saida >= 0 AND coalesce(trv_vl_s_taxa, 0) >= 0)",
  /* 1303 */ "ALTER TABLE premiacao_acumulada ADD COLUMN pac_cd_saldo_negativo integer",
  /* 1304 */ "ALTER TABLE venda_item_precos ADD COLUMN vip_vl_quantidade_paga numeric(18,3), ADD COLUMN vip_vl_quantidade_falta numeric(18,3)",
  /* 1305 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_e_transferencia_bancaria numeric(18,3)",
  /* 1306 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_telefone varchar",
  /* 1307 */ "CREATE TABLE produto_aliq_efetiva (pae_cd_produto_aliq_efetiva integer NOT NULL PRIMARY KEY, pae_cd_produto integer, pae_vl_aliquota numeric(18,3))",
  /* 1308 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_pedido varchar",
  /* 1309 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_cnpj_cpf varchar", // fails 42701: the column exists: position 1244
  /* 1310 */ "ALTER TABLE troca_valores DROP CONSTRAINT ordem_pagamento_valores_saida_validos",
  /* 1311 */ "CREATE INDEX prevenda_prazo_idx_prazo ON movimento.prevenda_prazo (ppr_ds_prazo)",
  /* 1312 */ "ALTER TABLE recebe_operacao ADD COLUMN OPR_DOCUMENTO varchar(20)",
  /* 1313 */ "ALTER TABLE produto_integracao ADD COLUMN pin_vl_preco_pop numeric(18,3)",
  /* 1314 */ "ALTER TABLE venda_atual ADD COLUMN vna_bl_finalizada boolean",
  /* 1315 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_bairro varchar",
  /* 1316 */ "CREATE UNIQUE INDEX promocao_item_produto_unique_idx ON promocao_item (pri_cd_promocao, pri_cd_produto)", // fails 42P07: the index exists: position 1293
  /* 1317 */ "ALTER TABLE troca_valores DROP CONSTRAINT ordem_pagamento_valores_entrada_validos",
  /* 1318 */ "ALTER TABLE cliente_premiacao_acumulada ADD COLUMN cpa_vl_fator_moeda numeric(18,3)",
  /* 1319 */ "ALTER TABLE recebe_operacao ADD CONSTRAINT operacao_fk_funcionario FOREIGN KEY (opr_ds_funcionario) REFERENCES funcionarios (matr)",
  /* 1320 */ "ALTER TABLE ordem_pagamento ADD COLUMN ord_fl_status char(1)",
  /* 1321 */ "ALTER TABLE complementos ADD COLUMN cpm_ds_md5 varchar",
  /* 1322 */ "ALTER TABLE troca_valores ADD COLUMN trv_cd_idq integer", // fails 42701: the column exists: position 1257
  /* 1323 */ "ALTER TABLE atalhos_pdv ADD COLUMN atl_fl_favorito char(1)",
  /* 1324 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmVenda.actlstVenda' AND atl_ds_objeto = 'actMenuPAF' AND atl_ds_atalho_padrao = 'Ctrl+F'",
  /* 1325 */ "CREATE INDEX prevenda_item_idx_produto ON movimento.prevenda_item (pvi_ds_produto)",
  /* 1326 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_imagem_sub_grupoc integer", // fails 42701: the column exists: position 1115
  /* 1327 */ "ALTER TABLE venda_valor ADD COLUMN vvl_bl_desconto boolean",
  /* 1328 */ "COMMENT ON COLUMN financeiro.not_ds_assinatura_base64 IS 'Assinatura do cliente em PNG, base64'",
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
  /* 1357 */ "ALTER TABLE MOVESTOQUE ADD COLUMN mve_cd_estoque integer",
  /* 1358 */ "ALTER TABLE sat ALTER COLUMN sat_cd_pdv SET NOT NULL",
  /* 1359 */ "DROP VIEW preco_especial",
  /* 1360 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_tipo_intervalo integer",
  /* 1361 */ "ALTER TABLE tabela_preco_produto ADD COLUMN ptp_fl_bc_preco_venda char(1)",
  /* 1362 */ "ALTER TABLE administradora ALTER COLUMN nomadm TYPE varchar(60)",
  /* 1363 */ "ALTER TABLE abastecimentos ADD COLUMN abt_fl_tabela_preco char(1)", // fails 42701: the column exists: services list position 234
  /* 1364 */ "ALTER TABLE cliente_premiacao_acumulada ADD COLUMN cpa_fl_bc_preco_venda char(1)",
  /* 1365 */ "ALTER TABLE nfce ALTER COLUMN nfc_cd_nfce SET DEFAULT nextval('public.nfce_nfc_cd_nfce_seq')",
  /* 1366 */ "ALTER TABLE carta ALTER COLUMN cod_carta TYPE bigint",
  /* 1367 */ "ALTER TABLE abastecimento_pre_pago ADD COLUMN abp_cd_integracao integer", // fails 42701: the column exists: services list position 251
  /* 1368 */ "ALTER TABLE despesa_pista ALTER COLUMN historico TYPE varchar(100)",
  /* 1369 */ "ALTER TABLE PAFECF_A2 ADD COLUMN valor_referencia numeric(18,3)",
  /* 1370 */ "ALTER TABLE restaurante ADD COLUMN referencia_mesa varchar(20)",
  /* 1371 */ "ALTER TABLE venda_atual ADD COLUMN vna_bl_cancelada boolean",
  /* 1372 */ "ALTER TABLE carta ALTER COLUMN docu DROP NOT NULL",
  /* 1373 */ "CREATE UNIQUE INDEX descontos_codcli_idx ON descontos (codcli)",
  /* 1374 */ "CREATE INDEX venda_veiculo_idx_pedido ON venda_veiculo (vve_ds_pedido)",
  /* 1375 */ "ALTER TABLE observacoes_preparo ADD COLUMN obp_ds_md5 varchar",
  /* 1376 */ "CREATE VIEW preco_especial AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco",
  /* 1377 */ "ALTER TABLE PAFECF_E3 ADD CONSTRAINT PK_PAFECF_E3 PRIMARY KEY (ID)",
  /* 1378 */ "ALTER TABLE CONCENTRADOR ADD CONSTRAINT PK_CONCENTRADOR PRIMARY KEY (CON_CD_CONCENTRADOR)",
  /* 1379 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_s_transferencia_bancaria numeric(18,3)",
  /* 1380 */ "ALTER TABLE ITEMSAI ADD COLUMN IDABAST integer",
  /* 1381 */ "CREATE INDEX prevenda_item_idx_venda ON movimento.prevenda_item (pvi_cd_venda)",
  /* 1382 */ "ALTER TABLE administradora ADD COLUMN adm_vl_taxa_troca numeric(18,3)", // fails 42701: the column exists: position 844
  /* 1383 */ "ALTER TABLE fechacaixa ALTER COLUMN turno TYPE varchar(3)",
  /* 1384 */ "ALTER TABLE produtos ADD COLUMN brp_ds_ean_br varchar",
  /* 1385 */ "ALTER TABLE pedido ADD CONSTRAINT pedido_codi_key UNIQUE (codi)", // fails 42P07: the constraint exists: position 1028
  /* 1386 */ "ALTER TABLE complementos ALTER COLUMN cpm_vl_quantidade TYPE numeric(19,4)",
  /* 1387 */ "COMMENT ON COLUMN preset_bico_bomba.situacao IS 'P-Pendente, E-Enviado, C-Cancelado, F-Finalizado'",
  /* 1388 */ "ALTER TABLE creditoscliente ADD COLUMN val_fl_tipo_documento_gerado char(1)", // fails 42701: the column exists: position 781
  /* 1389 */ "ALTER TABLE empresa ADD COLUMN gfu_ds_idaplicativo varchar(100)", // fails 42701: the column exists: position 838
  /* 1390 */ "ALTER TABLE abastecimentos ADD COLUMN abt_vl_preco_venda_b numeric(18,3)", // fails 42701: the column exists: services list position 231
  /* 1391 */ "ALTER TABLE pdv ADD COLUMN pdv_ds_token_sanvitron varchar", // fails 42701: the column exists: position 1009
  /* 1392 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_vl_desconto_acrescimo numeric(18,3)",
  /* 1393 */ "ALTER TABLE suprimento ALTER COLUMN turno TYPE varchar(3)",
  /* 1394 */ "ALTER TABLE configpista ALTER COLUMN descricao TYPE varchar(250)",
  /* 1395 */ "CREATE INDEX pix_pre_pago_idx_ppp_cd_pix_pre_pago ON pix_pre_pago (ppp_cd_pix_pre_pago)",
  /* 1396 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_ver_layout varchar",
  /* 1397 */ "ALTER TABLE sat DROP CONSTRAINT sat_sat_cd_numero_key",
  /* 1398 */ "ALTER TABLE clientes ALTER COLUMN cidade TYPE varchar(60)",
  /* 1399 */ "ALTER TABLE preset_bico_bomba ADD COLUMN preco_especial numeric(18,3)", // fails 42701: the column exists in the legacy base
  /* 1400 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_cd_caixa_funcionario integer",
  /* 1401 */ "ALTER TABLE DESCONTINUIDADE_ENCERRANTE ADD CONSTRAINT PK_DESCONTINUIDADE_ENCERRANTE PRIMARY KEY (ID_DESCONTINUIDADE)",
  /* 1402 */ "ALTER TABLE DESCONTINUIDADE_ENCERRANTE ADD COLUMN ENCERRANTE_INICIO_DIA numeric(18,3)",
  /* 1403 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_entrada_validos CHECK (trv_vl_entrada >= 0 AND coalesce(trv_vl_e_cartao, 0) >= 0 AND coalesce(trv_vl_e_tef, 0) >= 0 AND coalesce(trv_vl_e_transferencia_bancaria, 0) >= 0)",
  /* 1404 */ "COMMENT ON COLUMN formaspagrecebida.vep_bl_gerar_cashback IS 'Gera cashback no pagamento'",
  /* 1405 */ "ALTER TABLE CONFIGPAF ADD CONSTRAINT PK_CONFIGPAF PRIMARY KEY (ID)",
  /* 1406 */ "ALTER TABLE tipor ADD COLUMN valor_cancelado numeric(18,3)", // fails 42701: the column exists: position 1029
  /* 1407 */ "CREATE UNIQUE INDEX pdv_idq_key ON pdv (idq)",
  /* 1408 */ "ALTER TABLE descontos ADD COLUMN ppe_cd_tipo_intervalo integer", // fails 42701: the column exists: position 1360
  /* 1409 */ "DO $$ BEGIN IF EXISTS (SELECT 1 FROM nfce WHERE nfc_ds_motivo_cancelamento IS NOT NULL) THEN ALTER TABLE nfce RENAME COLUMN nfc_ds_motivo_cancelamento TO nfc_ds_motivo_cancelamento_legado_1409; ALTER TABLE nfce ALTER COLUMN nfc_ds_motivo_cancelamento_legado_1409 DROP NOT NULL; ELSE ALTER TABLE nfce DROP COLUMN nfc_ds_motivo_cancelamento; END IF; END $$",
  /* 1410 */ "CREATE TABLE documentos_assinados (doa_cd_documento_assinado integer NOT NULL PRIMARY KEY, doa_cd_tipo_documento integer, doa_tx_documento text)",
  /* 1411 */ "CREATE INDEX prevenda_idx_cliente ON movimento.prevenda (pve_ds_cliente)",
  /* 1412 */ "ALTER TABLE premiacao_acumulada_item ADD COLUMN pai_vl_quant_vias_cupom numeric(18,3)",
  /* 1413 */ "ALTER TABLE IBPT ADD CONSTRAINT PK_IBPT PRIMARY KEY (CODIGO)",
  /* 1414 */ " ", // fails -: no statement
  /* 1415 */ " ", // fails -: no statement
  /* 1416 */ "ALTER TABLE tipor ALTER COLUMN COO TYPE bigint",
  /* 1417 */ "UPDATE clientes SET cli_bl_carta_frete_fin_venda = EXISTS (SELECT 1 FROM clientes_prazo cp JOIN prazos p ON p.codpra = cp.codpra WHERE cp.codcli = clientes.cli_cod_a AND p.tpprazo = 'CARTA')",
  /* 1418 */ "ALTER TABLE venda_valor ALTER COLUMN vvl_ds_voucher TYPE text",
  /* 1419 */ "ALTER TABLE cartes ALTER COLUMN car_ds_nsu TYPE text",
  /* 1420 */ "ALTER TABLE produto_integracao ADD COLUMN pin_vl_preco_gasfourus numeric(18,3)",
  /* 1421 */ "CREATE INDEX pedido_ven_cd_registro_idx ON pedido (ven_cd_registro)",
  /* 1422 */ "ALTER TABLE nfce ALTER COLUMN nfc_cd_nfce TYPE bigint",
  /* 1423 */ "CREATE VIEW view_produto_tabela_preco AS SELECT p.codpro, p.idq, t.prt_cd_tabela_preco, t.ptp_vl_preco FROM produtos p JOIN tabela_preco_produto t ON t.codpro = p.codpro",
  /* 1424 */ "ALTER TABLE CLIENTES_PRAZO ADD COLUMN PADRAO char(1)",
  /* 1425 */ "CREATE INDEX nfce_nfc_cd_pedido ON nfce (nfc_cd_pedido)",
  /* 1426 */ "UPDATE descontos SET ppe_cd_tipo_intervalo = 1 WHERE ppe_fl_usa_intervalo = 'S' AND ppe_cd_tipo_intervalo IS NULL",
  /* 1427 */ "COMMENT ON COLUMN clientes.cli_cd_regra_preco IS '0-Tabela, 1-Preco especial, 2-Custo'",
  /* 1428 */ "ALTER TABLE suprimento ADD COLUMN cmo_cd_conta integer",
  /* 1429 */ "UPDATE CREDITOSCLIENTE SET VAL_FL_TIPO = 'P' WHERE VAL_FL_TIPO IS NULL",
  /* 1430 */ "ALTER TABLE cheques ADD COLUMN chq_ds_doc_troca_valores varchar",
  /* 1431 */ "ALTER TABLE configpista ADD COLUMN pdc_fl_situacao_chave char(1)",
  /* 1432 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'BLOQ_AB_TEMPO'",
  /* 1433 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'TRATA_ENCERRANTE'",
  /* 1434 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'UTILIZA_IDENTFID'",
  /* 1435 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_PORTATCP'",
  /* 1436 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'ABASTECIMENTOS_POR_BOMBA'",
  /* 1437 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PDV_FORMA_PAGTO_VENDARAPIDA'",
  /* 1438 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'BLOQ_AB_TEMPO'",
  /* 1439 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'UTILIZA_LEITOR_TANQUES'",
  /* 1440 */ "COMMENT ON COLUMN configpista.pdc_fl_situacao_chave IS 'V-Visivel, E-Excluir, N-Não Mostrar'",
  /* 1441 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CODIGO_SENSOR_PONTOELETRONICO'",
  /* 1442 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CODIGO_SENSOR_TRANCA'",
  /* 1443 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_LOCALREMOTO'",
  /* 1444 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PERMITE_DATA_POSTERIOR_ATUAL'",
  /* 1445 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'AUTO_LIBERA'",
  /* 1446 */ "UPDATE cidades SET estado = uf WHERE EXISTS (SELECT 1 FROM cidades c WHERE c.estado IS NULL)",
  /* 1447 */ "ALTER TABLE DESCONTO_FIDELIDADE ADD CONSTRAINT PK_DESCONTO_FIDELIDADE PRIMARY KEY (DES_CD_DESCONTO_FIDELIDADE)",
  /* 1448 */ "ALTER TABLE ponto ALTER COLUMN turno TYPE varchar(3)",
  /* 1449 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_LANCA_MANUALMENTE'",
  /* 1450 */ "ALTER TABLE ECF ADD COLUMN MD5E3 varchar(32)",
  /* 1451 */ "ALTER TABLE cliente_motorista ADD COLUMN clm_ds_celular varchar",
  /* 1452 */ "ALTER TABLE funcionarios ADD COLUMN fun_dt_expira_senha date", // fails 42701: the column exists: position 828
  /* 1453 */ "ALTER TABLE clientes ADD COLUMN cun_vl_limite_reais numeric(18,3)", // fails 42701: the column exists: position 1004
  /* 1454 */ "ALTER TABLE afericao ADD COLUMN afe_cd_velocidade_bomba integer",
  /* 1455 */ "ALTER TABLE dav_itens ALTER COLUMN turno TYPE varchar(3)",
  /* 1456 */ "DO $$ BEGIN IF EXISTS (SELECT 1 FROM desconto_fidelidade WHERE des_ds_prazo IS NOT NULL) THEN ALTER TABLE desconto_fidelidade RENAME COLUMN des_ds_prazo TO des_ds_prazo_legado_1456; ALTER TABLE desconto_fidelidade ALTER COLUMN des_ds_prazo_legado_1456 DROP NOT NULL; ELSE ALTER TABLE desconto_fidelidade DROP COLUMN des_ds_prazo; END IF; END $$",
  /* 1457 */ "COMMENT ON COLUMN venda_valor.vvl_fl_tipo IS 'V-Voucher, D-Desconto, F-Fidelidade'",
  /* 1458 */ "ALTER TABLE produtos_insumos ADD COLUMN prk_cd_rateio integer",
  /* 1459 */ "ALTER TABLE venda_item_voucher ALTER COLUMN viv_ds_voucher TYPE text",
  /* 1460 */ "CREATE UNIQUE INDEX promocao_item_produto_unique_idx ON promocao_item (pri_cd_promocao, pri_cd_produto)", // fails 42P07: the index exists: position 1293
  /* 1461 */ "ALTER TABLE atalhos_pdv ADD COLUMN atl_ts_atualizacao timestamp",
  /* 1462 */ "COMMENT ON COLUMN produtos.pro_fl_destaca_insumos IS 'S-Destaca os insumos no cupom, N-Nao destaca'",
  /* 1463 */ "UPDATE configpista SET valor_configuracao = (SELECT v.valor_configuracao FROM configpista v WHERE v.chave = 'PDV_FORMA_PAGTO_VENDARAPIDA' AND v.pdv = configpista.pdv) WHERE chave = 'PDV_FORMA_PAGTO_ALT_V' AND pdv IS NOT NULL AND coalesce(valor_configuracao, '') = ''",
  /* 1464 */ "CREATE VIEW view_produto_unidade_negocio AS SELECT p.codpro, p.idq, e.idq AS unn_cd_unidade_negocio FROM produtos p CROSS JOIN empresa e",
  /* 1465 */ "ALTER TABLE apresentado ALTER COLUMN turno TYPE varchar(3)",
  /* 1466 */ "ALTER TABLE transferencia_bancaria ADD CONSTRAINT transferencia_bancaria_pkey PRIMARY KEY (trb_cd_transferencia_bancaria)",
  /* 1467 */ "ALTER TABLE itemped ALTER COLUMN viv_ds_voucher TYPE text",
  /* 1468 */ "ALTER TABLE bombas ADD CONSTRAINT bombas_fk FOREIGN KEY (bic_cd_concentrador) REFERENCES concentrador (con_cd_concentrador)",
  /* 1469 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'UTILIZA_LEITOR_TANQUES'",
  /* 1470 */ "ALTER TABLE sat_equipamento ADD COLUMN sae_ds_ver_layout varchar", // fails 42701: the column exists: position 1396
  /* 1471 */ "ALTER TABLE nfsai ADD COLUMN FUNCIONARIO varchar(5)",
  /* 1472 */ "ALTER TABLE premiacao_acumulada ADD COLUMN pac_cd_expiracao_meses integer",
  /* 1473 */ "CREATE UNIQUE INDEX fechacaixa_cai_cd_caixa_key ON fechacaixa (cai_cd_caixa)",
  /* 1474 */ "UPDATE pdv SET pdv_ds_session_code = NULL, pdv_ds_client_id = NULL, pdv_ds_client_secret = NULL, pdv_ts_token_ipp = NULL, pdv_dt_validade_session_code = NULL WHERE pdv_dt_validade_session_code <= '2023-08-15'",
  /* 1475 */ "UPDATE creditoscliente SET val_cd_sequencia = numero_vale WHERE val_cd_sequencia IS NULL",
  /* 1476 */ "ALTER TABLE caixa_tanque_medida ADD CONSTRAINT caixa_tanque_medida_fk_caixa FOREIGN KEY (ctm_cd_caixa) REFERENCES fechacaixa (cai_cd_caixa)",
  /* 1477 */ "ALTER TABLE ECF ADD COLUMN ULTIMOCUPOM integer",
  /* 1478 */ "ALTER TABLE restaurante ADD COLUMN res_pdv varchar(3)", // fails 42701: the column exists: position 931
  /* 1479 */ "ALTER TABLE pedido ADD COLUMN ven_ds_codigo_unico_supertroco varchar", // fails 42701: the column exists: position 1102
  /* 1480 */ "ALTER TABLE clientes ADD CONSTRAINT cliente_fk_plano_conta_gerencial FOREIGN KEY (cli_cd_plano_conta_gerencial) REFERENCES plano_conta_gerencial (pcg_cd_plano_conta_gerencial)",
  /* 1481 */ "ALTER TABLE BOMBAS_REDUCAOZ ADD CONSTRAINT PK_BOMBAS_REDUCAOZ PRIMARY KEY (ID)",
  /* 1482 */ "ALTER TABLE restaurante_itens ALTER COLUMN id SET DEFAULT nextval('restaurante_item_id_seq')",
  /* 1483 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_gasforus varchar",
  /* 1484 */ "ALTER TABLE sangria_caixa ADD COLUMN cre_ts_coleta timestamp", // fails 42701: the column exists: position 919
  /* 1485 */ "ALTER SEQUENCE pedido_codi_seq MAXVALUE 99999999",
  /* 1486 */ "ALTER TABLE restaurante_itens ADD COLUMN rsi_ts_evento timestamp",
  /* 1487 */ "ALTER TABLE fidelidade ADD COLUMN fdf_ds_url_gerar_token varchar",
  /* 1488 */ "ALTER TABLE restaurante_complementos_itens_mesas ADD COLUMN rcm_gratuito char(1)",
  /* 1489 */ "ALTER TABLE prazos ADD COLUMN pra_bl_utilizacao_cupom_sorteio boolean",
  /* 1490 */ "ALTER TABLE promocao ADD COLUMN prm_ds_md5 varchar",
  /* 1491 */ "ALTER TABLE vale_funcionario ADD CONSTRAINT vale_funcionario_fk_funcionario_gerador FOREIGN KEY (vlf_funcionario_gerador) REFERENCES funcionarios (matr)",
  /* 1492 */ "ALTER TABLE nfce ADD CONSTRAINT PK_NFCE PRIMARY KEY (nfc_cd_nfce)",
  /* 1493 */ "ALTER TABLE produtos ALTER COLUMN nompro TYPE varchar(120)",
  /* 1494 */ "CREATE VIEW view_produto_tribut_icms AS SELECT codpro, ncm, icms_aliquota, cest FROM produtos",
  /* 1495 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PDV_FORMA_PAGTO_VENDARAPIDA'",
  /* 1496 */ "ALTER TABLE alteracao_preco_cartao ADD CONSTRAINT alteracao_preco_cartao_apc_cd_concentrador_fk FOREIGN KEY (apc_cd_concentrador) REFERENCES concentrador (con_cd_concentrador)",
  /* 1497 */ "ALTER TABLE administradora ADD COLUMN adm_ds_codigo_externo varchar",
  /* 1498 */ "ALTER TABLE alteracao_preco_cartao ADD COLUMN apc_fl_nivel_preco char(1)", // fails 42701: the column exists: services list position 272
  /* 1499 */ "ALTER TABLE chequesd ALTER COLUMN obs TYPE varchar(100)",
  /* 1500 */ "ALTER TABLE REGISTROS_PAF ADD CONSTRAINT PK_REGISTROS_PAF PRIMARY KEY (ID)",
  /* 1501 */ "ALTER TABLE abastecimentos ALTER COLUMN STRING_FULL TYPE varchar(200)",
  /* 1502 */ "CREATE VIEW view_prazo AS SELECT codpra, descricao, tpprazo, idq FROM prazos",
  /* 1503 */ "CREATE VIEW view_pdv AS SELECT codpdv, descricao, idq FROM pdv",
  /* 1504 */ "ALTER TABLE comanda ADD COLUMN cmd_bl_saida boolean",
  /* 1505 */ "CREATE OR REPLACE FUNCTION valida_pedido_turno_aberto() RETURNS trigger AS $$ BEGIN IF EXISTS (SELECT 1 FROM fechacaixa f WHERE f.dtem = NEW.dtem AND f.pdv = NEW.pdv AND f.turno = NEW.turno AND f.fechado IS DISTINCT FROM 'N') THEN RAISE EXCEPTION 'Caixa utilizado pela venda não esta aberto.'; END IF; RETURN NEW; END; $$ LANGUAGE plpgsql; CREATE TRIGGER tri_pedido_bins BEFORE INSERT ON pedido FOR EACH ROW EXECUTE PROCEDURE valida_pedido_turno_aberto()",
  /* 1506 */ "ALTER TABLE agregado ALTER COLUMN senha TYPE varchar(20)",
  /* 1507 */ "UPDATE configpista SET valor_configuracao = CASE WHEN (SELECT b.valor_configuracao FROM configpista b WHERE b.chave = 'BLOQ_AB_TEMPO' AND b.pdv = configpista.pdv) = 'SIM' THEN '15' ELSE '0' END WHERE chave = 'BLOQUEAR_ABAST_TEMPO' AND pdv IS NOT NULL",
  /* 1508 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'BLOQUEIA_BICO'",
  /* 1509 */ "CREATE UNIQUE INDEX cheque_troco_caixa_ctv_cd_cheque_idx ON cheque_troco_caixa (ctv_cd_cheque)",
  /* 1510 */ "ALTER TABLE sangria_caixa ADD COLUMN san_ds_numero_documento varchar(50)",
  /* 1511 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_endereco varchar",
  /* 1512 */ "CREATE VIEW view_cliente_prazo AS SELECT cp.codcli, cp.codpra, p.descricao FROM clientes_prazo cp JOIN prazos p ON p.codpra = cp.codpra",
  /* 1513 */ "COMMENT ON COLUMN preco_especial_individual.transacao IS 'V-A vista, P-A prazo, T-Todas'",
  /* 1514 */ "ALTER TABLE cheques ALTER COLUMN docu DROP NOT NULL",
  /* 1515 */ "ALTER TABLE tipor ADD COLUMN calculo_total char(1)",
  /* 1516 */ "ALTER TABLE cheques ALTER COLUMN numero_vale TYPE bigint",
  /* 1517 */ "ALTER TABLE sat ADD COLUMN sat_cd_sat_equipamento integer", // fails 42701: the column exists: services list position 291
  /* 1518 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'EMAIL_PREMMIA'",
  /* 1519 */ "ALTER TABLE cfop ADD COLUMN cfo_ds_md5 varchar",
  /* 1520 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_saida_validos CHECK (trv_vl_saida >= 0 AND coalesce(trv_vl_s_taxa, 0) >= 0 AND coalesce(trv_vl_s_transferencia_bancaria, 0) >= 0)",
  /* 1521 */ "ALTER TABLE PAFECF_E2 ADD CONSTRAINT PK_PAFECF_E2 PRIMARY KEY (ID)",
  /* 1522 */ "ALTER TABLE creditoscliente ADD COLUMN val_bl_sangrado boolean",
  /* 1523 */ "CREATE INDEX FINANCEIRO_PEDIDO_PRAZO_IDX ON financeiro (pedido, prazo)",
  /* 1524 */ "ALTER TABLE nfce ALTER COLUMN nfc_cd_serie SET NOT NULL",
  /* 1525 */ "CREATE VIEW view_usuario AS SELECT matr, nome, idq, fun_fl_expira_senha FROM funcionarios",
  /* 1526 */ "ALTER TABLE configpista ALTER COLUMN VALOR_CONFIGURACAO TYPE text",
  /* 1527 */ "ALTER TABLE funcionarios ALTER COLUMN rotinaspdv TYPE text",
  /* 1528 */ "ALTER TABLE pre_pago ADD COLUMN pre_ds_operador varchar", // fails 42701: the column exists: position 1284
  /* 1529 */ "ALTER TABLE bombas ADD COLUMN bic_ds_ip_sem_parar varchar", // fails 42701: the column exists: services list position 90
  /* 1530 */ "ALTER TABLE bombas_substituicao ADD COLUMN bos_ds_referencia varchar",
  /* 1531 */ "ALTER TABLE centrocusto ADD COLUMN ccu_ds_md5 varchar",
  /* 1532 */ "ALTER TABLE IBPT ADD COLUMN ALIQMUNICIPAL numeric(18,3)",
  /* 1533 */ "CREATE VIEW view_produto_tribut_pis_cofins AS SELECT codpro, ncm, cst_pis, cst_cofins FROM produtos",
  /* 1534 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_ds_email varchar", // fails 42701: the column exists: position 872
  /* 1535 */ "ALTER TABLE operacoes ALTER COLUMN operacao TYPE varchar(40)",
  /* 1536 */ "ALTER TABLE pedido ALTER COLUMN vendedor SET NOT NULL",
  /* 1537 */ "ALTER TABLE cartes ADD COLUMN car_ds_carteira_digital varchar",
  /* 1538 */ "ALTER TABLE pedido ALTER COLUMN idecf DROP NOT NULL",
  /* 1539 */ "ALTER TABLE LOGECF ADD CONSTRAINT PK_LOGECF PRIMARY KEY (ID)",
  /* 1540 */ "ALTER TABLE restaurante_itens ADD COLUMN enviado_para_expedicao char(1)", // fails 42701: the column exists: position 988
  /* 1541 */ "ALTER TABLE pedido ALTER COLUMN turno TYPE varchar",
  /* 1542 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'UTILIZA_LEITORCCD_SERIAL'",
  /* 1543 */ "ALTER TABLE suprimento ADD COLUMN cmo_fl_tipo_documento char(1)", // fails 42701: the column exists: position 951
  /* 1544 */ "COMMENT ON COLUMN pre_pago.pre_ds_pedido IS 'Pedido que consumiu o pre-pago'",
  /* 1545 */ "ALTER TABLE restaurante_pedido_impressora ADD COLUMN rpi_ds_referencia_mesa varchar",
  /* 1546 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'A', integracaoweb = 'N' WHERE chave = 'PDV_CLIENTE_ALT_V'",
  /* 1547 */ "CREATE VIEW view_estoque_disponivel AS SELECT sal_cd_produto, sal_cd_estoque, sal_vl_quantidade FROM saldo_estoque",
  /* 1548 */ "ALTER TABLE pdv ADD COLUMN pdv_ts_token_sanvitron timestamp",
  /* 1549 */ "ALTER TABLE prazos ADD COLUMN pra_bl_gerar_cashback boolean", // fails 42701: the column exists: position 940
  /* 1550 */ "CREATE TRIGGER abastecimento_alteracao AFTER UPDATE ON abastecimentos FOR EACH ROW EXECUTE PROCEDURE abastecimentos_fc_alteracao()", // fails 42710: the trigger exists: services list position 246
  /* 1551 */ "CREATE VIEW view_cidade AS SELECT codigo, nome, uf, estado FROM cidades",
  /* 1552 */ "CREATE TRIGGER abastecimento_pago BEFORE UPDATE ON abastecimentos FOR EACH ROW EXECUTE PROCEDURE abastecimentos_fc_pago()",
  /* 1553 */ "COMMENT ON COLUMN tabela_preco_produto.transacao IS 'V-A vista, P-A prazo, T-Todas'",
  /* 1554 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_LOCALREMOTO'",
  /* 1555 */ "ALTER TABLE biometria ADD CONSTRAINT biometria_dedo_tipo_registro_unique UNIQUE (bio_cd_dedo, bio_fl_tipo, bio_cd_registro)",
  /* 1556 */ "ALTER TABLE bombas ALTER COLUMN tipo_cartao TYPE varchar(2)",
  /* 1557 */ "ALTER TABLE operacoes ADD COLUMN opr_cd_usuario_autorizador integer",
  /* 1558 */ "ALTER TABLE CLIENTES_PRODUTOS ADD CONSTRAINT PK_CLIENTES_PRODUTOS PRIMARY KEY (CODCLI, CODPRO)",
  /* 1559 */ "ALTER TABLE concentrador ALTER COLUMN CON_DS_STRINGSTATUS TYPE text",
  /* 1560 */ "ALTER TABLE produtos ADD COLUMN pti_cd_produto_tribut_icms integer", // fails 42701: the column exists: position 839
  /* 1561 */ "ALTER TABLE estoque ADD COLUMN est_bl_venda_pdv boolean",
  /* 1562 */ "ALTER TABLE afericao ALTER COLUMN afe_ds_turno TYPE text",
  /* 1563 */ "ALTER TABLE preco_especial_individual ADD COLUMN ptp_vl_percentual_troco numeric(18,3)",
  /* 1564 */ "ALTER TABLE pre_pago ADD COLUMN pre_tx_obs text",
  /* 1565 */ "ALTER TABLE PAFECF_BLOCOXESTOQUE ADD CONSTRAINT PK_PAFECF_BLOCOXESTOQUE PRIMARY KEY (ID)",
  /* 1566 */ "UPDATE produtos SET pro_vl_quant_min_premiacao = 1 WHERE pro_vl_quant_min_premiacao IS NULL",
  /* 1567 */ "ALTER TABLE venda_item_precos ADD COLUMN vip_vl_desconto_unitario numeric(18,3)",
  /* 1568 */ "ALTER TABLE itemped ADD COLUMN vei_ds_tipo_beneficio_premmia varchar",
  /* 1569 */ "ALTER TABLE CLIENTES_PRAZO ADD CONSTRAINT PK_CLIENTES_PRAZO PRIMARY KEY (CODCLI, CODPRA)",
  /* 1570 */ "ALTER TABLE caixa_funcionario ADD COLUMN cxf_cd_registro integer",
  /* 1571 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_PORTATCP'",
  /* 1572 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_ds_operador_referencia varchar",
  /* 1573 */ "ALTER TABLE clientes ADD COLUMN cli_bl_limite_filial boolean",
  /* 1574 */ "ALTER TABLE chequesd ADD COLUMN chp_dt_novo_bom_para date", // fails 42701: the column exists: position 926
  /* 1575 */ "ALTER TABLE venda_valor ADD COLUMN vvl_cd_integracao integer",
  /* 1576 */ "CREATE VIEW view_unidade_negocio AS SELECT idq, cnpj, razao_social, nome FROM empresa",
  /* 1577 */ "ALTER TABLE busca_preco ADD COLUMN bcp_bl_codigo_barras_identico boolean",
  /* 1578 */ "ALTER TABLE pedido_endereco ADD COLUMN pee_bl_atualizado boolean",
  /* 1579 */ "COMMENT ON COLUMN pedido.ven_bl_gerar_cashback IS 'Gera cashback na venda'",
  /* 1580 */ "ALTER TABLE itemped ADD COLUMN vvl_ds_voucher varchar", // fails 42701: the column exists: position 783
  /* 1581 */ "CREATE INDEX sat_sat_ds_pedido_sat_cd_numero ON sat (sat_ds_pedido, sat_cd_numero)",
  /* 1582 */ "ALTER TABLE caixa_tanque_medida ADD CONSTRAINT caixa_tanque_medida_fk_tanque FOREIGN KEY (ctm_cd_tanque) REFERENCES tanques (tan_cd_tanque)",
  /* 1583 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_bl_sangrado boolean", // fails 42701: the column exists: position 932
  /* 1584 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'BLOQ_AB_TEMPO'",
  /* 1585 */ "ALTER TABLE PAFECF_BLOCOXREDUCAOZ ADD CONSTRAINT PK_PAFECF_BLOCOXREDUCAOZ PRIMARY KEY (ID)",
  /* 1586 */ "ALTER TABLE transferencia_bancaria ADD COLUMN trb_ds_cnpj_instituicao varchar",
  /* 1587 */ "ALTER TABLE cartes ALTER COLUMN docu DROP NOT NULL",
  /* 1588 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'MOSTRA_MSG_ERRO_TELA'",
  /* 1589 */ "ALTER TABLE restaurante ALTER COLUMN COO_CONFERENCIA TYPE bigint",
  /* 1590 */ "ALTER TABLE sangria_caixa ALTER COLUMN turno TYPE varchar(3)",
  /* 1591 */ "CREATE INDEX venda_motorista_idx_pedido ON venda_motorista (vmo_ds_pedido)",
  /* 1592 */ "ALTER TABLE CEP ADD PRIMARY KEY (CEP)",
  /* 1593 */ "ALTER TABLE empresa ADD COLUMN unn_tx_certificado text", // fails 42701: the column exists: services list position 65
  /* 1594 */ "ALTER TABLE venda_abasteceai ADD COLUMN vab_nsu varchar(50)",
  /* 1595 */ "ALTER TABLE preco_programado ADD COLUMN alp_fl_confirmacao_pdv char(1)", // fails 42701: the column exists: position 768
  /* 1596 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_cash_back SET DEFAULT true",
  /* 1597 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_COM_BOMBA_MECANICA'",
  /* 1598 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'A', integracaoweb = 'N' WHERE chave = 'PDV_FORMA_PAGTO_ALT_V'",
  /* 1599 */ "CREATE INDEX sat_cancelamento_status ON sat_cancelamento (sac_fl_status)",
  /* 1600 */ "CREATE INDEX FORMASPAGRECEBIDA_PEDIDO_NOME_VALOR_IDX ON formaspagrecebida (pedido, nome, valor)",
  /* 1601 */ "ALTER TABLE ECF_PRAZO ADD CONSTRAINT PK_ECF_PRAZO PRIMARY KEY (EP_CD_ECF_PRAZO)",
  /* 1602 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CODIGO_SENSOR_TRANCA'",
  /* 1603 */ "COMMENT ON COLUMN bombas.bom_ds_referencia IS 'Referencia da bomba no concentrador'",
  /* 1604 */ "COMMENT ON COLUMN documentos_assinados.doa_cd_tipo_documento IS '1-Nota promissoria, 2-Carta frete, 3-Confissao de divida'",
  /* 1605 */ "COMMENT ON COLUMN pedido.ven_cd_sinaliza_acres_desc IS '0-Nenhum, 1-Acrescimo, 2-Desconto'",
  /* 1606 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'A', integracaoweb = 'N' WHERE chave = 'PDV_REG_VENDA_OPERADOR_IDENTIFID'",
  /* 1607 */ "ALTER TABLE BOMBAS_SUBSTITUICAO ADD PRIMARY KEY (ID)",
  /* 1608 */ "ALTER TABLE creditoscliente ALTER COLUMN numero_vale TYPE bigint",
  /* 1609 */ "ALTER TABLE SUBPRAZO ADD COLUMN prp_cd_venc_estendido_dia integer",
  /* 1610 */ "COMMENT ON COLUMN itemped.vei_cd_tipo_premmia IS '1-Acumulo, 2-Resgate'",
  /* 1611 */ "ALTER TABLE afericao ADD COLUMN afe_cd_caixa_funcionario integer", // fails 42701: the column exists: position 1100
  /* 1612 */ "CREATE INDEX prevenda_prazo_idx_venda ON movimento.prevenda_prazo (ppr_cd_venda)",
  /* 1613 */ "CREATE UNIQUE INDEX idx_atalhos_pdv_chave ON atalhos_pdv (atl_ds_classe, atl_ds_objeto)",
  /* 1614 */ "ALTER TABLE nfsai ALTER COLUMN turno TYPE varchar(3)",
  /* 1615 */ "ALTER TABLE dav ALTER COLUMN turno TYPE varchar(3)",
  /* 1616 */ "UPDATE configpista SET descricao = 'Cliente padrao na alteracao de venda' WHERE chave = 'PDV_CLIENTE_ALT_V'",
  /* 1617 */ "ALTER TABLE tabela_preco ADD COLUMN prt_ds_dias_permitidos varchar",
  /* 1618 */ "DROP SEQUENCE itemped_vei_cd_itemped_seq",
  /* 1619 */ "ALTER TABLE pedido DROP CONSTRAINT pedido_fk_ecf", // fails 42704: dropped at position 1049
  /* 1620 */ "ALTER TABLE chequesd ADD COLUMN chp_cd_novo_funcionario_troco integer",
  /* 1621 */ "ALTER TABLE concentrador ADD COLUMN con_fl_integracaoweb char(1)",
  /* 1622 */ "CREATE VIEW view_produto AS SELECT codpro, idq, unidade, valvenda FROM produtos",
  /* 1623 */ "ALTER TABLE concentrador ADD COLUMN con_bl_leitura_abast_bloq boolean", // fails 42701: the column exists: services list position 56
  /* 1624 */ "ALTER TABLE medidas_veeder_root ALTER COLUMN turno TYPE varchar(3)",
  /* 1625 */ "CREATE INDEX IDX_DAV ON DAV (DATA)",
  /* 1626 */ "ALTER TABLE preset_bico_bomba ALTER COLUMN preco_especial TYPE numeric(19,4)",
  /* 1627 */ "CREATE UNIQUE INDEX transferencia_bancaria_idx_documento_referencia_unique ON transferencia_bancaria (trb_ds_documento, ven_ds_referencia)",
  /* 1628 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CONCENTRADOR_LANCA_MANUALMENTE'",
  /* 1629 */ "ALTER TABLE RESTAURANTE_TRANSFERENCIA ADD CONSTRAINT PK_RESTAURANTE_TRANSFERENCIA PRIMARY KEY (ID)",
  /* 1630 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PIC_PAY_TOKEN'",
  /* 1631 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'A', integracaoweb = 'N' WHERE chave = 'PDV_PERMITE_NAO_INFORMA_FUNCI_VENDA'",
  /* 1632 */ "ALTER TABLE abastecimentos ADD CONSTRAINT abastecimentos_abt_cd_concentrador_fk FOREIGN KEY (abt_cd_concentrador) REFERENCES concentrador (con_cd_concentrador)",
  /* 1633 */ "SELECT setval('fechabomba_controle_seq', (SELECT max(controle) FROM fechabomba)) WHERE (SELECT max(controle) FROM fechabomba) > (SELECT last_value FROM fechabomba_controle_seq)",
  /* 1634 */ "UPDATE configpista SET descricao = 'Verifica o identificador externo do cliente' WHERE chave = 'VERIFICA_IDENTIFICADOR_EXTERNO'",
  /* 1635 */ "ALTER TABLE preco_programado ADD COLUMN APP_VL_PRECO_VENDA_ANTERIOR_C numeric(18,3)", // fails 42701: the column exists: services list position 254
  /* 1636 */ "ALTER TABLE PAFECF_A2 ADD CONSTRAINT PK_PAFECF_A2 PRIMARY KEY (ID)",
  /* 1637 */ "ALTER TABLE ordem_pagamento ADD COLUMN ord_ts_cancelamento timestamp",
  /* 1638 */ "ALTER TABLE pedido ALTER COLUMN ven_ds_chave_integracao TYPE text",
  /* 1639 */ "ALTER TABLE saldo_estoque ADD CONSTRAINT saldo_estoque_produto_estoque UNIQUE (sal_cd_produto, sal_cd_estoque)",
  /* 1640 */ "ALTER TABLE sat ADD CONSTRAINT sat_fk_pdv FOREIGN KEY (sat_cd_pdv) REFERENCES pdv (idq)",
  /* 1641 */ "ALTER TABLE transferencia_bancaria ALTER COLUMN trb_ds_documento TYPE text",
  /* 1642 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PASSWORD_PREMMIA'",
  /* 1643 */ "ALTER TABLE NOTAMANUALITENS ADD COLUMN IDABAST integer",
  /* 1644 */ "UPDATE configpista SET descricao = 'Forma de pagamento padrao na alteracao de venda' WHERE chave = 'PDV_FORMA_PAGTO_ALT_V'",
  /* 1645 */ "ALTER TABLE agregado ADD COLUMN MOTORISTA_VINCULADO char(1)", // fails 42701: the column exists: position 982
  /* 1646 */ "ALTER TABLE grupos ALTER COLUMN grupo TYPE varchar(60)",
  /* 1647 */ "ALTER TABLE formaspagrecebida ADD COLUMN vep_ds_geracao_voucher_novenovepop varchar", // fails 42701: the column exists: position 761
  /* 1648 */ "CREATE VIEW preco_especial_cortesia AS SELECT t.prt_cd_tabela_preco, t.prt_ds_descricao, p.codpro, p.ptp_vl_preco FROM tabela_preco t JOIN tabela_preco_produto p ON p.prt_cd_tabela_preco = t.prt_cd_tabela_preco WHERE t.prt_fl_tipo = 'C'",
  /* 1649 */ "ALTER TABLE complementos ADD COLUMN cpm_bl_gratuito boolean",
  /* 1650 */ "ALTER TABLE financeiro ADD COLUMN not_cd_caixa_funcionario integer", // fails 42701: the column exists: position 850
  /* 1651 */ "ALTER TABLE cartao_preco ADD COLUMN cpp_fl_bc_preco_venda char(1)",
  /* 1652 */ "CREATE SEQUENCE venda_item_voucher_seq",
  /* 1653 */ "CREATE VIEW view_funcionario AS SELECT matr, nome, idq, inativo FROM funcionarios",
  /* 1654 */ "ALTER TABLE cupomcancelado ALTER COLUMN turno TYPE varchar(3)",
  /* 1655 */ "CREATE INDEX preset_bico_bomba_idpreset_idx ON preset_bico_bomba (idpreset)", // fails 42P07: the index exists: services list position 31
  /* 1656 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'AUTO_LIBERA'",
  /* 1657 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'ABASTECIMENTOS_POR_BOMBA'",
  /* 1658 */ "CREATE INDEX alteracao_preco_cartao_apc_bl_processo_concluido ON alteracao_preco_cartao (apc_bl_processo_concluido)",
  /* 1659 */ "ALTER TABLE SOFTWAREHOUSE ALTER COLUMN VERSAO_ER_PAF_ECF TYPE varchar(20)",
  /* 1660 */ "ALTER TABLE AFERICAO ADD CONSTRAINT PK_AFERICAO PRIMARY KEY (AFE_CD_AFERICAO)",
  /* 1661 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CHAVE_ACESSO_CANCELA_ESTACIONAMENTO'",
  /* 1662 */ "ALTER TABLE cliente_motorista ADD COLUMN clm_pontuacao_acumulada numeric(18,3)", // fails 42701: the column exists: position 967
  /* 1663 */ "ALTER TABLE financeiro ALTER COLUMN turnopg TYPE varchar(3)",
  /* 1664 */ "CREATE INDEX venda_mobile_item_vmi_cd_abastecimento_idx ON venda_mobile_item (vmi_cd_abastecimento)",
  /* 1665 */ "ALTER TABLE movimento.prevenda ADD COLUMN pve_ds_inscricao_estadual varchar(20)", // fails 42701: the column exists: position 1280
  /* 1666 */ "ALTER TABLE SOFTWAREHOUSE ADD COLUMN NUMERO_CREDENCIAMENTO varchar(20)",
  /* 1667 */ "ALTER TABLE empresa ALTER COLUMN versao_brantixpdv TYPE varchar(30)",
  /* 1668 */ "ALTER TABLE agregado ADD COLUMN clv_cd_capacidade_tanque integer",
  /* 1669 */ "COMMENT ON COLUMN produtos.pro_fl_usa_codigo_barras IS 'S-Usa codigo de barras na venda, N-Nao usa'",
  /* 1670 */ "SELECT setval('restaurante_pedido_impressora_rpi_cd_pedido_seq', (SELECT max(rpi_cd_pedido) FROM restaurante_pedido_impressora)) WHERE (SELECT max(rpi_cd_pedido) FROM restaurante_pedido_impressora) > (SELECT last_value FROM restaurante_pedido_impressora_rpi_cd_pedido_seq)",
  /* 1671 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'UTILIZA_IDENTFID'",
  /* 1672 */ "ALTER TABLE financeiro ADD COLUMN not_ds_assinatura_bmp_base64 varchar",
  /* 1673 */ "ALTER TABLE carta ADD COLUMN car_ds_doc_troca_valores varchar",
  /* 1674 */ "ALTER TABLE carta DROP CONSTRAINT carta_fk_pedido",
  /* 1675 */ "ALTER TABLE recebe_operacao ADD CONSTRAINT operacao_fk_pdv FOREIGN KEY (opr_ds_pdv) REFERENCES pdv (codpdv)",
  /* 1676 */ "ALTER TABLE recebe_operacao ADD COLUMN opr_cd_caixa integer",
  /* 1677 */ "ALTER TABLE descontos ALTER COLUMN percentual TYPE numeric(20,4)",
  /* 1678 */ "ALTER TABLE prazos ADD CONSTRAINT prazos_idq_un UNIQUE (idq)",
  /* 1679 */ "CREATE INDEX ccp_cd_produto_idx ON centro_custo_produto (ccp_cd_produto)",
  /* 1680 */ "ALTER TABLE LOGECF ADD COLUMN cancelado char(1)",
  /* 1681 */ "ALTER TABLE restaurante ALTER COLUMN hora_abertura SET DEFAULT CURRENT_TIME",
  /* 1682 */ "CREATE INDEX produto_idx ON saldo_estoque (sal_cd_produto)",
  /* 1683 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'LEITOR_CCD_CONFIGURACAO'",
  /* 1684 */ "ALTER TABLE despesa_pista ADD COLUMN adt_cd_fornecedor integer",
  /* 1685 */ "UPDATE PRODUTOS SET PRO_DS_REFERENCIA = CODPRO WHERE PRO_DS_REFERENCIA IS NULL",
  /* 1686 */ "DELETE FROM atalhos_pdv WHERE atl_ds_classe = 'dmVenda.actlstVenda' AND atl_ds_objeto = 'actLancamento_SaqueTEF' AND atl_ds_atalho_padrao = 'Ctrl+D'",
  /* 1687 */ "ALTER TABLE pedido_endereco ADD CONSTRAINT FK_PEDIDO_ENDERECO_PEDIDO FOREIGN KEY (pee_ds_pedido) REFERENCES pedido (codi)",
  /* 1688 */ "SELECT setval('TRANSFERENCIA_BANCARIA_TRB_CD_TRANSFERENCIA_BANCARIA_seq', (SELECT max(trb_cd_transferencia_bancaria) FROM transferencia_bancaria)) WHERE (SELECT max(trb_cd_transferencia_bancaria) FROM transferencia_bancaria) > (SELECT last_value FROM TRANSFERENCIA_BANCARIA_TRB_CD_TRANSFERENCIA_BANCARIA_seq)",
  /* 1689 */ "COMMENT ON COLUMN transferencia_bancaria.trb_cd_tipo_inclusao IS '0-Manual, 1-Automatica, 2-Troca de valores'",
  /* 1690 */ "ALTER TABLE bombas ADD COLUMN bic_fl_integracaoweb char(1)",
  /* 1691 */ "ALTER TABLE RESTAURANTE ADD CONSTRAINT PK_RESTAURANTE PRIMARY KEY (ID)",
  /* 1692 */ "COMMENT ON COLUMN prazos.pra_bl_gerar_cashback IS 'Gera cashback nas vendas do prazo'",
  /* 1693 */ "ALTER TABLE operacoes ALTER COLUMN integracaoweb SET NOT NULL",
  /* 1694 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'TRATA_ENCERRANTE'",
  /* 1695 */ "ALTER TABLE DAV ADD CONSTRAINT PK_DAV PRIMARY KEY (CONTROLE)",
  /* 1696 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CLIENT_ID_PREMMIA'",
  /* 1697 */ "ALTER TABLE ECF_PRAZO ADD COLUMN EP_DS_TIPOPRAZO varchar",
  /* 1698 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CODIGO_SENSOR_PONTOELETRONICO'",
  /* 1699 */ "ALTER TABLE produto_sub_grupo ADD COLUMN psg_cd_imagem integer",
  /* 1700 */ "ALTER TABLE conta ADD COLUMN con_cd_fornecedor integer",
  /* 1701 */ "remove influenciando limite de campos tabela ALTER TABLE pedido DROP COLUMN ven_vl_desconto_final", // fails 42601: disabled
  /* 1702 */ "remove influenciando limite de campos tabela ALTER TABLE pedido DROP COLUMN ven_vl_acrescimo_final", // fails 42601: disabled
  /* 1703 */ "ALTER TABLE transferencia_bancaria ALTER COLUMN ven_ds_referencia DROP NOT NULL",
  /* 1704 */ "ALTER TABLE conta ADD COLUMN con_bl_suprimento_pdv boolean", // fails 42701: the column exists: position 1037
  /* 1705 */ "DO $$ BEGIN IF to_regclass('configpaf') IS NOT NULL AND (SELECT relkind FROM pg_class WHERE oid = to_regclass('configpaf')) = 'r' THEN IF EXISTS (SELECT 1 FROM configpaf) THEN CREATE SCHEMA IF NOT EXISTS legado; ALTER TABLE configpaf RENAME TO configpaf_legado_1705; ALTER TABLE configpaf_legado_1705 SET SCHEMA legado; RETURN; END IF; END IF; DROP TABLE configpaf; END $$",
  /* 1706 */ "ALTER TABLE PAFECF_BLOCOXREDUCAOZ ADD COLUMN DATA_REDUCAO date",
  /* 1707 */ "CREATE VIEW view_cliente AS SELECT cli_cod_a, nome, idq FROM clientes",
  /* 1708 */ "ALTER TABLE grupos ADD COLUMN pgr_cd_nivel_autoatendimento integer",
  /* 1709 */ "ALTER TABLE preco_programado ALTER COLUMN turno TYPE varchar(3)",
  /* 1710 */ "UPDATE cartes SET matricula = (SELECT p.vendedor FROM pedido p WHERE p.codi = cartes.docu) WHERE matricula IS NULL",
  /* 1711 */ "ALTER TABLE caixa_movimento ADD COLUMN cmo_ds_pdv_referencia varchar", // fails 42701: the column exists: position 1097
  /* 1712 */ "ALTER TABLE DESCONTOS ADD CONSTRAINT PK_DESCONTOS PRIMARY KEY (CONTROLE)",
  /* 1713 */ "ALTER TABLE troca_valores ADD CONSTRAINT ordem_pagamento_valores_entrada_saida_validos CHECK (trv_vl_entrada >= 0 AND trv_vl_saida >= 0)",
  /* 1714 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'CBC_PERMITE_ENC_ZERADO_ABAST'",
  /* 1715 */ "ALTER TABLE abastecimentos ALTER COLUMN tipo TYPE varchar(2)",
  /* 1716 */ "ALTER TABLE produtos_insumos ALTER COLUMN codpro_insumo DROP NOT NULL",
  /* 1717 */ "ALTER TABLE troca_valores ADD COLUMN trv_vl_s_transferencia_bancaria numeric(18,3)", // fails 42701: the column exists: position 1379
  /* 1718 */ "SELECT setval('vale_funcionario_seq', (SELECT max(vlf_cd_vale_funcionario) FROM vale_funcionario)) WHERE (SELECT max(vlf_cd_vale_funcionario) FROM vale_funcionario) > (SELECT last_value FROM vale_funcionario_seq)",
  /* 1719 */ "ALTER TABLE sistema_registro ALTER COLUMN sre_ds_usuario TYPE VARCHAR(30)",
  /* 1720 */ "ALTER TABLE cheques ADD COLUMN chq_cd_caixa_funcionario integer", // fails 42701: the column exists: position 703
  /* 1721 */ "ALTER TABLE fechabomba ADD COLUMN enc_cd_caixa integer",
  /* 1722 */ "COMMENT ON COLUMN clientes.cli_fl_destaca_acresc_desconto IS 'S-Destaca acrescimo e desconto no documento, N-Nao destaca'",
  /* 1723 */ "UPDATE administradora SET adm_ds_md5 = 'aaaaaaaaaaaa'",
  /* 1724 */ "ALTER TABLE fechacaixa ADD COLUMN cai_bl_enviado_scanntech boolean", // fails 42701: the column exists: services list position 250
  /* 1725 */ "ALTER TABLE grupos ALTER COLUMN pgr_bl_resgatar_cash_back SET DEFAULT true",
  /* 1726 */ "ALTER TABLE venda_mobile_item ALTER COLUMN vmi_vl_unitario TYPE numeric(19,4)",
  /* 1727 */ "ALTER TABLE funcionarios ADD COLUMN fun_vl_desconto_cargo numeric(18,3)",
  /* 1728 */ "ALTER TABLE RESTAURANTE_ITENS_CANCELADOS ADD CONSTRAINT PK_RESTAURANTE_ITENS_CANCELADOS PRIMARY KEY (ID)",
  /* 1729 */ "ALTER TABLE creditoscliente ALTER COLUMN val_cd_cliente SET DEFAULT Null",
  /* 1730 */ "COMMENT ON COLUMN venda_cupom.vdc_fl_tipo IS 'G-Gerado, U-Usado'",
  /* 1731 */ "ALTER TABLE vale_funcionario ADD COLUMN vlf_funcionario_gerador varchar(5)", // fails 42701: the column exists: position 1095
  /* 1732 */ "ALTER TABLE DAV_ITENS ADD CONSTRAINT PK_ITENS_DAV PRIMARY KEY (ID)",
  /* 1733 */ "CREATE TRIGGER abastecimento_validacao BEFORE DELETE ON abastecimentos FOR EACH ROW EXECUTE PROCEDURE abastecimentos_valida()",
  /* 1734 */ "CREATE INDEX IDXUF ON CEP (UF)",
  /* 1735 */ "UPDATE configpista SET descricao = 'Permite venda sem informar o funcionario' WHERE chave = 'PDV_PERMITE_NAO_INFORMA_FUNCI_VENDA'",
  /* 1736 */ "ALTER TABLE premiacao_acumulada_item ALTER COLUMN pai_vl_fator_premiacao TYPE numeric(19,4)",
  /* 1737 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'CBC_INTERVALO_LEITURA'",
  /* 1738 */ "ALTER TABLE nfce ADD COLUMN nfc_tx_url_consulta text",
  /* 1739 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'N', integracaoweb = 'N' WHERE chave = 'BLOQUEAR_LEITURA_DT_TURNO'",
  /* 1740 */ "ALTER TABLE cliente_centro_custo ADD COLUMN ccc_bl_ativo boolean",
  /* 1741 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'CLIENT_SECRET_PREMMIA'",
  /* 1742 */ "ALTER TABLE itemped ADD CONSTRAINT itemped_fk_funcionario FOREIGN KEY (VEI_DS_FUNCIONARIO) REFERENCES funcionarios (matr)",
  /* 1743 */ "ALTER TABLE cartes ADD COLUMN cd_prepago integer", // fails 42701: the column exists: position 809
  /* 1744 */ "COMMENT ON COLUMN configpista.pdc_fl_situacao_chave IS 'V-Visivel, E-Excluir, N-Não Mostrar'",
  /* 1745 */ "ALTER TABLE fechabomba ALTER COLUMN turno TYPE varchar(3)",
  /* 1746 */ "SELECT setval('vale_cliente', (SELECT max(val_cd_sequencia) FROM creditoscliente WHERE val_fl_tipo = 'P')) WHERE (SELECT max(val_cd_sequencia) FROM creditoscliente WHERE val_fl_tipo = 'P') > (SELECT last_value FROM vale_cliente)",
  /* 1747 */ "ALTER TABLE sistema_versao ADD COLUMN siv_bl_obrigatoria boolean DEFAULT false",
  /* 1748 */ "ALTER TABLE pafecf_e3 ADD COLUMN e3_ds_referencia varchar",
  /* 1749 */ "ALTER TABLE administradora_parcelamento ADD COLUMN apa_vl_taxa_troca_valores numeric(18,3)",
  /* 1750 */ "UPDATE configpista SET pdc_fl_situacao_chave = 'E', integracaoweb = 'N' WHERE chave = 'PERMITE_DATA_POSTERIOR_ATUAL'",
  /* 1751 */ "ALTER TABLE nfce ADD COLUMN nfc_cd_serie integer", // fails 42701: the column exists: position 859
  /* 1752 */ "ALTER TABLE tanques ADD COLUMN prl_ds_produto_lmc varchar",
  /* 1753 */ "ALTER TABLE restaurante_itens ADD PRIMARY KEY (id)",
  /* 1754 */ "ALTER TABLE transferencia_bancaria ADD CONSTRAINT transferencia_bancaria_fk_banco FOREIGN KEY (trb_cd_banco) REFERENCES banco (ban_cd_banco)",
  /* 1755 */ "ALTER TABLE pedido ADD COLUMN ven_ds_chave_pontuax   varchar(250) ",
};
// clang-format on

static_assert(std::size(kScripts) == kQuantidadeScriptsPdv,
              "positions are permanent: the list only grows at its end");
// The second part must begin inside the list. With the split described above, it starts at 473 and
// the list holds 1756 entries (0 to 1755), so 473 < 1756 holds. The comparison is strict because a
// start equal to the count would leave the second part with no entries, and a larger one would
// point past the end of the array.
static_assert(kInicioSegundaPartePdv < kQuantidadeScriptsPdv);
// Only a text of length zero is refused. The placeholders pass: the blank at 912 has length 1 and
// the "----" at 573 has length 4, so a position without a statement still needs some character in
// it. The test can run at compile time because the array is constexpr and std::ranges::none_of is
// usable in constant expressions, so an empty entry stops the build instead of reaching a station.
// It looks at length alone and says nothing about the wording or the order of the entries.
static_assert(std::ranges::none_of(kScripts, [](std::string_view s) { return s.empty(); }),
              "every position holds a text");

} // namespace

// Gives read access to the whole list, first and second part together, in position order: element
// 26 of the result is the entry marked 26. Placeholders, disabled texts and entries marked as
// failing are included as they stand, since leaving any of them out would shift the index of
// everything after it. A caller that wants one part has to cut the span itself, at
// kInicioSegundaPartePdv.
std::span<const std::string_view> ListaScriptsPdv()
{
  // The array converts to a span that takes its length from the array type, so no count is written
  // here and no text is copied. The array has static storage duration and its views refer to
  // string literals, so the span and each view taken from it stay valid until the program ends.
  // Returning a view of a local array or a temporary container instead would leave the caller with
  // dangling pointers.
  return kScripts;
}
