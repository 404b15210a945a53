#pragma once

#include "data/Value.h"
#include "parametros/GravacaoParametros.h"  // mesmoValor: the same setting, as the save compares it

#include <QHash>
#include <QString>
#include <initializer_list>
#include <vector>

namespace data {
class Connection;
}

// "Comparar empresas": two companies' parameters side by side, read with the module's own
// queries (not the list's dataset), restricted to the companies the user may see.
namespace parametros {

// One company's parameters row: every column and the descriptions read beside them, by name.
using LinhaParametros = QHash<QString, data::Value>;

// A column of the row compared, and whether the two companies' stored values differ.
struct ValorComparado {
    QString coluna;
    bool difere = false;
};

// A row of a per-company list that is in one company only, or in both with other values.
struct DiferencaLista {
    enum class Tipo { SoNaPrimeira, SoNaSegunda, Diferente };
    int lista = 0;  // index in listasDaEmpresa()
    Tipo tipo = Tipo::Diferente;
    QString chave;    // the row's key as text ("USUARIO: ANA")
    QString textoA;   // the row's other columns in each company (empty where it is missing)
    QString textoB;
};

struct Comparacao {
    data::Value empresaA, empresaB;
    QString nomeA, nomeB;
    LinhaParametros linhaA, linhaB;
    // Every column that is a setting of the company (not its key nor its jobs), in the
    // order the row is read.
    std::vector<ValorComparado> valores;
    std::vector<DiferencaLista> listas;

    int quantidadeDiferencas() const;
};

// Whether a column is compared: the company itself and its job numbers are not settings.
bool colunaComparada(const QString& coluna);

// Reads one company's row (columns and descriptions); empty when the company has none.
LinhaParametros leLinhaParametros(data::Connection& db, const data::Value& empresa);

// Compares two companies. A company the user may not see, or one without parameters, is
// refused with a message (EAbort).
Comparacao comparaEmpresas(data::Connection& db, const data::Value& empresaA, const data::Value& empresaB);

// One line of the comparison as the window lists it and the CSV file carries it.
struct LinhaRelatorio {
    QString aba;           // the top-level page ("Listas da empresa" for the lists' rows)
    QString pagina;        // the pages within it, joined as the screen names them
    QString configuracao;  // the setting's caption, or a list row's key
    QString valorA, valorB;  // as the screen shows them
    QString coluna;        // the column of the row (empty for a list's row)
    bool difere = false;
    // Where the editor shows it: the control's designed name, and the property grid that holds
    // it when it is a row of one (both empty when no control shows it).
    QString controle{};
    QString grade{};
};

// The lines as a CSV file: UTF-8 with its byte-order mark, ";" between fields (the decimal
// comma stays inside its field), every field quoted with inner quotes doubled, CRLF line ends.
// One line of the module's CSV files (UTF-8, ";", every field in double quotes) added to `csv`.
void acrescentaLinhaCsv(QByteArray& csv, std::initializer_list<QString> campos);

QByteArray csvRelatorio(const std::vector<LinhaRelatorio>& linhas, const QString& nomeA, const QString& nomeB);

} // namespace parametros
