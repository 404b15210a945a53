#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class TF_ParametrosVendaDetalhe;

namespace data {
class DataSet;
class DataSource;
}
namespace widgets {
class TabSheet;
}

namespace parametros::editor {

// One tab of the editor: builds its controls on its pages (declared tables of plain controls
// and code lookups) and holds the behaviour of those controls. The editor calls it at the
// points of its show, save, close and page-change sequences; a tab answers only those that
// concern it. One source file per tab.
class EditorPage {
public:
    // aba: the designed name of the tab's top-level page (the editor's page() name).
    EditorPage(TF_ParametrosVendaDetalhe& editor, QString aba);
    virtual ~EditorPage();
    EditorPage(const EditorPage&) = delete;
    EditorPage& operator=(const EditorPage&) = delete;

    const QString& aba() const { return aba_; }

    // Creates the tab's controls; called once, after the editor built its page structure.
    virtual void constroi() = 0;
    // The tab's part of step `passo` of the editor's show sequence.
    virtual void mostra(int passo) { (void)passo; }
    // The tab's part of step `passo` of "Grava" (checks and postings); false when a check
    // failed (it has told the user).
    virtual bool grava(int passo) { (void)passo; return true; }
    // The tab's part of closing the editor.
    virtual void fecha() {}
    // The tab's part of "Novo" inside the editor.
    virtual void novo() {}
    // A page of the editor became active (a top-level page or a page of a nested control).
    virtual void paginaMudou(widgets::TabSheet* pagina) { (void)pagina; }

protected:
    TF_ParametrosVendaDetalhe& editor;

    // The parameters row and its data source (the list form's).
    data::DataSet& row() const;
    data::DataSource* rowSource() const;
    // A page of the editor by designed name.
    widgets::TabSheet* page(const QString& name) const;
    // A control of the editor by designed name (null when there is none). The behaviour of a
    // tab looks up the same few controls on every change of the row, and a search of the
    // editor's thousands of widgets each time was most of its opening: a control found is
    // remembered, and used again while it lives under the same name.
    template <class T = QWidget>
    T* control(const QString& name) const
    {
        if (QObject* known = remembered(name, T::staticMetaObject))
            return static_cast<T*>(known);
        T* found = editorWidget()->findChild<T*>(name);
        if (found)
            controls_.insert({name, &T::staticMetaObject}, found);
        return found;
    }

private:
    QWidget* editorWidget() const;
    QObject* remembered(const QString& name, const QMetaObject& type) const;

    QString aba_;
    mutable QHash<std::pair<QString, const QMetaObject*>, QPointer<QObject>> controls_;
};

// Every tab of the editor, in the order of its top-level pages.
std::vector<std::unique_ptr<EditorPage>> criaPaginas(TF_ParametrosVendaDetalhe& editor);

} // namespace parametros::editor
