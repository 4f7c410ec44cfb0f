/*
 * Generates the whole property set of a terminal's configuration from lists of macro entries, so
 * that fields, property table and setters cannot drift apart. A list takes the macro to apply to
 * its entries; the combined list at the end picks one macro for entries whose setter is written by
 * hand and another for those that are merely stored. The flag lists are walked more than once, for
 * the key texts, for the Boolean results and, in the source file, for the setters. Data enters
 * through the key setters, usually from create(), and the program reads the working values they
 * leave behind.
 */
#pragma once

// The configuration of one point-of-sale terminal: every key of the station's
// key-value table `configpista` for that terminal as a text (or number)
// property named as the key, plus the working values that the key setters
// derive. It belongs to no table; TConfigPistaPDVDao builds it from the rows.

#include "data/ucEntity.h"

#include <memory>
#include <string>
#include <string_view>

// The keys by kind, each list in declaration order.

// Kind 1, 255 plain text keys: the setter only stores.
#define TCONFIGPISTAPDV_TEXTO(E)                                                                   \
  E(String, PDV_ATUALIZA_ABAST_PENDENTE)                                                           \
  E(String, SLAVE_DO_PDV)                                                                          \
  E(String, TEF_TIPOTEF)                                                                           \
  E(String, PAY_PERMITE_PAGAMENTO_PARCIAL)                                                         \
  E(String, IMPRIMI_PROMISSORIA)                                                                   \
  E(String, REIMPRIME_PROMISSORIA)                                                                 \
  E(String, PERGUNTA_IMPRIMIR_PROMISSORIA)                                                         \
  E(String, MARKA_UTILIZA_MARKA)                                                                   \
  E(String, MARKA_PONTUAR_POR_CPF)                                                                 \
  E(String, MARKA_ALTERAR_DESCRICAO)                                                               \
  E(String, PAY_CODIGO_PAG_SEGURO)                                                                 \
  E(String, LIBERA_BAIXA_ABAST_SEM_FRENTISTA)                                                      \
  E(String, PDV_SOMENTE_ALERTAR_ESTOQUE_COMB)                                                      \
  E(String, PAY_CHAVE_STONE)                                                                       \
  E(String, PDV_REIMPRIME_DESPESA)                                                                 \
  E(String, PDV_IMPRI_PRECO_ESPECIAL_PROMISS)                                                      \
  E(String, IMPRIME_FANTASIA_PROMISSORIA)                                                          \
  E(String, MFE_CHAVE_ACESSO_VALIDADOR)                                                            \
  E(String, MENSAGEM_IMPRESSAO_CUPOM)                                                              \
  E(String, PDV_SALDOS_PONTUACAO)                                                                  \
  E(String, PDV_PONTUACAO_IMPRIME_VALOR)                                                           \
  E(String, PDV_USA_NOTA_MANUAL)                                                                   \
  E(String, PDV_VALIDA_TROCO_NT2023_004)                                                           \
  E(String, CFG_TELA_FATOR_TAMANHO_CUPOM)                                                          \
  E(String, CFG_TELA_FULL_SCREEN)                                                                  \
  E(String, CFG_TELA_BICOS_COLUNAS)                                                                \
  E(String, CFG_TELA_BICOS_LINHAS)                                                                 \
  E(String, CFG_PGTO_LANCAR_SALDO_DINHEIRO)                                                        \
  E(String, CFG_PGTO_FINALIZAR_SALDO_DINHEIRO)                                                     \
  E(String, CFG_PGTO_MANTER_FORMA_INICIAL)                                                         \
  E(String, CFG_COR_PDV)                                                                           \
  E(String, CFG_COR_CUPOM)                                                                         \
  E(String, CFG_ABAST_RESUMO_FRENTISTA)                                                            \
  E(String, CFG_TELA_PRODUTOS_COLUNAS)                                                             \
  E(String, CFG_TELA_PRODUTOS_LINHAS)                                                              \
  E(String, CFG_TELA_ESCURECER_FUNDO)                                                              \
  E(String, CFG_TELA_GRUPOS_COLUNAS)                                                               \
  E(String, CFG_TELA_GRUPOS_LINHAS)                                                                \
  E(String, CFG_TELA_GRUPOS_SIZE)                                                                  \
  E(String, CFG_TELA_PRODUTOS_SIZE)                                                                \
  E(String, CFG_TELA_PRODUTOS_SCALE)                                                               \
  E(String, CFG_MILESIMOS_TECLA_LEITURA_DIGI)                                                      \
  E(String, SAT_VISUALIZAR_TODOS_PDVS)                                                             \
  E(String, PDV_PERMITE_MESMA_AUTOR_DATA)                                                          \
  E(String, PDV_TIPO_DOCUMENTO_FISCAL)                                                             \
  E(String, PDV_FORMAS_PGTO_PERMITIDAS)                                                            \
  E(String, PDV_NFE_NUMERO_DE_VIAS)                                                                \
  E(String, REIMPRIME_EMPRESTIMO)                                                                  \
  E(String, REIMPRIME_SERVICO)                                                                     \
  E(String, IMP_DADOS_VENDA_CARTA_FRETE)                                                           \
  E(String, COMPROVANTE_CARTA_FRETE_INDI)                                                          \
  E(String, VISALIZA_CHEQUE_TROCO_CAIXA)                                                           \
  E(String, REIMPRIME_DESPESA)                                                                     \
  E(String, PDV_SUM_QTD_PARA_APLICA_DESCONTO)                                                      \
  E(String, BALANCA_TIPOCODIGO)                                                                    \
  E(String, VELOCIDADE_BALANCA)                                                                    \
  E(String, PORTA_BALANCA)                                                                         \
  E(String, MODELO_BALANCA)                                                                        \
  E(String, PDV_LIMITA_DATA_ABERTURA_CAIXA)                                                        \
  E(String, TEF_PERGUNTA_IMPRIMIR_2VIA)                                                            \
  E(String, TEF_PERMITE_PARCELAR)                                                                  \
  E(String, TEF_PERMITE_CARTAO_DIGITADO)                                                           \
  E(String, TEF_PARCELA_COMBUSTIVEL)                                                               \
  E(String, PIX_ATIVO)                                                                             \
  E(String, PIX_CHAVE)                                                                             \
  E(String, COFRE_MODELO)                                                                          \
  E(String, PIX_CONTA)                                                                             \
  E(String, PIX_VALOR_MINIMO)                                                                      \
  E(String, AGRUPA_ITENS_MESA)                                                                     \
  E(String, INFORLUB_CAMINHO_IMPORTACAO)                                                           \
  E(String, PIC_PAY_ATIVO)                                                                         \
  E(String, MERCADO_PAGO_ATIVO)                                                                    \
  E(String, MERCADO_PAGO_QR_CODE)                                                                  \
  E(String, AME_ATIVO)                                                                             \
  E(String, PDV_COMPROVANTE_CTRL_W)                                                                \
  E(String, TMPAY_USUARIO_ESTABELECIMENTO)                                                         \
  E(String, TMPAY_SENHA_ESTABELECIMENTO)                                                           \
  E(String, FIDELIDADE_ATIVO)                                                                      \
  E(String, FIDELIDADE_ATIVO_INICIO)                                                               \
  E(String, FIDELIDADE_TIPO)                                                                       \
  E(String, FIDELIDADE_IMPRIMIR_CUPOM)                                                             \
  E(String, PDV_USUARIO_GUNNEBO)                                                                   \
  E(String, PDV_SENHA_GUNNEBO)                                                                     \
  E(String, PDV_USUARIO_GOTAS_FIDELIDADE)                                                          \
  E(String, PDV_SENHA_GOTAS_FIDELIDADE)                                                            \
  E(String, PDV_REDE_GOTAS_FIDELIDADE)                                                             \
  E(String, PDV_LIMITE_LANCAMENTO_CAHSBACK_PERC)                                                   \
  E(String, PDV_POSTO_AKI_TELA_PONTUACAO)                                                          \
  E(String, PDV_POSTO_AKI_HOST)                                                                    \
  E(String, PDV_POSTO_AKI_USUARIO)                                                                 \
  E(String, PDV_POSTO_AKI_SENHA)                                                                   \
  E(String, PDV_POSTO_AKI_TOKEN)                                                                   \
  E(String, PDV_EPAY_USUARIO)                                                                      \
  E(String, PDV_EPAY_SENHA)                                                                        \
  E(String, PDV_EPAY_TOKEN)                                                                        \
  E(String, PDV_CLIENTE_IDENTIFICADO)                                                              \
  E(String, PDV_IMPRIME_COMPRVT_PROD_COMISS)                                                       \
  E(String, PDV_VISUALIZAR_TOTAL_TELA_DESPESA)                                                     \
  E(String, PDV_DESCONTO_FUNCAO_FUNCIONARIO)                                                       \
  E(String, PDV_PRECISAO_VALOR_UNITARIO)                                                           \
  E(String, PDV_PROMO_INVALIDAQRCODE_FINAL)                                                        \
  E(String, PDV_UTILIZA_PAD_ASSINATURA)                                                            \
  E(String, PDV_EXIBE_PLACA_TELA_PRINCIPAL)                                                        \
  E(String, PDV_FECHAR_TELA_CONSULTA_ABAST)                                                        \
  E(String, FIDELIDADE_DIFERENTE)                                                                  \
  E(String, PDV_CARTAO_AUT_ALEATORIA)                                                              \
  E(String, PDV_SYSPRO_ID)                                                                         \
  E(String, PDV_SYSPRO_SENHA)                                                                      \
  E(String, PDV_VALUE4U_COMPANY_CODE)                                                              \
  E(String, PDV_VALUE4U_TOKEN)                                                                     \
  E(String, PDV_VALUE4U_CPF_HABILITADO)                                                            \
  E(String, PDV_VALUE4U_ATIVO)                                                                     \
  E(String, NFCE_VISUALIZAR_TODOS_PDVS)                                                            \
  E(String, NFCE_SERIE)                                                                            \
  E(String, ECF_NUMERO_CREDENCIAMENTO)                                                             \
  E(String, ECF_INSCRICAO_XML)                                                                     \
  E(String, ECF_NUMERO_FABRICACAO)                                                                 \
  E(String, ECF_CERTIFICADO_CAMINHO)                                                               \
  E(String, ECF_CERTIFICADO_SENHA)                                                                 \
  E(String, OLVANT_TOKEN)                                                                          \
  E(String, MOVIPAG_ATIVO)                                                                         \
  E(String, MOVIPAG_TOKEN)                                                                         \
  E(String, MOVIPAG_IBM)                                                                           \
  E(String, PONTUAX_ATIVO)                                                                         \
  E(String, PONTUAX_RESGASTA_CUPOM)                                                                \
  E(String, PONTUAX_PONTUAR_VENDA)                                                                 \
  E(String, PONTUAX_URL)                                                                           \
  E(String, MEU_POSTO_DESCONTO_AGIX)                                                               \
  E(String, CLUB_PETRO_FIDELICASH)                                                                 \
  E(String, TARVEX_PRAZO_PADRAO)                                                                   \
  E(String, TARVEX_ATUALIZA_PRECO)                                                                 \
  E(String, DUCHA_USUARIO)                                                                         \
  E(String, DUCHA_CHAVE_ACESSO)                                                                    \
  E(String, DUCHA_MODELO)                                                                          \
  E(String, DUCHA_IP)                                                                              \
  E(String, DUCHA_PORTA)                                                                           \
  E(String, PDV_PORTA_LEITOR_IDENTFID)                                                             \
  E(String, CRM_BONUS_EMPRESA)                                                                     \
  E(String, CRM_BONUS_LOJA)                                                                        \
  E(String, RODOBANK_AUTORIZACAO)                                                                  \
  E(String, RODOBANK_USUARIO)                                                                      \
  E(String, RODOBANK_USUARIO_CANCEL)                                                               \
  E(String, RODOBANK_SENHA_CANCEL)                                                                 \
  E(String, RODOBANK_CONTA)                                                                        \
  E(String, UTILIZA_PONTOCASH)                                                                     \
  E(String, MERCAFACIL_USUARIO)                                                                    \
  E(String, MERCAFACIL_SENHA)                                                                      \
  E(String, MERCAFACIL_TOKEN)                                                                      \
  E(String, PDV_PERMITE_NFCE_CNPJ)                                                                 \
  E(String, XULIZ_ATIVO)                                                                           \
  E(String, XULIZ_TOKEN)                                                                           \
  E(String, XULIZ_ID_EMPRESA)                                                                      \
  E(String, XULIZ_ID_ESTABELECIMENTO)                                                              \
  E(String, TEF_NUMERO_ESTABELECIMENTO)                                                            \
  E(String, TEF_NUMERO_LOJA)                                                                       \
  E(String, TEF_NUMERO_TERMINAL)                                                                   \
  E(String, TEF_IP_SERVIDOR)                                                                       \
  E(String, PDV_FORMA_PAGTO_ALT_V)                                                                 \
  E(String, PDV_LIMITAR_RECURSOS_GRAFICOS)                                                         \
  E(String, PROMOFLEX_EMPRESA)                                                                     \
  E(String, PROMOFLEX_TOKEN)                                                                       \
  E(String, PDV_AUTO_ADDPRODUTO)                                                                   \
  E(String, FIDELIMAX_TOKEN)                                                                       \
  E(String, FIDELIMAX_TIPO)                                                                        \
  E(String, PDV_LANCAMENTO_AVULSO_CARTAO)                                                          \
  E(String, PAY_UTILIZA_PREMMIA)                                                                   \
  E(String, PAY_UTILIZA_KMV_FIDELIDADE)                                                            \
  E(String, IMPRIME_REL_FECHAMENTO_CAIXA_UNI)                                                      \
  E(String, PDV_EXIGIR_PLACA_RPS)                                                                  \
  E(String, PDV_CAPTURAAUX)                                                                        \
  E(String, VENDA_RAPIDA)                                                                          \
  E(String, PDV_MENSAGEM_RPS)                                                                      \
  E(String, PDV_USA_RPS)                                                                           \
  E(String, PDV_QTDADE_VIAS_RECIBO_PAGAMENTO)                                                      \
  E(String, IMPRIME_REL_FORMA_PAGAMENTO_DET)                                                       \
  E(String, PDV_RELATORIO_VENDAS_POR_PRODUTO)                                                      \
  E(String, CUPOM_SORTEIO_MSG_CABECALHO)                                                           \
  E(String, CUPOM_SORTEIO_MSG_CORPO)                                                               \
  E(String, CUPOM_SORTEIO_MSG_RODAPE)                                                              \
  E(String, CUPOM_SORTEIO_VL_A_CADA)                                                               \
  E(String, CUPOM_SORTEIO_VL_A_PARTIR)                                                             \
  E(String, CUPOM_SORTEIO_TIPO)                                                                    \
  E(String, CUPOM_SORTEIO_CAMPO_NOME)                                                              \
  E(String, CUPOM_SORTEIO_CAMPO_TELEFONE)                                                          \
  E(String, CUPOM_SORTEIO_CAMPO_EMAIL)                                                             \
  E(String, CUPOM_SORTEIO_CAMPO_CPF)                                                               \
  E(String, CUPOM_SORTEIO_CAMPO_CEP)                                                               \
  E(String, CUPOM_SORTEIO_CAMPO_CIDADE)                                                            \
  E(String, CUPOM_SORTEIO_CAMPO_BAIRRO)                                                            \
  E(String, CUPOM_SORTEIO_CAMPO_ENDERECO)                                                          \
  E(String, CUPOM_SORTEIO_PRODUTO)                                                                 \
  E(String, LIMITE_MAXIMO_CUPONS)                                                                  \
  E(String, PINPAD_MODELO)                                                                         \
  E(String, PINPAD_PORTA)                                                                          \
  E(String, RES_TEXTO_FICHA_EXPEDICAO)                                                             \
  E(String, PIX_QUANTIDADE_TRANSACOES)                                                             \
  E(String, TIPO_RECOLHEDORA)                                                                      \
  E(String, CAMINHO_ARQUIVOS_RECOLHEDORA)                                                          \
  E(String, PIX_PERGUNTA_ANTES_IMPRIMIR)                                                           \
  E(String, IMPRIMIR_DETALHES_VENDAS)                                                              \
  E(String, OBRIGAR_IDENTIFICAR_CLIENTE_VALE)                                                      \
  E(String, PONTOCASH_TOKEN_ACESSO)                                                                \
  E(String, PDV_FECHATURNOMESAEMABERTO)                                                            \
  E(String, FUNCIONARIO_QUENARA)                                                                   \
  E(String, RES_ORDENAR_POR_HORA)                                                                  \
  E(String, GAVETA_LIVRE_DLL)                                                                      \
  E(String, ABASTECE_AI_PAGAMENTO_AUTOMATICO)                                                      \
  E(String, UTILIZA_MESA_HUION)                                                                    \
  E(String, EXIBIR_TOTALIZADOR_QUANTIDADE)                                                         \
  E(String, IMPRIME_FICHA_EXPEDICAO)                                                               \
  E(String, CHAVE_CANCELA_ESTACIONAMENTO)                                                          \
  E(String, USUARIO_CANCELA_ESTACIONAMENTO)                                                        \
  E(String, GARAGEM_ID_CANCELA)                                                                    \
  E(String, PRODUTO_CANCELA_ESTACIONAMENTO)                                                        \
  E(String, LER_ABASTECIMENTO_PDV_CONVENIENCIA)                                                    \
  E(String, PDV_FUNDO_CAIXA_POR_TURNO)                                                             \
  E(String, DESTACAR_MEIO_PAGAMENTO_NFE)                                                           \
  E(String, URL_CANCELA_ESTACIONAMENTO)                                                            \
  E(String, API_KEY_NOVE_NOVE_POP)                                                                 \
  E(String, SECRET_KEY_NOVE_NOVE_POP)                                                              \
  E(String, ON_FACIL_USUARIO)                                                                      \
  E(String, ON_FACIL_SENHA)                                                                        \
  E(String, VERIFICA_IDENTIFICADOR_EXTERNO)                                                        \
  E(String, DESTACA_DESCONTO_FIDELIDADE)                                                           \
  E(String, ABASTECE_AI_BLOQUEIA_MULTI_PRODUTOS)                                                   \
  E(String, OBRIGA_DOCUMENTO_SANGRIA)                                                              \
  E(String, ABASTECIMENTO_PENDENTE_SANGRIA)                                                        \
  E(String, BLOQ_VL_DINHEIRO_MAIOR_APURADO_SG)                                                     \
  E(String, PDV_OBRIGA_FECHAMENTO_TURNO)                                                           \
  E(String, BLOQUEIA_BOTAO_FECHAMENTO_CAIXA)                                                       \
  E(String, TIPO_PRAZO_PREPAGO_PERMITIDO)                                                          \
  E(String, PERMITE_EXCLUIR_PAG_ABAST_PRE)                                                         \
  E(String, VERIFICA_SALDO_SANGRIA)                                                                \
  E(String, BAIXA_ACORDO_ABAST_PRE)                                                                \
  E(String, HABILITAR_SUPER_TROCO)                                                                 \
  E(String, OFERTA_PINPAD_SUPER_TROCO)                                                             \
  E(String, OPERACAO_TROCO_SUPER_TROCO)                                                            \
  E(String, OUTRAS_PAGAMENTO_SUPER_TROCO)                                                          \
  E(String, VENDA_AVULSA_SUPER_TROCO)                                                              \
  E(String, PIN_SUPER_TROCO)                                                                       \
  E(String, USUARIO_SUPER_TROCO)                                                                   \
  E(String, SENHA_SUPER_TROCO)                                                                     \
  E(String, INFORLUB_CAMINHO_EXPORTACAO)                                                           \
  E(String, PERGUNTA_REIMPRIMIR_DIVIDA)                                                            \
  E(String, CHARRUA_URL)                                                                           \
  E(String, POSH_CASH_PASSOWRD)                                                                    \
  E(String, POSH_CASH_USERNAME)                                                                    \
  E(String, RES_PIX_SITEF_AUTOATENDIMENTO)                                                         \
  E(String, PERMITE_FIDELIDADES_PRECO_ESPECIAL)                                                    \
  E(String, MEU_POSTO_ATIVO)                                                                       \
  E(String, PERMITE_CASH_BACK_MANUAL)                                                              \
  E(String, PROMOFLEX_SOMA_CASHBACK)                                                               \
  E(String, PDV_POSTO_AKI_DESCONTO_SOBRE)                                                          \
  E(String, PDV_UTILIZA_CONTROLE_ESTACIONAMENTO)                                                   \
  E(String, PDV_ALTERAR_DATA_TURNO)

// Kind 2, 130 flags: after storing, the working value is whether the trimmed
// value equals "SIM". Entries are (key, working value).
#define TCONFIGPISTAPDV_SIM_APARADO(X, E)                                                          \
  X(E, LOGA_APOS_VENDA, LogarAposVenda)                                                            \
  X(E, PDV_CAIXA_INDIVIDUAL, CaixaIndividual)                                                      \
  X(E, PDV_VISUALIZA_TODOS_ABAST, VisualizarTodosAbastecimentos)                                   \
  X(E, BLOQUEIA_ESTOQUE_NEGATIVO, BloqueiaEstoqueNegativo)                                         \
  X(E, PDV_DESTACA_DESC_PRECO_ESPECIAL, DestacaDescontoPrecoEspecial)                              \
  X(E, PDV_DESTACA_ACRE_PRECO_ESPECIAL, DestacaAcrescimoPrecoEspecial)                             \
  X(E, PDV_UTILIZA_TEF, UsaTef)                                                                    \
  X(E, PDV_LOGIN_SEM_SENHA, LoginSemSenha)                                                         \
  X(E, PERMITE_CHQ_VALOR_MAIOR, PermiteChequeValorMaior)                                           \
  X(E, ECF_TRUNCA, EcfTrunca)                                                                      \
  X(E, PDV_PERMITE_VAL_SANGRIA, PermiteMostrarValoresSanqria)                                      \
  X(E, PDV_EMITE_SANGRIA_POR_OPERADOR, EmiteSangriaPorOperador)                                    \
  X(E, MENSAGEM_TURNO_DATA_ATRASADA, MensagemTurnoDataAtrasada)                                    \
  X(E, PDV_EXIBIR_APENAS_ADM_POS, ExibirApenasAdministradoraPos)                                   \
  X(E, PDV_LOGIN_CARTAO_IDENTIFID, LoginCartaoIdentifid)                                           \
  X(E, PDV_MANTER_PRIMEIRA_FORMA_PGTO, ManterPrecoEspecialPrimeiraFormaPgtoLancada)                \
  X(E, PDV_RELATORIO_COMISSAO_FUNCIONAR, Emite_Relatorio_Comissionados_Por_Funcionario)            \
  X(E, IMPRIME_ENCERRANTE_NO_FECHAMENTO, ImprimeEncerranteNoFechamento)                            \
  X(E, PDV_INFORMA_FUNCIONARIO_VENDA, InformaFuncionarioVenda)                                     \
  X(E, MVF, MostraValoresNoFechamentoTurno)                                                        \
  X(E, PDV_IMP_VAL_DIN_FECHAMENTO, ImprimeValoreEmDinheiroFechamento)                              \
  X(E, PDV_RELATORIO_VENDAS_POR_FUNCION, Emite_Relatorio_Vendas_Por_Funcionario)                   \
  X(E, PDV_FECHATURNOCOMABAST, FechaTurnoComAbastTela)                                             \
  X(E, PDV_VERIFICA_AUTORIZACAO_CARTAO, VerificaAutorizacaoCartao)                                 \
  X(E, PERMITE_CARTAO_VALOR_MAIOR, PermiteCartaoValorMaior)                                        \
  X(E, EMITE_TOTAISFRENTISTA_OPERADOR, EmiteTotaisFrentistaOperador)                               \
  X(E, PDV_VENDA_SOMENTE_CODBARRA, ProdutoSomenteComCodigoBarra)                                   \
  X(E, PDV_INFORMA_COMISSAO_FUNCIONARIO, InformaComissaoNosItens)                                  \
  X(E, PDV_BLOQUEIA_CONSULTAS, ConsultasBloqueadas)                                                \
  X(E, PDV_BLOQUEIA_CTRL_T, BloqueiaCOnsultaOperadorCTRLT)                                         \
  X(E, BLOQUEIA_CENTRO_CUSTO, BloqueiaCentroDeCusto)                                               \
  X(E, PDV_PERMITE_ESCOLHER_ESTOQUE, PermiteEscolherEstoqueDiferenteDoPDV)                         \
  X(E, HABILITA_CADASTRO_CLIENTE_RET, HabilitaCadastroClienteRetaguarda)                           \
  X(E, PERMITE_CHEQUE_CLIENTE_SUSPENSO, PermiteVenderChequeClienteSuspenso)                        \
  X(E, NFCE_DETALHAR_CHEQUE_TROCO, nfceDetalharChequeTroco)                                        \
  X(E, NFCE_DETALHAR_CARTAO_TRANSF, nfceDetalharPagammentoCartaoTransferencia)                     \
  X(E, PDV_SOMENTE_NFE_CLIENTE_FORA, ObrigaEmitirNfeForaDoEstado)                                  \
  X(E, PDV_CAIXA_AS_CEGAS, CaixaAsCegas)                                                           \
  X(E, MESAS_POR_PDV, MesasPorPdv)                                                                 \
  X(E, PDV_VALIDA_CANCE_VENDA_ABERTA, ValidaCancelamentoVendaAberta)                               \
  X(E, PDV_PERMITE_NAO_INFORMA_FUNCI_VENDA, PermiteFinalzarVendaSemFuncionario)                    \
  X(E, PDV_INFORMA_ESTOQUE_TANQUE, PdvInformaEstoqueTanque)                                        \
  X(E, PDV_VERIFICAPAGTOBICO, VerificaPagtoPorBico)                                                \
  X(E, EMITE_SOMENTE_ABAST_DT_TURNO, EmiteSomenteAbastDataIgualTurno)                              \
  X(E, PDV_RELATORIOS_AS_CEGAS, RelatoriosAsCegas)                                                 \
  X(E, PDV_SEMPRE_ESCOLHER_ESTOQUE, SempreEscolherEstoqueDiferenteDoPDV)                           \
  X(E, NAO_BLOQ_LEITURA_CONCENTRADOR, NaoBloquearLeituraConcentrador)                              \
  X(E, MERCADO_PAGO_PIX, UsaMercadoPagoPIX)                                                        \
  X(E, PDV_CAL_PRECO_ESPECIAL_PRO_FISCAL, PrecoEspecialProdutoFiscal)                              \
  X(E, PERMITE_TROCO_TRANSFERENCIA, PermiteTrocoEmTransferencia)                                   \
  X(E, PDV_VENDA_RAPIDA_ABAST_OPERADOR, VendaRapidaAbastecimentosPorOperadorIdentifid)             \
  X(E, PDV_RECUPECAO_DE_VENDA, RecuperacaoDeVendaAtiva)                                            \
  X(E, PERMITE_SAQUE_TEF, PermiteSaqueTEF)                                                         \
  X(E, PDV_EXIBIR_GRUPO_TELA_PRINCIPAL, ExibirGruposNaTelaPrincipal)                               \
  X(E, PDV_VISUALIZA_CARTOES_TURNO, VisualizaCartoesDoTurno)                                       \
  X(E, USA_CASH_CAMPANHA, UtilizaCashBackCampanha)                                                 \
  X(E, PDV_UTILIZA_CUPOM_DESCONTO, UtilizaCupomDeDesconto)                                         \
  X(E, PDV_CASHBACK_COMO_DESCONTO, CaschBackComoDesconto)                                          \
  X(E, PDV_CASHBACK_VENDA_COM_RESGATE, CaschBackVendasComResgate)                                  \
  X(E, PDV_EXIBIR_BICOS_PDV_LOGADO, ExibirBicosPdvLogado)                                          \
  X(E, PDV_CARTAO_EXIGE_NSU, CartaoExigeNSU)                                                       \
  X(E, PDV_IMPRIME_LIMITE_VEICULO, ImprimeLimiteVeiculo)                                           \
  X(E, PDV_INTEGRAR_PRECOS_TICKETLOG, IntegrarPrecoTicketLog)                                      \
  X(E, PDV_UTILIZA_PRECO_BC_TABELA, UtilizaPrecoBCTabela)                                          \
  X(E, IMPRIMIR_CANCELAMENTO_DE_ITEM, ImprimirCancelamentoDeItem)                                  \
  X(E, PDV_DETALHAR_PRECO_NO_CUPOM, DetalharPrecoNoCupom)                                          \
  X(E, DUCHA_ATIVA, DuchaAtiva)                                                                    \
  X(E, CRM_BONUS_DESCONTO, CRMBonusAplicaBonusEmProdutosComDesconto)                               \
  X(E, PDV_SERVICO_BAIXA_AUTOMATICA, UtilizaServicoParaBaixaAutomatica)                            \
  X(E, APAGRUPA_PRODUTO_VENDA_AUTOMATICA, AgruparProdutoVendaAutomatica)                           \
  X(E, PDV_PERMISSAO_PRECO_PROGRAMADO, SolicitarPermissaoTrocaPrecoProgramado)                     \
  X(E, PDV_CLASSIFICAPAGTOS, ClassificaFormasPgto)                                                 \
  X(E, PDV_DESTACA_DESCONTO_ITEM_CUPOM, DestacaDescontoPorItemCupom)                               \
  X(E, IMPRIMI_CUPOM_APOS_VENDA_AUTO, ImprimirCupomAposVendasEmitidasAutomatica)                   \
  X(E, PDV_CHEQUE_TROCO_OPERADOR, ChequeTrocoPorOperador)                                          \
  X(E, PDV_CASHBACK_PARA_PROMOCAO, GerarCashbackParaPromocao)                                      \
  X(E, CALCULO_IMPOSTOS_BASE_PMPF, CalculoImpostosBasePMPF)                                        \
  X(E, ALTERA_PRECO_ABASTECIMENTO, AlteraPrecoAbastecimento)                                       \
  X(E, PDV_DADOS_CLIENTE_OBSERVACAO, DadosDoClienteNasObservacoes)                                 \
  X(E, PDV_ENVIA_NFE_SEFAZ, EnviaNfeParaSEFAZ)                                                     \
  X(E, PDV_ALTERAR_CLIENTE_PRECO_ESPEC, AlterarClienteDePrecoEspecial)                             \
  X(E, PDV_FECHAR_TURNO_NFE_PENDENTE, FechaTurnoNFePendente)                                       \
  X(E, PDV_FECHAR_TURNO_NFCE_SAT_PENDENTE, FechaTurnoNFCeSatPendente)                              \
  X(E, PERMITE_CASH_BACK, PermiteCashBack)                                                         \
  X(E, PDV_RELATORIO_VENDAS_POR_CLIENTE, Emite_Relatorio_Vendas_Por_Cliente)                       \
  X(E, IMPRIME_CPF_MOTORISTA, ImprimeCPFMotorista)                                                 \
  X(E, PDV_KIT_DETALHADO, ImprimeInsumoDoKit)                                                      \
  X(E, VERIFICA_CARTA_FRETE_CLIENTE, VerificaCartaFreteCliente)                                    \
  X(E, IMPRIME_NOME_FANTASIA, ImprimeNomeFantasia)                                                 \
  X(E, PERMITE_RECARGA_CELULAR, PermiteRecargaCelular)                                             \
  X(E, IMPRIME_CHQ_TRC_VINC_NUTIL, ImprimeChequeTrocoVinculadoNaoUtilizao)                         \
  X(E, PERMITE_LANCAMENTO_MEDIDA_TANQUE, PermiteLancamentoMedidaTanque)                            \
  X(E, PDV_PERMITE_VISUALIZAR_ESTOQUE, PermiteVisualizarEstoque)                                   \
  X(E, PERMITE_VISUALIZAR_TANQUE, PermiteVisualizacaoDeTanque)                                     \
  X(E, PERMITE_PROMOCAO, PermitePromocao)                                                          \
  X(E, PDV_SANGRIA_DINHEIRO, PdvSangriaDinheiro)                                                   \
  X(E, PDV_VENDER_INSUMO, PdvVenderInsumo)                                                         \
  X(E, PDV_BLOQUEAR_ALTERAR_VALOR_CARTAO, PdvBloquearAlterarValorCartao)                           \
  X(E, PDV_SEGUNDA_VIA_QRCODE, PdvSegundaViaQRCode)                                                \
  X(E, RES_REFERENCIA_MESA, ResReferenciaMesa)                                                     \
  X(E, PDV_LOGIN_SANGRIA, PdvLoginSangria)                                                         \
  X(E, PDV_RELATORIO_SANGRIAS_DO_CAIXA, RelatorioSangriasDoCaixa)                                  \
  X(E, IMPRIME_RESUMO_TURNO_SANGRIA, ImprimeResumoTurnoSangria)                                    \
  X(E, PINPAD_EXIBIR_QRCODE, PinpadExibirQrcode)                                                   \
  X(E, PDV_USA_RECOLHEDORA, PdvUsaRecolhedora)                                                     \
  X(E, CFG_AJUSTE_AUTOMATICO_VALOR_ITEM, AjusteAutomaticoValorItem)                                \
  X(E, IMPRIME_CONTAGEM_CEDULAS, ImprimeContagemCedulas)                                           \
  X(E, RES_TROCA_FUNCIONARIO_REFERENCIA, TrocaFuncionarioReferenciaMesa)                           \
  X(E, IMPRIME_FORMA_PAGAMENTO_FUNCIONARIO, ImprimeFormaPagamentoFuncionario)                      \
  X(E, IMPRIMIR_DADOS_AVALIACAO, ImprimirDadosAvaliacao)                                           \
  X(E, DETALHA_TRANSFERENCIA_DEPOSITO, DetalhaTransferenciaDeposito)                               \
  X(E, DETALHES_VALORES_CARTAO, ImprimeDetalheValoresCartao)                                       \
  X(E, PERMITE_ALTERAR_FUNC_SANGRIA, PermiteAlterarFuncionarioNaSangria)                           \
  X(E, PERMITE_VISUALIZAR_DOCS_SANGRIA, PermiteVisualizarDocsSangria)                              \
  X(E, PRINCIPAL_FECHA_AUXILIAR, PrincipalFechaAuxiliar)                                           \
  X(E, PDV_PERMITE_REIMPRIMIR_BRINDE, PermiteReimprimirBrinde)                                     \
  X(E, PDV_IMPRIME_BRINDE, ImprimeBrinde)                                                          \
  X(E, IMPRIMIR_RESGATE_FIDELIMAX, ImprimirResgateFidelimax)                                       \
  X(E, PDV_MOTIVO_CANCELAMENTO_VAZIO, MotivoCancelamentoVazio)                                     \
  X(E, DELIVERY_ATIVAR_MENU_PEDIDOS, DeliveryAtivarMenuPedidos)                                    \
  X(E, FECHA_CAIXA_DELIVERY_PENDENTE, FechaCaixaDeliveryPendente)                                  \
  X(E, PDV_PERMITE_ADIANTAMENO_FORNECEDOR, PermiteAdiantamentoFornecedor)                          \
  X(E, PDV_OBRIGA_MOTIVO_CANCELAMENTO, ObrigaInformarMotivoCancelamento)                           \
  X(E, IMPRIME_QRCODE_PIX_TEF, ImprimeQrcodePixTef)                                                \
  X(E, ABRE_TURNO_RESPONSAVEL_CAIXA, FuncionarAbreTurnoResponsavelCaixa)                           \
  X(E, POSH_CASH_ATIVO, PoshCashAtivo)                                                             \
  X(E, CHARRUA_ATIVO, CharruaAtivo)                                                                \
  X(E, UTILIZAR_FORMA_PAGAMENTO_REGRA, UtilizarFormaDePagamentoSegura)                             \
  X(E, MOTOR_PROMOCOES_ATIVO, MotorPromocoesAtivo)                                                 \
  X(E, PERMITE_BAIXA_SOMENTE_ABAST_COM_Q, PermiteBaixarAbastecimentoSomentoComFuncaoQ)

// Kind 3, 20 flags compared untrimmed: a value with blanks around "SIM" gives
// false.
#define TCONFIGPISTAPDV_SIM_EXATO(X, E)                                                            \
  X(E, SEMPRE_MOSTRAR_TELA_AGREGADO, SempreIdentifcarCliente)                                      \
  X(E, SAT_USA_SAT, UsaSAT)                                                                        \
  X(E, SAT_PERGUNTA_IMPRIMIR, SatPerguntaAntesImprimir)                                            \
  X(E, NFCE_USA_NFCE, UsaNFCe)                                                                     \
  X(E, PDV_REG_VENDA_OPERADOR_IDENTIFID, RegistraVendaOperadorIdentid)                             \
  X(E, REL_PADRAO_FECHAMENTO, RelatoriosPadroesNoFechamento)                                       \
  X(E, TROCA_OLEO, VerificaTrocaDeOleo)                                                            \
  X(E, USA_BALANCA, PdvUsaBalanca)                                                                 \
  X(E, USA_RESTAURANTE, UsaRestaurante)                                                            \
  X(E, PDV_TOUCH, ModoTouch)                                                                       \
  X(E, TRABALHA_RESPONSAVEL_TURNO, TrabalhaComCaixaResponsavel)                                    \
  X(E, VENDA_CENTRO_CUSTO_CLIENTE, VendaCentroCustoCliente)                                        \
  X(E, PDV_TROCO_NOTA_PROMISSORIA, NotaPromissoriaPermiteTroco)                                    \
  X(E, RES_FUNCIONARIO_LANCAMENTO_ITEM, InformarGarconNoLancamentoDoItem)                          \
  X(E, VERIFICA_PRAZO_CARTAO_PRECO, VerificaPrazoAbastecimentoCartaoPreco)                         \
  X(E, PDV_ALTERAR_ENCERRANTE_MANUAL, AlterarEncerranteManual)                                     \
  X(E, PDV_IMPRIMIR_DESC_ACRES_ENCERRANTE, ImprimirDescAcresEncerrante)                            \
  X(E, RES_SELECIONAR_RESP_MESA, ResSelecionarRespMesa)                                            \
  X(E, SOMENTE_TROCO_VALE, SomenteTrocoVale)                                                       \
  X(E, UTILIZA_GAVETA, UtilizaGaveta)

// Kind 4, 11 numeric keys stored unchanged.
#define TCONFIGPISTAPDV_NUMERO(E)                                                                  \
  E(Integer, PDV)                                                                                  \
  E(Integer, PDV_QTDE_PRODUTOS_CUPOM)                                                              \
  E(Real, NFCE_VALOR_MAX_CLIENTE_NAO_IDENT)                                                        \
  E(Integer, BLOQUEAR_ABAST_TEMPO)                                                                 \
  E(Integer, PDV_QUANTIDADE_VIA_RPS)                                                               \
  E(Integer, TEMPO_CANCELAMENTO_PIX)                                                               \
  E(Integer, DIAS_PAG_CANCELA_ESTACIONAMENTO)                                                      \
  E(Integer, IDPRODUTO_CANCELA_ESTACIONAMENTO)                                                     \
  E(Integer, TIMEOUT_SUPER_TROCO)                                                                  \
  E(Integer, TIME_OUT_PDV_ESPELHO)                                                                 \
  E(Integer, MOTOR_PROMOCOES_TEMPO_SUGESTAO)

// Kind 5, 26 keys with a rule of their own (see the setters).
#define TCONFIGPISTAPDV_REGRA(E)                                                                   \
  E(String, CENTRO_CUSTO)                                                                          \
  E(String, BICOS_BAIXA_ABAST_AUTOMATICO)                                                          \
  E(String, PDV_LOGIN_CARTAO_IDENTIFID_PORTA)                                                      \
  E(String, CFG_TELA_EFEITO_ABERTURA)                                                              \
  E(String, PDV_TIPO_FORMAS_PGTO_PERMITIDAS)                                                       \
  E(String, DUCHA_TEMPO_ACIONAMENTO)                                                               \
  E(String, LOGOFF_AUTOMATICO_POR_TEMPO)                                                           \
  E(String, PDV_DIAS_AVISO_TROCA_OLEO)                                                             \
  E(String, QTDE_TURNO)                                                                            \
  E(String, PDV_QTD_TURNO_FECHATURNOCOMABAST)                                                      \
  E(String, PDV_QUANTIDADE_VIA_SANGRIA)                                                            \
  E(String, PDV_CASAS_DECIMAIS_IMP_CUPOM)                                                          \
  E(String, MAXIMO_TROCO_CARTAO)                                                                   \
  E(String, MAXIMO_TROCO_CHEQUE)                                                                   \
  E(String, PDV_LIMITE_VENDAS_DINHEIRO)                                                            \
  E(String, VALOR_MAXIMO_SANGRIA_DINHEIRO)                                                         \
  E(String, TEMPO_ABASTECIMENTO_AUTOMATICO)                                                        \
  E(String, UTILIZA_FIDELIDADE_99_POP)                                                             \
  E(String, CODIGO_PARCEIRO_PREMMIA)                                                               \
  E(String, PERMITE_FIDELIDADES_DIFERENTES)                                                        \
  E(String, PDV_CLIENTE_ALT_V)                                                                     \
  E(String, PDV_CLIENTE_BAIXA_AUT0MATICA)                                                          \
  E(String, PDV_CLIENTE_PADRAO)                                                                    \
  E(Integer, PDV_CODIGO_FILIAL)                                                                    \
  E(Integer, PDV_QTDE_ABAST_CUPOM)                                                                 \
  E(Integer, TEMPO_ENVIO_AUTOMATICO_NFCE)

// The working values that kind-5 setters derive, then four that no key sets.
#define TCONFIGPISTAPDV_VALORES(E)                                                                 \
  E(String, CentroDeCusto)                                                                         \
  E(String, BicoBaixaAutomatico)                                                                   \
  E(String, LoginCartaoIdentifidPorta)                                                             \
  E(Boolean, EfeitoAberturaDeTela)                                                                 \
  E(Boolean, PermiteVenderDinheiro)                                                                \
  E(Boolean, PermiteVenderCartao)                                                                  \
  E(Integer, DuchaTempoAcionamento)                                                                \
  E(Integer, TempoDuracaoSessao)                                                                   \
  E(Integer, DiasAvisoTrocaOleo)                                                                   \
  E(Integer, QuantidadeDeTurnos)                                                                   \
  E(Integer, QuantidadeTurnosAbastNaTela)                                                          \
  E(Integer, QuantidadeViasSangria)                                                                \
  E(Integer, CasasDecmaisImpressaoCupom)                                                           \
  E(Integer, ValorMaximoTrocoCartao)                                                               \
  E(Integer, ValorMaximoTrocoCheque)                                                               \
  E(Double, LimiteVendasDinheiro)                                                                  \
  E(Double, ValorMaximoSangriaDinheiro)                                                            \
  E(Integer, TempoCupomAutomatico)                                                                 \
  E(Boolean, PremmiaAtiva)                                                                         \
  E(Boolean, BloquearFidelidadesQuandoTiverPrecoEspecial)                                          \
  E(String, ClientePadraoDaVenda)                                                                  \
  E(Integer, CodigoFilial)                                                                         \
  E(Integer, NumeroAbastCupom)                                                                     \
  E(Integer, DuchaQuantidade)                                                                      \
  E(Integer, CdEstoquePDV)                                                                         \
  E(Integer, CdCentroCusto)                                                                        \
  E(String, TipoPdv)

// Takes the key half of a flag entry and drops the working value. With PS as E, the entry X(E,
// PDV_TOUCH, ModoTouch) becomes PS(String, PDV_TOUCH). E travels through the flag lists as a
// parameter because the list itself has to be given an adapter that accepts three arguments, while
// the entity macros take only a type and a name. Flag keys go through PS because their setters
// also derive the flag; those setters are generated in the source file from the same two lists, so
// an entry added to a list gets its property and its setter together.
#define CFG_CHAVE_FLAG_(E, chave, valor) E(String, chave)
// Takes the other half of the same entry: X(E, PDV_TOUCH, ModoTouch) with P as E becomes
// P(Boolean, ModoTouch). The result is a property of its own, stored without a rule, so assigning
// it directly does not change the key's text, and a later assignment to the key overwrites it.
// Both adapters have to stay defined as long as the combined list is used, because a macro body is
// expanded where it is used and not where it is written.
#define CFG_VALOR_FLAG_(E, chave, valor) E(Boolean, valor)

// 442 keys, then 177 working values (150 flags and 27 others).
#define TCONFIGPISTAPDV_PROPERTIES(P, PS)                                                          \
  TCONFIGPISTAPDV_TEXTO(P)                                                                         \
  TCONFIGPISTAPDV_SIM_APARADO(CFG_CHAVE_FLAG_, PS)                                                 \
  TCONFIGPISTAPDV_SIM_EXATO(CFG_CHAVE_FLAG_, PS)                                                   \
  TCONFIGPISTAPDV_NUMERO(P)                                                                        \
  TCONFIGPISTAPDV_REGRA(PS)                                                                        \
  TCONFIGPISTAPDV_SIM_APARADO(CFG_VALOR_FLAG_, P)                                                  \
  TCONFIGPISTAPDV_SIM_EXATO(CFG_VALOR_FLAG_, P)                                                    \
  TCONFIGPISTAPDV_VALORES(P)

/// The configuration of one terminal. The plain constructor gives every key
/// empty and every working value zero or false.
class TConfigPistaPDV : public TGenericEntity
{
  // Expands the combined list into the members of this class. The setters in the source file rely
  // on its naming: a field is "F" plus the property name and a key's setter is "set_" plus the
  // key, so one name may appear only once across all the lists, keys and working values together.
  // Moving a plain key into the list of special rules also calls for a set_ function written by
  // hand in the source file, with the parameter type that matches the entry: const std::string&
  // for String, const std::int32_t& for Integer.
  ENTITY_DECLARE(TConfigPistaPDV, TCONFIGPISTAPDV_PROPERTIES)

public:
  /// A configuration with the defaults (card and cash sales allowed, special
  /// prices shown as discount and surcharge, PAY_PERMITE_PAGAMENTO_PARCIAL
  /// "SIM"), then loaded from `pJson` (a CAM/DAD packet, any JSON packet or an
  /// XML data packet) through the key setters, the values overriding the
  /// defaults; the working values that depend on two keys are derived once all
  /// are in. A value a key cannot take raises the loader's error.
  static std::unique_ptr<TConfigPistaPDV> create(const std::string& pJson);

  /// Whether a special price is shown on the receipt as a discount (the
  /// product's price above it, with DestacaDescontoPrecoEspecial) or as a
  /// surcharge (below it, with DestacaAcrescimoPrecoEspecial); never when
  /// they are equal.
  bool DestacarDescontoAcrescimo(double pdValorProduto, double dPrecoEspecial) const;

  /// True when `Value` without blanks at both ends equals "SIM" (upper case
  /// only).
  static bool ChaveHabilitada(std::string_view Value);

  /// The client-code width: 6 when the application descriptor says the
  /// station uses the new codes, else 5.
  static int LarguraCodigoCliente();

  /// BloquearFidelidadesQuandoTiverPrecoEspecial as the setter of
  /// PERMITE_FIDELIDADES_DIFERENTES derives it, from the value that
  /// PERMITE_FIDELIDADES_PRECO_ESPECIAL holds now; nothing when
  /// PERMITE_FIDELIDADES_DIFERENTES was never given. Loading runs it once all
  /// keys are in, so the flag does not depend on the order of the keys.
  void DerivaFidelidadesDiferentes();

private:
  /// The setter of PERMITE_FIDELIDADES_DIFERENTES has run.
  bool m_fidelidadesDiferentesDada = false;
};
