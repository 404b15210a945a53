#include "data/sqlite/SqliteConnection.h"

#include "data/Row.h"

#include "data/DateTime.h"
#include "data/Errors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <sqlite3.h>
#include <sys/vfs.h>

#include <chrono>
#include <cmath>
#include <list>
#include <thread>

namespace data {

namespace {

// Waits for another connection's write lock in short, even steps until the connection's busy
// timeout has passed. SQLite's own wait sleeps longer and longer between tries, so a
// workstation that saves again and again can keep the lock from one that waits: the waiter
// wakes only now and then and keeps missing the moments the lock is free.
int waitForLock(void* context, int tries)
{
    using namespace std::chrono;
    thread_local steady_clock::time_point since;
    const auto now = steady_clock::now();
    if (tries == 0)
        since = now;
    if (now - since >= milliseconds(static_cast<const SqliteConnection*>(context)->busyTimeoutMs))
        return 0;
    std::this_thread::sleep_for(tries < 50 ? microseconds(200) : microseconds(1000));
    return 1;
}

[[noreturn]] void raise(sqlite3* db, int rc, const SqliteConnection* connection = nullptr, const QString& sql = {})
{
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    QString text = QString::fromUtf8(msg);
    if (connection && connection->handleError)
        text = connection->handleError(text, sql);
    throw DatabaseError(text, code);
}

long statFileSystemType(const QString& path)
{
    struct statfs info {};
    QFileInfo file(path);
    const QString probed = file.exists() ? file.absoluteFilePath() : file.absolutePath();
    if (::statfs(QFile::encodeName(probed).constData(), &info) != 0)
        return -1;
    return static_cast<long>(info.f_type);
}

// The path of a database file named plainly or by an SQLite URI ("file:/x/suite.db?mode=rw").
QString databaseFilePath(const QString& name)
{
    if (!name.startsWith(u"file:"))
        return name;
    QString path = name.mid(5).section(u'?', 0, 0).section(u'#', 0, 0);
    if (path.startsWith(u"//"))
        path = path.mid(path.indexOf(u'/', 2));  // file://host/path: the host part is empty or localhost
    return QUrl::fromPercentEncoding(path.toUtf8());
}

QMutex openFilesLock;
QStringList& openFiles()
{
    static QStringList files;
    return files;
}

bool isIntegral(FieldType t)
{
    return t == FieldType::Int8 || t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::Int64;
}

} // namespace

// A text prepared into SQLite's statements, with its parameters' places and its result columns
// as described when prepared (or when SQLite last prepared it again after a schema change).
struct PreparedText {
    QString sql;
    std::vector<sqlite3_stmt*> statements;
    QStringList names;
    QHash<QString, std::vector<std::pair<sqlite3_stmt*, int>>> bindPlaces;  // upper-case name -> slots
    std::vector<ColumnInfo> columns;
    int describedAtReprepare = 0;  // the last statement's re-prepare count when described

    PreparedText() = default;
    PreparedText(const PreparedText&) = delete;
    PreparedText& operator=(const PreparedText&) = delete;
    ~PreparedText()
    {
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
    }
};

// Prepared texts not in use, keyed by the text as sent to SQLite, least recently returned first
// out. A text in use is taken out of the cache, so that it is never handed out twice (a cursor
// still open, a routine of the database running the same text inside a statement); a second
// user gets a statement of its own, kept afterwards only if the cache has none for that text.
class SqliteStatementCache {
public:
    static constexpr std::size_t capacity = 256;

    // Counts the opens of the connection: a statement prepared before a close is not kept.
    std::uint64_t generation = 0;

    std::unique_ptr<PreparedText> take(const QString& sql)
    {
        const auto it = index_.find(sql);
        if (it == index_.end())
            return nullptr;
        std::unique_ptr<PreparedText> prepared = std::move(*it.value());
        order_.erase(it.value());
        index_.erase(it);
        return prepared;
    }

    void give(std::unique_ptr<PreparedText> prepared)
    {
        if (index_.contains(prepared->sql))
            return;  // one kept per text; this one is finalized
        for (sqlite3_stmt* stmt : prepared->statements) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        const QString key = prepared->sql;
        order_.push_back(std::move(prepared));
        index_.insert(key, std::prev(order_.end()));
        if (order_.size() > capacity) {
            index_.remove(order_.front()->sql);
            order_.pop_front();
        }
    }

    void clear()
    {
        index_.clear();
        order_.clear();
    }

    // The connection lets go of its database: the statements of this open are finalized,
    // those still in use when they are let go of.
    void close()
    {
        clear();
        ++generation;
    }

    int size() const { return static_cast<int>(order_.size()); }

private:
    std::list<std::unique_ptr<PreparedText>> order_;
    QHash<QString, std::list<std::unique_ptr<PreparedText>>::iterator> index_;
};

namespace {

ColumnInfo describeColumn(sqlite3* db, sqlite3_stmt* stmt, int i)
{
    const char* decl = sqlite3_column_decltype(stmt, i);
    ColumnInfo info = SqliteConnection::mapDeclaredType(decl ? QString::fromUtf8(decl) : QString());
    info.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
    const char* table = sqlite3_column_table_name(stmt, i);
    const char* origin = sqlite3_column_origin_name(stmt, i);
    const char* dbName = sqlite3_column_database_name(stmt, i);
    if (table && origin) {
        info.originTable = QString::fromUtf8(table);
        info.originColumn = QString::fromUtf8(origin);
        int notNull = 0, primaryKey = 0, autoInc = 0;
        if (sqlite3_table_column_metadata(db, dbName, table, origin, nullptr, nullptr, &notNull, &primaryKey,
                                          &autoInc) == SQLITE_OK) {
            info.notNull = notNull != 0;
            info.primaryKey = primaryKey != 0;
        }
    }
    return info;
}

void describeColumns(sqlite3* db, PreparedText& prepared)
{
    sqlite3_stmt* last = prepared.statements.back();
    prepared.columns.resize(sqlite3_column_count(last));
    for (int i = 0; i < int(prepared.columns.size()); ++i)
        prepared.columns[i] = describeColumn(db, last, i);
    prepared.describedAtReprepare = sqlite3_stmt_status(last, SQLITE_STMTSTATUS_REPREPARE, 0);
}

// rawErrors: SQLite's own message, without the connection's handleError.
std::unique_ptr<PreparedText> prepareText(SqliteConnection& connection, const QString& sql, bool rawErrors = false)
{
    sqlite3* db = connection.handle();
    auto prepared = std::make_unique<PreparedText>();
    prepared->sql = sql;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = utf8.constData();
    const char* end = tail + utf8.size();
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &stmt, &next);
        if (rc != SQLITE_OK) {
            prepared.reset();
            raise(db, rc, rawErrors ? nullptr : &connection, sql);
        }
        if (stmt)
            prepared->statements.push_back(stmt);
        if (next == tail)
            break;
        tail = next;
    }
    if (prepared->statements.empty())
        throw DatabaseError(QStringLiteral("Comando SQL vazio"));
    // Parameter names without their prefix, each once, and where each one is bound.
    for (sqlite3_stmt* stmt : prepared->statements) {
        const int n = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= n; ++i) {
            const char* raw = sqlite3_bind_parameter_name(stmt, i);
            if (!raw)
                continue;
            const QString name = QString::fromUtf8(raw + 1);
            auto& places = prepared->bindPlaces[name.toUpper()];
            if (places.empty())
                prepared->names.append(name);
            places.emplace_back(stmt, i);
        }
    }
    describeColumns(db, *prepared);
    return prepared;
}

std::vector<FieldType> typesOf(const std::vector<ColumnInfo>& columns)
{
    std::vector<FieldType> types(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        types[i] = columns[i].type;
    return types;
}

class SqliteStatement : public Statement {
public:
    SqliteStatement(SqliteConnection& connection, std::unique_ptr<PreparedText> prepared,
                    std::weak_ptr<SqliteStatementCache> cache)
        : connection_(connection), prepared_(std::move(prepared)), sql_(prepared_->sql),
          statements_(prepared_->statements), types_(typesOf(prepared_->columns)),
          cache_(std::move(cache)), generation_(cache_.lock()->generation),
          unlocked_(sqlite3_db_mutex(connection.handle()) == nullptr)
    {
    }

    ~SqliteStatement() override
    {
        if (const auto cache = cache_.lock(); cache && cache->generation == generation_)
            cache->give(std::move(prepared_));
    }


    QStringList parameterNames() const override { return prepared_->names; }

    void bind(const QString& name, const Value& value) override
    {
        const auto it = prepared_->bindPlaces.constFind(name.toUpper());
        if (it == prepared_->bindPlaces.constEnd())
            throw DataSetError(QStringLiteral("Parâmetro '%1' não encontrado no comando").arg(name));
        for (const auto& [stmt, index] : *it)
            bindOne(stmt, index, value);
    }

    void execute() override
    {
        sqlite3* db = connection_.handle();
        hasRow_ = false;
        pending_ = false;
        changes_ = 0;
        const bool writes = statements_.size() > 1 && connection_.writesWhenRun && connection_.writesWhenRun(sql_);
        bool began = false;  // the transaction open now was begun by this text
        for (std::size_t s = 0; s < statements_.size(); ++s) {
            sqlite3_stmt* stmt = statements_[s];
            sqlite3_reset(stmt);
            const bool isLast = s + 1 == statements_.size();
            if (writes && sqlite3_get_autocommit(db) && opensTransaction(stmt)) {
                beginWriting();
                began = true;
            }
            int rc = sqlite3_step(stmt);
            if (!isLast) {
                while (rc == SQLITE_ROW)
                    rc = sqlite3_step(stmt);
            }
            if (rc == SQLITE_ROW) {
                hasRow_ = true;
                pending_ = true;
            } else if (rc != SQLITE_DONE) {
                // The message must be read before the reset clears it.
                const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
                const int code = sqlite3_extended_errcode(db);
                sqlite3_reset(stmt);
                connection_.syncTransactionState();
                const QString text = connection_.handleError ? connection_.handleError(msg, sql_) : msg;
                if (began)
                    endBegun(false);
                throw DatabaseError(text, code);
            }
            if (!sqlite3_stmt_readonly(stmt))
                changes_ += sqlite3_changes(db);
        }
        if (began)
            endBegun(true);
        connection_.syncTransactionState();
        // SQLite prepared the text again (the schema changed since it was described): the
        // columns are described again.
        sqlite3_stmt* last = statements_.back();
        if (sqlite3_stmt_status(last, SQLITE_STMTSTATUS_REPREPARE, 0) != prepared_->describedAtReprepare) {
            describeColumns(db, *prepared_);
            types_ = typesOf(prepared_->columns);
        }
        // Expression columns get their types from the first row's values.
        if (hasRow_)
            refineColumnTypes();
    }

    bool next() override
    {
        if (pending_) {
            pending_ = false;
            return true;
        }
        if (!hasRow_)
            return false;
        sqlite3_stmt* stmt = statements_.back();
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            return true;
        hasRow_ = false;
        if (rc != SQLITE_DONE) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(connection_.handle()));
            const int code = sqlite3_extended_errcode(connection_.handle());
            sqlite3_reset(stmt);
            throw DatabaseError(connection_.handleError ? connection_.handleError(msg, sql_) : msg, code);
        }
        return false;
    }

    int columnCount() const override { return static_cast<int>(types_.size()); }
    ColumnInfo column(int index) const override
    {
        ColumnInfo info = prepared_->columns.at(index);
        info.type = types_.at(index);
        return info;
    }

    Value value(int index) const override
    {
        const Column c = columnAt(index);
        const FieldType type = types_.at(index);
        switch (c.type()) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER: {
            const std::int64_t v = c.int64();
            if (type == FieldType::DateTime)
                return Value::dateTime(static_cast<double>(v));
            if (type == FieldType::Float)
                return Value(static_cast<double>(v));
            return Value(v);
        }
        case SQLITE_FLOAT: {
            const double v = c.real();
            if (type == FieldType::DateTime)
                return Value::dateTime(v);
            if (isIntegral(type) && v == std::floor(v) && std::fabs(v) < 9.2e18)
                return Value(static_cast<std::int64_t>(v));
            return Value(v);
        }
        case SQLITE_TEXT: {
            const char* bytes = c.text();
            const QString text = QString::fromUtf8(bytes, c.bytes());
            if (text.isEmpty() && connection_.emptyTextIsNull)
                return {};
            if (type == FieldType::DateTime) {
                double days = 0;
                if (isoTextToDayNumber(text, days))
                    return Value::dateTime(days);
            }
            return Value(text);
        }
        case SQLITE_BLOB: {
            const void* blob = c.blob();
            const QByteArray bytes(static_cast<const char*>(blob), c.bytes());
            if (type == FieldType::Memo || type == FieldType::Text)
                return Value(QString::fromUtf8(bytes));
            return Value::blob(bytes);
        }
        }
        return {};
    }

    bool textUtf8(int index, QByteArrayView& text) const override
    {
        const Column c = columnAt(index);
        return plainText(c, c.type(), types_.at(index), text);
    }

    int addCells(RowBuilder& row, const std::vector<CellRoute>& routes, int from) const override
    {
        // One pass over the row: each value read once, through its sqlite3_value when the
        // connection allows it.
        const int columns = int(types_.size());
        QByteArrayView text;
        std::int64_t number = 0;
        for (int i = from; i < columns; ++i) {
            const CellRoute route = routes[std::size_t(i)];
            if (route == CellRoute::Value)
                return i;
            const Column c = columnAt(i);
            const int stored = c.type();
            const FieldType type = types_[std::size_t(i)];
            if (stored == SQLITE_NULL) {
                row.addNull();
            } else if (route == CellRoute::Text) {
                if (!plainText(c, stored, type, text))
                    return i;
                row.addText(text);
            } else {
                if (!plainInteger(c, stored, type, number))
                    return i;
                row.addInteger(number);
            }
        }
        return columns;
    }

    bool integer(int index, std::int64_t& value) const override
    {
        const Column c = columnAt(index);
        return plainInteger(c, c.type(), types_.at(index), value);
    }

    std::int64_t rowsAffected() const override { return changes_; }

private:
    static bool opensTransaction(sqlite3_stmt* stmt)
    {
        const char* sql = sqlite3_sql(stmt);
        while (sql && (*sql == ' ' || *sql == '\n' || *sql == '\r' || *sql == '\t'))
            ++sql;
        return sql && sqlite3_strnicmp(sql, "SAVEPOINT", 9) == 0;
    }

    // Takes the write lock for the text, as a transaction of its own begins.
    void beginWriting()
    {
        sqlite3* db = connection_.handle();
        char* err = nullptr;
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, &err) == SQLITE_OK)
            return;
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_free(err);
        connection_.syncTransactionState();
        throw DatabaseError(connection_.handleError ? connection_.handleError(msg, sql_) : msg, code);
    }

    // Ends the transaction the text began (when it is still open): commits it after the text's
    // last statement, rolls it back when the text failed.
    void endBegun(bool commit)
    {
        sqlite3* db = connection_.handle();
        if (sqlite3_get_autocommit(db))
            return;
        if (!commit) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            connection_.syncTransactionState();
            return;
        }
        char* err = nullptr;
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, &err) == SQLITE_OK)
            return;
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_free(err);
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        connection_.syncTransactionState();
        throw DatabaseError(connection_.handleError ? connection_.handleError(msg, sql_) : msg, code);
    }

    // A column of the current row. Without the connection's lock (see doOpen) it is read through
    // its sqlite3_value: one call into the statement for the value instead of one for each of
    // its type, content and length.
    struct Column {
        sqlite3_stmt* stmt;
        int index;
        sqlite3_value* v;
        int type() const { return v ? sqlite3_value_type(v) : sqlite3_column_type(stmt, index); }
        std::int64_t int64() const { return v ? sqlite3_value_int64(v) : sqlite3_column_int64(stmt, index); }
        double real() const { return v ? sqlite3_value_double(v) : sqlite3_column_double(stmt, index); }
        // Read the content before its length (SQLite's rule for converted values).
        const char* text() const
        {
            return reinterpret_cast<const char*>(v ? sqlite3_value_text(v) : sqlite3_column_text(stmt, index));
        }
        const void* blob() const { return v ? sqlite3_value_blob(v) : sqlite3_column_blob(stmt, index); }
        int bytes() const { return v ? sqlite3_value_bytes(v) : sqlite3_column_bytes(stmt, index); }
    };
    // The cell (of SQLite type `stored`, in a column of type `type`) as the text it holds, when
    // value() would give that very text (not a date, not an empty text taken for null).
    bool plainText(const Column& c, int stored, FieldType type, QByteArrayView& text) const
    {
        if (type == FieldType::DateTime || stored != SQLITE_TEXT)
            return false;
        const char* bytes = c.text();
        const int length = c.bytes();
        if (length == 0 && connection_.emptyTextIsNull)
            return false;
        text = QByteArrayView(bytes, length);
        return true;
    }
    // The cell as the integer it holds, when value() would give that very integer.
    static bool plainInteger(const Column& c, int stored, FieldType type, std::int64_t& value)
    {
        if (type == FieldType::DateTime || type == FieldType::Float || stored != SQLITE_INTEGER)
            return false;
        value = c.int64();
        return true;
    }
    Column columnAt(int index) const
    {
        sqlite3_stmt* stmt = statements_.back();
        return {stmt, index, unlocked_ ? sqlite3_column_value(stmt, index) : nullptr};
    }

    void refineColumnTypes()
    {
        sqlite3_stmt* stmt = statements_.back();
        for (int i = 0; i < int(types_.size()); ++i) {
            FieldType& type = types_[i];
            if (type != FieldType::Unknown)
                continue;
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER: type = FieldType::Decimal; break;
            case SQLITE_FLOAT: type = FieldType::Float; break;
            case SQLITE_TEXT: type = FieldType::Text; break;
            case SQLITE_BLOB: type = FieldType::Blob; break;
            default: break;
            }
        }
    }

    void bindOne(sqlite3_stmt* stmt, int i, const Value& value)
    {
        int rc = SQLITE_OK;
        switch (value.type()) {
        case ValueType::Null: rc = sqlite3_bind_null(stmt, i); break;
        case ValueType::Integer: rc = sqlite3_bind_int64(stmt, i, value.toInt()); break;
        case ValueType::Float:
        case ValueType::DateTime: rc = sqlite3_bind_double(stmt, i, value.toDouble()); break;
        case ValueType::Text: {
            const QByteArray utf8 = value.toText().toUtf8();
            if (utf8.isEmpty() && connection_.emptyTextIsNull)
                rc = sqlite3_bind_null(stmt, i);
            else
                rc = sqlite3_bind_text(stmt, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case ValueType::Blob: {
            const QByteArray bytes = value.toBlob();
            rc = sqlite3_bind_blob(stmt, i, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            raise(connection_.handle(), rc);
    }

    SqliteConnection& connection_;
    std::unique_ptr<PreparedText> prepared_;
    QString sql_;
    std::vector<sqlite3_stmt*> statements_;
    // The columns' types as described (the rest of their description is the prepared text's),
    // then refined by the first row's values.
    std::vector<FieldType> types_;
    std::weak_ptr<SqliteStatementCache> cache_;
    std::uint64_t generation_;
    bool unlocked_;  // the connection takes no lock of its own: its values can be read directly
    bool hasRow_ = false;
    bool pending_ = false;
    std::int64_t changes_ = 0;
};

} // namespace

long (*SqliteConnection::fileSystemTypeOf)(const QString& path) = statFileSystemType;

QString SqliteConnection::networkFileSystemName(long type)
{
    struct Known {
        unsigned long magic;
        const char* name;
    };
    static constexpr Known network[] = {
        {0x6969, "NFS"},           {0x517B, "SMB"},         {0xFF534D42, "CIFS"},   {0xFE534D42, "SMB2"},
        {0x73757245, "Coda"},      {0x5346414F, "AFS"},     {0x6B414653, "AFS"},    {0x564C, "NCP"},
        {0x00C36400, "Ceph"},      {0x0BD00BD0, "Lustre"},  {0x01161970, "GFS2"},   {0x7461636F, "OCFS2"},
    };
    const unsigned long magic = static_cast<unsigned long>(type) & 0xFFFFFFFFul;
    for (const Known& k : network)
        if (type != -1 && k.magic == magic)
            return QString::fromLatin1(k.name);
    return {};
}

SqliteConnection::SqliteConnection() : cache_(std::make_shared<SqliteStatementCache>()) {}

SqliteConnection::SqliteConnection(sqlite3* borrowed) : SqliteConnection()
{
    borrowed_ = borrowed;
}

SqliteConnection::~SqliteConnection()
{
    close();
}

ColumnInfo SqliteConnection::mapDeclaredType(const QString& declaredType)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*([A-Z_0-9 ]*?)\\s*(?:\\(\\s*(\\d+|\\*)\\s*(?:,\\s*(-?\\d+)\\s*)?(?:CHAR|BYTE)?\\s*\\))?\\s*$"));
    ColumnInfo info;
    const auto m = re.match(declaredType.toUpper());
    if (!m.hasMatch() || m.captured(1).isEmpty())
        return info;
    const QString base = m.captured(1);
    const bool hasPrecision = !m.captured(2).isEmpty() && m.captured(2) != u"*";
    const int precision = hasPrecision ? m.captured(2).toInt() : 0;
    const int scale = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    info.precision = precision;
    info.scale = scale;
    if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL") {
        if (scale > 0)
            info.type = FieldType::Float;
        else if (!hasPrecision)
            info.type = FieldType::Decimal;
        else if (precision <= 2)
            info.type = FieldType::Int8;
        else if (precision <= 4)
            info.type = FieldType::Int16;
        else if (precision <= 8)
            info.type = FieldType::Int32;
        else
            info.type = FieldType::Decimal;
    } else if (base == u"INTEGER" || base == u"INT" || base == u"BIGINT" || base == u"SMALLINT") {
        info.type = FieldType::Int64;
    } else if (base == u"FLOAT" || base == u"REAL" || base == u"DOUBLE" || base == u"DOUBLE PRECISION" ||
               base == u"BINARY_DOUBLE" || base == u"BINARY_FLOAT") {
        info.type = FieldType::Float;
    } else if (base == u"VARCHAR2" || base == u"VARCHAR" || base == u"NVARCHAR2" || base == u"CHAR" ||
               base == u"NCHAR" || base == u"TEXT" || base == u"CHARACTER") {
        info.type = FieldType::Text;
        info.size = precision;
    } else if (base == u"DATE" || base == u"TIMESTAMP" || base == u"DATETIME") {
        info.type = FieldType::DateTime;
    } else if (base == u"CLOB" || base == u"NCLOB" || base == u"LONG") {
        info.type = FieldType::Memo;
    } else if (base == u"BLOB" || base == u"RAW" || base == u"LONG RAW") {
        info.type = FieldType::Blob;
    }
    return info;
}

void SqliteConnection::doOpen()
{
    if (borrowed_) {
        db_ = borrowed_;
        try {
            doExecDirect(QStringLiteral("PRAGMA foreign_keys = ON"));
            if (initializeHandle)
                initializeHandle(*this);
        } catch (...) {
            cache_->close();
            db_ = nullptr;
            throw;
        }
        return;
    }
    const QString path = params().value(QStringLiteral("Database"));
    if (path.isEmpty())
        throw DatabaseError(QStringLiteral("Banco de dados não informado (parâmetro Database)"));
    // A connection and its statements belong to the thread that uses them: SQLite need not
    // take the connection's lock on every call (each value read from a row took and left it).
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    const QString mode = params().value(QStringLiteral("OpenMode"));
    const bool inMemory =
        path == u":memory:" || path.startsWith(u"file::memory:") || path.contains(QStringLiteral("mode=memory"));
    if (path == u":memory:" || path.startsWith(u"file::memory:") || mode.startsWith(u"Create", Qt::CaseInsensitive))
        flags |= SQLITE_OPEN_CREATE;
    // Processes on one computer may share a database file; several computers share the suite's
    // server database, never a file on a network share.
    if (!inMemory) {
        const QString network = networkFileSystemName(fileSystemTypeOf(databaseFilePath(path)));
        if (!network.isEmpty())
            throw DatabaseError(QStringLiteral("O banco de dados \"%1\" está em uma pasta de rede (%2). O arquivo do banco "
                                               "embutido só pode ser compartilhado por programas do mesmo computador: "
                                               "vários computadores compartilham o banco de dados do servidor da suíte "
                                               "(por ODBC), não um arquivo.")
                                    .arg(path, network));
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QStringLiteral("Não foi possível abrir o banco de dados '%1': %2")
                                .arg(path, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        throw DatabaseError(msg, rc);
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, waitForLock, this);
    try {
        doExecDirect(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Readers do not wait for a writer, and a writer waits for another within the busy
        // timeout (a file shared by several workstations).
        if (!inMemory)
            doExecDirect(QStringLiteral("PRAGMA journal_mode = WAL"));
        if (initializeHandle)
            initializeHandle(*this);
    } catch (...) {
        cache_->close();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
    if (const char* file = sqlite3_db_filename(db_, "main"); file && *file) {
        openFile_ = QString::fromUtf8(file);
        const QMutexLocker lock(&openFilesLock);
        openFiles().append(openFile_);
    }
}

QStringList SqliteConnection::openDatabaseFiles()
{
    const QMutexLocker lock(&openFilesLock);
    QStringList files = openFiles();
    files.removeDuplicates();
    return files;
}

// A transaction takes the write lock when it begins: one that read first could not take it
// later while another writer holds it, and would fail at once instead of waiting.
void SqliteConnection::doBegin()
{
    const QString begin = QStringLiteral("BEGIN IMMEDIATE");
    try {
        doExecDirect(begin);
    } catch (const DatabaseError& e) {
        // Another writer kept the lock past the busy timeout: said in the dialect's words.
        if (!handleError)
            throw;
        throw DatabaseError(handleError(e.message(), begin), e.code());
    }
}

void SqliteConnection::doClose()
{
    if (!openFile_.isEmpty()) {
        const QMutexLocker lock(&openFilesLock);
        openFiles().removeOne(openFile_);
        openFile_.clear();
    }
    cache_->close();
    if (db_ && db_ != borrowed_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::unique_ptr<Statement> SqliteConnection::doPrepare(const QString& sql)
{
    const QString text = translate ? translate(sql) : sql;
    std::unique_ptr<PreparedText> prepared = cache_->take(text);
    if (!prepared)
        prepared = prepareText(*this, text);
    return std::make_unique<SqliteStatement>(*this, std::move(prepared), cache_);
}

SqliteConnection::DescribedText SqliteConnection::describe(const QString& sql)
{
    if (!db_)
        throw DataSetError(QStringLiteral("A conexão com o banco de dados não está aberta"));
    const std::unique_ptr<PreparedText> prepared = prepareText(*this, sql, true);
    DescribedText out;
    for (sqlite3_stmt* stmt : prepared->statements)
        out.statements.push_back({QString::fromUtf8(sqlite3_sql(stmt)), sqlite3_stmt_readonly(stmt) != 0});
    out.columns = prepared->columns;
    return out;
}

void SqliteConnection::clearStatementCache()
{
    cache_->clear();
}

int SqliteConnection::cachedStatementCount() const
{
    return cache_->size();
}

void SqliteConnection::doExecDirect(const QString& sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        throw DatabaseError(msg, rc);
    }
}

void SqliteConnection::syncTransactionState()
{
    if (db_ && inTransaction() && sqlite3_get_autocommit(db_))
        setInTransaction(false);
}

bool SqliteConnection::transactionOpen() const
{
    return db_ ? sqlite3_get_autocommit(db_) == 0 : inTransaction();
}

bool SqliteConnection::statementActive() const
{
    if (!db_)
        return false;
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(db_, nullptr); stmt; stmt = sqlite3_next_stmt(db_, stmt))
        if (sqlite3_stmt_busy(stmt))
            return true;
    return false;
}

void SqliteConnection::execScript(const QString& sql)
{
    if (!db_)
        throw DataSetError(QStringLiteral("A conexão com o banco de dados não está aberta"));
    doExecDirect(sql);
}

} // namespace data
