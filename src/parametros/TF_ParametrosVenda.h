#pragma once

#include "data/DataSource.h"
#include "data/Query.h"
#include "framework/TCF_EntryGridXE.h"

#include <QString>
#include <functional>
#include <memory>

class QFrame;
class TCF_DetailGridXE;

namespace widgets {
class DBTableView;
}

// "Parâmetros Módulo de Vendas": the list of the companies that have sales parameters. Its
// dataset MainTable holds the parameters row that the editor edits in place; its handlers give
// a new row its values and write a posted row back.
class TF_ParametrosVenda : public TCF_EntryGridXE {
    Q_OBJECT
public:
    explicit TF_ParametrosVenda(QWidget* parent = nullptr);
    ~TF_ParametrosVenda() override;

    QFrame* cxGridParametros = nullptr;
    widgets::DBTableView* cxGridParametrosDBTV = nullptr;

    // The company's row read a second time, for OBSERVACAO (which MainTable does not read);
    // the editor opens and stores it, the save reads it.
    data::Query Q_ObservacaoBloqueioDevolucao;
    data::DataSource* DS_ObservacaoBloqueioDevolucao = nullptr;

    // "Novo a partir de..." and "Comparar empresas", beside the frame's commands.
    widgets::SpeedButton* btnNovoAPartirDe = nullptr;
    widgets::SpeedButton* btnCompararEmpresas = nullptr;
    // "Verificar empresas" (TF_ParametrosVendaVerificaEmpresas.cpp).
    widgets::SpeedButton* btnVerificarEmpresas = nullptr;
    // "Exportar parâmetros..." and "Importar parâmetros..." (TF_ParametrosVendaExportacao.cpp).
    widgets::SpeedButton* btnExportarParametros = nullptr;
    widgets::SpeedButton* btnImportarParametros = nullptr;

    void btnNovoClick(QObject* Sender);
    void btnNovoAPartirDeClick(QObject* Sender);
    void btnCompararEmpresasClick(QObject* Sender);
    void btnVerificarEmpresasClick(QObject* Sender);
    void btnExportarParametrosClick(QObject* Sender);
    void btnImportarParametrosClick(QObject* Sender);
    // Starts a new company from a file of "Exportar parâmetros...": the editor opens on it as on
    // a copy; nothing is stored until its save. A file that cannot be taken whole is refused with
    // each reason.
    void ImportaArquivoParametros(const QString& caminho);
    // Opens the editor of a company's row, as "Altera" does, with the focus on a control (or a
    // row of a property grid) and the pages that hold it selected.
    void AlteraNaConfiguracao(const data::Value& empresa, const QString& controle, const QString& grade);
    void btnAlteraClick(QObject* Sender);
    void btnExcluiClick(QObject* Sender);
    void btnLocalizaClick(QObject* Sender);
    void cxGridParametrosDBTVDblClick(QObject* Sender);
    void FormCreate(QObject* Sender);
    // Reads the user's rights on the screen (NO_Insert, NO_Delete), then the list.
    void FormShow(QObject* Sender);
    // Also "Novo a partir de...", which inserts.
    void HabilitaBotoes() override;

    void MainTableAfterOpen(data::DataSet& DataSet) override;
    void MainTableAfterInsert(data::DataSet& DataSet);
    // The checks of the row as a whole and the database jobs kept in step with it, before the
    // row is stored; a refusal shows its message and aborts silently.
    void MainTableBeforePost(data::DataSet& DataSet);
    void MainTableAfterPost(data::DataSet& DataSet) override;
    void Q_ObservacaoBloqueioDevolucaoBeforeOpen(data::DataSet& DataSet);

    // True when the suite's invoicing calculation method is METODO_M.
    bool Fn_CalculoFaturamentoMetodoM();
    // A value read by a lookup, as a number: 0 when it is null or not a number.
    double VarParaNumero(const data::Value& valor);

    // The DANFE additional data as the current editor's memo holds it; the row's own text when
    // no editor (or no such memo) is open.
    QString TextoDadosAdicionaisDanfe() const;

protected:
    // A new editor of one company's row (TF_ParametrosVendaDetalhe), owned by `owner` (null:
    // owned by the application). A derived list may return null: new and alter then say that
    // the editor is not available.
    virtual std::unique_ptr<TCF_DetailGridXE> CriaEditor(QWidget* owner);

private:
    // A command the user has no right to: the message and the silent abort.
    void recusaSemPermissao(bool semPermissao, const QString& operacao);
    // Makes the editor the current one, runs the command on it and releases it, also when the
    // command fails.
    void executaNoEditor(std::unique_ptr<TCF_DetailGridXE> editor, const std::function<void(TCF_DetailGridXE&)>& comando);
    // A new row inserted in the editor; the list is read again afterwards, on the stored row.
    void insereNoEditor(std::unique_ptr<TCF_DetailGridXE> editor, const std::function<void(TCF_DetailGridXE&)>& comando);
    // The editor for the new and alter commands; tells the user and ends the command when the
    // module has none.
    std::unique_ptr<TCF_DetailGridXE> editorObrigatorio(QWidget* owner);
};
