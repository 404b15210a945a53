#pragma once

#include "data/Connection.h"
#include "data/Field.h"
#include "data/Row.h"
#include "data/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace data {

class DataSource;

enum class DataSetState { Inactive, Browse, Insert, Edit };

// Which kind of change a notification to the bound controls reports.
enum class DataEvent { DataSetChanged, RecordChanged, FieldChanged, StateChanged, UpdateRecord };

using DataSetEvent = std::function<void(class DataSet&)>;

// An in-memory set of rows with a current record, the states browse, insert and edit, and
// cached updates with a change log. Query (Query.h) fills it from the database; a DataSet
// with fields added by hand is a memory table.
//
// With cached updates (the default), post and delete only change the rows in memory and
// record the change; applyUpdates() writes the log to the update table (INSERT, UPDATE and
// DELETE generated from the fields' update flags), all or nothing, and keeps the log until
// commitUpdates(). Without cached updates, post and delete reach the database at once.
class DataSet {
public:
    // `where` is where the dataset is made, for the statement log of the tests (StatementLog.h).
    explicit DataSet(Connection* connection = nullptr, std::source_location where = std::source_location::current());
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    QString name;  // for messages

    Connection* connection() const { return connection_; }
    // Where the dataset's statements come from: where it was made, and its name.
    StatementOrigin origin() const { return {where_, name}; }
    void setConnection(Connection* connection) { connection_ = connection; }

    // ---- fields
    // Defines a field of a memory table (before open).
    Field& addField(const QString& name, FieldType type, int size = 0);
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) const { return *fields_.at(index); }
    Field* findField(const QString& name) const;  // without regard to case
    // Raises DataSetError naming the field when the dataset has no such field.
    Field& fieldByName(const QString& name) const;
    QStringList fieldNames() const;
    // Which fields the dataset has: a number of its own that changes whenever fields are
    // added or cleared. A query opened again on columns of the same names makes its fields
    // new in place (the same Field objects): the number stays.
    std::uint64_t fieldSetId() const { return fieldSetId_; }

    // ---- lifecycle
    void open();
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }
    bool editing() const { return state_ == DataSetState::Insert || state_ == DataSetState::Edit; }

    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void remove();  // deletes the current row

    // ---- navigation
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    int recNo() const { return current_; }  // 0-based, -1 when empty
    void setRecNo(int index);
    // Field names separated by ';'; moves to the first matching row and returns true.
    bool locate(const QString& fieldNames, const std::vector<Value>& values, bool caseInsensitive = false);
    // For grids: the rows as shown, the record being inserted included at its place.
    int visibleRowCount() const;
    int currentVisibleRow() const;
    // A value of a shown row; the record being edited or inserted shows its edit buffer.
    Value valueAt(int row, int fieldIndex) const;

    // ---- cached updates
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on) { cachedUpdates_ = on; }
    bool updatesPending() const { return !log_.empty(); }
    int changeCount() const { return static_cast<int>(log_.size()); }
    // Writes every logged change to the database, in the order the changes were made, all or
    // nothing: the first change the database refuses raises its error, the changes written
    // before it are undone and the log is kept.
    void applyUpdates();
    // Discards every cached change: modified rows get their values back, inserted rows go,
    // deleted rows come back.
    void cancelUpdates();
    // Forgets the log: the current values become the stored ones.
    void commitUpdates();
    // The SQL that applying the change of a row would send, for tests and messages.
    QString updateSql(const Row& row) const;

    // The table that applyUpdates writes to, as the database names it (e.g. ZEBLO_VEN.PARAMETROS).
    QString updateTableName() const;
    void setUpdateTableName(const QString& name) { updateTableName_ = name; }

    // Refuse to post a record whose required fields are null.
    bool checkRequired = true;

    // ---- events
    DataSetEvent beforeOpen, afterOpen, beforeClose, afterClose;
    DataSetEvent beforeInsert, afterInsert, onNewRecord;
    DataSetEvent beforeEdit, afterEdit;
    DataSetEvent beforePost, afterPost;
    DataSetEvent beforeCancel, afterCancel;
    DataSetEvent beforeDelete, afterDelete;
    DataSetEvent beforeScroll, afterScroll;
    DataSetEvent onStateChange;

    // Bound controls are not told about changes while disabled (nesting counts).
    void disableControls() { ++disableCount_; }
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // ---- for Field and DataSource
    Value currentValue(int fieldIndex) const;
    Value currentOldValue(int fieldIndex) const;
    void setCurrentValue(Field& field, const Value& value);
    bool currentBlobModified(int fieldIndex) const;
    void attach(DataSource* source);
    void detach(DataSource* source);
    void notify(DataEvent event, Field* field = nullptr);

protected:
    // Fills fields and rows; the base class keeps the fields defined with addField and no rows.
    virtual void doOpen();
    virtual void doClose();
    // Derived datasets can name the update table from their SQL.
    virtual QString defaultUpdateTableName() const { return {}; }

    // For doOpen.
    void clearFields()
    {
        fields_.clear();
        fieldIndex_.clear();
        fieldSetId_ = newFieldSetId();
    }
    void addRow(std::vector<Value> values);
    // A row built from the database's values, one per field (or, read in part, one per column
    // that setPartialRows places).
    void addRow(RowRef row);
    // Room for this many more rows.
    void reserveRows(std::size_t count) { rows_.reserve(rows_.size() + count); }

    // Rows read in part. `positions` gives, for each field, its place in a partial row's values
    // (-1: not read with the row); an empty list ends it. Call from doOpen after the fields.
    void setPartialRows(std::vector<int> positions) { partialPositions_ = std::move(positions); }
    // The value of a partial row's field that setPartialRows places, -1 when it does not.
    int partialPosition(int fieldIndex) const { return partialPositions_.at(fieldIndex); }
    // The whole row (one value per field) of a row read in part; raises when it cannot be read.
    virtual std::vector<Value> readWholeRow(const Row& row) const;

private:
    // A row's value, the rest of a partial row read when the field is not among its columns.
    Value rowValue(const Row& row, int fieldIndex) const;
    // Reads the rest of a partial row (nothing for a whole row).
    void complete(Row& row) const;
    void setState(DataSetState state);
    // The state and the rows changed together (opened, closed, posted, cancelled).
    void setStateWithNewRows(DataSetState state);
    void requireActive() const;
    void beginInsert(bool append);
    void checkRequiredFields() const;
    // All or nothing: the rows' statements run inside a savepoint.
    void writeRowsToDatabase(const std::vector<RowRef>& rows) const;
    void moveTo(int index, bool scrollEvents);
    void removeFromLog(const RowRef& row);
    struct Generated;
    Generated generate(const Row& row) const;
    static std::uint64_t newFieldSetId();

    Connection* connection_;
    std::source_location where_;
    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, Field*> fieldIndex_;  // upper-case name -> field
    std::uint64_t fieldSetId_ = newFieldSetId();
    std::vector<RowRef> rows_;
    std::vector<RowRef> log_;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    // Insert and edit state: the record being edited.
    std::vector<Value> buffer_;
    std::vector<bool> bufferBlobModified_;
    int insertAt_ = -1;
    bool cachedUpdates_ = true;
    QString updateTableName_;
    std::vector<DataSource*> sources_;
    int disableCount_ = 0;
    std::vector<int> partialPositions_;
};

const char* stateName(DataSetState state);

// Field names resolved to a dataset's fields once for each set of fields it has
// (DataSet::fieldSetId): what runs at every open of a query, such as an afterOpen that sets
// the fields' flags and formats, finds the fields without looking each name up again while the
// query keeps its columns.
class FieldLookup {
public:
    explicit FieldLookup(QStringList names) : names_(std::move(names)) {}

    const QStringList& names() const { return names_; }
    // The dataset's fields of the names, in their order. Raises DataSetError, as fieldByName
    // does, naming a name the dataset has no field of.
    const std::vector<Field*>& fields(const DataSet& dataSet);

private:
    QStringList names_;
    std::uint64_t fieldSetId_ = 0;  // of the fields resolved; 0: none yet
    std::vector<Field*> fields_;
};

} // namespace data
