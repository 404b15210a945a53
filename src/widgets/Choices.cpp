/*
 * Implements the check boxes, radio groups and drop-down lists, plain and bound to a field. In the
 * bound ones data goes both ways: the link's onDataChange calls reload() to show the field, and a
 * user's choice calls link_->edit() before it writes the field. Writes and handlers run inside
 * runGuarded, whose false result means the control must show the field again. Refreshes made by
 * code are kept apart from user choices by loading_ or by blocked signals.
 */
#include "widgets/Choices.h"

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "widgets/HandlerGuard.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QGridLayout>
#include <QRadioButton>

namespace widgets {

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption) : QCheckBox(caption, parent)
{
    setObjectName(name);
}

void CheckBox::focusInEvent(QFocusEvent* event)
{
    QCheckBox::focusInEvent(event);
    handleFocusIn(event);
}

void CheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    handleFocusOut(event);
}

void CheckBox::keyPressEvent(QKeyEvent* event)
{
    std::unique_ptr<QKeyEvent> replaced;
    // False from handleKey means the key is used up. Otherwise the base class gets the substitute
    // event, if there is one; `replaced` owns it and must outlive the call.
    if (handleKey(event, replaced))
        QCheckBox::keyPressEvent(replaced ? replaced.get() : event);
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(QWidget* parent, const QString& name) : QComboBox(parent)
{
    setObjectName(name);
    // Qt emits activated for user choices, not for setCurrentIndex(). Since choose() is virtual,
    // the bound lists do their write from this same connection.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!loading_)
            choose(index);
    });
}

void ComboBox::setItems(const QStringList& items, const QStringList& values)
{
    loading_ = true;
    clear();
    addItems(items);
    values_ = values;
    loading_ = false;
    // Runs after values_ is in place, because DBComboBox answers it by looking up its field's
    // value among the new items.
    itemsChanged();
}

QString ComboBox::valueOf(int index) const
{
    if (index < 0 || index >= count())
        return {};
    // Values may be fewer than items: with items A, B, C and values 1, 2, index 2 gives "C".
    return index < values_.size() ? values_[index] : itemText(index);
}

int ComboBox::indexOfValue(const QString& value) const
{
    // The match is exact, case included, and the first of duplicate values wins.
    for (int i = 0; i < count(); ++i)
        if (valueOf(i) == value)
            return i;
    return -1;
}

void ComboBox::choose(int index)
{
    setCurrentIndex(index);
    if (OnChange)
        runGuarded([this] { OnChange(this); });
}

void ComboBox::hidePopup()
{
    QComboBox::hidePopup();
    if (OnCloseUp)
        runGuarded([this] { OnCloseUp(this); });
}

void ComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    handleFocusIn(event);
}

void ComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    handleFocusOut(event);
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    std::unique_ptr<QKeyEvent> replaced;
    if (handleKey(event, replaced))
        QComboBox::keyPressEvent(replaced ? replaced.get() : event);
}

// ---------------------------------------------------------------- DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent, const QString& name, const QString& caption)
    : CheckBox(parent, name, caption), link_(new FieldLink(this))
{
    link_->onDataChange = [this] { reload(); };
    // The box has already toggled when clicked arrives, so a failed write needs reload() to put
    // the old mark back.
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        const bool ok = runGuarded([&] {
            data::Field* f = field();
            if (!f)
                return;
            link_->edit();
            // Only the first alternative is stored: "S;1" writes "S".
            f->setAsString((checked ? valueChecked : valueUnchecked).section(u';', 0, 0));
        });
        if (!ok) {
            reload();
            return;
        }
        if (OnClick)
            runGuarded([this] { OnClick(this); });
    });
}

void DBCheckBox::setValues(const QString& checked, const QString& unchecked)
{
    valueChecked = checked;
    valueUnchecked = unchecked;
    reload();
}

void DBCheckBox::reload()
{
    data::Field* f = field();
    bool on = false;
    if (f && !f->isNull()) {
        const QString text = f->asString();
        // Case is ignored here: with "S;1" a field holding "s" shows as checked. A null field, or
        // text not in the list, shows as unchecked.
        for (const QString& v : valueChecked.split(u';'))
            on = on || text.compare(v, Qt::CaseInsensitive) == 0;
    }
    // Keeps listeners of toggled from taking this refresh for a change by the user.
    const QSignalBlocker block(this);
    setChecked(on);
}

void DBCheckBox::nextCheckState()
{
    // A read-only box, or one whose field cannot be written, does not change.
    if (readOnly_ || !link_->canModify())
        return;
    QCheckBox::nextCheckState();
}

// ---------------------------------------------------------------- DBRadioGroup

DBRadioGroup::DBRadioGroup(QWidget* parent, const QString& name, const QString& caption)
    : QGroupBox(caption, parent), link_(new FieldLink(this)), group_(new QButtonGroup(this)),
      grid_(new QGridLayout(this))
{
    setObjectName(name);
    grid_->setContentsMargins(6, 4, 6, 4);
    grid_->setVerticalSpacing(2);
    link_->onDataChange = [this] { reload(); };
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { userChose(id); });
}

void DBRadioGroup::setItems(const QStringList& items, const QStringList& values)
{
    items_ = items;
    values_ = values;
    rebuild();
}

void DBRadioGroup::setColumns(int columns)
{
    // At least one column, since rebuild() divides by this number.
    columns_ = std::max(1, columns);
    rebuild();
}

void DBRadioGroup::rebuild()
{
    // The old buttons are deleted at once, so a pointer got from button() is not valid after
    // setItems() or setColumns().
    for (QRadioButton* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    const int n = int(items_.size());
    // Rounds up so that the items fit in the columns: 5 items in 2 columns give (5 + 1) / 2 = 3
    // per column, and item 3 goes to row 0 of column 1.
    const int perColumn = std::max(1, (n + columns_ - 1) / columns_);
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(items_[i], this);
        b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        // The id is the item's index; itemIndex() and userChose() rely on that.
        group_->addButton(b, i);
        grid_->addWidget(b, i % perColumn, i / perColumn);
        buttons_.push_back(b);
    }
    reload();
}

QString DBRadioGroup::valueOf(int index) const
{
    if (index < 0 || index >= items_.size())
        return {};
    return index < values_.size() ? values_[index] : items_[index];
}

QRadioButton* DBRadioGroup::button(int index) const
{
    return index >= 0 && index < int(buttons_.size()) ? buttons_[index] : nullptr;
}

int DBRadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void DBRadioGroup::reload()
{
    int found = -1;
    if (data::Field* f = field(); f && !f->isNull()) {
        const QString text = f->asString();
        for (int i = 0; i < items_.size() && found < 0; ++i)
            if (valueOf(i) == text)
                found = i;
    }
    const QSignalBlocker block(group_);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the marks are set. Otherwise a null or unlisted value could not clear the group.
    group_->setExclusive(false);
    for (int i = 0; i < int(buttons_.size()); ++i)
        buttons_[i]->setChecked(i == found);
    group_->setExclusive(true);
}

void DBRadioGroup::setItemIndex(int index)
{
    if (QRadioButton* b = button(index)) {
        // setChecked() does not emit idClicked, so userChose() has to be called here. An index
        // without a button does nothing.
        b->setChecked(true);
        userChose(index);
    }
}

void DBRadioGroup::userChose(int index)
{
    const bool ok = runGuarded([&] {
        data::Field* f = field();
        // Leaves before anything is written; the failed result then makes reload() undo the mark
        // the click has already set.
        if (readOnly_ || !f || f->readOnly())
            throw data::EAbort();
        link_->edit();
        f->setAsString(valueOf(index));
    });
    if (!ok) {
        reload();
        return;
    }
    // Each handler has its own guard, so a failure in OnClick does not keep OnChange from running.
    if (OnClick)
        runGuarded([this] { OnClick(this); });
    if (OnChange)
        runGuarded([this] { OnChange(this); });
}

void DBRadioGroup::keyPressEvent(QKeyEvent* event)
{
    std::unique_ptr<QKeyEvent> replaced;
    if (handleKey(event, replaced))
        QGroupBox::keyPressEvent(replaced ? replaced.get() : event);
}

// ---------------------------------------------------------------- DBComboBox

DBComboBox::DBComboBox(QWidget* parent, const QString& name) : ComboBox(parent, name), link_(new FieldLink(this))
{
    link_->onDataChange = [this] { reload(); };
}

void DBComboBox::reload()
{
    loading_ = true;
    data::Field* f = link_->field();
    // A null field or a value outside the list leaves nothing selected.
    setCurrentIndex(f && !f->isNull() ? indexOfValue(f->asString()) : -1);
    loading_ = false;
}

void DBComboBox::choose(int index)
{
    const bool ok = runGuarded([&] {
        data::Field* f = link_->field();
        if (!f)
            return;
        link_->edit();
        f->setAsString(valueOf(index));
    });
    // Runs after success and failure alike, so the list shows what the field really holds, not
    // what was clicked. OnChange comes after it and sees the settled state.
    reload();
    if (ok && OnChange)
        runGuarded([this] { OnChange(this); });
}

// ---------------------------------------------------------------- DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget* parent, const QString& name)
    : ComboBox(parent, name), link_(new FieldLink(this))
{
    link_->onDataChange = [this] { reload(); };
}

void DBLookupComboBox::setListSource(data::DataSource* source)
{
    // Without this the previous source would go on rebuilding the list.
    QObject::disconnect(listConnection_);
    listSource_ = source;
    if (source)
        listConnection_ = connect(source, &data::DataSource::dataSetChanged, this, [this] { reloadList(); });
    reloadList();
}

void DBLookupComboBox::setKeyField(const QString& name)
{
    keyField_ = name;
    reloadList();
}

void DBLookupComboBox::setListField(const QString& name)
{
    listField_ = name;
    reloadList();
}

void DBLookupComboBox::reloadList()
{
    loading_ = true;
    clear();
    keys_.clear();
    data::DataSet* list = listSource_ ? listSource_->dataSet() : nullptr;
    if (list && list->active()) {
        // The source and the two field names may be set in any order: the list stays empty until
        // both fields are found in an active dataset.
        const data::Field* key = list->findField(keyField_);
        const data::Field* shown = list->findField(listField_);
        if (key && shown) {
            for (int r = 0; r < list->recordCount(); ++r) {
                // keys_ and the items grow together, so index i means the same row in both; the
                // other methods depend on it.
                keys_.push_back(list->valueAt(r, key->index()));
                addItem(list->valueAt(r, shown->index()).toText());
            }
        }
    }
    loading_ = false;
    // Clearing the list lost the selection, so the field's key is looked up again among the new
    // rows.
    reload();
}

void DBLookupComboBox::reload()
{
    loading_ = true;
    int found = -1;
    if (data::Field* f = field(); f && !f->isNull())
        for (int i = 0; i < int(keys_.size()) && found < 0; ++i)
            if (keys_[i] == f->value())
                found = i;
    setCurrentIndex(found);
    loading_ = false;
}

data::Value DBLookupComboBox::keyValue() const
{
    const int i = currentIndex();
    return i >= 0 && i < int(keys_.size()) ? keys_[i] : data::Value();
}

QString DBLookupComboBox::textOfKey(const data::Value& key) const
{
    for (int i = 0; i < int(keys_.size()); ++i)
        if (keys_[i] == key)
            return itemText(i);
    return {};
}

bool DBLookupComboBox::chooseKey(const data::Value& key)
{
    for (int i = 0; i < int(keys_.size()); ++i)
        if (keys_[i] == key) {
            choose(i);
            // True says that a row has the key, not that the write succeeded.
            return true;
        }
    return false;
}

void DBLookupComboBox::choose(int index)
{
    // Indexes without a key are dropped before the field is put into edit.
    if (loading_ || index < 0 || index >= int(keys_.size()))
        return;
    const bool ok = runGuarded([&] {
        data::Field* f = field();
        if (!f)
            return;
        link_->edit();
        f->setValue(keys_[index]);
    });
    reload();
    if (ok && OnChange)
        runGuarded([this] { OnChange(this); });
}

} // namespace widgets
