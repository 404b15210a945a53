/*
 * Shows the logged changes of one company's parameters in a read-only table that can be filtered
 * by setting, user and period. abre loads the entries, picks a setting and shows the window
 * modally. carrega reads the log once into entradas_, newest first, and preencheFiltros derives
 * the choices from it. From then on filtering needs no new query of the log: filtra gathers the
 * indexes of matching entries in visiveis_ and fills the table from them. The flag preenchendo_
 * holds filtra back while several controls are being changed together.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheHistoricoAlteracoes.h"

#include "data/DateTime.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The first date of the period edits, shown blank: no limit at that end.
const QDate kSemLimite(2000, 1, 1);
// A value longer than this shows cut in the list; the whole text is its tip.
constexpr int kTextoMaximo = 160;

// The values are the table's column indexes, 0 to 5, which makes the last one, cColunas, the
// number of columns, 6. The header labels in the constructor follow the same order.
enum Coluna { cData, cUsuario, cConfiguracao, cPagina, cAnterior, cNovo, cColunas };

QDateEdit* novaData(QWidget* parent, const QString& nome)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(nome);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    // Qt shows the special text in place of the date when the edit is at its minimum. The minimum
    // therefore doubles as "no limit".
    edit->setMinimumDate(kSemLimite);
    // One blank and not an empty text, because Qt takes an empty special text as none and would
    // show the date.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(kSemLimite);
    return edit;
}

QString dataHora(double dia)
{
    return data::toQDateTime(dia).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Makes one line of any text: simplified turns line breaks and runs of blanks into single blanks.
// A text of 161 characters shows its first 160 and an ellipsis, one of 160 shows whole. The table
// owns the item once setItem has taken it.
QTableWidgetItem* celula(const QString& texto)
{
    auto* item = new QTableWidgetItem(texto.size() > kTextoMaximo ? texto.left(kTextoMaximo).simplified() + QStringLiteral("…")
                                                                  : texto.simplified());
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The tip keeps the original line breaks, so a short text of several lines gets one too.
    if (texto.size() > kTextoMaximo || texto.contains(u'\n'))
        item->setToolTip(texto);
    return item;
}

} // namespace

TF_ParametrosVendaDetalheHistoricoAlteracoes::TF_ParametrosVendaDetalheHistoricoAlteracoes(
    const parametros::editor::CatalogoConfiguracoes& catalogo, QWidget* parent)
    : TCF_Global_FormXE(parent), catalogo_(catalogo)
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheHistoricoAlteracoes"));
    setCaption(QStringLiteral("Histórico de alterações"));
    fixedBorder = false;
    resize(1060, 560);

    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Sair->OnClick = [this](QObject*) { Close(); };

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    auto* filtros = new QGridLayout;
    filtros->setHorizontalSpacing(6);
    // Puts a label in the single filter row. The buddy receives the focus when the label's &
    // shortcut is pressed.
    const auto rotulo = [&](const QString& texto, QWidget* buddy, int coluna) {
        auto* l = new QLabel(texto, clientArea());
        l->setBuddy(buddy);
        filtros->addWidget(l, 0, coluna);
    };
    cbxConfiguracao = new widgets::ComboBox(clientArea(), QStringLiteral("cbxConfiguracao"));
    cbxConfiguracao->setMinimumWidth(360);
    cbxUsuario = new widgets::ComboBox(clientArea(), QStringLiteral("cbxUsuario"));
    cbxUsuario->setMinimumWidth(140);
    dtInicial = novaData(clientArea(), QStringLiteral("dtInicial"));
    dtFinal = novaData(clientArea(), QStringLiteral("dtFinal"));
    rotulo(QStringLiteral("&Configuração"), cbxConfiguracao, 0);
    filtros->addWidget(cbxConfiguracao, 0, 1);
    rotulo(QStringLiteral("&Usuário"), cbxUsuario, 2);
    filtros->addWidget(cbxUsuario, 0, 3);
    rotulo(QStringLiteral("&Período de"), dtInicial, 4);
    filtros->addWidget(dtInicial, 0, 5);
    rotulo(QStringLiteral("até"), dtFinal, 6);
    filtros->addWidget(dtFinal, 0, 7);
    // The empty column after the last filter takes the spare width, which keeps the filters
    // together at the left.
    filtros->setColumnStretch(8, 1);
    layout->addLayout(filtros);

    grdHistorico = new QTableWidget(0, cColunas, clientArea());
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setHorizontalHeaderLabels({QStringLiteral("Data/Hora"), QStringLiteral("Usuário"),
                                             QStringLiteral("Configuração"), QStringLiteral("Página"),
                                             QStringLiteral("Valor Anterior"), QStringLiteral("Valor Novo")});
    grdHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHistorico->setSelectionMode(QAbstractItemView::SingleSelection);
    grdHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistorico->verticalHeader()->hide();
    grdHistorico->horizontalHeader()->setStretchLastSection(true);
    grdHistorico->setWordWrap(false);
    // cNovo gets no width here because the last column stretches over what is left.
    for (const auto& [coluna, largura] : {std::pair{cData, 130}, std::pair{cUsuario, 90}, std::pair{cConfiguracao, 250},
                                          std::pair{cPagina, 230}, std::pair{cAnterior, 150}})
        grdHistorico->setColumnWidth(coluna, largura);
    layout->addWidget(grdHistorico, 1);
    lblTotal = new QLabel(clientArea());
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    layout->addWidget(lblTotal);
    ActiveControl = grdHistorico;

    // The handlers are connected last, so setting up the controls above does not run the filter.
    cbxConfiguracao->OnChange = [this](QObject*) { filtra(); };
    cbxUsuario->OnChange = [this](QObject*) { filtra(); };
    connect(dtInicial, &QDateEdit::dateChanged, this, [this] { filtra(); });
    connect(dtFinal, &QDateEdit::dateChanged, this, [this] { filtra(); });
}

// Loading has to come first, because the choices that filtraConfiguracao searches are built from
// the loaded entries.
void TF_ParametrosVendaDetalheHistoricoAlteracoes::abre(const data::Value& codigoEmpresa, const QString& coluna)
{
    carrega(codigoEmpresa);
    filtraConfiguracao(coluna);
    ShowModal();
}

void TF_ParametrosVendaDetalheHistoricoAlteracoes::carrega(const data::Value& codigoEmpresa)
{
    // Kept for filtra, which needs the company to turn logged values into text.
    empresa_ = codigoEmpresa;
    entradas_.clear();
    data::Query q(&module::DBXConnection());
    // The ID decides between entries with the same date and time, so the later one still comes
    // first.
    q.sql().setLines({QStringLiteral("SELECT USUARIO, DATA_ALTERACAO, NOME_CAMPO, VALOR_ANTERIOR, VALOR_ATUAL"),
                      QStringLiteral("  FROM ZEBLO.PARAMETRO_LOG"),
                      QStringLiteral(" WHERE NOME_TABELA = :NOME_TABELA"),
                      QStringLiteral("   AND CHAVE_TABELA = :CHAVE_TABELA"),
                      QStringLiteral(" ORDER BY DATA_ALTERACAO DESC, ID_PARAMETRO_LOG DESC")});
    q.paramByName(QStringLiteral("NOME_TABELA")).setValue(data::Value(QString::fromLatin1(parametros::kTabelaParametros)));
    q.paramByName(QStringLiteral("CHAVE_TABELA")).setValue(data::Value(parametros::chaveDoRegistro(codigoEmpresa)));
    q.open();
    for (int r = 0; r < q.recordCount(); ++r) {
        Entrada e;
        e.usuario = q.valueAt(r, 0).toText();
        // A missing date becomes 0, so e.data holds a number for the period test and the date
        // column.
        e.data = q.valueAt(r, 1).isNull() ? 0 : q.valueAt(r, 1).toDateTime();
        // Upper case here matches filtraConfiguracao, which also converts its column before
        // searching.
        e.coluna = q.valueAt(r, 2).toText().toUpper();
        e.anterior = q.valueAt(r, 3);
        e.atual = q.valueAt(r, 4);
        entradas_.push_back(std::move(e));
    }
    // The filters are rebuilt before the list, so filtra does not read choices left from the
    // company loaded earlier.
    preencheFiltros();
    filtra();
}

void TF_ParametrosVendaDetalheHistoricoAlteracoes::preencheFiltros()
{
    // Filling the boxes may report changes; with the flag set, filtra ignores them until both
    // boxes are complete.
    preenchendo_ = true;
    // The settings that have entries, by caption; the users, by name.
    QMap<QString, QString> configuracoes;  // shown text → column
    QStringList usuarios;
    for (const Entrada& e : entradas_) {
        const parametros::editor::Configuracao* c = catalogo_.daColuna(e.coluna);
        // The path after the caption keeps apart two settings with equal captions on different
        // pages. Without it they would share one map key and one of them would be lost. A column
        // the catalogue does not know is shown through nomeDaColuna.
        const QString texto = c ? c->legenda + QStringLiteral(" — ") + c->caminho() : parametros::editor::nomeDaColuna(e.coluna);
        configuracoes.insert(texto, e.coluna);
        if (!usuarios.contains(e.usuario))
            usuarios << e.usuario;
    }
    usuarios.sort();
    // The two lists run in parallel, shown text and column. The first choice has an empty value,
    // which filtra takes as no filter.
    QStringList textos{QStringLiteral("(todas)")}, colunas{QString()};
    for (auto it = configuracoes.cbegin(); it != configuracoes.cend(); ++it) {
        textos << it.key();
        colunas << it.value();
    }
    cbxConfiguracao->setItems(textos, colunas);
    cbxConfiguracao->setCurrentIndex(0);
    cbxUsuario->setItems(QStringList{QStringLiteral("(todos)")} + usuarios, QStringList{QString()} + usuarios);
    cbxUsuario->setCurrentIndex(0);
    preenchendo_ = false;
}

void TF_ParametrosVendaDetalheHistoricoAlteracoes::filtraConfiguracao(const QString& coluna)
{
    const int i = cbxConfiguracao->indexOfValue(coluna.toUpper());
    // A negative index, for a column that has no entries, becomes 0, so the list shows all
    // settings and not an empty table.
    cbxConfiguracao->setCurrentIndex(std::max(0, i));
    // Called outright, so the table is refreshed even if the chosen index was already the current
    // one.
    filtra();
}

void TF_ParametrosVendaDetalheHistoricoAlteracoes::filtraUsuario(const QString& usuario)
{
    // An unknown user falls back to the first choice, as with settings, but the name is searched
    // as given, without conversion to upper case.
    cbxUsuario->setCurrentIndex(std::max(0, cbxUsuario->indexOfValue(usuario)));
    filtra();
}

void TF_ParametrosVendaDetalheHistoricoAlteracoes::filtraPeriodo(const QDate& inicial, const QDate& final)
{
    // Each setDate can emit dateChanged. The flag avoids filtering with the new start and the old
    // end, and one call below does the work for both.
    preenchendo_ = true;
    // An invalid date means no limit and leaves the edit blank.
    dtInicial->setDate(inicial.isValid() ? inicial : kSemLimite);
    dtFinal->setDate(final.isValid() ? final : kSemLimite);
    preenchendo_ = false;
    filtra();
}

// Turns the blank edit back into an invalid date, which filtra reads as an open end. The day of
// kSemLimite itself therefore cannot serve as a limit.
QDate TF_ParametrosVendaDetalheHistoricoAlteracoes::dataDe(const QDateEdit* edit) const
{
    return edit->date() == kSemLimite ? QDate() : edit->date();
}

void TF_ParametrosVendaDetalheHistoricoAlteracoes::filtra()
{
    if (preenchendo_)
        return;
    const QString coluna = cbxConfiguracao->valueOf(cbxConfiguracao->currentIndex());
    const QString usuario = cbxUsuario->valueOf(cbxUsuario->currentIndex());
    const QDate inicial = dataDe(dtInicial);
    const QDate final = dataDe(dtFinal);
    visiveis_.clear();
    for (int i = 0; i < int(entradas_.size()); ++i) {
        const Entrada& e = entradas_[i];
        // Dropping the time makes both limits include their whole day: an entry at 23:59 on the
        // final day stays in.
        const QDate dia = data::toQDate(e.data);
        if ((!coluna.isEmpty() && e.coluna != coluna) || (!usuario.isEmpty() && e.usuario != usuario)
            || (inicial.isValid() && dia < inicial) || (final.isValid() && dia > final))
            continue;
        // Stores the position and not a copy. The indexes hold until carrega clears entradas_, and
        // that method ends by calling filtra again.
        visiveis_.push_back(i);
    }

    // Painting is held back while the cells are replaced, so the table is not redrawn for each of
    // them.
    grdHistorico->setUpdatesEnabled(false);
    grdHistorico->clearContents();
    grdHistorico->setRowCount(int(visiveis_.size()));
    for (int linha = 0; linha < int(visiveis_.size()); ++linha) {
        const Entrada& e = entradas_[visiveis_[linha]];
        const parametros::editor::Configuracao* c = catalogo_.daColuna(e.coluna);
        // Gives a value as the setting itself would show it, or as logged when the column is not
        // in the catalogue.
        const auto texto = [&](const data::Value& v) {
            if (!c)
                return v.toText();
            try {
                return c->texto(v, empresa_);
            } catch (const std::exception&) {
                // A value the setting cannot convert appears as logged, so one such entry does not
                // stop the rest of the list.
                return v.toText();
            }
        };
        grdHistorico->setItem(linha, cData, celula(dataHora(e.data)));
        grdHistorico->setItem(linha, cUsuario, celula(e.usuario));
        grdHistorico->setItem(linha, cConfiguracao, celula(c ? c->legenda : parametros::editor::nomeDaColuna(e.coluna)));
        grdHistorico->setItem(linha, cPagina, celula(c ? c->caminho() : QString()));
        grdHistorico->setItem(linha, cAnterior, celula(texto(e.anterior)));
        grdHistorico->setItem(linha, cNovo, celula(texto(e.atual)));
        // Replaces any tip set by celula: pointing at the caption shows the database column. The
        // cell has to be set before item() can return it.
        grdHistorico->item(linha, cConfiguracao)->setToolTip(e.coluna);
        // The path is repeated as a tip because the column may be too narrow for it.
        grdHistorico->item(linha, cPagina)->setToolTip(grdHistorico->item(linha, cPagina)->text());
    }
    grdHistorico->setUpdatesEnabled(true);
    if (!visiveis_.empty())
        grdHistorico->selectRow(0);
    // Tells an empty log from a filter without matches: the first gives the sentence about the
    // company, the second "0 alterações". Exactly one match gets the singular form.
    lblTotal->setText(entradas_.empty() ? QStringLiteral("Nenhuma alteração registrada para esta empresa.")
                      : visiveis_.size() == 1 ? QStringLiteral("1 alteração")
                                              : QStringLiteral("%1 alterações").arg(visiveis_.size()));
}
