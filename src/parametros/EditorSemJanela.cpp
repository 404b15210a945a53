/*
 * Answers the save checks' questions from the database and the posted row instead of from
 * controls. The company's name, the permissions and the Safe Trace count each run a fresh lookup
 * on every call, so nothing is cached between checks. The row is held by reference: the name and
 * the control texts are read from it, and the commitment lookup also writes to it, so it must
 * outlive this object.
 */
#include "parametros/EditorSemJanela.h"

#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/ContaContabilObjetoCusto.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/ValidacaoParametros.h"

#include <memory>

namespace parametros {

data::Value EditorSemJanela::nomeEmpresa()
{
    return module::BuscaCampo(QStringLiteral("ZEBLO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                              QString(), registro_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
}

bool EditorSemJanela::possuiPermissaoAgente(const data::Value& codigoEmpresa)
{
    auto q = novaConsulta({QStringLiteral("SELECT 1"), QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE"),
                           QStringLiteral(" WHERE ID_PARAMETRO = :id_parametro")});
    // The company's code is what ID_PARAMETRO is matched against; one row found is enough.
    q->paramByName(QStringLiteral("id_parametro")).setValue(codigoEmpresa);
    q->open();
    return !q->isEmpty();
}

int EditorSemJanela::planoContasUnificado()
{
    const data::Value v = module::RetornaConfig(QStringLiteral("plano_contas_unificado"));
    // A setting that does not hold a number counts as 0.
    return v.isNumber() ? static_cast<int>(v.toInt()) : 0;
}

ContaContabilEditor EditorSemJanela::contaContabilAnt()
{
    // The editor's account query is not open without the editor.
    return {};
}

ContaContabilEditor EditorSemJanela::verificaContaContabil(const data::Value& empenho)
{
    // As the ICMS page does: the account's only cost object is filled in, or the cost object
    // is cleared when the account takes none.
    auto q = novaConsulta(sqlContaContabil());
    q->paramByName(QStringLiteral("codigo_empenho")).setValue(empenho);
    q->open();
    // This writes to the row being posted, so the check that asks for the account can change its
    // cost object columns.
    aplicaObjetoCustoDaConta(*q, registro_, QStringLiteral("OBJETO_CUSTO_ICMS"), QStringLiteral("DESCRICAO_OBJETO_ICMS"));
    return leContaContabil(*q);
}

void EditorSemJanela::ExisteInconsistenciaNumeroTabela(bool descentralizada, const data::Value& codigoEmpresa)
{
    // The namespace qualifier is needed: the bare name would find this method again and recurse
    // without end.
    parametros::ExisteInconsistenciaNumeroTabela(descentralizada, codigoEmpresa);
}

int EditorSemJanela::quantidadeClientesSafeTrace()
{
    auto q = novaConsulta({QStringLiteral("SELECT COUNT(*) QUANTIDADE"), QStringLiteral("  FROM zeblo_fin.cliente cl"),
                           QStringLiteral(" WHERE cl.ativo_safe_trace =  1")});
    q->open();
    // COUNT without GROUP BY gives one row even when no customer matches, so the field can be read
    // without testing for empty.
    return static_cast<int>(q->field(0).value().toInt());
}

QString EditorSemJanela::textoControle(const QString& coluna)
{
    // A column the row does not have gives an empty text instead of an error.
    const data::Field* campo = registro_.findField(coluna);
    return campo ? campo->asString() : QString();
}

} // namespace parametros
