/*
 * Runs the part of a database connection that does not depend on the engine: the connected and
 * transaction states, and the route by which SQL becomes a statement. Public calls check the state
 * first and then hand the work to a do... method; those for transactions and savepoints send plain
 * SQL by default. Running a statement with exec or scalar goes through prepare, which needs an
 * open connection, so open comes before any of it. Result rows can be copied straight into a row
 * builder, without a Value for each cell.
 */
#include "data/Connection.h"

#include "data/Errors.h"
#include "data/Row.h"

namespace data {

// Adds cells from column `from` on and returns the first column it could not add, or the column
// count when all were added. With routes Text, Integer, Value, Text and from 0 it adds two cells
// and returns 2; the caller has to add that one itself before resuming at 3. `routes` needs an
// entry for every column.
int Statement::addCells(RowBuilder& row, const std::vector<CellRoute>& routes, int from) const
{
    const int columns = columnCount();
    QByteArrayView text;
    std::int64_t integer = 0;
    for (int i = from; i < columns; ++i) {
        switch (routes[std::size_t(i)]) {
        case CellRoute::Text:
            // A refused read adds nothing to the row, so the returned index still matches the next
            // cell to be added.
            if (!textUtf8(i, text))
                return i;
            row.addText(text);
            break;
        case CellRoute::Integer:
            if (!this->integer(i, integer))
                return i;
            row.addInteger(integer);
            break;
        case CellRoute::Value: return i;
        }
    }
    return columns;
}

const char* fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Unknown: return "Unknown";
    case FieldType::Int8: return "Int8";
    case FieldType::Int16: return "Int16";
    case FieldType::Int32: return "Int32";
    case FieldType::Int64: return "Int64";
    case FieldType::Decimal: return "Decimal";
    case FieldType::Float: return "Float";
    case FieldType::Text: return "Text";
    case FieldType::DateTime: return "DateTime";
    case FieldType::Memo: return "Memo";
    case FieldType::Blob: return "Blob";
    }
    // Reached only by a value outside the enumeration. Leaving out a default lets the compiler
    // warn when a new type has no name here.
    return "?";
}

Connection::Connection() = default;
Connection::~Connection() = default;

void Connection::open()
{
    if (connected_)
        return;
    if (beforeConnect)
        beforeConnect(*this);
    doOpen();
    // Set before afterConnect runs, because statements the hook prepares need an open connection.
    // If the hook throws, the connection is closed again and the caller gets the hook's exception;
    // if doOpen throws, the flag was never set.
    connected_ = true;
    inTransaction_ = false;
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Connection::close()
{
    if (!connected_)
        return;
    // The flags are cleared first, so the connection counts as closed even if doClose throws, and
    // a second close does nothing.
    connected_ = false;
    inTransaction_ = false;
    doClose();
}

void Connection::requireConnected() const
{
    if (!connected_)
        throw DataSetError(QStringLiteral("A conexão com o banco de dados não está aberta"));
}

std::unique_ptr<Statement> Connection::prepare(const QString& sql, const std::source_location& where)
{
    return prepare(sql, StatementOrigin{where, {}});
}

std::unique_ptr<Statement> Connection::prepare(const QString& sql, const StatementOrigin& origin)
{
    requireConnected();
    if (statement_log::enabled() && oracleDialect())
        statement_log::record(sql, origin);
    // Counted before doPrepare, so a statement the database refuses is counted too.
    ++statementCount_;
    return doPrepare(sql);
}

std::int64_t Connection::exec(const QString& sql, const std::vector<std::pair<QString, Value>>& params,
                             const std::source_location& where)
{
    auto statement = prepare(sql, where);
    for (const auto& [name, value] : params)
        statement->bind(name, value);
    statement->execute();
    return statement->rowsAffected();
}

// Reads the first column of the first row and ignores the rest. No row, or a statement without
// columns, gives a default Value.
Value Connection::scalar(const QString& sql, const std::vector<std::pair<QString, Value>>& params,
                         const std::source_location& where)
{
    auto statement = prepare(sql, where);
    for (const auto& [name, value] : params)
        statement->bind(name, value);
    statement->execute();
    if (!statement->next() || statement->columnCount() == 0)
        return {};
    return statement->value(0);
}

void Connection::startTransaction()
{
    requireConnected();
    if (inTransaction_)
        throw DataSetError(QStringLiteral("Já existe uma transação aberta"));
    doBegin();
    // Set only once doBegin has succeeded; a failed start leaves no transaction marked as open.
    inTransaction_ = true;
}

void Connection::doBegin()
{
    doExecDirect(QStringLiteral("BEGIN"));
}

void Connection::commit()
{
    requireConnected();
    if (!inTransaction_)
        return;
    doCommit();
    // Cleared after doCommit: if the commit throws, the transaction still counts as open and
    // rollback can still act on it.
    inTransaction_ = false;
}

void Connection::rollback()
{
    requireConnected();
    if (!inTransaction_)
        return;
    // Cleared before doRollback, the reverse of commit: even if the rollback throws, the
    // transaction counts as ended and startTransaction is accepted again.
    inTransaction_ = false;
    doRollback();
}

// The three savepoint calls require a connection but neither check nor change inTransaction_.
void Connection::savepoint(const QString& name)
{
    requireConnected();
    doSavepoint(name);
}

void Connection::releaseSavepoint(const QString& name)
{
    requireConnected();
    doReleaseSavepoint(name);
}

void Connection::rollbackToSavepoint(const QString& name)
{
    requireConnected();
    doRollbackToSavepoint(name);
}

void Connection::doCommit()
{
    doExecDirect(QStringLiteral("COMMIT"));
}

void Connection::doRollback()
{
    doExecDirect(QStringLiteral("ROLLBACK"));
}

void Connection::doSavepoint(const QString& name)
{
    doExecDirect(QStringLiteral("SAVEPOINT ") + name);
}

void Connection::doReleaseSavepoint(const QString& name)
{
    doExecDirect(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void Connection::doRollbackToSavepoint(const QString& name)
{
    doExecDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

} // namespace data
