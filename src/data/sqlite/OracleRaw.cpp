/*
 * Runs one statement in SQLite's own dialect on the connection's raw handle and carries values
 * both ways between SQLite and Value. runSqlite prepares the text, binds the parameters, notes the
 * column names, then steps until the rows run out, finalizing the statement before it returns them
 * or raises the error of a failed step. Empty text turns into null on the way in and on the way
 * out, since Oracle has no empty string. A per-thread depth counter stays raised for the whole
 * run.
 */
#include "data/sqlite/OracleRaw.h"

#include "data/Errors.h"
#include "data/sqlite/SqliteConnection.h"

#include <sqlite3.h>

namespace data::oracle {

namespace {

void bindValue(sqlite3_stmt* stmt, int index, const Value& value)
{
    switch (value.type()) {
    case ValueType::Null: sqlite3_bind_null(stmt, index); break;
    case ValueType::Integer: sqlite3_bind_int64(stmt, index, value.toInt()); break;
    case ValueType::Float:
    case ValueType::DateTime: sqlite3_bind_double(stmt, index, value.toDouble()); break;
    case ValueType::Text: {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because this buffer is
        // gone when the case ends.
        const QByteArray utf8 = value.toText().toUtf8();
        if (utf8.isEmpty())
            sqlite3_bind_null(stmt, index);
        else
            sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case ValueType::Blob: {
        const QByteArray b = value.toBlob();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

Value columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                            sqlite3_column_bytes(stmt, i));
        return s.isEmpty() ? Value() : Value(s);
    }
    case SQLITE_BLOB:
        return Value::blob(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    default: return {};
    }
}

} // namespace

int& serverSideDepth()
{
    thread_local int depth = 0;
    return depth;
}

Rows runSqlite(SqliteConnection& connection, const QString& sql, const Binds& binds, QStringList* columnNames)
{
    // The counter goes up before the handle is checked and comes down in the destructor, so a
    // throw further on leaves it balanced; nested runs on one thread count higher.
    struct ServerSide {
        ServerSide() { ++serverSideDepth(); }
        ~ServerSide() { --serverSideDepth(); }
    } serverSide;
    sqlite3* db = connection.handle();
    if (!db)
        throw DataSetError(QStringLiteral("A conexão com o banco de dados não está aberta"));
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
    // Parameters are matched by name without regard to case, as the module's are.
    const int count = sqlite3_bind_parameter_count(stmt);
    // SQLite numbers parameters from 1. A nameless ? is passed over; for the others raw + 1 drops
    // the prefix character, so :ID is looked up as ID. The first bind with that name wins, and a
    // parameter that finds none stays null.
    for (int index = 1; index <= count; ++index) {
        const char* raw = sqlite3_bind_parameter_name(stmt, index);
        if (!raw)
            continue;
        const QString parameter = QString::fromUtf8(raw + 1);
        for (const auto& [name, value] : binds) {
            if (name.compare(parameter, Qt::CaseInsensitive) == 0) {
                bindValue(stmt, index, value);
                break;
            }
        }
    }
    if (columnNames) {
        columnNames->clear();
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            *columnNames << QString::fromUtf8(sqlite3_column_name(stmt, i));
    }
    Rows rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i)
            row.push_back(columnValue(stmt, i));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        // Message and code are read before the finalize, since that call may change the error the
        // connection reports.
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_finalize(stmt);
        throw DatabaseError(msg, code);
    }
    sqlite3_finalize(stmt);
    return rows;
}

} // namespace data::oracle
