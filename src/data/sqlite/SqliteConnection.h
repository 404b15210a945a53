#pragma once

#include "data/Connection.h"

#include <functional>

struct sqlite3;

namespace data {

class SqliteStatementCache;

// The embedded transport: an SQLite database file (or ":memory:") named by the parameter
// "Database". Declared column types map to field types with the suite's type mapping
// (NUMBER(p,s), VARCHAR2(n), DATE...); dates are stored as day numbers.
class SqliteConnection : public Connection {
public:
    SqliteConnection();
    // A connection over a database handle that someone else opened and closes (the database
    // a loadable extension is loaded into): open() prepares the handle as for a file of its
    // own, close() lets go of it without closing it.
    explicit SqliteConnection(sqlite3* borrowed);
    ~SqliteConnection() override;

    sqlite3* handle() const { return db_; }

    // Rewrites each statement's text before it is prepared (the dialect translation);
    // identity when unset.
    std::function<QString(const QString&)> translate;
    // Runs right after the database file is opened and before afterConnect: registers
    // functions, checks the login... An error raised here fails the open.
    std::function<void(SqliteConnection&)> initializeHandle;
    // Called when a statement fails, once SQLite has let go of it, with SQLite's message and
    // the text that failed: may undo what the first statements of a multi-statement text did
    // (a PL/SQL block is all or nothing) and returns the message to raise. Unset: as is.
    std::function<QString(const QString& message, const QString& sql)> handleError;
    // Whether a text of several statements will write once it runs (a PL/SQL block that runs
    // DML, a cursor FOR loop that updates...). Run with no transaction open, such a text takes
    // the write lock when it begins (BEGIN IMMEDIATE, waiting within the busy timeout like any
    // other write), and again at each SAVEPOINT of it that opens a transaction after a COMMIT
    // inside it; it commits what it began after its last statement, and rolls it back when it
    // fails. Otherwise a text that reads first could not take the lock later once another writer
    // committed meanwhile: it would fail at once, without waiting. Unset: none.
    std::function<bool(const QString& sql)> writesWhenRun;
    // Oracle treats the empty text as null: bind "" as null and read "" as null.
    bool emptyTextIsNull = false;
    int busyTimeoutMs = 5000;

    // Called after each statement: a statement that committed or rolled back (a COMMIT inside
    // a PL/SQL block) ends the transaction the connection holds.
    void syncTransactionState();

    bool transactionOpen() const override;
    bool statementActive() const override;

    // Runs raw SQLite SQL (no translation, no parameters); for schema scripts.
    void execScript(const QString& sql);

    // Prepared statements are kept per text (as sent to SQLite) and used again once their
    // user lets go of them; closing the connection finalizes them.
    void clearStatementCache();
    int cachedStatementCount() const;

    // What SQLite makes of a text (its own dialect, no translation): the statements it holds,
    // in order, each with whether it only reads, and the result columns of the last one, as
    // prepare() would describe them. For clients that reach the database through another
    // interface (ODBC) and cannot ask SQLite themselves. Raises DatabaseError with SQLite's own
    // message (handleError is the client's to apply).
    struct DescribedStatement {
        QString sql;
        bool readOnly = true;
    };
    struct DescribedText {
        std::vector<DescribedStatement> statements;
        std::vector<ColumnInfo> columns;
    };
    DescribedText describe(const QString& sql);

    // The kind of file system (statfs's f_type) that holds a database file, or its folder when
    // the file is yet to be created; -1 when it cannot be told. Tests replace it.
    static long (*fileSystemTypeOf)(const QString& path);
    // A network file system (NFS, SMB/CIFS, AFS, Ceph...) by its statfs type: its name, or empty
    // for any other. A database file there is refused at open: the write-ahead log needs memory
    // shared by every process on the file, which processes on different computers cannot share,
    // and the file's locks are not to be trusted there.
    static QString networkFileSystemName(long type);

    // The database files (full paths) that connections of this process have open: nothing but
    // SQLite may open them or the files beside them (see widgets::FileChooser).
    static QStringList openDatabaseFiles();

    // Maps a declared column type ("NUMBER(10,2)", "VARCHAR2(40)", "DATE"...) to a field type.
    static ColumnInfo mapDeclaredType(const QString& declaredType);

protected:
    void doOpen() override;
    void doClose() override;
    std::unique_ptr<Statement> doPrepare(const QString& sql) override;
    void doExecDirect(const QString& sql) override;
    void doBegin() override;
    bool oracleDialect() const override { return bool(translate); }

private:
    sqlite3* db_ = nullptr;
    sqlite3* borrowed_ = nullptr;
    QString openFile_;  // as listed in openDatabaseFiles()
    // Shared with the statements handed out, which may outlive the connection.
    std::shared_ptr<SqliteStatementCache> cache_;
};

} // namespace data
