/*
 * Keeps a table of rows in memory with a cursor and an edit buffer, and writes changes back
 * through generated INSERT, UPDATE and DELETE statements. Opening lets doOpen fill rows_; insert
 * and edit then prepare buffer_, setCurrentValue changes only that buffer, and post turns it into
 * a row. Without cached updates, post and remove write to the database before they touch the rows
 * in memory. With cached updates the changed rows gather in log_, which applyUpdates sends,
 * commitUpdates settles and cancelUpdates undoes. Moving the cursor posts a pending edit first,
 * and attached data sources hear of each step through notify.
 */
#include "data/DataSet.h"

#include "data/DataSource.h"
#include "data/Errors.h"

#include <QRegularExpression>
#include <algorithm>
#include <atomic>

namespace data {

const char* stateName(DataSetState state)
{
    switch (state) {
    case DataSetState::Inactive: return "Inactive";
    case DataSetState::Browse: return "Browse";
    case DataSetState::Insert: return "Insert";
    case DataSetState::Edit: return "Edit";
    }
    // Reached only by a value outside the enumeration, for instance one made by a cast.
    return "?";
}

DataSet::DataSet(Connection* connection, std::source_location where) : connection_(connection), where_(where) {}

DataSet::~DataSet()
{
    // The loop runs over sources_ itself, not over a copy as in notify, so dataSetDestroyed must
    // not attach or detach here.
    for (DataSource* source : sources_)
        source->dataSetDestroyed();
}

// ---------------------------------------------------------------- fields

Field& DataSet::addField(const QString& fieldName, FieldType type, int size)
{
    // Rows are sized and indexed by fields_, so the list may grow only while no rows are loaded.
    if (active())
        throw DataSetError(QStringLiteral("Não é possível definir campos com o conjunto de dados aberto"));
    if (findField(fieldName))
        throw DataSetError(QStringLiteral("Campo '%1' duplicado").arg(fieldName));
    // The field's index is the list's size before the push: the first field gets 0, the third 2.
    // The same index addresses buffer_ and the values of a complete row.
    fields_.push_back(std::make_unique<Field>(*this, static_cast<int>(fields_.size()), fieldName, type, size));
    fieldIndex_.insert(fieldName.toUpper(), fields_.back().get());
    // A new number for every added field makes each FieldLookup that cached the former list
    // resolve its names again.
    fieldSetId_ = newFieldSetId();
    return *fields_.back();
}

std::uint64_t DataSet::newFieldSetId()
{
    // Unique among all datasets, so that a number never names the fields of another one.
    static std::atomic<std::uint64_t> last{0};
    // Counting starts at 1, which leaves 0 free for FieldLookup to mean "nothing resolved". The
    // atomic counter keeps numbers distinct when datasets are built on several threads.
    return ++last;
}

// Resolves the names once and hands back the same pointers until the dataset's field set number
// changes, so a loop over many rows pays for the name search only once.
const std::vector<Field*>& FieldLookup::fields(const DataSet& dataSet)
{
    if (fieldSetId_ != dataSet.fieldSetId()) {
        // The number is cleared first and set again only after every name is found. If fieldByName
        // throws halfway, the half-filled list is not taken for a good one on the next call.
        fieldSetId_ = 0;
        fields_.clear();
        fields_.reserve(std::size_t(names_.size()));
        for (const QString& name : names_)
            fields_.push_back(&dataSet.fieldByName(name));
        fieldSetId_ = dataSet.fieldSetId();
    }
    return fields_;
}

Field* DataSet::findField(const QString& fieldName) const
{
    // The index is keyed by the upper-case name, as addField stores it, so "Id" and "ID" find the
    // same field and cannot both be added.
    return fieldIndex_.value(fieldName.toUpper(), nullptr);
}

// For callers that need the field to exist: where findField returns null, this one throws, with
// the dataset's name in the message when it has one.
Field& DataSet::fieldByName(const QString& fieldName) const
{
    if (Field* f = findField(fieldName))
        return *f;
    if (name.isEmpty())
        throw DataSetError(QStringLiteral("Campo '%1' não encontrado").arg(fieldName));
    throw DataSetError(QStringLiteral("%1: Campo '%2' não encontrado").arg(name, fieldName));
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const auto& f : fields_)
        names << f->fieldName();
    return names;
}

// ---------------------------------------------------------------- lifecycle

void DataSet::requireActive() const
{
    if (!active())
        throw DataSetError(QStringLiteral("%1: operação não permitida com o conjunto de dados fechado").arg(name));
}

void DataSet::setState(DataSetState state)
{
    // Setting the state it already has is silent: no handler runs and no source is notified.
    if (state_ == state)
        return;
    state_ = state;
    if (onStateChange)
        onStateChange(*this);
    notify(DataEvent::StateChanged);
}

// For steps that replace or redraw the rows as well as change the state. Unlike setState, it sends
// DataSetChanged even when the state stays the same.
void DataSet::setStateWithNewRows(DataSetState state)
{
    const bool changed = state_ != state;
    state_ = state;
    if (changed && onStateChange)
        onStateChange(*this);
    // The rows first: a grid that hears of them makes its rows anew once, and then of the state
    // only repaints them.
    notify(DataEvent::DataSetChanged);
    if (changed)
        notify(DataEvent::StateChanged);
}

void DataSet::open()
{
    if (active())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    // Leftovers of an earlier use go before doOpen runs, since doOpen appends rows and may set up
    // partialPositions_ for them.
    rows_.clear();
    log_.clear();
    partialPositions_.clear();
    try {
        doOpen();
    } catch (...) {
        // The state is still Inactive here, so dropping the rows read so far leaves a closed
        // dataset that can be opened again.
        rows_.clear();
        throw;
    }
    // The cursor and its flags are set before the state changes, because handlers and sources may
    // read the current record as soon as they are told. An empty result has current_ at -1 and
    // both bof_ and eof_ true.
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    setStateWithNewRows(DataSetState::Browse);
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::close()
{
    if (!active())
        return;
    if (beforeClose)
        beforeClose(*this);
    // An edit in progress is dropped, not posted; a caller that wants to keep it must post before
    // closing.
    buffer_.clear();
    doClose();
    // A closed dataset keeps no room for rows (a search over many of them may not come again).
    std::vector<RowRef>().swap(rows_);
    log_.clear();
    partialPositions_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    setStateWithNewRows(DataSetState::Inactive);
    if (afterClose)
        afterClose(*this);
}

void DataSet::doOpen() {}
void DataSet::doClose() {}

void DataSet::addRow(std::vector<Value> values)
{
    // Every complete row has exactly one value per field: with 5 fields, 3 values are padded with
    // two default ones and 7 are cut to 5.
    values.resize(fields_.size());
    rows_.push_back(Row::make(std::move(values)));
}

void DataSet::addRow(RowRef row)
{
    // The row is taken as it is, without resizing, so it may be a partial one whose values are
    // laid out by partialPositions_.
    rows_.push_back(std::move(row));
}

std::vector<Value> DataSet::readWholeRow(const Row&) const
{
    // A dataset that adds partial rows must override this; the default serves those whose rows are
    // always whole.
    throw DataSetError(QStringLiteral("%1: o conjunto de dados não sabe ler o restante de um registro").arg(name));
}

// Turns a partial row into a whole one in place, so everyone who holds the same RowRef sees the
// full values. On a row that is already whole it does nothing.
void DataSet::complete(Row& row) const
{
    if (!row.partial())
        return;
    // The row is changed only after the read succeeds; if readWholeRow throws, it stays partial
    // and still readable through partialPositions_.
    std::vector<Value> whole = readWholeRow(row);
    whole.resize(fields_.size());
    row.setValues(std::move(whole));
    row.setPartial(false);
}

Value DataSet::rowValue(const Row& row, int fieldIndex) const
{
    if (row.partial()) {
        // partialPositions_ maps a field's index to its place in the partial row, negative when
        // the row lacks it. With fields 0 to 3 of which only 0 and 2 were read, it would hold 0,
        // -1, 1, -1: field 2 is at place 1, and asking for field 3 reads the rest of the row.
        const int at = partialPositions_.at(fieldIndex);
        if (at >= 0)
            return row.value(at);
        // Rows are owned by this dataset; reading the rest changes what it holds, not what it shows.
        complete(const_cast<Row&>(row));
    }
    return row.value(fieldIndex);
}

void DataSet::insert()
{
    beginInsert(false);
}

void DataSet::append()
{
    beginInsert(true);
}

// Prepares an empty buffer and a target position; rows_ and current_ stay untouched until post,
// which is why cancel can return to the earlier record without moving anything.
void DataSet::beginInsert(bool append)
{
    requireActive();
    if (editing())
        post();
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
    buffer_.assign(fields_.size(), Value());
    bufferBlobModified_.assign(fields_.size(), false);
    // With 5 rows and the cursor on 2, insert aims at 2 and append at 5. In an empty dataset
    // current_ is -1, so both aim at 0.
    insertAt_ = append || current_ < 0 ? recordCount() : current_;
    setState(DataSetState::Insert);
    // Runs once the state is Insert, so the handler can already set default values through
    // setCurrentValue.
    if (onNewRecord)
        onNewRecord(*this);
    notify(DataEvent::RecordChanged);
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::edit()
{
    requireActive();
    if (editing())
        return;
    // With no record to edit, an edit becomes an insert, with the insert's events instead of
    // beforeEdit and afterEdit.
    if (rows_.empty()) {
        insert();
        return;
    }
    // The buffer needs a value for every field, so a partial row is read in full first.
    complete(*rows_[current_]);
    if (beforeEdit)
        beforeEdit(*this);
    const Row& row = *rows_[current_];
    buffer_ = row.values();
    bufferBlobModified_.assign(fields_.size(), false);
    // Blob marks from an earlier cached edit are carried into the buffer; otherwise posting a
    // second edit would overwrite them with false and the blob would be left out of the UPDATE.
    for (int i = 0; i < fieldCount(); ++i)
        bufferBlobModified_[i] = row.blobModifiedAt(i);
    setState(DataSetState::Edit);
    notify(DataEvent::RecordChanged);
    if (afterEdit)
        afterEdit(*this);
}

// Looks at the buffer, so it makes sense only while editing. post calls it after beforePost, which
// lets that handler fill in required values.
void DataSet::checkRequiredFields() const
{
    if (!checkRequired)
        return;
    for (const auto& f : fields_)
        if (f->required() && buffer_[f->index()].isNull())
            throw DataSetError(QStringLiteral("Campo '%1' deve ter um valor").arg(f->displayLabel()));
}

// Writes first and changes memory afterwards: if a check or the database refuses the record, the
// exception leaves the dataset in its editing state with the buffer intact, so the user can
// correct it and post again.
void DataSet::post()
{
    if (!editing())
        return;
    // Bound controls hand over the text still being typed.
    notify(DataEvent::UpdateRecord);
    if (beforePost)
        beforePost(*this);
    if (!editing())  // a handler may have cancelled
        return;
    checkRequiredFields();

    if (state_ == DataSetState::Insert) {
        RowRef row = Row::make(buffer_);
        // A new row has no former values, so its originals are default ones, one per field.
        row->setOriginal(std::vector<Value>(fields_.size()));
        row->setBlobModified(bufferBlobModified_);
        row->setStatus(RowStatus::Inserted);
        if (!cachedUpdates_) {
            writeRowsToDatabase({row});
            row->markStored();
            row->setStatus(RowStatus::Unmodified);
        } else {
            log_.push_back(row);
        }
        // The position is clamped again because handlers have run since beginInsert chose it.
        const int at = std::clamp(insertAt_, 0, recordCount());
        rows_.insert(rows_.begin() + at, row);
        current_ = at;
    } else {
        const RowRef& row = rows_[current_];
        // A touched blob counts as a change without comparing contents. For the other fields a
        // different type counts too, even when the two values compare equal.
        bool changed = std::any_of(bufferBlobModified_.begin(), bufferBlobModified_.end(), [](bool b) { return b; });
        for (std::size_t i = 0; !changed && i < buffer_.size(); ++i) {
            const Value stored = rowValue(*row, int(i));
            changed = !(buffer_[i] == stored) || buffer_[i].type() != stored.type();
        }
        if (!cachedUpdates_) {
            if (changed) {
                // The statement is generated from a copy that holds both old and new values. The
                // row on show takes the new ones only after the write succeeds; an unchanged
                // record sends nothing.
                RowRef pending = row->copy();
                pending->keepOriginal();
                pending->setValues(buffer_);
                pending->setBlobModified(bufferBlobModified_);
                pending->setStatus(RowStatus::Modified);
                writeRowsToDatabase({pending});
                row->setValues(buffer_);
                row->markStored();
            }
        } else if (changed || row->status() != RowStatus::Unmodified) {
            row->keepOriginal();
            row->setValues(buffer_);
            row->setBlobModified(bufferBlobModified_);
            // Only the first change logs the row, which keeps it in log_ once however often it is
            // edited.
            if (row->status() == RowStatus::Unmodified) {
                row->setStatus(RowStatus::Modified);
                log_.push_back(row);
            }
        }
    }
    buffer_.clear();
    eof_ = bof_ = false;
    setStateWithNewRows(DataSetState::Browse);
    if (afterPost)
        afterPost(*this);
}

void DataSet::cancel()
{
    if (!editing())
        return;
    if (beforeCancel)
        beforeCancel(*this);
    // current_ was not moved by insert or edit, so dropping the buffer is enough to show the
    // former record again.
    buffer_.clear();
    setStateWithNewRows(DataSetState::Browse);
    if (afterCancel)
        afterCancel(*this);
}

void DataSet::remove()
{
    requireActive();
    // The new record is not in rows_ yet, so cancelling it is the whole deletion, and the delete
    // events do not run.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw DataSetError(QStringLiteral("Não é possível excluir: não há registro corrente"));
    if (state_ == DataSetState::Edit)
        cancel();
    // The deletion is made, logged and undone with the whole row.
    complete(*rows_[current_]);
    if (beforeDelete)
        beforeDelete(*this);
    if (beforeScroll)
        beforeScroll(*this);
    RowRef row = rows_[current_];
    if (!cachedUpdates_) {
        // The copy carries the Deleted status to the generator, so a refused DELETE leaves the row
        // in place with its status unchanged.
        RowRef pending = row->copy();
        pending->setStatus(RowStatus::Deleted);
        writeRowsToDatabase({pending});
    } else if (row->status() == RowStatus::Inserted) {
        // An inserted row leaves the log altogether, so neither an INSERT nor a DELETE is sent for
        // it.
        removeFromLog(row);
    } else {
        row->setStatus(RowStatus::Deleted);
        // The position is kept for cancelUpdates, which puts the row back there. A row modified
        // earlier is already in the log and only changes its status.
        row->setDeletedAt(current_);
        if (std::find(log_.begin(), log_.end(), row) == log_.end())
            log_.push_back(row);
    }
    rows_.erase(rows_.begin() + current_);
    // The cursor stays at the same index, now the following row. Deleting row 4 of 5 gives min(4,
    // 3) = 3, the new last row; deleting the only row gives -1.
    current_ = std::min(current_, recordCount() - 1);
    eof_ = rows_.empty();
    bof_ = rows_.empty();
    notify(DataEvent::DataSetChanged);
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

// ---------------------------------------------------------------- navigation

void DataSet::moveTo(int index, bool scrollEvents)
{
    if (scrollEvents && beforeScroll)
        beforeScroll(*this);
    current_ = index;
    notify(DataEvent::RecordChanged);
    if (scrollEvents && afterScroll)
        afterScroll(*this);
}

void DataSet::first()
{
    requireActive();
    if (editing())
        post();
    if (!rows_.empty() && current_ != 0)
        moveTo(0, true);
    bof_ = true;
    eof_ = rows_.empty();
}

void DataSet::last()
{
    requireActive();
    if (editing())
        post();
    if (!rows_.empty() && current_ != recordCount() - 1)
        moveTo(recordCount() - 1, true);
    eof_ = true;
    bof_ = rows_.empty();
}

// eof_ becomes true only on a step beyond the last row. With 3 rows, the step from 1 to 2 leaves
// it false; the next call keeps the cursor on 2 and sets it, so a loop until eof_ visits the last
// row too. prior mirrors this with bof_.
void DataSet::next()
{
    requireActive();
    if (editing())
        post();
    if (current_ + 1 < recordCount()) {
        moveTo(current_ + 1, true);
        bof_ = eof_ = false;
    } else {
        eof_ = true;
    }
}

void DataSet::prior()
{
    requireActive();
    if (editing())
        post();
    if (current_ > 0) {
        moveTo(current_ - 1, true);
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

void DataSet::setRecNo(int index)
{
    requireActive();
    // An index out of range is ignored before anything else happens, so it does not post a pending
    // edit either.
    if (index < 0 || index >= recordCount())
        return;
    if (editing())
        post();
    if (index != current_)
        moveTo(index, true);
    bof_ = index == 0;
    eof_ = false;
}

// Searches from the first row down and stops at the first one where every named field matches.
// Names are separated by semicolons, as in "A;B" with two values. When nothing matches, the cursor
// and a pending edit stay as they were.
bool DataSet::locate(const QString& names, const std::vector<Value>& values, bool caseInsensitive)
{
    requireActive();
    const QStringList parts = names.split(u';', Qt::SkipEmptyParts);
    if (parts.size() != int(values.size()))
        throw DataSetError(QStringLiteral("Locate: %1 campos e %2 valores").arg(parts.size()).arg(values.size()));
    std::vector<Field*> fs;
    std::vector<Value> wanted;
    for (int i = 0; i < parts.size(); ++i) {
        Field& f = fieldByName(parts[i].trimmed());
        fs.push_back(&f);
        try {
            // Wanted values are converted to the field's type once, before the scan, so each row
            // is compared like with like.
            wanted.push_back(f.coerce(values[i]));
        } catch (const DataSetError&) {
            return false;  // a value the field cannot hold matches no row
        }
    }
    for (int r = 0; r < recordCount(); ++r) {
        bool match = true;
        for (std::size_t k = 0; match && k < fs.size(); ++k) {
            // Compares the stored rows, not the edit buffer. Searching by a field that partial
            // rows lack makes rowValue read each tested row in full.
            const Value have = rowValue(*rows_[r], fs[k]->index());
            if (caseInsensitive && have.type() == ValueType::Text && wanted[k].type() == ValueType::Text)
                match = have.toText().compare(wanted[k].toText(), Qt::CaseInsensitive) == 0;
            else
                match = have == wanted[k];
        }
        if (match) {
            if (editing())
                post();
            if (r != current_)
                moveTo(r, true);
            eof_ = bof_ = false;
            return true;
        }
    }
    return false;
}

int DataSet::visibleRowCount() const
{
    // A record being inserted is not in rows_ but takes a line of its own on screen.
    return recordCount() + (state_ == DataSetState::Insert ? 1 : 0);
}

int DataSet::currentVisibleRow() const
{
    return state_ == DataSetState::Insert ? std::clamp(insertAt_, 0, recordCount()) : current_;
}

// Reads by visible row, where the record being inserted takes a place of its own. With 5 rows and
// insertAt_ at 2, visible row 1 is stored row 1, row 2 is the buffer and row 3 is stored row 2.
// Any row outside the range gives an empty Value.
Value DataSet::valueAt(int row, int fieldIndex) const
{
    if (state_ == DataSetState::Insert) {
        const int at = std::clamp(insertAt_, 0, recordCount());
        if (row == at)
            return buffer_.at(fieldIndex);
        if (row > at)
            --row;
    } else if (state_ == DataSetState::Edit && row == current_) {
        return buffer_.at(fieldIndex);
    }
    if (row < 0 || row >= recordCount())
        return {};
    return rowValue(*rows_[row], fieldIndex);
}

// ---------------------------------------------------------------- current record

Value DataSet::currentValue(int fieldIndex) const
{
    if (editing())
        return buffer_.at(fieldIndex);
    if (current_ < 0 || current_ >= recordCount())
        return {};
    return rowValue(*rows_[current_], fieldIndex);
}

Value DataSet::currentOldValue(int fieldIndex) const
{
    // During an edit this still answers from the stored row, so old and new values can be
    // compared; a record being inserted has no old ones.
    if (state_ == DataSetState::Insert || current_ < 0 || current_ >= recordCount())
        return {};
    const Row& row = *rows_[current_];
    // A partial row is as read: its old values are its values.
    if (row.partial())
        return rowValue(row, fieldIndex);
    return row.originalAt(fieldIndex);
}

bool DataSet::currentBlobModified(int fieldIndex) const
{
    if (editing())
        return bufferBlobModified_.at(fieldIndex);
    if (current_ < 0 || current_ >= recordCount())
        return false;
    return rows_[current_]->blobModifiedAt(fieldIndex);
}

void DataSet::setCurrentValue(Field& field, const Value& value)
{
    if (!editing())
        throw DataSetError(
            QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inserção (campo '%2')")
                .arg(name, field.fieldName()));
    // Only the buffer changes here; the row and the database wait for post.
    buffer_[field.index()] = value;
    // Assigning a blob marks it as modified even if the new content equals the old, and generate
    // then includes it in the UPDATE.
    if (field.isBlob())
        bufferBlobModified_[field.index()] = true;
    notify(DataEvent::FieldChanged, &field);
    if (field.onChange)
        field.onChange(field);
}

// ---------------------------------------------------------------- cached updates

void DataSet::removeFromLog(const RowRef& row)
{
    log_.erase(std::remove(log_.begin(), log_.end(), row), log_.end());
}

void DataSet::applyUpdates()
{
    requireActive();
    if (editing())
        post();
    if (log_.empty())
        return;
    // The log and the row statuses stay as they are, so after a failure the same changes can be
    // applied again or undone. After a success commitUpdates must follow, or the next call would
    // send them once more.
    writeRowsToDatabase(log_);
}

void DataSet::cancelUpdates()
{
    if (editing())
        cancel();
    // Undone from the newest to the oldest, so remembered positions fit again. If row 3 and then
    // row 1 were deleted, row 1 goes back first and row 3 then lands at index 3.
    for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
        const auto& row = *it;
        switch (row->status()) {
        case RowStatus::Inserted:
            rows_.erase(std::remove(rows_.begin(), rows_.end(), row), rows_.end());
            break;
        case RowStatus::Deleted: {
            const int at = std::clamp(row->deletedAt(), 0, recordCount());
            rows_.insert(rows_.begin() + at, row);
            // A deleted row may have been modified before, so once back in place it also gets its
            // original values.
            [[fallthrough]];
        }
        case RowStatus::Modified:
            row->restoreOriginal();
            row->setStatus(RowStatus::Unmodified);
            break;
        case RowStatus::Unmodified: break;
        }
    }
    log_.clear();
    // Removing inserted rows can leave the cursor past the end, and restoring deleted ones can
    // fill a dataset that was empty; both cases are brought back into range.
    if (current_ >= recordCount())
        current_ = recordCount() - 1;
    if (current_ < 0 && !rows_.empty())
        current_ = 0;
    eof_ = bof_ = rows_.empty();
    notify(DataEvent::DataSetChanged);
}

void DataSet::commitUpdates()
{
    for (const auto& row : log_) {
        // Deleted rows have already left rows_; clearing the log lets go of them.
        if (row->status() == RowStatus::Deleted)
            continue;
        // What was written becomes the new original, which the next UPDATE or DELETE uses to find
        // the row.
        row->markStored();
        row->setStatus(RowStatus::Unmodified);
    }
    log_.clear();
}

QString DataSet::updateTableName() const
{
    return updateTableName_.isEmpty() ? defaultUpdateTableName() : updateTableName_;
}

namespace {

// Leaves plain identifiers as they are and quotes the others, doubling inner quotes: UNIT PRICE
// becomes "UNIT PRICE", and A"B becomes "A""B".
QString sqlName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    if (plain.match(name).hasMatch())
        return name;
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

// One statement ready to run. An empty sql means there is nothing to write for the row.
struct DataSet::Generated {
    QString sql;
    std::vector<std::pair<QString, Value>> binds;
    bool mustFindOneRow = false;
};

DataSet::Generated DataSet::generate(const Row& row) const
{
    Generated g;
    const QString table = updateTableName();
    if (table.isEmpty())
        throw DataSetError(QStringLiteral("%1: tabela de atualização não definida").arg(name));
    // Numbers the parameters in the order they are added, from P1 on, and returns the placeholder.
    // An UPDATE with one changed field and a two-field key, the second null, reads SET A = :P1
    // WHERE K1 = :P2 AND K2 IS NULL.
    const auto param = [&](const Value& v) {
        const QString p = QStringLiteral("P%1").arg(g.binds.size() + 1);
        g.binds.emplace_back(p, v);
        return u':' + p;
    };
    const auto whereClause = [&]() {
        QStringList conditions;
        for (const auto& f : fields_) {
            if (!f->hasFlag(pfInWhere) || f->isBlob())
                continue;
            // The row is searched by its original values, since the database still holds those
            // when a key field was edited. Null needs IS NULL, because "= NULL" is never true in
            // SQL.
            const Value old = row.originalAt(f->index());
            if (old.isNull())
                conditions << sqlName(f->origin()) + QStringLiteral(" IS NULL");
            else
                conditions << sqlName(f->origin()) + QStringLiteral(" = ") + param(old);
        }
        // Without this check the UPDATE or DELETE would have no condition and would hit the whole
        // table.
        if (conditions.isEmpty())
            throw DataSetError(QStringLiteral("%1: nenhum campo localiza o registro na tabela %2").arg(name, table));
        return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    };

    switch (row.status()) {
    case RowStatus::Inserted: {
        QStringList columns, values;
        for (const auto& f : fields_) {
            const Value v = row.value(f->index());
            // Null columns are left out of the INSERT, so a default defined in the database can
            // apply.
            if (!f->hasFlag(pfInUpdate) || v.isNull())
                continue;
            columns << sqlName(f->origin());
            values << param(v);
        }
        if (columns.isEmpty())
            throw DataSetError(QStringLiteral("%1: o registro novo não tem valores para gravar").arg(name));
        g.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        break;
    }
    case RowStatus::Modified: {
        QStringList sets;
        for (const auto& f : fields_) {
            if (!f->hasFlag(pfInUpdate))
                continue;
            const int i = f->index();
            const Value old = row.originalAt(i);
            const Value now = row.value(i);
            const bool changed =
                (f->isBlob() && row.blobModifiedAt(i)) || !(now == old) || now.type() != old.type();
            if (changed)
                sets << sqlName(f->origin()) + QStringLiteral(" = ") + param(now);
        }
        // Only fields outside the update were changed: sql stays empty and writeRowsToDatabase
        // skips the row.
        if (sets.isEmpty())
            return g;
        g.sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", "))) + whereClause();
        g.mustFindOneRow = true;
        break;
    }
    case RowStatus::Deleted:
        g.sql = QStringLiteral("DELETE FROM %1").arg(table) + whereClause();
        g.mustFindOneRow = true;
        break;
    case RowStatus::Unmodified: break;
    }
    return g;
}

QString DataSet::updateSql(const Row& row) const
{
    return generate(row).sql;
}

// Writes all the rows or none: everything runs inside a savepoint, and any failure rolls back to
// it before the error goes on to the caller. A transaction begun outside stays open and is the
// caller's to end.
void DataSet::writeRowsToDatabase(const std::vector<RowRef>& rows) const
{
    if (!connection_)
        return;  // a memory table keeps its rows in memory only
    // Generate everything first: a statement that cannot be built writes nothing.
    std::vector<Generated> statements;
    for (const auto& row : rows)
        statements.push_back(generate(*row));
    static const QString savepoint = QStringLiteral("ZEBLO_APPLY_UPDATES");
    connection_->savepoint(savepoint);
    try {
        for (const Generated& g : statements) {
            if (g.sql.isEmpty())
                continue;
            auto statement = connection_->prepare(g.sql, origin());
            for (const auto& [p, v] : g.binds)
                statement->bind(p, v);
            statement->execute();
            const auto affected = statement->rowsAffected();
            // The WHERE clause holds old values, so no match means the row has changed or gone
            // since it was read. More than one match means the fields do not identify a single
            // record. Both errors are thrown inside the try, so the statements before them are
            // undone too.
            if (g.mustFindOneRow && affected == 0)
                throw DatabaseError(QStringLiteral("O registro não foi encontrado na tabela %1: foi alterado ou "
                                                   "excluído por outro usuário")
                                        .arg(updateTableName()));
            if (g.mustFindOneRow && affected > 1)
                throw DatabaseError(QStringLiteral("O comando alterou %1 registros da tabela %2 em vez de um")
                                        .arg(affected)
                                        .arg(updateTableName()));
        }
    } catch (...) {
        try {
            // Rolling back to a savepoint does not remove it, hence the release afterwards. An
            // error in either call is swallowed so that the first one, which tells the real cause,
            // is rethrown.
            connection_->rollbackToSavepoint(savepoint);
            connection_->releaseSavepoint(savepoint);
        } catch (...) {
            // The database may already have rolled the whole transaction back.
        }
        throw;
    }
    connection_->releaseSavepoint(savepoint);
}

// ---------------------------------------------------------------- data sources

void DataSet::attach(DataSource* source)
{
    // Attaching twice has no effect, so a source gets each event once.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void DataSet::detach(DataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void DataSet::enableControls()
{
    // Only the call that brings the count to zero sends one full refresh in place of the events
    // held back meanwhile. Extra calls do nothing, and the count never goes below zero.
    if (disableCount_ > 0 && --disableCount_ == 0)
        notify(DataEvent::DataSetChanged);
}

void DataSet::notify(DataEvent event, Field* field)
{
    // Pending text is always collected, even while the controls are disabled.
    if (disableCount_ > 0 && event != DataEvent::UpdateRecord)
        return;
    // Works on a copy, because a source may attach or detach others while it handles the event,
    // which would invalidate a loop over sources_.
    const auto sources = sources_;
    for (DataSource* source : sources)
        source->dispatch(event, field);
}

} // namespace data
