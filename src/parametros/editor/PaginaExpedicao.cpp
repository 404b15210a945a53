/*
 * Shows the shipping settings as one data-bound vertical grid and runs the rules between them. A
 * table of row descriptions is turned into grid rows, and handlers are then attached by row name,
 * so names in the table, the lock rules and the handlers must agree. Editing a governing row locks
 * or unlocks its dependent rows and can reset other columns of the same record. The editor drives
 * the display through numbered steps that load the drop-downs, apply the locks and set read-only
 * use. Computed texts are cached in members which the grid reads through callbacks, so a change to
 * them needs a reload.
 */
#include "parametros/editor/PaginaExpedicao.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "module/Helpers.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheExcecoes.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Pages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <memory>
#include <vector>

namespace parametros::editor {

namespace {

using widgets::VGridEditorRow;

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
// The grid's own name is also the prefix of the row names built from columns. The row-name
// literals further down spell the same prefix out, so changing it here means changing them too.
const QString kGrade = QStringLiteral("cxDBVerticalGrid1");

QString s(const char* text)
{
    // The literals hold accented captions, so they are decoded explicitly as UTF-8.
    return QString::fromUtf8(text);
}

// The kinds of rows of the grid.
enum class Tipo {
    Categoria,  // a heading whose rows expand and collapse
    Chave,      // a switch: "1" on, "0" off
    Opcoes,     // a choice among items, each storing its value
    Numero,     // a number, shown with its format
    Texto,      // free text (and integer spins)
    Lista,      // a drop-down of one of the lists: shows the description, stores the code
    Botao,      // a read-only computed text with a button
};

// One row of the grid: its designed name, caption, column and kind in one place; `pai` is
// the row it is nested in (a category or, for dependent rows, the governing row).
struct Linha {
    QString nome{};
    QString legenda{};
    QString coluna{};
    // A row declared without a kind is plain text, which gets no special editor setup in
    // constroiGrade.
    Tipo tipo = Tipo::Texto;
    QString pai{};
    // Parallel to valores: the item at one position is shown and the value at the same position is
    // stored, so both lists need the same length and order.
    QStringList itens{};
    QStringList valores{};
    QString formato{};
    QString lista{};        // Lista: the dataset of its items
    bool imediata = false;  // writes the edited value into the column at once
    bool recolhida = false; // a category shown collapsed
    bool contagem = false;  // a count: a negative number is refused
};

// A row that holds a count (of days, of items): it takes no negative number.
Linha contagem(Linha l)
{
    // Wraps the result of another builder, as in contagem(numero("DIAS_ALERTA_PEPS", ...)), and
    // changes nothing but the mark. constroiGrade turns the mark into a number rule with minimum
    // 0, so 0 itself is still accepted.
    l.contagem = true;
    return l;
}

Linha categoria(const char* nome, const char* legenda, const char* pai = "", bool recolhida = false)
{
    // A category has no column, and an empty pai puts it at the top level of the grid.
    return {.nome = s(nome), .legenda = s(legenda), .tipo = Tipo::Categoria, .pai = s(pai), .recolhida = recolhida};
}

// An editor row named after the grid and its column.
Linha linhaColuna(const char* coluna, const char* legenda, Tipo tipo, const char* pai, bool imediata = false)
{
    // The name is the grid's name followed by the column: TIPO_MOV_ARMAZENAGEM gives
    // cxDBVerticalGrid1TIPO_MOV_ARMAZENAGEM. Handlers and lock rules look rows up by that full
    // name, so renaming a column here also renames its row.
    return {.nome = kGrade + s(coluna), .legenda = s(legenda), .coluna = s(coluna), .tipo = tipo, .pai = s(pai),
            .imediata = imediata};
}

Linha chave(const char* coluna, const char* legenda, const char* pai, bool imediata = true)
{
    // Switches write to their column at once by default, unlike the number and list builders. The
    // rule handlers read the column and not the editor, so a switch that governs others needs this
    // to be seen with its new value.
    return linhaColuna(coluna, legenda, Tipo::Chave, pai, imediata);
}

Linha numero(const char* coluna, const char* legenda, const char* formato, const char* pai, bool imediata = false)
{
    // The format affects how the number is shown; it sets no limit on what may be entered. Limits
    // come from contagem.
    Linha l = linhaColuna(coluna, legenda, Tipo::Numero, pai, imediata);
    l.formato = s(formato);
    return l;
}

Linha lista(const char* coluna, const char* legenda, const char* dataset, const char* pai, bool imediata = false)
{
    Linha l = linhaColuna(coluna, legenda, Tipo::Lista, pai, imediata);
    // The dataset is given by name, and recarregaListas compares this text with the name of the
    // query it has just read. A name that matches no query leaves the drop-down without items.
    l.lista = s(dataset);
    return l;
}

Linha opcoes(const char* nome, const char* coluna, const char* legenda, QStringList itens, QStringList valores,
             const char* pai, bool imediata)
{
    // Takes the complete row name instead of deriving it, because some choice rows, such as
    // VG_TIPO_TAMANHO_CARRINHO, do not follow the grid-and-column pattern.
    return {.nome = s(nome), .legenda = s(legenda), .coluna = s(coluna), .tipo = Tipo::Opcoes, .pai = s(pai),
            .itens = std::move(itens), .valores = std::move(valores), .imediata = imediata};
}

Linha renomeada(Linha l, const char* nome)
{
    // Replaces the derived name while keeping the column. The row of UTILIZA_AREA_SEPARACAO, for
    // example, is found as cxDBVerticalGrid1DBEditorRow3 and no longer by its column, so lookups
    // and child rows have to use the constant.
    l.nome = s(nome);
    return l;
}

// Names that are needed in more than one place: as the row itself, as the parent of nested rows,
// in the lock rules or when handlers are attached. Those that are not passed to a builder as a
// name must equal what linhaColuna derives from the column.
const char* const kBloqueiaValidade = "cxDBVerticalGrid1TRAVA_DATA_VALIDADE_EXPEDICAO";
const char* const kRemessa = "cxDBVerticalGrid1DBEditorRow2";
const char* const kAreaSeparacao = "cxDBVerticalGrid1DBEditorRow3";
const char* const kTendal = "cxDBVerticalGrid1DBEditorRow8";
const char* const kTamanhoLote = "VG_TIPO_TAMANHO_ETIQUETA_LOTE";
const char* const kTamanhoCarrinho = "VG_TIPO_TAMANHO_CARRINHO";
const char* const kEtiquetaVeiculo = "VG_UTILIZA_ETIQUETA_VEICULO";
const char* const kUtilizaLayoutOsso = "cxDBVerticalGrid1UTILIZA_LAYOUT_CARNE_OSSO_EXP";
const char* const kPermissaoEstacao = "VG_ATIVA_PERMISSAO_ESTACAO_TRABALHO";

// The grid's rows in display order.
std::vector<Linha> linhas()
{
    // Shared by the two size rows: "Único" stores 0 and "A Cada" stores 1. The lock rules read
    // that stored value, so "A Cada" opens the quantity row below it and "Único" locks it.
    const QStringList unicoACada{s("Único"), s("A Cada")};
    const QStringList zeroUm{s("0"), s("1")};
    // A parent has to stand before its children, because constroiGrade looks it up among the rows
    // already added. The order here is also the order on screen, so moving a governing row means
    // moving its dependent rows along with it.
    return {
        categoria("catTipoExpedicao", "Tipo Expedição"),
        opcoes("cxDBVerticalGrid1TIPO_EXPEDICAO", "TIPO_EXPEDICAO", "Tipo Expedição", {s("Leitor"), s("Balança")},
               {s("L"), s("B")}, "catTipoExpedicao", true),
        chave("UTILIZA_ETIQUETA_RAST", "Utiliza Etiqueta Rastreabilidade", "catTipoExpedicao"),

        categoria("catTipoBalanca", "Tipo Balança"),
        opcoes("cxDBVerticalGrid1TIPO_BALANCA_EXPEDICAO", "TIPO_BALANCA_EXPEDICAO", "Tipo Balança",
               {s("Líder"), s("Toledo")}, {s("L"), s("T")}, "catTipoBalanca", true),

        categoria("catExecucaoFechamento", "Execução Fechamento"),
        opcoes("cxDBVerticalGrid1FECHAMENTO_EXPEDICAO", "FECHAMENTO_EXPEDICAO", "Execução Fechamento",
               {s("Expedição"), s("Faturamento")}, {s("E"), s("F")}, "catExecucaoFechamento", true),
        chave("UTILIZA_CONTROLE_CSN", "Utiliza Controle de Certificado", "catExecucaoFechamento"),

        categoria("catOutros", "Outros"),
        chave("IMPRESSAO_ETIQUETA_AUTOMATICO", "Imprime Etiqueta Automático", "catOutros"),
        chave("EXIBE_OPCAO_NAO_ACEITA_ENCERRA",
              "Exibe Opção \"Não Aceita o Produto e Encerra\", nas Mensagens de Peso fora do limite", "catOutros"),
        chave("IMPRIME_PESO_BRUTO_ROMANEIO", "Imprime o Peso Bruto no Romaneio de Expedição", "catOutros"),
        chave("SOLICITA_PLACA_EXPEDICAO", "Solicita Placa do Caminhão na Expedição", "catOutros"),
        chave("TRAVA_DATA_VALIDADE_EXPEDICAO",
              "Bloqueia Expedição de Produtos com Data Validade inferior ao prazo de entrega", "catOutros"),
        contagem(linhaColuna("LIMITE_DIAS_ENTREGA", "A partir de quantos dias:  ", Tipo::Texto, kBloqueiaValidade, true)),
        chave("EXPEDE_PRODUTO_TERCEIRO", "Expede Produto de Terceiro", "catOutros"),
        chave("UTILIZA_DATA_PRODUCAO_RECEPCAO", "Validar Data Produção", "catOutros"),
        chave("DESAB_ESTABILIZACAO_PESAGEM", "Desabilitar Estabilização Balança na Pesagem  Manual", "catOutros"),
        chave("IMPRIMIR_DATA_ABATE_ETIQUETA", "Imprimir Data de Abate na Expedição", "catOutros"),
        chave("VALIDAR_SEXO_PRODUTO_EXPEDICAO", "Validar Sexo do Produto com Etiqueta da Rastreabilidade", "catOutros"),
        chave("SOLICITA_DATA_ABATE", "Informar Data Abate na Expedição por Balança", "catOutros"),
        chave("MANTER_MARCADO_F4_EXPEDICAO", "Manter Marcado \"F4 - Leitura Etiqueta\" na Expedição após cada Pesagem",
              "catOutros"),
        chave("EXIBE_PROD_EXPEDICAO", "Imprimir os Itens da Composição no Relatório de Conferência Expedição",
              "catOutros"),
        chave("EXIBE_PROD_PAI_COMPOSICAO", "Imprimir itens \"Pai\" da composição no Mapa Entrega/Comprovante Entrega",
              "catOutros"),
        chave("REVALIDAR_VALOR_PEDIDO_MIN_EXP", "Revalidar Valor Pedido Mínimo no Encerramento da Expedição",
              "catOutros"),
        chave("EXPEDICAO_MANUAL_SIMPLIFICADA", "Ativar o processo simplificado de expedição manual no faturamento",
              "catOutros"),

        categoria("catPeso", "Peso"),
        numero("PESO_MINIMO_EXPEDICAO", "Mínimo (%)", ",0.00", "catPeso", true),
        numero("PESO_MAXIMO_EXPEDICAO", "Máximo (%)", ",0.00", "catPeso", true),
        numero("PESO_LIMITE_EXPEDICAO", "Limite (%)", ",0.00", "catPeso", true),

        categoria("catEtiquetaCliente", "Imprimir Etiqueta de Identificação do Cliente a cada caixa Expedida"),
        opcoes("cxDBVerticalGrid1IMPRIME_ETQ_CLIENTE_EXPEDICAO", "IMPRIME_ETQ_CLIENTE_EXPEDICAO", "Forma de Impressão",
               {s("Não Imprime"), s("Conforme Cadastro do Produto"), s("Conforme Opção do Usuário (Manual)")},
               {s("N"), s("P"), s("U")}, "catEtiquetaCliente", true),
        lista("LAYOUT_ETQ_CLIENTE_EXPEDICAO", "Layout Etiqueta", "Q_LayoutEtiqueta", "catEtiquetaCliente", true),
        chave("UTILIZA_LAYOUT_CARNE_OSSO_EXP", "Utiliza Layout Específico para Carne com Osso", "catEtiquetaCliente",
              false),
        lista("LAYOUT_CLIENTE_CARNE_OSSO", "Layout Etiqueta", "Q_LayoutEtiquetaClienteOsso", kUtilizaLayoutOsso),

        categoria("catControleLogistica", "Controle Logística", "", true),
        categoria("catEmail", "E-mail", "catControleLogistica"),
        categoria("catDivergenciaTara", "Divergência de Tara", "catEmail"),
        lista("ID_AUTO_TEXTO_TARA_LOGISTICA", "Auto Texto", "Q_AutoTexto", "catDivergenciaTara"),
        linhaColuna("EMAIL_DEST_TARA_LOGISTICA", "Destinatário", Tipo::Texto, "catDivergenciaTara"),
        categoria("catCapacidadeExcedida", "Capacidade Excedida", "catEmail", true),
        lista("ID_AUTO_TEXTO_EXPED_LOGISTICA", "Auto Texto", "Q_AutoTexto", "catCapacidadeExcedida"),
        linhaColuna("EMAIL_DEST_EXPED_LOGISTICA", "Destinatário", Tipo::Texto, "catCapacidadeExcedida"),
        categoria("catFifoFefo", "Controle FIFO/ FEFO", "catControleLogistica"),
        contagem(numero("DIAS_ALERTA_PEPS", "Quantidade dias Alerta", "0", "catFifoFefo")),
        contagem(numero("DIAS_BLOQUEIO_PEPS", "Quantidade dias Bloqueio", "0", "catFifoFefo")),
        chave("INCLUIR_DEVOLUCAO_PEPS", "Considerar caixas de devoluções no controle", "catFifoFefo", false),

        categoria("catArmazenagemTerceiros", "Armazenagem Terceiros", "", true),
        lista("TIPO_MOV_ARMAZENAGEM", "Mov. Entrada Estoque Armazem", "Q_TipoMovimentacao", "catArmazenagemTerceiros"),
        renomeada(chave("UTILIZA_REMESSA_ARMAZENAGEM", "Remessa Armazenagem Central Logística", "catArmazenagemTerceiros"),
                  kRemessa),
        linhaColuna("DIRETORIO_ARQUIVO_ARMAZENAGEM", "Diretório Padrão Troca Arquivos", Tipo::Texto, kRemessa),
        lista("TIPO_MOV_DEV_ARMAZEM", "Mov. Devolução Estoque Armazenagem", "Q_TipoMovimentacao", kRemessa),

        categoria("catControleBalancao", "Controle Balanção", "", true),
        categoria("catBalancaoCarregamento", "Balanção X Carregamento", "catControleBalancao"),
        numero("PESO_MINIMO_BALANCAO", "Limite Peso Menor (Kg)", ",0.000;-,0.000", "catBalancaoCarregamento"),
        numero("PESO_MAXIMO_BALANCAO", "Limite Peso Maior (Kg)", ",0.000;-,0.000", "catBalancaoCarregamento"),
        numero("TARA_MAXIMA_BALANCAO", "Limite Tara Maior (Kg)", ",0.000;-,0.000", "catBalancaoCarregamento"),
        numero("TARA_MINIMA_BALANCAO", "Limite Tara Menor (Kg)", ",0.000;-,0.000", "catBalancaoCarregamento"),
        numero("PESO_MEDIO_PALLET", "Peso Médio Pallet (Kg)", ",0.000;-,0.000", "catBalancaoCarregamento"),
        numero("PESO_MEDIO_GANCHO", "Peso Médio Gancho (Kg)", ",0.000;-,0.000", "catBalancaoCarregamento"),
        categoria("catDiversos", "Diversos", "catControleBalancao"),
        numero("PERCENTUAL_TOLERANCIA_TARA", "Tolerância Tara (%)", ",0.00", "catDiversos"),
        numero("PERCENTUAL_TOLERANCIA_CARGA", "Tolerância Carga sobre Capacidade (%)", ",0.00", "catDiversos"),
        chave("PERMITE_PESAGEM_MULT_ROMANEIO", "Permite Selecionar a Pesagem em mais de um Romaneio", "catDiversos", false),

        categoria("catExpedicaoTendal", "Expedição Tendal"),
        renomeada(chave("CONFIRMA_PESO_EXPEDICAO_TENDAL", "Utilizar Confirmação de Peso na Expedição de Tendal",
                        "catExpedicaoTendal"),
                  kTendal),
        {.nome = s("VG_EXCECOES"), .legenda = s("Exceções"), .tipo = Tipo::Botao, .pai = s(kTendal)},

        categoria("catSeparacao", "Separação"),
        categoria("catOrdemSeparacao", "Ordem Separação ", "catSeparacao"),
        renomeada(chave("UTILIZA_AREA_SEPARACAO", "Utiliza Área de Separação", "catOrdemSeparacao"), kAreaSeparacao),
        lista("ID_CAMARA_SEPARACAO", "Câmara", "Q_Camaras", kAreaSeparacao),
        chave("DIVIDIR_PROCESSO_SEPARACAO", "Dividir Processo de Separação (Peso Fixo e Variável)", "catOrdemSeparacao"),
        chave("DIVIDIR_SEPARACAO_POR_GRUPO", "Dividir processo por Grupo de Separação", "catOrdemSeparacao"),
        lista("ID_LAYOUT_ETQ_CARRINHO", "Layout Etiqueta Carrinho", "Q_Layout", "catOrdemSeparacao"),
        lista("ID_LAYOUT_ETQ_CLIENTE", "Layout Etiqueta Cliente", "Q_Layout", "catOrdemSeparacao"),
        opcoes(kTamanhoLote, "TIPO_TAMANHO_ETIQUETA_LOTE", "Tamanho Carrinho (Peso Fixo)", unicoACada, zeroUm,
               "catOrdemSeparacao", true),
        contagem(linhaColuna("QUANTIDADE_ITENS_ETQ_LOTE", "Quantidade (Ítens)", Tipo::Texto, kTamanhoLote)),
        opcoes("cxDBVerticalGrid1SEPARACAO_PRODUTOS_POR_LOTE", "SEPARACAO_PRODUTOS_POR_LOTE",
               "Separação de Produtos por Lote", {s("Somente codbar EAN"), s("Codbar EAN ou Manual"), s("Somente Manual")},
               {s("0"), s("1"), s("2")}, "catOrdemSeparacao", false),
        opcoes(kTamanhoCarrinho, "TIPO_TAMANHO_CARRINHO", "Tamanho Carrinho (Peso Variável)", unicoACada, zeroUm,
               "catOrdemSeparacao", true),
        contagem(linhaColuna("QUANTIDADE_ITENS_CARRINHO", "Quantidade (Ítens)", Tipo::Texto, kTamanhoCarrinho)),
        categoria("catEmbarque", "Embarque", "catSeparacao"),
        renomeada(chave("UTILIZA_ETIQUETA_VEICULO", "Utiliza etiqueta de Identificação do Veículo", "catEmbarque"),
                  kEtiquetaVeiculo),
        lista("ID_LAYOUT_ETQ_CAMINHAO", "Layout Etiqueta", "Q_Layout", kEtiquetaVeiculo),
        opcoes("cxDBVerticalGrid1FORMA_CONFERENCIA_EMBARQUE", "FORMA_CONFERENCIA_EMBARQUE", "Forma Conferência",
               {s("Contagem"), s("Leitura de Etiquetas")}, zeroUm, "catEmbarque", false),

        categoria("catPermissaoEstacao", "Permissão por Estação de Trabalho"),
        renomeada(chave("PERMISSAO_ESTACAO_EXPEDICAO", "Utiliza Permissão por Estação de Trabalho", "catPermissaoEstacao"),
                  kPermissaoEstacao),
        {.nome = s("VG_ESTACOES_TRABALHO_CAIXARIA"), .legenda = s("Estações de Trabalho Caixaria"), .tipo = Tipo::Botao,
         .pai = s("catPermissaoEstacao")},
        {.nome = s("VG_ESTACOES_TRABALHO_CARNE_OSSO"), .legenda = s("Estações de Trabalho Carne com Osso"),
         .tipo = Tipo::Botao, .pai = s("catPermissaoEstacao")},
    };
}

// The six lock rules: a governing row, the rows it unlocks, and the column cleared when it is
// switched off.
struct Trava {
    const char* governante;
    // These are complete row names, as linha() expects them, whereas limpa is a bare column name
    // used on the record.
    std::vector<const char*> dependentes;
    const char* limpa;  // empty: nothing
};

const std::vector<Trava>& travas()
{
    // Built once and kept for the life of the program. A rule may lock more than it clears:
    // switching off the row kRemessa locks both the directory and the movement type but empties
    // only the directory, and the day limit under kBloqueiaValidade is locked with its value kept.
    static const std::vector<Trava> lista{
        {kBloqueiaValidade, {"cxDBVerticalGrid1LIMITE_DIAS_ENTREGA"}, ""},
        {kRemessa, {"cxDBVerticalGrid1DIRETORIO_ARQUIVO_ARMAZENAGEM", "cxDBVerticalGrid1TIPO_MOV_DEV_ARMAZEM"},
         "DIRETORIO_ARQUIVO_ARMAZENAGEM"},
        {kAreaSeparacao, {"cxDBVerticalGrid1ID_CAMARA_SEPARACAO"}, "ID_CAMARA_SEPARACAO"},
        {kTamanhoLote, {"cxDBVerticalGrid1QUANTIDADE_ITENS_ETQ_LOTE"}, "QUANTIDADE_ITENS_ETQ_LOTE"},
        {kTamanhoCarrinho, {"cxDBVerticalGrid1QUANTIDADE_ITENS_CARRINHO"}, "QUANTIDADE_ITENS_CARRINHO"},
        {kEtiquetaVeiculo, {"cxDBVerticalGrid1ID_LAYOUT_ETQ_CAMINHAO"}, "ID_LAYOUT_ETQ_CAMINHAO"},
    };
    return lista;
}

// A value as the lock rules read it: text converted to an integer, anything else 0.
int comoInteiro(const QString& texto)
{
    // Whole numbers are tried first and decimals second: "1" gives 1 directly, "1.0" fails as an
    // integer and gives 1 through the second attempt, and "0.9" is cut to 0. Empty text or letters
    // fail both and give 0, which the rules read as off.
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (ok)
        return valor;
    const double real = texto.trimmed().toDouble(&ok);
    return ok ? static_cast<int>(real) : 0;
}

std::unique_ptr<data::Query> consulta(const QStringList& linhas)
{
    // Returns the query closed and with its text set; the caller binds the parameters and opens
    // it. It is freed when the caller's pointer goes out of scope.
    auto q = std::make_unique<data::Query>(&module::DBXConnection(), std::source_location::current());
    q->sql().setLines(linhas);
    return q;
}

} // namespace

PaginaExpedicao::PaginaExpedicao(TF_ParametrosVendaDetalhe& e)
    : EditorPage(e, QStringLiteral("tsExpedicao")), Q_LayoutEtiqueta(&module::DBXConnection()),
      Q_LayoutEtiquetaClienteOsso(&module::DBXConnection()), Q_AutoTexto(&module::DBXConnection()),
      Q_TipoMovimentacao(&module::DBXConnection()), Q_Camaras(&module::DBXConnection()), Q_Layout(&module::DBXConnection()),
      Q_ExcecoesExpedicao(&module::DBXConnection()), conexoes_(std::make_unique<QObject>())
{
    // The aliases are part of the contract: recarregaListas reads the columns "Código" and
    // "Descrição" by name from whichever list query it is given. Nothing is opened in this
    // constructor; the lists are first read in the display steps.
    const QString layouts = s("select /*PRG#4512*/ ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" from "
                              "ZEBLO_VEN.LAYOUT_EXP WHERE ativo = 1");
    Q_LayoutEtiqueta.sql().setLines({layouts});
    Q_LayoutEtiquetaClienteOsso.sql().setLines({layouts});
    Q_AutoTexto.sql().setLines(
        {s("SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",                           "
           "ATXT.ASSUNTO \"Assunto\"                       FROM ZEBLO.AUTO_TEXTO ATXT                       WHERE "
           "ATXT.ID_PROCESSO_NOTIFICACAO = 5            ORDER BY ATXT.ID_AUTO_TEXTO ASC")});
    // One query serves two rows, the storage entry movement and the storage return movement, so a
    // change to this filter changes the choices of both.
    Q_TipoMovimentacao.sql().setLines({s("SELECT /* PRG4512 */ t.codigo_tipo_movimentacao \"Código\", t.descricao "
                                         "\"Descrição\", t.operacao \"Operação\""),
                                       s("  FROM zeblo_mat.tipo_movimentacao t"), s(" WHERE t.operacao = 'E'"),
                                       s(" ORDER BY t.descricao")});
    Q_Camaras.sql().setLines(
        {s("SELECT descricao \"Descrição\", id_camara \"Código\" FROM ZEBLO_MAT.CAMARA WHERE ativo = 1")});
    Q_Layout.sql().setLines({s(" SELECT /*PRG#4512*/ descricao \"Descrição\", id_layout_exp \"Código\""),
                             s("   FROM zeblo_ven.layout_exp"), s("   WHERE ativo = 1"), s("     AND novo_layout = 1")});
    // Every exempted product of the company, one per row in product order; the row's text
    // joins them all.
    Q_ExcecoesExpedicao.sql().setLines({s("select pr.codigo_produto||'-'||pr.descricao excecao"),
                                        s("  from zeblo_ven.parametro_expedicao_tendal pet"),
                                        s("     , zeblo_ven.produto pr"),
                                        s(" where pet.sequencial_produto = pr.sequencial_produto"),
                                        s("   and pet.codigo_empresa     = :codigo_empresa"),
                                        s(" order by pr.codigo_produto, pr.descricao")});
    // The queries that feed drop-downs. The texts here must match the dataset names used in the
    // table of rows.
    const std::pair<const char*, data::Query*> nomes[] = {
        {"Q_LayoutEtiqueta", &Q_LayoutEtiqueta}, {"Q_LayoutEtiquetaClienteOsso", &Q_LayoutEtiquetaClienteOsso},
        {"Q_AutoTexto", &Q_AutoTexto},           {"Q_TipoMovimentacao", &Q_TipoMovimentacao},
        {"Q_Camaras", &Q_Camaras},               {"Q_Layout", &Q_Layout},
    };
    for (const auto& [nome, q] : nomes) {
        // The name is what ties a query to its rows: recarregaListas compares it with the "lista"
        // property set on them.
        q->name = s(nome);
        listas_.insert(q->name, q);
    }
    // Kept out of the table above because it feeds a computed text and not a drop-down.
    Q_ExcecoesExpedicao.name = QStringLiteral("Q_ExcecoesExpedicao");
}

PaginaExpedicao::~PaginaExpedicao()
{
    // The grid and buttons outlive this page for a moment (the window deletes its controls
    // later): their handlers go with the page.
    if (cxDBVerticalGrid1)
        for (widgets::VGridRow* r : cxDBVerticalGrid1->rows())
            if (auto* e = qobject_cast<VGridEditorRow*>(r)) {
                // The handlers capture this, and a repaint alone is enough to call
                // OnGetDisplayText, so a handler left in place could reach into a destroyed page.
                e->OnEditValueChanged = nullptr;
                e->OnButtonClick = nullptr;
                e->OnGetDisplayText = nullptr;
            }
    if (b_Expandir)
        b_Expandir->OnClick = nullptr;
    if (b_Retrair)
        b_Retrair->OnClick = nullptr;
}

data::Value PaginaExpedicao::empresa() const
{
    return row().fieldByName(kCodigoEmpresa).value();
}

bool PaginaExpedicao::ligado(const QString& coluna) const
{
    const data::Field& f = row().fieldByName(coluna);
    // On means exactly 1: null, 0 and 2 are all off. The lock rules are wider and take any nonzero
    // number as on, so the two tests are not interchangeable.
    return !f.isNull() && comoInteiro(f.asString()) == 1;
}

VGridEditorRow* PaginaExpedicao::linha(const QString& nome) const
{
    // Gives null before the grid is built, for an unknown name and for a category, since only
    // editor rows pass the cast. The callers go straight on to use the row, so a name changed in
    // the table has to be changed at its lookups as well.
    return cxDBVerticalGrid1 ? qobject_cast<VGridEditorRow*>(cxDBVerticalGrid1->row(nome)) : nullptr;
}

void PaginaExpedicao::constroi()
{
    widgets::TabSheet* pagina = page(QStringLiteral("tsExpedicao"));
    // Uses the tab's vertical layout if it already has one and creates it otherwise, so the
    // buttons and the grid are added below whatever is there.
    auto* layout = qobject_cast<QVBoxLayout*>(pagina->layout());
    if (!layout) {
        layout = new QVBoxLayout(pagina);
        layout->setContentsMargins(2, 2, 2, 2);
    }
    auto* botoes = new QHBoxLayout;
    b_Expandir = new widgets::Button(pagina, QStringLiteral("b_Expandir"), s("Expandir Ítens"));
    b_Retrair = new widgets::Button(pagina, QStringLiteral("b_Retrair"), s("Retrair Ítens"));
    botoes->addWidget(b_Expandir);
    botoes->addWidget(b_Retrair);
    botoes->addStretch(1);
    layout->addLayout(botoes);
    b_Expandir->OnClick = [this](QObject* sender) { b_ExpandirClick(sender); };
    b_Retrair->OnClick = [this](QObject* sender) { b_RetrairClick(sender); };

    cxDBVerticalGrid1 = new widgets::DBVerticalGrid(pagina, kGrade);
    // The stretch of 1 gives the grid the height that the button line does not need.
    layout->addWidget(cxDBVerticalGrid1, 1);
    // The order matters here: the rows must exist before ligaRegras looks them up by name, and the
    // data source is connected once the rows with their columns are in place.
    constroiGrade();
    cxDBVerticalGrid1->header()->resizeSection(0, 520);
    cxDBVerticalGrid1->setDataSource(rowSource());
    ligaRegras();
}

void PaginaExpedicao::constroiGrade()
{
    for (const Linha& l : linhas()) {
        // Finds the parent among the rows added so far; an empty name means a top-level row.
        widgets::VGridRow* pai = l.pai.isEmpty() ? nullptr : cxDBVerticalGrid1->row(l.pai);
        // Q_ASSERT does its test in debug builds only. In a release build a misspelt parent would
        // pass as null, and the row would land at the top level.
        Q_ASSERT(l.pai.isEmpty() || pai);
        if (l.tipo == Tipo::Categoria) {
            widgets::VGridCategoryRow* c = cxDBVerticalGrid1->addCategory(l.nome, l.legenda, pai);
            // Categories are finished at this point: they have no column, editor kind or number
            // rule, so the rest of the loop is skipped for them.
            c->setExpanded(!l.recolhida);
            continue;
        }
        VGridEditorRow* e = cxDBVerticalGrid1->addEditorRow(l.nome, l.legenda, l.coluna, pai);
        switch (l.tipo) {
        // The column stores "1" or "0" while the user reads Sim or Não. The stored "1" is what
        // ligado() tests for.
        case Tipo::Chave:
            e->setKind(VGridEditorRow::Kind::Check);
            e->setCheckValues(QStringLiteral("1"), QStringLiteral("0"));
            e->setCheckCaptions(s("Sim"), s("Não"));
            break;
        case Tipo::Opcoes:
            e->setKind(VGridEditorRow::Kind::Combo);
            e->setItems(l.itens, l.valores);
            break;
        // The items are not known yet. The row is only tagged with its dataset's name, and
        // recarregaListas fills it when that query is read.
        case Tipo::Lista:
            e->setKind(VGridEditorRow::Kind::Combo);
            e->setProperty("lista", l.lista);
            break;
        case Tipo::Numero:
            e->setDisplayFormat(l.formato);
            break;
        // Such a row has no column. Its text comes from the OnGetDisplayText handler set in
        // ligaRegras, so it is read-only and only the button acts.
        case Tipo::Botao:
            e->setHasButton(true);
            e->setReadOnly(true);
            break;
        case Tipo::Texto:
        // Listed so that the switch names all the kinds; a category has already left the loop
        // before reaching it.
        case Tipo::Categoria:
            break;
        }
        // Decides when the column receives the edit. Rows with rules use immediate posting,
        // because their handlers read the record as soon as the value changes.
        e->setImmediatePost(l.imediata);
        if (l.contagem)
            e->setNumberRule({.minimum = 0});
    }
    // The dependent rows always show under their governing row.
    for (widgets::VGridRow* r : cxDBVerticalGrid1->rows())
        if (!r->isCategory() && r->item()->childCount() > 0)
            r->item()->setExpanded(true);
}

void PaginaExpedicao::ligaRegras()
{
    // Adapts the handlers, which are member functions taking a QObject pointer, to the row's
    // callback. The row's name must exist in the table, as the result of the lookup is used at
    // once.
    const auto regra = [this](const char* nome, void (PaginaExpedicao::*handler)(QObject*)) {
        linha(s(nome))->OnEditValueChanged = [this, handler](VGridEditorRow& r) { (this->*handler)(&r); };
    };
    regra("cxDBVerticalGrid1TIPO_EXPEDICAO", &PaginaExpedicao::cxDBVerticalGrid1TIPO_EXPEDICAOEditPropertiesEditValueChanged);
    regra("cxDBVerticalGrid1UTILIZA_ETIQUETA_RAST",
          &PaginaExpedicao::cxDBVerticalGrid1UTILIZA_ETIQUETA_RASTEditPropertiesEditValueChanged);
    regra("cxDBVerticalGrid1TIPO_BALANCA_EXPEDICAO",
          &PaginaExpedicao::cxDBVerticalGrid1TIPO_BALANCA_EXPEDICAOEditPropertiesEditValueChanged);
    regra("cxDBVerticalGrid1FECHAMENTO_EXPEDICAO",
          &PaginaExpedicao::cxDBVerticalGrid1FECHAMENTO_EXPEDICAOEditPropertiesEditValueChanged);
    regra(kTendal, &PaginaExpedicao::cxDBVerticalGrid1DBEditorRow8EditPropertiesEditValueChanged);
    regra(kPermissaoEstacao, &PaginaExpedicao::VG_ATIVA_PERMISSAO_ESTACAO_TRABALHOEditPropertiesEditValueChanged);
    // The governing rows share one handler that receives the row's name. A row holds a single
    // OnEditValueChanged, so a row named both above and in the lock rules would keep only the
    // handler assigned here; at present the two sets do not overlap.
    for (const Trava& t : travas()) {
        const QString governante = s(t.governante);
        linha(governante)->OnEditValueChanged = [this, governante](VGridEditorRow&) { travaDependentes(governante); };
    }

    // The callback returns the member as it is at that moment. Changing the text is therefore not
    // enough by itself: the grid has to be reloaded to show it.
    linha(QStringLiteral("VG_EXCECOES"))->OnGetDisplayText = [this](VGridEditorRow&) { return vExcecoesExpedicao; };
    linha(QStringLiteral("VG_EXCECOES"))->OnButtonClick = [this](VGridEditorRow& r) {
        cxDBVerticalGrid1DBEditorRow9EditPropertiesButtonClick(&r);
    };
    linha(QStringLiteral("VG_ESTACOES_TRABALHO_CAIXARIA"))->OnGetDisplayText = [this](VGridEditorRow&) {
        return estacoesCaixaria_;
    };
    linha(QStringLiteral("VG_ESTACOES_TRABALHO_CAIXARIA"))->OnButtonClick = [this](VGridEditorRow& r) {
        VG_ESTACOES_TRABALHO_CAIXARIAEditPropertiesButtonClick(&r);
    };
    linha(QStringLiteral("VG_ESTACOES_TRABALHO_CARNE_OSSO"))->OnGetDisplayText = [this](VGridEditorRow&) {
        return estacoesCarneOsso_;
    };
    linha(QStringLiteral("VG_ESTACOES_TRABALHO_CARNE_OSSO"))->OnButtonClick = [this](VGridEditorRow& r) {
        VG_ESTACOES_TRABALHO_CARNE_OSSOEditPropertiesButtonClick(&r);
    };
    // The computed texts belong to the row's company: another company shown (or chosen for a
    // new row) reads its own.
    widgets::followField(rowSource(), kCodigoEmpresa, conexoes_.get(), [this] { atualizaTextos(); });
}

// ---------------------------------------------------------------- the editor's sequences

void PaginaExpedicao::mostra(int passo)
{
    // Steps not listed here do nothing on this page. Step 29 must come after step 27: both set the
    // exceptions button, but only step 29 takes the user's right to change the row into account.
    switch (passo) {
    case 5:  // the traceability label exists for scale shipping only
        linha(QStringLiteral("cxDBVerticalGrid1UTILIZA_ETIQUETA_RAST"))
            ->setVisible(row().fieldByName(QStringLiteral("TIPO_EXPEDICAO")).asString() == QLatin1String("B"));
        break;
    case 9:
        recarregaListas({&Q_LayoutEtiqueta, &Q_LayoutEtiquetaClienteOsso});
        break;
    // Applies the locks to the values of the row being shown, without changing any of them.
    case 27:
        HabilitaDesabilitaSubNiveisExpedicao();
        break;
    case 28:
        // The shared layout and movement queries are read once here, and recarregaListas passes
        // the result to the rows that use them.
        recarregaListas({&Q_AutoTexto, &Q_TipoMovimentacao, &Q_Camaras, &Q_Layout});
        atualizaTextos();
        break;
    case 29: {
        // A user who may only consult the row changes nothing here either: the grid takes no
        // input, and the dialogs that write at once (or store the row) stay closed.
        const bool consulta = editor.NO_Update && row().state() != data::DataSetState::Insert;
        // NO_Update holds back changes to an existing row but not the filling in of a new one:
        // with NO_Update set, a row in Insert state stays editable, and the same row is read-only
        // in Browse or Edit state.
        cxDBVerticalGrid1->setReadOnly(consulta);
        cxDBVerticalGrid1->reload();
        // Two conditions have to hold: the user may change the row and the switch that governs the
        // exceptions is on. The read-only grid alone does not decide the state of the buttons, so
        // they are set one by one.
        linha(QStringLiteral("VG_EXCECOES"))
            ->setButtonEnabled(!consulta && ligado(QStringLiteral("CONFIRMA_PESO_EXPEDICAO_TENDAL")));
        for (const char* nome : {"VG_ESTACOES_TRABALHO_CAIXARIA", "VG_ESTACOES_TRABALHO_CARNE_OSSO"})
            linha(s(nome))->setButtonEnabled(!consulta && ligado(QStringLiteral("PERMISSAO_ESTACAO_EXPEDICAO")));
        break;
    }
    default:
        break;
    }
}

void PaginaExpedicao::novo()
{
    // A new row starts with its own initial values, so the locks left by the row shown before have
    // to be worked out again.
    HabilitaDesabilitaSubNiveisExpedicao();
}

void PaginaExpedicao::paginaMudou(widgets::TabSheet* pagina)
{
    // Opening this tab expands the categories, including those that the table declares as
    // collapsed; switching to another tab leaves them alone.
    if (pagina == page(QStringLiteral("tsExpedicao")))
        b_ExpandirClick(b_Expandir);
}

void PaginaExpedicao::recarregaListas(std::initializer_list<data::Query*> listas)
{
    for (data::Query* q : listas) {
        // Closing first makes the query run again, so entries registered since the last read
        // appear in the list.
        q->close();
        q->open();
        // Each list shows the description and stores the code; the empty first item clears
        // the column.
        QStringList itens{QString()}, valores{QString()};
        for (q->first(); !q->eof(); q->next()) {
            // Both values are passed in one arg call, so a description that happens to contain
            // "%2" is not expanded a second time. A description "Caixa" with code 12 is shown as
            // "Caixa (12)" and stores "12".
            itens << s("%1 (%2)").arg(q->fieldByName(s("Descrição")).asString(), q->fieldByName(s("Código")).asString());
            valores << q->fieldByName(s("Código")).asString();
        }
        // A query can feed several rows: Q_Layout fills the layouts for cart, customer and vehicle
        // labels. Categories fail the cast, and rows without a matching tag are left as they are.
        for (widgets::VGridRow* r : cxDBVerticalGrid1->rows())
            if (auto* e = qobject_cast<VGridEditorRow*>(r); e && e->property("lista").toString() == q->name)
                e->setItems(itens, valores);
    }
}

// ---------------------------------------------------------------- rules

void PaginaExpedicao::cxDBVerticalGrid1TIPO_EXPEDICAOEditPropertiesEditValueChanged(QObject*)
{
    VGridEditorRow* rastreabilidade = linha(QStringLiteral("cxDBVerticalGrid1UTILIZA_ETIQUETA_RAST"));
    // Reads the record, not the editor, which works because this row posts its value at once.
    if (row().fieldByName(QStringLiteral("TIPO_EXPEDICAO")).asString() != QLatin1String("L")) {
        rastreabilidade->setVisible(true);
    } else {
        // Hiding the row is not enough: the switch is also set to 0, so that no setting stays on
        // where the user cannot see it.
        rastreabilidade->setVisible(false);
        row().fieldByName(QStringLiteral("UTILIZA_ETIQUETA_RAST")).setValue(data::Value(0));
    }
}

void PaginaExpedicao::cxDBVerticalGrid1UTILIZA_ETIQUETA_RASTEditPropertiesEditValueChanged(QObject*)
{
    VGridEditorRow* sexo = linha(QStringLiteral("cxDBVerticalGrid1VALIDAR_SEXO_PRODUTO_EXPEDICAO"));
    // The check of the product's sex depends on the traceability label, so its row is shown only
    // while that label is in use.
    if (ligado(QStringLiteral("UTILIZA_ETIQUETA_RAST"))) {
        sexo->setVisible(true);
    } else {
        // Same pattern as for the shipping type: the hidden switch is stored as 0 and does not
        // stay on unseen.
        sexo->setVisible(false);
        row().fieldByName(QStringLiteral("VALIDAR_SEXO_PRODUTO_EXPEDICAO")).setValue(data::Value(0));
    }
}

// The Líder scale prints no labels by itself; any other does.
void PaginaExpedicao::cxDBVerticalGrid1TIPO_BALANCA_EXPEDICAOEditPropertiesEditValueChanged(QObject*)
{
    const bool lider = row().fieldByName(QStringLiteral("TIPO_BALANCA_EXPEDICAO")).asString() == QLatin1String("L");
    // "L" stores 0, while "T" or an empty type stores 1. This replaces whatever the user had
    // chosen for automatic label printing; the switch itself stays editable and can be changed
    // again afterwards.
    row().fieldByName(QStringLiteral("IMPRESSAO_ETIQUETA_AUTOMATICO")).setValue(data::Value(lider ? 0 : 1));
}

void PaginaExpedicao::cxDBVerticalGrid1FECHAMENTO_EXPEDICAOEditPropertiesEditValueChanged(QObject* Sender)
{
    cxDBVerticalGrid1TIPO_BALANCA_EXPEDICAOEditPropertiesEditValueChanged(Sender);
}

void PaginaExpedicao::cxDBVerticalGrid1DBEditorRow8EditPropertiesEditValueChanged(QObject*)
{
    // Keeps the button in step with the switch while the user edits; mostra sets the same state
    // when a row is displayed.
    linha(QStringLiteral("VG_EXCECOES"))->setButtonEnabled(ligado(QStringLiteral("CONFIRMA_PESO_EXPEDICAO_TENDAL")));
}

void PaginaExpedicao::VG_ATIVA_PERMISSAO_ESTACAO_TRABALHOEditPropertiesEditValueChanged(QObject*)
{
    const bool permite = ligado(QStringLiteral("PERMISSAO_ESTACAO_EXPEDICAO"));
    // One switch governs the buttons of both workstation lists, so they are enabled and disabled
    // together.
    linha(QStringLiteral("VG_ESTACOES_TRABALHO_CAIXARIA"))->setButtonEnabled(permite);
    linha(QStringLiteral("VG_ESTACOES_TRABALHO_CARNE_OSSO"))->setButtonEnabled(permite);
}

void PaginaExpedicao::travaDependentes(const QString& governante)
{
    // Called when the user changes a governing row. Compare HabilitaDesabilitaSubNiveisExpedicao,
    // which applies the same locks on display and must not alter data.
    for (const Trava& t : travas()) {
        if (governante != QLatin1String(t.governante))
            continue;
        VGridEditorRow* g = linha(governante);
        // A row with no field behind it counts as empty text, which gives 0 and so locks its
        // dependent rows. Any nonzero number unlocks them.
        const bool ligada = comoInteiro(g->field() ? g->field()->asString() : QString()) != 0;
        for (const char* dependente : t.dependentes)
            linha(s(dependente))->setLocked(!ligada);
        // The second test looks at the first character of the column name, so an empty name means
        // there is nothing to clear. Setting UTILIZA_ETIQUETA_VEICULO to 0, for example, locks the
        // vehicle layout and empties ID_LAYOUT_ETQ_CAMINHAO; setting it back to 1 unlocks the row
        // but does not bring the old layout back.
        if (!ligada && *t.limpa)
            row().fieldByName(s(t.limpa)).clear();
    }
}

void PaginaExpedicao::HabilitaDesabilitaSubNiveisExpedicao()
{
    // Goes through the whole set of rules and only locks or unlocks. The columns named in limpa
    // are left alone on purpose of display: showing a record must not change it, even if a
    // switched-off setting still has a dependent value stored.
    for (const Trava& t : travas()) {
        VGridEditorRow* g = linha(s(t.governante));
        const bool ligada = comoInteiro(g->field() ? g->field()->asString() : QString()) != 0;
        for (const char* dependente : t.dependentes)
            linha(s(dependente))->setLocked(!ligada);
    }
    // The exceptions button is not part of the lock rules, so it is brought up to date separately.
    linha(QStringLiteral("VG_EXCECOES"))->setButtonEnabled(ligado(QStringLiteral("CONFIRMA_PESO_EXPEDICAO_TENDAL")));
}

// ---------------------------------------------------------------- the computed rows

void PaginaExpedicao::atualizaTextos()
{
    // Without an open dataset there is no company to read for, so the cached texts are emptied and
    // no query is run.
    if (!row().active()) {
        vExcecoesExpedicao.clear();
        estacoesCaixaria_.clear();
        estacoesCarneOsso_.clear();
        return;
    }
    atualizaExcecoes();
    // The two station lists are read for the same company value; the exceptions above fetch it for
    // themselves.
    const data::Value codigo = empresa();
    estacoesCaixaria_ = RetornaEstacoesCaixaria(codigo);
    estacoesCarneOsso_ = RetornaEstacoesCarneOsso(codigo);
    // Makes the grid ask for its texts again; until then it could still show those of the previous
    // company.
    cxDBVerticalGrid1->reload();
}

void PaginaExpedicao::atualizaExcecoes()
{
    // Nothing of another company stays: a company without exceptions shows none.
    vExcecoesExpedicao.clear();
    const data::Value codigo = empresa();
    // Closed before the parameter changes, so that the next open runs for the new company and does
    // not keep the old rows.
    Q_ExcecoesExpedicao.close();
    // A row without a company binds null. In SQL a comparison with null is not true, so the query
    // returns no rows and the text stays empty.
    Q_ExcecoesExpedicao.paramByName(QStringLiteral("codigo_empresa"))
        .setValue(codigo.isNull() ? data::Value() : data::Value(codigo.toInt()));
    Q_ExcecoesExpedicao.open();
    QStringList produtos;
    for (Q_ExcecoesExpedicao.first(); !Q_ExcecoesExpedicao.eof(); Q_ExcecoesExpedicao.next())
        produtos << Q_ExcecoesExpedicao.fieldByName(QStringLiteral("excecao")).asString();
    // The query already joins code and description with a hyphen, so two products read as
    // "10-A;25-B". No products give an empty text.
    vExcecoesExpedicao = produtos.join(u';');
}

QString PaginaExpedicao::estacoes(const data::Value& codigoEmpresa, bool caixaria) const
{
    // The two lists share this query and differ in one condition: the permission column that has
    // to be 1. A station with both permissions therefore appears in both texts.
    auto q = consulta({s("  select pb.nome_alias estacao_trabalho "),
                       s("  from zeblo_ven.parametros_estacao_expedicao pe                         "),
                       s("         ,zeblo_pcp.parametro_balanca pb                                 "),
                       s("    where pb.id_parametro_balanca = pe.id_parametro_balanca              "),
                       s("      and pb.codigo_empresa = :codigo_empresa                            "),
                       caixaria ? s("      and pe.permite_caixaria = 1                                        ")
                                : s("      and pe.permite_carne_com_osso = 1                                  "),
                       s("    order by pb.nome_alias                                               ")});
    // Must be bound before the query is opened, as the company limits which scales are read.
    q->paramByName(QStringLiteral("codigo_empresa")).setValue(codigoEmpresa);
    q->open();
    QStringList nomes;
    // A station without an alias is left out, which avoids an empty entry between two semicolons.
    for (q->first(); !q->eof(); q->next())
        if (!q->field(0).isNull())
            nomes << q->field(0).asString();
    return nomes.join(u';');
}

QString PaginaExpedicao::RetornaEstacoesCaixaria(const data::Value& codigoEmpresa) const
{
    return estacoes(codigoEmpresa, true);
}

QString PaginaExpedicao::RetornaEstacoesCarneOsso(const data::Value& codigoEmpresa) const
{
    return estacoes(codigoEmpresa, false);
}

// ---------------------------------------------------------------- buttons

void PaginaExpedicao::cxDBVerticalGrid1DBEditorRow9EditPropertiesButtonClick(QObject*)
{
    // Tests the switch again at the moment of the click, so the dialog depends on the record's
    // value and not only on the state of the button.
    if (!ligado(QStringLiteral("CONFIRMA_PESO_EXPEDICAO_TENDAL")))
        return;
    {
        // The inner block ends the dialog's life before the texts are read again.
        auto dialogo = std::make_unique<TF_ParametrosVendaDetalheExcecoes>(rowSource(), &editor);
        // The list is loaded for the current company before the dialog is shown, since ShowModal
        // does not return until it is closed.
        dialogo->abreLista(empresa());
        dialogo->ShowModal();
    }
    // The dialog may have added or removed exceptions. Only that text is read again, as the
    // station lists do not depend on it, and the reload then puts it on screen.
    atualizaExcecoes();
    cxDBVerticalGrid1->reload();
}

void PaginaExpedicao::VG_ESTACOES_TRABALHO_CAIXARIAEditPropertiesButtonClick(QObject*)
{
    // The argument picks the list: 1 for the boxed-goods stations and 0, in the method below, for
    // those of meat with bone.
    abreEstacoes(1);
}

void PaginaExpedicao::VG_ESTACOES_TRABALHO_CARNE_OSSOEditPropertiesButtonClick(QObject*)
{
    abreEstacoes(0);
}

void PaginaExpedicao::abreEstacoes(int caixaria)
{
    // The workstations belong to a stored company: the row is stored first, through the same
    // save as "Grava", and stays in edit.
    if (row().state() == data::DataSetState::Edit || row().state() == data::DataSetState::Insert) {
        // If the save does not go through, nothing else happens: the dialog stays closed and the
        // row is not put back into edit from here. A row that is not being edited skips this block
        // and opens the dialog directly.
        if (!editor.gravaRegistro())
            return;
        // The save has ended the editing, so it is resumed here and the user can go on changing
        // other settings after the dialog.
        row().edit();
    }
    {
        auto dialogo = std::make_unique<TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao>(rowSource(), &editor);
        // Has to be set before ShowModal, which returns only once the user has finished with the
        // dialog.
        dialogo->v_caixaria = caixaria;
        dialogo->ShowModal();
    }
    // Reads both station lists again, whichever button was used, because one station can carry
    // both permissions; this also reloads the grid.
    atualizaTextos();
}

void PaginaExpedicao::b_ExpandirClick(QObject*)
{
    // Only categories are touched. Rows nested under a governing editor row were expanded when the
    // grid was built and need nothing here.
    for (widgets::VGridRow* r : cxDBVerticalGrid1->rows())
        if (auto* c = qobject_cast<widgets::VGridCategoryRow*>(r))
            c->setExpanded(true);
}

void PaginaExpedicao::b_RetrairClick(QObject*)
{
    // Collapses the categories at every level, nested ones included. Dependent rows stay expanded
    // under their governing row, so they are visible again as soon as their category is opened.
    for (widgets::VGridRow* r : cxDBVerticalGrid1->rows())
        if (auto* c = qobject_cast<widgets::VGridCategoryRow*>(r))
            c->setExpanded(false);
}

} // namespace parametros::editor
