#pragma once

#include "widgets/TypedValues.h"

#include "widgets/Controls.h"

#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

namespace widgets {

class DBVerticalGrid;

// A row of a vertical property grid: a category (a heading whose rows expand and collapse)
// or an editor row bound to a field. Rows carry their designed names as object names.
class VGridRow : public QObject {
    Q_OBJECT
public:
    VGridRow(DBVerticalGrid* grid, VGridRow* parentRow, const QString& name, const QString& caption);

    DBVerticalGrid* grid() const { return grid_; }
    VGridRow* parentRow() const { return parentRow_; }
    QTreeWidgetItem* item() const { return item_; }
    void setCaption(const QString& caption);
    QString caption() const;
    void setVisible(bool visible);
    bool visible() const;
    virtual bool isCategory() const = 0;

protected:
    DBVerticalGrid* grid_;
    VGridRow* parentRow_;
    QTreeWidgetItem* item_;
};

class VGridCategoryRow : public VGridRow {
    Q_OBJECT
public:
    using VGridRow::VGridRow;
    bool isCategory() const override { return true; }
    void setExpanded(bool expanded) { item_->setExpanded(expanded); }
    bool expanded() const { return item_->isExpanded(); }
};

class VGridEditorRow : public VGridRow {
    Q_OBJECT
public:
    // Text: a one-line edit (with a mask); Check: stores ValueChecked/ValueUnchecked;
    // Combo: a list of items with stored values; Time: a time of day typed and shown as
    // HH:MM, stored as the fraction of a day; the button is independent of the kind.
    enum class Kind { Text, Check, Combo, Time };

    VGridEditorRow(DBVerticalGrid* grid, VGridRow* parentRow, const QString& name, const QString& caption,
                   const QString& fieldName);

    bool isCategory() const override { return false; }
    const QString& fieldName() const { return fieldName_; }
    data::Field* field() const;

    void setKind(Kind kind);
    Kind kind() const { return kind_; }
    void setReadOnly(bool readOnly);
    bool readOnly() const { return readOnly_; }
    void setEditMask(const QString& mask) { editMask_ = mask; }
    QString effectiveEditMask() const;
    void setItems(const QStringList& items, const QStringList& values = {});
    const QStringList& items() const { return items_; }
    QString valueOfItem(int index) const;
    QString itemOfValue(const QString& value) const;
    void setCheckValues(const QString& checked, const QString& unchecked);
    const QString& valueChecked() const { return valueChecked_; }
    const QString& valueUnchecked() const { return valueUnchecked_; }
    // Check rows: the texts shown beside the box for each state ("Sim"/"Não"); none by default.
    void setCheckCaptions(const QString& on, const QString& off);
    // A disabled row takes no input and shows its caption and value in grey; enabled, it
    // takes input unless read-only and shows the grid's colours.
    void setRowEnabled(bool enabled);
    bool rowEnabled() const { return enabled_; }
    // A row with a button: its editor carries a button that runs OnButtonClick.
    void setHasButton(bool hasButton) { hasButton_ = hasButton; }
    bool hasButton() const { return hasButton_; }

    std::function<void(VGridEditorRow& row)> OnButtonClick;
    // Checks typed text before it is written (see DBGridColumn::OnValidate).
    std::function<void(VGridEditorRow& row, QString& text, QString& errorText, bool& error)> OnValidate;
    // The user changed the row's value: runs once the new value is in the field.
    std::function<void(VGridEditorRow& row)> OnEditValueChanged;
    // The user typed into the row's cell editor (before the text is written).
    std::function<void(VGridEditorRow& row)> OnEditChanged;

    // The button of a button row can be disabled on its own: a disabled button does nothing.
    // A read-only row (or one without a field) with a button still opens its editor, with
    // the text read-only, so that the button can be clicked.
    void setButtonEnabled(bool enabled);
    bool buttonEnabled() const { return buttonEnabled_; }
    // Writes the edited value at once, on every pick of a choice row, rather than when the
    // cell is left.
    void setImmediatePost(bool immediate) { immediatePost_ = immediate; }
    bool immediatePost() const { return immediatePost_; }
    // A locked row is read-only and shows its value in grey.
    void setLocked(bool locked);
    bool locked() const { return locked_; }
    // The format of a number row's shown value (the field's own display format otherwise).
    void setDisplayFormat(const QString& format);
    // What a number row takes besides what its column takes (a count: minimum 0), checked
    // as the typed value is written, as the edits check theirs.
    void setNumberRule(const NumberRule& rule) { numberRule_ = rule; }
    const NumberRule& numberRule() const { return numberRule_; }
    // The text shown in the value cell, in place of the field's (a computed text).
    std::function<QString(VGridEditorRow& row)> OnGetDisplayText;
    // A change of the value as the user makes it: written (see write, which runs
    // OnEditValueChanged). Nothing happens when the value is the stored one.
    void changeValue(const QString& text);
    // Whether the row opens a cell editor (editable, or carrying a button).
    bool opensEditor() const;

    // Whether the field holds the checked value (check rows).
    bool fieldChecked() const;
    // The text shown in the value cell.
    QString displayText() const;
    // Writes the row's value as the user would: the check, then the field; raises on refusal.
    void write(const QString& text);
    bool canEdit() const;
    void reload();

private:
    QString fieldName_;
    Kind kind_ = Kind::Text;
    bool readOnly_ = false;
    bool hasButton_ = false;
    bool enabled_ = true;
    QString checkOn_, checkOff_;
    QString editMask_;
    QStringList items_, values_;
    QString valueChecked_ = QStringLiteral("1");
    QString valueUnchecked_ = QStringLiteral("0");
    bool buttonEnabled_ = true;
    bool immediatePost_ = false;
    bool locked_ = false;
    NumberRule numberRule_;
    QString displayFormat_;
};

// A vertical property grid bound to one record: captions on the left, values on the right,
// category rows that expand, editor rows that can be hidden, made read-only or carry a
// button, and a focused row.
class DBVerticalGrid : public QTreeWidget, public ControlEvents {
    Q_OBJECT
public:
    explicit DBVerticalGrid(QWidget* parent = nullptr, const QString& name = {});

    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const { return source_; }
    data::DataSet* dataSet() const;

    VGridCategoryRow* addCategory(const QString& name, const QString& caption, VGridRow* parentRow = nullptr);
    VGridEditorRow* addEditorRow(const QString& name, const QString& caption, const QString& fieldName,
                                 VGridRow* parentRow = nullptr);
    VGridRow* row(const QString& name) const;
    VGridRow* rowOfItem(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOfIndex(const QModelIndex& index) const { return itemFromIndex(index); }
    const QList<VGridRow*>& rows() const { return rows_; }

    VGridRow* focusedRow() const;
    void setFocusedRow(VGridRow* row);
    // The button of the focused row, as if the user clicked it.
    void clickRowButton();

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

    NotifyEvent OnFocusedRowChanged;

    void reload();
    void commitPending() override;
    QWidget* widget() override { return this; }

    // For the cell editors.
    void editorOpened(QWidget* editor, QTreeWidgetItem* item);
    void editorClosed(QWidget* editor);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<data::DataSource> source_;
    QList<VGridRow*> rows_;
    bool readOnly_ = false;
    bool loading_ = false;
    QPointer<QWidget> openEditor_;
    QTreeWidgetItem* openItem_ = nullptr;
};

} // namespace widgets
