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

// "Confirmação de Peso na Expedição de Tendal - Exceções": the products of the company being
// edited that are exempted from the weight confirmation at the tendal shipping. Each addition
// and deletion is written to the database at once, independently of storing the parameters
// row; only "Sair" is left on the toolbar. The shipping page creates it for one use.
class TF_ParametrosVendaDetalheExcecoes : public TCF_DetailGridXE {
    Q_OBJECT
public:
    // registro: the data source of the parameters row; its CODIGO_EMPRESA is the company of
    // every exception added.
    explicit TF_ParametrosVendaDetalheExcecoes(data::DataSource* registro, QWidget* parent = nullptr);

    // The company's exempted products (parameter CODIGO_EMPRESA); not cached: each post and
    // delete reaches the database at once.
    data::Query Q_ParametrosProdutoExpedicao;
    data::DataSource* DS_ParametrosProdutoExpedicao = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    widgets::DBTableView* cxGridProdutos = nullptr;
    widgets::SpeedButton* btnAdicionarProduto = nullptr;
    widgets::SpeedButton* btnExcluirProduto = nullptr;

    // Closes the list, sets its company and opens it again.
    void abreLista(const data::Value& codigoEmpresa);

    // Searches a product of classification "CCO" not yet exempted for this company and, when
    // one is chosen, adds it.
    void btnAdicionarProdutoClick(QObject* Sender);
    // Deletes the current exception at once (no question).
    void btnExcluirProdutoClick(QObject* Sender);
    void Q_ParametrosProdutoExpedicaoAfterInsert(data::DataSet& DataSet);
    void Q_ParametrosProdutoExpedicaoAfterOpen(data::DataSet& DataSet);

    // The search text: the company's code goes in as a number read from the row.
    QString pesquisaProdutos() const;

private:
    void buildLayout();
    data::Value empresaDoRegistro() const;

    QPointer<data::DataSource> registro_;
};
