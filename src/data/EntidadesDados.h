#pragma once

/// Registers the entity classes of the data layer (the company, the device
/// record and the station catalogue: sales, sale items and addresses,
/// products, terminals and their configuration, employees, tax and vehicle
/// tables, sub-terms, the terminal token) with data::EntityRegistry.
/// Idempotent; program start-up calls it before anything reads or translates
/// class SQL.
void RegistrarEntidadesDados();
