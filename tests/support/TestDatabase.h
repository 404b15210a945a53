#pragma once

#include "data/sqlite/SqliteConnection.h"
#include "support/Printers.h"

#include <QString>
#include <memory>

namespace testing_support {

// A connected in-memory SQLite database with the given schema script run on it.
std::unique_ptr<data::SqliteConnection> memoryDatabase(const QString& schema = {});

// The transport the data-layer tests and the statements harness run over: the embedded one, or
// ODBC when the environment variable ZEBLO_TEST_TRANSPORT is "odbc" (their second CTest run).
bool overOdbc();
// The ODBC form of a database file: SQLite's ODBC driver with the stand-in's extension loaded.
QString odbcDatabase(const QString& path);
// A connected database with the schema script run on it, statements as they are (SQLite's
// own): in memory, or over ODBC on a temporary file that goes with the connection.
std::unique_ptr<data::Connection> testDatabase(const QString& schema = {});

// A temporary file path removed when the object goes.
class TempFile {
public:
    explicit TempFile(const QString& suffix = QStringLiteral(".db"));
    ~TempFile();
    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace testing_support
