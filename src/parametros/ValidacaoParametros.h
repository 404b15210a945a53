#pragma once

#include "data/Value.h"
#include "parametros/GravacaoParametros.h"

// The checks a parameters row goes through before it is stored (the list's MainTableBeforePost).
// Each step completes or translates columns of the row, or refuses the save with its message
// and the silent abort; values set before a refusal stay in the row.
namespace parametros {

// The whole save in its fixed order: the first group, the reminder and order-cancellation
// jobs, the Safe Trace settings, the credit jobs, the second group.
void ValidaGravacaoParametros(ContextoGravacao& c);

// Completion, translation of codes into keys and the checks of each area (first group).
void ValidaPrimeiroGrupo(ContextoGravacao& c);
// The Safe Trace integration: complete when on; off, clears its settings.
void ValidaSafeTrace(ContextoGravacao& c);
// After a row is stored (in the save's transaction) with the Safe Trace integration off: every
// customer leaves the integration when no other company uses it. The customers' flags thus
// follow the stored row; a refused save leaves them as they were.
void RetiraClientesSafeTrace(const data::DataSet& registro);
// Integration, invoicing, pre-registration, Fundeinfra, order hours, price release,
// receiving, freight closing and Multi CT-e (second group).
void ValidaSegundoGrupo(ContextoGravacao& c);

// Price tables with the same number (in the company when descentralizada, else in any
// company) cannot coexist: lists them in a warning and aborts.
void ExisteInconsistenciaNumeroTabela(bool descentralizada, const data::Value& codigoEmpresa);

} // namespace parametros
