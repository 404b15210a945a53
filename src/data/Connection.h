#pragma once

#include "data/Params.h"
#include "data/StatementLog.h"
#include "data/Value.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace data {

// Type of a column or field, after the suite's type mapping: NUMBER(p,s) with a scale is
// Float; NUMBER(p,0) is Int8 up to p=2, Int16 up to 4, Int32 up to 8; other numbers are
// Decimal (the access layer's own decimal type); DATE and TIMESTAMP are DateTime.
enum class FieldType { Unknown, Int8, Int16, Int32, Int64, Decimal, Float, Text, DateTime, Memo, Blob };

const char* fieldTypeName(FieldType type);

struct ColumnInfo {
    QString name;          // the label of the result column
    FieldType type = FieldType::Unknown;  // Unknown: the dataset infers it from the values
    int size = 0;          // maximum length of a text column, 0 when unknown
    int precision = 0;
    int scale = 0;
    QString originTable;   // the base table and column the value comes from, when known
    QString originColumn;
    bool notNull = false;  // the base column refuses null
    bool primaryKey = false;
};

class RowBuilder;

// How a column of a query's rows goes into the rows kept in memory: as the text or the integer
// the database holds, when it holds one, or else as its value (converted by the caller).
enum class CellRoute : std::uint8_t { Text, Integer, Value };

// One prepared statement. Parameters are named (":NAME", ":1") and looked up without
// regard to case. A statement that the database refuses raises DatabaseError.
class Statement {
public:
    virtual ~Statement() = default;

    virtual QStringList parameterNames() const = 0;
    virtual void bind(const QString& name, const Value& value) = 0;

    // Runs the statement; for a query the cursor stands before the first row.
    virtual void execute() = 0;
    // Moves to the next row; false after the last one.
    virtual bool next() = 0;

    virtual int columnCount() const = 0;
    virtual ColumnInfo column(int index) const = 0;
    virtual Value value(int index) const = 0;
    // When value(index) is a text, that text as the database holds it, UTF-8, without making
    // a Value of it (valid until the statement moves on); false for any other value.
    virtual bool textUtf8(int index, QByteArrayView& text) const
    {
        (void)index;
        (void)text;
        return false;
    }
    // When value(index) is an integer, that integer, without making a Value of it; false for
    // any other value.
    virtual bool integer(int index, std::int64_t& value) const
    {
        (void)index;
        (void)value;
        return false;
    }
    // Adds the current row's columns from `from` on to `row`, each by its route (textUtf8,
    // integer), up to the first one that its route cannot take; returns that column (its value
    // is the caller's to add), or columnCount() when every column went.
    virtual int addCells(RowBuilder& row, const std::vector<CellRoute>& routes, int from) const;
    virtual std::int64_t rowsAffected() const = 0;
};

// A connection to the suite's database. Subclasses provide the transport; this class keeps
// the parameter list, the after-connect hook and the transaction state.
class Connection {
public:
    Connection();
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "Name=Value" entries; names compared without regard to case.
    ConnectionParams& params() { return params_; }
    const ConnectionParams& params() const { return params_; }

    void open();
    void close();
    bool connected() const { return connected_; }

    // Runs before every connect (a connection that copies another's parameters...).
    std::function<void(Connection&)> beforeConnect;
    // Runs after every successful connect; an error raised here closes the connection again
    // and reaches whoever opened it.
    std::function<void(Connection&)> afterConnect;

    // `where` is where the text was built, for the statement log of the tests (StatementLog.h).
    std::unique_ptr<Statement> prepare(const QString& sql,
                                       const std::source_location& where = std::source_location::current());
    std::unique_ptr<Statement> prepare(const QString& sql, const StatementOrigin& origin);
    // Runs one statement with the given parameters; returns the rows affected.
    std::int64_t exec(const QString& sql, const std::vector<std::pair<QString, Value>>& params = {},
                      const std::source_location& where = std::source_location::current());
    // Runs a query and returns the first column of its first row (null when there is none).
    Value scalar(const QString& sql, const std::vector<std::pair<QString, Value>>& params = {},
                 const std::source_location& where = std::source_location::current());

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }
    // What the database itself holds open for the connection, whatever began it: a transaction
    // (also one a statement's own BEGIN or SAVEPOINT opened), a statement with rows still to
    // read. By default what this class knows.
    virtual bool transactionOpen() const { return inTransaction_; }
    virtual bool statementActive() const { return false; }

    // Nested all-or-nothing units inside (or outside) a transaction.
    void savepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    // Number of statements prepared since the connection was created (for benchmarks).
    std::int64_t statementCount() const { return statementCount_; }

protected:
    // For transports whose statements can end the transaction themselves (a COMMIT inside a
    // PL/SQL block): keeps inTransaction() truthful.
    void setInTransaction(bool value) { inTransaction_ = value; }
    // Whether the statements are sent in Oracle's dialect (to Oracle, or to the stand-in that
    // translates them): those are the ones the statement log keeps.
    virtual bool oracleDialect() const { return false; }

    virtual void doOpen() = 0;
    virtual void doClose() = 0;
    virtual std::unique_ptr<Statement> doPrepare(const QString& sql) = 0;
    virtual void doExecDirect(const QString& sql) = 0;
    // Starts a transaction (startTransaction); a transport may take its write lock here.
    virtual void doBegin();
    // Ends the transaction, and the savepoint statements; by default the SQL statements of the
    // same names. A transport whose server has no such statement (ODBC's own transaction
    // calls, a server without RELEASE SAVEPOINT) does otherwise.
    virtual void doCommit();
    virtual void doRollback();
    virtual void doSavepoint(const QString& name);
    virtual void doReleaseSavepoint(const QString& name);
    virtual void doRollbackToSavepoint(const QString& name);

private:
    void requireConnected() const;

    ConnectionParams params_;
    bool connected_ = false;
    bool inTransaction_ = false;
    std::int64_t statementCount_ = 0;
};

} // namespace data
