// zeblo-suitedb: creates the demo database and answers statements; bad input gives one line
// and a non-zero exit code.
#include "suitedb/services/ToolCommands.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const suitedb::services::ToolDefaults kDefaults{QStringLiteral("TOOLTESTR0LEPASSW0RD000000001"),
                                                QStringLiteral("senha-demo")};

struct ToolRun {
    int code;
    QStringList out;
    QStringList err;
};

ToolRun run(const QStringList& args)
{
    ToolRun r;
    r.code = suitedb::services::runTool(
        args, kDefaults, [&](const QString& l) { r.out << l; }, [&](const QString& l) { r.err << l; });
    return r;
}

class ServicesToolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        database = new testing_support::TempFile();
        const ToolRun created = run({QStringLiteral("create"), database->path(), QStringLiteral("--companies"),
                                 QStringLiteral("3"), QStringLiteral("--rows"), QStringLiteral("8")});
        ASSERT_EQ(created.code, 0) << created.err.join(u'\n').toStdString();
    }
    static void TearDownTestSuite()
    {
        delete database;
        database = nullptr;
    }

    static ToolRun sql(const QString& statement, QStringList extra = {})
    {
        QStringList args{QStringLiteral("sql"), database->path(), statement, QStringLiteral("--user"),
                         QStringLiteral("vendas"), QStringLiteral("--password"), kDefaults.demoUserPassword};
        return run(args + extra);
    }

    static testing_support::TempFile* database;
};

testing_support::TempFile* ServicesToolTest::database = nullptr;

TEST_F(ServicesToolTest, QueriesPrintAHeaderAndOneTabSeparatedLinePerRow)
{
    const ToolRun r = sql(QStringLiteral("SELECT 1 \"Um\", NULL VAZIO, 'a' || CHR_TAB TEXTO, 2.5 X FROM (SELECT '\t' CHR_TAB FROM DUAL) "
                                     "UNION ALL SELECT 2, NULL, 'linha' || NULL, NULL FROM DUAL"));
    ASSERT_EQ(r.code, 0) << r.err.join(u'\n').toStdString();
    EXPECT_EQ(r.out, (QStringList{QStringLiteral("Um\tVAZIO\tTEXTO\tX"), QStringLiteral("1\t\ta\\t\t2.5"),
                                  QStringLiteral("2\t\tlinha\t")}));
}

TEST_F(ServicesToolTest, DatesPrintInTheModulesFormatWithTheTimeWhenThereIsOne)
{
    const ToolRun r = sql(QStringLiteral(
        "SELECT TO_DATE('15/12/2026 08:50:31', 'DD/MM/YYYY HH24:MI:SS') QUANDO, TRUNC(TO_DATE('15/12/2026', 'DD/MM/YYYY')) + 1 DIA, "
        "TO_DATE('15/12/2026', 'DD/MM/YYYY') - TO_DATE('10/12/2026', 'DD/MM/YYYY') DIAS, "
        "NVL(MAX(CREATED), SYSDATE) - MAX(CREATED) ZERO FROM DBA_USERS"));
    ASSERT_EQ(r.code, 0) << r.err.join(u'\n').toStdString();
    EXPECT_EQ(r.out, (QStringList{QStringLiteral("QUANDO\tDIA\tDIAS\tZERO"),
                                  QStringLiteral("15/12/2026 08:50:31\t16/12/2026\t5\t0")}));
}

TEST_F(ServicesToolTest, TheSessionIsPreparedAsTheModulePreparesIt)
{
    const ToolRun r = sql(QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA, user \"USER\" from dual"),
                      {QStringLiteral("--company"), QStringLiteral("2"), QStringLiteral("--role-password"),
                       kDefaults.demoRolePassword});
    ASSERT_EQ(r.code, 0) << r.err.join(u'\n').toStdString();
    EXPECT_EQ(r.out, (QStringList{QStringLiteral("EMPRESA\tUSER"), QStringLiteral("2\tVENDAS")}));
}

TEST(ServicesTool, CreateTakesTheRolePasswordFromTheEnvironment)
{
    testing_support::TempFile file;
    qputenv("ZEBLO_ROLE_PASSWORD", "ENVIRONMENTR0LEPASSW0RD000001");
    const ToolRun created = run({QStringLiteral("create"), file.path(), QStringLiteral("--companies"), QStringLiteral("3"),
                                 QStringLiteral("--rows"), QStringLiteral("8")});
    qunsetenv("ZEBLO_ROLE_PASSWORD");
    ASSERT_EQ(created.code, 0) << created.err.join(u'\n').toStdString();
    const auto sqlWithRole = [&](const char* role) {
        return run({QStringLiteral("sql"), file.path(), QStringLiteral("select 1 X from dual"), QStringLiteral("--user"),
                    QStringLiteral("vendas"), QStringLiteral("--password"), kDefaults.demoUserPassword,
                    QStringLiteral("--role-password"), QString::fromLatin1(role)})
            .code;
    };
    EXPECT_EQ(sqlWithRole("ENVIRONMENTR0LEPASSW0RD000001"), 0);
    EXPECT_NE(sqlWithRole("TOOLTESTR0LEPASSW0RD000000001"), 0);
}

TEST_F(ServicesToolTest, BadInputGivesOneLineAndANonZeroExit)
{
    struct Case {
        const char* why;
        QStringList args;
        int code;
        const char* messageStart;
    };
    const QString path = database->path();
    const Case cases[] = {
        {"no command", {}, 2, "zeblo-suitedb: informe o comando"},
        {"unknown command", {QStringLiteral("apagar")}, 2, "zeblo-suitedb: comando desconhecido: apagar"},
        {"unknown option", {QStringLiteral("create"), QStringLiteral("/tmp/x.db"), QStringLiteral("--nada"), QStringLiteral("1")},
         2, "zeblo-suitedb: opção desconhecida: --nada"},
        {"option without value", {QStringLiteral("create"), QStringLiteral("/tmp/x.db"), QStringLiteral("--rows")}, 2,
         "zeblo-suitedb: a opção --rows precisa de um valor"},
        {"scale not a number", {QStringLiteral("create"), QStringLiteral("/tmp/x.db"), QStringLiteral("--rows"), QStringLiteral("dez")},
         2, "zeblo-suitedb: --rows precisa de um número inteiro positivo"},
        {"existing file", {QStringLiteral("create"), path}, 1, "zeblo-suitedb: O arquivo"},
        {"no credentials", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual")}, 2,
         "zeblo-suitedb: informe o usuário e a senha"},
        {"wrong password", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual"), QStringLiteral("--user"),
                            QStringLiteral("vendas"), QStringLiteral("--password"), QStringLiteral("x")},
         1, "zeblo-suitedb: ORA-01017"},
        {"missing database", {QStringLiteral("sql"), path + QStringLiteral(".nada"), QStringLiteral("select 1 from dual"),
                              QStringLiteral("--user"), QStringLiteral("vendas"), QStringLiteral("--password"), QStringLiteral("x")},
         1, "zeblo-suitedb: O banco de dados"},
        {"wrong role password", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual"), QStringLiteral("--user"),
                                 QStringLiteral("vendas"), QStringLiteral("--password"), kDefaults.demoUserPassword,
                                 QStringLiteral("--role-password"), QStringLiteral("ERRADA")},
         1, "zeblo-suitedb: ORA-01979"},
        {"bad statement", {QStringLiteral("sql"), path, QStringLiteral("select nada from dual"), QStringLiteral("--user"),
                           QStringLiteral("vendas"), QStringLiteral("--password"), kDefaults.demoUserPassword},
         1, "zeblo-suitedb: ORA-00904"},
        {"unbound variable", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual where 1 = :V"), QStringLiteral("--user"),
                              QStringLiteral("vendas"), QStringLiteral("--password"), kDefaults.demoUserPassword},
         1, "zeblo-suitedb: ORA-01008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.out.isEmpty());
        ASSERT_EQ(r.err.size(), 1) << r.err.join(u'\n').toStdString();
        EXPECT_TRUE(r.err[0].startsWith(QString::fromUtf8(c.messageStart))) << r.err[0].toStdString();
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x.db")));
}

TEST_F(ServicesToolTest, StatementsThatChangeDataReportTheRowsAffected)
{
    const ToolRun r = sql(QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS SET CONDICAO_DESCONTO = 'C' WHERE CODIGO_EMPRESA = 1"));
    ASSERT_EQ(r.code, 0) << r.err.join(u'\n').toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, QStringList{QStringLiteral("1 linha(s) afetada(s)")});
}

TEST_F(ServicesToolTest, RunJobsRunsTheDueJobs)
{
    ASSERT_EQ(sql(QStringLiteral("BEGIN ZEBLO.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(77, SYSDATE - 1, 'SYSDATE + 1', "
                                 "' begin ZEBLO_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES; COMMIT; end; '); END;"))
                  .code,
              0);
    const ToolRun r = run({QStringLiteral("run-jobs"), database->path(), QStringLiteral("--user"), QStringLiteral("vendas"),
                           QStringLiteral("--password"), kDefaults.demoUserPassword});
    ASSERT_EQ(r.code, 0) << r.err.join(u'\n').toStdString();
    EXPECT_EQ(r.out, QStringList{QStringLiteral("1 job(s) executado(s) sem erro")});
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) N FROM DBA_JOBS WHERE JOB = 77 AND LAST_DATE IS NOT NULL AND NEXT_DATE > SYSDATE")).out,
              (QStringList{QStringLiteral("N"), QStringLiteral("1")}));
}

} // namespace
