#pragma once

#include "data/Query.h"
#include "parametros/editor/EditorPage.h"

#include <QHash>
#include <initializer_list>
#include <QString>
#include <memory>

class QObject;

namespace widgets {
class Button;
class DBVerticalGrid;
class VGridEditorRow;
}

namespace parametros::editor {

// "Expedição": the company's shipping settings in one property grid bound to the row (how
// goods are read and weighed, closing, weight tolerances, labels, logistics e-mails, FIFO/FEFO,
// storage for other firms, truck scale, tendal weight confirmation, picking and loading, and
// the workstations that may ship), with its expand and collapse buttons. The rows are
// declared in a table; the code here holds their rules.
class PaginaExpedicao : public EditorPage {
public:
    explicit PaginaExpedicao(TF_ParametrosVendaDetalhe& editor);
    ~PaginaExpedicao() override;

    void constroi() override;
    void mostra(int passo) override;
    void novo() override;
    void paginaMudou(widgets::TabSheet* pagina) override;

    widgets::DBVerticalGrid* cxDBVerticalGrid1 = nullptr;
    widgets::Button* b_Expandir = nullptr;
    widgets::Button* b_Retrair = nullptr;

    // The drop-down lists of the grid (reloaded on every show).
    data::Query Q_LayoutEtiqueta;             // label layouts (A)
    data::Query Q_LayoutEtiquetaClienteOsso;  // label layouts, bone-in meat (A)
    data::Query Q_AutoTexto;                  // auto texts of logistics notices (B)
    data::Query Q_TipoMovimentacao;           // stock-entry movement types (C)
    data::Query Q_Camaras;                    // chambers (D)
    data::Query Q_Layout;                     // new-style layouts (E)
    // The company's products exempted from the tendal weight confirmation.
    data::Query Q_ExcecoesExpedicao;

    // The text of "Exceções": the company's exempted products, in order of product code.
    QString vExcecoesExpedicao;

    // A row of the grid by its designed name.
    widgets::VGridEditorRow* linha(const QString& nome) const;

    // The change handlers of the rows with rules (the value is in the column already).
    void cxDBVerticalGrid1TIPO_EXPEDICAOEditPropertiesEditValueChanged(QObject* Sender);
    void cxDBVerticalGrid1UTILIZA_ETIQUETA_RASTEditPropertiesEditValueChanged(QObject* Sender);
    void cxDBVerticalGrid1TIPO_BALANCA_EXPEDICAOEditPropertiesEditValueChanged(QObject* Sender);
    void cxDBVerticalGrid1FECHAMENTO_EXPEDICAOEditPropertiesEditValueChanged(QObject* Sender);
    void cxDBVerticalGrid1DBEditorRow8EditPropertiesEditValueChanged(QObject* Sender);
    void VG_ATIVA_PERMISSAO_ESTACAO_TRABALHOEditPropertiesEditValueChanged(QObject* Sender);
    // The six lock rules: the governing row's new value unlocks or locks (and clears) its
    // dependent rows.
    void travaDependentes(const QString& governante);
    // "Exceções": the exceptions dialog, then the row's text again.
    void cxDBVerticalGrid1DBEditorRow9EditPropertiesButtonClick(QObject* Sender);
    void VG_ESTACOES_TRABALHO_CAIXARIAEditPropertiesButtonClick(QObject* Sender);
    void VG_ESTACOES_TRABALHO_CARNE_OSSOEditPropertiesButtonClick(QObject* Sender);
    void b_ExpandirClick(QObject* Sender);
    void b_RetrairClick(QObject* Sender);

    // The six locks from the row's current columns (nothing cleared), and the button of
    // "Exceções"; run on show and by "Novo".
    void HabilitaDesabilitaSubNiveisExpedicao();

    // The workstations allowed for boxed goods / bone-in meat of a company, by name.
    QString RetornaEstacoesCaixaria(const data::Value& codigoEmpresa) const;
    QString RetornaEstacoesCarneOsso(const data::Value& codigoEmpresa) const;

private:
    void constroiGrade();
    void ligaRegras();
    void recarregaListas(std::initializer_list<data::Query*> listas);
    // The texts of the exceptions and workstation rows, read again for the row's company.
    void atualizaTextos();
    void atualizaExcecoes();
    QString estacoes(const data::Value& codigoEmpresa, bool caixaria) const;
    void abreEstacoes(int caixaria);
    data::Value empresa() const;
    bool ligado(const QString& coluna) const;

    QHash<QString, data::Query*> listas_;
    QString estacoesCaixaria_;
    QString estacoesCarneOsso_;
    // Ends the page's connections to the row's data source together with the page.
    std::unique_ptr<QObject> conexoes_;
};

} // namespace parametros::editor
