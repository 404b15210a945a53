// The stand-in reached through ODBC (SQLite's ODBC driver with the extension zeblo_oracle), as a
// site reaches its Oracle server: the login, the database's errors with their ORA- numbers, and
// transactions, blocks and savepoints, each compared with the embedded transport on the same file.
#include "data/Errors.h"
#include "data/odbc/OdbcConnection.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using data::DatabaseError;
using data::Value;
using data::odbc::OdbcConnection;
namespace services = suitedb::services;

namespace {

// The semicolon, closing brace and equals sign all have a meaning in an ODBC connection string,
// where a semicolon ends an attribute and a brace ends a quoted value. Each login through odbc()
// therefore also checks that such a password arrives whole.
const QString kPassword = QStringLiteral("senha;com}chaves{=");

class OdbcStandInTest : public ::testing::Test {
protected:
    // Builds the file through the embedded transport before a test opens it over ODBC. The dialect
    // goes in before open(), and the schema must exist before the rows, the user and the grant.
    // The test bodies count on exactly one company, number 1, and on its one row of parameters.
    void SetUp() override
    {
        data::SqliteConnection c;
        c.params().setValue(QStringLiteral("Database"), file.path());
        c.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("CreateUTF8"));
        services::installSuiteDialect(c, false);
        c.open();
        suitedb::createSchema(c);
        c.execScript(QStringLiteral("INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz');"
                                    "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA) VALUES (1);"));
        services::createUser(c, QStringLiteral("VENDAS"), kPassword);
        services::grantCompany(c, QStringLiteral("VENDAS"), 1);
    }

    // Opens a new ODBC session on the fixture's file. A refused login leaves as the exception that
    // open() throws, so a returned pointer is always an open connection.
    std::unique_ptr<OdbcConnection> odbc(const QString& password = kPassword)
    {
        auto c = std::make_unique<OdbcConnection>();
        c->params().setValue(QStringLiteral("Database"), testing_support::odbcDatabase(file.path()));
        c->params().setValue(QStringLiteral("User_Name"), QStringLiteral("vendas"));
        c->params().setValue(QStringLiteral("Password"), password);
        c->open();
        return c;
    }

    // Same file, user and password as odbc(), so a difference between the two results comes from
    // the transport and not from the data or the login.
    std::unique_ptr<data::SqliteConnection> embedded()
    {
        auto c = std::make_unique<data::SqliteConnection>();
        c->params().setValue(QStringLiteral("Database"), file.path());
        c->params().setValue(QStringLiteral("User_Name"), QStringLiteral("vendas"));
        c->params().setValue(QStringLiteral("Password"), kPassword);
        suitedb::installSuiteDialect(*c);
        c->open();
        return c;
    }

    // Gives the error text of a statement expected to fail. Success returns a marker rather than
    // an empty text, so a statement that fails only over ODBC shows up as a mismatch in the
    // comparison.
    static QString failure(data::Connection& c, const QString& sql)
    {
        try {
            c.exec(sql);
        } catch (const DatabaseError& e) {
            return e.message();
        }
        return QStringLiteral("(no error)");
    }

    testing_support::TempFile file;
};

TEST_F(OdbcStandInTest, TheServerIsRecognisedAndTheSessionIsTheUsers)
{
    auto c = odbc();
    EXPECT_EQ(c->server(), OdbcConnection::Server::StandIn);
    EXPECT_EQ(c->dbmsName(), QStringLiteral("SQLite"));
    // The login was written in lower case; the session must report the name in upper case, as the
    // user was created.
    EXPECT_EQ(c->scalar(QStringLiteral("select user \"USER\" from dual")), Value(QStringLiteral("VENDAS")));
    // The company set here has to be remembered by the session, because the next statement reads
    // it back through a separate call.
    c->exec(QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;"), {{QStringLiteral("empresa"), Value(1.0)}});
    EXPECT_EQ(c->scalar(QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA from dual")).toInt(), 1);
    // Oracle's empty text is null, both ways.
    EXPECT_TRUE(c->scalar(QStringLiteral("SELECT :T FROM DUAL"), {{QStringLiteral("T"), Value(QString())}}).isNull());
    // The table was created as ZEBLO_FIS$EMPRESA; the statement uses Oracle's schema.table form,
    // which the dialect has to map to that name over ODBC too.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"),
                        {{QStringLiteral("C"), Value(1)}}),
              Value(QStringLiteral("Matriz")));
}

TEST_F(OdbcStandInTest, AWrongPasswordIsRefusedAndLeavesTheConnectionClosed)
{
    OdbcConnection c;
    c.params().setValue(QStringLiteral("Database"), testing_support::odbcDatabase(file.path()));
    c.params().setValue(QStringLiteral("User_Name"), QStringLiteral("vendas"));
    // Put unquoted into a connection string, this value would split into a password and a second
    // PWD attribute. It must be refused as one wrong password, and its text must not come back in
    // the message.
    c.params().setValue(QStringLiteral("Password"), QStringLiteral("errada;PWD=x"));
    try {
        c.open();
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-01017"))) << e.what();
        EXPECT_EQ(e.code(), 1017);
        EXPECT_FALSE(e.message().contains(QStringLiteral("errada"))) << e.what();
    }
    EXPECT_FALSE(c.connected());
}

// The same refusals over both transports: the database's text as it is, and over ODBC its
// ORA- number as the error's code.
TEST_F(OdbcStandInTest, DatabaseErrorsArriveWithTheirOraNumberAndText)
{
    auto viaOdbc = odbc();
    auto local = embedded();
    // Each refusal has its own cause: the fourth case repeats the company 1 that SetUp stored, and
    // the last fails in the second statement of a block, after the package call has succeeded.
    const struct {
        const char* sql;
        int code;
    } cases[] = {
        {"SELECT 1/0 FROM DUAL", 1476},
        {"SELECT * FROM ZEBLO_VEN.NAO_EXISTE", 942},
        {"SELECT COLUNA_NAO_EXISTE FROM ZEBLO_VEN.PARAMETROS", 904},
        {"INSERT INTO ZEBLO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)", 1},
        {"INSERT INTO ZEBLO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (NULL)", 1400},
        {"INSERT INTO ZEBLO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (99999)", 1438},
        {"BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(1); UPDATE ZEBLO_VEN.PARAMETROS SET CODIGO_EMPRESA = 1/0; END;", 1476},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromLatin1(c.sql);
        SCOPED_TRACE(c.sql);
        try {
            viaOdbc->exec(sql);
            ADD_FAILURE() << "no error over ODBC";
        } catch (const DatabaseError& e) {
            // The number is padded to five digits, as Oracle prints it: 1 becomes ORA-00001 and
            // 942 becomes ORA-00942.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-%1").arg(c.code, 5, 10, QLatin1Char('0')))) << e.what();
            EXPECT_EQ(e.code(), c.code);
            // The embedded connection runs the same statement only now, after ODBC has refused it.
            // Neither run stores anything, so both meet the same data.
            EXPECT_EQ(e.message(), failure(*local, sql));
        }
    }
}

TEST_F(OdbcStandInTest, TransactionsBlocksAndSavepointsKeepOrUndoAsOnTheEmbeddedTransport)
{
    auto c = odbc();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ZEBLO_FIS.EMPRESA");
    const auto insert = [&](int code) {
        c->exec(QStringLiteral("INSERT INTO ZEBLO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:C, 'x')"),
                {{QStringLiteral("C"), Value(code)}});
    };
    c->startTransaction();
    insert(2);
    c->savepoint(QStringLiteral("SP"));
    insert(3);
    // Undoes company 3 but keeps company 2. Rolling back to a savepoint leaves the savepoint
    // itself in place, so it still has to be released; the count is then 2, Matriz and company 2.
    c->rollbackToSavepoint(QStringLiteral("SP"));
    c->releaseSavepoint(QStringLiteral("SP"));
    EXPECT_EQ(c->scalar(count).toInt(), 2);
    // A failing block leaves nothing of what it did, and the transaction open.
    EXPECT_THROW(c->exec(QStringLiteral("BEGIN INSERT INTO ZEBLO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'y'); "
                                        "UPDATE ZEBLO_FIS.EMPRESA SET RAZAO_SOCIAL = 1/0; END;")),
                 DatabaseError);
    EXPECT_TRUE(c->inTransaction());
    // Company 4 went with the failed block while company 2, inserted earlier in the same
    // transaction, is still there. The rollback that follows removes it too and leaves only
    // Matriz.
    EXPECT_EQ(c->scalar(count).toInt(), 2);
    c->rollback();
    EXPECT_EQ(c->scalar(count).toInt(), 1);
    // A block's COMMIT ends the transaction, and what it stored stays.
    c->startTransaction();
    insert(5);
    EXPECT_EQ(c->exec(QStringLiteral("BEGIN COMMIT; END;")), 0);
    EXPECT_FALSE(c->inTransaction());
    // Counted through a second connection, which sees only committed rows: Matriz and company 5
    // make 2.
    EXPECT_EQ(embedded()->scalar(count).toInt(), 2);
    // Rows affected count the statement's own changes.
    EXPECT_EQ(c->exec(QStringLiteral("UPDATE ZEBLO_FIS.EMPRESA SET RAZAO_SOCIAL = RAZAO_SOCIAL")), 2);
}

} // namespace
