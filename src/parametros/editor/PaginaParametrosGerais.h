#pragma once

#include "data/Query.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/EditorPage.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace widgets {
class DBCheckBox;
class DBEdit;
}

namespace parametros::editor {

// A list of the users allowed one action on the company's loading lists (romaneios). Each
// change is written to the database at once, independently of storing the parameters row.
class ListaPermissao {
public:
    // nome: the dataset's designed name (its data source is "DS" + the name without "Q",
    // owned by `owner`); tabela and its id column; the sequence of the ids; the search of the
    // employees who may still be added (the company's code and ")" follow it); the company of
    // the parameters row.
    ListaPermissao(QObject* owner, const QString& nome, const QString& tabela, const QString& colunaId,
                   const QString& sequencia, const QString& pesquisa, std::function<data::Value()> empresa);

    data::Query query;
    data::DataSource* source = nullptr;

    // Closes and opens the list of the row's company.
    void reabre();
    // Asks the search for an employee not yet in the list and adds that user.
    void adiciona();
    // Asks and removes the current user.
    void exclui();

    // Parameter CODIGO_EMPRESA := the row's company.
    void BeforeOpen(data::DataSet& DataSet);
    // The new permission's id from the sequence, and the row's company.
    void AfterInsert(data::DataSet& DataSet);

private:
    std::function<data::Value()> empresa_;
    QString colunaId_;
    QString sequencia_;
    QString pesquisa_;
};

// "Parâmetros Gerais": the general sales settings above, and the bottom pages "Transferência",
// "Pré-Cadastro de Cliente" and "Permissões" (the two lists of users allowed to change loading
// lists).
class PaginaParametrosGerais : public EditorPage {
public:
    explicit PaginaParametrosGerais(TF_ParametrosVendaDetalhe& editor);
    ~PaginaParametrosGerais() override;

    void constroi() override;
    void carrega(int passo) override;
    void mostra(int passo) override;

    // "Limitar Data do Romaneio até": the days edit takes input only while the box is checked;
    // its value is kept either way.
    void DBCHK_LimitarDiasClick(QObject* Sender);
    void B_AddUserRemovePedido(QObject* Sender);
    void B_ExcluiUserRemovePedidoClick(QObject* Sender);
    void B_AddUserCancelRomaneioClick(QObject* Sender);
    void B_ExcluiUserCancelRomaneioClick(QObject* Sender);

    ListaPermissao Q_RemocaoPedido;
    ListaPermissao Q_CancelamentoRomaneio;

private:
    void constroiPainelSuperior();
    void constroiPaginasInferiores();
    void ajustaAlturaPermissoes();

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    // Ends the page's connections to the row's data source together with the page.
    std::unique_ptr<QObject> conexoes_;
    widgets::DBCheckBox* DBCHK_LimitarDias = nullptr;
    widgets::DBEdit* dbeDiasDataRomaneio = nullptr;
};

} // namespace parametros::editor
