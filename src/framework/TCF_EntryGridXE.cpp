/*
 * Builds the toolbar of a list window and keeps its commands in step with the rows of the dataset.
 * The constructor creates the query and the data source over it, then routes the dataset's open,
 * post and delete events through virtual handlers, which all end in HabilitaBotoes(). That method
 * reads the dataset's state and the permission flags and sets the buttons. The flags are read at
 * that moment, so set them before opening the dataset or call HabilitaBotoes() again afterwards.
 */
#include "framework/TCF_EntryGridXE.h"

TCF_EntryGridXE::TCF_EntryGridXE(data::Connection* connection, QWidget* parent)
    : TCF_Global_FormXE(parent),
      mainTable_(std::make_unique<data::Query>(connection, std::source_location::current()))
{
    MainTable = mainTable_.get();
    MainTable->name = QStringLiteral("MainTable");
    dsMainTable = new data::DataSource(MainTable, this);
    dsMainTable->setObjectName(QStringLiteral("dsMainTable"));

    btnNovo = ToolBar1->addButton(QStringLiteral("btnNovo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"), false);
    btnAltera = ToolBar1->addButton(QStringLiteral("btnAltera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    btnExclui = ToolBar1->addButton(QStringLiteral("btnExclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    Template_Separator2 = ToolBar1->addSeparator(QStringLiteral("Template_Separator2"));
    btnLocaliza = ToolBar1->addButton(QStringLiteral("btnLocaliza"), QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"), false);
    btnPesquisa = ToolBar1->addButton(QStringLiteral("btnPesquisa"), QStringLiteral("&Pesquisa"), QStringLiteral("Localiza um registro"), false);
    btnPesquisa->setVisible(false);
    btnFiltro = ToolBar1->addButton(QStringLiteral("btnFiltro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    btnImprime = ToolBar1->addButton(QStringLiteral("btnImprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    Template_Separator3 = ToolBar1->addSeparator(QStringLiteral("Template_Separator3"));
    btnSair = ToolBar1->addButton(QStringLiteral("btnSair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    btnSair->OnClick = [this](QObject* sender) { btnSairClick(sender); };

    // The lambdas call virtual handlers, so a derived override runs; one that skips the frame's
    // version also skips the button refresh.
    MainTable->afterOpen = [this](data::DataSet& ds) { MainTableAfterOpen(ds); };
    MainTable->afterPost = [this](data::DataSet& ds) { MainTableAfterPost(ds); };
    MainTable->afterDelete = [this](data::DataSet& ds) { MainTableAfterDelete(ds); };
}

// Members are destroyed before the base class deletes its child objects, so a data source left to
// its parent would outlive mainTable_.
TCF_EntryGridXE::~TCF_EntryGridXE()
{
    // The data source goes with the window before the dataset it watches.
    delete dsMainTable;
    dsMainTable = nullptr;
}

void TCF_EntryGridXE::MainTableAfterOpen(data::DataSet&)
{
    HabilitaBotoes();
}

void TCF_EntryGridXE::MainTableAfterPost(data::DataSet&)
{
    HabilitaBotoes();
}

void TCF_EntryGridXE::MainTableAfterDelete(data::DataSet&)
{
    HabilitaBotoes();
}

void TCF_EntryGridXE::btnSairClick(QObject*)
{
    Close();
}

void TCF_EntryGridXE::HabilitaBotoes()
{
    btnNovo->setEnabled(!NO_Insert);
    const bool hasRow = MainTable->active() && !MainTable->isEmpty();
    // isHidden() tells an explicit hide, unlike isVisible(), which is also false before the window
    // is shown, so the buttons are set even then.
    for (widgets::SpeedButton* button : {btnAltera, btnExclui, btnImprime})
        if (!button->isHidden())
            button->setEnabled(hasRow && !(button == btnExclui && NO_Delete));
}
