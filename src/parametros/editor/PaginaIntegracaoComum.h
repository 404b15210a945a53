#pragma once

#include "widgets/ControlFactory.h"

#include <QString>
#include <QWidget>

// Small helpers shared by the source files of the "Integração" tab.
namespace parametros::editor::integracao {

inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

inline widgets::ControlDecl checkBox(const char* name, const char* caption, const char* field, const char* group = "")
{
    return {.name = s(name), .caption = s(caption), .field = s(field), .kind = widgets::ControlKind::CheckBox,
            .group = s(group)};
}

inline widgets::ControlDecl codeField(const char* edit, const char* caption, const char* field, const char* button,
                                      const char* description, const char* descriptionField, const char* group = "")
{
    return {.name = s(edit),
            .caption = s(caption),
            .field = s(field),
            .kind = widgets::ControlKind::CodeField,
            .group = s(group),
            .buttonName = s(button),
            .descriptionName = s(description),
            .descriptionField = s(descriptionField)};
}

// Focuses the control when it can take the focus (shown and enabled).
inline void focaSePuder(QWidget* control)
{
    if (control && control->isVisible() && control->isEnabled())
        control->setFocus();
}

} // namespace parametros::editor::integracao
