/*
 * Checks the companies' stored parameters and lists the refusals, one row each. `verifica` does
 * the work: it fills `recusas_` from a list of its own, has the entries described with the
 * editor's catalogue and rebuilds the tree. Each row carries its index into `recusas_`, which is
 * how the current row leads back to its refusal for opening the editor. After the editor closes
 * the check runs again, so rows and indexes are renewed together. The CSV export reads the same
 * vector, and the handler at the end opens the window from the parameter list.
 */
#include "parametros/TF_ParametrosVendaVerificaEmpresas.h"

#include "data/DataSource.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Commands.h"
#include "widgets/ArquivoExportado.h"
#include "widgets/HandlerGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_ParametrosVendaVerificaEmpresas::TF_ParametrosVendaVerificaEmpresas(QWidget* parent) : widgets::Form(parent)
{
    setObjectName(QStringLiteral("F_ParametrosVendaVerificaEmpresas"));
    setCaption(QStringLiteral("Verificar empresas"));
    resize(900, 520);
    auto* layout = new QVBoxLayout(this);
    tvRecusas = new QTreeWidget(this);
    tvRecusas->setObjectName(QStringLiteral("tvRecusas"));
    tvRecusas->setRootIsDecorated(false);
    tvRecusas->setHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Aba"), QStringLiteral("Página"),
                                QStringLiteral("Configuração"), QStringLiteral("Mensagem")});
    tvRecusas->header()->setStretchLastSection(true);
    layout->addWidget(tvRecusas);
    pbVerificacao = new QProgressBar(this);
    pbVerificacao->setObjectName(QStringLiteral("pbVerificacao"));
    // Qt replaces %v with the current value and %m with the maximum: "3 de 12 empresas".
    pbVerificacao->setFormat(QStringLiteral("%v de %m empresas"));
    layout->addWidget(pbVerificacao);
    auto* base = new QHBoxLayout;
    lblResumo = new QLabel(this);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    btnVerificar = new widgets::Button(this, QStringLiteral("btnVerificar"), QStringLiteral("&Verificar"));
    btnAbrir = new widgets::Button(this, QStringLiteral("btnAbrir"), QStringLiteral("Abrir na &configuração"));
    btnExportar = new widgets::Button(this, QStringLiteral("btnExportar"), QStringLiteral("E&xportar CSV..."));
    btnFechar = new widgets::Button(this, QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
    base->addWidget(lblResumo, 1);
    for (widgets::Button* b : {btnVerificar, btnAbrir, btnExportar, btnFechar})
        base->addWidget(b);
    layout->addLayout(base);

    btnVerificar->OnClick = [this](QObject* s) { btnVerificarClick(s); };
    btnAbrir->OnClick = [this](QObject* s) { btnAbrirClick(s); };
    btnExportar->OnClick = [this](QObject* s) { btnExportarClick(s); };
    btnFechar->OnClick = [this](QObject*) { Close(); };
    // The signal also comes when the tree loses its current item; `recusaAtual` is then null and
    // the button goes off. A refusal tied to no control has nowhere to open.
    connect(tvRecusas, &QTreeWidget::currentItemChanged, this, [this] {
        const parametros::RecusaEmpresa* r = recusaAtual();
        btnAbrir->setEnabled(r && !r->controle.isEmpty());
    });
    // Activating a row takes the same path as the button, but does not depend on the button being
    // enabled, so `btnAbrirClick` repeats the tests.
    connect(tvRecusas, &QTreeWidget::itemActivated, this, [this] { widgets::runGuarded([this] { btnAbrirClick(btnAbrir); }); });
    // Shown, the window checks the companies at once; the bar moves meanwhile.
    OnShow = [this](QObject*) {
        if (!verificada_)
            verifica();
    };
    btnAbrir->setEnabled(false);
    btnExportar->setEnabled(false);
    ActiveControl = tvRecusas;
}

TF_ParametrosVendaVerificaEmpresas::~TF_ParametrosVendaVerificaEmpresas()
{
    // Torn down in reverse order of building: the catalogue uses the editor and the data source,
    // and the editor uses the data source. The query is a member and outlives this body. If
    // `catalogo` was never called, all of these are null and nothing happens.
    catalogo_.reset();
    editorCatalogo_.reset();
    delete dsCatalogo_;
}

const parametros::editor::CatalogoConfiguracoes& TF_ParametrosVendaVerificaEmpresas::catalogo()
{
    // Built on first use, since it takes a whole editor, and kept for later checks. Each object is
    // given the one made before it, so the order is fixed.
    if (!catalogo_) {
        registroCatalogo_ = std::make_unique<data::Query>(&module::DBXConnection());
        dsCatalogo_ = new data::DataSource(registroCatalogo_.get());
        editorCatalogo_ = std::make_unique<TF_ParametrosVendaDetalhe>(dsCatalogo_);
        catalogo_ = std::make_unique<parametros::editor::CatalogoConfiguracoes>(editorCatalogo_.get(), dsCatalogo_);
    }
    return *catalogo_;
}

void TF_ParametrosVendaVerificaEmpresas::verifica()
{
    // Set before the work starts, because events are processed during the check and a show event
    // arriving then must not start a second one.
    verificada_ = true;
    // A list of its own: the companies the user may see, as stored now; the list on the screen
    // is not moved.
    TF_ParametrosVenda lista;
    lista.MainTable->open();
    // A range of 0 to 0 would turn the bar into Qt's endless busy indicator, so an empty list gets
    // a maximum of 1.
    pbVerificacao->setRange(0, std::max(1, lista.MainTable->recordCount()));
    pbVerificacao->setValue(0);
    recusas_ = parametros::verificaEmpresas(lista, [this](int feitas, int) {
        pbVerificacao->setValue(feitas);
        // Between companies nothing is open: the bar is painted, no input is taken.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    });
    // Has to precede `listaRecusas`, which shows the tab, page and setting of each entry.
    parametros::descreveRecusas(recusas_, catalogo());
    listaRecusas();
    const int total = lista.MainTable->recordCount();
    // Counts the entries of `recusas_`: 12 companies with 2 entries give "12 empresa(s)
    // verificada(s): 2 recusada(s).".
    const int recusadas = static_cast<int>(recusas_.size());
    lblResumo->setText(recusadas == 0 ? QStringLiteral("%1 empresa(s) verificada(s): nenhuma recusa.").arg(total)
                                      : QStringLiteral("%1 empresa(s) verificada(s): %2 recusada(s).").arg(total).arg(recusadas));
}

void TF_ParametrosVendaVerificaEmpresas::listaRecusas()
{
    tvRecusas->clear();
    for (std::size_t i = 0; i < recusas_.size(); ++i) {
        const parametros::RecusaEmpresa& r = recusas_[i];
        QString mensagem = r.mensagem.trimmed();
        // The pair "\r\n" is replaced first so that it becomes one space, not two. The row shows a
        // single line; the tooltip keeps the message with its breaks.
        mensagem.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        auto* item = new QTreeWidgetItem(tvRecusas, {QStringLiteral("(%1) %2").arg(r.empresa.toInt(), 2, 10, QLatin1Char('0')).arg(r.nomeEmpresa),
                                                     r.aba, r.pagina, r.configuracao, mensagem});
        // The index is valid only for the present `recusas_`: whoever replaces the vector must
        // rebuild the tree too.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setToolTip(4, r.mensagem);
    }
    // Selecting the first row also sets the open button, through `currentItemChanged`.
    if (tvRecusas->topLevelItemCount() > 0)
        tvRecusas->setCurrentItem(tvRecusas->topLevelItem(0));
    btnExportar->setEnabled(!recusas_.empty());
}

// The pointer leads into `recusas_`, so it must not be kept across a call to `verifica`.
const parametros::RecusaEmpresa* TF_ParametrosVendaVerificaEmpresas::recusaAtual() const
{
    const QTreeWidgetItem* item = tvRecusas->currentItem();
    if (!item)
        return nullptr;
    const int i = item->data(0, Qt::UserRole).toInt();
    // The range test covers a row that still carries an index from a longer, earlier result.
    return i >= 0 && static_cast<std::size_t>(i) < recusas_.size() ? &recusas_[static_cast<std::size_t>(i)] : nullptr;
}

void TF_ParametrosVendaVerificaEmpresas::btnVerificarClick(QObject*)
{
    verifica();
}

void TF_ParametrosVendaVerificaEmpresas::btnAbrirClick(QObject*)
{
    const parametros::RecusaEmpresa* r = recusaAtual();
    if (!r || r->controle.isEmpty() || !OnAbreConfiguracao)
        return;
    // The position is noted now because `verifica` destroys the items, and `r` with them.
    const int linha = tvRecusas->indexOfTopLevelItem(tvRecusas->currentItem());
    OnAbreConfiguracao(r->empresa, r->controle, r->grade);
    // What the editor stored shows at once: the companies are checked again.
    verifica();
    // If the refusal at row 2 was resolved, the next one has moved up to row 2 and is selected. If
    // it was the last of five, row 4 no longer exists and the first row, chosen by `listaRecusas`,
    // stays current.
    if (linha >= 0 && linha < tvRecusas->topLevelItemCount())
        tvRecusas->setCurrentItem(tvRecusas->topLevelItem(linha));
}

void TF_ParametrosVendaVerificaEmpresas::btnExportarClick(QObject*)
{
    if (recusas_.empty())
        return;
    // Made before the file dialog, from the refusals now listed; the lambda only writes it.
    const QByteArray csv = parametros::csvVerificacao(recusas_);
    const QString caminho = widgets::exportaParaArquivo(
        this, QStringLiteral("Exportar verificação"), QStringLiteral("Arquivos CSV (*.csv)"), QStringLiteral("csv"),
        QDir::home().filePath(QStringLiteral("verificacao_empresas.csv")),
        [&csv](const QString& c) { return widgets::gravaArquivoInteiro(c, csv); });
    if (!caminho.isEmpty())
        widgets::MessageDlg(QStringLiteral("Verificação exportada para \"%1\".").arg(QDir::toNativeSeparators(caminho)),
                            widgets::MsgType::Information, widgets::mbOK);
}

void TF_ParametrosVenda::btnVerificarEmpresasClick(QObject*)
{
    TF_ParametrosVendaVerificaEmpresas janela(this);
    // Capturing `this` holds because `ShowModal` returns before the window and its callback go out
    // of scope. Editing goes through this list, while the check reads through another.
    janela.OnAbreConfiguracao = [this](const data::Value& empresa, const QString& controle, const QString& grade) {
        AlteraNaConfiguracao(empresa, controle, grade);
    };
    janela.ShowModal();
}
