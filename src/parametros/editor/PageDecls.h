#pragma once

#include "widgets/ControlFactory.h"

#include <QString>

// The small helpers with which the tabs write their tables of declared controls.
namespace parametros::editor::decl {

// A UTF-8 literal as text (the captions carry accents).
inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A check box bound to a column, in a group (empty: the page), beside the control before it
// when sameLine.
inline widgets::ControlDecl checkBox(const char* name, const char* caption, const char* field, const char* group = "",
                                     bool sameLine = false)
{
    return {.name = s(name), .caption = s(caption), .field = s(field), .kind = widgets::ControlKind::CheckBox,
            .group = s(group), .sameLine = sameLine};
}

// A code field (code edit, lookup button, description) bound to a column, in a group (empty:
// the page).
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

// An edit of a count (of days, of items, of copies): a negative number is refused at the edit.
inline widgets::ControlDecl contagem(widgets::ControlDecl d)
{
    d.minimum = 0;
    return d;
}

} // namespace parametros::editor::decl
