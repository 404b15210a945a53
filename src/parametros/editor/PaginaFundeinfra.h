#pragma once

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
class SpeedButton;
}

namespace parametros::editor {

// " Fundeinfra " of "Faturamento": whether a bill to pay is generated for the Fundeinfra
// contribution, and the tax type, supplier, species, local company, ledger account and cost
// object of that bill, its document prefix, due day and collection mode. The descriptions of
// the codes are shown on labels and not stored. The save's account and cost-object checks are
// the editor's.
class PaginaFundeinfra : public EditorPage {
public:
    explicit PaginaFundeinfra(TF_ParametrosVendaDetalhe& editor);
    ~PaginaFundeinfra() override;

    void constroi() override;
    void mostra(int passo) override;
    void paginaMudou(widgets::TabSheet* pagina) override;

    // The page shown: the descriptions of the codes as they stand, without checking them.
    void tbsFundeinfraShow(QObject* Sender);
    // The user's switch: on enables the codes; off disables them and clears the six codes.
    void cbkGerarFundeinfraClick(QObject* Sender);
    // Edits and buttons enabled (and the edits coloured) as told; `limpa` clears the codes.
    void HabilitaFundeinfra(bool status, bool limpa);
    // The cost object: checked against the ledger account under the unified chart of accounts.
    void dbeObjetoCustoExit(QObject* Sender);
    void btnObjetoCustoFundeinfraClick(QObject* Sender);

    // The cost objects the account takes under the unified chart of accounts: the condition
    // appended to a cost-object query (empty when it takes any).
    QString restricaoObjetoCusto() const;

private:
    bool editando() const;
    QLabel* rotuloObjetoCusto() const;

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    std::unique_ptr<QObject> conexoes_;
    widgets::TabSheet* tbsFundeinfra = nullptr;
    widgets::DBCheckBox* cbkGerarFundeinfra = nullptr;
    widgets::DBEdit* dbeObjetoCusto = nullptr;
    widgets::SpeedButton* btnObjetoCustoFundeinfra = nullptr;
};

} // namespace parametros::editor
