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
//
// A tab's controls are built when they are first needed, not with the window: when its page
// is about to become the active one, or when anything asks for one of its controls (through
// control(), the column lookups of the editor, the settings catalogue). Until then the tab
// keeps its lists and their data, and the editor keeps the steps of the show sequence that
// concern its controls, which run, in their order, right after the controls are built.
class EditorPage {
public:
    // aba: the designed name of the tab's top-level page (the editor's page() name).
    EditorPage(TF_ParametrosVendaDetalhe& editor, QString aba);
    virtual ~EditorPage();
    EditorPage(const EditorPage&) = delete;
    EditorPage& operator=(const EditorPage&) = delete;

    const QString& aba() const { return aba_; }

    // Creates the tab's controls; called once, by the editor, when they are first needed.
    virtual void constroi() = 0;
    // The tab's part of step `passo` of the editor's show sequence that concerns its data:
    // its lists opened for the row's company, a new row's defaults, what the tab remembers
    // reset. Runs at every show, whether the controls are built or not, and touches no control.
    virtual void carrega(int passo) { (void)passo; }
    // The tab's part of step `passo` of the show sequence that sets its controls (enabled,
    // visible, captions, the items of lists). Runs right after carrega(passo) once the controls
    // are built; until then the editor keeps the step and runs it after constroi().
    virtual void mostra(int passo) { (void)passo; }
    // The tab's part of step `passo` of "Grava" (checks and postings); false when a check
    // failed (it has told the user). Runs also before the controls are built.
    virtual bool grava(int passo) { (void)passo; return true; }
    // The tab's part of closing the editor. Runs also before the controls are built.
    virtual void fecha() {}
    // The tab's part of "Novo" inside the editor, once its controls are built.
    virtual void novo() {}
    // A page of the editor became active (a top-level page or a page of a nested control);
    // told to the tabs whose controls are built.
    virtual void paginaMudou(widgets::TabSheet* pagina) { (void)pagina; }

    // The step of a tab's pending show steps that stands for novo().
    static constexpr int kPassoNovo = -1;

    // Whether constroi() has run (or is running).
    bool construida() const { return estado_ != Estado::Vazia; }

protected:
    TF_ParametrosVendaDetalhe& editor;

    // The parameters row and its data source (the list form's).
    data::DataSet& row() const;
    data::DataSource* rowSource() const;
    // A page of the editor by designed name.
    widgets::TabSheet* page(const QString& name) const;
    // A control of the editor by designed name (null when there is none); the tab's controls
    // are built first when they are not yet. The behaviour of a tab looks up the same few
    // controls on every change of the row, and a search of the editor's thousands of widgets
    // each time was most of its opening: a control found is remembered, and used again while it
    // lives under the same name.
    template <class T = QWidget>
    T* control(const QString& name) const
    {
        if (estado_ == Estado::Vazia)
            constroiAgora();
        if (QObject* known = remembered(name, T::staticMetaObject))
            return static_cast<T*>(known);
        T* found = editorWidget()->findChild<T*>(name);
        if (found)
            controls_.insert({name, &T::staticMetaObject}, found);
        return found;
    }

private:
    friend class ::TF_ParametrosVendaDetalhe;
    enum class Estado { Vazia, Construindo, Construida };

    QWidget* editorWidget() const;
    void constroiAgora() const;
    QObject* remembered(const QString& name, const QMetaObject& type) const;

    QString aba_;
    Estado estado_ = Estado::Vazia;
    // The steps of this show that wait for the controls (kPassoNovo: "Novo"), in their order.
    std::vector<int> passosPendentes_;
    mutable QHash<std::pair<QString, const QMetaObject*>, QPointer<QObject>> controls_;
};

// A child list that writes at once: the change just posted or deleted is applied to the
// database and committed in the list. A change the database refuses is taken back and the list
// read again, so that it shows what is stored and keeps nothing to be sent again; the error
// goes on to be shown.
void gravaListaAgora(data::DataSet& lista);

// Every tab of the editor, in the order of its top-level pages.
std::vector<std::unique_ptr<EditorPage>> criaPaginas(TF_ParametrosVendaDetalhe& editor);

} // namespace parametros::editor
