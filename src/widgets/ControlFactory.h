#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace data {
class DataSource;
}

namespace widgets {

// The kinds of plain controls a page declares in a table.
enum class ControlKind {
    Edit,         // DBEdit
    TimeEdit,     // DBTimeEdit: a time of day typed as HH:MM (a fraction of a day, or its HH:MM text)
    SpinEdit,     // DBSpinEdit: a whole number within minimum..maximum, stepped with the arrows
    CheckBox,     // DBCheckBox: values = {checked, unchecked}, "1"/"0" when empty
    RadioGroup,   // DBRadioGroup: items, values, columns
    ComboBox,     // DBComboBox: items, values
    LookupCombo,  // DBLookupComboBox: keyField/listField; the list source is set by code
    Memo,         // DBMemo
    Text,         // DBText
    Label,        // QLabel with the caption
    SpeedButton,  // SpeedButton with the caption (the button beside a code field)
    // The trio of a code field: the code edit (name, field), its lookup button (buttonName)
    // and the read-only description (descriptionName, descriptionField), on one line. With
    // no descriptionField the description is a plain QLabel that the page fills.
    CodeField,
    // Containers: the controls whose `group` names one are laid out inside it.
    GroupBox,  // a titled frame (caption)
    Panel,     // an untitled area (a column of a page, a block shown or hidden as one)
    // DBGrid: one column per field of `values`, titled by `items`.
    Grid,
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
    // Edit: typed letters become capitals.
    bool upperCase = false;

    // Placement: the declared GroupBox or Panel that holds the control (empty: the page),
    // and whether it follows the previous control on the same line instead of starting one.
    QString group{};
    bool sameLine = false;
    // A text shown after the control ("%", "Dias").
    QString suffix{};
    // CodeField: the lookup button and the description text.
    QString buttonName{};
    QString descriptionName{};
    QString descriptionField{};
    // The control's own data source (a child list's grid); the table's when null.
    data::DataSource* source = nullptr;
    // Created hidden, or disabled.
    bool hidden = false;
    bool disabled = false;
    // Edit: a password, shown masked with "*" (the text is stored as typed).
    bool password = false;
    // Edit, SpinEdit: the least and the greatest number the edit takes (a count: minimum 0);
    // typed text out of the range is refused as the edit is left, naming its caption.
    std::optional<double> minimum{};
    std::optional<double> maximum{};
};

// Shows an edit's text masked with "*" (a password).
void setPasswordEcho(QLineEdit* edit);

// Creates the control a declaration describes, bound to the data source, named by it. A
// CodeField creates its edit here; buildControls adds its button and description.
QWidget* createControl(const ControlDecl& decl, data::DataSource* source, QWidget* parent);

// The declaration a control was created from (createControl records it on the control, so
// that code walking a built window knows what each control is); null for a control that was
// not built from a declaration. The record lives as long as the control.
const ControlDecl* declarationOf(const QWidget* control);
// The label that shows a declared control's caption beside it, when buildControls made one.
QLabel* captionLabelOf(const QWidget* control);

// Creates the declared controls on a page in a grid layout added to the page (or to the
// given layout). Each control starts a line (caption label in the first column, the control
// in the second; check boxes, radio groups, buttons and containers carry their own caption
// and take both) unless it is declared on the previous control's line. Controls declared
// in a group go into that container's own layout, in the same way. Returns the controls in
// declaration order (for a CodeField, its edit).
std::vector<QWidget*> buildControls(QWidget* page, const std::vector<ControlDecl>& decls,
                                    data::DataSource* source, QGridLayout* layout = nullptr);

// Runs `rule` whenever the value of a field as the controls show it may have changed: the
// field was written, the record moved, the dataset opened, closed or changed state. Enable
// rules tied to a check box use it, so that they follow the box also when a row is loaded.
// The rule runs after the bound controls have shown the new value; it stops with `context`.
void followField(data::DataSource* source, const QString& field, QObject* context, std::function<void()> rule);

// Gathers the rules that followField binds while it lives, to run them again: controls built
// after their row was loaded and put into edit missed the changes that ran the rules.
class FollowedRules {
public:
    FollowedRules();
    ~FollowedRules();
    FollowedRules(const FollowedRules&) = delete;
    FollowedRules& operator=(const FollowedRules&) = delete;

    // Runs each rule gathered whose context still lives, in the order they were bound.
    void run() const;

private:
    friend void followField(data::DataSource*, const QString&, QObject*, std::function<void()>);
    struct Rule;
    FollowedRules* outer_;
    std::vector<Rule> rules_;
};

// The background colours the pages give their edits: the window colour of an edit that
// takes input, the button face of a disabled one, the menu colour.
enum class ControlColor { Window, ButtonFace, Menu };
void setControlColor(QWidget* control, ControlColor color);
ControlColor controlColor(const QWidget* control);

} // namespace widgets
