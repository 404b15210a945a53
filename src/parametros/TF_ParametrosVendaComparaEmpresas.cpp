/*
 * Compares the parameters of two companies and lists the result as a tree of tabs, pages and
 * settings. The comparison is kept in comparacao_ and turned into report lines, linhas_, from
 * which both the tree and the CSV are made. Names and texts come from a catalogue built over an
 * editor that is not shown, so a setting reads here as it does there. Each tree item holds the
 * index of its line, so the tree and linhas_ have to be rebuilt together. Opening a line hands its
 * company and control to a callback and then compares again.
 */
#include "parametros/TF_ParametrosVendaComparaEmpresas.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "parametros/CopiaParametros.h"
#include "parametros/ParametrosColumns.h"
#include "parametros/TF_ParametrosVendaEscolhaEmpresa.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/ArquivoExportado.h"
#include "widgets/Commands.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/FileChooser.h"
#include "widgets/HandlerGuard.h"
#include "widgets/Messages.h"
#include "widgets/ModalRunner.h"
#include "widgets/Pages.h"
#include "widgets/TypedValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace parametros {

namespace {

// The separators and the list titles are UTF-8 char strings; this turns them into QString.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// These two titles take the place of an editor tab for lines that belong to none.
const QString kOutrasColunas = QStringLiteral("Outras colunas");
const QString kListas = QStringLiteral("Listas da empresa");

// A column that no control shows, as stored; a password is never shown.
QString textoSemControle(const QString& coluna, const data::Value& valor)
{
    // Null is tested first, so a password column with nothing stored gives an empty text and not
    // asterisks.
    if (valor.isNull())
        return {};
    // The mask has a fixed length and says nothing about the stored text. Two different passwords
    // thus look the same here, while the line is still marked as different.
    if (coluna.contains(QLatin1String("SENHA")))
        return QStringLiteral("********");
    // A time of day needs its own formatting; a column of another kind, or one that
    // findParametrosColumn does not know, is shown by its plain text.
    if (const ParametrosColumn* c = findParametrosColumn(coluna); c && c->kind == ColumnKind::TimeOfDay)
        return widgets::timeOfDayText(valor);
    return valor.toText();
}

} // namespace

// Builds the lines in three passes: settings that a control shows, sorted into the editor's order;
// compared columns that no control shows; and differences in the companies' lists. With todas
// false, the first two passes leave out equal values. The names in abas must match the first page
// name of the catalogue's settings, or the sort cannot place them.
std::vector<LinhaRelatorio> linhasComparacao(const Comparacao& c, const editor::CatalogoConfiguracoes& catalogo,
                                             const QStringList& abas, bool todas)
{
    // Indexed by column, because the next loop goes through the settings of the catalogue and not
    // through the compared values.
    QHash<QString, bool> difere;
    for (const ValorComparado& v : c.valores)
        difere.insert(v.coluna, v.difere);

    std::vector<LinhaRelatorio> linhas;
    // Columns that already have their line. When several controls show one column, the first in
    // the catalogue gives the line, and the second pass uses the same set to leave out columns
    // that have a control.
    QSet<QString> vistas;
    for (const editor::Configuracao& conf : catalogo.configuracoes()) {
        const auto it = difere.constFind(conf.coluna);
        // A setting whose column was not compared has nothing to show and is skipped.
        if (it == difere.constEnd() || vistas.contains(conf.coluna))
            continue;
        vistas.insert(conf.coluna);
        if (!todas && !it.value())
            continue;
        LinhaRelatorio l;
        // The first page is the tab and the rest form one path: pages "A", "B", "C" give the tab
        // "A" and the page "B › C". A setting directly on a tab has an empty page, which the tree
        // later uses to skip that level.
        l.aba = conf.paginas.value(0);
        l.pagina = conf.paginas.mid(1).join(u8(" › "));
        // Groups go before the caption, so group "G" with caption "L" reads "G › L" and equal
        // captions in different groups can be told apart.
        l.configuracao = conf.grupos.isEmpty() ? conf.legenda : conf.grupos.join(u8(" › ")) + u8(" › ") + conf.legenda;
        // The company goes along with the value, so each side is put into text for its own
        // company.
        l.valorA = conf.texto(c.linhaA.value(conf.coluna), c.empresaA);
        l.valorB = conf.texto(c.linhaB.value(conf.coluna), c.empresaB);
        l.coluna = conf.coluna;
        l.difere = it.value();
        // A row of a property grid is not a control, so it takes two names to find it: the row's
        // and that of the grid holding it. For an ordinary control grade stays empty.
        if (conf.linha && conf.controle) {
            l.controle = conf.nome;
            l.grade = conf.controle->objectName();
        } else {
            l.controle = conf.nome;
        }
        linhas.push_back(std::move(l));
    }
    // In the editor's tab order, each tab's pages kept together in the order first met.
    QHash<QString, int> ordemPagina;
    // Pages are numbered as they first appear: X, Y, X gives X = 0 and Y = 1, so the later line of
    // X joins the first. The line break between tab and page keeps "A" + "BC" apart from "AB" +
    // "C".
    for (const LinhaRelatorio& l : linhas)
        if (!ordemPagina.contains(l.aba + u'\n' + l.pagina))
            ordemPagina.insert(l.aba + u'\n' + l.pagina, ordemPagina.size());
    // Sorts by tab, then by page number; the stable sort keeps the catalogue's order within a
    // page. A tab missing from abas gets abas.size(): with three tabs that is 3, after 0, 1 and 2.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const LinhaRelatorio& x, const LinhaRelatorio& y) {
        const auto ordem = [&](const LinhaRelatorio& l) {
            const int aba = abas.indexOf(l.aba);
            return std::pair{aba < 0 ? abas.size() : aba, ordemPagina.value(l.aba + u'\n' + l.pagina)};
        };
        return ordem(x) < ordem(y);
    });
    // Added after the sort, so these columns stay behind the editor's tabs, in the order of the
    // comparison. Their control is left empty, which later keeps them from being opened in the
    // editor.
    for (const ValorComparado& v : c.valores) {
        if (vistas.contains(v.coluna) || (!todas && !v.difere))
            continue;
        linhas.push_back({kOutrasColunas, {}, editor::nomeDaColuna(v.coluna), textoSemControle(v.coluna, c.linhaA.value(v.coluna)),
                          textoSemControle(v.coluna, c.linhaB.value(v.coluna)), v.coluna, v.difere, {}, {}});
    }
    // d.lista is an index into this table, so both must follow the same order of lists.
    const auto& listas = listasDaEmpresa();
    for (const DiferencaLista& d : c.listas) {
        const ListaDaEmpresa& lista = listas[static_cast<std::size_t>(d.lista)];
        // An entry can exist without a text of its own; "Sim" then keeps its side from looking
        // blank beside "(não existe)".
        const auto presente = [](const QString& texto) { return texto.isEmpty() ? u8("Sim") : texto; };
        // The lines of this pass are differences by nature, so difere is set to true and todas
        // plays no part. Column and control are empty: a list entry cannot be opened from here.
        LinhaRelatorio l{kListas, u8(lista.titulo), d.chave, {}, {}, {}, true, {}, {}};
        switch (d.tipo) {
        case DiferencaLista::Tipo::SoNaPrimeira:
            l.valorA = presente(d.textoA);
            l.valorB = u8("(não existe)");
            break;
        case DiferencaLista::Tipo::SoNaSegunda:
            l.valorA = u8("(não existe)");
            l.valorB = presente(d.textoB);
            break;
        case DiferencaLista::Tipo::Diferente:
            l.valorA = d.textoA;
            l.valorB = d.textoB;
            break;
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace parametros

// Builds the window in code and leaves the company boxes empty; preparaEmpresas must fill them
// before a comparison can be made.
TF_ParametrosVendaComparaEmpresas::TF_ParametrosVendaComparaEmpresas(data::Connection& db, QWidget* parent)
    : widgets::Form(parent), db_(db)
{
    setObjectName(QStringLiteral("F_ParametrosVendaComparaEmpresas"));
    setCaption(QStringLiteral("Comparar empresas"));
    fixedBorder = false;
    resize(1040, 640);

    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* lblA = new QLabel(QStringLiteral("&Empresa"), this);
    cbxEmpresaA = new QComboBox(this);
    cbxEmpresaA->setObjectName(QStringLiteral("cbxEmpresaA"));
    lblA->setBuddy(cbxEmpresaA);
    auto* lblB = new QLabel(QStringLiteral("c&om"), this);
    cbxEmpresaB = new QComboBox(this);
    cbxEmpresaB->setObjectName(QStringLiteral("cbxEmpresaB"));
    lblB->setBuddy(cbxEmpresaB);
    for (QComboBox* c : {cbxEmpresaA, cbxEmpresaB})
        c->setMinimumWidth(300);
    btnComparar = new widgets::Button(this, QStringLiteral("btnComparar"), QStringLiteral("Com&parar"));
    chkTodas = new QCheckBox(QStringLiteral("Mostrar &todas as configurações"), this);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    topo->addWidget(lblA);
    topo->addWidget(cbxEmpresaA);
    topo->addWidget(lblB);
    topo->addWidget(cbxEmpresaB);
    topo->addWidget(btnComparar);
    topo->addSpacing(12);
    topo->addWidget(chkTodas);
    topo->addStretch(1);
    layout->addLayout(topo);

    tvComparacao = new QTreeWidget(this);
    tvComparacao->setObjectName(QStringLiteral("tvComparacao"));
    tvComparacao->setColumnCount(3);
    tvComparacao->setHeaderLabels({QStringLiteral("Configuração"), QString(), QString()});
    tvComparacao->setAlternatingRowColors(true);
    tvComparacao->header()->setStretchLastSection(true);
    tvComparacao->setColumnWidth(0, 440);
    tvComparacao->setColumnWidth(1, 270);
    layout->addWidget(tvComparacao, 1);

    auto* base = new QHBoxLayout;
    lblResumo = new QLabel(this);
    lblResumo->setObjectName(QStringLiteral("lblResumo"));
    btnAbrirA = new widgets::Button(this, QStringLiteral("btnAbrirA"), QStringLiteral("Abrir na empresa &1"));
    btnAbrirB = new widgets::Button(this, QStringLiteral("btnAbrirB"), QStringLiteral("Abrir na empresa &2"));
    btnExportar = new widgets::Button(this, QStringLiteral("btnExportar"), QStringLiteral("E&xportar CSV..."));
    btnFechar = new widgets::Button(this, QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));
    base->addWidget(lblResumo, 1);
    base->addWidget(btnAbrirA);
    base->addWidget(btnAbrirB);
    base->addWidget(btnExportar);
    base->addWidget(btnFechar);
    layout->addLayout(base);

    btnComparar->OnClick = [this](QObject* s) { btnCompararClick(s); };
    btnExportar->OnClick = [this](QObject* s) { btnExportarClick(s); };
    // Both buttons share one handler, which tells the company by the sender.
    btnAbrirA->OnClick = [this](QObject* s) { btnAbrirClick(s); };
    btnAbrirB->OnClick = [this](QObject* s) { btnAbrirClick(s); };
    btnFechar->OnClick = [this](QObject*) { Close(); };
    // Qt does not support exceptions passing through its signal delivery, and this handler can
    // throw, so it runs inside runGuarded. The activation of a line below does the same.
    connect(chkTodas, &QCheckBox::toggled, this, [this] { widgets::runGuarded([this] { chkTodasClick(chkTodas); }); });
    connect(tvComparacao, &QTreeWidget::currentItemChanged, this, [this] { habilitaAbrir(); });
    // Activating a line counts as the first button, so it opens the first company.
    connect(tvComparacao, &QTreeWidget::itemActivated, this,
            [this] { widgets::runGuarded([this] { btnAbrirClick(btnAbrirA); }); });
    ActiveControl = cbxEmpresaA;
    // With no comparison yet, this disables the two open buttons and the export.
    habilitaAbrir();
}

// Takes apart in reverse what catalogo() builds. The query is a member and goes after this body,
// so the data source, which has no parent, must be deleted here. If the catalogue was never built,
// the pointers are null and nothing happens.
TF_ParametrosVendaComparaEmpresas::~TF_ParametrosVendaComparaEmpresas()
{
    // The catalogue reads the editor's controls; the editor goes before its data source's query.
    catalogo_.reset();
    editorCatalogo_.reset();
    delete dsCatalogo_;
}

// Fills both boxes and proposes a pair: the given company and the one after it. The box data is
// the company's code as a qlonglong, and the search converts to the same type so that the variants
// compare equal.
void TF_ParametrosVendaComparaEmpresas::preparaEmpresas(const data::Value& atual)
{
    for (QComboBox* c : {cbxEmpresaA, cbxEmpresaB}) {
        c->clear();
        for (const auto& [codigo, nome] : parametros::empresasComParametros(db_))
            c->addItem(nome, QVariant::fromValue(static_cast<qlonglong>(codigo.toInt())));
    }
    int a = atual.isNull() ? -1 : cbxEmpresaA->findData(QVariant::fromValue(static_cast<qlonglong>(atual.toInt())));
    // No current company, or one that is not in the box, falls back to the first entry.
    if (a < 0)
        a = 0;
    cbxEmpresaA->setCurrentIndex(a);
    // The second company is the next one, wrapping at the end: with three companies and a = 2, (2
    // + 1) % 3 = 0. With a single company both boxes show it.
    cbxEmpresaB->setCurrentIndex(cbxEmpresaB->count() > 1 ? (a + 1) % cbxEmpresaB->count() : a);
    // With no companies the boxes stay without a selection and there is nothing to compare.
    btnComparar->setEnabled(cbxEmpresaA->count() > 0);
}

// Built at the first use and kept for the later comparisons, since it needs a whole editor. The
// order follows the dependencies: query, data source, editor, catalogue. The query is not opened
// here; it gives the editor a data source to be bound to. The call also fills editorCatalogo_,
// which listaLinhas uses.
const parametros::editor::CatalogoConfiguracoes& TF_ParametrosVendaComparaEmpresas::catalogo()
{
    if (!catalogo_) {
        registroCatalogo_ = std::make_unique<data::Query>(&db_, std::source_location::current());
        dsCatalogo_ = new data::DataSource(registroCatalogo_.get());
        editorCatalogo_ = std::make_unique<TF_ParametrosVendaDetalhe>(dsCatalogo_);
        catalogo_ = std::make_unique<parametros::editor::CatalogoConfiguracoes>(editorCatalogo_.get(), dsCatalogo_);
    }
    return *catalogo_;
}

// Reads both codes from the boxes and replaces the kept comparison. The assignment comes after
// comparaEmpresas has returned, so if that fails the earlier comparison and its lines remain.
void TF_ParametrosVendaComparaEmpresas::compara()
{
    const auto empresa = [](QComboBox* c) {
        return c->currentIndex() < 0 ? data::Value() : data::Value(static_cast<std::int64_t>(c->currentData().toLongLong()));
    };
    const data::Value a = empresa(cbxEmpresaA);
    const data::Value b = empresa(cbxEmpresaB);
    // A box without a selection gives a null code; data::Abort then leaves before anything is
    // changed.
    if (a.isNull() || b.isNull()) {
        widgets::MessageDlg(QStringLiteral("Escolha as duas empresas a comparar."), widgets::MsgType::Warning, widgets::mbOK);
        data::Abort();
    }
    comparacao_ = std::make_unique<parametros::Comparacao>(parametros::comparaEmpresas(db_, a, b));
    listaLinhas();
}

// Rebuilds tree and lines from the kept comparison, without comparing again, so it also serves
// when just the check box has changed. Without a comparison it leaves both empty.
void TF_ParametrosVendaComparaEmpresas::listaLinhas()
{
    tvComparacao->clear();
    linhas_.clear();
    if (!comparacao_)
        return;
    const parametros::Comparacao& c = *comparacao_;
    // Must come before the tabs are read: this call creates the editor on which the next lines
    // depend.
    const parametros::editor::CatalogoConfiguracoes& cat = catalogo();
    QStringList abas;
    for (int i = 0; i < editorCatalogo_->PageControl1->pageCount(); ++i)
        abas << editorCatalogo_->PageControl1->page(i)->caption().trimmed();
    linhas_ = parametros::linhasComparacao(c, cat, abas, chkTodas->isChecked());
    // Codes are padded to two digits: 7 gives "(07)" before the name, and 123 stays "(123)".
    const auto titulo = [](const data::Value& codigo, const QString& nome) {
        return QStringLiteral("(%1) %2").arg(codigo.toInt(), 2, 10, QLatin1Char('0')).arg(nome);
    };
    tvComparacao->setHeaderLabels({QStringLiteral("Configuração"), titulo(c.empresaA, c.nomeA), titulo(c.empresaB, c.nomeB)});

    // The headings now open. A new one starts when the text changes, which works because linhas_
    // arrives with the lines of a tab and page together; scattered lines would repeat their
    // headings.
    QTreeWidgetItem* aba = nullptr;
    QTreeWidgetItem* pagina = nullptr;
    for (std::size_t i = 0; i < linhas_.size(); ++i) {
        const parametros::LinhaRelatorio& l = linhas_[i];
        if (!aba || aba->text(0) != l.aba) {
            aba = new QTreeWidgetItem(tvComparacao, {l.aba});
            // -1 marks a heading, which has no line behind it. linhaAtual and the search in
            // btnAbrirClick rely on this mark.
            aba->setData(0, Qt::UserRole, -1);
            aba->setFirstColumnSpanned(true);
            QFont negrito = aba->font(0);
            negrito.setBold(true);
            aba->setFont(0, negrito);
            // Pages of different tabs can have the same name, so a new tab must forget the page of
            // the one before, or its lines would hang under the wrong tab.
            pagina = nullptr;
        }
        QTreeWidgetItem* pai = aba;
        if (!l.pagina.isEmpty()) {
            if (!pagina || pagina->text(0) != l.pagina) {
                pagina = new QTreeWidgetItem(aba, {l.pagina});
                pagina->setData(0, Qt::UserRole, -1);
                pagina->setFirstColumnSpanned(true);
            }
            pai = pagina;
        } else {
            // A line without a page hangs directly from its tab and ends the page before it.
            pagina = nullptr;
        }
        auto* item = new QTreeWidgetItem(pai, {l.configuracao, l.valorA, l.valorB});
        // The link back to the line is its position in linhas_, valid until the next rebuild.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setToolTip(0, l.coluna);
        // On a line that differs the two values are bold and the name is not; this matters when
        // equal settings are listed as well.
        if (l.difere)
            for (int col = 0; col < 3; ++col) {
                QFont f = item->font(col);
                f.setBold(col > 0);
                item->setFont(col, f);
            }
    }
    tvComparacao->expandAll();
    // Counted on the comparison and not on the lines shown, so the check box does not change the
    // number.
    const int diferencas = c.quantidadeDiferencas();
    lblResumo->setText(diferencas == 0 ? QStringLiteral("As duas empresas têm os mesmos parâmetros.")
                       : diferencas == 1 ? QStringLiteral("1 diferença.")
                                         : QStringLiteral("%1 diferenças.").arg(diferencas));
    habilitaAbrir();
}

// Gives null when there is no current item, when it is a heading (-1) and when the index lies
// outside linhas_. The pointer goes into the vector, so it must not be used after listaLinhas has
// run.
const parametros::LinhaRelatorio* TF_ParametrosVendaComparaEmpresas::linhaAtual() const
{
    const QTreeWidgetItem* item = tvComparacao->currentItem();
    if (!item)
        return nullptr;
    const int i = item->data(0, Qt::UserRole).toInt();
    return i < 0 || i >= static_cast<int>(linhas_.size()) ? nullptr : &linhas_[static_cast<std::size_t>(i)];
}

void TF_ParametrosVendaComparaEmpresas::habilitaAbrir()
{
    // Only a setting that a control shows can be opened in the editor.
    const parametros::LinhaRelatorio* l = linhaAtual();
    const bool abre = l && !l->controle.isEmpty();
    btnAbrirA->setEnabled(abre);
    btnAbrirB->setEnabled(abre);
    // The export needs a comparison but no selected line.
    btnExportar->setEnabled(comparacao_ != nullptr);
    if (comparacao_) {
        // The companies' codes replace "&1" and "&2" in the captions; Alt+1 and Alt+2 stay.
        btnAbrirA->setText(QStringLiteral("Abrir na empresa %1").arg(comparacao_->empresaA.toInt(), 2, 10, QLatin1Char('0')));
        btnAbrirB->setText(QStringLiteral("Abrir na empresa %1").arg(comparacao_->empresaB.toInt(), 2, 10, QLatin1Char('0')));
        // Setting a button's text in Qt also replaces its shortcut, and a text without an
        // ampersand clears it. The shortcuts must therefore be set after the texts, at each call.
        btnAbrirA->setShortcut(QKeySequence(Qt::ALT | Qt::Key_1));
        btnAbrirB->setShortcut(QKeySequence(Qt::ALT | Qt::Key_2));
        btnAbrirA->setToolTip(QStringLiteral("Alt+1"));
        btnAbrirB->setToolTip(QStringLiteral("Alt+2"));
    }
}

void TF_ParametrosVendaComparaEmpresas::btnCompararClick(QObject*)
{
    compara();
}

// The check box filters what has already been compared, so the companies are not compared again.
void TF_ParametrosVendaComparaEmpresas::chkTodasClick(QObject*)
{
    listaLinhas();
}

// Opens the setting of the current line in the editor of one company. A heading, a line without a
// control or an unset callback ends it quietly. If the callback throws, the comparison on screen
// stays as it was.
void TF_ParametrosVendaComparaEmpresas::btnAbrirClick(QObject* Sender)
{
    const parametros::LinhaRelatorio* l = linhaAtual();
    if (!l || l->controle.isEmpty() || !comparacao_ || !OnAbreConfiguracao)
        return;
    // Column and company are copied because compara() replaces both linhas_ and comparacao_, after
    // which l points to nothing valid.
    const QString coluna = l->coluna;
    const data::Value empresa = Sender == btnAbrirB ? comparacao_->empresaB : comparacao_->empresaA;
    OnAbreConfiguracao(empresa, l->controle, l->grade);
    // What the editor stored shows at once; the line stays the current one.
    compara();
    // Looks the line up by column, since its index may have changed. If the edit made both values
    // equal and equal settings are hidden, the line is gone and none is selected. Headings are
    // passed over by the test for i >= 0, which must come before the indexing.
    for (QTreeWidgetItemIterator it(tvComparacao); *it; ++it) {
        const int i = (*it)->data(0, Qt::UserRole).toInt();
        if (i >= 0 && linhas_[static_cast<std::size_t>(i)].coluna == coluna) {
            tvComparacao->setCurrentItem(*it);
            break;
        }
    }
}

// Writes the lines as they are listed, so the check box decides whether equal settings go into the
// file. The headers of the two value columns carry the companies' codes and names.
bool TF_ParametrosVendaComparaEmpresas::exportaCsv(const QString& caminho)
{
    return widgets::gravaArquivoInteiro(
        caminho, parametros::csvRelatorio(linhas_, tvComparacao->headerItem()->text(1), tvComparacao->headerItem()->text(2)));
}

void TF_ParametrosVendaComparaEmpresas::btnExportarClick(QObject*)
{
    if (!comparacao_)
        return;
    // Offered in the user's own folder (not wherever the program was started from).
    const QString nome = QDir::home().filePath(QStringLiteral("comparacao_%1_%2.csv")
                                             .arg(comparacao_->empresaA.toInt(), 2, 10, QLatin1Char('0'))
                                             .arg(comparacao_->empresaB.toInt(), 2, 10, QLatin1Char('0')));
    // The suggested name pads the codes as the headers do: companies 1 and 12 give
    // comparacao_01_12.csv. The writing itself is done by exportaCsv, called with the path chosen.
    const QString caminho = widgets::exportaParaArquivo(this, QStringLiteral("Exportar comparação"),
                                                        QStringLiteral("Arquivos CSV (*.csv)"), QStringLiteral("csv"), nome,
                                                        [this](const QString& c) { return exportaCsv(c); });
    // An empty path means that no file was exported, so the confirmation is not shown.
    if (caminho.isEmpty())
        return;
    widgets::MessageDlg(QStringLiteral("Comparação exportada para \"%1\".").arg(QDir::toNativeSeparators(caminho)),
                        widgets::MsgType::Information, widgets::mbOK);
}
