#pragma once

#include "data/DataSource.h"
#include "data/Query.h"
#include "data/Value.h"
#include "framework/TCF_DetailGridXE.h"

#include <QPointer>

class QGroupBox;

namespace widgets {
class DBTableView;
class SpeedButton;
}

// "Estações de Trabalho - Expedição": the workstations (scale stations of the production
// schema) that may ship boxed goods ("Caixaria") or bone-in meat ("Carne com Osso") for the
// company being edited. The caller sets the mode (v_caixaria) before showing it. Every
// addition and removal is written to the database at once; only "Sair" is left.
class TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao : public TCF_DetailGridXE {
    Q_OBJECT
public:
    // registro: the data source of the parameters row (its CODIGO_EMPRESA).
    explicit TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao(data::DataSource* registro, QWidget* parent = nullptr);

    // 1: boxed goods; 0: bone-in meat.
    int v_caixaria = 1;

    // The company's workstations allowed for the dialog's kind; not cached.
    data::Query Q_ParametrosEstacao;
    data::DataSource* DS_ParametrosEstacao = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    widgets::DBTableView* cxGridMaterialPrimaManual = nullptr;
    widgets::SpeedButton* btnAdicionarProduto = nullptr;
    widgets::SpeedButton* btnExcluirProduto = nullptr;

    // The caption of the mode, and the list of the company's workstations of that kind.
    void FormShow(QObject* Sender) override;
    // Searches a workstation of the company not yet allowed for this kind and allows it.
    void btnAdicionarProdutoClick(QObject* Sender);
    // Removes the current workstation at once (no question).
    void btnExcluirProdutoClick(QObject* Sender);
    void Q_ParametrosEstacaoAfterInsert(data::DataSet& DataSet);
    void Q_ParametrosEstacaoAfterOpen(data::DataSet& DataSet);

    // The search text of the mode; the company's code goes in as a number read from the row.
    QString pesquisaEstacoes() const;

private:
    void buildLayout();
    void abreLista();
    data::Value empresaDoRegistro() const;

    QPointer<data::DataSource> registro_;
};
