#pragma once

#include "parametros/EditorDoRegistro.h"

#include <QString>
#include <QStringList>

namespace data {
class DataSet;
}

namespace parametros {

// With the unified chart of accounts a commitment (or the ICMS-ST account number) stands for
// a ledger account, and the account decides the cost object of the bill: the only cost object
// linked to it, any of its linked ones, or none at all.

// Q_ContaContabil (parameter codigo_empenho): the ledger account of a commitment, its cost
// centre flag, how many cost objects the apportionment table links to it, the only one (null
// unless exactly one) and that one's description.
QStringList sqlContaContabil();
// Q_ContaContabilAnt (parameters conta, codigo_empresa): the same for the account bearing the
// number within the company or a company of which it is a branch.
QStringList sqlContaContabilAnt();

// What the account (the query's current row; none when it is closed or empty) makes of the
// cost object.
enum class ObjetoCustoDaConta {
    Unico,  // a cost centre with exactly one linked cost object: that one, locked
    Livre,  // a cost centre with any other number of linked cost objects: free to choose
    Nenhum, // no cost centre, or no account: no cost object, locked
};
ObjetoCustoDaConta objetoCustoDaConta(const data::DataSet& conta);

// verifica_conta_contabil's effect on the row: the only cost object and its description
// filled, or both cleared when the account takes none; a free choice is left as it is. Puts
// the row into edit when it is browsing and there is something to write.
ObjetoCustoDaConta aplicaObjetoCustoDaConta(const data::DataSet& conta, data::DataSet& registro,
                                            const QString& colunaObjeto, const QString& colunaDescricao);

// The account as the save checks read it.
ContaContabilEditor leContaContabil(const data::DataSet& conta);

} // namespace parametros
