#pragma once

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

// "Frete": how the carriers' freight bills (CTRC) become payables and incoming notes, how the
// company's own become receivables and outgoing notes, the electronic bill of lading (CT-e),
// the fiscal operations of freight and the closing of sales freight. Everything is a column of
// the parameters row; the page's behaviour is its code fields and two enable rules.
class PaginaFrete : public EditorPage {
public:
    explicit PaginaFrete(TF_ParametrosVendaDetalhe& editor);
    ~PaginaFrete() override;

    void constroi() override;
    void mostra(int passo) override;

    // "Conhecimento de Transporte Eletrônico": the CT-e settings take input only while checked.
    void DBCheckBox57Click(QObject* Sender);
    void ckbCalcularTaxaEntregaSetorClick(QObject* Sender);
    // The delivery-fee expense takes input only while the fee is calculated by sector; with
    // `limpa`, switching it off clears the expense (the user's click, never the show).
    void HabilitaTaxaEntregaSetor(bool flag, bool limpa = false);

    // The exits of the page's own code checks.
    void edtEmitenteExit();
    void edtInstCobrancaExit();
    void edtDespesaDescargaExit();
    void edtDespesaTaxaEntregaExit();
    void edtAutoTextoEmailExit();

private:
    void constroiControles();
    void despesaExit(const QString& codigo, const QString& descricao, const QString& sequencial, const QString& edit,
                     const QString& naoEncontrada);
    void focaSePossivel(const QString& edit);
    void limpa(const QStringList& colunas);
    CodeLookup* lookup(const QString& edit) const;

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    widgets::DBCheckBox* DBCheckBox57 = nullptr;
    widgets::DBCheckBox* ckbCalcularTaxaEntregaSetor = nullptr;
};

} // namespace parametros::editor
