/*
 * Manages in-memory datasets: creates and clears them, adds or drops fields, copies records and
 * carries a server message in one of them. A change of fields is done by rebuilding: the dataset's
 * packet is taken out, a packet with other fields and matching rows is made, and setData loads it.
 * Record copies go by field name through copyRecord and read the origin's current record, so the
 * cursor position on entry is part of the input. Limpar is the shared way to empty a dataset
 * before it is refilled, and it hides failures from its callers.
 */
#include "foundation/ucUtilsDS.h"

#include "foundation/ucGlobalMensagens.h"
#include "json_client/JsonText.h"
#include "platform/AsciiCase.h"
#include "platform/FieldValue.h"
#include "platform/PgResultData.h"
#include "platform/TextEncoding.h"
#include "platform/ValueConversion.h"

#include <algorithm>

namespace {

using plat::ClientDataSet;
using plat::DataPacket;
using plat::Field;
using plat::FieldDef;
using plat::FieldType;
using plat::Variant;

// Written as JSON key and as field name by the two MensagemRetorno overloads and read back by
// RetornoOk, so both sides have to agree on it.
const char* const kServidorMensagem = "SERVIDOR_MENSAGEM";

/// A field of the short text kinds (char, varchar, uuid...): the columns whose
/// padding a copy trims. Memo texts (text, json) keep their blanks and line breaks.
bool isStringField(FieldType type)
{
  return type == FieldType::String || type == FieldType::WideString || type == FieldType::FixedChar ||
         type == FieldType::Guid;
}

// Measures the text that fieldText makes of the value, so cells that are not text get a length
// too.
int textLength(const Variant& value, FieldType type)
{
  return static_cast<int>(plat::utf8Length(plat::fieldText(type, value)));
}

/// Copies a value between fields: text fields as text, the others as values.
void copyValue(const Field& from, Field& to)
{
  // The destination's type decides: a number going into a text field passes through its text form,
  // while any other destination is handed the raw value.
  if (plat::isTextField(to.DataType())) {
    to.setAsString(from.AsString());
  } else {
    to.setValue(from.Value());
  }
}

/// Copies the fields of the origin's current record that the destination has.
void copyRecord(const ClientDataSet& origem, ClientDataSet& destino, bool skipFailures)
{
  // Fields pair up by name, so their order may differ between the two datasets. Destination fields
  // that the origin lacks keep what they hold.
  for (const auto& field : origem.Fields()) {
    Field* to = destino.FindField(field->FieldName());
    if (to == nullptr) {
      continue;
    }
    // In the strict mode an exception leaves the destination record with the earlier fields
    // already copied. TranfereDadosCDS uses this mode and TransferirDadosEnteCDS the tolerant one.
    if (!skipFailures) {
      copyValue(*field, *to);
      continue;
    }
    try {
      copyValue(*field, *to);
    } catch (const std::exception&) {
      // a field that cannot take the value is left as it was
    }
  }
}

/// The packet's records with one value per field, as `defs` keep them.
std::vector<std::vector<Variant>> convertedRows(const std::vector<std::vector<Variant>>& rows,
                                                const std::vector<FieldDef>& defs)
{
  std::vector<std::vector<Variant>> out;
  out.reserve(rows.size());
  for (const auto& row : rows) {
    // Each output row has exactly one cell per definition: a shorter input row ends in default
    // cells, and cells beyond the last definition are dropped.
    std::vector<Variant> values(defs.size());
    for (std::size_t f = 0; f < defs.size() && f < row.size(); ++f) {
      values[f] = plat::toFieldStorage(defs[f].DataType, row[f], defs[f].Name);
    }
    out.push_back(std::move(values));
  }
  return out;
}

} // namespace

void UtilsDS::Criar(std::unique_ptr<ClientDataSet>& pcTp_ClientDataSet)
{
  // A dataset already held stays as it is, records included, so a repeated call changes nothing.
  if (!pcTp_ClientDataSet) {
    pcTp_ClientDataSet = std::make_unique<ClientDataSet>();
  }
}

void UtilsDS::Destruir(std::unique_ptr<ClientDataSet>& pcTp_ClientDataSet)
{
  if (pcTp_ClientDataSet) {
    pcTp_ClientDataSet->EmptyDataSet();
    pcTp_ClientDataSet->Close();
  }
  pcTp_ClientDataSet.reset();
}

// Without bEstrutura a closed dataset is left untouched, because only an open one with records is
// emptied. The unnamed last parameter has no effect.
void UtilsDS::Limpar(ClientDataSet* pcTp_ClientDataSet, bool bEstrutura, bool /*bPropriedadeData*/)
{
  if (pcTp_ClientDataSet == nullptr) {
    return;
  }
  plat::DisabledControls off(*pcTp_ClientDataSet);
  try {
    if (bEstrutura) {
      // The structure goes with its records: nothing of the data outlives it.
      pcTp_ClientDataSet->ClearStructure();
    }
    // Tested again after the structure may have been removed, so that EmptyDataSet runs only if
    // there is still something open to empty.
    if (pcTp_ClientDataSet->Active() && !pcTp_ClientDataSet->IsEmpty()) {
      pcTp_ClientDataSet->EmptyDataSet();
    }
  } catch (const std::exception&) {
    // clearing never fails its caller
  }
}

bool UtilsDS::Possui_Dados(const ClientDataSet* pcTp_ClientDataSet)
{
  if (pcTp_ClientDataSet == nullptr || !pcTp_ClientDataSet->Active() ||
      pcTp_ClientDataSet->IsEmpty()) {
    return false;
  }
  const auto& fields = pcTp_ClientDataSet->Fields();
  // The message-only case needs both conditions: a second field beside MENSAGEM makes the dataset
  // count as data. The name compared is not kServidorMensagem, so a dataset holding just the
  // server message passes as data too.
  return !(fields.Count() == 1 && plat::equalsIgnoringAsciiCase(fields[0].FieldName(), "MENSAGEM"));
}

bool UtilsDS::Campo_Existe(const ClientDataSet* pcTp_ClientDataSet, const std::string& psNm_Campo)
{
  // Definitions are searched as well as fields, so a field that is defined but not yet created
  // also counts as existing.
  return pcTp_ClientDataSet != nullptr &&
         (pcTp_ClientDataSet->FieldDefs().Find(psNm_Campo) != nullptr ||
          pcTp_ClientDataSet->FindField(psNm_Campo) != nullptr);
}

Variant UtilsDS::Conteudo_Campo(const ClientDataSet* pcCds_Dados,
                                const std::string& psNm_Campo,
                                const Variant& vValorPadrao)
{
  if (pcCds_Dados == nullptr || !pcCds_Dados->Active() || !Campo_Existe(pcCds_Dados, psNm_Campo)) {
    return vValorPadrao;
  }
  // Looked up again because Campo_Existe can be satisfied by a definition alone, in which case
  // there is no field to read and the default is returned.
  const Field* field = pcCds_Dados->FindField(psNm_Campo);
  return field != nullptr && !field->IsNull() ? field->Value() : vValorPadrao;
}

void UtilsDS::Campo_Insere(ClientDataSet& pcTp_ClientDataSet,
                           const std::string& psNm_Campo,
                           const Variant& pvDs_Conteudo,
                           FieldType pcTipoDado)
{
  Campo_Insere(pcTp_ClientDataSet, psNm_Campo, pvDs_Conteudo, pcTipoDado, 10, nullptr);
}

void UtilsDS::Campo_Insere(ClientDataSet& pcTp_ClientDataSet,
                           const std::string& psNm_Campo,
                           const Variant& pvDs_Conteudo,
                           FieldType pcTipoDado,
                           int piTam_Campo,
                           const ClientDataSet* paDataSet)
{
  pcTp_ClientDataSet.Post(); // a record being edited is part of what is copied
  const DataPacket old = pcTp_ClientDataSet.Data();
  // At least one row is made, so that the new value has a record to live in: 0 records become 1,
  // with the other cells null, and 3 stay 3.
  const std::size_t rows = pcTp_ClientDataSet.Active() ? std::max<std::size_t>(old.Rows.size(), 1) : 1;
  const std::size_t columns = old.Fields.size() + 1;

  // The cells of every record, the new column last.
  std::vector<std::vector<Item_ClientDataSet>> table(rows, std::vector<Item_ClientDataSet>(columns));
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < old.Fields.size(); ++c) {
      const FieldDef& def = old.Fields[c];
      Item_ClientDataSet& item = table[r][c];
      item.sNome_Campo = def.Name;
      item.ftTipo_Dado = def.DataType;
      item.vConteudo = r < old.Rows.size() ? old.Rows[r][c] : Variant{};
      // The size may grow but not shrink: a field of size 5 holding 8 characters gets 8.
      item.iTam_Campo = std::max(def.Size, textLength(item.vConteudo, def.DataType));
      // Nested records are unpacked into a dataset of their own here and packed again when the new
      // rows are built. Such cells bypass toFieldStorage there.
      if (const auto* nested = std::get_if<plat::NestedData>(&item.vConteudo); nested && nested->packet) {
        item.vConteudoDataSet = std::make_shared<ClientDataSet>();
        item.vConteudoDataSet->setData(*nested->packet);
      }
    }
    Item_ClientDataSet& novo = table[r][columns - 1];
    novo.sNome_Campo = psNm_Campo;
    novo.ftTipo_Dado = pcTipoDado;
    // For a nested field pvDs_Conteudo is ignored and only paDataSet counts. Each record gets its
    // own dataset loaded from the same packet; with a null paDataSet the cell stays empty.
    if (pcTipoDado == FieldType::DataSet) {
      if (paDataSet != nullptr) {
        novo.vConteudoDataSet = std::make_shared<ClientDataSet>();
        novo.vConteudoDataSet->setData(paDataSet->Data());
      }
    } else {
      novo.vConteudo = plat::toFieldStorage(pcTipoDado, pvDs_Conteudo, psNm_Campo);
    }
    const int length = textLength(novo.vConteudo, pcTipoDado);
    // The requested size is a minimum: with 10, a text of 3 characters gives 10 and one of 14
    // gives 14.
    novo.iTam_Campo = length >= piTam_Campo ? length : piTam_Campo;
  }

  // The structure from the first record.
  DataPacket packet;
  // One row is enough for names and types, since every row was filled from the same definitions.
  // The sizes and the nested child definitions are those of this first row.
  for (const Item_ClientDataSet& item : table.front()) {
    FieldDef def;
    def.Name = item.sNome_Campo;
    // This changes the type for good, so the cells have to be converted to match when the rows are
    // written below.
    def.DataType = plat::isBcdField(item.ftTipo_Dado) ? FieldType::Float : item.ftTipo_Dado;
    if (item.ftTipo_Dado == FieldType::String || item.ftTipo_Dado == FieldType::WideString) {
      const bool blank = plat::VarIsNull(item.vConteudo);
      def.Size = std::max(blank ? 1 : textLength(item.vConteudo, item.ftTipo_Dado), item.iTam_Campo);
    } else if (item.ftTipo_Dado == FieldType::VarBytes) {
      def.Size = item.iTam_Campo;
    }
    if (item.ftTipo_Dado == FieldType::DataSet && item.vConteudoDataSet) {
      def.ChildDefs = item.vConteudoDataSet->Data().Fields;
    }
    packet.Fields.push_back(std::move(def));
  }
  for (const auto& row : table) {
    std::vector<Variant> values;
    values.reserve(columns);
    for (std::size_t c = 0; c < columns; ++c) {
      const Item_ClientDataSet& item = row[c];
      Variant value;
      if (item.vConteudoDataSet) {
        value.emplace<plat::NestedData>().packet =
          std::make_shared<const DataPacket>(item.vConteudoDataSet->Data());
      } else {
        // Converts to the type in the new packet, not to the item's own: a BCD cell must be stored
        // as Float here, or row and definition would disagree.
        value = plat::toFieldStorage(packet.Fields[c].DataType, item.vConteudo, item.sNome_Campo);
      }
      values.push_back(std::move(value));
    }
    packet.Rows.push_back(std::move(values));
  }
  ClientDataSet temporario;
  temporario.setData(std::move(packet)); // checks the structure before the dataset changes
  // The dataset is cleared only after the temporary one has accepted the packet, so a rejected
  // structure leaves the old fields and records in place.
  Limpar(&pcTp_ClientDataSet, true, true);
  pcTp_ClientDataSet.setData(temporario.Data());
}

void UtilsDS::Campo_Remover(ClientDataSet& pcTp_ClientDataSet, const std::string& psNm_Campo)
{
  // The packet has to be taken before the close and the clearing below, because the rows are
  // rebuilt from it alone.
  DataPacket copia = pcTp_ClientDataSet.Data();
  pcTp_ClientDataSet.Close();
  pcTp_ClientDataSet.ClearStructure();
  DataPacket packet;
  std::vector<std::size_t> kept;
  // Remembers the old positions of the surviving columns: removing B from A, B, C leaves 0 and 2
  // in `kept`, and each new row is made of those two cells. An unknown name keeps all columns, and
  // the dataset is just reloaded.
  for (std::size_t c = 0; c < copia.Fields.size(); ++c) {
    if (!plat::equalsIgnoringAsciiCase(copia.Fields[c].Name, psNm_Campo)) {
      kept.push_back(c);
      packet.Fields.push_back(copia.Fields[c]);
    }
  }
  if (packet.Fields.empty()) {
    return; // no field left: closed, without structure
  }
  for (auto& row : copia.Rows) {
    std::vector<Variant> values;
    values.reserve(kept.size());
    for (const std::size_t c : kept) {
      // The cell can be moved out because each position occurs once in `kept` and the copy is not
      // read again.
      values.push_back(std::move(row[c]));
    }
    packet.Rows.push_back(std::move(values));
  }
  pcTp_ClientDataSet.setData(std::move(packet));
}

FieldType UtilsDS::Retorna_Tipo_Dados_Campo(const std::string& psNome_Tipo)
{
  static const std::pair<const char*, FieldType> kTipos[] = {
    { "FTSTRING", FieldType::String },     { "FTSMALLINT", FieldType::SmallInt },
    { "FTINTEGER", FieldType::Integer },   { "FTWORD", FieldType::Word },
    { "FTBOOLEAN", FieldType::Boolean },   { "FTFLOAT", FieldType::Float },
    { "FTCURRENCY", FieldType::Currency }, { "FTBCD", FieldType::BCD },
    { "FTDATE", FieldType::Date },         { "FTTIME", FieldType::Time },
    { "FTDATETIME", FieldType::DateTime }, { "FTBYTES", FieldType::Bytes },
    { "FTVARBYTES", FieldType::VarBytes }, { "FTAUTOINC", FieldType::AutoInc },
    { "FTBLOB", FieldType::Blob },         { "FTMEMO", FieldType::Memo },
    { "FTGRAPHIC", FieldType::Graphic },   { "FTVARIANT", FieldType::Variant },
    { "FTARRAY", FieldType::Array },
  };
  // Only the letter case is evened out, and the prefix is required: "ftString" is found, while
  // "String" or an empty name ends as Unknown.
  const std::string nome = plat::toUpperAscii(psNome_Tipo);
  for (const auto& [texto, tipo] : kTipos) {
    if (nome == texto) {
      return tipo;
    }
  }
  return FieldType::Unknown;
}

void UtilsDS::Campo_AdicionaLista(const std::string& psLista_Campos, ClientDataSet& pcDestino)
{
  if (plat::Trim(psLista_Campos).empty()) {
    return;
  }
  std::vector<TCampos_Cds> lista;
  std::size_t start = 0;
  // Cuts the list at each semicolon. In "A,FTSTRING,20;B,FTINTEGER" the first entry ends at
  // position 13 and the next starts at 14. Using <= lets a trailing semicolon yield one last empty
  // entry, which the name check below drops.
  while (start <= psLista_Campos.size()) {
    const std::size_t end = psLista_Campos.find(';', start);
    const std::string entrada = psLista_Campos.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> partes;
    std::size_t p = 0;
    while (p <= entrada.size()) {
      const std::size_t q = entrada.find(',', p);
      // Each part is trimmed, so blanks around commas and semicolons do not become part of a name,
      // type or size.
      partes.push_back(plat::Trim(entrada.substr(p, q == std::string::npos ? std::string::npos : q - p)));
      if (q == std::string::npos) {
        break;
      }
      p = q + 1;
    }
    if (!partes.empty() && !partes[0].empty()) {
      TCampos_Cds campo;
      campo.sNome_Campo = partes[0];
      // An entry that has only a name is still added, with type Unknown.
      campo.Tipo_Campo = Retorna_Tipo_Dados_Campo(partes.size() > 1 ? partes[1] : "");
      if (campo.Tipo_Campo == FieldType::String) {
        // A size that is not a number falls back to 0, and 0 then becomes 10: "NOME,FTSTRING,abc"
        // gives a field of size 10.
        campo.iTamanho = partes.size() > 2 ? plat::StrToIntDef(partes[2], 0) : 0;
        if (campo.iTamanho == 0) {
          campo.iTamanho = 10;
        }
      }
      lista.push_back(std::move(campo));
    }
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  // The links are set only once the list is complete. Growing the vector may move its elements,
  // which would leave earlier Prox pointers dangling.
  for (std::size_t i = 0; i + 1 < lista.size(); ++i) {
    lista[i].Prox = &lista[i + 1];
  }

  DataPacket old = pcDestino.Data();
  DataPacket packet;
  for (const FieldDef& def : old.Fields) {
    FieldDef kept;
    kept.Name = def.Name;
    kept.DataType = def.DataType;
    kept.Size = def.Size;
    packet.Fields.push_back(std::move(kept));
  }
  for (const TCampos_Cds* campo = lista.empty() ? nullptr : &lista.front(); campo != nullptr;
       campo = campo->Prox) {
    FieldDef def;
    def.Name = campo->sNome_Campo;
    def.DataType = campo->Tipo_Campo;
    def.Size = campo->iTamanho;
    packet.Fields.push_back(std::move(def));
  }
  for (auto& row : old.Rows) {
    // Widens the old rows with empty cells for the added fields. The new definitions stand after
    // the old ones, so the existing cells keep their positions.
    row.resize(packet.Fields.size());
  }
  packet.Rows = convertedRows(old.Rows, packet.Fields);
  ClientDataSet temporario;
  temporario.setData(std::move(packet)); // checks the structure before the dataset changes
  pcDestino.setData(temporario.Data());
}

// Definitions that only the destination has are kept, so the result is the union of both
// structures unless the caller clears the destination first.
void UtilsDS::Clonar_Estrutura(const ClientDataSet& pcOrigem, ClientDataSet& pcDestino)
{
  for (const auto& field : pcOrigem.Fields()) {
    const int existing = pcDestino.FieldDefs().IndexOf(field->FieldName());
    // Changing the definition in place keeps its position among the destination's fields; only
    // names not found are added at the end.
    if (existing >= 0) {
      FieldDef& def = pcDestino.FieldDefs()[existing];
      def.DataType = field->DataType();
      def.Size = field->Size;
    } else {
      pcDestino.FieldDefs().Add(field->FieldName(), field->DataType(), field->Size);
    }
  }
  // Has to come after the loop, since the dataset is created from the definitions gathered there.
  pcDestino.CreateDataSet();
}

std::unique_ptr<ClientDataSet> UtilsDS::Clone(const ClientDataSet& pCds, bool Dados)
{
  auto clone = std::make_unique<ClientDataSet>();
  Clonar_Estrutura(pCds, *clone);
  if (Dados) {
    clone->setData(pCds.Data());
  }
  return clone;
}

void UtilsDS::TranfereDadosCDS(ClientDataSet& pCdsOrigem,
                               ClientDataSet& pCdsDestino,
                               bool pbTodosRegistros,
                               bool pbIncluir,
                               bool pbClonarEstrutura)
{
  // Without inserting, every origin record would be written over the same destination record.
  if (pbTodosRegistros) {
    pbIncluir = true;
  }
  if (pbClonarEstrutura) {
    // Loads the whole packet to get its structure and then empties only the records, which is why
    // Limpar is called without bEstrutura.
    pCdsDestino.setData(pCdsOrigem.Data());
    Limpar(&pCdsDestino, false, false);
    Clonar_Estrutura(pCdsOrigem, pCdsDestino);
  }
  const auto copyOne = [&] {
    if (pbIncluir) {
      pCdsDestino.Insert();
    }
    // A value that the destination cannot take ends the whole copy with an exception; records
    // posted before it stay.
    copyRecord(pCdsOrigem, pCdsDestino, false);
    if (pbIncluir) {
      pCdsDestino.Post();
    }
  };
  // When pbIncluir is false too, this neither opens nor posts an edit: the destination must
  // already be in an editable state, and the caller posts it.
  if (!pbTodosRegistros) {
    copyOne();
    return;
  }
  // Starts at the origin's current record without rewinding: from the third of five, records 3, 4
  // and 5 are copied. The origin is left at its end.
  for (; !pCdsOrigem.Eof(); pCdsOrigem.Next()) {
    copyOne();
  }
}

void UtilsDS::TransferirDadosEnteCDS(ClientDataSet& pcOrigem,
                                     ClientDataSet& pcDestino,
                                     bool bLimparEClonar,
                                     bool bTodosRegistros,
                                     bool pbEditarRegistroAtual)
{
  if (bLimparEClonar) {
    Limpar(&pcDestino, true, true);
    Clonar_Estrutura(pcOrigem, pcDestino);
  }
  const auto copyOne = [&](bool editar) {
    if (editar) {
      pcDestino.Edit();
    } else {
      pcDestino.Append();
    }
    // A field that fails keeps its old value when editing, or what Append gave it when adding, and
    // the record is posted all the same.
    copyRecord(pcOrigem, pcDestino, true);
    pcDestino.Post();
  };
  if (bTodosRegistros) {
    // Rewinds first, so the origin's position on entry does not matter here, unlike in
    // TranfereDadosCDS. Afterwards the origin stands at its end.
    for (pcOrigem.First(); !pcOrigem.Eof(); pcOrigem.Next()) {
      copyOne(false);
    }
  } else {
    copyOne(pbEditarRegistroAtual);
  }
}

void UtilsDS::TranfereDadosParaCDS(plat::PgResult qry, ClientDataSet& cds)
{
  cds.EmptyDataSet();
  plat::DisabledControls off(cds);
  const std::vector<FieldDef> defs = plat::fieldDefsOf(qry);
  // Resolves each column to its field once, before the rows. An entry is nullptr when the dataset
  // has no field of that name, and `targets` and `defs` share the same index.
  std::vector<Field*> targets;
  for (const FieldDef& def : defs) {
    targets.push_back(cds.FindField(def.Name));
  }
  for (int row = 0; row < qry.rowCount(); ++row) {
    // The try covers one row, so a single bad cell discards that whole record but not the ones
    // before or after it.
    try {
      cds.Append();
      for (std::size_t c = 0; c < defs.size(); ++c) {
        if (targets[c] == nullptr) {
          continue;
        }
        Variant value = plat::resultCell(qry, row, static_cast<int>(c), defs[c].DataType);
        // Only a cell that actually holds a string is trimmed; any other content is passed on
        // unchanged.
        if (auto* text = std::get_if<std::string>(&value); text != nullptr && isStringField(defs[c].DataType)) {
          *text = plat::Trim(*text);
        }
        targets[c]->setValue(value);
      }
      cds.Post();
    } catch (const std::exception&) {
      cds.Cancel(); // a row the dataset cannot take is left out
    }
  }
  cds.First();
}

double UtilsDS::SomaConteudoCampo(const ClientDataSet& pCds, const std::string& psCampo)
{
  ClientDataSet copia;
  copia.setData(pCds.Data());
  // Must be the copy's field, because its value follows the cursor that the loop moves. With no
  // records the sum stays 0.
  const Field& field = copia.FieldByName(psCampo);
  double soma = 0;
  for (copia.First(); !copia.Eof(); copia.Next()) {
    soma += field.AsFloat();
  }
  return soma;
}

void UtilsDS::AlteraConteudoCampo(ClientDataSet& pCds, const std::string& psCampo, const Variant& pValor)
{
  plat::DisabledControls off(pCds);
  Field& field = pCds.FieldByName(psCampo);
  // Converted once and compared as a number: with 5 to set, records holding 3, 5 and 7 get two
  // edits and the middle one is not touched. The value stored is still pValor itself.
  const double valor = plat::fieldFloat(pValor);
  for (; !pCds.Eof(); pCds.Next()) {
    if (field.AsFloat() != valor) {
      pCds.Edit();
      field.setValue(pValor);
      pCds.Post();
    }
  }
  pCds.setData(pCds.Data());
}

void UtilsDS::Formata_Campo_Monetario(ClientDataSet& pcNome_Cds,
                                      const std::string& psNome_Campo,
                                      int iNr_Casas_Decimais)
{
  Field* field = pcNome_Cds.FindField(psNome_Campo);
  if (field == nullptr) {
    return;
  }
  // A count of 3 gives "#,###,##0.000", and 0 or a negative count gives two decimals. From 7 on
  // DisplayFormat is left alone, yet EditFormat below still takes its present value.
  if (iNr_Casas_Decimais <= 6) {
    const int casas = iNr_Casas_Decimais < 1 ? 2 : iNr_Casas_Decimais;
    field->DisplayFormat = "#,###,##0." + std::string(static_cast<std::size_t>(casas), '0');
  }
  field->EditFormat = field->DisplayFormat;
}

std::string UtilsDS::MensagemRetorno(const std::string& psMensagem)
{
  std::string out;
  jsondom::Writer w(out);
  w.beginObject();
  w.key(kServidorMensagem);
  w.string(psMensagem);
  w.endObject();
  return out;
}

std::string UtilsDS::MensagemRetorno(ClientDataSet& pcTp_ClientDataSet,
                                     const std::string& psMensagem,
                                     bool pbAcumularMensagem)
{
  // Removing the structure also removes the message field, so the lookup below fails and the
  // message goes in through Campo_Insere.
  if (!pbAcumularMensagem) {
    Limpar(&pcTp_ClientDataSet, true, true);
  }
  if (Field* field = pcTp_ClientDataSet.FindField(kServidorMensagem)) {
    pcTp_ClientDataSet.Edit();
    // Works on the current record only: "A" followed by "B" becomes "A\rB", and an empty old text
    // still gets the leading CR.
    field->setAsString(field->AsString() + "\r" + psMensagem);
    pcTp_ClientDataSet.Post();
  } else {
    // Accumulating needs an earlier message field. When there is none, the dataset is cleared as
    // well and the result holds the message alone.
    if (pbAcumularMensagem) {
      Limpar(&pcTp_ClientDataSet, true, true);
    }
    // On the cleared dataset this creates the single record that carries the message, in a field
    // sized to the text but at least 10.
    Campo_Insere(pcTp_ClientDataSet, kServidorMensagem, Variant(psMensagem), FieldType::String);
  }
  return pcTp_ClientDataSet.XMLData();
}

bool UtilsDS::RetornoOk(const ClientDataSet& pcTp_ClientDataSet)
{
  // Reads the current record only. A missing field and an empty text both count as success, so
  // ordinary data passes without any message being shown.
  const Field* field = pcTp_ClientDataSet.FindField(kServidorMensagem);
  if (field == nullptr) {
    return true;
  }
  const std::string mensagem = field->AsString();
  if (mensagem.empty()) {
    return true;
  }
  TMensagens::MensagemAviso(mensagem);
  return false;
}

void UtilsDS::JsonToDataset(ClientDataSet* /*aDataset*/, const std::string& /*aJSON*/) {}

void UtilsDS::getDadosXML(const std::string& /*psParametro*/, const std::string& /*psObjeto*/) {}
