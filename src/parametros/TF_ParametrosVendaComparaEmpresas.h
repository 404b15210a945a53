#pragma once

#include "data/Value.h"
#include "parametros/ComparacaoEmpresas.h"
#include "widgets/Form.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TF_ParametrosVendaDetalhe;

namespace data {
class Connection;
class DataSource;
class Query;
}
namespace widgets {
class Button;
}
namespace parametros::editor {
class CatalogoConfiguracoes;
}

namespace parametros {

// The lines of a comparison, grouped by tab and page in the editor's order: the settings that
// differ (every setting with `todas`), with their captions and both values as the editor shows
// them; then the columns that no control shows; then the rows of the company lists that differ.
// `abas`: the captions of the editor's top-level pages, in their order.
std::vector<LinhaRelatorio> linhasComparacao(const Comparacao& comparacao, const editor::CatalogoConfiguracoes& catalogo,
                                             const QStringList& abas, bool todas);

} // namespace parametros

// "Comparar empresas": two companies' parameters side by side, the settings that differ
// grouped by tab and page, exported to a CSV file, each opened in the editor of either company.
class TF_ParametrosVendaComparaEmpresas : public widgets::Form {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaComparaEmpresas(data::Connection& db, QWidget* parent = nullptr);
    ~TF_ParametrosVendaComparaEmpresas() override;

    QComboBox* cbxEmpresaA = nullptr;
    QComboBox* cbxEmpresaB = nullptr;
    widgets::Button* btnComparar = nullptr;
    QCheckBox* chkTodas = nullptr;
    QTreeWidget* tvComparacao = nullptr;
    QLabel* lblResumo = nullptr;
    widgets::Button* btnExportar = nullptr;
    widgets::Button* btnAbrirA = nullptr;
    widgets::Button* btnAbrirB = nullptr;
    widgets::Button* btnFechar = nullptr;

    // Opens the editor of a company at a control, or at a row of a property grid (the list form's).
    std::function<void(const data::Value& empresa, const QString& controle, const QString& grade)> OnAbreConfiguracao;

    // Fills the company choices: the first is `atual` (when the user may see it), the second
    // the next company.
    void preparaEmpresas(const data::Value& atual);
    // Compares the chosen companies and lists the result.
    void compara();
    // Writes the lines listed now as a CSV file; false (after saying why) when it cannot.
    bool exportaCsv(const QString& caminho);

    const std::vector<parametros::LinhaRelatorio>& linhas() const { return linhas_; }
    // The line of the current item of the tree (null on a group).
    const parametros::LinhaRelatorio* linhaAtual() const;

    void btnCompararClick(QObject* Sender);
    void chkTodasClick(QObject* Sender);
    void btnExportarClick(QObject* Sender);
    void btnAbrirClick(QObject* Sender);

private:
    void listaLinhas();
    void habilitaAbrir();
    const parametros::editor::CatalogoConfiguracoes& catalogo();

    data::Connection& db_;
    std::unique_ptr<parametros::Comparacao> comparacao_;
    std::vector<parametros::LinhaRelatorio> linhas_;
    // The editor's declared controls, built once (never shown, bound to a row of its own), read
    // for the captions, pages and value texts.
    std::unique_ptr<data::Query> registroCatalogo_;
    data::DataSource* dsCatalogo_ = nullptr;
    std::unique_ptr<TF_ParametrosVendaDetalhe> editorCatalogo_;
    std::unique_ptr<parametros::editor::CatalogoConfiguracoes> catalogo_;
};
