/*
 * Lists the logged versions of one company's DADOS_ADICIONAIS_DANFE text and puts a chosen one
 * back into the parameters row being edited. The constructor prepares the query, the grid and the
 * pop-up memo; abre binds the company, opens the query and runs the window modally. The current
 * record of Q_historico is the shared state: versaoSelecionada reads it for both the pop-up and
 * B_GravaClick. B_GravaClick writes through the editor's memo when there is one and straight into
 * the row otherwise, leaving the row in edit without posting it.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheHistoricoDadosAdicionais.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "module/Helpers.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Matched against the memo's field name and used to write the row directly. The query repeats the
// name as a literal, so the two must change together.
const QString kDadosAdicionaisDanfe = QStringLiteral("DADOS_ADICIONAIS_DANFE");
// Must equal the alias given to VALOR_ATUAL in the query; the grid column, the tip and
// versaoSelecionada find the text by it.
const QString kVersao = QStringLiteral("VERSAO");

// Virtual key codes of the keys that open the pop-up memo.
constexpr int kVkDown = 40;
constexpr int kVkF4 = 115;

// Size of the pop-up memo of the "Texto Gravado" column.
constexpr int kPopupWidth = 436;
constexpr int kPopupHeight = 160;

// Shows the whole text of a "Texto Gravado" cell as the tip of the cell under the mouse.
class VersaoTipFilter : public QObject {
public:
    // The grid is also the filter's parent, so the filter is deleted with it and grid_ cannot
    // outlive its object.
    explicit VersaoTipFilter(widgets::DBGrid* grid) : QObject(grid), grid_(grid) {}

    // Consumes tip requests on the viewport, so the grid's own tips do not appear as well; other
    // events pass on untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip || watched != grid_->viewport())
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        // The event's position is already in viewport coordinates, which is what indexAt expects,
        // because the filter sits on the viewport and not on the grid.
        const QModelIndex index = grid_->indexAt(help->pos());
        widgets::DBGridColumn* column = grid_->column(index.column());
        data::Field* field = column ? column->field() : nullptr;
        // Outside the cells, or over another column, a tip left from a previous cell is taken
        // down.
        if (!field || column->fieldName().compare(kVersao, Qt::CaseInsensitive) != 0) {
            QToolTip::hideText();
            return true;
        }
        // Reads the row under the mouse, which need not be the selected one. The view's row number
        // serves as the data set's, so both must keep the same order.
        const QString text = grid_->dataSet()->valueAt(index.row(), field->index()).toText();
        // The cell's rectangle makes Qt hide the tip once the mouse leaves that cell; an empty
        // text shows no tip.
        QToolTip::showText(help->globalPos(), text, grid_->viewport(), grid_->visualRect(index));
        return true;
    }

private:
    widgets::DBGrid* grid_;
};

} // namespace

TF_ParametrosVendaDetalheHistoricoDadosAdicionais::TF_ParametrosVendaDetalheHistoricoDadosAdicionais(
    data::DataSource* dsParametros, QWidget* parent)
    : TCF_DetailGridXE(parent), dsParametros(dsParametros), Q_historico(&module::DBXConnection())
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheHistoricoDadosAdicionais"));
    setCaption(QStringLiteral("Detalhe Vendas  Histórico Dados Adicionais"));
    resize(720, 380);

    Q_historico.name = QStringLiteral("Q_historico");
    // The log identifies the row by a text key: for company 5 the condition compares CHAVE_TABELA
    // with 'CODIGO_EMPRESA: 5'. The spacing of that prefix must match the log's, or no entry is
    // found.
    Q_historico.sql().setLines(
        {QStringLiteral(" SELECT /*PRG 8882*/ USUARIO, DATA_ALTERACAO, SUBSTR(VALOR_ATUAL,1,255) VALOR_ANTERIOR, VALOR_ATUAL "
                        "VERSAO FROM ZEBLO.PARAMETRO_LOG WHERE NOME_TABELA = 'ZEBLO_VEN.PARAMETROS' AND NOME_CAMPO = "
                        "'DADOS_ADICIONAIS_DANFE' AND CHAVE_TABELA = 'CODIGO_EMPRESA: '||:EMPRESA ORDER BY DATA_ALTERACAO "
                        "DESC")});
    DS_historico = new data::DataSource(&Q_historico, this);
    DS_historico->setObjectName(QStringLiteral("DS_historico"));

    // The frame's buttons are reused: nothing is inserted here, so B_Novo is hidden, and B_Grava
    // becomes the restore command through the override of B_GravaClick.
    B_Novo->setVisible(false);
    B_Grava->setCaption(QStringLiteral("&Retornar Observação para o Valor Selecionado"));
    // The caption is longer than the toolbar's standard button.
    B_Grava->setFixedWidth(B_Grava->fontMetrics().horizontalAdvance(B_Grava->text()) + 24);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    cxGrid1DBTableView1 = new widgets::DBTableView(clientArea(), QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setReadOnly(true);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1DBTableView1->setDataSource(DS_historico);
    cxGrid1DBTableView1->addColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 110);
    cxGrid1DBTableView1->addColumn(QStringLiteral("DATA_ALTERACAO"), QStringLiteral("Data Alteração"), 130);
    // Each entry of the log holds the text as that change stored it (VALOR_ATUAL), not the
    // text before it.
    cxGrid1DBTableView1->addColumn(kVersao, QStringLiteral("Texto Gravado"), 436);
    cxGrid1DBTableView1->OnDblClick = [this](QObject* sender) { cxGrid1DBTableView1DblClick(sender); };
    // F4 (115) opens the memo by itself, Down (40) only together with Alt, so plain Down stays
    // free for moving through the list. Key is zeroed once the pop-up is to open, the mark of a
    // key already handled.
    cxGrid1DBTableView1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers Shift) {
        const bool abre = Key == kVkF4 || (Key == kVkDown && Shift.testFlag(Qt::AltModifier));
        widgets::DBGridColumn* column = cxGrid1DBTableView1->column(cxGrid1DBTableView1->selectedIndex());
        if (abre && column && column->fieldName() == kVersao) {
            Key = 0;
            mostraVersaoCompleta();
        }
    };
    cxGrid1DBTableView1->viewport()->installEventFilter(new VersaoTipFilter(cxGrid1DBTableView1));
    layout->addWidget(cxGrid1DBTableView1);
    ActiveControl = cxGrid1DBTableView1;

    // As a Qt::Popup window it closes by itself on a click outside it; as a child of the dialog it
    // is built once and reused for each version shown.
    popupVersao_ = new QFrame(this, Qt::Popup);
    popupVersao_->setObjectName(QStringLiteral("popupVersao"));
    popupVersao_->setFrameShape(QFrame::Box);
    popupVersao_->resize(kPopupWidth, kPopupHeight);
    auto* popupLayout = new QVBoxLayout(popupVersao_);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    memoVersao_ = new QPlainTextEdit(popupVersao_);
    memoVersao_->setObjectName(QStringLiteral("memoVersao"));
    memoVersao_->setReadOnly(true);
    memoVersao_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    popupLayout->addWidget(memoVersao_);
}

// Closing first makes each call read the log again with the new company, so one instance can be
// opened repeatedly. The code is bound as text because the query concatenates it into the key.
void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::abre(const data::Value& codigoEmpresa)
{
    Q_historico.close();
    Q_historico.paramByName(QStringLiteral("EMPRESA")).setAsString(codigoEmpresa.toText());
    Q_historico.open();
    ShowModal();
}

// The optional keeps two cases apart: no entry at all gives none, while an entry whose text is
// empty gives an empty string, which is a version that can be restored.
std::optional<QString> TF_ParametrosVendaDetalheHistoricoDadosAdicionais::versaoSelecionada() const
{
    if (!Q_historico.active() || Q_historico.isEmpty())
        return std::nullopt;
    return Q_historico.fieldByName(kVersao).asString();
}

// Searches the editor at all depths and returns the first memo bound to the field, ignoring case.
// It searches at each use, so a page created or removed meanwhile is taken into account.
widgets::DBMemo* TF_ParametrosVendaDetalheHistoricoDadosAdicionais::memoDadosAdicionais() const
{
    QWidget* editor = parentWidget();
    if (!editor)
        return nullptr;
    for (widgets::DBMemo* memo : editor->findChildren<widgets::DBMemo*>())
        if (memo->dataField().compare(kDadosAdicionaisDanfe, Qt::CaseInsensitive) == 0)
            return memo;
    return nullptr;
}

void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::B_GravaClick(QObject*)
{
    // An empty list has no version to bring back: the text being edited stays as it is.
    if (const std::optional<QString> versao = versaoSelecionada()) {
        if (widgets::DBMemo* memo = memoDadosAdicionais()) {
            // The row goes into edit first: starting the edit reloads the memo from the row.
            if (data::Field* campo = memo->field(); campo && !campo->dataSet().editing())
                campo->dataSet().edit();
            memo->setPlainText(*versao);
            // Handed to the row at once, as when the user leaves the memo after typing, so
            // that closing the editor asks about it like any other change.
            memo->commitPending();
        } else {
            // Without a memo the row itself is changed. If there is no active row the exception
            // leaves before Close, so the window stays open with the selection intact.
            data::DataSet* row = dsParametros ? dsParametros->dataSet() : nullptr;
            if (!row || !row->active())
                throw data::DataSetError(QStringLiteral("Nenhum registro de parâmetros em edição"));
            if (!row->editing())
                row->edit();
            row->fieldByName(kDadosAdicionaisDanfe).setAsString(*versao);
        }
    }
    Close();
}

// Goes through the button instead of calling B_GravaClick, so a double click takes the same path
// as pressing it.
void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::cxGrid1DBTableView1DblClick(QObject*)
{
    B_Grava->Click();
}

void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::mostraVersaoCompleta()
{
    const std::optional<QString> versao = versaoSelecionada();
    if (!versao)
        return;
    memoVersao_->setPlainText(*versao);
    const QModelIndex current = cxGrid1DBTableView1->currentIndex();
    const QRect cell = cxGrid1DBTableView1->visualRect(current);
    // visualRect is relative to the viewport while a pop-up is placed in screen coordinates. A
    // cell whose bottom left is (240, 59) in a viewport at screen position (500, 300) puts the
    // memo at (740, 359), just under the cell.
    popupVersao_->move(cxGrid1DBTableView1->viewport()->mapToGlobal(cell.bottomLeft()));
    popupVersao_->show();
    // With the focus in the memo, the keyboard scrolls and selects the text at once.
    memoVersao_->setFocus(Qt::PopupFocusReason);
}
