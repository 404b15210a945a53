#pragma once

#include <QString>
#include <vector>

namespace parametros::editor {

// One container of the editor's page structure: a page control or a page (tab sheet).
struct PageDecl {
    enum Kind { Control, Page };
    Kind kind;
    QString name;
    QString caption;  // pages only
    QString parent;   // a page control's page (empty: the form), a page's page control
};

// The editor's page structure, parents before children, pages of one control in tab order.
const std::vector<PageDecl>& editorPages();

} // namespace parametros::editor
