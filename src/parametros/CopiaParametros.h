#pragma once

#include "data/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace data {
class Connection;
class DataSet;
} // namespace data

// "Novo a partir de...": a new company's parameters start as a copy of another company's row
// and of its per-company lists. Also the lists that "Comparar empresas" compares.
namespace parametros {

// A list of rows that belongs to one company's parameters (a child table of the row).
struct ListaDaEmpresa {
    const char* tabela;         // ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF
    const char* titulo;         // the list as the user knows it
    const char* colunaEmpresa;  // the column that holds the company
    const char* colunaId;       // the row's own key, from `sequencia` (null: none)
    const char* sequencia;
    QStringList chave;    // what tells its rows apart within a company (user, state...)
    QStringList valores;  // the other columns of a row
    // Whether a new company takes the list from the company it is copied from; a list of
    // things the company alone owns (its authorisation numbers, its workstations) is not.
    bool copiada;
};

// Every per-company list of the parameters, in the editor's tab order.
const std::vector<ListaDaEmpresa>& listasDaEmpresa();

// A column of the row that a copy does not take, and why; it starts as on a new row.
struct ColunaNaoCopiada {
    const char* coluna;
    const char* motivo;
};
const std::vector<ColunaNaoCopiada>& colunasNaoCopiadas();
bool colunaCopiada(const QString& coluna);

// Whether the session's user may see the company (ZEBLO.EMPRESAS_PERMITIDAS).
bool empresaVisivel(data::Connection& db, const data::Value& empresa);

// The rows of one list of one company, each as its columns (chave then valores), in key order.
std::vector<std::vector<data::Value>> linhasDaLista(data::Connection& db, const ListaDaEmpresa& lista,
                                                    const data::Value& empresa);

// What a new row takes from a company: the copied columns of its row (with the descriptions
// the editor shows beside them) and the rows of its copied lists.
struct CopiaEmpresa {
    data::Value origem;
    QString nomeOrigem;
    std::vector<std::pair<QString, data::Value>> colunas;
    std::vector<std::vector<std::vector<data::Value>>> listas;  // by listasDaEmpresa(); empty when not copied
};

// Reads the copy of a company's parameters; only reads. A company the user may not see, or
// one without parameters, is refused with a message (EAbort).
CopiaEmpresa leCopiaEmpresa(data::Connection& db, const data::Value& empresa);

// Puts the copy into a row being inserted (after its new-row values): the columns a copy does
// not take keep those values.
void aplicaCopia(data::DataSet& linha, const CopiaEmpresa& copia);

// Writes the copied lists for the new company, in place of any rows its copied lists still
// hold; the caller's transaction holds it with the row.
void gravaListasCopiadas(data::Connection& db, const CopiaEmpresa& copia, const data::Value& novaEmpresa);

// Removes the company's rows of every per-company list, with the delete of its parameters (in
// the caller's transaction).
void excluiListasDaEmpresa(data::Connection& db, const data::Value& empresa);

} // namespace parametros
