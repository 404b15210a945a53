/*
 * Builds the stock tab: a declared set of quota controls, then a hidden block of ten warehouse
 * slots placed by hand in a panel that comes from the same declaration. A slot joins an edit bound
 * to its own column with a button, a name and a database link. Picking through the button or F3
 * writes the column, reloads the edit and then runs the exit check, so picked and typed codes pass
 * through the same lookup. The declared controls have to exist before the slots, which find their
 * panel by name.
 */
#include "parametros/editor/PaginaEstoque.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"
#include "widgets/Pages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace parametros::editor {

namespace {

using widgets::ControlDecl;
using widgets::ControlKind;

// Compared with the int key that OnKeyDown hands over; F3 in a slot's code edit acts like its
// button.
constexpr int kF3 = 114;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

std::vector<ControlDecl> paginaEstoque()
{
    // The group box is declared under this name and the quota controls point to it through group,
    // so both sides share one variable. In the radio groups, items and values pair up by position:
    // choosing "Setor Venda", the second item, stores "S".
    const char* cota = "GBX_CotaEstoqueComercial";
    return {
        {.name = s(cota), .caption = s("Cota de Estoque Comercial"), .kind = ControlKind::GroupBox},
        {.name = s("rgCotaEstoqueSegmentar"), .caption = s("Segmentar Cota"), .field = s("COTA_ESTOQUE_SEGMENTAR"),
         .kind = ControlKind::RadioGroup, .items = {s("Produto"), s("Setor Venda"), s("Região de Venda")},
         .values = {s("P"), s("S"), s("R")}, .columns = 3, .group = s(cota)},
        {.name = s("rgTipoValidacaoCota"), .caption = s("Validar Cota"), .field = s("TIPO_VALIDACAO_COTA"),
         .kind = ControlKind::RadioGroup, .items = {s("Última Cota Informada"), s("Cota do Dia")},
         .values = {s("U"), s("D")}, .columns = 2, .group = s(cota), .sameLine = true},
        {.name = s("chkDeduzirPedCarteiraCotaDia"), .caption = s("Deduzir Pedidos em Carteia da cota do Dia"),
         .field = s("DEDUZIR_PED_CARTEIRA_COTA_DIA"), .kind = ControlKind::CheckBox,
         .hint = s("Deduzir dos pedidos em carteira"), .group = s(cota)},
        {.name = s("dbeQtdeInicialSobConsulta"), .caption = s("Quantidade Sob Consulta"),
         .field = s("QTDE_INICIAL_SOB_CONSULTA"), .width = 90, .group = s(cota), .minimum = 0},
        {.name = s("dbeQtdeFinalSobConsulta"), .caption = s("a"), .field = s("QTDE_FINAL_SOB_CONSULTA"), .width = 90,
         .group = s(cota), .sameLine = true, .minimum = 0},
        {.name = s("chkFifoDescontarQtdReservada"), .caption = s("Descontar da Cota quantidades reservadas em Campanhas"),
         .field = s("FIFO_DESCONTAR_QTD_RESERVADA"), .kind = ControlKind::CheckBox, .group = s(cota)},

        {.name = s("chkUtilizaEstoqueReservado"), .caption = s("Utiliza Estoque Reservado"),
         .field = s("UTILIZA_ESTOQUE_RESERVADO"), .kind = ControlKind::CheckBox,
         .hint = s("Descontar da Cota quantidades reservadas em Campanhas")},

        // The per-product warehouse slots: built for the columns ALMOXARIFADO_PRODUTO_1 to 10,
        // never shown.
        {.name = s("pnlAlmoxarifadoProduto"), .kind = ControlKind::Panel, .hidden = true, .disabled = true},
    };
}

// The warehouse code of slot N, bound to its column: declared as every setting is, so that the
// settings catalogue, "Localizar configuração" and "Comparar empresas" know it.
ControlDecl almoxarifadoDoSlot(int numero, const QString& nn)
{
    // The control names take the padded number and the column takes the plain one: slot 3 gives
    // edtAlmoxarifadoProduto03 but ALMOXARIFADO_PRODUTO_3. Both arguments must therefore come from
    // the same slot number.
    return {.name = QStringLiteral("edtAlmoxarifadoProduto") + nn,
            .caption = QStringLiteral("Almoxarifado (Coluna %1)").arg(numero),
            .field = QStringLiteral("ALMOXARIFADO_PRODUTO_%1").arg(numero),
            .kind = ControlKind::CodeField,
            .buttonName = QStringLiteral("btnAlmoxarifadoProduto") + nn,
            .descriptionName = QStringLiteral("txtAlmoxarifadoProduto") + nn};
}

// How a slot's warehouse is described where the settings are listed (the name beside the
// code); the slot's own button and exit check stay the page's.
CodeLookupDecl descricaoDoSlot(const ControlDecl& codigo)
{
    // The edit, button and column names are copied from the slot's declaration, so the two
    // descriptions cannot drift apart.
    CodeLookupDecl d;
    d.edit = codigo.name;
    d.button = codigo.buttonName;
    d.codeColumn = codigo.field;
    d.table = s("ZEBLO_MAT.V_ALMOXARIFADO");
    d.keyColumn = s("Codigo_Almoxarifado");
    d.describe = {{s("Nome"), QString()}};
    return d;
}

QString doisDigitos(int numero)
{
    // Pads with a zero to two digits: 7 gives 07, while 10 stays 10.
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

} // namespace

PaginaEstoque::PaginaEstoque(TF_ParametrosVendaDetalhe& e) : EditorPage(e, QStringLiteral("tsEstoque")) {}

// Defined here because the header only forward-declares CodeLookup, and destroying the unique_ptrs
// in descricoes_ needs the complete type.
PaginaEstoque::~PaginaEstoque() = default;

void PaginaEstoque::constroi()
{
    widgets::buildControls(page(QStringLiteral("tsEstoque")), paginaEstoque(), rowSource());
    constroiSlots();
}

void PaginaEstoque::constroiSlots()
{
    // One column per slot ("Coluna 1" to "Coluna 10"); the lines are the label, the warehouse
    // with its button, the warehouse's name and the database link.
    QWidget* bloco = control(QStringLiteral("pnlAlmoxarifadoProduto"));
    // The slots go into the panel's own layout, which has to be a grid for the row and column
    // positions below to apply.
    auto* grade = qobject_cast<QGridLayout*>(bloco->layout());
    grade->setRowStretch(0, 0);  // the declared panel's own filler row and column
    grade->setColumnStretch(1, 0);
    const QStringList linhas{s("Rótulo"), s("Almoxarifado"), QString(), s("DBLink")};
    // Row 0 is kept for the column headings, so these captions start at row 1; the empty one
    // stands beside the warehouse's name.
    for (int l = 0; l < linhas.size(); ++l)
        grade->addWidget(new QLabel(linhas[l], bloco), l + 1, 0);
    for (int n = 1; n <= kSlots; ++n) {
        SlotAlmoxarifado& slot = slots_[n - 1];
        slot.numero = n;
        slot.rotulo = new widgets::Edit(bloco, QStringLiteral("edtAlmoxarifadoLabel") + doisDigitos(n));
        const ControlDecl codigo = almoxarifadoDoSlot(n, doisDigitos(n));
        // The cast is unchecked: it relies on a CodeField declaration being created as a DBEdit.
        slot.codigo = static_cast<widgets::DBEdit*>(widgets::createControl(codigo, rowSource(), bloco));
        slot.botao = new widgets::SpeedButton(bloco, QStringLiteral("btnAlmoxarifadoProduto") + doisDigitos(n), QStringLiteral("..."));
        slot.nome = new QLabel(bloco);
        slot.nome->setObjectName(QStringLiteral("txtAlmoxarifadoProduto") + doisDigitos(n));
        slot.dbLink = new QLabel(bloco);
        slot.dbLink->setObjectName(QStringLiteral("txtDBLink") + doisDigitos(n));
        auto* almoxarifado = new QHBoxLayout;
        almoxarifado->addWidget(slot.codigo);
        almoxarifado->addWidget(slot.botao);
        grade->addWidget(new QLabel(QStringLiteral("Coluna %1").arg(n), bloco), 0, n);
        grade->addWidget(slot.rotulo, 1, n);
        grade->addLayout(almoxarifado, 2, n);
        grade->addWidget(slot.nome, 3, n);
        grade->addWidget(slot.dbLink, 4, n);

        descricoes_.push_back(std::make_unique<CodeLookup>(descricaoDoSlot(codigo), rowSource(), slot.codigo, slot.botao));

        // The slot number is captured by value, so each handler keeps its own n after the loop has
        // moved on.
        slot.botao->OnClick = [this, n](QObject*) { btnAlmoxarifadoProdutoClick(n); };
        slot.codigo->OnExit = [this, n](QObject*) { edtAlmoxarifadoProdutoExit(n); };
        slot.codigo->OnKeyDown = [this, n](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == kF3)
                btnAlmoxarifadoProdutoClick(n);
        };
    }
}

QString PaginaEstoque::colunaAlmoxarifado(int numero) const
{
    return QStringLiteral("ALMOXARIFADO_PRODUTO_%1").arg(numero);
}

void PaginaEstoque::btnAlmoxarifadoProdutoClick(int numero)
{
    // Slots are numbered from 1 and stored from 0; at() throws for a number outside 1 to 10.
    const SlotAlmoxarifado& slot = slots_.at(numero - 1);
    // F3 calls this method without going through the button, so the disabled state is tested here
    // to stop that path too.
    if (!slot.botao->isEnabled())
        return;
    slot.codigo->setFocus();
    const data::Value escolhido = CodeLookup::search()(
        s("SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\" FROM zeblo_mat.v_almoxarifado a"), 1, 2, 1);
    // Null means nothing was picked: the column and the edit keep what they had.
    if (escolhido.isNull())
        return;
    if (!row().editing())
        row().edit();
    row().fieldByName(colunaAlmoxarifado(numero)).setValue(escolhido);
    // The value went straight into the column, and the exit check reads the edit's text, so the
    // edit has to be reloaded before that check runs.
    slot.codigo->reload();
    edtAlmoxarifadoProdutoExit(numero);
}

void PaginaEstoque::edtAlmoxarifadoProdutoExit(int numero)
{
    const SlotAlmoxarifado& slot = slots_.at(numero - 1);
    const QString codigo = slot.codigo->text().trimmed();
    // An empty code is accepted: name and link are blanked with no query and no message, and the
    // column is not touched here.
    if (codigo.isEmpty()) {
        slot.nome->clear();
        slot.dbLink->clear();
        return;
    }
    data::Query q(&module::DBXConnection());
    q.sql().setText(QStringLiteral("SELECT A.NOME, A.CODIGO_EMPRESA FROM ZEBLO_MAT.V_ALMOXARIFADO A WHERE "
                                   "A.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"));
    // A code that reads as a whole number is bound as a 64-bit integer, so "007" looks for 7,
    // while "A7" is bound as text.
    bool numerico = false;
    const qlonglong valor = codigo.toLongLong(&numerico);
    q.paramByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setValue(numerico ? data::Value(std::int64_t(valor)) : data::Value(codigo));
    q.open();
    if (q.isEmpty()) {
        // Slot 10 has its own wording; the clearing that follows is the same for the ten slots.
        widgets::MessageDlg(numero == kSlots ? s("ATENÇÃO! Almoxarifado não localizado. Por favor verifique.")
                                             : s("ATENÇÃO! Almoxarifado não localizado ou inativo. Por favor verifique."),
                            widgets::MsgType::Error, widgets::mbOK);
        slot.codigo->clear();
        slot.nome->clear();
        slot.dbLink->clear();
        // The refused code does not stay in the slot's column either.
        if (row().editing())
            row().fieldByName(colunaAlmoxarifado(numero)).clear();
        return;
    }
    slot.nome->setText(q.fieldByName(QStringLiteral("NOME")).asString());
    // The link is looked up for the company that the warehouse row names, not for the company
    // whose settings are being edited.
    const data::Value link = module::BuscaCampo(QStringLiteral("ZEBLO.UNIDADE"), QStringLiteral("DBLINK"),
                                                QStringLiteral("CODIGO_EMPRESA"), QString(),
                                                q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    // An empty link is replaced by a notice, which tells a warehouse without a link from a slot
    // left blank.
    slot.dbLink->setText(link.toText().isEmpty() ? s("DBLink não cadastrado!") : link.toText());
}

} // namespace parametros::editor
