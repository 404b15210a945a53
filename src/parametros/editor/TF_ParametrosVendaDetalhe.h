#pragma once

#include "data/DataSource.h"
#include "data/Query.h"
#include "framework/TCF_DetailGridXE.h"
#include "parametros/CopiaParametros.h"
#include "parametros/EditorDoRegistro.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QPoint;
class TF_ParametrosVenda;
class TF_ParametrosVendaDetalheCertificadoInspecao;
class TF_ParametrosVendaDetalheFornecedorUF;
class TF_ParametrosVendaDetalheHistoricoDadosAdicionais;

namespace parametros::editor {
class CatalogoConfiguracoes;
class EditorPage;
class LocalizarConfiguracao;
class PaginaICMS;
}

namespace widgets {
class DBLookupComboBox;
class PageControl;
class TabSheet;
}

// "Detalhes Parâmetros Módulo de Vendas": the modal editor of one company's parameters row.
// Its data-bound controls are bound to the list form's data source, so it edits the list's
// current row in place.
class TF_ParametrosVendaDetalhe : public TCF_DetailGridXE, public parametros::EditorDoRegistro {
    Q_OBJECT
public:
    // dsMainTable: the list form's data source of the parameters row.
    explicit TF_ParametrosVendaDetalhe(data::DataSource* dsMainTable, QWidget* parent = nullptr);
    ~TF_ParametrosVendaDetalhe() override;

    data::DataSource* dsMainTable = nullptr;

    // The company selector above the pages.
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    widgets::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    data::Query Q_Empresa;
    data::DataSource* DS_Empresa = nullptr;
    // The scale parameters of this terminal and company.
    data::Query Q_PermiteCamara;
    // The current user's employee record.
    data::Query Q_PermissaoUsuario;
    // The agent types whose agents the company's users see.
    data::Query Q_Permissao_Agente;
    // The customers taking part in the Safe Trace integration.
    data::Query Q_ClientesSafeTrace;
    // The company's notes of the sanitary inspection certificate (cached updates).
    data::Query Q_Certificado_Inspecao;
    data::DataSource* DS_Certificado_Inspecao = nullptr;

    // The sub-dialogs that live as long as the editor (FormCreate to FormDestroy).
    TF_ParametrosVendaDetalheCertificadoInspecao* F_CertificadoInspecao = nullptr;
    TF_ParametrosVendaDetalheHistoricoDadosAdicionais* F_HistoricoDadosAdicionais = nullptr;
    TF_ParametrosVendaDetalheFornecedorUF* F_FornecedorUF = nullptr;

    widgets::PageControl* PageControl1 = nullptr;

    // "Novo a partir de...": saves the row and starts a new one as a copy of a chosen company.
    widgets::SpeedButton* B_NovoAPartirDe = nullptr;
    widgets::MenuItem* NovoAPartirDe1 = nullptr;
    // Says, above the pages, which company a new row is a copy of.
    QLabel* lblCopia = nullptr;

    // A page control or page of the editor by its designed name (null when there is none).
    widgets::PageControl* pageControl(const QString& name) const;
    widgets::TabSheet* page(const QString& name) const;

    void FormCreate(QObject* Sender) override;
    void FormDestroy(QObject* Sender);
    void FormShow(QObject* Sender) override;
    // Runs before every way of closing; CanClose false keeps the window open.
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormClose(QObject* Sender, widgets::CloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    // What "Grava" does before closing: the checks, the pages' lists and the store of the row.
    // False when a check failed (it told the user). A page that must store the row before the
    // user saves (to add a child row that needs it) stores it through this.
    bool gravaRegistro();
    void B_NovoClick(QObject* Sender) override;
    void B_NovoAPartirDeClick(QObject* Sender);
    // A new row that starts as the copy (its columns when shown, its lists when stored).
    void NovoRegistroCopia(data::Query* MTable, parametros::CopiaEmpresa copia);
    // The copy a new row is made from, until it is stored (null otherwise).
    const parametros::CopiaEmpresa* copia() const { return copia_.get(); }
    // The setting the editor goes to once it is shown (vaiParaConfiguracao), by its control's
    // designed name, or the row of the property grid `gradeInicial` (empty: the usual first
    // control). Used once: the next show starts as usual.
    QString controleInicial;
    QString gradeInicial;
    // Goes to a setting by its control's designed name (a property grid's row by the row's
    // name, `grade` naming the grid).
    void vaiParaConfiguracao(const QString& controle, const QString& grade = {});
    // Stores the row, then the note of the automatic block of returns beside it.
    void Grava() override;
    // The row's changes, or the note's.
    bool DadosAlterados() override;
    // "Grava" with all its checks, leaving the window open (gravaRegistro).
    bool gravaSemFechar();
    void PageControl1Change(QObject* Sender);
    void PageControl4Change(QObject* Sender);
    void DBLookupComboBox1CloseUp(QObject* Sender);

    // What the list's save checks read from the editor and do on it.
    data::Value nomeEmpresa() override;
    bool possuiPermissaoAgente(const data::Value& codigoEmpresa) override;
    int planoContasUnificado() override { return plano_contas_unificado; }
    parametros::ContaContabilEditor contaContabilAnt() override;
    parametros::ContaContabilEditor verificaContaContabil(const data::Value& empenho) override;
    void ExisteInconsistenciaNumeroTabela(bool descentralizada, const data::Value& codigoEmpresa) override;
    int quantidadeClientesSafeTrace() override;
    QString textoControle(const QString& coluna) override;
    bool controleTemFoco(const QString& coluna) override;
    void focaControle(const QString& coluna) override;
    void mostraPagina(const QString& pagina) override;
    bool gradeTemFoco(const QString& grade, const QString& linha) override;
    void focaLinhaGrade(const QString& grade, const QString& linha) override;

    // The control bound to a column of the row (null when no page shows it); the tabs not built
    // yet are built, one at a time, until one shows it.
    QWidget* controleDaColuna(const QString& coluna);
    // Builds the controls of the tabs of a top-level page (its designed name), when they are
    // not yet; a tab built after the editor was shown gets the steps of the show it missed
    // and the window's consult mode.
    void constroiAba(const QString& aba);
    // Builds the controls of every tab.
    void constroiTodas();
    // The control of the editor with that designed name, the tabs not built yet being built,
    // one at a time, until one has it (null when none has).
    template <class T>
    T* controleChamado(const QString& nome);
    // The editor's tab of that class (null when it has none); its controls are not built for this.
    template <class T>
    T* pagina() const;
    // Selects every page that holds the widget, outermost first.
    void mostraPaginasDe(QWidget* widget);
    // A page that adds a child row of the company stores a row being inserted first, through
    // the checks and the save of "Grava", and goes on editing it; false when a check refused.
    bool gravaRegistroNovo();

    // The settings of the row that the editor's pages show, as they stand since the last show
    // (built on first use after each show).
    const parametros::editor::CatalogoConfiguracoes& catalogo();
    // "Localizar configuração": the search field above the pages (Ctrl+F).
    parametros::editor::LocalizarConfiguracao* localizar() const { return localizar_; }
    // "Histórico de alterações" (the toolbar's button, Ctrl+H): the change history of the
    // company's row, or of one setting (its column).
    widgets::SpeedButton* B_HistoricoAlteracoes = nullptr;
    void historicoAlteracoes(const QString& coluna = {});
    // The context menu of a setting's control at a point of `widget` (the control or a part of
    // it, a property grid's viewport): the control's own entries and "Histórico de alterações"
    // for that setting; null when the widget shows no setting. The caller owns the menu.
    QMenu* menuDaConfiguracao(QWidget* widget, const QPoint& posicao);
    // Whether `widget` is a setting's control, or the viewport of one, whose context menu offers
    // its history.
    bool ofereceHistorico(const QWidget* widget);

    // The list form whose row the editor edits (the owner of its data source, else its own
    // owner, else the module's list window).
    TF_ParametrosVenda* lista() const;

    // Whether the suite uses the ICMS-ST advance payment (read at each show).
    bool utilizaIcmsStAntecipado() const { return utilizaIcmsStAntecipado_; }

    // For tests and diagnostics.
    bool validaObjetoCustoDaContaContabil() const { return vValidaObjetoCustoDaContaContabil; }
    int permiteEnderecarCamara() const { return permite_enderecar_camara; }

    // "N" or "S": whether the invoicing grid refused a typed code; reset on every show.
    QString vCodigoGradeRejeitado = QStringLiteral("N");

private:
    // The note of the automatic block of returns (the list's second view of the row): changed,
    // and written into the stored row.
    bool observacaoAlterada() const;
    void gravaObservacaoBloqueioDevolucao();
    void releObservacaoBloqueioDevolucao();
    // The stored row read again in place of the one shown (its unsaved changes dropped), the
    // row staying in edit.
    void releRegistro();
    // The save of the row and its note in one transaction.
    void gravaNaTransacao(bool nota);
    // A column whose values the change history masks (a password).
    bool colunaMascarada(const QString& coluna);
    // The client-label print form needs a layout: shows the message and goes to its page.
    bool layoutEtiquetaClienteFaltando();
    void buildPages(QWidget* area);
    void ajustaTamanhoInicial();
    void buildCompanySelector(QWidget* area);
    bool inserting() const;
    // The checks of "Grava" before the save (steps 1 to 7); false when one failed.
    bool verificaGrava();
    parametros::editor::PaginaICMS* paginaICMS() const;
    // Save checks of the shell that need a row column; false when one failed (it told the user).
    bool verificaMultiCTe();
    // The masked edit of the column shows no typed hour (a blank mask counts as empty).
    bool horaEmBranco(const QString& coluna);
    bool verificaContaComObjetoCusto(const QString& ativa, const QString& conta, const QString& objeto,
                                     const QString& mensagemConta, const QString& mensagemObjeto);

    // The steps of the show sequence that belong to pages whose controls other source files
    // build: FormShow calls each with the number of the step, in the sequence's order, and the
    // page does its part of that step (nothing while the page is empty).
    void mostraParametrosGerais(int passo);
    void mostraPedido(int passo);
    void mostraFaturamento(int passo);
    void mostraFrete(int passo);
    void mostraExpedicao(int passo);
    void mostraRecepcao(int passo);
    void mostraICMS(int passo);
    void mostraCreditoCobranca(int passo);
    void mostraCertificadoDevolucao(int passo);
    void mostraIntegracao(int passo);
    // The pages' checks and postings of the save, in its order; a check that fails has told
    // the user and returns false.
    bool gravaFaturamento(int passo);
    bool gravaPedido(int passo);
    bool gravaCreditoCobranca(int passo);
    // The pages' part of closing (their lists still in edit are posted and closed).
    void fechaPaginas();
    // The pages' part of a change of a top-level or nested page, and of "Novo".
    void paginaMudou(widgets::TabSheet* pagina);
    void novoPaginas();
    void mostraPaginas(std::initializer_list<const char*> abas, int passo);
    bool gravaPaginas(std::initializer_list<const char*> abas, int passo);

    std::vector<std::unique_ptr<parametros::editor::EditorPage>> paginas_;
    // The show sequence has run at least once: a tab built since gets what it missed.
    bool mostrou_ = false;
    bool destruindo_ = false;
    // The top-level pages (their designed names) whose tabs are not all built, in their order.
    QStringList abasNaoConstruidas() const;
    // The control bound to a column among the controls under `raiz`; `outro` gets the first one
    // bound to another data source.
    QWidget* controleDaColunaEm(QWidget* raiz, const QString& coluna, QWidget*& outro) const;
    // What the ICMS-ST advance payment switch of the suite said at the last show.
    bool utilizaIcmsStAntecipado_ = false;
    std::unique_ptr<parametros::editor::CatalogoConfiguracoes> catalogo_;
    parametros::editor::LocalizarConfiguracao* localizar_ = nullptr;
    QObject* menuDasConfiguracoes_ = nullptr;
    QSet<const QWidget*> comHistorico_;
    QHash<QString, widgets::PageControl*> pageControls_;
    QHash<QString, widgets::TabSheet*> pages_;

    // The copy waiting for the next new row's show, and the one the new row is made from.
    std::unique_ptr<parametros::CopiaEmpresa> copiaPendente_;
    std::unique_ptr<parametros::CopiaEmpresa> copia_;
    void mostraCopia();

    bool vValidaObjetoCustoDaContaContabil = false;
    int plano_contas_unificado = 0;
    int permite_enderecar_camara = 0;
    QString nomeTerminal;
};

template <class T>
T* TF_ParametrosVendaDetalhe::pagina() const
{
    for (const auto& p : paginas_)
        if (auto* encontrada = dynamic_cast<T*>(p.get()))
            return encontrada;
    return nullptr;
}

template <class T>
T* TF_ParametrosVendaDetalhe::controleChamado(const QString& nome)
{
    if (T* encontrado = findChild<T*>(nome))
        return encontrado;
    for (const QString& aba : abasNaoConstruidas()) {
        constroiAba(aba);
        if (T* encontrado = findChild<T*>(nome))
            return encontrado;
    }
    return nullptr;
}
