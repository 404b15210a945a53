#pragma once

#include "data/Query.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/EditorPage.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QObject;

namespace data {
class DataSource;
}
namespace widgets {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class SpeedButton;
class TabControl;
class TabSheet;
}

namespace parametros::editor {

// "Pedido": the rules of order entry. The upper panel holds the general switches; the pages
// of `pgPedidos` hold the web orders, the price tables, the product cost, Sintegra, the
// automatic cancellation of pending orders (with its exceptions per sales agent), the
// delivery-date table per weekday (general, per sales region or per product line, and the
// users exempt from it), the sales campaign, the hours in which orders may be typed (with
// the users' own hours), the closing of orders and the users allowed to change the shipping
// form. The child lists write their changes to the database as they are made, independently
// of storing the parameters row.
class PaginaPedido : public EditorPage {
public:
    explicit PaginaPedido(TF_ParametrosVendaDetalhe& editor);
    ~PaginaPedido() override;

    void constroi() override;
    void carrega(int passo) override;
    void mostra(int passo) override;
    bool grava(int passo) override;
    void fecha() override;

    // Handlers.
    void TabSheet7Show(QObject* Sender);
    void chkEspecieCobrancaClick(QObject* Sender);
    void chkTabelaPrecoDescentralizadaClick(QObject* Sender);
    void chkCancelarAutPedidosClick(QObject* Sender);
    void edtHorarioCancelamentoPedidoPropertiesValidate(QObject* Sender, QString& DisplayValue, QString& ErrorText,
                                                        bool& Error);
    void edtHorarioCancelamentoPedidoExit(QObject* Sender);
    void btnAdicionarExcecaoAgenteClick(QObject* Sender);
    void btnExcluirExcecaoAgenteClick(QObject* Sender);
    void cxDBCheckBox1PropertiesEditValueChanged(QObject* Sender);
    void tabControlDataEntregaChange(QObject* Sender);
    void btnAdicionarExcecaoRegiaoVendaClick(QObject* Sender);
    void btnExcluirExcecaoRegiaoVendaClick(QObject* Sender);
    void cxGridDataEntregaPedidoDBTVEditKeyDown(QObject* Sender, int& Key);
    void Q_TabelaHorariosDataEntregaBeforePost(data::DataSet& DataSet);
    void SpeedButton45Click(QObject* Sender);
    void SpeedButton46Click(QObject* Sender);
    void dbchkAtivaHorarioClick(QObject* Sender);
    void btnAdicionarHorarioPedidoClick(QObject* Sender);
    void btnAtualizaHorarioPedidoClick(QObject* Sender);
    void btnExcluirHorarioPedidoClick(QObject* Sender);
    void Q_ExcecoesUsuarioPedidosBeforePost(data::DataSet& DataSet);
    void ckbUtilizaNotificacaoLiberacaoPrecoClick(QObject* Sender);
    void ckbContaCorrenteFlexUtilizaClick(QObject* Sender);
    void dbchk_bloqueia_formaexpedicaoClick(QObject* Sender);
    void btn_adicionarUsuarioExpedicaoClick(QObject* Sender);
    void btn_ExcluirUsuarioExpedicaoClick(QObject* Sender);
    void Q_UsuarioFormaExpedicaoAfterOpen(data::DataSet& DataSet);

    // Enable routines: they set the state of controls only; the handlers of the user's clicks
    // clear what a switch turned off leaves behind.
    void HabilitaValidacaoDataEntrega();
    void HabilitaHorarioDigitacao();
    void HabilitaNotificacaoLiberacaoPreco();
    void HabilitaUsuariosFormaExpedicao();
    // Rebuilds the tab strip of the delivery dates from the database and selects the tab of
    // the given region or line (the general tab when none has it).
    void CarregaAbasDataEntrega(int sequencial);

    // The child lists of the company (each with its data source "DS_" + name without "Q_").
    data::Query Q_ExcecaoPorAgenteVendas;
    data::Query Q_TabelaHorariosDataEntrega;
    data::Query Q_DescricaoAbaDataEntrega;
    data::Query Q_ExcecoesUsuarioDataEntrega;
    data::Query Q_ExcecoesUsuarioPedidos;
    data::Query Q_UsuarioFormaExpedicao;

    // The region or line of the selected date tab (0 for "Geral").
    int sequencialAbaDataEntrega() const;

private:
    void constroiPainelSuperior();
    void constroiPaginas();
    void constroiCancelamento();
    void constroiDataEntrega();
    void constroiHorarioDigitacao();
    void constroiFormaExpedicao();
    void ligaHandlers();
    void configuraLista(data::Query& query, const QString& nome, const QStringList& sql, const QString& tabela,
                        const QString& colunaId, const QString& sequencia);
    data::Value empresa() const;
    QString empresaTexto() const;
    bool validaDataEntregaAtiva() const;
    void habilitaTipoValidacao();
    void postaSemana();
    // Runs the hours-exception dialog on the list with one of the frame's entry operations.
    void abreExcecaoHorario(int operacao);
    // Adds a user chosen in the search to a user list, and stores it.
    void adicionaUsuario(data::Query& lista, const QString& pesquisa);

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    std::unique_ptr<QObject> conexoes_;
    std::vector<data::DataSource*> fontes_;
    // The region or line of each tab of the strip, in the strip's order.
    std::vector<int> sequenciaisAbas_;

    // The editor's own controls; the window deletes them after its pages.
    QPointer<widgets::TabSheet> TabSheet7;
    widgets::DBCheckBox* chkEspecieCobranca = nullptr;
    widgets::DBCheckBox* chkTabelaPrecoDescentralizada = nullptr;
    widgets::DBCheckBox* chkCancelarAutPedidos = nullptr;
    widgets::DBEdit* edtHorarioCancelamentoPedido = nullptr;
    widgets::DBCheckBox* ckbValidarDataEntregaPedido = nullptr;
    widgets::DBRadioGroup* rdgTipoValidacaoData = nullptr;
    widgets::TabControl* tabControlDataEntrega = nullptr;
    widgets::DBGrid* cxGridDataEntregaPedidoDBTV = nullptr;
    widgets::SpeedButton* btnAdicionarExcecaoRegiaoVenda = nullptr;
    widgets::SpeedButton* btnExcluirExcecaoRegiaoVenda = nullptr;
    widgets::DBCheckBox* dbchkAtivaHorario = nullptr;
    widgets::DBCheckBox* ckbUtilizaNotificacaoLiberacaoPreco = nullptr;
    widgets::DBCheckBox* ckbContaCorrenteFlexUtiliza = nullptr;
    widgets::DBCheckBox* dbchk_bloqueia_formaexpedicao = nullptr;
};

} // namespace parametros::editor
