#pragma once

#include "data/Value.h"
#include "widgets/ControlFactory.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace data {
class DataSource;
}
namespace widgets {
class VGridEditorRow;
}

namespace parametros::editor {

// One setting of the parameters row as the editor shows it: a declared control (or a row of a
// property grid) bound to a column of the row.
struct Configuracao {
    // The control's designed name (for a property grid, the row's name).
    QString nome;
    // The caption the user sees beside the control (its label, its own text or its title),
    // without "&" and a closing ":"; the column's name when nothing on the screen names it.
    QString legenda;
    // The column of ZEBLO_VEN.PARAMETROS it shows, in capitals.
    QString coluna;
    // What kind of control shows it (a property grid's rows: Edit, CheckBox, ComboBox or
    // TimeEdit).
    widgets::ControlKind tipo = widgets::ControlKind::Edit;
    // The captions of the pages that hold it, outermost first ("Faturamento", "Nota Fiscal
    // Eletrônica", ...), trimmed.
    QStringList paginas;
    // The titles of the framed groups around it, outermost first (empty when none).
    QStringList grupos;
    // The choices of a radio group, combo or grid list (texts and the stored values; the
    // values are the texts when the control stores its captions); for a check box, the
    // stored values checked and unchecked, in `valores`.
    QStringList itens;
    QStringList valores;
    // The control (for a property grid's row, the grid), and the row.
    QPointer<QWidget> controle;
    QPointer<widgets::VGridEditorRow> linha;

    // The pages joined as the screen names them: "Faturamento › Nota Fiscal Eletrônica".
    QString caminho() const;
    // A rule hides it now: the control, a container or a page that holds it is hidden (a page
    // that is merely not the active one does not count).
    bool oculta() const;
    // A rule disables it now (itself, a container or its page).
    bool desabilitada() const;
    // The text the control shows for a stored value: "Sim"/"Não" for check boxes, the option's
    // text for radio groups and lists, numbers and dates formatted as the control formats
    // them, a time of day as HH:MM, a code with its description ("12 - NOME"), a password
    // masked. A value may come as stored text (from the change log). `empresa`: the company
    // of codes that are unique within a company (the edited row's when null).
    QString texto(const data::Value& valor, const data::Value& empresa = {}) const;
    // The text shown now for the row's current value (a code with the description the screen
    // shows; no database look-up).
    QString textoAtual() const;
    // The row's current value of the column (null when the row is closed).
    data::Value valorAtual() const;

private:
    friend class CatalogoConfiguracoes;
    QPointer<data::DataSource> registro_;
};

// A readable name of a column of the row that no control shows (a job's number kept by the
// save, a key the save derives): its words, never the bare column name.
QString nomeDaColuna(const QString& coluna);

// Every setting of the parameters row that a window shows through declared controls, found
// by walking the built window: the controls that createControl recorded a declaration on and
// the editor rows of property grids, bound to the row's data source. A page that is declared
// is found without code of its own. A text that shows a column of the row no control edits (a
// job's number) is found too, read-only. Controls of child lists (other data sources), texts
// that only show a description and hand-built controls are not settings here.
//
// The catalogue is a picture of the window when it was built; its entries' states (hidden,
// disabled, current value) are read live from the controls. Build it anew after the editor
// changed captions (it does on every show).
class CatalogoConfiguracoes {
public:
    // janela: the editor (or any window built from declarations); registro: the data source
    // of the parameters row. Settings come in the order of the window's pages and controls.
    CatalogoConfiguracoes(QWidget* janela, data::DataSource* registro);

    const std::vector<Configuracao>& configuracoes() const { return configuracoes_; }
    // The setting that shows a column (the first control that does), null when none.
    const Configuracao* daColuna(const QString& coluna) const;
    // The setting of a control or grid row by its designed name, null when none.
    const Configuracao* doNome(const QString& nome) const;
    // The setting of a control (the control itself or a widget inside it), null when none.
    const Configuracao* doControle(const QWidget* controle) const;

private:
    const Configuracao* anteriorNaLinha(const QWidget* controle) const;
    void nomeiaOsSemLegenda();

    std::vector<Configuracao> configuracoes_;
    QHash<QString, int> porColuna_;
    QHash<QString, int> porNome_;
};

} // namespace parametros::editor
