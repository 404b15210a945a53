#pragma once

#include "data/Query.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/EditorPage.h"

#include <QString>
#include <memory>
#include <vector>

class QLabel;
class QObject;

namespace widgets {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class SpeedButton;
}

namespace parametros::editor {

// "Integração": the sub-pages "Sistema de Roteirização" (route planner export and import),
// "Sistema Monitoramento" (trip monitoring, one tab per layout), "Safe Trace - Garantia
// Procedência" (with the customers taking part, which are written at once) and "JCOM".
class PaginaIntegracao : public EditorPage {
public:
    explicit PaginaIntegracao(TF_ParametrosVendaDetalhe& editor);
    ~PaginaIntegracao() override;

    void constroi() override;
    void carrega(int passo) override;
    void mostra(int passo) override;

    // Shows the panels and monitoring tabs of the chosen routing and monitoring layouts.
    // Only visibility changes; the stored values stay.
    void cbxLayoutIntegracaoCloseUp(QObject* Sender);
    void TabSheet4Show(QObject* Sender);
    // The three folder choosers; each acts only while the row is being edited.
    void btnCaminhoArquivoExportacaoClick(QObject* Sender);
    void btnCaminhoArquivoImportacaoClick(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void edtCaminhoExportacaoKeyDown(QObject* Sender, int& Key);
    // "Código PGR Padrão": digits, backspace and copy, paste and cut only.
    void dbCodigoPGR_PadraoKeyPress(QObject* Sender, QChar& Key);
    void ckbRealizaIntegracaoSafeTraceClick(QObject* Sender);
    void btnIncluirClienteSafeTraceClick(QObject* Sender);
    void btnExcluirClienteSafeTraceClick(QObject* Sender);

    // The Safe Trace settings and customer list take input only while the integration is on;
    // the values are never cleared here (the save does that).
    void HabilitaIntegracaoSafeTrace(bool flag);
    // Sets one customer's participation in the Safe Trace integration, committed at once.
    void AtualizaClienteSafeTrace(int ativo, const data::Value& codigoCliente);

    // The fixed lists of the layout selectors.
    data::Query Q_LayoutIntegracao;
    data::Query Q_LayoutIntegracaoMonitoramento;
    data::Query Q_TipoMonitoramento;

private:
    void constroiRoteirizacao();
    void constroiMonitoramento();
    void constroiSafeTrace();
    void constroiJCOM();
    // The folder dialog for the column shown in `edit`, while `guarda` is enabled and the row
    // is being edited.
    void escolhePasta(widgets::SpeedButton* guarda, widgets::DBEdit* edit);
    void despesaPedagioExit();
    void autoTextoSafeTraceExit();
    // The name of the Ravex API (ID_API_RAVEX), shown beside its two edits; the row has no
    // column for it.
    void mostraNomeApiRavex();
    bool editando() const;

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    std::unique_ptr<QObject> conexoes_;
    data::DataSource* DS_LayoutIntegracao = nullptr;
    data::DataSource* DS_LayoutIntegracaoMonitoramento = nullptr;
    data::DataSource* DS_TipoMonitoramento = nullptr;
    data::DataSource* DS_ClientesSafeTrace = nullptr;
    bool criado_ = false;
};

// "Multi CTe": the integration with the Multi CT-e service; one switch enables the page and,
// when the user turns it off, empties it.
class PaginaMultiCTe : public EditorPage {
public:
    explicit PaginaMultiCTe(TF_ParametrosVendaDetalhe& editor);
    ~PaginaMultiCTe() override;

    void constroi() override;
    void mostra(int passo) override;

    // Enables or disables the page's eleven controls; `limpa` also empties its columns (the
    // user turned the switch off while editing).
    void HabilitaIntegracaoMultiCTe(bool flag, bool limpa);
    void ckbAtivarIntegracaoMultiCTeClick(QObject* Sender);
    void sbObjetoCustoMultiCteDistribuicaoFinanceiraClick(QObject* Sender);

private:
    void apiExit();
    void categoriaExit(const QString& coluna, const QString& descricao, const QString& mensagem, const char* edit);
    void contaContabilExit();
    void objetoCustoExit();
    void contaContabilClick();
    // The cost-object condition of the account (unified chart): empty when the account is
    // not found, takes no cost centre or has no linked cost objects.
    QString restricaoDaConta(CodeLookup::Parametros& params);
    data::Value empresa() const;

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    bool validaObjetoCustoDaConta_ = true;
};

// "Integração Pré Cadastro Cliente": the values a customer pre-registration starts with. The
// commercial values hang together: customer type → service type → its items → the channel.
class PaginaPreCadastroCliente : public EditorPage {
public:
    explicit PaginaPreCadastroCliente(TF_ParametrosVendaDetalhe& editor);
    ~PaginaPreCadastroCliente() override;

    void constroi() override;
    void carrega(int passo) override;

    void edtTipoClienteExit();
    void edtTipoAtendimentoExit();

    // The last customer type and service type looked up successfully in this editor run
    // (0: none); leaving their edits with the same code does not look it up again.
    double ultimoTipoCliente() const { return vUltimoTipoCliente; }
    double ultimoTipoAtendimento() const { return vUltimoTipoAtendimento; }

    data::Query Q_BuscaCanalVendas;

private:
    void agenteExit();
    void regiaoExit();
    void itemExit(const char* idColumn, const char* descColumn, const char* edit, const QString& sql,
                  const QString& mensagem, bool precisaAtendimento, bool limpaId);
    void metragemExit();
    void funcionariosExit();
    void nivelExit();
    void buscaCanalVendas();
    // The agent typed in the agent edit (0 when empty): regions are those of that agent.
    data::Value agenteDigitado() const;
    bool regioesDoUsuario() const;
    void exigeTipoAtendimento(const char* focar);

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    double vUltimoTipoCliente = 0;
    double vUltimoTipoAtendimento = 0;
};

} // namespace parametros::editor
