#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// `zeblo-suitedb parametros ...`: the list's "Exportar parâmetros..." and "Verificar empresas" for
// administrators' scripts, on a session opened as the module opens one.
namespace parametros {

// Exit codes of the commands.
enum CodigoSaida : int {
    kSaidaFeito = 0,       // done; verificar: no company refused
    kSaidaErro = 1,        // the database refused (the login, a statement) or a file could not be written
    kSaidaUso = 2,         // wrong usage
    kSaidaRecusado = 3,    // exportar: the company refused (not visible, no parameters); verificar: companies refused
};

//   parametros exportar BANCO EMPRESA ARQUIVO [--user USUARIO]
//   parametros verificar BANCO [--user USUARIO]
// The user from --user or ZEBLO_DB_USER; its password from ZEBLO_DB_PASSWORD or, without it, asked
// on the terminal (`perguntaSenha`), never from the arguments; the role's as the module reads it
// (ZEBLO_ROLE_PASSWORD or the settings file). Lines of the report go to `saida` (verificar: one per
// refused company, tab-separated: company, name, tab, page, setting, message), messages to `erros`.
// Needs a QApplication (the checks run the list form's own code).
int executaFerramentaParametros(const QStringList& argumentos,
                                const std::function<std::optional<QString>(const QString& prompt)>& perguntaSenha,
                                const std::function<void(const QString&)>& saida,
                                const std::function<void(const QString&)>& erros);

} // namespace parametros
