#pragma once

#include "data/Value.h"

#include <QString>
#include <cstdint>

namespace data {
class Connection;
}

// The small database routines and text utilities that every screen shares. The database
// routines run on the session's DBXConnection, each with its own short-lived query.
namespace module {

// The session's main connection; raises when the module is not loaded or not connected.
data::Connection& DBXConnection();

// The server's date and time (a day number).
double DataHoraServidor();
// The database user of the session.
QString RetornaUsuario();
// The session's company (0 when the session has none).
std::int32_t RetornaEmpresa();
// One column of the suite's configuration row (null when the table has no row). The column
// name is written by the calling screen.
data::Value RetornaConfig(const QString& coluna);
// The next value of a sequence; any failure becomes "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequencia);
// The first column of the row whose key column equals the key, as text (a null column gives
// the empty text); null when there is no such row. The names and the extra condition are
// written by the calling screen, never typed by the user; the key is always bound.
data::Value BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                       const QString& condicaoExtra, const data::Value& chave);
// The "ativa" flag of an entity (0 when it does not exist).
std::int32_t EntidadeAtiva(double id_entidade);
// The "ativo" flag of an export layout (0 when it does not exist).
double LayoutExpAtivo(double id_layout_exp);
// An order category the user may pick: 0 always; otherwise it must exist and be active
// (each refusal is reported to the user in a message box).
bool ValidaCategoriaPedido(double categoria);

// Every occurrence of old replaced by new (case-sensitive, never overlapping).
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
// The name of the user's terminal: "ClientName" of a remote session, else this computer's name.
QString RetornaTerminal();
// A number typed with Brazilian separators (1.234,56); the default when it is not a number.
double TextoParaNumero(const QString& texto, double padrao);
// "HH:MM" as a fraction of a day; 0 when either part is not a number.
double HoraParaFracaoDia(const QString& hora);

// The computer's short network name (at most 15 characters).
QString computerName();

} // namespace module
