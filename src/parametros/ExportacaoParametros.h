#pragma once

#include "data/Value.h"
#include "parametros/CopiaParametros.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace data {
class Connection;
}
namespace parametros::editor {
class CatalogoConfiguracoes;
}

// "Exportar parâmetros..." and "Importar parâmetros...": one company's parameters (its row and
// its per-company lists) in a JSON file that a person can read, taken into a new company or onto
// an existing one of another database. The format is described in README.md.
namespace parametros {

inline constexpr const char* kFormatoArquivoParametros = "zeblo-parametros-venda";
inline constexpr int kVersaoFormatoParametros = 1;

// The database's version of the parameters table: its columns, by name. Two databases whose
// tables have the same columns have the same version.
QString versaoEsquemaParametros(data::Connection& db);

// The file of a company: every stored column by name, with its caption and page (from the
// settings catalogue, when given) and its value, and the rows of every per-company list.
// Refuses (with a message, EAbort) a company the user may not see or without parameters.
QByteArray exportaParametros(data::Connection& db, const data::Value& empresa,
                             const editor::CatalogoConfiguracoes* catalogo = nullptr);

// What a file gives: the company it came from, and the copy a new (or existing) row takes,
// under the rules of "Novo a partir de..." (the columns that are a company's own are left out,
// as are the lists a copy does not take). `problemas` lists, in Portuguese, each reason the file
// is refused (broken JSON, another format, a column unknown here or missing, a value of the
// wrong type, a list that does not match): when it is not empty nothing of the file is taken.
struct ImportacaoParametros {
    QStringList problemas;
    data::Value empresaOrigem;
    QString nomeOrigem;
    QString versaoEsquema;
    CopiaEmpresa copia;
    bool aceita() const { return problemas.isEmpty(); }
};
ImportacaoParametros leArquivoParametros(data::Connection& db, const QByteArray& conteudo);

} // namespace parametros
