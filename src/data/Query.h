#pragma once

#include "data/DataSet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace data {

// A parameter of a query: a name from the text (":NAME", ":1") and a typed value.
class Param {
public:
    explicit Param(const QString& name) : name_(name) {}
    const QString& name() const { return name_; }
    const Value& value() const { return value_; }
    void setValue(const Value& v) { value_ = v; }
    void clear() { value_ = Value(); }
    void setAsFloat(double v) { value_ = Value(v); }
    void setAsInteger(std::int64_t v) { value_ = Value(v); }
    void setAsString(const QString& v) { value_ = Value(v); }
    void setAsDateTime(double days) { value_ = Value::dateTime(days); }

private:
    QString name_;
    Value value_;
};

// The SQL text of a query as a list of lines, so that screens can insert and delete lines
// around marker lines ("/* Clausula WHERE */"). Every change tells the owner.
class SqlLines {
public:
    explicit SqlLines(std::function<void()> changed) : changed_(std::move(changed)) {}

    int count() const { return static_cast<int>(lines_.size()); }
    const QString& operator[](int index) const { return lines_.at(index); }
    const QStringList& lines() const { return lines_; }
    QString text() const { return lines_.join(u'\n'); }

    void setText(const QString& text);
    void setLines(const QStringList& lines);
    void add(const QString& line);
    void insert(int index, const QString& line);
    void removeAt(int index);
    void set(int index, const QString& line);
    void clear();
    // Index of the first (or last) line containing the text, -1 when there is none.
    int indexOfLineContaining(const QString& part, bool last = false) const;

private:
    QStringList lines_;
    std::function<void()> changed_;
};

// The names of the parameters of an SQL text, in order of first appearance, each once
// (compared without regard to case). Markers inside strings, quoted names and comments are
// not parameters; neither are "::" and ":=".
QStringList parseParameterNames(const QString& sql);

// An SQL text with its named parameters replaced by positional markers "?" (the form of ODBC),
// and the name each marker stands for, in order: a name used twice has two markers.
struct PositionalSql {
    QString text;
    QStringList markers;
};
PositionalSql toPositionalParameters(const QString& sql);

// A query on a connection: open() fills the dataset with the rows of a SELECT, execSQL()
// runs any other statement. Changing the SQL keeps the values of parameters whose names remain.
class Query : public DataSet {
public:
    explicit Query(Connection* connection = nullptr, std::source_location where = std::source_location::current());

    SqlLines& sql() { return sql_; }
    const SqlLines& sql() const { return sql_; }

    int paramCount() const { return static_cast<int>(params_.size()); }
    Param& param(int index) { return params_.at(index); }
    Param* findParam(const QString& name);
    // Raises DataSetError naming the parameter when the text has no such parameter.
    Param& paramByName(const QString& name);

    // Runs a statement that returns no rows.
    void execSQL();
    std::int64_t rowsAffected() const { return rowsAffected_; }

    // Closes and opens again with the current text and parameters, keeping the position
    // when the row count allows.
    void refresh();

    // Types of computed result columns (NVL(...), CASE, scalar subqueries), by column name
    // without regard to case. The database reports such columns without a type of their own,
    // so without an entry here their type is guessed from the first row's value (text when it
    // is null); a screen that writes or edits a computed column declares its type here.
    void setComputedFieldType(const QString& column, FieldType type) { computedTypes_.insert(column.toUpper(), type); }

    // Rows read in part. `lines` reads one whole row; its parameters are named after columns
    // that the query's own text reads (the row's key). The fields are then those of the whole
    // row, the query's own text reads only some of them for every row, and the other columns
    // of a row are read with this text, all at once, the first time one of them is needed (to
    // show, edit, delete or locate by it). Empty lines: every row is read whole.
    void setWholeRowSql(const QStringList& lines);
    const QStringList& wholeRowSql() const { return wholeRowSql_; }

protected:
    void doOpen() override;
    QString defaultUpdateTableName() const override;
    std::vector<Value> readWholeRow(const Row& row) const override;

private:
    void sqlChanged();
    void bindAll(Statement& statement);
    // The fields of a statement's columns, replacing those the dataset had.
    void defineFields(const Statement& statement);
    // Converts the values a statement gave to their fields' types (field i for value i, or
    // fieldOf[i] when given).
    void coerceToFields(std::vector<Value>& values, const std::vector<int>& fieldOf = {}) const;

    SqlLines sql_;
    std::vector<Param> params_;
    std::int64_t rowsAffected_ = 0;
    QHash<QString, FieldType> computedTypes_;
    QStringList wholeRowSql_;
    QString wholeRowText_;  // its lines joined
    // For each parameter of the whole-row text: its name and the place in a partial row of
    // the column that gives its value.
    std::vector<std::pair<QString, int>> wholeRowKeys_;
};

} // namespace data
