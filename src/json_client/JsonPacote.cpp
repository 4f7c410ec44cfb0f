/*
 * Forwards the sender's packet and path texts to its connection, raising an error first when none
 * is set.
 */
#include "json_client/JsonPacote.h"

#include "platform/Exception.h"

bool TPacoteJson::Enviar(bool CursorOcupado)
{
  (void)CursorOcupado;
  if (JsonConnection == nullptr) {
    throw plat::Exception("Nenhum JsonConnection foi especificado para o componente " + Name);
  }
  return JsonConnection->Requisitar(Pacote, Rotina, Funcao, retorno);
}
