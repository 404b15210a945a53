#pragma once

#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/EditorPage.h"

#include <QString>
#include <memory>
#include <vector>

class QObject;

namespace widgets {
class DBCheckBox;
class DBGrid;
class DBGridColumn;
class PopupMenu;
}

namespace parametros::editor {

// "Certificado Inspeção Sanitária": the printing parameters of the company's sanitary
// inspection certificate and its standard notes, each stored at once by the note dialog.
class PaginaCertificadoInspecao : public EditorPage {
public:
    explicit PaginaCertificadoInspecao(TF_ParametrosVendaDetalhe& editor);
    ~PaginaCertificadoInspecao() override;

    void constroi() override;

    // A new note; a company not stored yet is stored first (with every check of "Grava").
    void b_AdicionaObsClick(QObject* Sender);
    // The current note; nothing while the list is empty.
    void b_ModificaObsClick(QObject* Sender);
    void b_ExcluiObsClick(QObject* Sender);
    void DBGrid3DblClick(QObject* Sender);
    void DBGrid3TitleClick(widgets::DBGridColumn& Column);
    // The pop-up items run their button only while it is enabled.
    void MenuItem1Click(QObject* Sender);
    void MenuItem2Click(QObject* Sender);
    void MenuItem3Click(QObject* Sender);

    widgets::DBGrid* DBGrid3 = nullptr;
    widgets::PopupMenu* PopupMenu4 = nullptr;

private:
    bool listaVazia() const;
    void clicaSeHabilitado(const char* botao);
};

// "Devolução Nota de Saída": how returns of issued invoices are settled.
class PaginaDevolucaoNotaSaida : public EditorPage {
public:
    explicit PaginaDevolucaoNotaSaida(TF_ParametrosVendaDetalhe& editor);
    ~PaginaDevolucaoNotaSaida() override;

    void constroi() override;
    void mostra(int passo) override;
    void novo() override;

    // "Tipo Baixa" is shown only with "Utiliza Abatimento de Título"; its code is kept.
    void DBCheckBox16Click(QObject* Sender);
    // A cancellation code shown on opening the company can no longer be changed here; one
    // typed in this editing stays editable until the editor is shown again.
    void HabilitaCamposCancelamentoNota();
    // The bank account: its key from the company's account with that number, and its name.
    void DBEDT_ContaExit();
    // SEQUENCIAL_CONTA_CORRENTE of the company's account with that number, 0 when none.
    static double retornaContaCorrente(double P_Empresa, double P_NumeroConta);

private:
    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    std::unique_ptr<QObject> conexoes_;
    widgets::DBCheckBox* DBCheckBox16 = nullptr;
};

} // namespace parametros::editor
