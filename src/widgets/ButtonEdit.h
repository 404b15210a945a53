#pragma once

#include "widgets/Edits.h"

#include <QToolButton>

namespace widgets {

// An edit with a button at its right ("..."): the cell editor of button columns and rows.
class ButtonEdit : public QWidget {
    Q_OBJECT
public:
    explicit ButtonEdit(QWidget* parent = nullptr, const QString& name = {});

    Edit* edit() const { return edit_; }
    QToolButton* button() const { return button_; }
    QString valueText() const { return edit_->valueText(); }
    void setValueText(const QString& text) { edit_->setValueText(text); }

    std::function<void()> onButtonClick;

private:
    Edit* edit_;
    QToolButton* button_;
};

// The text of a cell editor created by the grids (an Edit, a ButtonEdit or a combo box).
QString cellEditorText(const QWidget* editor);
void setCellEditorText(QWidget* editor, const QString& text);

} // namespace widgets
