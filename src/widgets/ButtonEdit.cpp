/*
 * Builds the edit-with-button cell editor and gives callers one way to read and write the text of
 * several editor kinds.
 */
#include "widgets/ButtonEdit.h"

#include "widgets/HandlerGuard.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace widgets {

ButtonEdit::ButtonEdit(QWidget* parent, const QString& name)
    : QWidget(parent), edit_(new Edit(this)), button_(new QToolButton(this))
{
    setObjectName(name);
    edit_->setObjectName(name + QStringLiteral("_Edit"));
    button_->setObjectName(name + QStringLiteral("_Button"));
    button_->setText(QStringLiteral("..."));
    button_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    // Focus given to the whole editor lands in the edit, and the button takes none, so typing goes
    // on after a click.
    setFocusProxy(edit_);
    connect(button_, &QToolButton::clicked, this, [this] {
        if (onButtonClick)
            onButtonClick();
    });
}

QString cellEditorText(const QWidget* editor)
{
    // The specific types come first, so that an Edit is read through its own valueText() and not
    // as a plain QLineEdit. A null or unknown editor falls through to an empty string.
    if (auto* b = qobject_cast<const ButtonEdit*>(editor))
        return b->valueText();
    if (auto* e = qobject_cast<const Edit*>(editor))
        return e->valueText();
    if (auto* c = qobject_cast<const QComboBox*>(editor))
        return c->currentText();
    if (auto* l = qobject_cast<const QLineEdit*>(editor))
        return l->text();
    return {};
}

void setCellEditorText(QWidget* editor, const QString& text)
{
    // In a combo box, text that is not in its list gives index -1 and clears the selection.
    if (auto* b = qobject_cast<ButtonEdit*>(editor))
        b->setValueText(text);
    else if (auto* e = qobject_cast<Edit*>(editor))
        e->setValueText(text);
    else if (auto* c = qobject_cast<QComboBox*>(editor))
        c->setCurrentIndex(c->findText(text));
    else if (auto* l = qobject_cast<QLineEdit*>(editor))
        l->setText(text);
}

} // namespace widgets
