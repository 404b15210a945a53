#pragma once

#include "data/Query.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/EditorPage.h"

#include <memory>
#include <vector>

class QGroupBox;
class QObject;

namespace widgets {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
class SpeedButton;
}

namespace parametros::editor {

// The electronic invoice and invoice freight pages of "Faturamento": "Nota Fiscal Eletrônica"
// (its settings, the contingency authorisations and the entities allowed to download the
// invoice XML) and "Frete" (the freight settings of invoicing and the freight modalities). The
// three lists write their changes at once, independently of storing the parameters row; the
// modalities are one table for every company.
class PaginaNotaFiscalEletronica : public EditorPage {
public:
    explicit PaginaNotaFiscalEletronica(TF_ParametrosVendaDetalhe& editor);
    ~PaginaNotaFiscalEletronica() override;

    void constroi() override;
    void carrega(int passo) override;
    void mostra(int passo) override;
    bool grava(int passo) override;

    // "Nota Fiscal Eletrônica" (and "Não enviar grupo Transporte..."): the group follows the box.
    void DBCheckBox47Click(QObject* Sender);
    // "Imprimir Nota Saída Serviço em Formulário" is for electronic invoices in production only;
    // when the user's change rules it out it is also unchecked.
    void VerificaTipoNF(bool desmarca);
    // "Emissor": choosing "1 - Zeblo" asks first and is for good.
    void cxDBRadioGroup4Click(QObject* Sender);
    // The folder button beside "Destino".
    void btnPastaDestinoNFeClick(QObject* Sender);
    // Contingency authorisations: "Adiciona" (saves while a row is being added) and "Exclui".
    void SpeedButton41Click(QObject* Sender);
    void SpeedButton39Click(QObject* Sender);
    // XML download authorisations.
    void btnAdicionaAutorizacaoDownloadXMLClick(QObject* Sender);
    void btnExcluiAutorizacaoDownloadXMLClick(QObject* Sender);
    // "Realizar Fechamento de Frete no Faturamento": the freight boxes follow it; the user's
    // unchecking clears what depends on it.
    void DBCheckBox37Click(bool doUsuario);
    // "Gerar Retenção ICMS Frete sobre operações Interestaduais": aliquot and CFOP take input
    // only while it is checked; the user's change starts or clears them.
    void chkRetencaoICMSFreteClick(bool doUsuario);
    // Freight modalities, through the dialog "Detalhes Modalidade Frete".
    void btnNovaModalidadeFreteClick(QObject* Sender);
    void btnExcluirModalidadeFreteClick(QObject* Sender);

    // Dataset events.
    void Q_NFE_ContingenciaAfterOpen(data::DataSet& DataSet);
    void Q_NFE_ContingenciaAfterInsert(data::DataSet& DataSet);
    void Q_NFE_ContingenciaBeforePost(data::DataSet& DataSet);
    void Q_NFE_ContingenciaAfterPost(data::DataSet& DataSet);
    void Q_Autorizacao_Download_XMLAfterInsert(data::DataSet& DataSet);
    void Q_Autorizacao_Download_XMLBeforePost(data::DataSet& DataSet);
    void Q_ModalidadeFreteBeforePost(data::DataSet& DataSet);

    data::Query Q_NFE_Contingencia;
    data::Query Q_Autorizacao_Download_XML;
    data::Query Q_ModalidadePadrao;
    data::Query Q_ModalidadeFrete;
    data::DataSource* DS_NFE_Contingencia = nullptr;
    data::DataSource* DS_Autorizacao_Download_XML = nullptr;
    data::DataSource* DS_ModalidadePadrao = nullptr;
    data::DataSource* DS_ModalidadeFrete = nullptr;

private:
    void constroiNFeGeral();
    void constroiContingencia();
    void constroiDownloadXML();
    void constroiFreteGeral();
    void constroiModalidades();
    data::Value empresa() const;
    void reabre(data::Query& lista);
    bool editando() const;

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    // Ends the page's connections to the row's data source together with the page.
    std::unique_ptr<QObject> conexoes_;
    widgets::DBCheckBox* DBCheckBox47 = nullptr;
    QGroupBox* GroupBox17 = nullptr;
    widgets::DBCheckBox* CB_Imprime_NSServicoFormulario = nullptr;
    widgets::DBRadioGroup* cxDBRadioGroup1 = nullptr;
    widgets::DBRadioGroup* cxDBRadioGroup4 = nullptr;
    widgets::DBGrid* grdContingencia = nullptr;
    widgets::DBCheckBox* DBCheckBox37 = nullptr;
    widgets::DBCheckBox* DBCheckBox52 = nullptr;
    widgets::DBCheckBox* chkRetencaoICMSFrete = nullptr;
    widgets::DBEdit* edtAliquotaICMSFrete = nullptr;
    widgets::DBEdit* edtCFOPICMSFrete = nullptr;
    widgets::SpeedButton* btnCFOPICMSFrete = nullptr;
};

} // namespace parametros::editor
