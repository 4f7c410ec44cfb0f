#pragma once

/// Registers the entity classes of the data layer (TEmpresa, TSistemaDispositivo) with
/// data::EntityRegistry. Idempotent; program start-up calls it before anything
/// reads or translates class SQL.
void RegistrarEntidadesDados();
