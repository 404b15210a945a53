#pragma once

#include "data/Value.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace data {
class SqliteConnection;
}

namespace data::oracle {

using Row = std::vector<Value>;
using Rows = std::vector<Row>;
using Binds = std::vector<std::pair<QString, Value>>;

// Runs one SQLite statement (SQLite's own dialect, no translation) on the connection's
// handle and returns its rows. For the server-side routines, which run inside a statement
// of the session and must not count as statements the module sent. Binds whose name the
// statement does not use are skipped; names match without regard to case. Raises
// DatabaseError with SQLite's message. columnNames, when given, receives the names of the
// result columns.
Rows runSqlite(SqliteConnection& connection, const QString& sql, const Binds& binds = {},
               QStringList* columnNames = nullptr);

// How many server-side statements (runSqlite) are running on this thread: while one is, the
// statements prepared are the stand-in's own and may reach its private data.
int& serverSideDepth();

} // namespace data::oracle
