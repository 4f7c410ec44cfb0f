#pragma once

// The client of the maker's general JSON web services.

#include "platform/Clock.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <iosfwd>
#include <string>

// ===========================================================================
// Identity and access token
//
// Self-contained: they depend on nothing else of this unit. Both carry secrets (the
// refresh token and the access token): never log, show or put into an error text
// their fields or TJsonToken::ToString(); use describe() or operator<<, which mask
// them.
// ===========================================================================

/// The bearer access token that the service issued and the moment until which the
/// connection uses it. An all-zero record means that there is no access token.
struct TAccessToken
{
  /// Lifetime in seconds as the service gave it.
  std::int32_t FExpiresIn = 0;
  /// Local time until which the token is used: 30 seconds short of its lifetime.
  plat::TDateTime FValidoAte;
  /// The token text (secret).
  std::string FAccessToken;

  /// Stores the token text.
  void SetAccessToken(std::string token) { FAccessToken = std::move(token); }

  /// Stores the lifetime and sets FValidoAte to the current local time plus `value`
  /// less 30 seconds (a lifetime under 30 seconds gives a moment already past).
  void SetExpiresIn(std::int32_t value, const plat::Clock& clock = plat::systemClock());

  /// Whether the current local time is later than FValidoAte.
  bool expired(const plat::Clock& clock = plat::systemClock()) const;

  /// For log lines: whether a token is held (its text masked), its lifetime and
  /// the moment until which it is used.
  std::string describe() const;
};

/// Writes describe(): the token text never reaches a stream.
std::ostream& operator<<(std::ostream& out, const TAccessToken& token);

/// The identity that a connection presents to the maker's general web service.
/// Every field reads and writes directly; a new token has every number 0, every
/// text empty, both flags false and no access token.
class TJsonToken
{
public:
  std::int32_t usuario = 0;         ///< user code, "TOK_CD_USUARIO"
  std::string nome_usuario;         ///< user name, not sent
  std::int32_t unidade_negocio = 0; ///< business-unit code, "TOK_CD_UNIDADE_NEGOCIO"
  std::string nome_unidade;         ///< business-unit name, not sent
  std::int32_t rede = 0;            ///< network (chain) code, "TOK_CD_REDE"
  std::string nome_rede;            ///< network name, not sent
  std::int32_t perfil = 0;          ///< profile code, "TOK_CD_PERFIL"
  std::string origemAuditoria;      ///< audit origin, "ORIGEM_AUDITORIA"
  std::string nome_perfil;          ///< profile name, not sent
  bool depuracao = false;           ///< log flag, "TOK_FL_LOG" ("S"/"N")
  bool ramal = false;               ///< extension flag, not sent
  std::int32_t servidor_perfil = 0; ///< server profile, request header "servidorPerfil"
  std::string timezone_offset;      ///< "-0300", "+0000"; "TOK_DS_TIMEZONE_OFFSET"
  std::int32_t db = 0;              ///< database number, request header "db" when not 0
  std::int32_t maquina = 0;         ///< workstation code, "TOK_CD_MAQUINA"
  TAccessToken access_token;        ///< current access token (secret)
  std::string refresh_token;        ///< refresh token (secret), "TOK_DS_REFRESH_TOKEN"

  /// The identity as compact JSON, the pairs in a fixed order and each only when
  /// set ("TOK_FL_LOG" always): the text with which the connection asks for an
  /// access token. It holds the refresh token: send it, never log it.
  std::string ToString() const;

  /// Whether a new access token must be requested before the next request: a
  /// refresh token is set and there is no access token or it has expired.
  bool needsAccessToken(const plat::Clock& clock = plat::systemClock()) const;

  /// For log lines: every field, with the refresh token and the access token masked.
  std::string describe() const;
};

/// Writes describe(): the secrets never reach a stream.
std::ostream& operator<<(std::ostream& out, const TJsonToken& token);
