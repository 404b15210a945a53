// Every SQL text the module sends, run against the suite schema through the module's own
// connection and dialect: a gap in the translation or in the schema shows here at once.
// Screens add their texts to kStatements as they come.
#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/sqlite/OracleFormat.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

using data::Value;
namespace services = suitedb::services;

namespace {

const QString kRolePassword = QStringLiteral("STATEMENTSHARNESSR0LEPASSW0RD");
const QString kPassword = QStringLiteral("harness");

struct Statement {
    const char* origin;        // the routine or dataset that sends it
    QStringList lines;         // the text as the module builds it, one entry per line
    std::vector<std::pair<QString, Value>> binds;
    const char* expected = nullptr;  // the first column of the first row, when it says something
    const char* pending = nullptr;   // why the text cannot run yet (a table still missing...)
};

double tomorrowAt(double fraction)
{
    return std::floor(data::dayNumber(QDateTime::currentDateTime())) + 1 + fraction;
}

QString jobCreate(const QString& callLine)
{
    return QStringLiteral("  BEGIN\n") + callLine + QStringLiteral("\nEND;");
}

// Q_ValidaJob of the save: the other companies that have a job process on, one branch per process.
QStringList validaJobSql()
{
    const char* const ramos[][4] = {
        {"P", "CANCELAR_AUT_PEDIDOS", "HR_EXECUCAO_JOB_CANCEL_PEDIDO", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {"T", "ATIVA_POLITICA_PONTUALIDADE", "HR_EXECUCAO_JOB_PONTUALIDADE", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {"I", "PROCESSA_BLOQUEIO_INATIVIDADE", "HORA_BLOQUEIO_INATIVIDADE", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {"D", "PROCESSA_BLOQUEIO_AUTOMATICO", "HORA_BLOQUEIO_INADIMPLENCIA", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {"M", "PROCESSA_MAIOR_ACUMULO", "HR_EXECUCAO_MAIOR_ACUMULO", "DESC_HR_EXECUCAO_MAC"},
        {"N", "NOTIFICAR_TITULO_VENCENDO", nullptr, "DESC_HR_EXECUCAO_CANCEL_PED"},
    };
    QStringList sql;
    for (const auto& r : ramos) {
        if (!sql.isEmpty())
            sql << QStringLiteral(" UNION ");
        if (r[2])
            sql << QStringLiteral("SELECT P.%1 HORARIO_JOB, ").arg(QLatin1String(r[2]))
                << QStringLiteral("       SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(P.%1), 1, 10) %2").arg(QLatin1String(r[2]), QLatin1String(r[3]));
        else
            sql << QStringLiteral("SELECT 1 HORARIO_JOB, ") << QStringLiteral("       '' %1").arg(QLatin1String(r[3]));
        sql << QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS P") << QStringLiteral(" WHERE P.CODIGO_EMPRESA <> :CODIGO_EMPRESA")
            << QStringLiteral("   AND P.%1 = 1").arg(QLatin1String(r[1])) << QStringLiteral("   AND :TIPO = '%1'").arg(QLatin1String(r[0]));
    }
    return sql;
}

// The copy of a job's hour (and number) to the other companies that have the process on.
QStringList atualizaParametrosSql(const char* flag, const char* hora, const char* numero)
{
    QStringList sql{QStringLiteral("BEGIN"), QStringLiteral("  FOR R IN (SELECT P.CODIGO_EMPRESA"),
                    QStringLiteral("              FROM ZEBLO_VEN.PARAMETROS P"),
                    QStringLiteral("             WHERE P.CODIGO_EMPRESA <> :CODIGO_EMPRESA"),
                    QStringLiteral("               AND P.%1 = 1) LOOP").arg(QLatin1String(flag)),
                    QStringLiteral("    UPDATE ZEBLO_VEN.PARAMETROS")};
    if (numero)
        sql << QStringLiteral("       SET %1 = :HORARIO_JOB,").arg(QLatin1String(hora))
            << QStringLiteral("           %1 = :NUMERO_JOB").arg(QLatin1String(numero));
    else
        sql << QStringLiteral("       SET %1 = :HORARIO_JOB").arg(QLatin1String(hora));
    sql << QStringLiteral("     WHERE CODIGO_EMPRESA = R.CODIGO_EMPRESA;") << QStringLiteral("  END LOOP;") << QStringLiteral("END;");
    return sql;
}

std::vector<Statement> statements()
{
    const Value nextDate = Value::dateTime(tomorrowAt(0.25));
    const Value interval(QStringLiteral("trunc(SYSDATE) + 1 +  0.25"));
    const QString createCall =
        QStringLiteral("     ZEBLO.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job , :p_nextDate, :p_interval , :p_what); ");
    const QString createReminder =
        QStringLiteral("     ZEBLO.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(200001 , :p_nextDate, :p_interval , :p_what); ");
    const QString createExposure = QStringLiteral(
        "     ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO(:job , :p_nextDate, :p_interval , :p_what); ");
    const QString sharedFrame = QStringLiteral(" begin      zeblo.pkg_zeblo.Set_Empresa(1 ) ;  %1    COMMIT;        end;             ");
    const QString reminderWhat = QStringLiteral(
        " begin      ZEBLO.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA;     COMMIT;        end;             ");
    const QString cancelWhat = QStringLiteral(
        " begin      ZEBLO_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        end;             ");
    const QString punctualityWhat =
        sharedFrame.arg(QStringLiteral("    zeblo_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente; "));
    const QString inactivityWhat = sharedFrame.arg(QStringLiteral("    zeblo_fin.pkg_cliente.bloqueio_inatividade; "));
    const QString defaultWhat = sharedFrame.arg(QStringLiteral("ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA;"));
    const QString accumulationWhat = sharedFrame.arg(QStringLiteral(
        "    ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, SYSDATE-1, SYSDATE-1); "));
    const QString exposureWhat = QStringLiteral(
        " begin        zeblo_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1);    COMMIT;  end;      ");
    const QString jobExists = QStringLiteral(
        "  SELECT JOB JOB                        FROM DBA_JOBS ,                          ZEBLO_VEN.PARAMETROS P        "
        "WHERE JOB =   P.%1 ");

    std::vector<Statement> list = {
        // Session set-up after connect, and SetEmpresa
        {"DBXConnectionAfterConnect", {QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY ") + kRolePassword}, {}},
        {"DBXConnectionAfterConnect", {QStringLiteral("BEGIN ZEBLO.SET_NLS_PARAMETERS; END;")}, {}},
        {"DBXConnectionAfterConnect / SetEmpresa", {QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;")},
         {{"empresa", Value(1.0)}}},
        // Helper routines
        {"DataHoraServidor", {QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")}, {}},
        {"RetornaUsuario", {QStringLiteral("select user \"USER\" from dual")}, {}, "HARNESS"},
        {"RetornaEmpresa", {QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA from dual")}, {}, "1"},
        {"RetornaConfig", {QStringLiteral("SELECT plano_contas_unificado FROM ZEBLO.CONFIG_ZEBLO")}, {}, "1"},
        {"ProximoSequencial", {QStringLiteral("SELECT ZEBLO_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"BuscaCampo", {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :1"),
                        QStringLiteral("AND (ativa = 1)")},
         {{"1", Value(1.0)}}, "Venda"},
        {"EntidadeAtiva", {QStringLiteral(" select ativa "), QStringLiteral("   from zeblo_ven.entidade "),
                           QStringLiteral("  where id_entidade = :id_entidade ")},
         {{"id_entidade", Value(1.0)}}, "1"},
        {"LayoutExpAtivo", {QStringLiteral("SELECT ativo FROM zeblo_ven.layout_exp WHERE id_layout_exp = :id_layout_exp")},
         {{"id_layout_exp", Value(1.0)}}, "1"},
        {"ValidaCategoriaPedido", {QStringLiteral(" Select Ativa "), QStringLiteral("   from zeblo_ven.categoria_pedido "),
                                   QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido")},
         {{"sequencial_categoria_pedido", Value(1.0)}}, "1"},
        // Record editor frame: permission flags
        {"TCF_DetailGridXE permissions",
         {QStringLiteral("SELECT NVL(zeblo.pkg_zeblo.get_NO_INSERT,0) NO_INSERT, NVL(zeblo.pkg_zeblo.get_NO_UPDATE,0) "
                         "NO_UPDATE, NVL(zeblo.pkg_zeblo.get_NO_DELETE,0) NO_DELETE from DUAL")},
         {}, "0"},
        // Additional-data history dialog
        {"Q_historico",
         {QStringLiteral(" SELECT /*PRG 8882*/ USUARIO, DATA_ALTERACAO, SUBSTR(VALOR_ATUAL,1,255) VALOR_ANTERIOR, VALOR_ATUAL "
                         "VERSAO FROM ZEBLO.PARAMETRO_LOG WHERE NOME_TABELA = 'ZEBLO_VEN.PARAMETROS' AND NOME_CAMPO = "
                         "'DADOS_ADICIONAIS_DANFE' AND CHAVE_TABELA = 'CODIGO_EMPRESA: '||:EMPRESA ORDER BY DATA_ALTERACAO "
                         "DESC")},
         {{"EMPRESA", Value("1")}}},
        // Parameters list form
        {"Q_ObservacaoBloqueioDevolucao",
         {QStringLiteral("SELECT P.CODIGO_EMPRESA"), QStringLiteral("   ,   P.ID_SETOR_INDUSTRIA"),
          QStringLiteral("   ,   P.ID_MOTIVO_BLOQUEIO"), QStringLiteral("   ,   P.OBSERVACAO"),
          QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS P"), QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}, "1"},
        {"Fn_CalculoFaturamentoMetodoM",
         {QStringLiteral("select calculo_faturamento               "), QStringLiteral("  from zeblo.config_zeblo t              "),
          QStringLiteral("  where calculo_faturamento = 'METODO_M' ")},
         {}, "METODO_M"},
        {"MainTableAfterPost (DANFE text)",
         {QStringLiteral("begin   "), QStringLiteral("  UPDATE ZEBLO_VEN.PARAMETROS                          "),
          QStringLiteral("  SET DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE "),
          QStringLiteral("  WHERE  CODIGO_EMPRESA = :CODIGO_EMPRESA        ;     "),
          QStringLiteral("commit;                                                "),
          QStringLiteral("end ;                                                  ")},
         {{"DADOS_ADICIONAIS_DANFE", Value("Pedido <numero_pedido>\nEntrega <data_entrega>")}, {"CODIGO_EMPRESA", Value(1)}}},
        // Jobs
        {"next job number", {QStringLiteral("  SELECT max(JOB) maior_job         FROM DBA_JOBS    ")}, {}},
        {"create a job", {jobCreate(createCall)},
         {{"job", Value(1)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(cancelWhat)}}},
        {"create the reminder job", {jobCreate(createReminder)},
         {{"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(reminderWhat)}}},
        {"create the largest-exposure job", {jobCreate(createExposure)},
         {{"job", Value(2)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(exposureWhat)}}},
        {"create a job (punctuality)", {jobCreate(createCall)},
         {{"job", Value(3)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(punctualityWhat)}}},
        {"create a job (inactivity)", {jobCreate(createCall)},
         {{"job", Value(4)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(inactivityWhat)}}},
        {"create a job (default)", {jobCreate(createCall)},
         {{"job", Value(5)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(defaultWhat)}}},
        {"create a job (accumulation)", {jobCreate(createCall)},
         {{"job", Value(6)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(accumulationWhat)}}},
        {"reminder job exists", {QStringLiteral("  SELECT 1               FROM DBA_JOBS       WHERE JOB = 200001")}, {}, "1"},
        {"job exists (cancellation)", {jobExists.arg(QStringLiteral("NUMERO_JOB_CANCEL_PEDIDO"))}, {}, "1"},
        {"job exists (punctuality)", {jobExists.arg(QStringLiteral("NUMERO_JOB_PONTUALIDADE"))}, {}},
        {"job exists (inactivity)", {jobExists.arg(QStringLiteral("NUMERO_JOB_INATIVIDADE"))}, {}},
        {"job exists (default)", {jobExists.arg(QStringLiteral("NUMERO_JOB_INADIMPLENCIA"))}, {}},
        {"job exists (accumulation)", {jobExists.arg(QStringLiteral("NUMERO_JOB_MAIOR_ACUMULO"))}, {}},
        {"job exists (exposure, this company)",
         {jobExists.arg(QStringLiteral("NUMERO_JOB_MAIOR_EXPOSICAO")) +
          QStringLiteral("      AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA ")},
         {{"CODIGO_EMPRESA", Value(1.0)}}, "2"},
        {"exposure job found", {QStringLiteral("  SELECT 1 QTDE          FROM DBA_JOBS       WHERE JOB = 2")}, {}, "1"},
        // The blocks the jobs run
        {"reminder job block", {reminderWhat}, {}},
        {"cancellation job block", {cancelWhat}, {}},
        {"punctuality job block", {punctualityWhat}, {}},
        {"inactivity job block", {inactivityWhat}, {}},
        {"default job block", {defaultWhat}, {}},
        {"accumulation job block", {accumulationWhat}, {}},
        {"exposure job block", {exposureWhat}, {}},
        {"drop a job", {QStringLiteral("BEGIN"), QStringLiteral("  ZEBLO.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:numero_job); "),
                        QStringLiteral("END;")},
         {{"numero_job", Value(3)}}},
        {"drop a job (:JOB)", {QStringLiteral("BEGIN"), QStringLiteral("  ZEBLO.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:JOB); "),
                               QStringLiteral("END;")},
         {{"JOB", Value(4)}}},
        {"drop the reminder job", {QStringLiteral("BEGIN"), QStringLiteral("  ZEBLO.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(200001); "),
                                   QStringLiteral("END;")},
         {}},
        {"drop the largest-exposure job",
         {QStringLiteral("BEGIN"), QStringLiteral("  ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(2); "),
          QStringLiteral("END;")},
         {}},
        // Save validation, second group
        {"Safe Trace off",
         {QStringLiteral("BEGIN"), QStringLiteral("  UPDATE ZEBLO_FIN.CLIENTE "), QStringLiteral("     SET ATIVO_SAFE_TRACE = 0 "),
          QStringLiteral("   WHERE ATIVO_SAFE_TRACE = 1 "), QStringLiteral("     AND NOT EXISTS (SELECT 1 "),
          QStringLiteral("                     FROM ZEBLO_VEN.PARAMETROS "),
          QStringLiteral("                    WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA "),
          QStringLiteral("                      AND INTEGRA_SAFE_TRACE = 1); "), QStringLiteral("END;")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"price release auto text",
         {QStringLiteral("SELECT 1 "), QStringLiteral("  FROM ZEBLO.AUTO_TEXTO AT"),
          QStringLiteral(" WHERE AT.ID_PROCESSO_NOTIFICACAO = 7"), QStringLiteral("   AND AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO")},
         {{"ID_AUTO_TEXTO", Value(7.0)}}, "1"},
        // Storing the parameters row: lookups, checks, the jobs' companies and copies
        {"BuscaCampo (situation key)",
         {QStringLiteral("SELECT sequencial_situacao_cliente FROM zeblo_fin.situacao_cliente WHERE codigo_situacao = :1")},
         {{"1", Value(3)}}},
        {"BuscaCampo (species key)",
         {QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM ZEBLO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :1")},
         {{"1", Value("GNR")}}},
        {"BuscaCampo (account key)",
         {QStringLiteral("SELECT CODIGO_CONTA_CONTABIL FROM zeblo_fis.conta_contabil WHERE CONTA = :1")}, {{"1", Value(123)}}},
        {"BuscaCampo (trip category key)",
         {QStringLiteral("SELECT ID_CATEGORIA_VIAGEM FROM ZEBLO_FRO.CATEGORIA_VIAGEM WHERE CODIGO = :1")}, {{"1", Value(6)}}},
        {"BuscaCampo (commission species key)",
         {QStringLiteral("SELECT SEQUENCIAL_ESPECIE_COMISSAO FROM zeblo_fin.especie_comissao WHERE codigo_especie = :1")},
         {{"1", Value("EST")}}},
        {"BuscaCampo (receiving warehouse of the company)",
         {QStringLiteral("SELECT nome FROM zeblo_mat.v_almoxarifado WHERE codigo_almoxarifado = :1"),
          QStringLiteral("AND (CODIGO_EMPRESA = 1)")},
         {{"1", Value(60)}}},
        {"BuscaCampo (carrier entity)",
         {QStringLiteral("SELECT id_entidade FROM ZEBLO_VEN.transportadora WHERE Sequencial_Transportadora = :1")},
         {{"1", Value(1)}}},
        {"BuscaCampo (supplier entity)",
         {QStringLiteral("SELECT ID_ENTIDADE FROM ZEBLO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1")}, {{"1", Value(1)}}},
        {"BuscaCampo (agent entity)",
         {QStringLiteral("SELECT ID_ENTIDADE FROM ZEBLO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :1")}, {{"1", Value(1)}}},
        {"BuscaCampo (registration type)",
         {QStringLiteral("SELECT ID_TIPO_CADASTRO FROM ZEBLO_FIN.TIPO_CADASTRO WHERE Codigo = :1")}, {{"1", Value("C")}}},
        {"BuscaCampo (stored observation)",
         {QStringLiteral("SELECT OBSERVACAO FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :1")}, {{"1", Value(1)}}},
        {"BuscaCampo (company name)",
         {QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1")}, {{"1", Value(1)}}, "Matriz"},
        {"CT-e issuer entity",
         {QStringLiteral("SELECT E.ID_ENTIDADE FROM ZEBLO_VEN.ENTIDADE E, ZEBLO_VEN.TRANSPORTADORA TR WHERE E.CODIGO_ENTIDADE = :1"),
          QStringLiteral("AND (E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1)")},
         {{"1", Value(1001.0)}}},
        {"cost-object check",
         {QStringLiteral("SELECT O.CODIGO_OBJETO_CUSTO, O.DESCRICAO"), QStringLiteral("  FROM ZEBLO_GER.OBJETO_CUSTO O"),
          QStringLiteral(" WHERE O.ATIVO = 1"), QStringLiteral("   AND EXISTS (SELECT 1"),
          QStringLiteral("                 FROM zeblo_fis.conta_contabil_objeto_custo CO"),
          QStringLiteral("                WHERE CO.codigo_objeto_custo = O.codigo_objeto_custo"),
          QStringLiteral("                  AND CO.codigo_conta_contabil = :codigo_conta_contabil)"),
          QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo")},
         {{"codigo_conta_contabil", Value(9.0)}, {"codigo_objeto_custo", Value(80.0)}}},
        {"commitment check",
         {QStringLiteral("SELECT E.CODIGO_EMPENHO"), QStringLiteral("  FROM ZEBLO_GER.EMPENHO E"), QStringLiteral(" WHERE E.ATIVO = 1"),
          QStringLiteral("   AND E.TIPO_EMPENHO_FINANCEIRO = 1"), QStringLiteral("   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO")},
         {{"CODIGO_EMPENHO", Value(20.0)}}},
        {"entry category",
         {QStringLiteral("SELECT ATIVA"), QStringLiteral("  FROM ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA"),
          QStringLiteral(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA")},
         {{"SEQUENCIAL_CATEGORIA_ENTRADA", Value(30.0)}}},
        {"expense",
         {QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA, T.DESCRICAO, T.TIPO_DESPESA"),
          QStringLiteral("  FROM ZEBLO_FRO.TIPO_DESPESA T"), QStringLiteral(" WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA")},
         {{"CODIGO_DESPESA", Value(500.0)}}},
        {"transfer category of operation R",
         {QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("  FROM ZEBLO_VEN.CATEGORIA_PEDIDO C"),
          QStringLiteral(" WHERE C.OPERACAO = 'R'"),
          QStringLiteral("   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO")},
         {{"SEQUENCIAL_CATEGORIA_PEDIDO", Value(1.0)}}},
        {"stock reversal movement",
         {QStringLiteral("SELECT T.CODIGO_TIPO_MOVIMENTACAO, T.DESCRICAO"),
          QStringLiteral("  FROM ZEBLO_MAT.TIPO_MOVIMENTACAO T, ZEBLO_MAT.ESPECIE E"),
          QStringLiteral(" WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE"),
          QStringLiteral("   AND T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO"), QStringLiteral("   AND T.OPERACAO = 'E'"),
          QStringLiteral("   AND E.INCIDE_VALOR_CUSTO = 0"), QStringLiteral("   AND E.SOBREPOR_VALOR_CUSTO = 0")},
         {{"CODIGO_TIPO_MOVIMENTACAO", Value(40.0)}}},
        {"discount condition per customer",
         {QStringLiteral("SELECT CODIGO_CLIENTE"), QStringLiteral("  FROM ZEBLO_VEN.CONDICAO_DESCONTO"),
          QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"), QStringLiteral(" GROUP BY CODIGO_CLIENTE"),
          QStringLiteral("HAVING COUNT(*) > 1")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"registration type of the user",
         {QStringLiteral("SELECT T.codigo"), QStringLiteral("  FROM Zeblo_Fin.tipo_cadastro_usuario U, Zeblo_fin.Tipo_Cadastro T"),
          QStringLiteral(" WHERE U.id_tipo_cadastro = T.id_tipo_cadastro"), QStringLiteral("   AND T.codigo = :Codigo"),
          QStringLiteral("   AND U.usuario = :usuario")},
         {{"Codigo", Value("C")}, {"usuario", Value("HARNESS")}}},
        {"freight-closing auto text",
         {QStringLiteral("SELECT T.NOME, T.ID_AUTO_TEXTO, T.ID_PROCESSO_NOTIFICACAO"), QStringLiteral("  FROM ZEBLO.AUTO_TEXTO T"),
          QStringLiteral(" WHERE T.ID_AUTO_TEXTO = :ID_AUTO_TEXTO")},
         {{"ID_AUTO_TEXTO", Value(7.0)}}, "Preço liberado"},
        {"return-block sector",
         {QStringLiteral("SELECT CODIGO_SETOR, DESCRICAO, ID_SETOR_INDUSTRIA, NVL(ATIVO,0) ATIVO"),
          QStringLiteral("  FROM ZEBLO_PCP.SETOR_INDUSTRIA"), QStringLiteral(" WHERE CODIGO_SETOR = :CODIGO_SETOR")},
         {{"CODIGO_SETOR", Value(1.0)}}},
        {"return-block reason",
         {QStringLiteral("SELECT ID_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, NVL(ATIVO,0) ATIVO"),
          QStringLiteral("  FROM ZEBLO_PCP.MOTIVO_BLOQUEIO"),
          QStringLiteral(" WHERE CODIGO_MOTIVO_BLOQUEIO = :CODIGO_MOTIVO_BLOQUEIO")},
         {{"CODIGO_MOTIVO_BLOQUEIO", Value(1.0)}}},
        {"Multi CT-e API",
         {QStringLiteral("SELECT 1"), QStringLiteral("  FROM ZEBLO_MAT.INTEGRACAO_API"),
          QStringLiteral(" WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API")},
         {{"ID_INTEGRACAO_API", Value(90.0)}}},
        {"ExisteInconsistenciaNumeroTabela",
         {QStringLiteral("SELECT /*PRG#4512*/ *  FROM(        SELECT tb.codigo_empresa,               (tb.numero_tabela||' - "
                         "'||tb.descricao) tabela,               COUNT(tb.numero_tabela) over(PARTITION BY tb.numero_tabela) "
                         "qtd_tabelas          FROM zeblo_ven.tabela_preco tb         WHERE tb.codigo_empresa = "
                         "decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa)       ) WHERE qtd_tabelas > 1")},
         {{"descentralizada", Value(1)}, {"codigo_empresa", Value(1)}}},
        {"save without the editor: agent-type permissions",
         {QStringLiteral("SELECT 1"), QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE"),
          QStringLiteral(" WHERE ID_PARAMETRO = :id_parametro")},
         {{"id_parametro", Value(1)}}},
        {"save without the editor: commitment's account",
         {QStringLiteral("SELECT C.CODIGO_CONTA_CONTABIL, C.POSSUI_CENTRO_CUSTO,"),
          QStringLiteral("       (SELECT COUNT(*) FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O"),
          QStringLiteral("         WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO"),
          QStringLiteral("  FROM ZEBLO_GER.EMPENHO E, ZEBLO_FIS.CONTA_CONTABIL C"),
          QStringLiteral(" WHERE C.CODIGO_CONTA_CONTABIL = E.ID_CONTA_CONTABIL"),
          QStringLiteral("   AND E.CODIGO_EMPENHO = :codigo_empenho")},
         {{"codigo_empenho", Value(20)}}},
        {"editor Q_PermissaoUsuario", {QStringLiteral("SELECT * FROM ZEBLO_RH.FUNCIONARIO WHERE USERNAME = USER")}, {}},
        {"editor Q_Permissao_Agente",
         {QStringLiteral("SELECT PA.ID_PERMISSAO_AGENTE, PA.ID_PARAMETRO, PA.TIPO_AGENTE"),
          QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE PA"), QStringLiteral(" WHERE PA.ID_PARAMETRO = :id_parametro")},
         {{"id_parametro", Value(1)}}},
        {"editor Q_ClientesSafeTrace",
         {QStringLiteral("SELECT cl.codigo_cliente, cl.cgc, cl.razao_social"), QStringLiteral("  FROM zeblo_fin.cliente cl"),
          QStringLiteral(" WHERE cl.ativo_safe_trace =  1"), QStringLiteral(" ORDER BY cl.razao_social ASC")},
         {}},
        {"editor Q_Certificado_Inspecao",
         {QStringLiteral("SELECT /*PRG#4512*/ P.ID_PARAMETROS_OBS_CERTIFICADO,"), QStringLiteral("       P.CODIGO_EMPRESA,"),
          QStringLiteral("       P.OBSERVACAO_GERAL,"), QStringLiteral("       SUBSTR(P.OBSERVACAO_CORPO,1,250) OBSERVACAO_CORPO"),
          QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO P"), QStringLiteral("WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA  ")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"editor Grava: Fundeinfra and Multi CT-e account",
         {QStringLiteral("SELECT POSSUI_CENTRO_CUSTO FROM ZEBLO_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND "
                         "CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = :EMPRESA) OR (CODIGO_EMPRESA IN "
                         "(SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = "
                         ":EMPRESA ))) AND ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 "
                         "AND CC.CONTA = :CONTA")},
         {{"EMPRESA", Value(1)}, {"CONTA", Value(500)}}},
        {"save without the editor: Safe Trace customers",
         {QStringLiteral("SELECT COUNT(*) QUANTIDADE"), QStringLiteral("  FROM zeblo_fin.cliente cl"),
          QStringLiteral(" WHERE cl.ativo_safe_trace =  1")},
         {}, "0"},
        {"Q_ValidaJob", validaJobSql(), {{"CODIGO_EMPRESA", Value(2)}, {"TIPO", Value("P")}}},
        {"Q_ValidaJob (reminder)", validaJobSql(), {{"CODIGO_EMPRESA", Value(2)}, {"TIPO", Value("N")}}},
        {"Q_AtualizaParametrosNotificacao", atualizaParametrosSql("NOTIFICAR_TITULO_VENCENDO", "HORA_NOTIFICACAO_LEMBRETE_TIT", nullptr),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}}},
        {"Q_AtualizaParametrosCancelamento",
         atualizaParametrosSql("CANCELAR_AUT_PEDIDOS", "HR_EXECUCAO_JOB_CANCEL_PEDIDO", "NUMERO_JOB_CANCEL_PEDIDO"),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}, {"NUMERO_JOB", Value(1)}}},
        {"Q_AtualizaParametroPontualidade",
         atualizaParametrosSql("ATIVA_POLITICA_PONTUALIDADE", "HR_EXECUCAO_JOB_PONTUALIDADE", "NUMERO_JOB_PONTUALIDADE"),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}, {"NUMERO_JOB", Value(3)}}},
        {"Q_AtualizaParametroInatividade",
         atualizaParametrosSql("PROCESSA_BLOQUEIO_INATIVIDADE", "HORA_BLOQUEIO_INATIVIDADE", "NUMERO_JOB_INATIVIDADE"),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}, {"NUMERO_JOB", Value(4)}}},
        {"Q_AtualizaParametroInadimplencia",
         atualizaParametrosSql("PROCESSA_BLOQUEIO_AUTOMATICO", "HORA_BLOQUEIO_INADIMPLENCIA", "NUMERO_JOB_INADIMPLENCIA"),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}, {"NUMERO_JOB", Value(5)}}},
        {"Q_AtualizaParametroMaiorAcumulo",
         atualizaParametrosSql("PROCESSA_MAIOR_ACUMULO", "HR_EXECUCAO_MAIOR_ACUMULO", "NUMERO_JOB_MAIOR_ACUMULO"),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}, {"NUMERO_JOB", Value(6)}}},
        // Editor, "Parâmetros Gerais" and "Estoque" tabs: the permission lists and their changes
        {"Q_RemocaoPedido",
         {QStringLiteral("SELECT P.ID_PERMISSAO_REMOV_PEDIDO_ROM, P.CODIGO_EMPRESA, P.USUARIO FROM "
                         "ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM P, ZEBLO_VEN.PARAMETROS PP WHERE P.CODIGO_EMPRESA = "
                         "PP.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_CancelamentoRomaneio",
         {QStringLiteral("SELECT P.ID_PERMISSAO_CANCELAR_ROMANEIO, P.CODIGO_EMPRESA, P.USUARIO FROM "
                         "ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO P, ZEBLO_VEN.PARAMETROS PP WHERE P.CODIGO_EMPRESA = "
                         "PP.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_RemocaoPedidoAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PERMISSAO_REMOV_PEDIDO_ROM.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_CancelamentoRomaneioAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_RemocaoPedido apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM (ID_PERMISSAO_REMOV_PEDIDO_ROM, CODIGO_EMPRESA, "
                         "USUARIO) VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_RemocaoPedido apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM WHERE ID_PERMISSAO_REMOV_PEDIDO_ROM = :P1 AND "
                         "CODIGO_EMPRESA = :P2 AND USUARIO = :P3")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_CancelamentoRomaneio apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO (ID_PERMISSAO_CANCELAR_ROMANEIO, CODIGO_EMPRESA, "
                         "USUARIO) VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_CancelamentoRomaneio apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO WHERE ID_PERMISSAO_CANCELAR_ROMANEIO = :P1 AND "
                         "CODIGO_EMPRESA = :P2 AND USUARIO = :P3")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"B_AddUserRemovePedido search",
         {QStringLiteral("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL  AND NOT "
                         "EXISTS (SELECT 1 FROM ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM PR WHERE PR.USUARIO = F.USERNAME AND "
                         "PR.CODIGO_EMPRESA = 1)")},
         {}},
        {"B_AddUserCancelRomaneioClick search",
         {QStringLiteral("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   AND NOT "
                         "EXISTS(SELECT 1 FROM ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO PC WHERE PC.USUARIO = F.USERNAME AND "
                         "PC.CODIGO_EMPRESA = 1)")},
         {}},
        // Editor, "Parâmetros Gerais" and "Estoque" tabs: the code fields' searches and checks
        {"SpeedButton1Click / SpeedButton11Click",
         {QStringLiteral("SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  FROM "
                         "zeblo_ven.Transportadora t, zeblo_ven.v_entidade e where t.id_entidade = e.id_entidade order by "
                         "razao_social")},
         {}},
        {"DBEdit5Exit / DBEdit16Exit",
         {QStringLiteral("SELECT Razao_social FROM ZEBLO_VEN.transportadora WHERE Sequencial_Transportadora = :1")},
         {{"1", Value(1.0)}}},
        {"DBEdit5Exit / DBEdit16Exit (entity)",
         {QStringLiteral("SELECT id_entidade FROM ZEBLO_VEN.transportadora WHERE Sequencial_Transportadora = :1")},
         {{"1", Value(1.0)}}},
        {"b_almoxarifadoClick",
         {QStringLiteral("SELECT codigo_almoxarifado \"Código\", nome \"Descrição\"  FROM zeblo_mat.v_almoxarifado  WHERE "
                         "codigo_empresa = 1")},
         {}},
        {"DBEdit9Exit", {QStringLiteral("SELECT Nome FROM ZEBLO_MAT.V_ALMOXARIFADO WHERE Codigo_Almoxarifado = :1")},
         {{"1", Value(1001.0)}}},
        {"SpeedButton24Click",
         {QStringLiteral("SELECT t.numero_tabela \"Tabela\", t.descricao \"Nome\"   FROM zeblo_ven.tabela_preco t WHERE "
                         "t.codigo_empresa = 1")},
         {}},
        {"DBEdit46Exit",
         {QStringLiteral("SELECT descricao FROM ZEBLO_VEN.tabela_preco WHERE numero_tabela = :1"),
          QStringLiteral("AND (CODIGO_EMPRESA = 1)")},
         {{"1", Value(101.0)}}},
        {"DBEdit46Exit (stock table)",
         {QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM ZEBLO_VEN.tabela_preco WHERE numero_tabela = :1"),
          QStringLiteral("AND (CODIGO_EMPRESA = 1)")},
         {{"1", Value(101.0)}}},
        {"SpeedButton27Click",
         {QStringLiteral("SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao \"Categoria\" FROM "
                         "zeblo_ven.categoria_pedido c where c.operacao = 'R' and c.ativa = 1")},
         {}},
        {"b_CategoriaEntradaClick",
         {QStringLiteral("SELECT Sequencial_Categoria_Entrada \"Código\", Descricao \"Descrição\"  FROM "
                         "zeblo_mat.Categoria_Nota_Entrada  WHERE ativa = 1  ORDER BY Descricao")},
         {}},
        {"DBEdit10Exit",
         {QStringLiteral("SELECT Descricao FROM ZEBLO_MAT.categoria_nota_entrada WHERE Sequencial_Categoria_Entrada = :1")},
         {{"1", Value(1.0)}}},
        {"btnAlmoxarifadoProdutoNNClick",
         {QStringLiteral("SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\" FROM zeblo_mat.v_almoxarifado a")},
         {}},
        {"edtAlmoxarifadoProdutoNNExit",
         {QStringLiteral("SELECT A.NOME, A.CODIGO_EMPRESA FROM ZEBLO_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = "
                         ":CODIGO_ALMOXARIFADO")},
         {{"CODIGO_ALMOXARIFADO", Value(1001)}}},
        {"edtAlmoxarifadoProdutoNNExit (link)", {QStringLiteral("SELECT DBLINK FROM ZEBLO.UNIDADE WHERE CODIGO_EMPRESA = :1")},
         {{"1", Value(1.0)}}},
        // "Fornecedores por UF": the company's suppliers by state, the search, the checks and the changes
        {"Q_parametros_uf",
         {QStringLiteral("SELECT U.ID_PARAMETROS_FORNECEDOR_UF, U.CODIGO_EMPRESA, U.UF, U.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL "
                         "FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U, ZEBLO_MAT.FORNECEDOR F WHERE U.CODIGO_FORNECEDOR = "
                         "F.CODIGO_FORNECEDOR AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY 1")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_parametros_ufAfterInsert",
         {QStringLiteral("SELECT zeblo_ven.seq_parametros_fornecedor_uf.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"btnAdicionaClick search",
         {QString::fromUtf8("SELECT F.CODIGO_FORNECEDOR \"Código\", F.UF, F.RAZAO_SOCIAL \"Razão Social\" "
                            "FROM ZEBLO_MAT.FORNECEDOR F, ZEBLO_VEN.V_ENTIDADE E "
                            "WHERE F.ID_ENTIDADE = E.ID_ENTIDADE "
                            "AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U "
                            "WHERE U.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR AND U.CODIGO_EMPRESA = 1) "
                            "AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U "
                            "WHERE U.UF = F.UF AND U.CODIGO_EMPRESA = 1) "
                            "ORDER BY F.CODIGO_FORNECEDOR")},
         {}},
        {"Q_parametros_ufBeforePost (state taken)",
         {QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U, "
                         "ZEBLO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = U.CODIGO_FORNECEDOR AND U.UF = :UF AND "
                         "U.CODIGO_EMPRESA = :CODIGO_EMPRESA AND U.ID_PARAMETROS_FORNECEDOR_UF <> "
                         ":ID_PARAMETROS_FORNECEDOR_UF")},
         {{"UF", Value("SP")}, {"CODIGO_EMPRESA", Value(1)}, {"ID_PARAMETROS_FORNECEDOR_UF", Value(1.0)}}},
        {"Q_parametros_ufBeforePost (supplier's state)",
         {QStringLiteral("SELECT uf FROM ZEBLO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")},
         {{"CODIGO_FORNECEDOR", Value(1)}}},
        {"retornaUF",
         {QStringLiteral("select uf, razao_social from zeblo_mat.fornecedor where codigo_fornecedor = :codigo_fornecedor")},
         {{"codigo_fornecedor", Value(1)}}},
        {"Q_parametros_uf apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF (ID_PARAMETROS_FORNECEDOR_UF, CODIGO_EMPRESA, UF, "
                         "CODIGO_FORNECEDOR) VALUES (:P1, :P2, :P3, :P4)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("SP")}, {"P4", Value(1)}}},
        {"Q_parametros_uf apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF WHERE ID_PARAMETROS_FORNECEDOR_UF = :P1")},
         {{"P1", Value(1.0)}}},
        // "Crédito e Cobrança": the code fields, the credit permissions, the approval levels and
        // their users, the follow-up users, "Copiar Regras", the companies taking part and the
        // reprocessing runs
        {"B_SituacaoClick (and the other situation buttons)",
         {QString::fromUtf8("SELECT codigo_situacao \"Código\", descricao \"Descrição\"  FROM zeblo_fin.situacao_cliente")},
         {}},
        {"DBEdit3Exit (and the other situation codes)",
         {QStringLiteral("SELECT descricao FROM zeblo_fin.situacao_cliente WHERE codigo_situacao = :1")},
         {{"1", Value(1.0)}}},
        {"btnAutoTextoLembreteClick",
         {QString::fromUtf8("SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",            "
                            "               ATXT.ASSUNTO \"Assunto\"                       FROM ZEBLO.AUTO_TEXTO ATXT          "
                            "             WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 1            ORDER BY ATXT.ID_AUTO_TEXTO ASC")},
         {}},
        {"edtAutoTextoLembreteExit",
         {QStringLiteral("SELECT NOME FROM ZEBLO.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :1"),
          QStringLiteral("AND (ID_PROCESSO_NOTIFICACAO = 1)")},
         {{"1", Value(7.0)}}},
        {"Q_AnaliseCredito",
         {QStringLiteral("SELECT ac.*"), QStringLiteral("FROM"), QStringLiteral("  zeblo_ven.permissao_analise_credito AC"),
          QStringLiteral("WHERE"), QStringLiteral("  ac.codigo_empresa = :codigo_empresa")},
         {{"codigo_empresa", Value(1)}}},
        {"EvAtribuirValoresIniciaisNewRecord",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PERMISSAO_ANALISE_CREDITO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_AnaliseCredito apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO (ID_PERMISSAO_CREDITO, CODIGO_EMPRESA, USUARIO, "
                         "SOLICITAR_CREDITO, APROVAR_CREDITO) VALUES (:P1, :P2, :P3, :P4, :P5)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}, {"P4", Value(0)}, {"P5", Value(0)}}},
        {"Q_AnaliseCredito apply (update)",
         {QStringLiteral("UPDATE ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = :P1 WHERE ID_PERMISSAO_CREDITO "
                         "= :P2")},
         {{"P1", Value(1)}, {"P2", Value(1.0)}}},
        {"Q_AnaliseCredito apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO WHERE ID_PERMISSAO_CREDITO = :P1")},
         {{"P1", Value(1.0)}}},
        {"btnAdicionaAnaliseCreditoClick search",
         {QString::fromUtf8("SELECT U.USERNAME \"Usuário\" FROM ALL_USERS U , ZEBLO_RH.FUNCIONARIO F   WHERE  U.USERNAME = "
                            "F.USERNAME   AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO AC              "
                            "     WHERE AC.USUARIO = U.USERNAME                   AND   AC.CODIGO_EMPRESA = 1) ")},
         {}},
        {"Qr_Alcada_Limite_Credito",
         {QStringLiteral("select id_alcada_limite_credito"), QStringLiteral("  ,    valor_inicial"),
          QStringLiteral("  ,    valor_final"), QStringLiteral("  from zeblo_ven.alcada_limite_credito"),
          QStringLiteral("  order by valor_inicial asc")},
         {}},
        {"Qr_Alcada_Limite_CreditoAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_ALCADA_LIMITE_CREDITO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Qr_Alcada_Limite_Credito apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.ALCADA_LIMITE_CREDITO (ID_ALCADA_LIMITE_CREDITO, VALOR_INICIAL, VALOR_FINAL) "
                         "VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(0.0)}, {"P3", Value(1000.0)}}},
        {"ValidaFaixaAlcada",
         {QStringLiteral("select id_alcada_limite_credito                                    "),
          QStringLiteral("  ,    valor_inicial                                               "),
          QStringLiteral("  ,    valor_final                                                 "),
          QStringLiteral(" from zeblo_ven.alcada_limite_credito                              "),
          QStringLiteral("where( ((:valor_inicial between valor_inicial and valor_final)or   "),
          QStringLiteral("        (:valor_final   between valor_inicial and valor_final)     "),
          QStringLiteral("       )or                                                         "),
          QStringLiteral("       ((valor_inicial between :valor_inicial and :valor_final)or  "),
          QStringLiteral("        (valor_final   between :valor_inicial and :valor_final)    "),
          QStringLiteral("       )                                                           "),
          QStringLiteral("     )                                                             "),
          QStringLiteral("  and id_alcada_limite_credito <> :id_alcada_limite_credito        ")},
         {{"valor_inicial", Value(1000.0)}, {"valor_final", Value(5000.0)}, {"id_alcada_limite_credito", Value(2.0)}},
         "1"},
        {"Qr_Alcada_Limite_Credito_Usuario",
         {QStringLiteral("select id_alcada_limite_credito_usuar"), QStringLiteral("  ,    id_alcada_limite_credito"),
          QStringLiteral("  ,    usuario"), QStringLiteral("  ,    operacao"),
          QStringLiteral("  from zeblo_ven.alcada_limite_credito_usuario"),
          QStringLiteral(" where id_alcada_limite_credito = :id_alcada_limite_credito"),
          QStringLiteral("  order by usuario asc")},
         {{"id_alcada_limite_credito", Value(1.0)}}},
        {"Qr_Alcada_Limite_Credito_UsuarioAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_ALCADA_LIMITE_CREDITO_USUAR.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Qr_Alcada_Limite_Credito_Usuario apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.ALCADA_LIMITE_CREDITO_USUARIO (ID_ALCADA_LIMITE_CREDITO_USUAR, "
                         "ID_ALCADA_LIMITE_CREDITO, USUARIO, OPERACAO) VALUES (:P1, :P2, :P3, :P4)")},
         {{"P1", Value(1.0)}, {"P2", Value(1.0)}, {"P3", Value("HARNESS")}, {"P4", Value("A")}}},
        {"ValidaUsuarioAlcada (employee)",
         {QStringLiteral("select u.username  "), QStringLiteral("   ,   f.nome     "),
          QStringLiteral("  from all_users u           "), QStringLiteral("   ,  zeblo_rh.funcionario f "),
          QStringLiteral("  where u.username        = f.username "), QStringLiteral("    and f.username        is not null "),
          QStringLiteral("    and upper(f.username) = upper(:username) ")},
         {{"username", Value("harness")}}},
        {"ValidaUsuarioAlcada (once per level)",
         {QStringLiteral("select usuario                                                           "),
          QStringLiteral("  from zeblo_ven.alcada_limite_credito_usuario                           "),
          QStringLiteral("  where upper(usuario)                = upper(:usuario)                  "),
          QStringLiteral("    and id_alcada_limite_credito      =:id_alcada_limite_credito         "),
          QStringLiteral("    and id_alcada_limite_credito_usuar<>:id_alcada_limite_credito_usuar  ")},
         {{"usuario", Value("harness")}, {"id_alcada_limite_credito", Value(1.0)}, {"id_alcada_limite_credito_usuar", Value(2.0)}},
         "HARNESS"},
        {"IncluiUsuarioAlcada search",
         {QString::fromUtf8("select u.username \"Usuário\"     ,   f.nome \"Nome\"           from all_users u              ,  "
                            "zeblo_rh.funcionario f   where u.username = f.username     and f.username  is not null     and "
                            "not exists (select 1                                   from "
                            "zeblo_ven.alcada_limite_credito_usuario                       where usuario= f.username          "
                            "                                   and id_alcada_limite_credito =1 ) ")},
         {}},
        {"Qr_Alcada_Limite_Credito_Usuario apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.ALCADA_LIMITE_CREDITO_USUARIO WHERE ID_ALCADA_LIMITE_CREDITO_USUAR = :P1")},
         {{"P1", Value(1.0)}}},
        {"Qr_Alcada_Limite_Credito apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.ALCADA_LIMITE_CREDITO WHERE ID_ALCADA_LIMITE_CREDITO = :P1")},
         {{"P1", Value(1.0)}}},
        {"CopiaRegrasAnaliseCredito",
         {QStringLiteral("BEGIN ZEBLO_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO(:P_CODIGO_EMPRESA,:P_ALCADA_"
                         "APROVAR_AVFINANCEIRA,:P_APROVAR_DESBLOQUEIO_INATIVOS,:P_APROVAR_DESBLOQ_INADIMPLENTE); COMMIT; END;")},
         {{"P_CODIGO_EMPRESA", Value(1)}, {"P_ALCADA_APROVAR_AVFINANCEIRA", Value(1)},
          {"P_APROVAR_DESBLOQUEIO_INATIVOS", Value(2)}, {"P_APROVAR_DESBLOQ_INADIMPLENTE", Value(0)}}},
        {"QParametroUsuarioCobranca",
         {QStringLiteral("SELECT *"), QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA"),
          QStringLiteral("WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"btn_Add_UsuarioClick search",
         {QString::fromUtf8("SELECT USERNAME \"Usuário\" FROM DBA_USERS U WHERE U.ACCOUNT_STATUS = 'OPEN' AND "
                            "U.DEFAULT_TABLESPACE = 'USERS' ")},
         {}, "HARNESS"},
        {"QParametroUsuarioCobranca apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (:P1, :P2)")},
         {{"P1", Value(1)}, {"P2", Value("HARNESS")}}},
        {"QParametroUsuarioCobranca apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA WHERE CODIGO_EMPRESA = :P1 AND USUARIO = :P2")},
         {{"P1", Value(1)}, {"P2", Value("HARNESS")}}},
        {"Q_EmpresaFilial",
         {QStringLiteral("SELECT * FROM ("), QStringLiteral("    SELECT"), QStringLiteral("      E.CODIGO_EMPRESA \"Codigo\","),
          QString::fromUtf8("      E.RAZAO_SOCIAL \"Razão_Social\","), QStringLiteral("      E.NOME_FANTASIA \"Nome Fantasia\","),
          QStringLiteral("      E.CGC \"CGC\","), QStringLiteral("      E.PARTICIPA_CREDITO_COBRANCA"),
          QStringLiteral("    FROM ZEBLO_FIS.EMPRESA E,"), QStringLiteral("         ZEBLO_FIS.EMPRESA S"),
          QStringLiteral("   WHERE S.CODIGO_EMPRESA (+) = E.EMPRESA_PLANO_CONTAS_ESPELHO"),
          QStringLiteral("     AND NOT EXISTS (SELECT 1 FROM ZEBLO_FIS.FILIAL F"),
          QStringLiteral("                      WHERE F.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA"),
          QStringLiteral("                     )"), QStringLiteral("ORDER BY  E.CODIGO_EMPRESA"), QStringLiteral(")")},
         {}, "1"},
        {"columnIncluirPropertiesEditValueChanged",
         {QStringLiteral("UPDATE ZEBLO_FIS.EMPRESA "), QStringLiteral(" SET PARTICIPA_CREDITO_COBRANCA = :PARTICIPA_CREDITO_COBRANCA"),
          QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"PARTICIPA_CREDITO_COBRANCA", Value(1)}, {"CODIGO_EMPRESA", Value(1)}}},
        {"btn_ClienteMacClick",
         {QString::fromUtf8("SELECT C.CODIGO_CLIENTE \"Código\",              C.RAZAO_SOCIAL  \"Razão Social\",         "
                            "C.NOME_FANTAZIA \"Fantasia\"         FROM ZEBLO_FIN.CLIENTE C                ORDER BY "
                            "C.CODIGO_CLIENTE")},
         {}},
        {"edtClienteMacExit", {QStringLiteral("SELECT NOME_FANTAZIA FROM ZEBLO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :1")},
         {{"1", Value(77.0)}}},
        {"TF_ParametrosVendaDetalheReprocessarMaiorAcumulo B_OKClick",
         {QStringLiteral(" BEGIN ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(:CLIENTE, :DATA_INICIO, :DATA_FIM);"),
          QStringLiteral("  COMMIT; end;")},
         {{"CLIENTE", Value(0)}, {"DATA_INICIO", Value::dateTime(tomorrowAt(0) - 5)}, {"DATA_FIM", Value::dateTime(tomorrowAt(0) - 2)}}},
        {"TF_ParametrosVendaDetalheReprocessarMaiorExposicao B_OKClick",
         {QStringLiteral(" BEGIN ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(:CLIENTE, :DATA_BASE);"),
          QStringLiteral("  COMMIT; end;")},
         {{"CLIENTE", Value(0)}, {"DATA_BASE", Value::dateTime(tomorrowAt(0) - 1)}}},
    };
    return list;
}

// The schema with a small fixture: company 1 with its parameters row, a category, an entity,
// a layout, an auto text, the configuration row; the user HARNESS and the role password.
void buildDatabase(const QString& path)
{
    data::SqliteConnection c;
    c.params().setValue(QStringLiteral("Database"), path);
    c.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("CreateUTF8"));
    services::installSuiteDialect(c, false);
    c.open();
    suitedb::createSchema(c);
    c.execScript(QStringLiteral(
        "INSERT INTO ZEBLO$CONFIG_ZEBLO (ID_CONFIG_ZEBLO, PLANO_CONTAS_UNIFICADO, CALCULO_FATURAMENTO) VALUES (1, 1, 'METODO_M');"
        "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz');"
        "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA, NUMERO_JOB_CANCEL_PEDIDO, NUMERO_JOB_MAIOR_EXPOSICAO) VALUES (1, 1, 2);"
        "INSERT INTO ZEBLO_VEN$CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, ATIVA) VALUES (1, 'Venda', 'V', 1);"
        "INSERT INTO ZEBLO_VEN$ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, ATIVA) VALUES (1, 1001, 'Transportes', 'J', 1);"
        "INSERT INTO ZEBLO_VEN$LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) VALUES (1, 'Layout', 1);"
        "INSERT INTO ZEBLO$PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO) VALUES (7, 'Liberação de preço');"
        "INSERT INTO ZEBLO$AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO) VALUES (7, 'Preço liberado', 7);"));
    services::createUser(c, QStringLiteral("HARNESS"), kPassword);
    services::setRolePassword(c, QStringLiteral("ZEBLO_USER"), kRolePassword);
    services::grantCompany(c, QStringLiteral("HARNESS"), 1);
}

TEST(StatementsTest, EveryTextRunsOnTheSuiteSchema)
{
    testing_support::TempFile file;
    ASSERT_NO_THROW(buildDatabase(file.path()));
    data::SqliteConnection c;
    c.params().setValue(QStringLiteral("Database"), file.path());
    c.params().setValue(QStringLiteral("User_Name"), QStringLiteral("harness"));
    c.params().setValue(QStringLiteral("Password"), kPassword);
    suitedb::installSuiteDialect(c);
    c.open();

    for (const Statement& s : statements()) {
        const QString sql = s.lines.join(u'\n');
        SCOPED_TRACE(std::string(s.origin) + ": " + sql.left(200).toStdString());
        if (s.pending) {
            std::cout << "[ PENDING  ] " << s.origin << ": " << s.pending << '\n';
            continue;
        }
        try {
            auto statement = c.prepare(sql);
            for (const auto& [name, value] : s.binds)
                statement->bind(name, value);
            statement->execute();
            if (s.expected) {
                ASSERT_TRUE(statement->next()) << "no row";
                const Value v = statement->value(0);
                EXPECT_EQ(v.isNumber() ? data::oracle::numberToText(v.toDouble()) : v.toText(),
                          QString::fromUtf8(s.expected));
            } else {
                while (statement->next()) {
                }
            }
        } catch (const data::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

} // namespace
