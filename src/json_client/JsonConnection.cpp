#include "json_client/JsonConnection.h"

#include "json_client/JsonSecrets.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>

// ===========================================================================
// Identity and access token

void TAccessToken::SetExpiresIn(std::int32_t value, const plat::Clock& clock)
{
  FExpiresIn = value;
  // Added on the clock, not on the local day count, so that a change of daylight
  // saving time does not move the end of the lifetime.
  const auto until = clock.now() + std::chrono::seconds(static_cast<std::int64_t>(value) - 30);
  FValidoAte = plat::TDateTime{ plat::toDateTime(until) };
}

bool TAccessToken::expired(const plat::Clock& clock) const
{
  return plat::toDateTime(clock.now()) > FValidoAte.value;
}

std::string TAccessToken::describe() const
{
  if (FAccessToken.empty() && FExpiresIn == 0 && FValidoAte.value == 0.0) {
    return "TAccessToken{none}";
  }
  std::string out = "TAccessToken{token=";
  out += FAccessToken.empty() ? std::string("(empty)") : std::string(ujson::kSecretMask);
  out += ", expires_in=" + std::to_string(FExpiresIn);
  out += ", valido_ate=" + plat::formatDateTime("yyyy-mm-dd hh:nn:ss", FValidoAte.value);
  out += "}";
  return out;
}

std::ostream& operator<<(std::ostream& out, const TAccessToken& token)
{
  return out << token.describe();
}

std::string TJsonToken::ToString() const
{
  nlohmann::ordered_json identity = nlohmann::ordered_json::object();
  if (usuario != 0) {
    identity["TOK_CD_USUARIO"] = usuario;
  }
  if (unidade_negocio != 0) {
    identity["TOK_CD_UNIDADE_NEGOCIO"] = unidade_negocio;
  }
  if (!timezone_offset.empty()) {
    identity["TOK_DS_TIMEZONE_OFFSET"] = timezone_offset;
  }
  if (rede != 0) {
    identity["TOK_CD_REDE"] = rede;
  }
  if (perfil != 0) {
    identity["TOK_CD_PERFIL"] = perfil;
  }
  identity["TOK_FL_LOG"] = depuracao ? "S" : "N";
  if (maquina != 0) {
    identity["TOK_CD_MAQUINA"] = maquina;
  }
  if (!origemAuditoria.empty()) {
    identity["ORIGEM_AUDITORIA"] = origemAuditoria;
  }
  if (!refresh_token.empty()) {
    identity["TOK_DS_REFRESH_TOKEN"] = refresh_token;
  }
  // Texts that are not UTF-8 are sent with U+FFFD in place of the bad bytes
  // instead of failing the request.
  return identity.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool TJsonToken::needsAccessToken(const plat::Clock& clock) const
{
  return !refresh_token.empty() &&
         (access_token.FAccessToken.empty() || access_token.expired(clock));
}

std::string TJsonToken::describe() const
{
  auto text = [](const std::string& value) { return "\"" + value + "\""; };
  std::string out = "TJsonToken{";
  out += "usuario=" + std::to_string(usuario);
  out += ", nome_usuario=" + text(nome_usuario);
  out += ", unidade_negocio=" + std::to_string(unidade_negocio);
  out += ", nome_unidade=" + text(nome_unidade);
  out += ", rede=" + std::to_string(rede);
  out += ", nome_rede=" + text(nome_rede);
  out += ", perfil=" + std::to_string(perfil);
  out += ", origemAuditoria=" + text(origemAuditoria);
  out += ", nome_perfil=" + text(nome_perfil);
  out += std::string(", depuracao=") + (depuracao ? "true" : "false");
  out += std::string(", ramal=") + (ramal ? "true" : "false");
  out += ", servidor_perfil=" + std::to_string(servidor_perfil);
  out += ", timezone_offset=" + text(timezone_offset);
  out += ", db=" + std::to_string(db);
  out += ", maquina=" + std::to_string(maquina);
  out += ", access_token=" + access_token.describe();
  out += ", refresh_token=";
  out += refresh_token.empty() ? std::string("(empty)") : std::string(ujson::kSecretMask);
  out += "}";
  return out;
}

std::ostream& operator<<(std::ostream& out, const TJsonToken& token)
{
  return out << token.describe();
}
