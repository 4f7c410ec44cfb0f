#pragma once

/// Registers the entity classes of the payment service (TMovipagPista,
/// TAbastecimentoPrePago) with data::EntityRegistry, so that class SQL naming
/// them is translated. Idempotent and cheap; the data-access objects of these
/// entities call it when they are made.
void RegistrarEntidadesServico();
