/*
 * Shows the records of a data source's dataset as a table and writes edited cells back into its
 * fields. The model stores no cell values: it reads the dataset by visible row, and the source's
 * signals tell it when to reset or repaint. Text from a cell editor reaches writeCell either
 * through the delegate and the model's setData or directly from commitPending, and writeCell moves
 * to the record, checks the text and stores it. The current cell and the current record follow
 * each other: syncCurrent carries the record's position into the view, currentChanged carries the
 * user's move into the dataset, and syncing_ keeps the first from triggering the second.
 */
#include "widgets/DBGrid.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "widgets/ButtonEdit.h"
#include "widgets/Choices.h"
#include "widgets/FieldText.h"
#include "widgets/HandlerGuard.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace widgets {

// ---------------------------------------------------------------- header

namespace {

// The column titles, under a row of band captions when the grid has bands.
class BandedHeader : public QHeaderView {
public:
    explicit BandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    // Column numbers are positions in the grid's column list, both ends included. Changing the
    // bands also changes sizeHint, so the view has to be laid out again afterwards, as setBands
    // does.
    std::vector<DBGridBand> bands;

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        // The upper half is for the captions and the lower for the titles: a plain height of 20
        // becomes 40, and bandHeight then gives 20.
        if (!bands.empty())
            size.setHeight(size.height() * 2);
        return size;
    }

protected:
    // Zero without bands, so painting and mouse handling need no separate case for a plain header.
    int bandHeight() const { return bands.empty() ? 0 : height() / 2; }

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
    }

    void paintEvent(QPaintEvent* event) override
    {
        // The sections are painted first, because the captions are drawn over the upper half that
        // paintSection leaves free.
        QHeaderView::paintEvent(event);
        if (bands.empty())
            return;
        QPainter painter(viewport());
        for (const DBGridBand& band : bands) {
            int left = -1, right = -1;
            // A band that names columns beyond the last section is cut off at count().
            for (int c = band.firstColumn; c <= band.lastColumn && c < count(); ++c) {
                if (isSectionHidden(c))
                    continue;
                const int x = sectionViewportPosition(c);
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x + sectionSize(c));
            }
            if (left < 0)
                continue;
            QStyleOptionHeader option;
            initStyleOption(&option);
            option.rect = QRect(left, 0, right - left, bandHeight());
            option.text = band.caption;
            option.textAlignment = Qt::AlignCenter;
            option.position = QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // The base class does not see a press on the captions, so no section counts as pressed and
        // no title click follows.
        if (event->position().y() < bandHeight()) {
            event->ignore();
            return;
        }
        QHeaderView::mousePressEvent(event);
    }
};

} // namespace

// ---------------------------------------------------------------- model

class DBGridModel : public QAbstractTableModel {
public:
    explicit DBGridModel(DBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A closed or missing dataset counts as zero rows. A valid parent gives zero too, since
        // the cells of a table have no children.
        const data::DataSet* ds = grid_->dataSet();
        return parent.isValid() || !ds || !ds->active() ? 0 : ds->visibleRowCount();
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : grid_->columnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole)
            return {};
        DBGridColumn* col = grid_->column(index.column());
        data::Field* f = col ? col->field() : nullptr;
        if (!f)
            return {};
        // Reads the row asked for without moving the dataset's current record. The dataset cannot
        // be null here, because the column found its field in it.
        const data::Value v = grid_->dataSet()->valueAt(index.row(), f->index());
        if (col->isCheck()) {
            if (role == Qt::CheckStateRole)
                return col->isChecked(v) ? Qt::Checked : Qt::Unchecked;
            // A check cell gives no text for display or editing, so only its box is drawn.
            return {};
        }
        // An empty answer, unlike Qt::Unchecked, keeps the view from drawing a box in a text cell.
        if (role == Qt::CheckStateRole)
            return {};
        // Both display and edit role give the item, not the stored value, so the editor's text is
        // compared with an item when a change is looked for.
        if (col->isPickList())
            return col->itemOf(editTextOf(*f, v));
        return role == Qt::DisplayRole ? displayTextOf(*f, v) : editTextOf(*f, v);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            if (DBGridColumn* col = grid_->column(section))
                return col->title();
        // Row headers end up here, and the base class numbers them from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        DBGridColumn* col = grid_->column(index.column());
        // Check cells are not marked editable, so no editor opens on them. The box is checkable
        // even in a read-only grid; toggleCheck itself refuses the write.
        if (col && col->isCheck())
            f |= Qt::ItemIsUserCheckable;
        else if (grid_->canEdit(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // The value passed in is not used: toggleCheck reads the stored value and writes the
        // opposite one. Neither branch emits dataChanged, since repainting hangs on the signals
        // connected in setDataSource.
        if (role == Qt::CheckStateRole)
            return runGuarded([&] { grid_->toggleCheck(index.row(), index.column()); });
        if (role != Qt::EditRole)
            return false;
        return runGuarded([&] { grid_->writeCell(index.row(), index.column(), value.toString()); });
    }

    // Makes the views drop what they know, the current cell included, which is why dataSetChanged
    // calls syncCurrent afterwards. rows_ is taken last, as the number the views now count on.
    void reset()
    {
        beginResetModel();
        endResetModel();
        rows_ = rowCount();
    }

    // The rows may have changed: reset when their number changed, else repaint them.
    void refresh()
    {
        // With 10 rows known, an edit leaves 10 and repaints them, while an appended record makes
        // 11 and resets. A repaint is enough for an equal number because the cells are read anew
        // from the dataset.
        if (rowCount() != rows_) {
            reset();
            return;
        }
        if (rows_ > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }

    void refreshCurrentRow()
    {
        const data::DataSet* ds = grid_->dataSet();
        if (!ds || !ds->active() || columnCount() == 0)
            return;
        const int row = ds->currentVisibleRow();
        // The dataset may already have more rows than the views were told of; a row they don't
        // know yet is left to the next refresh.
        if (row >= 0 && row < rows_)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    void columnsReset() { reset(); }

private:
    DBGrid* grid_;
    // The number of rows at the last reset, not the dataset's present one.
    int rows_ = 0;
};

// ---------------------------------------------------------------- cell editors

class DBGridDelegate : public QStyledItemDelegate {
public:
    explicit DBGridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        DBGridColumn* col = grid_->column(index.column());
        if (!col || !grid_->canEdit(index.column()))
            return nullptr;
        QWidget* editor = nullptr;
        // The handlers below can outlive the column, since rebuilding the columns destroys it
        // while an editor may still be open; the guarded pointer then turns null.
        QPointer<DBGridColumn> column(col);
        const auto valueChanged = [column] {
            if (column && column->OnEditValueChanged)
                runGuarded([&] { column->OnEditValueChanged(*column); });
        };
        if (col->isCheck())
            return nullptr;
        if (col->isPickList()) {
            auto* c = new ComboBox(parent, grid_->objectName() + QStringLiteral("_CellEditor"));
            c->addItems(col->pickItems());
            QPointer<DBGrid> grid(grid_);
            c->OnCloseUp = [grid, column](QObject*) {
                if (!grid || !column)
                    return;
                // The chosen item is written first, so that the column's OnCloseUp finds the new
                // value in the record. When the write raises, that handler does not run.
                grid->commitPending();
                if (column->OnCloseUp)
                    column->OnCloseUp(*column);
            };
            // The activated signal comes from the user's choice only, so filling the editor with
            // the cell's present item does not count as a change.
            QObject::connect(c, &QComboBox::activated, c, valueChanged);
            editor = c;
        } else if (col->buttonStyle() == DBGridColumn::ButtonStyle::Ellipsis) {
            auto* b = new ButtonEdit(parent, grid_->objectName() + QStringLiteral("_CellEditor"));
            b->edit()->setEditMask(col->effectiveEditMask());
            b->edit()->setFrame(false);
            b->edit()->setUpperCase(col->upperCase());
            // The textEdited signal, unlike textChanged, stays silent when setEditorData fills in
            // the stored text.
            QObject::connect(b->edit(), &QLineEdit::textEdited, b, valueChanged);
            b->onButtonClick = [column] {
                if (column && column->OnButtonClick)
                    runGuarded([&] { column->OnButtonClick(*column); });
            };
            editor = b;
        } else {
            auto* e = new Edit(parent, grid_->objectName() + QStringLiteral("_CellEditor"));
            e->setEditMask(col->effectiveEditMask());
            e->setFrame(false);
            e->setUpperCase(col->upperCase());
            QObject::connect(e, &QLineEdit::textEdited, e, valueChanged);
            editor = e;
        }
        // The grid must know the editor before keys arrive, because its event filter compares the
        // watched widget with it.
        grid_->editorOpened(editor, index);
        markCellEditor(editor);
        editor->installEventFilter(grid_);
        // In a composite editor the inner widget gets the keys, so the grid has to watch the
        // children as well as the editor itself.
        for (QWidget* child : editor->findChildren<QWidget*>())
            child->installEventFilter(grid_);
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // The grid forgets the editor before it is deleted, so commitPending no longer reads text
        // from it.
        grid_->editorClosed(editor);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        setCellEditorText(editor, index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString text = cellEditorText(editor);
        if (text == index.data(Qt::EditRole).toString())
            return;  // nothing typed: no edit starts
        model->setData(index, text, Qt::EditRole);
    }

private:
    DBGrid* grid_;
};

// ---------------------------------------------------------------- column

DBGridColumn::DBGridColumn(DBGrid* grid, const QString& fieldName, const QString& title, int width)
    : QObject(grid), grid_(grid), fieldName_(fieldName), title_(title.isEmpty() ? fieldName : title), width_(width)
{
}

// Searched on each call, since a column does not store its position; -1 when the grid's list does
// not hold it.
int DBGridColumn::index() const
{
    for (int i = 0; i < grid_->columnCount(); ++i)
        if (grid_->column(i) == this)
            return i;
    return -1;
}

data::Field* DBGridColumn::field() const
{
    // Looked up by name on each call, because reopening the dataset recreates its fields. Null
    // while the dataset is closed.
    data::DataSet* ds = grid_->dataSet();
    return ds && ds->active() ? ds->findField(fieldName_) : nullptr;
}

void DBGridColumn::setTitle(const QString& title)
{
    title_ = title;
    grid_->columnsChanged();
}

void DBGridColumn::setWidth(int width)
{
    width_ = width;
    grid_->columnsChanged();
}

void DBGridColumn::setVisible(bool visible)
{
    visible_ = visible;
    grid_->columnsChanged();
}

void DBGridColumn::setCheckValues(const QString& checked, const QString& unchecked)
{
    // An empty `checked` turns the column back into an ordinary one, since isCheck tests just that
    // text.
    checked_ = checked;
    unchecked_ = unchecked;
    grid_->columnsChanged();
}

bool DBGridColumn::isChecked(const data::Value& value) const
{
    // With "S" as the checked value, "s" is ticked too; null, "N" and an unknown "X" are all
    // unticked, so the next toggle writes "S".
    return !value.isNull() && value.toText().compare(checked_, Qt::CaseInsensitive) == 0;
}

void DBGridColumn::setPickList(const QStringList& items, const QStringList& values)
{
    // The two lists are paired by position; an entry without a partner in the other list is shown
    // or written as it stands.
    pickItems_ = items;
    pickValues_ = values;
    grid_->columnsChanged();
}

QString DBGridColumn::itemOf(const QString& value) const
{
    // With values S, N and items Sim, Não, "S" is at 0 and gives "Sim", while "X" is not found and
    // stays "X". The search respects case, unlike isChecked.
    const int i = pickValues_.indexOf(value);
    return i >= 0 && i < pickItems_.size() ? pickItems_[i] : value;
}

QString DBGridColumn::valueOfItem(const QString& item) const
{
    // When two items have the same text, the first one's value is returned, so the second value
    // cannot be reached by its item.
    const int i = pickItems_.indexOf(item);
    return i >= 0 && i < pickValues_.size() ? pickValues_[i] : item;
}

QString DBGridColumn::effectiveEditMask() const
{
    if (!editMask_.isEmpty())
        return editMask_;
    data::Field* f = field();
    return f ? f->editMask() : QString();
}

// ---------------------------------------------------------------- row numbers

namespace {

// The vertical header of a grid of many rows. Its sections show the model's default header
// texts, the row numbers, so the first and the last section give its size.
class RowNumberHeader : public QHeaderView {
public:
    explicit RowNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    QSize sizeHint() const override
    {
        const int sections = count();
        // The contents are measured again only when the number of rows or the font changes; other
        // calls return the kept size. An empty header has no section to measure and uses the base
        // class's size.
        if (sections != cachedCount_ || font() != cachedFont_) {
            cachedCount_ = sections;
            cachedFont_ = font();
            cached_ = sections == 0 ? QHeaderView::sizeHint()
                                    : sectionSizeFromContents(0).expandedTo(sectionSizeFromContents(sections - 1));
        }
        return cached_;
    }

private:
    // No header has -1 sections, so the first call always measures.
    mutable int cachedCount_ = -1;
    mutable QFont cachedFont_;
    mutable QSize cached_;
};

} // namespace

// ---------------------------------------------------------------- grid

DBGrid::DBGrid(QWidget* parent, const QString& name) : QTableView(parent), model_(new DBGridModel(this))
{
    setObjectName(name);
    // Set before the lines below that configure and connect horizontalHeader(), which would
    // otherwise act on the header being replaced. setBands and bands() cast to this class without
    // a check, so the header must stay a BandedHeader.
    setHorizontalHeader(new BandedHeader(this));
    setModel(model_);
    setItemDelegate(new DBGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSortIndicatorShown(false);
    // A QHeaderView made by hand is not clickable by default, and without this sectionClicked, and
    // so OnTitleClick, would not fire.
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(18);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        DBGridColumn* col = column(section);
        if (col && OnTitleClick)
            runGuarded([&] { OnTitleClick(*col); });
    });
    connect(this, &QAbstractItemView::clicked, this, [this] {
        if (OnCellClick)
            runGuarded([this] { OnCellClick(this); });
    });
}

DBGrid::~DBGrid() = default;

data::DataSet* DBGrid::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

void DBGrid::setDataSource(data::DataSource* source)
{
    // Without this the former source would go on refreshing this grid and asking it for pending
    // text.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source) {
        // Only this signal may bring other fields, so only it rebuilds the columns; the next two
        // keep them and refresh the rows.
        connect(source, &data::DataSource::dataSetChanged, this, [this] { dataSetChanged(true); });
        connect(source, &data::DataSource::stateChanged, this, [this] { dataSetChanged(false); });
        connect(source, &data::DataSource::recordChanged, this, [this] { dataSetChanged(false); });
        connect(source, &data::DataSource::fieldChanged, this, [this] { model_->refreshCurrentRow(); });
        connect(source, &data::DataSource::updateRecord, this, [this] {
            try {
                commitPending();
            } catch (...) {
                // An exception must not travel through a Qt signal, so the refusal is handed to
                // the source as an object. The source is tested again because handlers run by the
                // commit may have removed it.
                if (source_)
                    source_->refuseUpdate(std::current_exception());
            }
        });
    }
    // Runs for a null source as well, which empties the grid.
    dataSetChanged(true);
}

void DBGrid::dataSetChanged(bool structure)
{
    if (structure) {
        // The order matters: the columns come first because the model counts them, the reset gives
        // the header its sections, and only then can columnsChanged set their widths.
        if (automaticColumns_)
            rebuildAutomaticColumns();
        model_->reset();
        columnsChanged();
    } else {
        model_->refresh();
    }
    // Comes last, since a reset has dropped the current cell.
    syncCurrent();
}

void DBGrid::rebuildAutomaticColumns()
{
    // Destroys the former columns, so plain pointers to them become invalid. The model is not told
    // here; the caller resets it right after.
    columns_.clear();
    data::DataSet* ds = dataSet();
    if (!ds || !ds->active())
        return;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const data::Field& f = ds->field(i);
        if (f.visible())
            columns_.push_back(std::make_unique<DBGridColumn>(this, f.fieldName(), f.displayLabel(), 80));
    }
}

DBGridColumn* DBGrid::addColumn(const QString& fieldName, const QString& title, int width)
{
    if (automaticColumns_) {
        // The first column added by hand drops the automatic ones for good, as nothing sets the
        // flag again.
        automaticColumns_ = false;
        columns_.clear();
    }
    // The grid owns the column. Growing the list moves only the owning pointers, so the pointer
    // returned stays valid while the grid lives.
    columns_.push_back(std::make_unique<DBGridColumn>(this, fieldName, title, width));
    model_->columnsReset();
    columnsChanged();
    return columns_.back().get();
}

DBGridColumn* DBGrid::column(int index) const
{
    // Null for an index out of range, so callers may pass the -1 of an invalid model index or of
    // an empty selection.
    return index >= 0 && index < columnCount() ? columns_[index].get() : nullptr;
}

DBGridColumn* DBGrid::columnByField(const QString& fieldName) const
{
    // Of several columns on the same field the first is returned.
    for (const auto& c : columns_)
        if (c->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void DBGrid::columnsChanged()
{
    for (int i = 0; i < columnCount(); ++i) {
        setColumnHidden(i, !columns_[i]->visible());
        setColumnWidth(i, columns_[i]->width());
    }
    // Without columns the last section would be -1, so it is held at 0.
    model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

void DBGrid::setManyRows()
{
    if (dynamic_cast<RowNumberHeader*>(verticalHeader()))
        return;
    auto* header = new RowNumberHeader(this);
    // The row height belongs to the header, so it is copied before the old one is replaced.
    header->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    setVerticalHeader(header);
}

void DBGrid::setBands(std::vector<DBGridBand> bands)
{
    static_cast<BandedHeader*>(horizontalHeader())->bands = std::move(bands);
    horizontalHeader()->updateGeometry();
    // Adding the first band or removing the last changes the header's height, so the view must lay
    // itself out again. The repaint below covers the case where only the captions changed.
    updateGeometries();
    horizontalHeader()->viewport()->update();
}

const std::vector<DBGridBand>& DBGrid::bands() const
{
    return static_cast<const BandedHeader*>(horizontalHeader())->bands;
}

void DBGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // canEdit is asked when an editor is created, and writeCell does not ask it again, so an
    // editor already open has to be closed here.
    if (readOnly && openEditor_)
        closePersistentEditor(openIndex_);
}

bool DBGrid::canEdit(int columnIndex) const
{
    DBGridColumn* col = column(columnIndex);
    data::Field* f = col ? col->field() : nullptr;
    // The field is null while the dataset is closed, so no cell can be edited then.
    return !readOnly_ && col && !col->readOnly() && f && !f->readOnly();
}

void DBGrid::writeCell(int row, int columnIndex, const QString& typed)
{
    DBGridColumn* col = column(columnIndex);
    data::DataSet* ds = dataSet();
    data::Field* f = col ? col->field() : nullptr;
    if (!f || !ds)
        return;
    // A pick-list editor hands over the item shown, such as "Sim"; what is checked and stored from
    // here on is its value, such as "S".
    QString text = col->isPickList() ? col->valueOfItem(typed) : typed;
    // The check sees the record of the cell being written.
    if (row != ds->currentVisibleRow())
        ds->setRecNo(row);
    // Pick-list text is skipped because it is already a stored value, not something typed. The
    // title may hold line breaks, which simplified() turns into single spaces.
    if (!col->isPickList())
        checkTypedNumber(text, col->title().simplified(), col->numberRule());
    if (col->OnValidate) {
        QString errorText;
        bool error = false;
        // The text is passed by reference, so a change made by the handler is what gets stored.
        // Raising here leaves the field untouched.
        col->OnValidate(*col, text, errorText, error);
        if (error)
            throw data::DataSetError(errorText.isEmpty() ? QStringLiteral("Valor inválido") : errorText);
    }
    // The handler may have moved the dataset to another record; without going back, the text would
    // land in that one.
    if (row != ds->currentVisibleRow())
        ds->setRecNo(row);
    // The check may have stored the record already (its fields found anew, as a store may
    // reopen the dataset): an unchanged value starts no edit.
    f = col->field();
    if (!f)
        return;
    // Applies only outside an edit; in a record already being edited an equal text is still
    // written.
    if (!ds->editing() && f->asString() == text)
        return;
    // Comes after all checks, so a refused text does not put a browsing dataset into edit state.
    if (!ds->editing())
        ds->edit();
    writeNamed(col->title(), [&] { f->setAsString(text); });
}

void DBGrid::toggleCheck(int row, int columnIndex)
{
    DBGridColumn* col = column(columnIndex);
    data::DataSet* ds = dataSet();
    data::Field* f = col ? col->field() : nullptr;
    if (!f || !ds || !col->isCheck() || !canEdit(columnIndex))
        return;
    if (row != ds->currentVisibleRow())
        ds->setRecNo(row);
    // Reads and writes at the row where the dataset stands after the move, so both concern the
    // same record. The opposite value goes through writeCell and therefore through OnValidate too.
    const bool ticked = col->isChecked(ds->valueAt(ds->currentVisibleRow(), f->index()));
    writeCell(ds->currentVisibleRow(), columnIndex, ticked ? col->uncheckedValue() : col->checkedValue());
    // Runs after the write, so the handler finds the new value; a refused write raises before it.
    if (col->OnEditValueChanged)
        col->OnEditValueChanged(*col);
}

void DBGrid::editorOpened(QWidget* editor, const QModelIndex& index)
{
    openEditor_ = editor;
    // Kept as a persistent index: a model reset makes it invalid, which commitPending tests before
    // writing.
    openIndex_ = index;
}

void DBGrid::editorClosed(QWidget* editor)
{
    // An editor may be destroyed after the next one has opened; the comparison keeps the newer one
    // registered.
    if (openEditor_ == editor)
        openEditor_ = nullptr;
}

void DBGrid::commitPending()
{
    if (!openEditor_ || !openIndex_.isValid())
        return;
    // Copied because writeCell runs handlers and signals that may change both members before the
    // editor is closed below.
    QWidget* editor = openEditor_;
    const QModelIndex index = openIndex_;
    const QString text = cellEditorText(editor);
    if (text != index.data(Qt::EditRole).toString())
        writeCell(index.row(), index.column(), text);  // raises on refusal; the editor stays
    // Cleared before closing, so a commitPending called while the editor closes finds nothing left
    // to write.
    openEditor_ = nullptr;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

int DBGrid::selectedIndex() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void DBGrid::setSelectedIndex(int index)
{
    if (index < 0 || index >= columnCount())
        return;
    // Keeps the row. Without a current cell it falls back to row 0, and currentChanged then moves
    // the dataset there.
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (model_->rowCount() == 0) {
        // An empty grid still remembers the column.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    setCurrentIndex(model_->index(row, index));
}

void DBGrid::selectNextColumn()
{
    if (columnCount() == 0)
        return;
    // Without a selection the search starts from column 0, so column 1 is tried first.
    const int from = std::max(0, selectedIndex());
    for (int step = 1; step <= columnCount(); ++step) {
        // With 4 columns and the last one selected, (3 + 1) % 4 gives 0. The final step comes back
        // to the starting column, so a single visible column is selected again.
        const int candidate = (from + step) % columnCount();
        if (columns_[candidate]->visible()) {
            // Written before the selection moves; when the record refuses the text, the error
            // leaves from here and the column stays.
            if (openEditor_)
                commitPending();
            setSelectedIndex(candidate);
            return;
        }
    }
}

void DBGrid::clickCellButton()
{
    DBGridColumn* col = column(selectedIndex());
    // Runs without the guard, so an error in the handler reaches the caller, unlike a click on the
    // editor's own button.
    if (col && col->buttonStyle() == DBGridColumn::ButtonStyle::Ellipsis && col->OnButtonClick)
        col->OnButtonClick(*col);
}

void DBGrid::syncCurrent()
{
    data::DataSet* ds = dataSet();
    if (!ds || !ds->active() || model_->rowCount() == 0)
        return;
    const int row = ds->currentVisibleRow();
    if (row < 0)
        return;
    // Only the row follows the record; the user's column is kept.
    const int col = std::max(0, currentIndex().isValid() ? currentIndex().column() : 0);
    if (currentIndex().row() == row && currentIndex().column() == col)
        return;
    // While this is set, currentChanged does not send the move back to the dataset as a new
    // setRecNo.
    syncing_ = true;
    // The new column set may be shorter than the old one, so the column is held at the last.
    setCurrentIndex(model_->index(row, std::min(col, model_->columnCount() - 1)));
    syncing_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    data::DataSet* ds = dataSet();
    if (syncing_ || !current.isValid() || !ds || !ds->active())
        return;
    // Moving sideways within the record does not touch the dataset, so an edit under way goes on.
    if (current.row() != ds->currentVisibleRow()) {
        const bool ok = runGuarded([&] { ds->setRecNo(current.row()); });
        if (!ok)
            syncCurrent();  // the record could not be left (a refused post)
    }
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click beside the cells gives column -1, which canEdit refuses, so it also ends
    // here: the handler runs and the view does not see the click.
    if (OnDblClick && (readOnly_ || !canEdit(indexAt(event->pos()).column()))) {
        runGuarded([this] { OnDblClick(this); });
        return;
    }
    // On a cell that can be edited the view acts first, so an editor may already be open when
    // OnDblClick runs.
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick)
        runGuarded([this] { OnDblClick(this); });
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    std::unique_ptr<QKeyEvent> replaced;
    if (!handleKey(event, replaced))
        return;
    QKeyEvent* key = replaced ? replaced.get() : event;
    data::DataSet* ds = dataSet();
    // Insert state is left out, so pressing Down again on a new record does not append another.
    if (allowAppend_ && key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && !readOnly_ && ds
        && ds->active() && ds->state() != data::DataSetState::Insert) {
        const int rows = model_->rowCount();
        // With 5 rows this holds on row 4, counted from 0. An empty grid has no current cell and
        // needs its own case.
        if (rows == 0 || (currentIndex().isValid() && currentIndex().row() == rows - 1)) {
            // The open editor's text must be in the record before the post, and the post must come
            // before the append. An error in one step skips the rest, and the key counts as
            // handled either way.
            runGuarded([&] {
                commitPending();
                if (ds->editing())
                    ds->post();
                ds->append();
            });
            key->accept();
            return;
        }
    }
    // Passes on the replaced key when a handler exchanged the character, so the editor it opens
    // starts with the new one.
    QTableView::keyPressEvent(key);
}

bool DBGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Keys typed into a cell editor are the grid's keys for its key-down handler.
    if (event->type() == QEvent::KeyPress && openEditor_ && watched->isWidgetType() &&
        (watched == openEditor_ || openEditor_->isAncestorOf(static_cast<QWidget*>(watched)))) {
        // Returning true stops the key before the editor sees it.
        if (!runKeyDown(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QTableView::eventFilter(watched, event);
}

void DBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    handleFocusIn(event);
}

void DBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    handleFocusOut(event);
}

} // namespace widgets
