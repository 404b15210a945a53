/*
 * Shows one record as a two-column tree, captions left and values right, and writes the user's
 * changes back to the record's fields. The data source's signals redraw the rows, which look their
 * fields up by name. Edits come back by three paths: the delegate when a cell editor is left, the
 * item-changed handler when a box is ticked, and commitPending when the source is about to store
 * the record. They meet in changeValue, which drops unchanged values, and write, which checks
 * before it touches the dataset. The loading_ flag keeps the grid's own redraws from being taken
 * for user input.
 */
#include "widgets/DBVerticalGrid.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "widgets/ButtonEdit.h"
#include "widgets/FieldText.h"
#include "widgets/HandlerGuard.h"
#include "widgets/TypedValues.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <cmath>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace widgets {

namespace {
constexpr int ValueColumn = 1;

// A time of day as the fraction of a day, shown HH:MM.
QString timeText(const data::Value& value)
{
    return timeOfDayText(value);
}

// Typed HH:MM by the one rule of typed times; empty text is null.
data::Value timeValue(const data::Field& field, const QString& text, const QString& caption)
{
    // Minutes since midnight, or nothing for empty text, which becomes a null value. 06:00 is 360
    // minutes and is stored as 0.25.
    const std::optional<int> minutes = typedTimeOfDay(text, caption);
    if (!minutes)
        return {};
    const double fraction = fractionOfDay(*minutes);
    // A date-time field gets a date-time value holding only the fraction of the day; other field
    // types get the bare number.
    return field.dataType() == data::FieldType::DateTime ? data::Value::dateTime(fraction) : data::Value(fraction);
}

// The text a cell editor starts with. changeValue and setModelData compare against this same form
// to tell whether anything was typed, so the filling and the comparing must stay in step.
QString rowEditText(const VGridEditorRow& row, const data::Field& f)
{
    return row.kind() == VGridEditorRow::Kind::Time ? timeText(f.value()) : editTextOf(f, f.value());
}
} // namespace

// ---------------------------------------------------------------- rows

VGridRow::VGridRow(DBVerticalGrid* grid, VGridRow* parentRow, const QString& name, const QString& caption)
    : QObject(grid), grid_(grid), parentRow_(parentRow), item_(new QTreeWidgetItem)
{
    setObjectName(name);
    item_->setText(0, caption);
    // The item joins the tree here, in the constructor, because settings such as spanning and
    // expanding act through the view and have no effect on an item outside it. The tree then owns
    // the item, while the row object is a child of the grid.
    if (parentRow)
        parentRow->item()->addChild(item_);
    else
        grid->addTopLevelItem(item_);
}

void VGridRow::setCaption(const QString& caption)
{
    item_->setText(0, caption);
}

QString VGridRow::caption() const
{
    return item_->text(0);
}

void VGridRow::setVisible(bool visible)
{
    item_->setHidden(!visible);
}

// Reports the row's own flag only: a row under a hidden or collapsed parent still counts as
// visible.
bool VGridRow::visible() const
{
    return !item_->isHidden();
}

VGridEditorRow::VGridEditorRow(DBVerticalGrid* grid, VGridRow* parentRow, const QString& name,
                               const QString& caption, const QString& fieldName)
    : VGridRow(grid, parentRow, name, caption), fieldName_(fieldName)
{
    // Tree items are not editable by default. This is only the starting state, since reload sets
    // the flag again from opensEditor.
    item_->setFlags(item_->flags() | Qt::ItemIsEditable);
}

// Looked up on every call and not kept, so a row follows a change of source or dataset. It is null
// without a source or while the dataset is inactive, and callers must check for that.
data::Field* VGridEditorRow::field() const
{
    data::DataSet* ds = grid_->dataSet();
    return ds && ds->active() ? ds->findField(fieldName_) : nullptr;
}

void VGridEditorRow::setKind(Kind kind)
{
    kind_ = kind;
    reload();
}

void VGridEditorRow::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    reload();
}

void VGridEditorRow::setCheckCaptions(const QString& on, const QString& off)
{
    checkOn_ = on;
    checkOff_ = off;
    reload();
}

void VGridEditorRow::setRowEnabled(bool enabled)
{
    enabled_ = enabled;
    // An empty brush removes the grey and gives the caption back the view's own colour. The reload
    // below settles the value's colour again, so a row that is enabled but locked keeps a grey
    // value.
    const QBrush text = enabled ? QBrush() : QBrush(QColor(0x80, 0x80, 0x80));
    item_->setForeground(0, text);
    item_->setForeground(ValueColumn, text);
    reload();
}

// The row's own mask wins over the field's; with neither, or with no field, the result is empty.
QString VGridEditorRow::effectiveEditMask() const
{
    if (!editMask_.isEmpty())
        return editMask_;
    data::Field* f = field();
    return f ? f->editMask() : QString();
}

void VGridEditorRow::setItems(const QStringList& items, const QStringList& values)
{
    items_ = items;
    values_ = values;
    reload();
}

// Maps a list position to the stored value. An item without a matching entry in values_ stores its
// own text: with items A, B and the single value 1, index 0 gives 1 and index 1 gives B. An index
// out of range, such as the -1 of a failed search, gives an empty string.
QString VGridEditorRow::valueOfItem(int index) const
{
    if (index < 0 || index >= items_.size())
        return {};
    return index < values_.size() ? values_[index] : items_[index];
}

// The reverse of valueOfItem. When two items share a stored value the first one is shown; a value
// that no item has gives an empty text.
QString VGridEditorRow::itemOfValue(const QString& value) const
{
    for (int i = 0; i < items_.size(); ++i)
        if (valueOfItem(i) == value)
            return items_[i];
    return {};
}

void VGridEditorRow::setCheckValues(const QString& checked, const QString& unchecked)
{
    valueChecked_ = checked;
    valueUnchecked_ = unchecked;
    reload();
}

// Any one of these is enough to refuse input: the grid, the row's read-only, locked or disabled
// state, a missing field or a read-only field. The test for a field must come before the field is
// asked.
bool VGridEditorRow::canEdit() const
{
    data::Field* f = field();
    return !grid_->isReadOnly() && !readOnly_ && !locked_ && enabled_ && f && !f->readOnly();
}

// Check rows are toggled in place and so never open an editor, even with a button. Other rows open
// one without being editable if they carry a button, as it can only be clicked inside the editor.
bool VGridEditorRow::opensEditor() const
{
    return kind_ != Kind::Check && (canEdit() || hasButton_);
}

void VGridEditorRow::setButtonEnabled(bool enabled)
{
    buttonEnabled_ = enabled;
    // An editor that is already open is found by the name createEditor gives it, the row's name
    // plus _Editor, so both places must use the same suffix. With no editor open, the stored flag
    // is applied when the next one is created.
    if (auto* editor = grid_->findChild<ButtonEdit*>(objectName() + QStringLiteral("_Editor")))
        editor->button()->setEnabled(enabled);
}

void VGridEditorRow::setLocked(bool locked)
{
    locked_ = locked;
    reload();
}

void VGridEditorRow::setDisplayFormat(const QString& format)
{
    displayFormat_ = format;
    reload();
}

QString VGridEditorRow::displayText() const
{
    // The callback comes before the field lookup, so a computed row can show text without having a
    // field.
    if (OnGetDisplayText)
        return OnGetDisplayText(const_cast<VGridEditorRow&>(*this));
    data::Field* f = field();
    if (!f)
        return {};
    switch (kind_) {
    // A check row's text depends on its state and is set by reload from the check captions.
    case Kind::Check: return {};
    case Kind::Combo: return itemOfValue(f->asString());
    case Kind::Time: return timeText(f->value());
    case Kind::Text: break;
    }
    // Only text rows get this far. The row's format applies to numbers that are not null; anything
    // else falls through to the field's own display text.
    if (!displayFormat_.isEmpty() && f->isNumeric() && !f->isNull())
        return data::formatFloat(displayFormat_, f->asFloat());
    return displayTextOf(*f, f->value());
}

void VGridEditorRow::changeValue(const QString& text)
{
    data::Field* f = field();
    if (!f)
        return;
    // Compared in the form the user sees, so that leaving an untouched editor writes nothing. A
    // time row holding 0.5 shows 12:00, and getting 12:00 back counts as no change. Check and
    // choice rows pass stored values, so they are compared with the field's string.
    if (text == (kind_ == Kind::Text || kind_ == Kind::Time ? rowEditText(*this, *f) : f->asString()))
        return;
    write(text);  // runs OnEditValueChanged
}

// The checks run before the dataset enters edit mode, so a refused value leaves both the field and
// the dataset's state as they were. Refusal is an exception, which callers either guard or let
// pass.
void VGridEditorRow::write(const QString& typed)
{
    data::Field* f = field();
    data::DataSet* ds = grid_->dataSet();
    if (!f || !ds)
        return;
    // A copy, because OnValidate takes the text by reference and may replace it; what it leaves
    // here is what gets written.
    QString text = typed;
    // The caption names the value in the check without its closing colon: "Peso:" is passed as
    // "Peso".
    if (kind_ == Kind::Text)
        checkTypedNumber(text, caption().trimmed().remove(QRegularExpression(QStringLiteral(":\\s*$"))), numberRule_);
    if (OnValidate) {
        QString errorText;
        bool error = false;
        OnValidate(*this, text, errorText, error);
        if (error)
            throw data::DataSetError(errorText.isEmpty() ? QStringLiteral("Valor inválido") : errorText);
    }
    if (!ds->editing())
        ds->edit();
    writeNamed(caption(), [&] {
        if (kind_ == Kind::Time)
            f->setValue(timeValue(*f, text, caption()));
        else
            f->setAsString(text);
    });
    // Reached only when the write did not throw, so the handler can read the new value from the
    // field.
    if (OnEditValueChanged)
        OnEditValueChanged(*this);
}

// The checked value may list several accepted spellings separated by semicolons, compared without
// regard to case: with "S;1", a field holding s or 1 is checked. A null field is unchecked.
bool VGridEditorRow::fieldChecked() const
{
    data::Field* f = field();
    bool on = false;
    if (f && !f->isNull())
        for (const QString& v : valueChecked_.split(u';'))
            on = on || f->asString().compare(v, Qt::CaseInsensitive) == 0;
    return on;
}

// Brings the item's text, box, colour and flags in line with the row and its field. Changing the
// item fires itemChanged; for a check row the handler then finds the box equal to the field and
// stops, so calls made without loading_ write nothing.
void VGridEditorRow::reload()
{
    if (kind_ == Kind::Check) {
        item_->setCheckState(ValueColumn, fieldChecked() ? Qt::Checked : Qt::Unchecked);
        item_->setText(ValueColumn, fieldChecked() ? checkOn_ : checkOff_);
    } else {
        // An invalid variant removes the box, which would otherwise remain after a row changes
        // from Check to another kind.
        item_->setData(ValueColumn, Qt::CheckStateRole, QVariant());
        item_->setText(ValueColumn, displayText());
    }
    // A locked or disabled row shows its value in grey.
    item_->setForeground(ValueColumn, locked_ || !enabled_ ? QBrush(QColor(128, 128, 128)) : QBrush());
    Qt::ItemFlags flags = item_->flags();
    // The view asks the delegate for an editor only on editable items, so this flag is also set
    // for a read-only row with a button. The checkable flag below is what lets a click toggle the
    // box.
    flags.setFlag(Qt::ItemIsEditable, opensEditor());
    flags.setFlag(Qt::ItemIsUserCheckable, kind_ == Kind::Check && canEdit());
    item_->setFlags(flags);
}

// ---------------------------------------------------------------- editors

namespace {

// Creates, fills and reads the cell editors. The row decides what may be edited and how text maps
// to a value; the grid is told which editor is open.
class VGridDelegate : public QStyledItemDelegate {
public:
    explicit VGridDelegate(DBVerticalGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // The view sizes one row for all (uniform heights): every row is as tall as a row with a
    // check box, so the boxes of consecutive rows keep their room.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem check = option;
        initStyleOption(&check, index);
        // Measures the item as if it had a box, whether or not it has one, and keeps the larger
        // height: 16 for the text and 20 with a box gives 20.
        check.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        size.setHeight(std::max(size.height(), style->sizeFromContents(QStyle::CT_ItemViewItem, &check, QSize(), view).height()));
        return size;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* row = qobject_cast<VGridEditorRow*>(grid_->rowOfItem(itemOf(index)));
        // Returning null tells the view to open nothing. The cast also yields null for category
        // rows, so headings are covered here.
        if (index.column() != ValueColumn || !row || !row->opensEditor())
            return nullptr;
        QWidget* editor = nullptr;
        // The button is tested before the kind, so a choice row with a button gets a text edit and
        // not a list.
        if (row->hasButton()) {
            auto* b = new ButtonEdit(parent, row->objectName() + QStringLiteral("_Editor"));
            b->edit()->setEditMask(row->effectiveEditMask());
            b->edit()->setReadOnly(!row->canEdit());
            b->button()->setEnabled(row->buttonEnabled());
            // The handlers hold a guarded pointer because the row could be deleted while its
            // editor is still there. They run under runGuarded, as an exception must not escape
            // into Qt's event handling.
            QPointer<VGridEditorRow> target(row);
            QObject::connect(b->edit(), &QLineEdit::textEdited, b, [target] {
                if (target && target->OnEditChanged)
                    runGuarded([&] { target->OnEditChanged(*target); });
            });
            b->onButtonClick = [target] {
                if (target && target->buttonEnabled() && target->OnButtonClick)
                    runGuarded([&] { target->OnButtonClick(*target); });
            };
            editor = b;
        } else if (row->kind() == VGridEditorRow::Kind::Combo) {
            auto* c = new QComboBox(parent);
            c->setObjectName(row->objectName() + QStringLiteral("_Editor"));
            c->addItems(row->items());
            if (row->immediatePost()) {
                QPointer<VGridEditorRow> target(row);
                // Connected after addItems, so the index change caused by filling the list does
                // not count as a pick. Index -1 means no selection and is skipped; a refused pick
                // puts the stored value back in the cell.
                QObject::connect(c, &QComboBox::currentIndexChanged, c, [target](int i) {
                    if (target && i >= 0 && !runGuarded([&] { target->changeValue(target->valueOfItem(i)); }))
                        target->reload();
                });
            }
            editor = c;
        } else {
            auto* e = new Edit(parent, row->objectName() + QStringLiteral("_Editor"));
            // A time row for which neither the row nor its field sets a mask gets this default
            // one.
            e->setEditMask(row->kind() == VGridEditorRow::Kind::Time && row->effectiveEditMask().isEmpty()
                               ? QStringLiteral("!90:00;1;_")
                               : row->effectiveEditMask());
            editor = e;
        }
        // Registered so that commitPending can write the text of an editor the user has not left
        // yet.
        grid_->editorOpened(editor, itemOf(index));
        markCellEditor(editor);
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // The grid must let go of the editor before it is destroyed, or commitPending could still
        // try to read it.
        grid_->editorClosed(editor);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* row = qobject_cast<VGridEditorRow*>(grid_->rowOfItem(itemOf(index)));
        data::Field* f = row ? row->field() : nullptr;
        if (row && (!f || row->OnGetDisplayText)) {
            setCellEditorText(editor, row->displayText());  // a computed text
            return;
        }
        if (!f)
            return;
        if (row->kind() == VGridEditorRow::Kind::Combo)
            setCellEditorText(editor, row->itemOfValue(f->asString()));
        else
            setCellEditorText(editor, rowEditText(*row, *f));
    }

    // Runs when the view commits an editor. Unlike commitPending, it handles a refusal here: the
    // exception stops at runGuarded and the cell goes back to the stored value.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* row = qobject_cast<VGridEditorRow*>(grid_->rowOfItem(itemOf(index)));
        data::Field* f = row ? row->field() : nullptr;
        if (!f || !row->canEdit())
            return;
        QString text = cellEditorText(editor);
        if (row->kind() == VGridEditorRow::Kind::Combo) {
            // Turns the shown item into its stored value before comparing: with items Sim, Não and
            // values 1, 0, the text Não is index 1 and gives 0.
            const int i = row->items().indexOf(text);
            text = row->valueOfItem(i);
            if (text == f->asString())
                return;
        } else if (text == rowEditText(*row, *f)) {
            return;  // nothing typed
        }
        if (!runGuarded([&] { row->changeValue(text); }))
            row->reload();
    }

private:
    QTreeWidgetItem* itemOf(const QModelIndex& index) const
    {
        return grid_->itemOfIndex(index);
    }
    DBVerticalGrid* grid_;
};

} // namespace

// ---------------------------------------------------------------- grid

DBVerticalGrid::DBVerticalGrid(QWidget* parent, const QString& name) : QTreeWidget(parent)
{
    setObjectName(name);
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    // Every row is one line of text or a check box: the view sizes one row instead of asking
    // each row of every grid of the editor for its height when the window is laid out.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setItemDelegate(new VGridDelegate(this));
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->resizeSection(0, 180);
    header()->setStretchLastSection(true);
    // itemChanged fires for the grid's own updates as well as for the user's clicks, so the
    // handler has to filter out everything but a real toggle of a check row.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (loading_ || column != ValueColumn)
            return;
        auto* row = qobject_cast<VGridEditorRow*>(rowOfItem(item));
        if (!row || row->kind() != VGridEditorRow::Kind::Check)
            return;
        const bool on = item->checkState(ValueColumn) == Qt::Checked;
        if (on == row->fieldChecked())
            return;  // the box only shows the stored value again
        const bool ok = runGuarded([&] {
            if (!row->canEdit())
                throw data::EAbort();
            // Of several accepted spellings the first is stored: "S;1" writes S.
            row->changeValue((on ? row->valueChecked() : row->valueUnchecked()).section(u';', 0, 0));
        });
        if (!ok) {
            // The box already shows the refused state. It is redrawn from the field with loading_
            // set, so that the correction is not handled as another toggle.
            loading_ = true;
            row->reload();
            loading_ = false;
        }
    });
    connect(this, &QTreeWidget::currentItemChanged, this, [this] {
        if (OnFocusedRowChanged)
            runGuarded([this] { OnFocusedRowChanged(this); });
    });
}

data::DataSet* DBVerticalGrid::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

void DBVerticalGrid::setDataSource(data::DataSource* source)
{
    // Without this the previous source would go on refreshing the grid, and setting the same
    // source twice would connect everything twice.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source) {
        connect(source, &data::DataSource::dataSetChanged, this, [this] { reload(); });
        connect(source, &data::DataSource::recordChanged, this, [this] { reload(); });
        connect(source, &data::DataSource::stateChanged, this, [this] { reload(); });
        connect(source, &data::DataSource::fieldChanged, this, [this] { reload(); });
        // The source is about to store the record, so text still in an open editor has to be
        // written first. An exception must not travel through a signal, so it is caught and handed
        // to the source as a refusal.
        connect(source, &data::DataSource::updateRecord, this, [this] {
            try {
                commitPending();
            } catch (...) {
                if (source_)
                    source_->refuseUpdate(std::current_exception());
            }
        });
    }
    reload();
}

VGridCategoryRow* DBVerticalGrid::addCategory(const QString& name, const QString& caption, VGridRow* parentRow)
{
    auto* row = new VGridCategoryRow(this, parentRow, name, caption);
    // Works only because the row's constructor has already put the item in the tree.
    row->item()->setFirstColumnSpanned(true);
    // Replaces the default flags, leaving a heading that can be selected but neither edited nor
    // checked.
    row->item()->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    QFont bold = font();
    bold.setBold(true);
    row->item()->setFont(0, bold);
    row->item()->setExpanded(true);
    rows_.append(row);
    return row;
}

VGridEditorRow* DBVerticalGrid::addEditorRow(const QString& name, const QString& caption, const QString& fieldName,
                                             VGridRow* parentRow)
{
    auto* row = new VGridEditorRow(this, parentRow, name, caption, fieldName);
    rows_.append(row);
    loading_ = true;
    row->reload();
    loading_ = false;
    return row;
}

VGridRow* DBVerticalGrid::row(const QString& name) const
{
    for (VGridRow* r : rows_)
        if (r->objectName() == name)
            return r;
    return nullptr;
}

// Null for a null item or one that belongs to no row, so callers can pass currentItem() or the
// item of an invalid index directly.
VGridRow* DBVerticalGrid::rowOfItem(const QTreeWidgetItem* item) const
{
    for (VGridRow* r : rows_)
        if (r->item() == item)
            return r;
    return nullptr;
}

VGridRow* DBVerticalGrid::focusedRow() const
{
    return rowOfItem(currentItem());
}

void DBVerticalGrid::setFocusedRow(VGridRow* row)
{
    // A null row clears the current item. A change of current item also runs OnFocusedRowChanged,
    // just as a click would.
    setCurrentItem(row ? row->item() : nullptr, ValueColumn);
}

void DBVerticalGrid::clickRowButton()
{
    auto* row = qobject_cast<VGridEditorRow*>(focusedRow());
    // Not guarded, so an exception from the handler reaches the caller.
    if (row && row->hasButton() && row->buttonEnabled() && row->OnButtonClick)
        row->OnButtonClick(*row);
}

void DBVerticalGrid::reload()
{
    loading_ = true;
    for (VGridRow* r : rows_)
        if (auto* e = qobject_cast<VGridEditorRow*>(r))
            e->reload();
    loading_ = false;
}

void DBVerticalGrid::editorOpened(QWidget* editor, QTreeWidgetItem* item)
{
    openEditor_ = editor;
    openItem_ = item;
}

void DBVerticalGrid::editorClosed(QWidget* editor)
{
    // Only the registered editor clears the record; the late closing of an older one leaves a
    // newer one registered.
    if (openEditor_ == editor) {
        openEditor_ = nullptr;
        openItem_ = nullptr;
    }
}

// Writes the open editor's text now, without waiting for the cell to be left, and then closes the
// editor. A row that can't be edited, such as one opened just for its button, is closed without
// writing.
void DBVerticalGrid::commitPending()
{
    // openEditor_ becomes null by itself when the widget is deleted, whereas openItem_ is a plain
    // pointer; testing the editor first keeps an outdated item from being used.
    if (!openEditor_ || !openItem_)
        return;
    auto* row = qobject_cast<VGridEditorRow*>(rowOfItem(openItem_));
    data::Field* f = row ? row->field() : nullptr;
    QWidget* editor = openEditor_;
    if (f && row->canEdit()) {
        QString text = cellEditorText(editor);
        if (row->kind() == VGridEditorRow::Kind::Combo)
            text = row->valueOfItem(row->items().indexOf(text));
        row->changeValue(text);  // raises on refusal; the editor stays
    }
    // Cleared before closing, so a commitPending that arrives while the editor closes finds
    // nothing left to write.
    openEditor_ = nullptr;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DBVerticalGrid::keyPressEvent(QKeyEvent* event)
{
    std::unique_ptr<QKeyEvent> replaced;
    // handleKey returns true when the tree should still process the key, and may supply a
    // different event to use instead. The unique_ptr keeps that event alive until the base class
    // is done with it.
    if (handleKey(event, replaced))
        QTreeWidget::keyPressEvent(replaced ? replaced.get() : event);
}

void DBVerticalGrid::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    handleFocusIn(event);
}

void DBVerticalGrid::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    handleFocusOut(event);
}

} // namespace widgets
