#pragma once

#include "data/DataSource.h"
#include "data/Query.h"
#include "data/Value.h"
#include "framework/TF_Print_FormXE.h"

#include <QPointer>

namespace widgets {
class DBTableView;
class SpeedButton;
}

// "Fornecedores por UF": for the company of the parameters row being edited, one supplier per
// state, the supplier of the anticipated ICMS-ST bill for that state. Every addition and
// deletion is written to the database at once, independently of storing the parameters row.
// The editor creates the window once and shows it modally (ShowModal) from its ICMS page.
class TF_ParametrosVendaDetalheFornecedorUF : public TF_Print_FormXE {
    Q_OBJECT
public:
    // registro: the data source of the parameters row; its CODIGO_EMPRESA is read at every
    // show and every addition.
    explicit TF_ParametrosVendaDetalheFornecedorUF(data::DataSource* registro, QWidget* parent = nullptr);

    // The company's suppliers by state (cached updates on ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF).
    data::Query Q_parametros_uf;
    data::DataSource* DS_parametros_uf = nullptr;
    widgets::DBTableView* GridFornecedorUF = nullptr;
    widgets::SpeedButton* btnAdiciona = nullptr;
    widgets::SpeedButton* btnExcluir = nullptr;

    void FormShow(QObject* Sender) override;
    void btnAdicionaClick(QObject* Sender);
    void btnExcluirClick(QObject* Sender);
    void Q_parametros_ufAfterInsert(data::DataSet& DataSet);
    void Q_parametros_ufBeforePost(data::DataSet& DataSet);
    void Q_parametros_ufAfterOpen(data::DataSet& DataSet);
    // The supplier's state and name into the current record (both empty for an unknown code).
    void retornaUF(const data::Value& codigoFornecedor);

private:
    void buildLayout();
    // The CODIGO_EMPRESA of the parameters row.
    data::Value empresaDoRegistro() const;
    // The search text: the registry's suppliers of a state this company has no supplier for yet.
    QString pesquisaFornecedores() const;
    // Writes the list's change to the database and forgets it, so it is never sent twice.
    void gravaAlteracoes();

    QPointer<data::DataSource> registro_;
};
