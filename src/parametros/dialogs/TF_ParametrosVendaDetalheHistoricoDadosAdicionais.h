#pragma once

#include "data/DataSource.h"
#include "data/Query.h"
#include "data/Value.h"
#include "framework/TCF_DetailGridXE.h"

#include <optional>

class QFrame;
class QPlainTextEdit;

namespace widgets {
class DBMemo;
class DBTableView;
}

// "Detalhe Vendas  Histórico Dados Adicionais": the earlier versions of a company's invoice
// additional-data text (DADOS_ADICIONAIS_DANFE), newest first, read from the suite's change
// log. "Retornar" brings the chosen version back into the parameters row being edited; the
// window edits no record of its own.
class TF_ParametrosVendaDetalheHistoricoDadosAdicionais : public TCF_DetailGridXE {
    Q_OBJECT
public:
    // dsParametros: the data source of the parameters row being edited. The editor's memo of
    // the text is looked for among the children of parent (the editor window).
    explicit TF_ParametrosVendaDetalheHistoricoDadosAdicionais(data::DataSource* dsParametros,
                                                                QWidget* parent = nullptr);

    data::DataSource* dsParametros = nullptr;
    data::Query Q_historico;
    data::DataSource* DS_historico = nullptr;
    widgets::DBTableView* cxGrid1DBTableView1 = nullptr;

    // Reopens the list with the company's versions (EMPRESA := the code as text) and shows
    // the window modally.
    void abre(const data::Value& codigoEmpresa);

    // The selected version becomes the text of the additional-data memo, then the window
    // closes; the frame's save is not run.
    void B_GravaClick(QObject* Sender) override;
    void cxGrid1DBTableView1DblClick(QObject* Sender);

    // The pop-up memo showing the whole text of the selected version (Alt+Down or F4 in the
    // "Texto Gravado" column; hovering a cell shows it as a tip).
    void mostraVersaoCompleta();
    QFrame* popupVersao() const { return popupVersao_; }
    QPlainTextEdit* memoVersao() const { return memoVersao_; }

private:
    // The editor's memo bound to DADOS_ADICIONAIS_DANFE; null while no page shows it.
    widgets::DBMemo* memoDadosAdicionais() const;
    // The text of the selected version; none when the list is empty.
    std::optional<QString> versaoSelecionada() const;

    QFrame* popupVersao_ = nullptr;
    QPlainTextEdit* memoVersao_ = nullptr;
};
