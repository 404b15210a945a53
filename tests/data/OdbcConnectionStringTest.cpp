// The ODBC form of the connection text and the string handed to the driver: the login comes
// only from the host and no value of the user adds or changes an entry.
#include "data/Errors.h"
#include "data/Query.h"
#include "data/odbc/OdbcConnection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

using namespace data;
using namespace data::odbc;

TEST(OdbcConnectionString, EachDriverGetsItsKeysAndTheHostsLoginInAFormItReads)
{
    EXPECT_TRUE(isOdbcDatabase(QStringLiteral("ODBC:ZEBLO")));
    EXPECT_FALSE(isOdbcDatabase(QStringLiteral("/dados/odbc:suite.db")));
    const DataSourceDriver odbcIni = [](const QString& name) {
        return name == u"ZEBLO" ? QStringLiteral("Oracle 19 ODBC driver") : name == u"DEMO" ? QStringLiteral("SQLite3") : QString();
    };
    const struct {
        const char* database;
        const char* user;
        const char* password;
        const char* expected;
    } cases[] = {
        // A data source of odbc.ini: its driver says how the login goes.
        {"odbc:ZEBLO", "vendas", "demo", "DSN=ZEBLO;UID=vendas;PWD=demo"},
        {"odbc: ZEBLO ", "", "", "DSN=ZEBLO"},
        {"odbc:OUTRA", "vendas", "demo", "DSN=OUTRA;UID=vendas;PWD=demo"},
        // SQLite's driver has no users: the stand-in checks the login through a statement.
        {"odbc:DEMO", "vendas", "p;Tracefile=x", "DSN=DEMO"},
        {"odbc:driver={SQLite3};database=/a=b c.db;LOADEXT=/x/zeblo_oracle.so;Timeout=5000", "x", "p;PWD=y}",
         "Driver=SQLite3;Database=/a=b c.db;LoadExt=/x/zeblo_oracle.so;Timeout=5000"},
        // Oracle's driver reads braces: a value that would end the entry goes in them.
        {"odbc:Driver=Oracle 19 ODBC driver;DBQ=srv:1521/ORCL", "vendas", "demo",
         "Driver=Oracle 19 ODBC driver;DBQ=srv:1521/ORCL;UID=vendas;PWD=demo"},
        {"odbc:DSN=ZEBLO;;ServerName=//db:1521/Z", "u", " a;b{c=", "DSN=ZEBLO;ServerName=//db:1521/Z;UID=u;PWD={ a;b{c=}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driverConnectString(QString::fromUtf8(c.database), QString::fromUtf8(c.user), QString::fromUtf8(c.password),
                                      odbcIni),
                  QString::fromUtf8(c.expected))
            << c.database;
}

TEST(OdbcConnectionString, KeysADriverDoesNotNeedAndValuesItCannotReadAsOneAreRefused)
{
    const DataSourceDriver odbcIni = [](const QString& name) {
        return name == u"ZEBLO" ? QStringLiteral("Oracle 19 ODBC driver") : name == u"DEMO" ? QStringLiteral("SQLite3") : QString();
    };
    const struct {
        const char* database;
        const char* password;
        const char* message;  // the start of the message, or a part of it
    } refused[] = {
        {"odbc:", "s3gr3d0", "Fonte de dados ODBC não informada"},
        {"odbc:DSN=Z;UID=outro", "s3gr3d0", "O texto de conexão ODBC não pode trazer UID: o usuário e a senha vêm do host"},
        {"odbc:DSN=Z;pwd={x}", "s3gr3d0", "não pode trazer pwd: o usuário e a senha vêm do host"},
        {"odbc:DSN=Z;Password=x", "s3gr3d0", "não pode trazer Password"},
        {"odbc:DSN=Z;SAVEFILE=/tmp/z.dsn", "s3gr3d0", "não pode trazer SAVEFILE: o gerenciador ODBC gravaria nesse arquivo o texto "
                                                "de conexão, com o usuário e a senha"},
        {"odbc:Driver=SQLite3;Database=/a.db;Tracefile=/tmp/t.log", "s3gr3d0",
         "O texto de conexão ODBC não aceita a chave Tracefile com o driver do SQLite (SQLite3); são aceitas só Driver, "
         "DSN, Database, LoadExt, Timeout"},
        {"odbc:DSN=DEMO;StepAPI=1", "s3gr3d0", "não aceita a chave StepAPI com o driver do SQLite (SQLite3)"},
        {"odbc:Driver=Oracle 19 ODBC driver;DBQ=x;TraceFile=/tmp/t", "s3gr3d0", "não aceita a chave TraceFile com o driver do Oracle"},
        {"odbc:DSN=OUTRA;Trace=Yes", "s3gr3d0", "não aceita a chave Trace com o driver desconhecido; são aceitas só DSN"},
        {"odbc:Driver=MeuDriver;Database=x", "s3gr3d0", "O driver ODBC 'MeuDriver' não é conhecido"},
        {"odbc:Database=x", "s3gr3d0", "O texto de conexão ODBC precisa de Driver= ou de DSN="},
        {"odbc:Driver=SQLite3;Database=/a.db;database=/b.db", "s3gr3d0", "O texto de conexão ODBC traz database mais de uma vez"},
        // Debian's SQLite driver reads no braces: the value would end, or go on, at these.
        {"odbc:Driver=SQLite3;Database={/a;Tracefile=/tmp/t.log}", "s3gr3d0",
         "O valor de Database não pode ter ';', '{' ou '}': o driver ODBC do SQLite (SQLite3) não lê valores entre chaves"},
        {"odbc:Driver=SQLite3;Database={/a{b}}.db}", "s3gr3d0", "O valor de Database não pode ter"},
        {"odbc:Driver=Oracle 19 ODBC driver;DBQ={a}}b}", "s3gr3d0", "O valor de DBQ não pode ter '}'"},
        // The host's password, where the driver would read it.
        {"odbc:ZEBLO", "a}b", "A senha não pode ter '}' no texto de conexão do driver do Oracle"},
        {"odbc:OUTRA", "demo;Tracefile=/tmp/t.log;X=", "A senha não pode ter ';', '{' ou '}'"},
        {"odbc:DSN=Z[1]", "s3gr3d0", "Nome de fonte de dados ODBC inválido"},
        {"odbc:Driver={SQLite3;Database=x", "s3gr3d0", "Texto de conexão ODBC inválido: '{' sem '}'"},
        {"odbc:Driver=SQLite3;Database", "s3gr3d0", "Texto de conexão ODBC inválido: falta '='"},
        {"odbc:Z;PWD=x", "s3gr3d0", "falta '=' em 'Z'"},
        {"suite.db", "s3gr3d0", "'suite.db' não é uma fonte de dados ODBC"},
    };
    for (const auto& c : refused) {
        try {
            driverConnectString(QString::fromUtf8(c.database), QStringLiteral("u"), QString::fromUtf8(c.password), odbcIni);
            ADD_FAILURE() << "accepted: " << c.database;
        } catch (const DataSetError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << c.database << ": " << e.what();
            EXPECT_FALSE(e.message().contains(QString::fromUtf8(c.password))) << e.what();
        }
    }
}

TEST(OdbcConnectionString, AFailedConnectNamesNeitherPasswordNorString)
{
    OdbcConnection c;
    c.params().setValue(QStringLiteral("Database"), QStringLiteral("odbc:ZEBLO_FONTE_QUE_NAO_EXISTE"));
    c.params().setValue(QStringLiteral("User_Name"), QStringLiteral("vendas"));
    c.params().setValue(QStringLiteral("Password"), QStringLiteral("segredo123"));
    try {
        c.open();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível conectar à fonte de dados ODBC: "))) << e.what();
        EXPECT_FALSE(e.message().contains(QStringLiteral("segredo123"))) << e.what();
    }
    EXPECT_FALSE(c.connected());
}

TEST(SqlText, NamedParametersBecomePositionalMarkersOnePerUse)
{
    const PositionalSql p = toPositionalParameters(QStringLiteral(
        "SELECT ':A', \"B:C\" /* :D */ FROM T -- :E\nWHERE X = :EMPRESA AND Y = :1 AND Z = :empresa AND W::TEXT = V"));
    EXPECT_EQ(p.text, QStringLiteral("SELECT ':A', \"B:C\" /* :D */ FROM T -- :E\nWHERE X = ? AND Y = ? AND Z = ? AND W::TEXT = V"));
    EXPECT_EQ(p.markers, (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("1"), QStringLiteral("empresa")}));
}

// Through SQLite's real ODBC driver: no text of the host's reaches the driver as a key of its
// own. Each case would have made the driver open a trace file (which holds the statements and
// their values, the login's password among them).
TEST(OdbcConnectionString, NoTextMakesSQLitesDriverWriteATrace)
{
#if defined(__SANITIZE_ADDRESS__)
    // The driver manager unloads its installer library while that library still holds its cache of
    // odbc.ini's data sources: kept mapped, the cache is seen as held, not lost (as zeblo-host does).
    dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
#endif
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("suite.db"));
    const QString trace = dir.filePath(QStringLiteral("trace.log"));
    const QString odbcIni = dir.filePath(QStringLiteral("odbc.ini"));
    {
        QFile ini(odbcIni);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[ZEBLO_TESTE_TRACE]\nDriver = SQLite3\nDatabase = %1\n").arg(database).toUtf8());
    }
    qputenv("ODBCINI", QFile::encodeName(odbcIni));
    const struct {
        const char* why;
        QString database;
        QString password;
        bool opens;  // refused before the driver sees it, or opened without the password in the string
    } cases[] = {
        {"a trace key in the connection string", QStringLiteral("odbc:Driver=SQLite3;Database=%1;Tracefile=%2").arg(database, trace),
         QStringLiteral("demo"), false},
        {"a trace key hidden in braces, which the driver does not read",
         QStringLiteral("odbc:Driver=SQLite3;Database={%1;Tracefile=%2}").arg(database, trace), QStringLiteral("demo"), false},
        {"a trace key in the host's password", QStringLiteral("odbc:Driver=SQLite3;Database=%1").arg(database),
         QStringLiteral("demo;Tracefile=%1;X=").arg(trace), true},
        {"a trace key in the password, on a data source of odbc.ini", QStringLiteral("odbc:ZEBLO_TESTE_TRACE"),
         QStringLiteral("demo;Tracefile=%1;X=").arg(trace), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        OdbcConnection connection;
        connection.translateOnStandIn = false;
        connection.params().setValue(QStringLiteral("Database"), c.database);
        connection.params().setValue(QStringLiteral("User_Name"), QStringLiteral("vendas"));
        connection.params().setValue(QStringLiteral("Password"), c.password);
        try {
            connection.open();
            EXPECT_EQ(connection.scalar(QStringLiteral("SELECT 1")), Value(std::int64_t(1)));
            EXPECT_TRUE(c.opens);
        } catch (const Error& e) {
            EXPECT_FALSE(c.opens) << e.what();
            EXPECT_FALSE(e.message().contains(QStringLiteral("demo"))) << e.what();
        }
        connection.close();
        // Nothing but the database and odbc.ini: a trace file, however the driver names it.
        QStringList written = QDir(dir.path()).entryList(QDir::Files);
        written.removeIf([](const QString& f) { return f == u"odbc.ini" || f.startsWith(u"suite.db"); });
        EXPECT_TRUE(written.isEmpty()) << written.join(u' ').toStdString();
        for (const QString& f : written)
            QFile::remove(dir.filePath(f));
    }
    qunsetenv("ODBCINI");
}
