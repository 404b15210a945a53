/*
 * Builds the two queries that find a ledger account and decides what that account means for the
 * cost object of a record. Both queries share one column list, so the functions that read the
 * result work with either of them. objetoCustoDaConta turns the current row into one of three
 * outcomes, and aplicaObjetoCustoDaConta carries that outcome into the record's two fields. The
 * account dataset is only read here; opening it and setting its parameters is left to the caller.
 */
#include "parametros/ContaContabilObjetoCusto.h"

#include "data/DataSet.h"
#include "data/Field.h"

namespace parametros {

namespace {

// The columns both account queries give, for the account aliased CC.
QStringList colunasDaConta()
{
    // The subqueries aggregate without GROUP BY, so they give one row even for an account with no
    // links. DECODE keeps the code and the description only when the count is 1: no links or two
    // links both give null. MAX is there because a plain column cannot stand beside COUNT. The
    // outer join still counts a link whose cost object has no row, leaving its description null.
    return {QStringLiteral("SELECT /*PRG#4512*/ CC.CODIGO_CONTA_CONTABIL, CC.CONTA, CC.POSSUI_CENTRO_CUSTO,"),
            QStringLiteral("       (SELECT COUNT(*) FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"),
            QStringLiteral("         WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"),
            QStringLiteral("       (SELECT DECODE(COUNT(*), 1, MAX(CO.CODIGO_OBJETO_CUSTO), NULL)"),
            QStringLiteral("          FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"),
            QStringLiteral("         WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,"),
            QStringLiteral("       (SELECT DECODE(COUNT(*), 1, MAX(O.DESCRICAO), NULL)"),
            QStringLiteral("          FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, ZEBLO_GER.OBJETO_CUSTO O"),
            QStringLiteral("         WHERE O.CODIGO_OBJETO_CUSTO(+) = CO.CODIGO_OBJETO_CUSTO"),
            QStringLiteral("           AND CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) DESCRICAO")};
}

const QString kPossuiCentroCusto = QStringLiteral("POSSUI_CENTRO_CUSTO");
const QString kPossuiObjetoCusto = QStringLiteral("POSSUI_OBJETO_CUSTO");
const QString kCodigoObjetoCusto = QStringLiteral("CODIGO_OBJETO_CUSTO");

bool temConta(const data::DataSet& conta)
{
    // active() is tested first so that a closed query is never asked whether it is empty.
    return conta.active() && !conta.isEmpty();
}

} // namespace

QStringList sqlContaContabil()
{
    QStringList sql = colunasDaConta();
    sql << QStringLiteral("  FROM ZEBLO_GER.EMPENHO E, ZEBLO_FIS.CONTA_CONTABIL CC")
        << QStringLiteral(" WHERE CC.CODIGO_CONTA_CONTABIL = E.ID_CONTA_CONTABIL")
        << QStringLiteral("   AND E.CODIGO_EMPENHO = :codigo_empenho");
    return sql;
}

QStringList sqlContaContabilAnt()
{
    // The query can return several accounts and the readers use the current row, so the ORDER BY
    // decides which one counts after opening. The account code settles ties, which keeps the
    // choice the same from run to run.
    QStringList sql = colunasDaConta();
    // The company's own account first, then its head office's.
    sql << QStringLiteral("  FROM ZEBLO_FIS.CONTA_CONTABIL CC")
        << QStringLiteral(" WHERE CC.CONTA = :conta")
        << QStringLiteral("   AND ((CC.CODIGO_EMPRESA = :codigo_empresa)")
        << QStringLiteral("        OR (CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL F")
        << QStringLiteral("                                   WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa)))")
        << QStringLiteral(" ORDER BY DECODE(CC.CODIGO_EMPRESA, :codigo_empresa, 0, 1), CC.CODIGO_CONTA_CONTABIL");
    return sql;
}

ObjetoCustoDaConta objetoCustoDaConta(const data::DataSet& conta)
{
    if (!temConta(conta))
        return ObjetoCustoDaConta::Nenhum;
    const data::Field& centro = conta.fieldByName(kPossuiCentroCusto);
    // With the flag at 1 and one link the result is Unico; with 1 and no links, or 1 and three, it
    // is Livre. A flag that is null or 0 gives Nenhum, whatever the number of links.
    if (centro.asInteger() == 1 && conta.fieldByName(kPossuiObjetoCusto).asInteger() == 1)
        return ObjetoCustoDaConta::Unico;
    if (!centro.isNull() && centro.asInteger() != 0)
        return ObjetoCustoDaConta::Livre;
    return ObjetoCustoDaConta::Nenhum;
}

ObjetoCustoDaConta aplicaObjetoCustoDaConta(const data::DataSet& conta, data::DataSet& registro, const QString& colunaObjeto,
                                            const QString& colunaDescricao)
{
    const ObjetoCustoDaConta efeito = objetoCustoDaConta(conta);
    // Returns before the record's fields are looked up, so the user's own choice stays as it is.
    if (efeito == ObjetoCustoDaConta::Livre)
        return efeito;
    // Both values start as null and are filled only for Unico. For Nenhum they stay null, and the
    // writes below then clear the fields.
    data::Value objeto;
    data::Value descricao;
    if (efeito == ObjetoCustoDaConta::Unico) {
        objeto = conta.fieldByName(kCodigoObjetoCusto).value();
        descricao = conta.fieldByName(QStringLiteral("DESCRICAO")).value();
    }
    data::Field& campoObjeto = registro.fieldByName(colunaObjeto);
    data::Field& campoDescricao = registro.fieldByName(colunaDescricao);
    const auto mesmo = [](const data::Value& a, const data::Value& b) {
        // The null test comes in addition to the text, so a null and an empty text are not taken
        // as the same value.
        return a.isNull() == b.isNull() && a.toText() == b.toText();
    };
    if (mesmo(campoObjeto.value(), objeto) && mesmo(campoDescricao.value(), descricao))
        return efeito;  // nothing to write: the row is not touched
    // A record already in edit or insert keeps its state. The check above has shown that there is
    // something to write, so browsing alone does not start an edit.
    if (!registro.editing())
        registro.edit();
    campoObjeto.setValue(objeto);
    campoDescricao.setValue(descricao);
    return efeito;
}

ContaContabilEditor leContaContabil(const data::DataSet& conta)
{
    ContaContabilEditor lida;
    // aberta is set apart from the values: an open query without rows gives true with the account
    // fields at their defaults, which differs from a closed query.
    lida.aberta = conta.active();
    if (temConta(conta)) {
        lida.codigoContaContabil = conta.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value();
        lida.possuiCentroCusto = conta.fieldByName(kPossuiCentroCusto).value();
        lida.possuiObjetoCusto = conta.fieldByName(kPossuiObjetoCusto).value();
    }
    return lida;
}

} // namespace parametros
