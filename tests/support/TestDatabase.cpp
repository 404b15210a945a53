/*
 * Builds databases for tests, with the schema script already run on them. An environment variable
 * picks the transport: embedded SQLite in memory, or ODBC on a temporary file. For ODBC, an
 * embedded connection first creates and fills the file, which is then opened through the driver.
 */
#include "support/TestDatabase.h"

#include "data/odbc/OdbcConnection.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace testing_support {

std::unique_ptr<data::SqliteConnection> memoryDatabase(const QString& schema)
{
    auto connection = std::make_unique<data::SqliteConnection>();
    connection->params().setValue(QStringLiteral("Database"), QStringLiteral(":memory:"));
    connection->open();
    if (!schema.isEmpty())
        connection->execScript(schema);
    return connection;
}

bool overOdbc()
{
    // An unset variable gives a null string, which differs from "odbc", so the embedded transport
    // is the default.
    return qEnvironmentVariable("ZEBLO_TEST_TRANSPORT").compare(QStringLiteral("odbc"), Qt::CaseInsensitive) == 0;
}

QString odbcDatabase(const QString& path)
{
    // One arg() call fills both places in a single pass, so a path containing %2 is left intact.
    return QStringLiteral("odbc:Driver=SQLite3;Database=%1;LoadExt=%2")
        .arg(data::odbc::connectionStringValue(path), data::odbc::connectionStringValue(QStringLiteral(ZEBLO_ORACLE_EXTENSION)));
}

namespace {

// An ODBC connection to a database file of its own, removed when the connection goes.
class OdbcFileDatabase : public data::odbc::OdbcConnection {
public:
    // Members are destroyed before the base class, so without this close the file would be removed
    // with the connection still open.
    ~OdbcFileDatabase() override { close(); }
    TempFile file;
};

} // namespace

std::unique_ptr<data::Connection> testDatabase(const QString& schema)
{
    if (!overOdbc())
        return memoryDatabase(schema);
    auto connection = std::make_unique<OdbcFileDatabase>();
    {
        // The inner scope ends this connection before the ODBC one opens the same file.
        data::SqliteConnection setup;
        setup.params().setValue(QStringLiteral("Database"), connection->file.path());
        setup.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("CreateUTF8"));
        setup.open();
        if (!schema.isEmpty())
            setup.execScript(schema);
    }
    connection->translateOnStandIn = false;
    connection->params().setValue(QStringLiteral("Database"), odbcDatabase(connection->file.path()));
    connection->open();
    return connection;
}

// Only composes a unique path; nothing is created on disk here.
TempFile::TempFile(const QString& suffix)
    : path_(QDir::temp().filePath(QStringLiteral("zeblo-test-") + QUuid::createUuid().toString(QUuid::Id128) + suffix))
{
}

TempFile::~TempFile()
{
    // A database file leaves its write-ahead log and shared-memory index beside it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path_ + QLatin1String(suffix));
}

} // namespace testing_support
