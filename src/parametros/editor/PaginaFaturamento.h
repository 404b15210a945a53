#pragma once

#include "data/Query.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/EditorPage.h"

#include <QString>
#include <memory>
#include <vector>

class QObject;

namespace widgets {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBMemo;
class DBVerticalGrid;
class SpeedButton;
class VGridEditorRow;
}

namespace parametros::editor {

// "Faturamento": the property grid of the invoicing switches and the pages "Espécie / Série
// Notas Fiscais", "Cancelamento Nota", "Arquivo Expedição", "Importação Nota Saída (Genérica)",
// "Dados Adicionais Danfe", "Volume por Produto" and "Observações Nota". (The pages of the
// electronic invoice, Fundeinfra and the invoice freight are another tab class's.)
// The product groups' stock-out flags and the products that take the invoice's volume are
// written to the product tables at once, for every company.
class PaginaFaturamento : public EditorPage {
public:
    explicit PaginaFaturamento(TF_ParametrosVendaDetalhe& editor);
    ~PaginaFaturamento() override;

    void constroi() override;
    void mostra(int passo) override;
    bool grava(int passo) override;
    void fecha() override;
    void paginaMudou(widgets::TabSheet* pagina) override;

    // The load types and the products on sale, offered by the grid's two lists.
    data::Query Qr_TipoCarga;
    data::Query Qr_ProdutoPredominante;
    // The product groups and their stock-out flag for imported invoices (not per company).
    data::Query Q_GeraSaidaEstoque;
    data::DataSource* DS_GeraSaidaEstoque = nullptr;
    // The products that take the invoice's volume (not per company).
    data::Query Q_VolumeProduto;
    data::DataSource* DS_VolumeProduto = nullptr;

    widgets::DBVerticalGrid* DBVerticalGrid_Faturamento = nullptr;

    // The grid's switches: each posts its value (the grid writes it at once), then enables
    // its sub-row or clears it.
    void DBVerticalGrid_FaturamentoDBEditorIMPRIME_CANHOTO_PENDENTE_FATEditPropertiesEditValueChanged();
    void DBVerticalGrid_FaturamentoDBEditorATIVAR_CONTROLE_DT_FATURAMENTEditPropertiesEditValueChanged();
    void DBVerticalGrid_FaturamentoUTILIZA_FATURAMENTO_COTAEditPropertiesEditValueChanged();
    void DBVerticalGrid_FaturamentoCOTA_FATURAMENTO_ATEEditPropertiesEditValueChanged();
    // Typing the loading list's exit time by hand needs the invoicing method "M".
    void DBVerticalGrid_FaturamentoDBEditorHORA_SAIDA_FATURAMENTOEditPropertiesEditValueChanged();

    // The enable routines of the grid's sub-rows. `limpa`: turning off clears the sub-row's
    // column (a user's change while the row is edited); the show sequence only sets states.
    void HabilitaNaoUtilizaCotaEspecie();
    void HabilitaDataInicioControleFaturamento();
    void habilitaQuantidadeDiasPendentes(bool ativo, bool limpa = true);
    void HabilitaCotaFaturamentoDias(bool ativo, bool limpa = true);
    void AbreGrupoSaidaEstoque();
    void AbreVolumeProduto();

    void DBEdit11Exit(QObject* Sender);
    void chkExigeRecpFisRetEstCancelamentoClick(QObject* Sender);
    void cxRetornoAutomaticoClick(QObject* Sender);
    void btnDestinoClick(QObject* Sender);
    void edtDestinoRecepExit(QObject* Sender);
    void DBCheckBox63Click(QObject* Sender);
    void b_SelecionarTodosEtqOVClick(QObject* Sender);
    void b_DesmarcarTodosEtqOvClick(QObject* Sender);
    void b_InverterSelecaoEtqOVClick(QObject* Sender);
    void cxGrid1Exit(QObject* Sender);
    void bAdicionaVariavelDadosClick(QObject* Sender);
    void mmDadosKeyDown(QObject* Sender, int& Key);
    void b_modificaDanfeClick(QObject* Sender);
    void btnAdicionaVolumeClick(QObject* Sender);
    void btnExcluirVolumeClick(QObject* Sender);

    // The grid rows with a search button: the button's choice, and the check of typed text.
    void especieTituloButtonClick();
    void termoCompromissoButtonClick();
    void especieCobrancaButtonClick();

private:
    void constroiGrade();
    void constroiPaginas();
    void ligaHandlers();
    widgets::VGridEditorRow* linha(const char* coluna) const;
    data::Field& campo(const char* coluna) const;
    bool editando() const;
    // Enables or disables a sub-row; disabling clears its column when asked and the row is edited.
    void habilitaSubLinha(const char* coluna, bool ativo, bool limpa, const data::Value& vazio = {});
    // The stock-out controls of imported invoices follow "Gerar Saída do Estoque".
    void habilitaSaidaEstoque(bool ativo);
    // The destination of the automatic return takes input only while that box is checked.
    void habilitaDestino(bool ativo);
    // Sets the stock-out flag of every group shown: marca(flag) gives the new flag.
    void marcaGrupos(int (*marca)(int flag));
    // Fills the two lookup rows' lists from their queries.
    void carregaListas();
    // The grid's typed-code check (while none was refused since the last edit): a text to look
    // up with `sql` (one parameter), or empty; refusal shows `mensagem` and aborts.
    void validaCodigoGrade(QString& texto, const QString& sql, const char* chave, const QString& colunaChave,
                           const char* colunaDescricao, const QString& colunaTexto, const QString& mensagem);

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    std::unique_ptr<QObject> conexoes_;
    widgets::DBCheckBox* chkExigeRecpFisRetEstCancelamento = nullptr;
    widgets::DBCheckBox* cxRetornoAutomatico = nullptr;
    widgets::DBCheckBox* DBCheckBox63 = nullptr;
    widgets::DBEdit* edtDestinoRecep = nullptr;
    widgets::SpeedButton* btnDestino = nullptr;
    widgets::DBMemo* mmDados = nullptr;
    widgets::DBGrid* cxGrid1 = nullptr;
    widgets::DBGrid* grdVolumeProduto = nullptr;
};

} // namespace parametros::editor
