#pragma once

#include "data/DataSet.h"
#include "data/Query.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/EditorPage.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QObject;

namespace widgets {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
class MenuItem;
class PageControl;
class PopupMenu;
class SpeedButton;
}

namespace parametros::editor {

// "Crédito e Cobrança": automatic blocking and unblocking of customers, the jobs of the largest
// accumulated debt and exposure, the credit-analysis permissions with the approval levels, the
// users of the collection follow-up and the due-date reminder. The four child lists of the
// page write each change to the database at once, independently of storing the row.
class PaginaCreditoCobranca : public EditorPage {
public:
    explicit PaginaCreditoCobranca(TF_ParametrosVendaDetalhe& editor);
    ~PaginaCreditoCobranca() override;

    void constroi() override;
    void carrega(int passo) override;
    void mostra(int passo) override;
    bool grava(int passo) override;
    void fecha() override;

    // The block routine the overdue-blocking job runs when none was typed.
    static QString rotinaPadrao();

    // ---- child lists
    // The company's users allowed to request or approve credit.
    data::Query Q_AnaliseCredito;
    data::DataSource* DS_AnaliseCredito = nullptr;
    // The approval levels, shared by every company.
    data::Query Qr_Alcada_Limite_Credito;
    data::DataSource* DS_Alcada_Limite_Credito = nullptr;
    // The users authorised in the current level.
    data::Query Qr_Alcada_Limite_Credito_Usuario;
    data::DataSource* DS_Alcada_Limite_Credito_Usuario = nullptr;
    // The operations of a level's user ("A" approval, "V" endorsement), in memory.
    data::DataSet QR_TipoOperacao;
    // The company's users who may delete other users' follow-up comments.
    data::Query QParametroUsuarioCobranca;
    data::DataSource* DS_ParametroUsuarioCobranca = nullptr;

    // "S" after the user typed in the authorised-users grid was refused: the cell's check does
    // not run again until the text changes, a user row is inserted or one is posted.
    QString vUsuarioAlcadaRejeitado = QStringLiteral("N");

    // ---- switches (each sets the states of the controls it governs; run on show too)
    void chkAtivarControlePontualidadeClick(QObject* Sender);
    void chkAtivarBloqueioInadimplenciaClick(QObject* Sender);
    void chkAlteraSituacaoInadimplenciaClick(QObject* Sender);
    void chkAtivarBloqueioInatividadeClick(QObject* Sender);
    void chkAlterarSituacaoInatividadeClick(QObject* Sender);
    void chkDesbloqueioIndadimplenciaClick(QObject* Sender);
    void chkAlterarSituacaoDesbloqueioClick(QObject* Sender);
    void DBCheckBox10Click(QObject* Sender);
    void validarBotaoMaiorAcumulo();
    void chkAtivarAcumuloMECClick(QObject* Sender);
    void chkAtivarControleAnaliseClick(QObject* Sender);
    void DBPermiteOutroExcluirClick(QObject* Sender);
    void chkJobClick(QObject* Sender);

    // ---- "Rotina" of the overdue blocking: the default on entry, the name check on exit
    void edtRotinaInadimplenciaEnter(QObject* Sender);
    void edtRotinaInadimplenciaExit(QObject* Sender);
    // ---- the six execution hours: blanks become zeros, the hour goes to its number column
    void edtHoraExit(QObject* Sender);

    // ---- sub-dialogs
    void btn_EmpresasClick(QObject* Sender);
    void btn_ReprocessarClick(QObject* Sender);
    void btn_ReprocessarMECClick(QObject* Sender);

    // ---- "Análise Crédito"
    void EvAtivaAnaliseCreditoChange(QObject* Sender);
    void RG_AlcadaParaAprovacaoClick(QObject* Sender);
    // The levels panel shown iff flag is 1 (then the permissions hide their "Aprovar"); the
    // levels are reloaded while it shows.
    void HabilitaAlcadaAprovacao(int flag);
    void SpB_CopiarRegrasAnaliseCreditoClick(QObject* Sender);
    void CopiaRegrasAnaliseCredito(int alcada, int desbloqueioInativos, int desbloqueioInadimplentes,
                                   const data::Value& empresa);
    void btnAdicionaAnaliseCreditoClick(QObject* Sender);
    void EvExcluirAnaliseCredityoClick(QObject* Sender);

    // Levels grid: "Ad&iciona", "Modi&fica", "Excl&ui"; users grid: "Ad&iciona", "Excl&ui".
    void MenuItem4Click(QObject* Sender);
    void MenuItem5Click(QObject* Sender);
    void MenuItem6Click(QObject* Sender);
    void MenuItem7Click(QObject* Sender);
    void MenuItem9Click(QObject* Sender);
    // Adds a user to the current level through the search.
    void IncluiUsuarioAlcada();
    // The "Usuário" cell: a change, its check.
    void View_UsuarioAutorizadosUSUARIOPropertiesEditValueChanged();
    void View_UsuarioAutorizadosUSUARIOPropertiesValidate(QString& text);
    void View_UsuarioAutorizadosOPERACAOPropertiesCloseUp();
    // Another level with a common value (both ends inside): the warning and abort.
    void ValidaFaixaAlcada(data::DataSet& level);
    // The name must be an employee's database user, once in the level.
    void ValidaUsuarioAlcada(const QString& usuario);

    // ---- "Acompanhamento de Cobrança"
    void btn_Add_UsuarioClick(QObject* Sender);
    void btn_Del_UsuarioClick(QObject* Sender);

private:
    void constroiBloqueio();
    void constroiMaiorAcumulo();
    void constroiAnaliseCredito();
    void constroiCobranca();
    void constroiLembrete();
    void criaListas();
    void ligaRegras();
    // Every switch's rule, as the row now is (show steps).
    void aplicaRegras();

    data::Value empresa() const;
    bool registroEditando() const;
    // Stores a parameters row being altered through the editor's save and puts it back into edit.
    void gravaRegistroAlterado();
    void reabreUsuarioCobranca();
    void reabreAlcadas();

    void enable(const char* name, bool enabled) const;
    void enableWithColor(const char* name, bool enabled) const;
    widgets::DBCheckBox* check(const char* name) const;

    std::vector<std::unique_ptr<CodeLookup>> lookups_;
    std::unique_ptr<QObject> conexoes_;
    // The tab's page (kept: the editor's page table goes before its tabs when it is destroyed).
    QPointer<QWidget> aba_;
    QPointer<widgets::PageControl> pgCreditoCobranca;
    QWidget* Pn_AlcadaParaAprovacao = nullptr;
    widgets::DBGrid* gridAnaliseCredito = nullptr;
    widgets::DBGrid* Grid_Alcadas = nullptr;
    widgets::DBGrid* Grid_UsuarioAutorizados = nullptr;
    widgets::DBGrid* gridUsuarioCobranca = nullptr;
};

} // namespace parametros::editor
