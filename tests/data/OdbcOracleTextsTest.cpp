// What an Oracle server is handed over ODBC: the texts given to SQLPrepare and SQLExecDirect, as
// a small driver that reports itself as Oracle records them (tests/support/OracleShimDriver.cpp).
#include "data/odbc/OdbcConnection.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using namespace data;

namespace {

// Records end at NUL bytes, not at line ends, so a statement of several lines stays one entry.
// Empty pieces, such as the one after a final NUL, are dropped. A log that cannot be opened gives
// an empty list, which the comparison in the test then reports.
QStringList recordedTexts(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    for (const QByteArray& record : f.readAll().split('\0'))
        if (!record.isEmpty())
            texts << QString::fromUtf8(record);
    return texts;
}

TEST(OdbcOracleTexts, BlocksKeepTheirSemicolonAndPlainStatementsGoWithout)
{
    testing_support::TempFile log(QStringLiteral(".log"));
    // The log's path travels in the environment, so it is set before the connection opens.
    qputenv("ZEBLO_SHIM_LOG", log.path().toLocal8Bit());
    odbc::OdbcConnection c;
    c.params().setValue(QStringLiteral("Database"), QStringLiteral("odbc:Driver=" ZEBLO_ORACLE_SHIM));
    c.params().setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
    c.params().setValue(QStringLiteral("Password"), QStringLiteral("segredo"));
    c.open();
    // The expectations below hold for Oracle's rules only, so another detected server ends the
    // test here.
    ASSERT_EQ(c.server(), odbc::OdbcConnection::Server::Oracle) << c.dbmsName().toStdString();

    // "UPDATE ... :B ;" loses its outer blanks, the semicolon and the blank before it, while a
    // block keeps its semicolon and inner line breaks. BEGIN inside a literal or starting a longer
    // word makes no block, and comments ahead of a real one do not hide it.
    const struct {
        const char* given;
        const char* sent;  // "P:" prepared, "X:" run directly
    } cases[] = {
        {"BEGIN ZEBLO.SET_NLS_PARAMETERS; END;", "P:BEGIN ZEBLO.SET_NLS_PARAMETERS; END;"},
        {"BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;", "P:BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(?); END;"},
        {"\n  begin\n    null;\n  end;\n  ", "P:begin\n    null;\n  end;"},
        {"DECLARE n NUMBER := :v; BEGIN ZEBLO.P(n); END;", "P:DECLARE n NUMBER := ?; BEGIN ZEBLO.P(n); END;"},
        {"/*PRG#1*/ -- bloco\nBEGIN NULL; END FIM;", "P:/*PRG#1*/ -- bloco\nBEGIN NULL; END FIM;"},
        {"SELECT 1 FROM DUAL;", "P:SELECT 1 FROM DUAL"},
        {"  UPDATE T SET A = :A WHERE B = :B ;  ", "P:UPDATE T SET A = ? WHERE B = ?"},
        {"SELECT 'BEGIN' FROM DUAL;", "P:SELECT 'BEGIN' FROM DUAL"},
        {"BEGINNING_TABLE_IS_NOT_A_BLOCK;", "P:BEGINNING_TABLE_IS_NOT_A_BLOCK"},
    };
    for (const auto& k : cases) {
        auto st = c.prepare(QString::fromUtf8(k.given));
        // Only the text is compared, so any value will do.
        for (const QString& p : st->parameterNames())
            st->bind(p, Value(std::int64_t(1)));
        st->execute();
    }
    // Starting and committing the transaction must add no text to the log; only the two savepoint
    // calls do.
    c.startTransaction();
    c.savepoint(QStringLiteral("ZEBLO_APPLY_UPDATES"));
    c.rollbackToSavepoint(QStringLiteral("ZEBLO_APPLY_UPDATES"));
    c.commit();
    c.close();
    qunsetenv("ZEBLO_SHIM_LOG");

    QStringList expected;
    for (const auto& k : cases)
        expected << QString::fromUtf8(k.sent);
    expected << QStringLiteral("X:SAVEPOINT ZEBLO_APPLY_UPDATES") << QStringLiteral("X:ROLLBACK TO SAVEPOINT ZEBLO_APPLY_UPDATES");
    // Comparing whole lists also catches a reordered, repeated or extra statement, including one
    // sent while opening.
    EXPECT_EQ(recordedTexts(log.path()), expected);
}

} // namespace
