#pragma once

#include "json_client/JsonConnection.h"

#include <string>

/// Sends one JSON packet to one routine and function of the maker's general web
/// service through a connection and keeps the reply text.
///
///   TPacoteJson sender("PacoteJson1");
///   sender.JsonConnection = &connection;
///   sender.Rotina = "BRANTIX_PDV";
///   sender.Funcao = "TOKEN_PDV";
///   sender.Pacote = packet;
///   const bool accepted = sender.Enviar(true);
///   use(sender.retorno);
///
/// Used by one thread at a time.
class TPacoteJson
{
public:
  /// A sender with no connection and empty texts.
  explicit TPacoteJson(std::string name = {})
    : Name(std::move(name))
  {}

  /// The component name, shown in the error of a sender without connection.
  std::string Name;
  /// The connection to send through; not owned, and it must outlive the sender.
  TJsonConnection* JsonConnection = nullptr;
  /// The JSON packet text to send.
  std::string Pacote;
  /// The two path segments of the request.
  std::string Rotina;
  std::string Funcao;
  /// The reply text of the last send ("" when no reply came).
  std::string retorno;

  /// Sends `Pacote` to `Rotina`/`Funcao` (TJsonConnection::Requisitar) and returns
  /// whether the reply was accepted; a rejected reply gives false with its text in
  /// `retorno`. Errors of the send pass through unchanged, `retorno` then keeping
  /// its value. Without a connection raises "Nenhum JsonConnection foi especificado
  /// para o componente " + Name and sends nothing. `CursorOcupado` has no effect.
  bool Enviar(bool CursorOcupado = true);
};
