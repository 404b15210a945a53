/*
 * Puts the suite's dialect on a SQLite connection: the base Oracle dialect is installed for the
 * suite's schemas, the service routines are added to it, and two hooks handle login and SET ROLE.
 * The login hook also creates the session triggers that log changes to one parameter column. All
 * of this is set up before the connection opens.
 */
#include "suitedb/SuiteDatabase.h"

#include "data/sqlite/OracleRaw.h"
#include "suitedb/services/SuiteServices.h"

namespace suitedb {

namespace services {

QStringList suiteSchemas()
{
    return {QStringLiteral("ZEBLO"),     QStringLiteral("ZEBLO_VEN"), QStringLiteral("ZEBLO_FIN"),
            QStringLiteral("ZEBLO_FIS"), QStringLiteral("ZEBLO_MAT"), QStringLiteral("ZEBLO_GER"),
            QStringLiteral("ZEBLO_FRO"), QStringLiteral("ZEBLO_PCP"), QStringLiteral("ZEBLO_RH"),
            QStringLiteral("ZEBLO_NFE")};
}

void installHistoryTriggers(data::SqliteConnection& connection)
{
    const auto ready = data::oracle::runSqlite(
        connection,
        QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE name = 'ZEBLO$PARAMETRO_LOG') + "
                       "(SELECT count(*) FROM pragma_table_info('ZEBLO_VEN$PARAMETROS') "
                       " WHERE name = 'DADOS_ADICIONAIS_DANFE')"));
    if (ready.empty() || ready[0][0].toInt() != 2)
        return;
    // Session (TEMP) triggers: they exist while the connection is open, on any database file
    // that has the tables, whoever created it.
    const QString insertLog = QStringLiteral(
        "INSERT INTO ZEBLO$PARAMETRO_LOG (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, USUARIO, DATA_ALTERACAO, "
        "VALOR_ANTERIOR, VALOR_ATUAL) VALUES ('ZEBLO_VEN.PARAMETROS', 'DADOS_ADICIONAIS_DANFE', "
        "ORA_CONCAT('CODIGO_EMPRESA: ', NEW.CODIGO_EMPRESA), ORA_USER(), ORA_SYSDATE(), %1, "
        "NEW.DADOS_ADICIONAIS_DANFE);");
    // IS NOT compares nulls as values: a change from NULL to 'A' is logged, 'A' to 'A' is not. An
    // insert has no OLD row, so its previous value is a literal NULL. IF NOT EXISTS lets this run
    // again on the same connection.
    connection.execScript(
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS PARAMETROS_DANFE_ALTERADO "
                       "AFTER UPDATE OF DADOS_ADICIONAIS_DANFE ON main.ZEBLO_VEN$PARAMETROS "
                       "WHEN NEW.DADOS_ADICIONAIS_DANFE IS NOT OLD.DADOS_ADICIONAIS_DANFE BEGIN ") +
        insertLog.arg(QStringLiteral("OLD.DADOS_ADICIONAIS_DANFE")) + QStringLiteral(" END;") +
        QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS PARAMETROS_DANFE_INCLUIDO "
                       "AFTER INSERT ON main.ZEBLO_VEN$PARAMETROS "
                       "WHEN NEW.DADOS_ADICIONAIS_DANFE IS NOT NULL BEGIN ") +
        insertLog.arg(QStringLiteral("NULL")) + QStringLiteral(" END;"));
}

std::shared_ptr<data::oracle::Dialect> installSuiteDialect(data::SqliteConnection& connection, bool checkLogin)
{
    auto dialect = data::oracle::installDialect(connection, suiteSchemas());
    registerSessionServices(*dialect);
    registerJobServices(*dialect);
    registerProcessServices(*dialect);
    registerFunctionServices(*dialect);
    // The captured flag hides the function of the same name, hence the services:: qualifier. The
    // triggers are installed even when the password check is off.
    dialect->login = [checkLogin](data::SqliteConnection& c, const QString& user, const QString& password) {
        if (checkLogin)
            services::checkLogin(c, user, password);
        installHistoryTriggers(c);
    };
    dialect->setRole = [](data::SqliteConnection& c, data::oracle::Session&, const QString& role,
                          const QString& password) { services::checkRole(c, role, password); };
    // Returned so that a caller can still adjust it before opening, as the extension does with
    // loginWhenOpened.
    return dialect;
}

} // namespace services

void installSuiteDialect(data::SqliteConnection& connection)
{
    services::installSuiteDialect(connection, true);
}

} // namespace suitedb
