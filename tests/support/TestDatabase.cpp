#include "support/TestDatabase.h"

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
