#pragma once

#include "data/Value.h"
#include "widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace widgets {

// A check box; OnClick runs when the user changes it.
class CheckBox : public QCheckBox, public ControlEvents {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
    NotifyEvent OnClick;
    QWidget* widget() override { return this; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A drop-down list; an item may carry a value (its caption when no values are given).
// OnChange runs when the user chooses an item, OnCloseUp when the list closes.
class ComboBox : public QComboBox, public ControlEvents {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr, const QString& name = {});

    void setItems(const QStringList& items, const QStringList& values = {});
    QString valueOf(int index) const;
    // The index of the item with this value, -1 when none.
    int indexOfValue(const QString& value) const;
    // Chooses an item as the user would.
    virtual void choose(int index);

    NotifyEvent OnChange;
    NotifyEvent OnCloseUp;
    void hidePopup() override;
    QWidget* widget() override { return this; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    virtual void itemsChanged() {}
    QStringList values_;
    bool loading_ = false;
};

// A check box bound to a field: stores ValueChecked when checked and ValueUnchecked when
// not ("1" and "0" unless told otherwise). Each value may list alternatives separated by
// ';' that also show as checked (or unchecked); the first one is the one written.
class DBCheckBox : public CheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});

    void setDataSource(data::DataSource* source) { link_->setDataSource(source); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    const QString& dataField() const { return link_->fieldName(); }
    data::Field* field() const { return link_->field(); }

    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");
    void setValues(const QString& checked, const QString& unchecked);

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

    void reload();

protected:
    void nextCheckState() override;

private:
    FieldLink* link_;
    bool readOnly_ = false;
};

// Radio buttons laid out in columns (filled column by column), bound to a field: each item
// has a value (the item's caption when no values are given).
class DBRadioGroup : public QGroupBox, public ControlEvents {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});

    void setDataSource(data::DataSource* source) { link_->setDataSource(source); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    const QString& dataField() const { return link_->fieldName(); }
    data::Field* field() const { return link_->field(); }

    void setItems(const QStringList& items, const QStringList& values = {});
    const QStringList& items() const { return items_; }
    const QStringList& values() const { return values_; }
    void setColumns(int columns);
    int columns() const { return columns_; }

    // The checked item, -1 when the field's value is none of the values.
    int itemIndex() const;
    // Checks an item as the user would (writes its value).
    void setItemIndex(int index);
    QString valueOf(int index) const;
    QRadioButton* button(int index) const;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

    NotifyEvent OnClick;
    NotifyEvent OnChange;

    void reload();
    QWidget* widget() override { return this; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void userChose(int index);
    FieldLink* link_;
    QStringList items_, values_;
    int columns_ = 1;
    QButtonGroup* group_;
    QGridLayout* grid_;
    std::vector<QRadioButton*> buttons_;
    bool readOnly_ = false;
};

// A drop-down list bound to a field whose items have stored values (the caption is stored
// when no values are given).
class DBComboBox : public ComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr, const QString& name = {});

    void setDataSource(data::DataSource* source) { link_->setDataSource(source); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    const QString& dataField() const { return link_->fieldName(); }
    // Chooses an item as the user would (writes its value).
    void choose(int index) override;
    void reload();

protected:
    void itemsChanged() override { reload(); }

private:
    FieldLink* link_;
};

// A drop-down list of the rows of another dataset: shows ListField of the row whose
// KeyField equals the bound field, and writes the chosen row's key into the field.
class DBLookupComboBox : public ComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr, const QString& name = {});

    void setDataSource(data::DataSource* source) { link_->setDataSource(source); }
    void setDataField(const QString& name) { link_->setFieldName(name); }
    const QString& dataField() const { return link_->fieldName(); }
    data::Field* field() const { return link_->field(); }

    void setListSource(data::DataSource* source);
    data::DataSource* listSource() const { return listSource_; }
    void setKeyField(const QString& name);
    void setListField(const QString& name);
    const QString& keyField() const { return keyField_; }
    const QString& listField() const { return listField_; }

    // The key of the shown row; null when none.
    data::Value keyValue() const;
    // Chooses the row with this key as the user would (writes it); false when no row has it.
    bool chooseKey(const data::Value& key);
    // The text the list shows for a key (empty when no row of the list has it).
    QString textOfKey(const data::Value& key) const;
    void choose(int index) override;

    void reload();
    void reloadList();

private:
    FieldLink* link_;
    QPointer<data::DataSource> listSource_;
    QMetaObject::Connection listConnection_;
    QString keyField_, listField_;
    std::vector<data::Value> keys_;
};

} // namespace widgets
