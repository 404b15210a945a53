#pragma once

#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/EditorPage.h"
#include "parametros/editor/PaginaParametrosGerais.h"

#include <QString>
#include <memory>
#include <vector>

class QObject;

namespace widgets {
class DBCheckBox;
class DBMemo;
}

namespace parametros::editor {

// "Recepção de Produtos": how goods come in (label layouts, pallets, the data the operator
// must type, the default warehouse), the physical entry of returns with the automatic
// blocking of returned labels and its note, and the users who may receive products with more
// than a third of their shelf life gone.
class PaginaRecepcao : public EditorPage {
public:
    explicit PaginaRecepcao(TF_ParametrosVendaDetalhe& editor);
    ~PaginaRecepcao() override;

    void constroi() override;
    void carrega(int passo) override;
    void mostra(int passo) override;

    // The note of the automatic block when the box is turned on with no note.
    static const QString kObservacaoPadrao;

    // Handlers of the page.
    void DbCbPalletizaAutomaticoClick(QObject* Sender);
    void ckbUtilizaAlmoxarifadoPadraoClick(QObject* Sender);
    void chbFormaDevolucaoClick(QObject* Sender);
    void CkB_AtivaBloqueioAutomaticoEtiquetasClick(QObject* Sender);
    void btnUsuarioPermissaoPedidoClick(QObject* Sender);
    void btnExcluiUsuarioRecepClick(QObject* Sender);

    // Enable routines, also run by the editor's show (they only set the controls' states).
    void HabilitaPalletRecepcao();
    void HabilitaAlmoxarifadoPadraoRecepcao();
    void HabilitaBloqueioDevolucao(bool flag);

    // Exit checks of their own.
    void layoutExit(const QString& codeColumn, const QString& descriptionColumn, const QString& edit);
    void dbPalletRecepcaoPrdExit();
    void Edit_CodigoSetorExit();
    void Edt_CodigoMotivoBloqueioExit();

    // The users allowed to receive products with more than a third of their shelf life gone.
    ListaPermissao Q_PermissoesControleVida;

private:
    bool editando() const;
    // Sector and reason: the code's own query, its refusals and the columns it fills.
    void setorOuMotivoExit(bool setor);

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    // Ends the page's connections to the data sources together with the page.
    std::unique_ptr<QObject> conexoes_;
    widgets::DBCheckBox* DbCbPalletizaAutomatico = nullptr;
    widgets::DBCheckBox* ckbUtilizaAlmoxarifadoPadrao = nullptr;
    widgets::DBCheckBox* chbFormaDevolucao = nullptr;
    widgets::DBCheckBox* CkB_AtivaBloqueioAutomaticoEtiquetas = nullptr;
    widgets::DBMemo* Memo_ObservacaoBloqueioEtiquetas = nullptr;
};

} // namespace parametros::editor
