#pragma once

#include "parametros/editor/EditorPage.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class QLabel;
class QObject;

namespace widgets {
class DBEdit;
class Edit;
class SpeedButton;
}

namespace parametros::editor {

class CodeLookup;

// "Estoque": the commercial stock quota, and a block of ten per-product warehouse slots that
// is built hidden and disabled and never shown; each slot's warehouse code is bound to its
// column ALMOXARIFADO_PRODUTO_N, so that the setting is found and compared as any other.
class PaginaEstoque : public EditorPage {
public:
    explicit PaginaEstoque(TF_ParametrosVendaDetalhe& editor);
    ~PaginaEstoque() override;

    void constroi() override;

    static constexpr int kSlots = 10;

    // One slot of the hidden block: label, warehouse code, lookup button, the warehouse's
    // name and its company's database link.
    struct SlotAlmoxarifado {
        int numero = 0;  // 1 to 10
        widgets::Edit* rotulo = nullptr;
        widgets::DBEdit* codigo = nullptr;
        widgets::SpeedButton* botao = nullptr;
        QLabel* nome = nullptr;
        QLabel* dbLink = nullptr;
    };

    // btnAlmoxarifadoProdutoNNClick: while enabled, pick a warehouse for slot N; the code goes
    // into ALMOXARIFADO_PRODUTO_N and the edit, then the exit check runs.
    void btnAlmoxarifadoProdutoClick(int numero);
    // edtAlmoxarifadoProdutoNNExit: shows the warehouse's name and database link, or refuses
    // an unknown code (no abort).
    void edtAlmoxarifadoProdutoExit(int numero);
    const SlotAlmoxarifado& slot(int numero) const { return slots_.at(numero - 1); }

private:
    void constroiSlots();
    QString colunaAlmoxarifado(int numero) const;

    std::array<SlotAlmoxarifado, kSlots> slots_{};
    // The slots' warehouses described by name where settings are listed (no handlers).
    std::vector<std::unique_ptr<CodeLookup>> descricoes_;
};

} // namespace parametros::editor
