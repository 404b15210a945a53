#include "data/odbc/OdbcConnection.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "data/sqlite/OracleDialect.h"
#include "data/sqlite/OracleTranslator.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <list>
#include <optional>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's wide characters are UTF-16");

namespace data::odbc {

// ------------------------------------------------------------------ handles and errors

struct OdbcConnection::Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
    // The statement that runs texts directly (SQLExecDirect), allocated once per session.
    SQLHSTMT direct = SQL_NULL_HSTMT;

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles()
    {
        disconnect();
        if (dbc != SQL_NULL_HDBC)
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        if (env != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, env);
    }

    // Ends the session. Every statement of the session is freed first, also those still held
    // by their users (which must not touch them again): SQLite's driver closes the database
    // file only once none is left.
    void disconnect()
    {
        if (connected) {
            for (SQLHSTMT stmt : std::as_const(statements))
                SQLFreeHandle(SQL_HANDLE_STMT, stmt);
            if (direct != SQL_NULL_HSTMT)
                SQLFreeHandle(SQL_HANDLE_STMT, direct);
            SQLDisconnect(dbc);
        }
        statements.clear();
        connected = false;
        direct = SQL_NULL_HSTMT;
    }

    // The statements of the session that the statements handed out hold.
    void keep(SQLHSTMT stmt) { statements.insert(stmt); }
    void release(SQLHSTMT stmt)
    {
        statements.remove(stmt);
        if (connected)
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }

private:
    QSet<SQLHSTMT> statements;
};

namespace {

using Handles = OdbcConnection::Handles;

struct Diagnostic {
    QString message;
    int native = 0;
};

Diagnostic diagnostic(SQLSMALLINT type, SQLHANDLE handle)
{
    Diagnostic d;
    QStringList messages;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[2048] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(type, handle, record, state, &native, text, SQLSMALLINT(std::size(text)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        if (record == 1)
            d.native = int(native);
        QString message = QString::fromUtf16(reinterpret_cast<const char16_t*>(text),
                                             std::min<int>(length, int(std::size(text)) - 1));
        // A driver that keeps its messages in UTF-8 has them widened byte by byte on the way
        // (SQLite's): read such bytes as the UTF-8 they are.
        bool bytes = true;
        for (QChar ch : message)
            bytes = bytes && ch.unicode() < 0x100;
        if (bytes) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = utf8.decode(message.toLatin1());
            if (!utf8.hasError())
                message = decoded;
        }
        messages << message;
    }
    d.message = messages.isEmpty() ? QStringLiteral("Erro ODBC sem diagnóstico") : messages.first();
    return d;
}

// The database's own text: without the "[unixODBC][Driver Manager]", "[Oracle][ODBC][Ora]" or
// "[SQLite]" that the layers in between put before it, nor the " (code)" SQLite's driver adds.
QString databaseText(QString message, int native)
{
    static const QRegularExpression prefix(QStringLiteral("^(\\s*\\[[^\\]]*\\])+\\s*"));
    message.remove(prefix);
    const QString suffix = QStringLiteral(" (%1)").arg(native);
    if (message.endsWith(suffix))
        message.chop(suffix.size());
    return message;
}

// ORA-nnnnn at the start of the text, else the driver's native code.
int errorCode(const QString& text, int native)
{
    static const QRegularExpression ora(QStringLiteral("^ORA-(\\d{5})"));
    const QRegularExpressionMatch m = ora.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : native;
}

const SQLWCHAR* wide(const QString& text)
{
    return reinterpret_cast<const SQLWCHAR*>(text.utf16());
}

// The buffers of one statement's parameters, alive until it has run.
struct BindBuffer {
    QString text;
    QByteArray bytes;
    std::int64_t integer = 0;
    double number = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    SQLLEN indicator = 0;
};

SQL_TIMESTAMP_STRUCT toTimestamp(double dayNumber)
{
    const QDateTime dt = toQDateTime(dayNumber);
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(dt.date().year());
    ts.month = SQLUSMALLINT(dt.date().month());
    ts.day = SQLUSMALLINT(dt.date().day());
    ts.hour = SQLUSMALLINT(dt.time().hour());
    ts.minute = SQLUSMALLINT(dt.time().minute());
    ts.second = SQLUSMALLINT(dt.time().second());
    ts.fraction = SQLUINTEGER(dt.time().msec()) * 1000000u;
    return ts;
}

double fromTimestamp(const SQL_TIMESTAMP_STRUCT& ts)
{
    const QDate date(ts.year, ts.month, ts.day);
    const QTime time(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000u));
    return dayNumber(QDateTime(date, time));
}

// A number written by the database as text: an integer when it is one, else a real. A driver
// that follows the session's decimal comma is read too.
bool textToValue(const QString& text, Value& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qlonglong i = t.toLongLong(&ok);
    if (ok) {
        out = Value(std::int64_t(i));
        return true;
    }
    double d = t.toDouble(&ok);
    if (!ok && t.count(u',') == 1 && !t.contains(u'.'))
        d = QString(t).replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    out = Value(d);
    return true;
}

bool isIntegral(FieldType t)
{
    return t == FieldType::Int8 || t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::Int64;
}

FieldType fieldTypeFromName(const QString& name)
{
    for (FieldType t : {FieldType::Int8, FieldType::Int16, FieldType::Int32, FieldType::Int64, FieldType::Decimal,
                        FieldType::Float, FieldType::Text, FieldType::DateTime, FieldType::Memo, FieldType::Blob})
        if (name == QLatin1String(fieldTypeName(t)))
            return t;
    return FieldType::Unknown;
}

// A column as the driver describes it, with the suite's type mapping.
ColumnInfo describeColumn(SQLHSTMT stmt, SQLUSMALLINT index)
{
    ColumnInfo info;
    SQLWCHAR name[512] = {};
    SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = SQL_NULLABLE_UNKNOWN;
    SQLULEN size = 0;
    SQLDescribeColW(stmt, index, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size, &decimals, &nullable);
    info.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(name), std::min<int>(nameLength, int(std::size(name)) - 1));
    info.notNull = nullable == SQL_NO_NULLS;
    const int precision = int(std::min<SQLULEN>(size, 1u << 30));
    switch (type) {
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        info.precision = precision;
        info.scale = decimals;
        if (decimals > 0)
            info.type = FieldType::Float;
        else if (precision == 0 || precision > 8)
            info.type = FieldType::Decimal;
        else
            info.type = precision <= 2 ? FieldType::Int8 : precision <= 4 ? FieldType::Int16 : FieldType::Int32;
        break;
    case SQL_TINYINT: info.type = FieldType::Int8; break;
    case SQL_SMALLINT: info.type = FieldType::Int16; break;
    case SQL_INTEGER: info.type = FieldType::Int32; break;
    case SQL_BIGINT: info.type = FieldType::Int64; break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: info.type = FieldType::Float; break;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        info.type = FieldType::Text;
        info.size = precision;
        break;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR: info.type = FieldType::Memo; break;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: info.type = FieldType::Blob; break;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME:
    case SQL_TIMESTAMP: info.type = FieldType::DateTime; break;
    default: break;
    }
    SQLWCHAR text[512] = {};
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLColAttributeW(stmt, index, SQL_DESC_BASE_TABLE_NAME, text, sizeof(text), &length, nullptr)))
        info.originTable = QString::fromUtf16(reinterpret_cast<const char16_t*>(text), int(length / sizeof(SQLWCHAR)));
    if (SQL_SUCCEEDED(SQLColAttributeW(stmt, index, SQL_DESC_BASE_COLUMN_NAME, text, sizeof(text), &length, nullptr)))
        info.originColumn = QString::fromUtf16(reinterpret_cast<const char16_t*>(text), int(length / sizeof(SQLWCHAR)));
    if (info.originTable.isEmpty())
        info.originColumn.clear();
    return info;
}

// Whether a text is an anonymous PL/SQL block: its first word, past blanks and comments, is
// BEGIN or DECLARE.
bool isPlsqlBlock(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text[i].isSpace()) {
            ++i;
        } else if (text.mid(i, 2) == u"--") {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (text.mid(i, 2) == u"/*") {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && (text[j].isLetterOrNumber() || text[j] == u'_' || text[j] == u'$' || text[j] == u'#'))
        ++j;
    const QStringView word = QStringView(text).mid(i, j - i);
    return word.compare(u"BEGIN", Qt::CaseInsensitive) == 0 || word.compare(u"DECLARE", Qt::CaseInsensitive) == 0;
}

} // namespace

// ------------------------------------------------------------------ statements

// What the stand-in said of a text (ORA_PREPARAR): SQLite's statements, each with whether it only
// reads, and the result columns of the last one.
struct Description {
    std::vector<std::pair<QString, bool>> statements;
    std::vector<ColumnInfo> columns;
};

namespace {

// A write that the stand-in runs for the client from its own compiled statements (SQLite's ODBC
// driver compiles every statement but a query again at each execution): sent as
//   SELECT ORA_EXECUTAR('<the statement>', :A, :B...)
// which returns the rows the statement changed.
const QString kServerExecute = QStringLiteral("SELECT ORA_EXECUTAR(");

bool runsOnServer(const QString& sent)
{
    return sent.startsWith(kServerExecute);
}

QString firstWord(const QString& sql);

// SAVEPOINT, RELEASE and ROLLBACK TO: they change no schema.
bool isSavepointStatement(const QString& sql)
{
    const QString word = firstWord(sql);
    return word == u"SAVEPOINT" || word == u"RELEASE" || word == u"ROLLBACK";
}

// The first word of a statement, past blanks and comments.
QString firstWord(const QString& sql)
{
    int i = 0;
    const int n = int(sql.size());
    for (;;) {
        while (i < n && sql[i].isSpace())
            ++i;
        if (sql.mid(i, 2) == u"--") {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (sql.mid(i, 2) == u"/*") {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && sql[j].isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}

// The statement as sent to the stand-in: an INSERT, UPDATE or DELETE through ORA_EXECUTAR (up
// to the number of values a function of SQLite takes), anything else as it is.
QString sentToStandIn(const QString& statement, bool readOnly)
{
    static constexpr int kMaxValues = 100;
    if (readOnly)
        return statement;
    const QString word = firstWord(statement);
    if (word != u"INSERT" && word != u"UPDATE" && word != u"DELETE" && word != u"REPLACE")
        return statement;
    QString text = statement.trimmed();
    while (text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    const PositionalSql positional = toPositionalParameters(text);
    if (positional.markers.size() > kMaxValues)
        return statement;
    QString sent = kServerExecute + u'\'' + QString(positional.text).replace(u'\'', QStringLiteral("''")) + u'\'';
    for (const QString& marker : positional.markers)
        sent += QStringLiteral(", :") + marker;
    return sent + u')';
}

} // namespace

class OdbcStatement : public Statement {
public:
    struct Part {
        QString sql;           // as sent to the driver, with "?" markers
        QStringList markers;   // the parameter each marker stands for
        bool readOnly = false;
        SQLHSTMT stmt = SQL_NULL_HSTMT;
    };

    OdbcStatement(OdbcConnection& connection, std::shared_ptr<Handles> handles, QString sql)
        : connection_(connection), handles_(std::move(handles)), sql_(std::move(sql))
    {
    }

    ~OdbcStatement() override
    {
        if (!handles_->connected)
            return;  // freed with the session
        for (Part& p : parts_)
            if (p.stmt != SQL_NULL_HSTMT)
                handles_->release(p.stmt);
    }

    // Prepares the statements of the text, in order; columns, when given, describe the last.
    void prepare(const std::vector<std::pair<QString, bool>>& statements, std::optional<std::vector<ColumnInfo>> columns)
    {
        for (const auto& [given, readOnly] : statements) {
            // One statement as SQLite wrote it back, or as the caller gave it: without the blanks
            // and the ";" around it. On Oracle an anonymous PL/SQL block keeps its final ";": it
            // is part of the block's text (END;), and Oracle refuses the block without it.
            QString text = given.trimmed();
            if (text.endsWith(u';') && !(connection_.server() == OdbcConnection::Server::Oracle && isPlsqlBlock(text)))
                text = text.chopped(1).trimmed();
            const PositionalSql positional = toPositionalParameters(text);
            Part part{positional.text, positional.markers, readOnly};
            if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, handles_->dbc, &part.stmt)))
                connection_raise(SQL_HANDLE_DBC, handles_->dbc);
            parts_.push_back(part);
            if (!SQL_SUCCEEDED(SQLPrepareW(part.stmt, const_cast<SQLWCHAR*>(wide(part.sql)), SQL_NTS)))
                raise(part.stmt);
            for (const QString& m : part.markers) {
                bool known = false;
                for (const QString& n : names_)
                    known = known || n.compare(m, Qt::CaseInsensitive) == 0;
                if (!known)
                    names_ << m;
            }
        }
        if (parts_.empty())
            throw DatabaseError(QStringLiteral("Comando SQL vazio"));
        for (const Part& p : parts_)
            handles_->keep(p.stmt);
        block_ = parts_.front().sql == oracle::blockStart();
        if (columns) {
            columns_ = *columns;
            described_ = true;
        }
    }

    // Back to the state of a statement just prepared, for its next user: no cursor, nothing
    // bound, the columns as the stand-in described them (other servers describe them again at
    // the next execute).
    void rewind()
    {
        if (hasCursor_ || !settled_)
            closeCursor();
        for (Value& v : values_)
            v = Value();
        row_.clear();
        changes_ = 0;
        if (description) {
            if (refined_)
                columns_ = description->columns;
            refined_ = false;
            described_ = true;
        } else {
            columns_.clear();
            described_ = false;
        }
    }

    // Lets go of the rows not read (and of the read lock they hold).
    void closeCursor()
    {
        hasCursor_ = false;
        settled_ = true;
        if (handles_->connected)
            for (Part& p : parts_)
                SQLFreeStmt(p.stmt, SQL_CLOSE);
    }

    const QString& text() const { return sql_; }
    // The description the statement was prepared from, on the stand-in.
    std::shared_ptr<const Description> description;

    QStringList parameterNames() const override { return names_; }

    void bind(const QString& name, const Value& value) override
    {
        for (int i = 0; i < names_.size(); ++i) {
            if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
                values_.resize(std::size_t(names_.size()));
                values_[std::size_t(i)] = value;
                return;
            }
        }
        throw DataSetError(QStringLiteral("Parâmetro '%1' não encontrado no comando").arg(name));
    }

    void execute() override
    {
        requireSession();
        // Every part but the last closes its cursor once run, and the last once read to its end:
        // only a cursor not read to its end, or a run that failed halfway, is left to close.
        // Every marker is bound again below, so the earlier bindings need no reset.
        if (hasCursor_ || !settled_)
            closeCursor();
        settled_ = false;
        changes_ = 0;
        mapMarkers();
        values_.resize(std::size_t(names_.size()));
        for (std::size_t s = 0; s < parts_.size(); ++s) {
            Part& part = parts_[s];
            // The buffers are read when the part runs, right below; the next part binds its own.
            const std::vector<int>& places = markerPlaces_[s];
            buffers_.resize(std::max(buffers_.size(), places.size()));
            for (std::size_t m = 0; m < places.size(); ++m)
                bindOne(part.stmt, SQLUSMALLINT(m + 1), values_[std::size_t(places[m])], buffers_[m]);
            const SQLRETURN rc = SQLExecute(part.stmt);
            if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
                raise(part.stmt);
            if (runsOnServer(part.sql)) {
                changes_ += serverChanges(part.stmt);
            } else if (!part.readOnly) {
                if (!isSavepointStatement(part.sql))
                    connection_.schemaMayHaveChanged();
                SQLLEN rows = 0;
                if (SQL_SUCCEEDED(SQLRowCount(part.stmt, &rows)) && rows > 0)
                    changes_ += rows;
            }
            if (s + 1 < parts_.size())
                SQLFreeStmt(part.stmt, SQL_CLOSE);
        }
        if (block_)
            connection_.syncTransactionState();
        SQLHSTMT last = parts_.back().stmt;
        SQLSMALLINT count = 0;
        if (description)  // the stand-in said what the last statement gives
            count = SQLSMALLINT(runsOnServer(parts_.back().sql) ? 0 : columns_.size());
        else
            SQLNumResultCols(last, &count);
        if (!described_) {
            columns_.clear();
            for (SQLUSMALLINT i = 1; i <= count; ++i)
                columns_.push_back(describeColumn(last, i));
            described_ = true;
        }
        // Expression columns get their types from the first row, as the driver of the stand-in
        // reports them (a null first row leaves them to their values).
        if (connection_.sqliteServer()) {
            for (int i = 0; i < int(columns_.size()) && i < count; ++i) {
                if (columns_[i].type != FieldType::Unknown)
                    continue;
                SQLWCHAR text[64] = {};
                SQLSMALLINT length = 0;
                SQLColAttributeW(last, SQLUSMALLINT(i + 1), SQL_DESC_TYPE_NAME, text, sizeof(text), &length, nullptr);
                const QString typeName = QString::fromUtf16(reinterpret_cast<const char16_t*>(text)).toLower();
                if (typeName == u"integer")
                    columns_[i].type = FieldType::Decimal;
                else if (typeName == u"double" || typeName == u"real" || typeName == u"float")
                    columns_[i].type = FieldType::Float;
                else if (typeName == u"blob")
                    columns_[i].type = FieldType::Blob;
                refined_ = refined_ || columns_[i].type != FieldType::Unknown;
            }
        }
        hasCursor_ = count > 0;
        settled_ = true;
    }

    bool next() override
    {
        if (!hasCursor_)
            return false;
        requireSession();
        SQLHSTMT stmt = parts_.back().stmt;
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA) {
            hasCursor_ = false;
            SQLFreeStmt(stmt, SQL_CLOSE);
            return false;
        }
        if (!SQL_SUCCEEDED(rc)) {
            hasCursor_ = false;
            raise(stmt);
        }
        row_.assign(columns_.size(), Value());
        for (int i = 0; i < int(columns_.size()); ++i)
            row_[i] = read(stmt, SQLUSMALLINT(i + 1), columns_[i].type);
        return true;
    }

    int columnCount() const override { return int(columns_.size()); }
    ColumnInfo column(int index) const override { return columns_.at(index); }
    Value value(int index) const override { return index < int(row_.size()) ? row_[index] : Value(); }
    std::int64_t rowsAffected() const override { return changes_; }

private:
    void requireSession() const
    {
        if (!handles_->connected)
            throw DataSetError(QStringLiteral("A conexão com o banco de dados não está aberta"));
    }

    // For each part, the place in names_ of the parameter each of its markers stands for.
    void mapMarkers()
    {
        if (markerPlaces_.size() == parts_.size())
            return;
        markerPlaces_.clear();
        for (const Part& part : parts_) {
            std::vector<int>& places = markerPlaces_.emplace_back();
            for (const QString& m : part.markers) {
                int slot = 0;
                while (slot < names_.size() && names_[slot].compare(m, Qt::CaseInsensitive) != 0)
                    ++slot;
                places.push_back(slot);
            }
        }
    }

    [[noreturn]] void connection_raise(SQLSMALLINT type, SQLHANDLE handle) const
    {
        const Diagnostic d = diagnostic(type, handle);
        const QString text = databaseText(d.message, d.native);
        throw DatabaseError(text, errorCode(text, d.native));
    }

    // The rows that a statement run by the stand-in (ORA_EXECUTAR) changed: its one value.
    std::int64_t serverChanges(SQLHSTMT stmt)
    {
        SQLRETURN rc = SQLFetch(stmt);
        if (!SQL_SUCCEEDED(rc))
            raise(stmt);
        SQLBIGINT rows = 0;
        SQLLEN indicator = 0;
        rc = SQLGetData(stmt, 1, SQL_C_SBIGINT, &rows, 0, &indicator);
        if (!SQL_SUCCEEDED(rc))
            raise(stmt);
        SQLFreeStmt(stmt, SQL_CLOSE);
        return indicator == SQL_NULL_DATA ? 0 : std::int64_t(rows);
    }

    [[noreturn]] void raise(SQLHSTMT stmt)
    {
        const Diagnostic d = diagnostic(SQL_HANDLE_STMT, stmt);
        QString text = databaseText(d.message, d.native);
        if (connection_.server() == OdbcConnection::Server::StandIn && connection_.translateOnStandIn) {
            // A PL/SQL block that fails leaves nothing of what it did since its last COMMIT.
            if (block_) {
                SQLFreeStmt(stmt, SQL_CLOSE);
                for (const char* undo : {"ROLLBACK TO ORA_BLOCO", "RELEASE ORA_BLOCO"}) {
                    try {
                        connection_.doExecDirect(QLatin1String(undo));
                    } catch (const DatabaseError&) {
                        // the block failed before its savepoint was taken
                    }
                }
                connection_.syncTransactionState();
            }
            text = oracle::Dialect::describeError(text, parts_.empty() ? sql_ : parts_.front().sql);
        }
        throw DatabaseError(text, errorCode(text, d.native));
    }

    void bindOne(SQLHSTMT stmt, SQLUSMALLINT index, const Value& value, BindBuffer& b)
    {
        const bool sqlite = connection_.sqliteServer();
        SQLRETURN rc = SQL_SUCCESS;
        b.indicator = 0;  // the buffer may hold an earlier value's
        switch (value.type()) {
        case ValueType::Null:
            b.indicator = SQL_NULL_DATA;
            rc = SQLBindParameter(stmt, index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0, &b.indicator);
            break;
        case ValueType::Integer:
            b.integer = value.toInt();
            rc = SQLBindParameter(stmt, index, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.integer, 0, &b.indicator);
            break;
        case ValueType::DateTime:
            if (!sqlite) {
                b.timestamp = toTimestamp(value.toDouble());
                rc = SQLBindParameter(stmt, index, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3,
                                      &b.timestamp, 0, &b.indicator);
                break;
            }
            [[fallthrough]];  // the stand-in stores day numbers
        case ValueType::Float:
            b.number = value.toDouble();
            rc = SQLBindParameter(stmt, index, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &b.number, 0, &b.indicator);
            break;
        case ValueType::Text:
            b.text = value.toText();
            if (b.text.isEmpty() && connection_.emptyTextIsNull()) {
                b.indicator = SQL_NULL_DATA;
                rc = SQLBindParameter(stmt, index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0, &b.indicator);
            } else {
                b.indicator = SQLLEN(b.text.size() * sizeof(SQLWCHAR));
                rc = SQLBindParameter(stmt, index, SQL_PARAM_INPUT, SQL_C_WCHAR,
                                      b.text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR,
                                      SQLULEN(std::max<qsizetype>(b.text.size(), 1)), 0,
                                      const_cast<ushort*>(b.text.utf16()), b.indicator, &b.indicator);
            }
            break;
        case ValueType::Blob:
            b.bytes = value.toBlob();
            b.indicator = SQLLEN(b.bytes.size());
            rc = SQLBindParameter(stmt, index, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                  SQLULEN(std::max<qsizetype>(b.bytes.size(), 1)), 0, b.bytes.data(), b.indicator,
                                  &b.indicator);
            break;
        }
        if (!SQL_SUCCEEDED(rc))
            raise(stmt);
    }

    // The text of a column, in pieces as long as it is; null when the database has none.
    std::optional<QString> readText(SQLHSTMT stmt, SQLUSMALLINT index)
    {
        QString out;
        SQLWCHAR buffer[2048];
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN rc = SQLGetData(stmt, index, SQL_C_WCHAR, buffer, sizeof(buffer), &indicator);
            if (rc == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(rc))
                raise(stmt);
            if (indicator == SQL_NULL_DATA)
                return std::nullopt;
            const qsizetype capacity = qsizetype(std::size(buffer)) - 1;
            const bool partial = rc == SQL_SUCCESS_WITH_INFO &&
                                 (indicator == SQL_NO_TOTAL || indicator / SQLLEN(sizeof(SQLWCHAR)) > capacity);
            const qsizetype chars = partial ? capacity : qsizetype(indicator / SQLLEN(sizeof(SQLWCHAR)));
            out.append(reinterpret_cast<const QChar*>(buffer), chars);
            if (!partial)
                break;
        }
        return out;
    }

    // SQLite's driver holds every value as SQLite's UTF-8 text of it: read as those bytes rather
    // than widened by the driver.
    std::optional<QString> readUtf8(SQLHSTMT stmt, SQLUSMALLINT index)
    {
        char buffer[4096];
        QByteArray pieces;
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN rc = SQLGetData(stmt, index, SQL_C_CHAR, buffer, sizeof(buffer), &indicator);
            if (rc == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(rc))
                raise(stmt);
            if (indicator == SQL_NULL_DATA)
                return std::nullopt;
            const SQLLEN capacity = SQLLEN(sizeof(buffer)) - 1;
            const bool partial = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > capacity);
            const qsizetype bytes = qsizetype(partial ? capacity : indicator);
            if (!partial && pieces.isEmpty())
                return QString::fromUtf8(buffer, bytes);
            pieces.append(buffer, bytes);
            if (!partial)
                break;
        }
        return QString::fromUtf8(pieces);
    }

    std::optional<QByteArray> readBytes(SQLHSTMT stmt, SQLUSMALLINT index)
    {
        QByteArray out;
        char buffer[8192];
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN rc = SQLGetData(stmt, index, SQL_C_BINARY, buffer, sizeof(buffer), &indicator);
            if (rc == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(rc))
                raise(stmt);
            if (indicator == SQL_NULL_DATA)
                return std::nullopt;
            const bool partial = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof(buffer)));
            out.append(buffer, partial ? qsizetype(sizeof(buffer)) : qsizetype(indicator));
            if (!partial)
                break;
        }
        return out;
    }

    Value read(SQLHSTMT stmt, SQLUSMALLINT index, FieldType type)
    {
        if (type == FieldType::Blob) {
            const auto bytes = readBytes(stmt, index);
            return bytes ? Value::blob(*bytes) : Value();
        }
        if (!connection_.sqliteServer()) {
            SQLLEN indicator = 0;
            if (isIntegral(type)) {
                SQLBIGINT v = 0;
                if (!SQL_SUCCEEDED(SQLGetData(stmt, index, SQL_C_SBIGINT, &v, 0, &indicator)))
                    raise(stmt);
                return indicator == SQL_NULL_DATA ? Value() : Value(std::int64_t(v));
            }
            if (type == FieldType::Float) {
                double v = 0;
                if (!SQL_SUCCEEDED(SQLGetData(stmt, index, SQL_C_DOUBLE, &v, 0, &indicator)))
                    raise(stmt);
                return indicator == SQL_NULL_DATA ? Value() : Value(v);
            }
            if (type == FieldType::DateTime) {
                SQL_TIMESTAMP_STRUCT ts{};
                if (!SQL_SUCCEEDED(SQLGetData(stmt, index, SQL_C_TYPE_TIMESTAMP, &ts, sizeof(ts), &indicator)))
                    raise(stmt);
                return indicator == SQL_NULL_DATA ? Value() : Value::dateTime(fromTimestamp(ts));
            }
        }
        // SQLite's driver hands every value over as SQLite's own text of it.
        const std::optional<QString> text = connection_.sqliteServer() ? readUtf8(stmt, index) : readText(stmt, index);
        if (!text)
            return {};
        if (text->isEmpty() && connection_.emptyTextIsNull())
            return {};
        Value number;
        switch (type) {
        case FieldType::Int8:
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::Int64:
        case FieldType::Decimal:
            if (!textToValue(*text, number))
                return Value(*text);
            if (number.type() == ValueType::Float && type != FieldType::Decimal) {
                const double v = number.toDouble();
                if (v == std::floor(v) && std::fabs(v) < 9.2e18)
                    return Value(static_cast<std::int64_t>(v));
            }
            return number;
        case FieldType::Float:
            return textToValue(*text, number) ? Value(number.toDouble()) : Value(*text);
        case FieldType::DateTime: {
            double days = 0;
            if (textToValue(*text, number))
                return Value::dateTime(number.toDouble());
            if (isoTextToDayNumber(*text, days))
                return Value::dateTime(days);
            return Value(*text);
        }
        case FieldType::Unknown: {
            // No type but the value's: a number as SQLite writes one (no leading zero, no
            // blank) is a number.
            static const QRegularExpression sqliteNumber(
                QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
            if (sqliteNumber.match(*text).hasMatch() && textToValue(*text, number))
                return number;
            return Value(*text);
        }
        default:
            return Value(*text);
        }
    }

    OdbcConnection& connection_;
    std::shared_ptr<Handles> handles_;
    QString sql_;
    std::vector<Part> parts_;
    QStringList names_;
    std::vector<Value> values_;  // by the place of the name in names_
    std::vector<std::vector<int>> markerPlaces_;
    std::vector<BindBuffer> buffers_;
    bool refined_ = false;  // execute() gave types to columns described without one
    std::vector<ColumnInfo> columns_;
    bool described_ = false;
    bool block_ = false;
    bool hasCursor_ = false;
    bool settled_ = true;  // no run failed halfway since the parts were last closed
    std::vector<Value> row_;
    std::int64_t changes_ = 0;
};

// ------------------------------------------------------------------ caches

namespace {

// Prepared statements not in use, keyed by their text, least recently returned first out. A
// statement in use is taken out of the cache, so that it is never handed out twice (two cursors
// of one text read in turns); a second user gets one of its own, kept afterwards only if the
// cache has none for that text.
class OdbcStatementCache {
public:
    static constexpr std::size_t capacity = 256;

    std::unique_ptr<OdbcStatement> take(const QString& sql)
    {
        const auto it = index_.find(sql);
        if (it == index_.end())
            return nullptr;
        std::unique_ptr<OdbcStatement> statement = std::move(*it.value());
        order_.erase(it.value());
        index_.erase(it);
        return statement;
    }

    void give(std::unique_ptr<OdbcStatement> statement)
    {
        if (index_.contains(statement->text()))
            return;  // one kept per text; this one is freed
        statement->rewind();
        const QString key = statement->text();
        order_.push_back(std::move(statement));
        index_.insert(key, std::prev(order_.end()));
        if (order_.size() > capacity) {
            index_.remove(order_.front()->text());
            order_.pop_front();
        }
    }

    void clear()
    {
        index_.clear();
        order_.clear();
    }

    int size() const { return int(order_.size()); }

private:
    std::list<std::unique_ptr<OdbcStatement>> order_;
    QHash<QString, std::list<std::unique_ptr<OdbcStatement>>::iterator> index_;
};

// The stand-in's descriptions, keyed by the text, least recently used first out.
class DescriptionCache {
public:
    static constexpr std::size_t capacity = 2048;

    std::shared_ptr<const Description> find(const QString& sql)
    {
        const auto it = index_.find(sql);
        if (it == index_.end())
            return nullptr;
        order_.splice(order_.end(), order_, it.value());
        return it.value()->second;
    }

    void insert(const QString& sql, std::shared_ptr<const Description> description)
    {
        if (index_.contains(sql))
            return;
        order_.emplace_back(sql, std::move(description));
        index_.insert(sql, std::prev(order_.end()));
        if (order_.size() > capacity) {
            index_.remove(order_.front().first);
            order_.pop_front();
        }
    }

    void clear()
    {
        index_.clear();
        order_.clear();
    }

private:
    using Entry = std::pair<QString, std::shared_ptr<const Description>>;
    std::list<Entry> order_;
    QHash<QString, std::list<Entry>::iterator> index_;
};

} // namespace

struct OdbcConnection::Caches {
    OdbcStatementCache statements;
    DescriptionCache descriptions;
    // Counts what makes the kept statements stale (a close, a schema change): a statement handed
    // out before is freed when its user lets go of it, not kept.
    std::uint64_t generation = 0;
    // The statements the connection itself runs on the stand-in, each prepared once.
    std::unique_ptr<OdbcStatement> schemaVersion;  // PRAGMA schema_version
    std::unique_ptr<OdbcStatement> describe;       // ORA_PREPARAR
    std::unique_ptr<OdbcStatement> inTransaction;  // ORA_EM_TRANSACAO
    std::int64_t seenSchemaVersion = -1;
    // The schema version was read in the transaction still open, and nothing run since may
    // have changed it.
    bool schemaSeenInTransaction = false;
    bool translated = true;  // translateOnStandIn when the descriptions were made
    std::int64_t descriptionCount = 0;

    void clear()
    {
        statements.clear();
        descriptions.clear();
        ++generation;
    }
    // The connection lets go of its session.
    void close()
    {
        clear();
        schemaVersion.reset();
        describe.reset();
        inTransaction.reset();
        seenSchemaVersion = -1;
        schemaSeenInTransaction = false;
    }
};

namespace {

// A statement handed out from (or to be kept in) the connection's cache: given back when its
// user lets go of it, if the connection still keeps statements of that session and schema.
class CachedOdbcStatement : public Statement {
public:
    CachedOdbcStatement(std::unique_ptr<OdbcStatement> statement, const std::shared_ptr<OdbcConnection::Caches>& caches)
        : statement_(std::move(statement)), caches_(caches), generation_(caches->generation)
    {
    }

    ~CachedOdbcStatement() override
    {
        if (const auto caches = caches_.lock(); caches && caches->generation == generation_)
            caches->statements.give(std::move(statement_));
    }

    QStringList parameterNames() const override { return statement_->parameterNames(); }
    void bind(const QString& name, const Value& value) override { statement_->bind(name, value); }
    void execute() override { statement_->execute(); }
    bool next() override { return statement_->next(); }
    int columnCount() const override { return statement_->columnCount(); }
    ColumnInfo column(int index) const override { return statement_->column(index); }
    Value value(int index) const override { return statement_->value(index); }
    bool textUtf8(int index, QByteArrayView& text) const override { return statement_->textUtf8(index, text); }
    bool integer(int index, std::int64_t& value) const override { return statement_->integer(index, value); }
    int addCells(RowBuilder& row, const std::vector<CellRoute>& routes, int from) const override
    {
        return statement_->addCells(row, routes, from);
    }
    std::int64_t rowsAffected() const override { return statement_->rowsAffected(); }

private:
    std::unique_ptr<OdbcStatement> statement_;
    std::weak_ptr<OdbcConnection::Caches> caches_;
    std::uint64_t generation_;
};

// The description of a text as ORA_PREPARAR gives it (JSON).
std::shared_ptr<const Description> parseDescription(const QString& json)
{
    const QJsonObject described = QJsonDocument::fromJson(json.toUtf8()).object();
    auto out = std::make_shared<Description>();
    for (const QJsonValue& s : described.value(QStringLiteral("statements")).toArray())
    {
        const bool readOnly = s[QStringLiteral("readOnly")].toBool();
        out->statements.emplace_back(sentToStandIn(s[QStringLiteral("sql")].toString(), readOnly), readOnly);
    }
    for (const QJsonValue& c : described.value(QStringLiteral("columns")).toArray()) {
        ColumnInfo info;
        info.name = c[QStringLiteral("name")].toString();
        info.type = fieldTypeFromName(c[QStringLiteral("type")].toString());
        info.size = c[QStringLiteral("size")].toInt();
        info.precision = c[QStringLiteral("precision")].toInt();
        info.scale = c[QStringLiteral("scale")].toInt();
        info.originTable = c[QStringLiteral("table")].toString();
        info.originColumn = c[QStringLiteral("column")].toString();
        info.notNull = c[QStringLiteral("notNull")].toBool();
        info.primaryKey = c[QStringLiteral("primaryKey")].toBool();
        out->columns.push_back(info);
    }
    return out;
}

} // namespace

// ------------------------------------------------------------------ connection

OdbcConnection::OdbcConnection() : caches_(std::make_shared<Caches>()) {}

OdbcConnection::~OdbcConnection()
{
    close();
}

void OdbcConnection::doOpen()
{
    auto handles = std::make_shared<Handles>();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handles->env)))
        throw DatabaseError(QStringLiteral("Não foi possível iniciar o ODBC (unixODBC)"));
    SQLSetEnvAttr(handles->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, handles->env, &handles->dbc)))
        throw DatabaseError(QStringLiteral("Não foi possível iniciar o ODBC (unixODBC)"));
    const QString user = params().value(QStringLiteral("User_Name")).trimmed();
    QString connect = driverConnectString(params().value(QStringLiteral("Database")), user,
                                          params().value(QStringLiteral("Password")), dataSourceDriverOf(handles->env));
    const SQLRETURN rc = SQLDriverConnectW(handles->dbc, nullptr, const_cast<SQLWCHAR*>(wide(connect)), SQL_NTS, nullptr,
                                           0, nullptr, SQL_DRIVER_NOPROMPT);
    connect.fill(u'\0');  // the string held the password
    if (!SQL_SUCCEEDED(rc)) {
        const Diagnostic d = diagnostic(SQL_HANDLE_DBC, handles->dbc);
        const QString text = databaseText(d.message, d.native);
        throw DatabaseError(text.startsWith(QStringLiteral("ORA-"))
                                ? text
                                : QStringLiteral("Não foi possível conectar à fonte de dados ODBC: ") + text,
                            errorCode(text, d.native));
    }
    handles->connected = true;
    caches_->close();
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    SQLGetInfoW(handles->dbc, SQL_DBMS_NAME, name, sizeof(name), &length);
    dbmsName_ = QString::fromUtf16(reinterpret_cast<const char16_t*>(name));
    handles_ = handles;
    server_ = Server::Other;
    try {
        if (dbmsName_.contains(QStringLiteral("Oracle"), Qt::CaseInsensitive)) {
            server_ = Server::Oracle;
        } else if (dbmsName_.contains(QStringLiteral("SQLite"), Qt::CaseInsensitive)) {
            server_ = Server::SQLite;
            // The stand-in is SQLite with the suite's functions loaded.
            bool standIn = false;
            try {
                doExecDirect(QStringLiteral("SELECT ORA_EM_TRANSACAO()"));
                standIn = true;
            } catch (const DatabaseError&) {
            }
            if (standIn)
                server_ = Server::StandIn;
            if (standIn && translateOnStandIn) {
                // The stand-in checks the login itself: its driver has no users.
                OdbcStatement login(*this, handles_, QString());
                login.prepare({{QStringLiteral("SELECT ORA_LOGIN(:USUARIO, :SENHA)"), true}}, std::nullopt);
                login.bind(QStringLiteral("USUARIO"), Value(user));
                login.bind(QStringLiteral("SENHA"), Value(params().value(QStringLiteral("Password"))));
                login.execute();
            }
        }
    } catch (...) {
        handles_.reset();
        server_ = Server::Other;
        throw;
    }
}

void OdbcConnection::doClose()
{
    caches_->close();
    if (server_ == Server::StandIn && handles_ && handles_->connected) {
        try {
            doExecDirect(QStringLiteral("SELECT ORA_LIBERAR_COMANDOS()"));
        } catch (const DatabaseError&) {
            // the database is closed all the same
        }
    }
    if (handles_)
        handles_->disconnect();
    handles_.reset();
}

std::unique_ptr<Statement> OdbcConnection::doPrepare(const QString& sql)
{
    if (server_ == Server::StandIn) {
        if (caches_->translated != translateOnStandIn) {
            dropCaches();
            caches_->translated = translateOnStandIn;
        }
        checkSchemaVersion();
    }
    if (std::unique_ptr<OdbcStatement> kept = caches_->statements.take(sql))
        return std::make_unique<CachedOdbcStatement>(std::move(kept), caches_);
    auto statement = std::make_unique<OdbcStatement>(*this, handles_, sql);
    if (server_ != Server::StandIn) {
        statement->prepare({{sql, false}}, std::nullopt);
        return std::make_unique<CachedOdbcStatement>(std::move(statement), caches_);
    }
    // The stand-in translates the text and says what SQLite makes of it, once per text.
    std::shared_ptr<const Description> description = caches_->descriptions.find(sql);
    if (!description) {
        std::unique_ptr<OdbcStatement>& ask = caches_->describe;
        if (!ask) {
            ask = std::make_unique<OdbcStatement>(*this, handles_, QString());
            ask->prepare({{QStringLiteral("SELECT ORA_PREPARAR(:TEXTO, :TRADUZIR)"), true}}, std::nullopt);
        }
        ask->bind(QStringLiteral("TEXTO"), Value(sql));
        ask->bind(QStringLiteral("TRADUZIR"), Value(std::int64_t(translateOnStandIn ? 1 : 0)));
        QString json;
        try {
            ask->execute();
            if (!ask->next())
                throw DatabaseError(QStringLiteral("O banco de dados não descreveu o comando"));
            json = ask->value(0).toText();
        } catch (...) {
            ask->closeCursor();
            throw;
        }
        ask->closeCursor();
        ++caches_->descriptionCount;
        description = parseDescription(json);
        caches_->descriptions.insert(sql, description);
    }
    statement->description = description;
    statement->prepare(description->statements, description->columns);
    return std::make_unique<CachedOdbcStatement>(std::move(statement), caches_);
}

void OdbcConnection::checkSchemaVersion()
{
    // In a transaction the stand-in's write lock is this connection's (BEGIN IMMEDIATE): only
    // its own statements can change the schema, and those that may have done so say it.
    if (inTransaction() && caches_->schemaSeenInTransaction)
        return;
    std::unique_ptr<OdbcStatement>& ask = caches_->schemaVersion;
    if (!ask) {
        ask = std::make_unique<OdbcStatement>(*this, handles_, QString());
        ask->prepare({{QStringLiteral("PRAGMA schema_version"), true}}, std::nullopt);
    }
    std::int64_t version = -1;
    try {
        ask->execute();
        if (ask->next())
            version = ask->value(0).toInt();
    } catch (...) {
        ask->closeCursor();
        throw;
    }
    ask->closeCursor();
    caches_->schemaSeenInTransaction = inTransaction();
    if (version == caches_->seenSchemaVersion)
        return;
    if (caches_->seenSchemaVersion >= 0)
        dropCaches();
    caches_->seenSchemaVersion = version;
}

void OdbcConnection::schemaMayHaveChanged()
{
    caches_->schemaSeenInTransaction = false;
}

void OdbcConnection::dropCaches()
{
    caches_->clear();
}

void OdbcConnection::clearStatementCache()
{
    caches_->statements.clear();
}

int OdbcConnection::cachedStatementCount() const
{
    return caches_->statements.size();
}

std::int64_t OdbcConnection::descriptionCount() const
{
    return caches_->descriptionCount;
}

void OdbcConnection::doExecDirect(const QString& sql)
{
    if (!handles_ || !handles_->connected)
        throw DataSetError(QStringLiteral("A conexão com o banco de dados não está aberta"));
    SQLHSTMT& stmt = handles_->direct;
    if (stmt == SQL_NULL_HSTMT && !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, handles_->dbc, &stmt))) {
        stmt = SQL_NULL_HSTMT;
        const Diagnostic d = diagnostic(SQL_HANDLE_DBC, handles_->dbc);
        const QString text = databaseText(d.message, d.native);
        throw DatabaseError(text, errorCode(text, d.native));
    }
    const SQLRETURN rc = SQLExecDirectW(stmt, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        const Diagnostic d = diagnostic(SQL_HANDLE_STMT, stmt);
        SQLFreeStmt(stmt, SQL_CLOSE);
        const QString text = databaseText(d.message, d.native);
        throw DatabaseError(text, errorCode(text, d.native));
    }
    SQLFreeStmt(stmt, SQL_CLOSE);
}

// SQLite takes its write lock when the transaction begins (see SqliteConnection); other
// servers work in ODBC's manual-commit mode until the transaction ends.
void OdbcConnection::doBegin()
{
    caches_->schemaSeenInTransaction = false;
    if (sqliteServer()) {
        doExecDirect(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    const SQLRETURN rc = SQLSetConnectAttr(handles_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    if (!SQL_SUCCEEDED(rc)) {
        const Diagnostic d = diagnostic(SQL_HANDLE_DBC, handles_->dbc);
        const QString text = databaseText(d.message, d.native);
        throw DatabaseError(text, errorCode(text, d.native));
    }
}

void OdbcConnection::endTransaction(bool commit)
{
    caches_->schemaSeenInTransaction = false;
    if (sqliteServer()) {
        doExecDirect(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        return;
    }
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, handles_->dbc, commit ? SQL_COMMIT : SQL_ROLLBACK);
    const Diagnostic d = SQL_SUCCEEDED(rc) ? Diagnostic{} : diagnostic(SQL_HANDLE_DBC, handles_->dbc);
    SQLSetConnectAttr(handles_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (!SQL_SUCCEEDED(rc)) {
        const QString text = databaseText(d.message, d.native);
        throw DatabaseError(text, errorCode(text, d.native));
    }
}

void OdbcConnection::doCommit()
{
    endTransaction(true);
}

void OdbcConnection::doRollback()
{
    endTransaction(false);
}

// Oracle keeps a savepoint until the transaction ends and has no statement to release one.
void OdbcConnection::doReleaseSavepoint(const QString& name)
{
    if (server_ == Server::Oracle)
        return;
    Connection::doReleaseSavepoint(name);
}

void OdbcConnection::syncTransactionState()
{
    if (server_ != Server::StandIn || !inTransaction() || !handles_ || !handles_->connected)
        return;
    std::unique_ptr<OdbcStatement>& ask = caches_->inTransaction;
    if (!ask) {
        ask = std::make_unique<OdbcStatement>(*this, handles_, QString());
        ask->prepare({{QStringLiteral("SELECT ORA_EM_TRANSACAO()"), true}}, std::nullopt);
    }
    bool open = true;
    try {
        ask->execute();
        open = !ask->next() || ask->value(0).toInt() != 0;
    } catch (...) {
        ask->closeCursor();
        throw;
    }
    ask->closeCursor();
    if (!open)
        setInTransaction(false);
}

} // namespace data::odbc
