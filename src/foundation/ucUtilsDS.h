#pragma once

// Routines on in-memory client datasets: create, free and clear them; add,
// remove or list fields by rebuilding the structure and copying the records;
// copy records between datasets or from a query; clone; sum or set a field; and
// the convention by which a dataset carries a server message in a field
// "SERVIDOR_MENSAGEM" (a dataset whose only field is "MENSAGEM" holds no data).

#include "platform/ClientDataSet.h"
#include "platform/FieldType.h"
#include "platform/PgResult.h"
#include "platform/Variant.h"

#include <memory>
#include <string>
#include <vector>

/// One cell of the copy that Campo_Insere makes while it rebuilds a dataset.
struct Item_ClientDataSet
{
  std::string sNome_Campo;
  plat::Variant vConteudo;
  plat::FieldType ftTipo_Dado = plat::FieldType::Unknown;
  int iTam_Campo = 0;
  /// The records of a nested dataset field.
  std::shared_ptr<plat::ClientDataSet> vConteudoDataSet;
};

/// One entry of the field list of Campo_AdicionaLista.
struct TCampos_Cds
{
  std::string sNome_Campo;
  plat::FieldType Tipo_Campo = plat::FieldType::Unknown;
  int iTamanho = 0;
  /// The next entry (not owned), nullptr after the last.
  const TCampos_Cds* Prox = nullptr;
};

class UtilsDS
{
public:
  UtilsDS() = delete;

  /// Creates the dataset when the variable holds none.
  static void Criar(std::unique_ptr<plat::ClientDataSet>& pcTp_ClientDataSet);
  /// Empties, closes and frees the dataset; the variable then holds none.
  static void Destruir(std::unique_ptr<plat::ClientDataSet>& pcTp_ClientDataSet);
  /// Empties the records; with `bEstrutura` also removes every field (and the
  /// data); nothing for a null dataset. Failures are ignored.
  static void Limpar(plat::ClientDataSet* pcTp_ClientDataSet,
                     bool bEstrutura,
                     bool bPropriedadeData);
  /// The dataset has records and is not a message-only dataset (its only field
  /// "MENSAGEM").
  static bool Possui_Dados(const plat::ClientDataSet* pcTp_ClientDataSet);
  /// A field of that name exists (any letter case); False for a null dataset.
  static bool Campo_Existe(const plat::ClientDataSet* pcTp_ClientDataSet,
                           const std::string& psNm_Campo);
  /// The field's value in the current record when the dataset is open, the field
  /// exists and its value is not null; otherwise `vValorPadrao`.
  static plat::Variant Conteudo_Campo(const plat::ClientDataSet* pcCds_Dados,
                                      const std::string& psNm_Campo,
                                      const plat::Variant& vValorPadrao);

  /// Campo_Insere with size 10 and no nested dataset.
  static void Campo_Insere(plat::ClientDataSet& pcTp_ClientDataSet,
                           const std::string& psNm_Campo,
                           const plat::Variant& pvDs_Conteudo,
                           plat::FieldType pcTipoDado);
  /// Posts a pending edit, then rebuilds the dataset with one more field that
  /// holds `pvDs_Conteudo` (for a nested dataset field, `paDataSet`'s records) in
  /// every record; an empty dataset comes out with one record. String fields get
  /// the larger of their size and the first record's text length (sizes never
  /// cut a value); BCD fields become Float fields.
  static void Campo_Insere(plat::ClientDataSet& pcTp_ClientDataSet,
                           const std::string& psNm_Campo,
                           const plat::Variant& pvDs_Conteudo,
                           plat::FieldType pcTipoDado,
                           int piTam_Campo,
                           const plat::ClientDataSet* paDataSet);
  /// Rebuilds the dataset without the field; every record is kept.
  static void Campo_Remover(plat::ClientDataSet& pcTp_ClientDataSet, const std::string& psNm_Campo);
  /// Adds the fields of a list "NOME,FTSTRING[,size];IDADE,FTINTEGER" after the
  /// current ones (a string's size 0 or missing means 10; sizes of other types do
  /// not count) and copies the records back. A blank list does nothing.
  static void Campo_AdicionaLista(const std::string& psLista_Campos,
                                  plat::ClientDataSet& pcDestino);
  /// The field type of a name of the type table ("FTSTRING" ... "FTARRAY", any
  /// case); Unknown (code 0) for any other.
  static plat::FieldType Retorna_Tipo_Dados_Campo(const std::string& psNome_Tipo);

  /// Adds the origin's field definitions (name, type, size) to the destination
  /// (a definition of the same name is replaced) and creates it.
  static void Clonar_Estrutura(const plat::ClientDataSet& pcOrigem, plat::ClientDataSet& pcDestino);
  /// A new dataset with the structure of `pCds` and, with `Dados`, its records.
  static std::unique_ptr<plat::ClientDataSet> Clone(const plat::ClientDataSet& pCds, bool Dados);

  /// Copies records from the origin's current one to its end
  /// (`pbTodosRegistros`, which implies `pbIncluir`) or the current one only; with
  /// `pbIncluir` each goes into a record inserted in the destination, otherwise
  /// onto the destination's record being edited. With `pbClonarEstrutura` the
  /// destination first gets the origin's structure; otherwise only fields the
  /// destination has are copied.
  static void TranfereDadosCDS(plat::ClientDataSet& pCdsOrigem,
                               plat::ClientDataSet& pCdsDestino,
                               bool pbTodosRegistros,
                               bool pbIncluir,
                               bool pbClonarEstrutura);
  /// Appends the origin's records (all from the first with `bTodosRegistros`,
  /// else the current one) to the destination, or copies the current one onto
  /// the destination's current record with `pbEditarRegistroAtual`. With
  /// `bLimparEClonar` the destination is first cleared and gets the origin's
  /// structure; otherwise only fields the destination has are copied. A field
  /// that fails is skipped; each record is posted.
  static void TransferirDadosEnteCDS(plat::ClientDataSet& pcOrigem,
                                     plat::ClientDataSet& pcDestino,
                                     bool bLimparEClonar,
                                     bool bTodosRegistros,
                                     bool pbEditarRegistroAtual);
  /// Empties `cds` and appends one record per query row, copying each column into
  /// the field of the same name (char and varchar texts trimmed, memo texts as
  /// they are); a row that fails is skipped.
  /// Ends on the first record. The query is consumed.
  static void TranfereDadosParaCDS(plat::PgResult qry, plat::ClientDataSet& cds);

  /// The sum of a field over all records (worked out on a copy: the position
  /// stays).
  static double SomaConteudoCampo(const plat::ClientDataSet& pCds, const std::string& psCampo);
  /// Sets the field to `pValor` in every record from the current one on whose
  /// value differs from it (as numbers).
  static void AlteraConteudoCampo(plat::ClientDataSet& pCds,
                                  const std::string& psCampo,
                                  const plat::Variant& pValor);
  /// Display and edit format of a numeric field by its decimals ("#,###,##0.00"
  /// below 1 and for 2, up to 6 decimals; above 6 the format stays). A missing
  /// field does nothing.
  static void Formata_Campo_Monetario(plat::ClientDataSet& pcNome_Cds,
                                      const std::string& psNome_Campo,
                                      int iNr_Casas_Decimais);

  /// {"SERVIDOR_MENSAGEM":"<psMensagem>"}
  static std::string MensagemRetorno(const std::string& psMensagem);
  /// Sets the message into the dataset's "SERVIDOR_MENSAGEM" field (after the old
  /// one and a CR with `pbAcumularMensagem`; otherwise the dataset is rebuilt with
  /// that field alone) and gives the dataset's XML packet.
  static std::string MensagemRetorno(plat::ClientDataSet& pcTp_ClientDataSet,
                                     const std::string& psMensagem,
                                     bool pbAcumularMensagem);
  /// False, after showing the message, when the dataset carries a non-empty
  /// server message; True otherwise.
  static bool RetornoOk(const plat::ClientDataSet& pcTp_ClientDataSet);

  /// Does nothing.
  static void JsonToDataset(plat::ClientDataSet* aDataset, const std::string& aJSON);
  /// Does nothing.
  static void getDadosXML(const std::string& psParametro, const std::string& psObjeto);
};
