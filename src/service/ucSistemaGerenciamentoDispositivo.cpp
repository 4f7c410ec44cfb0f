// System management: this program's record per machine in sistema_dispositivo
// and its registration with the maker's web service.

#include "data/ValueConversion.h"
#include "data/ucSistemaDispositivo.h"
#include "data/ucSistemaDispositivoDao.h"
#include "data/ucUtilsXE.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucUtilsDB.h"
#include "json_client/JsonDom.h"
#include "service/SistemaGerenciamentoComum.h"
#include "service/ucSistemaGerenciamento.h"
#include "service/ujsonUtils.h"

#include <chrono>
#include <string>

using sistemagerenciamento::aplicacao;
using sistemagerenciamento::literal;
using sistemagerenciamento::primeiros;

namespace {

// Half an hour, measured from HoraProcessamentoDispositivo: after a run that began at 10:00, a
// call at 10:10 returns at once.
constexpr std::chrono::seconds kIntervaloDispositivo{ 1800 };
constexpr const char* kRecursoRegistro = "BRANTIX_PDV/REGISTRO_SISTEMA_DISPOSITIVO";
constexpr std::chrono::milliseconds kTempoRegistro{ 5000 };

// Widths of the columns of sistema_dispositivo.
constexpr std::size_t kLarguraSistema = 50;
constexpr std::size_t kLarguraMac = 250;
constexpr std::size_t kLarguraNome = 250;
constexpr std::size_t kLarguraVersao = 20;
constexpr std::size_t kLarguraBd = 50;
// Used for three address columns: the local address, the public address and the Server parameter
// of the connection.
constexpr std::size_t kLarguraIp = 20;

// How much of an unusable reply goes into the log.
constexpr std::size_t kLarguraRespostaLog = 200;

/// A reply as one log line: its first characters, line breaks as blanks.
std::string respostaParaLog(const std::string& resposta)
{
  // Cut first, then cleaned: each line break is replaced one for one, so the length stays within
  // the limit and a CR LF pair becomes two blanks.
  std::string linha = primeiros(resposta, kLarguraRespostaLog);
  for (char& c : linha) {
    if (c == '\r' || c == '\n') {
      c = ' ';
    }
  }
  return linha;
}

} // namespace

// Finds the row by system name and MAC address, updates or inserts it, then hands it to
// RegistrarSistemaDispositivoWEB. The two try blocks are separate so that a failed statement is
// logged and the registration is still attempted with whatever row is stored. A std::exception
// from either block ends in the log and does not reach the caller.
void TSistemaGerenciamento::RegistrarSistemaDispositivo()
{
  if (sistemagerenciamento::antesDoIntervalo(HoraProcessamentoDispositivo, kIntervaloDispositivo)) {
    return;
  }
  // Set before the work, so that a failed run waits its interval too.
  HoraProcessamentoDispositivo = sistemagerenciamento::agoraLocal();
  GravaLog("SistemaGerenciamento - RegistrarSistemaDispositivo - gerar lançamento");

  const TEXEVersionData& app = aplicacao().AppDef;
  // These three live outside the try because later code needs them: the handler logs sql, which is
  // still empty if the failure came before the statement was built, and the second block reuses
  // consulta and codigo.
  std::string consulta;
  std::string sql;
  int codigo = 0;
  try {
    // The key values are cut to the column widths before the look-up, not just before the insert.
    // Searching with an uncut value would miss the row stored with the cut one, and each run would
    // add another row.
    const std::string sistema = primeiros(app.InternalName, kLarguraSistema);
    const std::string mac = primeiros(GetMacAddress(0), kLarguraMac);
    consulta =
      "select sid_cd_codigo from sistema_dispositivo where sid_ds_sistema = " + literal(sistema) +
      "  and sid_ds_dispositivo_mac = " + literal(mac);
    GravaLog("SistemaGerenciamento - RegistrarSistemaDispositivo - consultaDispositivo - " +
             consulta);
    // 0 stands for "no row yet" and leads to the insert below; another number selects the update
    // of that row.
    codigo = UtilsDB::ExecutarSqlConteudoCampo(consulta, *FConexao, false);

    const std::string nome = primeiros(GetNomeComputador(), kLarguraNome);
    const std::string versao = primeiros(app.FileVersion, kLarguraVersao);
    const std::string banco = primeiros(GetParametroConexao(*FConexao, "DataBase"), kLarguraBd);
    const std::string servidor = primeiros(GetParametroConexao(*FConexao, "Server"), kLarguraIp);
    const std::string ipLocal = primeiros(GetIPLocal(), kLarguraIp);
    // Empty when the look-up fails.
    const std::string ipPublico = primeiros(GetIPPublico(), kLarguraIp);
    if (codigo != 0) {
      // The flag goes back to false with each refresh and becomes true again in
      // RegistrarSistemaDispositivoWEB. If the send raises an error, the row therefore stays
      // marked as not integrated.
      sql = "update sistema_dispositivo set sid_bl_integracao = false , sid_ts_interacao = now() "
            ", sid_ds_ip_real = " +
            literal(ipPublico) + ", sid_ds_dispositivo_nome = " + literal(nome) +
            ", sid_ds_versao = " + literal(versao) + ", sid_ds_bd = " + literal(banco) +
            ", sid_ds_ip_dispositivo = " + literal(ipLocal) +
            ", sid_ds_ip_bd = " + literal(servidor) +
            " where sid_cd_codigo = " + std::to_string(codigo);
    } else {
      GravaLog("SistemaGerenciamento - RegistrarSistemaDispositivo - Incluir novo Dispositivo");
      sql = "insert into sistema_dispositivo (sid_ds_sistema, sid_ds_dispositivo_mac, "
            "sid_ds_dispositivo_nome, sid_ds_versao, sid_ts_interacao, sid_ds_bd, "
            "sid_ds_ip_dispositivo, sid_ds_ip_bd, sid_ds_ip_real) values (" +
            literal(sistema) + ", " + literal(mac) + ", " + literal(nome) + ", " + literal(versao) +
            ", " + "now(), " + literal(banco) + ", " + literal(ipLocal) + ", " + literal(servidor) +
            ", " + literal(ipPublico) + ")";
    }
    GravaLog("SistemaGerenciamento - RegistrarSistemaDispositivo - executa - " + sql);
    ExecutaSql(sql, false);
  } catch (const std::exception& e) {
    GravaLog("SistemaGerenciamento - RegistrarSistemaDispositivo - falha runtime - " +
             std::string(e.what()));
    GravaLog("SistemaGerenciamento - RegistrarSistemaDispositivo - falha sql - " + sql);
  }

  try {
    TSistemaDispositivoDao dao(*FConexao, false);
    // After an insert codigo is still 0, so the same look-up runs again. An empty consulta means
    // the failure came before the query was built, for example while reading the MAC address, and
    // there is nothing to look up.
    if (codigo == 0 && !consulta.empty()) {
      // The new row's number, drawn from its sequence.
      codigo = UtilsDB::ExecutarSqlConteudoCampo(consulta, *FConexao, false);
    }
    const auto dispositivo = dao.Read(data::Variant(static_cast<std::int64_t>(codigo)));
    RegistrarSistemaDispositivoWEB(*dispositivo);
  } catch (const std::exception& e) {
    GravaLog("SistemaGerenciamento - RegistrarSistemaDispositivo - falha - " +
             std::string(e.what()));
  }
}

// Reads the row again by its number and sends the stored column values, not the fields of the
// object, of which only the number is used. The reply then decides how the row is marked. Errors
// pass through to RegistrarSistemaDispositivo, which logs them.
void TSistemaGerenciamento::RegistrarSistemaDispositivoWEB(const TSistemaDispositivo& dispositivo)
{
  const std::string codigo = std::to_string(dispositivo.sid_cd_codigo());
  const plat::PgResult linha =
    FConexao->exec(" select * from sistema_dispositivo where sid_cd_codigo = " + codigo);
  // Without a stored row, for example after a failed insert, nothing is sent.
  if (linha.rowCount() == 0) {
    return;
  }
  // Reads a column of the first row as text, with NULL as an empty string, so the packet carries
  // "" for a column without a value.
  const auto texto = [&](const char* coluna) {
    const int c = linha.columnIndex(coluna);
    return linha.isNull(0, c) ? std::string() : linha.asText(0, c);
  };

  jsondom::Json dados = jsondom::Json::object();
  const std::string codigoDispositivo = texto("sid_cd_sistema_dispositivo");
  // The web service's own number for this device goes along only once the row has one; on a first
  // registration the field is left out instead of being sent empty.
  if (!codigoDispositivo.empty()) {
    dados["sidCdSistemaDispositivo"] = codigoDispositivo;
  }
  dados["sidDsSistema"] = texto("sid_ds_sistema");
  dados["sidDsDispositivoMac"] = texto("sid_ds_dispositivo_mac");
  dados["sidDsDispositivoNome"] = texto("sid_ds_dispositivo_nome");
  dados["sidDsVersao"] = texto("sid_ds_versao");
  dados["sidDsBd"] = texto("sid_ds_bd");
  dados["sidDsIpDispositivo"] = texto("sid_ds_ip_dispositivo");
  dados["sidDsIpBd"] = texto("sid_ds_ip_bd");
  dados["sidDsIpReal"] = texto("sid_ds_ip_real");
  jsondom::Json pacote = jsondom::Json::object();
  pacote["dispositivoSistema"] = std::move(dados);
  const std::string json = jsondom::compact(pacote);
  GravaLog("SistemaGerenciamento - JsonSistemaDispostivo: " + json);

  // resposta is filled on success only and is the text searched for the new number. recebido and
  // status are kept for any response, so the log can show what a refusal looked like.
  std::string resposta;
  std::string recebido;
  int status = 0;
  // Both callbacks capture locals by reference. That holds because RequisitarRest calls them
  // before it returns and does not keep them.
  RequisitarRest(
    [&](TRestRequest& request) {
      request.resource = kRecursoRegistro;
      request.setBody(json, "application/json");
      request.method = plat::HttpMethod::Post;
      request.timeout = kTempoRegistro;
    },
    [&](const plat::HttpResponse& response) {
      status = response.status;
      recebido = response.body;
      if (response.isSuccess()) {
        resposta = response.body;
      }
    });

  if (data::StrToIntDef(codigoDispositivo, 0) != 0) {
    // Known to the web service already: the send is what counts.
    ExecutaSql("update sistema_dispositivo set sid_bl_integracao = true  where sid_cd_codigo = " +
                 codigo,
               false);
    return;
  }
  // A missing or non-numeric field counts as 0 and ends in the log. A reply with 812 stores 812,
  // and the next run sends it as sidCdSistemaDispositivo and takes the branch above.
  const std::int32_t novo = data::StrToIntDef(
    UtilsXE::getCampoJsonString(resposta, "SID_CD_SISTEMA_DISPOSITIVO", "OBJ"), 0);
  if (novo > 0) {
    ExecutaSql(
      "update sistema_dispositivo set sid_cd_sistema_dispositivo = " + std::to_string(novo) +
        " , sid_bl_integracao = true " + " where sid_cd_codigo = " + codigo,
      false);
  } else {
    GravaLog("SistemaGerenciamento - RegistrarSistemaDispositivoWEB - código do dispositivo não "
             "recebido (status " +
             std::to_string(status) + "): " + respostaParaLog(recebido));
  }
}
