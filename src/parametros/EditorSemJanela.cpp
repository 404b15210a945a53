#include "parametros/EditorSemJanela.h"

#include "data/Query.h"
#include "module/Helpers.h"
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
    q->paramByName(QStringLiteral("id_parametro")).setValue(codigoEmpresa);
    q->open();
    return !q->isEmpty();
}

int EditorSemJanela::planoContasUnificado()
{
    const data::Value v = module::RetornaConfig(QStringLiteral("plano_contas_unificado"));
    return v.isNumber() ? static_cast<int>(v.toInt()) : 0;
}

ContaContabilEditor EditorSemJanela::contaContabilAnt()
{
    // The editor's account query is not open without the editor.
    return {};
}

ContaContabilEditor EditorSemJanela::verificaContaContabil(const data::Value& empenho)
{
    auto q = novaConsulta({QStringLiteral("SELECT C.CODIGO_CONTA_CONTABIL, C.POSSUI_CENTRO_CUSTO,"),
                           QStringLiteral("       (SELECT COUNT(*) FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O"),
                           QStringLiteral("         WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO"),
                           QStringLiteral("  FROM ZEBLO_GER.EMPENHO E, ZEBLO_FIS.CONTA_CONTABIL C"),
                           QStringLiteral(" WHERE C.CODIGO_CONTA_CONTABIL = E.ID_CONTA_CONTABIL"),
                           QStringLiteral("   AND E.CODIGO_EMPENHO = :codigo_empenho")});
    q->paramByName(QStringLiteral("codigo_empenho")).setValue(empenho);
    q->open();
    ContaContabilEditor conta;
    conta.aberta = true;
    if (!q->isEmpty()) {
        conta.codigoContaContabil = q->field(0).value();
        conta.possuiCentroCusto = q->field(1).value();
        conta.possuiObjetoCusto = q->field(2).value();
    }
    return conta;
}

void EditorSemJanela::ExisteInconsistenciaNumeroTabela(bool descentralizada, const data::Value& codigoEmpresa)
{
    parametros::ExisteInconsistenciaNumeroTabela(descentralizada, codigoEmpresa);
}

int EditorSemJanela::quantidadeClientesSafeTrace()
{
    auto q = novaConsulta({QStringLiteral("SELECT COUNT(*) QUANTIDADE"), QStringLiteral("  FROM zeblo_fin.cliente cl"),
                           QStringLiteral(" WHERE cl.ativo_safe_trace =  1")});
    q->open();
    return static_cast<int>(q->field(0).value().toInt());
}

QString EditorSemJanela::textoControle(const QString& coluna)
{
    const data::Field* campo = registro_.findField(coluna);
    return campo ? campo->asString() : QString();
}

} // namespace parametros
