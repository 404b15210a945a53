/*
 * Finds settings by typed words and takes the user to the chosen one. An index of folded texts is
 * built from the catalogue at the first search and kept, with the catalogue's address, until
 * esquece() or a catalogue at another address replaces it. Typing ranks the matches and fills a
 * list that floats over the window; its items carry positions in that same catalogue. A key or a
 * click picks an item, which opens the pages, focuses the control and frames it briefly. A
 * catalogue changed in place needs esquece(), since its address alone would not show the change.
 */
#include "parametros/editor/LocalizarConfiguracao.h"

#include "widgets/DBVerticalGrid.h"
#include "widgets/Edits.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace parametros::editor {

namespace {

// Windows virtual-key codes, compared with the int that OnKeyDown receives; they are not Qt::Key
// values.
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kUp = 38;
constexpr int kDown = 40;
// Sets both the height of the list and the page step, which is one row less (13), so a row of the
// old view stays in sight after Page Down.
constexpr int kLinhasVisiveis = 14;
// The list shows the best matches only: a word typed narrows it.
constexpr int kMaximoListado = 100;

// Punctuation has become blanks by the time of the split, and empty parts are dropped: "NF-e
// Geral" gives "nf", "e" and "geral". A text of signs alone gives no words.
QStringList palavras(const QString& texto)
{
    return dobraTexto(texto).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

// Index and typed text both pass through here, so they compare equal whatever their accents, case
// or separators: "Pré-Cadastro" becomes "pre cadastro".
QString dobraTexto(const QString& texto)
{
    // The decomposed form splits "ã" into the letter and a combining mark, which the loop can then
    // drop.
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        // Must come before the letter test below: a mark is not a letter, so it would turn into a
        // blank and cut "Eletrônica" into "eletro nica".
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Words of a column name ("UTILIZA_NFE") and of a path ("Faturamento › Geral") are
        // separated like the words of a caption.
        out += c.isLetterOrNumber() ? c.toLower() : QChar(u' ');
    }
    return out;
}

// Entries are added in the catalogue's order, so an entry's index is also the setting's position
// there. The folded texts are copies, and the index keeps no reference to the catalogue.
BuscaConfiguracoes::BuscaConfiguracoes(const CatalogoConfiguracoes& catalogo)
{
    entradas_.reserve(catalogo.configuracoes().size());
    for (const Configuracao& c : catalogo.configuracoes()) {
        const QString resto = c.grupos.join(u' ') + u' ' + c.paginas.join(u' ') + u' ' + c.coluna;
        // The blank in front lets a search for blank plus word find the start of a word even at
        // the very beginning of the text.
        entradas_.push_back({u' ' + dobraTexto(c.legenda) + u' ', u' ' + dobraTexto(resto) + u' '});
    }
}

// Scores one entry at a time. Typing "nota eletronica" against the caption "Nota Fiscal
// Eletrônica" gives 4 + 4, plus 2 because the caption starts with the first word: 10 points.
std::vector<BuscaConfiguracoes::Achado> BuscaConfiguracoes::achados(const QString& texto) const
{
    const QStringList procuradas = palavras(texto);
    std::vector<Achado> achados;
    // Without this return the loop over words would not run, `todas` would stay true and the whole
    // catalogue would match.
    if (procuradas.isEmpty())
        return achados;
    const QString espaco(u' ');
    for (int i = 0; i < int(entradas_.size()); ++i) {
        const Entrada& e = entradas_[i];
        int pontos = 0;
        bool todas = true;
        for (const QString& p : procuradas) {
            // A word of the caption counts most when the typed word starts it, then anywhere in
            // it; the groups, pages and column count least.
            if (e.legenda.contains(espaco + p))
                pontos += 4;
            else if (e.legenda.contains(p))
                pontos += 3;
            else if (e.resto.contains(p))
                pontos += 1;
            else {
                // One word found nowhere drops the setting, whatever the others scored.
                todas = false;
                break;
            }
        }
        if (!todas)
            continue;
        // Looks at the first typed word alone, so the order of typing affects rank but not whether
        // a setting matches.
        if (e.legenda.startsWith(espaco + procuradas.first()))
            pontos += 2;
        achados.push_back({i, pontos});
    }
    return achados;
}

std::vector<int> BuscaConfiguracoes::busca(const QString& texto, int limite) const
{
    std::vector<Achado> todos = achados(texto);
    // A stable sort keeps the catalogue's order among equal scores.
    std::stable_sort(todos.begin(), todos.end(), [](const Achado& a, const Achado& b) { return a.pontos > b.pontos; });
    std::vector<int> posicoes;
    for (const Achado& a : todos) {
        if (int(posicoes.size()) >= limite)
            break;
        posicoes.push_back(a.posicao);
    }
    return posicoes;
}

// The field goes into `area`, but the list is a child of the whole window so that it can cover the
// pages below the field.
LocalizarConfiguracao::LocalizarConfiguracao(QWidget* janela, QWidget* area,
                                             std::function<const CatalogoConfiguracoes&()> catalogo,
                                             std::function<void(QWidget*)> mostraPaginas)
    : QObject(janela), janela_(janela), catalogo_(std::move(catalogo)), mostraPaginas_(std::move(mostraPaginas))
{
    setObjectName(QStringLiteral("LocalizarConfiguracao"));
    auto* rotulo = new QLabel(QStringLiteral("&Localizar configuração"), area);
    rotulo->setObjectName(QStringLiteral("lblLocalizarConfiguracao"));
    campo_ = new widgets::Edit(area, QStringLiteral("edtLocalizarConfiguracao"));
    campo_->setPlaceholderText(QStringLiteral("Digite parte do nome (Ctrl+F)"));
    campo_->setClearButtonEnabled(true);
    campo_->setMinimumWidth(260);
    campo_->setToolTip(QStringLiteral("Localiza uma configuração pelo nome: setas para escolher, Enter para ir até ela"));
    rotulo->setBuddy(campo_);
    if (auto* linha = qobject_cast<QHBoxLayout*>(area->layout())) {
        linha->addWidget(rotulo);
        linha->addWidget(campo_);
    }

    lista_ = new QTreeWidget(janela_);
    lista_->setObjectName(QStringLiteral("lstLocalizarConfiguracao"));
    lista_->setColumnCount(3);
    lista_->setHeaderLabels({QStringLiteral("Configuração"), QStringLiteral("Página"), QStringLiteral("Valor")});
    lista_->setRootIsDecorated(false);
    lista_->setUniformRowHeights(true);
    lista_->setAllColumnsShowFocus(true);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The focus stays in the field: the list follows the keys typed there and takes clicks.
    lista_->setFocusPolicy(Qt::NoFocus);
    lista_->setFrameShape(QFrame::Box);
    lista_->header()->setStretchLastSection(true);
    lista_->hide();

    // textEdited fires for the user's typing and not for setText(), so filling the field from code
    // does not open the list.
    connect(campo_, &QLineEdit::textEdited, this, [this](const QString& texto) { pesquisa(texto); });
    connect(lista_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        lista_->setCurrentItem(item);
        escolheAtual();
    });
    campo_->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        switch (key) {
        case kDown: move(1); break;
        case kUp: move(-1); break;
        case kPageDown: move(kLinhasVisiveis - 1); break;
        case kPageUp: move(-(kLinhasVisiveis - 1)); break;
        case kEnter:
            // After Escape the old items are still there; searching again makes the current item
            // fit the text before Enter acts on it.
            if (!lista_->isVisible())
                pesquisa(campo_->text());
            escolheAtual();
            break;
        case kEscape:
            if (!lista_->isVisible())
                return;  // nothing open: the window's own handling
            mostraLista(false);
            break;
        default: return;
        }
        // Reached by the handled keys only; the two returns above leave the key as it came.
        key = 0;
    };
    // A click on the list does not trigger this first, because the list refuses the focus.
    campo_->OnExit = [this](QObject*) { mostraLista(false); };
}

LocalizarConfiguracao::~LocalizarConfiguracao()
{
    // Field and list have other QObject parents and may already be gone, hence the QPointers. A
    // field that outlives this object must not keep handlers that capture it.
    delete lista_;
    if (campo_) {
        campo_->OnKeyDown = nullptr;
        campo_->OnExit = nullptr;
    }
}

// The items go together with the index, since their positions belong to the old catalogue.
void LocalizarConfiguracao::esquece()
{
    busca_.reset();
    catalogoDaBusca_ = nullptr;
    achados_.clear();
    if (lista_) {
        lista_->clear();
        mostraLista(false);
    }
}

// Also sets catalogoDaBusca_, which pesquisa() and escolheAtual() use to read positions.
const BuscaConfiguracoes& LocalizarConfiguracao::busca()
{
    const CatalogoConfiguracoes& catalogo = catalogo_();
    if (!busca_ || catalogoDaBusca_ != &catalogo) {
        busca_ = std::make_unique<BuscaConfiguracoes>(catalogo);
        catalogoDaBusca_ = &catalogo;
    }
    return *busca_;
}

void LocalizarConfiguracao::ativa()
{
    campo_->setFocus(Qt::ShortcutFocusReason);
    campo_->selectAll();
    if (!campo_->text().trimmed().isEmpty())
        pesquisa(campo_->text());
}

void LocalizarConfiguracao::pesquisa(const QString& texto)
{
    std::vector<BuscaConfiguracoes::Achado> todos = busca().achados(texto);
    // Valid only after busca() has run on the line before.
    const CatalogoConfiguracoes& catalogo = *catalogoDaBusca_;
    // Equal matches: the settings the user can change now come before those a rule hides or
    // disables.
    std::vector<char> inativa(todos.size());
    for (std::size_t i = 0; i < todos.size(); ++i) {
        const Configuracao& c = catalogo.configuracoes()[todos[i].posicao];
        inativa[i] = c.oculta() || c.desabilitada();
        // Doubling leaves room for a tie-break that cannot outweigh a real point: 5 points give 11
        // when active and 10 when not, and an active setting with 4 gives 9.
        todos[i].pontos = todos[i].pontos * 2 + (inativa[i] ? 0 : 1);
    }
    std::stable_sort(todos.begin(), todos.end(),
                     [](const BuscaConfiguracoes::Achado& a, const BuscaConfiguracoes::Achado& b) { return a.pontos > b.pontos; });
    achados_.clear();
    for (const auto& a : todos) {
        if (int(achados_.size()) >= kMaximoListado)
            break;
        achados_.push_back(a.posicao);
    }
    lista_->setUpdatesEnabled(false);
    lista_->clear();
    if (achados_.empty() && !texto.trimmed().isEmpty()) {
        auto* nada = new QTreeWidgetItem(lista_, {QStringLiteral("Nenhuma configuração encontrada")});
        // This row has no flags and no stored position, so escolheAtual() passes over it.
        nada->setFlags(Qt::NoItemFlags);
    }
    QList<QTreeWidgetItem*> itens;
    itens.reserve(int(achados_.size()));
    for (int posicao : achados_) {
        const Configuracao& c = catalogo.configuracoes()[posicao];
        QString legenda = c.legenda;
        QString dica;
        const bool oculta = c.oculta();
        // Hidden is tested first, so a setting that is both hidden and disabled is labelled as
        // hidden.
        if (oculta) {
            legenda += QStringLiteral(" (oculta)");
            dica = QStringLiteral("Oculta no momento: uma regra da página a esconde");
        } else if (c.desabilitada()) {
            legenda += QStringLiteral(" (desabilitada)");
            dica = QStringLiteral("Desabilitada no momento: uma regra da página a bloqueia");
        }
        QString pagina = c.caminho();
        if (!c.grupos.isEmpty())
            pagina += QStringLiteral(" › ") + c.grupos.join(QStringLiteral(" › "));
        // simplified() folds line breaks in the value, which suits the uniform row heights of the
        // list.
        auto* item = new QTreeWidgetItem({legenda, pagina, c.textoAtual().simplified()});
        item->setData(0, Qt::UserRole, posicao);
        if (!dica.isEmpty()) {
            for (int col = 0; col < 3; ++col) {
                item->setForeground(col, lista_->palette().brush(QPalette::Disabled, QPalette::Text));
                item->setToolTip(col, dica);
            }
        }
        itens << item;
    }
    lista_->addTopLevelItems(itens);
    // The best match becomes current, so Enter alone goes to it.
    if (!itens.isEmpty())
        lista_->setCurrentItem(itens.first());
    lista_->setUpdatesEnabled(true);
    mostraLista(!texto.trimmed().isEmpty());
}

void LocalizarConfiguracao::mostraLista(bool mostra)
{
    if (!mostra) {
        lista_->hide();
        return;
    }
    posicionaLista();
    lista_->show();
    lista_->raise();
}

void LocalizarConfiguracao::posicionaLista()
{
    // The list hangs below the field with right edges aligned. In a window 1000 wide with a field
    // 260 wide at x 700, the list is 760 wide and starts at 700 + 260 - 760 = 200.
    const QPoint abaixo = campo_->mapTo(janela_, QPoint(0, campo_->height()));
    const int largura = std::min(std::max(760, campo_->width()), janela_->width() - 8);
    // Rows of 20 pixels ask for 20 * 14 + 30 = 310, cut to the space left under the field but
    // never below 60.
    const int altura = std::min(lista_->sizeHintForRow(0) > 0 ? lista_->sizeHintForRow(0) * kLinhasVisiveis + 30 : 320,
                                janela_->height() - abaixo.y() - 4);
    // The inner max keeps the upper bound from falling below 4, as std::clamp requires in a narrow
    // window.
    const int x = std::clamp(abaixo.x() + campo_->width() - largura, 4, std::max(4, janela_->width() - largura - 4));
    lista_->setGeometry(x, abaixo.y(), largura, std::max(altura, 60));
    lista_->setColumnWidth(0, largura * 45 / 100);
    lista_->setColumnWidth(1, largura * 35 / 100);
}

void LocalizarConfiguracao::move(int passo)
{
    // With the list closed, the first arrow press only opens it.
    if (!lista_->isVisible()) {
        if (!campo_->text().trimmed().isEmpty())
            pesquisa(campo_->text());
        return;
    }
    const int total = lista_->topLevelItemCount();
    // The "nothing found" row counts as an item, so the empty achados_ is tested too.
    if (total == 0 || achados_.empty())
        return;
    const int atual = std::max(0, lista_->indexOfTopLevelItem(lista_->currentItem()));
    // Stops at the ends: from row 25 of 30, Page Down asks for 38 and gets 29.
    const int nova = std::clamp(atual + passo, 0, total - 1);
    lista_->setCurrentItem(lista_->topLevelItem(nova));
    lista_->scrollToItem(lista_->currentItem());
}

void LocalizarConfiguracao::escolheAtual()
{
    QTreeWidgetItem* item = lista_->currentItem();
    if (!item || !item->data(0, Qt::UserRole).isValid() || !catalogoDaBusca_)
        return;
    const int posicao = item->data(0, Qt::UserRole).toInt();
    vaiPara(catalogoDaBusca_->configuracoes()[posicao]);
}

void LocalizarConfiguracao::vaiPara(const Configuracao& c)
{
    mostraLista(false);
    QWidget* controle = c.controle;
    if (!controle)
        return;
    // The pages are selected before anything is focused or measured, because a control on an
    // unselected page is not on screen.
    mostraPaginas_(controle);
    if (auto* grade = qobject_cast<widgets::DBVerticalGrid*>(controle); grade && c.linha) {
        // A row of a property grid: its categories open, the row focused.
        for (widgets::VGridRow* p = c.linha->parentRow(); p; p = p->parentRow())
            if (auto* categoria = qobject_cast<widgets::VGridCategoryRow*>(p))
                categoria->setExpanded(true);
        if (!c.oculta()) {
            grade->setFocusedRow(c.linha);
            grade->setFocus(Qt::OtherFocusReason);
            grade->scrollToItem(c.linha->item());
        }
        // A row out of view has no valid rectangle; the whole grid is marked then.
        const QRect linha = grade->visualItemRect(c.linha->item());
        destaca(grade->viewport(), linha.isValid() ? linha : grade->rect());
        return;
    }
    // A hidden control is marked where it would be: on the nearest container shown.
    QWidget* alvo = controle;
    // isHidden() reads the widget's own flag, so the climb ends at the first container that is not
    // itself hidden.
    while (alvo && alvo != janela_ && alvo->isHidden())
        alvo = alvo->parentWidget();
    if (!c.oculta() && controle->isEnabled())
        controle->setFocus(Qt::OtherFocusReason);
    QWidget* marcado = alvo && alvo != janela_ ? alvo : controle;
    QRect area = marcado->rect();
    if (marcado == controle)
        if (QLabel* rotulo = widgets::captionLabelOf(controle); rotulo && !rotulo->isHidden())
            // The label is the control's sibling: placed through the window they share.
            area = area.united(QRect(controle->mapFrom(janela_, rotulo->mapTo(janela_, QPoint(0, 0))), rotulo->size()));
    destaca(marcado, area);
}

void LocalizarConfiguracao::destaca(QWidget* alvo, const QRect& area)
{
    // One mark at a time. Deleting the old frame also drops its timer, whose receiver it was, so
    // that timer cannot remove the new frame early.
    delete destaque_;
    destaque_ = new QFrame(janela_);
    destaque_->setObjectName(QStringLiteral("frmDestaqueConfiguracao"));
    // Clicks pass through the frame to the control under it.
    destaque_->setAttribute(Qt::WA_TransparentForMouseEvents);
    destaque_->setStyleSheet(QStringLiteral("QFrame#frmDestaqueConfiguracao { border: 3px solid #e8a317; "
                                            "border-radius: 3px; background: rgba(255, 214, 0, 40); }"));
    const QPoint canto = alvo->mapTo(janela_, area.topLeft());
    // Widened by 4 at the sides and 3 above and below: 100 by 20 becomes 108 by 26.
    destaque_->setGeometry(QRect(canto, area.size()).adjusted(-4, -3, 4, 3));
    destaque_->show();
    destaque_->raise();
    QTimer::singleShot(kDuracaoDestaque, destaque_, &QObject::deleteLater);
}

} // namespace parametros::editor
