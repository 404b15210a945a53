#include "parametros/VerificacaoEmpresas.h"

#include "data/Errors.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/ComparacaoEmpresas.h"
#include "parametros/EditorSemJanela.h"
#include "parametros/JobsParametros.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/ValidacaoParametros.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Messages.h"

namespace parametros {

namespace {

// The accented literals are UTF-8 bytes; decoding them here lets them compare equal to message
// texts and column names held as QString.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// Takes the messages of the checks instead of showing them: the last one is the refusal's.
// A question is answered "No" (none of the checks the verification runs asks one).
class MensagensDaVerificacao : public widgets::MessageService {
public:
    // Construction installs this object as the message service and keeps the previous one, which
    // destruction puts back. The object must therefore outlive every check whose message is to be
    // captured, and nested instances must end in reverse order. Copying is deleted because a
    // second destructor would restore the service again.
    MensagensDaVerificacao() : anterior_(widgets::setMessageService(this)) {}
    ~MensagensDaVerificacao() override { widgets::setMessageService(anterior_); }
    MensagensDaVerificacao(const MensagensDaVerificacao&) = delete;
    MensagensDaVerificacao& operator=(const MensagensDaVerificacao&) = delete;

    // Returns at once, so a check goes on to its abort without waiting for a user. Each call
    // overwrites the text: after a warning and then a refusal, the refusal's text is what remains.
    int show(const widgets::Message& m) override
    {
        ultima = m.text;
        return (m.buttons & widgets::mbNo) ? widgets::mrNo : widgets::mrOk;
    }
    QString ultima;

private:
    widgets::MessageService* anterior_;
};

// The editor's stand-in that remembers where a refusal would take the focus.
class EditorDaVerificacao : public EditorSemJanela {
public:
    using EditorSemJanela::EditorSemJanela;
    // The first focus request wins, whether for a column or a grid row; later ones are ignored. So
    // at most one of the two targets is filled, which descreveRecusas relies on when it picks the
    // setting.
    void focaControle(const QString& coluna) override
    {
        if (coluna_.isEmpty() && linha_.isEmpty())
            coluna_ = coluna;
    }
    void focaLinhaGrade(const QString& grade, const QString& linha) override
    {
        if (coluna_.isEmpty() && linha_.isEmpty()) {
            grade_ = grade;
            linha_ = linha;
        }
    }
    QString coluna_, grade_, linha_;
};

// The setting of refusals whose check moves the focus nowhere, by the start of the message.
struct ColunaDaMensagem {
    // Matched as a prefix, so the rest of a message may vary, but the start must equal the check's
    // text letter for letter, accents and spaces included.
    const char* inicio;
    const char* coluna;
};
// Searched from the top and the first matching prefix wins. An entry whose text begins another
// entry's text would have to come after it, or the longer one would never be reached.
const ColunaDaMensagem kColunasDasMensagens[] = {
    {"Verifique! a Quantidade de Dias para Limitar", "DIAS_DATA_ROMANEIO"},
    {"Por Favor preencha o campo \" Desbloqueado", "QUANTIDADE_DIAS_DESBLOQUEADO"},
    {"Por Favor preencha o campo \" Ultima Compra", "ULTIMA_COMPRA_REALIZADA"},
    {"Atenção: Verifique nos Dados Adicionais DANFE", "DADOS_ADICIONAIS_DANFE"},
    {"Se algum campo da aba ICMS, Parâmetros para Pagamentos", "EMPRESA_LOCAL_ICMSST_ANT"},
    {"É necessário informar o Objeto de Custo da aba ICMS", "OBJETO_CUSTO_ICMSST_ANT"},
    {"Objeto de Custo da aba ICMS", "OBJETO_CUSTO_ICMSST_ANT"},
    {"Categoria de Saída de Transferência inválida", "CATEGORIA_TRANSFERENCIA"},
    {"Objeto de Custo não permitido", "OBJETO_CUSTO_ICMS"},
    {"Conta Contábil ICMS inválida", "EMPENHO_ICMS"},
    {"Categoria de Entrada de venda", "CATEGORIA_FRETE_VENDA"},
    {"Categoria de Entrada de transferência", "CATEGORIA_FRETE_TRANSFERENCIA"},
    {"Categoria de Entrada não está ativa", "CATEGORIA_ENTRADA"},
    {"Conta Contábil Frete inválida", "EMPENHO_FRETE"},
    {"Conta Contábil para o Titulo a Receber de Frete", "EMPENHO_RECEBER_DE_FRETE"},
    {"A opção Utiliza Remessa Armazenagem", "TIPO_MOV_ARMAZENAGEM"},
    {"É necessário informar o Almoxarifado corretamente", "ALMOXARIFADO_ESTOQUE_NOTA"},
    {"É necessário informar o Tipo de Movimentação corretamente", "TIPO_MOVIMENTACAO_IMPORTACAO"},
    {"Não foi configurado a espécie de estorno", "OCORRENCIA_PAGAR_CANCELAMENTO"},
    {"Tipo Mov. Estorno Estoque", "TIPO_MOV_ESTOQUE_CANCELAMENTO"},
    {"ATENÇÃO! A Quantidade de dias Pendentes", "CANHOTO_PENDENTE_DIAS"},
    {"É Necessário Informar o Almoxarifado Padrão", "ALMOXARIFADO_PADRAO_RECEPCAO"},
    {"Almoxarifado Informado na Recepção", "ALMOXARIFADO_PADRAO_RECEPCAO"},
    {"Não é possível definir a Condição de Desconto", "CONDICAO_DESCONTO"},
    {"Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia)", "TRANSPORTADORA_TRANSFERENCIA"},
    {"Atenção! Essa Transportadora (Guia Parametros Gerais)", "SEQUENCIAL_TRANSPORTADORA"},
    {"Atenção! Esse Fornecedor Nota/Título", "FORNECEDOR_TITULO_FRETE"},
    {"Atenção! Esse Fornecedor para Importação", "FORNECEDOR_IMPORT_FRETE"},
    {"Atenção! Esse Agente (Guia Frete)", "CODIGO_AGENTE_RECEBER_FRETE"},
    {"Atenção! Esse Emitente (Guia Frete)", "CODIGO_EMITENTE"},
    {"Atenção! Esse Fornecedor (Guia ICMS)", "FORNECEDOR_ICMS"},
    {"Atenção! Esse Fornecedor do Frete", "FORNECEDOR_FRETE"},
    {"Atenção! O parâmetro Buscar Espécie de Cobrança", "ID_ESPECIE_COBRANCA_PADRAO"},
    {"A Rotina de Bloqueio por Inadimplência", "ROTINA_BLOQUEIO_INADIMPLENCIA"},
    {"É Necessário Informar o Auto Texto! Verifique a Aba Lembrete", "ID_AUTO_TEXTO"},
    {"É necessário informar o horário da notificação", "DESC_HORA_NOTIF_LEMBRETE_TIT"},
    {"É necessário informar o horário para o JOB de Maior Exposição", "DESC_HR_EXECUCAO_MEC"},
};

// The table is tried first by prefix, then the shared jobs' missing-hour warnings by their whole
// text. An unknown message gives an empty column, and the refusal is still reported with its
// message.
QString colunaDaMensagem(const QString& mensagem)
{
    for (const ColunaDaMensagem& c : kColunasDasMensagens)
        if (mensagem.startsWith(u8(c.inicio)))
            return u8(c.coluna);
    for (const ProcessoJobCompartilhado& p : processosJobCompartilhado())
        if (mensagem == u8(p.avisoHora))
            return u8(p.horaTexto);
    return {};
}

// ---- the job steps' own refusals, without the jobs

// The hour as the save takes it: the typed text when it gives another hour.
void horaDigitada(ContextoGravacao& c, const char* hora, const char* horaTexto)
{
    // Both hours pass through arredonda4 before the comparison, so a difference that the rounding
    // removes leaves the stored value untouched.
    const double digitada = module::HoraParaFracaoDia(c.campo(u8(horaTexto)).asString());
    if (arredonda4(digitada) != arredonda4(c.numero(u8(hora))))
        c.campo(u8(hora)).setAsFloat(digitada);
}

// Does nothing unless the process's switch is 1. The typed hour is moved into the numeric column
// first, because the missing-hour test reads that column and not the text.
void verificaJobCompartilhado(ContextoGravacao& c, char tipo)
{
    const ProcessoJobCompartilhado& p = processoJob(tipo);
    if (c.numero(u8(p.flag)) != 1)
        return;
    horaDigitada(c, p.hora, p.horaTexto);
    // Each process has its own idea of a missing hour: with Zero, a value of 0 is refused; with
    // Nula, only a null is, so a stored 0 passes; any other setting accepts whatever is there.
    const bool semHora = p.horaObrigatoria == ProcessoJobCompartilhado::HoraObrigatoria::Zero ? c.numero(u8(p.hora)) == 0
                         : p.horaObrigatoria == ProcessoJobCompartilhado::HoraObrigatoria::Nula
                             ? c.campo(u8(p.hora)).isNull()
                             : false;
    if (semHora)
        recusa(u8(p.avisoHora), widgets::MsgType::Warning);
    if (!p.rotina && tipo != 'P') {
        // The default-blocking routine that the job's block would call.
        QString rotina = c.editor.textoControle(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")).trimmed();
        // The text in the editor's control takes precedence; the row's column is used when that
        // text is empty or just spaces.
        if (rotina.isEmpty())
            rotina = c.texto(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"));
        VerificaRotinaInadimplencia(rotina);
    }
}

// The reminder's checks come before the shared job 'P'. With both the auto text and the hour
// missing, the auto text is the one reported, since the first refusal ends the run.
void verificaJobsLembreteCancelamento(ContextoGravacao& c)
{
    if (c.numero(QStringLiteral("NOTIFICAR_TITULO_VENCENDO")) == 1) {
        const QString hora = QStringLiteral("HORA_NOTIFICACAO_LEMBRETE_TIT");
        const double digitada = module::HoraParaFracaoDia(c.campo(QStringLiteral("DESC_HORA_NOTIF_LEMBRETE_TIT")).asString());
        if (digitada != c.numero(hora))
            c.campo(hora).setAsFloat(digitada);
        if (c.numero(QStringLiteral("ID_AUTO_TEXTO")) == 0)
            recusa(u8("É Necessário Informar o Auto Texto! Verifique a Aba Lembrete Vencimento."), widgets::MsgType::Warning);
        if (c.numero(hora) == 0)
            recusa(u8("É necessário informar o horário da notificação! Verifique a Aba Lembrete Vencimento."),
                   widgets::MsgType::Warning);
    }
    verificaJobCompartilhado(c, 'P');
}

void verificaJobsCredito(ContextoGravacao& c)
{
    for (char tipo : {'T', 'I', 'D', 'M'})
        verificaJobCompartilhado(c, tipo);
    if (c.numero(QStringLiteral("PROCESSA_MAIOR_EXPOSICAO")) == 1) {
        horaDigitada(c, "HR_EXECUCAO_MAIOR_EXPOSICAO", "DESC_HR_EXECUCAO_MEC");
        // Only a null hour is refused here, whereas the reminder's hour is refused when it is 0.
        if (c.campo(QStringLiteral("HR_EXECUCAO_MAIOR_EXPOSICAO")).isNull())
            recusa(u8("É necessário informar o horário para o JOB de Maior Exposição Cliente! Verifique na aba \"Maior "
                      "Acúmulo (CISP) / Maior Exposição Cliente\"."),
                   widgets::MsgType::Warning);
    }
}

// A job's hour is shown by the job's service panel, not a declared setting: the process's
// switch stands for it.
QString colunaSubstituta(const QString& coluna)
{
    // An empty result means the column is not the hour text of a known job, and the caller then
    // keeps its failed lookup.
    if (coluna == QLatin1String("DESC_HR_EXECUCAO_MEC"))
        return QStringLiteral("PROCESSA_MAIOR_EXPOSICAO");
    if (coluna == QLatin1String("DESC_HORA_NOTIF_LEMBRETE_TIT"))
        return QStringLiteral("NOTIFICAR_TITULO_VENCENDO");
    for (const ProcessoJobCompartilhado& p : processosJobCompartilhado())
        if (coluna == u8(p.horaTexto))
            return u8(p.flag);
    return {};
}

} // namespace

std::optional<RecusaEmpresa> verificaEmpresaAtual(TF_ParametrosVenda& lista)
{
    data::DataSet& registro = *lista.MainTable;
    // Company and name are copied before the checks start, so the refusal identifies the row even
    // if a check alters its columns.
    const data::Value empresa = registro.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    const QString nome = registro.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
    MensagensDaVerificacao mensagens;
    EditorDaVerificacao editor(registro);
    ContextoGravacao c{registro, editor, lista};
    std::optional<RecusaEmpresa> recusa;
    // The checks write completed and translated values into the row, so it must be in edit state
    // before the first one runs.
    registro.edit();
    try {
        // The save's order, with the job steps' checks in their places.
        ValidaPrimeiroGrupo(c);
        verificaJobsLembreteCancelamento(c);
        ValidaSafeTrace(c);
        verificaJobsCredito(c);
        ValidaSegundoGrupo(c);
    } catch (const data::EAbort&) {
        // The abort is silent, so the reason comes from the last message captured. This handler
        // stands before the general one, which would otherwise take an EAbort that derives from
        // std::exception and report the exception's own text.
        recusa = RecusaEmpresa{empresa, nome, mensagens.ultima};
    } catch (const std::exception& e) {
        // A database error in a check refuses the save with the database's message.
        recusa = RecusaEmpresa{empresa, nome, widgets::exceptionMessage(e)};
    }
    // Whatever the checks set in the row goes with the edit.
    registro.cancel();
    if (recusa) {
        recusa->coluna = editor.coluna_;
        recusa->grade = editor.grade_;
        recusa->linhaGrade = editor.linha_;
        // A focus target recorded by the editor is more exact than a guess from the wording, so
        // the message is looked up only when there is none.
        if (recusa->coluna.isEmpty() && recusa->linhaGrade.isEmpty())
            recusa->coluna = colunaDaMensagem(recusa->mensagem);
    }
    return recusa;
}

// Opens the table if needed and visits its rows in order. The callback may be empty; otherwise it
// receives the rows done and the total, such as 3 and 10, and returning false stops the run. The
// refusals found so far, the current row's included, are still returned.
std::vector<RecusaEmpresa> verificaEmpresas(TF_ParametrosVenda& lista, const std::function<bool(int, int)>& progresso)
{
    data::DataSet& registro = *lista.MainTable;
    if (!registro.active())
        registro.open();
    const int atual = registro.recNo();
    std::vector<RecusaEmpresa> recusas;
    const int total = registro.recordCount();
    int feitas = 0;
    for (registro.first(); !registro.eof(); registro.next()) {
        if (auto r = verificaEmpresaAtual(lista))
            recusas.push_back(std::move(*r));
        ++feitas;
        if (progresso && !progresso(feitas, total))
            break;
    }
    // Returns the list to the row it was on. The bounds test skips this when there was no valid
    // position or the table now has fewer rows.
    if (atual >= 0 && atual < registro.recordCount())
        registro.setRecNo(atual);
    return recusas;
}

void descreveRecusas(std::vector<RecusaEmpresa>& recusas, const editor::CatalogoConfiguracoes& catalogo)
{
    for (RecusaEmpresa& r : recusas) {
        // A grid row is looked up by its name and takes precedence over a column; a refusal with
        // neither has no setting to find.
        const editor::Configuracao* conf = !r.linhaGrade.isEmpty() ? catalogo.doNome(r.linhaGrade)
                                           : !r.coluna.isEmpty()   ? catalogo.daColuna(r.coluna)
                                                                   : nullptr;
        if (!conf && !r.coluna.isEmpty() && !colunaSubstituta(r.coluna).isEmpty())
            conf = catalogo.daColuna(colunaSubstituta(r.coluna));
        // Without a setting the place fields stay as they were, and the message alone describes
        // the refusal.
        if (!conf)
            continue;
        // The first page is the tab and the others form the path: pages A, B, C give tab "A" and
        // page "B › C". With no pages both are empty.
        r.aba = conf->paginas.value(0);
        r.pagina = conf->paginas.mid(1).join(u8(" › "));
        r.configuracao = conf->grupos.isEmpty() ? conf->legenda : conf->grupos.join(u8(" › ")) + u8(" › ") + conf->legenda;
        r.controle = conf->nome;
        // For a grid row, the name recorded with the focus gives way to the object name of the
        // control that holds the row.
        if (conf->linha && conf->controle)
            r.grade = conf->controle->objectName();
        // Fills the column for refusals known by grid row. A job's hour column is kept, even
        // though the setting found was that of its switch.
        if (r.coluna.isEmpty())
            r.coluna = conf->coluna;
    }
}

QByteArray csvVerificacao(const std::vector<RecusaEmpresa>& recusas)
{
    // The UTF-8 byte order mark lets spreadsheet programs recognise the encoding and show the
    // accents correctly.
    QByteArray csv("\xEF\xBB\xBF");
    const auto linha = [&csv](std::initializer_list<QString> campos) { acrescentaLinhaCsv(csv, campos); };
    linha({u8("Empresa"), u8("Razão Social"), u8("Aba"), u8("Página"), u8("Configuração"), u8("Mensagem")});
    for (const RecusaEmpresa& r : recusas) {
        QString mensagem = r.mensagem.trimmed();
        // The pairs must be replaced before the lone carriage returns, or each pair would become
        // two line breaks. For example, "a\r\nb\rc" becomes "a\nb\nc".
        mensagem.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        // The fields must keep the order of the heading row above.
        linha({r.empresa.toText(), r.nomeEmpresa, r.aba, r.pagina, r.configuracao, mensagem});
    }
    return csv;
}

} // namespace parametros
