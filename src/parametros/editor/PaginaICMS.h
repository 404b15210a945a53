#pragma once

#include "data/Query.h"
#include "parametros/EditorDoRegistro.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/EditorPage.h"

#include <QString>
#include <memory>
#include <vector>

class QObject;

namespace widgets {
class DBCheckBox;
class DBEdit;
class SpeedButton;
}

namespace parametros::editor {

// "ICMS": the bill to pay of the ordinary ICMS guide (supplier, commitment, cost object,
// species) and, where the suite uses it, the anticipated ICMS-ST (ledger account, species,
// cost object, local company, suppliers per state, the bill to receive). With the unified
// chart of accounts the commitment and the ST account decide the cost object.
class PaginaICMS : public EditorPage {
public:
    explicit PaginaICMS(TF_ParametrosVendaDetalhe& editor);
    ~PaginaICMS() override;

    void constroi() override;
    void carrega(int passo) override;
    void mostra(int passo) override;

    // The ledger account of the guide's commitment, and the ST bill's account (kept open for
    // the save's checks from the show on).
    data::Query Q_ContaContabil;
    data::Query Q_ContaContabilAnt;

    // The account of the commitment into Q_ContaContabil; with `aplica` its effect on the cost
    // object (filled, cleared) as well as the lock of the cost-object edit and button. The
    // show only sets the lock.
    void verifica_conta_contabil(const data::Value& empenho, bool aplica = true);
    // The same for the ST bill's account number, and CONTA_CONTABIL_ICMSST_ANT := the account.
    void verifica_conta_contabil_st_antecipado(const data::Value& conta, bool aplica = true);
    // What the save's checks read.
    parametros::ContaContabilEditor contaContabilAnt() const;
    parametros::ContaContabilEditor contaContabil() const;

    void b_configurarUFClick(QObject* Sender);
    void DBCheckBox68Click(QObject* Sender);
    void DBcheckIncluiICMSAntecipadoClick(QObject* Sender);
    // The ST account: its search, F3 and exit check.
    void b_empenho_antClick(QObject* Sender);
    void DBEdit85KeyDown(QObject* Sender, int& Key);
    void DBEdit85Exit(QObject* Sender);

private:
    void constroiControles();
    bool unificado() const;
    data::Value empresa() const;
    // Lock (disabled, menu colour) or unlock (enabled, window colour) a cost-object edit and
    // its button.
    void trava(widgets::DBEdit* edit, widgets::SpeedButton* botao, bool travado);
    // Locked while the account (open: it was checked) leaves the cost object no free choice.
    void travaPelaConta(const data::Query& conta, widgets::DBEdit* edit, widgets::SpeedButton* botao);
    // The cost-object searches, restricted by the account.
    QString pesquisaObjetoCustoICMS();
    QString pesquisaObjetoCustoST();
    // The days edit and its label follow "Gerar Título Receber Separado".
    void mostraDiasVencimento(bool visivel);

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    widgets::DBEdit* DBEdit14 = nullptr;
    widgets::DBEdit* DBEdit15 = nullptr;
    widgets::SpeedButton* SpeedButton6 = nullptr;
    widgets::DBEdit* DBEdit85 = nullptr;
    widgets::SpeedButton* b_empenho_ant = nullptr;
    widgets::DBEdit* DBEdit86 = nullptr;
    widgets::SpeedButton* b_objeto_custo = nullptr;
    widgets::SpeedButton* b_configurarUF = nullptr;
    widgets::DBCheckBox* DBCheckBox68 = nullptr;
    widgets::DBCheckBox* DBcheckIncluiICMSAntecipado = nullptr;
};

} // namespace parametros::editor
