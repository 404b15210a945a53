#pragma once

#include "data/Value.h"
#include "parametros/VerificacaoEmpresas.h"
#include "widgets/Form.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QTreeWidget;
class TF_ParametrosVenda;
class TF_ParametrosVendaDetalhe;

namespace data {
class DataSource;
class Query;
}
namespace widgets {
class Button;
}
namespace parametros::editor {
class CatalogoConfiguracoes;
}

// "Verificar empresas": runs the save checks of every company the user may see, without
// storing anything, and lists each company whose stored row its save would refuse, with the
// setting and the message; a line opens the editor of that company at the setting; the list
// is exported to a CSV file.
class TF_ParametrosVendaVerificaEmpresas : public widgets::Form {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaVerificaEmpresas(QWidget* parent = nullptr);
    ~TF_ParametrosVendaVerificaEmpresas() override;

    QTreeWidget* tvRecusas = nullptr;
    QProgressBar* pbVerificacao = nullptr;
    QLabel* lblResumo = nullptr;
    widgets::Button* btnVerificar = nullptr;
    widgets::Button* btnAbrir = nullptr;
    widgets::Button* btnExportar = nullptr;
    widgets::Button* btnFechar = nullptr;

    // Opens the editor of a company at a control, or at a row of a property grid (the list form's).
    std::function<void(const data::Value& empresa, const QString& controle, const QString& grade)> OnAbreConfiguracao;

    // Checks every company (the window's own reading of the list) and lists the refusals; the
    // progress bar moves as the companies are checked.
    void verifica();
    const std::vector<parametros::RecusaEmpresa>& recusas() const { return recusas_; }
    const parametros::RecusaEmpresa* recusaAtual() const;

    void btnVerificarClick(QObject* Sender);
    void btnAbrirClick(QObject* Sender);
    void btnExportarClick(QObject* Sender);

private:
    void listaRecusas();
    const parametros::editor::CatalogoConfiguracoes& catalogo();

    std::vector<parametros::RecusaEmpresa> recusas_;
    bool verificada_ = false;
    std::unique_ptr<data::Query> registroCatalogo_;
    data::DataSource* dsCatalogo_ = nullptr;
    std::unique_ptr<TF_ParametrosVendaDetalhe> editorCatalogo_;
    std::unique_ptr<parametros::editor::CatalogoConfiguracoes> catalogo_;
};
