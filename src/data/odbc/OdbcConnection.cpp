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
#include <QStringDecoder>

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <deque>
#include <optional>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's wide characters are UTF-16");

namespace data::odbc {

// ------------------------------------------------------------------ handles and errors

struct OdbcConnection::Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;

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

    // Ends the session; the statements still held by their users are freed with it and must
    // not be touched again.
    void disconnect()
    {
        if (connected)
            SQLDisconnect(dbc);
        connected = false;
    }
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
                SQLFreeHandle(SQL_HANDLE_STMT, p.stmt);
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
        block_ = parts_.front().sql == oracle::blockStart();
        if (columns) {
            columns_ = *columns;
            described_ = true;
        }
    }

    QStringList parameterNames() const override { return names_; }

    void bind(const QString& name, const Value& value) override
    {
        for (const QString& n : names_) {
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                values_.insert(n.toUpper(), value);
                return;
            }
        }
        throw DataSetError(QStringLiteral("Parâmetro '%1' não encontrado no comando").arg(name));
    }

    void execute() override
    {
        requireSession();
        hasCursor_ = false;
        changes_ = 0;
        for (std::size_t s = 0; s < parts_.size(); ++s) {
            Part& part = parts_[s];
            SQLFreeStmt(part.stmt, SQL_CLOSE);
            SQLFreeStmt(part.stmt, SQL_RESET_PARAMS);
            std::deque<BindBuffer> buffers;
            for (int m = 0; m < part.markers.size(); ++m)
                bindOne(part.stmt, SQLUSMALLINT(m + 1), values_.value(part.markers[m].toUpper()), buffers.emplace_back());
            const SQLRETURN rc = SQLExecute(part.stmt);
            if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
                raise(part.stmt);
            if (!part.readOnly) {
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
            }
        }
        hasCursor_ = count > 0;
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

    [[noreturn]] void connection_raise(SQLSMALLINT type, SQLHANDLE handle) const
    {
        const Diagnostic d = diagnostic(type, handle);
        const QString text = databaseText(d.message, d.native);
        throw DatabaseError(text, errorCode(text, d.native));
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
        const std::optional<QString> text = readText(stmt, index);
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
    QHash<QString, Value> values_;  // upper-case name -> value
    std::vector<ColumnInfo> columns_;
    bool described_ = false;
    bool block_ = false;
    bool hasCursor_ = false;
    std::vector<Value> row_;
    std::int64_t changes_ = 0;
};

// ------------------------------------------------------------------ connection

OdbcConnection::OdbcConnection() = default;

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
    if (handles_)
        handles_->disconnect();
    handles_.reset();
}

std::unique_ptr<Statement> OdbcConnection::doPrepare(const QString& sql)
{
    auto statement = std::make_unique<OdbcStatement>(*this, handles_, sql);
    if (server_ != Server::StandIn) {
        statement->prepare({{sql, false}}, std::nullopt);
        return statement;
    }
    // The stand-in translates the text and says what SQLite makes of it.
    OdbcStatement ask(*this, handles_, QString());
    ask.prepare({{QStringLiteral("SELECT ORA_PREPARAR(:TEXTO, :TRADUZIR)"), true}}, std::nullopt);
    ask.bind(QStringLiteral("TEXTO"), Value(sql));
    ask.bind(QStringLiteral("TRADUZIR"), Value(std::int64_t(translateOnStandIn ? 1 : 0)));
    ask.execute();
    if (!ask.next())
        throw DatabaseError(QStringLiteral("O banco de dados não descreveu o comando"));
    const QJsonObject described = QJsonDocument::fromJson(ask.value(0).toText().toUtf8()).object();
    std::vector<std::pair<QString, bool>> statements;
    for (const QJsonValue& s : described.value(QStringLiteral("statements")).toArray())
        statements.emplace_back(s[QStringLiteral("sql")].toString(), s[QStringLiteral("readOnly")].toBool());
    std::vector<ColumnInfo> columns;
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
        columns.push_back(info);
    }
    statement->prepare(statements, columns);
    return statement;
}

void OdbcConnection::doExecDirect(const QString& sql)
{
    if (!handles_ || !handles_->connected)
        throw DataSetError(QStringLiteral("A conexão com o banco de dados não está aberta"));
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, handles_->dbc, &stmt))) {
        const Diagnostic d = diagnostic(SQL_HANDLE_DBC, handles_->dbc);
        const QString text = databaseText(d.message, d.native);
        throw DatabaseError(text, errorCode(text, d.native));
    }
    const SQLRETURN rc = SQLExecDirectW(stmt, const_cast<SQLWCHAR*>(wide(sql)), SQL_NTS);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        const Diagnostic d = diagnostic(SQL_HANDLE_STMT, stmt);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        const QString text = databaseText(d.message, d.native);
        throw DatabaseError(text, errorCode(text, d.native));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
}

// SQLite takes its write lock when the transaction begins (see SqliteConnection); other
// servers work in ODBC's manual-commit mode until the transaction ends.
void OdbcConnection::doBegin()
{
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
    OdbcStatement ask(*this, handles_, QString());
    ask.prepare({{QStringLiteral("SELECT ORA_EM_TRANSACAO()"), true}}, std::nullopt);
    ask.execute();
    if (ask.next() && ask.value(0).toInt() == 0)
        setInTransaction(false);
}

} // namespace data::odbc
