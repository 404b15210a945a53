// The suite's services on the embedded database: login, role, session company, screen
// permissions, companies a user may see, the job packages, the processes, small functions.
#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/sqlite/OracleFormat.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

using data::DatabaseError;
using data::Value;
namespace services = suitedb::services;

namespace {

// Goes unquoted into SET ROLE ... IDENTIFIED BY, so it has to stay a single word. It also needs
// upper-case letters: one refusal case passes it through toLower() and expects the result to be
// rejected.
const QString kRolePassword = QStringLiteral("R0QQNBNER6JJJ2RIODYV592333830");
// The login table tries this password in upper case and under the name CONSULTA, and both attempts
// must fail. It therefore needs lower-case letters and must differ from kConsultaPassword.
const QString kVendasPassword = QStringLiteral("senha-vendas");
const QString kConsultaPassword = QStringLiteral("senha-consulta");

// Builds the suite schema with three companies (1 and 2 visible to VENDAS, 3 not), the
// users VENDAS and CONSULTA (read-only) and the role's password, in a file.
void buildDatabase(const QString& path)
{
    // No password is given: the accounts come into being after open(), so there is nobody to log
    // in as yet. connect() differs on both points, passing a password and installing the dialect
    // without the extra false.
    data::SqliteConnection c;
    c.params().setValue(QStringLiteral("Database"), path);
    c.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("CreateUTF8"));
    c.params().setValue(QStringLiteral("User_Name"), QStringLiteral("ZEBLO"));
    services::installSuiteDialect(c, false);
    c.open();
    // The order from here on matters: the tables must exist before rows go in, and the accounts
    // are created before companies and permissions are granted to them.
    suitedb::createSchema(c);
    // Rows go in under the stored names with a dollar sign, while the tests read them back with a
    // dot, as in ZEBLO_FIS.EMPRESA. Account 11 names account 10 as its parent, which gives
    // SmallFunctions one account with children and one without.
    c.execScript(QStringLiteral(
        "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz'), (2, 'Filial'), (3, 'Oculta');"
        "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA) VALUES (1), (2), (3);"
        "INSERT INTO ZEBLO_FIS$CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
        "  CODIGO_CONTA_CONTABIL_PAI) VALUES (10, 1, 1000, 'Ativo', NULL), (11, 1, 1001, 'Caixa', 10);"));
    // Created in lower case but granted companies as VENDAS below, so the two spellings have to
    // mean the same account.
    services::createUser(c, QStringLiteral("vendas"), kVendasPassword);
    services::createUser(c, QStringLiteral("CONSULTA"), kConsultaPassword);
    services::setRolePassword(c, QStringLiteral("ZEBLO_USER"), kRolePassword);
    services::grantCompany(c, QStringLiteral("VENDAS"), 1);
    services::grantCompany(c, QStringLiteral("VENDAS"), 2);
    // Company 3 is granted to neither user although it has a row in both company tables, so it
    // would turn up in the lists if the filter by user stopped working.
    services::grantCompany(c, QStringLiteral("CONSULTA"), 1);
    // The three flags are prohibitions: true for CONSULTA reads back as 1 from get_NO_INSERT,
    // get_NO_UPDATE and get_NO_DELETE. VENDAS gets no such call, and its values are expected to
    // read 0.
    services::setScreenPermissions(c, QStringLiteral("CONSULTA"), true, true, true);
}

// Builds the database once for the suite and gives each test a copy, so jobs, log rows and
// parameter changes made in one test cannot reach another. Shared rows belong in buildDatabase(),
// but a new company, user or job there also changes the lists and counts the tests compare.
class ServicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        templateFile = new testing_support::TempFile();
        // The connection is a local variable of buildDatabase(), so it is gone before SetUp()
        // copies the file.
        buildDatabase(templateFile->path());
    }
    static void TearDownTestSuite()
    {
        delete templateFile;
        templateFile = nullptr;
    }

    // QFile::copy does not overwrite, so nothing may exist at file.path() yet. The ASSERT matters:
    // after a fatal failure in SetUp gtest skips the test body, which would otherwise run on a
    // database without the schema.
    void SetUp() override { ASSERT_TRUE(QFile::copy(templateFile->path(), file.path())); }

    // A connection through the suite's dialect, logged in as the given user.
    std::unique_ptr<data::SqliteConnection> connect(const QString& user = QStringLiteral("VENDAS"),
                                                    const QString& password = kVendasPassword)
    {
        // The parameters and the dialect are set before open() because the login is decided while
        // connecting. A refused user surfaces as a DatabaseError thrown out of this function, so a
        // test of a refusal wraps the call to connect() itself. The caller owns the connection it
        // gets.
        auto c = std::make_unique<data::SqliteConnection>();
        c->params().setValue(QStringLiteral("Database"), file.path());
        c->params().setValue(QStringLiteral("User_Name"), user);
        c->params().setValue(QStringLiteral("Password"), password);
        suitedb::installSuiteDialect(*c);
        c->open();
        return c;
    }

    // Runs a query and returns the first column of its rows as text, so one comparison checks
    // values, row count and order together. Numbers go through numberToText, so 2.0 reads "2" and
    // 45000.5 reads "45000.5". Parameter names are given without the colon.
    static QStringList column(data::Connection& c, const QString& sql,
                              const std::vector<std::pair<QString, Value>>& params = {})
    {
        auto s = c.prepare(sql);
        for (const auto& [n, v] : params)
            s->bind(n, v);
        s->execute();
        QStringList out;
        while (s->next()) {
            // Null is tested first and gets a marker of its own, so that a missing value cannot be
            // mistaken for an empty text.
            const Value v = s->value(0);
            out << (v.isNull() ? QStringLiteral("<null>")
                               : v.isNumber() ? data::oracle::numberToText(v.toDouble()) : v.toText());
        }
        return out;
    }

    static testing_support::TempFile* templateFile;
    testing_support::TempFile file;
};

testing_support::TempFile* ServicesTest::templateFile = nullptr;

TEST_F(ServicesTest, LoginChecksUserAndPassword)
{
    struct Login {
        const char* user;
        QString password;
        bool accepted;
    };
    // User names are folded and passwords are not: "vendas" and "  VENDAS " both get in,
    // SENHA-VENDAS does not. The null password is tried both with a real user and with an empty
    // name, so that neither counts as a match for a missing account.
    const Login logins[] = {
        {"vendas", kVendasPassword, true},
        {"  VENDAS ", kVendasPassword, true},
        {"VENDAS", QStringLiteral("SENHA-VENDAS"), false},  // passwords are case sensitive
        {"VENDAS", QStringLiteral("errada"), false},
        {"VENDAS", QString(), false},
        {"CONSULTA", kVendasPassword, false},  // another user's password
        {"NINGUEM", kVendasPassword, false},
        {"", QString(), false},
    };
    for (const Login& l : logins) {
        SCOPED_TRACE(l.user);
        if (l.accepted) {
            auto c = connect(QString::fromUtf8(l.user), l.password);
            // The session reports the name in its stored form, without the blanks and the lower
            // case that were typed.
            EXPECT_EQ(column(*c, QStringLiteral("select user \"USER\" from dual")), QStringList{"VENDAS"});
            continue;
        }
        try {
            // When the login is refused, control jumps to the handler, so the failure below is
            // recorded just when connect() returns normally. An exception of another type would
            // leave the test and fail it too.
            connect(QString::fromUtf8(l.user), l.password);
            ADD_FAILURE() << "login accepted";
        } catch (const DatabaseError& e) {
            // The whole text is compared, and it is the same for an unknown user, a wrong password
            // and a null one: the message must not tell which part was wrong.
            EXPECT_EQ(e.message(), QStringLiteral("ORA-01017: nome do usuário/senha inválido; logon negado"));
        }
    }
}

TEST_F(ServicesTest, TheServerClockCanBeSetForASession)
{
    auto c = connect();
    auto dialect = data::oracle::dialectOf(*c);
    ASSERT_TRUE(dialect);
    // SYSDATE takes its value from this function, which returns a day number: the whole part is
    // the day and the fraction the time, so .5 is noon. Replacing it lets a test fix the time
    // without touching the machine's clock.
    dialect->clock = [] { return 45000.5; };
    EXPECT_EQ(column(*c, QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")), QStringList{"45000.5"});
    // A connection on which no dialect was installed yields an empty result here, so code that
    // wants to set the clock has to check before it dereferences.
    data::SqliteConnection other;
    EXPECT_FALSE(data::oracle::dialectOf(other));
}

TEST_F(ServicesTest, PasswordsAreNotStoredInClearText)
{
    QFile db(file.path());
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    // The raw file is searched instead of running a query, because a session reads the password
    // columns of DBA_USERS as null and would prove nothing about what is stored. The passwords are
    // looked for in UTF-8, the encoding named by the OpenMode the file was created with.
    const QByteArray bytes = db.readAll();
    EXPECT_FALSE(bytes.contains(kVendasPassword.toUtf8()));
    EXPECT_FALSE(bytes.contains(kRolePassword.toUtf8()));
}

TEST_F(ServicesTest, SessionSetUpStatementsAfterConnect)
{
    auto c = connect();
    // The password is part of the statement's text and not a bind, which is why the messages are
    // checked for it further down.
    EXPECT_NO_THROW(c->exec(QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY ") + kRolePassword));
    EXPECT_NO_THROW(c->exec(QStringLiteral("BEGIN ZEBLO.SET_NLS_PARAMETERS; END;")));
    // The company is bound as a floating-point number and must come back as 2, not 2.0.
    c->exec(QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;"), {{"empresa", Value(2.0)}});
    EXPECT_EQ(column(*c, QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA from dual")), QStringList{"2"});
    // Company 0: a connection without a default company.
    c->exec(QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;"), {{"empresa", Value(0.0)}});
    EXPECT_EQ(column(*c, QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA from dual")), QStringList{"0"});

    struct Refused {
        QString sql;
        const char* messageStart;
    };
    // Both halves of SET ROLE are checked: a wrong, lower-case or absent password gives ORA-01979,
    // while an unknown role gives ORA-01919 even with the right password. Company 99 is refused
    // because it is not registered, unlike 0, which was accepted above without a row of its own.
    const Refused refusals[] = {
        {QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY ERRADA"), "ORA-01979"},
        {QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY ") + kRolePassword.toLower(), "ORA-01979"},
        {QStringLiteral("SET ROLE ZEBLO_USER"), "ORA-01979"},
        {QStringLiteral("SET ROLE OUTRA IDENTIFIED BY ") + kRolePassword, "ORA-01919"},
        {QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(99); END;"), "ORA-20001: Empresa 99 não cadastrada!"},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.sql.toStdString());
        try {
            c->exec(r.sql);
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(r.messageStart))) << e.message().toStdString();
            // This matters for the unknown role, whose statement holds the real password. The
            // comparison is case sensitive, so the lower-case variant would not be caught by it.
            EXPECT_FALSE(e.message().contains(kRolePassword)) << "the password must not show in messages";
        }
    }
    // A new session starts without a company.
    c->close();
    // The same connection object is opened again, so the company has to belong to the session and
    // not to the object. The last accepted value was 0, and the null read now shows that it was
    // dropped and not carried over.
    c->open();
    EXPECT_EQ(column(*c, QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA from dual")), QStringList{"<null>"});
}

TEST_F(ServicesTest, ScreenPermissionsAndVisibleCompaniesArePerUser)
{
    // NVL turns an unset permission into 0, so a user without permissions set reads as
    // unrestricted instead of null.
    const QString permissions = QStringLiteral(
        "SELECT NVL(zeblo.pkg_zeblo.get_NO_INSERT,0) NO_INSERT, NVL(zeblo.pkg_zeblo.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(zeblo.pkg_zeblo.get_NO_DELETE,0) NO_DELETE from DUAL");
    const QString visible = QStringLiteral(
        "SELECT P.CODIGO_EMPRESA FROM ZEBLO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA IN "
        "(SELECT X.CODIGO_EMPRESA FROM ZEBLO.EMPRESAS_PERMITIDAS X) ORDER BY P.CODIGO_EMPRESA");
    // Filters through the function PERMISSAO_EMPRESA, where the query above uses the view
    // EMPRESAS_PERMITIDAS; both have to follow the logged-in user.
    const QString selector = QStringLiteral(
        "select /*PRG#4512*/ codigo_empresa, razao_social nome, '('||to_char(codigo_empresa,'09')||') '||razao_social "
        "razao_social from zeblo_fis.empresa where ZEBLO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1 order by "
        "empresa.razao_social");

    auto vendas = connect();
    auto s = vendas->prepare(permissions);
    s->execute();
    ASSERT_TRUE(s->next());
    EXPECT_EQ(s->value(0), Value(0));
    EXPECT_EQ(s->value(1), Value(0));
    EXPECT_EQ(s->value(2), Value(0));
    EXPECT_EQ(column(*vendas, visible), (QStringList{"1", "2"}));
    auto sel = vendas->prepare(selector);
    sel->execute();
    ASSERT_TRUE(sel->next());
    // The sort key is qualified as empresa.razao_social, so it means the column and not the alias
    // of the same name: Filial comes before Matriz. Sorting by the alias would put "( 01) Matriz"
    // first. The blank before 02 is the place to_char keeps for the sign.
    EXPECT_EQ(sel->value(2).toText(), QStringLiteral("( 02) Filial"));

    // A second session is opened while the first is still alive on the same file, so user,
    // permissions and companies have to be kept per connection.
    auto consulta = connect(QStringLiteral("CONSULTA"), kConsultaPassword);
    s = consulta->prepare(permissions);
    s->execute();
    ASSERT_TRUE(s->next());
    EXPECT_EQ(s->value(0), Value(1));
    EXPECT_EQ(s->value(1), Value(1));
    EXPECT_EQ(s->value(2), Value(1));
    EXPECT_EQ(column(*consulta, visible), QStringList{"1"});
    // The dictionary's views of the users.
    EXPECT_EQ(column(*consulta, QStringLiteral("SELECT USERNAME \"Usuário\" FROM DBA_USERS U WHERE U.ACCOUNT_STATUS = "
                                               "'OPEN' AND U.DEFAULT_TABLESPACE = 'USERS' ORDER BY 1")),
              (QStringList{"CONSULTA", "VENDAS"}));
    // The stored password hashes read as null, and no session changes the accounts.
    EXPECT_EQ(column(*consulta, QStringLiteral("SELECT NVL(PASSWORD_HASH, 'nulo') || NVL(PASSWORD_SALT, 'nulo') FROM DBA_USERS "
                                               "WHERE USERNAME = 'VENDAS'")),
              QStringList{"nulonulo"});
    // COUNT over a column skips nulls, so 0 means that no role shows its hash, even though
    // ZEBLO_USER has a password.
    EXPECT_EQ(column(*consulta, QStringLiteral("SELECT COUNT(PASSWORD_HASH) FROM DBA_ROLES")), QStringList{"0"});
    for (const char* change : {"UPDATE DBA_USERS SET PASSWORD_HASH = 'x'", "DELETE FROM DBA_ROLES",
                               "INSERT INTO DBA_USERS (USERNAME, PASSWORD_SALT, PASSWORD_HASH) VALUES ('X', 'a', 'b')"}) {
        SCOPED_TRACE(change);
        EXPECT_THROW(consulta->exec(QString::fromUtf8(change)), data::DatabaseError);
    }
    // Logging in again also proves that the refused statements changed nothing: a hash overwritten
    // with 'x' would lock VENDAS out.
    EXPECT_NO_THROW(connect()) << "the login still reads them";
    // The table alias and the bind variable are both called u, and the translation has to keep
    // them apart.
    EXPECT_EQ(column(*consulta, QStringLiteral("select u.username from all_users u where upper(u.username) = upper(:u)"),
                     {{"u", Value("vendas")}}),
              QStringList{"VENDAS"});
    // An IN subquery may return one column, so select * works here as long as EMPRESAS_PERMITIDAS
    // has a single column.
    EXPECT_EQ(column(*consulta, QStringLiteral("select codigo_empresa from zeblo_fis.empresa where codigo_empresa in "
                                               "(select * from zeblo.empresas_permitidas)")),
              QStringList{"1"});
}

TEST_F(ServicesTest, SmallFunctions)
{
    auto c = connect();
    struct Case {
        const char* sql;
        const char* expected;
    };
    // Hours are fractions of a day: 0.25 * 24 = 6, and 0.3541666667 * 24 is a hair over 8.5,
    // giving 08:30. The case 23/24 + 59/1440 needs decimal division, since integer division would
    // make both terms 0 and print 00:00. A CPF of ten digits is padded with a zero on the left to
    // eleven. Account 10 has account 11 below it, hence 1 and 0 from POSSUI_FILHOS.
    const Case cases[] = {
        {"SELECT ZEBLO.CONVERTE_NUMERO_EM_HORAS(0.25) FROM DUAL", "06:00"},
        {"SELECT ZEBLO.CONVERTE_NUMERO_EM_HORAS(0.3541666667) FROM DUAL", "08:30"},
        {"SELECT SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(0),1,10) FROM DUAL", "00:00"},
        {"SELECT ZEBLO.CONVERTE_NUMERO_EM_HORAS(23/24 + 59/1440) FROM DUAL", "23:59"},
        {"SELECT ZEBLO.CONVERTE_NUMERO_EM_HORAS(NULL) FROM DUAL", "<null>"},
        {"SELECT ZEBLO.FORMATA_CPF('12345678901') FROM DUAL", "123.456.789-01"},
        {"SELECT ZEBLO.FORMATA_CPF('2345678901') FROM DUAL", "023.456.789-01"},
        {"SELECT ZEBLO.FORMATA_CNPJ('12345678000199') FROM DUAL", "12.345.678/0001-99"},
        {"SELECT SUBSTR(DECODE('J', 'F', ZEBLO.FORMATA_CPF('1'), 'J', ZEBLO.FORMATA_CNPJ(('12345678000199'))), 1, 19) FROM DUAL",
         "12.345.678/0001-99"},
        {"SELECT ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(10) FROM DUAL", "1"},
        {"SELECT ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(11) FROM DUAL", "0"},
        {"SELECT COUNT(*) FROM TABLE(ZEBLO_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T "
         "WHERE T.CAMPO = '<trecho_observacoes_consumidor_final>'", "1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        // value(0) on an empty list yields an empty string, so a query without rows shows up as a
        // mismatch instead of an index out of range.
        EXPECT_EQ(column(*c, QString::fromUtf8(k.sql)).value(0), QString::fromUtf8(k.expected));
    }
}

TEST_F(ServicesTest, JobPackagesKeepTheQueue)
{
    auto c = connect();
    // floor() drops the time, 1 moves to the next day and 0.25 adds six hours: 45000.7 becomes
    // 45001.25.
    const double tomorrowSix = std::floor(data::dayNumber(QDateTime::currentDateTime())) + 1 + 0.25;
    const QString create = QStringLiteral(
        "  BEGIN\n     ZEBLO.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job , :p_nextDate, :p_interval , :p_what); \nEND;");
    // The uneven spacing is deliberate input: the block must be stored character for character, as
    // the comparison with WHAT below shows, and still run.
    const QString what = QStringLiteral(
        " begin      ZEBLO_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        end;             ");
    c->exec(create, {{"job", Value(1)},
                     {"p_nextDate", Value::dateTime(tomorrowSix)},
                     {"p_interval", Value("trunc(SYSDATE) + 1 +  0.25")},
                     {"p_what", Value(what)}});
    EXPECT_EQ(column(*c, QStringLiteral("  SELECT max(JOB) maior_job         FROM DBA_JOBS    ")), QStringList{"1"});
    auto s = c->prepare(QStringLiteral("SELECT NEXT_DATE, INTERVAL, WHAT, LOG_USER FROM DBA_JOBS WHERE JOB = 1"));
    s->execute();
    ASSERT_TRUE(s->next());
    // The first run is the date passed in; the interval is kept as text and does not alter it at
    // creation.
    EXPECT_DOUBLE_EQ(s->value(0).toDouble(), tomorrowSix);
    EXPECT_EQ(s->value(1).toText(), QStringLiteral("trunc(SYSDATE) + 1 +  0.25"));
    EXPECT_EQ(s->value(2).toText(), what);
    EXPECT_EQ(s->value(3).toText(), QStringLiteral("VENDAS"));

    // The job's block runs on this database.
    EXPECT_NO_THROW(c->exec(what));

    // A different package feeds the same queue, so its job has to appear in DBA_JOBS next to the
    // first one.
    const QString exposure = QStringLiteral(
        "  BEGIN\n     ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO(:job , :p_nextDate, :p_interval , "
        ":p_what); \nEND;");
    c->exec(exposure, {{"job", Value(2)},
                       {"p_nextDate", Value::dateTime(tomorrowSix)},
                       {"p_interval", Value("trunc(SYSDATE) + 1 +  0.25")},
                       {"p_what", Value(" begin        zeblo_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, "
                                        "SYSDATE-1);    COMMIT;  end;      ")}});
    EXPECT_EQ(column(*c, QStringLiteral("  SELECT 1 QTDE          FROM DBA_JOBS       WHERE JOB = 2")), QStringList{"1"});

    struct Refused {
        int job;
        const char* interval;
        const char* what;
        const char* messageStart;
    };
    // One thing is wrong in each row. Job 1 already exists; "0,25" is no valid expression; today
    // minus one day lies in the past; and the loop makes the block unacceptable when the job is
    // created, not when it first runs. Job 3 is otherwise free, so the number cannot be the cause
    // of the last three.
    const Refused refusals[] = {
        {1, "trunc(SYSDATE) + 1 +  0.25", " begin null; end; ", "ORA-00001"},
        {3, "trunc(SYSDATE) + 1 +  0,25", " begin null; end; ", "ORA-23319"},
        {3, "trunc(SYSDATE) - 1", " begin null; end; ", "ORA-23420"},
        {3, "trunc(SYSDATE) + 1", " begin while 1 = 1 loop null; end loop; end; ", "ORA-06550"},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.interval);
        try {
            c->exec(create, {{"job", Value(r.job)},
                             {"p_nextDate", Value::dateTime(tomorrowSix)},
                             {"p_interval", Value(r.interval)},
                             {"p_what", Value(r.what)}});
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(r.messageStart))) << e.message().toStdString();
        }
    }

    c->exec(QStringLiteral("BEGIN\n  ZEBLO.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:numero_job); \nEND;"), {{"numero_job", Value(1)}});
    c->exec(QStringLiteral("BEGIN\n  ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(2); \nEND;"));
    // Dropping a job that is not there leaves the queue as it is.
    EXPECT_NO_THROW(c->exec(QStringLiteral("BEGIN\n  ZEBLO.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(200001); \nEND;")));
    // Jobs 1 and 2 were dropped, so a count of 0 also shows that the refused attempts left no job
    // 3 behind.
    EXPECT_EQ(column(*c, QStringLiteral("SELECT COUNT(*) FROM DBA_JOBS")), QStringList{"0"});
}

TEST_F(ServicesTest, DueJobsRunAsTheQueueRunsThem)
{
    auto c = connect();
    const double now = data::dayNumber(QDateTime::currentDateTime());
    const QString create = QStringLiteral(
        "  BEGIN\n     ZEBLO.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job , :p_nextDate, :p_interval , :p_what); \nEND;");
    // The blocks and intervals are the variables of this test; next is a day number, so now - 0.5
    // means due for twelve hours.
    auto createJob = [&](int job, double next, const char* interval, const char* what) {
        c->exec(create, {{"job", Value(job)},
                         {"p_nextDate", Value::dateTime(next)},
                         {"p_interval", Value(interval)},
                         {"p_what", Value(what)}});
    };
    // The block sets company 2 itself, because this session has none; the log entry is expected to
    // carry that number.
    createJob(1, now - 0.5, "trunc(SYSDATE) + 1 +  0.25",
              " begin      zeblo.pkg_zeblo.Set_Empresa(2 ) ;      zeblo_fin.pkg_cliente.bloqueio_inatividade;     COMMIT;"
              "        end;             ");
    // Due as well, but the client is NULL, which makes the procedure fail.
    createJob(2, now - 0.5, "SYSDATE + 1",
              " begin zeblo_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(NULL, SYSDATE-1); COMMIT; end; ");
    createJob(3, now + 1, "SYSDATE + 2", " begin ZEBLO_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES; end; ");

    // The result counts the jobs that succeeded, not the ones that were due: two are due, one
    // fails, so it is 1. The failure is not thrown to the caller and does not stop the run.
    EXPECT_EQ(services::runDueJobs(*c), 1);
    // The due job ran under its company; the next run is tomorrow at 06:00.
    EXPECT_EQ(column(*c, QStringLiteral("SELECT ROTINA || ' ' || CODIGO_EMPRESA FROM ZEBLO.LOG_EXECUCAO_ROTINA")),
              QStringList{"ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INATIVIDADE 2"});
    auto s = c->prepare(QStringLiteral("SELECT LAST_DATE, NEXT_DATE, FAILURES, BROKEN FROM DBA_JOBS ORDER BY JOB"));
    s->execute();
    ASSERT_TRUE(s->next());
    // The tolerance of 0.01 day, a little over 14 minutes, allows for the time between taking now
    // and running the job.
    EXPECT_NEAR(s->value(0).toDouble(), now, 0.01);
    // The interval is worked out from the current SYSDATE and not from the old due date:
    // trunc(SYSDATE) + 1 + 0.25 is floor(now) + 1.25.
    EXPECT_DOUBLE_EQ(s->value(1).toDouble(), std::floor(now) + 1.25);
    EXPECT_EQ(s->value(2), Value(0));
    // The failing job counts a failure and stays due; the job not yet due did not run.
    ASSERT_TRUE(s->next());
    EXPECT_TRUE(s->value(0).isNull());
    EXPECT_EQ(s->value(2), Value(1));
    // One failure is not enough to mark the job as broken.
    EXPECT_EQ(s->value(3).toText(), QStringLiteral("N"));
    ASSERT_TRUE(s->next());
    EXPECT_TRUE(s->value(0).isNull());
}

TEST_F(ServicesTest, ProcessesRecordTheirRuns)
{
    auto c = connect();
    // The company has to be set before the processes run, as their log lines end with the
    // session's company.
    c->exec(QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;"), {{"empresa", Value(1.0)}});
    // Adding 30 to the number of 1 March gives 31 March, the end date seen in the log.
    const double day = data::dayNumber(QDate(2024, 3, 1));
    c->exec(QStringLiteral(" BEGIN ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(:CLIENTE, :DATA_INICIO, "
                           ":DATA_FIM);\n  COMMIT; end;"),
            {{"CLIENTE", Value(0)}, {"DATA_INICIO", Value::dateTime(day)}, {"DATA_FIM", Value::dateTime(day + 30)}});
    c->exec(QStringLiteral("BEGIN ZEBLO_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO(:P_CODIGO_EMPRESA,"
                           ":P_ALCADA_APROVAR_AVFINANCEIRA,:P_APROVAR_DESBLOQUEIO_INATIVOS,:P_APROVAR_DESBLOQ_INADIMPLENTE); "
                           "COMMIT; END;"),
            {{"P_CODIGO_EMPRESA", Value(1.0)},
             {"P_ALCADA_APROVAR_AVFINANCEIRA", Value(1)},
             {"P_APROVAR_DESBLOQUEIO_INATIVOS", Value(0)},
             {"P_APROVAR_DESBLOQ_INADIMPLENTE", Value(1)}});
    // Parameters are logged in call order, joined by "; ", with dates in full down to the seconds
    // and 1.0 written as 1. Sorting by the log's id keeps the two runs in the order they were
    // made.
    EXPECT_EQ(column(*c, QStringLiteral("SELECT ROTINA || ' (' || PARAMETROS || ') ' || USUARIO || ' ' || CODIGO_EMPRESA "
                                        "FROM ZEBLO.LOG_EXECUCAO_ROTINA ORDER BY ID_LOG_EXECUCAO_ROTINA")),
              (QStringList{"ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE (0; 01/03/2024 00:00:00; "
                           "31/03/2024 00:00:00) VENDAS 1",
                           "ZEBLO_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO (1; 1; 0; 1) VENDAS 1"}));

    // The date is bound, but to a null value, so the refusal comes from the procedure's own check
    // and not from a missing bind.
    try {
        c->exec(QStringLiteral(" BEGIN ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(:CLIENTE, :DATA_BASE);\n"
                               "  COMMIT; end;"),
                {{"CLIENTE", Value(0)}, {"DATA_BASE", Value()}});
        ADD_FAILURE() << "a missing date must be refused";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-20020"))) << e.message().toStdString();
    }
}

// The schema's refusals reach the module as the database words them.
TEST_F(ServicesTest, SchemaRefusalsReadAsDatabaseMessages)
{
    auto c = connect();
    struct Refused {
        const char* sql;
        std::vector<std::pair<QString, Value>> binds;
        const char* message;
    };
    // Messages are compared whole, with schema and table as the application writes them and not
    // the stored name with the dollar sign. "DC" has two characters for a column of one; 1234.5
    // has four digits before the point where NUMBER(5,2) leaves room for 5 - 2 = 3; company 1
    // already has its row from buildDatabase().
    const Refused refusals[] = {
        {"UPDATE ZEBLO_VEN.PARAMETROS SET CONDICAO_DESCONTO = :V WHERE CODIGO_EMPRESA = 1", {{"V", Value("DC")}},
         "ORA-12899: valor muito grande para a coluna ZEBLO_VEN.PARAMETROS.CONDICAO_DESCONTO (máximo: 1)"},
        {"INSERT INTO ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA) VALUES (1, 1)", {},
         "ORA-01400: não é possível inserir NULL em (\"ZEBLO_VEN\".\"PARAMETROS_DT_ENTREGA_PED\".\"DIA_SEMANA\")"},
        {"UPDATE ZEBLO_VEN.PARAMETROS SET PERCENTUAL_LIMITE_TROCA = :V WHERE CODIGO_EMPRESA = 1", {{"V", Value(1234.5)}},
         "ORA-01438: valor maior que a precisão permitida para a coluna ZEBLO_VEN.PARAMETROS.PERCENTUAL_LIMITE_TROCA "
         "(NUMBER(5,2))"},
        {"UPDATE ZEBLO_VEN.PARAMETROS SET PERCENTUAL_LIMITE_TROCA = :V WHERE CODIGO_EMPRESA = 1", {{"V", Value("abc")}},
         "ORA-01722: número inválido para a coluna ZEBLO_VEN.PARAMETROS.PERCENTUAL_LIMITE_TROCA"},
        {"INSERT INTO ZEBLO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)", {},
         "ORA-00001: restrição exclusiva (\"ZEBLO_VEN\".\"PARAMETROS\": CODIGO_EMPRESA) violada"},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.sql);
        try {
            c->exec(QString::fromUtf8(r.sql), r.binds);
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.message));
        }
    }
    // A text within its length and a number within its precision are taken.
    EXPECT_EQ(c->exec(QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS SET CONDICAO_DESCONTO = 'C', PERCENTUAL_LIMITE_TROCA = 999.99 "
                                     "WHERE CODIGO_EMPRESA = 1")),
              1);
}

TEST_F(ServicesTest, AdditionalDataHistoryIsKept)
{
    auto c = connect();
    const QString update = QStringLiteral(
        "begin   \n  UPDATE ZEBLO_VEN.PARAMETROS                          \n"
        "  SET DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE \n  WHERE  CODIGO_EMPRESA = :CODIGO_EMPRESA        ;     \n"
        "commit;                                                \nend ;                                                  ");
    c->exec(update, {{"DADOS_ADICIONAIS_DANFE", Value("primeiro texto")}, {"CODIGO_EMPRESA", Value(2)}});
    // Repeated on the next line with the same value, so the third update changes nothing.
    c->exec(update, {{"DADOS_ADICIONAIS_DANFE", Value("segundo texto")}, {"CODIGO_EMPRESA", Value(2)}});
    c->exec(update, {{"DADOS_ADICIONAIS_DANFE", Value("segundo texto")}, {"CODIGO_EMPRESA", Value(2)}});
    const QString history = QStringLiteral(
        " SELECT /*PRG 8882*/ USUARIO, DATA_ALTERACAO, SUBSTR(VALOR_ATUAL,1,255) VALOR_ANTERIOR, VALOR_ATUAL VERSAO FROM "
        "ZEBLO.PARAMETRO_LOG WHERE NOME_TABELA = 'ZEBLO_VEN.PARAMETROS' AND NOME_CAMPO = 'DADOS_ADICIONAIS_DANFE' AND "
        "CHAVE_TABELA = 'CODIGO_EMPRESA: '||:EMPRESA ORDER BY DATA_ALTERACAO DESC");
    auto s = c->prepare(history);
    // Bound as 2.0 and concatenated into the key, the number must turn into "2", or
    // "CODIGO_EMPRESA: 2" would not be found.
    s->bind(QStringLiteral("EMPRESA"), Value(2.0));
    s->execute();
    QStringList versions;
    while (s->next()) {
        EXPECT_EQ(s->value(0).toText(), QStringLiteral("VENDAS"));
        // Column 3 is VALOR_ATUAL, so an entry holds the text written by its own update.
        versions << s->value(3).toText();
    }
    EXPECT_EQ(versions.size(), 2);  // an update that changes nothing leaves no entry
    // Only presence is checked: two updates this close together can carry the same DATA_ALTERACAO,
    // which leaves their order open.
    EXPECT_TRUE(versions.contains(QStringLiteral("primeiro texto")));
    EXPECT_TRUE(versions.contains(QStringLiteral("segundo texto")));
}

} // namespace
