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

// The "Pedido" tab's weekday table: the general rows, a region's or a product line's.
QStringList pedidoTabelaHorarios()
{
    const QString colunas = QString::fromUtf8(
        "SELECT DISTINCT P.ID_PARAMETROS_DT_ENTREGA_PED, P.CODIGO_EMPRESA, P.DIA_SEMANA, P.ATE_HORARIO, P.ATE_NUMERO_DIAS,"
        " P.APOS_HORARIO, P.APOS_NUMERO_DIAS, P.SEQUENCIAL_REGIAO_VENDA, P.SEQUENCIAL_LINHA,"
        " SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(P.ATE_HORARIO), 1, 5) DESC_ATE_HORARIO,"
        " SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(P.APOS_HORARIO), 1, 5) DESC_APOS_HORARIO,"
        " DECODE(P.DIA_SEMANA, 1, 'Domingo', 2, 'Segunda-Feira', 3, 'Terça-Feira', 4, 'Quarta-Feira', 5, 'Quinta-Feira',"
        " 6, 'Sexta-Feira', 7, 'Sábado') DESCRICAO_SEMANA");
    return {colunas,
            QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P"),
            QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("   AND P.SEQUENCIAL_REGIAO_VENDA IS NULL"),
            QStringLiteral("   AND P.SEQUENCIAL_LINHA IS NULL"),
            QStringLiteral("   AND :SEQUENCIAL_LINHA = 0"),
            QStringLiteral("   AND :SEQUENCIAL_REGIAO_VENDA = 0"),
            QStringLiteral(" UNION"),
            colunas,
            QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_FIN.REGIAO_VENDA RV"),
            QStringLiteral(" WHERE RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA"),
            QStringLiteral("   AND P.SEQUENCIAL_LINHA IS NULL"),
            QStringLiteral("   AND P.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA"),
            QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral(" UNION"),
            colunas,
            QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_VEN.LINHA L"),
            QStringLiteral(" WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"),
            QStringLiteral("   AND P.SEQUENCIAL_REGIAO_VENDA IS NULL"),
            QStringLiteral("   AND P.SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA"),
            QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral(" ORDER BY DIA_SEMANA")};
}

// The general weekday table that "Ativar" inserts for a company without one.
QStringList pedidoInserirDataEntregaGeral()
{
    QStringList sql{QStringLiteral("BEGIN"), QStringLiteral("  FOR R IN (SELECT 1 NOVA FROM DUAL"),
                    QStringLiteral("             WHERE NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P"),
                    QStringLiteral("                                WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                    QStringLiteral("                                  AND P.SEQUENCIAL_REGIAO_VENDA IS NULL)) LOOP")};
    for (int dia = 1; dia <= 7; ++dia)
        sql << QStringLiteral("    INSERT INTO ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA,"
                              " DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS)")
            << QStringLiteral("    VALUES (ZEBLO_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, :CODIGO_EMPRESA, %1, %2/24, %3, %2/24, %4);")
                   .arg(dia)
                   .arg(dia == 7 ? 11 : 17)
                   .arg(dia == 7 ? 2 : 1)
                   .arg(dia == 7 ? 3 : 2);
    sql << QStringLiteral("  END LOOP;") << QStringLiteral("  COMMIT;") << QStringLiteral("END;");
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
        // Editor, "Pedido" tab: the child lists, the delivery-date table, the searches and the code fields
        {"Q_ExcecaoPorAgenteVendas",
         {QStringLiteral("select p.* , r.nome_fantasia nome_fantasia from zeblo_ven.parametros_excecao_agente_can p , "
                         "zeblo_fin.representante r where r.codigo_representante = p.codigo_representante and "
                         "p.codigo_empresa = :codigo_empresa order by p.codigo_representante")},
         {{"codigo_empresa", Value(1.0)}}},
        {"Q_ExcecaoPorAgenteVendasAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PARAMETROS_EXCECAO_AGT_CAN.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_ExcecaoPorAgenteVendas apply (insert)",
         {QStringLiteral("INSERT INTO zeblo_ven.parametros_excecao_agente_can (ID_PARAMETROS_EXCECAO_AGT_CAN, CODIGO_EMPRESA, "
                         "CODIGO_REPRESENTANTE, DIAS_CANCELAMENTO) VALUES (:P1, :P2, :P3, :P4)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value(1)}, {"P4", Value(0)}}},
        {"Q_ExcecaoPorAgenteVendas apply (update)",
         {QStringLiteral("UPDATE zeblo_ven.parametros_excecao_agente_can SET DIAS_CANCELAMENTO = :P1 WHERE "
                         "ID_PARAMETROS_EXCECAO_AGT_CAN = :P2")},
         {{"P1", Value(9)}, {"P2", Value(1.0)}}},
        {"Q_ExcecaoPorAgenteVendas apply (delete)",
         {QStringLiteral("DELETE FROM zeblo_ven.parametros_excecao_agente_can WHERE ID_PARAMETROS_EXCECAO_AGT_CAN = :P1")},
         {{"P1", Value(1.0)}}},
        {"btnAdicionarExcecaoAgenteClick search",
         {QString::fromUtf8("SELECT r.codigo_representante \"Código\", r.nome_fantasia \"Nome\" FROM zeblo_fin.representante r, "
                            "zeblo_ven.v_entidade e WHERE r.id_entidade = e.id_entidade AND NOT EXISTS (SELECT 1 FROM "
                            "zeblo_ven.parametros_excecao_agente_can p WHERE p.codigo_representante = r.codigo_representante "
                            "AND p.codigo_empresa = 1) ORDER BY r.codigo_representante")},
         {}},
        {"btnAdicionarExcecaoAgenteClick (name)",
         {QStringLiteral("SELECT NOME_FANTASIA FROM ZEBLO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :1")},
         {{"1", Value(1.0)}}},
        {"Q_InserirDataEntregaGeral", pedidoInserirDataEntregaGeral(), {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_InserirDataEntregaGeral (the general rows exist)",
         {QStringLiteral("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = 1 AND DIA_SEMANA = 7 "
                         "AND APOS_NUMERO_DIAS = 3")},
         {}, "1"},
        {"Q_InserirDataEntregaGeral (again: nothing)", pedidoInserirDataEntregaGeral(), {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_InserirExcecaoDataEntrega",
         {QStringLiteral("BEGIN"),
          QStringLiteral("  FOR R IN (SELECT P.DIA_SEMANA, P.ATE_HORARIO, P.ATE_NUMERO_DIAS, P.APOS_HORARIO, P.APOS_NUMERO_DIAS"),
          QStringLiteral("              FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P"),
          QStringLiteral("             WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
          QStringLiteral("               AND P.SEQUENCIAL_REGIAO_VENDA IS NULL"),
          QStringLiteral("               AND P.SEQUENCIAL_LINHA IS NULL"),
          QStringLiteral("             ORDER BY P.DIA_SEMANA) LOOP"),
          QStringLiteral("    INSERT INTO ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA, "
                         "DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS, SEQUENCIAL_REGIAO_VENDA, "
                         "SEQUENCIAL_LINHA)"),
          QStringLiteral("    VALUES (ZEBLO_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, :CODIGO_EMPRESA, R.DIA_SEMANA, "
                         "R.ATE_HORARIO, R.ATE_NUMERO_DIAS, R.APOS_HORARIO, R.APOS_NUMERO_DIAS, "
                         "DECODE(:SEQUENCIAL_REGIAO_VENDA, 0, NULL, :SEQUENCIAL_REGIAO_VENDA), "
                         "DECODE(:SEQUENCIAL_LINHA, 0, NULL, :SEQUENCIAL_LINHA));"),
          QStringLiteral("  END LOOP;"), QStringLiteral("  COMMIT;"), QStringLiteral("END;")},
         {{"CODIGO_EMPRESA", Value(1)}, {"SEQUENCIAL_REGIAO_VENDA", Value(1)}, {"SEQUENCIAL_LINHA", Value(0)}}},
        {"Q_InserirExcecaoDataEntrega (the region's rows)",
         {QStringLiteral("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE SEQUENCIAL_REGIAO_VENDA = 1 AND "
                         "SEQUENCIAL_LINHA IS NULL")},
         {}, "7"},
        {"Q_TabelaHorariosDataEntrega", pedidoTabelaHorarios(),
         {{"CODIGO_EMPRESA", Value(1)}, {"SEQUENCIAL_LINHA", Value(0)}, {"SEQUENCIAL_REGIAO_VENDA", Value(1)}}},
        {"Q_TabelaHorariosDataEntrega apply (update)",
         {QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED SET ATE_HORARIO = :P1, ATE_NUMERO_DIAS = :P2, "
                         "APOS_HORARIO = :P3, APOS_NUMERO_DIAS = :P4 WHERE ID_PARAMETROS_DT_ENTREGA_PED = :P5")},
         {{"P1", Value(0.4375)}, {"P2", Value(3)}, {"P3", Value(0.4375)}, {"P4", Value(4)}, {"P5", Value(1.0)}}},
        {"Q_DescricaoAbaDataEntrega",
         {QStringLiteral("SELECT 0 INDICE, 0 SEQUENCIAL, 'Geral' DESCRICAO FROM DUAL"), QStringLiteral(" UNION ALL"),
          QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY R.NOME, R.SEQUENCIAL_REGIAO_VENDA) INDICE,"),
          QStringLiteral("       R.SEQUENCIAL_REGIAO_VENDA SEQUENCIAL, R.NOME DESCRICAO"),
          QStringLiteral("  FROM (SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME"),
          QStringLiteral("          FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_FIN.REGIAO_VENDA RV"),
          QStringLiteral("         WHERE RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA"),
          QStringLiteral("           AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA) R"), QStringLiteral(" UNION ALL"),
          QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY X.DESCRICAO, X.SEQUENCIAL_LINHA) INDICE,"),
          QStringLiteral("       X.SEQUENCIAL_LINHA SEQUENCIAL, X.DESCRICAO DESCRICAO"),
          QStringLiteral("  FROM (SELECT DISTINCT L.SEQUENCIAL_LINHA, L.DESCRICAO"),
          QStringLiteral("          FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_VEN.LINHA L"),
          QStringLiteral("         WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"),
          QStringLiteral("           AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA) X"), QStringLiteral(" ORDER BY 1")},
         {{"CODIGO_EMPRESA", Value(1)}}, "0"},
        {"btnAdicionarExcecaoRegiaoVendaClick search (lines)",
         {QString::fromUtf8("SELECT L.CODIGO_LINHA \"Código\",        L.DESCRICAO  \"Descrição\"   FROM ZEBLO_VEN.LINHA L  "
                            "WHERE NOT EXISTS (SELECT 1                      FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P  "
                            "                   WHERE P.CODIGO_EMPRESA = 1                      AND P.SEQUENCIAL_LINHA = "
                            "L.SEQUENCIAL_LINHA )   ORDER BY L.DESCRICAO  ASC ")},
         {}},
        {"btnAdicionarExcecaoRegiaoVendaClick (line's sequence)",
         {QStringLiteral("SELECT SEQUENCIAL_LINHA FROM ZEBLO_VEN.LINHA WHERE CODIGO_LINHA = :1")}, {{"1", Value(101.0)}}},
        {"btnAdicionarExcecaoRegiaoVendaClick search (regions)",
         {QString::fromUtf8("SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\",        RV.NOME \"Descrição\"   FROM "
                            "ZEBLO_FIN.REGIAO_VENDA RV  WHERE RV.CODIGO_EMPRESA =  1 AND NOT EXISTS (SELECT 1 FROM "
                            "ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE P.CODIGO_EMPRESA = RV.CODIGO_EMPRESA AND "
                            "P.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA)  ORDER BY RV.NOME ")},
         {}},
        {"btnExcluirExcecaoRegiaoVendaClick (line)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
                         "SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA")},
         {{"CODIGO_EMPRESA", Value(1)}, {"SEQUENCIAL_LINHA", Value(11)}}},
        {"btnExcluirExcecaoRegiaoVendaClick (region)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
                         "SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA")},
         {{"CODIGO_EMPRESA", Value(1)}, {"SEQUENCIAL_REGIAO_VENDA", Value(1)}}},
        {"cxDBCheckBox1PropertiesEditValueChanged (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_ExcecoesUsuarioDataEntrega",
         {QStringLiteral("SELECT ID_USUARIO_EXCECAO_DT_ENTREGA, CODIGO_EMPRESA, USUARIO FROM "
                         "ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_ExcecoesUsuarioDataEntregaAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_USUARIO_EXCECAO_DT_ENTREGA.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"SpeedButton45Click search",
         {QString::fromUtf8("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   AND NOT "
                            "EXISTS(SELECT 1 FROM ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA PC WHERE PC.USUARIO = F.USERNAME AND "
                            "PC.CODIGO_EMPRESA = 1)")},
         {}},
        {"Q_ExcecoesUsuarioDataEntrega apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA (ID_USUARIO_EXCECAO_DT_ENTREGA, CODIGO_EMPRESA, "
                         "USUARIO) VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_ExcecoesUsuarioDataEntrega apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA WHERE ID_USUARIO_EXCECAO_DT_ENTREGA = :P1")},
         {{"P1", Value(1.0)}}},
        {"Q_ExcecoesUsuarioPedidos",
         {QStringLiteral("SELECT ID_USUARIO_EXCECAO_HORARIO, CODIGO_EMPRESA, USUARIO, HORARIO_INICIAL, HORARIO_FINAL, "
                         "TO_CHAR(HORARIO_INICIAL, 'HH24:MI') DESC_HORARIO_INICIAL, TO_CHAR(HORARIO_FINAL,   'HH24:MI') "
                         "DESC_HORARIO_FINAL FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_ExcecoesUsuarioPedidosAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_USUARIO_EXCECAO_HORARIO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_ExcecoesUsuarioPedidos apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.USUARIO_EXCECAO_HORARIO (ID_USUARIO_EXCECAO_HORARIO, CODIGO_EMPRESA, USUARIO, "
                         "HORARIO_INICIAL, HORARIO_FINAL) VALUES (:P1, :P2, :P3, :P4, :P5)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}, {"P4", Value::dateTime(0.25)},
          {"P5", Value::dateTime(0.75)}}},
        {"Q_ExcecoesUsuarioPedidos (hours as text)",
         {QStringLiteral("SELECT TO_CHAR(HORARIO_FINAL, 'HH24:MI') FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO WHERE "
                         "ID_USUARIO_EXCECAO_HORARIO = 1")},
         {}, "18:00"},
        {"btnUsuarioClick search",
         {QString::fromUtf8("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL AND "
                            "F.CODIGO_EMPRESA = 1  AND NOT EXISTS(SELECT 1 FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO UE WHERE "
                            "UE.USUARIO = F.USERNAME)")},
         {}},
        {"edtUsuarioExit", {QStringLiteral("SELECT USERNAME FROM ZEBLO_RH.FUNCIONARIO WHERE USERNAME = :1")},
         {{"1", Value("HARNESS")}}},
        {"edtUsuarioExit (employee of the company)",
         {QStringLiteral("SELECT 1 FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME = :USUARIO AND F.CODIGO_EMPRESA = "
                         ":CODIGO_EMPRESA")},
         {{"USUARIO", Value("HARNESS")}, {"CODIGO_EMPRESA", Value(1)}}},
        {"edtUsuarioExit (exception elsewhere)",
         {QStringLiteral("SELECT UE.CODIGO_EMPRESA FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO UE WHERE UE.USUARIO = :USUARIO AND "
                         "UE.ID_USUARIO_EXCECAO_HORARIO <> :ID_USUARIO_EXCECAO_HORARIO")},
         {{"USUARIO", Value("HARNESS")}, {"ID_USUARIO_EXCECAO_HORARIO", Value(2.0)}}, "1"},
        {"Q_ExcecoesUsuarioPedidos apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO WHERE ID_USUARIO_EXCECAO_HORARIO = :P1")},
         {{"P1", Value(1.0)}}},
        {"Q_UsuarioFormaExpedicao",
         {QStringLiteral("SELECT UFE.ID_USUARIO_FORMA_EXPEDICAO , UFE.CODIGO_EMPRESA , UFE.USUARIO FROM "
                         "ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO UFE , ZEBLO_VEN.PARAMETROS P WHERE UFE.CODIGO_EMPRESA = "
                         "P.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_UsuarioFormaExpedicaoAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_USUARIO_FORMA_EXPEDICAO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"btn_adicionarUsuarioExpedicaoClick search",
         {QString::fromUtf8("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE TRIM(F.USERNAME) IS NOT NULL   AND "
                            "NOT EXISTS(SELECT 1 FROM ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO UFE WHERE UFE.USUARIO = F.USERNAME AND "
                            "UFE.CODIGO_EMPRESA = 1)   ORDER BY F.USERNAME ")},
         {}},
        {"Q_UsuarioFormaExpedicao apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO (ID_USUARIO_FORMA_EXPEDICAO, CODIGO_EMPRESA, USUARIO) "
                         "VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_UsuarioFormaExpedicao apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO WHERE ID_USUARIO_FORMA_EXPEDICAO = :P1")},
         {{"P1", Value(1.0)}}},
        {"B_EspecieCobrancaClick",
         {QString::fromUtf8("SELECT /*PRG#4512*/ ID_ESPECIE_COBRANCA \"Espécie Cobrança\", descricao \"Descrição\" FROM "
                            "ZEBLO_FIN.ESPECIE_COBRANCA ")},
         {}},
        {"edt_EspecieCobrancaExit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :1")}, {{"1", Value(1.0)}}},
        {"b_indice_taxaClick",
         {QString::fromUtf8("SELECT /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" FROM zeblo_fin.indice ")}, {}},
        {"DBEdit20Exit", {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.INDICE WHERE CODIGO_INDICE = :1")}, {{"1", Value(1.0)}}},
        {"btnAPIIntegracaoSMSClick / btnAPIIntegracaoLinkCurtoClick",
         {QString::fromUtf8("SELECT I.ID_INTEGRACAO_API \"Código\"       ,I.NOME              \"Descrição\"   FROM "
                            "ZEBLO_MAT.INTEGRACAO_API I   ORDER BY I.NOME ASC ")},
         {}},
        {"edtAPIIntegracaoSMSExit / edtAPIIntegracaoLinkCurtoExit",
         {QStringLiteral("SELECT NOME FROM ZEBLO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :1")}, {{"1", Value(1.0)}}},
        {"btnAutoTextoSMSClick (and the e-mail and price-release texts)",
         {QString::fromUtf8("SELECT AT.ID_AUTO_TEXTO \"Código\"        ,AT.NOME \"Nome\"    FROM ZEBLO.AUTO_TEXTO AT    "
                            "WHERE AT.ID_PROCESSO_NOTIFICACAO = 7  ORDER BY AT.NOME ASC ")},
         {}},
        {"edtAutoTextoSMSExit (and the e-mail and price-release texts)",
         {QStringLiteral("SELECT NOME FROM ZEBLO.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :1"),
          QStringLiteral("AND (ID_PROCESSO_NOTIFICACAO = 7)")},
         {{"1", Value(7.0)}}, "Preço liberado"},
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
        "INSERT INTO ZEBLO$AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO) VALUES (7, 'Preço liberado', 7);"
        "INSERT INTO ZEBLO_FIN$REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, CODIGO_EMPRESA, NOME) VALUES (1, 1, 'Norte');"
        "INSERT INTO ZEBLO_VEN$LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (11, 101, 'Suínos');"
        "INSERT INTO ZEBLO_FIN$REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, NOME_FANTASIA, ID_ENTIDADE) VALUES (1, 'Agente', 'Agente', 1);"
        "INSERT INTO ZEBLO_RH$FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CODIGO_EMPRESA) VALUES (1, 'Harness', 'HARNESS', 1);"));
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
