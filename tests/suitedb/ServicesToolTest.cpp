// zeblo-suitedb: creates the demo database and answers statements; bad input gives one line
// and a non-zero exit code.
#include "suitedb/services/ToolCommands.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The role's password comes first, then the demo user's; create falls back on them when the
// environment gives none. The empty third member stands for a tool without a terminal to ask on.
const suitedb::services::ToolDefaults kDefaults{QStringLiteral("TOOLTESTR0LEPASSW0RD000000001"),
                                                QStringLiteral("senha-demo"), {}};

// What one run left behind. In these tests code 0 is success, 1 a request that failed while being
// carried out, such as a refused login, and 2 a command line or password input that cannot be
// used. err is not limited to errors: the count of changed rows goes there too.
struct ToolRun {
    int code;
    QStringList out;
    QStringList err;
};

// The passwords reach the tool through its environment (or its terminal), set for one run.
using Environment = std::vector<std::pair<const char*, QString>>;

// Calls the tool inside the test process, with two callbacks that collect its lines. The variables
// are process-wide, so they are set just before the call and removed after it; otherwise a
// password would leak into the next run, and the cases without one would pass for the wrong
// reason.
ToolRun run(const QStringList& args, const Environment& environment = {},
            const suitedb::services::ToolDefaults& defaults = kDefaults)
{
    for (const auto& [name, value] : environment)
        qputenv(name, value.toUtf8());
    ToolRun r;
    r.code = suitedb::services::runTool(
        args, defaults, [&](const QString& l) { r.out << l; }, [&](const QString& l) { r.err << l; });
    for (const auto& [name, value] : environment)
        qunsetenv(name);
    return r;
}

// Built from kDefaults, which must stay above it: objects in one source file are initialised in
// the order they are written.
const Environment kUserPassword = {{"ZEBLO_DB_PASSWORD", kDefaults.demoUserPassword}};

// The tests share one database, created by the tool itself, and do not get copies. Changes made by
// one test stay for the others, so a new test should use its own job number and not count on
// untouched rows.
class ServicesToolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        database = new testing_support::TempFile();
        // No environment is passed, so the accounts get the passwords of kDefaults, which the
        // later runs use to log in.
        const ToolRun created = run({QStringLiteral("create"), database->path(), QStringLiteral("--companies"),
                                 QStringLiteral("3"), QStringLiteral("--rows"), QStringLiteral("8")});
        ASSERT_EQ(created.code, 0) << created.err.join(u'\n').toStdString();
    }
    static void TearDownTestSuite()
    {
        delete database;
        database = nullptr;
    }

    // Runs one statement as vendas with the right password. Further options go after the user, and
    // passing another environment replaces the password instead of adding to it.
    static ToolRun sql(const QString& statement, QStringList extra = {}, const Environment& environment = kUserPassword)
    {
        QStringList args{QStringLiteral("sql"), database->path(), statement, QStringLiteral("--user"), QStringLiteral("vendas")};
        return run(args + extra, environment);
    }

    static testing_support::TempFile* database;
};

testing_support::TempFile* ServicesToolTest::database = nullptr;

TEST_F(ServicesToolTest, QueriesPrintAHeaderAndOneTabSeparatedLinePerRow)
{
    // The inner query supplies a real tab character, which must be printed as backslash and t,
    // because a tab separates the columns. Null prints as nothing, so the second line ends in a
    // tab. Joining 'linha' to NULL gives 'linha', as in Oracle, and the header comes from the
    // first SELECT with the quoted name in its own case.
    const ToolRun r = sql(QStringLiteral("SELECT 1 \"Um\", NULL VAZIO, 'a' || CHR_TAB TEXTO, 2.5 X FROM (SELECT '\t' CHR_TAB FROM DUAL) "
                                     "UNION ALL SELECT 2, NULL, 'linha' || NULL, NULL FROM DUAL"));
    ASSERT_EQ(r.code, 0) << r.err.join(u'\n').toStdString();
    EXPECT_EQ(r.out, (QStringList{QStringLiteral("Um\tVAZIO\tTEXTO\tX"), QStringLiteral("1\t\ta\\t\t2.5"),
                                  QStringLiteral("2\t\tlinha\t")}));
}

TEST_F(ServicesToolTest, DatesPrintInTheModulesFormatWithTheTimeWhenThereIsOne)
{
    // The kind of each result has to survive the expression. A date plus 1 is still a date,
    // 16/12/2026, printed without a time because it falls on midnight. A date minus a date is a
    // number: 15 - 10 = 5. The last column checks the same through NVL and MAX, and it would print
    // empty if CREATED were null.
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
    // The role's password comes from the environment and the company from an option; both have to
    // be applied before the statement runs for Get_Empresa to return 2.
    const ToolRun r = sql(QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA, user \"USER\" from dual"),
                          {QStringLiteral("--company"), QStringLiteral("2")},
                          {kUserPassword[0], {"ZEBLO_ROLE_PASSWORD", kDefaults.demoRolePassword}});
    ASSERT_EQ(r.code, 0) << r.err.join(u'\n').toStdString();
    EXPECT_EQ(r.out, (QStringList{QStringLiteral("EMPRESA\tUSER"), QStringLiteral("2\tVENDAS")}));
}

TEST(ServicesTool, CreateTakesThePasswordsFromTheEnvironment)
{
    // Uses its own file, because the passwords differ from those of the shared database.
    testing_support::TempFile file;
    const ToolRun created = run({QStringLiteral("create"), file.path(), QStringLiteral("--companies"), QStringLiteral("3"),
                                 QStringLiteral("--rows"), QStringLiteral("8")},
                                {{"ZEBLO_ROLE_PASSWORD", QStringLiteral("ENVIRONMENTR0LEPASSW0RD000001")},
                                 {"ZEBLO_DB_PASSWORD", QStringLiteral("senha do ambiente")}});
    ASSERT_EQ(created.code, 0) << created.err.join(u'\n').toStdString();
    // Returns just the exit code; both passwords are sent each time, so one can be wrong while the
    // other is right.
    const auto sqlWith = [&](const QString& user, const QString& role) {
        return run({QStringLiteral("sql"), file.path(), QStringLiteral("select 1 X from dual"), QStringLiteral("--user"),
                    QStringLiteral("vendas")},
                   {{"ZEBLO_DB_PASSWORD", user}, {"ZEBLO_ROLE_PASSWORD", role}})
            .code;
    };
    EXPECT_EQ(sqlWith(QStringLiteral("senha do ambiente"), QStringLiteral("ENVIRONMENTR0LEPASSW0RD000001")), 0);
    // The default passwords must fail one at a time: this shows that the environment replaced both
    // of them at creation, and that each is really checked.
    EXPECT_NE(sqlWith(QStringLiteral("senha do ambiente"), kDefaults.demoRolePassword), 0);
    EXPECT_NE(sqlWith(kDefaults.demoUserPassword, QStringLiteral("ENVIRONMENTR0LEPASSW0RD000001")), 0);
}

// Without ZEBLO_DB_PASSWORD the password is asked on the terminal (the executable reads it there
// without echo); --ask-role-password asks the role's too.
TEST_F(ServicesToolTest, WithoutTheEnvironmentThePasswordsAreAskedOnTheTerminal)
{
    QStringList prompts;
    suitedb::services::ToolDefaults withTerminal = kDefaults;
    // Records the prompts and answers by their text: the one that mentions "papel" gets the role's
    // password, the other the user's.
    withTerminal.askPassword = [&](const QString& prompt) -> std::optional<QString> {
        prompts << prompt;
        return prompt.contains(QStringLiteral("papel")) ? kDefaults.demoRolePassword : kDefaults.demoUserPassword;
    };
    const ToolRun r = run({QStringLiteral("sql"), database->path(), QStringLiteral("select user \"USER\" from dual"),
                           QStringLiteral("--user"), QStringLiteral("vendas"), QStringLiteral("--ask-role-password")},
                          {}, withTerminal);
    ASSERT_EQ(r.code, 0) << r.err.join(u'\n').toStdString();
    EXPECT_EQ(r.out, (QStringList{QStringLiteral("USER"), QStringLiteral("VENDAS")}));
    // The user's password is asked before the role's, and the prompt repeats the name as it was
    // typed.
    EXPECT_EQ(prompts, (QStringList{QStringLiteral("Senha de vendas: "), QStringLiteral("Senha do papel ZEBLO_USER: ")}));

    // An empty optional means that nothing could be asked, which is different from an empty
    // password. The tool then stops with code 2 and names the variable to set.
    withTerminal.askPassword = [](const QString&) { return std::optional<QString>(); };  // no terminal
    const ToolRun none = run({QStringLiteral("sql"), database->path(), QStringLiteral("select 1 from dual"),
                              QStringLiteral("--user"), QStringLiteral("vendas")},
                             {}, withTerminal);
    EXPECT_EQ(none.code, 2);
    EXPECT_EQ(none.err, QStringList{QStringLiteral("zeblo-suitedb: informe a senha de vendas na variável de ambiente "
                                                   "ZEBLO_DB_PASSWORD, ou num terminal, quando pedida (veja zeblo-suitedb --help)")});
}

TEST_F(ServicesToolTest, BadInputGivesOneLineAndANonZeroExit)
{
    // why names the case in a failure report. environment is last and has a default, so the rows
    // that need no password can leave it out.
    struct Case {
        const char* why;
        QStringList args;
        int code;
        const char* messageStart;
        Environment environment = {};
    };
    const QString path = database->path();
    // The code tells the two kinds of failure apart: 2 for arguments or a password that cannot be
    // used, 1 for a file, login or statement that fails. The missing database is reported although
    // no password is given, so the file is checked first. The password options are refused even
    // when the environment already holds the right password, and also in the form joined by an
    // equals sign, where the message must stop at the option's name.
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
        {"no user", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual")}, 2, "zeblo-suitedb: informe o usuário"},
        {"no password, no terminal", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual"), QStringLiteral("--user"),
                                      QStringLiteral("vendas")},
         2, "zeblo-suitedb: informe a senha de vendas na variável de ambiente ZEBLO_DB_PASSWORD"},
        {"wrong password", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual"), QStringLiteral("--user"),
                            QStringLiteral("vendas")},
         1, "zeblo-suitedb: ORA-01017", {{"ZEBLO_DB_PASSWORD", QStringLiteral("x")}}},
        {"missing database", {QStringLiteral("sql"), path + QStringLiteral(".nada"), QStringLiteral("select 1 from dual"),
                              QStringLiteral("--user"), QStringLiteral("vendas")},
         1, "zeblo-suitedb: O banco de dados"},
        {"wrong role password", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual"), QStringLiteral("--user"),
                                 QStringLiteral("vendas")},
         1, "zeblo-suitedb: ORA-01979", {kUserPassword[0], {"ZEBLO_ROLE_PASSWORD", QStringLiteral("ERRADA")}}},
        {"bad statement", {QStringLiteral("sql"), path, QStringLiteral("select nada from dual"), QStringLiteral("--user"),
                           QStringLiteral("vendas")},
         1, "zeblo-suitedb: ORA-00904", kUserPassword},
        {"unbound variable", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual where 1 = :V"), QStringLiteral("--user"),
                              QStringLiteral("vendas")},
         1, "zeblo-suitedb: ORA-01008", kUserPassword},
        // A password is never taken from the command line, where every user sees it.
        {"the user's password as an option", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual"),
                                              QStringLiteral("--user"), QStringLiteral("vendas"), QStringLiteral("--password"),
                                              kDefaults.demoUserPassword},
         2, "zeblo-suitedb: --password: a senha não vai na linha de comando, que todo usuário da máquina vê na lista de "
            "processos; use a variável de ambiente ZEBLO_DB_PASSWORD, ou digite-a quando pedida", kUserPassword},
        {"the user's password joined to its option", {QStringLiteral("run-jobs"), path, QStringLiteral("--user"),
                                                      QStringLiteral("vendas"), QStringLiteral("--password=") + kDefaults.demoUserPassword},
         2, "zeblo-suitedb: --password: a senha não vai na linha de comando", kUserPassword},
        {"the role's password as an option", {QStringLiteral("sql"), path, QStringLiteral("select 1 from dual"),
                                              QStringLiteral("--user"), QStringLiteral("vendas"), QStringLiteral("--role-password"),
                                              kDefaults.demoRolePassword},
         2, "zeblo-suitedb: --role-password: a senha não vai na linha de comando", kUserPassword},
        {"create's passwords as options", {QStringLiteral("create"), QStringLiteral("/tmp/x.db"), QStringLiteral("--user-password"),
                                           kDefaults.demoUserPassword},
         2, "zeblo-suitedb: --user-password: a senha não vai na linha de comando, que todo usuário da máquina vê na lista de "
            "processos; use a variável de ambiente ZEBLO_DB_PASSWORD"},
        {"create's role password as an option", {QStringLiteral("create"), QStringLiteral("/tmp/x.db"), QStringLiteral("--role-password"),
                                                 kDefaults.demoRolePassword},
         2, "zeblo-suitedb: --role-password: a senha não vai na linha de comando, que todo usuário da máquina vê na lista de "
            "processos; use a variável de ambiente ZEBLO_ROLE_PASSWORD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ToolRun r = run(c.args, c.environment);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.out.isEmpty());
        // The size is asserted, not just expected, because the checks below read err[0].
        ASSERT_EQ(r.err.size(), 1) << r.err.join(u'\n').toStdString();
        EXPECT_TRUE(r.err[0].startsWith(QString::fromUtf8(c.messageStart))) << r.err[0].toStdString();
        // Guards the rows that put a real password among the arguments: quoting the offending
        // argument in the message would reveal it.
        EXPECT_FALSE(r.err[0].contains(kDefaults.demoUserPassword) || r.err[0].contains(kDefaults.demoRolePassword))
            << r.err[0].toStdString();
    }
    // The create cases must be turned down before the file is touched, even where the path itself
    // is valid.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/x.db")));
}

TEST_F(ServicesToolTest, StatementsThatChangeDataReportTheRowsAffected)
{
    // The count goes to the error output, so the standard output carries query results and nothing
    // else. Company 1 is one of the three made by create.
    const ToolRun r = sql(QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS SET CONDICAO_DESCONTO = 'C' WHERE CODIGO_EMPRESA = 1"));
    ASSERT_EQ(r.code, 0) << r.err.join(u'\n').toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, QStringList{QStringLiteral("1 linha(s) afetada(s)")});
}

TEST_F(ServicesToolTest, RunJobsRunsTheDueJobs)
{
    // Due since yesterday, so the next run-jobs picks it up. The number 77 is this test's own in
    // the shared database.
    ASSERT_EQ(sql(QStringLiteral("BEGIN ZEBLO.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(77, SYSDATE - 1, 'SYSDATE + 1', "
                                 "' begin ZEBLO_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES; COMMIT; end; '); END;"))
                  .code,
              0);
    const ToolRun r = run({QStringLiteral("run-jobs"), database->path(), QStringLiteral("--user"), QStringLiteral("vendas")},
                          kUserPassword);
    ASSERT_EQ(r.code, 0) << r.err.join(u'\n').toStdString();
    // The total covers the whole queue, so this holds as long as no other job in the shared
    // database is due; another test that leaves one behind would change it.
    EXPECT_EQ(r.out, QStringList{QStringLiteral("1 job(s) executado(s) sem erro")});
    // One matching row means that the job ran and was moved on: LAST_DATE is filled and NEXT_DATE,
    // by the interval SYSDATE + 1, lies ahead. The first line of the output is the header.
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) N FROM DBA_JOBS WHERE JOB = 77 AND LAST_DATE IS NOT NULL AND NEXT_DATE > SYSDATE")).out,
              (QStringList{QStringLiteral("N"), QStringLiteral("1")}));
}

} // namespace
