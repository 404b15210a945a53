/*
 * Keeps the database's scheduled jobs in step with a company's parameters while its row is being
 * saved. For each process the typed hour is taken into the row and checked, the job queue is
 * consulted, and the job is then made, moved or dropped. Shared processes have one job for the
 * companies that use them and are driven by a table; the reminder has a fixed job number; the
 * largest-exposure job belongs to a single company. These steps change fields of the row and may
 * abort, so they must run while the row can still be edited and inside the save's transaction.
 */
#include "parametros/JobsParametros.h"

#include "data/Errors.h"
#include "data/FormatSettings.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/EditorDoRegistro.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace parametros {

namespace {

using HoraObrigatoria = ProcessoJobCompartilhado::HoraObrigatoria;

const QString kCodigoEmpresa = QStringLiteral("CODIGO_EMPRESA");
constexpr std::int64_t kJobLembrete = 200001;

// The process table keeps its texts as plain char pointers, which QStringLiteral cannot take;
// decoding them as UTF-8 preserves the accents.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Job numbers are whole numbers kept in number columns.
std::int64_t numeroJob(const data::Value& v)
{
    // Rounded rather than cut: a number that arrives as 41.9999999 must be job 42. Null becomes 0,
    // which stands for "no job" in the code below.
    return v.isNull() ? 0 : std::llround(v.toDouble());
}

// Runs inside the save's transaction: the jobs are made, moved or dropped together with the
// row, or not at all.
void executaDefinitivo(data::Query& q)
{
    q.execSQL();
}

// ---- job queue

std::int64_t maiorJob()
{
    // max() returns a row even for an empty queue, with a null that becomes 0, so the first number
    // handed out is 1. Callers add the 1 themselves.
    auto q = novaConsulta({QStringLiteral("  SELECT max(JOB) maior_job         FROM DBA_JOBS    ")});
    q->open();
    return numeroJob(q->fieldByName(QStringLiteral("maior_job")).value());
}

bool jobLembreteExiste()
{
    auto q = novaConsulta({QStringLiteral("  SELECT 1               FROM DBA_JOBS       WHERE JOB = 200001")});
    q->open();
    return !q->isEmpty();
}

// The text ends inside the WHERE clause, with a space, so that a caller can append further
// conditions, as MantemJobMaiorExposicao does. The column name is concatenated because a name
// cannot be a bound parameter; callers pass constants of the code.
QString sqlJobExistente(const char* colunaNumeroJob)
{
    return QStringLiteral("  SELECT JOB JOB                        FROM DBA_JOBS ,                          "
                          "ZEBLO_VEN.PARAMETROS P        WHERE JOB =   P.") +
           s(colunaNumeroJob) + u' ';
}

// The job that any company's row points to (0 when there is none).
std::int64_t jobExistente(const char* colunaNumeroJob)
{
    // Several companies may point to the same job and give one row each; the first is enough.
    auto q = novaConsulta({sqlJobExistente(colunaNumeroJob)});
    q->open();
    return q->isEmpty() ? 0 : numeroJob(q->fieldByName(QStringLiteral("JOB")).value());
}

void criaJob(const QString& linhaChamada, std::int64_t numero, double proximaExecucao, double hora, const QString& bloco)
{
    auto q = novaConsulta({QStringLiteral("  BEGIN"), linhaChamada, QStringLiteral("END;")});
    // Zero means that the call text already contains its number and has no :job marker to fill, as
    // with the reminder.
    if (numero != 0)
        q->paramByName(QStringLiteral("job")).setAsInteger(numero);
    q->paramByName(QStringLiteral("p_nextDate")).setAsDateTime(proximaExecucao);
    // The first run goes in as a date and the later ones as an SQL expression; both must come from
    // the same hour, or the job would drift from its first run.
    q->paramByName(QStringLiteral("p_interval")).setAsString(IntervaloJob(hora));
    q->paramByName(QStringLiteral("p_what")).setAsString(bloco);
    executaDefinitivo(*q);
}

void criaJobNotificacao(std::int64_t numero, double hora, const QString& bloco)
{
    criaJob(QStringLiteral("     ZEBLO.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job , :p_nextDate, :p_interval , :p_what); "),
            numero, ProximaExecucaoJob(module::DataHoraServidor(), hora), hora, bloco);
}

void removeJob(std::int64_t numero, const QString& parametro)
{
    // The parameter name goes into the text and is bound under the same name below, so the two
    // cannot diverge.
    auto q = novaConsulta({QStringLiteral("BEGIN"),
                           QStringLiteral("  ZEBLO.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:%1); ").arg(parametro),
                           QStringLiteral("END;")});
    q->paramByName(parametro).setAsInteger(numero);
    executaDefinitivo(*q);
}

void removeJobLembrete()
{
    auto q = novaConsulta({QStringLiteral("BEGIN"), QStringLiteral("  ZEBLO.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(200001); "),
                           QStringLiteral("END;")});
    executaDefinitivo(*q);
}

// The first row of Q_ValidaJob: another company that has the process on.
struct OutraEmpresaComJob {
    // When false, the two fields below keep their defaults and say nothing about an hour.
    bool existe = false;
    data::Value horario;
    QString horarioTexto;
};

// The letter is bound as text and selects one branch of the union in SqlValidaJob. Several
// companies may match; only the first row is used.
OutraEmpresaComJob validaJob(const ContextoGravacao& c, char tipo)
{
    auto q = novaConsulta(SqlValidaJob());
    q->paramByName(kCodigoEmpresa).setValue(c.campo(kCodigoEmpresa).value());
    q->paramByName(QStringLiteral("TIPO")).setAsString(QString(QLatin1Char(tipo)));
    q->open();
    OutraEmpresaComJob outra;
    if (!q->isEmpty()) {
        outra.existe = true;
        // Read by position, since the name of the second column follows the union's first branch
        // and not the process asked for.
        outra.horario = q->field(0).value();
        outra.horarioTexto = q->field(1).asString();
    }
    return outra;
}

void copiaParaOutrasEmpresas(const ContextoGravacao& c, char tipo, double hora, std::int64_t numero)
{
    auto q = novaConsulta(SqlAtualizaParametros(tipo));
    q->paramByName(kCodigoEmpresa).setValue(c.campo(kCodigoEmpresa).value());
    q->paramByName(QStringLiteral("HORARIO_JOB")).setAsFloat(hora);
    // The reminder's statement has no :NUMERO_JOB marker, because its job number is fixed.
    if (tipo != 'N')
        q->paramByName(QStringLiteral("NUMERO_JOB")).setAsInteger(numero);
    executaDefinitivo(*q);
}

// The company code as the job blocks carry it.
QString codigoEmpresaTexto(const ContextoGravacao& c)
{
    // Passing through an integer means that only a whole number is concatenated into the job's
    // code.
    return QString::number(numeroJob(c.campo(kCodigoEmpresa).value()));
}

// The default-blocking routine of the row becomes code that the job runs: only the name of a
// stored routine (SCHEMA.PACKAGE.ROUTINE) is accepted.
QString rotinaInadimplencia(ContextoGravacao& c)
{
    const QString coluna = QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA");
    // What the open editor shows comes first; the row's column is used when the control gives
    // nothing.
    QString rotina = c.editor.textoControle(coluna).trimmed();
    if (rotina.isEmpty())
        rotina = c.texto(coluna);
    // Checked here, before the name is joined to the job's block; an invalid name ends the save.
    VerificaRotinaInadimplencia(rotina);
    return rotina;
}

// The cancellation block sets no company, while the others set theirs before calling the routine.
// A null routine in the table means that the row supplies it (process 'D'). Routines in the table
// carry their own semicolon, so one is added only to the row's.
QString blocoDoProcesso(ContextoGravacao& c, const ProcessoJobCompartilhado& p)
{
    if (p.tipo == 'P')
        return BlocoJobCancelamento();
    const QString rotina = p.rotina ? s(p.rotina) : rotinaInadimplencia(c) + u';';
    return BlocoJobEmpresa(codigoEmpresaTexto(c), rotina);
}

// Only exactly 1 is on; an empty column reads as 0 and is off.
bool ligado(const ContextoGravacao& c, const char* flag)
{
    return c.numero(s(flag)) == 1;
}

} // namespace

// ------------------------------------------------------------------ processes

bool RotinaQualificada(const QString& rotina)
{
    // SCHEMA.ROUTINE or SCHEMA.PACKAGE.ROUTINE, plain identifiers only.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*(\\.[A-Za-z][A-Za-z0-9_$#]*){1,2}$"));
    // "A.B" and "A.B.C" are accepted; "B", "A.B.C.D", "A.B(1)", "A.B;" and a name part that starts
    // with a digit are not.
    return nome.match(rotina).hasMatch();
}

void VerificaRotinaInadimplencia(const QString& rotina)
{
    if (!RotinaQualificada(rotina))
        recusa(s("A Rotina de Bloqueio por Inadimplência deve ser o nome de uma rotina do banco de dados "
                 "(ESQUEMA.PACOTE.ROTINA). Verifique a aba Bloqueio / Desbloqueio."),
               widgets::MsgType::Error);
}

// Each entry links the columns, letter, hour rule and texts of one process. A process with the
// rule Nenhuma has no hour warning, since none is shown for it. A new entry also needs a branch
// with the same letter in SqlValidaJob, or the other companies using it will not be found.
const std::vector<ProcessoJobCompartilhado>& processosJobCompartilhado()
{
    static const std::vector<ProcessoJobCompartilhado> processos{
        {"CANCELAR_AUT_PEDIDOS", "HR_EXECUCAO_JOB_CANCEL_PEDIDO", "DESC_HR_EXECUCAO_CANCEL_PED", "NUMERO_JOB_CANCEL_PEDIDO",
         'P', HoraObrigatoria::Zero,
         "É necessário informar o horário para o cancelamento dos pedidos! Verifique a Aba Pedido.",
         "  , desejá realmente alterar o horário do JOB?", nullptr},
        {"ATIVA_POLITICA_PONTUALIDADE", "HR_EXECUCAO_JOB_PONTUALIDADE", "DESC_HR_EXECUCAO_PONTUALIDADE",
         "NUMERO_JOB_PONTUALIDADE", 'T', HoraObrigatoria::Nula,
         "É necessário informar o horário para o JOB de Pontualidade! Verifique a Bloqueio / Desbloqueio.",
         "  , deseja realmente alterar o horário do JOB?",
         "    zeblo_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente; "},
        {"PROCESSA_BLOQUEIO_INATIVIDADE", "HORA_BLOQUEIO_INATIVIDADE", "DESC_HR_EXECUCAO_INATIVIDADE",
         "NUMERO_JOB_INATIVIDADE", 'I', HoraObrigatoria::Nenhuma, nullptr,
         "  , deseja realmente alterar o horário do JOB?", "    zeblo_fin.pkg_cliente.bloqueio_inatividade; "},
        {"PROCESSA_BLOQUEIO_AUTOMATICO", "HORA_BLOQUEIO_INADIMPLENCIA", "DESC_HR_EXECUCAO_INADIMPLE",
         "NUMERO_JOB_INADIMPLENCIA", 'D', HoraObrigatoria::Nula,
         "É necessário informar o horário para o JOB de Inadimplência! Verifique a Bloqueio / Desbloqueio.",
         "  , deseja realmente alterar o horário do JOB?", nullptr},
        {"PROCESSA_MAIOR_ACUMULO", "HR_EXECUCAO_MAIOR_ACUMULO", "DESC_HR_EXECUCAO_MAC", "NUMERO_JOB_MAIOR_ACUMULO", 'M',
         HoraObrigatoria::Nenhuma, nullptr, "  , deseja realmente alterar o horário do JOB?",
         "    ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, SYSDATE-1, SYSDATE-1); "},
    };
    return processos;
}

// The reminder's letter 'N' is not in the table and would raise the error; its code is kept on
// separate paths.
const ProcessoJobCompartilhado& processoJob(char tipo)
{
    for (const ProcessoJobCompartilhado& p : processosJobCompartilhado())
        if (p.tipo == tipo)
            return p;
    throw data::Error(QStringLiteral("Processo de job desconhecido: %1").arg(QLatin1Char(tipo)));
}

void MantemJobsLembreteCancelamento(ContextoGravacao& c)
{
    MantemJobLembrete(c);
    MantemJobCompartilhado(c, processoJob('P'));
}

void MantemJobsCredito(ContextoGravacao& c)
{
    // One process is finished before the next starts, and the highest job number is read anew for
    // each job to be made rather than reserved for the whole group.
    for (char tipo : {'T', 'I', 'D', 'M'})
        MantemJobCompartilhado(c, processoJob(tipo));
    MantemJobMaiorExposicao(c);
}

// Suppose a company moves the process from 0.25 to 0.375 while job 41 exists. After a
// confirmation, if another company is on at a different hour, the others receive 0.375 and number
// 41, and job 41 is dropped. If the highest number left is 60, job 61 is made at the new hour and
// 61 goes into this row.
void MantemJobCompartilhado(ContextoGravacao& c, const ProcessoJobCompartilhado& p)
{
    data::Field& hora = c.campo(s(p.hora));
    data::Field& numero = c.campo(s(p.numeroJob));
    const bool ativo = ligado(c, p.flag);
    // Not simply the opposite of `ativo`: a flag holding neither 0 nor 1 makes both false, and
    // then no job is made or dropped.
    const bool desligado = c.numero(s(p.flag)) == 0;
    const bool alterando = !c.inserindo();

    // The hour as typed.
    if (ativo) {
        const double digitada = module::HoraParaFracaoDia(c.campo(s(p.horaTexto)).asString());
        // Compared at four decimals, so that converting the displayed text back does not alter a
        // field whose hour is effectively the same.
        if (arredonda4(digitada) != arredonda4(c.numero(s(p.hora))))
            hora.setAsFloat(digitada);
    }
    // Rule Zero refuses both an empty hour and midnight, since both read as 0. Rule Nula refuses
    // only an empty column, and the remaining rule accepts anything.
    const bool semHora = p.horaObrigatoria == HoraObrigatoria::Zero ? c.numero(s(p.hora)) == 0
                         : p.horaObrigatoria == HoraObrigatoria::Nula ? hora.isNull()
                                                                       : false;
    if (ativo && semHora)
        recusa(s(p.avisoHora), widgets::MsgType::Warning);
    // Read after the typed hour has been taken in, so this is the new hour; the previous one comes
    // from oldValue() below.
    const double h = c.numero(s(p.hora));

    double horaAntiga = 0;
    if (alterando && !hora.oldValue().isNull())
        horaAntiga = hora.oldValue().toDouble();

    // Another company with the process on at another hour: the job moves for all of them.
    const OutraEmpresaComJob outra = validaJob(c, p.tipo);
    if (outra.existe && ativo && outra.horario.toDouble() != h) {
        const int resposta = widgets::MessageDlg(s("Atenção! Já existe um outro JOB cadastrado no horário: ") +
                                                     outra.horarioTexto + s(p.fimPergunta),
                                                 widgets::MsgType::Confirmation, widgets::mbYesNo);
        // Any answer other than Yes, including closing the dialog, cancels the whole save.
        if (resposta != widgets::mrYes)
            data::Abort();
        // Forgetting the old hour makes an altered row with a non-zero hour count as changed
        // below, even if its own hour stayed the same, so the job is moved to the confirmed hour.
        horaAntiga = 0;
    }

    // Searched through the rows of all companies, because the job may exist while this row has no
    // number yet.
    const std::int64_t encontrado = jobExistente(p.numeroJob);
    bool existe = encontrado != 0;
    const bool horaMudou = alterando && arredonda4(h) != arredonda4(horaAntiga);

    // The other companies take the hour now and the job's number found here; the number of a
    // job moved below reaches them at their own next save.
    if (existe && ativo && (c.inserindo() || horaMudou))
        copiaParaOutrasEmpresas(c, p.tipo, h, encontrado);

    // A job is moved by dropping it and making another under a new number; clearing `existe` sends
    // the flow to the creation below.
    if (horaMudou && encontrado != 0 && ativo) {
        removeJob(encontrado, QStringLiteral("numero_job"));
        numero.clear();
        existe = false;
    }

    // The highest number is read only when a job is to be made.
    const std::int64_t novoNumero = ativo && !existe ? maiorJob() + 1 : 0;
    // A company that switches on a process already running elsewhere joins the existing job simply
    // by taking its number.
    if (ativo)
        numero.setAsInteger(existe ? encontrado : novoNumero);

    const std::int64_t numeroRegistro = numeroJob(numero.value());
    if (numeroRegistro != 0 && ativo) {
        if (!existe) {
            // Building the block can still refuse the save when process 'D' has an invalid
            // routine. That comes after the drop above, so both must belong to the same
            // transaction.
            criaJobNotificacao(novoNumero, h, blocoDoProcesso(c, p));
            numero.setAsInteger(novoNumero);
        }
    } else if (desligado && numeroRegistro != 0 && !outra.existe) {
        // The last company to switch the process off.
        removeJob(numeroRegistro, QStringLiteral("numero_job"));
        numero.clear();
    }
    // Cleared even when other companies keep the job running: this row stops pointing to it and
    // the job stays.
    if (desligado)
        numero.clear();
}

// One job with a fixed number serves the companies that use the reminder, so no number goes into
// the row. Unlike the shared processes, a new hour is passed to the other companies without a
// question.
void MantemJobLembrete(ContextoGravacao& c)
{
    const QString colunaHora = QStringLiteral("HORA_NOTIFICACAO_LEMBRETE_TIT");
    data::Field& hora = c.campo(colunaHora);
    const bool ativo = ligado(c, "NOTIFICAR_TITULO_VENCENDO");

    if (ativo) {
        const double digitada = module::HoraParaFracaoDia(c.campo(QStringLiteral("DESC_HORA_NOTIF_LEMBRETE_TIT")).asString());
        if (digitada != c.numero(colunaHora))
            hora.setAsFloat(digitada);
    }
    if (ativo && c.numero(QStringLiteral("ID_AUTO_TEXTO")) == 0)
        recusa(s("É Necessário Informar o Auto Texto! Verifique a Aba Lembrete Vencimento."), widgets::MsgType::Warning);
    // An empty hour and midnight both read as 0, so a reminder at 00:00 is refused as well.
    if (ativo && c.numero(colunaHora) == 0)
        recusa(s("É necessário informar o horário da notificação! Verifique a Aba Lembrete Vencimento."),
               widgets::MsgType::Warning);

    bool existe = jobLembreteExiste();
    const bool horaMudou = !c.inserindo() && hora.value() != hora.oldValue();
    // Done before the drop below, while `existe` still tells that a job was found. The 0 is not
    // used for type 'N'.
    if (existe && ativo && (c.inserindo() || horaMudou))
        copiaParaOutrasEmpresas(c, 'N', c.numero(colunaHora), 0);
    if (horaMudou && existe && ativo) {
        removeJobLembrete();
        existe = false;
    }
    if (!existe && ativo) {
        criaJob(QStringLiteral("     ZEBLO.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(200001 , :p_nextDate, :p_interval , :p_what); "),
                0, ProximaExecucaoJob(module::DataHoraServidor(), c.numero(colunaHora)), c.numero(colunaHora),
                BlocoJobLembrete());
        return;
    }
    // The query leaves this company out, so its stored row, which may still have the reminder on,
    // does not keep the job alive.
    if (existe && c.numero(QStringLiteral("NOTIFICAR_TITULO_VENCENDO")) == 0 && !validaJob(c, 'N').existe)
        removeJobLembrete();
}

// This job is the company's own, so there is no question about other companies and no copying of
// the hour to them.
void MantemJobMaiorExposicao(ContextoGravacao& c)
{
    const QString colunaHora = QStringLiteral("HR_EXECUCAO_MAIOR_EXPOSICAO");
    const QString colunaNumero = QStringLiteral("NUMERO_JOB_MAIOR_EXPOSICAO");
    data::Field& hora = c.campo(colunaHora);
    data::Field& numero = c.campo(colunaNumero);

    if (!ligado(c, "PROCESSA_MAIOR_EXPOSICAO")) {
        if (c.numero(colunaNumero) > 0) {
            // Requires that the stored row of this company points to a job still in the queue; a
            // number whose job is gone does not reach the drop routine.
            auto q = novaConsulta({sqlJobExistente("NUMERO_JOB_MAIOR_EXPOSICAO") +
                                   QStringLiteral("      AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
            q->paramByName(kCodigoEmpresa).setValue(c.campo(kCodigoEmpresa).value());
            q->open();
            if (!q->isEmpty()) {
                removeJob(numeroJob(q->fieldByName(QStringLiteral("JOB")).value()), QStringLiteral("JOB"));
                numero.clear();
                hora.clear();
            }
        }
        return;
    }

    const double digitada = module::HoraParaFracaoDia(c.campo(QStringLiteral("DESC_HR_EXECUCAO_MEC")).asString());
    if (arredonda4(digitada) != arredonda4(c.numero(colunaHora)))
        hora.setAsFloat(digitada);
    // Tested after the typed hour was taken in, so an hour typed just now counts.
    if (hora.isNull())
        recusa(s("É necessário informar o horário para o JOB de Maior Exposição Cliente! Verifique na aba \"Maior "
                 "Acúmulo (CISP) / Maior Exposição Cliente\"."),
               widgets::MsgType::Warning);

    // The company's job is made again on every save, keeping its number.
    std::int64_t job = numeroJob(numero.value());
    if (job != 0) {
        auto q = novaConsulta({QStringLiteral("  SELECT 1 QTDE          FROM DBA_JOBS       WHERE JOB = ") +
                               QString::number(job)});
        q->open();
        // A number whose job has left the queue skips the drop but is still used again for the new
        // job.
        if (!q->isEmpty()) {
            auto remove = novaConsulta(
                {QStringLiteral("BEGIN"),
                 QStringLiteral("  ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(") + QString::number(job) +
                     QStringLiteral("); "),
                 QStringLiteral("END;")});
            executaDefinitivo(*remove);
        }
    } else {
        job = maiorJob() + 1;
    }
    const double h = c.numero(colunaHora);
    // Kept in a variable because the job and the date shown to the user below must be the same
    // value.
    const double proxima = ProximaExecucaoJob(module::DataHoraServidor(), h);
    criaJob(QStringLiteral("     ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO(:job , :p_nextDate, :p_interval , :p_what); "),
            job, proxima, h, BlocoJobMaiorExposicao());
    numero.setAsInteger(job);
    c.campo(QStringLiteral("DESC_PROXIMA_EXEC_MEC")).setAsString(data::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), proxima));
}

// ------------------------------------------------------------------ schedule

double ProximaExecucaoJob(double agoraServidor, double hora)
{
    // The time of day is cut off, so the first run is tomorrow even if the hour is still ahead
    // today. For 45000.6 and 0.375 (09:00) the result is 45001.375.
    return std::floor(agoraServidor) + 1 + hora;
}

QString IntervaloJob(double hora)
{
    // The same rule as ProximaExecucaoJob, written in SQL. The number's text may carry a decimal
    // comma, which would break the expression, so "0,375" becomes "0.375".
    return QStringLiteral("trunc(SYSDATE) + 1 +  ") + module::SubstituiTexto(data::floatToText(hora), QStringLiteral(","), QStringLiteral("."));
}

QString BlocoJobEmpresa(const QString& codigoEmpresa, const QString& rotina)
{
    // The company is set before the routine runs, in the same block. The routine must arrive with
    // its semicolon, because COMMIT follows directly: company 1 and "A.B;" give Set_Empresa(1 ),
    // then A.B, then COMMIT.
    return QStringLiteral(" begin      zeblo.pkg_zeblo.Set_Empresa(") + codigoEmpresa + QStringLiteral(" ) ;  ") + rotina +
           QStringLiteral("    COMMIT;       ") + QStringLiteral(" end;             ");
}

QString BlocoJobLembrete()
{
    return QStringLiteral(" begin      ZEBLO.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA;     COMMIT;        end;             ");
}

QString BlocoJobCancelamento()
{
    // Takes no company code, so the same text fits whichever company's save makes the job.
    return QStringLiteral(" begin      ZEBLO_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        end;             ");
}

QString BlocoJobMaiorExposicao()
{
    // SYSDATE is evaluated when the job runs, so each run works with the day before it and not the
    // day before the save.
    return QStringLiteral(" begin        zeblo_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1);    COMMIT;  end;      ");
}

// ------------------------------------------------------------------ statements

QStringList SqlValidaJob()
{
    // One branch per process, each guarded by its letter; the union takes the column names of
    // the first branch. The reminder's branch only says that another company has it on.
    struct Ramo {
        char tipo;
        const char* flag;
        // Null only for the reminder, whose branch returns a constant in place of an hour.
        const char* hora;
        const char* nomeTexto;
    };
    // The letters must match those of processosJobCompartilhado, with 'N' added for the reminder.
    static const Ramo ramos[] = {
        {'P', "CANCELAR_AUT_PEDIDOS", "HR_EXECUCAO_JOB_CANCEL_PEDIDO", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {'T', "ATIVA_POLITICA_PONTUALIDADE", "HR_EXECUCAO_JOB_PONTUALIDADE", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {'I', "PROCESSA_BLOQUEIO_INATIVIDADE", "HORA_BLOQUEIO_INATIVIDADE", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {'D', "PROCESSA_BLOQUEIO_AUTOMATICO", "HORA_BLOQUEIO_INADIMPLENCIA", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {'M', "PROCESSA_MAIOR_ACUMULO", "HR_EXECUCAO_MAIOR_ACUMULO", "DESC_HR_EXECUCAO_MAC"},
        {'N', "NOTIFICAR_TITULO_VENCENDO", nullptr, "DESC_HR_EXECUCAO_CANCEL_PED"},
    };
    QStringList sql;
    for (const Ramo& r : ramos) {
        if (!sql.isEmpty())
            sql << QStringLiteral(" UNION ");
        // Both forms return two columns, as the union requires the same number from each branch.
        if (r.hora)
            sql << QStringLiteral("SELECT P.%1 HORARIO_JOB, ").arg(s(r.hora))
                << QStringLiteral("       SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(P.%1), 1, 10) %2").arg(s(r.hora), s(r.nomeTexto));
        else
            sql << QStringLiteral("SELECT 1 HORARIO_JOB, ") << QStringLiteral("       '' %1").arg(s(r.nomeTexto));
        // The company and letter markers repeat in each branch under the same names, so validaJob
        // sets each once. A null company makes the comparison untrue and yields no row.
        sql << QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS P")
            << QStringLiteral(" WHERE P.CODIGO_EMPRESA <> :CODIGO_EMPRESA")
            << QStringLiteral("   AND P.%1 = 1").arg(s(r.flag))
            << QStringLiteral("   AND :TIPO = '%1'").arg(QLatin1Char(r.tipo));
    }
    return sql;
}

// Starts with the reminder's columns and replaces them for the other letters; a letter missing
// from the process table raises the error of processoJob.
QStringList SqlAtualizaParametros(char tipo)
{
    const char* flag = "NOTIFICAR_TITULO_VENCENDO";
    const char* hora = "HORA_NOTIFICACAO_LEMBRETE_TIT";
    const char* numero = nullptr;
    if (tipo != 'N') {
        const ProcessoJobCompartilhado& p = processoJob(tipo);
        flag = p.flag;
        hora = p.hora;
        numero = p.numeroJob;
    }
    // The loop covers only companies that have the process on; those with it off keep their hour
    // and number.
    QStringList sql{QStringLiteral("BEGIN"),
                    QStringLiteral("  FOR R IN (SELECT P.CODIGO_EMPRESA"),
                    QStringLiteral("              FROM ZEBLO_VEN.PARAMETROS P"),
                    QStringLiteral("             WHERE P.CODIGO_EMPRESA <> :CODIGO_EMPRESA"),
                    QStringLiteral("               AND P.%1 = 1) LOOP").arg(s(flag)),
                    QStringLiteral("    UPDATE ZEBLO_VEN.PARAMETROS")};
    // The marker :NUMERO_JOB exists only in this form, which is why copiaParaOutrasEmpresas binds
    // it under the same condition.
    if (numero)
        sql << QStringLiteral("       SET %1 = :HORARIO_JOB,").arg(s(hora))
            << QStringLiteral("           %1 = :NUMERO_JOB").arg(s(numero));
    else
        sql << QStringLiteral("       SET %1 = :HORARIO_JOB").arg(s(hora));
    sql << QStringLiteral("     WHERE CODIGO_EMPRESA = R.CODIGO_EMPRESA;") << QStringLiteral("  END LOOP;")
        << QStringLiteral("END;");
    return sql;
}

} // namespace parametros
