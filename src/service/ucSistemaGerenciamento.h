#pragma once

/// System management of the service: schema update, run and device
/// registration, exception spooling, self-update, self-restart and service
/// control. For now it holds the start-up step that every run takes first.
class TSistemaGerenciamento
{
public:
  /// Chooses the log writer and fills the application descriptor. The queued
  /// logger is used unless the argument "LOGANTIGO" is given and Pdv.ini
  /// [CONFIGURAÇÃO] LOGANTIGO is exactly "SIM"; the choice is logged
  /// ("SistemaGerenciamento - LOGRAPIDO = SIM" / "= NAO"). Aplicacao is
  /// created and filled when missing or without FileVersion. Calling it again
  /// (every service start does) is harmless.
  static void InicializarSistema();
};
