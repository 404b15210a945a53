/*
 * Keeps an SQL text as editable lines, derives its named parameters, and runs it to fill the
 * dataset or to change data. Each edit closes the dataset and parses the parameters again, so the
 * text is set first, then the values, then open() or execSQL() runs. Opening defines the fields
 * before adding rows, because cells are stored according to their field's type. With a whole-row
 * text set, that text defines the fields, and a row holds only part of them until readWholeRow()
 * fetches it by key.
 */
#include "data/Query.h"

#include "data/Errors.h"

namespace data {

// ---------------------------------------------------------------- SqlLines

void SqlLines::setText(const QString& text)
{
    // The pairs are replaced before lone '\r', or each "\r\n" would become two breaks. One break
    // at the end adds no line: "a\n" gives one line, and an empty text gives none.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    lines_ = t.split(u'\n');
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
    changed_();
}

void SqlLines::setLines(const QStringList& lines)
{
    lines_ = lines;
    changed_();
}

void SqlLines::add(const QString& line)
{
    lines_.append(line);
    changed_();
}

void SqlLines::insert(int index, const QString& line)
{
    lines_.insert(index, line);
    changed_();
}

void SqlLines::removeAt(int index)
{
    lines_.removeAt(index);
    changed_();
}

void SqlLines::set(int index, const QString& line)
{
    lines_[index] = line;
    changed_();
}

void SqlLines::clear()
{
    lines_.clear();
    changed_();
}

int SqlLines::indexOfLineContaining(const QString& part, bool last) const
{
    if (last) {
        for (int i = int(lines_.size()) - 1; i >= 0; --i)
            if (lines_[i].contains(part))
                return i;
        return -1;
    }
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].contains(part))
            return i;
    return -1;
}

// ---------------------------------------------------------------- scanning

namespace {

// Digits count from the first character on, so ":1" is a parameter as well as ":NAME".
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Calls visit(position, length) for each stretch of the text that is plain SQL (outside
// strings, quoted names and comments).
template <typename Visit>
void scanCode(const QString& sql, Visit visit)
{
    const int n = int(sql.size());
    int i = 0, start = 0;
    while (i < n) {
        const QChar c = sql[i];
        int skipTo = -1;
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                // A doubled quote is part of the literal: in 'it''s' the scan steps over both and
                // ends at the last quote. A literal left open runs to the end of the text.
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            skipTo = std::min(j + 1, n);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            int j = sql.indexOf(u'\n', i);
            skipTo = j < 0 ? n : j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            skipTo = j < 0 ? n : j + 2;
        }
        // One statement can reach the visitor in several pieces, split at strings and comments, so
        // a visitor must keep its own state between calls.
        if (skipTo >= 0) {
            if (i > start)
                visit(start, i - start);
            i = skipTo;
            start = i;
        } else {
            ++i;
        }
    }
    if (n > start)
        visit(start, n - start);
}

} // namespace

namespace {

// Calls visit(position, length of the marker with its ':', name) for each parameter marker.
template <typename Visit>
void scanParameters(const QString& sql, Visit visit)
{
    scanCode(sql, [&](int pos, int len) {
        const int end = pos + len;
        for (int i = pos; i < end; ++i) {
            if (sql[i] != u':')
                continue;
            // This drops the second colon of "::"; the first is dropped by the next test, as ':'
            // cannot start a name.
            if (i > 0 && sql[i - 1] == u':')
                continue;
            if (i + 1 >= end || !isIdentChar(sql[i + 1]))
                continue;  // ":=" and a lone ':' are not parameters
            int j = i + 1;
            while (j < end && isIdentChar(sql[j]))
                ++j;
            visit(i, j - i, sql.mid(i + 1, j - i - 1));
            i = j - 1;
        }
    });
}

} // namespace

QStringList parseParameterNames(const QString& sql)
{
    QStringList names;
    scanParameters(sql, [&](int, int, const QString& name) {
        bool known = false;
        for (const QString& p : names)
            known = known || p.compare(name, Qt::CaseInsensitive) == 0;
        if (!known)
            names << name;
    });
    return names;
}

// Copies the text between markers from the full SQL, so strings and comments come through
// unchanged. "A = :X OR B = :x" gives "A = ? OR B = ?" with the markers X and x.
PositionalSql toPositionalParameters(const QString& sql)
{
    PositionalSql out;
    int copied = 0;
    scanParameters(sql, [&](int pos, int len, const QString& name) {
        out.text += QStringView(sql).mid(copied, pos - copied);
        out.text += u'?';
        out.markers << name;
        copied = pos + len;
    });
    out.text += QStringView(sql).mid(copied);
    return out;
}

// ---------------------------------------------------------------- Query

namespace {

// The transport already delivers most values in their field's type; only the others are converted.
bool matchesFieldType(const Value& v, FieldType type)
{
    switch (type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64: return v.type() == ValueType::Integer;
    case FieldType::Decimal: return v.type() == ValueType::Integer || v.type() == ValueType::Float;
    case FieldType::Float: return v.type() == ValueType::Float;
    case FieldType::Text:
    case FieldType::Memo: return v.type() == ValueType::Text;
    case FieldType::DateTime: return v.type() == ValueType::DateTime;
    case FieldType::Blob: return v.type() == ValueType::Blob;
    case FieldType::Unknown: return true;
    }
    return true;
}

} // namespace

Query::Query(Connection* connection, std::source_location where) : DataSet(connection, where), sql_([this] { sqlChanged(); }) {}

// Values are taken over from the old list by name, so that list must stay until the new one is
// complete; replacing it invalidates references from param() and paramByName(). As each edit runs
// this, removing a line and adding it again loses the values of parameters found only there, while
// a single setLines() keeps them.
void Query::sqlChanged()
{
    close();
    std::vector<Param> fresh;
    for (const QString& n : parseParameterNames(sql_.text())) {
        Param p(n);
        if (Param* old = findParam(n))
            p.setValue(old->value());
        fresh.push_back(std::move(p));
    }
    params_ = std::move(fresh);
}

Param* Query::findParam(const QString& paramName)
{
    for (Param& p : params_)
        if (p.name().compare(paramName, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param& Query::paramByName(const QString& paramName)
{
    if (Param* p = findParam(paramName))
        return *p;
    if (name.isEmpty())
        throw DataSetError(QStringLiteral("Parâmetro '%1' não encontrado").arg(paramName));
    throw DataSetError(QStringLiteral("%1: Parâmetro '%2' não encontrado").arg(name, paramName));
}

void Query::bindAll(Statement& statement)
{
    for (const Param& p : params_)
        statement.bind(p.name(), p.value());
}

void Query::defineFields(const Statement& statement)
{
    const int count = statement.columnCount();
    std::vector<ColumnInfo> columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i)
        columns.push_back(statement.column(i));
    const auto typeOf = [this](const ColumnInfo& info) {
        FieldType type = info.type == FieldType::Unknown ? FieldType::Text : info.type;
        // Only a result without a base column can take a declared type; for a real column the type
        // the database reports stands.
        if (info.originColumn.isEmpty() && !computedTypes_.isEmpty()) {
            // The names are upper case as a rule: the name as it stands is looked up first.
            auto declared = computedTypes_.constFind(info.name);
            // setComputedFieldType() stores its keys in upper case, so this second lookup makes
            // the match independent of case.
            if (declared == computedTypes_.constEnd())
                declared = computedTypes_.constFind(info.name.toUpper());
            if (declared != computedTypes_.constEnd())
                type = *declared;
        }
        return type;
    };
    const auto describe = [](Field& f, const ColumnInfo& info, FieldType type) {
        // Precision and scale belong to the reported type. When a declared type or the Text
        // fallback has replaced it, they stay at 0.
        if (type == info.type)
            f.setPrecision(info.precision, info.scale);
        if (!info.originColumn.isEmpty()) {
            f.setOrigin(info.originColumn);
            f.setRequired(info.notNull);
            f.setProviderFlags(pfInUpdate | pfInWhere | (info.primaryKey ? pfInKey : 0u));
        } else {
            f.setProviderFlags(0);  // computed: neither written nor locating
        }
    };

    // Opened again on columns of the same names (the usual case: a list read again), the
    // fields are made new in place, as they would be defined afresh, without building the
    // field list and its index again. Any other columns define the fields anew.
    bool sameNames = fieldCount() == count;
    // The raw column names are compared, so a result with a repeated name fails this test: its
    // second field is "ID_1" where the column says "ID". Its fields are then built anew.
    for (int i = 0; sameNames && i < count; ++i)
        sameNames = field(i).fieldName() == columns[i].name;
    if (sameNames) {
        for (int i = 0; i < count; ++i) {
            Field& f = field(i);
            const FieldType type = typeOf(columns[i]);
            // This must come before describe(), since it resets the precision, origin and flags
            // that describe() sets.
            f.redefine(type, columns[i].size);
            describe(f, columns[i], type);
        }
        return;
    }

    clearFields();
    for (const ColumnInfo& info : columns) {
        QString fieldName = info.name;
        // Field names are made unique: three columns named ID become ID, ID_1 and ID_2.
        for (int k = 1; findField(fieldName); ++k)
            fieldName = QStringLiteral("%1_%2").arg(info.name).arg(k);
        const FieldType type = typeOf(info);
        describe(addField(fieldName, type, info.size), info, type);
    }
}

void Query::coerceToFields(std::vector<Value>& values, const std::vector<int>& fieldOf) const
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Field& f = field(fieldOf.empty() ? static_cast<int>(i) : fieldOf[i]);
        if (!values[i].isNull() && !matchesFieldType(values[i], f.dataType())) {
            try {
                values[i] = f.coerce(values[i]);
            } catch (const DataSetError&) {
                // a stored value the declared type cannot hold is shown as it is
            }
        }
    }
}

// Runs the query, defines the fields, then turns each record into a row. fieldOf leads from a
// column of this text to its field.
void Query::doOpen()
{
    if (!connection())
        throw DataSetError(QStringLiteral("%1: consulta sem conexão").arg(name));
    auto statement = connection()->prepare(sql_.text(), origin());
    bindAll(*statement);
    statement->execute();
    // A statement without result columns belongs in execSQL(). By this point it has already been
    // executed.
    if (statement->columnCount() == 0)
        throw DataSetError(QStringLiteral("%1: o comando não retorna registros").arg(name));

    const int columns = statement->columnCount();
    std::vector<int> fieldOf(columns);
    if (wholeRowSql_.isEmpty()) {
        defineFields(*statement);
        for (int i = 0; i < columns; ++i)
            fieldOf[i] = i;
    } else {
        // The fields are the whole row's: its text run for no row describes them.
        auto whole = connection()->prepare(wholeRowText_, origin());
        // With null parameters, a key comparison such as ID = :ID holds for no row, so this run
        // delivers only the column descriptions.
        for (const QString& p : whole->parameterNames())
            whole->bind(p, Value());
        whole->execute();
        defineFields(*whole);
        // The place of each field in a partial row, -1 when the query's own text does not read it.
        // With whole-row columns ID, NAME, NOTE and a text reading NAME, ID, positions becomes {1,
        // 0, -1} and fieldOf {1, 0}.
        std::vector<int> positions(fieldCount(), -1);
        for (int i = 0; i < columns; ++i) {
            const QString column = statement->column(i).name;
            const Field* f = findField(column);
            if (!f || positions[f->index()] >= 0)
                throw DataSetError(
                    QStringLiteral("%1: a coluna %2 da consulta não está no registro inteiro").arg(name, column));
            fieldOf[i] = f->index();
            positions[f->index()] = i;
        }
        // Each parameter must be among the columns read, or the whole row could not be fetched
        // later. This has to happen before positions is moved away below.
        wholeRowKeys_.clear();
        for (const QString& p : whole->parameterNames()) {
            const Field* f = findField(p);
            if (!f || positions[f->index()] < 0)
                throw DataSetError(
                    QStringLiteral("%1: o parâmetro %2 do registro inteiro não é uma coluna da consulta").arg(name, p));
            wholeRowKeys_.emplace_back(p, positions[f->index()]);
        }
        setPartialRows(std::move(positions));
    }

    // Texts, and integers of integral fields, go from the database into the row as they are;
    // other values are converted to their fields' types first.
    std::vector<FieldType> types(columns);
    // An integer zero serves as the probe: field types that accept an integer, Decimal included,
    // take the Integer route.
    std::vector<CellRoute> routes(columns);
    for (int i = 0; i < columns; ++i) {
        types[i] = field(fieldOf[i]).dataType();
        routes[i] = types[i] == FieldType::Text || types[i] == FieldType::Memo      ? CellRoute::Text
                    : matchesFieldType(Value(std::int64_t(0)), types[i]) ? CellRoute::Integer
                                                                          : CellRoute::Value;
    }
    const bool partial = !wholeRowSql_.isEmpty();
    RowBuilder builder;
    while (statement->next()) {
        // addCells() returns the column where it stopped; that cell is fetched as a Value,
        // converted and added here, and the run resumes behind it. Cells must go in by column
        // order, as a row finds them by position.
        for (int i = statement->addCells(builder, routes, 0); i < columns; i = statement->addCells(builder, routes, i + 1)) {
            Value v = statement->value(i);
            if (!v.isNull() && !matchesFieldType(v, types[i])) {
                try {
                    v = field(fieldOf[i]).coerce(v);
                } catch (const DataSetError&) {
                    // a stored value the declared type cannot hold is shown as it is
                }
            }
            builder.add(v);
        }
        RowRef row = builder.take();
        row->setPartial(partial);
        addRow(std::move(row));
    }
}

// Runs the whole-row text with the key values found at their places in the partial row. The result
// is in field order, because the fields were defined from this same text, so the conversion needs
// no map.
std::vector<Value> Query::readWholeRow(const Row& row) const
{
    if (!connection())
        throw DataSetError(QStringLiteral("%1: consulta sem conexão").arg(name));
    auto statement = connection()->prepare(wholeRowText_, origin());
    for (const auto& [p, at] : wholeRowKeys_)
        statement->bind(p, row.value(at));
    statement->execute();
    if (!statement->next())
        throw DataSetError(QStringLiteral("O registro não foi encontrado na tabela %1: foi excluído por outro usuário")
                               .arg(updateTableName().toUpper()));
    std::vector<Value> values(statement->columnCount());
    for (int i = 0; i < statement->columnCount(); ++i)
        values[i] = statement->value(i);
    coerceToFields(values);
    return values;
}

// Closes first, since the present fields and rows were made for the former setting. The joined
// text is kept for readWholeRow(), which prepares it on each call.
void Query::setWholeRowSql(const QStringList& lines)
{
    close();
    wholeRowSql_ = lines;
    wholeRowText_ = lines.join(u'\n');
}

void Query::execSQL()
{
    if (!connection())
        throw DataSetError(QStringLiteral("%1: consulta sem conexão").arg(name));
    auto statement = connection()->prepare(sql_.text(), origin());
    bindAll(*statement);
    statement->execute();
    rowsAffected_ = statement->rowsAffected();
}

void Query::refresh()
{
    // The position must be read before close(). It is limited to the last record: 7, with 5
    // records after reopening, becomes 4.
    const int position = recNo();
    close();
    open();
    if (position > 0)
        setRecNo(std::min(position, recordCount() - 1));
}

QString Query::defaultUpdateTableName() const
{
    // The first name after the first FROM of the text.
    const QString sql = sql_.text();
    QString found;
    bool afterFrom = false;
    scanCode(sql, [&](int pos, int len) {
        if (!found.isEmpty())
            return;
        const int end = pos + len;
        int i = pos;
        while (i < end && found.isEmpty()) {
            if (!isIdentChar(sql[i])) {
                ++i;
                continue;
            }
            int j = i;
            // Dots are taken into the word, so a name with its schema, as in SALES.ORDERS, stays
            // whole.
            while (j < end && (isIdentChar(sql[j]) || sql[j] == u'.'))
                ++j;
            const QString word = sql.mid(i, j - i);
            if (afterFrom)
                found = word;
            else if (word.compare(QStringLiteral("FROM"), Qt::CaseInsensitive) == 0)
                afterFrom = true;
            i = j;
        }
    });
    return found;
}

} // namespace data
