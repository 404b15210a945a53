#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QGridLayout;
class QWidget;

namespace data {
class DataSource;
}

namespace widgets {

// The kinds of plain controls a page declares in a table.
enum class ControlKind {
    Edit,         // DBEdit
    CheckBox,     // DBCheckBox: values = {checked, unchecked}, "1"/"0" when empty
    RadioGroup,   // DBRadioGroup: items, values, columns
    ComboBox,     // DBComboBox: items, values
    LookupCombo,  // DBLookupComboBox: keyField/listField; the list source is set by code
    Memo,         // DBMemo
    Text,         // DBText
    Label,        // QLabel with the caption
    SpeedButton,  // SpeedButton with the caption (the button beside a code field)
};

// One control of a page: its designed name, caption and column in one place.
struct ControlDecl {
    QString name{};
    QString caption{};
    QString field{};
    ControlKind kind = ControlKind::Edit;
    QStringList items{};
    QStringList values{};
    int columns = 1;
    QString editMask{};
    int width = 0;  // 0: the layout decides
    QString keyField{};
    QString listField{};
    QString labelName{};  // the caption label's own name, when it has one
    bool readOnly = false;
    QString hint{};
};

// Creates the control a declaration describes, bound to the data source, named by it.
QWidget* createControl(const ControlDecl& decl, data::DataSource* source, QWidget* parent);

// Creates the declared controls on a page, one line each (caption label, then the control;
// check boxes, radio groups and buttons carry their own caption), in a grid layout added
// to the page (or to the given layout). Returns the controls in declaration order.
std::vector<QWidget*> buildControls(QWidget* page, const std::vector<ControlDecl>& decls,
                                    data::DataSource* source, QGridLayout* layout = nullptr);

} // namespace widgets
