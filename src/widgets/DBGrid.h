#pragma once

#include "widgets/TypedValues.h"

#include "widgets/Controls.h"

#include <QPointer>
#include <QTableView>
#include <memory>
#include <vector>

namespace widgets {

class DBGrid;
class DBGridModel;

// A column of a data grid, bound to a field by name.
class DBGridColumn : public QObject {
    Q_OBJECT
public:
    enum class ButtonStyle { None, Ellipsis };

    DBGridColumn(DBGrid* grid, const QString& fieldName, const QString& title, int width);

    DBGrid* grid() const { return grid_; }
    int index() const;
    const QString& fieldName() const { return fieldName_; }
    data::Field* field() const;

    void setTitle(const QString& title);
    const QString& title() const { return title_; }
    void setWidth(int width);
    int width() const { return width_; }
    void setVisible(bool visible);
    bool visible() const { return visible_; }
    // A read-only column shows its values but opens no editor.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }
    // The cell editor's mask; without one the field's edit mask applies.
    void setEditMask(const QString& mask) { editMask_ = mask; }
    QString effectiveEditMask() const;
    // A button column: the cell editor carries a button that runs OnButtonClick.
    void setButtonStyle(ButtonStyle style) { buttonStyle_ = style; }
    ButtonStyle buttonStyle() const { return buttonStyle_; }
    // A check column: the cell shows a box, ticked when the value is `checked`; clicking it
    // writes the other value. It opens no text editor.
    void setCheckValues(const QString& checked, const QString& unchecked);
    bool isCheck() const { return !checked_.isEmpty(); }
    const QString& checkedValue() const { return checked_; }
    const QString& uncheckedValue() const { return unchecked_; }
    bool isChecked(const data::Value& value) const;
    // A pick list: the cell shows the item of its value and edits through a drop-down of
    // the items; the chosen item's value is written.
    void setPickList(const QStringList& items, const QStringList& values);
    bool isPickList() const { return !pickItems_.isEmpty(); }
    const QStringList& pickItems() const { return pickItems_; }
    // The item shown for a value (the value's text when it has no item), and back.
    QString itemOf(const QString& value) const;
    QString valueOfItem(const QString& item) const;
    // Typed letters become capitals.
    void setUpperCase(bool upper) { upperCase_ = upper; }
    bool upperCase() const { return upperCase_; }
    // What a number cell takes besides what its column takes (a count: minimum 0), checked
    // before the typed text is written, as the edits check theirs.
    void setNumberRule(const NumberRule& rule) { numberRule_ = rule; }
    const NumberRule& numberRule() const { return numberRule_; }

    std::function<void(DBGridColumn& column)> OnButtonClick;
    // Checks the text typed into a cell before it is written: setting error refuses it
    // with errorText (the text may also be changed).
    std::function<void(DBGridColumn& column, QString& text, QString& errorText, bool& error)> OnValidate;
    // The cell's value changed in its editor: a letter typed, a box ticked (after it was
    // written), an item chosen.
    std::function<void(DBGridColumn& column)> OnEditValueChanged;
    // The drop-down of a pick-list cell closed (after the chosen item was written).
    std::function<void(DBGridColumn& column)> OnCloseUp;

private:
    DBGrid* grid_;
    QString fieldName_;
    QString title_;
    int width_;
    bool visible_ = true;
    bool readOnly_ = false;
    QString editMask_;
    NumberRule numberRule_;
    ButtonStyle buttonStyle_ = ButtonStyle::None;
    QString checked_, unchecked_;
    QStringList pickItems_, pickValues_;
    bool upperCase_ = false;
};

// A band of a data grid: a caption shown above the titles of a run of columns.
struct DBGridBand {
    QString caption;
    int firstColumn = 0;
    int lastColumn = 0;
    bool operator==(const DBGridBand&) const = default;
};

// A data grid: one row per record of the data source's dataset, columns bound to fields.
// Titles are clickable (OnTitleClick); columns cannot be moved or sorted by the user;
// cells are edited through editors with the column's mask, button columns carry a button.
// Consult mode looks for exactly this class and makes it read-only.
class DBGrid : public QTableView, public ControlEvents {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr, const QString& name = {});
    ~DBGrid() override;

    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const { return source_; }
    data::DataSet* dataSet() const;

    // Without columns of its own the grid shows every visible field.
    DBGridColumn* addColumn(const QString& fieldName, const QString& title = {}, int width = 80);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    DBGridColumn* column(int index) const;
    DBGridColumn* columnByField(const QString& fieldName) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }

    // Bands: a row of captions above the column titles, each over its run of columns (the
    // titles keep their clicks; a click on a band does nothing).
    void setBands(std::vector<DBGridBand> bands);
    const std::vector<DBGridBand>& bands() const;
    // Appending: Down on the last row (or in an empty grid) of a grid that takes input appends
    // a record, the one being edited posted first.
    void setAllowAppend(bool allow) { allowAppend_ = allow; }
    bool allowAppend() const { return allowAppend_; }

    // For a grid of many thousand rows: the row numbers beside the rows take the width of the
    // last one, not of a sample of two hundred measured at every change of the rows.
    void setManyRows();

    // The selected column (index into the columns).
    int selectedIndex() const;
    void setSelectedIndex(int index);
    // Moves the selection to the next visible column, from the last one to the first; the
    // row does not change.
    void selectNextColumn();
    // The cell editor open now, null when none.
    QWidget* cellEditor() const { return openEditor_; }
    // The button of the selected cell's column, as if the user clicked it.
    void clickCellButton();

    std::function<void(DBGridColumn& column)> OnTitleClick;
    NotifyEvent OnDblClick;
    NotifyEvent OnCellClick;

    void commitPending() override;
    QWidget* widget() override { return this; }

    // For the model and the cell editors.
    bool canEdit(int column) const;
    // Writes a cell as the user typed it: the column's check, then the field; raises on refusal.
    void writeCell(int row, int column, const QString& text);
    // Ticks or unticks the box of a check column's cell, as a click does.
    void toggleCheck(int row, int column);
    void editorOpened(QWidget* editor, const QModelIndex& index);
    void editorClosed(QWidget* editor);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class DBGridColumn;
    void columnsChanged();
    void rebuildAutomaticColumns();
    void syncCurrent();
    void dataSetChanged(bool structure);

    QPointer<data::DataSource> source_;
    DBGridModel* model_;
    std::vector<std::unique_ptr<DBGridColumn>> columns_;
    bool automaticColumns_ = true;
    bool readOnly_ = false;
    bool allowAppend_ = false;
    bool syncing_ = false;
    QPointer<QWidget> openEditor_;
    QPersistentModelIndex openIndex_;
};

// The grid view of the suite's other grid control: the same behaviour as DBGrid, but not a
// plain data grid, so consult mode leaves it alone.
class DBTableView : public DBGrid {
    Q_OBJECT
public:
    using DBGrid::DBGrid;
};

} // namespace widgets
