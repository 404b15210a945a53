/*
 * Writes a child list's pending changes straight to the database, and gives the tabs their way to
 * the editor's row, pages and controls, including a memory of controls already found.
 */
#include "parametros/editor/EditorPage.h"

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"

namespace parametros::editor {

void gravaListaAgora(data::DataSet& lista)
{
    try {
        lista.applyUpdates();
    } catch (...) {
        // The refused change is dropped before the list is reopened, so it cannot be sent again
        // with the next one.
        lista.cancelUpdates();
        try {
            lista.close();
            lista.open();
        } catch (...) {
            // The list stays closed; the refusal is the error to show.
        }
        // Rethrows the database's refusal, even when reopening failed too, because the inner
        // handler has ended by now.
        throw;
    }
    lista.commitUpdates();
}

EditorPage::EditorPage(TF_ParametrosVendaDetalhe& e, QString aba) : editor(e), aba_(std::move(aba)) {}

EditorPage::~EditorPage() = default;

data::DataSet& EditorPage::row() const
{
    return *editor.dsMainTable->dataSet();
}

data::DataSource* EditorPage::rowSource() const
{
    return editor.dsMainTable;
}

widgets::TabSheet* EditorPage::page(const QString& name) const
{
    return editor.page(name);
}

QWidget* EditorPage::editorWidget() const
{
    return &editor;
}

void EditorPage::constroiAgora() const
{
    editor.constroiAba(aba_);
}

QObject* EditorPage::remembered(const QString& name, const QMetaObject& type) const
{
    // The type is part of the key, so one name asked for as two types has two entries.
    const auto it = controls_.constFind({name, &type});
    if (it == controls_.cend())
        return nullptr;
    QObject* known = it->data();
    // Gone, renamed or no longer of the type asked for: searched for again.
    if (!known || known->objectName() != name || !type.cast(known))
        return nullptr;
    return known;
}

} // namespace parametros::editor
