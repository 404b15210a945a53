// The ODBC form of the connection text and the string handed to the driver: the login comes
// only from the host and no value of the user adds or changes an entry.
#include "data/Errors.h"
#include "data/Query.h"
#include "data/odbc/OdbcConnection.h"

#include <gtest/gtest.h>

using namespace data;
using namespace data::odbc;

TEST(OdbcConnectionString, DataSourcesAndConnectionStringsWithTheHostsLogin)
{
    EXPECT_TRUE(isOdbcDatabase(QStringLiteral("ODBC:ZEBLO")));
    EXPECT_FALSE(isOdbcDatabase(QStringLiteral("/dados/odbc:suite.db")));
    const struct {
        const char* database;
        const char* user;
        const char* password;
        const char* expected;
    } cases[] = {
        {"odbc:ZEBLO", "vendas", "demo", "DSN=ZEBLO;UID=vendas;PWD=demo"},
        {"odbc: ZEBLO ", "", "", "DSN=ZEBLO"},
        {"odbc:Driver=Oracle 19 ODBC driver;DBQ=srv:1521/ORCL", "vendas", "demo",
         "Driver=Oracle 19 ODBC driver;DBQ=srv:1521/ORCL;UID=vendas;PWD=demo"},
        // Values that would end the entry are quoted, "}" doubled; braces given stay one value.
        {"odbc:Driver={SQLite3};Database={/a;b}}c.db}", "x", "p;PWD=y}", "Driver=SQLite3;Database={/a;b}}c.db};UID=x;PWD={p;PWD=y}}}"},
        {"odbc:DSN=Z;;", "u", " lead", "DSN=Z;UID=u;PWD={ lead}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driverConnectString(QString::fromUtf8(c.database), QString::fromUtf8(c.user), QString::fromUtf8(c.password)),
                  QString::fromUtf8(c.expected))
            << c.database;
}

TEST(OdbcConnectionString, TextsThatWouldBringTheirOwnLoginOrAreMalformedAreRefused)
{
    const char* const refused[] = {
        "odbc:",                             // no data source
        "odbc:DSN=Z;UID=outro",              // the user comes from the host
        "odbc:DSN=Z;pwd={x}",                // so does the password
        "odbc:DSN=Z;Password=x",
        "odbc:DSN=Z;SAVEFILE=/tmp/z.dsn",    // the driver would write the string, password and all
        "odbc:Driver={SQLite3;Database=x",   // a brace never closed
        "odbc:Driver=SQLite3;Database",      // an entry without "="
        "odbc:Z;PWD=x",                      // a name that is no data source name
        "suite.db",                          // not the ODBC form
    };
    for (const char* database : refused)
        EXPECT_THROW(driverConnectString(QString::fromUtf8(database), QStringLiteral("u"), QStringLiteral("p")), DataSetError)
            << database;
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
